#pragma once
// A time source for tests: the clock stands still until code sleeps, pumps events or the test
// advances it, so a ten-second polling wait runs in no real time. "User actions" can be
// scripted at chosen moments; they run inside processEvents(), as real user input would,
// so re-entrancy during a wait can be tested.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/time_seam.h"

namespace testing_support {

class FakeTimeSource final : public platform::TimeSource {
 public:
  // Starts at the given millisecond count (a non-zero origin catches code that assumes 0).
  explicit FakeTimeSource(std::int64_t startMs = 1'000'000);

  std::int64_t tickCountMs() override;
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override;
  void sleepMs(std::int64_t ms) override;
  void processEvents() override;

  // Moves the clock forward without running actions.
  void advanceMs(std::int64_t ms);
  void advanceNs(std::int64_t ns);
  // Milliseconds added by every processEvents() call (default 1), so loops that only pump
  // still see time pass.
  void setPumpStepMs(std::int64_t ms) { pumpStepMs_ = ms; }
  // Runs action at the first processEvents() at or after the absolute time atMs.
  void at(std::int64_t atMs, std::function<void()> action);
  // Same, relative to now.
  void after(std::int64_t delayMs, std::function<void()> action);
  // Called on every sleep with its duration, after the clock moved (e.g. to drive a simulator).
  void onSleep(std::function<void(std::int64_t)> hook) { sleepHook_ = std::move(hook); }

  std::int64_t sleptMs() const { return sleptMs_; }
  int sleepCalls() const { return sleepCalls_; }
  int pumpCalls() const { return pumpCalls_; }
  std::size_t pendingActions() const { return actions_.size(); }

 private:
  std::int64_t nowNs_;
  std::int64_t pumpStepMs_ = 1;
  std::int64_t sleptMs_ = 0;
  int sleepCalls_ = 0;
  int pumpCalls_ = 0;
  std::multimap<std::int64_t, std::function<void()>> actions_;
  std::function<void(std::int64_t)> sleepHook_;
};

// Installs a FakeTimeSource for the lifetime of a test.
class FakeTimeGuard {
 public:
  explicit FakeTimeGuard(std::int64_t startMs = 1'000'000) : clock(startMs), guard_(clock) {}
  FakeTimeSource clock;

 private:
  platform::ScopedTimeSource guard_;
};

}  // namespace testing_support
