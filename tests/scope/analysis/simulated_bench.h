#pragma once
// The Bode and impedance tests' bench on the QL7 simulator: the fake clock driving the
// simulator's own clock, and the QL7 driver noting when it emits and arms.
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "platform/time_seam.h"
#include "tests/support/fake_time.h"
#include "tests/support/ql7_simulator_library.h"

namespace testing_support {

// The fake clock, with the simulator's time moved on by every step it takes (the simulator
// may also run ahead on its own while the FIFO is read).
class HorlogeSimulee final : public platform::TimeSource {
 public:
  HorlogeSimulee(FakeTimeSource& f, SimulateurQL7& s)
      : f_(f), s_(s), dernier_(f.tickCountMs()) {}
  std::int64_t tickCountMs() override { return f_.tickCountMs(); }
  std::int64_t performanceCounter() override { return f_.performanceCounter(); }
  std::int64_t performanceFrequency() override { return f_.performanceFrequency(); }
  void sleepMs(std::int64_t ms) override {
    f_.sleepMs(ms);
    Suit();
  }
  void processEvents() override {
    f_.processEvents();
    Suit();
  }

 private:
  void Suit() {
    const std::int64_t maintenant = f_.tickCountMs();
    if (maintenant > dernier_) s_.QL7Sim_AvanceTemps(static_cast<double>(maintenant - dernier_) / 1000.0);
    dernier_ = maintenant;
  }
  FakeTimeSource& f_;
  SimulateurQL7& s_;
  std::int64_t dernier_;
};

// The QL7 driver on the simulator, noting on the simulated clock when it emits and arms.
class QL7Note : public TQL7 {
 public:
  QL7Note(const QString& dll, SimulateurQL7& s) : TQL7(dll, 0), s_(s) {}
  void EmissionFrequenceBodeZ(long double& per, long double& f, long double amp, int sa) override {
    TQL7::EmissionFrequenceBodeZ(per, f, amp, sa);
    tEmission = s_.QL7Sim_Temps();
  }
  void declencheAcq() override {
    tArme = s_.QL7Sim_Temps();
    TQL7::declencheAcq();
  }
  double tEmission = 0;
  double tArme = 0;

 protected:
  SimulateurQL7& s_;
};


}  // namespace testing_support
