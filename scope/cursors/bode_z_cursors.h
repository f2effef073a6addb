#pragma once
// The measuring cursors in the Bode (general mode 3) and impedance (mode 4) diagrams: the update
// of the four cursors in the diagram that holds them, and what the pointer does there on either
// screen (which diagram or cursor a GDI press takes, the bounds of a drag, the value a dragged
// cursor reads, the pixels a GDI cursor covers).
//
// The diagram that holds the cursors is DM1.modeSourisBode (0 gain, 1 phase, 2 Nyquist, 3 Black)
// or DM1.modeSourisZ (0 the |Z| diagram of Re Z, Im Z and |Z|, 3 phase, 4 Nyquist). The gain and
// phase diagrams (|Z| and phase) share one frequency axis and so the vertical cursors.
#include <QRect>
#include <vector>

#include "scope/cursors/cursor_state.h"
#include "scope/cursors/cursor_update.h"

// The update of mode 3 or 4 (after the diagram choice): positions from the values when priorite
// is 1, kept inside the diagram and apart (12 pixels or 0.26 unit), values, uncertainties and
// texts. A diagram number outside the mode's updates nothing; a gain or |Z| scale type other than
// 0 or 1 keeps the horizontal cursors in place and apart but reads no value.
void MAJCurseursBodeZ(TEtatCurseurs& c, TContexteCurseurs& x, int priorite);

// ---- GDI pointer ------------------------------------------------------------------------------

// What a press that moves the cursors to another diagram asks of the window.
class THoteDiagrammesGDI {
 public:
  virtual ~THoteDiagrammesGDI() = default;
  virtual void MAJCurseurs(int priorite) = 0;
  virtual void dessinNormalEcran(bool avecBase) = 0;
};

// A left press at (X, Y) on the GDI screen in mode 3 or 4. In a shown diagram that does not hold
// the cursors: the diagram selector becomes that diagram, modeSouris 0, the host places the
// cursors there from their values (MAJCurseurs(1)) and redraws the screen (dessinNormalEcran
// (false)); no cursor is taken. In the diagram of the cursors: the cursor within reach. Returns
// the cursor taken, 0 for none.
int AppuiDiagrammesGDI(const TEtatCurseurs& c, TDonnees& dm, const TEcranOscillo& e, int X, int Y, int& modeSouris,
                       THoteDiagrammesGDI& hote);

// The shown diagram whose rectangle (edges included) holds (X, Y), tried in the order gain,
// phase, Nyquist, Black (impedance: |Z|, phase, Nyquist); -1 for none.
int DiagrammeSousPointeurGDI(const TEcranOscillo& e, const TDonnees& dm, int X, int Y);
// The cursor taken at (X, Y) in the diagram of the cursors of mode m, by distance alone (5 pixels
// inclusive), in the order left, right, upper, lower; 0 for none.
int CurseurDiagrammeGDI(const TEtatCurseurs& c, int m, int X, int Y);
// Cursor `code` dragged to p in diagram d of mode m, limited (a later bound winning): the left
// frequency cursor keeps 12 pixels from the right one, the right one 8 from the left one, the
// horizontal cursors 12.
float BorneGlissementBodeZGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float p);
// The rectangles (right and bottom excluded) that hold cursor `code` at pos in diagram d of
// mode m: its line strip, its triangle mark, and in the Bode Nyquist and Black diagrams the left
// cursor's column in the top margin.
std::vector<QRect> RectanglesCurseurBodeZGDI(const TEcranOscillo& e, int m, int d, int code, float pos);
// The dragged cursor `code` at its new GDI position: its value, uncertainty and text, and the
// difference of its pair.
void LectureGlissementBodeZGDI(TEtatCurseurs& c, const TContexteCurseurs& x, int code);

// ---- OpenGL drag ------------------------------------------------------------------------------

// Cursor `code` dragged to p in diagram d of mode m: 0.26 unit from the other cursor of its axis
// first, then the diagram's edge.
float BorneGlissementBodeZGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float p);
// The dragged cursor `code` at its new scene position: its value, uncertainty and text, and the
// difference of its pair.
void LectureGlissementBodeZGL(TEtatCurseurs& c, const TContexteCurseurs& x, int code);
