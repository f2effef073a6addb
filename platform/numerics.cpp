#include "platform/numerics.h"

#include <math.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {
template <typename Int>
Int saturate(long double x) {
  if (std::isnan(x)) return 0;
  // 2^63 and 2^31 are exact in long double; compare against them, not against max() + 1.
  constexpr long double upper = static_cast<long double>(std::numeric_limits<Int>::max()) + 1.0L;
  constexpr long double lower = static_cast<long double>(std::numeric_limits<Int>::min());
  if (x >= upper) return std::numeric_limits<Int>::max();
  if (x < lower) return std::numeric_limits<Int>::min();
  return static_cast<Int>(x);
}
}  // namespace

long double RoundHalfEven(long double x) {
  // roundeven rounds halves to even whatever the current rounding mode, without reading or
  // changing the floating-point environment (nearbyint would follow the mode, and saving and
  // restoring the environment around it costs far more than the rounding itself).
  return ::roundevenl(x);
}

std::int64_t Round(long double x) { return saturate<std::int64_t>(RoundHalfEven(x)); }
std::int64_t Trunc(long double x) { return saturate<std::int64_t>(std::truncl(x)); }
std::int32_t Round32(long double x) { return saturate<std::int32_t>(RoundHalfEven(x)); }
std::int32_t Trunc32(long double x) { return saturate<std::int32_t>(std::truncl(x)); }

long double Frac(long double x) {
  if (!std::isfinite(x)) return std::numeric_limits<long double>::quiet_NaN();
  return x - std::truncl(x);
}
double Frac(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  return x - std::trunc(x);
}

std::int64_t ToInt64(long double x) { return saturate<std::int64_t>(std::truncl(x)); }
std::int32_t ToInt32(long double x) { return saturate<std::int32_t>(std::truncl(x)); }

}  // namespace platform
