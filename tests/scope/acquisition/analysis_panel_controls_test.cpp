/*
 * Checks the pure helpers of the analysis panels through tables of inputs and expected results,
 * with no window or acquisition unit, so the tests share no state and run in any order.
 */
#include "scope/acquisition/analysis_panel_controls.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

TEST(PanneauxAnalyse, ResistanceDeReferenceParMantisseEtMultiplicateur) {
  struct Cas {
    int a, mult;
    float ohms;
  };
  // Index 2 with multiplier 3 gives 50 x 1000 = 50000. The indices 5 and -1 lie outside the lists
  // and must still give a usable 50 ohms.
  for (const Cas& c : {Cas{0, 0, 10}, Cas{1, 1, 200}, Cas{2, 2, 5000}, Cas{2, 3, 50000}, Cas{0, 3, 10000},
                       Cas{5, -1, 50}}) {
    const TResistanceReferenceZ r = ResistanceReferenceZ(c.a, c.mult);
    EXPECT_FLOAT_EQ(r.RModeZ, c.ohms) << c.a << "," << c.mult;
    EXPECT_FALSE(r.sRModeZ.isEmpty());
  }
}

TEST(PanneauxAnalyse, LesDeuxBarresDAmplitudeVontEnSensContraires) {
  EXPECT_FLOAT_EQ(UeMaxBodeDepuisPosition(20), 2.0f);
  EXPECT_FLOAT_EQ(UeMaxBodeDepuisPosition(100), 10.0f);
  // The impedance bar runs backwards as (120 - position) / 10, so 60 gives 6 and 20 gives the
  // maximum of 10.
  EXPECT_FLOAT_EQ(UeMaxZDepuisPosition(20), 10.0f);
  EXPECT_FLOAT_EQ(UeMaxZDepuisPosition(100), 2.0f);
  EXPECT_FLOAT_EQ(UeMaxZDepuisPosition(60), 6.0f);
}

TEST(PanneauxAnalyse, ChoixDEffacementParLesDeuxBoutons) {
  struct Cas {
    const char* nom;
    int actuel;
    bool dernierClique, dernierBas, toutesBas;
    int attendu;
  };
  // A press selects the clicked button's mode; a release falls back to the other button if it is
  // down, otherwise to 2.
  for (const Cas& c : {Cas{"DernierPresse", 2, true, true, false, 1},
                       Cas{"DernierRelacheSeul", 1, true, false, false, 2},
                       Cas{"DernierRelacheToutesEnfonce", 0, true, false, true, 0},
                       Cas{"ToutesPresse", 2, false, false, true, 0},
                       Cas{"ToutesRelacheSeul", 0, false, false, false, 2},
                       Cas{"ToutesRelacheDernierEnfonce", 1, false, true, false, 1}}) {
    EXPECT_EQ(EffacementAcqs(c.actuel, c.dernierClique, c.dernierBas, c.toutesBas), c.attendu) << c.nom;
  }
}

}  // namespace
