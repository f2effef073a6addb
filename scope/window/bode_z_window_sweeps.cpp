// The scope window as the host of the Bode and impedance runs: the record, the unit and the
// loop's requests, the buttons a run takes away and gives back, the front, spots and screens
// it redraws, and the messages and questions of the requests it serves.
#include <QMetaObject>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue_annex.h"
#include "platform/time_seam.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/analysis/bode_sweep.h"
#include "scope/analysis/impedance_sweep.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/gl_scene.h"
#include "scope/display/mode_panels.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_gl_screen.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/channel_settings.h"
#include "scope/window/general_mode_rules.h"
#include "scope/window/scope_window.h"
#include "shell/control_bar.h"
#include "shell/message_window.h"
#include "shell/program_state.h"

std::optional<float> THoteAffichageBodeZFenetre::frequenceCouranteBodeZ() {
  const int k = balayage.numFrequenceBodeZ;
  if (!(balayage.AcquisitionBodeEnCours || balayage.AcquisitionZEnCours) || k < 0 ||
      static_cast<std::size_t>(k) >= balayage.frequences.size())
    return std::nullopt;
  return static_cast<float>(balayage.frequences[static_cast<std::size_t>(k)].fr2);
}

TDonnees& THoteBalayageFenetre::DM1() { return f_.DM1; }
TCentrale& THoteBalayageFenetre::unite() { return *f_.QL7; }
TProtocoleSortie& THoteBalayageFenetre::protocole() { return f_.acquisitionX->moteur.protocole; }
TAttenteFifo& THoteBalayageFenetre::attente() { return f_.acquisitionX->moteur.attente; }

analyse_bodez::TReglagesBalayage THoteBalayageFenetre::reglages() {
  analyse_bodez::TReglagesBalayage r;
  r.EffacementAcqsBode = f_.EffacementAcqsBode;
  r.EffacementAcqsZ = f_.EffacementAcqsZ;
  r.UeMaxBodeZ = f_.UeMaxBodeZ > 0 ? f_.UeMaxBodeZ : 10.0f;
  r.dureeTempoBodeZ = f_.dureeTempoBodeZ;
  r.intMinFreq = f_.intMinFreq > 0 ? f_.intMinFreq : 1.0f;
  r.nbInitialFrequencesBode = f_.reglages.nbInitialFrequencesBode;
  // The Bode channels are the unit's active ones, in ascending order.
  const TListeCanaux actives = EntreesActivesUnite(*f_.QL7);
  f_.voiesActivesBode = actives.liste;
  f_.nbVoiesActivesBODE = actives.nb;
  r.nbVoiesActivesBODE = f_.nbVoiesActivesBODE;
  r.voiesActivesBode = f_.voiesActivesBode;
  r.voieEntreeBode_Phys = f_.voieEntreeBode_Phys;
  r.VoieZZR = f_.VoieZZR;
  r.VoieZR = f_.VoieZR;
  r.VoieZSA_ = f_.VoieZSA_;
  r.RModeZ = f_.RModeZ;
  return r;
}

int& THoteBalayageFenetre::numPremCMB() { return f_.numPremCMB; }
int& THoteBalayageFenetre::numDernCMB() { return f_.numDernCMB; }
int& THoteBalayageFenetre::numPremCMZ() { return f_.numPremCMZ; }
int& THoteBalayageFenetre::numAcquisitionBodeZ() { return f_.numAcquisitionBodeZ; }
bool& THoteBalayageFenetre::PremierCalibrageNyqFait() { return f_.PremierCalibrageNyqFait; }
bool& THoteBalayageFenetre::frontBodeZ_() { return f_.frontBodeZ_; }
bool& THoteBalayageFenetre::seriesMemorisees(int mg) {
  return mg == mgBode ? f_.seriesBodeMemorisees : f_.seriesZMemorisees;
}

platform::TColor THoteBalayageFenetre::couleurSerie(int k) {
  return f_.clsBode[static_cast<std::size_t>(((k % 7) + 7) % 7)];
}

std::array<float, 2> THoteBalayageFenetre::axeFrequences() {
  if (f_.EcranO == nullptr) return {f_.DM1.fBMin, f_.DM1.fBMax};
  return {f_.EcranO->fg1BodeZ, f_.EcranO->fg2BodeZ};
}

void THoteBalayageFenetre::pompe() {
  platform::ProcessMessages();
  if (f_.acquisitionX != nullptr) f_.acquisitionX->apresPompe();
}

namespace {

// The controls that would change a running sweep's series, channels, output or reference
// resistor.
std::vector<QWidget*> ControlesDuRun(TFicheOscillo_QL7_001& f) {
  std::vector<QWidget*> c{f.SBBodeEffDernAcq, f.SBBodeEffToutesAcq, f.SBZEffDernAcq, f.SBZEffToutesAcq,
                          f.EditZResA};
  for (auto* b : f.SBBodeVoiesEn) c.push_back(b);
  for (auto* b : f.SBZEAiZ) c.push_back(b);
  for (auto* b : f.SBZEAiR) c.push_back(b);
  for (auto* b : f.SBZSAi) c.push_back(b);
  for (auto* b : f.SBZChxResA) c.push_back(b);
  for (auto* b : f.SBVoiesActives) c.push_back(b);
  return c;
}

}  // namespace

void THoteBalayageFenetre::boutonsDebutRun(int mg) {
  f_.setWindowTitle(TitreFenetreMode(mg));
  if (f_.SBMemoriser != nullptr) f_.SBMemoriser->setEnabled(false);
  gererMesuresActif_ = f_.SBGererMesures != nullptr && f_.SBGererMesures->isEnabled();
  if (f_.SBGererMesures != nullptr) f_.SBGererMesures->setEnabled(false);
  controlesActifs_.clear();
  for (QWidget* w : ControlesDuRun(f_))
    if (w != nullptr) {
      controlesActifs_.emplace_back(w, w->isEnabled());
      w->setEnabled(false);
    }
  // The panel's controls that would change the run (channels, range, amplitude limit, zoom,
  // wiring help) are off until it ends; on the control bar only the full screen, quit and the
  // screen capture (which the run serves between two attempts) stay, and its
  // measurement-window button follows the scope's.
  ActiveComposantsBodeZ(f_, false);
  if (f_.lien.activeBoutonsBarre) f_.lien.activeBoutonsBarre(false, true, true);
  if (f_.lien.activeCaptureBarre) f_.lien.activeCaptureBarre(true);
  if (f_.lien.activeBoutonGererMesuresBarre) f_.lien.activeBoutonGererMesuresBarre(false);
  ha_.info.bascule = false;
  captionDemarrer(mg, false);
  etatVersEcrans();
}

void THoteBalayageFenetre::captionDemarrer(int mg, bool declencher) {
  // The start button becomes the run's stop button, and back; its faces may be rendered in the
  // buttons' OpenGL view, after which the screen's view is made current again.
  PrepareCaptionDemarrer(f_, mg, declencher);
  if (modeGL()) ha_.activeVueEcranGL();
}

void THoteBalayageFenetre::boutonsFinRun(int mg, bool dispo, bool effacer) {
  captionDemarrer(mg, true);
  etatVersEcrans();
  // Each control as it was before the run (the other analyser's erase buttons among them).
  for (const auto& [w, actif] : controlesActifs_)
    if (w != nullptr) w->setEnabled(actif);
  controlesActifs_.clear();
  // The Bode input buttons are offered for the active channels only.
  std::array<bool, 4> actives{};
  for (int i = 0; i < 4; ++i) actives[static_cast<std::size_t>(i)] = ha_.voieActive(i);
  ha_.boutonsVoiesBode(actives, f_.voieEntreeBode_Phys);
  for (QWidget* w : mg == mgBode ? std::array<QWidget*, 2>{f_.SBBodeEffDernAcq, f_.SBBodeEffToutesAcq}
                                 : std::array<QWidget*, 2>{f_.SBZEffDernAcq, f_.SBZEffToutesAcq})
    if (w != nullptr) w->setEnabled(effacer);
  // The panel's controls come back by the mode's rule (the erase buttons while series are
  // stored); the differential buttons where the unit can make the channel differential.
  ActiveComposantsBodeZ(f_, true);
  f_.MAJActivationSBModeDiff();
  if (f_.lien.activeBoutonsBarre) f_.lien.activeBoutonsBarre(true, true, true);
  if (f_.SBMemoriser != nullptr) f_.SBMemoriser->setEnabled(dispo);
  if (f_.SBGererMesures != nullptr) f_.SBGererMesures->setEnabled(gererMesuresActif_);
  if (f_.lien.activeBoutonGererMesuresBarre)
    f_.lien.activeBoutonGererMesuresBarre(f_.AGererMesures != nullptr && f_.AGererMesures->isEnabled());
  if (f_.SBMonocoup != nullptr) f_.SBMonocoup->setDown(false);
  if (f_.QL7 != nullptr) f_.QL7->acquisitionUtilisateur = false;
  f_.MAJBoutonsHistorique();
}

void THoteBalayageFenetre::captionBarre(const QString& texte) {
  if (f_.lien.captionBarre) f_.lien.captionBarre(texte);
}

bool THoteBalayageFenetre::modeGL() { return EcranEnOpenGL(f_); }

void THoteBalayageFenetre::prepareSeries() {
  f_.prepareTV1();
  f_.preparePDessinO();
}

void THoteBalayageFenetre::prepareCBAjouterCourbes() { f_.prepareCBAjouterCourbes(); }

void THoteBalayageFenetre::dimensionnePremiereSerie(int mg, const std::array<float, 4>& n) {
  if (f_.EcranO == nullptr) return;
  TEcranOscillo& e = *f_.EcranO;
  if (modeGL()) {
    f_.baseTemps.GLLCFin = 0;
    if (mg == mgBode) {
      e.prepareQuadBodeNyquist(n[0], n[1], n[2], n[3]);
      e.dimensionnementBodeGL(f_.reglages.coDiv);
    } else {
      e.prepareQuadZNyq(n[0], n[1], n[2], n[3]);
      e.dimensionnementZGL(f_.reglages.coDiv);
    }
    ha_.GenListQuadBodeZ(mg);
  } else if (mg == mgBode) {
    e.dimensionnementBode();
  } else {
    e.dimensionnementZ();
  }
}

void THoteBalayageFenetre::etatVersEcrans() {
  const analyse_bodez::TEtatBalayageBodeZ& b = ha_.balayage;
  if (f_.rafraichissementO != nullptr) {
    TEtatOscillo& e = f_.rafraichissementO->affichage.etat;
    e.numPremCMB = f_.numPremCMB;
    e.numPremCMZ = f_.numPremCMZ;
    e.xeFrontAcqBodeZ = ha_.info.xeFrontAcqBodeZ;
  }
  if (TSceneGLOscillo* s = SceneGLFenetre(f_)) {
    s->AcquisitionBodeEnCours = b.AcquisitionBodeEnCours;
    s->AcquisitionZEnCours = b.AcquisitionZEnCours;
    s->nbVoiesActivesBODE = f_.nbVoiesActivesBODE;
    s->nbVoiesActivesZ = 2;
    s->numFrequenceBodeZ = b.numFrequenceBodeZ;
    s->frontBodeZ_ = f_.frontBodeZ_;
  }
}

void THoteBalayageFenetre::placeFront(float f) {
  const bool log = f_.DM1.typeEchBodeZFreq == 1;
  if (modeGL()) {
    if (TSceneGLOscillo* s = SceneGLFenetre(f_)) {
      const TConvertisseursGL cv = s->Convertisseurs();
      ha_.info.yFrontAcqBodeZGL = log ? cv.yGLBodeZLog(f) : cv.yGLBodeZLin(f);
      ha_.activeVueEcranGL();
      s->MAJFront(ha_.info.yFrontAcqBodeZGL);
    }
  } else if (f_.EcranO != nullptr) {
    ha_.info.xeFrontAcqBodeZ = log ? xeBodeZLog(f, *f_.EcranO, f_.DM1) : xeBodeZLin(f, *f_.EcranO, f_.DM1);
  }
  etatVersEcrans();
}

void THoteBalayageFenetre::infoAcq(const QString& texte, int mg) {
  ha_.info.sInfoAcqBodeZ = texte;
  a_.MAJInfoAcqBodeZ(mg);
}

void THoteBalayageFenetre::dessineIntervalleFreq(std::optional<float> f) {
  if (f) a_.dessineIntervalleFreqBodeZ(f);
  else a_.dessineIntervalleFreqBodeZ();
}

void THoteBalayageFenetre::MAJSpots(int mg) {
  etatVersEcrans();
  TSceneGLOscillo* s = SceneGLFenetre(f_);
  if (s == nullptr) return;
  ha_.activeVueEcranGL();
  if (mg == mgBode) s->MAJSpotsBode();
  else s->MAJSpotsZ();
}

void THoteBalayageFenetre::MAJCourbesGL() { ha_.MAJCourbesGL(); }

void THoteBalayageFenetre::dessine(int mg) {
  etatVersEcrans();
  if (modeGL()) ha_.dessineGL();
  else if (mg == mgBode) ha_.dessineBode();
  else ha_.DessineZ();
}

bool THoteBalayageFenetre::unitePresente() { return f_.QL7 != nullptr && f_.QL7->Presente(); }

void THoteBalayageFenetre::uniteDebranchee() {
  TMoteurAcquisition& m = f_.acquisitionX->moteur;
  TCentrale& u = *f_.QL7;
  u.attenteDeclenchement = false;
  m.AllumeLEDTrig(0);
  f_.acquisitionX->afficheMessage(mncCentraleDebranchee, u.nomCentrale);
  m.aecAuDeb_ = true;
  u.acqPeriodiqueEnCours = false;
  m.ActiveMinuterie(TMinuterie::PresenceQL7X, true);
  f_.acquisitionX->versFenetre();
}

int THoteBalayageFenetre::resultatMessage() {
  const TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion;
  if (m == nullptr) return mrAbandon;  // nobody to answer: the run gives up
  return m->desactiverPm ? mrAbandon : m->ModalResult;
}

int THoteBalayageFenetre::messageSortieNonBranchee(int sortie) {
  TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion;
  if (m == nullptr || f_.QL7 == nullptr) return mrAbandon;
  return m->prepareX1(mncSortieNonBranchee, f_.QL7->nomCentrale, QString::number(sortie));
}

bool THoteBalayageFenetre::confirmeQuitter() {
  TMoteurAcquisition& m = f_.acquisitionX->moteur;
  // A program that is already closing is not asked again.
  if (m.fermetureProgramme()) return true;
  m.StandByTimers(true);
  const bool oui = f_.acquisitionX->confirmeQuitter();
  if (!oui) m.StandByTimers(false);
  return oui;
}

void THoteBalayageFenetre::captureEcran() {
  // The control bar's capture, asked for during the run (its end-of-frame flag with it, which a
  // run has no frame to serve at): the bar's page chooses the window and the destination, then
  // captures the screen as the run left it.
  TMoteurAcquisition& m = f_.acquisitionX->moteur;
  m.protocole.BaisseDrapeau(TDrapeauEFDT::Capture);
  m.captureDispo = false;
  if (TPelmorax* barre = Programme().BarrePelmorax) barre->gestionCaptureEcran();
}

void THoteBalayageFenetre::apresRun() {
  if (!quitter_) return;
  quitter_ = false;
  if (f_.acquisitionX->moteur.fermetureProgramme()) return;
  // Queued: the acquisition call that holds the run unwinds first.
  TAcquisitionFenetre* a = f_.acquisitionX.get();
  QMetaObject::invokeMethod(&f_, [a] { a->eteindre(); }, Qt::QueuedConnection);
}

// ---- the runs

void TAnalyseBodeZFenetre::monocoupBODE_V3_5_0_0() {
  if (f_.QL7 == nullptr || f_.acquisitionX == nullptr) return;
  analyse_bodez::TBalayageBode run(hoteBalayage);
  run.Execute();
  hoteBalayage.apresRun();
}

void TAnalyseBodeZFenetre::monocoupZ() {
  if (f_.QL7 == nullptr || f_.acquisitionX == nullptr) return;
  analyse_bodez::TBalayageZ run(hoteBalayage);
  run.Execute();
  hoteBalayage.apresRun();
}
