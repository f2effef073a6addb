/*
 * Moves one side of a displayed range toward the data extremes; `cible` is written on every path,
 * and the result only tells whether a rule moved the side.
 */
#include "scope/analysis/extremes_rules.h"

namespace analyse_bodez {

bool RegleCoteHaut(float bas, float haut, float dmin, float dmax, bool resserrer, float& cible) {
  if (!std::isfinite(dmax)) {
    cible = haut;
    return false;
  }
  if (!(dmax <= haut)) {
    cible = dmax + 0.1f * (dmax - bas);
    return true;
  }
  // With bas 0, haut 10 and data from 2 to 8, 9.28 exceeds 8, so the side comes in to 8.6.
  if (resserrer && !(haut - 0.09f * (dmax - bas) <= dmax)) {
    cible = dmax + 0.1f * (dmax - dmin);
    return true;
  }
  cible = haut;
  return false;
}

bool RegleCoteBas(float bas, float haut, float dmin, float dmax, bool resserrer, float& cible) {
  if (!std::isfinite(dmin)) {
    cible = bas;
    return false;
  }
  if (!(dmin >= bas)) {
    cible = dmin - 0.1f * (haut - dmin);
    return true;
  }
  if (resserrer && !(bas + 0.09f * (haut - dmin) >= dmin)) {
    cible = dmin - 0.1f * (dmax - dmin);
    return true;
  }
  cible = bas;
  return false;
}

}  // namespace analyse_bodez
