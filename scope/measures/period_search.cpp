#include "scope/measures/period_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/numerics.h"
#include "scope/measures/crossing_position.h"
#include "scope/measures/first_crossing_period.h"
#include "scope/measures/period_correlation.h"
#include "scope/measures/period_crossings.h"

double ToleranceNiveau(double sensibilite, double dt, double max, double min) {
  const double eps = sensibilite / 100.0 * dt / 0.00001;
  const double plafond = std::fabs(max - min) / 400.0;
  // A flat signal keeps the tolerance as it is, so that it never leaves its starting level.
  return plafond > 0.0 ? std::min(eps, plafond) : eps;
}

namespace {

constexpr int kRejetsMax = 20;
constexpr double kPeriodeRaffineeMin = 10.0;
// A period found is taken for a whole multiple of the crossings' period within this share.
constexpr double kEcartMultiple = 0.01;
// The search from the first crossing has found the period that the other searches found within
// this share: on a clean signal its line between two samples places the crossings to a few
// parts in 100,000 of a period; further apart, it misread (a level next to an extreme that the
// signal only touches, read a thousandth off; a noisy crossing).
constexpr double kAccordPremierCroisement = 5e-5;
// The neighbourhood of an extreme that a level of reference avoids, as a share of the range.
constexpr double kVoisinageExtreme = 0.125;
// A crossing is placed by the samples within this share of the range of the level, at most so
// many on either side.
constexpr double kBandeAjustement = 0.05;
constexpr std::int64_t kDemiFenetreAjustementMax = 1000;
// The fewest sample pairs over which a candidate period is compared.
constexpr int kPairesMin = 5;
// The largest difference between the means of the windows of a candidate, as a share of the
// range.
constexpr double kEcartMoyennesMax = 0.1;

bool CandidatAccepte(const TResultatCorrelation& c) { return PeriodeAcceptee(c); }

// The whole periods of p samples that the nu points used hold from the first sample: n of them
// span n·p - 1 samples after it, within the last index nu - 1.
int PeriodesQuiTiennent(std::int64_t nu, double p) {
  return platform::Trunc32(static_cast<double>(nu) / p);
}

// A level near an extreme that the signal reaches step by step (a sine's top) is only touched:
// its crossings come and go with the sampling, and flat samples hide them. When sample j is such
// a level, the sample where the signal, having gone over that extreme (within t of it), leaves
// its neighbourhood on the way back, before sample h; nothing for a level away from the
// extremes, one reached by a jump (a square's), or an extreme not passed before h.
std::optional<std::int64_t> ApresLExtreme(const TDonneesPeriode& d, std::int64_t j,
                                          std::int64_t h, double t) {
  auto y = [&](std::int64_t i) { return static_cast<double>(d.y[static_cast<std::size_t>(i)]); };
  const double voisinage = (d.max - d.min) * kVoisinageExtreme;
  const bool presDuHaut = d.max - y(j) < voisinage;
  const bool presDuBas = y(j) - d.min < voisinage;
  if (!(presDuHaut || presDuBas) || !(std::fabs(y(j) - y(j - 1)) < voisinage)) return std::nullopt;
  const double extreme = presDuHaut ? d.max : d.min;
  bool atteint = false;
  for (std::int64_t i = j; i < h; ++i) {
    atteint = atteint || std::fabs(y(i) - extreme) < t;
    if (atteint && std::fabs(y(i) - extreme) >= voisinage) return i;
  }
  return std::nullopt;
}

// The first sample that leaves the starting level by 100 tolerances, before sample h; h when
// none does.
std::int64_t DepartDuNiveau(const TDonneesPeriode& d, double eps, std::int64_t h) {
  auto y = [&](std::int64_t i) { return static_cast<double>(d.y[static_cast<std::size_t>(i)]); };
  std::int64_t j = 1;
  while (j < h && std::fabs(y(j) - y(0)) < 100.0 * eps) ++j;
  return j;
}

// The level of the searches is reached by a jump of more than a quarter of the range.
bool NiveauAtteintParUnSaut(const TDonneesPeriode& d, std::int64_t nu) {
  const double eps = ToleranceNiveau(d.sensibilite, d.dt, d.max, d.min);
  const std::int64_t j = DepartDuNiveau(d, eps, nu / 2);
  if (j >= nu / 2) return false;
  const double saut = static_cast<double>(d.y[static_cast<std::size_t>(j)]) -
                      static_cast<double>(d.y[static_cast<std::size_t>(j - 1)]);
  return std::fabs(saut) > (d.max - d.min) / 4.0;
}

// The search that looks for the first crossing within the first half of the points used and
// refines the period from the crossing at the end of each comparison. It finds the period of
// most signals to a few millionths; where it gives up, the search below takes over.
TResultatPeriode RecherchePeriodeSurLaPremiereMoitie(const TDonneesPeriode& d) {
  TResultatPeriode res;
  const std::int64_t nu = std::min(d.nbPtsMax, d.nbPts);
  res.nbPtsUt = nu;
  const std::int64_t h = nu / 2;
  const double eps = ToleranceNiveau(d.sensibilite, d.dt, d.max, d.min);
  res.epsilon = eps;
  auto echouer = [&](int code) {
    res.code = code;
    res.perP = 0.0;
    res.nbPerEntieres = 0;
    return res;
  };
  // The first crossing's steps, but for a level next to an extreme that the signal only touches
  // there (its crossings come and go with the sampling: a sine's period read a thousandth off,
  // or twice over), and for a candidate without the evidence of a period.
  const double t = std::fabs((d.max - d.min) / 100.0);
  const TCandidatPremierCroisement candidat = CandidatDuPremierCroisement(
      d, eps, [&](std::int64_t jRef) { return ApresLExtreme(d, jRef, h, t) ? 8 : 0; },
      [&](double p, const TResultatCorrelation& c, std::int64_t jRef) {
        return p > 1.0 && CandidatAccepte(c) && PreuveDePeriode(d, c, static_cast<double>(jRef));
      });
  if (candidat.code != 0) return echouer(candidat.code);
  auto y = [&](std::int64_t i) { return static_cast<double>(d.y[static_cast<std::size_t>(i)]); };
  const std::int64_t jRef = candidat.jRef;
  const double ref = candidat.ref;
  const int s = candidat.sens;
  double p = candidat.p;
  const TResultatCorrelation c = candidat.c;

  // The crossing at sample i: between samples i - 1 and i on a slope, on sample i where flat.
  auto positionCroisement = [&](std::int64_t i) { return CroisementSurLaDroite(d.y, i, ref, eps); };
  // The crossing between samples i - 1 and i on either side of the level, on the parabola
  // through them and the next sample on the side of the crossing: a line between two samples
  // of a sine misplaces it by up to a hundredth of a sample where the sine bends.
  auto positionCourbe = [&](std::int64_t i) {
    const double lineaire = positionCroisement(i);
    const std::int64_t x0 = lineaire - static_cast<double>(i - 1) < 0.5 ? i - 2 : i - 1;
    if (x0 < 0 || x0 + 2 > nu - 1) return lineaire;
    const double a = y(x0), b = y(x0 + 1), cc = y(x0 + 2);
    // y(x0 + u) = a + u·(b - a) + u·(u - 1)·(cc - 2b + a)/2
    const double d2 = (cc - 2.0 * b + a) / 2.0;
    double u = lineaire - static_cast<double>(x0);
    for (int iteration = 0; iteration < 3; ++iteration) {
      const double f = a + u * (b - a) + u * (u - 1.0) * d2 - ref;
      const double derivee = (b - a) + (2.0 * u - 1.0) * d2;
      if (!(std::fabs(derivee) > 0.0)) return lineaire;
      u -= f / derivee;
    }
    const double x = static_cast<double>(x0) + u;
    return std::fabs(x - lineaire) < 0.5 ? x : lineaire;
  };

  // The crossing nearest to sample e: between the two samples on either side of the level in
  // the search's direction, within half a period of e; the line through samples e - 1 and e
  // where none is found (the comparison ends up to a sample and a half past the crossing, and
  // the curve bends over that distance).
  auto croisementPres = [&](std::int64_t e, double periode) {
    auto encadre = [&](std::int64_t i) {
      return i >= 1 && i <= nu - 1 && (ref - y(i - 1)) * (ref - y(i)) <= 0 &&
             (y(i) - y(i - 1)) * s > 0;
    };
    const std::int64_t demi = platform::Trunc(periode / 2.0);
    for (std::int64_t ecart = 0; ecart <= demi; ++ecart) {
      if (encadre(e - ecart)) return positionCourbe(e - ecart);
      if (encadre(e + ecart)) return positionCourbe(e + ecart);
    }
    return positionCroisement(e);
  };
  std::int64_t e = c.fin;
  if (e >= nu - 2) {
    // The second period already reached the end: no refinement, count what fits.
    res.perP = p;
    res.nbPerEntieres = PeriodesQuiTiennent(nu, p);
  } else {
    // Refinement over m periods: the comparison of the first period with the one m periods
    // later ends next to a crossing, whose position gives the period over m of them.
    int m = 2;
    bool raffinee = true;
    do {
      e = CorrelationPeriode(d.y, static_cast<double>(jRef), static_cast<double>(jRef) + m * p, p,
                             d.nbPts)
              .fin;
      ++m;
      if (e <= nu - 2 && e < nu - 10) {
        const double estimation = (croisementPres(e, p) - static_cast<double>(jRef)) / m;
        if (!(estimation >= kPeriodeRaffineeMin)) {
          // So short a period is not refined: keep the last valid estimate.
          raffinee = false;
          break;
        }
        p = estimation;
      }
    } while (static_cast<double>(jRef) + (m - 1) * p < static_cast<double>(nu - 2) &&
             static_cast<double>(e) < static_cast<double>(nu) - p && m < nu);
    res.perP = p;
    // The whole periods of the mean, RMS and phase: those of the refinement's crossings, m - 2
    // (the loop ran once at least: one period or more, and they fit from the first sample, since
    // the last turn began with j_ref + (m - 2)·p below nu - 2). Stored files and the programs
    // that read them hold the values this count gives. A refinement stopped short of 10 samples
    // counts what fits, as when there is none.
    res.nbPerEntieres = raffinee ? m - 2 : PeriodesQuiTiennent(nu, p);
  }
  if (res.nbPerEntieres < 1 || !(res.perP > 0.0)) return echouer(7);
  // The refined period must still pass the check that accepted the candidate: estimates taken
  // at crossings of a signal of a few samples per period can drift away from it.
  if (!CandidatAccepte(CorrelationPeriode(d.y, static_cast<double>(jRef),
                                          static_cast<double>(jRef) + res.perP, res.perP, d.nbPts)))
    return echouer(9);
  return res;
}

// The search from the first crossings, refined over the following periods.
TResultatPeriode RecherchePeriodeParCorrelation(const TDonneesPeriode& d) {
  TResultatPeriode res;
  const std::int64_t nu = std::min(d.nbPtsMax, d.nbPts);
  res.nbPtsUt = nu;
  const std::int64_t h = nu / 2;
  const double r = d.max - d.min;
  const double eps = ToleranceNiveau(d.sensibilite, d.dt, d.max, d.min);
  res.epsilon = eps;
  auto echouer = [&](int code) {
    res.code = code;
    res.perP = 0.0;
    res.nbPerEntieres = 0;
    return res;
  };
  // The search reads y[k] up to index nu - 1 and y[j_ref + 1] below h.
  if (nu < 8 || static_cast<std::int64_t>(d.y.size()) < nu) return echouer(1);
  auto y = [&](std::int64_t i) { return static_cast<double>(d.y[static_cast<std::size_t>(i)]); };

  // Leave the starting level.
  std::int64_t j = 1;
  while (j < h && std::fabs(y(j) - y(0)) < 100.0 * eps) ++j;
  if (j >= h) return echouer(1);

  // Direction of the crossings, and an extreme already reached.
  int s = y(j + 1) - y(0) > 0 ? 1 : -1;
  const double t = std::fabs(r / 100.0);
  bool haut = false, bas = false;
  if (const std::optional<std::int64_t> apres = ApresLExtreme(d, j, h, t)) {
    s = y(j) > (d.max + d.min) / 2.0 ? -1 : 1;
    j = *apres;
  } else if (std::fabs(y(j) - d.max) < t) {
    haut = true;
    s = 1;
  } else if (std::fabs(y(j) - d.min) < t) {
    bas = true;
    s = -1;
  }
  const std::int64_t jRef = j;
  const double ref = y(jRef);
  // The extremes that the signal reached before the level count as seen: a frame of two whole
  // periods that starts past its first extreme has its second one only after the middle.
  for (std::int64_t i = 0; i < jRef; ++i) {
    if (std::fabs(y(i) - d.max) < t) haut = true;
    if (std::fabs(y(i) - d.min) < t) bas = true;
  }

  // Move off an extreme, and see both extremes before the crossing that ends the candidate
  // (a period holds both): a frame of one and a half periods that starts past its first
  // extreme reaches the second one only after its middle.
  const std::int64_t finExtremes = nu - 2;
  std::int64_t k = jRef + 1;
  if ((d.max - y(k)) / r < 0.02 || (y(k) - d.min) / r < 0.02) {
    ++k;
    while (std::fabs(y(k) - y(k - 1)) <= eps && k < finExtremes) ++k;
    if (k >= finExtremes) return echouer(2);
  }
  while (k < finExtremes && !(haut && bas)) {
    ++k;
    if (std::fabs(y(k) - d.max) < t) haut = true;
    if (std::fabs(y(k) - d.min) < t) bas = true;
  }
  if (!(haut && bas)) return echouer(2);
  // Leave the reference level.
  while (std::fabs(y(k) - ref) < eps && k < nu - 2) ++k;

  // The next crossing of the reference level in direction s that the correlation accepts.
  auto positionCroisement = [&](std::int64_t i) { return PositionCroisement(d.y, i, ref, eps); };
  // Where the signal crosses the level near sample i: a straight line fitted to the samples
  // around i that stay near the level, so that the noise of two samples does not move it by a
  // fraction of a sample; between two samples as above when too few samples lie near the level
  // (a jump), or when the line does not cross it among them.
  auto positionAjustee = [&](std::int64_t i) {
    const double bande = r * kBandeAjustement;
    auto pres = [&](std::int64_t n) { return std::fabs(y(n) - ref) < bande; };
    std::int64_t debut = i, fin = i;
    while (debut > 0 && pres(debut - 1) && i - debut < kDemiFenetreAjustementMax) --debut;
    while (fin < nu - 1 && pres(fin + 1) && fin - i < kDemiFenetreAjustementMax) ++fin;
    const double repli = i >= 1 ? positionCroisement(i) : static_cast<double>(i);
    if (fin - debut + 1 < 4) return repli;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::int64_t n = debut; n <= fin; ++n) {
      const double x = static_cast<double>(n - i);
      sx += x;
      sy += y(n);
      sxx += x * x;
      sxy += x * y(n);
    }
    const double nb = static_cast<double>(fin - debut + 1);
    const double denominateur = nb * sxx - sx * sx;
    const double pente = (nb * sxy - sx * sy) / denominateur;
    if (!(std::fabs(pente) > 0.0)) return repli;
    const double origine = (sy - pente * sx) / nb;
    const double x = (ref - origine) / pente;
    if (!(x >= static_cast<double>(debut - i) && x <= static_cast<double>(fin - i))) return repli;
    return static_cast<double>(i) + x;
  };
  // The level's own crossing at the start, placed the same way.
  const double xRef = positionAjustee(jRef);
  // Sample i crosses the reference level in the search's direction.
  auto croisementDansLeSens = [&](std::int64_t i) {
    const bool croise = std::fabs(ref - y(i)) <= eps || (ref - y(i - 1)) * (ref - y(i)) <= 0 ||
                        (std::fabs(ref - y(i - 1)) < r / 1000 && std::fabs(ref - y(i)) < r / 1000);
    const int sens = y(i) - y(i - 1) > 0 ? 1 : -1;
    return croise && sens == s;
  };
  // The crossing nearest to sample e within half a period either side, -1 when there is none.
  // (Extrapolating the segment that ends at e would follow the ramp of a sawtooth back to its
  // start, a whole ramp away from the crossing.)
  auto croisementLePlusProche = [&](std::int64_t e, double periode) -> std::int64_t {
    const std::int64_t demi = platform::Trunc(periode / 2.0);
    for (std::int64_t ecart = 0; ecart <= demi; ++ecart) {
      if (e - ecart >= 1 && croisementDansLeSens(e - ecart)) return e - ecart;
      if (e + ecart <= nu - 1 && croisementDansLeSens(e + ecart)) return e + ecart;
    }
    return -1;
  };
  // The crossings are looked for up to the last samples, so that a frame of two whole periods
  // has its second one; a candidate is checked over at least half of it.
  // Sample i reaches or passes the level (samples that stay on it do not).
  auto atteintLeNiveau = [&](std::int64_t i) {
    return (ref - y(i - 1)) * (ref - y(i)) < 0 || (y(i) == ref && y(i - 1) != ref);
  };
  int rejets = 0;
  bool croisementCompte = false;
  double p = 0.0;
  TResultatCorrelation c;
  while (true) {
    // Flat samples are passed over, up to one that reaches or passes the level: a sine
    // sampled finely, whose steps all stay below the tolerance, still crosses it there.
    while (std::fabs(y(k) - y(k - 1)) < eps && !atteintLeNiveau(k) && k < nu - 2) ++k;
    if (k >= nu - 2) return echouer(3);
    if (!croisementDansLeSens(k)) {
      ++k;
      if (k >= nu - 2) return echouer(croisementCompte ? 4 : 5);
      continue;
    }
    croisementCompte = true;
    p = positionAjustee(k) - xRef;
    if (p > 1.0) {
      double debut = static_cast<double>(jRef);
      c = CorrelationPeriode(d.y, debut, debut + p, p, d.nbPts);
      // Where the frame ends less than half a candidate after it, the comparison starts at the
      // frame's first sample instead: a candidate is read when the frame holds one and a half
      // of it, wherever the frame starts on the signal.
      if (c.n < p / 2.0) {
        debut = 0.0;
        c = CorrelationPeriode(d.y, debut, p, p, d.nbPts);
      }
      if (CandidatAccepte(c) && c.n >= p / 2.0 && PreuveDePeriode(d, c, debut)) break;
    }
    k += 2;
    if (++rejets >= kRejetsMax) return echouer(6);
  }

  // A crossing missed on the way (a trough sampled just outside the extremes' tolerance, or
  // candidates of a few samples per period refused) gives a multiple of the period that the
  // correlation accepts as well. A fraction of the candidate is the period when the samples
  // repeat after it over the whole candidate: the same test on windows as long as the candidate
  // (over windows of the fraction's length two pieces of one ramp of a sawtooth would pass).
  // Both windows are read at the same distance from the samples, so that linear interpolation
  // weakens them alike even at a few samples per period. The windows keep the accepted
  // candidate's length while its fractions are tried.
  const double candidat = p;
  for (bool reduit = true; reduit;) {
    reduit = false;
    for (int diviseur : {2, 3, 5, 7}) {
      const double q = p / diviseur;
      if (q < 2.0) continue;
      const double debut = static_cast<double>(jRef) + (1.0 - (q - std::floor(q))) / 2.0;
      const TResultatCorrelation surCandidat =
          CorrelationPeriode(d.y, debut, debut + q, candidat, d.nbPts);
      if (CandidatAccepte(surCandidat)) {
        p = q;
        c = CorrelationPeriode(d.y, static_cast<double>(jRef), static_cast<double>(jRef) + q, q,
                               d.nbPts);
        reduit = true;
        break;
      }
    }
  }

  std::int64_t e = c.fin;
  if (e >= nu - 2) {
    // The second period already reached the end: no refinement, count what fits.
    res.perP = p;
    res.nbPerEntieres = PeriodesQuiTiennent(nu, p);
  } else {
    int m = 2;
    do {
      e = CorrelationPeriode(d.y, static_cast<double>(jRef), static_cast<double>(jRef) + m * p, p,
                             d.nbPts)
              .fin;
      ++m;
      const std::int64_t croisement =
          e <= nu - 2 && e < nu - 10 ? croisementLePlusProche(e, p) : -1;
      if (croisement > 0) {
        const double estimation = (positionAjustee(croisement) - xRef) / m;
        if (!(estimation >= kPeriodeRaffineeMin)) {
          // So short a period is not refined: keep the last valid estimate.
          break;
        }
        p = estimation;
      }
    } while (static_cast<double>(jRef) + (m - 1) * p < static_cast<double>(nu - 2) &&
             static_cast<double>(e) < static_cast<double>(nu) - p && m < nu);
    res.perP = p;
    res.nbPerEntieres = PeriodesQuiTiennent(nu, p);
  }
  if (res.nbPerEntieres < 1 || !(res.perP > 0.0)) return echouer(7);
  return res;
}

}  // namespace

bool PreuveDePeriode(const TDonneesPeriode& d, const TResultatCorrelation& c, double debut) {
  if (c.n < kPairesMin) return false;
  if (!(std::fabs(c.ecartMoyennes) <= (d.max - d.min) * kEcartMoyennesMax)) return false;
  const auto premier = static_cast<std::size_t>(platform::Trunc(std::max(debut, 0.0)));
  const std::size_t dernier = std::min(premier + static_cast<std::size_t>(c.n), d.y.size() - 1);
  if (premier > dernier) return false;
  const auto [bas, haut] = std::minmax_element(d.y.begin() + static_cast<std::ptrdiff_t>(premier),
                                               d.y.begin() + static_cast<std::ptrdiff_t>(dernier) + 1);
  return static_cast<double>(*haut) - static_cast<double>(*bas) >= (d.max - d.min) / 2.0;
}

// p is a whole multiple (2 or more) of q, within a hundredth.
bool MultipleEntier(double p, double q) {
  const double rapport = p / q;
  return std::round(rapport) >= 2.0 &&
         std::fabs(rapport - std::round(rapport)) <= kEcartMultiple * rapport;
}

namespace {

TResultatPeriode PeriodeDesRecherches(const TDonneesPeriode& d) {
  const TResultatPeriode premiere = RecherchePeriodeSurLaPremiereMoitie(d);
  TResultatPeriode res = premiere;
  if (!premiere.trouvee()) {
    res = RecherchePeriodeParCorrelation(d);
    // Both gave up: the step where the first search stopped.
    if (!res.trouvee()) res.code = premiere.code;
  } else {
    // The first search accepted a whole multiple of the period (crossings of a level that the
    // signal crosses more than once a period): the other search, which tries the fractions of
    // its candidate, finds the period it is a multiple of.
    const TResultatPeriode autre = RecherchePeriodeParCorrelation(d);
    if (autre.trouvee() && MultipleEntier(premiere.perP, autre.perP)) res = autre;
  }
  // Below 10 samples per period the refinement does not run and the first crossings place the
  // period only to a fraction of a sample: the period is then the time between the first and the
  // last rising crossing of the frame over the whole periods between them. That also holds when
  // the search took a multiple of so short a period, or found none in the noise.
  const std::int64_t nu = std::min(d.nbPtsMax, d.nbPts);
  if (nu < 8 || static_cast<std::int64_t>(d.y.size()) < nu) return res;
  // The whole periods of a period taken from elsewhere: those of the search from the first
  // crossing where it found that period, else all that the points used hold.
  auto periodesEntieres = [&](double periode) {
    const int tiennent = PeriodesQuiTiennent(nu, periode);
    if (premiere.trouvee() && std::fabs(premiere.perP - periode) <= kEcartMultiple * periode)
      return std::min(premiere.nbPerEntieres, tiennent);
    return tiennent;
  };
  // A level reached by a jump (a square's) lies on a plateau, whose noise crosses it again and
  // again: a square with a little noise read its period a few tenths of a percent off, or more.
  // The crossings of the middle of its range, over all its periods, place it to a sample over
  // all of them; two of them, in a frame of one and a half to three periods, to a sample (the
  // plateau's noise gave candidates of a few samples, or periods 2 % off).
  const bool saut = NiveauAtteintParUnSaut(d, nu);
  std::optional<double> parCroisements = PeriodeParCroisements(d.y, nu, d.max, d.min);
  if (!parCroisements && saut) parCroisements = PeriodeEntreDeuxCroisements(d.y, nu, d.max, d.min);
  if (!parCroisements) return res;
  const bool courte = (res.trouvee() && res.perP < kPeriodeRaffineeMin) ||
                      *parCroisements < kPeriodeRaffineeMin;
  // A period that the crossings contradict is not the period either: a whole multiple of theirs
  // (a candidate accepted after crossings were missed in the noise), or an estimate that drifted
  // while crossings of a level next to a sawtooth's foot came and went with the sampling.
  const bool contredite =
      res.trouvee() && std::fabs(res.perP - *parCroisements) > kEcartMultiple * *parCroisements;
  if (!courte && !contredite && !saut) return res;
  res.code = 0;
  res.perP = *parCroisements;
  res.nbPerEntieres = periodesEntieres(res.perP);
  return res;
}

}  // namespace

TResultatPeriode RecherchePeriode(const TDonneesPeriode& d) {
  TResultatPeriode res = PeriodeDesRecherches(d);
  if (!res.trouvee()) return res;
  // Where the search from the first crossing, as the measurements have always counted whole
  // periods, finds the same period, its period and its whole periods are the channel's: the
  // values of the mean, RMS and phase that stored files and their readers hold. It reads a level
  // next to an extreme that the signal only touches a thousandth off, and may take a multiple of
  // the period: there the searches above keep theirs.
  const TResultatPeriode premier = RecherchePeriodeDuPremierCroisement(d);
  if (premier.trouvee() && premier.nbPerEntieres >= 1 &&
      std::fabs(premier.perP - res.perP) <= kAccordPremierCroisement * res.perP) {
    res.perP = premier.perP;
    res.nbPerEntieres = premier.nbPerEntieres;
  }
  return res;
}
