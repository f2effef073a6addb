// The scope window's settings handlers as the acquisition engine and the front-panel
// dispatcher reach them: the time base, trigger and per-channel requests, at once when idle,
// and served from their pending values after the loop left or at the end of the frame.
#include <QApplication>
#include <algorithm>
#include <stdexcept>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/acquisition/channel_panel.h"
#include "scope/acquisition/sampling_corrections.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/window_gl_screen.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"
#include "scope/window/vertical_position.h"
#include "shell/program_state.h"

// ---- Engine and dispatcher → window core ------------------------------------------------------

void TAcquisitionFenetre::reglagesVersMoteur() {
  moteur.modeBalayage = f_.baseTemps.modeBalayage;
  moteur.nbPtsPC = f_.baseTemps.pretrig.nbPtsPC;
  const int nbCanaux = f_.QL7 != nullptr ? f_.QL7->nbCanauxUt : 0;
  // The engine reads the trigger channel's input and sensor law: only a display channel.
  if (CanalSynchroValide(f_.declenchement.canalSynchro, nbCanaux)) {
    moteur.canalSynchro = f_.declenchement.canalSynchro;
    moteur.canalSynchroVA = f_.declenchement.canalSynchroVA;
    // The level buttons step by a division of the trigger channel in the present mode.
    const auto c = static_cast<std::size_t>(f_.declenchement.canalSynchro);
    const float division = f_.DM1.modeGeneral == 2 ? f_.sensSpec[c] : f_.sensX[c];
    if (division > 0) dispatcheur.divisionSynchro = division;
  }
  // The level track bar spans the window's level limits: the dispatcher turns its positions
  // into levels with the same limits, in volts and in the trigger channel's unit. A window
  // without limits yet leaves the dispatcher's own.
  if (f_.declenchement.uSeuilDeclMax > 0) {
    dispatcheur.uSeuilDeclMax = f_.declenchement.uSeuilDeclMax;
    dispatcheur.vSeuilDeclMax = f_.vSeuilDeclMax > 0 ? f_.vSeuilDeclMax : f_.declenchement.uSeuilDeclMax;
  }
}

void TAcquisitionFenetre::setBalayageX() {
  // The mode's time base applied again while the loop runs (a generator output started or
  // stopped, a new screen size) or before it starts.
  const int mode = f_.DM1.modeGeneral;
  if (mode < 0 || mode > 2) return;
  baseDeTempsEntreTrames(mode == 2 ? f_.DM1.idxResSpectreDo : f_.DM1.idxBalayageDo);
}

void TAcquisitionFenetre::renvoieBaseDeTemps() {
  f_.renvoieBaseDeTemps();
  reglagesVersMoteur();
}

void TAcquisitionFenetre::baseDeTempsEntreTrames(int index) {
  // Nothing the user set changed: the curve lists already drawn stay valid and stay shown, and
  // the last frame's values stay in the legends' rows until the next frame replaces them (a
  // legend drawn again meanwhile, by a new layout, shows them, not empty boxes).
  const std::int32_t GLLCFin1 = f_.baseTemps.GLLCFin;
  const bool dispo = f_.DM1.BalXYDispoDo;
  f_.setBalayageX(index);
  f_.baseTemps.GLLCFin = GLLCFin1;
  f_.DM1.BalXYDispoDo = dispo;
  reglagesVersMoteur();
}

void TAcquisitionFenetre::baseDeTempsPourLaTaille() {
  const int mode = f_.DM1.modeGeneral;
  if (mode < 0 || mode > 2) return;
  if (!moteur.aec) {
    setBalayageX(mode == 2 ? f_.DM1.idxResSpectreDo : f_.DM1.idxBalayageDo);
    return;
  }
  if (f_.QL7 != nullptr && f_.QL7->attenteDeclenchement) f_.QL7->arreteAcq();
  moteur.protocole.PosteCode(TCodeSortie::TailleEcran);
  versFenetre();
}

void TAcquisitionFenetre::MAJCourbesGL() { f_.MAJCourbesGL(); }

void TAcquisitionFenetre::PrepareGLLspectreC() { PrepareSpectreCourbesGL(f_); }

void TAcquisitionFenetre::dessineGL() { RendGL(f_); }

void TAcquisitionFenetre::effaceFrontGL() { f_.effaceFrontGL(); }

void TAcquisitionFenetre::effaceCourbesGL() { f_.baseTemps.GLLCFin = -1; }

void TAcquisitionFenetre::setDecalBal(bool actif) {
  f_.setDecalBal(actif);
  reglagesVersMoteur();
  valeursApresNouvelleBase();
}

void TAcquisitionFenetre::setBalayageX(int index) {
  f_.setBalayageX(index);
  reglagesVersMoteur();
  valeursApresNouvelleBase();
}

void TAcquisitionFenetre::valeursApresNouvelleBase() {
  if (!moteur.aec) dessineLegendesO();
}

void TAcquisitionFenetre::changeUSeuil(float volts, bool MAJTB) {
  f_.changeUSeuil(volts, MAJTB);
  // Idle, the level's marks follow the level at once; a running loop draws them with its
  // frames.
  if (!moteur.aec) redessineMarques(true);
}

void TAcquisitionFenetre::redessineMarques(bool /*avecPretrig*/) {
  // The GDI screen draws the marks over its last frame; the OpenGL screen's refresh compiles
  // its mark lists again from the settings before its frame.
  if (f_.DM1.modeGeneral != 0) return;
  dessinNormalEcran(false);
}

void TAcquisitionFenetre::marquesCanalSynchroGL(int canal) {
  TCentrale* u = f_.QL7;
  if (u == nullptr || canal < 0 || canal >= 4 || static_cast<std::size_t>(canal) >= u->VoiesRDesCanaux.size()) return;
  f_.declenchement.canalSynchro = canal;
  u->setVoieSynchro(u->VoiesRDesCanaux[static_cast<std::size_t>(canal)], false);
  TSceneCurseursGL* s = f_.sceneCurseursGL;
  if (!EcranEnOpenGL(f_) || s == nullptr) return;
  s->MAJPretrigX();
  s->MAJSeuilGL();
  s->dessineGL();
}

void TAcquisitionFenetre::changeUSeuilPosition(int position) {
  f_.changeUSeuil(position, true, false);
}

void TAcquisitionFenetre::changeSensDecl(int sens) { f_.changeSensDecl(sens); }

void TAcquisitionFenetre::changePretrig(float taux, bool applique) {
  f_.changePretrig(taux, applique);
  reglagesVersMoteur();
}

void TAcquisitionFenetre::MAJTPretrigApp(int trame, float taux) { f_.MAJTPretrigApp(trame, taux); }

float TAcquisitionFenetre::tauxPretrigApp() { return f_.tauxPretrigApp; }

void TAcquisitionFenetre::appliqueDecalBal(float facteur) {
  f_.appliqueDecalBal(facteur);
  reglagesVersMoteur();
  valeursApresNouvelleBase();
}

void TAcquisitionFenetre::changeCanalSynchro(int canal) {
  f_.changeCanalSynchro(canal);
  reglagesVersMoteur();
}

void TAcquisitionFenetre::MAJEmission(int contexte) {
  if (f_.QL7 == nullptr || Programme().DemarrageEnCours) return;
  // The flag and the hourglass go again also when the unit throws.
  struct EnCours {
    bool& b;
    explicit EnCours(bool& d) : b(d) {
      b = true;
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~EnCours() {
      QApplication::restoreOverrideCursor();
      b = false;
    }
    EnCours(const EnCours&) = delete;
    EnCours& operator=(const EnCours&) = delete;
  } enCours(f_.MAJEmissionEnCours);
  if (f_.SBMonocoup != nullptr) f_.SBMonocoup->setDown(false);
  f_.effaceFrontGL();
  f_.QL7->MAJEmissionQL7(f_.DM1.modeGeneral, f_.VoieZSA_, contexte);
}

void TAcquisitionFenetre::prepareTV1() { f_.prepareTV1(); }

void TAcquisitionFenetre::prepareEntetesVoies() { f_.prepareEntetesVoies(); }

void TAcquisitionFenetre::prepareCBAjouterCourbes() { f_.prepareCBAjouterCourbes(); }

void TAcquisitionFenetre::setCurseursVisibles(bool visibles, bool enAcquisition) {
  f_.setCurseursVisibles(visibles, enAcquisition);
}

void TAcquisitionFenetre::controleFamille(const TDemandeControle& demande, bool enAcquisition) {
  const int nbSensibilites = f_.QL7 != nullptr ? f_.QL7->nbMaxDeSensibs : 0;
  const TIdentiteControle id =
      TFicheOscillo_QL7_001::IdentiteControleVoie(demande.code, demande.index, nbSensibilites);
  // A row posts a request only while the front panel's handler takes the acquisition branch:
  // a loop that has stopped its unit and left continuous mode (the sound card's stream
  // interrupted) has its channels switched off at once.
  const bool requete = moteur.aec && enAcquisition;
  f_.aec = requete;
  f_.typeSortieMP = TCodeSortie::Aucun;
  f_.ChangementsVoie(id);
  // The row wrote its pending values into the engine's protocol; its exit code and flags go
  // there too.
  TProtocoleSortie& p = moteur.protocole;
  if (!requete) return;
  const std::pair<bool*, TDrapeauEFDT> drapeaux[] = {
      {&f_.ChangeSensibiliteEFDT, TDrapeauEFDT::ChangeSensibilite},
      {&f_.changePositionVertEFDT, TDrapeauEFDT::changePositionVert},
      {&f_.changeDecalSensEFDT, TDrapeauEFDT::changeDecalSens},
      {&f_.changeActiveDecalSensEFDT, TDrapeauEFDT::changeActiveDecalSens},
      {&f_.changeInversionEFDT, TDrapeauEFDT::changeInversion},
      {&f_.ChangeVoieCapEFDT, TDrapeauEFDT::ChangeVoieCap},
      {&f_.ChangeChoixVoieAudioEFDT, TDrapeauEFDT::ChangeChoixVoieAudio}};
  for (const auto& [drapeau, efdt] : drapeaux) {
    if (!*drapeau) continue;
    *drapeau = false;
    p.LeveDrapeau(efdt);
  }
  if (f_.typeSortieMP != TCodeSortie::Aucun) p.PosteCode(f_.typeSortieMP);
  else if (!f_.sortieBoucleX && p.typeSortieMP == TCodeSortie::Aucun) p.sortieBoucleX = false;
}

// ---- Window core: the pending requests --------------------------------------------------------

TValeursEnAttente& TFicheOscillo_QL7_001::ValeursEnAttente() {
  if (acquisitionX == nullptr) throw std::logic_error("scope window without its acquisition");
  return acquisitionX->moteur.protocole;
}

TIdentiteControle TFicheOscillo_QL7_001::IdentiteControleVoie(int code, int canal,
                                                               int nbSensibilites) {
  TIdentiteControle id;
  id.code = code;
  id.i = canal;
  const auto famille = [&](TFamilleControle f, int base) {
    id.famille = f;
    id.i = code - base;
  };
  if (code >= 100 && code < 104) famille(TFamilleControle::SBModeDiff, 100);
  else if (code >= 200 && code < 204) famille(TFamilleControle::SBVoiesActives, 200);
  else if (nbSensibilites > 0 && code >= 300 && code < 300 + 4 * nbSensibilites) {
    id.famille = TFamilleControle::sbSens;
    id.i = (code - 300) / nbSensibilites;
    id.k = (code - 300) % nbSensibilites;
  } else if (code >= 800 && code < 804) famille(TFamilleControle::TBPosition, 800);
  else if (code >= 900 && code < 904) famille(TFamilleControle::bbPosCentrage, 900);
  else if (code >= 1000 && code < 1004) famille(TFamilleControle::bbPos1DH, 1000);
  else if (code >= 1100 && code < 1104) famille(TFamilleControle::bbPos1DB, 1100);
  else if (code >= 1200 && code < 1204) famille(TFamilleControle::bbPos02DH, 1200);
  else if (code >= 1300 && code < 1304) famille(TFamilleControle::bbPos02DB, 1300);
  else if (code >= 1500 && code < 1504) famille(TFamilleControle::SBInversion, 1500);
  else if (code >= 1600 && code < 1604) famille(TFamilleControle::iTitreGBVoies, 1600);
  else if (code >= 2000 && code < 2040 && code % 10 < 4) {
    id.famille = TFamilleControle::SBFiltre;
    id.i = (code - 2000) / 10;
    id.k = code % 10;
  } else if (code >= 2200 && code < 2204) famille(TFamilleControle::SBDecal, 2200);
  else if (code >= 2300 && code < 2304) famille(TFamilleControle::TBdecal, 2300);
  else if (code >= 2320 && code < 2324) famille(TFamilleControle::SB_CAP_1, 2320);
  else if (code >= 2340 && code < 2344) famille(TFamilleControle::SB_CAP_2, 2340);
  else if (code >= 500 && code < 504) famille(TFamilleControle::SBVoiesAbs_, 500);
  else if (code >= 3200 && code < 3204) famille(TFamilleControle::iLegendes, 3200);
  else if (code >= 7000 && code < 7004) famille(TFamilleControle::SBChangerSourceAudio, 7000);
  else if (code >= 7100 && code < 7200) famille(TFamilleControle::SBChoixEntreesAudio, 7100);
  return id;
}

bool TFicheOscillo_QL7_001::ServirCodeReglages(TCodeSortie code, const TProtocoleSortie& p) {
  switch (code) {
    case TCodeSortie::SensDecl:
      changeSensDecl(p.MPSensDecl);
      return true;
    case TCodeSortie::CanalSynchro:  // the unit's level is applied again on the new channel
      changeCanalSynchro(p.MPCanalSynchro);
      if (QL7 != nullptr) changeUSeuil(QL7->USeuilDecl, true);
      return true;
    case TCodeSortie::Pretrig:
      changePretrig(static_cast<float>(p.MPPretrig));
      return true;
    case TCodeSortie::BaseDeTemps:
      setBalayageX(p.MPBalayage);
      return true;
    case TCodeSortie::SeuilSaisi:
    case TCodeSortie::SeuilVolts:
      changeUSeuil(p.MPUSeuil, true);
      return true;
    case TCodeSortie::ActivationDecalBal:  // the sweep is expanded, or back to its time base
      setDecalBal(p.MPDecalBal);
      return true;
    case TCodeSortie::DecalBal:  // the cursors read the new time scale
      appliqueDecalBal(p.MPValDecalBal);
      MAJCurseurs();
      return true;
    case TCodeSortie::DureeSpectre:
      setBalayageX(p.MPResSpectre);
      return true;
    case TCodeSortie::SpectreAvecSignaux:
      setModeSpectreAvecSansSIGNAUX(true);
      return true;
    case TCodeSortie::TypeSpectre:
      changeTypeSpectre(p.MPTypeSpectre);
      dessinEffacementEcran();
      if (acquisitionX != nullptr) acquisitionX->MemoriserReglages();
      return true;
    case TCodeSortie::EnvoiSpectreGBF:
      EnvoiSpectreSurGBF();
      return true;
    default:
      break;
  }
  const int c = p.MPVoie;
  if (c < 0 || c >= 4) return false;
  const auto k = static_cast<std::size_t>(c);
  switch (code) {
    case TCodeSortie::ActivationVoie:
      activationCanalX(c, p.MPCanalActivf, false);
      prepareTV1();
      MAJActivationVoie();
      if (SBVoiesActives[k] != nullptr) SBVoiesActives[k]->setDown(CAOsc[k]);
      return true;
    case TCodeSortie::ActivationVoieSpectre: {
      const int s = p.MPCanalSpectre;
      if (s < 0 || s >= 4) return false;
      activationCanalX(s, p.MPCanalActivf, false);
      CASpectre[static_cast<std::size_t>(s)] = p.MPCanalActivf;
      MAJActivationVoie();
      prepareTV1();
      // The spectrum on screen is the former channels': its curves wait for the new spectrum.
      if (acquisitionX != nullptr) acquisitionX->moteur.DessinerCourbesModeSpectre = false;
      // The signals' strip, the common-norm button and the position bars' range follow the
      // channels shown.
      setModeSpectreAvecSansSIGNAUX(true);
      dessineLegendesO(*this);
      dessinEffacementEcran();
      return true;
    }
    case TCodeSortie::Sensibilite:
      changeSensibiliteX(c, p.MPSensibilite);
      if (DM1.modeGeneral == 2) idxSensCASpectre[k] = p.MPSensibilite;
      else idxSensCAOsc[k] = p.MPSensibilite;
      return true;
    case TCodeSortie::ModeDiff:
      activationModeDiff(c, p.MPModeDiff);
      prepareTV1();
      prepareEntetesVoies();
      return true;
    case TCodeSortie::Filtre: {
      TFiltreVoie f{filtre[k], rc1[k], dernCC[k]};
      if (ChoisitFiltre(f, p.MPFiltre)) {
        filtre[k] = f.filtre;
        rc1[k] = f.rc1;
        dernCC[k] = f.dernCC;
      }
      return true;
    }
    case TCodeSortie::VoieCapteur:
      changeVoieCanal(c, p.MPBtnVoieCanal);
      return true;
    case TCodeSortie::VoieAbs:
      setVoieAbs(p.MPCanalAbs);
      DM1.BalXYDispoDo = true;
      dessinNormalEcran(false);
      return true;
    case TCodeSortie::SourceAudio:
      // The input of this channel is the one being chosen next.
      voieDeChoixEntreeAudio = c;
      montreChoixCanalAudio(c);
      return true;
    default:
      return false;
  }
}

bool TFicheOscillo_QL7_001::ServirDrapeauReglages(TDrapeauEFDT drapeau, const TProtocoleSortie& p) {
  const int c = p.MPVoie;
  const bool canal = c >= 0 && c < 4;
  const auto k = static_cast<std::size_t>(std::clamp(c, 0, 3));
  switch (drapeau) {
    case TDrapeauEFDT::ChangeSensibilite:
      return canal && ServirCodeReglages(TCodeSortie::Sensibilite, p);
    case TDrapeauEFDT::changePositionVert:
      if (canal) changePositionVert(c, p.MPPositionVert);
      return canal;
    case TDrapeauEFDT::changeInversion:
      if (!canal) return false;
      inversion[k] = p.MPInversion ? -1 : 1;
      if (DM1.modeGeneral == 2) InverseValeursVoie(CnxDansVMS[k], DM1.trame);
      else InverseValeursVoie(CnxDansVM[k], DM1.trame);
      prepareEntetesVoies();
      return true;
    case TDrapeauEFDT::changeActiveDecalSens: {
      if (!canal) return false;
      decalSensActif[k] = p.MPDecalSens;
      coDecalSens[k] = p.MPDecalSens ? decalSens_[k] : 1.0f;
      if (TBdecal[k] != nullptr) TBdecal[k]->setEnabled(p.MPDecalSens);
      const int r = CnxDansVM[k];
      if (r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size())
        DM1.VM[static_cast<std::size_t>(r)].decalVM = coDecalSens[k];
      changePositionVert(c, PositionTBDepuisPositionVert(posVertX[k]));
      return true;
    }
    case TDrapeauEFDT::changeDecalSens:
      if (!canal) return false;
      if (DM1.modeGeneral == 2) changeZoomSpec(c, p.MPValDecalSens);
      else changeDecalBal(c, p.MPValDecalSens);
      return true;
    case TDrapeauEFDT::ChangeVoieCap:
      return canal && ServirCodeReglages(TCodeSortie::VoieCapteur, p);
    case TDrapeauEFDT::ChangeChoixVoieAudio:
      if (!canal) return false;
      voieDeChoixEntreeAudio = c;
      montreChoixCanalAudio(c);
      prepareEntetesVoies();
      return true;
    case TDrapeauEFDT::changeSeuil:
      changeUSeuil(p.MPUSeuil, true);
      return true;
    case TDrapeauEFDT::changePretrig:
      changePretrig(static_cast<float>(p.MPPretrig));
      return true;
    case TDrapeauEFDT::changeSensDecl:
      changeSensDecl(p.MPSensDecl);
      return true;
    case TDrapeauEFDT::changeCanalSynchro:
      changeCanalSynchro(p.MPCanalSynchro);
      if (QL7 != nullptr) changeUSeuil(QL7->USeuilDecl, true);
      return true;
    default:
      return false;
  }
}

void TAcquisitionFenetre::corrigeAliasing() {
  if (f_.QL7 == nullptr) return;
  TBaseDeTemps& b = f_.baseTemps;
  TTrameBalayage w;
  w.modeBalayage = b.modeBalayage;
  w.tauxPretrigApp = b.pretrig.tauxPretrigApp;
  w.tBalayage = static_cast<double>(b.tBalayage);
  w.optionAffichageTeFe = f_.optionAffichageTeFe;
  w.nbPtsPA = b.pretrig.nbPtsPA;
  w.nbPtsPC = b.pretrig.nbPtsPC;
  w.tPretrigApp = b.pretrig.tPretrigApp;
  w.nbToursTrame = b.nbToursTrame;
  w.nbPtsGLLC = b.nbPtsGLLC;
  w.GLLCFin = b.GLLCFin;
  w.MAJValeursPretrig = [this](int trame) { f_.MAJValeursPretrig(trame, f_.baseTemps.pretrig.tauxPretrigApp); };
  w.MAJTV1 = [this] { f_.MAJTV1(); };
  ::corrigeAliasing(*f_.QL7, f_.DM1, w);
  // The slow sweep's pretrigger is set here; the fast sweep's by MAJValeursPretrig above.
  if (w.modeBalayage == 0) {
    b.pretrig.nbPtsPA = static_cast<std::int32_t>(w.nbPtsPA);
    b.pretrig.nbPtsPC = static_cast<std::int32_t>(w.nbPtsPC);
    b.pretrig.tPretrigApp = w.tPretrigApp;
  }
  b.nbToursTrame = static_cast<std::int32_t>(w.nbToursTrame);
  b.nbPtsGLLC = static_cast<std::int32_t>(w.nbPtsGLLC);
  b.GLLCFin = w.GLLCFin;
  if (!w.texteTe.isEmpty()) {
    if (f_.EditTe != nullptr) f_.EditTe->setText(w.texteTe);
    if (f_.EditFe != nullptr) f_.EditFe->setText(w.texteFe);
  }
  reglagesVersMoteur();
}
