// Amplitude- and frequency-modulated output tables: a whole number of modulating periods that
// holds, as nearly as the search allows, a whole number of carrier periods, so that the table
// loops without a jump.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "devices/waveforms/output_tables.h"
#include "platform/numerics.h"

namespace sorties {

namespace {

constexpr long double kDeuxPiModulation = 2.0L * std::numbers::pi_v<long double>;
// Modulating periods that the search tries before it keeps the best one found.
constexpr std::int64_t kPeriodesModulationMax = 1'000'000;

// The thresholds of the search for a unit: carrier periods above which their fraction no
// longer matters, the fraction taken as whole, and the step of the fitting loop.
struct SeuilsModulation {
  double H;
  double F;
  std::int64_t D;
  double dureeMax;  // longest table the output can play
};

SeuilsModulation SeuilsDeModulation(GenreUnite genre) {
  if (genre == GenreUnite::Telmar) return {200.0, 0.05, 100, 2000.0};
  return {2000.0, 5e-4, 1000, 3600.0};
}

bool ProduitSousUnPas(const TuPer& uMod, const TuPer& uPor1) {
  return uMod.Ampl * uPor1.Ampl / 10.0L <= kPasCode;
}

// The modulating signal's value at t, offset included.
double ValeurModulante(TuPer& uMod, double t, bool triangleTombant) {
  switch (uMod.forme) {
    case TuPer::kCreneau:
      return uMod.uCreneau(t);
    case TuPer::kTriangle:
      if (triangleTombant || uMod.RC < 0.005L) return uMod.uScieMBr(t);
      if (uMod.RC <= 0.995L) return uMod.uScie(t);
      return uMod.uScieDBr(t);
    case TuPer::kComposee:
      return uMod.uComposee(t);
    default:
      return static_cast<double>(uMod.uSinus(t));
  }
}

}  // namespace

std::int64_t TTablesSortie::chercheDureeModulation(TuPer& uMod, const TuPer& uPor1, int SA) {
  const SeuilsModulation s = SeuilsDeModulation(genre_);
  const double T = u_.tSkipSA;
  const auto perMod = static_cast<double>(uMod.per);
  const auto perPor = static_cast<double>(uPor1.per);
  // The fewest whole modulating periods whose duration is a whole number of base steps and
  // that hold more than H carrier periods or a nearly whole number of them. The search is
  // bounded (a carrier much longer than the modulating period at an incommensurate ratio may
  // never meet it): then the best duration found, a whole number of steps first, then the
  // nearest to whole carrier periods.
  std::int64_t meilleur = 1;
  bool meilleurEntier = false;
  double meilleurEcart = std::numeric_limits<double>::infinity();
  for (std::int64_t k = 1; k <= kPeriodesModulationMax; ++k) {
    const double duree = static_cast<double>(k) * perMod;
    if (k > 1 && !(duree <= s.dureeMax)) break;
    const double c = duree / T;
    const double r = std::fabs(static_cast<double>(platform::Round(c)) - c) / c;
    const double h = duree / perPor;
    const double fraction = platform::Frac(h);
    const bool entier = r < 1.0001e-5;
    if (entier && (h > s.H || fraction < s.F)) {
      meilleur = k;
      break;
    }
    const double ecart = std::min(fraction, 1.0 - fraction);
    if ((entier && !meilleurEntier) || (entier == meilleurEntier && ecart < meilleurEcart)) {
      meilleur = k;
      meilleurEntier = entier;
      meilleurEcart = ecart;
    }
  }
  uMod.dureeG = static_cast<double>(meilleur) * perMod;
  // As many samples as the share allows, lowered by D until the table fits.
  std::int64_t m = Part(SA);
  AjusteALaPart(SA, uMod.dureeG, m, s.D);
  uMod.nbPtsG = u_.nbPtsSA[SA];
  uMod.dureeG = u_.dureeTotaleSA[SA];
  u_.nbCyclesPor[SA] = platform::Round32(uMod.dureeG / perPor);
  return m;
}

void TTablesSortie::prepareParTemp_Modulation(TuPer& uMod, TuPer& uPor1, int SA, bool frequence) {
  SA = Sortie(SA);
  if (ProduitSousUnPas(uMod, uPor1)) {
    TempsRepos(SA, frequence);
    if (genre_ == GenreUnite::Telmar && !frequence) u_.FreqSAi[SA] = 0.0f;
    return;
  }
  std::int64_t m = chercheDureeModulation(uMod, uPor1, SA);
  u_.setDureesSA(SA, uMod.dureeG, m, frequence);
  if (!frequence) {
    uPor1.freq = u_.nbCyclesPor[SA] / static_cast<long double>(uMod.dureeG);
    if (genre_ == GenreUnite::Telmar) u_.FreqSAi[SA] = static_cast<float>(uPor1.freq);
  }
  if (genre_ != GenreUnite::K4) PasDuCreneau(uMod, SA);
}

void TTablesSortie::prepareDATA_Modulation(TuPer& uMod, TuPer& uPor1, int SA, bool frequence) {
  SA = Sortie(SA);
  if (ProduitSousUnPas(uMod, uPor1)) {
    // Silent, at 0 V whatever the offsets.
    if (genre_ != GenreUnite::K4) {
      double duree = 2.56;
      std::int64_t n = 256;
      u_.setDureesSA(SA, duree, n, true);
    }
    TableConstante(SA, genre_ == GenreUnite::K4 ? u_.nbPts0X : u_.nbPtsSA[SA], 0.0);
    return;
  }
  const std::int64_t n = uMod.nbPtsG;
  if (n <= 0) return;
  uPor1.freq = u_.nbCyclesPor[SA] / static_cast<long double>(uMod.dureeG);
  const double dt = uMod.dureeG / static_cast<double>(n);
  if (uMod.forme == TuPer::kComposee) uMod.detMaxMin(static_cast<float>(uMod.dureeG), n);
  const bool triangleTombant = frequence && genre_ == GenreUnite::Telmar;
  long double phase = 0.0L;
  const long double pasPhase = kDeuxPiModulation * uPor1.ExcursionMFX * dt;
  rempl_->Ouvre(SA, n);
  for (std::int64_t j = 0; j < n; ++j) {
    const double t = static_cast<double>(j) * dt;
    const double m = ValeurModulante(uMod, t, triangleTombant);
    if (frequence) {
      phase += m * pasPhase;
      rempl_->Ajoute(static_cast<double>(uPor1.uSinus(t, phase)));
    } else {
      rempl_->Ajoute(static_cast<double>(uPor1.uSinus(t) * m / 10.0L));
    }
  }
  rempl_->Ferme();
}

}  // namespace sorties
