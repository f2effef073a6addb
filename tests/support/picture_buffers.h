#pragma once
// Pictures whose buffers are used again: a session captures the same zones of the screen and
// draws candidate texts over and over, and under the sanitizers each fresh buffer costs page
// faults (above 128 KB a mapping of its own each time).
#include <QImage>
#include <QSize>

namespace testing_support {

// A picture of that size (RGB32, its pixels undefined) over a buffer that returns to a reserve
// once no copy of the picture holds it; small pictures are plain ones.
QImage ImageReutilisable(QSize taille);

}  // namespace testing_support
