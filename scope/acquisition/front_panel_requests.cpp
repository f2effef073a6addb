#include "scope/acquisition/front_panel_requests.h"

#include <QtGlobal>
#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/trigger_channel.h"

float NouveauNiveauBouton(TControle bouton, float vSeuilDecl, float division, float vSeuilDeclMax) {
  switch (bouton) {
    case TControle::bbSeuil10DPlus:
      return static_cast<float>(MinReel(vSeuilDecl + division, vSeuilDeclMax));
    case TControle::bbSeuil01DPlus:
      return static_cast<float>(MinReel(vSeuilDecl + division / 10, vSeuilDeclMax));
    case TControle::bbSeuil10DMoins:
      return static_cast<float>(MaxReel(vSeuilDecl - division, -vSeuilDeclMax));
    case TControle::bbSeuil01DMoins:
      return static_cast<float>(MaxReel(vSeuilDecl - division / 10, -vSeuilDeclMax));
    default:
      return 0;
  }
}

TDispatcheurChangements::TDispatcheurChangements(TMoteurAcquisition& moteur, THoteDispatcheur& hote)
    : m_(moteur), h_(hote) {}

void TDispatcheurChangements::Changements(const TDemandeControle& d) {
  if (bloqueChange || h_.configurationEnCours() || m_.unite == nullptr) return;
  if (reglagesEnCours) {
    // The window's settings are being set: nothing is applied meanwhile, except a mode asked
    // for during a mode switch, which the window keeps for the switch's end. Dropping it
    // would leave the user in the mode being entered.
    if (h_.basculeEnCours()) modePendantBascule(d);
    return;
  }
  try {
    h_.retireFocus();
    TCentrale& u = *m_.unite;
    // Continuous mode stands for a running acquisition only once its loop runs. Between the
    // press and the loop's start (the start timer still pending) no loop would serve a posted
    // request, and the loop's entry clears the end-of-frame flags: the request is applied at
    // once instead, and the loop starts on the settings it made.
    const bool boucleEnMarche = m_.ModePermanent && m_.aec;
    // A Bode or impedance run is under way from its start to its end, also while the
    // generator settles and the unit neither acquires nor waits.
    const bool runAnalyse = m_.aec && (m_.DM1.modeGeneral == 3 || m_.DM1.modeGeneral == 4);
    if (u.acqPeriodiqueEnCours || boucleEnMarche || u.attenteDeclenchement || runAnalyse) {
      const bool enAttente = u.attenteDeclenchement;
      // A frame that waits for its trigger has recorded nothing: stop it first, whatever
      // the control.
      if (enAttente) u.arreteAcq();
      brancheAcquisition(d, enAttente);
    } else {
      brancheRepos(d);
    }
  } catch (const std::exception& e) {
    qWarning("Changements: %s", e.what());
  } catch (...) {
    qWarning("Changements: unknown exception");
  }
}

void TDispatcheurChangements::redessineMarquesSiEnregistrement(bool enAttente, bool avecPretrig) {
  if (m_.DM1.modeGeneral != 0) return;
  if (!enAttente && m_.modeBalayage == 1 && !m_.trameComplete) return;
  h_.redessineMarques(avecPretrig);
}

void TDispatcheurChangements::niveau(const TDemandeControle& d, bool acquisitionEnCours,
                                     bool enAttente) {
  TCentrale& u = *m_.unite;
  const int mode = m_.DM1.modeGeneral;
  const bool tb = d.controle == TControle::TBUSeuilX;
  const bool centre = d.controle == TControle::bbSeuilCentre;
  if (!centre && (mode == 3 || mode == 4)) return;
  float v = 0;
  if (tb) {
    const int etendue = d.tbMax - d.tbMin;
    v = etendue != 0 ? -static_cast<float>(d.position) / static_cast<float>(etendue) * vSeuilDeclMax * 2 : 0.0f;
  } else if (!centre) {
    v = NouveauNiveauBouton(d.controle, u.vSeuilDecl, divisionSynchro, vSeuilDeclMax);
  }
  float U = 0;
  if (!centre) {
    // A trigger channel without an input (or not set) is taken as a plain voltage input.
    const TLoiEntree loi = LoiEntreeDuCanal(u, m_.canalSynchro);
    U = static_cast<float>((v - loi.b) / loi.a);
  }
  if (!acquisitionEnCours) {
    if (tb) {
      h_.changeUSeuilPosition(d.position);
      if (mode == 0) h_.redessineMarques(true);
      h_.dessinNormalEcran(false);
    } else {
      h_.changeUSeuil(U, true);
      h_.MemoriserReglages();
    }
    return;
  }
  TProtocoleSortie& p = m_.protocole;
  NouvVSeuil = v;
  NouvUSeuil = U;
  p.MPVSeuil = v;
  p.MPUSeuil = U;
  const bool balXY = mode == 0 || mode == 1;
  if (centre || (!tb && balXY) || (tb && balXY && m_.modeBalayage == 1)) {
    u.vSeuilDecl = v;
    u.USeuilDecl = U;
  }
  m_.SeuilChange = true;
  if (tb) p.MPUSeuilY = d.position;
  bloqueChangeEdit = true;
  // The edit's one form, as every other writer of it gives it: the unit right after its prefix.
  h_.ecritEditSeuil(QStringLiteral("  ") + FormateNombre(3, 4, p.MPVSeuil) + (centre ? QStringLiteral("V") : u.unitevSeuil));
  bloqueChangeEdit = false;
  if (!tb) {
    bloqueTBUSeuil = true;
    const int etendue = d.tbMax - d.tbMin;
    h_.positionTBUSeuil(-platform::Round32(static_cast<long double>(etendue) * u.USeuilDecl / uSeuilDeclMax / 2));
    bloqueTBUSeuil = false;
    m_.memoriserReglageO = true;
  }
  if (enAttente) {
    p.BaisseDrapeau(TDrapeauEFDT::changeSeuil);
    if (!tb) m_.DM1.trame = 1 - m_.DM1.trame;
    p.PosteCode(TCodeSortie::SeuilVolts);
    if (!tb || mode == 0) h_.redessineMarques(false);
  } else {
    p.LeveDrapeau(TDrapeauEFDT::changeSeuil);
    redessineMarquesSiEnregistrement(false, false);
  }
}

void TDispatcheurChangements::modePendantBascule(const TDemandeControle& d) {
  int nouveau = -1;
  switch (d.controle) {
    case TControle::SBBalayage: nouveau = 0; break;
    case TControle::SBXY: nouveau = 1; break;
    case TControle::SBSpectre: nouveau = 2; break;
    case TControle::SBBode: nouveau = 3; break;
    case TControle::SBZ: nouveau = 4; break;
    default: return;
  }
  // The analysers run no continuous loop: the continuous mode is kept for the way back, as
  // their buttons do at any other time. Whoever started the switch memorises the settings and
  // restarts the acquisition after it, in the mode finally reached.
  if (nouveau >= 3) {
    if (m_.DM1.modeGeneral == nouveau) return;
    m_.MPAvantBode = m_.ModePermanent;
    m_.ModePermanent = false;
  }
  h_.setModeGeneral(nouveau, true);
}

void TDispatcheurChangements::brancheRepos(const TDemandeControle& d) {
  TCentrale& u = *m_.unite;
  const int mode = m_.DM1.modeGeneral;
  switch (d.controle) {
    case TControle::SBBalayage:
    case TControle::SBXY:
    case TControle::SBSpectre: {
      const int nouveau = d.controle == TControle::SBBalayage ? 0 : d.controle == TControle::SBXY ? 1 : 2;
      if (mode == 3 || mode == 4) m_.ModePermanent = m_.MPAvantBode;
      h_.setModeGeneral(nouveau, true);
      if (nouveau != 2) {
        if (!h_.modeGL()) h_.recomposeEcran(nouveau);
        h_.prepareTV1();
      }
      h_.MemoriserReglages();
      if (m_.ModePermanent) m_.acquisition();
      return;
    }
    case TControle::SBBode:
    case TControle::SBZ: {
      const int nouveau = d.controle == TControle::SBBode ? 3 : 4;
      if (mode == nouveau) return;
      m_.MPAvantBode = m_.ModePermanent;
      h_.setModeGeneral(nouveau, true);
      h_.MemoriserReglages();
      return;
    }
    case TControle::SBModePermanent:
      if (d.enfonce) {
        h_.effaceCourbesGL();
        m_.ModePermanent = true;
        u.acquisitionUtilisateur = true;
        h_.etatBoutonsPermanent(true);
        h_.reinitialiseCalques();
        m_.nbTramesAcq = 0;
        h_.prepareComposantsDeclenchement();
        h_.MemoriserReglages();
        m_.acquisition();
      } else {
        m_.ModePermanent = false;
        u.acquisitionUtilisateur = false;
        h_.etatBoutonsPermanent(false);
        h_.prepareComposantsDeclenchement();
        h_.MemoriserReglages();
        m_.ActiveMinuterie(TMinuterie::PresenceQL7X, true);
        m_.ActiveMinuterie(TMinuterie::Capteurs, true);
      }
      return;
    case TControle::SBMemoriser:
      h_.activeSBGererMesures();
      h_.MEMORISESERIES();
      // Whether the next curves are appended: the analysers' sweeps as the button says, the
      // others only while the unit keeps its timing.
      if (mode <= 2) {
        h_.setAjouterLesCourbes(mode, u.memesParametresTemporels() && h_.ajouterCourbesEnfonce());
        u.memoriseParametresTemporels();
      } else {
        h_.setAjouterLesCourbes(mode, h_.ajouterCourbesEnfonce());
      }
      h_.prepareCBAjouterCourbes();
      if (mode <= 1) h_.activeSBMemoriser(!m_.seriesBalXYMemorisees);
      else if (mode == 2) h_.activeSBMemoriser(!m_.seriesSpectreMemorisees);
      else h_.activeSBMemoriser(true);
      return;
    case TControle::SBAjouterCourbes_:
      return;
    case TControle::SBMontant:
    case TControle::SBDescendant:
      h_.changeSensDecl(d.controle == TControle::SBMontant ? 0 : 1);
      h_.MemoriserReglages();
      return;
    case TControle::SBSynchroAuto:
    case TControle::SBSynchroSeuil:
    case TControle::SBSynchroExt: {
      const int type = d.controle == TControle::SBSynchroAuto ? 3 : d.controle == TControle::SBSynchroSeuil ? 1 : 2;
      h_.changeTypeDecl(d.enfonce ? type : 0);
      h_.prepareComposantsDeclenchement();
      h_.MemoriserReglages();
      return;
    }
    case TControle::bbSeuil10DPlus:
    case TControle::bbSeuil10DMoins:
    case TControle::bbSeuil01DPlus:
    case TControle::bbSeuil01DMoins:
    case TControle::bbSeuilCentre:
      niveau(d, false, false);
      return;
    case TControle::TBUSeuilX:
      if (bloqueTBUSeuil) return;
      niveau(d, false, false);
      return;
    case TControle::EditUSeuilDecl:
      seuilSaisi(d, false, false);
      return;
    case TControle::EditPreTrig:
      pretrigSaisi(d, false, false);
      return;
    case TControle::TBPretrig:
      h_.changePretrig(static_cast<float>(d.position), false);
      if (mode == 0) h_.redessineMarques(true);
      h_.dessinNormalEcran(false);
      return;
    case TControle::SBVoiesSynchro:
      h_.changeCanalSynchro(d.index);
      if (h_.modeGL()) h_.redessineMarques(true);
      h_.dessinEffacementEcran();
      h_.MemoriserReglages();
      return;
    case TControle::SBBals:
      if (mode <= 1) {
        h_.effaceCourbesGL();
        h_.setBalayageX(d.index);
        if (h_.modeGL()) h_.redessineMarques(true);
        h_.dessinNormalEcran(false);
      } else if (mode == 2) {
        h_.setEchSpectreX(d.index);
      }
      h_.MemoriserReglages();
      return;
    case TControle::SBDecalBal:
      h_.setDecalBal(d.enfonce);
      h_.MemoriserReglages();
      return;
    case TControle::SBCurseurs:
      h_.setCurseursVisibles(d.enfonce, false);
      h_.MemoriserReglages();
      return;
    case TControle::SBReglagePrecedent:
    case TControle::SBReglageSuivant: {
      const bool precedent = d.controle == TControle::SBReglagePrecedent;
      idxReglagesCourantsO = precedent ? ArrondiMin(static_cast<float>(idxReglagesCourantsO + 1),
                                                    static_cast<float>(nbReglagesMemorisesO - 1))
                                       : ArrondiMax(static_cast<float>(idxReglagesCourantsO - 1), 0.0f);
      h_.boutonsHistorique(idxReglagesCourantsO > 0,
                           !precedent || idxReglagesCourantsO < nbReglagesMemorisesO - 1);
      h_.reglageHistorique(idxReglagesCourantsO);
      if (m_.ModePermanent) m_.acquisition();
      return;
    }
    case TControle::iEcran:
    case TControle::ficheEcran:
      h_.popupEcran(d.controle, d.client);
      return;
    case TControle::FamilleVoie:
      h_.controleFamille(d, false);
      // A speed button's or an image's row ends with the settings memorised, a track bar's
      // does not.
      if (d.classe == TClasseControle::BoutonRapide || d.classe == TClasseControle::Image)
        h_.MemoriserReglages();
      return;
    case TControle::PanneauAnalyse:
      ligneAnalyse(d, false);
      return;
    case TControle::TBDecalBAL:  // served on its release only
      return;
    case TControle::Aucun:
      // A speed button that matches no family (a generator window's) only memorises.
      if (d.classe == TClasseControle::BoutonRapide) h_.MemoriserReglages();
      return;
  }
}

void TDispatcheurChangements::brancheAcquisition(const TDemandeControle& d, bool enAttente) {
  TCentrale& u = *m_.unite;
  TProtocoleSortie& p = m_.protocole;
  const int mode = m_.DM1.modeGeneral;
  const bool rapide = m_.modeBalayage == 1;
  switch (d.controle) {
    case TControle::SBBalayage:
    case TControle::SBXY:
    case TControle::SBSpectre:
      p.MPModeGeneral = d.controle == TControle::SBBalayage ? 0 : d.controle == TControle::SBXY ? 1 : 2;
      p.PosteCode(TCodeSortie::ModeGeneral);
      return;
    case TControle::SBBode:
    case TControle::SBZ: {
      const int nouveau = d.controle == TControle::SBBode ? 3 : 4;
      if (mode == nouveau) return;
      p.MPModeGeneral = nouveau;
      m_.MPAvantBode = m_.ModePermanent;
      m_.ModePermanent = false;
      p.PosteCode(TCodeSortie::ModeGeneral);
      return;
    }
    case TControle::SBModePermanent:
      if (d.enfonce) {
        m_.ModePermanent = true;
        u.acquisitionUtilisateur = true;
        h_.etatBoutonsPermanent(true);
        if (h_.modeGL()) h_.effaceCourbesGL();
        else h_.reinitialiseCalques();
        if (!rapide) m_.nbTramesAcq = 0;
        h_.changeTypeDecl(h_.typeDeclBoutons());
        h_.prepareComposantsDeclenchement();
        h_.MemoriserReglages();
        // Never a loop inside the running loop: the running one leaves its frame and its
        // outer cycle goes on in continuous mode.
        if (m_.aec) p.sortieBoucleX = true;
        else m_.acquisition();
      } else {
        m_.ModePermanent = false;
        u.acquisitionUtilisateur = false;
        if (rapide && !enAttente) {
          p.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
        } else {
          p.PosteCode(TCodeSortie::ArretPermanent);
          h_.etatBoutonsPermanent(false);
          if (m_.TypeDecl == 3) h_.changeTypeDecl(1);
          h_.MemoriserReglages();
        }
      }
      return;
    case TControle::SBMemoriser:
      h_.activeSBGererMesures();
      if (mode <= 1) {
        if (enAttente || !rapide) {
          h_.MEMORISESERIES();
          h_.setAjouterLesCourbes(mode, u.memesParametresTemporels() && h_.ajouterCourbesEnfonce());
          u.memoriseParametresTemporels();
          h_.prepareCBAjouterCourbes();
        } else {
          p.LeveDrapeauMemorise();
        }
      } else if (mode == 2) {
        if (enAttente) {
          p.sortieBoucleX = false;
          h_.MEMORISESERIES();
          h_.setAjouterLesCourbes(mode, u.memesParametresTemporels() && h_.ajouterCourbesEnfonce());
          u.memoriseParametresTemporels();
          h_.prepareCBAjouterCourbes();
        } else {
          p.PosteCode(TCodeSortie::Memoriser);
        }
      }
      return;
    case TControle::SBAjouterCourbes_:
      return;
    case TControle::SBMontant:
    case TControle::SBDescendant:
      p.MPSensDecl = d.controle == TControle::SBMontant ? 0 : 1;
      if (enAttente) {
        p.BaisseDrapeau(TDrapeauEFDT::changeSensDecl);
        m_.DM1.trame = 1 - m_.DM1.trame;
        p.PosteCode(TCodeSortie::SensDecl);
      } else {
        p.LeveDrapeau(TDrapeauEFDT::changeSensDecl);
      }
      return;
    case TControle::SBSynchroAuto:
    case TControle::SBSynchroSeuil:
    case TControle::SBSynchroExt: {
      const int type = d.controle == TControle::SBSynchroAuto ? 3 : d.controle == TControle::SBSynchroSeuil ? 1 : 2;
      p.MPTypeDecl = d.enfonce ? type : 0;
      if (enAttente) {
        p.BaisseDrapeau(TDrapeauEFDT::changeTypeDecl);
        m_.DM1.trame = 1 - m_.DM1.trame;
        p.PosteCode(TCodeSortie::TypeDecl);
      } else {
        p.LeveDrapeau(TDrapeauEFDT::changeTypeDecl);
      }
      return;
    }
    case TControle::bbSeuil10DPlus:
    case TControle::bbSeuil10DMoins:
    case TControle::bbSeuil01DPlus:
    case TControle::bbSeuil01DMoins:
    case TControle::bbSeuilCentre:
      niveau(d, true, enAttente);
      return;
    case TControle::TBUSeuilX:
      if (bloqueTBUSeuil) return;
      niveau(d, true, enAttente);
      return;
    case TControle::EditUSeuilDecl:
      seuilSaisi(d, true, enAttente);
      return;
    case TControle::EditPreTrig:
      pretrigSaisi(d, true, enAttente);
      return;
    case TControle::TBPretrig: {
      if (bloqueTBUSeuil) return;
      p.MPPretrig = d.position;
      const float taux = static_cast<float>(qBound(0, p.MPPretrig, 100));
      h_.MAJTPretrigApp(m_.DM1.trame, taux);
      bloqueChangeEdit = true;
      h_.ecritEditPretrig(QStringLiteral("  ") + QString::number(platform::Round32(taux)) + QStringLiteral(" %"));
      bloqueChangeEdit = false;
      m_.PretrigChange = true;
      if (enAttente) {
        p.BaisseDrapeau(TDrapeauEFDT::changePretrig);
        p.PosteCode(TCodeSortie::Pretrig);
        if (mode == 0) h_.redessineMarques(true);
      } else {
        p.LeveDrapeau(TDrapeauEFDT::changePretrig);
        redessineMarquesSiEnregistrement(false, true);
      }
      return;
    }
    case TControle::SBVoiesSynchro:
      p.MPCanalSynchro = d.index;
      if (enAttente) {
        p.BaisseDrapeau(TDrapeauEFDT::changeCanalSynchro);
        p.PosteCode(TCodeSortie::CanalSynchro);
      } else {
        p.LeveDrapeau(TDrapeauEFDT::changeCanalSynchro);
      }
      if (h_.modeGL()) h_.marquesCanalSynchroGL(d.index);
      return;
    case TControle::SBBals:
      if (mode <= 1) {
        p.MPBalayage = d.index;
        p.PosteCode(TCodeSortie::BaseDeTemps);
      } else if (mode == 2) {
        p.MPEchSpectre = d.index;
        h_.setEchSpectreX(d.index);
        if (p.typeSortieMP == TCodeSortie::Aucun) p.sortieBoucleX = false;
        h_.MemoriserReglages();
      }
      return;
    case TControle::SBDecalBal:
      p.MPDecalBal = d.enfonce;
      p.PosteCode(TCodeSortie::ActivationDecalBal);
      return;
    case TControle::SBCurseurs:
      h_.setCurseursVisibles(d.enfonce, true);
      h_.dessinNormalEcran(false);
      h_.MemoriserReglages();
      return;
    case TControle::SBReglagePrecedent:
      p.PosteCode(TCodeSortie::ReglagePrecedent);
      return;
    case TControle::SBReglageSuivant:
      p.PosteCode(TCodeSortie::ReglageSuivant);
      return;
    case TControle::iEcran:
      // A Bode or impedance run serves no such request (it would end the run and the menu
      // would never open): the menu opens at once, as over the OpenGL screen.
      if (mode == 3 || mode == 4) {
        h_.popupEcran(d.controle, d.client);
        return;
      }
      // The loop opens the menu once it has left (the position stays in client coordinates
      // until then).
      p.MPPopupX = d.client.x();
      p.MPPopupY = d.client.y();
      p.PosteCode(TCodeSortie::MenuEcran);
      return;
    case TControle::ficheEcran:
      h_.popupEcran(d.controle, d.client);
      return;
    case TControle::FamilleVoie:
      h_.controleFamille(d, true);
      return;
    case TControle::PanneauAnalyse:
      ligneAnalyse(d, true);
      return;
    case TControle::TBDecalBAL:  // served on its release only
      return;
    case TControle::Aucun:
      return;
  }
}
