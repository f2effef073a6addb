#pragma once
// Where a channel crosses a level between two of its samples.
#include <cstdint>
#include <span>

// The crossing of level niveau at sample i (1 <= i < size of y), in samples: between samples
// i - 1 and i when they lie on either side of the level, however small the step (a slow slope's,
// a plateau's noise); on sample i when it only comes within tolerance of the level with a step
// smaller than the tolerance, or with no step at all; elsewhere on the line through the two
// samples.
double PositionCroisement(std::span<const float> y, std::int64_t i, double niveau,
                          double tolerance);
