// The shared handlers of the front panel: every control's click and change, the track bars'
// release and the keys.
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::Changements(QObject* Sender) {
  if (acquisitionX) acquisitionX->Changements(Sender);
}

void TFicheOscillo_QL7_001::TrackBarMouseUp(QObject* /*Sender*/) {}

void TFicheOscillo_QL7_001::FormKeyUp(QObject* /*Sender*/) {}
