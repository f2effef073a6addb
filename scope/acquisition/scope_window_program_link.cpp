// The scope window's acquisition and the program around it: the start-up in progress, and the
// numbered message window through which the loop and the timers tell the user about the unit
// (unplugged, no unit installed) and learn that the user gave it up.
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
