/*
 * Turns two neighbouring samples and a level into a fractional sample position.
 */
#include "scope/measures/crossing_position.h"

#include <cmath>

double PositionCroisement(std::span<const float> y, std::int64_t i, double niveau,
                          double tolerance) {
  const double avant = y[static_cast<std::size_t>(i - 1)];
  const double apres = y[static_cast<std::size_t>(i)];
  const double pente = apres - avant;
  // A sample equal to the level makes the product zero and counts as bracketing.
  const bool encadre = (niveau - avant) * (niveau - apres) <= 0;
  if (pente == 0.0 || (!encadre && std::fabs(pente) < tolerance)) return static_cast<double>(i);
  return static_cast<double>(i - 1) + (niveau - avant) / pente;
}
