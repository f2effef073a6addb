/*
 * Keeps a single nanosecond counter, and derives both the millisecond tick and the performance
 * counter from it, so the two clocks agree. Sleeps, pumps and explicit advances move it. Scheduled
 * actions run only inside processEvents(), on the caller's stack and in order of time.
 */
#include "tests/support/fake_time.h"

namespace testing_support {

namespace {
constexpr std::int64_t kNsPerMs = 1'000'000;
}

FakeTimeSource::FakeTimeSource(std::int64_t startMs) : nowNs_(startMs * kNsPerMs) {}

std::int64_t FakeTimeSource::tickCountMs() { return nowNs_ / kNsPerMs; }
std::int64_t FakeTimeSource::performanceCounter() { return nowNs_; }
std::int64_t FakeTimeSource::performanceFrequency() { return 1'000'000'000; }

void FakeTimeSource::sleepMs(std::int64_t ms) {
  ++sleepCalls_;
  // A zero or negative sleep is counted, but it neither moves the clock nor reaches the hook.
  if (ms <= 0) return;
  sleptMs_ += ms;
  nowNs_ += ms * kNsPerMs;
  if (sleepHook_) sleepHook_(ms);
}

void FakeTimeSource::processEvents() {
  ++pumpCalls_;
  nowNs_ += pumpStepMs_ * kNsPerMs;
  // An action may schedule further actions or pump again: take one due action at a time.
  while (!actions_.empty() && actions_.begin()->first <= tickCountMs()) {
    // Taken out of the map before it runs: an action that pumps again would otherwise find itself
    // still due and run twice.
    auto action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action();
  }
}

void FakeTimeSource::advanceMs(std::int64_t ms) { nowNs_ += ms * kNsPerMs; }
void FakeTimeSource::advanceNs(std::int64_t ns) { nowNs_ += ns; }

void FakeTimeSource::at(std::int64_t atMs, std::function<void()> action) {
  actions_.emplace(atMs, std::move(action));
}

void FakeTimeSource::after(std::int64_t delayMs, std::function<void()> action) {
  at(tickCountMs() + delayMs, std::move(action));
}

}  // namespace testing_support
