// The rows of the per-channel front-panel controls in the scope window's shared handler: what
// each control does when no acquisition runs, and during an acquisition whether it acts at
// once, waits for the end of the frame being recorded, or leaves the loop with an exit code.
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/channel_panel.h"
#include "scope/window/scope_window.h"
#include "scope/window/vertical_position.h"

namespace {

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
  const int c = id.i;
  if (c < 0 || c >= 4 || QL7 == nullptr) return false;
  const auto k = static_cast<std::size_t>(c);
  TCentrale& u = *QL7;
  const int m = DM1.modeGeneral;
  const bool balXY = m == 0 || m == 1;
  const TEtatAcquisition etat{m, baseTemps.modeBalayage, u.attenteDeclenchement};
  // Leaves the loop with an exit code; a unit waiting for its trigger is stopped first.
  const auto sortie = [this, &u](int code) {
    if (u.attenteDeclenchement) u.arreteAcq();
    typeSortieMP = code;
    sortieBoucleX = true;
  };
  const auto applique = [&](TControleVoie controle, auto&& immediat, bool& finDeTrame,
                            bool changeFiltre = true) {
    const TDecisionControle d = DecisionPendantAcquisition(controle, etat, changeFiltre);
    switch (d.traitement) {
      case TTraitement::Immediat: immediat(); break;
      case TTraitement::FinDeTrame: typeSortieMP = 0; finDeTrame = true; break;
      case TTraitement::Sortie: sortie(d.codeSortie); break;
      case TTraitement::Aucun: break;
    }
  };
  bool sansDrapeau = false;

  switch (id.famille) {
    case TFamilleControle::SBModeDiff: {
      const bool bas = Bas(SBModeDiff[k]);
      if (!aec) {
        activationModeDiff(c, bas);
        prepareTV1();
        prepareEntetesVoies();
      } else {
        MPVoie = c;
        MPModeDiff = bas;
        sortie(kSortieModeDiff);
      }
      return true;
    }
    case TFamilleControle::SBVoiesActives: {
      const bool bas = Bas(SBVoiesActives[k]);
      if (aec) {
        if (balXY) {
          MPVoie = c;
          MPCanalActivf = bas;
        } else if (m == 2) {
          MPCanalSpectre = c;
          MPCanalActivf = bas;
        }
        applique(TControleVoie::ActivationVoie, [] {}, sansDrapeau);
        return true;
      }
      if (balXY || m == 2) {
        if (m == 2) {
          MPCanalSpectre = c;
          MPCanalActivf = bas;
        }
        activationCanalX(c, bas, false);
        if (m == 2) CASpectre[k] = bas;
        prepareTV1();
        MAJActivationVoie();
        if (m == 2) prepareTV1();
        baseTemps.GLLCFin = -1;
        if (Bas(SBModePermanent)) {
          ModePermanent = true;
          u.acquisitionUtilisateur = true;
          acquisition();
        }
      } else if (m == 3) {
        activationCanalX(c, bas, false);
        prepareTV1();
        setCanalQuadrille(CanalQuadrilleeBODEPhys);
        MAJActivationVoie();
      } else if (m == 4) {
        if (SBVoiesActives[k] != nullptr) SBVoiesActives[k]->setDown(c == VoieZZR || c == VoieZR);
      }
      return true;
    }
    case TFamilleControle::sbSens: {
      const int j = id.k;
      MPVoie = c;
      MPSensibilite = j;
      if (!aec) {
        changeSensibiliteX(c, j);
        if (balXY) idxSensCAOsc[k] = j;
        else if (m == 2) idxSensCASpectre[k] = j;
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
      MPVoie = c;
      MPPositionVert = position;
      applique(TControleVoie::Position, [&] {
        changePositionVert(c, MPPositionVert);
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
      MPVoie = c;
      MPPositionVert = nouvelle;
      tb.setPosition(nouvelle);
      if (!aec) {
        changePositionVert(c, nouvelle);
        return true;
      }
      if (RapideEtEnregistrement(etat)) {
        changePositionVertEFDT = true;
      } else {
        changePositionVert(c, MPPositionVert);
        sortieBoucleX = false;
      }
      return true;
    }
    case TFamilleControle::SBInversion: {
      const bool bas = Bas(SBInversion[k]);
      const auto inverse = [&] {
        inversion[k] = bas ? -1 : 1;
        if (balXY) InverseValeursVoie(CnxDansVM[k], DM1.trame);
        else if (m == 2) InverseValeursVoie(CnxDansVMS[k], DM1.trame);
        prepareEntetesVoies();
      };
      if (!aec) {
        inverse();
        return true;
      }
      MPVoie = c;
      MPInversion = bas;
      applique(TControleVoie::Inversion, inverse, changeInversionEFDT);
      return true;
    }
    case TFamilleControle::iTitreGBVoies: {
      if (!curseursVisibles) return true;
      if (!aec) {
        if (m <= 2 || (m == 3 && VABode[k])) setCanalQuadrille(c);
        return true;
      }
      const int entree = k < u.VoiesRDesCanaux.size() ? u.VoiesRDesCanaux[k] : -1;
      const bool actif = entree >= 0 && static_cast<std::size_t>(entree) < u.VoiesX.size() &&
                         u.VoiesX[static_cast<std::size_t>(entree)].active;
      if (!actif || m > 2 || (m == 1 && c == CanalAbsPhys)) return true;
      setCanalQuadrille(c);
      sortieBoucleX = false;
      return true;
    }
    case TFamilleControle::SBFiltre: {
      const int j = id.k;
      if (!aec) {
        TFiltreVoie f{filtre[k], rc1[k], dernCC[k]};
        if (ChoisitFiltre(f, j)) {
          filtre[k] = f.filtre;
          rc1[k] = f.rc1;
          dernCC[k] = f.dernCC;
        }
        return true;
      }
      MPFiltre = j;
      MPVoie = c;
      applique(TControleVoie::Filtre, [] {}, sansDrapeau, filtre[k] != j);
      return true;
    }
    case TFamilleControle::SBDecal: {
      const bool bas = Bas(SBDecal[k]);
      MPVoie = c;
      MPDecalSens = bas;
      const auto bascule = [&] {
        decalSensActif[k] = bas;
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
        changePositionVert(c, PositionTBDepuisPositionVert(posVertX[k], GeometrieCanaux().nbDivVO));
        return true;
      }
      applique(TControleVoie::Decal, [&] {
        bascule();
        changePositionVert(c, PositionTBDepuisPositionVert(posVertX[k], GeometrieCanaux().nbDivVO));
        sortieBoucleX = false;
      }, changeActiveDecalSensEFDT);
      return true;
    }
    case TFamilleControle::TBdecal: {
      if (TBdecal[k] == nullptr) return true;
      const int position = TBdecal[k]->Position();
      MPVoie = c;
      MPValDecalSens = position;
      const auto change = [&] {
        if (balXY) changeDecalBal(c, MPValDecalSens);
        else if (m == 2) changeZoomSpec(c, MPValDecalSens);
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
      MPVoie = c;
      MPBtnVoieCanal = id.famille == TFamilleControle::SB_CAP_1 ? 0 : 1;
      if (!aec) {
        changeVoieCanal(c, MPBtnVoieCanal);
        return true;
      }
      if (id.famille == TFamilleControle::SB_CAP_2 && !RapideEtEnregistrement(etat))
        ChangeVoieCapEFDT = false;
      applique(TControleVoie::VoieCapteur, [] {}, ChangeVoieCapEFDT);
      return true;
    }
    default:
      return false;
  }
}
