#include "scope/cursors/pixel_rounding.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace pixels {

namespace {

std::int32_t Borne(long double x) {
  // NaN fails both comparisons and stays NaN; the guarded conversion makes it 0.
  if (x < -kPixelLimite) x = -kPixelLimite;
  if (x > kPixelLimite) x = kPixelLimite;
  return platform::Round32(x);
}

}  // namespace

std::int32_t Plus(long double origine, long double terme) {
  if (std::isnan(terme)) return Borne(origine);
  return Borne(origine + platform::RoundHalfEven(terme));
}

std::int32_t Moins(long double origine, long double terme) {
  if (std::isnan(terme)) return Borne(origine);
  return Borne(origine - platform::RoundHalfEven(terme));
}

}  // namespace pixels
