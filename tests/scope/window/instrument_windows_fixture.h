#pragma once
// The scope window with both generator windows of the simulated QL7, as the bar builds them,
// over any scope-window fixture.
#include <memory>

#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/scope_generator_windows.h"

namespace testing_support {

template <class Base = FenetreOscilloTest>
class FenetresInstrumentTest : public Base {
 protected:
  // `classique`: the scope draws without OpenGL whatever the bar's option says.
  TFicheOscillo_QL7_001& CreeLesFenetres(bool classique = false) {
    this->CreeQL7();
    fenetres_ = std::make_unique<FenetresOscilloGBF>(*this->store);
    EXPECT_TRUE(fenetres_->CreeOscilloscope(this->unite));
    if (classique) fenetres_->Oscilloscope()->barre().registre.modeGL = false;
    Programme().NombreFichesGBF = 0;
    for (int n = 1; n <= 2; ++n) {
      EXPECT_TRUE(fenetres_->CreeGBF(n, this->unite));
      ++Programme().NombreFichesGBF;
    }
    fenetres_->ActiveFenetres(true);
    return *fenetres_->Oscilloscope();
  }
  void TearDown() override {
    fenetres_.reset();  // the windows go before their unit
    Programme().NombreFichesGBF = 0;
    Base::TearDown();
  }

  std::unique_ptr<FenetresOscilloGBF> fenetres_;
};

}  // namespace testing_support
