#pragma once
// The font faces that the drawings name, on the fonts this system ships:
//   Arial        -> Liberation Sans (same metrics)
//   Arial Narrow -> Liberation Sans Narrow, or Liberation Sans condensed to 82 % when the
//                   narrow face is not installed (the narrow face is Arial at 82 % width)
//   Tahoma       -> DejaVu Sans
//   Symbol       -> Liberation Sans, the text being shown through SymbolToUnicode
// Names are matched without regard to case; any other face goes to the font matcher as named.
// Glyphs are fully hinted and never kerned, so that widths are whole pixels that add up
// character by character. Hinting for smooth and for non-antialiased glyphs differs slightly:
// measure with the quality you draw with (a canvas does, its font carries the quality).
#include <QFont>
#include <QString>

#include "platform/canvas/font.h"

namespace platform {

struct FontFace {
  QString family;
  int stretch = QFont::Unstretched;
};

FontFace FaceFor(const QString& name);

// True for the symbol face, whose Latin letters show Greek letters.
bool IsSymbolFace(const QString& name);

// The text as the symbol face shows it: the ASCII positions of the face's letters and signs
// become their Unicode characters ("w" -> ω, "p" -> π, "W" -> Ω, "m" -> μ ...). Other characters
// are kept.
QString SymbolToUnicode(const QString& text);

// The Qt font that draws a canvas font (size in device pixels, see font.h for the heights).
QFont ResolveFont(const TFont& font);

}  // namespace platform
