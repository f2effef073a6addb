#pragma once
// Do-nothing host of THoteImprimerX for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/print_options_window.h"

namespace testing_support {

class HoteImprimerXVide : public THoteImprimerX {
 public:
  int modeGeneral() const override { return 0; }
  bool apercuEnCours() const override { return false; }
  void redessinerApercu() override {}
  void abandonApercu(bool /*abandon*/) override {}
  void dessineApercuImpGlobalOsc1() override {}
  void ImprimeOsc() override {}
  void erreurImpression(const QString& /*message*/) override {}
  bool impressionEnCours() const override { return false; }
  void fenetreCachee() override {}
  void panneauxComposition() override {}
  bool fichierAide() const override { return false; }
  void aide(int /*sujet*/) override {}
};

}  // namespace testing_support
