// The K4 driver's time base: base step, timing solver, sweep application and sample buffer;
// active inputs, calibres and processing order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "devices/k4/k4_driver.h"
#include "platform/numerics.h"

namespace {

// Base step per value taken at each sampling instant, without and with sensor channels.
constexpr double kPasBase = 1e-5;
constexpr double kPasBaseCapteurs = 1e-4;
// Slow-mode period per value taken at each instant.
constexpr double kPeriodeLenteParValeur = 0.001;
constexpr double kDureeMin = 0.0001;
constexpr double kDureeMax = 36000.0;
// Shortest sweep and fewest points that setDurees accepts.
constexpr double kDureeRefusee = 1e-10;
constexpr std::int64_t kNbPtsRefuses = 3;
// Values held by the unit's memory in fast mode.
constexpr std::int64_t kValeursMemoire = 30000;
// Buffer words per value and point.
constexpr double kCoTailleRAM = 2.7;

// Greater and smaller of two reals as the unit's arithmetic compares them: a comparison with
// NaN is false, so NaN gives way to the other operand when it comes first.
double MaxR(double a, double b) { return a > b ? a : b; }
double MinR(double a, double b) { return a < b ? a : b; }

// The nearest whole count of dt in d, plus one, without overflow.
std::int64_t NbPtsDe(double d, double dt) {
  const std::int64_t n = platform::Round(static_cast<long double>(d) / dt);
  return n == std::numeric_limits<std::int64_t>::max() ? n : n + 1;
}

double DureeLimitee(double d) { return MaxR(MinR(d, kDureeMax), kDureeMin); }

}  // namespace

// ---- Base step and multiples ---------------------------------------------------------------

void TTORVAK4::determine_tSkipAcquisition() {
  nbVoiesEmission = emissionUtilisateur[1] ? 1 : 0;
  nbVoiesActivesES = nbVoiesActivesX + nbVoiesEmission;
  const double pas = avecCapteurs ? kPasBaseCapteurs : kPasBase;
  tSkipAcq = std::max(nbVoiesActivesES, 1) * pas;
  tSkipSA = tSkipAcq;
  FeAcq = 1.0 / tSkipAcq;
}

void TTORVAK4::SetNdt(double dt1, double /*tSkipAcq1*/, std::int64_t& ndt1) {
  ndt1 = std::max<std::int64_t>(platform::Round(static_cast<long double>(dt1) / tSkipAcq), 1);
}

void TTORVAK4::DetermineNBPt0XMAx(int nbVA2, std::int64_t& nbPts0XMax2) {
  nbPts0XMax2 = kValeursMemoire / std::max(nbVA2, 1) + 1;
}

// ---- Timing solver -----------------------------------------------------------------------------

void TTORVAK4::setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                                   std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1,
                                   std::int64_t& ndt1, double tSkipAcq1) {
  double& d = dureeTotale1;
  std::int64_t& m = nbPts0XMax1;
  d = DureeLimitee(d);
  DetermineNBPt0XMAx(nbVoiesActivesX, m);

  if (LogiUtilisateur == 1) {
    std::int64_t& a = nbPtsAff1;
    a = std::max<std::int64_t>(std::min(m, std::max<std::int64_t>(1, a)), 5);
    if (!(d <= 0.999995)) {
      // Slow mode: whole milliseconds, at most the unit's point limit.
      modeAcq = 1;
      dt1 = d / static_cast<double>(a - 1);
      dt1 = static_cast<double>(std::max<std::int64_t>(
                platform::Round(static_cast<long double>(dt1) * 0.9995 / 0.001), 1)) *
            0.001;
      a = std::max<std::int64_t>(NbPtsDe(d, dt1), 5);
      a = std::min(a, m);
    } else {
      modeAcq = 0;
      dt1 = MaxR(tSkipAcq1, d / static_cast<double>(a - 1));
      a = std::max<std::int64_t>(NbPtsDe(d, dt1), 5);
    }
    d = static_cast<double>(a - 1) * dt1;
    nbPts1 = (modeDecl == 1 || modeDecl == 2) ? a + 1 : a;
  } else {
    std::int64_t& n = nbPts1;
    if (!(d <= 4.0 * tRemanence)) {
      // Slow mode: the period follows from the values taken at each instant; the point count
      // from the duration.
      modeAcq = 1;
      setPretrigCache();
      dt1 = MaxR(tSkipAcq1, nbVoiesActivesES * kPeriodeLenteParValeur);
      n = std::max<std::int64_t>(NbPtsDe(d, dt1), 11);
    } else {
      modeAcq = 0;
      setPretrigCache();
      n = std::max<std::int64_t>(std::min(m, std::max<std::int64_t>(1, n)), 5);
      dt1 = MaxR(tSkipAcq1, d / static_cast<double>(n - 1));
      n = std::max<std::int64_t>(NbPtsDe(d, dt1), 5);
    }
    d = static_cast<double>(n - 1) * dt1;
  }
  SetNdt(dt1, tSkipAcq1, ndt1);
}

// ---- Sweeps ------------------------------------------------------------------------------------

void TTORVAK4::setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  nbVoiesEmission = emissionUtilisateur[1] ? 1 : 0;
  nbVoiesActivesES = nbVoiesActivesX + nbVoiesEmission;
  CentralePretePourAcq = false;
  if (!(dureeTotale1 >= kDureeRefusee) || nbPts1 < kNbPtsRefuses) return;

  determine_tSkipAcquisition();
  double d = dureeTotale1;
  double dt = dt0X;
  std::int64_t n = nbPts1;
  std::int64_t a = nbPts1;
  std::int64_t m = 0;
  std::int64_t multiple = 0;
  setDureesGeneriques(d, dt, n, a, m, multiple, tSkipAcq);
  dureeTotale0X = d;
  dt0X = dt;
  nbPts0X = n;
  nbPtsAffX = a;
  nbPts0XMax = static_cast<int>(m);
  ndt = multiple;
  modeRecuperation = tRemanence >= dureeTotale0X ? 1 : 0;

  setPretrig(tauxPretrig, false);
  prepareTousPRX(applique);

  // The buffer's length stays within its integer field; a sweep of no value has none.
  const std::int64_t taille =
      platform::Trunc(static_cast<long double>(nbVoiesActivesES) * kCoTailleRAM * nbPts0X);
  tailleRAMAcq =
      static_cast<int>(std::clamp<std::int64_t>(taille, 0, std::numeric_limits<int>::max()));
  RAMAcq.assign(static_cast<std::size_t>(tailleRAMAcq), 0);
}

void TTORVAK4::setDurees(bool applique) { setDurees(dureeTotale0X, nbPts0X, applique); }

void TTORVAK4::MAJCoNbPPP() {
  if (emissionUtilisateur[1]) {
    coNbPPP = 0.78f;
    BaseNbPtsSpectre = 128;
  } else {
    coNbPPP = 10.78f;
    BaseNbPtsSpectre = 4096;
  }
}

// ---- Inputs ----------------------------------------------------------------------------------

namespace {

// Active inputs in increasing order, then -1; their count.
int ListeVoiesActives(const std::vector<TVoie>& voies, std::vector<int>& actives) {
  std::fill(actives.begin(), actives.end(), -1);
  std::size_t n = 0;
  for (std::size_t v = 0; v < voies.size(); ++v) {
    if (!voies[v].active) continue;
    if (n < actives.size()) actives[n] = static_cast<int>(v);
    ++n;
  }
  return static_cast<int>(n);
}

}  // namespace

void TTORVAK4::activeVoieA(std::uint8_t numV, bool applique) {
  if (numV >= VoiesX.size()) return;
  CentralePretePourAcq = false;
  VoiesX[numV].active = true;
  nbVoiesActivesX = ListeVoiesActives(VoiesX, VoiesActivesX);
  VoiesActivesSignaux = VoiesActivesX;
  nbVoiesSignaux = nbVoiesActivesX;
  ccV_VoiesAAcqMod = true;
  determine_tSkipAcquisition();
  // Switching on keeps the point count that was asked.
  setDurees(dureeTotale0X, nbPtsAffX, applique);
  CentralePretePourAcq = false;
  prepareTousPRX(applique);
}

void TTORVAK4::desactiveVoieA(std::uint8_t numV, bool applique) {
  if (numV >= VoiesX.size()) return;
  CentralePretePourAcq = false;
  VoiesX[numV].active = false;
  nbVoiesActivesX = ListeVoiesActives(VoiesX, VoiesActivesX);
  VoiesActivesSignaux = VoiesActivesX;
  nbVoiesSignaux = nbVoiesActivesX;
  ccV_VoiesAAcqMod = true;
  determine_tSkipAcquisition();
  // Switching off keeps the point count last computed.
  setDurees(dureeTotale0X, nbPts0X, applique);
  CentralePretePourAcq = false;
  prepareTousPRX(applique);
}

// ---- Calibres and input mode ---------------------------------------------------------------

void TTORVAK4::setCal(std::uint8_t numV, int cal1, bool /*applique*/) {
  if (LogiUtilisateur == 1) {
    setCalRegle1(numV, cal1);
    return;
  }
  if (numV < VoiesX.size()) VoiesX[numV].idxCalibreEA = 0;
}

void TTORVAK4::prepareCalibreAdapte(int voie1, float /*v1max*/) {
  if (voie1 >= 0 && voie1 < static_cast<int>(VoiesX.size())) {
    VoiesX[static_cast<std::size_t>(voie1)].idxCalibreEA = 0;
  }
}

void TTORVAK4::setModeDiff(int canal1, bool /*mode1*/, bool /*applique*/) {
  if (canal1 >= 0 && canal1 < static_cast<int>(canauxDiff.size())) {
    canauxDiff[static_cast<std::size_t>(canal1)] = true;
  }
}

// ---- Processing order ------------------------------------------------------------------------

void TTORVAK4::PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) {
  const std::size_t limite = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(nbCanaux_, 0)), OrdreTraitt.size(), idxTraitt1.size()});
  std::size_t n = 0;
  while (n < cnxActifs.size() && n < limite && cnxActifs[n] >= 0) ++n;
  if (n == 0) return;
  sOrdreTraitt.clear();
  for (std::size_t j = 0; j < n; ++j) {
    sOrdreTraitt += QString::number(cnxActifs[j]);
    OrdreTraitt[j] = cnxActifs[j];
    idxTraitt1[j] = static_cast<int>(j);
  }
}

void TTORVAK4::PrepareIdxTraitME() {
  TCentrale::PrepareIdxTraitME();
  std::fill(idxTraitME.begin(), idxTraitME.end(), -1);
  if (nbVoiesActivesX <= 0) return;
  const std::size_t n =
      std::min(static_cast<std::size_t>(std::max(nbVoiesSignaux, 0)), idxTraitME.size());
  for (std::size_t j = 0; j < n; ++j) idxTraitME[j] = static_cast<int>(j);
}
