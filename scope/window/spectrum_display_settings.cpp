/*
 * Computes which slice of the spectrum, and of the signals drawn with it, fits on the screen, then
 * applies it to the record DM1, the track bars and the screen EcranO. Free functions work out the
 * windows from plain values; the TFicheOscillo_QL7_001 methods feed them from DM1 and store the
 * results there. A scale change sets the window and writes the track bar under BloqueSpectre. A
 * position change comes in through setPosFrequenceSPEC or changePostSpec and moves the window
 * without touching its scale. The logarithmic range must have been stored by fenetreFreqSpectreLog
 * before the other methods use it.
 */
#include "scope/window/spectrum_display_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "scope/acquisition/sampling_corrections.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/floating_panels.h"
#include "scope/display/mode_panels.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_texts.h"
#include "scope/window/scope_window.h"
#include "scope/window/time_base.h"

// ---- The windows ----------------------------------------------------------------------------------

TFenetreFreqLin FenetreFreqLin(int nbDivAxe, int nbDivEcran, float hzParDiv, int positionActuelle,
                               bool recentre, float freqCentrale) {
  TFenetreFreqLin f;
  if (nbDivEcran < nbDivAxe) {
    f.maxPos = nbDivAxe - nbDivEcran;
    // Centring puts half a screen to the left of freqCentrale. For 7000 Hz at 1000 Hz per division
    // on 10 screen divisions, 7 - 5 = 2, so the window runs from 2000 to 12000 Hz if maxPos allows
    // it. A zero scale cannot be divided by and keeps positionActuelle.
    const int p = recentre && hzParDiv > 0
                      ? platform::Round32(static_cast<long double>(freqCentrale) / hzParDiv - nbDivEcran / 2)
                      : positionActuelle;
    // The clamp also covers a position left over from a longer axis: 12 with a new maxPos of 8
    // becomes 8.
    f.position = std::clamp(p, 0, f.maxPos);
    f.barreActive = true;
  }
  // Also reached when the whole axis fits. The position is then still 0 and the right edge is that
  // of the screen, which can lie past the axis: 8 divisions of 100 Hz on a screen of 10 give 1000
  // Hz, not 800.
  f.aff1 = static_cast<float>(f.position) * hzParDiv;
  f.aff2 = static_cast<float>(f.position + nbDivEcran) * hzParDiv;
  return f;
}

void FinFenetreFreqLog(int debut, int decades, double freqAcc2, int& idxFin, float& freqFin) {
  // Nine indexes make a decade, so 2 decades from index 3 end at index 21.
  const int fin = debut + platform::Round32(decades * 9.0L);
  const double f = std::min(static_cast<double>(IndexSpecVersFreq(fin)), freqAcc2);
  // The index is taken back from the limited frequency, so idxFin and freqFin stay in step when
  // the acquisition ends before the scale does. A limit of 0 or less is not converted, and the
  // window then ends at debut.
  freqFin = static_cast<float>(f);
  idxFin = f > 0 ? freqSpecVersIdx(f) : debut;
}

TFenetreFreqLog FenetreFreqLog(int idxEchLog, int idxAcc1, int idxAcc2, double freqAcc2, double fMax) {
  TFenetreFreqLog f;
  // An index outside 0..7 takes the nearest scale instead of reading past the table.
  f.decades = kDecadesSpectreLog[static_cast<std::size_t>(std::clamp(idxEchLog, 0, 7))];
  f.idxAff1 = idxAcc1;
  f.freqAff1 = static_cast<float>(IndexSpecVersFreq(idxAcc1));
  FinFenetreFreqLog(idxAcc1, f.decades, std::min(freqAcc2, fMax), f.idxAff2, f.freqAff2);
  // Both ends count, hence the + 1. Indexes 1 to 28 give 28; a scale of 2 decades shows 18 of them
  // and leaves maxPos at 10, while one of 4 decades (36) leaves 0 and the track bar off.
  f.nbDivAcc = idxAcc2 - idxAcc1 + 1;
  f.maxPos = std::max(0, f.nbDivAcc - platform::Round32(f.decades * 9.0L));
  f.barreActive = f.maxPos > 0;
  return f;
}

TFenetreTemps FenetreTempsSpectre(int larGSpec, int nbDivEcran, float tParDiv, float duree,
                                  bool recentre, float tCentral, int positionActuelle) {
  TFenetreTemps t;
  // The negated test refuses a NaN scale too. The result then keeps its zeros, which
  // setEchtSpectre copies into the record as they are.
  if (!(tParDiv > 0) || nbDivEcran <= 0) return t;
  t.echTemps = static_cast<float>(larGSpec / (static_cast<double>(nbDivEcran) * tParDiv));
  // Rounds up to whole divisions. The 0.9999 keeps an exact fit from gaining an empty division: 1
  // s at 0.1 s gives 9.999, so 9 + 1 = 10, while 1.05 s gives about 10.499, so 11.
  t.nbDiv = platform::Trunc32(static_cast<long double>(duree) / tParDiv * 0.9999L) + 1;
  if (nbDivEcran >= t.nbDiv) {
    t.tFin = std::min(duree, static_cast<float>(nbDivEcran) * tParDiv);
    return t;
  }
  t.maxPos = t.nbDiv - nbDivEcran;
  const int p = recentre ? platform::Round32(static_cast<long double>(tCentral) / tParDiv - nbDivEcran / 2)
                         : positionActuelle;
  t.position = std::clamp(p, 0, t.maxPos);
  t.barreActive = true;
  t.tDeb = static_cast<float>(t.position) * tParDiv;
  // The last division may be partly filled: with 1.05 s at 0.1 s and 10 divisions shown, position
  // 1 would end at 1.1 s and is cut to 1.05 s.
  t.tFin = std::min(duree, static_cast<float>(t.position + nbDivEcran) * tParDiv);
  return t;
}

int IndicePicMax(const std::vector<double>& SPAmpl, int nbEch) {
  int iMax = 0;
  double max = 0;
  // The size becomes an int before the subtraction, so an empty spectrum gives -1 and the loop
  // does not run; an unsigned size would wrap round. This second limit matters when nbEch
  // announces more samples than SPAmpl holds.
  const int fin = std::min(nbEch / 2 - 1, static_cast<int>(SPAmpl.size()) - 1);
  for (int i = 1; i <= fin; ++i) {
    // A NaN amplitude compares false and is passed over, so it cannot become the maximum and block
    // later values.
    if (SPAmpl[static_cast<std::size_t>(i)] > max) {
      max = SPAmpl[static_cast<std::size_t>(i)];
      iMax = i;
    }
  }
  return iMax;
}

int PositionCentragePic(double freqM, float hzParDiv, int nbDivEcran, int maxPos) {
  if (!(hzParDiv > 0)) return 0;
  // maxPos is applied last and wins over the + 1, so an axis that fits the screen (maxPos 0) gives
  // 0.
  return std::min(maxPos, std::max(0, platform::Trunc32(freqM / hzParDiv) - nbDivEcran / 2) + 1);
}

int PositionCentrageFondamental(float freqFond, float hzParDiv, int maxPos) {
  if (!(hzParDiv > 0)) return 0;
  // For 3000 Hz at 1000 Hz per division, 3 - 1 = 2 and the window starts at 2000 Hz. The rounding
  // makes the margin approximate: 3400 Hz also gives 2 and stands 1.4 divisions in.
  return std::min(maxPos, std::max(0, platform::Round32(static_cast<long double>(freqFond) / hzParDiv) - 1));
}

float NormeCommune(const std::vector<TVoieMesureeSpectre>& VMS, int nbVMS,
                   const std::array<int, 4>& CnxActifsSpectre,
                   const std::array<bool, 4>& SignauxAffSpec) {
  float norme = 0;
  // i numbers the records, c is the channel of record i. The count is held to the four entries of
  // CnxActifsSpectre and to the records really present in VMS.
  for (int i = 0; i < std::min({nbVMS, 4, static_cast<int>(VMS.size())}); ++i) {
    const int c = CnxActifsSpectre[static_cast<std::size_t>(i)];
    // The range test on c must come first, because SignauxAffSpec is indexed by it.
    if (c < 0 || c >= 4 || !SignauxAffSpec[static_cast<std::size_t>(c)]) continue;
    norme = std::max(norme, VMS[static_cast<std::size_t>(i)].normeC);
  }
  return norme;
}

QString BulleCentrageSpectre(int typeSpectre) {
  return FormateTexte(TextesUI[typeSpectre != 0 ? 139 : 138], {kSautLigne});
}

// ---- The window -----------------------------------------------------------------------------------

namespace {

// Sets a flag for the length of a scope, also when an exception passes.
class BloqueSpectre {
 public:
  explicit BloqueSpectre(bool& d) : d_(d), avant_(d) { d_ = true; }
  // Puts back the value found on entry, not false, so an inner block that ends leaves the flag
  // raised for an outer one.
  ~BloqueSpectre() { d_ = avant_; }
  // A copy would restore the flag a second time, at the end of its own life.
  BloqueSpectre(const BloqueSpectre&) = delete;
  BloqueSpectre& operator=(const BloqueSpectre&) = delete;

 private:
  bool& d_;
  bool avant_;
};

// The window's position track bars are the front panel's: the program's own writes are marked
// for the dispatcher.
bool& BloqueTB(TFicheOscillo_QL7_001& f, bool frequence) {
  // Gives callers a flag to write when there is no acquisition, so they need no test of their own.
  // It is static because the returned reference outlives the call.
  static bool inutile = false;
  if (f.acquisitionX == nullptr) return inutile;
  return frequence ? f.acquisitionX->dispatcheur.bloqueTBPosFreqSPEC
                   : f.acquisitionX->dispatcheur.bloqueTBPostSpec;
}

// A logarithmic window becomes the record's displayed range, the range of its track bar and
// the quadrant of the logarithmic axis.
void AppliqueFenetreFreqLog(TFicheOscillo_QL7_001& f, const TFenetreFreqLog& w) {
  f.DM1.nbDecadesFreqSPEC_OFF_Do_ = w.decades;
  f.DM1.idxFreqSPEC_LOG_Aff1_Do_ = w.idxAff1;
  f.DM1.freqSPEC_LOG_Aff1_Do_ = w.freqAff1;
  f.DM1.idxFreqSPEC_LOG_Aff2_Do_ = w.idxAff2;
  f.DM1.freqSPEC_LOG_Aff2_Do_ = w.freqAff2;
  f.DM1.nbDivFreq_SPEC_LOG_ACC_Do = w.nbDivAcc;
  f.maxPosDivFreq_SPEC_LOG = w.maxPos;
  // EcranO must not be null here; setEchSpectreX checks it before coming this far. The last
  // argument picks the quadrant, 1 for the logarithmic axis and 0 for the linear one.
  f.EcranO->PrepareQuadSPECV(w.freqAff1, w.freqAff2, 1);
}

// Range and position of a track bar in an order that never clamps the new position: the
// maximum first when the old one is below the new position.
void PlaceBarreSpectre(TTrackBarWidget* tb, int min, int max, int position, bool active) {
  if (tb == nullptr) return;
  tb->setEnabled(active);
  // A bar out of use goes to 0 and keeps its old limits, which are rewritten the next time it is
  // active.
  if (!active) {
    tb->setPosition(0);
    return;
  }
  tb->setMin(min);
  tb->setFrequency(1);
  tb->setLineSize(1);
  tb->setPageSize(2);
  // From a maximum of 5 to one of 20 with position 12, the maximum must rise first or 12 would be
  // cut to 5. From 20 down to 5 with position 3, the position moves first and is already inside
  // the new limit.
  if (tb->Max() < position) {
    tb->setMax(max);
    tb->setPosition(position);
  } else {
    tb->setPosition(position);
    tb->setMax(max);
  }
}

}  // namespace

// Relies on the scale and division count in DM1 being current: setEchSpectreX and
// axeFreqApresResolution both call prepareAxeFreqSPEC first. Without recentre the old position is
// kept as far as it still fits.
void TFicheOscillo_QL7_001::fenetreFreqSpectreLin(bool recentre, bool surEcran) {
  const int nbDivEcran = EcranO->nbDivSpec_h;
  const float hz = DM1.FreqParDivSPEC_LIN_Do;
  const TFenetreFreqLin w = FenetreFreqLin(DM1.nbDivFreq_SPEC_LIN_ACC_Do, nbDivEcran, hz,
                                           DM1.posDivFreqSPEC_LIN_Do, recentre, freqCentraleSpecLIN);
  maxPosDivFreq_SPEC_LIN = w.maxPos;
  DM1.posDivFreqSPEC_LIN_Do = w.position;
  DM1.freqSPEC_LIN_Aff1_Do = w.aff1;
  DM1.freqSPEC_LIN_Aff2_Do = w.aff2;
  // With surEcran false only the window's own values are brought up to date: the track bar and the
  // screen are then serving the logarithmic axis and must not be overwritten.
  if (!surEcran) return;
  {
    // The block ends once the bar is placed, so the flag is back to its old value before the
    // quadrant and the read-outs are updated.
    BloqueSpectre b(BloqueTB(*this, true));
    PlaceBarreSpectre(TBPosFreqSPEC, 0, w.maxPos, w.position, w.barreActive);
  }
  EcranO->PrepareQuadSPECV(w.aff1, w.aff2, 0);
  textesCurseursFreqSpectre();
}

// The frequency read-outs with a pixel's worth of uncertainty.
void TFicheOscillo_QL7_001::textesCurseursFreqSpectre() {
  // Must come first: the three texts below use incertFreqSpec.
  MAJIncertitudeFreqSpec();
  if (!(fMinOSPEC_LIN >= 0)) fMinOSPEC_LIN = 0;  // NaN too
  const QString hzTexte = QStringLiteral("Hz");
  sfMinO = FormateValeurIncertitude(hzTexte, fMinOSPEC_LIN, incertFreqSpec);
  sfMaxO = FormateValeurIncertitude(hzTexte, fMaxOSPEC_LIN, incertFreqSpec);
  // Each cursor can be off by incertFreqSpec, in opposite directions, so their difference carries
  // twice as much.
  sDeltafO = FormateValeurIncertitude(hzTexte, fMaxOSPEC_LIN - fMinOSPEC_LIN, 2 * incertFreqSpec);
  CurseursVersAffichage();
}

void TFicheOscillo_QL7_001::MAJIncertitudeFreqSpec() {
  // Without a screen there is no pixel size, and the last uncertainty is kept.
  if (EcranO == nullptr) return;
  const float pixelsParDivision = EcranEnOpenGL(*this) ? echAAA : EcranO->ppdSPEC_HoriSPEC;
  incertFreqSpecEchX = 0;
  // One pixel in hertz: 1000 Hz per division over 50 pixels gives 20 Hz. A missing width, or a
  // result that is not finite, becomes 0 and does not reach the read-outs.
  incertFreqSpecPix = pixelsParDivision > 0 ? DM1.FreqParDivSPEC_LIN_Do / pixelsParDivision : 0.0f;
  if (!std::isfinite(incertFreqSpecPix)) incertFreqSpecPix = 0;
  incertFreqSpec = std::max(incertFreqSpecPix, incertFreqSpecEchX);
  ArrondiIncertitude(incertFreqSpec);
}

void TFicheOscillo_QL7_001::setEchSpectreX(int idxEchSpectre1, bool MAJPosFreqCentrale, bool dessin) {
  if (EcranO == nullptr) return;
  const int nbDivEcran = EcranO->nbDivSpec_h;
  if (TypeEchFreqSPEC == 0) {
    DM1.idxEchFreqSPEC_LIN_Do = std::clamp(idxEchSpectre1, 0, static_cast<int>(kFreqParDivSpectreLin.size()) - 1);
    prepareAxeFreqSPEC(DM1, nbDivEcran);
    // While the cursors are visible the window is not re-centred, whatever the caller asks; it
    // keeps its position, clamped to the new maxPos.
    fenetreFreqSpectreLin(MAJPosFreqCentrale && !curseursVisibles, true);
  } else {
    DM1.idxEchFreqSPEC_LOG_Do = std::clamp(idxEchSpectre1, 0, 7);
    // FenetreFreqLog takes no current position, so a change of logarithmic scale puts the window
    // back at the first acquired index.
    const TFenetreFreqLog w = FenetreFreqLog(DM1.idxEchFreqSPEC_LOG_Do, DM1.idxFreqSPEC_LOG_Acc1_Do_,
                                             DM1.idxFreqSPEC_LOG_Acc2_Do_, DM1.freqSPEC_LOG_Acc2_Do_,
                                             FeMaxSpectreDeLaCentrale);
    AppliqueFenetreFreqLog(*this, w);
    BloqueSpectre b(BloqueTB(*this, true));
    // On the logarithmic axis the bar's position is itself an index, not an offset from 0, so its
    // limits start at idxAff1. setPosFrequenceSPEC counts on this.
    PlaceBarreSpectre(TBPosFreqSPEC, w.idxAff1, w.idxAff1 + w.maxPos, w.idxAff1, w.barreActive);
  }
  if (!dessin) return;
  // The OpenGL spectrum's lines are compiled again for the new window.
  MAJCourbesGL();
  dessinNormalEcran(true);
}

void TFicheOscillo_QL7_001::fenetreFreqSpectreLog() {
  // The acquisition's range on the logarithmic axis: from the record's resolution to half its
  // sampling frequency.
  const int r = std::clamp(DM1.idxResSpectreDo, 0, static_cast<int>(TableResolutionsSpectre.size()) - 1);
  DM1.freqSPEC_LOG_Acc1_Do_ = static_cast<float>(TableResolutionsSpectre[static_cast<std::size_t>(r)]);
  DM1.idxFreqSPEC_LOG_Acc1_Do_ = freqSpecVersIdx(DM1.freqSPEC_LOG_Acc1_Do_);
  DM1.freqSPEC_LOG_Acc2_Do_ = ArrondiTolerance(DM1.freqEchDo / 2, 5);
  // A sampling frequency of 0 leaves no upper frequency to convert; the range then shrinks to the
  // single index of its lower end.
  DM1.idxFreqSPEC_LOG_Acc2_Do_ =
      DM1.freqSPEC_LOG_Acc2_Do_ > 0 ? freqSpecVersIdx(DM1.freqSPEC_LOG_Acc2_Do_) : DM1.idxFreqSPEC_LOG_Acc1_Do_;
  // Indexes 1 to 28 make 28 / 9, about 3.1 decades.
  DM1.nbDecadesFreqSPEC_ACC_Do_ =
      static_cast<float>(DM1.idxFreqSPEC_LOG_Acc2_Do_ - DM1.idxFreqSPEC_LOG_Acc1_Do_ + 1) / 9.0f;
  // Infinity switches off the fMax limit, so the window is bounded by the record's own highest
  // frequency.
  const TFenetreFreqLog w = FenetreFreqLog(DM1.idxEchFreqSPEC_LOG_Do, DM1.idxFreqSPEC_LOG_Acc1_Do_,
                                           DM1.idxFreqSPEC_LOG_Acc2_Do_, DM1.freqSPEC_LOG_Acc2_Do_,
                                           std::numeric_limits<double>::infinity());
  AppliqueFenetreFreqLog(*this, w);
  if (TBPosFreqSPEC != nullptr) {
    BloqueSpectre b(BloqueTB(*this, true));
    if (!w.barreActive) {
      PlaceBarreSpectre(TBPosFreqSPEC, 0, 0, 0, false);
    } else {
      // The limits are opened wide before the position is written, then closed round it. Old
      // limits still in force could otherwise move the bar away from w.idxAff1.
      TBPosFreqSPEC->setMax(10000000);
      TBPosFreqSPEC->setMin(0);
      TBPosFreqSPEC->setPosition(w.idxAff1);
      TBPosFreqSPEC->setMax(w.idxAff1 + w.maxPos);
      TBPosFreqSPEC->setMin(w.idxAff1);
      TBPosFreqSPEC->setEnabled(true);
    }
  }
}

void TFicheOscillo_QL7_001::reculeEchellesFreqSpectre() {
  // The scales that fit the record; the selected ones step down to an offered one.
  MAJNbBalsActifs(*this);
  // Changes the index and presses its button but does not recompute the axis, which is left to the
  // caller. Without buttons nothing tells which scales are offered, so the index stays as it is.
  const auto recule = [](std::int32_t& idx, const std::vector<TSpeedButtonWidget*>& boutons) {
    if (boutons.empty()) return;
    // With buttons 4 and 5 disabled, index 5 steps down to 3. Index 0 ends the search even if its
    // button is disabled, which keeps the index valid.
    idx = std::clamp(idx, 0, static_cast<int>(boutons.size()) - 1);
    while (idx > 0 && !boutons[static_cast<std::size_t>(idx)]->isEnabled()) --idx;
    boutons[static_cast<std::size_t>(idx)]->setDown(true);
  };
  recule(DM1.idxEchFreqSPEC_LIN_Do, SBEchFreqSpecLin);
  recule(DM1.idxEchFreqSPEC_LOG_Do, SBEchFreqSpecLog);
}

void TFicheOscillo_QL7_001::SetTypeEchelleFreqSPEC(int typeEch1) {
  if (EcranO == nullptr) return;
  // Both copies of the type must be set before the calls below, since setEchSpectreX chooses its
  // branch on TypeEchFreqSPEC.
  EcranO->typeEchSPECFreqE = typeEch1;
  TypeEchFreqSPEC = typeEch1;
  if (typeEch1 == 0) setEchSpectreX(DM1.idxEchFreqSPEC_LIN_Do, false, true);
  else fenetreFreqSpectreLog();
  reculeEchellesFreqSpectre();
}

void TFicheOscillo_QL7_001::axeFreqApresResolution() {
  if (EcranO == nullptr) return;
  // The new record's axis; the linear window always goes back round its central frequency,
  // shown on a linear scale only.
  const auto axe = [this] {
    prepareAxeFreqSPEC(DM1, EcranO->nbDivSpec_h);
    fenetreFreqSpectreLin(true, TypeEchFreqSPEC == 0);
    // Keeps the logarithmic quadrant prepared while the linear axis is shown, from the edges last
    // stored in DM1.
    if (TypeEchFreqSPEC == 0) EcranO->PrepareQuadSPECV(DM1.freqSPEC_LOG_Aff1_Do_, DM1.freqSPEC_LOG_Aff2_Do_, 1);
    else fenetreFreqSpectreLog();
  };
  axe();
  // Noted before reculeEchellesFreqSpectre can lower it: going from 6 to 4, for example, makes axe
  // run again, because its first pass used scale 6.
  const int idxLin = DM1.idxEchFreqSPEC_LIN_Do;
  reculeEchellesFreqSpectre();
  // A linear scale the record no longer offers has stepped down: the axis follows the button.
  if (DM1.idxEchFreqSPEC_LIN_Do != idxLin) axe();
  // The time window depends on the record's duration, so it is redone too, at its old position as
  // far as that still fits.
  setEchtSpectre(DM1.idxEchtSpectreDo, false);
}

// PositionFreq1 is a number of divisions on the linear axis and an index on the logarithmic one.
// It is not clamped here: the method relies on the limits that the scale methods gave the track
// bar.
void TFicheOscillo_QL7_001::setPosFrequenceSPEC(int PositionFreq1) {
  if (reglagesEnCours || EcranO == nullptr) return;
  const int nbDivEcran = EcranO->nbDivSpec_h;
  if (TypeEchFreqSPEC == 0) {
    const float hz = DM1.FreqParDivSPEC_LIN_Do;
    DM1.posDivFreqSPEC_LIN_Do = PositionFreq1;
    DM1.freqSPEC_LIN_Aff1_Do = static_cast<float>(PositionFreq1) * hz;
    DM1.freqSPEC_LIN_Aff2_Do = static_cast<float>(PositionFreq1 + nbDivEcran) * hz;
    EcranO->PrepareQuadSPECV(DM1.freqSPEC_LIN_Aff1_Do, DM1.freqSPEC_LIN_Aff2_Do, 0);
  } else {
    DM1.idxFreqSPEC_LOG_Aff1_Do_ = PositionFreq1;
    DM1.freqSPEC_LOG_Aff1_Do_ = static_cast<float>(IndexSpecVersFreq(PositionFreq1));
    // The number of decades stays that of the scale; near the top of the range the end stops at
    // the highest acquired frequency.
    FinFenetreFreqLog(PositionFreq1, DM1.nbDecadesFreqSPEC_OFF_Do_, DM1.freqSPEC_LOG_Acc2_Do_,
                      DM1.idxFreqSPEC_LOG_Aff2_Do_, DM1.freqSPEC_LOG_Aff2_Do_);
    EcranO->PrepareQuadSPECV(DM1.freqSPEC_LOG_Aff1_Do_, DM1.freqSPEC_LOG_Aff2_Do_, 1);
  }
  MAJCourbesGL();
  dessinNormalEcran(true);
}

// Uses maxPosDivFreq_SPEC_LIN, so the linear window must have been computed before. The final
// write to the track bar stays outside BloqueSpectre, as the handler has to act on it.
void TFicheOscillo_QL7_001::centrageFrequenceSpectre() {
  // The logarithmic axis has no centring.
  if (reglagesEnCours || EcranO == nullptr || TypeEchFreqSPEC != 0) return;
  const float hz = DM1.FreqParDivSPEC_LIN_Do;
  int position = 0;
  if (DM1.TypeSpectre == 1) {
    position = PositionCentrageFondamental(DM1.FreqFond, hz, maxPosDivFreq_SPEC_LIN);
  } else {
    const int nb = std::min(DM1.nbVMS, static_cast<int>(DM1.VMS.size()));
    if (nb < 1) return;
    // The grid channel's record; the first one when the grid channel has none (none chosen,
    // or a channel that is off).
    const int c = CanalQuadrilleeSpectrePhys;
    // CnxDansVMS leads from a channel to its record, the reverse of CnxActifsSpectre.
    int r = c >= 0 && c < 4 ? CnxDansVMS[static_cast<std::size_t>(c)] : -1;
    if (r < 0 || r >= nb) r = 0;
    TVoieMesureeSpectre& vms = DM1.VMS[static_cast<std::size_t>(r)];
    const int i = IndicePicMax(vms.SPAmpl, DM1.nbEchDo);
    // The peak's index times the frequency step: index 50 at 10 Hz is 500 Hz. The record keeps the
    // result in freqM.
    vms.freqM = static_cast<float>(i * DM1.pasFDo);
    position = PositionCentragePic(vms.freqM, hz, EcranO->nbDivSpec_h, maxPosDivFreq_SPEC_LIN);
  }
  // The track bar's change applies the new window (the front panel's handler).
  if (TBPosFreqSPEC != nullptr) TBPosFreqSPEC->setPosition(position);
}

void TFicheOscillo_QL7_001::setEchtSpectre(int IdxEchtSpectre1, bool MAJPostCentral) {
  if (EcranO == nullptr) return;
  DM1.idxEchtSpectreDo = IdxEchtSpectre1;
  MAJNbBalsActifs(*this);
  MAJActivationComposantsSpectre(*this);
  // The offered range may have moved (another resolution): its buttons laid out again from its
  // first one, in their two rows.
  if (DM1.modeGeneral == 2 && DM1.ModeSpectre == 1) MAJPositionnementComposantsSpectre(*this);
  // Read again from the record, not from the argument, so a value changed by the calls above would
  // count. An index without a button presses none.
  const int idx = DM1.idxEchtSpectreDo;
  if (idx >= 0 && static_cast<std::size_t>(idx) < SBEchtSpec.size()) SBEchtSpec[static_cast<std::size_t>(idx)]->setDown(true);
  const TFenetreTemps t = FenetreTempsSpectre(EcranO->larGSpec, EcranO->nbDivSpec_h, DM1.tParDivSpecDo,
                                             DM1.dureeSpecDo_, MAJPostCentral, tCentralSpec,
                                             DM1.posDivtSpecDo);
  DM1.echTempsSpecDo = t.echTemps;
  DM1.nbDivtSpecDo = t.nbDiv;
  maxPosDivtSpec = t.maxPos;
  DM1.posDivtSpecDo = t.position;
  DM1.tDebSpecDo = t.tDeb;
  DM1.tFinSpecDo = t.tFin;
  // false selects the time bar's flag, which stays raised to the end of the method.
  BloqueSpectre b(BloqueTB(*this, false));
  PlaceBarreSpectre(TBPosTSpec, 0, t.maxPos, t.position, t.barreActive);
}

void TFicheOscillo_QL7_001::changePostSpec(int PosDivTSpec1) {
  if (reglagesEnCours || EcranO == nullptr) return;
  DM1.posDivtSpecDo = PosDivTSpec1;
  // Position 3 at 0.01 s per division on 10 divisions shows 0.03 s to 0.13 s.
  DM1.tDebSpecDo = static_cast<float>(PosDivTSpec1) * DM1.tParDivSpecDo;
  DM1.tFinSpecDo = static_cast<float>(PosDivTSpec1 + EcranO->nbDivSpec_h) * DM1.tParDivSpecDo;
  MAJCourbesGL();
  dessinNormalEcran(false);
}

void TFicheOscillo_QL7_001::changeTypeSpectre(int TypeSpectre1) {
  // The choice goes into the settings; DM1.TypeSpectre, which centrageFrequenceSpectre reads, is
  // not changed here.
  reglages.optionTypeSpectre = TypeSpectre1;
  if (LPositionFrequence != nullptr) LPositionFrequence->setToolTip(BulleCentrageSpectre(TypeSpectre1));
  // The send button follows the period search button at once.
  PrepareSBEnvoiSpectreGBF();
}

// Counts the channels that have both a spectrum and a displayed signal. None gives ModeSpectre 0,
// the spectrum alone; one or more gives 1, with the signals' strip. The track bars' lower limit,
// the common norm and SSD_ then follow from that choice.
void TFicheOscillo_QL7_001::setModeSpectreAvecSansSIGNAUX(bool dessin) {
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 4;
  nbCourbesSpecD = 0;
  for (int c = 0; c < n; ++c)
    if (CASpectre[static_cast<std::size_t>(c)] && SignauxAffSpec[static_cast<std::size_t>(c)]) ++nbCourbesSpecD;
  const int nbDivV = EcranO != nullptr ? EcranO->nbDivSpec_v : 10;
  const int nbDivVS = EcranO != nullptr ? EcranO->nbDivSpec_vS : 10;
  if (nbCourbesSpecD == 0) {
    DM1.ModeSpectre = 0;
    for (TTrackBarWidget* tb : TBPosition)
      if (tb != nullptr) tb->setMin(-20 * nbDivV);
  } else {
    // The spectrum quadrant is shorter with the signals' strip.
    DM1.ModeSpectre = 1;
    for (TTrackBarWidget* tb : TBPosition) {
      if (tb == nullptr) continue;
      // The position is raised before the minimum, so the bar is not left below it: with nbDivVS
      // at 5, a bar at -200 goes to -100 and then the minimum does.
      tb->setPosition(std::max(-20 * nbDivVS, tb->Position()));
      tb->setMin(-20 * nbDivVS);
    }
  }
  if (SBNormeCOM != nullptr) {
    SBNormeCOM->setEnabled(nbCourbesSpecD > 1);
    SBNormeCOM->setDown(DM1.ModeNormeCourbe == 0);
  }
  DM1.normeCComDo = NormeCommune(DM1.VMS, DM1.nbVMS, CnxActifsSpectre, SignauxAffSpec);
  // At least four entries, so the loop below can write record indexes up to 3. SSD_ goes by
  // record, whereas SignauxAffSpec goes by channel.
  DM1.SSD_.assign(static_cast<std::size_t>(std::max(n, 4)), false);
  for (int i = 0; i < std::min(DM1.nbVMS, 4); ++i) {
    const int c = CnxActifsSpectre[static_cast<std::size_t>(i)];
    if (c >= 0 && c < 4) DM1.SSD_[static_cast<std::size_t>(i)] = SignauxAffSpec[static_cast<std::size_t>(c)];
  }
  MAJCurseurs(false);
  MAJPositionnementComposantsSpectre(*this);
  MAJActivationComposantsSpectre(*this);
  PrepareAffParamEchantillonnage(*this);
  SuitDispositionPanneaux(*this);
  if (dessin) dessinEffacementEcran();
}
