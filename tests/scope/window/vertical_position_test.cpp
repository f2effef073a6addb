// Vertical position, vernier factor, spectrum zoom and the position buttons.
#include "scope/window/vertical_position.h"

#include <gtest/gtest.h>

#include "tests/support/case_printers.h"

namespace {

// Positive values lie above the centre while the track bar counts downwards, so -40 gives 40 / 20
// = 2 divisions up.
TEST(PositionVerticale, TrackBarPositionsAreUpsideDownTwentyStepsADivision) {
  EXPECT_FLOAT_EQ(PositionVertDepuisTB(-40), 2.0f);
  EXPECT_FLOAT_EQ(PositionVertDepuisTB(40), -2.0f);
  EXPECT_FLOAT_EQ(PositionVertDepuisTB(0), 0.0f);
  EXPECT_EQ(PositionTBDepuisPositionVert(2.0f), -40);
  // -37 stands for 1.85 divisions, which no float holds exactly; the way back still has to land on
  // the same step.
  EXPECT_EQ(PositionTBDepuisPositionVert(PositionVertDepuisTB(-37)), -37);
  EXPECT_EQ(PositionTBDepuisPositionVert(-1.25f), 25);
}

// The vernier values lie on one line, (350 - position) / 100: 250 gives 1, 150 gives 2, 300 gives
// 0.5. The zoom values fit the same slope from another origin, (1100 - position) / 100, so 600
// gives 5. Both factors grow as the position falls.
TEST(PositionVerticale, VernierAndZoomFactors) {
  EXPECT_FLOAT_EQ(FacteurDecal(250), 1.0f);
  EXPECT_FLOAT_EQ(FacteurDecal(150), 2.0f);
  EXPECT_FLOAT_EQ(FacteurDecal(300), 0.5f);
  EXPECT_FLOAT_EQ(ZoomSpectre(1000), 1.0f);
  EXPECT_FLOAT_EQ(ZoomSpectre(600), 5.0f);
}

// P and attendu are track bar positions in steps, negative above the centre.
struct CasBouton {
  const char* nom;
  TBoutonPosition bouton;
  int P;
  int attendu;
};
void PrintTo(const CasBouton& c, std::ostream* os) { *os << c.nom; }
class PositionBoutons : public ::testing::TestWithParam<CasBouton> {};

TEST_P(PositionBoutons, GoToTheNextWholeStep) {
  EXPECT_EQ(NouvellePositionBouton(GetParam().bouton, GetParam().P), GetParam().attendu);
}

// A fifth of a division is 4 steps: -5 goes up to the multiple -8, but -8 is already one and goes
// on to -12.
INSTANTIATE_TEST_SUITE_P(
    Cas, PositionBoutons,
    ::testing::Values(
        CasBouton{"CentreFromAnywhere", TBoutonPosition::Centrage, -37, 0},
        // Up (negative positions): from 0 one division up is -20; from -30 the next whole
        // division up is -40; from -40 it is -60.
        CasBouton{"UpFromZero", TBoutonPosition::UneDivHaut, 0, -20},
        CasBouton{"UpFromBetweenDivisions", TBoutonPosition::UneDivHaut, -30, -40},
        CasBouton{"UpFromAWholeDivision", TBoutonPosition::UneDivHaut, -40, -60},
        CasBouton{"UpFromBelowTheCentre", TBoutonPosition::UneDivHaut, 30, 20},
        CasBouton{"DownFromZero", TBoutonPosition::UneDivBas, 0, 20},
        CasBouton{"DownFromBetweenDivisions", TBoutonPosition::UneDivBas, 30, 40},
        CasBouton{"DownFromAboveTheCentre", TBoutonPosition::UneDivBas, -30, -20},
        CasBouton{"FifthUp", TBoutonPosition::CinquiemeHaut, -5, -8},
        CasBouton{"FifthUpFromAFifth", TBoutonPosition::CinquiemeHaut, -8, -12},
        CasBouton{"FifthDown", TBoutonPosition::CinquiemeBas, 5, 8},
        CasBouton{"FifthDownFromAboveTheCentre", TBoutonPosition::CinquiemeBas, -5, -4}),
    [](const ::testing::TestParamInfo<CasBouton>& i) { return std::string(i.param.nom); });

// From 100 the next division down would be 120, so the upper limit holds the position at 100. From
// -95 the next whole division up is -100, the lower limit itself.
TEST(PositionBoutonsBornes, TheTrackBarLimitsTheNewPosition) {
  EXPECT_EQ(NouvellePositionBouton(TBoutonPosition::UneDivHaut, -95, -100, 100), -100);
  EXPECT_EQ(NouvellePositionBouton(TBoutonPosition::UneDivBas, 100, -100, 100), 100);
}

}  // namespace
