#pragma once
// Do-nothing host of THotePointeurApercu for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/graph/preview_pointer.h"

namespace testing_support {

class HotePointeurApercuVide : public THotePointeurApercu {
 public:
  void fenetreOptionsAuPremierPlan(int /*sousMode*/) override {}
  void MAJIGrapheEEnrOsc(int /*legende1*/) override {}
  void MAJIGrapheEImpOsc(int /*legende1*/) override {}
  void PrepareDessinBMEIImpOsc() override {}
  void dessineApercuImpGlobalOsc1() override {}
  QImage* imageGraphe() override { return nullptr; }
  void rafraichitImageGraphe() override {}
  void margesImpression(const QString& /*EditImpMargeGau*/, const QString& /*EditImpMargeSup*/) override {}
};

}  // namespace testing_support
