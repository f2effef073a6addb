#pragma once
// Do-nothing host of THoteDiagrammes for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/diagram_settings.h"

namespace testing_support {

class HoteDiagrammesVide : public THoteDiagrammes {
 public:
  void OscilloSetZoomCourant() override {}
  void Dessine() override {}
  void setModeFenetreMesures(int /*mg*/) override {}
  void fenetreSousModeAuPremierPlan() override {}
  void presseSBBodeGain() override {}
  void presseSBZModZ() override {}
  void MAJCbAxes() override {}
};

}  // namespace testing_support
