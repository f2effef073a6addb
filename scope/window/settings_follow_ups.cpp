// What the scope window does after a setting changed, besides the setting itself: the
// horizontal cursors kept on the grid channel, and the generator outputs sent again when the
// sampling changed.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/horizontal_cursors.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::CurseursHorizontauxGrille(bool suivent) {
  const int m = DM1.modeGeneral;
  if (EcranO == nullptr || (m != 0 && m != 1)) return;
  const int g = m == 0 ? quadrillage.canalQuadrilleeBalPhys : quadrillage.canalQuadrilleeXYPhys;
  if (g < 0 || g >= 4) return;
  const int r = CnxDansVM[static_cast<std::size_t>(g)];
  if (r < 0 || static_cast<std::size_t>(r) >= DM1.VM.size()) return;
  const auto mm = static_cast<std::size_t>(m);
  const TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(r)];
  const float u = incert[static_cast<std::size_t>(g)];
  const TLecturesCurseursH l =
      suivent ? CurseursHSuivent(UMaxOY, UMinOY, vm, *EcranO, u, quadrillage.uniteCursH)
              : LecturesCurseursH(yCurHMax[mm], yCurHMin[mm], vm, *EcranO, u, quadrillage.uniteCursH);
  yCurHMax[mm] = l.yHaut;
  yCurHMin[mm] = l.yBas;
  UMaxOY = l.UMaxOY;
  UMinOY = l.UMinOY;
  DeltaUOY = l.DeltaUOY;
  sUMaxOY = l.sUMaxOY;
  sUMinOY = l.sUMinOY;
  sDeltaUOY = l.sDeltaUOY;
  CurseursVersAffichage();
  if (rafraichissementO != nullptr) rafraichissementO->affichage.EcritMesureUOY();
}

void TFicheOscillo_QL7_001::RenvoiGenerateurs() {
  if (QL7 == nullptr || acquisitionX == nullptr) return;
  const auto existe = [this](int n) { return lien.GBFExiste && lien.GBFExiste(n); };
  // The sweep re-sends with the first generator window; the spectrum unless the unit has two
  // outputs and the second window is missing.
  const bool renvoi = DM1.modeGeneral == 2 ? !(QL7->nbSA == 2 && !existe(2)) : existe(1);
  if (renvoi) acquisitionX->MAJEmission(9);
}
