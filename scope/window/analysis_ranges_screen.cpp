/*
 * Forwards the range calls of the analysis to the window's screen model and has the quadrants laid
 * out again for the display in use. The adapter holds only a reference to the window, and calls
 * that need the screen model do nothing while the window has none.
 */
#include "scope/window/analysis_ranges_screen.h"

#include "scope/display/window_gl_screen.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window.h"

void TEcranPlagesFenetre::prepareQuadBodeNyquist(float ReNyq1, float ReNyq2, float ImagNyq1,
                                                 float ImagNyq2) {
  if (f_.EcranO != nullptr) f_.EcranO->prepareQuadBodeNyquist(ReNyq1, ReNyq2, ImagNyq1, ImagNyq2);
}

void TEcranPlagesFenetre::PrepareQuadBodeHTrGain(float tr1, float tr2, float phase1,
                                                 float phase2, float propGainPhase1,
                                                 int typeEchBodeGain1) {
  if (f_.EcranO != nullptr)
    f_.EcranO->PrepareQuadBodeHTrGain(tr1, tr2, phase1, phase2, propGainPhase1, typeEchBodeGain1);
}

void TEcranPlagesFenetre::prepareQuadZNyq(float ReNyq1, float ReNyq2, float ImagNyq1,
                                          float ImagNyq2) {
  if (f_.EcranO != nullptr) f_.EcranO->prepareQuadZNyq(ReNyq1, ReNyq2, ImagNyq1, ImagNyq2);
}

void TEcranPlagesFenetre::PrepareQuadZHorZ(float Z1, float Z2, float LogZ1, float LogZ2,
                                           float phi1, float phi2, float propZZ_Phase1,
                                           int typeEchZZ1) {
  if (f_.EcranO != nullptr)
    f_.EcranO->PrepareQuadZHorZ(Z1, Z2, LogZ1, LogZ2, phi1, phi2, propZZ_Phase1, typeEchZZ1);
}

void TEcranPlagesFenetre::DimensionneQuadrants(int mg) {
  if (f_.EcranO == nullptr) return;
  // The display mode is tested before mg: in OpenGL the quadrants are rebuilt whatever mg is,
  // while the other branches act for 3 and 4 and ignore the rest.
  if (f_.barre().registre.modeGL) {
    QuadrantsBodeZGL(f_);
  } else if (mg == 3) {
    f_.EcranO->dimensionnementBode();
  } else if (mg == 4) {
    f_.EcranO->dimensionnementZ();
  }
}

void TEcranPlagesFenetre::MAJCurseurs(int priorite) { f_.MAJCurseurs(priorite); }

// The mark is only ever set here; THoteAffichageBodeZFenetre reads it back.
void TEcranPlagesFenetre::NoteCalibrageNyquist() { f_.PremierCalibrageNyqFait = true; }
