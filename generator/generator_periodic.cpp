// The periodic panel: shape, frequency, amplitude, offset, duty cycle and phase of the output's
// periodic signal (the signal of the periodic mode and the modulating signal of AM and FM).
// Every value is limited before it reaches a track bar; the bars' change events update the
// waveform and its edit only, the release applies.
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"

namespace {

// The phase brought into 0 .. 2π as adding or subtracting whole turns would bring it, in one
// step whatever its size; a phase that is not a number becomes 0.
long double PhaseRepliee(long double phi) {
  constexpr long double tour = 2 * M_PIl;
  // An infinite phase also ends here, so the calls to fmod below get a finite argument.
  if (!std::isfinite(static_cast<double>(phi))) return 0;
  if (phi > tour) {
    const long double r = std::fmod(phi, tour);
    // Whole turns above 2π stay at 2π and do not fall to 0, as repeated subtraction would stop at
    // the top of the range: 4π gives 2π, 5π gives π.
    return r == 0 ? tour : r;
  }
  if (phi < 0) {
    long double r = std::fmod(phi, tour);
    if (r < 0) r += tour;
    // fmod keeps the sign of phi, so −π/2 becomes 3π/2 once a turn is added. A tiny negative phase
    // can round up to a full turn in that sum and is then returned as 0.
    return r >= tour ? 0 : r;
  }
  return phi;
}

// A phase as a multiple of π, with its caption in the Symbol font's encoding, where the letter p
// is π.
struct TPhaseNotable {
  float multiple;
  const char* texte;
};
// Neighbours are at least 1/12 apart, far more than the 0.005 tolerance in PrepareEditPhi, so one
// entry at most can match.
constexpr TPhaseNotable kPhasesNotables[] = {
    {0.0f, "0"},          {0.25f, "p/4"},      {1.0f / 3, "p/3"}, {0.5f, "p/2"},  {2.0f / 3, "2p/3"},
    {0.75f, "3p/4"},      {1.0f, "p"},         {1.25f, "5p/4"},   {4.0f / 3, "4p/3"}, {1.5f, "3p/2"},
    {5.0f / 3, "5p/3"},   {1.75f, "7p/4"},     {2.0f, "2p"}};

}  // namespace

// ---- Edits ---------------------------------------------------------------------------------

void TFicheGBF_QL7::EcritEditFreq() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr)
    EditFreq->setText(FormateNombre(4, 4, p->freq) + QStringLiteral("Hz"));
}

void TFicheGBF_QL7::EcritEditAmpl() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr)
    EditAmpl->setText(FormateNombre(3, 4, p->Ampl) + QStringLiteral("V"));
}

void TFicheGBF_QL7::EcritEditCC() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr)
    EditCC->setText(FormateNombre(3, 4, p->CC) + QStringLiteral("V"));
}

void TFicheGBF_QL7::EcritEditRC(int chiffres) {
  // RC is a fraction shown as a percentage. Callers ask for 4 digits while the bar moves and for 3
  // after the mouse release.
  if (const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr)
    EditRappCycl->setText(FormateNombre(chiffres, 0, p->RC * 100) + QStringLiteral("%"));
}

// phi1 is in radians: 1.575 is about 0.501 times π and shows as π/2. Only the text snaps to the
// named phase; the waveform keeps its own value.
void TFicheGBF_QL7::PrepareEditPhi(TEditPm* edit1, float phi1) {
  const float a = VersSimple(static_cast<long double>(phi1) / M_PIl);
  QString texte;
  for (const TPhaseNotable& n : kPhasesNotables) {
    if (std::fabs(a - n.multiple) < 0.005f) {
      texte = QString::fromLatin1(n.texte);
      break;
    }
  }
  if (texte.isEmpty()) texte = FormeGenerale(a, 3, 0) + QStringLiteral("p");
  // The flag is saved and put back, not simply cleared, so that a caller which had already raised
  // it finds it still raised.
  const bool ancien = bloqueChangeEdit;
  bloqueChangeEdit = true;
  edit1->setText(platform::SymbolToUnicode(texte));
  bloqueChangeEdit = ancien;
}

// ---- Controls from the waveform ------------------------------------------------------------

void TFicheGBF_QL7::prepareForme() {
  const TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  TSpeedButtonWidget* const formes[] = {SBSignalSinus, SBSignalDents, SBSignalCreneaux, SBSIGNALCompose};
  // The clamp protects the array index only; forme itself is left as it is.
  formes[std::clamp(p->forme, 0, 3)]->setDown(true);
}

void TFicheGBF_QL7::prepareParametresFreq() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  // This comes first because prepareCoFreq takes FreqMaxGBF; valF200 and idxCoFreq are in turn
  // read only after prepareCoFreq has run.
  QL7->MAJFreqMaxGBF();
  p->prepareCoFreq(QL7->FreqMaxGBF, static_cast<float>(QL7->tSkipSA), static_cast<float>(QL7->coFreqC));
  PlaceBarresFrequence(*TBFreqGros, *TBFreqFin, p->valF200);
  if (p->idxCoFreq >= 0 && p->idxCoFreq < static_cast<int>(SBMultFreq.size()))
    SBMultFreq[static_cast<std::size_t>(p->idxCoFreq)]->setDown(true);
  EcritEditFreq();
}

void TFicheGBF_QL7::prepareParametresAmpl() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  // The guard keeps TBFreqGrosChange from writing the rounded bar position back into the waveform:
  // 3.33 V puts the bar at 133, which would read back as 3.35 V.
  const TBlocageGBF b(*this);
  double a = std::isfinite(static_cast<double>(p->Ampl)) ? static_cast<double>(p->Ampl) : 0.0;
  a = std::clamp(a, 0.0, 10.0);
  p->Ampl = a;
  p->idxCoAmpl = GammeContenant(a);
  SBMultAmpl[static_cast<std::size_t>(p->idxCoAmpl)]->setDown(true);
  // Position 0 is full scale and 200 is 0 V: an amplitude of 0.5 V takes the 1 V range and
  // position 100.
  TBAmplX->setValue(platform::Round32((1 - a / (10 * FacteurGamme(p->idxCoAmpl))) * 200));
  ExcursionDeLaBarre();
  EcritEditAmpl();
}

void TFicheGBF_QL7::prepareParametresCC() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  double cc = std::isfinite(static_cast<double>(p->CC)) ? static_cast<double>(p->CC) : 0.0;
  cc = std::clamp(cc, -10.0, 10.0);
  p->CC = cc;
  p->IdxCoCC = GammeContenant(cc);
  SBMultCC[static_cast<std::size_t>(p->IdxCoCC)]->setDown(true);
  // The offset is signed, so 0 V sits at 100: 2.5 V takes the 10 V range at 75, and −0.05 V the
  // 0.1 V range at 150.
  TBCCX->setValue(platform::Round32((1 - cc / (10 * FacteurGamme(p->IdxCoCC))) * 100));
  EcritEditCC();
}

void TFicheGBF_QL7::prepareParametresRC() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  double rc = std::isfinite(static_cast<double>(p->RC)) ? static_cast<double>(p->RC) : 0.5;
  rc = std::clamp(rc, 0.0, 1.0);
  p->RC = rc;
  // The bar runs downwards in steps of 0.1 %: a duty cycle of 0.25 stands at 750.
  TBRappCycl->setValue(1000 - platform::Round32(1000 * rc));
  EcritEditRC(4);
}

void TFicheGBF_QL7::prepareParametresPhi() {
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  // Folding first keeps the position within 0 to 20000: π/2 stands at 15000, and −π/2, folded to
  // 3π/2, at 5000.
  p->phi = PhaseRepliee(p->phi);
  TBPhase->setValue(20000 - platform::Round32(static_cast<double>(p->phi * 20000 / (2 * M_PIl))));
  PrepareEditPhi(EditPhase, static_cast<float>(p->phi));
}

// ---- Waveform from the controls ------------------------------------------------------------

long double TFicheGBF_QL7::PlafondBarres() {
  // FrequenceDesBarres takes a ceiling of 0 as no limit.
  if (QL7 == nullptr) return 0;
  QL7->MAJFreqMaxGBF();
  return FrequenceMaxBarres(QL7->FreqMaxGBF);
}

// Besides the change events, TBOnMouseUp and TBAmplXKeyDown call this directly, to read the bar
// again before they send the signal out.
void TFicheGBF_QL7::TBFreqGrosChange(QObject* sender) {
  if (bloqueReglages) return;
  // The harmonic bars get the event first; true means it was theirs and nothing is left to do
  // here.
  if (TBHarmoniqueChange(sender, false)) return;
  TuPer* p = QL7 != nullptr ? QL7->uPer[numGBF].get() : nullptr;
  if (p == nullptr) return;
  if (sender == TBFreqGros || sender == TBFreqFin) {
    // Coarse 24 and fine 0 give 100 on the 200 scale, hence 1000 Hz with the ×10 multiplier and a
    // unit factor of 1.
    FrequenceDesBarres(*p, QL7->coFreqC, TBFreqGros->value(), TBFreqFin->value(), PlafondBarres());
    // A square's period falls on the output's sample step.
    if (p->forme == TuPer::kCreneau) p->ajustePerSurtSkip(QL7->tSkipSA);
    EcritEditFreq();
  } else if (sender == TBAmplX) {
    // Inverse of the placement in prepareParametresAmpl, within the range already chosen: position
    // 150 in the 1 V range gives 0.25 V.
    p->Ampl = (200 - TBAmplX->value()) / 200.0L * 10 * FacteurGamme(p->idxCoAmpl);
    if (QL7->maxUSA > 0) p->Ampl = std::min<long double>(p->Ampl, QL7->maxUSA);
    EcritEditAmpl();
    ExcursionDeLaBarre();
  } else if (sender == TBCCX) {
    p->CC = (100 - TBCCX->value()) / 100.0L * 10 * FacteurGamme(p->IdxCoCC);
    EcritEditCC();
  } else if (sender == TBRappCycl) {
    p->RC = (1000 - TBRappCycl->value()) / 1000.0L;
    EcritEditRC(4);
  } else if (sender == TBPhase) {
    // Position 0 gives 2π and 20000 gives 0, so the result needs no folding between those ends.
    p->phi = (20000 - TBPhase->value()) * 2 * M_PIl / 20000;
    PrepareEditPhi(EditPhase, static_cast<float>(p->phi));
  }
}

void TFicheGBF_QL7::TBOnMouseUp(QObject* sender, int bouton) {
  // While this holds, the release is dropped whole, the right button's help included.
  if (Hote().MAJEmissionEnCours()) return;
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton || bloqueReglages) return;
  if (!TBHarmoniqueChange(sender, true)) TBFreqGrosChange(sender);
  // This must follow TBFreqGrosChange, which has just written the same edit with 4 digits.
  if (sender == TBRappCycl) EcritEditRC(3);
  Applique();
}

void TFicheGBF_QL7::TBAmplXKeyDown(QObject* sender, int touche) {
  if (touche != Qt::Key_PageUp && touche != Qt::Key_PageDown && touche != Qt::Key_Up &&
      touche != Qt::Key_Down)
    return;
  if (bloqueReglages) return;
  // A key move has no mouse release to apply it, so the waveform is updated, sent and stored from
  // here.
  TBFreqGrosChange(sender);
  Hote().MAJEmission(16);
  MemoriserReglagesGBF();
}

// ---- Tag-coded buttons of the periodic panel -----------------------------------------------

namespace gbf_periodique {

// Shape (100..103), frequency multiplier (200..205), amplitude range (300..302), offset range
// (400..402), phase (500..504). False for any other code.
bool ActionPeriodique(TFicheGBF_QL7& f, int code) {
  TCentrale* u = f.QL7;
  TuPer* p = u != nullptr ? u->uPer[f.numGBF].get() : nullptr;
  if (p == nullptr) return false;
  if (code >= 100 && code <= 103) {
    p->forme = code - 100;
    if (p->forme == TuPer::kCreneau) {
      // The period is taken afresh from the frequency, so the fit to the sample step does not
      // start from a period left by an earlier setting.
      p->per = 1 / p->freq;
      p->ajustePerSurtSkip(u->tSkipSA);
      f.EcritEditFreq();
    }
    f.PCUper->setTabVisible(f.PCUper->indexOf(f.TSFormes), p->forme == TuPer::kComposee);
    f.GBrappCycl->setEnabled(p->forme == TuPer::kTriangle || p->forme == TuPer::kCreneau);
    f.GBPhase->setEnabled(p->forme != TuPer::kComposee);
    f.AjusteClientAuMode();
    return true;
  }
  if (code >= 200 && code <= 205) {
    // The index is set before FrequenceDesBarres reads it. The bars stay where they are: at 100 on
    // the scale, code 203 gives 1 kHz and code 204 10 kHz with a unit factor of 1.
    p->idxCoFreq = code - 200;
    FrequenceDesBarres(*p, u->coFreqC, f.TBFreqGros->value(), f.TBFreqFin->value(), f.PlafondBarres());
    if (p->forme == TuPer::kCreneau) p->ajustePerSurtSkip(u->tSkipSA);
    f.EcritEditFreq();
    return true;
  }
  if (code >= 300 && code <= 302) {
    // The bar keeps its position and the voltage follows the range: position 100 gives 5 V, 0.5 V
    // or 0.05 V, before the unit's limit.
    p->idxCoAmpl = code - 300;
    p->Ampl = (200 - f.TBAmplX->value()) / 200.0L * 10 * FacteurGamme(p->idxCoAmpl);
    // As on the bar: never more than the unit can emit.
    if (u->maxUSA > 0) p->Ampl = std::min<long double>(p->Ampl, u->maxUSA);
    f.EcritEditAmpl();
    return true;
  }
  if (code >= 400 && code <= 402) {
    p->IdxCoCC = code - 400;
    p->CC = (100 - f.TBCCX->value()) / 100.0L * 10 * FacteurGamme(p->IdxCoCC);
    f.EcritEditCC();
    return true;
  }
  if (code >= 500 && code <= 504) {
    // Codes 500 to 504 give positions 20000 down to 0, a quarter turn apart: 501 gives 15000,
    // which is π/2. No guard is raised, since the change event has to get through.
    f.TBPhase->setValue(2520000 - 5000 * code);  // its change event sets the phase
    return true;
  }
  return false;
}

}  // namespace gbf_periodique
