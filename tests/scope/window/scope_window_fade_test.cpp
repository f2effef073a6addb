// The scope window's fade as the control bar's show and hide buttons start it: the window's fade
// timer steps its opacity by 25 out of 255 every tick until it is opaque (shown) or transparent
// (then hidden), and the program no longer waits for a fade once it is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scope/acquisition/scope_window_acquisition.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

class FonduOscillo : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    Programme().DemarrageEnCours = false;
  }
  // Ticks the fade timer until it stops; the number of ticks.
  int TicsJusquALaFin(TFicheOscillo_QL7_001& f) {
    int tics = 0;
    while (f.TimerAB.Actif() && tics < 100) {
      temps.clock.advanceMs(f.TimerAB.Intervalle());
      f.TimerAB.Verifie();
      ++tics;
    }
    return tics;
  }
};

// The ticks of a fade: 25 more (or less) out of 255 each, the last one reaching the end.
int TicsDUnFondu() {
  int valeur = 0, tics = 0;
  while (valeur < 255) {
    valeur = std::min(255, valeur + 25);
    ++tics;
  }
  return tics;
}

TEST_F(FonduOscillo, ShowingFadesTheWindowInTickByTick) {
  Programme().EffetsFenetres = true;
  TFicheOscillo_QL7_001& f = Cree();
  f.acquisitionX->montreAvecFondu();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.TimerAB.Actif());
  EXPECT_EQ(Programme().SensFondu, 1);
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 0.0);
  // One tick: a tenth of the way, more or less.
  temps.clock.advanceMs(f.TimerAB.Intervalle());
  f.TimerAB.Verifie();
  EXPECT_NEAR(f.windowOpacity(), 25.0 / 255.0, 0.01);
  EXPECT_EQ(TicsJusquALaFin(f) + 1, TicsDUnFondu());
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 1.0);
  EXPECT_EQ(Programme().SensFondu, 0) << "the program would wait for a fade that is over";
  EXPECT_TRUE(f.isVisible());
}

TEST_F(FonduOscillo, HidingFadesTheWindowOutThenHidesIt) {
  Programme().EffetsFenetres = true;
  TFicheOscillo_QL7_001& f = Cree();
  f.show();
  f.acquisitionX->cacheAvecFondu();
  EXPECT_TRUE(f.isVisible()) << "hidden before its fade";
  EXPECT_EQ(Programme().SensFondu, -1);
  EXPECT_EQ(TicsJusquALaFin(f), TicsDUnFondu());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Programme().SensFondu, 0);
  // Shown again at once without window effects: opaque, no fade.
  Programme().EffetsFenetres = false;
  f.acquisitionX->montreAvecFondu();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.TimerAB.Actif());
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 1.0);
}

TEST_F(FonduOscillo, WithoutWindowEffectsHidingIsImmediate) {
  Programme().EffetsFenetres = false;
  TFicheOscillo_QL7_001& f = Cree();
  f.show();
  f.acquisitionX->cacheAvecFondu();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.TimerAB.Actif());
  EXPECT_EQ(Programme().SensFondu, 0);
}

}  // namespace
