#include "scope/measures/mean_rms.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace {

// The samples of the whole periods themselves, etendue sample intervals from sample 0: samples
// 0 to trunc(etendue) - 1 each for one interval, and the fraction of the next one. Nothing is
// read between samples: a value interpolated across a step (a square's edge) was never
// measured, and a sine read on the straight line between its samples falls short by
// √((2 + cos(2π/N))/3) at N samples a period.
TMoyenneEfficace SurLesEchantillons(std::span<const float> y, std::int64_t nbUtiles,
                                    double etendue) {
  const auto entiers = static_cast<std::int64_t>(platform::Trunc(etendue));
  const double fraction = etendue - static_cast<double>(entiers);
  double somme = 0.0, sommeCarres = 0.0;
  for (std::int64_t j = 0; j < entiers && j < nbUtiles; ++j) {
    const double v = y[static_cast<std::size_t>(j)];
    somme += v;
    sommeCarres += v * v;
  }
  if (fraction > 0.0 && entiers < nbUtiles) {
    const double v = y[static_cast<std::size_t>(entiers)];
    somme += v * fraction;
    sommeCarres += v * v * fraction;
  }
  TMoyenneEfficace res;
  res.moyenne = somme / etendue;
  res.efficace = std::sqrt(sommeCarres / etendue);
  res.valide = true;
  return res;
}

// A long span of the sweep: trapezoidal sums from sample 1, the part of a sample after the last
// one weighted by its fraction, over the trunc(etendue) samples of the span.
TMoyenneEfficace TrapezesSurLaPortee(std::span<const float> y, double etendue) {
  const double s = etendue - 1.0;
  auto at = [&](std::int64_t j) { return static_cast<double>(y[static_cast<std::size_t>(j)]); };
  double somme = 0.0, sommeCarres = 0.0;
  double v = at(1);
  std::int64_t j = 1;
  for (; static_cast<double>(j) < s; ++j) {
    const double precedente = v;
    v = at(j);
    somme += (precedente + v) / 2.0;
    sommeCarres += v * v;
  }
  const std::int64_t dernierJ = j - 1;
  const double reste = s - static_cast<double>(dernierJ);
  somme += at(dernierJ) * reste;
  sommeCarres += at(dernierJ) * at(dernierJ) * reste;
  const auto l = static_cast<double>(platform::Trunc(etendue));
  TMoyenneEfficace res;
  res.moyenne = somme / l;
  res.efficace = std::sqrt(sommeCarres / l);
  res.valide = true;
  return res;
}

}  // namespace

TMoyenneEfficace MoyenneEfficaceSurPeriodes(std::span<const float> y, std::int64_t nbUtiles,
                                            int nbPer, double perP, TModeMesure mode) {
  const bool spectre = mode == TModeMesure::Spectre;
  nbUtiles = std::min<std::int64_t>(nbUtiles, static_cast<std::int64_t>(y.size()));
  const double dernier = static_cast<double>(nbUtiles - 1);
  if (!(perP > 0.0)) return {};
  if (spectre) {
    while (nbPer >= 1 && nbPer * perP - 1.0 > dernier) --nbPer;
    if (nbPer < 1) return {};
  } else if (nbPer < 1 || nbPer * perP - 1.0 > dernier || perP < 3.0) {
    return {};
  }
  const double etendue = nbPer * perP;  // sample intervals of the whole periods
  // The sweep's long spans keep their trapezoidal sums: there a sample more or less, or a value
  // between two samples, weighs a few ten-thousandths at most.
  if (!spectre && etendue - 1.0 >= kPorteeLongue) return TrapezesSurLaPortee(y, etendue);
  return SurLesEchantillons(y, nbUtiles, etendue);
}

TMoyenneEfficace MoyenneEfficaceTrame(std::span<const float> y, std::int64_t nbPts, double dt,
                                      double duree) {
  TMoyenneEfficace res;
  nbPts = std::min<std::int64_t>(nbPts, static_cast<std::int64_t>(y.size()));
  if (nbPts < 2) return res;
  double somme = 0.0, sommeCarres = 0.0;
  double v = y[1];
  for (std::int64_t j = 1; j < nbPts; ++j) {
    const double precedente = v;
    v = y[static_cast<std::size_t>(j)];
    somme += (precedente + v) / 2.0;
    sommeCarres += v * v;
  }
  res.moyenne = somme / static_cast<double>(nbPts - 1);
  res.efficace = std::sqrt(sommeCarres * dt / duree);
  res.valide = true;
  return res;
}
