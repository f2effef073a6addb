#pragma once
// The Bode and impedance ranges handed to the scope window's screen: its screen model's range
// calls, the quadrants laid out again on the screen in use (the OpenGL scene's lists, or the GDI
// geometry), the window's measuring cursors, and its mark of the first Nyquist ranges.
#include "scope/analysis/analysis_screen_ranges.h"

class TFicheOscillo_QL7_001;

class TEcranPlagesFenetre final : public analyse_bodez::TEcranPlagesBodeZ {
 public:
  explicit TEcranPlagesFenetre(TFicheOscillo_QL7_001& fenetre) : f_(fenetre) {}

  void prepareQuadBodeNyquist(float ReNyq1, float ReNyq2, float ImagNyq1,
                              float ImagNyq2) override;
  void PrepareQuadBodeHTrGain(float tr1, float tr2, float phase1, float phase2,
                              float propGainPhase1, int typeEchBodeGain1) override;
  void prepareQuadZNyq(float ReNyq1, float ReNyq2, float ImagNyq1, float ImagNyq2) override;
  void PrepareQuadZHorZ(float Z1, float Z2, float LogZ1, float LogZ2, float phi1, float phi2,
                        float propZZ_Phase1, int typeEchZZ1) override;
  void DimensionneQuadrants(int mg) override;
  void MAJCurseurs(int priorite) override;
  void NoteCalibrageNyquist() override;

 private:
  TFicheOscillo_QL7_001& f_;
};
