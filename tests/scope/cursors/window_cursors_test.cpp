// The scope window's cursors over the simulated QL7: the reset places them and updates them, a
// sensitivity change keeps their pixels and reads new voltages, and the display's copy follows.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/numbers.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_update.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

class CurseursFenetre : public testing_support::FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prete() {
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    return f;
  }
};

TEST_F(CurseursFenetre, TheResetPlacesEveryCursorThenUpdatesTheCurrentMode) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.EcranO, nullptr);
  ASSERT_EQ(f.DM1.modeGeneral, 0);
  const TEcranOscillo& e = *f.EcranO;
  for (std::size_t m = 0; m < 5; ++m) {
    f.xCurVMin[m] = f.xCurVMax[m] = f.yCurHMax[m] = f.yCurHMin[m] = 1;
    f.yCurVMinGL[m] = f.zCurHMaxGL[m] = 0;
  }
  f.RAZ();
  // The initial places of every mode...
  TEtatCurseurs initial;
  PositionnementInitialCurseurs(initial, e);
  for (std::size_t m = 1; m < 5; ++m) {
    EXPECT_EQ(f.xCurVMin[m], initial.xCurVMin[m]) << m;
    EXPECT_EQ(f.yCurHMin[m], initial.yCurHMin[m]) << m;
    EXPECT_EQ(f.zCurHMaxGL[m], initial.zCurHMaxGL[m]) << m;
  }
  // ...and the sweep's brought up to date: whole pixels a third of a division inside the grid,
  // with their times and voltages read there.
  EXPECT_EQ(f.xCurVMin[0], std::nearbyint(initial.xCurVMin[0]));
  EXPECT_EQ(f.xCurVMax[0], std::nearbyint(initial.xCurVMax[0]));
  EXPECT_EQ(f.yCurHMax[0], std::nearbyint(initial.yCurHMax[0]));
  const TTransformationsOscillo t = f.Transformations();
  EXPECT_FLOAT_EQ(static_cast<float>(f.t0O), std::max(0.0f, t.trOsc(f.xCurVMin[0])));
  const int c = f.quadrillage.canalQuadrilleeBalPhys;
  EXPECT_FLOAT_EQ(static_cast<float>(f.UMaxOY), t.U1rOsc(f.yCurHMax[0], c));
  EXPECT_FALSE(f.st0O.isEmpty());
  EXPECT_FALSE(f.sUMaxOY.isEmpty());
  // The display draws from the same state.
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TCurseursOscillo& a = f.rafraichissementO->affichage.curseurs;
  EXPECT_EQ(a.xCurVMin[0], f.xCurVMin[0]);
  EXPECT_EQ(a.sUMaxOY, f.sUMaxOY);
}

TEST_F(CurseursFenetre, ASensitivityChangeKeepsThePixelsAndReadsNewVoltages) {
  TFicheOscillo_QL7_001& f = Prete();
  const int c = f.quadrillage.canalQuadrilleeBalPhys;
  const auto i = static_cast<std::size_t>(c);
  const float haut = f.yCurHMax[0], bas = f.yCurHMin[0];
  const long double u = f.UMaxOY;
  const float sensAvant = f.sensX[i];
  const QString texte = f.sUMaxOY;
  const int idx = f.idxSensCAOsc[i] > 0 ? f.idxSensCAOsc[i] - 1 : f.idxSensCAOsc[i] + 1;
  f.changeSensibiliteX(c, idx);
  ASSERT_NE(f.sensX[i], sensAvant);
  EXPECT_EQ(f.yCurHMax[0], haut);
  EXPECT_EQ(f.yCurHMin[0], bas);
  EXPECT_NEAR(static_cast<double>(f.UMaxOY), static_cast<double>(u) * f.sensX[i] / sensAvant,
              1e-5 * std::fabs(static_cast<double>(u) * f.sensX[i] / sensAvant));
  EXPECT_NE(f.sUMaxOY, texte);
  EXPECT_EQ(f.rafraichissementO->affichage.curseurs.sUMaxOY, f.sUMaxOY);
}

}  // namespace
