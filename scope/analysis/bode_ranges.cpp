/*
 * Moves the extremes of the stored points through to the ranges shown in the gain, phase and
 * Nyquist diagrams. Values pass from the series to level 1, then to the level 2 targets, and
 * AppliquePlagesBode copies the raised targets into the shown ranges, the fields without a digit.
 * PlagesDebutRunBode sets the levels before a run and MAJPlagesBode advances them after a
 * frequency. Level 1 must be current before the targets are worked out, since the side rules
 * compare it with the shown range.
 */
#include "scope/analysis/bode_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace analyse_bodez {

namespace {

constexpr float kPiPlagesBode = std::numbers::pi_v<float>;

// −20 dB gives 0.1 and 20 dB gives 10, the same pairs as the start values of level 1.
float GainVersTr(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

void ValeursDepartBode(TDonnees& DM) {
  // Nyquist and phase start as small intervals around zero, so their data ranges keep zero inside.
  DM.ImagNyqMax1 = DM.ReNyqMax1 = 0.05f;
  DM.ImagNyqMin1 = DM.ReNyqMin1 = -0.05f;
  // The gain starts crossed, maximum below minimum: a first point at 0 dB moves both to 0. A first
  // point at −30 dB moves only the minimum, and the maximum stays at −20.
  DM.GGMax1 = -20.0f;
  DM.GGmin1 = 20.0f;
  DM.TrMax1 = 0.1f;
  DM.TrMin1 = 10.0f;
  DM.phiMax1 = kPiPlagesBode / 20.0f;
  DM.PhiMin1 = -kPiPlagesBode / 20.0f;
}

void ElargitParSeriesBode(TDonnees& DM) {
  // A negative count is brought to 0 before the conversion to an unsigned type, where it would
  // become huge; the vector's size bounds the rest.
  const std::size_t nb =
      std::min(DM.CMB.size(), static_cast<std::size_t>(std::max(DM.nbCourbesBode, 0)));
  for (std::size_t k = 0; k < nb; ++k) {
    const TSerieBode& s = DM.CMB[k];
    ElargitMax(DM.GGMax1, s.dbMaxVM);
    ElargitMin(DM.GGmin1, s.dbMinVM);
    ElargitMax(DM.TrMax1, s.trMaxVM);
    ElargitMin(DM.TrMin1, s.trMinVM);
    ElargitMax(DM.ReNyqMax1, s.TrReMaxVM);
    ElargitMin(DM.ReNyqMin1, s.TrReMinVM);
    ElargitMax(DM.ImagNyqMax1, s.TrImMaxVM);
    ElargitMin(DM.ImagNyqMin1, s.TrImMinVM);
    ElargitMax(DM.phiMax1, s.phiMaxVM);
    ElargitMin(DM.PhiMin1, s.phiMinVM);
  }
}

void CiblesDepuisDonneesBode(TDonnees& DM) {
  DM.ImagNyqMax2 = DM.ImagNyqMax1;
  DM.ImagNyqMin2 = DM.ImagNyqMin1;
  DM.ReNyqMax2 = DM.ReNyqMax1;
  DM.ReNyqMin2 = DM.ReNyqMin1;
  DM.GGMax2 = DM.GGMax1;
  DM.GGMin2 = DM.GGmin1;
  DM.TrMax2 = DM.TrMax1;
  DM.TrMin2 = DM.TrMin1;
  DM.phiMax2 = DM.phiMax1;
  DM.PhiMin2 = DM.PhiMin1;
}

void PlagesDebutRunBode(TDonnees& DM, int EffacementAcqsBode, const TLimitesGain& limites,
                        TEcranPlagesBodeZ& ecran) {
  if (EffacementAcqsBode == 0 || (EffacementAcqsBode == 1 && DM.nbCourbesBode == 1)) {
    // Level 1 restarts while the targets open wide, so the first points fit and narrowing can
    // follow. The phase limit of 3.5 lies a little beyond π.
    ValeursDepartBode(DM);
    DM.ImagNyqMax2 = DM.ReNyqMax2 = 0.05f;
    DM.ImagNyqMin2 = DM.ReNyqMin2 = -0.05f;
    DM.GGMax2 = limites.dBMaxAbs;
    DM.GGMin2 = limites.dBMinAbs;
    DM.TrMax2 = limites.trMaxAbs;
    DM.TrMin2 = limites.trMinAbs;
    DM.phiMax2 = 3.5f;
    DM.PhiMin2 = -3.5f;
    AppliquePlagesBode(DM, {true, true, true}, ecran);
  } else if (EffacementAcqsBode == 1) {
    // Level 1 is reset before it is widened, otherwise extremes of series no longer present would
    // remain in it.
    ValeursDepartBode(DM);
    ElargitParSeriesBode(DM);
    CiblesDepuisDonneesBode(DM);
    AppliquePlagesBode(DM, {true, true, true}, ecran);
  } else if (EffacementAcqsBode == 2) {
    // Level 1 takes over the previous targets, so new points can only widen it from the range
    // already in use.
    DM.ImagNyqMax1 = DM.ImagNyqMax2;
    DM.ImagNyqMin1 = DM.ImagNyqMin2;
    DM.ReNyqMax1 = DM.ReNyqMax2;
    DM.ReNyqMin1 = DM.ReNyqMin2;
    DM.GGMax1 = DM.GGMax2;
    DM.GGmin1 = DM.GGMin2;
    DM.TrMax1 = DM.TrMax2;
    DM.TrMin1 = DM.TrMin2;
    DM.phiMax1 = DM.phiMax2;
    DM.PhiMin1 = DM.PhiMin2;
  }
}

// Moves the targets on the scale in use and derives the other scale from them, so the dB and
// linear targets describe the same range.
bool CiblesGainBode(TDonnees& DM, bool resserrer, const TLimitesGain& limites) {
  bool bouge = false;
  if (DM.typeEchBodeGain == 1) {
    if (RegleCoteHaut(DM.dbMin, DM.dbMax, DM.GGmin1, DM.GGMax1, resserrer, DM.GGMax2)) {
      bouge = true;
      DM.AncDBmax = DM.dbMax;
      // The margin alone must not carry the range across 0 dB. If the shown maximum is −5, the
      // data reach −1 and the target comes out at +1, it stops at 0. The lower side below mirrors
      // this.
      if (DM.AncDBmax < 0 && DM.GGMax2 > 0 && DM.GGMax1 <= 0) DM.GGMax2 = 0;
    }
    if (RegleCoteBas(DM.dbMin, DM.dbMax, DM.GGmin1, DM.GGMax1, resserrer, DM.GGMin2)) {
      bouge = true;
      DM.AncDBMin = DM.dbMin;
      if (DM.AncDBMin > 0 && DM.GGMin2 < 0 && DM.GGmin1 >= 0) DM.GGMin2 = 0;
    }
    // The range is kept at least 1 dB high around its middle: 3.0 to 3.4 becomes 2.7 to 3.7.
    if (DM.GGMax2 - DM.GGMin2 < 1.0f) {
      const float milieu = (DM.GGMax2 + DM.GGMin2) / 2.0f;
      DM.GGMax2 = milieu + 0.5f;
      DM.GGMin2 = milieu - 0.5f;
    } else {
      // The top stays at −10 dB or above and the bottom at 10 dB or below, so data between −60 and
      // −40 dB still leave the top at −10.
      DM.GGMax2 = std::max(DM.GGMax2, -10.0f);
      DM.GGMin2 = std::min(DM.GGMin2, 10.0f);
    }
    DM.TrMin2 = GainVersTr(DM.GGMin2);
    DM.TrMax2 = GainVersTr(DM.GGMax2);
  } else if (DM.typeEchBodeGain == 0) {
    // The operator |= evaluates both calls whatever the first returns, so both sides are updated.
    bouge |= RegleCoteHaut(DM.trMin, DM.trMax, DM.TrMin1, DM.TrMax1, resserrer, DM.TrMax2);
    bouge |= RegleCoteBas(DM.trMin, DM.trMax, DM.TrMin1, DM.TrMax1, resserrer, DM.TrMin2);
    // The floor comes before the logarithm, which needs a positive argument. The bounds are then
    // applied in dB and converted back: a maximum of 0.1 becomes −20 dB, is raised to −10 and
    // returns as about 0.316.
    DM.TrMin2 = std::max(DM.TrMin2, limites.trMinAbs);
    DM.GGMin2 = 20.0f * std::log10(DM.TrMin2);
    DM.GGMax2 = 20.0f * std::log10(DM.TrMax2);
    DM.GGMax2 = std::max(DM.GGMax2, -10.0f);
    DM.GGMin2 = std::min(DM.GGMin2, 10.0f);
    DM.TrMin2 = GainVersTr(DM.GGMin2);
    DM.TrMax2 = GainVersTr(DM.GGMax2);
  }
  return bouge;
}

void MAJPlagesBode(TDonnees& DM, const TSeriesRunBode& run, const TFrequencePlagesBode& fq,
                   const TLimitesGain& limites, TEcranPlagesBodeZ& ecran) {
  const int n = fq.numFrequence;
  // Phase extremes are widened here rather than at storage because the absolute phase may have
  // shifted the points in between.
  for (int k = run.numPremCMB; k <= run.numDernCMB; ++k) {
    if (k < 0 || static_cast<std::size_t>(k) >= DM.CMB.size()) continue;
    TSerieBode& s = DM.CMB[static_cast<std::size_t>(k)];
    if (n < 0 || static_cast<std::size_t>(n) >= s.VBode.size()) continue;
    const TEBode& p = s.VBode[static_cast<std::size_t>(n)];
    if (p.err != 0) continue;
    ElargitMax(s.phiMaxVM, p.phi);
    ElargitMin(s.phiMinVM, p.phi);
    ElargitMax(DM.phiMax1, s.phiMaxVM);
    ElargitMin(DM.PhiMin1, s.phiMinVM);
  }

  // Widening cannot remove extremes left by the old offset: a point moved from 3.0 to −3.28 would
  // leave 3.0 as the maximum. Everything is therefore rebuilt from the series, and the side rules
  // are skipped.
  if (fq.decalageChange) {
    ValeursDepartBode(DM);
    ElargitParSeriesBode(DM);
    CiblesDepuisDonneesBode(DM);
    AppliquePlagesBode(DM, {true, true, true}, ecran);
    return;
  }

  // Index 4 is the fifth frequency; before it, only a stop allows narrowing.
  const bool resserrer = fq.premierRun && (n > 3 || fq.arret);
  TDrapeauxPlagesBode d;
  if (fq.pointValide) {
    d.nyquist |= RegleCoteHaut(DM.ImagNyqMin, DM.ImagNyqMax, DM.ImagNyqMin1, DM.ImagNyqMax1,
                               resserrer, DM.ImagNyqMax2);
    d.nyquist |= RegleCoteBas(DM.ImagNyqMin, DM.ImagNyqMax, DM.ImagNyqMin1, DM.ImagNyqMax1,
                              resserrer, DM.ImagNyqMin2);
    d.nyquist |= RegleCoteHaut(DM.ReNyqMin, DM.ReNyqMax, DM.ReNyqMin1, DM.ReNyqMax1, resserrer,
                               DM.ReNyqMax2);
    d.nyquist |= RegleCoteBas(DM.ReNyqMin, DM.ReNyqMax, DM.ReNyqMin1, DM.ReNyqMax1, resserrer,
                              DM.ReNyqMin2);
    d.phase |= RegleCoteHaut(DM.phaseMin, DM.phaseMax, DM.PhiMin1, DM.phiMax1, resserrer,
                             DM.phiMax2);
    d.phase |= RegleCoteBas(DM.phaseMin, DM.phaseMax, DM.PhiMin1, DM.phiMax1, resserrer,
                            DM.PhiMin2);
  }
  // Unlike the other two, the gain is examined even without a valid point, so it can still narrow
  // when the run stops.
  d.gain = CiblesGainBode(DM, resserrer, limites);
  AppliquePlagesBode(DM, d, ecran);
}

void AppliquePlagesBode(TDonnees& DM, const TDrapeauxPlagesBode& d, TEcranPlagesBodeZ& ecran) {
  if (d.nyquist) {
    ecran.NoteCalibrageNyquist();
    DM.ReNyqMax = DM.ReNyqMax2;
    DM.ImagNyqMin = DM.ImagNyqMin2;
    DM.ImagNyqMax = DM.ImagNyqMax2;
    // Lowering the target itself keeps it equal to the shown minimum, and −1.1 leaves room for the
    // critical point at −1.
    if (DM.voirPointCritiqueX) DM.ReNyqMin2 = std::min(DM.ReNyqMin2, -1.1f);
    DM.ReNyqMin = DM.ReNyqMin2;
    ecran.prepareQuadBodeNyquist(DM.ReNyqMin, DM.ReNyqMax, DM.ImagNyqMin, DM.ImagNyqMax);
  }
  if (d.gain) {
    // The gain goes with the phase range still shown, and trMin and trMax are updated before the
    // phase call. When both are raised, that second call therefore carries the new gain as well;
    // the other order of steps would send the old one again.
    ecran.PrepareQuadBodeHTrGain(DM.TrMin2, DM.TrMax2, DM.phaseMin, DM.phaseMax, 0.5f,
                                 DM.typeEchBodeGain);
    DM.trMin = DM.TrMin2;
    DM.dbMin = DM.GGMin2;
    DM.trMax = DM.TrMax2;
    DM.dbMax = DM.GGMax2;
  }
  if (d.phase) {
    ecran.PrepareQuadBodeHTrGain(DM.trMin, DM.trMax, DM.PhiMin2, DM.phiMax2, 0.5f,
                                 DM.typeEchBodeGain);
    DM.phaseMin = DM.PhiMin2;
    DM.phaseMax = DM.phiMax2;
  }
  // The layout is done once, after all the ranges are in place.
  if (d.nyquist || d.gain || d.phase) ecran.DimensionneQuadrants(3);
  ecran.MAJCurseurs(0);
}

}  // namespace analyse_bodez
