#pragma once
// Do-nothing host of THoteZoneGraphe for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/graph/graph_area.h"

namespace testing_support {

class HoteZoneGrapheVide : public THoteZoneGraphe {
 public:
  void MAJCurseursExp(int /*option*/) override {}
  void Dessine() override {}
  void prepareIncertitudesX() override {}
  void afficheMesures() override {}
};

}  // namespace testing_support
