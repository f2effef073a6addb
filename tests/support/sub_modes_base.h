#pragma once
// Do-nothing host of THoteSousModes for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/sub_modes.h"

namespace testing_support {

class HoteSousModesVide : public THoteSousModes {
 public:
  void redimensionnementEcran() override {}
  void OscilloSetZoomCourant() override {}
  void ActiverZooms() override {}
  void Dessine() override {}
  void prendFocus() override {}
  void prepareIncertitudesX() override {}
  void afficheMesures() override {}
  void afficheMesuresT() override {}
  QRect rectangleTableau() const override { return {}; }
  QRect rectangleApercu() const override { return {}; }
  QRect rectangleOutils() const override { return {}; }
  int largeurEcran() const override { return 0; }
  QRect zoneTravail() const override { return {}; }
};

}  // namespace testing_support
