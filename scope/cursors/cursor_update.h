#pragma once
// The placement and the update of the measuring cursors of the scope window.
//
// PositionnementInitialCurseurs puts every cursor of every mode at its initial place.
// MAJCurseurs brings the cursors of the current general mode up to date on the live screen
// (the OpenGL positions while the control bar's modeGL is on, else the GDI pixels; the other
// set keeps its values):
//   * priorite 1: the stored values are authoritative: the positions are computed from them;
//   * any other priorite: the present positions are authoritative;
// then the positions are kept inside the grid and apart, the values are read at them and the
// read-out texts are rebuilt. On the OpenGL screen the scene's marks, panels and cursor lists
// are rebuilt; nothing is drawn on the GDI screen (the caller repaints).
//
// In the Bode and impedance modes the update first chooses the diagram that holds the cursors;
// their read-outs there belong to the Bode and impedance cursor code.
#include <QString>
#include <array>

#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/cursor_state.h"
#include "scope/cursors/gl_converters.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/cursors/window_transforms.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window_state.h"

// What an update reads around the cursors.
struct TContexteCurseurs {
  TContexteCurseurs(TDonnees& DM1, const TEcranOscillo& EcranO, const TEtatCanauxOscillo& canaux)
      : DM1(DM1), EcranO(EcranO), canaux(canaux) {}
  TDonnees& DM1;  // the mode and the Bode and impedance diagram choice (written)
  const TEcranOscillo& EcranO;
  const TEtatCanauxOscillo& canaux;  // scales, uncertainties, abscissa and spectrum grid channels
  int canalQuadrilleeBalPhys = 0, canalQuadrilleeXYPhys = 0;  // grid channels of the sweep and XY
  QString uniteCursH = QStringLiteral("V");                   // unit of the horizontal cursors
  bool modeGL = false;                                        // the OpenGL screen is live
  bool curseursVisibles = false;
  float echAAA = 1, coDiv = 1;
  float incertFreqSpec = 0;  // uncertainty of a spectrum frequency (the spectrum settings')
  TSceneCurseursGL* scene = nullptr;  // none: no OpenGL view manager, nothing rebuilt

  TTransformationsOscillo Transformations() const { return {EcranO, DM1, canaux}; }
  TConvertisseursGL Convertisseurs() const { return {EcranO, DM1, canaux, echAAA, coDiv}; }
};

void PositionnementInitialCurseurs(TEtatCurseurs& c, const TEcranOscillo& e);
void MAJCurseurs(TEtatCurseurs& c, TContexteCurseurs& x, int priorite);

// The diagram that holds the cursors: the present one while it is shown; else the first shown
// (Bode: gain, phase, Nyquist, Black; impedance: the Z diagram when Re Z, Im Z or |Z| is shown,
// else the phase, else the Nyquist diagram); with nothing shown, the present one.
int ChoixDiagrammeBode(const std::array<bool, 4>& ModesBode, int modeSourisBode);
int ChoixDiagrammeZ(const std::array<bool, 5>& ModesZ, int modeSourisZ);
