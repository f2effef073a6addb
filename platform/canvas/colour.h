#pragma once
// Colours as the drawing code gives them: 32-bit values with red in the lowest byte, green in
// the next one and blue in the third (0x00BBGGRR).
//
// The high byte carries flags. 0x02 marks a palette-relative colour; on a true-colour surface
// it paints as the plain colour, so it is dropped. Only the three low bytes ever reach the
// surface, whatever the high byte holds: the "no colour" values of the text writers (-1000 and
// below) must be tested by their callers before a colour is used.
#include <QColor>
#include <cstdint>

namespace platform {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// The colour of three channels 0..255 (out-of-range channels keep their low 8 bits).
constexpr TColor RGBColor(int red, int green, int blue) {
  return static_cast<TColor>((static_cast<std::uint32_t>(red) & 0xFFu) |
                             ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
                             ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16));
}
constexpr int RedOf(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu); }
constexpr int GreenOf(TColor c) {
  return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFFu);
}
constexpr int BlueOf(TColor c) {
  return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFFu);
}

// The opaque colour that a value paints with (flags dropped, see above).
QColor ToQColor(TColor color);
// The value of an on-screen colour (alpha ignored).
TColor FromQColor(const QColor& color);

}  // namespace platform
