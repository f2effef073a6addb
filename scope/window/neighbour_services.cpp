// The plain forms of the measurement-window operations that the creation and the reset of the
// scope window call, until the measurement window exists.
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::Gestion() { fenetreMesuresVisible = true; }
