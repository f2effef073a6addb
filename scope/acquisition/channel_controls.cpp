// The rows of the per-channel front-panel controls in the scope window's shared handler: what
// each control does when no acquisition runs, and during an acquisition whether it acts at
// once, waits for the end of the frame being recorded, or leaves the loop with an exit code.
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/channel_panel.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"
#include "scope/window/vertical_position.h"

namespace {

// Carries out a click or slider move on a per-channel control, told apart by its family and
// channel. ChangementsVoie sifts out the audio input buttons and channel numbers out of range,
// then LigneVoie runs the row of the family. With aec false a row applies its change directly;
// with aec true, values that must outlive the row go into the pending values, and a row may act
// now, raise an end-of-frame flag, or ask the loop to stop through typeSortieMP and sortieBoucleX.
// A result of true means the control was dealt with, even if nothing had to change. A missing
// button reads as up.
bool Bas(const TSpeedButtonWidget* b) { return b != nullptr && b->Down(); }

TBoutonPosition BoutonPosition(TFamilleControle f) {
  switch (f) {
    case TFamilleControle::bbPos1DH: return TBoutonPosition::UneDivHaut;
    case TFamilleControle::bbPos1DB: return TBoutonPosition::UneDivBas;
    case TFamilleControle::bbPos02DH: return TBoutonPosition::CinquiemeHaut;
    case TFamilleControle::bbPos02DB: return TBoutonPosition::CinquiemeBas;
    default: return TBoutonPosition::Centrage;
  }
}

}  // namespace

bool TFicheOscillo_QL7_001::ChangementsVoie(const TIdentiteControle& id) {
  if (QL7 == nullptr || acquisitionX == nullptr) return false;
  // The sound-card input buttons are numbered by input, not by channel.
  if (id.famille == TFamilleControle::SBChoixEntreesAudio) return ChoixEntreeAudio(id.i);
  const int c = id.i;
  // LigneVoie indexes the button and setting arrays with this number without testing it again.
  if (c < 0 || c >= 4) return false;
  // Idle, the dispatcher memorises the settings after the row (track bars excepted).
  return LigneVoie(id);
}

bool TFicheOscillo_QL7_001::MemoriseApresLigne(TFamilleControle famille, bool enAcquisition,
                                               bool immediat) {
  using F = TFamilleControle;
  const bool barre = famille == F::TBPosition || famille == F::TBdecal;
  const bool bouton = famille == F::bbPosCentrage || famille == F::bbPos1DH ||
                      famille == F::bbPos1DB || famille == F::bbPos02DH || famille == F::bbPos02DB;
  // immediat counts only during an acquisition. SBDecal, for instance, is memorised when idle, and
  // during a run only if it acted at once; TBPosition is memorised in neither case.
  if (!enAcquisition) return !barre;
  return bouton || (famille == F::SBDecal && immediat);
}

bool TFicheOscillo_QL7_001::LigneVoie(const TIdentiteControle& id) {
  const int c = id.i;
  const auto k = static_cast<std::size_t>(c);
  TValeursEnAttente& mp = ValeursEnAttente();
  TCentrale& u = *QL7;
  const int m = DM1.modeGeneral;
  const bool balXY = m == 0 || m == 1;
  const TEtatAcquisition etat{m, baseTemps.modeBalayage, u.attenteDeclenchement};
  // Leaves the loop with an exit code; a unit waiting for its trigger is stopped first.
  const auto sortie = [this, &u](TCodeSortie code) {
    if (u.attenteDeclenchement) u.arreteAcq();
    typeSortieMP = code;
    sortieBoucleX = true;
  };
  // Runs the decision taken for a control during an acquisition. Rows that pass an empty immediat
  // have nothing to do on the spot: their pending value serves the other two outcomes. For the end
  // of the frame the exit code goes back to none and the row's own flag marks the wait, so the
  // pending value must be stored before this call.
  const auto applique = [&](TControleVoie controle, auto&& immediat, bool& finDeTrame,
                            bool changeFiltre = true) {
    const TDecisionControle d = DecisionPendantAcquisition(controle, etat, changeFiltre);
    switch (d.traitement) {
      case TTraitement::Immediat: immediat(); break;
      case TTraitement::FinDeTrame: typeSortieMP = TCodeSortie::Aucun; finDeTrame = true; break;
      case TTraitement::Sortie: sortie(d.codeSortie); break;
      case TTraitement::Aucun: break;
    }
  };
  // Handed to applique by rows that have no end-of-frame flag of their own. It is local, so
  // raising it leaves no trace after the row returns.
  bool sansDrapeau = false;

  switch (id.famille) {
    case TFamilleControle::SBModeDiff: {
      const bool bas = Bas(SBModeDiff[k]);
      if (!aec) {
        activationModeDiff(c, bas);
        prepareTV1();
        prepareEntetesVoies();
      } else {
        // A change of differential mode during a run leaves the loop in every mode;
        // DecisionPendantAcquisition is not consulted here.
        mp.MPVoie = c;
        mp.MPModeDiff = bas;
        sortie(TCodeSortie::ModeDiff);
      }
      return true;
    }
    case TFamilleControle::SBVoiesActives: {
      const bool bas = Bas(SBVoiesActives[k]);
      if (aec) {
        // The pending channel has two places: MPVoie for modes 0 and 1, MPCanalSpectre for mode 2.
        // In the other modes nothing is stored before the decision is taken.
        if (balXY) {
          mp.MPVoie = c;
          mp.MPCanalActivf = bas;
        } else if (m == 2) {
          mp.MPCanalSpectre = c;
          mp.MPCanalActivf = bas;
        }
        applique(TControleVoie::ActivationVoie, [] {}, sansDrapeau);
        return true;
      }
      if (balXY || m == 2) {
        if (m == 2) {
          mp.MPCanalSpectre = c;
          mp.MPCanalActivf = bas;
        }
        // The channel is switched before prepareTV1, which builds one record for each active
        // channel and would otherwise work from the old set.
        activationCanalX(c, bas, false);
        if (m == 2) CASpectre[k] = bas;
        prepareTV1();
        MAJActivationVoie();
        if (m == 2) {
          prepareTV1();
          setModeSpectreAvecSansSIGNAUX(false);
        }
        baseTemps.GLLCFin = -1;
        // The curves of the old set of channels go; the screen is drawn again once the sweep
        // (when continuous) has run.
        dessinEffacementEcran();
        if (Bas(SBModePermanent)) {
          ModePermanent = true;
          u.acquisitionUtilisateur = true;
          acquisition();
        }
        dessineLegendesO(*this);
        dessinNormalEcran(false);
      } else if (m == 3) {
        activationCanalX(c, bas, false);
        prepareTV1();
        setCanalQuadrille(CanalQuadrilleeBODEPhys);
        MAJActivationVoie();
        dessinNormalEcran(false);
      } else if (m == 4) {
        // In mode 4 the wiring fixes the channels, so the click is undone. With VoieZZR at 0 and
        // VoieZR at 1, pressing the button of channel 2 puts it back up, and releasing that of
        // channel 0 puts it back down.
        if (SBVoiesActives[k] != nullptr) SBVoiesActives[k]->setDown(c == VoieZZR || c == VoieZR);
        dessinNormalEcran(false);
      }
      return true;
    }
    case TFamilleControle::sbSens: {
      const int j = id.k;
      mp.MPVoie = c;
      mp.MPSensibilite = j;
      if (!aec) {
        changeSensibiliteX(c, j);
        // Modes 0 and 1 share one remembered index per channel and mode 2 has its own, so a change
        // in the spectrum leaves the sweep's index as it was.
        if (balXY) idxSensCAOsc[k] = j;
        else if (m == 2) idxSensCASpectre[k] = j;
        MAJCourbesGL(true);
        dessinNormalEcran(false);
      } else {
        applique(TControleVoie::Sensibilite, [] {}, ChangeSensibiliteEFDT);
      }
      return true;
    }
    case TFamilleControle::TBPosition: {
      if (TBPosition[k] == nullptr) return true;
      const int position = TBPosition[k]->Position();
      if (!aec) {
        changePositionVert(c, position);
        return true;
      }
      mp.MPVoie = c;
      mp.MPPositionVert = position;
      applique(TControleVoie::Position, [&] {
        changePositionVert(c, mp.MPPositionVert);
        // The change is already made, so a request to leave the loop is withdrawn and the
        // acquisition goes on.
        sortieBoucleX = false;
      }, changePositionVertEFDT);
      return true;
    }
    case TFamilleControle::bbPosCentrage:
    case TFamilleControle::bbPos1DH:
    case TFamilleControle::bbPos1DB:
    case TFamilleControle::bbPos02DH:
    case TFamilleControle::bbPos02DB: {
      if (TBPosition[k] == nullptr) return true;
      TTrackBarWidget& tb = *TBPosition[k];
      const int nouvelle =
          NouvellePositionBouton(BoutonPosition(id.famille), tb.Position(), tb.Min(), tb.Max());
      // The pending value is this channel's new position, whether or not the track bar
      // reports a change (it reports none when the position stays).
      mp.MPVoie = c;
      mp.MPPositionVert = nouvelle;
      tb.setPosition(nouvelle);
      if (!aec) {
        changePositionVert(c, nouvelle);
        return true;
      }
      // These buttons decide without applique and have no exit code: either the position waits in
      // the pending values for the end of the frame, or it is applied now and the loop carries on.
      if (RapideEtEnregistrement(etat)) {
        changePositionVertEFDT = true;
      } else {
        changePositionVert(c, mp.MPPositionVert);
        sortieBoucleX = false;
      }
      // For these families the answer is true with either value of immediat, so the settings are
      // memorised even while the position is still waiting.
      if (MemoriseApresLigne(id.famille, true, true)) acquisitionX->MemoriserReglages();
      return true;
    }
    case TFamilleControle::SBInversion: {
      const bool bas = Bas(SBInversion[k]);
      const auto inverse = [&] {
        // The sign is set from the button, but the stored samples are flipped from whatever they
        // are. Pressing then releasing gives -1 then 1 and restores the samples; running this
        // twice for one button state would leave the curve opposite to the sign.
        inversion[k] = bas ? -1 : 1;
        if (balXY) InverseValeursVoie(CnxDansVM[k], DM1.trame);
        else if (m == 2) InverseValeursVoie(CnxDansVMS[k], DM1.trame);
        prepareEntetesVoies();
        MAJCourbesGL(true);
        dessinNormalEcran(false);
      };
      if (!aec) {
        inverse();
        return true;
      }
      mp.MPVoie = c;
      mp.MPInversion = bas;
      applique(TControleVoie::Inversion, inverse, changeInversionEFDT);
      return true;
    }
    case TFamilleControle::iTitreGBVoies: {
      if (!curseursVisibles) return true;
      // The OpenGL screen shows the new grid channel's read-out at once.
      const auto rendGL = [this] {
        if (!EcranEnOpenGL(*this) || sceneCurseursGL == nullptr) return;
        sceneCurseursGL->MAJPanneauY();
        sceneCurseursGL->dessineGL();
      };
      if (!aec) {
        // The horizontal cursors read the new grid channel (setCanalQuadrille reads them again).
        if (m <= 2 || (m == 3 && VABode[k])) setCanalQuadrille(c);
        if (m > 2 && !EcranEnOpenGL(*this) && rafraichissementO != nullptr) rafraichissementO->affichage.EcritMesureUOY();
        rendGL();
        return true;
      }
      // The channel gives its input, and the input tells whether it is active. A channel beyond
      // the table counts as input -1, hence as inactive.
      const int entree = k < u.VoiesRDesCanaux.size() ? u.VoiesRDesCanaux[k] : -1;
      const bool actif = entree >= 0 && static_cast<std::size_t>(entree) < u.VoiesX.size() &&
                         u.VoiesX[static_cast<std::size_t>(entree)].active;
      // During a run the grid stays where it is for an inactive channel, in modes 3 and 4, and for
      // the channel serving as XY abscissa.
      if (!actif || m > 2 || (m == 1 && c == CanalAbsPhys)) return true;
      setCanalQuadrille(c);
      if (rafraichissementO != nullptr) {
        TAffichageOscillo& a = rafraichissementO->affichage;
        if (m == 0) a.EcritMesureTO();
        else if (m == 1) a.EcritMesureUOX();
        else a.EcritMesureFreqO();
      }
      rendGL();
      sortieBoucleX = false;
      return true;
    }
    case TFamilleControle::SBFiltre: {
      const int j = id.k;
      if (!aec) {
        TFiltreVoie f{filtre[k], rc1[k], dernCC[k]};
        // The choice is tried on a copy: if ChoisitFiltre returns false, the channel's filter
        // fields and the screen stay as they were.
        if (ChoisitFiltre(f, j)) {
          filtre[k] = f.filtre;
          rc1[k] = f.rc1;
          dernCC[k] = f.dernCC;
          dessinNormalEcran(false);
        }
        return true;
      }
      mp.MPFiltre = j;
      mp.MPVoie = c;
      // The last argument tells whether the filter really changes: with filter 2 in use, a click
      // on button 2 passes false.
      applique(TControleVoie::Filtre, [] {}, sansDrapeau, filtre[k] != j);
      return true;
    }
    case TFamilleControle::SBDecal: {
      const bool bas = Bas(SBDecal[k]);
      mp.MPVoie = c;
      mp.MPDecalSens = bas;
      const auto bascule = [&] {
        decalSensActif[k] = bas;
        // Switching off sets the factor in use to 1 and leaves decalSens_ alone. A stored 1.5 thus
        // gives 1.5, then 1 when off, and 1.5 again when switched back on.
        coDecalSens[k] = bas ? decalSens_[k] : 1.0f;
        if (TBdecal[k] != nullptr) TBdecal[k]->setEnabled(bas);
        const int r = CnxDansVM[k];
        if (r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size())
          DM1.VM[static_cast<std::size_t>(r)].decalVM = coDecalSens[k];
      };
      if (!aec) {
        sortieBoucleX = false;
        bascule();
        // The vernier on or off shows the channel at its position on the new factor.
        changePositionVert(c, PositionTBDepuisPositionVert(posVertX[k]));
        return true;
      }
      applique(TControleVoie::Decal, [&] {
        bascule();
        changePositionVert(c, PositionTBDepuisPositionVert(posVertX[k]));
        if (MemoriseApresLigne(id.famille, true, true)) acquisitionX->MemoriserReglages();
        sortieBoucleX = false;
      }, changeActiveDecalSensEFDT);
      return true;
    }
    case TFamilleControle::TBdecal: {
      if (TBdecal[k] == nullptr) return true;
      const int position = TBdecal[k]->Position();
      mp.MPVoie = c;
      mp.MPValDecalSens = position;
      const auto change = [&] {
        if (balXY) changeDecalBal(c, mp.MPValDecalSens);
        else if (m == 2) changeZoomSpec(c, mp.MPValDecalSens);
      };
      if (!aec) {
        change();
        return true;
      }
      applique(TControleVoie::ValeurDecal, [&] {
        change();
        sortieBoucleX = false;
      }, changeDecalSensEFDT);
      return true;
    }
    case TFamilleControle::SB_CAP_1:
    case TFamilleControle::SB_CAP_2: {
      mp.MPVoie = c;
      mp.MPBtnVoieCanal = id.famille == TFamilleControle::SB_CAP_1 ? 0 : 1;
      if (!aec) {
        changeVoieCanal(c, mp.MPBtnVoieCanal);
        return true;
      }
      if (id.famille == TFamilleControle::SB_CAP_2 && !RapideEtEnregistrement(etat))
        ChangeVoieCapEFDT = false;
      applique(TControleVoie::VoieCapteur, [] {}, ChangeVoieCapEFDT);
      return true;
    }
    case TFamilleControle::SBVoiesAbs_: {
      // The channel becomes the XY abscissa (kept on an active channel); the XY record is
      // marked as available and shown again.
      mp.MPCanalAbs = c;
      // Used both idle and during a run, it reads the channel from the pending values, so
      // MPCanalAbs has to be written first in either case.
      const auto montre = [&] {
        setVoieAbs(mp.MPCanalAbs);
        DM1.BalXYDispoDo = true;
        MAJCourbesGL();
        if (EcranEnOpenGL(*this) && sceneCurseursGL != nullptr) {
          sceneCurseursGL->MAJCentragesGL();
          if (curseursVisibles) {
            sceneCurseursGL->MAJPanneauX();
            sceneCurseursGL->MAJPanneauY();
            sceneCurseursGL->MAJCurseurGL(21);
          }
        }
        dessinNormalEcran(false);
      };
      if (!aec) {
        montre();
        return true;
      }
      applique(TControleVoie::VoieAbs, montre, sansDrapeau);
      return true;
    }
    case TFamilleControle::iLegendes:
      // With the phases shown in the multi-spectrum mode, the clicked legend's channel becomes
      // the reference of the phase read-outs, the other phases are computed against it again;
      // during an acquisition the frame goes on.
      if (barre().options.optionModeSpectre2 == 1 && reglages.optionAffichagePhase && m <= 2)
        setcanalRefPhase(c);
      if (aec) sortieBoucleX = false;
      return true;
    case TFamilleControle::SBChangerSourceAudio: {
      if (!u.ChoixCanalAUDIOPossible) return false;
      mp.MPVoie = c;
      // The input buttons shown next carry just an input number. ChoixEntreeAudio learns from this
      // field which channel they are for, so it must be set before one of them is clicked.
      voieDeChoixEntreeAudio = c;
      if (SBChangerSourceAudio[k] != nullptr) SBChangerSourceAudio[k]->setDown(false);
      if (aec) applique(TControleVoie::SourceAudio, [] {}, ChangeChoixVoieAudioEFDT);
      else montreChoixCanalAudio(c);
      return true;
    }
    default:
      return false;
  }
}

bool TFicheOscillo_QL7_001::ChoixEntreeAudio(int i) {
  TCentrale& u = *QL7;
  const int c = voieDeChoixEntreeAudio;
  if (!u.ChoixCanalAUDIOPossible || i < 0 || i >= u.nbEAU || c < 0 ||
      c >= static_cast<int>(u.idxCanauxAUDIOUtilises.size()))
    return false;
  ValeursEnAttente().MPSourceAudio = i;
  // The new input is written before the headers are prepared, since up to mode 2 they look up the
  // caption through this table. Choosing input 3 for channel 1 gives channel 1 the caption of
  // input 3.
  u.idxCanauxAUDIOUtilises[static_cast<std::size_t>(c)] = i;
  cacheChoixCanalAudio();
  prepareEntetesVoies();
  DessineCaptionsGBVoies(c);
  // During an acquisition the choice is applied the same way, without memorising.
  if (!aec) acquisitionX->MemoriserReglages();
  return true;
}
