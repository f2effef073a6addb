// The QL7 unit's timing and trigger settings: the sampling step, the period multiple, the sweep
// solver, the timing memo, the trigger source, direction and threshold, and the pretrigger.
//
// The sampling period is a whole multiple `ndt` of a base step `tSkipAcq`: 100 ns, or 2 µs as
// soon as both inputs of one single-ended channel are acquired.
#include <algorithm>
#include <cmath>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_input_state.h"
#include "devices/ql7/ql7_registers.h"
#include "platform/numerics.h"

namespace {

using ql7::CanalDifferentiel;
using ql7::EntreeActive;

int PointsPretrigEntier(long double taux, std::int64_t nbPtsAff) {
  return static_cast<int>(ql7::PointsPretrig(taux, nbPtsAff));  // at most the sweep: fits
}

constexpr double kPasRapide = 1e-7;  // base step of the sampling period
constexpr double kPasLent = 2e-6;    // when both inputs of a single-ended channel are acquired
constexpr double kDureeMin = 1e-6;
constexpr double kDureeMax = 3600.0;
constexpr double kDureeRefusee = 1e-10;  // below this a sweep request changes nothing
constexpr std::int64_t kNbPtsMax = 50001;
constexpr std::int64_t kNbPtsAffMin = 11;
constexpr std::int64_t kNbPtsMaxSpectre = 46203;
// A sweep needs two points at least: its period is its duration divided by (points - 1).
constexpr std::int64_t kNbPtsMinSpectre = 2;

// Inputs that deliver samples with the current settings: every active input but the minus side
// of a differential pair. Counted from the flags themselves, so that the period rules see an
// input activated a moment ago even before the registers are recomputed.
int CompteVoiesSignaux(const TQL7& u) {
  int n = 0;
  for (int j = 0; j < 8; ++j) {
    if (EntreeActive(u, j) && !(j >= 4 && CanalDifferentiel(u, j % 4))) ++n;
  }
  return n;
}

// Calibre in volts of the input's current calibre (0 for an input that does not exist).
double CalibreCourant(const TQL7& u, int entree) {
  if (entree < 0 || entree >= static_cast<int>(u.VoiesX.size()) || u.calibresEAStandard.empty())
    return 0.0;
  const int dernier = static_cast<int>(u.calibresEAStandard.size()) - 1;
  const int k = std::clamp(u.VoiesX[static_cast<std::size_t>(entree)].idxCalibreEA, 0, dernier);
  return u.calibresEAStandard[static_cast<std::size_t>(k)];
}

// The period of a sweep of nbPts points over dureeTotale0X, put on a whole multiple of the
// sampling step; the duration then follows from that period.
void CalePeriodeSurLePas(TQL7& u, std::int64_t nbPts) {
  u.dt0X = u.dureeTotale0X / static_cast<double>(nbPts - 1);
  u.SetNdt(u.dt0X, u.tSkipAcq, u.ndt);
  u.dt0X = static_cast<double>(u.ndt) * u.tSkipAcq;
  u.dureeTotale0X = static_cast<double>(nbPts - 1) * u.dt0X;
}

}  // namespace

// ---- Sampling step and period multiple ---------------------------------------------------------

void TQL7::determine_tSkipAcquisition() {
  tSkipAcq = kPasRapide;
  modeTe = 0;
  for (int c = 0; c < 4; ++c) {
    if (EntreeActive(*this, c) && EntreeActive(*this, c + 4) && !CanalDifferentiel(*this, c)) {
      tSkipAcq = kPasLent;
      modeTe = 1;
    }
  }
  FeAcq = 1.0 / tSkipAcq;
  setDurees(dureeTotale0X, nbPtsAffX, false);
  CentralePretePourAcq = false;
}

void TQL7::SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) {
  ndt1 = std::max<std::int64_t>(1, platform::Round(dt1 / tSkipAcq1));
  if (CompteVoiesSignaux(*this) == 4) {
    ndt1 = std::max<std::int64_t>(ndt1, 2);
    return;
  }
  const bool a0 = EntreeActive(*this, 0);
  const bool a1 = EntreeActive(*this, 1);
  const bool a2 = EntreeActive(*this, 2);
  const bool a3 = EntreeActive(*this, 3);
  const bool s2 = SAactive[2];
  std::int64_t minimum = 1;
  if (!a0 && a1 && a2 && !a3) {
    minimum = 2;
  } else if (!a0 && a1 && !a2 && a3) {
    minimum = 2;
  } else if (a0 && !a1 && !a2 && a3 && s2) {
    minimum = 2;
  } else if (a0 && a1 && a2 && !a3 && !s2) {
    minimum = 3;
  }
  ndt1 = std::max(ndt1, minimum);
}

void TQL7::DetermineNBPt0XMAx(int /*nbVA2*/, std::int64_t& nbPts0XMax2) { nbPts0XMax2 = kNbPtsMax; }

int TQL7::filtreNbPts(int nbPts1) { return nbPts1; }

float TQL7::filtreUSeuilAuto() { return 0.05f; }

void TQL7::MAJCoNbPPP() {
  coNbPPP = 23.17f;
  BaseNbPtsSpectre = 4096;
}

// ---- Sweep solver and setters ----------------------------------------------------------------

void TQL7::setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                               std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1,
                               std::int64_t& ndt1, double tSkipAcq1) {
  if (LogiUtilisateur >= 2 || !(dureeTotale1 >= kDureeRefusee) || nbPtsAff1 < kNbPtsAffMin) return;
  dureeTotale1 = std::clamp(dureeTotale1, kDureeMin, kDureeMax);
  nbPts0XMax1 = kNbPtsMax;
  nbPtsAff1 = std::clamp<std::int64_t>(nbPtsAff1, 1, nbPts0XMax1);
  dt1 = dureeTotale1 / static_cast<double>(nbPtsAff1 - 1);
  SetNdt(dt1, tSkipAcq1, ndt1);
  // A period rounded down to the step would need more points than the acquisition memory
  // holds: the period is then the first multiple that keeps the sweep within it.
  const long double pointsMax = static_cast<long double>(nbPts0XMax1 - 1);
  if (platform::Round(dureeTotale1 / (static_cast<double>(ndt1) * tSkipAcq1)) > pointsMax) {
    ndt1 = std::max<std::int64_t>(
        ndt1, platform::Trunc(std::ceil(dureeTotale1 / (pointsMax * tSkipAcq1))));
  }
  dt1 = static_cast<double>(ndt1) * tSkipAcq1;
  nbPtsAff1 = std::max<std::int64_t>(kNbPtsAffMin, platform::Round(dureeTotale1 / dt1) + 1);
  dureeTotale1 = static_cast<double>(nbPtsAff1 - 1) * dt1;
  nbPts1 = modeDecl == 1 ? nbPtsAff1 + 1 : nbPtsAff1;
}

void TQL7::setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (!(dureeTotale1 >= kDureeRefusee) || nbPts1 < kNbPtsAffMin) return;
  double duree = dureeTotale1;
  double dt = dt0X;
  std::int64_t nbPts = nbPts1;
  std::int64_t nbPtsAff = nbPts1;
  std::int64_t nbPtsMax = nbPts0XMax;
  std::int64_t multiple = ndt;
  setDureesGeneriques(duree, dt, nbPts, nbPtsAff, nbPtsMax, multiple, tSkipAcq);
  dureeTotale0X = duree;
  dt0X = dt;
  nbPts0X = nbPts;
  nbPtsAffX = nbPtsAff;
  nbPts0XMax = static_cast<int>(std::clamp<std::int64_t>(nbPtsMax, 0, kNbPtsMax));
  ndt = multiple;
  modeRecuperation = tRemanence >= dureeTotale0X ? 1 : 0;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  modeAcq = -1;
}

// The displayed count is the solver's input; nbPts0X holds one more point in threshold mode, and
// re-applying it would add a point (and stretch the period) at every call.
void TQL7::setDurees(bool applique) { setDurees(dureeTotale0X, nbPtsAffX, applique); }

void TQL7::setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (!(dureeTotale1 >= kDureeRefusee)) return;
  dureeTotale0X = std::clamp(dureeTotale1, kDureeMin, kDureeMax);
  nbPts0XMax = static_cast<int>(kNbPtsMaxSpectre);
  nbPts0X = std::clamp(nbPts1, kNbPtsMinSpectre, kNbPtsMaxSpectre);
  CalePeriodeSurLePas(*this, nbPts0X);
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (!(dureeTotale1 >= kDureeRefusee)) return;
  dureeTotale0X = std::clamp(dureeTotale1, kDureeMin, kDureeMax);
  nbPts0XMax = static_cast<int>(kNbPtsMaxSpectre);
  nbPtsAffX = std::clamp(nbPts1, kNbPtsMinSpectre, kNbPtsMaxSpectre);
  CalePeriodeSurLePas(*this, nbPtsAffX);
  nbPts0X = modeDecl == 1 ? nbPtsAffX + 1 : nbPtsAffX;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// ---- Timing memo -----------------------------------------------------------------------------

void TQL7::memoriseParametresTemporels() {
  acqPerPrec.RTnbPts = nbPts0X;
  acqPerPrec.RTndt = ndt;
  acqPerPrec.RTmodeTe = modeTe;
}

bool TQL7::memesParametresTemporels() {
  // Sweep lengths in units of 100 ns.
  std::int64_t a = acqPerPrec.RTnbPts * acqPerPrec.RTndt;
  if (acqPerPrec.RTmodeTe != 0) a *= 20;
  std::int64_t b = nbPts0X * ndt;
  if (modeTe != 0) b *= 20;
  return a == b && acqPerPrec.RTnbPts == nbPts0X;
}

// ---- Trigger ---------------------------------------------------------------------------------

void TQL7::setModeDeclenchement(int modeDecl1, bool applique) {
  modeDecl = modeDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::setSensDeclSeuil(int sensDecl1, bool applique) {
  sensDeclSeuil = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::setSensDeclEchelon(int sensDecl1, bool applique) {
  sensDeclEchelon = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

int TQL7::setVoieSynchro(int voie1, bool applique) {
  voieSynchro = voie1;
  int resultat = 0;
  if (nbVoiesSignaux < 1) {
    voieSynchro = 0;
    voieSynchroVA = 0;
  } else {
    // The minus input of a differential pair is measured on the pair's first input.
    if (voie1 >= 4 && EntreeActive(*this, voie1 - 4) && CanalDifferentiel(*this, voie1 % 4))
      voieSynchro = voie1 - 4;
    const int n = std::min(nbVoiesSignaux, static_cast<int>(VoiesActivesSignaux.size()));
    const auto debut = VoiesActivesSignaux.begin();
    const auto trouve = std::find(debut, debut + n, voieSynchro);
    if (trouve != debut + n) {
      voieSynchroVA = static_cast<int>(trouve - debut);
    } else {
      voieSynchroVA = 0;
      voieSynchro = VoiesActivesSignaux.empty() ? 0 : VoiesActivesSignaux[0];
    }
    resultat = voieSynchro;
  }
  if (voieSynchro < 0 || voieSynchro >= static_cast<int>(VoiesX.size())) {
    CentralePretePourAcq = false;
    return resultat;
  }
  unitevSeuil = VoiesX[static_cast<std::size_t>(voieSynchro)].cap.sUnite.texte();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  return resultat;
}

void TQL7::setSeuilDecl(float ValSeuilDecl1) {
  const double limite = 0.9 * CalibreCourant(*this, voieSynchro);
  // A threshold that is not a number stands for no level at all: the middle of the range.
  const double seuil = std::isnan(ValSeuilDecl1) ? 0.0 : static_cast<double>(ValSeuilDecl1);
  USeuilDecl = static_cast<float>(std::clamp(seuil, -limite, limite));
}

// ---- Pretrigger ------------------------------------------------------------------------------

void TQL7::setPretrig(float tauxPretrig1, bool applique) {
  idxPretrig = -1;
  if (std::fabs(tauxPretrig1) < 0.5f) {
    idxPretrig = 0;
  } else {
    for (int i = 1; i <= 4; ++i) {
      const double choix = 25.0 * i;
      if (std::fabs(tauxPretrig1 - choix) <= 0.005 * choix) {
        idxPretrig = i;
        break;
      }
    }
  }
  tauxPretrig = tauxPretrig1;
  nbPtsPretrig = PointsPretrigEntier(static_cast<long double>(tauxPretrig1) * 0.9999L, nbPtsAffX);
  tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::setPretrigPmSpectre(float tauxPretrig1, bool applique) {
  setPretrig(tauxPretrig1, applique);
}

void TQL7::setPretrig(int idxPretrig1, bool applique) {
  idxPretrig = idxPretrig1;
  tauxPretrig = 25.0f * static_cast<float>(idxPretrig1);
  nbPtsPretrig = PointsPretrigEntier(static_cast<long double>(tauxPretrig) * 0.9999L, nbPtsAffX);
  tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::getNbPtsPretrig() {
  if (modeDecl != 1 && modeDecl != 2) {
    nbPtsPretrig = 0;
    tPretrig = 0.0f;
    return;
  }
  PR_NbPtsPreTrig22 = GetRegistre(ql7::reg::NbPtsPreTrig + 2);
  PR_NbPtsPreTrig21 = GetRegistre(ql7::reg::NbPtsPreTrig + 1);
  PR_NbPtsPreTrig20 = GetRegistre(ql7::reg::NbPtsPreTrig);
  const int valeur = (PR_NbPtsPreTrig22 << 16) | (PR_NbPtsPreTrig21 << 8) | PR_NbPtsPreTrig20;
  nbPtsPretrig = std::max(0, valeur - 3);
  tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
}

void TQL7::getDTPretrig() {
  switch (modeDecl) {
    case 0:
      dtPretrig = 0.0;
      break;
    case 1: {
      PR_DataPreTrig6B = GetRegistre(ql7::reg::DataPreTrig);
      PR_DataPreTrig6C = GetRegistre(ql7::reg::DataPreTrig + 1);
      PR_DataPostTrig6D = GetRegistre(ql7::reg::DataPostTrig);
      PR_DataPostTrig6E = GetRegistre(ql7::reg::DataPostTrig + 1);
      vPre = static_cast<std::uint16_t>((PR_DataPreTrig6B + 256 * PR_DataPreTrig6C) / 16);
      vPost = static_cast<std::uint16_t>((PR_DataPostTrig6D + 256 * PR_DataPostTrig6E) / 16);
      uPre = static_cast<float>(Ux(voieSynchro, vPre));
      uPost = static_cast<float>(Ux(voieSynchro, vPost));
      // The threshold crossing interpolated between the two samples. Two equal samples (or
      // none read) locate no crossing: 0. The crossing lies within one period.
      const double ecart = static_cast<double>(uPost) - static_cast<double>(uPre);
      const double dt =
          ecart != 0.0 ? (static_cast<double>(USeuilDecl) - uPre) * dt0X / ecart : 0.0;
      dtPretrig = std::isnan(dt) ? 0.0 : std::clamp(dt, 0.0, std::max(dt0X, 0.0));
      break;
    }
    case 2: {
      PR_DTrigExt6F = GetRegistre(ql7::reg::DTrigExt);
      PR_DTrigExt70 = GetRegistre(ql7::reg::DTrigExt + 1);
      PR_DTrigExt71 = GetRegistre(ql7::reg::DTrigExt + 2);
      PR_DTrigExt72 = GetRegistre(ql7::reg::DTrigExt + 3);
      const double periodes = PR_DTrigExt6F + 256.0 * PR_DTrigExt70 + 65536.0 * PR_DTrigExt71 +
                              16777216.0 * PR_DTrigExt72;
      dtPretrig = periodes / 8e7;
      break;
    }
    default:
      break;
  }
}
