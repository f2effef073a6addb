#include "scope/acquisition/scope_window_acquisition.h"

#include <QMenu>
#include <QPainter>
#include <stdexcept>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/channel_panel.h"
#include "scope/acquisition/window_event_watch.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/controls/button_icons.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_window.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

namespace {

// The window's screen drawing; the window has prepared it at its creation.
TRafraichissementOscillo& RafraichissementDe(TFicheOscillo_QL7_001& f) {
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  if (f.rafraichissementO == nullptr) throw std::logic_error("scope window without a screen model");
  return *f.rafraichissementO;
}

}  // namespace

TAcquisitionFenetre::TAcquisitionFenetre(TFicheOscillo_QL7_001& fenetre)
    : moteur(fenetre.DM1, *this),
      dispatcheur(moteur, *this),
      affichage(RafraichissementDe(fenetre).affichage),
      ecranGDI(RafraichissementDe(fenetre).ecranGDI),
      f_(fenetre) {
  moteur.unite = f_.QL7;
  versMoteur();
  f_.TimerAcquisitionX.setHandler([this] { surMinuterie(TMinuterie::AcquisitionX); });
  f_.TimerPresenceQL7X.setHandler([this] { surMinuterie(TMinuterie::PresenceQL7X); });
  f_.TimerCapteurs.setHandler([this] { surMinuterie(TMinuterie::Capteurs); });
  f_.TimerAB.setHandler([this] { surMinuterie(TMinuterie::AB); });
  // The LED strip: square 0 shown, squares 1 .. 4 the states.
  if (f_.ILedTrig != nullptr) {
    const int cote = std::max(f_.wiLed, std::max(f_.ILedTrig->width(), 8));
    f_.ILedTrig->Picture = BandeLED(cote);
    f_.ILedTrig->update();
  }
  veilleFermeture_ = std::make_unique<TVeilleFermetureProgramme>([this] { fermetureProgramme(); });
  boutonDroit_ = std::make_unique<TBoutonDroitEcran>(
      [this](QObject* controle, const QPoint& client) { boutonDroitEcran(controle, client); });
  boutonDroit_->surveille(f_.iEcran);
  boutonDroit_->surveille(f_.ficheEcran);
}

TAcquisitionFenetre::~TAcquisitionFenetre() {
  // A window freed while it fades ends its fade: the program would otherwise wait for it.
  if (moteur.sensFondu != 0 && Programme().SensFondu == moteur.sensFondu) Programme().SensFondu = 0;
}

void TAcquisitionFenetre::fermetureProgramme() {
  moteur.FermetureProgramme();
  f_.ModePermanent = false;
  f_.TimerAcquisitionX.Arrete();
}

void TAcquisitionFenetre::boutonDroitEcran(QObject* controle, const QPoint& client) {
  if (configurationEnCours()) return;
  moteur.protocole.MPPopupX = client.x();
  moteur.protocole.MPPopupY = client.y();
  f_.Changements(controle);
}

void TAcquisitionFenetre::versMoteur() {
  moteur.unite = f_.QL7;
  // While the loop runs the engine holds the continuous mode (the dispatcher sets it there);
  // the window's field is only its copy.
  if (!moteur.aec) moteur.ModePermanent = f_.ModePermanent;
  moteur.TypeDecl = f_.TypeDecl;
  // A first untriggered frame that the window's trigger settings asked for (a type, an edge, a
  // channel or an option changed, the automatic type taken again by a new mode) is the loop's
  // to take: the loop clears the request once that frame has given the level.
  if (f_.declenchement.trame0SynchroAuto) {
    moteur.trame0SynchroAuto = true;
    f_.declenchement.trame0SynchroAuto = false;
  }
  if (moteur.TypeDecl != 3) moteur.trame0SynchroAuto = false;
  moteur.modePE = f_.modePE;
  // The channels that the window shows and whose input the unit acquires.
  moteur.CnxActifsBalXY.clear();
  for (int l = 0; l < std::clamp(f_.nbCnxActifsBalXY, 0, 4); ++l) {
    const int c = f_.CnxActifsBalXY[static_cast<std::size_t>(l)];
    if (f_.QL7 != nullptr && (c < 0 || static_cast<std::size_t>(c) >= f_.QL7->VoiesX.size() ||
                              !f_.QL7->VoiesX[static_cast<std::size_t>(c)].active))
      continue;
    moteur.CnxActifsBalXY.push_back(c);
  }
  for (std::size_t c = 0; c < 4; ++c) {
    moteur.filtre[c] = f_.filtre[c];
    if (f_.rc1[c] > 0) moteur.rc1[c] = f_.rc1[c];
    moteur.inversion[c] = f_.inversion[c] == -1 ? -1 : 1;
  }
  optionsVersMoteur();
  reglagesVersMoteur();
  versMoteurModes();
}

void TAcquisitionFenetre::optionsVersMoteur() {
  const TReglagesOscillo& r = f_.reglages;
  moteur.optionAffichageV_Moy = r.optionAffichageV_Moy;
  moteur.optionAffichageV_Eff = r.optionAffichageV_Eff;
  moteur.optionAffichagePhase = r.optionAffichagePhase;
  moteur.optionAffichageFrequence = r.optionAffichageFrequence;
  moteur.optionSynchroAuto = r.optionSynchroAuto;
}

void TAcquisitionFenetre::versFenetre() {
  f_.aec = moteur.aec;
  f_.aecAuDeb_ = moteur.aecAuDeb_;
  f_.apd = moteur.apd;
  f_.ModePermanent = moteur.ModePermanent;
  f_.AModepermanent = moteur.AModepermanent;
  f_.typeSortieMP = moteur.protocole.typeSortieMP;
  typeSortieMPCopie_ = f_.typeSortieMP;
  f_.sortieBoucleX = moteur.protocole.sortieBoucleX;
  f_.TypeDecl = moteur.TypeDecl;
  for (std::size_t c = 0; c < 4; ++c) {
    f_.dernCC[c] = moteur.dernCC[c];
    f_.ue0[c] = moteur.ue0[c];
    f_.ue1[c] = moteur.ue1[c];
    f_.us0[c] = moteur.us0[c];
    f_.us1[c] = moteur.us1[c];
    f_.normesCSpec[c] = moteur.normesCSpec[c];
  }
}

void TAcquisitionFenetre::apresPompe() {
  // A request that window code posted on the window's own fields.
  // A code that the engine has served is not posted again from the window's stale copy.
  if (f_.typeSortieMP != TCodeSortie::Aucun && f_.typeSortieMP != typeSortieMPCopie_ &&
      f_.typeSortieMP != moteur.protocole.typeSortieMP)
    moteur.protocole.PosteCode(f_.typeSortieMP);
  if (f_.sortieBoucleX && !moteur.protocole.sortieBoucleX && moteur.protocole.typeSortieMP != TCodeSortie::Aucun)
    moteur.protocole.sortieBoucleX = true;
  versFenetre();
  for (TMinuterieSeam* t : {&f_.TimerAcquisitionX, &f_.TimerPresenceQL7X, &f_.TimerCapteurs, &f_.TimerAB})
    t->Verifie();
  // A loop started while a generator window's fade step let the messages run goes on inside that
  // step, where the window's own timer cannot come again: the fade's next steps are taken here.
  for (int n = 1; n <= 2; ++n)
    if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->VerifieFondu();
}

void TAcquisitionFenetre::prepareEnregistrementBalayage() {
  TCentrale* u = f_.QL7;
  if (u == nullptr) return;
  TDonnees& dm = f_.DM1;
  versMoteur();
  u->PrepareIdxTraitPm(moteur.CnxActifsBalXY, u->idxTraitt);
  const std::int64_t n = std::max<std::int64_t>(u->nbPts0X - moteur.nbPtsPC, 1);
  const int m = static_cast<int>(moteur.CnxActifsBalXY.size());
  const bool memeTaille = dm.nbPtsDo[0] == n && dm.nbVM == m && static_cast<int>(dm.VM.size()) == m &&
                          dm.VM[0].tvA[0].size() == static_cast<std::size_t>(n + 1);
  dm.nbPtsDo = {n, n};
  dm.dtDo = u->dt0X;
  // The record's frame: in the fast sweep the unit also records hidden points ahead of it, so
  // its duration is the span of the points kept, not the unit's whole frame.
  dm.dureeTotaleDo = moteur.modeBalayage == 1 ? static_cast<double>(n - 1) * u->dt0X : u->dureeTotale0X;
  if (!memeTaille) {
    std::vector<TVoieMesuree> anciennes = std::move(dm.VM);
    dm.VM.assign(static_cast<std::size_t>(m), TVoieMesuree{});
    for (int i = 0; i < m; ++i) {
      const auto c = static_cast<std::size_t>(moteur.CnxActifsBalXY[static_cast<std::size_t>(i)]);
      TVoieMesuree& vm = dm.VM[static_cast<std::size_t>(i)];
      if (static_cast<std::size_t>(i) < anciennes.size()) vm = anciennes[static_cast<std::size_t>(i)];
      PrepareTrames(vm, n, n);
      vm.sensVM = f_.sensX[c] > 0 ? f_.sensX[c] : 1.0f;
      vm.clVMO = f_.clsV[c];
      vm.posVertVM = f_.posVertX[c];
      vm.dessinee = true;
    }
    dm.nbVM = m;
    dm.VD.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) dm.VD[static_cast<std::size_t>(i)] = i;
    dm.nbVD = m;
    for (std::size_t c = 0; c < 4; ++c) f_.CnxDansVM[c] = -1;
    for (int i = 0; i < m; ++i)
      f_.CnxDansVM[static_cast<std::size_t>(moteur.CnxActifsBalXY[static_cast<std::size_t>(i)])] = i;
    f_.preparePDessinO();
  }
  affichage.etat.TypeDecl = moteur.TypeDecl;
  affichage.etat.modeBalayage = moteur.modeBalayage;
  affichage.etat.modePE = f_.modePE;
  affichage.etat.clsV.assign(f_.clsV.begin(), f_.clsV.end());
  affichage.etat.CnxActifsBalXY = moteur.CnxActifsBalXY;
  affichage.etat.sensibilites.assign(f_.sensX.begin(), f_.sensX.end());
  affichage.etat.coDecalSens.assign(f_.coDecalSens.begin(), f_.coDecalSens.end());
  affichage.etat.CnxDansVM.assign(f_.CnxDansVM.begin(), f_.CnxDansVM.end());
}

void TAcquisitionFenetre::prepareCalqueCourbes() { PrepareCalqueCourbes(f_); }

void TAcquisitionFenetre::dessinNormalEcran(bool avecBase) {
  f_.dessinNormalEcran(avecBase || ecranGDI.bmEcran0X.isNull());
}

void TAcquisitionFenetre::dessinEffacementEcran() { f_.dessinEffacementEcran(); }

void TAcquisitionFenetre::effaceTrameEtValeurs() {
  dessinEffacementEcran();
  effaceValeursAffichees();
}

void TAcquisitionFenetre::captureEcran() { f_.captureEcran(); }

void TAcquisitionFenetre::repeintEcran() {
  if (f_.iEcran == nullptr) return;
  // The analysers draw their own picture: the last sweep frame would hide their diagrams.
  if (f_.DM1.modeGeneral == mgBode || f_.DM1.modeGeneral == mgZ) {
    f_.iEcran->repaint();
    return;
  }
  if (ecranGDI.iEcran.isNull()) return;
  f_.iEcran->Picture = ecranGDI.iEcran;
  f_.iEcran->repaint();
}

void TAcquisitionFenetre::dessineLED(int etat) {
  if (f_.ILedTrig == nullptr || f_.ILedTrig->Picture.isNull()) return;
  QImage& bande = f_.ILedTrig->Picture;
  const int w = bande.height();
  QPainter p(&bande);
  p.drawImage(QRect(0, 0, w, w), bande.copy(QRect((etat + 1) * w, 0, w, w)));
  p.end();
  f_.ILedTrig->repaint();
}

void TAcquisitionFenetre::relacheBoutonsAcquisition() {
  if (f_.SBModePermanent) f_.SBModePermanent->setDown(false);
  if (f_.SBMonocoup) f_.SBMonocoup->setDown(false);
  f_.ModePermanent = false;
}

void TAcquisitionFenetre::relacheSBMonocoup() {
  if (f_.SBMonocoup) f_.SBMonocoup->setDown(false);
}

void TAcquisitionFenetre::activeSBMemoriser(bool actif) {
  if (f_.SBMemoriser) f_.SBMemoriser->setEnabled(actif);
}

bool TAcquisitionFenetre::ajouterCourbesEnfonce() {
  return f_.SBAjouterCourbes_ != nullptr && f_.SBAjouterCourbes_->Down();
}

void TAcquisitionFenetre::activeBarreEtGenerateurs(bool actif) {
  // The control bar is not the scope's: its link enables it. The generator windows take no
  // request while one is served; those this disabled come back when the last service ends.
  niveauDesactivation_ += actif ? -1 : 1;
  for (int n = 1; n <= 2; ++n) {
    TFenetreGBFOscillo* g = FenetreGBF(n);
    if (g == nullptr) continue;
    if (!actif && niveauDesactivation_ == 1 && g->Fenetre().isEnabled()) {
      g->Fenetre().setEnabled(false);
      generateursDesactives_[static_cast<std::size_t>(n - 1)] = g;
    } else if (actif && niveauDesactivation_ == 0 && generateursDesactives_[static_cast<std::size_t>(n - 1)] == g) {
      g->Fenetre().setEnabled(true);
    }
  }
  if (actif && niveauDesactivation_ == 0) generateursDesactives_ = {};
}

void TAcquisitionFenetre::miseEnRouteGenerateur(int n, int mode) {
  if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->MiseEnRouteParBoucle(mode);
}

void TAcquisitionFenetre::arretGenerateur(int n) {
  if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->ArretParBoucle();
}

void TAcquisitionFenetre::activeModSurGBFBis(int n, bool actif) {
  if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->activeModSurGBFBis(actif);
}

void TAcquisitionFenetre::PrepareSBEnvoiSpectreGBF() { f_.PrepareSBEnvoiSpectreGBF(); }

void TAcquisitionFenetre::ActiveLogiciel(bool actif, bool quitter) {
  f_.ActiveLogiciel_(actif, quitter);
  if (!actif) {
    f_.TimerAcquisitionX.Arrete();
    f_.TimerPresenceQL7X.Arrete();
  } else if (f_.DM1.modeGeneral <= 2) {
    // The controls come back with the unit: the continuous and single-shot buttons, disabled
    // with every other control when it went away, follow the run state again (otherwise a
    // continuous sweep restarted by the watchdog could not be stopped).
    if (f_.SBModePermanent) f_.SBModePermanent->setEnabled(true);
    if (f_.SBMonocoup) f_.SBMonocoup->setEnabled(!moteur.ModePermanent);
  }
}

bool TAcquisitionFenetre::detectionCapteurs(bool testModif) { return f_.detectionCapteurs(testModif); }

void TAcquisitionFenetre::apresArretPermanent() {
  etatBoutonsPermanent(false);
  if (moteur.TypeDecl == 3) changeTypeDecl(1);
  if (f_.SBMonocoup) f_.SBMonocoup->repaint();
}

void TAcquisitionFenetre::minuterieActivee(TMinuterie minuterie, bool active) {
  TMinuterieSeam* t = nullptr;
  switch (minuterie) {
    case TMinuterie::AcquisitionX: t = &f_.TimerAcquisitionX; break;
    case TMinuterie::PresenceQL7X: t = &f_.TimerPresenceQL7X; break;
    case TMinuterie::Capteurs: t = &f_.TimerCapteurs; break;
    case TMinuterie::AB: t = &f_.TimerAB; break;
  }
  if (t == nullptr || t->Actif() == active) return;
  if (active) t->Demarre();
  else t->Arrete();
}

void TAcquisitionFenetre::setModeGeneral(int mode, bool avecTranslation) {
  // The continuous mode the switch enters with is the engine's (the way back from an analyser
  // gives it back what it had before): the window shows it on its buttons, and its copy, handed
  // to the engine again during the switch, must not take it away.
  f_.ModePermanent = moteur.ModePermanent;
  f_.setModeGeneral(mode, avecTranslation);
  moteur.aecAuDeb_ = moteur.ModePermanent;
}

void TAcquisitionFenetre::changeTypeDecl(int type) {
  // Served by a running loop between two frames: the last frame's curves and value rows stay
  // shown until the next frame, also when a new layout draws the legends again meanwhile.
  const bool dispo = f_.DM1.BalXYDispoDo;
  f_.changeTypeDecl(type);
  if (moteur.aec) f_.DM1.BalXYDispoDo = dispo;
  moteur.TypeDecl = type;
  moteur.trame0SynchroAuto = type == 3;
  if (type == 3 && f_.QL7 != nullptr) f_.QL7->setModeDeclenchement(0, false);
}

bool TAcquisitionFenetre::confirmeQuitter() {
  // The control bar asks; a window without the bar (its tests) quits without asking.
  TPelmorax* barre = Programme().BarrePelmorax;
  return barre == nullptr || barre->ConfirmeQuitter();
}

void TAcquisitionFenetre::eteindre() { f_.quitter(); }

void TAcquisitionFenetre::appliqueCode(TCodeSortie code, TBoucle boucle) {
  TProtocoleSortie& p = moteur.protocole;
  switch (code) {
    case TCodeSortie::TypeDecl:
      if (!p.Drapeau(TDrapeauEFDT::changeTypeDecl)) {
        changeTypeDecl(p.MPTypeDecl);
        dessinNormalEcran(false);
      }
      break;
    case TCodeSortie::ReglagePrecedent:
    case TCodeSortie::ReglageSuivant:
      ServirHistorique(code == TCodeSortie::ReglagePrecedent, boucle);
      break;
    case TCodeSortie::ParametreGBF:  // a parameter of generator output MPGBF
      f_.changeUGBF();
      effaceTrameEtValeurs();
      break;
    case TCodeSortie::ModeGBF:  // the mode MPModeGBF of generator output MPGBF
      f_.changeModeGBF();
      effaceTrameEtValeurs();
      break;
    case TCodeSortie::PleinEcran:
      f_.changeModePE(p.MPpe);
      break;
    case TCodeSortie::TailleEcran:
      setBalayageX();
      break;
    case TCodeSortie::Options:
    case TCodeSortie::Configurations:
    case TCodeSortie::Capture:
    case TCodeSortie::Mosaique:
    case TCodeSortie::ReglagesDemarrage:
      if (TPelmorax* barre = Programme().BarrePelmorax) barre->ServirCodeBarre(code);
      break;
    case TCodeSortie::Memoriser:
      if (!p.Drapeau(TDrapeauEFDT::memorise)) servirMemorisation(boucle);
      break;
    case TCodeSortie::GestionMesures:
      servirGestionMesures(boucle);
      break;
    case TCodeSortie::MenuEcran:  // the screen's menu, asked for during the frame
      popupEcran(TControle::iEcran, QPoint(p.MPPopupX, p.MPPopupY));
      break;
    case TCodeSortie::Sensibilite:
      // The new sensitivity is shown at once: a sweep waiting for its trigger draws no frame
      // that would show it.
      f_.ServirCodeReglages(code, p);
      reglagesVersMoteur();
      if (boucle == TBoucle::BalayageMonocoup) dessinNormalEcran(true);
      else if (boucle == TBoucle::XYMonocoup) dessinNormalEcran(false);
      else dessinEffacementEcran();
      break;
    default:
      // The settings setters belong to the window core; their codes are served there.
      if (!f_.ServirCodeReglages(code, p)) appliqueReglageDuCoeur(code);
      reglagesVersMoteur();
      break;
  }
}

void TAcquisitionFenetre::appliqueReglageDuCoeur(TCodeSortie code) {
  // A code that neither the cases above (the generators' among them) nor a setter of the window
  // core serves only ends the frame; the window keeps its code.
  f_.typeSortieMPAttendu = code;
}

void TAcquisitionFenetre::appliqueDrapeau(TDrapeauEFDT drapeau, TBoucle boucle) {
  if (drapeau == TDrapeauEFDT::changeTypeDecl) {
    changeTypeDecl(moteur.protocole.MPTypeDecl);
    dessinNormalEcran(false);
  } else if (drapeau == TDrapeauEFDT::changePE) {
    f_.changeModePE(moteur.protocole.MPpe);
  } else if (drapeau == TDrapeauEFDT::Capture) {
    // The control bar's capture asked for in the fast sweep (raised with its code Capture, which
    // only ends the frame): the screen now shows the last complete frame, the bar asks for
    // the window and the destination and captures.
    if (TPelmorax* barre = Programme().BarrePelmorax) barre->gestionCaptureEcran();
  } else if (drapeau == TDrapeauEFDT::memorise) {
    servirMemorisation(boucle);
  } else if (f_.ServirDrapeauReglages(drapeau, moteur.protocole)) {
    reglagesVersMoteur();
    if (drapeau == TDrapeauEFDT::ChangeSensibilite) dessinNormalEcran(false);
  }
}

// While the control bar applies a configuration (and during the start-up), the front panel's
// changes do nothing.
bool TAcquisitionFenetre::configurationEnCours() {
  return f_.lien.configurationEnCours && f_.lien.configurationEnCours();
}

bool TAcquisitionFenetre::basculeEnCours() { return f_.basculeEnCours; }

bool TAcquisitionFenetre::modeGL() { return f_.barre().registre.modeGL; }

void TAcquisitionFenetre::retireFocus() {
  if (QWidget* w = f_.focusWidget()) w->clearFocus();
}

void TAcquisitionFenetre::recomposeEcran(int /*mode*/) { dessinNormalEcran(true); }

void TAcquisitionFenetre::reinitialiseCalques() {
  ecranGDI.dessinEffacementEcran();
  repeintEcran();
}

void TAcquisitionFenetre::etatBoutonsPermanent(bool permanent) {
  if (f_.SBMonocoup) {
    f_.SBMonocoup->setEnabled(!permanent);
    f_.SBMonocoup->repaint();
  }
  if (f_.SBSynchroAuto) f_.SBSynchroAuto->setEnabled(permanent);
}

void TAcquisitionFenetre::prepareComposantsDeclenchement() { f_.prepareComposantsDeclenchement(); }

int TAcquisitionFenetre::typeDeclBoutons() {
  if (f_.SBSynchroAuto && f_.SBSynchroAuto->Down()) return 3;
  if (f_.SBSynchroSeuil && f_.SBSynchroSeuil->Down()) return 1;
  if (f_.SBSynchroExt && f_.SBSynchroExt->Down()) return 2;
  return 0;
}

void TAcquisitionFenetre::popupEcran(TControle source, const QPoint& client) {
  const QWidget* controle = source == TControle::ficheEcran ? f_.ficheEcran : static_cast<QWidget*>(f_.iEcran);
  // The window's menu opens at screen coordinates.
  if (f_.PPPMEcran != nullptr) f_.PPPMEcran->popup(PositionMenuEcran(controle, client));
}

void TAcquisitionFenetre::positionTBUSeuil(int position) {
  if (f_.TBUSeuilX) f_.TBUSeuilX->setPosition(position);
}

void TAcquisitionFenetre::ecritEditSeuil(const QString& texte) {
  if (f_.EditUSeuilDecl) {
    f_.EditUSeuilDecl->setText(texte);
    f_.EditUSeuilDecl->repaint();
  }
}

void TAcquisitionFenetre::ecritEditPretrig(const QString& texte) {
  if (f_.EditPreTrig) {
    f_.EditPreTrig->setText(texte);
    f_.EditPreTrig->repaint();
  }
}

TDemandeControle TAcquisitionFenetre::Demande(QObject* sender) const {
  TDemandeControle d;
  d.emetteur = sender;
  const TIdentiteControle id = f_.IdentifieControle(sender);
  d.code = id.code;
  d.index = id.i;
  if (auto* b = dynamic_cast<TSpeedButtonWidget*>(sender)) {
    d.enfonce = b->Down();
    d.classe = TClasseControle::BoutonRapide;
  }
  if (auto* t = dynamic_cast<TTrackBarWidget*>(sender)) {
    d.position = t->Position();
    d.tbMin = t->Min();
    d.tbMax = t->Max();
    d.classe = TClasseControle::BarreDefilement;
  }
  if (dynamic_cast<TImagePm*>(sender) != nullptr) d.classe = TClasseControle::Image;
  // The screen's right button: where the pointer was, as the mouse handler kept it.
  d.client = QPoint(moteur.protocole.MPPopupX, moteur.protocole.MPPopupY);
  if (f_.TBUSeuilX != nullptr) {
    d.tbMin = f_.TBUSeuilX->Min();
    d.tbMax = f_.TBUSeuilX->Max();
    if (sender == f_.TBUSeuilX) d.position = f_.TBUSeuilX->Position();
  }
  const std::pair<const QObject*, TControle> nommes[] = {
      {f_.SBBalayage, TControle::SBBalayage},       {f_.SBXY, TControle::SBXY},
      {f_.SBSpectre, TControle::SBSpectre},         {f_.SBBode, TControle::SBBode},
      {f_.SBZ, TControle::SBZ},                     {f_.SBModePermanent, TControle::SBModePermanent},
      {f_.SBMemoriser, TControle::SBMemoriser},     {f_.SBAjouterCourbes_, TControle::SBAjouterCourbes_},
      {f_.SBMontant, TControle::SBMontant},         {f_.SBDescendant, TControle::SBDescendant},
      {f_.SBSynchroAuto, TControle::SBSynchroAuto}, {f_.SBSynchroSeuil, TControle::SBSynchroSeuil},
      {f_.SBSynchroExt, TControle::SBSynchroExt},   {f_.bbSeuil10DPlus, TControle::bbSeuil10DPlus},
      {f_.bbSeuil10DMoins, TControle::bbSeuil10DMoins}, {f_.bbSeuil01DPlus, TControle::bbSeuil01DPlus},
      {f_.bbSeuil01DMoins, TControle::bbSeuil01DMoins}, {f_.bbSeuilCentre, TControle::bbSeuilCentre},
      {f_.TBUSeuilX, TControle::TBUSeuilX},         {f_.TBPretrig, TControle::TBPretrig},
      {f_.SBDecalBal, TControle::SBDecalBal},       {f_.SBCurseurs, TControle::SBCurseurs},
      {f_.TBDecalBAL, TControle::TBDecalBAL},
      {f_.SBReglagePrecedent, TControle::SBReglagePrecedent},
      {f_.SBReglageSuivant, TControle::SBReglageSuivant},
      {f_.iEcran, TControle::iEcran},               {f_.ficheEcran, TControle::ficheEcran}};
  for (const auto& [objet, controle] : nommes) {
    if (objet != nullptr && objet == sender) {
      d.controle = controle;
      return d;
    }
  }
  int index = d.index;
  if (const TControleAnalyse a = ControleAnalyse(sender, index); a != TControleAnalyse::Aucun) {
    d.controle = TControle::PanneauAnalyse;
    d.analyse = a;
    d.index = index;
    return d;
  }
  switch (id.famille) {
    case TFamilleControle::SBVoiesSynchro: d.controle = TControle::SBVoiesSynchro; break;
    case TFamilleControle::SBBals1:
    case TFamilleControle::SBDureesXY:
    case TFamilleControle::SBEchFreqSpecLin:
    case TFamilleControle::SBEchFreqSpecLog: d.controle = TControle::SBBals; break;
    case TFamilleControle::Aucune: d.controle = TControle::Aucun; break;
    default: d.controle = TControle::FamilleVoie; break;
  }
  return d;
}

void TAcquisitionFenetre::surMinuterie(TMinuterie minuterie) {
  // A timer tick comes from the window system: nothing may leave it by an exception.
  if (f_.TimersEnStandBy) return;
  try {
    versMoteur();
    if (minuterie == TMinuterie::AcquisitionX) f_.TimerAcquisitionX.Arrete();
    moteur.TimerPresenceQL7XTimer(minuterie);
    if (minuterie == TMinuterie::AcquisitionX && moteur.MinuterieActive(TMinuterie::AcquisitionX))
      f_.TimerAcquisitionX.Demarre();
    versFenetre();
  } catch (const std::exception& e) {
    qWarning("scope timer: %s", e.what());
  } catch (...) {
    qWarning("scope timer: unknown exception");
  }
}

void TAcquisitionFenetre::lanceAcquisition() {
  try {
    versMoteur();
    moteur.acquisition();
    versFenetre();
  } catch (const std::exception& e) {
    versFenetre();
    qWarning("acquisition: %s", e.what());
  } catch (...) {
    versFenetre();
    qWarning("acquisition: unknown exception");
  }
}

void TAcquisitionFenetre::Changements(QObject* sender) {
  versMoteur();
  dispatcheur.Changements(Demande(sender));
  versFenetre();
}

void TAcquisitionFenetre::SaisieValeur(TControle edit, double valeur) {
  TDemandeControle d;
  d.controle = edit;
  if (f_.TBUSeuilX != nullptr) {
    d.tbMin = f_.TBUSeuilX->Min();
    d.tbMax = f_.TBUSeuilX->Max();
  }
  d.valeur = valeur;
  versMoteur();
  dispatcheur.Changements(d);
  versFenetre();
}

void TAcquisitionFenetre::RelachementBarre(QObject* sender) {
  versMoteur();
  dispatcheur.RelachementBarre(Demande(sender));
  versFenetre();
}

// The window's acquisition and its click handler go through its acquisition part.
void TFicheOscillo_QL7_001::acquisition() {
  if (acquisitionX) acquisitionX->lanceAcquisition();
}
