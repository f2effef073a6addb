/*
 * Turns a chosen sweep or spectrum resolution into settings for the unit u and the record DM1:
 * duration, point count, pretrigger, block size and blocks per frame. AppliqueBalayage hands over
 * to Balayage (modes 0 and 1) or Spectre (mode 2), and both have a slow case (modeRecuperation 0)
 * and a fast one (1) that acquires extra points for a hidden pretrigger. Order matters in them:
 * the unit's durations are set first, then the counts read back from it feed the later figures.
 * LecturesTemps stands apart and computes time read-outs.
 */
#include "scope/window/time_base.h"

#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/acquisition/measurement_record.h"

using platform::Round;
using platform::Round32;
using platform::Trunc;

// The 0.999 makes a sweep equal to the limit count as slow despite rounding. decalBalDo must not
// be 0; Balayage replaces a value of 0 or less with 1 before calling.
bool BalayageLent(long double tBalayage, double tRemanence, double decalBalDo) {
  return tBalayage > 0.999L * tRemanence / decalBalDo;
}

int TailleBlocFifoLent(int nbDivHO, double tRemanence, int nbVoiesActivesX, std::int64_t nbPts0X,
                       double dureeTotale0X, long double tBalayage) {
  // An unknown duration gives a rate of 0, and the block then ends up at its minimum size.
  const long double pointsParSeconde =
      dureeTotale0X > 0.0 ? static_cast<long double>(nbPts0X) / dureeTotale0X : 0.0L;
  // With 10 divisions, a tRemanence of 1 s, 2 channels and 10000 points per second, this gives 0.5
  // * 1 * 2 / 10 * 10000 = 1000. For a sweep of 2 s the next candidate is 200 * 2 = 400, and the
  // smaller one is kept, subject to the limits.
  const std::int64_t b = std::max<std::int64_t>(
      kBlocFifoMin, Round(nbDivHO / 20.0L * tRemanence * nbVoiesActivesX / 10.0L * pointsParSeconde));
  // One hundredth of the sweep, rounded for one channel and then multiplied, so the value is a
  // whole number of points per channel unless the minimum replaces it.
  const std::int64_t c = std::max<std::int64_t>(
      kBlocFifoMin, Round(tBalayage / 100.0L * pointsParSeconde) * nbVoiesActivesX);
  return static_cast<int>(std::min<std::int64_t>(
      kBlocFifoMax, std::max<std::int64_t>(kBlocFifoMin, std::min(b, c))));
}

int NbToursTrame(std::int64_t nbPtsTrame, int nbVoiesSignaux, int nbPtsFifo) {
  if (nbPtsFifo <= 0 || nbPtsTrame <= 0) return 0;
  // Division rounded up: 1000 points on 2 channels are 2000 values, and blocks of 512 give 1999 /
  // 512 + 1 = 4, the last one partly filled. No channel counts as one here, so callers that want
  // no frame pass an empty block or no points.
  const std::int64_t valeurs = nbPtsTrame * std::max(nbVoiesSignaux, 1);
  return static_cast<int>((valeurs - 1) / nbPtsFifo + 1);
}

int NbPtsGLLC(std::int64_t nbPtsTrame, int nbToursTrame, int nbPtsFifo, int nbVoiesSignaux) {
  // With more blocks than kSegmentsGLMax, the frame is divided into that many segments at most,
  // the size rounded up. Otherwise a segment is one block's share per channel: 512 values on 2
  // channels make 256 points.
  if (nbToursTrame > kSegmentsGLMax)
    return static_cast<int>((std::max<std::int64_t>(nbPtsTrame, 1) - 1) / kSegmentsGLMax + 1);
  return std::max(1, nbPtsFifo / std::max(nbVoiesSignaux, 1));
}

// Halves the sample count until the resolution the unit can really give is within 20 % of pasF1,
// or the minimum count is reached. For 10 Hz asked, 8 Hz is refused (2 / 8 = 0.25) and 9 Hz
// accepted (1 / 9 = 0.11). SetNdt changes the unit on each try, so u is left with the last one.
// pasF1 must not be 0.
TEchantillonnageSpectre ChercheEchantillonsSpectre(TCentrale& u, double pasF1,
                                                   int coEchantillonSpectre) {
  TEchantillonnageSpectre e;
  const double dureeSpec1 = 1.0 / pasF1;
  // Doubled because the loop halves before its first try.
  int s = std::max(u.BaseNbPtsSpectre * coEchantillonSpectre, kNbEchSpectreMin) * 2;
  do {
    s /= 2;
    e.nbEchDo = s;
    // The nominal rate for the resolution asked; the steps and duration below come from the ndt
    // the unit settled on, so they can differ from it.
    e.freqEchDo = static_cast<float>(s * pasF1);
    u.SetNdt(dureeSpec1 / s);
    e.pasTDo = static_cast<double>(u.ndt) * u.tSkipAcq;
    e.dureeSpecDo = s * e.pasTDo;
    e.pasFDo = 1.0 / e.dureeSpecDo;
  } while (!(std::fabs(e.pasFDo - pasF1) / e.pasFDo <= 0.2) && s > kNbEchSpectreMin);
  return e;
}

int IndexBalayageOffert(int index, int nbBals) {
  const int dernier = static_cast<int>(TableBalayages.size()) - 1;
  // With 12 sweeps offered the last index is 11; a count of 0 or less sets no limit but the
  // table's.
  const int plusRapide = nbBals > 0 ? std::min(nbBals - 1, dernier) : dernier;
  return std::clamp(index, 0, plusRapide);
}

TLecturesTemps LecturesTemps(long double t0O, long double tFinO, int nbDivHO, double balayageDo,
                             double decalBalDo, float ppdOh) {
  TLecturesTemps l;
  const long double finBalayage = nbDivHO * balayageDo / decalBalDo;
  // A start beyond the screen's divisions resets both readings to the whole sweep.
  if (t0O > nbDivHO * balayageDo) {
    t0O = 0;
    tFinO = finBalayage;
  } else {
    tFinO = std::min(finBalayage, tFinO);
  }
  l.t0O = t0O;
  l.tFinO = tFinO;
  l.DeltaTO = tFinO - t0O;
  l.incertTEch = 1e-7f;
  // One pixel in seconds: 1 ms per division over 50 pixels is 20 µs.
  l.incertTPix = ppdOh > 0 ? static_cast<float>(balayageDo / ppdOh) : 0.0f;
  l.incertT = std::max(l.incertTEch, l.incertTPix);
  ArrondiIncertitude(l.incertT);
  // Also catches a negative interval; the inverse is then shown as 0 instead of dividing by almost
  // nothing.
  if (l.DeltaTO <= 1e-10L) {
    l.UnSurDeltaTO = 0;
    l.incert1surDeltaT = 0;
  } else {
    l.UnSurDeltaTO = 1.0L / l.DeltaTO;
    // The interval is uncertain by twice incertT, and an error d on T shifts 1/T by d / T². With
    // 20 µs on 10 ms, 4e-5 / 1e-4 gives 0.4 Hz.
    l.incert1surDeltaT = static_cast<float>(2.0L * l.incertT / (l.DeltaTO * l.DeltaTO));
    ArrondiIncertitude(l.incert1surDeltaT);
  }
  return l;
}

bool TBaseDeTemps::AppliqueBalayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx) {
  // Applies again the index already held in the record for the current mode.
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1)
    return AppliqueBalayage(u, DM1, ctx, DM1.idxBalayageDo);
  if (DM1.modeGeneral == 2) return AppliqueBalayage(u, DM1, ctx, DM1.idxResSpectreDo);
  return false;
}

bool TBaseDeTemps::AppliqueBalayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx,
                                    int index) {
  if (DM1.modeGeneral > 2 || DM1.modeGeneral < 0) return false;
  // Refused before anything is written, so false means that the unit and the record are unchanged.
  if (!u.Presente()) return false;
  if (DM1.modeGeneral < 2) {
    index = std::clamp(index, 0, static_cast<int>(TableBalayages.size()) - 1);
    Balayage(u, DM1, ctx, index);
  } else {
    index = std::clamp(index, 0, static_cast<int>(TableResolutionsSpectre.size()) - 1);
    Spectre(u, DM1, ctx, index);
  }
  return true;
}

void TBaseDeTemps::RemiseTrames(TDonnees& DM1) {
  DM1.trame = 1;
  DM1.trameAMemo = 0;
  DM1.trameADess = 0;
  nbTramesAcq = 0;
}

void TBaseDeTemps::Balayage(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx, int index) {
  DM1.BalXYDispoDo = false;
  // Must precede the reading of coNbPPP on the next line.
  u.MAJCoNbPPP();
  pppTotBaseX = ctx.coDimH > 0 ? u.coNbPPP / ctx.coDimH : u.coNbPPP;
  u.attenteDeclenchement = false;

  DM1.idxBalayageDo = index;
  DM1.balayageDo = TableBalayages[static_cast<std::size_t>(index)];
  const double decal = DM1.decalBalDo > 0 ? DM1.decalBalDo : 1.0;
  tBalayage = static_cast<long double>(DM1.balayageDo) * ctx.nbDivHO / decal;

  modeBalayage = BalayageLent(tBalayage, u.tRemanence, decal) ? 0 : 1;
  u.modeRecuperation = modeBalayage;
  // Taken before RemiseTrames sets DM1.trame back to 1 at the end.
  const std::size_t trame = DM1.trame == 1 ? 1 : 0;
  const long double largeurEcran = static_cast<long double>(ctx.nbDivHO) * ctx.ppdOh;

  if (modeBalayage == 0) {
    pretrig.epsPC = 0;
    const std::int64_t n = Round(u.nbPtsMaxBalXY / 20000.0L * largeurEcran *
                                 (pppTotBaseX * ctx.nComproBalXY / 2.5L) / decal);
    // The unit settles its own step and count here; dt0X, nbPts0X and dureeTotale0X are valid for
    // this sweep only afterwards.
    u.setDurees(static_cast<double>(tBalayage), n, false);
    DM1.dtDo = u.dt0X;
    DM1.nbPtsDo[0] = u.nbPts0X;
    DM1.nbPtsDo[1] = u.nbPts0X;
    DM1.dureeTotaleDo = u.dureeTotale0X;
    // The 0.99999 keeps the pretrigger below the full frame: 100 % of 1000 points gives 999, and
    // 50 % gives 499. The time and rate below are worked out again from this whole number of
    // points.
    pretrig.nbPtsPA = platform::Trunc32(pretrig.tauxPretrigApp / 100.0L *
                                        static_cast<long double>(DM1.nbPtsDo[trame]) * 0.99999L);
    pretrig.tPretrigApp = static_cast<float>(pretrig.nbPtsPA * u.dt0X);
    pretrig.nbPtsPC = 0;
    u.nbPtsPretrig = pretrig.nbPtsPA;
    u.tPretrig = static_cast<float>(pretrig.nbPtsPA * u.dt0X);
    u.tauxPretrig = u.dureeTotale0X > 0
                        ? static_cast<float>(u.tPretrig / u.dureeTotale0X * 100.0)
                        : 0.0f;
    u.NbPtsFifo = u.nbVoiesSignaux > 0
                      ? TailleBlocFifoLent(ctx.nbDivHO, u.tRemanence, u.nbVoiesActivesX,
                                           u.nbPts0X, u.dureeTotale0X, tBalayage)
                      : 0;
    u.taRAMAcqMaxBalXY = static_cast<int>(std::max<std::int64_t>(
        256, static_cast<std::int64_t>(u.nbVoiesSignaux) * DM1.nbPtsDo[trame]));
    nbToursTrame = NbToursTrame(DM1.nbPtsDo[trame], u.nbVoiesSignaux, u.NbPtsFifo);
    GLLCFin = -1;
    DM1.ptFront = 0;
    u.modeRecuperation = 0;
  } else {
    const std::int64_t n = Round(u.nbPtsMaxBalXY / 20000.0L * largeurEcran *
                                 (pppTotBaseX * ctx.nComproBalXY / 4.5L) / decal);
    pretrig.epsPC = 1;
    // coPretrigCache is a percentage: 10 lengthens both the duration and the point count by a
    // factor of 1.1, which keeps the sampling step asked for the same.
    const long double k = 1.0L + u.coPretrigCache / 100.0L;
    u.setDurees(static_cast<double>(k * tBalayage), Trunc(k * n), true);
    DM1.dtDo = u.dt0X;
    // The points acquired beyond the sweep: 11 ms for a sweep of 10 ms at 1 µs leaves 1000 hidden
    // ones. A total shorter than the sweep gives 0, not a negative count.
    const std::int64_t cache =
        u.dt0X > 0 ? std::max<std::int64_t>(0, Round((u.dureeTotale0X - tBalayage) / u.dt0X)) : 0;
    pretrig.nbPtsPC = static_cast<std::int32_t>(cache);
    DM1.nbPtsDo[trame] = u.nbPtsAffX - cache;
    DM1.nbPtsDo[1 - trame] = DM1.nbPtsDo[trame];
    // n points span n - 1 steps.
    DM1.dureeTotaleDo = static_cast<double>(DM1.nbPtsDo[trame] - 1) * u.dt0X;
    // Comes after nbPtsPC and nbPtsDo are set, since it receives both through pretrig and DM1.
    MAJValeursPretrig(pretrig, u, DM1, static_cast<int>(trame), pretrig.tauxPretrigApp);
    u.taRAMAcqMaxBalXY = std::max(256, u.nbVoiesSignaux * u.nbPtsR);
    // No signal channel: an empty block, and no frame (NbToursTrame gives 0).
    u.NbPtsFifo = u.nbVoiesSignaux > 0
                      ? static_cast<int>(std::clamp<std::int64_t>(
                            u.nbPts0X * u.nbVoiesSignaux, kBlocFifoMin, kBlocFifoMax))
                      : 0;
    nbToursTrame = NbToursTrame(DM1.nbPtsDo[trame], u.nbVoiesSignaux, u.NbPtsFifo);
    GLLCFin = -1;
    DM1.ptFront = static_cast<std::int32_t>(DM1.nbPtsDo[trame]);
    u.modeRecuperation = 1;
  }

  RemiseTrames(DM1);
  DM1.nbPtsTrame1 = {0, 0};
  // Needs the block size and the number of blocks settled above. Either entry of nbPtsDo would do,
  // as both cases make them equal.
  nbPtsGLLC = NbPtsGLLC(DM1.nbPtsDo[1], nbToursTrame, u.NbPtsFifo, u.nbVoiesSignaux);
  DM1.ndtDo = u.ndt;
  u.setPretrig(u.tauxPretrig, false);
}

void TBaseDeTemps::Spectre(TCentrale& u, TDonnees& DM1, const TContexteBalayage& ctx, int index) {
  u.MAJCoNbPPP();
  u.attenteDeclenchement = false;
  DM1.idxResSpectreDo = index;
  idxNouvResSpectre = index;
  pasF1 = TableResolutionsSpectre[static_cast<std::size_t>(index)];
  dureeSpec1 = 1.0 / pasF1;

  // Also leaves the unit's ndt at the step that was found.
  const TEchantillonnageSpectre e = ChercheEchantillonsSpectre(u, pasF1, ctx.coEchantillonSpectre);
  DM1.nbEchDo = e.nbEchDo;
  DM1.freqEchDo = e.freqEchDo;
  DM1.pasTDo = e.pasTDo;
  DM1.dureeSpecDo_ = static_cast<float>(e.dureeSpecDo);
  DM1.pasFDo = e.pasFDo;
  const int trame = DM1.trame == 1 ? 1 : 0;

  if (DM1.dureeSpecDo_ > kDureeSpectreLent) {
    pretrig.epsPC = 0;
    u.modeRecuperation = 0;
    u.setDureesSpectrePm(DM1.dureeSpecDo_, DM1.nbEchDo, false);
    u.NbPtsFifo = kBlocFifoMax;
    DM1.nbPtsDoS = u.nbPts0X;
    MAJValeursPretrig(pretrig, u, DM1, trame, pretrig.tauxPretrigApp);
    u.taRAMAcqMaxSpectre = u.BaseNbPtsSpectre * ctx.coEchantillonSpectre * ctx.nbCnxActifsSpec;
    DM1.dtDoS = u.dt0X;
  } else {
    u.modeRecuperation = 1;
    pretrig.epsPC = 1;
    const long double k = 1.0L + u.coPretrigCache / 100.0L;
    u.setDureesSpectrePm(static_cast<double>(k * DM1.dureeSpecDo_), Trunc(k * DM1.nbEchDo),
                         false);
    DM1.dtDoS = u.dt0X;
    // Counts the points of the spectrum's own duration, without the extra share that k added to
    // the acquisition.
    DM1.nbPtsDoS = DM1.dtDoS > 0 ? Round(DM1.dureeSpecDo_ / DM1.dtDoS) : 0;
    MAJValeursPretrig(pretrig, u, DM1, trame, pretrig.tauxPretrigApp);
    u.NbPtsFifo = kBlocFifoMax;
    u.taRAMAcqMaxSpectre = static_cast<int>(ctx.nbCnxActifsSpec * u.nbPts0X);
  }

  // Blocks per spectrum frame; none without a signal channel.
  nbToursTrame = NbToursTrame(u.nbVoiesSignaux > 0 ? DM1.nbPtsDoS : 0, u.nbVoiesSignaux,
                              u.NbPtsFifo);
  barreProgressionSpectre = DM1.dureeSpecDo_ > kDureeBarreProgressionSpectre;
  DM1.dureeTotaleDoSX = DM1.dureeSpecDo_;
  // trame was read above, before this call resets it.
  RemiseTrames(DM1);
  DM1.ndtDo = u.ndt;
  u.setPretrigPmSpectre(u.tauxPretrig, true);
}
