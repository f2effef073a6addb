#include "scope/window/scope_instrument_windows.h"

#include "scope/window/colour_set_previews.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <optional>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_settings_text.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/preferences_dialog.h"
#include "shell/program_state.h"

TFenetresOscillo::~TFenetresOscillo() {
  LibereGBF(2);
  LibereGBF(1);
  LibereOscilloscope();
}

bool TFenetresOscillo::CreeOscilloscope(TCentrale* unite) {
  if (unite == nullptr) return false;
  LibereOscilloscope();
  TPelmorax* barre = Programme().BarrePelmorax;
  TLienBarreOscillo lien;
  lien.reglages = &reglages_;
  // The window reads and writes the bar's settings where the bar keeps them.
  if (barre != nullptr) lien.barre = &barre->reglagesBarre;
  const bool tuiles = barre != nullptr && barre->modeMosaique;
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
    lien.hauteurPolicePE = std::abs(barre->SBpleinEcran->font().pixelSize());
    lien.boutonGererMesuresBarre = [](bool down) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBTGererMesuresX->setDown(down);
    };
    lien.activeBoutonGererMesuresBarre = [](bool actif) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBTGererMesuresX->setEnabled(actif);
    };
    // The information line becomes the bar's caption, repainted at once.
    lien.captionBarre = [](const QString& caption) {
      if (TPelmorax* b = Programme().BarrePelmorax) {
        b->setWindowTitle(caption);
        b->repaint();
      }
    };
    lien.activeBoutonsBarre = [](bool actifs, bool PEActif, bool quitterActif) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->ActiveBoutons(actifs, PEActif, quitterActif);
    };
    lien.activeCaptureBarre = [](bool actif) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBTCaptureEcran->setEnabled(actif);
    };
    lien.basculePleinEcran = [] {
      if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr && b->SBpleinEcran->isEnabled())
        b->SBpleinEcran->click();
    };
    lien.optionsAffichage = [] {
      if (TFicheDialoguesX* d = FicheDialoguesX(); d != nullptr && d->preferences != nullptr)
        d->preferences->PCPreferences->setCurrentIndex(TDialoguePreferences::kPageAffichage);
      if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr && b->SBTOptions->isEnabled())
        b->SBTOptions->click();
    };
    lien.enfonceVoirOscillo = [] {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBVoirOscillo->setChecked(true);
    };
    lien.activeCacherOscillo = [](bool actif) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBCacherOscillo->setEnabled(actif);
    };
    lien.activeMosaique = [](bool actif) {
      if (TPelmorax* b = Programme().BarrePelmorax) b->SBTMosaique->setEnabled(actif);
    };
    lien.retuile = [this] {
      TPelmorax* b = Programme().BarrePelmorax;
      if (b != nullptr && b->modeMosaique) b->MAJMosaique(OscilloVisible(), GBFVisible(1), GBFVisible(2));
    };
    lien.configurationEnCours = [] {
      const TPelmorax* b = Programme().BarrePelmorax;
      return b != nullptr && b->configurationEnCours;
    };
    lien.voirGBFEnfonce = [](int n) {
      const TPelmorax* b = Programme().BarrePelmorax;
      return b != nullptr && (n == 1 ? b->SBVoirGBF1 : b->SBVoirGBF2)->isChecked();
    };
    lien.activeBoutonsGBF = [](int n, bool actifs) {
      if (TPelmorax* b = Programme().BarrePelmorax) {
        (n == 1 ? b->SBVoirGBF1 : b->SBVoirGBF2)->setEnabled(actifs);
        (n == 1 ? b->SBCacherGBF1 : b->SBCacherGBF2)->setEnabled(actifs);
      }
    };
    lien.hintPleinEcran = [](const QString& hint) {
      if (TPelmorax* b = Programme().BarrePelmorax; b != nullptr && b->SBpleinEcran != nullptr)
        b->SBpleinEcran->setToolTip(hint);
    };
  }
  // The generator windows, hidden while an analyser uses their outputs and shown again after.
  lien.GBFExiste = [this](int n) { return GBF(n) != nullptr; };
  lien.montreGBF = [this](int n, bool visible) {
    if (visible) MontreGBF(n);
    else if (TFenetreGBFOscillo* g = GBF(n)) g->Fenetre().hide();
  };
  lien.changementCentrale = [] {
    if (TPelmorax* b = Programme().BarrePelmorax) b->TimerChangementCentrale.start();
  };
  lien.montreBarre = [] {
    if (TPelmorax* b = Programme().BarrePelmorax) {
      b->show();
      b->raise();
      b->activateWindow();
    }
  };
  lien.fenetreBarre = []() -> QWidget* { return Programme().BarrePelmorax; };
  lien.ouvreAide = [](const QString& fichier, int /*sujet*/) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(fichier));
  };
  fenetre_ = std::make_unique<TFicheOscillo_QL7_001>(unite, lien);
  FicheOscillo_QL7_001 = fenetre_.get();
  // The new window ended the tiling: the bar's mosaic button says so.
  if (tuiles && !barre->modeMosaique) barre->MosaiqueTerminee();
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
  // The text's trigger type enables its controls; a unit whose trigger is taken (the K4 while
  // its generator runs, started by the generator windows' own start-up texts) keeps them off.
  // A unit not installed leaves the whole front panel off until it is found.
  if (fenetre_->QL7 != nullptr && fenetre_->QL7->CentraleInstallee)
    fenetre_->ActiveComposantsSynchro(fenetre_->QL7->synchroDisponible());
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
  // The set-up leaves the screen's host hidden: it shows once the windows are prepared.
  if (fenetre_->barre().registre.modeGL && SceneGLFenetre(*fenetre_) == nullptr && PrepareOpenGLFenetre(*fenetre_)) {
    MontreEcranGL(*fenetre_);
    fenetre_->dessinNormalEcran(true);
  }
  if (TPelmorax* barre = Programme().BarrePelmorax; barre != nullptr) {
    // The bar's lit faces of style 3 are rendered by the scope window, which exists only now.
    if (barre->registre.style == 3) barre->dessineTousSB();
    // The bar stays above the instrument windows, also where no window manager keeps it on top.
    if (barre->isVisible()) barre->raise();
  }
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
  for (const auto& g : gbf_)
    if (g != nullptr) g->Fenetre().setEnabled(actives);
}

void TFenetresOscillo::FinDemarrage(bool renonce) {
  if (renonce) return;
  if (fenetre_ != nullptr) {
    fenetre_->PresenceCapteursInitiale();
    fenetre_->detectionCapteurs(true);
  }
  DemarreAcquisitionOscillo();
}

void TFenetresOscillo::PresenceCapteursInitialeOscillo() {
  if (fenetre_ != nullptr) fenetre_->PresenceCapteursInitiale();
}

int TFenetresOscillo::JeuCouleursOscillo() const { return fenetre_ != nullptr ? fenetre_->reglages.idxJeuCl : -1; }

int TFenetresOscillo::ModeGeneralOscillo() const {
  return fenetre_ != nullptr ? fenetre_->DM1.modeGeneral : 0;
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
  if (fenetre_ == nullptr) return;
  // Through the engine, which then knows that its start is pending until the tick or a loop
  // started sooner by a request does it.
  if (fenetre_->acquisitionX != nullptr)
    fenetre_->acquisitionX->moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  else
    fenetre_->TimerAcquisitionX.Demarre();
}

void TFenetresOscillo::LibereOscilloscope() {
  if (fenetre_ == nullptr) return;
  // Generator windows that outlive the scope ask nothing of it any more.
  for (int n = 1; n <= 2; ++n)
    if (TFenetreGBFOscillo* g = GBF(n)) g->DetacheHote();
  hoteGBF_.reset();
  fenetre_.reset();
}

// ---- Generator windows -------------------------------------------------------------------------

TFenetreGBFOscillo* TFenetresOscillo::GBF(int n) const {
  return n == 1 || n == 2 ? gbf_[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

bool TFenetresOscillo::GBFExiste(int n) const { return GBF(n) != nullptr; }

bool TFenetresOscillo::CreeGBF(int /*n*/, TCentrale* unite) {
  if (unite == nullptr || fabriqueGBF_ == nullptr) return false;
  // The output is the window's rank among those created since the bar reset its count.
  const int numero = Programme().NombreFichesGBF + 1;
  if (numero < 1 || numero > 2) return false;
  LibereGBF(numero);
  std::optional<TOscilloPourGBF> oscillo;
  if (fenetre_ != nullptr) {
    TOscilloPourGBF& o = oscillo.emplace();
    o.nbReglagesGBFMax = fenetre_->reglages.nbReglagesGBFMax;
    o.vue3D = fenetre_->look.vue3D.get();
    o.glBoutons = &fenetre_->look.glBoutons;
    if (hoteGBF_ == nullptr) hoteGBF_ = std::make_unique<THoteGBFOscillo>(*fenetre_);
    o.hote = hoteGBF_.get();
  }
  auto& place = gbf_[static_cast<std::size_t>(numero - 1)];
  place = fabriqueGBF_->CreeFenetreGBF(unite, numero, reglages_, oscillo ? &*oscillo : nullptr);
  if (place == nullptr) return false;
  place->Fenetre().setEnabled(false);
  LieFenetreGBF(numero, place.get());
  // The two windows know each other; the copy buttons settle for the number of outputs once
  // the unit's windows exist.
  TFenetreGBFOscillo* autre = GBF(3 - numero);
  place->setAutreFenetre(autre);
  if (autre != nullptr) autre->setAutreFenetre(place.get());
  if (numero == 2 || unite->nbSA < 2)
    for (int n = 1; n <= 2; ++n)
      if (TFenetreGBFOscillo* g = GBF(n)) g->activeSBSurGBF(true);
  return true;
}

void TFenetresOscillo::AppliqueReglageGBF(int n, const QString& texte) {
  if (TFenetreGBFOscillo* g = GBF(n)) g->reglageGBF(texte);
}

void TFenetresOscillo::PleinEcranOscillo(bool down) {
  if (fenetre_ != nullptr) fenetre_->SBpleinEcranClick(down);
}

bool TFenetresOscillo::PrepareFondSBOscillo(int lb, int hb, platform::TColor coins, platform::TColor fd2,
                                            platform::TColor desactive, platform::TColor down, QImage& bmFond) {
  if (fenetre_ == nullptr || StyleFaces(*fenetre_) != 3 || !fenetre_->look.vue3D) return false;
  fenetre_->look.vue3D->prepareFondSB(lb, hb, 0.2f, bmFond, coins, fd2, desactive, down, fd2);
  return !bmFond.isNull();
}

std::optional<TApercuJeuCouleurs> TFenetresOscillo::JeuCouleursApercu(int idx, int numGBF) const {
  return ApercuJeuCouleurs(idx, numGBF);
}

void TFenetresOscillo::MontreGBF(int n) {
  TFenetreGBFOscillo* g = GBF(n);
  if (g == nullptr) return;
  QWidget& w = g->Fenetre();
  if (w.isVisible() && !w.isMinimized()) {
    w.raise();
  } else {
    w.showNormal();
    g->MontreAvecFondu();
  }
  if (TPelmorax* barre = Programme().BarrePelmorax; barre != nullptr && barre->isVisible()) barre->raise();
}

void TFenetresOscillo::LibereGBF(int n) {
  if (n != 1 && n != 2) return;
  auto& place = gbf_[static_cast<std::size_t>(n - 1)];
  if (place == nullptr) return;
  LieFenetreGBF(n, nullptr);
  if (TFenetreGBFOscillo* autre = GBF(3 - n)) autre->setAutreFenetre(nullptr);
  place.reset();
}
