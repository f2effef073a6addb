// The scope window's edit boxes: what the user types is cleaned as it is typed, applied on Enter
// or when the box loses the focus, and forgotten on Escape. The level and pretrigger go through
// the front panel's requests (at once when idle, as pending values while the loop runs); the
// reference resistor and the sweeps' frequency range are applied here.
#include "scope/window/value_entry.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/number_parsing.h"
#include "foundation/numbers.h"
#include "foundation/numeric_edit_filter.h"
#include "scope/acquisition/bode_z_analysis.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/bode_z_labels.h"
#include "scope/window/scope_window.h"

TResistanceSaisie ResistanceSaisie(double v) {
  static constexpr std::array<double, 12> kValeurs{10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000};
  TResistanceSaisie r;
  const double R = std::clamp(v, 10.0, 50000.0);
  r.RModeZ = static_cast<float>(R);
  for (double s : kValeurs) {
    if (std::abs(R - s) / s >= 1e-4) continue;
    r.standard = true;
    r.idxZResMult = s <= 99 ? 0 : s <= 999 ? 1 : s <= 9999 ? 2 : 3;
    const double m = s / std::pow(10.0, r.idxZResMult);
    r.idxZResA = m <= 19 ? 0 : m <= 49 ? 1 : 2;
    break;
  }
  return r;
}

TEtendueBodeSaisie EtendueBodeSaisie(bool maximum, double v, float fBMin, float fBMax, float fbMinAbs) {
  TEtendueBodeSaisie e;
  if (maximum) {
    e.fMax = static_cast<float>(std::min(std::max(v, 10.0 * fBMin), static_cast<double>(kFreqMaxSaisieBodeZ)));
    e.fMin = std::min(fBMin, fBMax / 10);
  } else {
    e.fMin = static_cast<float>(std::max(std::min(v, fBMax / 10.0), static_cast<double>(fbMinAbs)));
    e.fMax = std::max(fBMax, 10 * fBMin);
  }
  return e;
}

namespace {

// The boxes whose typed value does something.
enum class TSaisie { Aucune, Seuil, Pretrig, ResistanceZ, FreqMin, FreqMax };

// The window writes into a box: its change and exit handlers keep out, also when an exception
// passes.
class TEcritureEdit {
 public:
  explicit TEcritureEdit(bool& b) : b_(b), ancien_(b) { b_ = true; }
  ~TEcritureEdit() { b_ = ancien_; }
  TEcritureEdit(const TEcritureEdit&) = delete;
  TEcritureEdit& operator=(const TEcritureEdit&) = delete;

 private:
  bool& b_;
  bool ancien_;
};

}  // namespace

static TSaisie SaisieDe(const TFicheOscillo_QL7_001& f, const QObject* e) {
  if (e == nullptr) return TSaisie::Aucune;
  if (e == f.EditUSeuilDecl) return TSaisie::Seuil;
  if (e == f.EditPreTrig) return TSaisie::Pretrig;
  if (e == f.EditZResA) return TSaisie::ResistanceZ;
  if (e == f.EditBodeFreqMin) return TSaisie::FreqMin;
  if (e == f.EditBodeFreqmax) return TSaisie::FreqMax;
  return TSaisie::Aucune;
}

void TFicheOscillo_QL7_001::ConnecteSaisies() {
  for (TEditPm* e : {EditUSeuilDecl, EditPreTrig, EditZResA, EditBodeFreqMin, EditBodeFreqmax, EditFe,
                     labelsBodeZ.EditLimitationUe, labelsBodeZ.EditLimitationUeZ, labelsBodeZ.EditZoomFreq}) {
    if (e == nullptr) continue;
    e->OnEnter = [this](QObject* s) { EditUSeuilDeclEnter(s); };
    e->OnExit = [this](QObject* s) { EditUSeuilDeclExit(s); };
    e->OnKeyUp = [this](QObject* s, int key) { EditUSeuilDeclKeyUp(s, key); };
    e->OnChange = [this](QObject* s) { EditUSeuilDeclChange(s); };
    e->OnContextPopup = [this](QObject* s) { return EditUSeuilDeclContextPopup(s); };
  }
}

void TFicheOscillo_QL7_001::EditUSeuilDeclEnter(QObject* Sender) {
  const TSaisie s = SaisieDe(*this, Sender);
  if (s == TSaisie::Aucune) return;
  auto* e = static_cast<TEditPm*>(Sender);
  ancEditText = e->text();
  if (s != TSaisie::Seuil && s != TSaisie::Pretrig) return;
  // The number is typed from the box's left edge.
  qsizetype debut = 0;
  while (debut < ancEditText.size() && ancEditText[debut] == QLatin1Char(' ')) ++debut;
  TEcritureEdit ecrit(bloqueChangeEdit);
  e->setText(ancEditText.mid(debut));
}

void TFicheOscillo_QL7_001::EditUSeuilDeclExit(QObject* Sender) {
  if (bloqueChangeEdit || SaisieDe(*this, Sender) == TSaisie::Aucune) return;
  EditUSeuilDeclKeyUp(Sender, Qt::Key_Return);
}

void TFicheOscillo_QL7_001::EditUSeuilDeclChange(QObject* Sender) {
  if (bloqueChangeEdit || FiltreEnCours) return;
  auto* e = qobject_cast<QLineEdit*>(Sender);
  switch (SaisieDe(*this, Sender)) {
    case TSaisie::Seuil:
      FiltreSaisieNumerique(e, 0, 3, 5, 0, QStringLiteral("mµ"), QL7 != nullptr ? QL7->unitevSeuil : QString());
      return;
    case TSaisie::Pretrig:
      FiltreSaisieNumerique(e, 0, 3, 5, 1, QString(), QStringLiteral("%"));
      return;
    case TSaisie::FreqMin:
    case TSaisie::FreqMax:
      FiltreSaisieNumerique(e, 0, 3, 5, 1, QStringLiteral("kM"), QStringLiteral("Hz"));
      return;
    default:
      return;
  }
}

bool TFicheOscillo_QL7_001::EditUSeuilDeclContextPopup(QObject* /*Sender*/) {
  // No edit menu opens in the front panel's boxes.
  return true;
}

void TFicheOscillo_QL7_001::EditUSeuilDeclKeyUp(QObject* Sender, int Key) {
  const TSaisie s = SaisieDe(*this, Sender);
  if (s == TSaisie::Aucune) return;
  const bool entree = Key == Qt::Key_Return || Key == Qt::Key_Enter;
  if (!entree && Key != Qt::Key_Escape) return;
  auto* e = static_cast<TEditPm*>(Sender);
  // Everything below writes into the box or moves the focus away from it: its handlers keep out.
  TEcritureEdit ecrit(bloqueChangeEdit);
  const QString retour = s == TSaisie::ResistanceZ ? sRModeZ : ancEditText;
  const QString unite = s == TSaisie::Seuil     ? (QL7 != nullptr ? QL7->unitevSeuil : QString())
                        : s == TSaisie::Pretrig ? QStringLiteral("%")
                        : s == TSaisie::ResistanceZ ? QString()
                                                    : QStringLiteral("Hz");
  // A read-only box (manual entry off) holds nothing the user typed. A number beyond every range
  // ("1e999") is taken at the top of the value's range.
  const std::optional<long double> lu =
      entree && !e->isReadOnly() ? ValeurSaisie(e->text(), unite) : std::nullopt;
  if (!lu) {
    e->setText(retour);
  } else {
    const long double v = *lu;
    switch (s) {
      case TSaisie::Seuil:
      case TSaisie::Pretrig:
        if (acquisitionX != nullptr)
          acquisitionX->SaisieValeur(s == TSaisie::Seuil ? TControle::EditUSeuilDecl : TControle::EditPreTrig,
                                     static_cast<double>(v));
        ancEditText = e->text();
        break;
      case TSaisie::ResistanceZ:
        appliqueResistanceZ(static_cast<double>(v));
        break;
      case TSaisie::FreqMin:
      case TSaisie::FreqMax:
        appliqueEtendueBodeZ(s == TSaisie::FreqMax, static_cast<double>(v));
        break;
      default:
        break;
    }
  }
  // The focus leaves the box.
  if (e->hasFocus()) e->clearFocus();
  if (s == TSaisie::ResistanceZ && LZResUnite != nullptr)
    LZResUnite->move(e->x() + e->width(), LZResUnite->y());
}

void TFicheOscillo_QL7_001::appliqueResistanceZ(double v) {
  const TResistanceSaisie r = ResistanceSaisie(v);
  RModeZ = r.RModeZ;
  sRModeZ = FormateNombre(1, 6, RModeZ);
  for (auto* b : SBZChxResA)
    if (b != nullptr) b->AllowAllUp = !r.standard;
  for (auto* b : SBZChxResMult)
    if (b != nullptr) b->AllowAllUp = !r.standard;
  if (r.standard) {
    idxZResA = r.idxZResA;
    idxZResMult = r.idxZResMult;
    if (auto* b = SBZChxResA[static_cast<std::size_t>(r.idxZResA)]) b->setDown(true);
    if (auto* b = SBZChxResMult[static_cast<std::size_t>(r.idxZResMult)]) b->setDown(true);
  } else {
    for (auto* b : SBZChxResA)
      if (b != nullptr) b->setDown(false);
    for (auto* b : SBZChxResMult)
      if (b != nullptr) b->setDown(false);
  }
  if (EditZResA != nullptr) {
    TEcritureEdit ecrit(bloqueChangeEdit);
    EditZResA->setText(sRModeZ);
  }
}

void TFicheOscillo_QL7_001::appliqueEtendueBodeZ(bool maximum, double v) {
  const TEtendueBodeSaisie n = EtendueBodeSaisie(maximum, v, DM1.fBMin, DM1.fBMax, fbMinAbs);
  if (analyseBodeZ != nullptr) {
    analyseBodeZ->setBodeZEtendueFreq(n.fMin, n.fMax);
    analyseBodeZ->rechercheLimitesFreqDessineesBODEZ();
  }
  MAJCurseurs(0);
  if (EcranEnOpenGL(*this)) {
    MAJCourbesGL();
    if (sceneCurseursGL != nullptr) sceneCurseursGL->dessineGL();
  } else if (analyseBodeZ != nullptr) {
    if (DM1.modeGeneral == 4) analyseBodeZ->DessineZ();
    else analyseBodeZ->dessineBode();
  }
  if (acquisitionX != nullptr) acquisitionX->MemoriserReglages();
  else MemoriserReglages();
}
