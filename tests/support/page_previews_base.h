#pragma once
// Do-nothing host of THoteApercus for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/render/page_previews.h"

namespace testing_support {

class HoteApercusVide : public THoteApercus {
 public:
  void rafraichitGraphe() override {}
  void message(const QString&) override {}
  bool bloqueDessineApercuEnrOsc() const override { return false; }
  bool bloqueDessineApercuImpOsc() const override { return false; }
  int modeGeneral() const override { return 0; }
  void PrepareDessinBMEIEnrOsc() override {}
  void champsTailleImage(int /*echelle*/, int /*larEnrOsc*/, int /*hauEnrOsc*/) override {}
  void DessineBMEIEnrOsc(int /*mode1*/) override {}
  void dessineLegEnrOscX(QImage& /*sur*/) override {}
  void DessineBMLegOsc() override {}
  void PrepareApercuEnrOsc() override {}
  void dessineApercuEnrLegOscX(QImage& /*sur*/) override {}
  void PrepareDessinBMEIImpOsc() override {}
  void champsImpression(const TChampsImpression&) override {}
  int TBImpBodeTaille() const override { return 1000; }
  float EpCourbes() const override { return 0.2f; }
  void DessineBMEIImpOsc() override {}
  void MAJRectLegImp(int /*legende*/) override {}
  void dessineApercuImpLegOscX(QImage& /*sur*/) override {}
};

}  // namespace testing_support
