#pragma once
// Do-nothing host of THoteFenetreMesuresEcran for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/measures_window.h"

namespace testing_support {

class HoteFenetreMesuresEcranVide : public THoteFenetreMesuresEcran {
 public:
  void voieChoisie(int /*item*/) override {}
  void aide(int /*sujet*/) override {}
  void fenetreCachee() override {}
};

}  // namespace testing_support
