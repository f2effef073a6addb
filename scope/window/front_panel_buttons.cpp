/*
 * Handles the single-shot and measurement buttons, the state of the generator's spectrum button
 * and the mouse on the window's background. With an acquisition engine present, a running loop is
 * asked to stop by posting an exit code to its protocol, followed by versFenetre. For the mouse,
 * one event filter forwards press, move and release to the Form handlers, which share modeSouris
 * and the positions noted at the press, so a move has no effect unless a left press came before
 * it.
 */
#include "scope/window/front_panel_buttons.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/mode_panels.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/window/scope_window.h"

TTextesEchantillonnage TextesTeFe(double dt0X) {
  TTextesEchantillonnage t;
  // The limit lies just below 1e-4, so an interval of 1e-4 that is off by a tiny rounding error
  // still takes the first format; 5e-5 takes the second. dt0X must not be zero, since Fe is its
  // inverse.
  t.Te = FormateNombre(dt0X > 9.9999999e-5 ? 4 : 3, 5, dt0X) + QStringLiteral("s");
  t.Fe = FormateNombre(3, 5, 1.0 / dt0X) + QStringLiteral("Hz");
  return t;
}

bool EnvoiSpectreGBFPossible(bool recherchePeriodeBas, bool recherchePeriodeActif,
                             bool fourierDispo, int nbSA, int modeEmission1, int modeEmission2) {
  // With two outputs at least one has to be stopped, so two that are both emitting give false;
  // with another count this condition holds by itself.
  const bool sortieLibre = nbSA != 2 || modeEmission1 == TCentrale::kEmissionArret ||
                           modeEmission2 == TCentrale::kEmissionArret;
  return recherchePeriodeBas && recherchePeriodeActif && fourierDispo && sortieLibre;
}

// ---- Single shot and measurement window ------------------------------------------------------------

void TFicheOscillo_QL7_001::SBMonocoupClick(QObject* Sender) {
  if (bloqueChange || Sender != SBMonocoup || acquisitionX == nullptr) return;
  TMoteurAcquisition& m = acquisitionX->moteur;
  if (DM1.modeGeneral == mgBode || DM1.modeGeneral == mgZ) {
    // The analysers' runs: a press starts one, a press during a run stops it.
    if (m.aec) {
      m.protocole.PosteCode(DM1.modeGeneral == mgBode ? TCodeSortie::ArretBode : TCodeSortie::ArretZ);
      frontBodeZ_ = false;
      acquisitionX->versFenetre();
      return;
    }
    if (EcranEnOpenGL(*this)) baseTemps.GLLCFin = 0;
    else acquisitionX->reinitialiseCalques();
    // Set before acquisition() starts the run, and cleared above when a second press stops it.
    frontBodeZ_ = true;
    if (SBReglageSuivant != nullptr) SBReglageSuivant->setEnabled(false);
    if (SBReglagePrecedent != nullptr) SBReglagePrecedent->setEnabled(false);
    acquisition();
    return;
  }
  if (m.aec) {
    m.protocole.PosteCode(TCodeSortie::ArretMonocoup);
    acquisitionX->versFenetre();
    return;
  }
  // One frame; continuous mode cannot be chosen meanwhile, and is offered again however the
  // frame ends.
  struct TPendantLeMonocoup {
    TFicheOscillo_QL7_001& f;
    explicit TPendantLeMonocoup(TFicheOscillo_QL7_001& fenetre) : f(fenetre) {
      if (f.SBModePermanent != nullptr) f.SBModePermanent->setEnabled(false);
      if (f.QL7 != nullptr) f.QL7->acquisitionUtilisateur = true;
    }
    ~TPendantLeMonocoup() {
      if (f.QL7 != nullptr) f.QL7->acquisitionUtilisateur = false;
      if (f.SBModePermanent != nullptr) f.SBModePermanent->setEnabled(true);
    }
    // A copy would have its own destructor and could offer continuous mode again before the frame
    // ends.
    TPendantLeMonocoup(const TPendantLeMonocoup&) = delete;
    TPendantLeMonocoup& operator=(const TPendantLeMonocoup&) = delete;
  } pendant(*this);
  acquisition();
}

void TFicheOscillo_QL7_001::SBGererMesuresClick(QObject* /*Sender*/) {
  if (fenetreMesuresVisible) {
    // The window closes as with OK.
    if (TLienFenetreMesures* fenetre = FenetreMesures()) fenetre->fermeAvecResultat(TLienFenetreMesures::kResultatSeries);
    fenetreMesuresVisible = false;
    acquisition();
    return;
  }
  // The present mode is noted before the loop is asked to stop, here and, when there is an engine,
  // in the engine too.
  AModepermanent = ModePermanent;
  if (aec) {
    // The loop opens the measurement window once it has stopped.
    if (acquisitionX != nullptr) {
      acquisitionX->moteur.AModepermanent = ModePermanent;
      acquisitionX->moteur.protocole.PosteCode(TCodeSortie::GestionMesures);
      acquisitionX->versFenetre();
    } else {
      // The exit kind is set before the flag that ends the loop, so that a loop seeing the flag
      // finds the kind already in place.
      typeSortieMP = TCodeSortie::GestionMesures;
      sortieBoucleX = true;
    }
    // Both buttons follow the flag and not the click, so they do not stay pressed while the window
    // is still closed.
    if (lien.boutonGererMesuresBarre) lien.boutonGererMesuresBarre(fenetreMesuresVisible);
    if (SBGererMesures != nullptr) SBGererMesures->setDown(fenetreMesuresVisible);
  } else {
    Gestion();
  }
}

// ---- Generator outputs -----------------------------------------------------------------------------

void TFicheOscillo_QL7_001::MAJEmission(int contexte) {
  if (acquisitionX != nullptr) acquisitionX->MAJEmission(contexte);
}

void TFicheOscillo_QL7_001::PrepareSBEnvoiSpectreGBF() {
  if (SBEnvoiSpectreGBF == nullptr || QL7 == nullptr || QL7->nbSA < 1) return;
  const bool bas = SBRecherchePeriode != nullptr && SBRecherchePeriode->Down();
  const bool actif = SBRecherchePeriode != nullptr && SBRecherchePeriode->isEnabled();
  SBEnvoiSpectreGBF->setEnabled(EnvoiSpectreGBFPossible(bas, actif, DM1.fourierDispoDo, QL7->nbSA,
                                                        QL7->modeEmissionPm[1], QL7->modeEmissionPm[2]));
}

void TFicheOscillo_QL7_001::effaceFrontGL() {
  // The sweep front is an OpenGL mark; the GDI screen has none.
  if (!EcranEnOpenGL(*this)) return;
  DM1.ptFront1 = 0;
  // The slow sweep's front goes back to t = 0 and the screen shows it at once.
  if (DM1.modeGeneral != 0 || baseTemps.modeBalayage != 0) return;
  if (sceneCurseursGL == nullptr || !sceneCurseursGL->vueDisponible()) return;
  // The front is updated before the redraw, which would otherwise show it at its old place.
  sceneCurseursGL->MAJFront();
  sceneCurseursGL->dessineGL();
}

// ---- The mouse on the window's background ---------------------------------------------------------

namespace {

// Forwards the mouse on the window and its panels to the window's handlers.
class TSourisFenetre : public QObject {
 public:
  // As a child of the window the filter is destroyed with it, so no separate deletion is needed.
  explicit TSourisFenetre(TFicheOscillo_QL7_001& f) : QObject(&f), f_(f) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Screen coordinates are needed because the window moves under the mouse during a drag,
        // and local ones would shift with it.
        f_.FormMouseDown(objet, m->button(), m->modifiers(), m->globalPosition().toPoint());
        // True ends the event here. A left press passed on could climb from a panel to the window,
        // which has the same filter, and be handled twice.
        return m->button() == Qt::LeftButton;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (f_.modeSouris != 1) return false;
        f_.FormMouseMove(m->globalPosition().toPoint());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        f_.FormMouseUp(objet, m->button(), m->modifiers());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  TFicheOscillo_QL7_001& f_;
};

}  // namespace

// To be called once, after the panels exist, as null ones are skipped. iCache is created first
// because it is itself among the filtered widgets.
void TFicheOscillo_QL7_001::PrepareSourisFenetre() {
  // The picture that takes the place of the channels' strip: the window's title colours.
  iCache = new TImagePm(this);
  iCache->setObjectName(QStringLiteral("iCache"));
  iCache->hide();
  auto* souris = new TSourisFenetre(*this);
  installEventFilter(souris);
  for (QWidget* w : {static_cast<QWidget*>(PanelTitreOscilloX), static_cast<QWidget*>(PanelSensibilites),
                     static_cast<QWidget*>(PanelMode), static_cast<QWidget*>(PanelTemps_),
                     static_cast<QWidget*>(PanelDeclenchement), static_cast<QWidget*>(PanelGestionMesures),
                     static_cast<QWidget*>(PanelSpectre_), static_cast<QWidget*>(PanelBode),
                     static_cast<QWidget*>(PanelZ), static_cast<QWidget*>(iCache)})
    if (w != nullptr) w->installEventFilter(souris);
}

void TFicheOscillo_QL7_001::FormMouseDown(QObject* Sender, Qt::MouseButton Button,
                                          Qt::KeyboardModifiers Shift, QPoint globale) {
  if (Button != Qt::LeftButton) return;
  x0Souris = globale.x();
  y0Souris = globale.y();
  left0 = x();
  top0 = y();
  modeSouris = 1;
  // A left press on the cover brings the strip back; with Shift, Alt and Ctrl held, a press
  // elsewhere hides the strip behind the cover.
  if (Sender == iCache) {
    if (SBVoies != nullptr) SBVoies->show();
    iCache->hide();
    return;
  }
  const Qt::KeyboardModifiers trois = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
  // Comparing with trois demands the three keys together; a test for non-zero would accept one
  // alone.
  if ((Shift & trois) == trois && SBVoies != nullptr && iCache != nullptr) {
    iCache->setGeometry(SBVoies->geometry());
    iCache->NouvelleImage();
    iCache->Picture.fill(platform::ToQColor(PanelTitreOscilloX->Color));
    iCache->show();
    iCache->raise();
    SBVoies->hide();
  }
}

void TFicheOscillo_QL7_001::FormMouseMove(QPoint globale) {
  if (modeSouris != 1) return;
  const int dx = globale.x() - x0Souris, dy = globale.y() - y0Souris;
  if (dx == 0 && dy == 0) return;
  // The position is worked out from the press and not from the last move, so errors do not add up:
  // with the window at 100 and the press at 500, a mouse at 530 puts the window at 130.
  move(left0 + dx, top0 + dy);
}

void TFicheOscillo_QL7_001::FormMouseUp(QObject* Sender, Qt::MouseButton Button,
                                        Qt::KeyboardModifiers Shift) {
  // Cleared before the early returns, so that the drag ends whichever button is released.
  modeSouris = 0;
  if (Button == Qt::RightButton) {
    if (!lien.FichierAideCHM.isEmpty() && lien.ouvreAide) lien.ouvreAide(lien.FichierAideCHM, 99);
    return;
  }
  const int m = DM1.modeGeneral;
  const bool panneau = ((m == mgBalayage || m == mgXY) && Sender == PanelTemps_) ||
                       (m == mgSpectre && Sender == PanelSpectre_);
  // Other modifiers, such as the keypad's, are masked out. Ctrl then has to stand alone: Ctrl with
  // Shift does nothing.
  const Qt::KeyboardModifiers touches = Shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  if (!panneau || touches != Qt::ControlModifier) return;
  // Ctrl-click: the sampling interval and frequency shown or hidden.
  optionAffichageTeFe = 1 - optionAffichageTeFe;
  PrepareAffParamEchantillonnage(*this);
  if (optionAffichageTeFe == 1 && QL7 != nullptr) {
    const TTextesEchantillonnage t = TextesTeFe(QL7->dt0X);
    if (EditTe != nullptr) EditTe->setText(t.Te);
    if (EditFe != nullptr) EditFe->setText(t.Fe);
  }
}
