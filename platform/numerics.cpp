#include "platform/numerics.h"

#include <math.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {
// The same bounds for a double: 2^63 and 2^31 are exact in double too.
template <typename Int>
Int saturateDouble(double x) {
  if (std::isnan(x)) return 0;
  constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
  constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
  if (x >= upper) return std::numeric_limits<Int>::max();
  if (x < lower) return std::numeric_limits<Int>::min();
  return static_cast<Int>(x);
}

template <typename Int>
Int saturate(long double x) {
  if (std::isnan(x)) return 0;
  // 2^63 and 2^31 are exact in long double; compare against them, not against max() + 1.
  constexpr long double upper = static_cast<long double>(std::numeric_limits<Int>::max()) + 1.0L;
  constexpr long double lower = static_cast<long double>(std::numeric_limits<Int>::min());
  if (x >= upper) return std::numeric_limits<Int>::max();
  if (x < lower) return std::numeric_limits<Int>::min();
  // Below 2^53 in size a long double converts to double exactly, and a double converts to an
  // integer without the change of rounding control that a long double's conversion needs.
  constexpr long double exactInDouble = 9007199254740992.0L;  // 2^53
  if (x > -exactInDouble && x < exactInDouble) return static_cast<Int>(static_cast<double>(x));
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
std::int64_t RoundDouble(double x) { return saturateDouble<std::int64_t>(::roundeven(x)); }
std::int32_t RoundDouble32(double x) { return saturateDouble<std::int32_t>(::roundeven(x)); }
std::int64_t Trunc(long double x) { return saturate<std::int64_t>(std::truncl(x)); }
std::int32_t Round32(long double x) { return saturate<std::int32_t>(RoundHalfEven(x)); }
std::int32_t Trunc32(long double x) {
  // Inside the range (and not NaN) the conversion itself drops the fraction toward zero.
  if (x > -2147483649.0L && x < 2147483648.0L) return static_cast<std::int32_t>(x);
  return saturate<std::int32_t>(std::truncl(x));
}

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
