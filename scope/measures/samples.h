#pragma once
// Reading a frame's samples at a fractional index, the way every measurement of a channel does.
#include <cstddef>
#include <span>

// The sample at fractional index x, interpolated linearly between samples trunc(x) and
// trunc(x) + 1. Reads never leave the array: an index at or past the last sample gives the last
// sample, a negative one the first; an empty array gives 0.
double EchantillonInterpole(std::span<const float> y, double x);
