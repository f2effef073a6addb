// The plain forms of the channel, trigger, mode, cursor and measurement-window operations that
// the creation and the reset of the scope window call. They keep the window's fields and the
// unit's settings consistent; the full operations (redrawing, the faces of the controls, the
// acquisition loop) replace them with their own work.
#include "devices/unit/acquisition_unit.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::setSensibilite(int canal, int idx) {
  if (canal < 0 || canal >= 4) return;
  const auto c = static_cast<std::size_t>(canal);
  idxSensibX[c] = idx;
  if (QL7 == nullptr || c >= QL7->SensibsUt.size()) return;
  const auto& sensibs = QL7->SensibsUt[c];
  if (idx >= 0 && static_cast<std::size_t>(idx) < sensibs.size()) sensX[c] = sensibs[static_cast<std::size_t>(idx)];
  if (c < QL7->sSensibsUt.size() && idx >= 0 && static_cast<std::size_t>(idx) < QL7->sSensibsUt[c].size())
    sSens[c] = QL7->sSensibsUt[c][static_cast<std::size_t>(idx)];
}

void TFicheOscillo_QL7_001::changeTypeDecl(int type) {
  TypeDecl = type;
  if (QL7 != nullptr && (type == 1 || type == 2)) QL7->setModeDeclenchement(type, false);
}

void TFicheOscillo_QL7_001::activationCanalX(int canal, bool actif) {
  if (canal < 0 || canal >= 4) return;
  CAOsc[static_cast<std::size_t>(canal)] = actif;
  if (QL7 != nullptr) {
    if (actif) {
      QL7->activeVoieA(static_cast<std::uint8_t>(canal), false);
    } else {
      QL7->desactiveVoieA(static_cast<std::uint8_t>(canal), false);
    }
  }
  MAJActivationVoie();
}

void TFicheOscillo_QL7_001::MAJActivationVoie() {
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 0;
  nbCnxActifsBalXY = 0;
  CnxActifsBalXY = {0, 0, 0, 0};
  for (int c = 0; c < n; ++c) {
    if (CAOsc[static_cast<std::size_t>(c)]) CnxActifsBalXY[static_cast<std::size_t>(nbCnxActifsBalXY++)] = c;
  }
}

void TFicheOscillo_QL7_001::setModeGeneral(int mode, bool /*applique*/) {
  DM1.ancModeGeneral = DM1.modeGeneral;
  DM1.modeGeneral = mode;
  MAJTagsLegendes();
}

void TFicheOscillo_QL7_001::SetUnitePhase(int unite) { DM1.UnitePhase = unite; }

void TFicheOscillo_QL7_001::prepareComposantsDeclenchement() {}

void TFicheOscillo_QL7_001::PositionnementInitialCurseurs() {}

void TFicheOscillo_QL7_001::MAJCurseurs(bool /*redessine*/) {}

void TFicheOscillo_QL7_001::Gestion() { fenetreMesuresVisible = true; }

void TFicheOscillo_QL7_001::acquisition() {}
