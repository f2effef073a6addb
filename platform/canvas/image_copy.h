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

}  // namespace platform
