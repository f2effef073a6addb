#pragma once
// How the Bode and impedance ranges reach the screen: the screen model's range calls, the
// quadrants laid out again for the screen in use, and the measuring cursors brought up to date.
// The scope window implements it over its screen model; tests record the calls.

namespace analyse_bodez {

class TEcranPlagesBodeZ {
 public:
  virtual ~TEcranPlagesBodeZ() = default;

  virtual void prepareQuadBodeNyquist(float ReNyq1, float ReNyq2, float ImagNyq1,
                                      float ImagNyq2) = 0;
  virtual void PrepareQuadBodeHTrGain(float tr1, float tr2, float phase1, float phase2,
                                      float propGainPhase1, int typeEchBodeGain1) = 0;
  virtual void prepareQuadZNyq(float ReNyq1, float ReNyq2, float ImagNyq1, float ImagNyq2) = 0;
  virtual void PrepareQuadZHorZ(float Z1, float Z2, float LogZ1, float LogZ2, float phi1,
                                float phi2, float propZZ_Phase1, int typeEchZZ1) = 0;
  // The quadrants of mode mg (3 Bode, 4 impedance) laid out again: on the OpenGL screen their
  // geometry and display lists, on the GDI screen their geometry.
  virtual void DimensionneQuadrants(int mg) = 0;
  virtual void MAJCurseurs(int priorite) = 0;
  // The Nyquist ranges of the measurement were given to the screen (PremierCalibrageNyqFait).
  virtual void NoteCalibrageNyquist() = 0;
};

}  // namespace analyse_bodez
