// Common parts of the output tables: where the values go, the idle and DC tables, the periodic
// timing solver and the periodic tables.
#include "devices/waveforms/output_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace sorties {

namespace {

constexpr long double kDeuxPiTables = 2.0L * std::numbers::pi_v<long double>;
// Rounds of a fitting loop before it gives up; a 10 s period on the QL7 needs half a million.
constexpr std::int64_t kToursAjustementMax = 2'000'000;
// Rounds of the fallback that looks for the largest table that fits.
constexpr int kToursRepliMax = 1000;
// Doublings and halvings of the several-periods solver.
constexpr int kToursDoublementMax = 200;

}  // namespace

// ---- Where the values go -----------------------------------------------------------------------

void TRemplissageCodes::Ouvre(int SA, std::int64_t n) {
  // The output number is kept because each later value is converted with it, so Ouvre must come
  // before Ajoute; resetting the block count drops anything an unclosed table left behind.
  SA_ = SA;
  nbDansBloc_ = 0;
  const auto nb = static_cast<int>(std::clamp<std::int64_t>(n, 0, kTailleMemoire));
  // A table of 1000 samples on output 2 starts at 262144 - 1000 = 261144 and so ends on the last
  // memory cell; the clamp above keeps this start from going negative.
  unite_.PrepRemplissageRAM(SA == 2 ? static_cast<int>(kTailleMemoire) - nb : 0, nb);
}

void TRemplissageCodes::Ajoute(double U) {
  bloc_[static_cast<std::size_t>(nbDansBloc_)] =
      static_cast<std::uint16_t>(unite_.ValUxSA(SA_, static_cast<float>(U)));
  if (++nbDansBloc_ == static_cast<int>(bloc_.size())) Envoie();
}

// An empty block sends nothing, so a table of exactly 512 samples goes out as two full blocks and
// Ferme adds no third one.
void TRemplissageCodes::Envoie() {
  if (nbDansBloc_ > 0) unite_.EcrireFifo(&bloc_, nbDansBloc_);
  nbDansBloc_ = 0;
}

void TRemplissageCodes::Ferme() {
  Envoie();
  unite_.FinRemplissageRAM();
}

// ---- Common helpers ----------------------------------------------------------------------------

TTablesSortie::TTablesSortie(TCentrale& unite, GenreUnite genre,
                             std::unique_ptr<TRemplissageSortie> rempl)
    : u_(unite), genre_(genre), rempl_(std::move(rempl)) {}

std::int64_t TTablesSortie::Part(int SA) const {
  return std::max<std::int64_t>(u_.taRAMEmiMaxSA[SA], kPartMin);
}

// The durations and counts are handed over as local copies because setDureesSA may write back what
// the unit really settled; the K4 acquisition fields must not be changed through them.
void TTablesSortie::TempsRepos(int SA, bool applique) {
  if (genre_ == GenreUnite::K4) {
    double duree = u_.dureeTotale0X;
    std::int64_t n = u_.nbPts0X;
    u_.setDureesSA(1, duree, n, applique);
    return;
  }
  double duree = 2.56;
  std::int64_t n = 256;
  u_.setDureesSA(SA, duree, n, applique);
}

void TTablesSortie::TableConstante(int SA, std::int64_t n, double U) {
  if (n <= 0) return;
  rempl_->Ouvre(SA, n);
  for (std::int64_t j = 0; j < n; ++j) rempl_->Ajoute(U);
  rempl_->Ferme();
}

// The test reads nbPtsSA, the count the unit settled, rather than the requested m, since the two
// can differ. Both duree and m are in-out: on return m holds the last count requested.
void TTablesSortie::AjusteALaPart(int SA, double& duree, std::int64_t& m, std::int64_t pas) {
  const std::int64_t M = Part(SA);
  // Enough rounds to bring m from its start down to zero, plus two: m = 1000 with pas = 100 gives
  // 12.
  const std::int64_t tours = std::min(std::max<std::int64_t>(m, 0) / pas + 2, kToursAjustementMax);
  for (std::int64_t i = 0;; ++i) {
    u_.setDureesSA(SA, duree, m, false);
    if (u_.nbPtsSA[SA] <= M || i >= tours) break;
    m -= pas;
  }
  if (u_.nbPtsSA[SA] <= M) return;
  // The count never got the table into the share: the largest table that fits.
  m = M;
  for (int i = 0; i < kToursRepliMax && m >= 1; ++i, --m) {
    u_.setDureesSA(SA, duree, m, false);
    if (u_.nbPtsSA[SA] <= M) return;
  }
}

// ---- DC level ----------------------------------------------------------------------------------

void TTablesSortie::prepareParTemp_UContinue(float /*uContinue1*/, int SA) {
  SA = Sortie(SA);
  if (genre_ != GenreUnite::Telmar) u_.setMonocoupSA(SA, false);
  if (genre_ == GenreUnite::K4) {
    TempsRepos(SA, false);
    return;
  }
  double duree = 0.256;
  std::int64_t n = 256;
  u_.setDureesSA(SA, duree, n, false);
  if (genre_ == GenreUnite::Telmar) u_.FreqSAi[SA] = 0.0f;
}

void TTablesSortie::prepareDATA_UContinue(float uContinue1, int SA) {
  SA = Sortie(SA);
  TableConstante(SA, genre_ == GenreUnite::K4 ? u_.nbPts0X : 256, uContinue1);
}

// ---- Periodic timing ---------------------------------------------------------------------------

int TTablesSortie::NbPtsMinParPeriode(const TuPer& uPer1) {
  const long double per = uPer1.per;
  const long double A = uPer1.Ampl;
  const long double RC = uPer1.RC;
  long double pente = 0.0L;
  float plancher = 2000.0f;
  switch (uPer1.forme) {
    case TuPer::kCreneau:
      return 256;
    case TuPer::kTriangle:
      if (RC < 0.005L) {
        pente = 2.0L * A / (per * (1.0L - RC));
        plancher = 10000.0f;
      } else if (RC > 0.995L) {
        pente = A / (per * RC);
        plancher = 10000.0f;
      } else {
        pente = std::max(2.0L * A / (per * (1.0L - RC)), A / (per * RC));
      }
      break;
    default:
      pente = kDeuxPiTables * A / per;
      break;
  }
  const long double points = per / (static_cast<long double>(kPasCode) / pente);
  return ArrondiMax(static_cast<float>(platform::Trunc(points)), plancher);
}

// The first two tests are written as negations so that a NaN amplitude or peak also counts as no
// signal. The middle one also rejects peaks close to zero, by which uComposee would divide.
bool TTablesSortie::ComposeeSansSignal(const TuPer& uPer1) {
  return !(uPer1.Ampl > kPasCode) || !(std::fabs(uPer1.maxA) >= 0.001f) ||
         uPer1.maxA * uPer1.Ampl <= kPasCode;
}

// Works in whole base steps T. The result is a count and a duration, with k the number of periods
// the duration stands for; k feeds the emission field and the frequency error at the end.
void TTablesSortie::prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                                         double& dureeG1) {
  SA = Sortie(SA);
  const double T = u_.tSkipSA;
  const std::int64_t M = Part(SA);
  const std::int64_t s = platform::Round(per1 / T);
  double k = 1.0;
  if (nbPtsMin1 < s) {
    // One period with enough steps: the count is lowered by 100 until the table fits.
    dureeG1 = per1;
    std::int64_t m = s;
    AjusteALaPart(SA, dureeG1, m, 100);
    nbPtsG1 = u_.nbPtsSA[SA];
    dureeG1 = u_.dureeTotaleSA[SA];
  } else {
    // Several periods: a power of two of them, halved until the table fits.
    dureeG1 = per1 / 2.0;
    // Starting at half a period makes the first doubling give exactly one. With a period of 300
    // steps and a minimum of 2000, the durations run 300, 600, 1200, 2400, and k ends at 8.
    k = 0.5;
    for (int i = 0; i < kToursDoublementMax; ++i) {
      dureeG1 *= 2.0;
      k *= 2.0;
      if (dureeG1 / T > nbPtsMin1) break;
    }
    double dt = T;
    for (int i = 0;; ++i) {
      // The sample spacing q is a whole number of base steps, at least 1, and the duration is then
      // rebuilt from it. Continuing with 2400 steps and M = 1000: q = 2 gives 1200 samples, too
      // many; halved to 1200 steps, q = 1 still gives 1200; halved again, 600 samples fit and k is
      // 2.
      std::int64_t n = std::clamp<std::int64_t>(platform::Round(dureeG1 / T), 1, M);
      n = std::max<std::int64_t>(n, 6);
      const std::int64_t q =
          std::max<std::int64_t>(platform::Round((dureeG1 / static_cast<double>(n)) / T), 1);
      dt = static_cast<double>(q) * T;
      nbPtsG1 = std::max<std::int64_t>(platform::Round(dureeG1 / dt), 6);
      dureeG1 = static_cast<double>(nbPtsG1) * dt;
      if (nbPtsG1 <= M || i >= kToursDoublementMax) break;
      dureeG1 /= 2.0;
      k /= 2.0;
    }
    // Last resort when halving never fitted: the table is cut at the share, and its duration is
    // cut with it so that the spacing dt stays true.
    if (nbPtsG1 > M) {
      nbPtsG1 = M;
      dureeG1 = static_cast<double>(M) * dt;
    }
  }
  if (genre_ != GenreUnite::K4) u_.nbPerDansDureeEmission[SA] = k;
  // Relative gap between the duration obtained and k exact periods; it is positive when the table
  // is longer than they are.
  u_.incertRelFreqSABode[SA] = static_cast<float>((dureeG1 - per1 * k) / dureeG1);
}

// Takes the finest sample period at which one waveform period fits the share, or the coarsest if
// none does. For 0.01 s and M = 2000, the periods up to 2e-6 give 5000 samples or more, so 1e-5 is
// chosen, with 1000 samples.
void TTablesSortie::choisitEchantillonnageTelmar(TuPer& uPer1, int SA) {
  const double per = static_cast<double>(uPer1.per);
  const std::int64_t M = Part(SA);
  std::size_t i = 0;
  while (i + 1 < PeriodesEchSortieTelmar.size() &&
         platform::Round(per / PeriodesEchSortieTelmar[i]) > M) {
    ++i;
  }
  const double dt = PeriodesEchSortieTelmar[i];
  std::int64_t nbptsNper = platform::Round(per / dt);
  double e = std::fabs(static_cast<double>(nbptsNper) * dt - per) / per * 100.0;
  // Among the whole numbers of periods that fit, the one whose duration is closest to a whole
  // number of samples; ties keep the smaller. At most M rounds: h grows by at least one.
  for (std::int64_t f = 1; f <= M; ++f) {
    const double fp = static_cast<double>(f) * per;
    const std::int64_t h = platform::Round(fp / dt);
    if (h >= M) break;
    const double e2 = std::fabs(dt * static_cast<double>(h) - fp) / fp * 100.0;
    if (e > e2) {
      nbptsNper = h;
      e = e2;
    }
  }
  uPer1.dureeG = static_cast<double>(nbptsNper) * dt;
  uPer1.nbPtsG = nbptsNper;
  u_.setDureesSA(SA, uPer1.dureeG, uPer1.nbPtsG, false);
}

// Reads the sample period the unit settled, so it must run after setDureesSA. A period of 100
// samples with phi = π/2 and RC = 0.3 gives 100, 25 and 30.
void TTablesSortie::PasDuCreneau(TuPer& uPer1, int SA) {
  const long double dt = u_.dtSA[SA];
  uPer1.nbdtPer = platform::Round(uPer1.per / dt);
  uPer1.nbdtPhase = platform::Round(uPer1.phi / kDeuxPiTables * uPer1.nbdtPer);
  uPer1.nbdtRC = platform::Round(uPer1.nbdtPer * uPer1.RC);
}

void TTablesSortie::PrepareParTemp_UPer(TuPer& uPer1, int SA, int option) {
  SA = Sortie(SA);
  if (genre_ == GenreUnite::Telmar) {
    u_.FreqSAi[SA] = static_cast<float>(uPer1.freq);
  } else {
    u_.setMonocoupSA(SA, false);
  }
  if (uPer1.Ampl <= kPasCode) {
    TempsRepos(SA, false);
    return;
  }
  if (genre_ == GenreUnite::Telmar) {
    choisitEchantillonnageTelmar(uPer1, SA);
  } else {
    // With any other option, the count and duration already held by the waveform are used as they
    // stand.
    if (option == 0) {
      prepareParamPts_Uper(SA, static_cast<double>(uPer1.per), NbPtsMinParPeriode(uPer1),
                           uPer1.nbPtsG, uPer1.dureeG);
    }
    u_.setDureesSA(SA, uPer1.dureeG, uPer1.nbPtsG, false);
  }
  if (uPer1.forme == TuPer::kCreneau) PasDuCreneau(uPer1, SA);
  if (uPer1.forme == TuPer::kComposee) {
    // The peak can only be measured once the table's duration and count are known, so the idle
    // timing replaces the one just set when the shape turns out to have no signal.
    uPer1.detMaxMin(static_cast<float>(uPer1.dureeG), uPer1.nbPtsG);
    if (ComposeeSansSignal(uPer1)) TempsRepos(SA, false);
  }
}

// ---- Periodic tables ---------------------------------------------------------------------------

int TTablesSortie::Rotation(int pAvantDernier, int pDernier, int pPremier, int pSecond) {
  if (pAvantDernier == 1 && pDernier == 1) {
    if (pPremier == 1 && pSecond == -1) return -1;
    if (pPremier == -1 && pSecond == -1) return 1;
  } else if (pAvantDernier == -1 && pDernier == -1) {
    if (pPremier == 1 && pSecond == 1) return 1;
    if (pPremier == -1 && pSecond == 1) return -1;
  }
  return 0;
}

void TTablesSortie::prepareDATA_UPer(TuPer& uPer1, int SA) {
  SA = Sortie(SA);
  // The tests for an idle table mirror those of PrepareParTemp_UPer, so the count read from
  // nbPtsSA is the idle one set there.
  if (uPer1.Ampl <= kPasCode) {
    TableConstante(SA, u_.nbPtsSA[SA], static_cast<double>(uPer1.CC));
    return;
  }
  if (uPer1.forme == TuPer::kComposee) {
    uPer1.detMaxMin(static_cast<float>(uPer1.dureeG), uPer1.nbPtsG);
    if (ComposeeSansSignal(uPer1)) {
      TableConstante(SA, u_.nbPtsSA[SA], static_cast<double>(uPer1.CC));
      return;
    }
  }
  const std::int64_t n = uPer1.nbPtsG;
  if (n <= 0) return;
  const long double dt = uPer1.dureeG / static_cast<long double>(n);
  rempl_->Ouvre(SA, n);
  switch (uPer1.forme) {
    case TuPer::kTriangle: {
      // The ramp functions ignore phi, so the phase is turned into a time shift: phi = π on a 1 ms
      // period moves the start by 0.5 ms.
      const long double decalage = uPer1.per * uPer1.phi / kDeuxPiTables;
      for (std::int64_t j = 0; j < n; ++j) {
        const auto t = static_cast<double>(j * dt + decalage);
        if (uPer1.RC < 0.005L) {
          rempl_->Ajoute(uPer1.uScieMBr(t));
        } else if (uPer1.RC <= 0.995L) {
          rempl_->Ajoute(uPer1.uScie(t));
        } else {
          rempl_->Ajoute(uPer1.uScieDBr(t));
        }
      }
      break;
    }
    case TuPer::kCreneau: {
      const auto haut = static_cast<double>(uPer1.CC + uPer1.Ampl);
      const auto bas = static_cast<double>(uPer1.CC - uPer1.Ampl);
      const std::int64_t N = uPer1.nbdtPer;
      if (N < 2) {
        // A period shorter than two samples has no pattern: the high level throughout.
        for (std::int64_t j = 0; j < n; ++j) rempl_->Ajoute(haut);
        break;
      }
      // High for nbdtRC + 1 samples of each period.
      const auto p = [&](std::int64_t v) {
        return (v + uPer1.nbdtPhase) % N <= uPer1.nbdtRC ? 1 : -1;
      };
      // N is at least 2 here, so N - 2 is a valid position; the entries passed are the last two
      // and the first two of one period.
      const int d = Rotation(p(N - 2), p(N - 1), p(0), p(1));
      for (std::int64_t j = 0; j < n; ++j) {
        const std::int64_t m = (uPer1.nbdtPhase + j + d) % N;
        rempl_->Ajoute(m <= uPer1.nbdtRC ? haut : bas);
      }
      break;
    }
    case TuPer::kComposee:
      for (std::int64_t j = 0; j < n; ++j) {
        rempl_->Ajoute(uPer1.uComposee(static_cast<double>(j * dt)));
      }
      break;
    default:
      for (std::int64_t j = 0; j < n; ++j) {
        rempl_->Ajoute(static_cast<double>(uPer1.uSinus(j * dt)));
      }
      break;
  }
  rempl_->Ferme();
}

}  // namespace sorties
