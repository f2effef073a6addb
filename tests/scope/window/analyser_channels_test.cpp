// The channels of the Bode and impedance analysers in the scope window over the simulated QL7:
// the Bode input channel chosen before any run is the one the run measures against, and it
// moves to an active channel when its channel goes off; the differential buttons follow the
// channels of the mode, none in the impedance set-up.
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

// The differential buttons: in the spectrum those of its channels, in Bode those of the Bode
// channels, in impedance none, whatever mode came before.
TEST_F(VoiesAnalyseurs, TheDifferentialButtonsFollowTheModesChannelsAndNoneInImpedance) {
  TFicheOscillo_QL7_001& f = Pret();
  const auto diff = [&f] {
    std::string s;
    for (TSpeedButtonWidget* b : f.SBModeDiff) s += b->isEnabled() ? '1' : '0';
    return s;
  };
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  Clic(f, f.SBVoiesActives[1], true);
  ASSERT_TRUE(f.CASpectre[0] && f.CASpectre[1]);
  EXPECT_EQ(diff(), "1100");
  f.SBZ->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgZ);
  EXPECT_EQ(diff(), "0000");
  f.SBBode->Click();
  for (int c = 0; c < 4; ++c) Clic(f, f.SBVoiesActives[static_cast<std::size_t>(c)], c == 0 || c == 2);
  EXPECT_EQ(diff(), "1010");
  f.SBZ->Click();
  EXPECT_EQ(diff(), "0000");
  f.SBBalayage->Click();
  std::string attendu;
  for (bool actif : f.CAOsc) attendu += actif ? '1' : '0';
  EXPECT_EQ(diff(), attendu);
}

}  // namespace
