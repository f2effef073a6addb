#pragma once
// The scope window's own coordinate transforms: its screen EcranO, its present per-channel
// settings (sensitivities, verniers, vertical positions, spectrum scales, the XY abscissa
// channel) and its current record DM1. The members with a screen argument (the given-screen
// kind) draw on that screen with the window's settings: the centring marks, the threshold
// mark, the envelope choice and the measurement window's time read-outs use them.
//
// The window's screen keeps posXO = posYO = 0 and zoomO = 1, so some own-screen members leave
// the offset or the zoom out as they always did: xeOsc(t1) has neither posXO nor the zoom,
// yeOsc(U1, c) no zoom. The other own-screen members are the given-screen or stored-record
// forms (coordinate_transforms.h) applied to EcranO and DM1; on EcranO both kinds agree.
//
// A channel index outside 0..3 reads NaN scales: its pixels lie at the origin and its values
// are NaN (pixel_rounding.h).
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window_state.h"

class TTransformationsOscillo {
 public:
  TTransformationsOscillo(const TEcranOscillo& EcranO, const TDonnees& DM1, const TEtatCanauxOscillo& canaux)
      : EcranO(EcranO), DM1(DM1), c_(canaux) {}

  // ---- Time sweep
  int yeOsc(float U1, int canal1) const;
  float yeOscr(float U1, int canal1) const;
  int yeOsc(float U1, int canal1, const TEcranOscillo& ecran) const;
  float U1rOsc(float ye1, int canal1) const;
  int xeOsc(float t1) const;
  float xeOSCr(float t1) const;
  int xeOsc(float t1, const TEcranOscillo& ecran) const;
  float trOsc(float xe1) const;
  float trOsc(float xe1, const TEcranOscillo& ecran) const;

  // ---- XY (abscissa channel CanalAbsPhys)
  int xeOscXY(float U1) const;
  int xeOscXY(float U1, const TEcranOscillo& ecran) const;
  float U1rOscXY(float xe1) const;

  // ---- Spectrum (physical channel canal1)
  int xeSpecLIN(float f1) const;
  float frSpecLIN(float xe1) const;
  int yeSpec(float U1, int canal1) const;
  float UrSpec(float ye1, int canal1) const;
  int yeSpecS(float U1, int canal1) const;
  float UrSpecS(float ye1, int canal1) const;

  // ---- Bode (channel arguments do not enter the results). The window's Bode and impedance
  // cursors and pointer read their diagrams with the stored-record forms applied to EcranO and DM1
  // (bode_z_cursors.cpp), the same formulas; nothing in the program calls the own-screen forms
  // below, which agree with them.
  int xeBodeZLog(float f1) const;
  float frBodeZLog(float xe1) const;
  int xeBodeZLin(float f1) const;
  float frBodeZLin(float xe1) const;
  int yeBodeDB(float ggX, int voie1) const;
  float ggBodeDB(float ye1, int voie1) const;
  int yeBodeLin(float trX, int voie1) const;
  float trBodeLin(float ye1, int voie1) const;
  int yeBodePhase(float phiX, int voie1) const;
  float phiBodePhase(float ye1, int voie1) const;
  int xeBodeNyqRe(float trReX) const;
  float TrBodeNyqRe(float xe1) const;  // the cursors read trBodeNyqRe(x, EcranO, DM1) instead
  int yeBodeNyqIm(float trImX, int voie1) const;
  float trBodeNyqIm(float ye1, int voie1) const;
  int xeBodeBlackPhase(float phiX) const;
  float phiBodeBlackPhase(float xe1) const;
  int yeBodeBlackdB(float ggX, int voie1) const;
  float ggBodeBlackdB(float ye1, int voie1) const;

  // ---- Impedance
  int yeZLogZ(float LogZX) const;
  float ZZLogZ(float ye1) const;
  int yeZLinZ(float ZX) const;
  float ZZLinZ(float ye1) const;
  int yeZPhiZ(float phiX) const;
  float phiZZ(float ye1) const;
  int xeZNyqRe(float ReZX) const;
  float ReZNyq(float xe1) const;
  int yeZNyqIm(float trImX) const;
  float ImZNyq(float ye1) const;

  const TEcranOscillo& EcranO;
  const TDonnees& DM1;

 private:
  // The window's settings of a channel as a channel record reads them (NaN outside 0..3).
  TVoieMesuree Voie(int canal) const;
  TVoieMesureeSpectre VoieSpectre(int canal) const;
  const TEtatCanauxOscillo& c_;
};
