// The burst panel: the carrier's frequency and amplitude on upright bars, the repetition period
// Ts on two horizontal bars within the limits the output memory allows, and the burst length
// dragged on the sketch. The length is kept as a share of the period (dSurp), so a new period
// or frequency leaves that share as it was.
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "generator/generator_ranges.h"
#include "generator/generator_window.h"
#include "platform/numerics.h"

namespace {

// Powers of ten tried to bring the longest period to at least 10 steps of its bar: enough for
// any period the output memory gives (at least 1e-30 s).
constexpr int kPuissancesDixMax = 30;

// A period as a bar position, inside what an int holds.
int PositionBarre(double v) {
  if (!std::isfinite(v)) return 0;
  return platform::Round32(std::clamp(v, -1e9, 1e9));
}

}  // namespace

void TFicheGBF_QL7::EcritEditFreqSalve() {
  if (const TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr)
    EditFreqSalve->setText(FormateNombre(4, 4, s->freq) + QStringLiteral("Hz"));
}

void TFicheGBF_QL7::EcritEditAmplSalve() {
  if (const TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr)
    EditAmplSalve->setText(FormateNombre(3, 4, s->Ampl) + QStringLiteral("V"));
}

void TFicheGBF_QL7::AfficheValSalve() {
  if (const TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr)
    EditPerSalveX->setText(FormateNombre(4, 4, s->periode) + QStringLiteral("s"));
}

// ---- Frequency and amplitude --------------------------------------------------------------------

void TFicheGBF_QL7::prepareParametresFreqSalve(TCentrale* centrale1) {
  TuSalve* s = centrale1 != nullptr ? centrale1->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const TBlocageGBF b(*this);
  centrale1->MAJFreqMaxGBF();
  s->prepareCoFreq(centrale1->FreqMaxGBF, static_cast<float>(centrale1->tSkipSA),
                   static_cast<float>(centrale1->coFreqC));
  // The multiplier never beyond the last button offered (at the top of the range the waveform
  // takes the fourth whatever is offered).
  const int dernier = waveforms::DernierIndexOffert(
      std::min<int>(s->nbMultFreqPor, static_cast<int>(SBMultFreqSalve.size())),
      static_cast<int>(TableMultFreqSalve.size()));
  if (s->idxCoFreq > dernier) {
    s->idxCoFreq = dernier;
    s->coFreq = TableMultFreqSalve[static_cast<std::size_t>(dernier)];
    s->ValF200 = s->freq / s->coFreq / waveforms::CoefficientFrequence(static_cast<float>(centrale1->coFreqC));
  }
  TBFreqSalveGros->setValue(PositionBarre(44 - s->ValF200 / 5));
  const int G = TBFreqSalveGros->value();
  TBFreqSalveFin->setValue(PositionBarre((220 - 5.0 * G - s->ValF200) * 10));
  if (s->idxCoFreq >= 0 && s->idxCoFreq < static_cast<int>(SBMultFreqSalve.size()))
    SBMultFreqSalve[static_cast<std::size_t>(s->idxCoFreq)]->setDown(true);
  EcritEditFreqSalve();
}

void TFicheGBF_QL7::prepareParametresAmplSalve() {
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const TBlocageGBF b(*this);
  s->Ampl = std::isfinite(s->Ampl) ? std::clamp(s->Ampl, 0.0, 10.0) : 0.0;
  s->idxCoAmpl = 2;
  while (s->idxCoAmpl > 0 && s->Ampl >= 10.00001 * FacteurGamme(s->idxCoAmpl)) --s->idxCoAmpl;
  SBMultAmplSalve[static_cast<std::size_t>(s->idxCoAmpl)]->setDown(true);
  TBAmplSalve->setValue(platform::Round32((1 - s->Ampl / (10 * FacteurGamme(s->idxCoAmpl))) * 200));
  EcritEditAmplSalve();
}

// ---- Period --------------------------------------------------------------------------------------

void TFicheGBF_QL7::SetPeriodeMaxMinSalves() {
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  s->setPeriodeMaxMinSalve(QL7->taRAMEmiMaxSA[numGBF], QL7->coCalculSalve);
  LabelMinPerSalveX->setText(FormateNombre(4, 4, s->periodeMin) + QStringLiteral("s"));
  LabelMaxPerSalve->setText(FormateNombre(4, 4, s->periodeMax) + QStringLiteral("s"));
  LabelMinPerSalveX->adjustSize();
  LabelMaxPerSalve->adjustSize();
  // An output without memory gives no longest period: the scale stays at 1 instead of
  // growing for ever.
  s->diviPer = 1.0f;
  for (int k = 0; k < kPuissancesDixMax && s->periodeMax > 0.0f &&
                  static_cast<long double>(s->periodeMax) * s->diviPer < 10.0L;
       ++k)
    s->diviPer *= 10.0f;
  const TBlocageGBF b(*this);
  // Positions kept inside what a bar holds, whatever the carrier's period.
  const auto position = [](double x) { return platform::Trunc32(std::isfinite(x) ? std::clamp(x, -1e9, 1e9) : 0.0); };
  const int max = position(static_cast<double>(s->periodeMax) * s->diviPer);
  const int min = position(static_cast<double>(s->periodeMin) * 0.9999999999 * s->diviPer) + 1;
  TBPerSalveGrosX->setMaximum(std::max(max, 0));
  TBPerSalveGrosX->setMinimum(std::min(min, TBPerSalveGrosX->maximum()));
}

namespace {

// The period brought into the burst's limits; without a longest period (no output memory) it
// stays at the shortest.
void LimitePeriode(TuSalve& s) {
  if (!(s.periodeMax > 0.0f) || !std::isfinite(s.periode)) {
    s.periode = s.periodeMin;
    return;
  }
  s.periode = std::min<double>(std::max<double>(s.periode, s.periodeMin), s.periodeMax);
}

// The burst length from its share of the period, and the whole carrier periods in it.
void DureeDeLaPart(TuSalve& s) {
  s.duree = s.periode * s.dSurp;
  const double nb = s.perPor > 0 ? s.duree / s.perPor : 1.0;
  s.nbPerPor = std::max(1, std::isfinite(nb) && nb < 2e9 ? platform::Round32(nb) : 1);
}

}  // namespace

void TFicheGBF_QL7::PrepareParametresPeriodeSalve() {
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const TBlocageGBF b(*this);
  QL7->PrepareParametresPeriode_Salve(numGBF);
  SetPeriodeMaxMinSalves();
  if (!(s->periodeMax > 0.0f)) LimitePeriode(*s);
  const double pd = s->periode * s->diviPer;
  const int v = PositionBarre(pd);
  const int mini = TBPerSalveGrosX->minimum(), maxi = TBPerSalveGrosX->maximum();
  if (v < mini) {
    TBPerSalveGrosX->setValue(mini);
    TBPerSalveFin->setValue(PositionBarre((pd - mini) * 100));
  } else if (v > maxi) {
    TBPerSalveGrosX->setValue(maxi);
    TBPerSalveFin->setValue(PositionBarre((pd - maxi) * 100));
  } else {
    TBPerSalveGrosX->setValue(v);
    TBPerSalveFin->setValue(0);
  }
  AfficheValSalve();
  RedessineReglageSalve();
}

namespace {

// After a new carrier frequency: the limits again, the period inside them, the length from its
// share, the coarse bar on the period (set by program), and the sketch with the length that
// the period brought into its limits gives.
void MiseAJourSalve(TFicheGBF_QL7& f, TuSalve& s) {
  f.SetPeriodeMaxMinSalves();
  LimitePeriode(s);
  DureeDeLaPart(s);
  {
    const TBlocageGBF b(f);
    f.TBPerSalveGrosX->setValue(PositionBarre(s.periode * s.diviPer));
    const int pas = std::max(1, f.TBPerSalveGrosX->maximum() / 10);
    f.TBPerSalveGrosX->setTickInterval(pas);
    f.TBPerSalveGrosX->setPageStep(pas);
    f.TBPerSalveFin->setValue(0);
  }
  f.AfficheValSalve();
  f.RedessineReglageSalve();
}

}  // namespace

void TFicheGBF_QL7::prepareParametresFreqSalveTapee() {
  prepareParametresFreqSalve();
  if (TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr) MiseAJourSalve(*this, *s);
}

// ---- Handlers ------------------------------------------------------------------------------------

void TFicheGBF_QL7::TBFreqSalveGrosChange(QObject* sender) {
  if (bloqueReglages) return;
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  if (sender == TBFreqSalveGros || sender == TBFreqSalveFin) {
    s->ValF200 = 220 - 5.0 * TBFreqSalveGros->value() - TBFreqSalveFin->value() / 10.0;
    const int idx = std::clamp(s->idxCoFreq, 0, static_cast<int>(TableMultFreqSalve.size()) - 1);
    s->coFreq = TableMultFreqSalve[static_cast<std::size_t>(idx)];
    const double co = QL7->coFreqC > 0 ? QL7->coFreqC : 1.0;
    s->freq = co * s->ValF200 * s->coFreq;
    PlafonneFrequence(*s, PlafondBarres());
    s->perPor = 1 / s->freq;
    EcritEditFreqSalve();
    MiseAJourSalve(*this, *s);
  } else if (sender == TBAmplSalve) {
    s->Ampl = (200 - TBAmplSalve->value()) / 200.0 * 10 * FacteurGamme(s->idxCoAmpl);
    EcritEditAmplSalve();
  } else if (sender == TBPerSalveGrosX || sender == TBPerSalveFin) {
    const double d = s->diviPer > 0 ? s->diviPer : 1.0;
    s->periode = TBPerSalveGrosX->value() / d + TBPerSalveFin->value() / 100.0 / d;
    LimitePeriode(*s);
    DureeDeLaPart(*s);
    AfficheValSalve();
    RedessineReglageSalve();
  }
}

void TFicheGBF_QL7::TBSalveOnMouseUp(QObject* sender, int bouton) {
  if (Hote().MAJEmissionEnCours()) return;
  if (bouton == Qt::RightButton) {
    Aide(sender, 2);
    return;
  }
  if (bouton != Qt::LeftButton || bloqueReglages) return;
  TBFreqSalveGrosChange(sender);
  Applique();
}

bool TFicheGBF_QL7::ActionSalves(int code) {
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (code >= 600 && code <= 603) {
    if (s == nullptr) return true;
    s->idxCoFreq = code - 600;
    s->coFreq = TableMultFreqSalve[static_cast<std::size_t>(s->idxCoFreq)];
    // On the bars' scale, the unit's frequency factor included (the K4's 0.025).
    s->freq = s->ValF200 * waveforms::CoefficientFrequence(static_cast<float>(QL7->coFreqC)) * s->coFreq;
    PlafonneFrequence(*s, PlafondBarres());
    s->perPor = 1 / s->freq;
    EcritEditFreqSalve();
    MiseAJourSalve(*this, *s);
    return true;
  }
  if (code >= 700 && code <= 702) {
    if (s == nullptr) return true;
    s->idxCoAmpl = code - 700;
    s->Ampl = (200 - TBAmplSalve->value()) / 200.0 * 10 * FacteurGamme(s->idxCoAmpl);
    EcritEditAmplSalve();
    return true;
  }
  return false;
}

// ---- The sketch's handle -------------------------------------------------------------------------

void TFicheGBF_QL7::EntreeSalves() {
  const TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const double part = s->periode > 0 ? s->duree / s->periode : 0.0;
  xFin = PositionBarre(std::clamp(part, 0.0, 1.0) * IReglageSalve->width());
  RedessineReglageSalve();
}

void TFicheGBF_QL7::IReglageSalveMouseDown(int /*bouton*/, QPoint position) {
  if (!cursDS.contains(position)) return;  // edges included
  modeSouris = 1;
  x0Souris = position.x();
  xFin0 = xFin;
}

void TFicheGBF_QL7::IReglageSalveMouseMove(QPoint position) {
  if (modeSouris != 1) return;
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const int largeur = std::max(1, IReglageSalve->width());
  xFin = std::min(std::max(xFin0 + position.x() - x0Souris, 0), largeur);
  s->duree = static_cast<double>(xFin) / largeur * s->periode;
  s->dSurp = s->periode > 0 ? s->duree / s->periode : static_cast<double>(xFin) / largeur;
  RedessineReglageSalve();
  AfficheValSalve();
}

void TFicheGBF_QL7::IReglageSalveMouseUp(int bouton) {
  if (modeSouris == 1) modeSouris = 0;
  if (bouton == 2) {
    if (!lien.FichierAideCHM.isEmpty() && lien.ouvreAide) lien.ouvreAide(lien.FichierAideCHM, 560);
    return;
  }
  if (bouton != 1) return;
  TuSalve* s = QL7 != nullptr ? QL7->uSalve[numGBF].get() : nullptr;
  if (s == nullptr) return;
  const double nb = s->perPor > 0 ? s->duree / s->perPor : 1.0;
  s->nbPerPor = std::max(1, std::isfinite(nb) && nb < 2e9 ? platform::Round32(nb) : 1);
  Hote().MAJEmission(16);
  MemoriserReglagesGBF();
}
