#pragma once
// The pointer and the arrow keys on the OpenGL scope screen (scene units: one division, y growing
// to the left, z upwards): which read-out panel or cursor a left press takes, where a dragged or
// stepped cursor may go, and where a dragged panel may go.
//
// The panels are tried first, the one in front (depth -3) before the other. In the sweep, XY and
// spectrum modes a cursor is then within reach inside the grid widened by 0.2 division, within
// 2/15 of coDiv across (vertical cursors) or 0.1 × coDiv up and down (horizontal ones), both
// limits counting; the order is left vertical, right vertical, upper, lower. The Bode and
// impedance diagrams try the horizontal cursors first.
//
// Drags and key steps keep 0.2 division between the two cursors of an axis (the cursor update
// keeps 0.26); their bounds apply in a fixed order, a later one winning.
#include <QRectF>
#include <vector>

#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/cursor_state.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/screen/scope_screen.h"

inline constexpr float kEcartGlissementGL = 0.2f;

// The panel code (pointer_state.h) of the panel hit at (y, z) in general mode m, 0 for none;
// panneauX tells which of the two it is.
int PanneauSousPointeurGL(const TPanneauxGL& p, int m, float y, float z, bool& panneauX);
// The code of the panel (X or Y) of general mode m.
int CodePanneauGL(int m, bool panneauX);

// The cursor taken at (y, z) in the sweep, XY and spectrum modes (m 0..2), 0 for none.
int CurseurSousPointeurGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, float coDiv, float y, float z);
// The cursor taken at (y, z) in the diagram that holds the cursors (Bode and impedance, index m).
int CurseurDiagrammeGL(const TEtatCurseurs& c, int m, float coDiv, float y, float z);

// Where a press takes one of the four cursors of general mode m at their present positions, or
// lands on its grip, in scene units (a rectangle's x the scene's y, its y the scene's z): each
// line over its extent (zCVbasGL..zCVHautGL, yCHDroGL..yCHGauGL), its grip at its end, widened by
// the pointer's reach across.
std::vector<QRectF> ZonesDesCurseursGL(const TEtatCurseurs& c, int m, float coDiv);

// The Bode or impedance diagram (its number) at (y, z), among the shown ones; -1 for none.
int DiagrammeSousPointeurGL(const TEcranOscillo& e, const TDonnees& dm, float y, float z);

// Cursor `code` moved to p in general mode m (0..2), limited by the bounds of the mode;
// modeSpectre is the record's ModeSpectre.
float BornePositionGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int modeSpectre, int code, float p);

// A panel's corner kept on the grid: its edges never beyond the grid's edges.
void BornePanneauGL(float& y, float& z, float larPanneauGL, float hauPanneauGL, const TEcranOscillo& e);
