/*
 * Checks how prepareCoFreq bounds a pulse's frequency, derives its period and picks a multiplier,
 * leaving the quotient in valF200. The call reads freq and nbMultFreq and writes the bounded
 * frequency back to freq, so both inputs are set before it or stay at their initial zero.
 */
#include "devices/waveforms/pulse_waveform.h"

#include <gtest/gtest.h>

namespace {

TEST(TuImpulsion, NewObjectIsAllZero) {
  const TuImpulsion p;
  EXPECT_EQ(p.freq, 0.0L);
  EXPECT_EQ(p.per, 0.0L);
  EXPECT_EQ(p.Niveau, 0.0L);
  EXPECT_EQ(p.Duree, 0.0L);
  EXPECT_EQ(p.coFreq, 0.0L);
  EXPECT_EQ(p.valF200, 0.0L);
  EXPECT_EQ(p.idxCoFreq, 0);
  EXPECT_EQ(p.nbMultFreq, 0);
}

TEST(TuImpulsion, FrequencyOfZeroBecomesTheLowestWithAFinitePeriod) {
  TuImpulsion p;  // freq 0 until the window sets it
  p.nbMultFreq = 6;
  p.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  EXPECT_EQ(p.freq, static_cast<long double>(0.1));  // 0.1 as a double
  EXPECT_EQ(p.per, 1.0L / static_cast<long double>(0.1));
  EXPECT_EQ(p.idxCoFreq, 0);
}

TEST(TuImpulsion, FrequencyIsKeptInDoublePrecision) {
  TuImpulsion p;
  p.freq = 1234.567L;
  p.nbMultFreq = 6;
  p.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  EXPECT_EQ(p.freq, static_cast<long double>(1234.567));  // not rounded to a single
  // Guards the line above: a value that passed through a float would differ from the double.
  EXPECT_NE(p.freq, static_cast<long double>(1234.567f));
  EXPECT_EQ(p.idxCoFreq, 3);  // 1234.567 / 200 = 6.2: multiplier 10
  EXPECT_NEAR(static_cast<double>(p.valF200), 123.4567, 1e-9);
}

TEST(TuImpulsion, AboveTheHighestFrequencyTakesTheLastOfferedMultiplier) {
  TuImpulsion p;
  p.freq = 1e6L;
  p.nbMultFreq = 5;
  p.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  EXPECT_EQ(p.freq, 200000.0L);
  EXPECT_EQ(p.idxCoFreq, 4);
  // 200000 / 100 = 2000: with five multipliers index 4 is the last, so the quotient may exceed
  // 200.
  EXPECT_NEAR(static_cast<double>(p.valF200), 2000.0, 1e-9);
}

TEST(TuImpulsion, UnsetMultiplierCountStaysInsideTheTable) {
  TuImpulsion p;
  p.freq = 1e6L;  // nbMultFreq still 0
  p.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  // A last index computed as count - 1 would be -1 here; the first entry must be taken instead.
  EXPECT_EQ(p.idxCoFreq, 0);
  EXPECT_EQ(p.coFreq, static_cast<long double>(0.01f));
}

}  // namespace
