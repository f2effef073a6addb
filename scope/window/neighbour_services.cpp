// The plain forms of the channel, trigger, mode, cursor and measurement-window operations that
// the creation and the reset of the scope window call. They keep the window's fields and the
// unit's settings consistent; the full operations (redrawing, the faces of the controls, the
// acquisition loop) replace them with their own work.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"

// The general mode switch as far as the front panel and the screen go: the new mode in the
// record and the screen model, the mode's button pressed, the continuous and single-shot buttons
// as the mode gives them (continuous acquisition and single shot exclude each other in the
// sweep, XY and spectrum; the analysers start their runs with the single-shot button), the
// panels of the mode, the background of the screen, the channel headers and legends. What
// leaving a mode undoes in the unit (generator outputs, calibration, trigger settings) and the
// channel and time-base preparation of the new mode are not done here.
void TFicheOscillo_QL7_001::setModeGeneral(int mode, bool /*applique*/) {
  reglagesEnCours = true;
  DM1.ancModeGeneral = DM1.modeGeneral;
  if (QL7 != nullptr) QL7->attenteDeclenchement = false;
  DM1.modeGeneral = mode;
  if (EcranO != nullptr) EcranO->setModeGeneralE(mode);
  DM1.spectreDispoDo = DM1.fourierDispoDo = DM1.BalXYDispoDo = false;
  const bool analyseur = mode == mgBode || mode == mgZ;
  // The analysers exist only at level 2: a request for one elsewhere changes nothing more.
  if (!analyseur || NiveauFonctions() == 2) {
    if (analyseur) {
      SBModePermanent->setEnabled(false);
      SBMonocoup->setEnabled(true);
      SBMonocoup->Tag = mode == mgBode ? 200100000 : 213000000;
    } else {
      SBModePermanent->setDown(ModePermanent);
      SBModePermanent->setEnabled(true);
      if (QL7 != nullptr) QL7->acquisitionUtilisateur = ModePermanent;
      SBMonocoup->setEnabled(!ModePermanent);
      SBMonocoup->Tag = 290000;
    }
    aecAuDeb_ = ModePermanent;
    PrepareCaptionDemarrer(*this, mode, true);
    const std::array<TSpeedButtonWidget*, 5> boutons{SBBalayage, SBXY, SBSpectre, SBBode, SBZ};
    if (mode >= 0 && mode < static_cast<int>(boutons.size()))
      boutons[static_cast<std::size_t>(mode)]->setDown(true);
    if (EcranO != nullptr) {
      MAJActivationParMode(*this);
      // The screen shows the new mode's background at once.
      if (analyseur) redimensionnementEcran(*this, false);
      else dessinEffacementEcran();
    }
  }
  // The channel headers and legends of the new mode.
  MAJTagsLegendes();
  prepareEntetesVoies();
  MAJHints(*this);
  look.lignesVCA = determine_NBVCA(reglages.optionAffichageV_Eff, reglages.optionAffichageV_Moy,
                                   reglages.optionAffichagePhase, reglages.optionAffichageFrequence);
  dessineLegendesO(*this);
  reglagesEnCours = false;
}

void TFicheOscillo_QL7_001::SetUnitePhase(int unite) { DM1.UnitePhase = unite; }

void TFicheOscillo_QL7_001::Gestion() { fenetreMesuresVisible = true; }
