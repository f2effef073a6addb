// What the scope window does after a setting changed, besides the setting itself: the
// measuring cursors kept on the grid channel, on the XY abscissa and on the time base, on the
// live screen (GDI or OpenGL) with their read-outs, and the generator outputs sent again when
// the sampling changed.
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_kinds.h"
#include "scope/cursors/cursor_update.h"
#include "scope/cursors/horizontal_cursors.h"
#include "scope/display/floating_panels.h"
#include "scope/window/channel_settings.h"
#include "scope/window/scope_window.h"
#include "scope/window/time_base.h"

namespace {

// The OpenGL scene of the live screen, or nullptr on the GDI screen.
TSceneCurseursGL* SceneLive(TFicheOscillo_QL7_001& f) {
  return EcranEnOpenGL(f) && f.sceneCurseursGL != nullptr ? f.sceneCurseursGL : nullptr;
}

// The horizontal cursors of the sweep or XY grid channel g in the OpenGL scene: placed from
// their values (suivent) or kept where they are, limited to the grid and 0.2 division apart,
// then read there.
void CurseursHGrilleGL(TFicheOscillo_QL7_001& f, int g, bool suivent) {
  const auto m = static_cast<std::size_t>(f.DM1.modeGeneral);
  const TConvertisseursGL cv = f.ConvertisseursGL();
  float haut = f.zCurHMaxGL[m], bas = f.zCurHMinGL[m];
  if (suivent) {
    const float h = cv.zGL(static_cast<float>(f.UMaxOY), g), b = cv.zGL(static_cast<float>(f.UMinOY), g);
    if (std::isfinite(h)) haut = h;
    if (std::isfinite(b)) bas = b;
  }
  BorneCurseursHGL(haut, bas, f.EcranO->nbDivVO);
  f.zCurHMaxGL[m] = haut;
  f.zCurHMinGL[m] = bas;
  const float uHaut = cv.uGL(haut, g), uBas = cv.uGL(bas, g);
  if (std::isfinite(uHaut)) f.UMaxOY = uHaut;
  if (std::isfinite(uBas)) f.UMinOY = uBas;
  f.DeltaUOY = f.UMaxOY - f.UMinOY;
  const float u = f.incert[static_cast<std::size_t>(g)];
  const QString& unite = f.quadrillage.uniteCursH;
  f.sUMaxOY = FormateValeurIncertitude(unite, f.UMaxOY, u);
  f.sUMinOY = FormateValeurIncertitude(unite, f.UMinOY, u);
  f.sDeltaUOY = FormateValeurIncertitude(unite, f.DeltaUOY, 2.0f * u);
}

}  // namespace

void TFicheOscillo_QL7_001::CurseursHorizontauxGrille(bool suivent) {
  const int m = DM1.modeGeneral;
  if (EcranO == nullptr || m < mgBalayage || m > mgSpectre) return;
  TSceneCurseursGL* gl = SceneLive(*this);
  if (m == mgSpectre) {
    // The amplitude cursors of the spectrum's grid channel, on either screen.
    TContexteCurseurs x = ContexteCurseurs();
    TCurseursAmplitude(*this, x).MAJ(suivent ? 1 : 0);
  } else {
    const int g = m == mgBalayage ? quadrillage.canalQuadrilleeBalPhys : quadrillage.canalQuadrilleeXYPhys;
    if (g < 0 || g >= 4) return;
    const int r = CnxDansVM[static_cast<std::size_t>(g)];
    if (gl != nullptr) {
      CurseursHGrilleGL(*this, g, suivent);
    } else {
      // The GDI rows read the grid channel's series.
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
    }
  }
  CurseursVersAffichage();
  if (gl != nullptr) {
    // The horizontal cursors' lines and their read-out panel compiled again.
    if (curseursVisibles) {
      gl->MAJCurseurGL(kCurseursH);
      gl->MAJPanneauY();
    }
  } else if (rafraichissementO != nullptr) {
    rafraichissementO->affichage.EcritMesureUOY();
    if (curseursVisibles) MontrePanneauxLecture(*this);
  }
}

void TFicheOscillo_QL7_001::CurseursAbscisseXY() {
  if (EcranO == nullptr || DM1.modeGeneral != mgXY) return;
  TContexteCurseurs x = ContexteCurseurs();
  TCurseursTensionX(*this, x).MAJ(1);
  CurseursVersAffichage();
  if (TSceneCurseursGL* gl = SceneLive(*this)) {
    if (curseursVisibles) {
      gl->MAJCurseurGL(kCurseursV);
      gl->MAJPanneauX();
    }
  } else if (curseursVisibles) {
    EcritPanneauxLecture(*this);
  }
}

void TFicheOscillo_QL7_001::LitCurseursTemps() {
  if (EcranO == nullptr || DM1.modeGeneral != mgBalayage) return;
  TSceneCurseursGL* gl = SceneLive(*this);
  long double t0 = 0, tFin = 0;
  if (gl != nullptr) {
    const TConvertisseursGL cv = ConvertisseursGL();
    t0 = cv.tGL(yCurVMinGL[0]);
    tFin = cv.tGL(yCurVMaxGL[0]);
  } else {
    const TTransformationsOscillo t = Transformations();
    t0 = t.trOsc(xCurVMin[0]);
    tFin = t.trOsc(xCurVMax[0]);
  }
  if (!std::isfinite(static_cast<double>(t0)) || !std::isfinite(static_cast<double>(tFin))) return;
  const TLecturesTemps l =
      LecturesTemps(t0, tFin, EcranO->nbDivHO, DM1.balayageDo, DM1.decalBalDo, EcranO->ppdOh);
  t0O = l.t0O;
  tFinO = l.tFinO;
  DeltaTO = l.DeltaTO;
  UnSurDeltaTO = l.UnSurDeltaTO;
  incertT = l.incertT;
  incert1surDeltaT_ = l.incert1surDeltaT;
  TCurseursTemps::Textes(*this);
  CurseursVersAffichage();
  if (gl != nullptr) {
    if (curseursVisibles) gl->MAJPanneauX();
  } else if (curseursVisibles) {
    EcritPanneauxLecture(*this);
  }
}

void TFicheOscillo_QL7_001::RenvoiGenerateurs() {
  if (QL7 == nullptr || acquisitionX == nullptr) return;
  const auto existe = [this](int n) { return lien.GBFExiste && lien.GBFExiste(n); };
  // The sweep re-sends with the first generator window; the spectrum unless the unit has two
  // outputs and the second window is missing.
  const bool renvoi = DM1.modeGeneral == 2 ? !(QL7->nbSA == 2 && !existe(2)) : existe(1);
  if (renvoi) acquisitionX->MAJEmission(9);
}
