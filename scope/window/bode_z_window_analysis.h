#pragma once
// What the scope window does for the Bode and impedance analysers while the analysis itself
// does not exist: the choices of the front panel kept in the record and the screen model, the
// quadrants laid out and drawn empty, and runs that measure nothing and end at once.
#include "scope/acquisition/bode_z_analysis.h"

class TFicheOscillo_QL7_001;

class TAnalyseBodeZFenetre final : public TAnalyseBodeZ {
 public:
  explicit TAnalyseBodeZFenetre(TFicheOscillo_QL7_001& fenetre) : f_(fenetre) {}

  void setModesBode(bool gain, bool phase, bool nyquist, bool black) override;
  void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) override;
  void setBodeTypeEch(int typeEchFreq, int typeEchGain) override;
  void setZTypeEch(int typeEchFreq, int typeEchZZ) override;
  void setBodeZEtendueFreq(float fmin1, float fmax1) override;
  void changePointCritique(bool voir) override;
  void changeVoieEntreeBode(int voie) override;
  void ChangeVoieZ(int vz, int vActivee) override;
  void MAJBode() override;
  void MAJZ() override;
  void dessineBode() override;
  void DessineZ() override;
  void rechercheLimitesFreqDessineesBODEZ() override {}
  void monocoupBODE_V3_5_0_0() override;
  void monocoupZ() override;

 private:
  // The screen of the present analyser drawn again (GDI).
  void redessine();
  TFicheOscillo_QL7_001& f_;
};
