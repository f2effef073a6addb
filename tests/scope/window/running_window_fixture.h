#pragma once
// The scope window as the control bar builds it over the simulated QL7, reset, continuous mode
// off, for tests that run its acquisition loop on the fake clock and act on its controls while
// the loop runs; the generator windows are the program's.
#include <gtest/gtest.h>

#include <memory>

#include "devices/ql7/simulator/ql7_simulator_exports.h"
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/scope_instrument_windows.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/ql7_simulator_library.h"
#include "tests/support/scope_generator_windows.h"

namespace testing_support {

class FenetreEnMarcheTest : public FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prepare() {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    CreeQL7();
    fenetres_ = std::make_unique<FenetresOscilloGBF>(*store);
    EXPECT_TRUE(fenetres_->CreeOscilloscope(unite));
    TFicheOscillo_QL7_001& f = *fenetres_->Oscilloscope();
    f.RAZ();
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
    f.setBalayageX(9);
    return f;
  }
  // A click on a speed button as the user gives it: its new state, then the shared handler.
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  // The analyser `mode` entered for a run on the simulator's circuit wired on EA1 (EA0 the
  // loop-back of output 1): the RC low-pass for Bode (EA1 switched on), the capacitor behind the
  // 100 Ω reference resistor for the impedance; a range whose points settle quickly.
  void EntreAnalyseur(TFicheOscillo_QL7_001& f, int mode) {
    if (mode == mgBode) {
      EXPECT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_PASSE_BAS, 1, 1000.0, 1.5915494e-7), 1);
      f.SBBode->Click();
      Clic(f, f.SBVoiesActives[1], true);
    } else {
      EXPECT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_BANC_C, 1, 100.0, 1e-6), 1);
      f.SBZ->Click();
      f.RModeZ = 100.0f;
    }
    EXPECT_EQ(f.DM1.modeGeneral, mode);
    f.analyseBodeZ->setBodeZEtendueFreq(1000.0f, 10000.0f);
  }
  // Ends a loop that a failed expectation would leave running.
  void Secours(TFicheOscillo_QL7_001& f, int ms) {
    temps.clock.after(ms, [&f] {
      if (!f.aec) return;
      f.acquisitionX->moteur.ModePermanent = false;
      f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
    });
  }
  // The windows freed, the generator windows first (before their unit, and before a control bar
  // whose settings they read).
  void LibereFenetres() {
    if (fenetres_ != nullptr)
      for (int n = 1; n <= 2; ++n)
        if (fenetres_->GBFExiste(n)) fenetres_->LibereGBF(n);
    fenetres_.reset();
  }
  void TearDown() override {
    LibereFenetres();
    FenetreOscilloTest::TearDown();
  }
  SimulateurQL7 sim;
  // The scope's windows as the program makes them, generator windows included when asked for.
  std::unique_ptr<FenetresOscilloGBF> fenetres_;
};

}  // namespace testing_support
