#pragma once
// The one way a value reaches a GDI pixel: the scaled term rounded alone (halves to even), the
// integer origin added afterwards, the result kept within ±kPixelLimite. R(2.5) + 1 = 3.
//
// A non-finite term (a zero scale, the logarithm of a non-positive frequency) never reaches
// an integer unguarded: an infinite term lies at the limit on its side, a NaN term at the
// origin. The limit lies far beyond any screen and leaves room for the painters' own
// arithmetic on the pixel without overflow.
#include <cstdint>

namespace pixels {

inline constexpr long double kPixelLimite = 1073741824.0L;  // 2^30

// origine + R(terme)
std::int32_t Plus(long double origine, long double terme);
// origine - R(terme)
std::int32_t Moins(long double origine, long double terme);

}  // namespace pixels
