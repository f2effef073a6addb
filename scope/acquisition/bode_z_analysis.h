#pragma once
// The Bode and impedance analysers as the scope window and its front panel reach them: the
// diagrams shown, their scales, the frequency range of a run, the input and wiring choices,
// the redraws and the runs themselves. The window's analysis implements it
// (TAnalyseBodeZFenetre, scope/window/bode_z_window_analysis.h) and the window holds one; tests
// give the window one that records the calls.
class TAnalyseBodeZ {
 public:
  virtual ~TAnalyseBodeZ() = default;

  // ==== requests: the program acts on them; a test base may leave them empty
  // The diagrams shown (gain, phase, Nyquist, Black; Re Z, Im Z, |Z|, phase, Nyquist): nothing
  // when the flags are those shown already.
  virtual void setModesBode(bool gain, bool phase, bool nyquist, bool black) = 0;
  virtual void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) = 0;
  // The Bode diagrams of a memorised setting laid out as setModesBode lays them out (the
  // cursors kept on their values), without drawing: the setting's mode is applied next and
  // draws.
  virtual void setModesBodeSansDessin(bool gain, bool phase, bool nyquist, bool black) = 0;
  // Frequency scale (0 linear, 1 logarithmic) with the gain scale (1 dB, 0 linear), resp. the
  // impedance scale; nothing when both are unchanged.
  virtual void setBodeTypeEch(int typeEchFreq, int typeEchGain) = 0;
  virtual void setZTypeEch(int typeEchFreq, int typeEchZZ) = 0;
  // The frequency interval of the runs, low end first.
  virtual void setBodeZEtendueFreq(float fmin1, float fmax1) = 0;
  virtual void changePointCritique(bool voir) = 0;
  // The input of the Bode analysis (kept only when that channel is active).
  virtual void changeVoieEntreeBode(int voie) = 0;
  // The impedance wiring: 1 the channel across Z + R, 2 the channel across R, 3 the generator
  // output (number vActivee + 1).
  virtual void ChangeVoieZ(int vz, int vActivee) = 0;
  // The quadrants laid out again and redrawn; the GDI drawing of each screen.
  virtual void MAJBode() = 0;
  virtual void MAJZ() = 0;
  virtual void dessineBode() = 0;
  virtual void DessineZ() = 0;
  // The frequency limits drawn on the analysers' screens (for the cursors).
  virtual void rechercheLimitesFreqDessineesBODEZ() = 0;
  // The information text of a running sweep placed for the diagrams of mode 3 or 4 shown.
  virtual void MAJInfoAcqBodeZ(int mg) = 0;
  // The frequency-range slider drawn again at the present range and zoom (while a run goes on,
  // with its progress).
  virtual void dessineIntervalleFreqBodeZ() = 0;
  // The frequency-range slider's mouse (image coordinates).
  virtual void IPosFreqBodeMouseDown(int X, int Y) = 0;
  virtual void IPosFreqBodeMouseMove(int X) = 0;
  virtual void IPosFreqBodeMouseUp(bool gauche) = 0;
  // One Bode, resp. impedance, run; it returns when the run ends or is stopped (exit codes
  // 100, 101).
  virtual void monocoupBODE_V3_5_0_0() = 0;
  virtual void monocoupZ() = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // A Bode, resp. impedance, run is under way.
  virtual bool AcquisitionBodeEnCours() = 0;
  virtual bool AcquisitionZEnCours() = 0;
};
