#pragma once
// Bode and impedance analysers whose information text and range slider do nothing and that run
// no sweep, and whose diagrams of a memorised setting are set as any others (the rest is the
// test's).
// A test derives its recording host from it and overrides only what it observes.
#include "scope/acquisition/bode_z_analysis.h"

namespace testing_support {

class AnalyseBodeZVide : public TAnalyseBodeZ {
 public:
  void setModesBodeSansDessin(bool gain, bool phase, bool nyquist, bool black) override {
    setModesBode(gain, phase, nyquist, black);
  }
  void MAJInfoAcqBodeZ(int /*mg*/) override {}
  void dessineIntervalleFreqBodeZ() override {}
  void IPosFreqBodeMouseDown(int /*X*/, int /*Y*/) override {}
  void IPosFreqBodeMouseMove(int /*X*/) override {}
  void IPosFreqBodeMouseUp(bool /*gauche*/) override {}
  bool AcquisitionBodeEnCours() override { return false; }
  bool AcquisitionZEnCours() override { return false; }
};

}  // namespace testing_support
