/*
 * Reads a sample array between its points by weighting two neighbours.
 */
#include "scope/measures/samples.h"

#include <cmath>

#include "platform/numerics.h"

double EchantillonInterpole(std::span<const float> y, double x) {
  if (y.empty()) return 0.0;
  if (!(x > 0.0)) return y[0];  // also NaN
  const std::int64_t i = platform::Trunc(x);
  const auto dernier = static_cast<std::int64_t>(y.size()) - 1;
  // Returning here for the last index keeps i + 1 inside the array below.
  if (i >= dernier) return y[static_cast<std::size_t>(dernier)];
  const double a = y[static_cast<std::size_t>(i)];
  const double b = y[static_cast<std::size_t>(i + 1)];
  return a + (b - a) * (x - static_cast<double>(i));
}
