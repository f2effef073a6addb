#pragma once
// A QL7 unit driven through the simulator library, both loaded at run time by path, with the
// simulator reset before every test.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "tests/support/ql7_simulator_library.h"

namespace testing_support {

// A unit object, freed with free(true).
struct UniteQL7Liberee {
  void operator()(TQL7* unite) const { unite->free(true); }
};
using UniteQL7 = std::unique_ptr<TQL7, UniteQL7Liberee>;

class UniteQL7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    sim.QL7Sim_Reinitialise();
    sim.RecupereCalibration(&bloc);
    unite = UniteQL7(new TQL7(CheminSimulateurQL7(), 0));
    ASSERT_TRUE(unite->CentralePresente);
    sim.QL7Sim_EffaceJournal();
  }

  // Exactly these inputs active, with these channels differential (bit c = channel c); nothing
  // is sent.
  void Entrees(const std::vector<int>& entrees, int masqueDiff = 0) {
    for (int c = 0; c < 4; ++c) unite->setModeDiff(c, (masqueDiff >> c & 1) != 0, false);
    for (int j : entrees) unite->activeVoieA(static_cast<std::uint8_t>(j), false);
    for (int j = 0; j < 8; ++j) {
      bool garde = false;
      for (int k : entrees) garde = garde || k == j;
      if (!garde) unite->desactiveVoieA(static_cast<std::uint8_t>(j), false);
    }
  }

  // The register writes journalled since the last clearing.
  std::vector<std::pair<int, int>> Ecritures() const { return sim.EcrituresRegistres(); }

  SimulateurQL7 sim;
  TCalibrageQL7 bloc{};
  UniteQL7 unite;
};

}  // namespace testing_support
