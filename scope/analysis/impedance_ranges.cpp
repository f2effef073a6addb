/*
 * Keeps the axis ranges of the impedance diagrams in step with the measured series. The extremes
 * carried by the series widen level 1 of the record; level 2 is copied from it or proposed by the
 * side rules, and display bounds are then derived from level 2 and passed to the screen object. A
 * run begins with ExtremesDebutRunZ, a stored point goes through MAJExtremesApresPointZ, and
 * MAJPlagesApresFrequenceZ closes the frequency by calling calibragesZPourEcran. Tables of member
 * pointers let one loop set, widen or copy many pairs at either level. The working state is all in
 * TDonnees, so the results depend on the order of these calls.
 */
#include "scope/analysis/impedance_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace analyse_bodez {

namespace {

constexpr float kPiPlagesZ = std::numbers::pi_v<float>;

using ChampDonnees = float TDonnees::*;
using ChampSerieZ = float TSerieZ::*;

// One pair of extremes at both levels, with the series pair that widens it (none for the
// shared axes, which follow from the others).
struct TPaireZ {
  // The initialisers below are positional and these four members share one type, so a swapped max
  // and min would still compile.
  ChampDonnees max1, min1, max2, min2;
  // ElargitParSerie dereferences these two without a test, so a pair that leaves them null must
  // stay out of kPairesSeriesZ.
  ChampSerieZ maxS = nullptr, minS = nullptr;
};

constexpr TPaireZ kGainZ{&TDonnees::GGMax1, &TDonnees::GGmin1, &TDonnees::GGMax2,
                         &TDonnees::GGMin2, &TSerieZ::dbMaxVM, &TSerieZ::dbMinVM};
constexpr TPaireZ kTrZ{&TDonnees::TrMax1, &TDonnees::TrMin1, &TDonnees::TrMax2,
                       &TDonnees::TrMin2, &TSerieZ::trMaxVM, &TSerieZ::trMinVM};
constexpr TPaireZ kReNyqZ{&TDonnees::ReNyqMax1, &TDonnees::ReNyqMin1, &TDonnees::ReNyqMax2,
                          &TDonnees::ReNyqMin2, &TSerieZ::TrReMaxVM, &TSerieZ::TrReMinVM};
constexpr TPaireZ kImNyqZ{&TDonnees::ImagNyqMax1, &TDonnees::ImagNyqMin1,
                          &TDonnees::ImagNyqMax2, &TDonnees::ImagNyqMin2, &TSerieZ::TrImMaxVM,
                          &TSerieZ::TrImMinVM};
constexpr TPaireZ kPhiZH{&TDonnees::phiMax1, &TDonnees::PhiMin1, &TDonnees::phiMax2,
                         &TDonnees::PhiMin2, &TSerieZ::phiMaxVM, &TSerieZ::phiMinVM};
constexpr TPaireZ kZZ{&TDonnees::ZZMax1, &TDonnees::ZZMin1, &TDonnees::ZZMax2,
                      &TDonnees::ZZMin2, &TSerieZ::ZZMaxVM, &TSerieZ::ZZMinVM};
constexpr TPaireZ kReZ{&TDonnees::ReZMax1, &TDonnees::ReZMin1, &TDonnees::ReZMax2,
                       &TDonnees::ReZMin2, &TSerieZ::ReZMaxVM, &TSerieZ::ReZMinVM};
constexpr TPaireZ kImZ{&TDonnees::ImZMax1, &TDonnees::ImZMin1, &TDonnees::ImZMax2,
                       &TDonnees::ImZMin2, &TSerieZ::ImZMaxVM, &TSerieZ::ImZMinVM};
constexpr TPaireZ kLogZ{&TDonnees::LogZMax1, &TDonnees::LogZMin1, &TDonnees::LogZMax2,
                        &TDonnees::LogZMin2, &TSerieZ::LogZMaxVM, &TSerieZ::LogZMinVM};
constexpr TPaireZ kLogReZ{&TDonnees::LogAbsReZMax1, &TDonnees::LogAbsReZMin1,
                          &TDonnees::LogAbsReZMax2, &TDonnees::LogAbsReZMin2,
                          &TSerieZ::LogAbsReZMaxVM, &TSerieZ::LogAbsReZMinVM};
constexpr TPaireZ kLogImZ{&TDonnees::LogAbsImZMax1, &TDonnees::LogAbsImZMin1,
                          &TDonnees::LogAbsImZMax2, &TDonnees::LogAbsImZMin2,
                          &TSerieZ::LogAbsImZMaxVM, &TSerieZ::LogAbsImZMinVM};
constexpr TPaireZ kPhiZZ{&TDonnees::PhiZMax1, &TDonnees::PhiZMin1, &TDonnees::PhiZMax2,
                         &TDonnees::PhiZMin2, &TSerieZ::PhiZMaxVM, &TSerieZ::PhiZMinVM};
// The two shared pairs are filled by PoseUt and ElargitUt from the Re, Im and modulus pairs of the
// same level.
constexpr TPaireZ kUtZ{&TDonnees::ZZUtMax1, &TDonnees::ZZUtMin1, &TDonnees::ZZUtMax2,
                       &TDonnees::ZZUtMin2};
constexpr TPaireZ kLogUtZ{&TDonnees::LogZUtMax1, &TDonnees::LogZUtMin1, &TDonnees::LogZUtMax2,
                          &TDonnees::LogZUtMin2};

// Every pair that the series widen, and all pairs of the record.
constexpr TPaireZ kPairesSeriesZ[] = {kGainZ, kTrZ,  kReNyqZ, kImNyqZ, kPhiZH,  kZZ,
                                      kReZ,   kImZ,  kLogZ,   kLogReZ, kLogImZ, kPhiZZ};
// The copies between levels walk this table; a pair missing here would keep its old bounds at the
// target level.
constexpr TPaireZ kToutesPairesZ[] = {kGainZ, kTrZ,    kReNyqZ, kImNyqZ, kPhiZH, kZZ,     kReZ,
                                      kImZ,   kLogZ,   kLogReZ, kLogImZ, kPhiZZ, kUtZ, kLogUtZ};

// Any level other than 1 selects level 2, so callers must filter the level themselves, as
// PrepareZZExtremes does.
ChampDonnees MaxNiveauZ(const TPaireZ& p, int niveau) { return niveau == 1 ? p.max1 : p.max2; }
ChampDonnees MinNiveauZ(const TPaireZ& p, int niveau) { return niveau == 1 ? p.min1 : p.min2; }

// The maximum comes before the minimum in the arguments. A maximum below the minimum is accepted
// and serves as a starting value for later widening.
void PoseZ(TDonnees& DM, const TPaireZ& p, int niveau, float max, float min) {
  DM.*MaxNiveauZ(p, niveau) = max;
  DM.*MinNiveauZ(p, niveau) = min;
}

// Valid only for pairs with series members. Bounds never shrink here, so a fresh range needs PoseZ
// first.
void ElargitParSerie(TDonnees& DM, const TPaireZ& p, int niveau, const TSerieZ& s) {
  ElargitMax(DM.*MaxNiveauZ(p, niveau), s.*p.maxS);
  ElargitMin(DM.*MinNiveauZ(p, niveau), s.*p.minS);
}

void ElargitParToutesSeries(TDonnees& DM, int niveau) {
  // The count is limited by both the vector and nbCourbesZ: 3 announced series with 2 stored give
  // 2. A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // number.
  const std::size_t nb =
      std::min(DM.CMZ.size(), static_cast<std::size_t>(std::max(DM.nbCourbesZ, 0)));
  for (std::size_t k = 0; k < nb; ++k)
    for (const TPaireZ& p : kPairesSeriesZ) ElargitParSerie(DM, p, niveau, DM.CMZ[k]);
}

void Niveau2DepuisNiveau1(TDonnees& DM) {
  for (const TPaireZ& p : kToutesPairesZ) PoseZ(DM, p, 2, DM.*p.max1, DM.*p.min1);
}

void Niveau1DepuisNiveau2(TDonnees& DM) {
  for (const TPaireZ& p : kToutesPairesZ) PoseZ(DM, p, 1, DM.*p.max2, DM.*p.min2);
}

// The shared axes' pairs (linear, logarithmic) := the pair q's, or widened by them.
void PoseUt(TDonnees& DM, int niveau, const TPaireZ& lin, const TPaireZ& log) {
  // Overwrites the shared pairs, so it must run for the first curve shown; ElargitUt then adds the
  // others.
  PoseZ(DM, kUtZ, niveau, DM.*MaxNiveauZ(lin, niveau), DM.*MinNiveauZ(lin, niveau));
  PoseZ(DM, kLogUtZ, niveau, DM.*MaxNiveauZ(log, niveau), DM.*MinNiveauZ(log, niveau));
}
void ElargitUt(TDonnees& DM, int niveau, const TPaireZ& lin, const TPaireZ& log) {
  ElargitMax(DM.*MaxNiveauZ(kUtZ, niveau), DM.*MaxNiveauZ(lin, niveau));
  ElargitMin(DM.*MinNiveauZ(kUtZ, niveau), DM.*MinNiveauZ(lin, niveau));
  ElargitMax(DM.*MaxNiveauZ(kLogUtZ, niveau), DM.*MaxNiveauZ(log, niveau));
  ElargitMin(DM.*MinNiveauZ(kLogUtZ, niveau), DM.*MinNiveauZ(log, niveau));
}

// A display bound that includes 0; a proposed bound that is not a number gives 0.
float BasAvecZero(float v) { return std::isfinite(v) ? std::min(v, 0.0f) : 0.0f; }
// With BasAvecZero, a proposed 20 to 80 is shown as 0 to 80, and −3 to −1 as −3 to 0. Infinite
// bounds also give 0.
float HautAvecZero(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// A logarithmic range at least a tenth of a decade wide.
void LargeurMinimaleLogZ(TDonnees& DM) {
  // The negated comparison is also true when the width is not a number, so an undefined maximum is
  // replaced as well. Bounds 2.0 and 2.03 become 2.0 and 2.1.
  if (!(DM.LogZUtMax2 - DM.LogZUtMin2 >= 0.1f)) DM.LogZUtMax2 = DM.LogZUtMin2 + 0.1f;
}

// The start values of level 1 (and of level 2 but for the gain and phase of H) at the start of
// a run.
void TableDepartZ(TDonnees& DM, int niveau, const TLimitesGain& limites) {
  // Here the maximum is above the minimum, so the Nyquist range of H spans at least −0.05 to 0.05
  // whatever the points are.
  PoseZ(DM, kImNyqZ, niveau, 0.05f, -0.05f);
  PoseZ(DM, kReNyqZ, niveau, 0.05f, -0.05f);
  if (niveau == 1) {
    // Maximum and minimum are inverted so that a first gain between them becomes both extremes: −3
    // dB gives −3 and −3. A gain of −35 dB gives −35 to −20, because the maximum is not lowered.
    // The ratio pair below works the same way, 0.1 and 10 being −20 and 20 dB.
    PoseZ(DM, kGainZ, 1, -20.0f, 20.0f);
    PoseZ(DM, kTrZ, 1, 0.1f, 10.0f);
    PoseZ(DM, kPhiZH, 1, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
  } else {
    // At level 2 the proposal spans the limits passed in, since no point is known yet.
    PoseZ(DM, kGainZ, 2, limites.dBMaxAbs, limites.dBMinAbs);
    PoseZ(DM, kTrZ, 2, limites.trMaxAbs, limites.trMinAbs);
    PoseZ(DM, kPhiZH, 2, 3.5f, -3.5f);
  }
  // Both bounds start at 1, so a first modulus of 470 gives 1 to 470.
  PoseZ(DM, kZZ, niveau, 1.0f, 1.0f);
  PoseZ(DM, kReZ, niveau, 1.0f, -1.0f);
  PoseZ(DM, kImZ, niveau, 1.0f, -1.0f);
  PoseZ(DM, kUtZ, niveau, 1.0f, -1.0f);
  for (const TPaireZ& p : {kLogZ, kLogReZ, kLogImZ, kLogUtZ}) PoseZ(DM, p, niveau, 1.0f, 0.0f);
  PoseZ(DM, kPhiZZ, niveau, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
}

void DrapeauxZ(TDonnees& DM, bool v) { DM.recalibrerZZ = DM.recalibrerPhiZ = DM.recalibrerNyqZ = v; }

// The logarithmic shared axis, one side at a time, with the zero and decade rules.
void AxeLogPartageZ(TDonnees& DM, bool resserrer) {
  // The rule gets the displayed bounds, the data bounds and the permission to narrow; its result
  // tells whether the axis has to be recalibrated.
  if (RegleCoteHaut(DM.LogZUtMin, DM.LogZUtMax, DM.LogZUtMin1, DM.LogZUtMax1, resserrer,
                    DM.LogZUtMax2)) {
    DM.recalibrerZZ = true;
    DM.AncLogZUtMax = DM.LogZUtMax;
    // A proposal that would cross 0 while the data do not is cut at 0: with a displayed maximum
    // below 0, a data maximum of −0.2 and a proposal of 0.3, the bound becomes 0. The lower side
    // mirrors this.
    if (DM.AncLogZUtMax < 0 && DM.LogZUtMax2 > 0 && DM.LogZUtMax1 <= 0) DM.LogZUtMax2 = 0;
  }
  if (RegleCoteBas(DM.LogZUtMin, DM.LogZUtMax, DM.LogZUtMin1, DM.LogZUtMax1, resserrer,
                   DM.LogZUtMin2)) {
    DM.recalibrerZZ = true;
    DM.AncLogZUtMin = DM.LogZUtMin;
    if (DM.AncLogZUtMin > 0 && DM.LogZUtMin2 < 0 && DM.LogZUtMin1 >= 0) DM.LogZUtMin2 = 0;
  }
  // Both sides must be settled before the width is judged. A range under one decade is replaced by
  // one decade about its middle: 2.0 to 2.4 has its centre at 2.2 and becomes 1.7 to 2.7.
  if (DM.LogZUtMax2 - DM.LogZUtMin2 >= 1.0f) {
    DM.LogZUtMax2 = std::max(DM.LogZUtMax2, -10.0f);
    DM.LogZUtMin2 = std::min(DM.LogZUtMin2, 10.0f);
  } else {
    const float centre = (DM.LogZUtMin2 + DM.LogZUtMax2) / 2.0f;
    DM.LogZUtMax2 = centre + 0.5f;
    DM.LogZUtMin2 = centre - 0.5f;
  }
}

}  // namespace

// The first curve shown, in the order modulus, Re, Im, sets the shared pairs and the following
// ones widen them. With the modulus at 1 to 60 and Re at −20 to 50, the shared linear pair becomes
// −20 to 60. The source pairs of that level must be up to date beforehand.
void PrepareZZExtremes(TDonnees& DM, int niveau) {
  if (niveau != 1 && niveau != 2) return;
  const bool re = DM.ModesZ[0], im = DM.ModesZ[1], mod = DM.ModesZ[2];
  if (mod) {
    PoseUt(DM, niveau, kZZ, kLogZ);
    if (re) ElargitUt(DM, niveau, kReZ, kLogReZ);
  } else if (re) {
    PoseUt(DM, niveau, kReZ, kLogReZ);
  } else {
    if (im) PoseUt(DM, niveau, kImZ, kLogImZ);
    // Im alone has already set the pairs, and with no curve shown they keep their previous bounds.
    return;
  }
  if (im) ElargitUt(DM, niveau, kImZ, kLogImZ);
}

void MAJTousExtremesZ2(TDonnees& DM) {
  if (DM.nbCourbesZ <= 0) return;
  PoseZ(DM, kImNyqZ, 2, 0.05f, -0.05f);
  PoseZ(DM, kReNyqZ, 2, 0.05f, -0.05f);
  // Inverted starting bounds again, but unlike the run's start table they are chosen per pair; the
  // ratio minimum of 0 below stays at 0 for positive ratios.
  PoseZ(DM, kGainZ, 2, -10.0f, 10.0f);
  PoseZ(DM, kTrZ, 2, 0.1f, 0.0f);
  PoseZ(DM, kPhiZH, 2, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
  PoseZ(DM, kZZ, 2, 1.0f, 0.0f);
  // Inverted bounds of −1 and 1 let a value of 0.3 become both extremes, while 50 gives 1 to 50.
  PoseZ(DM, kReZ, 2, -1.0f, 1.0f);
  PoseZ(DM, kImZ, 2, -1.0f, 1.0f);
  PoseZ(DM, kUtZ, 2, -1.0f, 1.0f);
  for (const TPaireZ& p : {kLogReZ, kLogImZ, kLogZ, kLogUtZ}) PoseZ(DM, p, 2, -4.1f, 4.1f);
  PoseZ(DM, kPhiZZ, 2, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
  ElargitParToutesSeries(DM, 2);
  // Must follow the widening, because the shared pairs are derived from the pairs just rebuilt.
  PrepareZZExtremes(DM, 2);
}

void LargeurMinimaleNyquistZ(float& reMin, float& reMax, float& imMin, float& imMax) {
  // Both widths are taken before either axis changes, so the second test does not see a widened
  // first axis. Re from −1 to 3 against Im from −200 to 0 needs a width of 100: its middle is 1,
  // so it becomes −49 to 51, and Im stays as it is.
  const float re = reMax - reMin, im = imMax - imMin;
  if (!std::isfinite(re) || !std::isfinite(im)) return;
  const auto elargit = [](float& bas, float& haut, float largeur) {
    if (haut - bas >= largeur) return;
    const float milieu = (bas + haut) / 2.0f;
    bas = milieu - largeur / 2.0f;
    haut = milieu + largeur / 2.0f;
  };
  elargit(reMin, reMax, kPartMinAxeNyquistZ * im);
  elargit(imMin, imMax, kPartMinAxeNyquistZ * re);
}

void calibragesZPourEcran(TDonnees& DM, TEcranPlagesBodeZ& ecran) {
  // Done first because the logarithmic bounds are read below. The recalibrer flags are only read
  // in this function; the callers set them before each call.
  LargeurMinimaleLogZ(DM);
  if (DM.recalibrerNyqZ) {
    ecran.NoteCalibrageNyquist();
    DM.ZReMin = BasAvecZero(DM.ReZMin2);
    DM.ZReMax = HautAvecZero(DM.ReZMax2);
    DM.ZImMin = BasAvecZero(DM.ImZMin2);
    DM.ZImMax = HautAvecZero(DM.ImZMax2);
    LargeurMinimaleNyquistZ(DM.ZReMin, DM.ZReMax, DM.ZImMin, DM.ZImMax);
    ecran.prepareQuadZNyq(DM.ZReMin, DM.ZReMax, DM.ZImMin, DM.ZImMax);
  }
  // Either flag refreshes the shared axis and the phase axis together, since the screen takes all
  // their bounds in one call.
  if (DM.recalibrerZZ || DM.recalibrerPhiZ) {
    DM.ZUtMin = BasAvecZero(DM.ZZUtMin2);
    DM.ZUtMax = HautAvecZero(DM.ZZUtMax2);
    DM.LogZUtMin = BasAvecZero(DM.LogZUtMin2);
    DM.LogZUtMax = HautAvecZero(DM.LogZUtMax2);
    DM.PhiZMin = BasAvecZero(DM.PhiZMin2);
    DM.PhiZMax = HautAvecZero(DM.PhiZMax2);
    ecran.PrepareQuadZHorZ(DM.ZUtMin, DM.ZUtMax, DM.LogZUtMin, DM.LogZUtMax, DM.PhiZMin,
                           DM.PhiZMax, 0.5f, DM.typeEchZZ);
  }
  if (DM.recalibrerNyqZ || DM.recalibrerZZ || DM.recalibrerPhiZ) ecran.DimensionneQuadrants(4);
  ecran.MAJCurseurs(0);
}

void ExtremesDebutRunZ(TDonnees& DM, int EffacementAcqsZ, const TLimitesGain& limites,
                       TEcranPlagesBodeZ& ecran) {
  // With a single series left, that series is the one about to be measured again, so there is
  // nothing else to fit the ranges to.
  if (EffacementAcqsZ == 0 || (EffacementAcqsZ == 1 && DM.nbCourbesZ == 1)) {
    TableDepartZ(DM, 1, limites);
    TableDepartZ(DM, 2, limites);
    DrapeauxZ(DM, true);
    calibragesZPourEcran(DM, ecran);
  } else if (EffacementAcqsZ == 1) {
    // Widening cannot shrink a range, so level 1 returns to the start table before the series are
    // applied.
    TableDepartZ(DM, 1, limites);
    ElargitParToutesSeries(DM, 1);
    // Level 1 of the shared axis covers Re, Im and modulus whether shown or not. After the copy,
    // PrepareZZExtremes restricts level 2 to the curves shown; reversing those two steps would
    // undo the restriction.
    DM.ZZUtMax1 = std::max({DM.ImZMax1, DM.ReZMax1, DM.ZZMax1});
    DM.ZZUtMin1 = std::min({DM.ImZMin1, DM.ReZMin1, DM.ZZMin1});
    DM.LogZUtMax1 = std::max({DM.LogAbsImZMax1, DM.LogAbsReZMax1, DM.LogZMax1});
    DM.LogZUtMin1 = std::min({DM.LogAbsImZMin1, DM.LogAbsReZMin1, DM.LogZMin1});
    Niveau2DepuisNiveau1(DM);
    PrepareZZExtremes(DM, 2);
    DrapeauxZ(DM, true);
    calibragesZPourEcran(DM, ecran);
  } else if (EffacementAcqsZ == 2) {
    // Data extremes restart from the proposed ranges, so the current scale is the floor of what
    // follows. The flags and the screen are left alone.
    Niveau1DepuisNiveau2(DM);
  }
}

void MAJExtremesApresPointZ(TDonnees& DM, const TSerieZ& s, int err) {
  ElargitParSerie(DM, kGainZ, 1, s);
  ElargitParSerie(DM, kTrZ, 1, s);
  // A point with a non-zero err stops here, so its impedance values cannot stretch the axes.
  if (err != 0) return;
  for (const TPaireZ& p : {kReNyqZ, kImNyqZ, kZZ, kReZ, kImZ, kLogZ, kLogReZ, kLogImZ})
    ElargitParSerie(DM, p, 1, s);
  // The shared pairs are rebuilt from the freshly widened level 1, then the loop copies them with
  // the logarithmic pairs to level 2. The phase of Z widens level 1 only; its level 2 is proposed
  // in MAJPlagesApresFrequenceZ.
  PrepareZZExtremes(DM, 1);
  for (const TPaireZ& p : {kUtZ, kLogZ, kLogReZ, kLogImZ, kLogUtZ})
    PoseZ(DM, p, 2, DM.*p.max1, DM.*p.min1);
  ElargitParSerie(DM, kPhiZZ, 1, s);
}

void MAJPlagesApresFrequenceZ(TDonnees& DM, const TRunZ& run, const TFrequencePlagesZ& fq,
                              TEcranPlagesBodeZ& ecran) {
  const int k = fq.numFrequence;
  if (run.numPremCMZ >= 0 && static_cast<std::size_t>(run.numPremCMZ) < DM.CMZ.size()) {
    TSerieZ& s = DM.CMZ[static_cast<std::size_t>(run.numPremCMZ)];
    // The phase of H enters the series extremes here, not in MAJExtremesApresPointZ, and only for
    // a valid entry whose index lies inside the series.
    if (k >= 0 && static_cast<std::size_t>(k) < s.VZ.size() &&
        s.VZ[static_cast<std::size_t>(k)].err == 0) {
      const float phi = s.VZ[static_cast<std::size_t>(k)].phi;
      ElargitMax(s.phiMaxVM, phi);
      ElargitMin(s.phiMinVM, phi);
      ElargitParSerie(DM, kPhiZH, 1, s);
    }
  }

  if (fq.phaseCorrigee) {
    // Setting the absolute phase moves values already counted, and widening alone would keep the
    // old extremes. Level 1 is therefore reset, rebuilt from the series, and copied to level 2
    // before the redraw.
    PoseZ(DM, kImNyqZ, 1, 0.05f, -0.05f);
    PoseZ(DM, kReNyqZ, 1, 0.05f, -0.05f);
    PoseZ(DM, kGainZ, 1, -20.0f, 20.0f);
    PoseZ(DM, kTrZ, 1, 0.1f, 10.0f);
    PoseZ(DM, kPhiZH, 1, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
    PoseZ(DM, kZZ, 1, 1.0f, 1.0e-4f);
    PoseZ(DM, kReZ, 1, 1.0f, -1.0f);
    PoseZ(DM, kImZ, 1, 1.0f, -1.0f);
    PoseZ(DM, kUtZ, 1, 1.0f, -1.0f);
    // Starting at 0 on both sides keeps 1 Ω in the logarithmic range: values up to 2.7 give 0 to
    // 2.7.
    for (const TPaireZ& p : {kLogZ, kLogReZ, kLogImZ, kLogUtZ}) PoseZ(DM, p, 1, 0.0f, 0.0f);
    PoseZ(DM, kPhiZZ, 1, kPiPlagesZ / 20.0f, -kPiPlagesZ / 20.0f);
    ElargitParToutesSeries(DM, 1);
    PrepareZZExtremes(DM, 1);
    Niveau2DepuisNiveau1(DM);
    DrapeauxZ(DM, true);
    calibragesZPourEcran(DM, ecran);
  } else {
    // A stop also allows narrowing, so a first series cut short before k = 4 still gets fitted
    // axes.
    const bool resserrer = fq.premiereSerie && (k >= 4 || fq.arret);
    DM.recalibrerNyqZ = false;
    if (fq.pointValide) {
      // The compound assignment evaluates the call on its right even when the flag is already
      // true. A short-circuit || would skip the remaining rules and leave their proposed bounds
      // out of date.
      DM.recalibrerNyqZ |= RegleCoteHaut(DM.ZImMin, DM.ZImMax, DM.ImZMin1, DM.ImZMax1,
                                         resserrer, DM.ImZMax2);
      DM.recalibrerNyqZ |= RegleCoteBas(DM.ZImMin, DM.ZImMax, DM.ImZMin1, DM.ImZMax1,
                                        resserrer, DM.ImZMin2);
      DM.recalibrerNyqZ |= RegleCoteHaut(DM.ZReMin, DM.ZReMax, DM.ReZMin1, DM.ReZMax1,
                                         resserrer, DM.ReZMax2);
      DM.recalibrerNyqZ |= RegleCoteBas(DM.ZReMin, DM.ZReMax, DM.ReZMin1, DM.ReZMax1,
                                        resserrer, DM.ReZMin2);
    }
    // Cleared before AxeLogPartageZ, which sets the flag itself; the two linear rules then add to
    // it without erasing that result.
    DM.recalibrerZZ = false;
    DM.LogZMax2 = DM.LogZMax1;
    DM.LogZMin2 = DM.LogZMin1;
    DM.ZZMax2 = DM.ZZMax1;
    DM.ZZMin2 = DM.ZZMin1;
    AxeLogPartageZ(DM, resserrer);
    DM.recalibrerZZ |= RegleCoteHaut(DM.ZUtMin, DM.ZUtMax, DM.ZZUtMin1, DM.ZZUtMax1, resserrer,
                                     DM.ZZUtMax2);
    DM.recalibrerZZ |= RegleCoteBas(DM.ZUtMin, DM.ZUtMax, DM.ZZUtMin1, DM.ZZUtMax1, resserrer,
                                    DM.ZZUtMin2);
    // The proposed lower bound is held at −2.0e6 or above: −5.0e6 becomes −2.0e6.
    DM.ZZUtMin2 = std::max(DM.ZZUtMin2, -2.0e6f);
    DM.recalibrerPhiZ = false;
    // Without a valid point at this frequency the phase axis is neither widened nor narrowed.
    if (fq.pointValide) {
      DM.recalibrerPhiZ |= RegleCoteHaut(DM.PhiZMin, DM.PhiZMax, DM.PhiZMin1, DM.PhiZMax1,
                                         resserrer, DM.PhiZMax2);
      DM.recalibrerPhiZ |= RegleCoteBas(DM.PhiZMin, DM.PhiZMax, DM.PhiZMin1, DM.PhiZMax1,
                                        resserrer, DM.PhiZMin2);
    }
    calibragesZPourEcran(DM, ecran);
  }
  LargeurMinimaleLogZ(DM);
}

}  // namespace analyse_bodez
