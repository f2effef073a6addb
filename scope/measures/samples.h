#pragma once
// Reading a frame's samples at a fractional index, the way every measurement of a channel does.
#include <cstddef>
#include <cstdint>
#include <span>

// The sample at fractional index x, interpolated linearly between samples trunc(x) and
// trunc(x) + 1. Reads never leave the array: an index at or past the last sample gives the last
// sample, a negative one the first; an empty array gives 0.
double EchantillonInterpole(std::span<const float> y, double x);

// The same at index i + f, i a whole index and 0 <= f < 1: for loops that step through the
// samples one by one, so that the index is converted once, not at every sample.
inline double EchantillonInterpole(std::span<const float> y, std::int64_t i, double f) {
  const auto taille = static_cast<std::int64_t>(y.size());
  if (taille == 0) return 0.0;
  if (i < 0) return y[0];
  if (i >= taille - 1) return y[static_cast<std::size_t>(taille - 1)];
  const double a = y[static_cast<std::size_t>(i)];
  const double b = y[static_cast<std::size_t>(i + 1)];
  return a + (b - a) * f;
}
