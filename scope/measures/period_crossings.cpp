#include "scope/measures/period_crossings.h"

#include <algorithm>
#include <cmath>

#include "scope/measures/period_correlation.h"

namespace {

// Neighbouring crossings may differ from their mean spacing by this share of it.
constexpr double kEcartRelatifMax = 0.25;
// A step of more than this share of the range between two samples is a jump.
constexpr double kSautRelatif = 0.25;

// The crossings of the middle of the range in direction sens (1 rising, -1 falling): those of
// the rising crossings of sens·y.
TCroisementsMontants CroisementsDansLeSens(std::span<const float> y, std::int64_t nbPts,
                                           double max, double min, double sens) {
  TCroisementsMontants c;
  const std::int64_t n = std::min<std::int64_t>(nbPts, static_cast<std::int64_t>(y.size()));
  const double plage = max - min;
  if (n < 2 || !(plage > 0.0)) return c;
  const double niveau = sens * (max + min) / 2.0;
  const double reArmement = niveau - plage / 4.0;
  bool arme = false;
  double precedent = 0.0;
  for (std::int64_t k = 0; k < n; ++k) {
    const double v = sens * y[static_cast<std::size_t>(k)];
    if (v < reArmement) arme = true;
    if (!arme || v < niveau) continue;
    const double avant = sens * y[static_cast<std::size_t>(k - 1)];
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

}  // namespace

TCroisementsMontants CroisementsMontants(std::span<const float> y, std::int64_t nbPts, double max,
                                         double min) {
  return CroisementsDansLeSens(y, nbPts, max, min, 1.0);
}

namespace {

// The samples from debut repeat one period later over longueur samples, the pairs compared
// counted, at least pairesMin of them; with auPasPres, the two windows also differ by no more
// than the samples of the first differ from one to the next (a period off by more than about a
// sample fails). Both windows are read at the same distance from the samples, so that linear
// interpolation weakens them alike.
bool SeRepetentApres(std::span<const float> y, std::int64_t nbPts, double max, double min,
                     double debut, double periode, double longueur, double pairesMin,
                     bool auPasPres) {
  auto repete = [&](const TResultatCorrelation& c, double paires) {
    return PeriodeAcceptee(c) && c.n >= paires && (!auPasPres || c.ecartCarre <= c.pasCarre);
  };
  if (repete(CorrelationPeriode(y, debut, debut + periode, longueur, nbPts), pairesMin))
    return true;
  // Values read across a jump (a sawtooth's fall, a square's edge) still differ: read at other
  // distances from its samples, the two windows place it apart (a sawtooth of 12 to 25 samples a
  // period, a square of 4 to 18, failed the check and kept a whole multiple of their period).
  // The samples repeat when they do without them, over at least a period of pairs.
  return repete(
      CorrelationPeriode(y, debut, debut + periode, longueur, nbPts, (max - min) * kSautRelatif),
      std::max(pairesMin, periode));
}

// The distance from sample floor(x) at which windows one period apart are read alike.
double DebutSymetrique(double x, double periode) {
  return std::floor(x) + (1.0 - (periode - std::floor(periode))) / 2.0;
}

}  // namespace

std::optional<double> PeriodeParCroisements(std::span<const float> y, std::int64_t nbPts,
                                            double max, double min) {
  const TCroisementsMontants c = CroisementsMontants(y, nbPts, max, min);
  if (c.nombre < 2) return std::nullopt;
  const double periode = (c.dernier - c.premier) / static_cast<double>(c.nombre - 1);
  if (!(periode > 1.0)) return std::nullopt;
  if (c.ecartMax > (1.0 + kEcartRelatifMax) * periode || c.ecartMin < (1.0 - kEcartRelatifMax) * periode)
    return std::nullopt;
  // The samples repeat after the period, from the first crossing to the last.
  const double longueur = c.dernier - c.premier - periode;
  if (longueur < periode) return std::nullopt;
  if (!SeRepetentApres(y, nbPts, max, min, DebutSymetrique(c.premier, periode), periode, longueur,
                       0.0, false))
    return std::nullopt;
  return periode;
}

std::optional<double> PeriodeEntreDeuxCroisements(std::span<const float> y, std::int64_t nbPts,
                                                  double max, double min) {
  // Rising crossings first, then falling ones (a frame of two periods that starts on a rising
  // edge holds only one rising crossing after it).
  for (const double sens : {1.0, -1.0}) {
    const TCroisementsMontants c = CroisementsDansLeSens(y, nbPts, max, min, sens);
    if (c.nombre != 2) continue;
    const double periode = c.dernier - c.premier;
    if (!(periode > 1.0)) continue;
    // From the frame's first sample, over all that the frame holds one period later: at least
    // half a period. Two crossings give no mean over many periods: the samples must repeat to
    // about a sample (a three-level signal's middle lies on its plateau, whose noise places
    // the crossings anywhere along it).
    if (SeRepetentApres(y, nbPts, max, min, DebutSymetrique(0.0, periode), periode,
                        static_cast<double>(nbPts), periode / 2.0, true))
      return periode;
  }
  return std::nullopt;
}
