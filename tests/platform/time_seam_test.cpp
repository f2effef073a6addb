/*
 * Checks the replaceable clock behind the platform's tick count, sleep and message pump. While a
 * FakeTimeGuard lives, those calls go to its fake clock, where sleeping moves the time forward at
 * once and scheduled actions run inside the pump. The last test confirms that the system clock
 * returns afterwards.
 */
#include "platform/time_seam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/support/fake_time.h"

namespace {

using testing_support::FakeTimeGuard;

// A polling wait as the drivers write it: poll every 10 ms until done or until the time-out.
bool waitUntil(const bool& done, std::int64_t timeoutMs) {
  // The flag is held by reference because an action run by the pump may set it during the loop.
  const std::int64_t start = platform::GetTickCount();
  while (!done) {
    if (platform::GetTickCount() - start >= timeoutMs) return false;
    platform::ProcessMessages();
    platform::Sleep(10);
  }
  return true;
}

TEST(FakeTime, TenSecondWaitRunsInNoRealTime) {
  FakeTimeGuard fake;
  const auto realStart = std::chrono::steady_clock::now();
  const std::int64_t start = platform::GetTickCount();
  bool done = false;
  EXPECT_FALSE(waitUntil(done, 10'000));
  const auto realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - realStart)
                          .count();
  EXPECT_GE(platform::GetTickCount() - start, 10'000);
  EXPECT_LT(realMs, 50);
}

TEST(FakeTime, ScriptedUserActionRunsInsideThePumpAtItsMoment) {
  FakeTimeGuard fake;
  bool done = false;
  // Stays -1 if the action never runs, which fails the lower bound below.
  std::int64_t ranAt = -1;
  fake.clock.after(2'500, [&] {
    done = true;
    ranAt = platform::GetTickCount();
  });
  const std::int64_t start = platform::GetTickCount();
  EXPECT_TRUE(waitUntil(done, 10'000));
  EXPECT_GE(ranAt - start, 2'500);
  EXPECT_LT(ranAt - start, 2'600);
  EXPECT_EQ(fake.clock.pendingActions(), 0u);
}

TEST(FakeTime, ActionThatPumpsAgainDoesNotRunTwice) {
  FakeTimeGuard fake;
  int runs = 0;
  fake.clock.after(0, [&] {
    ++runs;
    // If the action were still queued while it runs, this nested pump would call it again.
    platform::ProcessMessages();  // re-entrant pump from inside a user action
  });
  platform::ProcessMessages();
  platform::ProcessMessages();
  EXPECT_EQ(runs, 1);
}

TEST(FakeTime, ClockIs64BitAndHighResolutionCounterAgrees) {
  FakeTimeGuard fake(std::int64_t{1} << 33);  // past the 32-bit millisecond wrap
  const std::int64_t ticks = platform::GetTickCount();
  EXPECT_EQ(ticks, std::int64_t{1} << 33);
  fake.clock.advanceNs(1'500'000);
  // The clock moved by 1.5 ms, and the integer division drops the half, leaving one more
  // millisecond.
  EXPECT_EQ(platform::time().performanceCounter() * 1000 / platform::time().performanceFrequency(),
            ticks + 1);
  platform::Sleep(-5);
  EXPECT_EQ(fake.clock.sleptMs(), 0);
}

TEST(FakeTime, GuardRestoresTheSystemClock) {
  platform::TimeSource* inside = nullptr;
  {
    FakeTimeGuard fake;
    inside = &platform::time();
    EXPECT_EQ(inside, &fake.clock);
  }
  // Only the address is compared; the clock it points to ended with the guard.
  EXPECT_NE(&platform::time(), inside);
  const std::int64_t a = platform::GetTickCount();
  platform::Sleep(2);
  EXPECT_GE(platform::GetTickCount(), a + 1);
}

}  // namespace
