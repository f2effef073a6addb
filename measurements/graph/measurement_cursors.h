#pragma once
// The four measurement cursors of the measurement window's graph: vertical cursors 1 (left) and
// 2 (right), horizontal cursors 1 (lower) and 2 (upper). Their pixels and relative positions
// live in the graph area (graph_area.h), the ends of their lines in the drawing (graph_drawing.h);
// this model keeps what they read: values, uncertainties and read-out texts in every general
// mode, and the update MAJCurseursExp that places, clamps, separates and reads them.
//
// The cursors read the axes of the graph, never the stored samples: a read-out exists wherever a
// cursor stands. The Bode and impedance quantities share their reading rules with the scope's
// cursors (bode_z_readouts.h): the values are kept in a TEtatCurseurs.
#include <QString>

#include "measurements/graph/graph_area.h"
#include "measurements/graph/graph_drawing.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/bode_z_readouts.h"
#include "scope/cursors/cursor_state.h"
#include "scope/screen/scope_screen.h"

// Smallest gap the update keeps between the two cursors of a pair.
inline constexpr float kEcartCurseursMesure = 12;

// What the cursors read in the sweep, XY and spectrum modes. The horizontal cursors' values are
// shared by the three modes.
struct TLecturesCurseurs {
  long double t0Exp = 0, tFinExp = 0, deltatExp = 0, unSurDeltaTExp = 0;
  float incert1SurDeltaTExp = 0;
  long double UMinXExp = 0, UmaxXExp = 0, deltaUXExp = 0;
  long double fMinExp = 0, fMaxExp = 0, deltafExp = 0;
  long double UMinYExp = 0, UMaxYExp = 0, deltaUYExp = 0;
  QString st0Exp, stFinExp, sDeltaTExp_, sUnSurDeltaTExp_;
  QString sUMinXExp, sUmaxXExp, sDeltaUXExp;
  QString sfMinExp, sfMaxExp, sDeltafExp;
  QString sUMinYExp, sUMaxYExp, sDeltaUYExp;
};

// A Bode or impedance diagram's rectangle in unzoomed graph pixels and its inner margins.
struct TQuadrant {
  int x1 = 0, x2 = 0, W = 0, y1 = 0, y2 = 0, H = 0;
  int mG = 0, mD = 0, mS = 0, mI = 0;
};
// The quadrant of diagram d of general mode mg (Bode 0 gain, 1 phase, 2 Nyquist, 3 Black;
// impedance 0 |Z|, 3 phase, 4 Nyquist); an empty one for another d.
TQuadrant QuadrantDiagramme(const TEcranOscillo& e, int mg, int d);
// The first ticked Bode diagram (gain, phase, Nyquist, Black), or `actuel` when none is.
int ChoisitModeSourisBode(const TDonnees& dm, int actuel);
// The impedance diagram: 0 when Re Z, Im Z or |Z| is ticked, else 3 for the phase, else 4 for
// Nyquist, else `actuel`.
int ChoisitModeSourisZ(const TDonnees& dm, int actuel);
// True when impedance diagram d (0, 3, 4) is shown.
bool DiagrammeZAffiche(const TDonnees& dm, int d);
// The item of the floating window's channel list for the measured channel c of the XY mode with
// abscissa a: -1 when c < 0, c - 1 when c > a, otherwise c.
int ItemVoieXY(int c, int a);

class TCurseursMesure {
 public:
  TCurseursMesure(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone, TDessinGraphe& dessin);

  // 0 default positions, 1 positions from the stored values, 2 the current positions; then the
  // cursors are clamped, kept 12 pixels apart and read. Nothing without data for the mode.
  void MAJCurseursExp(int option);
  // The reading uncertainties of the sweep, XY and spectrum modes from one pixel at the zoom.
  void prepareIncertitudesX();

  // Readings of one cursor at its present pixel, with the difference and texts of its pair
  // (the drag's step). vertical: the vertical pair; inferieur: cursor 1; glissement: a drag,
  // whose sweep end cursor reads no time past the record.
  void LitCurseurBalXYSpectre(bool vertical, bool inferieur, bool glissement = false);
  void LitCurseurBodeZ(bool vertical, bool inferieur);

  // The live diagram's quadrant (Bode or impedance).
  TQuadrant QuadrantActif() const;
  int DiagrammeActif() const;
  // The ends of the cursor lines.
  const TDessinGraphe& Lignes() const { return dessin_; }

  TLecturesCurseurs l;
  TEtatCurseurs bz;  // Bode and impedance values, uncertainties and texts
  int itemCBAxes = -1;  // the XY channel item chosen by the last XY update

 private:
  void Balayage(int option);
  void XY(int option);
  void Spectre(int option);
  void BodeZ(int option);
  TRegleLecture Regle() const;

  TEcranOscillo& e_;
  TDonnees& dm_;
  TZoneGraphe& zone_;
  TDessinGraphe& dessin_;
};
