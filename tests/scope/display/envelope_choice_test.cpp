/*
 * Checks how setModeDessinVMO chooses between column envelopes (0) and a sample-by-sample trace
 * (1) from the density of samples, and when it leaves the earlier choice alone. The tests preset 7
 * or 5, which are neither mode, so that an untouched value shows.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace {

using namespace display_test;

class Choix : public EcranFixture, public testing::Test {
 protected:
  Choix() { remplit(mgBalayage, 1e-5, {[](int) { return 0.0f; }}, 1000); }
};

TEST_F(Choix, UnchangedInFullScreenOrWithoutSamples) {
  affichage.modeDessinVMO = 7;
  affichage.etat.modePE = true;
  affichage.setModeDessinVMO(ecran, dm, 0, false);
  EXPECT_EQ(affichage.modeDessinVMO, 7);
  affichage.etat.modePE = false;
  // modePE is cleared first, so that the missing samples alone must stop the choice.
  dm.nbPtsDo[0] = 0;
  affichage.setModeDessinVMO(ecran, dm, 0, false);
  EXPECT_EQ(affichage.modeDessinVMO, 7);
}

TEST_F(Choix, OpenGLThresholdIsAtMost2999) {
  affichage.etat.echAAA = 10;
  affichage.etat.coPEGL = 1;
  dm.nbPtsDo[0] = 299;  // 299 / (10 x 10) = 2.99
  affichage.setModeDessinVMO(ecran, dm, 0, true);
  EXPECT_EQ(affichage.modeDessinVMO, 1);
  // 301 / (10 x 10) = 3.01, just over the threshold.
  dm.nbPtsDo[0] = 301;
  affichage.setModeDessinVMO(ecran, dm, 0, true);
  EXPECT_EQ(affichage.modeDessinVMO, 0);
}

TEST_F(Choix, GraphAfterTheRecordChangesNothing) {
  affichage.modeDessinVMO = 5;
  ecran.nbPPPO = 42;
  ecran.posXO = -100000;  // the graph's left edge far after the end of the record
  affichage.setModeDessinVMO(ecran, dm, 0, false);
  EXPECT_EQ(affichage.modeDessinVMO, 5);
  EXPECT_EQ(ecran.nbPPPO, 42);
}

TEST_F(Choix, RangeOnOnePixelGivesHundred) {
  // At 18 pixels per millisecond this is 0.0018 pixel.
  dm.dureeTotaleDo = 1e-7;  // far less than a pixel
  affichage.setModeDessinVMO(ecran, dm, 0, false);
  EXPECT_EQ(ecran.nbPPPO, 100);
  EXPECT_EQ(affichage.modeDessinVMO, 0);
}

}  // namespace
