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

  // Bode diagrams: frequencies of the vertical cursors in the gain and phase diagrams (and
  // their span in decades), transmittance or gain, phase (radians and degrees), real and
  // imaginary parts of the transfer function. Black reads the phase and dB fields.
  long double fMinBodeOGain = 0, fMaxBodeOGain = 0, deltaFBodeOGain = 0, deltaFBodeOGainDec = 0;
  long double trMinBodeOGain = 0, TrMaxBodeOGain = 0, deltaTrBodeOGain = 0;
  long double dBMinBodeOGain = 0, dBMaxBodeOGain = 0, deltadBBodeOGain = 0;
  long double PhaseMinBodeOPhase = 0, phaseMaxBodeOPhase = 0, deltaPhaseBodeOPhase = 0;
  long double PhaseMinBodeOPhaseD = 0, phaseMaxBodeOPhaseD = 0, deltaPhaseBodeOPhaseD = 0;
  long double ReMinBodeO = 0, ReMaxBodeO = 0, DeltaReBodeO = 0;
  long double ImMinBodeO = 0, ImMaxBodeO = 0, DeltaImBodeO = 0;
  // Their uncertainties: each cursor's pixel part (one pixel's worth of the axis), measured part
  // (0) and combined uncertainty; frequencies have a generator part instead of a measured one.
  float incertFreqBodeGainPixCVMin = 0, incertFreqBodeGainPixCVMax = 0;
  float incertFreqBodeGBFCVMin = 0, incertFreqBodeGBFCVMax = 0;
  float incertFreqBodeGainCVMin = 0, incertFreqBodeGainCVMax = 0;
  float incertDeltafBodeOGain = 0, incertFreqDecBodeGain = 0;
  float icTrPixCHMin = 0, icTrPixCHMax = 0, icTrMesCHMin = 0, icTrMesCHMax = 0, icTrCHMin = 0, icTrCHMax = 0;
  float icdBPixCHMin = 0, icdBPixCHMax = 0, icdBMesCHMin = 0, icdBMesCHMax = 0, icdBCHMin = 0, icdBCHMax = 0;
  float icDeltadBBodeOGain = 0;
  float icPhasePixCHMin = 0, icPhasePixCHMax = 0, icPhaseMesCHMin = 0, icPhaseMesCHMax = 0;
  float icPhaseCHMin = 0, icPhaseCHMax = 0, icDeltaPhaseBodeOPhase = 0;
  float icPhaseCHMinD = 0, icPhaseCHMaxD = 0, icDeltaPhaseBodeOPhaseD = 0;
  float icRePixCVMin = 0, icRePixCVMax = 0, icReMesCVMin = 0, icReMesCVMax = 0, icReCVMin = 0, icReCVMax = 0;
  float icDeltaRe = 0;
  float icImPixCHMin = 0, icImPixCHMax = 0, icImMesCHMin = 0, icImMesCHMax = 0, icImCHMin = 0, icImCHMax = 0;
  float icDeltaIm = 0;

  // Impedance diagrams: frequencies, |Z| (linear, or its decimal logarithm), phase of Z (radians
  // and degrees), real and imaginary parts in the Nyquist diagram.
  long double fMinZZCur = 0, fMaxZZCur = 0, deltaFZZCur = 0, deltaFZZDecCur = 0;
  long double ZZMinZZCur = 0, ZZMaxZZCur = 0, deltaZZCur = 0;
  long double LogZMinZZCur = 0, LogZMaxZZCur = 0, deltaLogZZCur = 0;
  long double PhaseMinZPhiCur = 0, phaseMaxZPhiCur = 0, deltaPhaseZCur = 0;
  long double PhaseMinZPhiDCur = 0, phaseMaxZPhiDCur = 0, deltaPhaseZDCur = 0;
  long double ReMinZCur = 0, ReMaxZCur = 0, DeltaReZCur = 0;
  long double ImMinZCur = 0, ImMaxZCur = 0, DeltaImZCur = 0;
  float incertFreqZZPixCVMin = 0, incertFreqZZPixCVMax = 0, incertFreqZZGBFCVMin = 0, incertFreqZZGBFCVMax = 0;
  float incertFreqZZCVMin = 0, incertFreqZZCVMax = 0, incertDeltafZZ = 0, incertFreqDecZZ = 0;
  float icZZPixCHMin = 0, icZZPixCHMax = 0, icZZMesCHMin = 0, icZZMesCHMax = 0, icZZCHMin = 0, icZZCHMax = 0;
  float icZLogZPixCHMin = 0, icZLogZPixCHMax = 0, icZLogZMesCHMin = 0, icZLogZMesCHMax = 0;
  float icZLogZCHMin = 0, icZLogZCHMax = 0, icDeltaZLogZZ = 0;
  float icZPhiZPixCHMin = 0, icZPhiZPixCHMax = 0, icZPhiZMesCHMin = 0, icZPhiZMesCHMax = 0;
  float icZPhiZCHMin = 0, icZPhiZCHMax = 0, icDeltaZPhiZOPhiZ = 0;
  float icZPhiZCHMinD = 0, icZPhiZCHMaxD = 0, icDeltaZPhiZOPhiZD = 0;
  float icZReZPixCVMin = 0, icZReZPixCVMax = 0, icZReZMesCVMin = 0, icZReZMesCVMax = 0;
  float icZReZCVMin = 0, icZReZCVMax = 0, icDeltaZReZ = 0;
  float icZImZPixCHMin = 0, icZImZPixCHMax = 0, icZImZMesCHMin = 0, icZImZMesCHMax = 0;
  float icZImZCHMin = 0, icZImZCHMax = 0, icDeltaZImZ = 0;

  // Read-out texts, formatted with their uncertainties and units.
  QString st0O, stFinO, sDeltaTO, sUnSurDeltaTO;
  QString sUMinOY, sUMaxOY, sDeltaUOY, sUMinOX, sUmaxOX, sDeltaUOX;
  QString sfMinO, sfMaxO, sDeltafO, sDeltaFODec;
  QString sTrMinO, sTrMaxO, sDeltaTr, sdBMinO, sdBMaxO, sDeltadB;
  QString sPhaseMinO, sPhaseMaxO, sDeltaPhase, sReMinO, sReMaxO, sDeltaRe, sImMinO, sImMaxO, sDeltaIm;
  QString sZZMinO, sZZMaxO, sDeltaZZ, sZLogZMinO, sZlogZMaxO, sDeltaZlogZ;
  QString sZPhiZMinO, sZPhiZMaxO, sDeltaZPhiZ, sZReZMinO, sZReZMaxO, sDeltaZReZ;
  QString sZImZMinO, sZImZMaxO, sDeltaZImZ;
};
