#include "scope/measures/period_crossings.h"

#include <algorithm>
#include <cmath>

#include "scope/measures/period_correlation.h"

namespace {

// Neighbouring crossings may differ from their mean spacing by this share of it.
constexpr double kEcartRelatifMax = 0.25;

}  // namespace

TCroisementsMontants CroisementsMontants(std::span<const float> y, std::int64_t nbPts, double max,
                                         double min) {
  TCroisementsMontants c;
  const std::int64_t n = std::min<std::int64_t>(nbPts, static_cast<std::int64_t>(y.size()));
  const double plage = max - min;
  if (n < 2 || !(plage > 0.0)) return c;
  const double niveau = (max + min) / 2.0;
  const double reArmement = niveau - plage / 4.0;
  bool arme = false;
  double precedent = 0.0;
  for (std::int64_t k = 0; k < n; ++k) {
    const double v = y[static_cast<std::size_t>(k)];
    if (v < reArmement) arme = true;
    if (!arme || v < niveau) continue;
    const double avant = y[static_cast<std::size_t>(k - 1)];
    // avant < niveau <= v: the signal was below the level at sample k - 1 (it was re-armed
    // below it and has not reached it since).
    const double x = static_cast<double>(k - 1) + (niveau - avant) / (v - avant);
    if (c.nombre == 0) {
      c.premier = x;
    } else {
      const double ecart = x - precedent;
      c.ecartMax = c.nombre == 1 ? ecart : std::max(c.ecartMax, ecart);
      c.ecartMin = c.nombre == 1 ? ecart : std::min(c.ecartMin, ecart);
    }
    c.dernier = x;
    precedent = x;
    ++c.nombre;
    arme = false;
  }
  return c;
}

std::optional<double> PeriodeParCroisements(std::span<const float> y, std::int64_t nbPts,
                                            double max, double min) {
  const TCroisementsMontants c = CroisementsMontants(y, nbPts, max, min);
  if (c.nombre < 2) return std::nullopt;
  const double periode = (c.dernier - c.premier) / static_cast<double>(c.nombre - 1);
  if (!(periode > 1.0)) return std::nullopt;
  if (c.ecartMax > (1.0 + kEcartRelatifMax) * periode || c.ecartMin < (1.0 - kEcartRelatifMax) * periode)
    return std::nullopt;
  // The samples repeat after the period, from the first crossing to the last. Both windows are
  // read at the same distance from the samples, so that linear interpolation weakens them alike.
  const double debut = std::floor(c.premier) + (1.0 - (periode - std::floor(periode))) / 2.0;
  const double longueur = c.dernier - c.premier - periode;
  if (longueur < periode) return std::nullopt;
  const TResultatCorrelation r = CorrelationPeriode(y, debut, debut + periode, longueur, nbPts);
  if (!PeriodeAcceptee(r)) return std::nullopt;
  return periode;
}
