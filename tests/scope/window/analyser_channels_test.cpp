// The channels of the Bode and impedance analysers in the scope window over the simulated QL7:
// the Bode input channel chosen before any run is the one the run measures against, and it
// moves to an active channel when its channel goes off, and its button stays down when the window
// is laid out again; the XY abscissa stays on a sweep channel whatever the Bode channels; the
// differential buttons follow the channels of the mode, none in the impedance set-up.
#include <gtest/gtest.h>

#include <QCoreApplication>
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

// The window laid out again (its size changed: every button's faces are painted again, as after
// the tiling, a colour set or a sensor change): the Bode input's button stays the one down, and
// the run measures against it.
TEST_F(VoiesAnalyseurs, TheBodeInputsButtonStaysDownWhenTheWindowIsLaidOutAgain) {
  TFicheOscillo_QL7_001& f = Bode();
  Clic(f, f.SBBodeVoiesEn[1], true);
  ASSERT_EQ(f.voieEntreeBode_Phys, 1);
  f.show();
  const QSize taille(f.width() - 120, f.height() - 60);
  f.resize(taille);
  QCoreApplication::processEvents();
  ASSERT_EQ(QSize(f.look.taille.larfiche, f.look.taille.haufiche), taille) << "the window was not laid out again";
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(f.SBBodeVoiesEn[static_cast<std::size_t>(c)]->Down(), c == 1) << "EA" << c << "'s input button";
  EXPECT_EQ(f.voieEntreeBode_Phys, 1);
  EXPECT_EQ(VoiesDesSeries(f), std::vector<int>{0});
}

// In Bode the XY abscissa stays on a channel of the sweep and XY: the first Bode channel switched
// on after all were off does not take it.
TEST_F(VoiesAnalyseurs, ABodeChannelSwitchedOnLeavesTheAbscissaOnASweepChannel) {
  TFicheOscillo_QL7_001& f = Pret();
  for (int c = 0; c < 4; ++c) Clic(f, f.SBVoiesActives[static_cast<std::size_t>(c)], c < 2);
  ASSERT_EQ(f.nbCnxActifsBalXY, 2);
  ASSERT_EQ(f.CanalAbsPhys, 0);
  f.SBBode->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  for (int c = 0; c < 4; ++c) Clic(f, f.SBVoiesActives[static_cast<std::size_t>(c)], false);
  ASSERT_EQ(f.QL7->nbVoiesSignaux, 0);
  Clic(f, f.SBVoiesActives[3], true);
  ASSERT_TRUE(f.VABode[3]);
  EXPECT_EQ(f.CanalAbsPhys, 0);
  EXPECT_EQ(f.DM1.VoieAbsDo, 0);
  TReglagesO r;
  f.memoriseUnReglageO(r);
  EXPECT_EQ(r.RVoieAbsPhys, 0) << "the setting stored";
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
