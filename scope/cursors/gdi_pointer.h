#pragma once
// The pointer on the GDI scope screen in the sweep, XY and spectrum modes: which cursor a left
// press takes, where a dragged cursor may go, and which pixels hold a cursor's drawing.
//
// A press takes a cursor within 5 pixels (5 still counts), trying the left vertical, the right
// vertical, the upper horizontal and the lower horizontal cursor in that order. A vertical
// cursor is also within reach above the grid, up to the border's width and 20 pixels more, and
// 3 pixels beside the grid's left and right edges.
//
// A drag keeps the two cursors of a pair 8 pixels apart (the cursor update keeps 12). Its bounds
// apply in a fixed order, a later one winning over an earlier one; the bounds of the vertical
// cursors (and the upper sweep cursor's lower edge) round to whole pixels, halves to even.
#include <QRect>
#include <array>
#include <vector>

#include "scope/cursors/cursor_state.h"
#include "scope/display/screen_refresh.h"
#include "scope/screen/scope_screen.h"

inline constexpr int kToleranceCurseurGDI = 5;
inline constexpr float kEcartGlissementGDI = 8;

// The cursor that a left press at (X, Y) takes in general mode m (0..2), 0 for none.
int CurseurSousPointeurGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int X, int Y);

// Cursor `code` dragged to p in general mode m (0..2), limited by the bounds of the mode;
// modeSpectre is the record's ModeSpectre (1: the spectrum below the time signals).
float BorneGlissementGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int modeSpectre, int code, float p);

// The rectangles (right and bottom excluded) that hold the drawing of cursor `code` at position
// pos: its line with its shadow, and its triangle mark. The lines run over the extents that the
// cursor painter uses (yCVHaut..yCVbas, xCHMin..xCHMax), so that copying these rectangles from
// the curve layer takes the whole cursor away.
std::array<QRect, 2> RectanglesCurseurGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int code, float pos);
// The same in any general mode m: in the Bode and impedance modes those of the diagram d that
// holds the cursors (RectanglesCurseurBodeZGDI).
std::vector<QRect> RectanglesCurseurModeGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float pos);
// Where a press takes one of the four cursors of general mode m (diagram d) at their present
// positions, or lands on its grip: their rectangles widened by the pointer's reach.
std::vector<QRect> ZonesDesCurseursGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d);

// One drag step on the marks layer bmEcran1 of the GDI screen: cursor `code`, formerly at
// `ancienne`, taken off by copying its rectangles from the curve layer, the read-out of its axis
// written (first in the spectrum mode), the four cursors drawn again (the painter places them
// from their values). The curves are not drawn again. False, with nothing done, when the layers
// do not match (a full redraw is then needed).
bool RepeintGlissementCalque(TEcranGDI& g, TAffichageOscillo& a, int code, float ancienne);
