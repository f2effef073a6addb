#pragma once
// The scope's instrument windows with the generator windows as the program makes them (its
// factory installed); GBF(n) gives the generator window itself, for the tests to read and drive.
#include "generator/generator_window.h"
#include "generator/generator_window_factory.h"
#include "scope/window/scope_instrument_windows.h"

namespace testing_support {

class FenetresOscilloGBF : public TFenetresOscillo {
 public:
  explicit FenetresOscilloGBF(platform::SettingsStore& reglages) : TFenetresOscillo(reglages) {
    InstalleFabriqueGBF(&fabrique_);
  }
  TFicheGBF_QL7* GBF(int n) const { return dynamic_cast<TFicheGBF_QL7*>(TFenetresOscillo::GBF(n)); }

 private:
  TFabriqueGBF fabrique_;
};

}  // namespace testing_support
