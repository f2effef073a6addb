/*
 * Checks the helpers that compare phases and periods and count the periods observed in a spectrum,
 * using small hand-worked values.
 */
#include "scope/measures/phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct CasPhase {
  double abs, ref, attendu;
};

class PhaseRelativeTable : public ::testing::TestWithParam<CasPhase> {};

TEST_P(PhaseRelativeTable, BroughtIntoMinusPiPi) {
  const CasPhase c = GetParam();
  EXPECT_NEAR(PhaseRelative(c.abs, c.ref), c.attendu, 1e-12);
}

// Successive pairs swap the two arguments, so the expected sign flips. 0.5 - 4.0 = -3.5 lies below
// -π and gains one turn, giving 2.78.
INSTANTIATE_TEST_SUITE_P(
    Cas, PhaseRelativeTable,
    ::testing::Values(CasPhase{1.0, 0.5, 0.5}, CasPhase{0.5, 1.0, -0.5},
                      CasPhase{4.0, 0.5, 3.5 - 2 * kPi},  // 3.5 rad reads -2.78 rad
                      CasPhase{0.5, 4.0, -3.5 + 2 * kPi},
                      CasPhase{kPi + 0.2, 0.2, kPi},  // opposition: ±π, never near 0
                      CasPhase{0.2, kPi + 0.2, -kPi}),
    [](const ::testing::TestParamInfo<CasPhase>& info) {
      return "Cas" + std::to_string(info.index);
    });

TEST(PeriodesEgales, WithinToleranceOfTheReference) {
  // The gap of 0.9 is under 1% of 100 but over 0.5% of it: the tolerance is relative.
  EXPECT_TRUE(PeriodesEgales(100.9, 100.0, 0.01));
  EXPECT_FALSE(PeriodesEgales(101.1, 100.0, 0.01));
  EXPECT_FALSE(PeriodesEgales(100.9, 100.0, 0.005));
}

TEST(PeriodesObserveesSpectre, FewPeriodsThenWindowThenSmaller) {
  // A is 400 / 100 = 4, then 4000 / 100 = 40; B is 2000 / 100 = 20, then 500 / 100 = 5.
  EXPECT_DOUBLE_EQ(PeriodesObserveesSpectre(400, 100, 0, 1, 1), 4.0);       // A < 5
  EXPECT_DOUBLE_EQ(PeriodesObserveesSpectre(4000, 100, 0, 2000, 1), 20.0);  // B >= 15
  EXPECT_DOUBLE_EQ(PeriodesObserveesSpectre(4000, 100, 0, 500, 1), 10.0);   // min(40, 2·5)
}

}  // namespace
