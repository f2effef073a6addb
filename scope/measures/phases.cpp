/*
 * Plain arithmetic on periods and phases already measured, with no state kept between calls.
 */
#include "scope/measures/phases.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool PeriodesEgales(double perP, double perPRef, double tolerance) {
  // A reference of 0 gives infinity or NaN, neither below tolerance, so the periods count as
  // unequal.
  return std::fabs((perP - perPRef) / perPRef) < tolerance;
}

double PhaseRelative(double phaseAbs, double phaseAbsRef) {
  constexpr double pi = std::numbers::pi;
  double d = phaseAbs - phaseAbsRef;
  if (d > pi) d -= 2.0 * pi;
  if (d < -pi) d += 2.0 * pi;
  return d;
}

double PeriodesObserveesSpectre(double nbPts, double perPRef, double tDeb, double tFin, double dt) {
  const double a = nbPts / perPRef;
  if (a < 5.0) return a;
  const double b = (tFin - tDeb) / dt / perPRef;
  if (b >= 15.0) return b;
  return std::min(a, 2.0 * b);
}
