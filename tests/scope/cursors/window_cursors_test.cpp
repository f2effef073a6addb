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

// Rounded up to one significant digit, as uncertainties are shown.
double UnChiffre(double u) {
  if (!(u > 0)) return 0;
  const double p = std::pow(10.0, std::floor(std::log10(u)));
  return std::ceil(u / p - 1e-6) * p;
}

// The spectrum's frequency read-outs carry one uncertainty, the spectrum settings' (a pixel's
// worth of the linear axis), whether the scale or the cursors were updated last.
TEST_F(CurseursFenetre, TheFrequencyReadOutsCarryTheSpectrumSettingsUncertainty) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setModeGeneral(mgSpectre, false);
  f.TypeEchFreqSPEC = 0;
  f.DM1.freqEchDo = 10000;
  for (const int idx : {0, 3, 6}) {
    SCOPED_TRACE(testing::Message() << "scale " << idx);
    f.setEchSpectreX(idx, false, false);
    const double attendue = UnChiffre(f.DM1.FreqParDivSPEC_LIN_Do / f.EcranO->ppdSPEC_HoriSPEC);
    EXPECT_NEAR(f.incertFreqSpec, attendue, 1e-6 * attendue);
    const QString hz = QStringLiteral("Hz");
    EXPECT_EQ(f.sfMinO, FormateValeurIncertitude(hz, f.fMinOSPEC_LIN, f.incertFreqSpec));
    EXPECT_EQ(f.sDeltafO, FormateValeurIncertitude(hz, f.fMaxOSPEC_LIN - f.fMinOSPEC_LIN, 2 * f.incertFreqSpec));
    EXPECT_EQ(f.rafraichissementO->affichage.curseurs.sfMaxO, f.sfMaxO);
    // The cursors' own update reads the same one.
    f.MAJCurseurs(0);
    EXPECT_NEAR(f.incertFreqSpec, attendue, 1e-6 * attendue);
    EXPECT_EQ(f.sfMaxO, FormateValeurIncertitude(hz, f.fMaxOSPEC_LIN, f.incertFreqSpec));
  }
  f.setModeGeneral(mgBalayage, false);
}

}  // namespace
