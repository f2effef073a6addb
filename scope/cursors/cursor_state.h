#pragma once
// The state of the four measuring cursors of the scope window: two vertical cursors (an
// abscissa each: time, X voltage, frequency) and two horizontal ones (an ordinate each), in
// every general mode (arrays indexed by the mode 0 sweep .. 4 impedance, so each mode keeps
// its cursors across mode switches), twice: as GDI pixels and as OpenGL scene positions. Each
// position is tied to a physical value; the update (cursor_update.h) keeps the two sides
// consistent and rebuilds the read-out texts.
//
// Naming: "Min" is the left vertical and the lower horizontal cursor, "Max" the right and the
// upper one. GDI y grows downwards (yCurHMax is normally the smaller number); the OpenGL y
// grows to the left (the left edge of a sweep grid is +nbDivHO/2) and z upwards.
#include <QString>
#include <array>

// Cursor codes: what a cursor line, the pointer and the arrow keys name.
inline constexpr int kCurseurVMin = 15;       // left vertical
inline constexpr int kCurseurVMax = 16;       // right vertical
inline constexpr int kCurseurHMin = 17;       // lower horizontal
inline constexpr int kCurseurHMax = 18;       // upper horizontal
inline constexpr int kCurseursH = 19;         // both horizontal
inline constexpr int kCurseursV = 20;         // both vertical
inline constexpr int kTousLesCurseurs = 21;   // all four

struct TEtatCurseurs {
  using ParMode = std::array<float, 5>;
  // GDI pixels.
  ParMode xCurVMin{}, xCurVMax{}, yCurHMax{}, yCurHMin{};
  // OpenGL scene positions.
  ParMode yCurVMinGL{}, yCurVMaxGL{}, zCurHMinGL{}, zCurHMaxGL{};
  // Extents of the cursor lines for the present mode and diagram.
  int yCVbas = 0, yCVHaut = 0, xCHMin = 0, xCHMax = 0;
  float zCVbasGL = 0, zCVHautGL = 0, yCHGauGL = 0, yCHDroGL = 0;
  int curseurActif = -1;  // the cursor drawn as active (15..18), -1 none

  // Values. Sweep: times of the vertical cursors; XY: X voltages; spectrum: frequencies. The
  // horizontal cursors of the three modes share the voltage fields.
  long double t0O = 0, tFinO = 0, DeltaTO = 0, UnSurDeltaTO = 0;
  long double UMinOY = 0, UMaxOY = 0, DeltaUOY = 0;
  long double UMinOX = 0, UMaxOX = 0, DeltaUOX = 0;
  long double fMinOSPEC_LIN = 0, fMaxOSPEC_LIN = 0, DeltafOSpecLIN = 0;
  // Uncertainties: of a time read on the sweep screen, of 1/Δt. (That of a spectrum frequency
  // is the spectrum settings', incertFreqSpec.)
  float incertT = 0, incert1surDeltaT_ = 0;

  // Read-out texts, formatted with their uncertainties and units.
  QString st0O, stFinO, sDeltaTO, sUnSurDeltaTO;
  QString sUMinOY, sUMaxOY, sDeltaUOY, sUMinOX, sUmaxOX, sDeltaUOX;
  QString sfMinO, sfMaxO, sDeltafO;
  QString sTrMinO, sTrMaxO, sDeltaTr, sdBMinO, sdBMaxO, sDeltadB;
  QString sPhaseMinO, sPhaseMaxO, sDeltaPhase, sReMinO, sReMaxO, sDeltaRe, sImMinO, sImMaxO, sDeltaIm;
  QString sZZMinO, sZZMaxO, sDeltaZZ, sZLogZMinO, sZlogZMaxO, sDeltaZlogZ;
  QString sZPhiZMinO, sZPhiZMaxO, sDeltaZPhiZ, sZReZMinO, sZReZMaxO, sDeltaZReZ;
  QString sZImZMinO, sZImZMaxO, sDeltaZImZ;
};
