#include "foundation/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ArrondiMax, RoundsTheLargerHalvesToEven) {
  EXPECT_EQ(ArrondiMax(2.5f, 1.0f), 2);
  EXPECT_EQ(ArrondiMax(3.5f, 1.0f), 4);
  EXPECT_EQ(ArrondiMin(2.5f, 7.0f), 2);
  EXPECT_EQ(ArrondiMaxEtendu(1.0L, 2.5L), 2);
  EXPECT_EQ(ArrondiMinEtendu(-2.5L, 1.0L), -2);
}

TEST(MaxReelMinReel, EqualValuesGiveTheFirstArgument) {
  // +0 and -0 compare equal: the sign bit shows which argument came back.
  EXPECT_FALSE(std::signbit(MaxReel(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MaxReel(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(MinReel(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MinReel(-0.0, 0.0)));
  EXPECT_EQ(MaxReel(1.0, 2.0), 2.0);
  EXPECT_EQ(MinReel(1.0, 2.0), 1.0);
}

}  // namespace
