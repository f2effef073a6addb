// Burst and pulse output tables: every burst period a whole number of carrier periods then
// silence; every pulse period a level for the pulse's duration then 0 V.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "devices/waveforms/output_tables.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace sorties {

namespace {

constexpr double kDeuxPiSalves = 2.0 * std::numbers::pi;

// The silence would be shorter than one carrier period: the carrier plays continuously.
bool SalveContinue(const TuSalve& s) { return s.dSurp >= 1.0 - s.perPor / s.periode; }

// The continuous carrier of a burst: a sine of the carrier's frequency and the burst's
// amplitude, at offset 0 and phase 0.
TuPer PorteuseContinue(const TuSalve& s) {
  TuPer sinus;
  sinus.forme = TuPer::kSinus;
  sinus.freq = 1.0L / s.perPor;
  sinus.per = 1.0L / sinus.freq;
  sinus.Ampl = s.Ampl;
  sinus.CC = 0.0L;
  return sinus;
}

}  // namespace

void TTablesSortie::PrepareParametresPeriode_Salve(int numSA) {
  const int sa = Sortie(numSA);
  if (sa != 1 && sa != 2) return;
  TuSalve* s = u_.uSalve[sa].get();
  if (s == nullptr) return;
  s->periode = MaxReel(MinReel(s->periode, s->periodeMax), s->periodeMin);
  s->duree = s->periode * s->dSurp;
  s->nbPerPor = ArrondiMax(static_cast<float>(platform::Round(s->duree / s->perPor)), 1.0f);
}

void TTablesSortie::prepareParTemp_Salves(TuSalve& USalve1, int SA) {
  SA = Sortie(SA);
  const std::int64_t M = Part(SA);
  const std::int64_t P = genre_ == GenreUnite::Telmar ? 10 : 25;
  if (genre_ == GenreUnite::Telmar) u_.FreqSAi[SA] = static_cast<float>(USalve1.freq);
  if (SalveContinue(USalve1)) {
    TuPer sinus = PorteuseContinue(USalve1);
    u_.PrepareParTemp_UPer(sinus, SA, 0);
    return;
  }
  u_.setMonocoupSA(SA, false);
  if (USalve1.Ampl <= kPasCode) {
    TempsRepos(SA, true);
    return;
  }
  // The fewest whole burst periods whose duration is a whole number of base steps, unless the
  // share would hold fewer than P samples per burst period first.
  std::int64_t b = 0;
  double D = 0.0;
  for (;;) {
    ++b;
    D = static_cast<double>(b) * USalve1.periode;
    const double c = D / u_.tSkipSA;
    const double r = std::fabs(static_cast<double>(platform::Round(c)) - c) / c;
    if (P * b > M) {
      b = std::max<std::int64_t>(b - 1, 1);
      D = static_cast<double>(b) * USalve1.periode;
      break;
    }
    if (r < 1.0001e-6) break;
  }
  for (;;) {
    std::int64_t m = M;
    u_.setDureesSA(SA, D, m, true);
    if (u_.nbPtsSA[SA] <= M || b <= 1) break;
    --b;
    D = static_cast<double>(b) * USalve1.periode;
  }
  if (u_.nbPtsSA[SA] > M) {
    // One burst period needs more samples than the share: the table covers what fits of it.
    u_.nbPtsSA[SA] = M;
    u_.dureeTotaleSA[SA] = USalve1.periode;
    u_.prepareTousPRXSA(SA, true);
  }
}

void TTablesSortie::prepareDATA_Salves(TuSalve& USalve1, int SA) {
  SA = Sortie(SA);
  if (SalveContinue(USalve1)) {
    TuPer sinus = PorteuseContinue(USalve1);
    u_.PrepareParTemp_UPer(sinus, SA, 0);
    u_.prepareDATA_UPer(sinus, SA, 0);
    return;
  }
  u_.setMonocoupSA(SA, false);
  if (USalve1.Ampl <= kPasCode) {
    TableConstante(SA, genre_ == GenreUnite::K4 ? u_.nbPts0X : 256, 0.0);
    return;
  }
  const std::int64_t n = u_.nbPtsSA[SA];
  if (n <= 0) return;
  const double duree = u_.dureeTotaleSA[SA];
  rempl_->Ouvre(SA, n);
  for (std::int64_t j = 0; j < n; ++j) {
    const double t = static_cast<double>(j) * duree / static_cast<double>(n);
    const std::int64_t p = platform::Trunc(t / USalve1.periode * 0.99999999999);
    const double t0 = static_cast<double>(p) * USalve1.periode;
    const std::int64_t c = platform::Trunc((t - t0) / USalve1.perPor);
    const double U = c < USalve1.nbPerPor
                         ? static_cast<double>(VersSimple(
                               USalve1.Ampl * std::sin(kDeuxPiSalves * (t - t0) / USalve1.perPor)))
                         : 0.0;
    rempl_->Ajoute(U);
  }
  rempl_->Ferme();
}

void TTablesSortie::prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA) {
  SA = Sortie(SA);
  const std::int64_t M = Part(SA);
  const long double T = u_.tSkipSA;
  const std::int64_t a = platform::Round(uImp1.per / T);
  long double dt = T;
  std::int64_t n = a;
  if (a > M) {
    // One pulse period per table, with the finest sample period that fits.
    const std::int64_t q = platform::Trunc(uImp1.per / static_cast<long double>(M) / T) + 1;
    dt = static_cast<long double>(q) * T;
    n = platform::Round(uImp1.per / dt);
  }
  double duree = static_cast<double>(static_cast<long double>(n) * dt);
  u_.setDureesSA(SA, duree, n, true);
}

void TTablesSortie::prepareDATA_Impulsion(TuImpulsion& uImp1, int SA) {
  SA = Sortie(SA);
  const std::int64_t N = platform::Round(uImp1.per / static_cast<long double>(u_.dtSA[SA]));
  const std::int64_t D = platform::Round(uImp1.Duree / uImp1.per * static_cast<long double>(N));
  const auto niveau = static_cast<double>(uImp1.Niveau);
  if (N < 2) {
    // A period shorter than two samples has no pattern: the high level throughout.
    TableConstante(SA, u_.nbPtsSA[SA], niveau);
    return;
  }
  // High for D + 1 samples of the period.
  const auto p = [D](std::int64_t i) { return i <= D ? 1 : -1; };
  const int d = Rotation(p(N - 2), p(N - 1), p(0), p(1));
  rempl_->Ouvre(SA, u_.nbPtsSA[SA]);
  // No table holds more than the memory: samples past it would only be dropped.
  const std::int64_t n = std::min(N, kTailleMemoire);
  for (std::int64_t j = 0; j < n; ++j) rempl_->Ajoute((j + d) % N <= D ? niveau : 0.0);
  rempl_->Ferme();
}

}  // namespace sorties
