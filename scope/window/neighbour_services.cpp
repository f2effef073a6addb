// The plain forms of the cursor and measurement-window operations that the creation and the
// reset of the scope window call, until the cursors and the measurement window exist.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_legends.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::PositionnementInitialCurseurs() {}

void TFicheOscillo_QL7_001::MAJCurseurs(bool /*redessine*/) {}

void TFicheOscillo_QL7_001::Gestion() { fenetreMesuresVisible = true; }
