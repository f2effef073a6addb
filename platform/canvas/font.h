#pragma once
// The font of a canvas, chosen as the drawing code chooses it: a face name and a height in
// pixels of the surface.
//   Height < 0: the character height (the em) is -Height pixels;
//   Height > 0: the cell height (ascent + descent, what TextHeight answers) is Height pixels
//               at most, as close to it as the face allows;
//   Height = 0: the default cell height of 16 pixels.
// Heights beyond 10 000 pixels are taken as 10 000.
// Size is the same height in points, through PixelsPerInch (96 unless the canvas's surface
// says otherwise): Size = -MulDiv(Height, 72, PixelsPerInch), and setting a size sets
// Height = -MulDiv(Size, PixelsPerInch, 72). A positive size is therefore a character height;
// a size read from a positive height is negative.
#include <QString>
#include <cstdint>

#include "platform/canvas/colour.h"

namespace platform {

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TFontStyles&) const = default;
};

// fqDefault draws smooth (anti-aliased) glyphs; fqNonAntialiased draws every glyph pixel in the
// font colour, for exact pixels.
enum TFontQuality { fqDefault, fqNonAntialiased, fqAntialiased };

inline constexpr int kDefaultPixelsPerInch = 96;

struct TFont {
  QString Name = QStringLiteral("Tahoma");
  int Height = -11;  // 8 points at 96 pixels per inch
  TColor Color = clBlack;
  TFontStyles Style;
  TFontQuality Quality = fqDefault;
  int PixelsPerInch = kDefaultPixelsPerInch;

  int Size() const;
  void SetSize(int points);
};

// a × b / c rounded to the nearest integer, halves away from zero, computed without overflow;
// -1 when c is 0 or the result does not fit in 32 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace platform
