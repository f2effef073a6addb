#pragma once
// Whole-image copies for the layers a screen is drawn in, without a new picture per frame.
#include <QImage>

namespace platform {

// Makes `target` a copy of `source` of its own. When `target` already has the size, format and
// line length of `source`, holds its pixels alone and may be written, the pixels are copied
// into it in place (no new allocation) and the answer is true. Otherwise `target` becomes
// `source.copy()` and the answer is false: pixels that `target` shares with another image are
// never written, and a null `source` makes `target` null.
bool CopyImageInto(const QImage& source, QImage& target);
// The same for the part `zone` of `source`, as `source.copy(zone)` gives it: in place under the
// same conditions, the target having the zone's size, and only for a zone inside `source`.
bool CopyImageInto(const QImage& source, const QRect& zone, QImage& target);

}  // namespace platform
