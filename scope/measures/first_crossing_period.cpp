/*
 * Measures a period as the distance from a reference sample to a later return to its value.
 * CandidatDuPremierCroisement walks forward through level, extremes and crossings, each step
 * starting where the one before stopped, and a failed step returns its code with the fields filled
 * so far. RecherchePeriodeDuPremierCroisement passes the correlation check as its callback, then
 * compares windows ever further away and divides their distance by the number of periods.
 */
#include "scope/measures/first_crossing_period.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCandidatsRefusesMax = 20;
constexpr double kPlusCourtePeriodeRaffinee = 10.0;

}  // namespace

double CroisementSurLaDroite(std::span<const float> y, std::int64_t i, double ref, double eps) {
  const double avant = y[static_cast<std::size_t>(i - 1)];
  const double pente = static_cast<double>(y[static_cast<std::size_t>(i)]) - avant;
  // Dividing by a step this small could put the crossing far outside the two samples.
  if (std::fabs(pente) < eps) return static_cast<double>(i);
  return static_cast<double>(i - 1) + (ref - avant) / pente;
}

TCandidatPremierCroisement CandidatDuPremierCroisement(
    const TDonneesPeriode& d, double eps, const std::function<int(std::int64_t jRef)>& auNiveau,
    const std::function<bool(double p, const TResultatCorrelation& c, std::int64_t jRef)>& accepte) {
  TCandidatPremierCroisement res;
  const std::int64_t nu = std::min(d.nbPtsMax, d.nbPts);
  res.nu = nu;
  const std::int64_t h = nu / 2;
  const double r = d.max - d.min;
  auto echouer = [&](int code) {
    res.code = code;
    return res;
  };
  // Negating r > 0.0 also refuses a NaN range.
  if (nu < 8 || static_cast<std::int64_t>(d.y.size()) < nu || !(r > 0.0)) return echouer(1);
  auto y = [&](std::int64_t i) { return static_cast<double>(d.y[static_cast<std::size_t>(i)]); };

  // The level: the first sample that leaves the starting value by 100 tolerances.
  std::int64_t jRef = 1;
  while (jRef < h && std::fabs(y(jRef) - y(0)) < 100.0 * eps) ++jRef;
  if (jRef >= h) return echouer(1);
  res.jRef = jRef;
  const double ref = y(jRef);
  res.ref = ref;
  if (const int code = auNiveau ? auNiveau(jRef) : 0; code != 0) return echouer(code);

  // The direction of the crossings, and an extreme already reached.
  int s = y(jRef + 1) - y(0) > 0 ? 1 : -1;
  const double t = std::fabs(r / 100.0);
  bool haut = false, bas = false;
  // A level at the maximum can only be met again by rising, so the direction is forced. With a
  // range of 0 to 4, t is 0.04 and a level of 3.97 takes this branch.
  if (std::fabs(ref - d.max) < t) {
    haut = true;
    s = 1;
  } else if (std::fabs(ref - d.min) < t) {
    bas = true;
    s = -1;
  }
  res.sens = s;
  // Off an extreme, then both extremes, then off the level.
  std::int64_t k = jRef + 1;
  if ((d.max - y(k)) / r < 0.02 || (y(k) - d.min) / r < 0.02) {
    ++k;
    while (std::fabs(y(k) - y(k - 1)) <= eps && k < h) ++k;
    if (k >= h) return echouer(2);
  }
  while (k < h && !(haut && bas)) {
    ++k;
    if (std::fabs(y(k) - d.max) < t) haut = true;
    if (std::fabs(y(k) - d.min) < t) bas = true;
  }
  if (!(haut && bas)) return echouer(2);
  while (std::fabs(y(k) - ref) < eps && k < nu - 2) ++k;

  // The next crossing in that direction that the comparison accepts.
  int rejets = 0;
  bool croisementCompte = false;
  while (true) {
    while (std::fabs(y(k) - y(k - 1)) < eps && k < nu - 2) ++k;
    if (k >= nu - 2) return echouer(3);
    const bool croise = std::fabs(ref - y(k)) <= eps || (ref - y(k - 1)) * (ref - y(k)) <= 0 ||
                        (std::fabs(ref - y(k - 1)) < r / 1000 && std::fabs(ref - y(k)) < r / 1000);
    const int sens = y(k) - y(k - 1) > 0 ? 1 : -1;
    if (!croise || sens != s) {
      ++k;
      // 5 means no crossing in direction s was met, 4 that those met were refused.
      if (k >= h) return echouer(croisementCompte ? 4 : 5);
      continue;
    }
    croisementCompte = true;
    // ref is the value of sample jRef, so the level is met exactly there and the distance from it
    // is one candidate period.
    res.p = CroisementSurLaDroite(d.y, k, ref, eps) - static_cast<double>(jRef);
    res.c = CorrelationPeriode(d.y, static_cast<double>(jRef), static_cast<double>(jRef) + res.p,
                               res.p, d.nbPts);
    if (accepte(res.p, res.c, jRef)) return res;
    // The next pair shares no sample with the refused one, and k stays below nu because it was
    // under nu - 2.
    k += 2;
    if (++rejets >= kCandidatsRefusesMax) return echouer(6);
  }
}

TResultatPeriode RecherchePeriodeDuPremierCroisement(const TDonneesPeriode& d) {
  TResultatPeriode res;
  const double eps = d.sensibilite / 100.0 * d.dt / 0.00001;
  res.epsilon = eps;
  const TCandidatPremierCroisement candidat = CandidatDuPremierCroisement(
      d, eps, nullptr,
      [](double, const TResultatCorrelation& c, std::int64_t) { return PeriodeAcceptee(c); });
  const std::int64_t nu = candidat.nu;
  res.nbPtsUt = nu;
  if (candidat.code != 0) {
    res.code = candidat.code;
    return res;
  }
  const auto jRef = static_cast<double>(candidat.jRef);
  double p = candidat.p;
  std::int64_t e = candidat.c.fin;
  res.perP = p;
  if (e >= nu - 2) {
    // The second period reached the end of the points used: no refinement.
    res.nbPerEntieres = -2;
    return res;
  }
  int m = 2;
  do {
    // With jRef 10 and p 100, m = 2 starts the window at 210 and ends it at 310; m then becomes 3,
    // and a crossing at 310 gives (310 - 10) / 3 = 100 again.
    e = CorrelationPeriode(d.y, jRef, jRef + m * p, p, d.nbPts).fin;
    ++m;
    if (e <= nu - 2 && e < nu - 10) {
      const double estimation = (CroisementSurLaDroite(d.y, e, candidat.ref, eps) - jRef) / m;
      // So short a period is not refined: the last estimate stays, and its whole periods are
      // not counted here (0: the caller counts those that fit).
      if (!(estimation >= kPlusCourtePeriodeRaffinee)) {
        res.perP = p;
        res.nbPerEntieres = 0;
        return res;
      }
      p = estimation;
    }
  } while (jRef + (m - 1) * p < static_cast<double>(nu - 2) &&
           static_cast<double>(e) < static_cast<double>(nu) - p && m < nu);
  res.perP = p;
  // m starts at 2 and rises once per comparison, so m - 2 counts the comparisons made in the loop.
  res.nbPerEntieres = m - 2;
  return res;
}
