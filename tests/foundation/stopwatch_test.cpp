/*
 * Checks a stopwatch that is started and then measured repeatedly against a replaced clock, so
 * elapsed times are exact figures and no test really waits. The time source is put in place before
 * the stopwatch is built, because the tests check resolution and frequency straight after
 * construction.
 */
#include "foundation/stopwatch.h"

#include <gtest/gtest.h>

#include "tests/support/fake_time.h"

namespace {

using testing_support::FakeTimeGuard;

// A clock without a high-resolution counter: only the millisecond tick count moves.
class NoCounterTimeSource final : public platform::TimeSource {
 public:
  std::int64_t tickCountMs() override { return ms; }
  // A zero counter and a zero frequency report that there is no counter; dividing by this
  // frequency would fail, hence the 1000 ticks per second expected below.
  std::int64_t performanceCounter() override { return 0; }
  std::int64_t performanceFrequency() override { return 0; }
  void sleepMs(std::int64_t d) override { ms += d; }
  void processEvents() override {}
  std::int64_t ms = 123'456'789;
};

TEST(TChronometreTicks, TakesTheCounterFrequency) {
  FakeTimeGuard fake;
  TChronometreTicks chrono;
  EXPECT_TRUE(chrono.HauteResolution());
  EXPECT_EQ(chrono.Frequence(), fake.clock.performanceFrequency());
}

TEST(TChronometreTicks, MeasureRightAfterStartIsSmallAndNonNegative) {
  FakeTimeGuard fake;
  TChronometreTicks chrono;
  chrono.Declenche();
  const long double ms = chrono.Mesure();
  EXPECT_GE(ms, 0.0L);
  EXPECT_LT(ms, 1.0L);
}

TEST(TChronometreTicks, MeasuresMillisecondsFromTheSameStart) {
  FakeTimeGuard fake;
  TChronometreTicks chrono;
  chrono.Declenche();
  fake.clock.advanceNs(2'500'000);  // 2.5 ms
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.Mesure()), 2.5);
  EXPECT_EQ(chrono.TickDeMesure() - chrono.TickDeDebut(), 2'500'000);
  platform::Sleep(10);
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.Mesure()), 12.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.IntervalleTemps()), 12.5);
  // A new start moves the origin: 3 ms is expected, not 12.5 + 3 = 15.5.
  chrono.Declenche();
  platform::Sleep(3);
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.Mesure()), 3.0);
}

TEST(TChronometreTicks, LongIntervalOnANanosecondCounterDoesNotOverflow) {
  FakeTimeGuard fake;
  TChronometreTicks chrono;
  chrono.Declenche();
  // 200 days are 1.728e16 ns, which fits in 64 bits, but multiplying that by 1000 before dividing
  // by the frequency gives 1.728e19, past the limit of about 9.22e18.
  const std::int64_t twoHundredDaysMs = 200LL * 24 * 3600 * 1000;
  fake.clock.advanceMs(twoHundredDaysMs);
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.Mesure()), static_cast<double>(twoHundredDaysMs));
}

TEST(TChronometreTicks, WithoutHighResolutionCounterCountsMillisecondsAcrossSeconds) {
  NoCounterTimeSource source;
  platform::ScopedTimeSource guard(source);
  TChronometreTicks chrono;
  EXPECT_FALSE(chrono.HauteResolution());
  EXPECT_EQ(chrono.Frequence(), 1000);
  chrono.Declenche();
  source.ms += 2'750;  // crosses several whole seconds
  EXPECT_DOUBLE_EQ(static_cast<double>(chrono.Mesure()), 2750.0);
}

}  // namespace
