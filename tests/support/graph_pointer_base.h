#pragma once
// Do-nothing host of THotePointeurGraphe for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/graph/graph_pointer.h"

namespace testing_support {

class HotePointeurGrapheVide : public THotePointeurGraphe {
 public:
  void afficheMesuresT() override {}
  void afficheMesuresUX() override {}
  void afficheMesuresUY() override {}
  void afficheMesuresF() override {}
  void afficheMesuresBODE() override {}
  void afficheMesuresZ() override {}
  void setModeFenetreMesures() override {}
  void fenetreMesuresAuPremierPlan() override {}
  void aide(int /*sujet*/) override {}
  void MAJTableau() override {}
  void dessineCurseurs() override {}
  void dessineGraphe() override {}
  void barresDeplacees() override {}
};

}  // namespace testing_support
