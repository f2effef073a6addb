#include "scope/measures/mean_rms.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"
#include "scope/measures/samples.h"

TMoyenneEfficace MoyenneEfficaceSurPeriodes(std::span<const float> y, std::int64_t nbUtiles,
                                            int nbPer, double perP, TModeMesure mode) {
  TMoyenneEfficace res;
  const bool spectre = mode == TModeMesure::Spectre;
  nbUtiles = std::min<std::int64_t>(nbUtiles, static_cast<std::int64_t>(y.size()));
  const double dernier = static_cast<double>(nbUtiles - 1);
  if (!(perP > 0.0)) return res;
  if (spectre) {
    while (nbPer >= 1 && nbPer * perP - 1.0 > dernier) --nbPer;
    if (nbPer < 1) return res;
  } else if (nbPer < 1 || nbPer * perP - 1.0 > dernier || perP < 3.0) {
    return res;
  }
  const double etendue = nbPer * perP;  // samples of the whole periods
  if (spectre) {
    // Each sample stands for one sample interval: the whole periods are the samples 0 to
    // trunc(etendue) - 1 and the fraction of the next one. Nothing is read between samples:
    // a value interpolated across a step (a square's edge) was never measured, and a square's
    // RMS read that way falls short by what its ramps lose.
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
    res.moyenne = somme / etendue;
    res.efficace = std::sqrt(sommeCarres / etendue);
    res.valide = true;
    return res;
  }
  const double s = etendue - 1.0;
  const double seuil = 4000.0;
  double somme = 0.0, sommeCarres = 0.0, l = 0.0;
  if (s < seuil) {
    const double g = etendue / 4000.0;
    l = static_cast<double>(platform::Trunc(etendue / g));
    const std::span<const float> donnees = y.first(static_cast<std::size_t>(nbUtiles));
    std::int64_t entier = 0;  // whole part of x, followed as x grows
    for (std::int64_t i = 0;; ++i) {
      const double x = static_cast<double>(i) * g;
      if (!(x <= s)) break;
      while (static_cast<double>(entier + 1) <= x) ++entier;
      const double v = EchantillonInterpole(donnees, entier, x - static_cast<double>(entier));
      somme += v;
      sommeCarres += v * v;
    }
  } else {
    l = static_cast<double>(platform::Trunc(etendue));
    const double fin = s;
    auto at = [&](std::int64_t j) { return static_cast<double>(y[static_cast<std::size_t>(j)]); };
    double v = at(1);
    std::int64_t j = 1;
    for (; static_cast<double>(j) < fin; ++j) {
      const double precedente = v;
      v = at(j);
      somme += (precedente + v) / 2.0;
      sommeCarres += v * v;
    }
    const std::int64_t dernierJ = j - 1;
    const double reste = s - static_cast<double>(dernierJ);
    somme += at(dernierJ) * reste;
    sommeCarres += at(dernierJ) * at(dernierJ) * reste;
  }
  res.moyenne = somme / l;
  res.efficace = std::sqrt(sommeCarres / l);
  res.valide = true;
  return res;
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
