// The scope window and the generator windows as the control bar's commands and its mosaic reach
// them.
#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/screen_host.h"
#include "scope/display/resize_handling.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/dialogs_window.h"
#include "shell/program_state.h"

// A snapshot by value: without a window the caller gets the structure's defaults, and without an
// acquisition object aec and modeBalayage keep theirs, which the analyser test below then reads.
TEtatAcquisitionOscillo TFenetresOscillo::EtatAcquisitionOscillo() const {
  TEtatAcquisitionOscillo e;
  if (fenetre_ == nullptr) return e;
  const TFicheOscillo_QL7_001& f = *fenetre_;
  e.modePermanent = ModePermanentOscillo();
  e.modePE = f.modePE;
  if (const TAcquisitionFenetre* a = f.acquisitionX.get()) {
    e.aec = a->moteur.aec;
    e.modeBalayage = a->moteur.modeBalayage;
  }
  // The analysers' runs are the acquisition of their modes.
  e.bodeZEnCours = e.aec && (f.DM1.modeGeneral == 3 || f.DM1.modeGeneral == 4);
  return e;
}

// Hands an exit code to the acquisition engine's protocol. Without a window or its acquisition
// object the request is dropped, not kept for later.
void TFenetresOscillo::PosteCodeSortieOscillo(TCodeSortie code) {
  if (fenetre_ == nullptr || fenetre_->acquisitionX == nullptr) return;
  TAcquisitionFenetre& a = *fenetre_->acquisitionX;
  a.moteur.protocole.PosteCode(code);
  // The full-screen code leaves the unit's periodic acquisition as it is.
  if (code != TCodeSortie::PleinEcran && fenetre_->QL7 != nullptr) fenetre_->QL7->acqPeriodiqueEnCours = false;
  a.versFenetre();
}

void TFenetresOscillo::QuitterEnFinDeTrame() {
  if (fenetre_ == nullptr || fenetre_->acquisitionX == nullptr) return;
  TAcquisitionFenetre& a = *fenetre_->acquisitionX;
  // An end-of-frame flag is raised here and no exit code is posted, so the unit's
  // acqPeriodiqueEnCours keeps its value, unlike in PosteCodeSortieOscillo.
  a.moteur.protocole.LeveDrapeau(TDrapeauEFDT::Quitter);
  a.versFenetre();
}

void TFenetresOscillo::CaptureEnFinDeTrame() {
  if (fenetre_ == nullptr || fenetre_->acquisitionX == nullptr) return;
  TAcquisitionFenetre& a = *fenetre_->acquisitionX;
  a.moteur.protocole.LeveDrapeau(TDrapeauEFDT::Capture);
  // The capture is asked for both ways, by the flag and by the code. This call also clears the
  // unit's acqPeriodiqueEnCours and runs versFenetre, which is why neither is done here.
  PosteCodeSortieOscillo(TCodeSortie::Capture);
}

int TFenetresOscillo::VoieZSAOscillo() const { return fenetre_ != nullptr ? fenetre_->VoieZSA_ : 0; }

void TFenetresOscillo::LanceAcquisitionOscillo() {
  if (fenetre_ != nullptr) fenetre_->acquisition();
}

void TFenetresOscillo::GererMesuresOscillo() {
  if (fenetre_ != nullptr && fenetre_->AGererMesures != nullptr) fenetre_->aQuitterExecute(fenetre_->AGererMesures);
}

void TFenetresOscillo::PrepareOptionsOscillo() {
  if (fenetre_ == nullptr) return;
  if (fenetre_->MICModePleinEcran != nullptr) fenetre_->MICModePleinEcran->setText(TextesUI[33]);
  // ModePermanentOscillo takes the engine's mode when there is an engine and the window's copy
  // otherwise. The value is read once and then given to both AModepermanent fields, so the two
  // agree.
  fenetre_->AModepermanent = ModePermanentOscillo();
  if (fenetre_->acquisitionX != nullptr) fenetre_->acquisitionX->moteur.AModepermanent = fenetre_->AModepermanent;
}



bool TFenetresOscillo::OscilloVisible() const { return fenetre_ != nullptr && fenetre_->isVisible(); }

// The fade belongs to the acquisition object. A window without one is shown and raised at once,
// and CacheOscilloAvecFondu falls back to a plain hide in the same way.
void TFenetresOscillo::MontreOscilloAvecFondu() {
  if (fenetre_ == nullptr) return;
  if (fenetre_->acquisitionX != nullptr) {
    fenetre_->acquisitionX->montreAvecFondu();
    return;
  }
  fenetre_->show();
  fenetre_->raise();
}

void TFenetresOscillo::CacheOscilloAvecFondu() {
  if (fenetre_ == nullptr) return;
  if (fenetre_->acquisitionX != nullptr) fenetre_->acquisitionX->cacheAvecFondu();
  else fenetre_->hide();
}

void TFenetresOscillo::AmeneOscilloDevant() {
  if (fenetre_ == nullptr) return;
  fenetre_->raise();
  fenetre_->activateWindow();
}

void TFenetresOscillo::AmeneEcranPleinEcranDevant() {
  if (fenetre_ == nullptr || fenetre_->ficheEcran == nullptr) return;
  fenetre_->ficheEcran->raise();
  fenetre_->ficheEcran->activateWindow();
}

void TFenetresOscillo::MontreFicheEcranOscillo(bool visible) {
  // The screen's window is the OpenGL screen's host; it follows the scope's own visibility.
  if (fenetre_ == nullptr || fenetre_->ficheEcran == nullptr || fenetre_->modePE) return;
  // Hiding is done whatever the state of the scope, but showing needs a visible scope, so the
  // screen does not appear without its window. In full screen (modePE) both requests have already
  // been ignored above.
  if (!visible) fenetre_->ficheEcran->hide();
  else if (fenetre_->isVisible()) fenetre_->ficheEcran->show();
}

bool TFenetresOscillo::GBFVisible(int n) const {
  const TFenetreGBFOscillo* g = GBF(n);
  // Qt still reports a minimised window as visible, hence the second test. The retuile callback
  // passes this result to the bar's mosaic, so a minimised generator counts there as absent.
  return g != nullptr && g->Fenetre().isVisible() && !g->Fenetre().isMinimized();
}

void TFenetresOscillo::CacheGBFAvecFondu(int n) {
  if (TFenetreGBFOscillo* g = GBF(n)) g->CacheAvecFondu();
}

void TFenetresOscillo::AmeneGBFDevant(int n) {
  TFenetreGBFOscillo* g = GBF(n);
  if (g == nullptr) return;
  QWidget& w = g->Fenetre();
  // raise() does not bring back a minimised window, so it is restored first. The generator window
  // is not activated, whereas AmeneOscilloDevant does activate the scope.
  if (w.isMinimized()) w.showNormal();
  w.raise();
}

void TFenetresOscillo::MAJTextesFenetres() {
  if (fenetre_ != nullptr) {
    MAJTextes(*fenetre_);
    // The channels' titles hold the unit's input captions, in the new language too.
    fenetre_->prepareEntetesVoies();
    // The captions size their labels: the controls are laid out again around the new texts.
    MAJMosaique1(*fenetre_);
  }
  for (int n = 1; n <= 2; ++n)
    if (TFenetreGBFOscillo* g = GBF(n)) g->MAJTextes();
}

// ---- The mosaic -------------------------------------------------------------------------------

QWidget* TFenetresOscillo::FenetreMosaique(int w) const {
  // The mosaic numbers its windows 0 for the scope and 1 or 2 for the generators. GBF returns null
  // for any other number, so the methods below treat a wrong index like a window that does not
  // exist.
  if (w == 0) return fenetre_.get();
  TFenetreGBFOscillo* g = GBF(w);
  return g != nullptr ? &g->Fenetre() : nullptr;
}

bool TFenetresOscillo::Existe(int w) const { return FenetreMosaique(w) != nullptr; }

// Unlike GBFVisible, this counts a minimised window as visible.
bool TFenetresOscillo::Visible(int w) const {
  const QWidget* f = FenetreMosaique(w);
  return f != nullptr && f->isVisible();
}

void TFenetresOscillo::SetVisible(int w, bool visible) {
  if (QWidget* f = FenetreMosaique(w)) f->setVisible(visible);
}

// For a top-level window pos() includes the window frame while the size given by Taille does not,
// so adding the two does not give the frame's outer edge. A missing window gives (0, 0) here and
// an invalid size there.
QPoint TFenetresOscillo::Position(int w) const {
  const QWidget* f = FenetreMosaique(w);
  return f != nullptr ? f->pos() : QPoint();
}

void TFenetresOscillo::Place(int w, QPoint position) {
  if (QWidget* f = FenetreMosaique(w)) f->move(position);
}

QSize TFenetresOscillo::Taille(int w) const {
  const QWidget* f = FenetreMosaique(w);
  return f != nullptr ? f->size() : QSize();
}

// A percentage; 100 also stands for a window that does not exist.
int TFenetresOscillo::OptionTaille(int w) const {
  if (w == 0) return fenetre_ != nullptr ? fenetre_->reglages.optionTailleOscilloscopeXX : 100;
  const TFenetreGBFOscillo* g = GBF(w);
  return g != nullptr ? g->OptionTaille() : 100;
}

void TFenetresOscillo::SetOptionTaille(int w, int pourcentage) {
  if (w == 0) {
    if (fenetre_ == nullptr) return;
    // The new percentage is stored before the layout is run again. The generator branch keeps the
    // same order, then redraws its buttons once the general sizing is done.
    fenetre_->reglages.optionTailleOscilloscopeXX = pourcentage;
    MAJMosaique1(*fenetre_);
    return;
  }
  if (TFenetreGBFOscillo* g = GBF(w)) {
    g->setOptionTaille(pourcentage);
    g->dimensionnementGeneral();
    g->dessineTousSB(false);
  }
}

void TFenetresOscillo::DessineBoutonsGBF(int n) {
  if (TFenetreGBFOscillo* g = GBF(n)) g->dessineTousSB(false);
}

void TFenetresOscillo::RepeintGBF(int n) {
  if (TFenetreGBFOscillo* g = GBF(n)) g->Fenetre().update();
}

int TFenetresOscillo::NbSorties() const {
  return fenetre_ != nullptr && fenetre_->QL7 != nullptr ? fenetre_->QL7->nbSA : 0;
}

int TFenetresOscillo::ModeEmission(int n) const {
  // Only entries 1 and 2 of the unit's mode tables are read, so any other output number is
  // answered with 0 before the tables are indexed.
  if (fenetre_ == nullptr || fenetre_->QL7 == nullptr || (n != 1 && n != 2)) return 0;
  const TCentrale& u = *fenetre_->QL7;
  const int mode = u.modeEmissionPm[n];
  // A mode of -1 is replaced by the one held in modeEmissionPmAvantArret: with -1 now and 3 there
  // the result is 3, while a current mode of 2 is returned as it is.
  return mode == -1 ? u.modeEmissionPmAvantArret[n] : mode;
}

bool TFenetresOscillo::PleinEcran() const { return fenetre_ != nullptr && fenetre_->modePE; }

// Does not test modePE: the screen's window is raised whenever it exists.
void TFenetresOscillo::ActiveEcranPleinEcran() { AmeneEcranPleinEcranDevant(); }
