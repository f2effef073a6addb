#include "scope/measures/fundamental_search.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"
#include "scope/measures/period_correlation.h"

int PeriodesEntieresSpectre(double f, double perP, double duree, int nbPtsUt) {
  const double dansFenetre = static_cast<double>(platform::Trunc(duree * f)) - 1.0;
  const double dansPoints = static_cast<double>(platform::Trunc(nbPtsUt / perP)) - 1.0;
  return std::max<std::int32_t>(1, platform::Round32(std::min(dansFenetre, dansPoints)));
}

namespace {

// The climb narrows its interval by 3/5 a round: 40 rounds take it far below f/50000 from any
// start the coarse search gives; the bound only keeps a degenerate spectrum from looping.
constexpr int kToursMontee = 200;
// The correlation that windows a sample apart at a jump keep (at least 0.84 from 16 samples a
// period of a square).
constexpr double kCorrelationEchantillonnee = 0.8;

// The series' period for a trial frequency f, as the search sets it.
TPeriodeSerie PeriodePourFrequence(const TDonneesFondamental& d, double f) {
  TPeriodeSerie p;
  p.perR = 1.0 / f;
  p.perP = p.perR / d.dt;
  p.nbPerEntieres = PeriodesEntieresSpectre(f, p.perP, d.duree, d.nbPtsUt);
  return p;
}

double AmplitudeFondamentale(const TDonneesFondamental& d, double f) {
  const TPeriodeSerie p = PeriodePourFrequence(d, f);
  return CalculeHarmonique(d.y, p, d.dt, 1, p.nbPerEntieres).a;
}

// A jump (a square's edge) falls between two samples at a place that changes from one period
// to the next, and the windows read between samples put it up to a sample apart: a square of 16
// samples a period correlates at 0.95 over one period and within 0.01 of 1 only over the
// multiples that end near a whole sample (2, 3 or 8 periods read 250, 167 or 62.5 Hz for
// 500 Hz). The windows repeat when they differ by no more than the signal changes from one
// sample to the next, and still correlate (noise differs as much, and correlates near 0).
bool RepeteAUnEchantillonPres(const TResultatCorrelation& c) {
  return c.r > kCorrelationEchantillonnee && c.ecartCarre <= c.pasCarre;
}

}  // namespace

TResultatFondamental RechercheFondamental(const TDonneesFondamental& d) {
  TResultatFondamental res;
  const std::size_t n = d.ampl.size();
  if (n < 2) return res;

  // Noise: a spread spectrum, or nothing worth a fundamental.
  double somme = 0.0;
  for (std::size_t k = 1; k < n; ++k) somme += d.ampl[k];
  const double moyenne = somme / static_cast<double>(n - 1);
  if (moyenne > d.aMax / 3.0 || d.aMax < 0.05f) return res;

  res.pics = RecherchePics(d.ampl, 0.1 * d.aMax);
  if (res.pics.empty()) {
    res.issue = TIssueFondamental::SansPic;
    return res;
  }

  // Coarse search around the lowest peak, the step halved after each pass that fails.
  const TPicSpectre& premier = res.pics.front();
  const double frPic = premier.bin * d.pasF;
  double fMin = frPic - d.pasF, fMax = frPic + d.pasF;
  double h = (fMax - fMin) / 5.0;
  double f = fMin;
  bool monte = false;
  for (int passe = 0; passe < 4 && !monte; ++passe, h /= 2.0) {
    for (int i = 0;; ++i) {
      f = fMin + i * h;
      if (AmplitudeFondamentale(d, f) > 0.75 * premier.ampl) {
        monte = true;
        break;
      }
      if (!(f < fMax)) break;
    }
  }
  if (!monte) {
    res.issue = TIssueFondamental::SansMontee;
    return res;
  }

  // Climb: step up while the amplitude does not fall, then narrow the interval around the best.
  h = (fMax - fMin) / 5.0;
  double fMeilleure = f;
  for (int tour = 0; tour < kToursMontee; ++tour) {
    double a = AmplitudeFondamentale(d, f);
    while (true) {
      f += h;
      const double suivante = AmplitudeFondamentale(d, f);
      if (!(suivante >= a) || !(f < fMax)) break;
      a = suivante;
    }
    fMeilleure = f - h;
    fMin = f - 2.0 * h;
    fMax = f + h;
    f = fMin;
    h = (fMax - fMin) / 5.0;
    if (h < f / 50000.0 || !(h > 0.0)) break;
  }
  res.fMeilleure = fMeilleure;
  res.fInf = fMin;

  // The period: the first of 1 to 9 periods of the fundamental that the samples repeat.
  for (int k = 1; k <= 9; ++k) {
    TPeriodeSerie p;
    p.perR = k / fMeilleure;
    p.perP = p.perR / d.dt;
    const TResultatCorrelation c = CorrelationPeriode(d.y, p.perP, 2.0 * p.perP, p.perP, d.nbPts);
    if (std::isnan(c.r) || std::fabs(c.r - 1.0) < 0.01 || RepeteAUnEchantillonPres(c)) {
      p.nbPerEntieres = PeriodesEntieresSpectre(res.fInf, p.perP, d.duree, d.nbPtsUt);
      res.periode = p;
      res.issue = TIssueFondamental::Trouve;
      return res;
    }
  }
  res.issue = TIssueFondamental::SansPeriode;
  return res;
}
