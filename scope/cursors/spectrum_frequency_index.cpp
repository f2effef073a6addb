/*
 * Converts frequencies to steps of the logarithmic axis, rounding down, and steps back to
 * frequencies.
 */
#include "scope/cursors/spectrum_frequency_index.h"

#include <cmath>

#include "platform/numerics.h"

int freqSpecVersIdx(long double freq1) {
  if (!(freq1 > 0) || !std::isfinite(freq1)) return 0;
  const long double a = std::floor(std::log10(freq1));
  // For 25 Hz, a = 1 and 2 + 9 + 8 = 19, the 20 Hz step.
  return platform::ToInt32(std::floor(freq1 * 1.000001L / std::pow(10.0L, a)) + 9 * a + 8);
}

long double IndexSpecVersFreq(int idx1) {
  return std::pow(10.0L, idx1 / 9 - 1) * (idx1 % 9 + 1);
}
