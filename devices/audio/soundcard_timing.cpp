// The sound-card unit's timing: the solver (any period of at least one capture sample, since
// the sweep's points are interpolated between samples), the frame buffers and the preparation
// of an acquisition.
#include <algorithm>

#include "devices/audio/soundcard_unit.h"
#include "foundation/numbers.h"
#include "platform/media/graph.h"
#include "platform/numerics.h"

namespace {

// The shortest and longest sweeps accepted; setDureesGeneriques clamps to them before it derives
// the period.
constexpr double kDureeMinimale = 0.0005;  // s
constexpr double kDureeMaximale = 50.0;    // s
constexpr double kDureeMaximale1 = 20.0;   // s, set-up of the spectrum and single sweeps
constexpr std::int64_t kNbPtsMax = 50001;
constexpr std::int64_t kNbPtsMin = 11;

}  // namespace

// Does nothing while there is no stream. The rows are resized, not cleared, so old samples stay
// and just the added places are zero. With 0.1 s at 44100 Hz and blocks of 2205 samples, n is
// 4411, which is raised to three blocks, 6615 samples, and TailleTamponAcq is 8313.
void TPmAUDIO::PreparationDonneesTramePm() {
  if (!pFLUXAudio) return;
  // The tiny factor makes up for a quotient that falls just under a whole number, which truncation
  // would turn into one sample too few.
  const std::int64_t n =
      platform::Trunc(1.0000001L * dureeTotale0X / dt_FLUX_Audio) + 1;
  nbPtsAUDIO_TramePm = (n / NbEch_TAMPON_FLUX + 1) * NbEch_TAMPON_FLUX;
  TailleTamponAcq = platform::Round32(NbEch_TAMPON_FLUX * 3.77L);
  TailleTamponAcq2 = static_cast<int>(std::max<std::int64_t>(3 * nbPts0X, TailleTamponAcq));
  DonneesTrameAUDIO.resize(static_cast<std::size_t>(std::max(0, pFLUXAudio->nbVOIES_AUDIO_MICRO)));
  for (auto& r : DonneesTrameAUDIO) r.resize(static_cast<std::size_t>(TailleTamponAcq), 0);
  DonneesTrameExp.resize(4);
  for (auto& r : DonneesTrameExp) r.resize(static_cast<std::size_t>(TailleTamponAcq2), 0);
}

// Packs the numbers of the active channels at the front of both lists, with -1 in the rest, then
// derives the sizes from nbPts0X, dt0X and tauxPretrig, which must be set first. With no active
// channel it stops after the lists, and the sizes keep their earlier values.
void TPmAUDIO::prepareTousPRX(bool applique) {
  nbVoiesActivesX = 0;
  nbVoiesSignaux = 0;
  VoiesActivesX.assign(4, -1);
  VoiesActivesSignaux.assign(4, -1);
  for (int v = 0; v < 4 && v < static_cast<int>(VoiesX.size()); ++v) {
    if (!VoiesX[static_cast<std::size_t>(v)].active) continue;
    VoiesActivesX[static_cast<std::size_t>(nbVoiesActivesX++)] = v;
    VoiesActivesSignaux[static_cast<std::size_t>(nbVoiesSignaux++)] = v;
  }
  if (nbVoiesActivesX == 0) return;
  const std::int64_t voies = ArrondiMax(static_cast<float>(nbVoiesSignaux), 1.0f);
  std::int64_t valeurs = voies * nbPts0X;
  // No block yet (the window gives none while no channel is on): nothing to round to.
  if (NbPtsFifo > 0 && valeurs % NbPtsFifo != 0) {
    // One channel of 1001 points gives 1001 values, raised to 1024 when NbPtsFifo is 256, and
    // nbPtsR becomes 1025. The extra point covers the remainder when the values do not divide
    // evenly among the channels.
    valeurs = (valeurs / NbPtsFifo + 1) * NbPtsFifo;
    nbPtsR = static_cast<int>(valeurs / voies + 1);
  } else {
    nbPtsR = static_cast<int>(valeurs / voies);
  }
  nbValTVx = static_cast<int>(valeurs);
  if (modeDecl == 1 || modeDecl == 2) {
    if (tauxPretrig > 0) {
      // The percentage applies to the intervals, not the points: 25 % of 1001 points is 250
      // intervals, or 25 ms when dt0X is 0.1 ms, and nbPtsPretrig is then 253.
      const std::int64_t p = platform::Round((nbPts0X - 1) * static_cast<long double>(tauxPretrig) / 100);
      tPretrig = static_cast<float>(p * dt0X);
      nbPtsPretrig = static_cast<int>(p + 3);
    } else {
      nbPtsPretrig = 3;
    }
  } else {
    nbPtsPretrig = 0;
  }
  PrepareIdxTraitME();
  if (applique) {
    CentralePretePourAcq = false;
    prepareInterfacePourAcq(false);
  }
}

void TPmAUDIO::determine_tSkipAcquisition() {
  tSkipAcq = TeCAN;
  FeAcq = 1 / tSkipAcq;
  // The displayed count is passed because the solver adds the extra point of modeDecl 1 itself.
  setDurees(dureeTotale0X, nbPtsAffX, false);
  CentralePretePourAcq = false;
}

void TPmAUDIO::SetNdt(double dt1, double tSkipAcq1, std::int64_t& ndt1) {
  ndt1 = std::max<std::int64_t>(1, platform::Round(dt1 / tSkipAcq1));
}

void TPmAUDIO::DetermineNBPt0XMAx(int /*nbVA2*/, std::int64_t& nbPts0XMax2) {
  nbPts0XMax2 = kNbPtsMax;
}

// When the points asked for are closer than one capture sample, the duration is kept and the count
// falls: 0.01 s with 1001 points would need 10 µs, so dt1 becomes 1/44100 s and 442 points remain.
// A request refused by the first test leaves the arguments as they came.
void TPmAUDIO::setDureesGeneriques(double& dureeTotale1, double& dt1, std::int64_t& nbPts1,
                                   std::int64_t& nbPtsAff1, std::int64_t& nbPts0XMax1,
                                   std::int64_t& /*ndt1*/, double /*tSkipAcq1*/) {
  if (dureeTotale1 < 1e-10 || nbPtsAff1 < kNbPtsMin) return;
  dureeTotale1 = std::max(kDureeMinimale, std::min(kDureeMaximale, dureeTotale1));
  nbPts0XMax1 = kNbPtsMax;
  nbPtsAff1 = std::clamp<std::int64_t>(nbPtsAff1, 1, kNbPtsMax);
  const double unEchantillon = 1.0 / FreqEchTAMPON_FLUX;
  dt1 = dureeTotale1 / static_cast<double>(nbPtsAff1 - 1);
  if (dt1 < unEchantillon) dt1 = unEchantillon;
  nbPtsAff1 = std::max<std::int64_t>(kNbPtsMin, platform::Round(dureeTotale1 / dt1) + 1);
  // Rebuilt from the rounded count, so the duration is a whole number of periods.
  dureeTotale1 = static_cast<double>(nbPtsAff1 - 1) * dt1;
  nbPts1 = modeDecl == 1 ? nbPtsAff1 + 1 : nbPtsAff1;
}

// Solves on copies, then stores the results before the two preparations, which read them. A
// refused request changes no field.
void TPmAUDIO::setDurees(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10 || nbPts1 < kNbPtsMin) return;
  double duree = dureeTotale1;
  double dt = dt0X;
  std::int64_t nbPts = nbPts1;
  std::int64_t nbPtsAff = nbPts1;
  std::int64_t nbMax = nbPts0XMax;
  std::int64_t ndtCopie = ndt;  // the solver leaves it: ndt keeps its value
  setDureesGeneriques(duree, dt, nbPts, nbPtsAff, nbMax, ndtCopie, tSkipAcq);
  dureeTotale0X = duree;
  dt0X = dt;
  nbPts0X = nbPts;
  nbPtsAffX = nbPtsAff;
  nbPts0XMax = static_cast<int>(nbMax);
  PreparationDonneesTramePm();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  modeAcq = -1;
}

void TPmAUDIO::setDurees(bool applique) { setDurees(dureeTotale0X, nbPts0X, applique); }

// Unlike setDureesGeneriques, this keeps the count and lengthens the sweep when the period is too
// short: 0.01 s with 1001 points ends as 1000/44100 s, about 22.7 ms.
void TPmAUDIO::setDurees1(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10) return;
  dureeTotale0X = std::max(kDureeMinimale, std::min(kDureeMaximale1, dureeTotale1));
  nbPts0XMax = static_cast<int>(kNbPtsMax);
  nbPts0X = std::clamp<std::int64_t>(nbPts1, 1, kNbPtsMax);
  dt0X = nbPts0X > 1 ? dureeTotale0X / static_cast<double>(nbPts0X - 1) : dureeTotale0X;
  dt0X = std::max(dt0X, 1.0 / FreqEchTAMPON_FLUX);
  dureeTotale0X = static_cast<double>(nbPts0X - 1) * dt0X;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  PreparationDonneesTramePm();
}

void TPmAUDIO::setDureesSpectrePm(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  if (dureeTotale1 < 1e-10) return;
  dureeTotale0X = std::max(kDureeMinimale, std::min(kDureeMaximale1, dureeTotale1));
  nbPts0XMax = static_cast<int>(kNbPtsMax);
  nbPtsAffX = std::clamp<std::int64_t>(nbPts1, 1, kNbPtsMax);
  dt0X = nbPtsAffX > 1 ? dureeTotale0X / static_cast<double>(nbPtsAffX - 1) : dureeTotale0X;
  dt0X = std::max(dt0X, 1.0 / FreqEchTAMPON_FLUX);
  dureeTotale0X = static_cast<double>(nbPtsAffX - 1) * dt0X;
  // The requested count is the displayed one; modeDecl 1 acquires one point more.
  nbPts0X = modeDecl == 1 ? nbPtsAffX + 1 : nbPtsAffX;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
  PreparationDonneesTramePm();
}

void TPmAUDIO::MAJCoNbPPP() {
  coNbPPP = modeRecuperation == 0 ? 23.17f : 13.17f;
  BaseNbPtsSpectre = 4096;
}

bool TPmAUDIO::memesParametresTemporels() {
  return acqPerPrec.RTnbPts == nbPts0X &&
         acqPerPrec.RTnbPts * acqPerPrec.RTndt == nbPts0X * platform::Round(dt0X * 1e9);
}

// The period is kept in whole nanoseconds, rounded as in memesParametresTemporels, so that the
// comparison there is between integers.
void TPmAUDIO::memoriseParametresTemporels() {
  acqPerPrec.RTnbPts = nbPts0X;
  acqPerPrec.RTndt = platform::Round(dt0X * 1e9);
}
