#pragma once
// The Bode and impedance screens as the user shapes them: which diagrams are shown and on which
// scales, the channels and generator output of the measurement, the critical point, the
// frequency range and its slider; and the redraw that brings ranges, layout, frequency edits,
// the visible part of each series, the slider, the sweep information and the circuit sketch up
// to date after each change. It reaches the window through THoteAffichageBodeZ.
#include <optional>

#include "scope/analysis/bode_z_display_host.h"
#include "scope/analysis/frequency_range_slider.h"

namespace analyse_bodez {

class TAffichageBodeZ {
 public:
  explicit TAffichageBodeZ(THoteAffichageBodeZ& hote) : h_(hote) {}

  // ---- display choices (bode_z_display_settings.cpp). Each does nothing for the values in
  // force; without drawing the record, the screen model, the ranges and the cursors follow but
  // nothing is painted.
  void setModesBode(bool gain, bool phase, bool nyquist, bool black, bool avecDessin = true);
  void setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist, bool avecDessin = true);
  void setBodeTypeEch(int typeEchFreq, int typeEchGain);
  void setZTypeEch(int typeEchFreq, int typeEchZZ);
  void changePointCritique(bool voir);
  // 1: the channel across Z + R, 2: the channel across R (the other one moves off it), 3: the
  // generator output vActivee + 1.
  void ChangeVoieZ(int vz, int vActivee);
  // The Bode input: kept when its channel is among the active Bode channels, else the first.
  void changeVoieEntreeBode(int voieEntree);
  // The range of both analysers, clamped and rounded (EtendueFreqArrondie), then redrawn.
  void setBodeZEtendueFreq(float fmin1, float fmax1);

  // ---- redraw (bode_z_redraw.cpp)
  void MAJBode();
  void MAJZ();
  // Places the sweep information of mode 3 or 4 (others: nothing).
  void MAJInfoAcqBodeZ(int mg);
  // The slider idle, or during a sweep with its progress.
  void dessineIntervalleFreqBodeZ();
  void dessineIntervalleFreqBodeZ(std::optional<float> freq);
  // For each series of the present mode, its first and last point inside the shown range.
  void rechercheLimitesFreqDessineesBODEZ();
  // The circuit sketch on the panel colour clFond1, its components filled with clComp.
  void dessineMontageZ(platform::TColor clFond1, platform::TColor clComp);

  // ---- the slider's mouse (bode_z_redraw.cpp)
  void IPosFreqBodeMouseDown(int X, int Y);
  void IPosFreqBodeMouseMove(int X);
  void IPosFreqBodeMouseUp(bool gauche);

  const TCurseurFreqBodeZ& curseurFreq() const { return curseur_; }

 private:
  void dessineEcran(int mg);
  THoteAffichageBodeZ& h_;
  TCurseurFreqBodeZ curseur_;
};

// The part of a series inside fg1 .. fg2 after a redraw: -1 / -2 when it lies outside (or has
// no points), else its first point from fg1 on and its last up to fg2. fr2(k) reads point k.
struct TPartieVisible {
  int kMinB = -1, kMaxB = -2, kMinR = 0, kMaxR = -1;
};
template <class FrequencePoint>
TPartieVisible PartieVisible(int n, float fg1, float fg2, FrequencePoint fr2) {
  TPartieVisible p;
  p.kMaxR = n - 1;
  if (n <= 0 || !(fg2 >= fr2(0)) || !(fg1 <= fr2(n - 1))) return p;
  int k = 0;
  while (k < n - 1 && !(fg1 <= fr2(k))) ++k;
  p.kMinB = k;
  k = n - 1;
  while (k > 0 && !(fr2(k) <= fg2)) --k;
  p.kMaxB = k;
  return p;
}

}  // namespace analyse_bodez
