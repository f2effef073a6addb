#pragma once
// Real-to-integer conversions with the program's rules.
//
// The program runs with floating-point exceptions masked, so NaN and infinities reach these
// conversions. C++ leaves converting them (or any out-of-range value) undefined; here every
// conversion is defined:
//   * NaN                       -> 0
//   * +infinity, too large      -> the largest value of the target type
//   * -infinity, too small      -> the smallest value of the target type
// Rounding to nearest breaks ties to even (2.5 -> 2, 3.5 -> 4), as the arithmetic unit does
// under its default rounding mode; truncation goes toward zero.
#include <concepts>
#include <cstdint>

namespace platform {

// Nearest integer, ties to even, as a real (NaN and infinities pass through).
long double RoundHalfEven(long double x);

// Round / Trunc with guarded conversion to a 64-bit integer.
std::int64_t Round(long double x);
std::int64_t Trunc(long double x);
// Round / Trunc into a 32-bit integer, saturated like the 64-bit forms.
std::int32_t Round32(long double x);
std::int32_t Trunc32(long double x);

// The same rounding of a double, worked out in double precision (the results are those of the
// long double forms: a double converts to long double exactly). Only a double argument picks
// these; any other type goes to the long double forms as before.
std::int64_t RoundDouble(double x);
std::int32_t RoundDouble32(double x);
template <std::same_as<double> T>
std::int64_t Round(T x) {
  return RoundDouble(x);
}
template <std::same_as<double> T>
std::int32_t Round32(T x) {
  return RoundDouble32(x);
}

// Fractional part, with the sign of x (Frac(-2.5) = -0.5). NaN and infinities give NaN.
long double Frac(long double x);
double Frac(double x);

// The one guarded conversion of an already integral-valued real: NaN gives 0, out-of-range
// values saturate. The fractional part, if any, is dropped (toward zero).
std::int64_t ToInt64(long double x);
std::int32_t ToInt32(long double x);

}  // namespace platform
