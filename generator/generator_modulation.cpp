// The carrier of AM and FM: its frequency (coarse and fine bars times a multiplier), its
// amplitude in three ranges, and in FM the frequency deviation per volt of modulating signal,
// a share of a tenth of the carrier frequency set by its own bar. The bars' change events
// update the carrier and its edits only; the release applies.
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"

namespace gbf_modulation {

// The carrier's highest amplitude: 10 V, or less on a unit that cannot emit that much.
double AmplitudeMax(const TCentrale& u) {
  return u.maxUSA > 0 ? std::min(10.0, static_cast<double>(u.maxUSA)) : 10.0;
}

}  // namespace gbf_modulation


// ---- Edits ---------------------------------------------------------------------------------

void TFicheGBF_QL7::EcritEditFreqPor() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr)
    EditFreqPor->setText(FormateNombre(4, 4, p->freq) + QStringLiteral("Hz"));
}

void TFicheGBF_QL7::EcritEditAmplPor() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr)
    EditAmplPor->setText(FormateNombre(3, 4, p->Ampl) + QStringLiteral("V"));
}

void TFicheGBF_QL7::afficheExcMF() {
  if (const TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr) {
    const bool ancien = bloqueChangeEdit;
    bloqueChangeEdit = true;
    EditExcMFX->setText(FormateNombre(4, 4, p->ExcursionMFX));
    bloqueChangeEdit = ancien;
  }
}

void TFicheGBF_QL7::ExcursionDeLaBarre() {
  TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr;
  if (p == nullptr) return;
  p->ExcursionMFX = VersSimple(TBExcMFX->value() / 200.0L * 0.1L * p->freq);
  afficheExcMF();
}

// ---- Controls from the carrier -------------------------------------------------------------

void TFicheGBF_QL7::prepareParametresFreqPor() {
  TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr;
  if (p == nullptr) return;
  {
    const TBlocageGBF b(*this);
    QL7->MAJFreqMaxGBF();
    if (!std::isfinite(static_cast<double>(p->freq))) p->freq = 0.1L;
    // No square fit for the carrier: no output step is passed.
    p->prepareCoFreq(QL7->FreqMaxGBF, 0.0f, static_cast<float>(QL7->coFreqC));
    PlaceBarresFrequence(*TBFreqPorGros, *TBFreqPorFin, p->valF200);
    if (p->idxCoFreq >= 0 && p->idxCoFreq < static_cast<int>(SBMultFreqPor.size()))
      SBMultFreqPor[static_cast<std::size_t>(p->idxCoFreq)]->setDown(true);
    EcritEditFreqPor();
  }
}

void TFicheGBF_QL7::prepareParametresAmplPor() {
  TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  double a = std::isfinite(static_cast<double>(p->Ampl)) ? static_cast<double>(p->Ampl) : 0.0;
  a = std::clamp(a, 0.0, gbf_modulation::AmplitudeMax(*QL7));
  p->Ampl = a;
  const int idx = GammeContenant(a);
  p->idxCoAmpl = idx;
  SBMultAmplPor[static_cast<std::size_t>(idx)]->setDown(true);
  TBAmplPor->setValue(platform::Round32((1 - a / (10 * FacteurGamme(idx))) * 200));
  EcritEditAmplPor();
}

void TFicheGBF_QL7::prepareparametresExcMFX() {
  TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr;
  if (p == nullptr) return;
  const TBlocageGBF b(*this);
  const double f = static_cast<double>(p->freq);
  double e = std::isfinite(static_cast<double>(p->ExcursionMFX)) ? p->ExcursionMFX : 0.0;
  e = std::max(std::min(0.1 * f, e), 0.0);
  p->ExcursionMFX = static_cast<float>(e);
  const int Q = f > 0 && std::isfinite(f) ? platform::Round32(p->ExcursionMFX * 2000.0 / f) : 0;
  // The bar's change event does not look at the guard: a new position re-derives the deviation
  // from it, rounded to the bar's steps.
  TBExcMFX->setValue(Q);
  afficheExcMF();
}

// ---- Carrier from the controls -------------------------------------------------------------

void TFicheGBF_QL7::TBFreqPorGrosChange(QObject* sender) {
  if (bloqueReglages) return;
  TuPer* p = QL7 != nullptr ? QL7->uPorteuse[numGBF].get() : nullptr;
  if (p == nullptr) return;
  if (sender == TBFreqPorGros || sender == TBFreqPorFin) {
    FrequenceDesBarres(*p, QL7->coFreqC, TBFreqPorGros->value(), TBFreqPorFin->value(), PlafondBarres());
    EcritEditFreqPor();
    ExcursionDeLaBarre();
  } else if (sender == TBAmplPor) {
    p->Ampl = std::min<long double>((200 - TBAmplPor->value()) / 200.0L * 10 * FacteurGamme(p->idxCoAmpl),
                                    gbf_modulation::AmplitudeMax(*QL7));
    EcritEditAmplPor();
  }
}

void TFicheGBF_QL7::TBPorteuseOnMouseUp(QObject* sender, int bouton) {
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton || bloqueReglages) return;
  TBFreqPorGrosChange(sender);
  Applique();
}

void TFicheGBF_QL7::TBExcMFXChange(QObject*) { ExcursionDeLaBarre(); }

void TFicheGBF_QL7::TBExcMFOnMouseUp(QObject* sender, int bouton) {
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton) return;
  ExcursionDeLaBarre();
  Applique();
}

// ---- Multiplier and range buttons of the carrier -------------------------------------------

namespace gbf_modulation {

// Carrier multiplier (800..805) and carrier amplitude range (900..902). False for any other code.
bool ActionPorteuse(TFicheGBF_QL7& f, int code) {
  TCentrale* u = f.QL7;
  TuPer* p = u != nullptr ? u->uPorteuse[f.numGBF].get() : nullptr;
  if (p == nullptr) return false;
  if (code >= 800 && code <= 805) {
    p->idxCoFreq = code - 800;
    p->coFreq = TableMultFreq[static_cast<std::size_t>(p->idxCoFreq)];
    // On the bars' scale, the unit's frequency factor included (the K4's 0.025).
    p->freq = p->valF200 * static_cast<long double>(waveforms::CoefficientFrequence(static_cast<float>(u->coFreqC))) *
              p->coFreq;
    PlafonneFrequence(*p, f.PlafondBarres());
    p->per = 1 / p->freq;
    f.EcritEditFreqPor();
    f.ExcursionDeLaBarre();
    return true;
  }
  if (code >= 900 && code <= 902) {
    p->idxCoAmpl = code - 900;
    p->Ampl = std::min<long double>((200 - f.TBAmplPor->value()) / 200.0L * 10 * FacteurGamme(p->idxCoAmpl),
                                    AmplitudeMax(*u));
    f.EcritEditAmplPor();
    f.ExcursionDeLaBarre();
    return true;
  }
  return false;
}

}  // namespace gbf_modulation
