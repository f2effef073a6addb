#include "scope/window/scope_instrument_windows.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_settings_text.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

TFenetresOscillo::~TFenetresOscillo() { LibereOscilloscope(); }

void TFenetresOscillo::DepuisBarre(TPelmorax* barre) {
  barre_.CodeLangue = Programme().CodeLangue;
  if (barre == nullptr) return;
  barre_.optionControleOptions = barre->options.optionControleOptions;
  barre_.modeGL = barre->registre.modeGL;
  barre_.EffetPassageOGL = barre->registre.EffetPassageOGL;
  barre_.optionSaisieManuelle = barre->registre.optionSaisieManuelle;
  barre_.srOscillo_DEM_ = barre->options.srOscillo_DEM_;
  barre_.optionModeSpectre2 = barre->options.optionModeSpectre2;
  barre_.modeMosaique = barre->modeMosaique;
}

void TFenetresOscillo::VersBarre(TPelmorax* barre) const {
  if (barre == nullptr) return;
  barre->registre.modeGL = barre_.modeGL;
  barre->registre.EffetPassageOGL = barre_.EffetPassageOGL;
  barre->options.srOscillo_DEM_ = barre_.srOscillo_DEM_;
  barre->options.optionModeSpectre2 = barre_.optionModeSpectre2;
}

bool TFenetresOscillo::CreeOscilloscope(TCentrale* unite) {
  if (unite == nullptr) return false;
  LibereOscilloscope();
  TPelmorax* barre = Programme().BarrePelmorax;
  DepuisBarre(barre);
  TLienBarreOscillo lien;
  lien.reglages = &reglages_;
  lien.barre = &barre_;
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    lien.larScr = ecran->geometry().width();
    lien.hauScr = ecran->geometry().height();
    lien.RectWorkArea = ecran->availableGeometry();
  }
  if (barre != nullptr) {
    lien.hauteurBarre = barre->height();
    lien.FichierAideCHM = barre->FichierAideCHM;
    lien.quitter = [] {
      if (TPelmorax* b = Programme().BarrePelmorax) b->close();
    };
    // The information line becomes the bar's caption, repainted at once.
    lien.captionBarre = [](const QString& caption) {
      if (TPelmorax* b = Programme().BarrePelmorax) {
        b->setWindowTitle(caption);
        b->repaint();
      }
    };
    lien.configurationEnCours = [] {
      const TPelmorax* b = Programme().BarrePelmorax;
      return b != nullptr && b->configurationEnCours;
    };
  }
  lien.changementCentrale = [] {
    if (TPelmorax* b = Programme().BarrePelmorax) b->TimerChangementCentrale.start();
  };
  lien.ouvreAide = [](const QString& fichier, int /*sujet*/) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(fichier));
  };
  fenetre_ = std::make_unique<TFicheOscillo_QL7_001>(unite, lien);
  FicheOscillo_QL7_001 = fenetre_.get();
  VersBarre(barre);
  return true;
}

void TFenetresOscillo::RAZOscillo() {
  if (fenetre_ == nullptr) return;
  fenetre_->RAZ();
  // The reset state is the first entry of a new settings history.
  fenetre_->historiqueO.nbReglagesMemorisesO = 0;
  fenetre_->historiqueO.idxReglagesCourantsO = 0;
  fenetre_->MemoriserReglages();
}

void TFenetresOscillo::AppliqueReglageOscillo(const QString& texte) {
  if (fenetre_ == nullptr) return;
  // A unit type whose settings have no text form (the sound card) reads nothing from a start-up
  // text: the scope starts from its reset state, as without stored settings, rather than from
  // the bare state of its creation (no channel on, continuous mode with nothing to acquire).
  if (fenetre_->QL7 != nullptr && NbChampsTexteReglages(fenetre_->QL7->typeCentrale) == 0) {
    RAZOscillo();
    return;
  }
  fenetre_->historiqueO.nbReglagesMemorisesO = 0;
  fenetre_->historiqueO.idxReglagesCourantsO = 0;
  fenetre_->reglageOscillo(texte);
}

void TFenetresOscillo::InitialiseOscilloscope() {
  if (fenetre_ == nullptr) return;
  TFicheOscillo_QL7_001& f = *fenetre_;
  f.SBReglagePrecedent->setEnabled(false);
  f.SBReglageSuivant->setEnabled(false);
  if (f.QL7 != nullptr) f.QL7->acqPeriodiqueEnCours = false;
  f.setModeGeneral(mgBalayage, false);
  MAJTextes(f);
  f.update();
}

void TFenetresOscillo::MontreOscilloscope() {
  if (fenetre_ == nullptr) return;
  fenetre_->show();
  fenetre_->raise();
  // With the OpenGL option the screen is rendered by OpenGL from now on (GDI when that fails).
  if (fenetre_->barre().modeGL && SceneGLFenetre(*fenetre_) == nullptr && PrepareOpenGLFenetre(*fenetre_))
    fenetre_->dessinNormalEcran(true);
  // The bar stays above the instrument windows (the scope's title panel tucks under it), also
  // where no window manager keeps it on top.
  if (TPelmorax* barre = Programme().BarrePelmorax; barre != nullptr && barre->isVisible()) barre->raise();
}

void TFenetresOscillo::ActiveFenetres(bool actives) {
  if (fenetre_ == nullptr) return;
  TFicheOscillo_QL7_001& f = *fenetre_;
  if (actives) {
    for (TSpeedButtonWidget* b : {f.SBBalayage, f.SBXY, f.SBSpectre}) b->setEnabled(true);
    const bool analyseurs = f.QL7 != nullptr && f.QL7->VersionPmMax == 2 && f.QL7->BodeZPossible;
    f.SBBode->setEnabled(analyseurs);
    f.SBZ->setEnabled(analyseurs);
  }
  f.setEnabled(actives);
}

void TFenetresOscillo::FinDemarrage(bool renonce) {
  if (renonce) return;
  DemarreAcquisitionOscillo();
}

bool TFenetresOscillo::ModePermanentOscillo() const {
  if (fenetre_ == nullptr) return false;
  // While the loop runs the engine holds the mode; the window's field is its copy.
  if (const TAcquisitionFenetre* a = fenetre_->acquisitionX.get()) return a->moteur.ModePermanent;
  return fenetre_->ModePermanent;
}

bool TFenetresOscillo::BoucleAcquisitionOscillo() const {
  return fenetre_ != nullptr && fenetre_->acquisitionX != nullptr && fenetre_->acquisitionX->moteur.aec;
}

bool TFenetresOscillo::DemandeChangementCentrale() {
  if (fenetre_ == nullptr || fenetre_->acquisitionX == nullptr) return false;
  return fenetre_->acquisitionX->demandeChangementCentrale();
}

void TFenetresOscillo::EffaceEcranOscillo() {
  if (fenetre_ != nullptr) fenetre_->dessinEffacementEcran();
}

void TFenetresOscillo::SuspendMinuteriesOscillo(bool suspendues) {
  if (fenetre_ != nullptr) fenetre_->StandByTimers(suspendues);
}

void TFenetresOscillo::RestaureModePermanent() {
  if (fenetre_ != nullptr && fenetre_->acquisitionX != nullptr) fenetre_->acquisitionX->restaureModePermanent();
}

void TFenetresOscillo::DemarreAcquisitionOscillo() {
  if (fenetre_ != nullptr) fenetre_->TimerAcquisitionX.Demarre();
}

void TFenetresOscillo::LibereOscilloscope() {
  if (fenetre_ == nullptr) return;
  TPelmorax* barre = Programme().BarrePelmorax;
  DepuisBarre(barre);
  fenetre_.reset();
  VersBarre(barre);
}
