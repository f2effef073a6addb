#include "platform/on_demand_time_source.h"

#include <gtest/gtest.h>

#include "tests/support/fake_time.h"

namespace {

using platform::OnDemandTimeSource;
using testing_support::FakeTimeSource;

// The fake stands for the real clock underneath: it moves only when the source really sleeps.
struct Banc {
  FakeTimeSource reel{5'000};
  OnDemandTimeSource source{reel};
};

TEST(OnDemandTimeSource, ASleepWaitsAMillisecondAtMostAndTheClockCountsItWhole) {
  struct Cas {
    std::int64_t sommeil, reelAttendu;
  };
  for (const Cas c : {Cas{50, 1}, Cas{1, 1}, Cas{1000, 1}, Cas{0, 0}, Cas{-5, 0}}) {
    Banc b;
    const std::int64_t avant = b.source.tickCountMs();
    b.source.sleepMs(c.sommeil);
    EXPECT_EQ(b.reel.sleptMs(), c.reelAttendu) << c.sommeil;
    EXPECT_EQ(b.source.tickCountMs() - avant, std::max<std::int64_t>(c.sommeil, 0)) << c.sommeil;
    EXPECT_EQ(b.source.AvanceMs(), std::max<std::int64_t>(c.sommeil - c.reelAttendu, 0)) << c.sommeil;
  }
}

TEST(OnDemandTimeSource, TheHighResolutionCounterRunsAheadByTheSameTime) {
  Banc b;
  const std::int64_t frequence = b.source.performanceFrequency();
  ASSERT_EQ(frequence, b.reel.performanceFrequency());
  const std::int64_t avant = b.source.performanceCounter();
  b.source.sleepMs(1'250);
  EXPECT_EQ(b.source.performanceCounter() - avant, 1'250 * frequence / 1000);
}

TEST(OnDemandTimeSource, TheRealClockStillMovesTheSourceAndEventsStillRun) {
  Banc b;
  const std::int64_t avant = b.source.tickCountMs();
  b.reel.advanceMs(30);
  EXPECT_EQ(b.source.tickCountMs() - avant, 30);
  bool vu = false;
  b.reel.after(0, [&] { vu = true; });
  b.source.processEvents();
  EXPECT_TRUE(vu);
}

// A poll bounded by the clock (one second in 10 ms slices, as the FIFO poll of a Bode point
// waits) takes the same turns as on the wall clock and a millisecond of real time each.
TEST(OnDemandTimeSource, AClockBoundedPollTakesItsTurnsWithoutItsWaits) {
  Banc b;
  b.reel.setPumpStepMs(0);
  platform::ScopedTimeSource garde(b.source);
  const std::int64_t debut = platform::GetTickCount();
  int tours = 0;
  while (platform::GetTickCount() - debut < 1000) {
    platform::ProcessMessages();
    platform::Sleep(10);
    ++tours;
  }
  EXPECT_EQ(tours, 100);
  EXPECT_EQ(b.reel.sleptMs(), 100);
  EXPECT_EQ(platform::GetTickCount() - debut, 1000);
}

}  // namespace
