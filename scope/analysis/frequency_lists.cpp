/*
 * Builds the ascending list of frequencies of a run, in one of two ways chosen by
 * modeDessinDecadesBodeZ. The logarithmic way scales one table of multipliers, refined by repeated
 * subdivision, through a partial first decade, the whole decades and the rest up to fBMax. The
 * linear way takes its step from a second table. The layout values passed in must describe the
 * same range as fBMin and fBMax, because the decade count decides where the last part starts.
 */
#include "scope/analysis/frequency_lists.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace analyse_bodez {

namespace {

// One pass: every interval [a, a + b] between neighbours becomes n points a + k·s.
std::vector<std::int32_t> Subdivise(const std::vector<std::int32_t>& valeurs) {
  std::vector<std::int32_t> resultat;
  for (std::size_t i = 0; i + 1 < valeurs.size(); ++i) {
    const std::int32_t a = valeurs[i];
    const std::int32_t b = valeurs[i + 1] - a;
    std::int32_t n = 1;
    std::int32_t s = b;
    switch (b) {
      case 1: case 2: case 3: n = b; s = 1; break;
      case 5: n = 2; s = 2; break;
      case 10: case 20: case 40: case 80: n = 2; s = b / 2; break;
      case 30: n = 3; s = 10; break;
      // The steps need not fill the gap: between 800 and 850 the points are 800 and 820, and a
      // later pass cuts the remaining 30 into tens.
      case 50: if (a < 400) { n = 5; s = 10; } else { n = 2; s = 20; } break;
      case 100: if (a < 500) { n = 5; s = 20; } else { n = 2; s = 50; } break;
      case 200: if (a < 800) { n = 5; s = 40; } else { n = 2; s = 100; } break;
      case 400: n = 5; s = 80; break;
      default: break;
    }
    for (std::int32_t k = 0; k < n; ++k) resultat.push_back(a + k * s);
  }
  resultat.push_back(valeurs.back());
  return resultat;
}

// The linear steps, 0.0002 to 10 000 000 in a 1-2-5 sequence.
std::vector<double> TableDesPas() {
  std::vector<double> pas;
  for (int decade = -4; decade <= 6; ++decade) {
    const double p = std::pow(10.0, decade);
    for (double m : {1.0, 2.0, 5.0}) {
      if (decade == -4 && m == 1.0) continue;
      pas.push_back(m * p);
    }
  }
  pas.push_back(1e7);
  return pas;
}

void Ajoute(std::vector<TEFreqBodeZAcq>& liste, double f) {
  // The period is taken from the rounded frequency, so that the two fields of an entry agree.
  const auto simple = static_cast<double>(static_cast<float>(f));
  liste.push_back(TEFreqBodeZAcq{simple, 1.0 / simple});
}

// These must equal the sizes that prepareDecadeBase returns for levels 0 to 3, because n indexes
// its result without a check.
const int kTailles[4] = {35, 69, 141, 301};

}  // namespace

std::vector<std::int32_t> prepareDecadeBase(int idxNombreFr1) {
  const int niveau = std::clamp(idxNombreFr1, 0, 3);
  std::vector<std::int32_t> d = {100, 200, 400, 800, 1000};
  for (int passe = 0; passe < niveau + 2; ++passe) d = Subdivise(d);
  return d;
}

int ModeDessinDecades(double fBMin, double fBMax) {
  return std::log10(fBMax / fBMin) >= 0.98 ? 0 : 1;
}

int NbDecadesEntieres(double fBMin, double fBMax) {
  // The factors keep a bound that is a power of ten on the right side of the truncation: 10 to
  // 1000 Hz gives 3 - 0 - 1 = 2.
  return static_cast<int>(platform::Trunc(std::log10(fBMax) * 1.00001) -
                          platform::Trunc(std::log10(fBMin) * 0.99999) - 1);
}

bool prepareFrequencesBodeZ(const TParametresListe& p, std::vector<TEFreqBodeZAcq>& frequences) {
  frequences.clear();
  const double fmin = p.fBMin;
  const double fmax = p.fBMax;
  // Below 10 Hz the decade base may round to 0, and a reversed range has no length.
  if (!(fmin >= kFreqMinListe && fmin <= fmax && fmax <= kFreqMaxListe)) return false;
  const int niveau = std::clamp(p.nbInitialFrequencesBode, 0, 3);
  const int n = kTailles[niveau];
  if (p.modeDessinDecadesBodeZ == 0) {
    const std::vector<std::int32_t> d = prepareDecadeBase(niveau);
    const double c = static_cast<double>(
        platform::Round(std::pow(10.0L, platform::Trunc(std::log10(fmin) * 1.00001))));
    // The multipliers start at 100, so this scale puts the first one on c, the power of ten at or
    // below fmin.
    double m = c / 100.0;
    if (fmin > c) {
      int i = 0;
      while (i < n - 1 && d[static_cast<std::size_t>(i)] * m < 0.9999 * fmin) ++i;
      if (d[static_cast<std::size_t>(i)] * m > 1.0001 * fmin) Ajoute(frequences, fmin);
      // The last multiplier is left out because the next decade starts with the same value.
      for (int j = i; j <= n - 2; ++j) Ajoute(frequences, d[static_cast<std::size_t>(j)] * m);
      m *= 10.0;
    }
    for (int decade = 0; decade < p.nbDecadesEntBodeZ; ++decade) {
      for (int j = 0; j <= n - 2; ++j) Ajoute(frequences, d[static_cast<std::size_t>(j)] * m);
      m *= 10.0;
    }
    if (fmax > d[static_cast<std::size_t>(n - 1)] * m / 10.0) {
      for (int j = 0; j < n; ++j) {
        const double f = d[static_cast<std::size_t>(j)] * m;
        // Values from 0.05 % below fmax upward are dropped, since fmax itself closes the list.
        if (f < 0.9995 * fmax) Ajoute(frequences, f);
      }
    }
    Ajoute(frequences, fmax);
    return true;
  }
  // From 100 to 500 Hz at level 0, s is about 11.4, so the step is 10 and the list has 41 points.
  const auto s = static_cast<float>((fmax - fmin) / n);
  static const std::vector<double> kPas = TableDesPas();
  double pas = kPas.front();
  for (const double candidat : kPas) {
    if (candidat < s) pas = candidat;
  }
  pas = std::max(pas, static_cast<double>(p.intMinFreq));
  const std::int64_t nombre = platform::Trunc((fmax - fmin) / pas) + 1;
  for (std::int64_t i = 0; i < nombre; ++i)
    Ajoute(frequences, static_cast<float>(fmin + static_cast<double>(i) * pas));
  return true;
}

}  // namespace analyse_bodez
