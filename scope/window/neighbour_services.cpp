// The plain forms of the channel, trigger, mode, cursor and measurement-window operations that
// the creation and the reset of the scope window call. They keep the window's fields and the
// unit's settings consistent; the full operations (redrawing, the faces of the controls, the
// acquisition loop) replace them with their own work.
#include "devices/unit/acquisition_unit.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::setModeGeneral(int mode, bool /*applique*/) {
  DM1.ancModeGeneral = DM1.modeGeneral;
  DM1.modeGeneral = mode;
  MAJTagsLegendes();
}

void TFicheOscillo_QL7_001::SetUnitePhase(int unite) { DM1.UnitePhase = unite; }

void TFicheOscillo_QL7_001::PositionnementInitialCurseurs() {}

void TFicheOscillo_QL7_001::MAJCurseurs(bool /*redessine*/) {}

void TFicheOscillo_QL7_001::Gestion() { fenetreMesuresVisible = true; }

