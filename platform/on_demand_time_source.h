#pragma once
// The time of a program whose acquisition unit is simulated on demand (the simulated QL7 loaded
// with PELMORAX_QL7SIM_TIME other than "realtime", as the test sessions load it). Such a unit has
// no wall clock: a frame comes as soon as it is read. A pause made for a real unit's sake (the
// output settling before a Bode point, a slice of a FIFO poll) has nothing to wait for, so a sleep
// lasts here at most kSommeilReelMaxMs of real time and the clock counts the rest as passed: a
// loop bounded by the clock runs the same turns as on the wall clock, without the waits, and a
// loop that waits on the window system still gives it a real pause each turn.
//
// The clock is the real one plus the time the sleeps did not wait; it never goes back.
#include <cstdint>

#include "platform/time_seam.h"

namespace platform {

class OnDemandTimeSource final : public TimeSource {
 public:
  // The real time each sleep still waits, at most.
  static constexpr std::int64_t kSommeilReelMaxMs = 1;

  // reel: the clock, sleeps and events underneath (the system's in the program); not owned.
  explicit OnDemandTimeSource(TimeSource& reel) : reel_(reel) {}

  std::int64_t tickCountMs() override;
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override;
  void sleepMs(std::int64_t ms) override;
  void processEvents() override;

  // How far the clock runs ahead of the real one.
  std::int64_t AvanceMs() const { return avanceMs_; }

 private:
  TimeSource& reel_;
  std::int64_t avanceMs_ = 0;
};

}  // namespace platform
