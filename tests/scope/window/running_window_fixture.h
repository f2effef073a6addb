#pragma once
// The scope window as the control bar builds it over the simulated QL7, reset, continuous mode
// off, for tests that run its acquisition loop on the fake clock and act on its controls while
// the loop runs; the generator windows are the program's.
#include <gtest/gtest.h>

#include <memory>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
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
  // Ends a loop that a failed expectation would leave running.
  void Secours(TFicheOscillo_QL7_001& f, int ms) {
    temps.clock.after(ms, [&f] {
      if (!f.aec) return;
      f.acquisitionX->moteur.ModePermanent = false;
      f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
    });
  }
  void TearDown() override {
    // The windows go before their unit.
    if (fenetres_ != nullptr)
      for (int n = 1; n <= 2; ++n)
        if (fenetres_->GBFExiste(n)) fenetres_->LibereGBF(n);
    fenetres_.reset();
    FenetreOscilloTest::TearDown();
  }
  SimulateurQL7 sim;
  // The scope's windows as the program makes them, generator windows included when asked for.
  std::unique_ptr<FenetresOscilloGBF> fenetres_;
};

}  // namespace testing_support
