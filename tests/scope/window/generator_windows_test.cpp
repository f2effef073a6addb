// The scope window's side of the shell's instrument windows creates the generator windows of
// the simulated QL7: the first created since the bar reset its count is output 1, the second
// output 2; they are created disabled, take the scope screen's colours for their icons, and
// write their values when they are freed.
#include "generator/generator_window.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

class FenetresGBF : public FenetreOscilloTest {};

TEST_F(FenetresGBF, TheBarsCountNumbersTheWindowsOfAUnit) {
  CreeQL7();
  TFenetresOscillo fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  for (int tour = 0; tour < 2; ++tour) {  // a unit change builds them again
    Programme().NombreFichesGBF = 0;  // what the bar does before it creates them
    for (int n = 1; n <= 2; ++n) {
      ASSERT_TRUE(fenetres.CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
      ASSERT_TRUE(fenetres.GBFExiste(n));
      EXPECT_EQ(fenetres.GBF(n)->numGBF, n);
      EXPECT_FALSE(fenetres.GBF(n)->isEnabled());
      EXPECT_EQ(n == 1 ? FicheGBF_QL7 : FicheGBF_QL7_2, fenetres.GBF(n));
    }
    EXPECT_EQ(fenetres.GBF(1)->lien.clEcranO, fenetres.Oscilloscope()->look.couleurs.clEcranO);
    EXPECT_EQ(fenetres.GBF(1)->lien.clCourbe0, fenetres.Oscilloscope()->clsV[0]);
    fenetres.ActiveFenetres(true);
    EXPECT_TRUE(fenetres.GBF(1)->isEnabled());
    EXPECT_TRUE(fenetres.GBF(2)->isEnabled());
    fenetres.LibereGBF(1);
    fenetres.LibereGBF(2);
    EXPECT_FALSE(fenetres.GBFExiste(1));
    EXPECT_EQ(FicheGBF_QL7, nullptr);
    EXPECT_EQ(FicheGBF_QL7_2, nullptr);
  }
  // The unit is installed: each window wrote its values under its own key.
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 1)));
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 2)));
  Programme().NombreFichesGBF = 0;
}

}  // namespace
