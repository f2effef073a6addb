/*
 * Checks the sign, rounding and larger-or-smaller helpers at their edges: signed zeros, denormals,
 * infinities, NaN, exact halves and equal arguments. The sign cases run from a table, one test per
 * row; the others are direct calls.
 */
#include "foundation/numbers.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasSigne {
  float x;
  int signe;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasSigne.
void PrintTo(const CasSigne& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "signe", c.signe);
}

class SigneReelTable : public ::testing::TestWithParam<CasSigne> {};

TEST_P(SigneReelTable, GivesOneZeroOrMinusOne) {
  EXPECT_EQ(SigneReel(GetParam().x), GetParam().signe) << GetParam().x;
}

// NaN is neither above nor below 0: no sign.
INSTANTIATE_TEST_SUITE_P(
    Exemples, SigneReelTable,
    ::testing::Values(CasSigne{2.5f, 1}, CasSigne{-2.5f, -1}, CasSigne{0.0f, 0},
                      CasSigne{-0.0f, 0}, CasSigne{std::numeric_limits<float>::denorm_min(), 1},
                      CasSigne{-std::numeric_limits<float>::denorm_min(), -1},
                      CasSigne{std::numeric_limits<float>::infinity(), 1},
                      CasSigne{-std::numeric_limits<float>::infinity(), -1},
                      CasSigne{std::numeric_limits<float>::quiet_NaN(), 0},
                      CasSigne{-std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(ArrondiMax, RoundsTheLargerHalvesToEven) {
  // 2.5 is exact in binary, so it is a true tie: it goes to the even 2, where rounding halves up
  // would give 3.
  EXPECT_EQ(ArrondiMax(2.5f, 1.0f), 2);
  EXPECT_EQ(ArrondiMax(3.5f, 1.0f), 4);
  EXPECT_EQ(ArrondiMin(2.5f, 7.0f), 2);
  EXPECT_EQ(ArrondiMaxEtendu(1.0L, 2.5L), 2);
  // Rounding halves away from zero would give -3 here.
  EXPECT_EQ(ArrondiMinEtendu(-2.5L, 1.0L), -2);
}

TEST(MaxReelMinReel, EqualValuesGiveTheFirstArgument) {
  // +0 and -0 compare equal: the sign bit shows which argument came back.
  EXPECT_FALSE(std::signbit(MaxReel(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MaxReel(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(MinReel(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MinReel(-0.0, 0.0)));
  // With unequal values the second argument must win, so returning the first every time would
  // fail.
  EXPECT_EQ(MaxReel(1.0, 2.0), 2.0);
  EXPECT_EQ(MinReel(1.0, 2.0), 1.0);
}

}  // namespace
