#pragma once
// A K4 driver object created over a simulated unit, freed with its library after each test.
#include <memory>
#include <utility>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_link_fixture.h"

namespace k4_testing {

class UniteK4Test : public LiaisonK4Test {
 protected:
  void TearDown() override {
    if (k4_ != nullptr) k4_->free(true);
    k4_ = nullptr;
    LiaisonK4Test::TearDown();
  }

  // Plugs the unit in, then creates the driver, which finds it.
  TTORVAK4& CreeSur(std::shared_ptr<platform::d2xx::SimulatedDevice> unite, int logiUti = 0,
                    bool acquisitionUtilisateur = true) {
    Branche(std::move(unite));
    k4_ = new TTORVAK4(CheminD2XX(), logiUti);
    if (acquisitionUtilisateur) k4_->acquisitionUtilisateur = true;
    return *k4_;
  }

  TTORVAK4* k4_ = nullptr;
};

}  // namespace k4_testing
