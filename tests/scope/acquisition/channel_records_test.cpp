/*
 * Checks the life of a channel record: set-up sizes and zeroes both frames and resets the drawing
 * state and extremes, then each sample widens the extremes. The extremes start at opposite
 * infinities, so the first sample sets both, whatever its sign or size.
 */
#include "scope/acquisition/channel_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/qt_printers.h"

namespace {

TEST(VoieMesuree, FrameSetUpSizesBothFramesWithZeros) {
  TVoieMesuree v;
  v.dessinee = false;
  v.axeVM = 3;
  v.tvA[0].assign(5, 7.0f);
  // The fields are dirtied first, so the call must overwrite them. Each frame gets its own count
  // plus one.
  PrepareTrames(v, 10, 20);
  ASSERT_EQ(v.tvA[0].size(), 11u);
  ASSERT_EQ(v.tvA[1].size(), 21u);
  for (float u : v.tvA[0]) EXPECT_EQ(u, 0.0f);
  EXPECT_TRUE(v.dessinee);
  EXPECT_EQ(v.axeVM, 0);

  TVoieMesureeSpectre s;
  PrepareTrames(s, 1024);
  EXPECT_EQ(s.tvA[0].size(), 1025u);
  EXPECT_EQ(s.tvA[1].size(), 1025u);
  TVoieMesuree vide;
  PrepareTrames(vide, -4, 0);
  // A negative count is taken as zero, which still leaves one element.
  EXPECT_EQ(vide.tvA[0].size(), 1u);
}

// Sensor channels go far beyond the ±40 V of the inputs: the extremes follow the samples.
TEST(VoieMesuree, ExtremesFollowSensorValuesBeyondInputRange) {
  TVoieMesuree v;
  PrepareTrames(v, 3, 3);
  for (float u : {1200.0f, 980.5f, 1500.0f}) MAJExtremes(v, u);
  EXPECT_EQ(v.max, 1500.0f);
  EXPECT_EQ(v.min, 980.5f);

  InitialiseExtremes(v);
  // NaN must change neither extreme. Starting from 0 instead of infinity would leave a maximum of
  // 0 here.
  for (float u : {-250.0f, -90.0f, std::numeric_limits<float>::quiet_NaN()}) MAJExtremes(v, u);
  EXPECT_EQ(v.max, -90.0f);
  EXPECT_EQ(v.min, -250.0f);

  TVoieMesureeSpectre s;
  PrepareTrames(s, 4);
  for (float u : {-0.001f, -0.002f}) MAJExtremes(s, u);
  EXPECT_EQ(s.VMS1Max, -0.001f);
  EXPECT_EQ(s.VMS1Min, -0.002f);
  MAJExtremes(s, 60000.0f);
  EXPECT_EQ(s.VMS1Max, 60000.0f);
}

TEST(VoieMesuree, NewFrameWithoutSamplesHasNoExtremes) {
  TVoieMesuree v;
  PrepareTrames(v, 3, 3);
  EXPECT_TRUE(std::isinf(v.max) && v.max < 0);
  EXPECT_TRUE(std::isinf(v.min) && v.min > 0);
}

TEST(VoieMesuree, PeriodTextKeepsEightCharacters) {
  // The cut counts characters only: the unit goes and the space stays.
  EXPECT_EQ(TexteCourt8(QStringLiteral("123,456 ms")), QStringLiteral("123,456 "));
  EXPECT_EQ(TexteCourt8(QStringLiteral("P.N.D.")), QStringLiteral("P.N.D."));
}

TEST(VoieMesuree, DefaultsOfANewChannel) {
  const TVoieMesuree v;
  EXPECT_EQ(v.inversionVM, 1);
  EXPECT_EQ(v.decalVM, 1.0f);
  EXPECT_EQ(v.multVM, 1.0f);
  EXPECT_TRUE(v.tvA[0].empty() && v.tvA[1].empty());
  const TVoieMesureeSpectre s;
  EXPECT_EQ(s.perR, -1.0f);
  EXPECT_EQ(s.nbPerEntieresVMS, -1);
  EXPECT_EQ(s.inversionVMS, 1);
}

}  // namespace
