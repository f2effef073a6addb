// The scope window's acquisition and the program around it: the start-up in progress, the
// numbered message window through which the loop and the timers tell the user about the unit
// (unplugged, no unit installed) and learn that the user gave it up, and the control bar's unit
// change, which a running loop serves first.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "scope/window/scope_window.h"

bool TAcquisitionFenetre::demarrageEnCours() { return Programme().DemarrageEnCours; }

void TAcquisitionFenetre::afficheMessage(int numero, const QString& texte) {
  // A kind that is already shown is not shown again (the start timer asks every 200 ms).
  if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->prepareX(numero, texte);
}

void TAcquisitionFenetre::fermeMessage() {
  if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->ferme();
}

bool TAcquisitionFenetre::uniteAbandonnee() {
  const TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion;
  return m != nullptr && m->desactiverPm;
}

void TAcquisitionFenetre::fluxAudioInterrompu() {
  // The user sees the stopped state and starts again: continuous mode and every channel off.
  if (f_.SBModePermanent != nullptr) {
    f_.SBModePermanent->setDown(false);
    f_.Changements(f_.SBModePermanent);
  }
  for (TSpeedButtonWidget* b : f_.SBVoiesActives) {
    if (b == nullptr) continue;
    b->setDown(false);
    f_.Changements(b);
  }
}

void TAcquisitionFenetre::finAcquisition() {
  // Continuous mode is off once the call has ended: neither button stays down, and the single
  // shot is offered again wherever continuous mode may be chosen.
  if (f_.DM1.modeGeneral > 2) return;
  if (f_.SBModePermanent != nullptr) f_.SBModePermanent->setDown(false);
  if (f_.SBMonocoup != nullptr) {
    f_.SBMonocoup->setDown(false);
    if (f_.SBModePermanent != nullptr && f_.SBModePermanent->isEnabled()) f_.SBMonocoup->setEnabled(true);
  }
}

void TAcquisitionFenetre::demarreChangementCentrale() {
  if (f_.lien.changementCentrale) f_.lien.changementCentrale();
}

bool TAcquisitionFenetre::demandeChangementCentrale() {
  if (moteur.aec) {
    // A frame that waits for its trigger has recorded nothing: the unit stops it at once.
    if (f_.QL7 != nullptr && f_.QL7->attenteDeclenchement) f_.QL7->arreteAcq();
    moteur.protocole.PosteCode(TCodeSortie::ChangementCentrale);
    versFenetre();
    return true;
  }
  moteur.AModepermanent = moteur.ModePermanent = f_.ModePermanent;
  moteur.ModePermanent = false;
  f_.TimerAcquisitionX.Arrete();
  versFenetre();
  return false;
}

void TAcquisitionFenetre::restaureModePermanent() {
  if (moteur.aec) return;  // a loop that runs keeps its own mode
  moteur.ModePermanent = moteur.AModepermanent;
  versFenetre();
  if (f_.QL7 != nullptr) f_.QL7->acquisitionUtilisateur = moteur.ModePermanent;
  if (f_.DM1.modeGeneral > 2) return;
  if (f_.SBModePermanent != nullptr) f_.SBModePermanent->setDown(moteur.ModePermanent);
  if (f_.SBMonocoup != nullptr) f_.SBMonocoup->setEnabled(!moteur.ModePermanent);
}
