// The scope window's handlers of the time base, the trigger and pretrigger, the channels and
// sensitivities, the measured-channel buffers and the vertical positions. The computations
// live in their own files (time_base, trigger_settings, pretrigger_settings, channel_settings,
// channel_buffers, vertical_position); these methods apply them to the window's state, the
// unit and the controls.
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/channel_buffers.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_state.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/floating_panels.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/scope_window.h"
#include "scope/window/vertical_position.h"
#include "shell/program_state.h"

namespace {

// Sets a flag for the length of a scope, also when an exception passes.
class Bloque {
 public:
  explicit Bloque(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~Bloque() { drapeau_ = false; }
  Bloque(const Bloque&) = delete;
  Bloque& operator=(const Bloque&) = delete;

 private:
  bool& drapeau_;
};

void Active(QWidget* w, bool actif) {
  if (w != nullptr) w->setEnabled(actif);
}

void Enfonce(TSpeedButtonWidget* b, bool bas) {
  if (b != nullptr) b->setDown(bas);
}

bool CanalValide(int c) { return c >= 0 && c < 4; }

}  // namespace

TContexteBalayage TFicheOscillo_QL7_001::ContexteBalayage() const {
  TContexteBalayage ctx;
  if (EcranO != nullptr) {
    ctx.nbDivHO = EcranO->nbDivHO;
    if (EcranO->ppdOh > 0) ctx.ppdOh = EcranO->ppdOh;
  }
  ctx.coDimH = coDimH > 0 ? coDimH : 1.0f;
  ctx.nComproBalXY = reglages.nComproBalXY > 0 ? reglages.nComproBalXY : 2.0f;
  ctx.coEchantillonSpectre = std::max(1, platform::Round32(coEchantillonSpectre));
  ctx.nbCnxActifsSpec = nbCnxActifsSpec;
  return ctx;
}

TGeometrieCanaux TFicheOscillo_QL7_001::GeometrieCanaux() const {
  TGeometrieCanaux g;
  if (EcranO != nullptr) {
    g.nbDivVO = EcranO->nbDivVO;
    g.nbDivSpec_v = EcranO->nbDivSpec_v;
    g.ppdOv = EcranO->ppdOv;
    g.ppdOh = EcranO->ppdOh;
    g.ppdSPEC_VertSansC = EcranO->ppdSPEC_VertSansC;
  }
  return g;
}

// ---- Time base ---------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::setBalayageX() {
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) setBalayageX(DM1.idxBalayageDo);
  else if (DM1.modeGeneral == 2) setBalayageX(DM1.idxResSpectreDo);
}

void TFicheOscillo_QL7_001::setBalayageX(int index) {
  if (QL7 == nullptr) return;
  // The sweep and XY modes run only the time bases that the unit has buttons for.
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) index = IndexBalayageOffert(index, nbBals);
  baseTemps.pretrig.tauxPretrigApp = tauxPretrigApp;
  if (!baseTemps.AppliqueBalayage(*QL7, DM1, ContexteBalayage(), index)) return;
  RenvoiGenerateurs();
  idxNouvResSpectre = baseTemps.idxNouvResSpectre;
  const bool spectre = DM1.modeGeneral == 2;
  // The spectrum's frequency axis and scales, and its time window, follow the new record.
  if (spectre) axeFreqApresResolution();
  if (PBAcqSpectre != nullptr && spectre) PBAcqSpectre->setVisible(baseTemps.barreProgressionSpectre);
  if (optionAffichageTeFe == 1) {
    const double dt = QL7->dt0X;
    if (EditTe != nullptr)
      EditTe->setText(FormateNombre(dt > 9.9999999e-5 ? 4 : 3, 5, dt) + QStringLiteral("s"));
    if (EditFe != nullptr && dt > 0)
      EditFe->setText(FormateNombre(3, 5, 1.0 / dt) + QStringLiteral("Hz"));
  }
  // The time cursors stay where they are and read the new time base.
  if (DM1.modeGeneral == mgBalayage) LitCurseursTemps();
  DM1.nbPtsTrame1 = {0, 0};
  prepareTV1();
  // The next frame is drawn as traces or envelopes by its own sample count.
  ChoisitDessinVMO(*this);
  prepareCBAjouterCourbes();
  // The time bases (or spectrum scales) offered follow the unit's step for the new record.
  if (etatCreationTerminee) MAJNbBalsActifs(*this);
  if (spectre && EcranO != nullptr) {
    textesCurseursFreqSpectre();
    dessinNormalEcran(true);
  }
}

void TFicheOscillo_QL7_001::renvoieBaseDeTemps() {
  if (QL7 == nullptr || DM1.modeGeneral < mgBalayage || DM1.modeGeneral > mgSpectre) return;
  // The same index: the record's sizes and the axes stay as they are. Only the frame bookkeeping
  // that the unit's set-up starts again is put back, as a frame on the level leaves it; the
  // samples, the spectra and the lists drawn are not touched.
  const int index = DM1.modeGeneral == mgSpectre ? DM1.idxResSpectreDo : DM1.idxBalayageDo;
  const TTramesEnregistrement avant = TramesDe(DM1);
  const std::int32_t GLLCFin = baseTemps.GLLCFin;
  baseTemps.pretrig.tauxPretrigApp = tauxPretrigApp;
  if (!baseTemps.AppliqueBalayage(*QL7, DM1, ContexteBalayage(), index)) return;
  RenvoiGenerateurs();
  RendTrames(DM1, avant);
  baseTemps.GLLCFin = GLLCFin;
}

// ---- Trigger -----------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::changeUSeuil(int idxUSeuil1) { changeUSeuil(idxUSeuil1, true, false); }

void TFicheOscillo_QL7_001::changeUSeuil(int idxUSeuil1, bool /*applique*/, bool MAJTB) {
  const int tbMin = TBUSeuilX != nullptr ? TBUSeuilX->Min() : -100;
  const int tbMax = TBUSeuilX != nullptr ? TBUSeuilX->Max() : 100;
  changeUSeuil(SeuilDepuisPosition(idxUSeuil1, tbMin, tbMax, declenchement.uSeuilDeclMax), MAJTB);
}

void TFicheOscillo_QL7_001::changeUSeuil(float ValSeuil1, bool MAJTB) {
  if (QL7 == nullptr) return;
  AppliqueSeuil(*QL7, ValSeuil1);
  if (EditUSeuilDecl != nullptr) {
    Bloque b(bloqueChangeEdit);
    EditUSeuilDecl->setText(TexteSeuil(*QL7));
    EditUSeuilDecl->repaint();
  }
  if (!Programme().DemarrageEnCours) QL7->prepareTousPRX(true);
  if (MAJTB && TBUSeuilX != nullptr) {
    Bloque b(bloqueTBUSeuil);
    // The track bar's change handler is the dispatcher's: it must see the program's write too.
    bool inutile = false;
    Bloque d(acquisitionX != nullptr ? acquisitionX->dispatcheur.bloqueTBUSeuil : inutile);
    TBUSeuilX->setPosition(PositionDepuisSeuil(QL7->USeuilDecl, TBUSeuilX->Min(), TBUSeuilX->Max(),
                                               declenchement.uSeuilDeclMax));
  }
}

void TFicheOscillo_QL7_001::changeTypeDecl(int type) {
  if (QL7 == nullptr) {
    TypeDecl = type;
    return;
  }
  declenchement.TypeDecl = TypeDecl;
  AppliqueTypeDecl(declenchement, *QL7, type);
  TypeDecl = declenchement.TypeDecl;
  sortieBoucleX = true;
  if (type == kDeclAutomatique) {
    changeUSeuil(0.0f, true);
    setBalayageX();
  } else {
    setBalayageX();
    QL7->prepareTousPRX(true);
  }
  prepareComposantsDeclenchement();
}

void TFicheOscillo_QL7_001::changeSensDecl(int sensDecl1) {
  if (QL7 == nullptr) return;
  declenchement.TypeDecl = TypeDecl;
  AppliqueSensDecl(declenchement, *QL7, sensDecl1);
}

void TFicheOscillo_QL7_001::changeCanalSynchro(int indexCanal1) {
  if (QL7 == nullptr) return;
  declenchement.TypeDecl = TypeDecl;
  const int bouton = AppliqueCanalSynchro(declenchement, *QL7, indexCanal1);
  if (bouton >= 0) Enfonce(SBVoiesSynchro[static_cast<std::size_t>(bouton)], true);
  if (QL7->modeDecl == 1) {
    for (int i = 0; i < std::min(QL7->nbCanauxUt, 4); ++i) {
      const auto k = static_cast<std::size_t>(i);
      Active(SBVoiesSynchro[k], DM1.modeGeneral == 2 ? CASpectre[k] : CAOsc[k]);
    }
  }
  // The level's limits for the new channel, the level held within them; the unit is given the
  // level it keeps, and the level's edit and track bar show it on the new channel's scale.
  MAJTBUSeuil();
  if (DM1.modeGeneral <= mgSpectre) changeUSeuil(QL7->USeuilDecl, true);
}

void TFicheOscillo_QL7_001::prepareComposantsDeclenchement() {
  if (QL7 == nullptr) return;
  const auto etat =
      EtatComposantsDeclenchement(TypeDecl, declenchement.canalSynchro, DM1.modeGeneral, CAOsc,
                                  CASpectre, QL7->nbCanauxUt, QL7->chxSensDeclExterne);
  if (!etat.has_value()) return;
  if (etat->ecrireTexteSeuil && EditUSeuilDecl != nullptr) {
    Bloque b(bloqueChangeEdit);
    EditUSeuilDecl->setText(TexteSeuil(*QL7));
  }
  Active(SBMontant, etat->fronts);
  Active(SBDescendant, etat->fronts);
  for (std::size_t i = 0; i < 4; ++i)
    if (etat->voies[i].has_value()) Active(SBVoiesSynchro[i], *etat->voies[i]);
  if (CanalSynchroValide(declenchement.canalSynchro, QL7->nbCanauxUt)) {
    TSpeedButtonWidget* b = SBVoiesSynchro[static_cast<std::size_t>(declenchement.canalSynchro)];
    if (etat->boutonCanal == TBoutonSynchro::Presse) Enfonce(b, true);
    else if (etat->boutonCanal == TBoutonSynchro::Relache) Enfonce(b, false);
  }
  for (TSpeedButtonWidget* b :
       {bbSeuil10DPlus, bbSeuil01DPlus, bbSeuil10DMoins, bbSeuil01DMoins, bbSeuilCentre})
    Active(b, etat->boutonsSeuil);
  Active(EditUSeuilDecl, etat->editSeuil);
  Active(TBUSeuilX, etat->tbSeuil);
  Active(TBPretrig, etat->pretrig);
  Active(EditPreTrig, etat->pretrig);
}

// ---- Pretrigger --------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::MAJTPretrigApp(int trame1, float tauxPretrigApp1) {
  if (QL7 == nullptr) return;
  ::MAJTPretrigApp(baseTemps.pretrig, *QL7, DM1, trame1, tauxPretrigApp1);
  tauxPretrigApp = baseTemps.pretrig.tauxPretrigApp;
}

void TFicheOscillo_QL7_001::MAJValeursPretrig(int trame1, float tauxPretrigApp1) {
  if (QL7 == nullptr) return;
  ::MAJValeursPretrig(baseTemps.pretrig, *QL7, DM1, trame1, tauxPretrigApp1);
  tauxPretrigApp = baseTemps.pretrig.tauxPretrigApp;
}

void TFicheOscillo_QL7_001::changePretrig(float tauxPretrigApp1, bool applique) {
  if (QL7 == nullptr) return;
  AppliquePretrig(baseTemps.pretrig, *QL7, DM1, tauxPretrigApp1, applique);
  tauxPretrigApp = baseTemps.pretrig.tauxPretrigApp;
  const auto pourcent = platform::Round32(tauxPretrigApp);
  if (TBPretrig != nullptr) {
    Bloque b(bloqueTBUSeuil);
    bool inutile = false;
    Bloque d(acquisitionX != nullptr ? acquisitionX->dispatcheur.bloqueTBUSeuil : inutile);
    TBPretrig->setPosition(pourcent);
  }
  if (EditPreTrig != nullptr) {
    Bloque b(bloqueChangeEdit);
    EditPreTrig->setText(QStringLiteral("  ") + QString::number(pourcent) + QStringLiteral(" %"));
    EditPreTrig->repaint();
  }
}

// ---- Channels ----------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::setSensibilite(int canal, int idx) {
  if (QL7 == nullptr || !CanalValide(canal)) return;
  TCanaux(*this, quadrillage).setSensibilite(*QL7, DM1, GeometrieCanaux(), canal, idx);
}

void TFicheOscillo_QL7_001::activeEntree(int canal1, int voieR1) {
  if (QL7 == nullptr) return;
  TCanaux(*this, quadrillage).activeEntree(*QL7, DM1, canal1, voieR1);
  // A unit whose step grows with the inputs in use offers its time bases again.
  if (etatCreationTerminee && DM1.modeGeneral <= 1) MAJNbBalsActifs(*this);
  prepareIDXTraitt();
}

void TFicheOscillo_QL7_001::desactiveEntree(int canal1, int voieR1) {
  if (QL7 == nullptr) return;
  TCanaux(*this, quadrillage).desactiveEntree(*QL7, DM1, canal1, voieR1);
  if (etatCreationTerminee && DM1.modeGeneral <= 1) MAJNbBalsActifs(*this);
  prepareIDXTraitt();
}

void TFicheOscillo_QL7_001::setCanalQuadrille(int canal1) {
  if (QL7 == nullptr) return;
  TCanaux(*this, quadrillage).setCanalQuadrille(*QL7, DM1, canal1);
  // The horizontal cursors, where they stand, read the grid channel's scale (also when the grid
  // fell back to another channel).
  CurseursHorizontauxGrille();
  // The grid channel's header is marked while the cursors are shown.
  DessineCaptionsGBVoies(-1);
}

void TFicheOscillo_QL7_001::prepareIDXTraitt() {
  if (QL7 == nullptr) return;
  std::vector<int> liste;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    liste.assign(CnxActifsBalXY.begin(), CnxActifsBalXY.begin() + std::clamp(nbCnxActifsBalXY, 0, 4));
  } else if (DM1.modeGeneral == 2) {
    liste.assign(CnxActifsSpectre.begin(),
                 CnxActifsSpectre.begin() + std::clamp(nbCnxActifsSpec, 0, 4));
  } else {
    return;
  }
  QL7->PrepareIdxTraitPm(liste, QL7->idxTraitt);
}

void TFicheOscillo_QL7_001::activationCanalX(int canal, bool actif) {
  activationCanalX(canal, actif, true);
}

void TFicheOscillo_QL7_001::activationCanalX(int canal1, bool active1, bool MAJActivationVoies1) {
  if (QL7 == nullptr || !CanalValide(canal1)) return;
  TCentrale& u = *QL7;
  const bool modePermanent = ModePermanent;
  const auto k = static_cast<std::size_t>(canal1);
  const auto entree = [&u](int c) {
    return c >= 0 && static_cast<std::size_t>(c) < u.VoiesRDesCanaux.size()
               ? u.VoiesRDesCanaux[static_cast<std::size_t>(c)]
               : c;
  };
  const int m = DM1.modeGeneral;
  if (m == 0 || m == 1) {
    if (active1) {
      // The first channel switched on becomes the trigger and abscissa channel. Some units
      // count their signal inputs only when the settings are sent: the window's own list says
      // too whether a channel is on already.
      if (u.nbVoiesSignaux == 0 && nbCnxActifsBalXY == 0) {
        u.voieSynchro = canal1;
        declenchement.canalSynchro = canal1;
        CanalAbsPhys = canal1;
      }
      activeEntree(canal1, canal1);
    } else {
      desactiveEntree(canal1, canal1);
      declenchement.trame0SynchroAuto = TypeDecl == kDeclAutomatique;
    }
    // The XY abscissa stays on an active channel; the grid channel, never the abscissa in XY,
    // follows.
    corrigeAbscisse(CanalAbsPhys);
    setCanalQuadrille(m == 0 ? quadrillage.canalQuadrilleeBalPhys : quadrillage.canalQuadrilleeXYPhys);
    for (int i = 0; i < nbCnxActifsBalXY && static_cast<std::size_t>(i) < DM1.VM.size(); ++i) {
      const int c = CnxActifsBalXY[static_cast<std::size_t>(i)];
      if (CanalValide(c)) DM1.VM[static_cast<std::size_t>(i)].posVertVM = posVertX[static_cast<std::size_t>(c)];
    }
    ActDesactComposantsVoie(canal1, CAOsc[k], true);
    if (nbCnxActifsBalXY == 0) baseTemps.GLLCFin = -1;
  } else if (m == 2) {
    const TDemandeSpectre d = DemandeSpectre(DM1.modeSpectre2, canal1, active1, CASpectre);
    if (DM1.modeSpectre2 == 0 && active1) {
      DM1.CASpectreMono = canal1;
      CanalQuadrilleeSpectrePhys = canal1;
    }
    if (DM1.modeSpectre2 == 0)
      for (std::size_t i = 0; i < 4; ++i) SignauxAffSpec[i] = static_cast<int>(i) == DM1.CASpectreMono;
    if (d.a != kAucunCanal) {
      if (u.nbVoiesSignaux == 0) {
        u.voieSynchro = d.a;
        declenchement.canalSynchro = d.a;
        CanalAbsPhys = d.a;
      }
      activeEntree(d.a, entree(d.a));
      ActDesactComposantsVoie(d.a, true, true);
      Enfonce(SBVoiesActives[static_cast<std::size_t>(d.a)], true);
    }
    for (int c = 0; c < std::min(u.nbCanauxUt, 4); ++c) {
      const bool eteint = d.d == c || (d.d == kTousLesAutres && c != d.a);
      if (!eteint) continue;
      desactiveEntree(c, entree(c));
      ActDesactComposantsVoie(c, false, true);
      Enfonce(SBVoiesActives[static_cast<std::size_t>(c)], false);
    }
    declenchement.trame0SynchroAuto = TypeDecl == kDeclAutomatique;
    const bool entreeActive = static_cast<std::size_t>(entree(canal1)) < u.VoiesX.size() &&
                              entree(canal1) >= 0 &&
                              u.VoiesX[static_cast<std::size_t>(entree(canal1))].active;
    if (SBSpectreSignaux[k] != nullptr) {
      SBSpectreSignaux[k]->setEnabled(entreeActive);
      SBSpectreSignaux[k]->setDown(SignauxAffSpec[k]);
    }
    Active(SBNormeCOM, DM1.nbVMS > 1);
    Active(SBRecherchePeriode, nbCnxActifsSpec == 1);
    const bool rechercheBas = SBRecherchePeriode != nullptr && SBRecherchePeriode->Down();
    // The series of a single channel can be sent to a generator only while one channel is on.
    PrepareSBEnvoiSpectreGBF();
    Active(SBSpectreMonoVoieBarres, nbCnxActifsSpec == 1 && !rechercheBas);
    Active(SBSpectreMonoVoieCourbe, nbCnxActifsSpec == 1 && !rechercheBas);
    DM1.TypeSpectre = rechercheBas && nbCnxActifsSpec == 1 ? 1 : 0;
    setCanalQuadrille(CanalQuadrilleeSpectrePhys);
  } else if (m == 3) {
    if (active1) {
      if (u.nbVoiesSignaux == 0) {
        u.voieSynchro = canal1;
        declenchement.canalSynchro = canal1;
        CanalAbsPhys = canal1;
      }
      activeEntree(canal1, canal1);
      ActDesactComposantsVoie(canal1, true, true);
    } else {
      desactiveEntree(canal1, canal1);
      ActDesactComposantsVoie(canal1, false, true);
    }
    // The XY abscissa stays on a channel of the sweep and XY.
    CorrigeCanalAbs(CanalAbsPhys);
  } else if (m == 4) {
    if (active1) activeEntree(canal1, canal1);
    else desactiveEntree(canal1, canal1);
  }
  prepareIDXTraitt();
  ModePermanent = modePermanent;
  if (MAJActivationVoies1) MAJActivationVoie();
}

void TFicheOscillo_QL7_001::MAJActivationVoie() {
  if (QL7 == nullptr) return;
  const int m = DM1.modeGeneral;
  if (m > 2) {
    if (m == 3) {
      // The input channel stays on an active channel (the first one when it went off).
      if (analyseBodeZ != nullptr) analyseBodeZ->changeVoieEntreeBode(voieEntreeBode_Phys);
      Active(SBMonocoup, QL7->nbVoiesSignaux > 1);
    }
    return;
  }
  prepareComposantsDeclenchement();
  changeCanalSynchro(declenchement.canalSynchro);
  // XY: the abscissa stays on an active channel and the cursors read its scale.
  if (m == 1) setVoieAbs(CanalAbsPhys);
  const int nb = m == 2 ? nbCnxActifsSpec : nbCnxActifsBalXY;
  if (nb > 0) {
    setBalayageX(m == 2 ? DM1.idxResSpectreDo : DM1.idxBalayageDo);
  } else if (aec) {
    // No channel left: the running acquisition ends as a normal stop.
    typeSortieMP = TCodeSortie::ArretPermanent;
    sortieBoucleX = true;
  }
  setCanalQuadrille(m == 0   ? quadrillage.canalQuadrilleeBalPhys
                    : m == 1 ? quadrillage.canalQuadrilleeXYPhys
                             : CanalQuadrilleeSpectrePhys);
  prepareEntetesVoies();
}

void TFicheOscillo_QL7_001::ActDesactComposantsVoie(int voie2, bool active2, bool SBVoieActive2) {
  if (QL7 == nullptr || !CanalValide(voie2)) return;
  const auto c = static_cast<std::size_t>(voie2);
  TEntreeComposantsVoie e;
  e.modeGeneral = DM1.modeGeneral;
  e.active = active2;
  e.sbActive = SBVoieActive2;
  e.caOsc = CAOsc[c];
  e.caSpectre = CASpectre[c];
  e.vaBode = VABode[c];
  e.vaZ = VAZ[c];
  e.modeDiffPossible = QL7->SelectionModeDiffPossible(static_cast<std::uint8_t>(voie2));
  e.modeSpectre2 = DM1.modeSpectre2;
  e.nbCnxActifsSpec = nbCnxActifsSpec;
  if (TBPosition[c] != nullptr) {
    e.position = TBPosition[c]->Position();
    e.positionMin = TBPosition[c]->Min();
    e.positionMax = TBPosition[c]->Max();
  }
  e.sbDecalBas = SBDecal[c] != nullptr && SBDecal[c]->Down();
  const TEtatComposantsVoie s = EtatComposantsVoie(e);
  Active(SBVoiesActives[c], s.voieActive);
  for (TSpeedButtonWidget* b : sbSens[c]) Active(b, s.sensibilites);
  if (!s.capteursInchanges) {
    Active(SB_CAP_1[c], s.capteurs);
    Active(SB_CAP_2[c], s.capteurs);
  }
  Active(SBModeDiff[c], s.modeDiff);
  for (TSpeedButtonWidget* b : SBFiltre[c]) Active(b, s.filtres);
  Active(TBPosition[c], s.tbPosition);
  Active(bbPosCentrage[c], s.bbCentrage);
  Active(bbPos1DH[c], s.bbHaut);
  Active(bbPos02DH[c], s.bbHaut);
  Active(bbPos1DB[c], s.bbBas);
  Active(bbPos02DB[c], s.bbBas);
  Active(SBInversion[c], s.inversion);
  Active(SBDecal[c], s.decal);
  Active(TBdecal[c], s.tbDecal);
  Active(SBSpectreSignaux[c], s.spectreSignaux);
  if (DM1.modeGeneral == 2) {
    const bool plusieurs = nbCnxActifsSpec >= 2;
    for (std::size_t k = 0; k < 4; ++k) {
      Active(TBdecal[k], CASpectre[k]);
      posVertSpecUt_[k] = plusieurs ? posVertSpec[k] : 0.0f;
      if (k == c) continue;
      const bool tb = plusieurs && CASpectre[k];
      Active(TBPosition[k], tb);
      for (TSpeedButtonWidget* b : {bbPosCentrage[k], bbPos1DH[k], bbPos1DB[k], bbPos02DH[k], bbPos02DB[k]})
        Active(b, tb);
    }
  }
  // The differential buttons of every channel follow the channels active in the mode.
  MAJActivationSBModeDiff();
}

void TFicheOscillo_QL7_001::activationModeDiff(int voie1, bool actif1) {
  if (QL7 == nullptr) return;
  QL7->setModeDiff(std::min(voie1, 3), actif1, false);
  prepareComposantsDeclenchement();
  if (!Programme().DemarrageEnCours) QL7->prepareTousPRX(true);
  prepareEntetesVoies();
}

void TFicheOscillo_QL7_001::changeSensibiliteX(int canal1, int sensibilite1) {
  if (QL7 == nullptr) return;
  setSensibilite(canal1, sensibilite1);
  // The trigger channel's new scale: the level held within its limits, and the level's track
  // bar, which spans them, placed again.
  const bool synchro = canal1 == declenchement.canalSynchro;
  if (synchro) MAJTBUSeuil();
  changeUSeuil(QL7->USeuilDecl, synchro);
  MAJCurseurs(0);
}

void TFicheOscillo_QL7_001::changeVoieCanal(int canal1, int VoieCanal1) {
  if (QL7 == nullptr || !CanalValide(canal1)) return;
  TCentrale& u = *QL7;
  const auto k = static_cast<std::size_t>(canal1);
  baseTemps.GLLCFin = -1;
  if (k >= u.VoiesRDesCanaux.size() || VoieCanal1 < 0 || VoieCanal1 > 255) return;
  const int precedente = u.VoiesRDesCanaux[k];
  if (k < u.VoiesDesCanaux.size()) u.VoiesDesCanaux[k] = VoieCanal1;
  u.setVoieCanal(static_cast<std::uint8_t>(canal1), static_cast<std::uint8_t>(VoieCanal1), false);
  if (precedente >= 0 && precedente <= 255) u.desactiveVoieA(static_cast<std::uint8_t>(precedente), false);
  const int nouvelle = u.VoiesRDesCanaux[k];
  if (nouvelle >= 0 && nouvelle <= 255) u.activeVoieA(static_cast<std::uint8_t>(nouvelle), false);
  setSensibilite(canal1, idxSensibX[k]);
  prepareIDXTraitt();
  MAJActivationVoie();
  u.prepareTousPRX(true);
}

// ---- Buffers and headers -----------------------------------------------------------------------

namespace {

TVoiesPourTrames VoiesPourTrames(const TFicheOscillo_QL7_001& f) {
  TVoiesPourTrames v;
  const bool spectre = f.DM1.modeGeneral == 2;
  v.CnxActifs = spectre ? f.CnxActifsSpectre : f.CnxActifsBalXY;
  v.nbCnxActifs = spectre ? f.nbCnxActifsSpec : f.nbCnxActifsBalXY;
  v.clsV = f.clsV;
  v.sens = spectre ? f.sensSpec : f.sensX;
  v.inversion = f.inversion;
  v.posVertSpecUt = f.posVertSpecUt_;
  return v;
}

}  // namespace

void TFicheOscillo_QL7_001::prepareTV1() {
  if (QL7 == nullptr) return;
  ::PrepareTV1(DM1, *QL7, VoiesPourTrames(*this), tvccTravail);
  for (std::size_t i = 0; i < DM1.VM.size() && i < 4; ++i) {
    const int c = CnxActifsBalXY[i];
    if (!CanalValide(c)) continue;
    DM1.VM[i].posVertVM = posVertX[static_cast<std::size_t>(c)];
    DM1.VM[i].decalVM = coDecalSens[static_cast<std::size_t>(c)];
  }
  // The drawing takes each series' colour from its own copy of the colours: a new set of
  // series needs it again, or the curves beyond the old copy have no colour of their own.
  preparePDessinO();
}

void TFicheOscillo_QL7_001::MAJTV1() {
  if (QL7 == nullptr) return;
  ::MAJTV1(DM1, *QL7, VoiesPourTrames(*this), tvccTravail);
  if (DM1.modeGeneral == 2) preparePDessinO();
}

void TFicheOscillo_QL7_001::EffaceTrame(int trame1) { ::EffaceTrame(DM1, trame1); }

void TFicheOscillo_QL7_001::InverseValeursVoie(int voie1VM, int trame1) {
  const auto& liste = DM1.modeGeneral == 2 ? CnxActifsSpectre : CnxActifsBalXY;
  const int canal = voie1VM >= 0 && voie1VM < 4 ? liste[static_cast<std::size_t>(voie1VM)] : -1;
  TEtatFiltres f{ue0, us0, dernCC};
  ::InverseValeursVoie(DM1, voie1VM, trame1, canal, f);
  ue0 = f.ue0;
  us0 = f.us0;
  dernCC = f.dernCC;
}

void TFicheOscillo_QL7_001::prepareEntetesVoies() {
  if (QL7 == nullptr) return;
  PrepareEntetesVoies(entetesVoies, *QL7, DM1.modeGeneral, CanalAbsPhys, voieEntreeBode_Phys,
                      VoieZZR, VoieZR);
  // The title images are the boxes' captions (display/channel_headers.cpp).
  DessineCaptionsGBVoies(-1);
}

void TFicheOscillo_QL7_001::visibiliteComposantsDispoSuivantCentrale() {
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 0;
  for (int c = 0; c < 4; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (gbVoies[k] != nullptr) gbVoies[k]->setVisible(c < n);
    if (SBVoiesSynchro[k] != nullptr) SBVoiesSynchro[k]->setVisible(c < n);
    // The abscissa row shows in the sweep (greyed) and XY modes only.
    if (SBVoiesAbs_[k] != nullptr)
      SBVoiesAbs_[k]->setVisible(c < n && (DM1.modeGeneral == 0 || DM1.modeGeneral == 1));
  }
  if (SBSynchroExt != nullptr) SBSynchroExt->setEnabled(QL7 != nullptr && QL7->synchroExterneDispo);
}

void TFicheOscillo_QL7_001::prepareCBAjouterCourbes() {
  if (QL7 == nullptr) return;
  switch (DM1.modeGeneral) {
    case 0:
    case 1:
      peutAjouter = QL7->memesParametresTemporels() && DM1.nbVM > 0;
      break;
    case 2:
      peutAjouter = QL7->memesParametresTemporels();
      break;
    case 3:
    case 4: {
      // A sweep can be appended to the stored ones until it is stored itself.
      TLienFenetreMesures* fenetre = FenetreMesures();
      const TDonnees* DM2 = fenetre != nullptr ? &fenetre->DM2() : nullptr;
      peutAjouter = DM1.modeGeneral == 3
                        ? DM1.BodeDispoDo && DM2 != nullptr && DM2->BodeDispoDo && !seriesBodeMemorisees
                        : DM1.ZDispoDo && DM2 != nullptr && DM2->ZDispoDo && !seriesZMemorisees;
      break;
    }
    default:
      peutAjouter = false;
      break;
  }
  Active(SBAjouterCourbes_, peutAjouter);
}

// ---- Vertical position, vernier and spectrum zoom ---------------------------------------------

void TFicheOscillo_QL7_001::changePositionVert(int canal1, int posVert1) {
  if (reglagesEnCours || !CanalValide(canal1)) return;
  const auto c = static_cast<std::size_t>(canal1);
  const float p = PositionVertDepuisTB(posVert1);
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    posVertX[c] = p;
    const int r = CnxDansVM[c];
    if (r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size())
      DM1.VM[static_cast<std::size_t>(r)].posVertVM = p;
  } else if (DM1.modeGeneral == 2) {
    posVertSpec[c] = p;
    posVertSpecUt_[c] = p;
    const int r = CnxDansVMS[c];
    if (r >= 0 && static_cast<std::size_t>(r) < DM1.VMS.size())
      DM1.VMS[static_cast<std::size_t>(r)].posVertVMS = p;
  }
  // The horizontal cursors keep their values on the grid channel's moved scale; in XY the
  // vertical ones on the moved abscissa's.
  const int m = DM1.modeGeneral;
  const int grille = m == mgBalayage ? quadrillage.canalQuadrilleeBalPhys
                     : m == mgXY     ? quadrillage.canalQuadrilleeXYPhys
                     : m == mgSpectre ? CanalQuadrilleeSpectrePhys
                                      : -1;
  if (canal1 == grille) CurseursHorizontauxGrille(true);
  if (m == mgXY && canal1 == CanalAbsPhys) CurseursAbscisseXY();
  MAJCourbesGL();
  dessinNormalEcran(false);
  if (TBPosition[c] != nullptr) {
    const TTrackBarWidget& tb = *TBPosition[c];
    const bool actif = tb.isEnabled();
    Active(bbPosCentrage[c], actif);
    Active(bbPos1DH[c], actif && tb.Position() > tb.Min());
    Active(bbPos02DH[c], actif && tb.Position() > tb.Min());
    Active(bbPos1DB[c], actif && tb.Position() < tb.Max());
    Active(bbPos02DB[c], actif && tb.Position() < tb.Max());
  }
}

void TFicheOscillo_QL7_001::changeDecalBal(int voie1, int position1) {
  if (reglagesEnCours || !CanalValide(voie1)) return;
  const auto c = static_cast<std::size_t>(voie1);
  decalSens_[c] = FacteurDecal(position1);
  coDecalSens[c] = decalSens_[c];
  const int r = CnxDansVM[c];
  if (r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size())
    DM1.VM[static_cast<std::size_t>(r)].decalVM = coDecalSens[c];
  changePositionVert(voie1, PositionTBDepuisPositionVert(posVertX[c]));
}

void TFicheOscillo_QL7_001::setDecalBal(bool actif) {
  DM1.decalBalDo = actif ? decalBal : 1.0;
  if (TBDecalBAL != nullptr) TBDecalBAL->setEnabled(actif);
  DecalBalActif = actif;
  setBalayageX(DM1.idxBalayageDo);
  if (!EcranEnOpenGL(*this) || sceneCurseursGL == nullptr) return;
  MAJCourbesGL();
  sceneCurseursGL->MAJCentragesGL();
  if (curseursVisibles) sceneCurseursGL->MAJCurseurGL(kCurseursH);
  sceneCurseursGL->dessineGL();
}

void TFicheOscillo_QL7_001::appliqueDecalBal(float facteur) {
  if (!std::isfinite(facteur) || facteur <= 0) return;
  decalBal = facteur;
  setDecalBal(DecalBalActif);
}

void TFicheOscillo_QL7_001::changeZoomSpec(int voie1, int position1) {
  if (reglagesEnCours || !CanalValide(voie1)) return;
  const auto c = static_cast<std::size_t>(voie1);
  zoomOSpec[c] = ZoomSpectre(position1);
  const int r = CnxDansVMS[c];
  if (r >= 0 && static_cast<std::size_t>(r) < DM1.VMS.size())
    DM1.VMS[static_cast<std::size_t>(r)].zoomOSpecVMS = zoomOSpec[c];
  // The cursors stay where they are, within the spectrum's screen, and read the zoomed scale;
  // the spectrum's lists are compiled again at the new zoom.
  if (DM1.modeGeneral == mgSpectre) {
    MAJCurseurs(0);
    if (!EcranEnOpenGL(*this) && curseursVisibles) EcritPanneauxLecture(*this);
    MAJCourbesGL();
  }
  dessinNormalEcran(false);
}
