// The channels of the Bode and impedance analysers in the scope window over the simulated QL7:
// the Bode input channel chosen before any run is the one the run measures against, and it
// moves to an active channel when its channel goes off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scope/acquisition/scope_window_acquisition.h"
#include "tests/scope/window/running_window_fixture.h"

namespace {

using testing_support::FenetreEnMarcheTest;

class VoiesAnalyseurs : public FenetreEnMarcheTest {
 protected:
  // The Bode mode with channels 0 and 1 on (and 2, 3 off), as the channel buttons give it.
  TFicheOscillo_QL7_001& Pret() {
    TFicheOscillo_QL7_001& f = Prepare();
    f.acquisitionX->ActiveLogiciel(true, false);
    return f;
  }
  TFicheOscillo_QL7_001& Bode() {
    TFicheOscillo_QL7_001& f = Pret();
    f.SBBode->Click();
    EXPECT_EQ(f.DM1.modeGeneral, mgBode);
    for (int c = 0; c < 4; ++c) Clic(f, f.SBVoiesActives[static_cast<std::size_t>(c)], c < 2);
    return f;
  }
  // A Bode run started with the start button and stopped 300 ms later: the channel of each
  // series it measures, in order.
  std::vector<int> VoiesDesSeries(TFicheOscillo_QL7_001& f) {
    bool enCours = false;
    std::vector<int> voies;
    temps.clock.after(300, [&] {
      enCours = f.aec;
      for (int k = f.numPremCMB; k < f.DM1.nbCourbesBode; ++k)
        voies.push_back(f.DM1.CMB[static_cast<std::size_t>(k)].idxVoieAcq);
      f.SBMonocoupClick(f.SBMonocoup);  // the stop
    });
    Secours(f, 8000);
    f.SBMonocoupClick(f.SBMonocoup);
    EXPECT_TRUE(enCours) << "the run started";
    return voies;
  }
};

TEST_F(VoiesAnalyseurs, TheBodeInputChosenBeforeAnyRunIsTheOneTheRunMeasuresAgainst) {
  TFicheOscillo_QL7_001& f = Bode();
  ASSERT_TRUE(f.SBBodeVoiesEn[1]->isEnabled());
  Clic(f, f.SBBodeVoiesEn[1], true);
  EXPECT_EQ(f.voieEntreeBode_Phys, 1);
  EXPECT_TRUE(f.SBBodeVoiesEn[1]->Down());
  // The run measures EA0 against EA1: one series, of channel 0.
  EXPECT_EQ(VoiesDesSeries(f), std::vector<int>{0});
  EXPECT_EQ(f.voieEntreeBode_Phys, 1);
}

TEST_F(VoiesAnalyseurs, TheBodeInputMovesToTheFirstActiveChannelWhenItsChannelGoesOff) {
  TFicheOscillo_QL7_001& f = Bode();
  Clic(f, f.SBVoiesActives[2], true);
  Clic(f, f.SBBodeVoiesEn[2], true);
  ASSERT_EQ(f.voieEntreeBode_Phys, 2);
  // EA2 off: the input is EA0, its button pressed; EA2's button can no longer be chosen.
  Clic(f, f.SBVoiesActives[2], false);
  EXPECT_EQ(f.voieEntreeBode_Phys, 0);
  EXPECT_TRUE(f.SBBodeVoiesEn[0]->Down());
  EXPECT_FALSE(f.SBBodeVoiesEn[2]->isEnabled());
  // Another channel going off leaves the input where it is.
  Clic(f, f.SBVoiesActives[3], true);
  Clic(f, f.SBBodeVoiesEn[3], true);
  Clic(f, f.SBVoiesActives[1], false);
  EXPECT_EQ(f.voieEntreeBode_Phys, 3);
  EXPECT_EQ(VoiesDesSeries(f), std::vector<int>{0});
}

}  // namespace
