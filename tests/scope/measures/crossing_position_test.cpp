#include "scope/measures/crossing_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

// Where a channel crosses a level of 1 V between samples 4 and 5, with a level tolerance of
// 10 mV: between two samples on either side of the level the crossing is interpolated however
// small the step (a noisy plateau's 4 mV placed it on sample 5, a whole sample off the line);
// a sample only within the tolerance with a smaller step lies on it; a larger step is
// extrapolated.
struct CasCroisement {
  std::string nom;
  float avant, apres;  // samples 4 and 5, volts
  double attendue;     // position, samples
};

void PrintTo(const CasCroisement& c, std::ostream* os) { *os << c.nom; }

class PositionDuCroisement : public ::testing::TestWithParam<CasCroisement> {};

TEST_P(PositionDuCroisement, BetweenSamplesFourAndFive) {
  const CasCroisement& c = GetParam();
  std::vector<float> y(8, 0.0f);
  y[4] = c.avant;
  y[5] = c.apres;
  EXPECT_NEAR(PositionCroisement(y, 5, 1.0, 0.01), c.attendue, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Niveau, PositionDuCroisement,
    ::testing::Values(CasCroisement{"SmallStepAcrossTheLevel", 0.999f, 1.003f, 4.25},
                      CasCroisement{"SmallStepDownAcrossTheLevel", 1.002f, 0.998f, 4.5},
                      CasCroisement{"LargeStepAcrossTheLevel", 0.8f, 1.2f, 4.5},
                      CasCroisement{"SmallStepNearTheLevel", 1.002f, 1.006f, 5.0},
                      CasCroisement{"NoStepOnTheLevel", 1.0f, 1.0f, 5.0},
                      CasCroisement{"LargeStepShortOfTheLevel", 0.6f, 0.8f, 6.0}),
    [](const ::testing::TestParamInfo<CasCroisement>& info) { return info.param.nom; });

}  // namespace
