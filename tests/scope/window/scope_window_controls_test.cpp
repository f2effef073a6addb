// The front-panel controls: Tags, groups, may-release flags, initial states, help and the
// telling apart of controls that share a command code.
#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

class ControlesOscillo : public FenetreOscilloTest {};

TEST_F(ControlesOscillo, SensitivityTagsFollowTheUnitsSensitivityCount) {
  CreeQL7();
  unite->nbMaxDeSensibs = 11;
  TFicheOscillo_QL7_001& f = Cree();
  ASSERT_EQ(f.sbSens[2].size(), 11u);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(f.sbSens[2][static_cast<std::size_t>(k)]->Tag, 60322 + k) << k;
    EXPECT_EQ(f.sbSens[2][static_cast<std::size_t>(k)]->GroupIndex, 33);
    EXPECT_FALSE(f.sbSens[2][static_cast<std::size_t>(k)]->AllowAllUp);
  }
  EXPECT_TRUE(f.sbSens[2][0]->Down());
  EXPECT_FALSE(f.sbSens[2][1]->Down());
}

}  // namespace
