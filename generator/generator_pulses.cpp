// The two modes with few settings: the DC level, and the pulse train (repetition frequency,
// pulse duration and level). Both levels are signed: the top of their bar is +full scale, the
// middle 0 V and the bottom -full scale of the range chosen. A pulse lasts whole microseconds,
// from 1 µs to 5 % of the period and never more than 200 µs.
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"

namespace gbf_impulsions {

// A signed level limited to ±10 V (0 when it is not a number) and the smallest of the three
// ranges that holds it.
double NiveauLimite(long double niveau, int& idx) {
  double v = std::isfinite(static_cast<double>(niveau)) ? static_cast<double>(niveau) : 0.0;
  v = std::clamp(v, -10.0, 10.0);
  idx = 2;
  while (idx > 0 && std::fabs(v) >= 10.00001 * FacteurGamme(idx)) --idx;
  return v;
}

// A signed level's bar position, 0 (+full scale) .. 400 (-full scale).
int PositionNiveau(double v, int idx) {
  return platform::Round32((1 - v / (10 * FacteurGamme(idx))) * 200);
}

long double NiveauDeLaBarre(int position, int idx) {
  return (200 - position) / 200.0L * 10 * FacteurGamme(idx);
}

constexpr double kFreqMaxImpulsions = 210000.0;
constexpr double kHautImpulsions = 199999.999;

}  // namespace gbf_impulsions

// ---- Edits ---------------------------------------------------------------------------------

void TFicheGBF_QL7::EcritEditUContinue(int chiffres) {
  if (QL7 != nullptr)
    EditUContinue->setText(FormateNombre(chiffres, 4, QL7->uContinue[numGBF]) + QStringLiteral("V"));
}

void TFicheGBF_QL7::EcritEditFreqImpulsions() {
  if (const TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr)
    EditFreqImpulsions->setText(FormateNombre(4, 4, i->freq) + QStringLiteral("Hz"));
}

void TFicheGBF_QL7::EcritEditDureeImpulsions() {
  if (const TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr)
    EditDureeImpulsions->setText(QString::number(platform::Round32(i->Duree * 1e6L)) +
                                 QStringLiteral(" µs"));
}

void TFicheGBF_QL7::EcritEditNiveauImpulsions(int chiffres) {
  if (const TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr)
    EditNiveauImpulsions->setText(FormateNombre(chiffres, 4, i->Niveau) + QStringLiteral("V"));
}

// ---- DC level ------------------------------------------------------------------------------

void TFicheGBF_QL7::prepareParametresUCont() {
  if (QL7 == nullptr) return;
  const TBlocageGBF b(*this);
  const int n = numGBF;
  int idx = 2;
  QL7->uContinue[n] = static_cast<float>(gbf_impulsions::NiveauLimite(QL7->uContinue[n], idx));
  QL7->IdxUContinue[n] = idx;
  // The bar's change event does not look at the guard: a new position re-derives the level
  // from it, to the bar's 1/200 of full scale.
  TBUContinue->setValue(gbf_impulsions::PositionNiveau(QL7->uContinue[n], idx));
  SBMultUContinue[static_cast<std::size_t>(idx)]->setDown(true);
  EcritEditUContinue(4);
}

void TFicheGBF_QL7::TBUContinueChange(QObject*) {
  if (QL7 == nullptr) return;
  const int n = numGBF;
  QL7->uContinue[n] = VersSimple(gbf_impulsions::NiveauDeLaBarre(TBUContinue->value(), QL7->IdxUContinue[n]));
  EcritEditUContinue(4);
}

void TFicheGBF_QL7::TBUContinueOnMouseUp(QObject* sender, int bouton) {
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton) return;
  TBUContinueChange(sender);
  Applique();
}

// ---- Pulses --------------------------------------------------------------------------------

void TFicheGBF_QL7::prepareParametresFreqImpulsions() {
  TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr;
  if (i == nullptr) return;
  {
    const TBlocageGBF b(*this);
    QL7->MAJFreqMaxGBF();
    if (!std::isfinite(static_cast<double>(i->freq))) i->freq = 0.1L;
    i->prepareCoFreq(QL7->FreqMaxGBF, static_cast<float>(QL7->tSkipSA), static_cast<float>(QL7->coFreqC));
    const float f = VersSimple(std::max(std::min(i->freq, static_cast<long double>(gbf_impulsions::kFreqMaxImpulsions)), 0.1L));
    i->freq = f;
    i->per = 1.0L / f;
    // The multiplier: never beyond the last button offered, at the top as below it. The scale
    // is the bars' (the unit's frequency factor included: the K4's 0.025), as the bars read it.
    const int dernier = waveforms::DernierIndexOffert(i->nbMultFreq, static_cast<int>(TableMultFreq.size()));
    const long double co = waveforms::CoefficientFrequence(static_cast<float>(QL7->coFreqC));
    i->idxCoFreq = f >= gbf_impulsions::kHautImpulsions
                       ? dernier
                       : waveforms::ChoisitIndexMultiplicateur(TableMultFreq, i->nbMultFreq, VersSimple(f / 200.0L / co));
    i->coFreq = TableMultFreq[static_cast<std::size_t>(i->idxCoFreq)];
    i->valF200 = i->freq / i->coFreq / co;
    PlaceBarresFrequence(*TBFreqImpulsionsGros, *TBFreqImpulsionsFin, i->valF200);
    if (i->idxCoFreq < static_cast<int>(SBMultFreqImpulsions.size()))
      SBMultFreqImpulsions[static_cast<std::size_t>(i->idxCoFreq)]->setDown(true);
  }
  prepareParametresDureeImpulsions();
  const TBlocageGBF b(*this);
  EcritEditFreqImpulsions();
}

void TFicheGBF_QL7::prepareParametresDureeImpulsions() {
  TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr;
  if (i == nullptr) return;
  const TBlocageGBF b(*this);
  // 5 % of the period in whole microseconds, from the period's whole microseconds: 50 µs
  // gives 2.5, which rounds half to even to 2 (the same product in binary floating point lies
  // just above 2.5).
  const double per = std::isfinite(static_cast<double>(i->per)) && i->per > 0 ? static_cast<double>(i->per) : 1.0;
  const std::int64_t perUs = platform::Round(std::min(per, 1e6) * 1e6);
  const std::int64_t cUs = std::clamp<std::int64_t>(platform::Round(perUs * 5 / 100.0L), 1, 200);
  const int minimum = -static_cast<int>(cUs);
  if (TBDureeImpulsions->value() < minimum) TBDureeImpulsions->setValue(minimum);
  if (cUs >= 2) {
    TBDureeImpulsions->setMinimum(minimum);
    TBDureeImpulsions->setTickInterval(minimum < -100 ? 20 : (minimum < -20 ? 5 : 1));
    TBDureeImpulsions->setEnabled(true);
  } else {
    TBDureeImpulsions->setEnabled(false);
    TBDureeImpulsions->setMinimum(-2);
    TBDureeImpulsions->setTickInterval(1);
  }
  const double c = static_cast<double>(cUs) * 1e-6;
  double d = std::isfinite(static_cast<double>(i->Duree)) ? static_cast<double>(i->Duree) : 1e-6;
  i->Duree = VersSimple(std::max(1e-6, std::min(c, d)));
  TBDureeImpulsions->setValue(-platform::Round32(i->Duree * 1e6L));
  EcritEditDureeImpulsions();
  // A longer duration asked for (typed, or left by a higher frequency) is held at the limit:
  // the caption beside the value says it is the maximum.
  dureeImpulsionsAuMaximum = d >= c;
  MAJLegendeDureeImpulsions();
}

void TFicheGBF_QL7::prepareParametresNiveauImpulsions() {
  TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr;
  if (i == nullptr) return;
  const TBlocageGBF b(*this);
  int idx = 2;
  i->Niveau = gbf_impulsions::NiveauLimite(i->Niveau, idx);
  i->idxCoAmpl = idx;
  SBMultNiveauImpulsions[static_cast<std::size_t>(idx)]->setDown(true);
  TBNiveauImpulsionsX->setValue(gbf_impulsions::PositionNiveau(static_cast<double>(i->Niveau), idx));
  EcritEditNiveauImpulsions(3);
}

void TFicheGBF_QL7::TBFreqImpulsionsGrosChange(QObject* sender) {
  if (bloqueReglages) return;
  TuImpulsion* i = QL7 != nullptr ? QL7->uImp[numGBF].get() : nullptr;
  if (i == nullptr) return;
  if (sender == TBFreqImpulsionsGros || sender == TBFreqImpulsionsFin) {
    FrequenceDesBarres(*i, QL7->coFreqC, TBFreqImpulsionsGros->value(), TBFreqImpulsionsFin->value(), PlafondBarres());
    EcritEditFreqImpulsions();
  } else if (sender == TBDureeImpulsions) {
    i->Duree = -TBDureeImpulsions->value() * 1e-6L;
    EcritEditDureeImpulsions();
  } else if (sender == TBNiveauImpulsionsX) {
    i->Niveau = gbf_impulsions::NiveauDeLaBarre(TBNiveauImpulsionsX->value(), i->idxCoAmpl);
    EcritEditNiveauImpulsions(4);
  }
}

void TFicheGBF_QL7::TBImpulsionsOnMouseUp(QObject* sender, int bouton) {
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton || bloqueReglages) return;
  TBFreqImpulsionsGrosChange(sender);
  if (sender == TBFreqImpulsionsGros || sender == TBFreqImpulsionsFin) prepareParametresDureeImpulsions();
  if (sender == TBNiveauImpulsionsX) EcritEditNiveauImpulsions(3);
  Applique();
}

// ---- Range and multiplier buttons of the DC level and the pulses ---------------------------

namespace gbf_impulsions {

// DC range (1000..1002), pulse multiplier (1100..1105) and pulse level range (1200..1202).
// False for any other code.
bool ActionContinuImpulsions(TFicheGBF_QL7& f, int code) {
  TCentrale* u = f.QL7;
  if (u == nullptr) return false;
  const int n = f.numGBF;
  if (code >= 1000 && code <= 1002) {
    u->IdxUContinue[n] = code - 1000;
    u->uContinue[n] = VersSimple(NiveauDeLaBarre(f.TBUContinue->value(), u->IdxUContinue[n]));
    f.EcritEditUContinue(3);
    return true;
  }
  TuImpulsion* i = u->uImp[n].get();
  if (i == nullptr) return false;
  if (code >= 1100 && code <= 1105) {
    i->idxCoFreq = code - 1100;
    FrequenceDesBarres(*i, u->coFreqC, f.TBFreqImpulsionsGros->value(), f.TBFreqImpulsionsFin->value(),
                       f.PlafondBarres());
    f.EcritEditFreqImpulsions();
    f.prepareParametresDureeImpulsions();
    return true;
  }
  if (code >= 1200 && code <= 1202) {
    i->idxCoAmpl = code - 1200;
    i->Niveau = NiveauDeLaBarre(f.TBNiveauImpulsionsX->value(), i->idxCoAmpl);
    f.EcritEditNiveauImpulsions(3);
    return true;
  }
  return false;
}

}  // namespace gbf_impulsions

// ---- Handlers and ranges of the carrier, deviation, DC and pulse bars -----------------------

void TFicheGBF_QL7::RelieGestionnairesValeurs() {
  const auto relache = [](auto gestionnaire) {
    return [gestionnaire](QObject* s) { gestionnaire(s, static_cast<TTrackBarWidget*>(s)->BoutonRelache); };
  };
  for (TTrackBarWidget* tb : {TBFreqPorGros, TBFreqPorFin, TBAmplPor}) {
    tb->OnChange = [this](QObject* s) { TBFreqPorGrosChange(s); };
    tb->OnMouseUp = relache([this](QObject* s, int b) { TBPorteuseOnMouseUp(s, b); });
  }
  TBExcMFX->OnChange = [this](QObject* s) { TBExcMFXChange(s); };
  TBExcMFX->OnMouseUp = relache([this](QObject* s, int b) { TBExcMFOnMouseUp(s, b); });
  TBUContinue->OnChange = [this](QObject* s) { TBUContinueChange(s); };
  TBUContinue->OnMouseUp = relache([this](QObject* s, int b) { TBUContinueOnMouseUp(s, b); });
  for (TTrackBarWidget* tb : {TBFreqImpulsionsGros, TBFreqImpulsionsFin, TBDureeImpulsions, TBNiveauImpulsionsX}) {
    tb->OnChange = [this](QObject* s) { TBFreqImpulsionsGrosChange(s); };
    tb->OnMouseUp = relache([this](QObject* s, int b) { TBImpulsionsOnMouseUp(s, b); });
  }
  struct Barre {
    TTrackBarWidget* tb;
    int min, max, page, graduation;
  };
  const TBlocageGBF b(*this);
  for (const Barre& r : {Barre{TBFreqPorGros, 4, 40, 4, 4}, Barre{TBFreqPorFin, -100, 100, 10, 10},
                         Barre{TBAmplPor, 0, 200, 10, 20}, Barre{TBExcMFX, 0, 200, 20, 20},
                         Barre{TBUContinue, 0, 400, 10, 20}, Barre{TBFreqImpulsionsGros, 4, 40, 4, 4},
                         Barre{TBFreqImpulsionsFin, -100, 100, 10, 10},
                         Barre{TBDureeImpulsions, -200, -1, 10, 20},
                         Barre{TBNiveauImpulsionsX, 0, 400, 10, 20}}) {
    r.tb->setRange(r.min, r.max);
    r.tb->setPageSize(r.page);
    r.tb->setFrequency(r.graduation);
  }
  RelieSaisie();
}
