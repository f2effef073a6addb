/*
 * Measures how well one stretch of samples repeats at a later place. CorrelationPeriode first
 * gathers the pairs, then centres them on their means and draws the coefficient, the slope and the
 * squared differences from them; PeriodeAcceptee turns coefficient and slope into a yes or no.
 */
#include "scope/measures/period_correlation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/numerics.h"
#include "scope/measures/samples.h"

TResultatCorrelation CorrelationPeriode(std::span<const float> y, double debut1, double debut2,
                                        double p, std::int64_t nbPts, double sautMax) {
  std::vector<double> c, e;
  double maxC = -12, minC = 12, maxE = -12, minE = 12;
  const double limite = static_cast<double>(nbPts - 3);
  // Both windows advance one sample at a time: whole index and fraction taken once.
  const std::int64_t i1 = platform::Trunc(std::max(debut1, 0.0));
  const std::int64_t i2 = platform::Trunc(std::max(debut2, 0.0));
  const double f1 = std::max(debut1, 0.0) - static_cast<double>(i1);
  const double f2 = std::max(debut2, 0.0) - static_cast<double>(i2);
  c.reserve(static_cast<std::size_t>(std::clamp(p, 0.0, 1e6)) + 1);
  e.reserve(c.capacity());
  // A value read between samples i and i + 1 across a jump.
  const auto taille = static_cast<std::int64_t>(y.size());
  auto surUnSaut = [&](std::int64_t i, double f) {
    if (!(f > 0.0) || i < 0 || i + 1 >= taille) return false;
    const double pas = static_cast<double>(y[static_cast<std::size_t>(i + 1)]) -
                       static_cast<double>(y[static_cast<std::size_t>(i)]);
    return std::fabs(pas) > sautMax;
  };
  int compares = 0;
  for (int j = 0; j < p && debut2 + j <= limite; ++j) {
    // Counted before the jump test, so fin follows the place reached even when pairs are left out;
    // n counts only those kept.
    ++compares;
    if (surUnSaut(i1 + j, f1) || surUnSaut(i2 + j, f2)) continue;
    const double cj = EchantillonInterpole(y, i1 + j, f1);
    const double ej = EchantillonInterpole(y, i2 + j, f2);
    c.push_back(cj);
    e.push_back(ej);
    if (3 < j && j < p - 4) {
      maxC = std::max(maxC, cj);
      minC = std::min(minC, cj);
      maxE = std::max(maxE, ej);
      minE = std::min(minE, ej);
    }
  }
  TResultatCorrelation res;
  res.n = static_cast<int>(c.size());
  const double n = res.n;
  double moyC = 0, moyE = 0;
  for (std::size_t j = 0; j < c.size(); ++j) {
    moyC += c[j];
    moyE += e[j];
  }
  moyC /= n;  // 0/0 gives NaN when nothing was compared: the tests below then fail
  moyE /= n;
  double sCC = 0, sEE = 0, sCE = 0, ecarts = 0, pas = 0;
  for (std::size_t j = 0; j < c.size(); ++j) {
    sCC += (c[j] - moyC) * (c[j] - moyC);
    sEE += (e[j] - moyE) * (e[j] - moyE);
    sCE += (c[j] - moyC) * (e[j] - moyE);
    ecarts += (c[j] - e[j]) * (c[j] - e[j]);
    if (j > 0) pas += (c[j] - c[j - 1]) * (c[j] - c[j - 1]);
  }
  if (!c.empty()) res.ecartMoyennes = moyE - moyC;
  if (c.size() >= 2) {
    res.ecartCarre = ecarts / n;
    res.pasCarre = pas / (n - 1);
  }
  // A flat second window would divide by zero. Both results get -1, which PeriodeAcceptee refuses,
  // unless the test for nearly constant windows below replaces them.
  if (sEE < 1e-10) {
    res.r = -1;
    res.rapport = -1;
  } else {
    const double sigmaC = std::sqrt(sCC / n), sigmaE = std::sqrt(sEE / n);
    res.r = (sCE / n) / (sigmaC * sigmaE);
    res.rapport = (sCE / n) / (sigmaC * sigmaC);
  }
  // Noise on a steady level correlates poorly, so r alone would refuse it. Windows of 4.9 to 5.1
  // around 5 spread over 0.04 of their mean and match, while means of 5 and 6 still give a rapport
  // of 1.2.
  if (std::fabs((maxC - minC) / moyC) < 0.1 && std::fabs((maxE - minE) / moyE) < 0.1) {
    res.r = 1;
    res.rapport = moyE / moyC;
  }
  res.fin = std::min<std::int64_t>(platform::Round(debut2) + compares, nbPts - 3);
  return res;
}

bool PeriodeAcceptee(const TResultatCorrelation& c) {
  // Both tests are needed: a second window twice as large as the first has r = 1 but rapport = 2.
  // A NaN in either value refuses the period.
  return c.r > 0.995 - 0.05 && std::fabs(c.rapport - 1.0) <= 0.05;
}
