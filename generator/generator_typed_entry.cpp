// Typing a value into an edit of the generator window. With the manual-entry option on, each
// value edit takes a number with its SI prefix and unit, cleaned by the numeric filter while it
// is typed and read when Enter is released: the value goes into the output's waveform, the
// prepare routine of the value limits it and sets the controls, and the change is applied as a
// bar's release would. A text the reader refuses, Escape, or leaving the edit without Enter
// puts the text back as it was when the edit took the focus.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <array>
#include <cmath>
#include <functional>

#include "devices/unit/acquisition_unit.h"
#include "foundation/number_parsing.h"
#include "foundation/numbers.h"
#include "foundation/numeric_edit_filter.h"
#include "generator/generator_window.h"
#include "platform/canvas/font_mapping.h"

namespace gbf_saisie {

// One value edit: what may be typed into it, where the value goes and which routine limits it
// and shows it again. `range` returns false when the value has nowhere to go.
struct TEditValeur {
  TEditPm* TFicheGBF_QL7::*edit;
  const char* unite;
  const char* prefixes;
  bool signe;  // a leading minus sign may stay
  std::function<bool(TFicheGBF_QL7&, long double)> range;
  void (TFicheGBF_QL7::*prepare)();
  bool ancienDevientNouveau;  // the text shown after Enter becomes the one restored later
};

// The frequencies are limited before anything divides by them: a typed 0 never makes an
// infinite period (the prepare routine takes the period from the limited frequency).
long double FrequenceTapee(long double v) { return std::isfinite(static_cast<double>(v)) && v > 0.1L ? v : 0.1L; }

template <class Champ>
std::function<bool(TFicheGBF_QL7&, long double)> Vers(Champ champ) {
  return [champ](TFicheGBF_QL7& f, long double v) { return f.QL7 != nullptr && champ(*f.QL7, f.numGBF, v); };
}

const std::array<TEditValeur, 15>& EditsValeurs() {
  using F = TFicheGBF_QL7;
  static const std::array<TEditValeur, 15> table = {{
      {&F::EditUContinue, "V", "mµ", true,
       Vers([](TCentrale& u, int n, long double v) { u.uContinue[n] = static_cast<float>(v); return true; }),
       &F::prepareParametresUCont, true},
      {&F::EditFreq, "Hz", "kmM", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPer[n].get();
         if (p != nullptr) p->freq = FrequenceTapee(v);
         return p != nullptr;
       }),
       &F::prepareParametresFreq, true},
      {&F::EditAmpl, "V", "mµ", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPer[n].get();
         if (p != nullptr) p->Ampl = v;
         return p != nullptr;
       }),
       &F::prepareParametresAmpl, false},
      {&F::EditCC, "V", "mµ", true,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPer[n].get();
         if (p != nullptr) p->CC = v;
         return p != nullptr;
       }),
       &F::prepareParametresCC, false},
      {&F::EditRappCycl, "%", "", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPer[n].get();
         if (p != nullptr) p->RC = v / 100;
         return p != nullptr;
       }),
       &F::prepareParametresRC, false},
      {&F::EditPhase, "p", "m", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPer[n].get();
         if (p != nullptr) p->phi = v * M_PIl;
         return p != nullptr;
       }),
       &F::prepareParametresPhi, false},
      {&F::EditFreqPor, "Hz", "mkM", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPorteuse[n].get();
         if (p != nullptr) p->freq = FrequenceTapee(v);
         return p != nullptr;
       }),
       &F::prepareParametresFreqPor, true},
      {&F::EditAmplPor, "V", "mµ", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPorteuse[n].get();
         if (p != nullptr) p->Ampl = v;
         return p != nullptr;
       }),
       &F::prepareParametresAmplPor, false},
      {&F::EditExcMFX, "", "mkM", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuPer* p = u.uPorteuse[n].get();
         if (p != nullptr) p->ExcursionMFX = VersSimple(v);
         return p != nullptr;
       }),
       &F::prepareparametresExcMFX, true},
      {&F::EditFreqSalve, "Hz", "kmM", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuSalve* s = u.uSalve[n].get();
         if (s != nullptr) {
           s->freq = FrequenceTapee(v);
           s->perPor = 1 / s->freq;
         }
         return s != nullptr;
       }),
       &F::prepareParametresFreqSalveTapee, true},
      {&F::EditAmplSalve, "V", "mµ", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuSalve* s = u.uSalve[n].get();
         if (s != nullptr) s->Ampl = v;
         return s != nullptr;
       }),
       &F::prepareParametresAmplSalve, false},
      {&F::EditPerSalveX, "s", "mµ", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuSalve* s = u.uSalve[n].get();
         if (s != nullptr) s->periode = v;
         return s != nullptr;
       }),
       &F::PrepareParametresPeriodeSalve, false},
      {&F::EditFreqImpulsions, "Hz", "kmM", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuImpulsion* i = u.uImp[n].get();
         if (i != nullptr) i->freq = FrequenceTapee(v);
         return i != nullptr;
       }),
       &F::prepareParametresFreqImpulsions, true},
      {&F::EditDureeImpulsions, "s", "µm", false,
       Vers([](TCentrale& u, int n, long double v) {
         TuImpulsion* i = u.uImp[n].get();
         if (i != nullptr) i->Duree = v;
         return i != nullptr;
       }),
       &F::prepareParametresDureeImpulsions, true},
      {&F::EditNiveauImpulsions, "V", "mµ", true,
       Vers([](TCentrale& u, int n, long double v) {
         TuImpulsion* i = u.uImp[n].get();
         if (i != nullptr) i->Niveau = v;
         return i != nullptr;
       }),
       &F::prepareParametresNiveauImpulsions, false},
  }};
  return table;
}

const TEditValeur* Ligne(const TFicheGBF_QL7& f, const QObject* edit) {
  for (const TEditValeur& l : EditsValeurs())
    if (f.*(l.edit) == edit) return &l;
  return nullptr;
}

// The phase names that the phase edit shows, which the filter leaves as they stand.
bool EstPhaseNotable(const QString& texte) {
  static const char* const noms[] = {"0",   "p/4", "p/3", "p/2",  "2p/3", "3p/4", "p",
                                     "5p/4", "4p/3", "3p/2", "5p/3", "7p/4", "2p"};
  for (const char* nom : noms) {
    const QString n = QString::fromLatin1(nom);
    if (texte == n || texte == platform::SymbolToUnicode(n)) return true;
  }
  return false;
}

bool ActivationSeule(QEvent* event) {
  const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
  return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// Sends the events of the value edits and of the harmonic count to the window's handlers.
class TSaisieEditsGBF : public QObject {
 public:
  explicit TSaisieEditsGBF(TFicheGBF_QL7& f) : f_(f) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    switch (event->type()) {
      // Only a move of the focus inside the window enters or leaves an edit: the window losing
      // or taking back its activation leaves the edit's text, typed or not, as it is.
      case QEvent::FocusIn:
        if (!ActivationSeule(event) || f_.editAncEditText != objet) f_.EditFreqEnter(objet);
        break;
      case QEvent::FocusOut:
        if (!ActivationSeule(event) && f_.editAncEditText == objet) f_.EditFreqExit(objet);
        break;
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->isAutoRepeat()) f_.EditFreqKeyUp(objet, k->key());
        break;
      }
      default: break;
    }
    return QObject::eventFilter(objet, event);
  }

 private:
  TFicheGBF_QL7& f_;
};

}  // namespace gbf_saisie

using gbf_saisie::EditsValeurs;
using gbf_saisie::TEditValeur;

void TFicheGBF_QL7::activationEdits(bool active1) {
  for (const TEditValeur& l : EditsValeurs()) (this->*(l.edit))->setReadOnly(!active1);
  EditNbHarmo->setReadOnly(true);
}

void TFicheGBF_QL7::RelieSaisie() {
  saisie_ = std::make_unique<gbf_saisie::TSaisieEditsGBF>(*this);
  std::vector<TEditPm*> edits{EditNbHarmo};
  for (const TEditValeur& l : EditsValeurs()) edits.push_back(this->*(l.edit));
  for (TEditPm* e : edits) {
    e->installEventFilter(saisie_.get());
    // No context menu opens over an edit.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    // The harmonic count's own change (the up-down control) belongs to the harmonic columns.
    if (e != EditNbHarmo) QObject::connect(e, &QLineEdit::textChanged, this, [this, e] { EditFreqChange(e); });
  }
  activationEdits(lien.optionSaisieManuelle);
}

void TFicheGBF_QL7::EditFreqEnter(QObject* sender) {
  if (auto* e = qobject_cast<QLineEdit*>(sender)) {
    AncEditText = e->text();
    editAncEditText = e;
  }
}

void TFicheGBF_QL7::EditFreqChange(QObject* sender) {
  if (bloqueChangeEdit || FiltreEnCours) return;
  const TEditValeur* l = gbf_saisie::Ligne(*this, sender);
  if (l == nullptr) return;
  TEditPm* e = this->*(l->edit);
  // Only what the user types is cleaned: the program's own writes into a read-only edit stay.
  if (e->isReadOnly()) return;
  if (e == EditPhase && gbf_saisie::EstPhaseNotable(e->text().trimmed())) return;
  FiltreSaisieNumerique(e, 0, 3, 5, l->signe ? 0 : 1, QString::fromUtf8(l->prefixes),
                        QString::fromUtf8(l->unite));
}

void TFicheGBF_QL7::EditFreqKeyUp(QObject* sender, int touche) {
  const TEditValeur* l = gbf_saisie::Ligne(*this, sender);
  if (l == nullptr) return;
  TEditPm* e = this->*(l->edit);
  const auto remetAncien = [this, e] {
    const bool ancien = bloqueChangeEdit;
    bloqueChangeEdit = true;
    e->setText(AncEditText);
    bloqueChangeEdit = ancien;
  };
  // No control of the window keeps the focus (the window itself takes it, so that the keyboard
  // stays with the window).
  const auto quitte = [this, e] {
    const bool ancien = bloqueChangeEdit;
    bloqueChangeEdit = true;
    if (isVisible())
      setFocus(Qt::OtherFocusReason);
    else
      e->clearFocus();
    bloqueChangeEdit = ancien;
  };
  if (touche == Qt::Key_Escape) {
    remetAncien();
    quitte();
    return;
  }
  if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return;
  if (e->isReadOnly()) return;
  QString texte = e->text().trimmed();
  QString unite = QString::fromUtf8(l->unite);
  if (e == EditPhase) {
    if (texte.endsWith(QLatin1Char('p')) || texte.endsWith(QChar(0x03C0))) texte.chop(1);
    texte = texte.trimmed();
    unite.clear();
  }
  // A number beyond every range ("1e999") is taken at the top of the value's range.
  const std::optional<long double> valeur = ValeurSaisie(texte, unite);
  if (valeur && l->range && l->prepare != nullptr && l->range(*this, *valeur)) {
    (this->*(l->prepare))();
    Applique();
    if (l->ancienDevientNouveau) AncEditText = e->text();
  } else {
    remetAncien();
  }
  quitte();
}

void TFicheGBF_QL7::EditFreqExit(QObject* sender) {
  if (bloqueChangeEdit) return;
  const TEditValeur* l = gbf_saisie::Ligne(*this, sender);
  if (l == nullptr) return;
  TEditPm* e = this->*(l->edit);
  const bool ancien = bloqueChangeEdit;
  bloqueChangeEdit = true;
  e->setText(AncEditText);
  bloqueChangeEdit = ancien;
}
