#pragma once
// The OpenGL converters of the scope window: physical values to scene coordinates and back,
// for every general mode, on the window's own screen EcranO and current record DM1, without
// zoom and without rounding (every result is a single).
//
// The scene: the screen lies in a plane of constant x; y is horizontal and grows to the left,
// z is vertical and grows upwards. For the sweep and XY grid one unit is one division and the
// origin is the centre of the grid (the left edge is y = nbDivHO/2). The spectrum, Bode and
// impedance areas have the origins and scales of the screen's OpenGL layout.
//
// Nothing is guarded against a zero scale or a non-positive frequency on a logarithmic axis:
// the result is then infinite or NaN and the callers test it. A channel index outside 0..3
// reads NaN scales.
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window_state.h"

class TConvertisseursGL {
 public:
  // echAAA: window pixels per scene unit; coDiv: the chosen vertical divisions ÷ 8.
  TConvertisseursGL(const TEcranOscillo& EcranO, const TDonnees& DM1, const TEtatCanauxOscillo& canaux,
                    float echAAA, float coDiv)
      : EcranO(EcranO), DM1(DM1), echAAA(echAAA), coDiv(coDiv), c_(canaux) {}

  // ---- Time sweep and XY (a = CanalAbsPhys)
  float yGL(float t1) const;
  float tGL(float yGL1) const;
  float zGL(float U1, int canal1) const;
  float uGL(float zGL1, int canal1) const;
  float yGLXY(float U1) const;
  float UGLXY(float yGL1) const;

  // ---- Mouse position on the OpenGL host window to scene coordinates
  float yROscGL(int xe1) const;
  float zROscGL(int ye1) const;

  // ---- Spectrum (linear frequency axis)
  float yGLSpecSLIN(float f1) const;
  float frGLSpecLIN(float yGL1) const;
  float zGLSpec(float u1, int canal1) const;
  float uGLSpec(float zGL1, int canal1) const;
  float zGLSpecS(float u1, int canal1) const;
  float uGLSpecS(float zGL1, int canal1) const;
  float yGLSpecC(float t1) const;
  float zGLSpecC(float U1, int canalPhys1) const;
  float zGLSpecC(float U1) const;

  // ---- Bode and impedance (frequency axis shared by gain, phase and impedance)
  float yGLBodeZLog(float f1) const;
  float frGLBodeZLog(float yGL1) const;
  float yGLBodeZLin(float f1) const;
  float frGLBodeZLin(float yGL1) const;
  float zGLBodeDB(float ggX) const;
  float dBGLBode(float z1) const;
  float zGLBodeLin(float trX) const;
  float trGLBode(float z1) const;
  float zGLBodePhase(float PhaseX) const;
  float PhaseGLBode(float z1) const;
  float yGLBodeNyq(float ReX) const;
  float ReGLBodeNyq(float y1) const;
  float zGLBodeNyq(float ImX) const;
  float ImGLBodeNyq(float z1) const;
  float yGLBodeBlack(float PhaseX) const;
  float PhaseGLBodeBlack(float y1) const;
  float zGLBodeBlack(float ggX) const;
  float ggGLBodeBlack(float z1) const;
  // The decimal logarithm of |Z| in ohms in, and out of the inverse.
  float zGLZLogZ(float LogZ1) const;
  float ZrGLZLogZ(float z1) const;
  float zGLZLinZ(float zX) const;
  float ZrGLLinZ(float z1) const;
  float zGLZPhiZ(float PhaseX) const;
  float PhiZGL(float z1) const;
  float yGLZNyq(float ReX) const;
  float ReZGLNyq(float y1) const;
  float zGLZNyq(float ImX) const;
  float ImZGLNyq(float z1) const;

  const TEcranOscillo& EcranO;
  const TDonnees& DM1;
  float echAAA = 1, coDiv = 1;

 private:
  const TEtatCanauxOscillo& c_;
};
