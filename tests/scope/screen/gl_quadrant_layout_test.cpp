// OpenGL geometry of the Bode and impedance quadrants.
#include <gtest/gtest.h>

#include <cmath>

#include "scope/screen/scope_screen.h"

namespace {

class QuadrantsGL : public ::testing::Test {
 protected:
  void SetUp() override {
    e_.dimensionnementOX(8, 10, 40.0f, 40.0f);
    e_.PrepareQuadBodeZV(10, 100000);
    e_.prepareQuadBodeNyquist(-1.5f, 1, -1.2f, 0.5f);
  }
  // Sets the dB range only; the layout changes at the next dimensionnementBodeGL, which each test
  // must call afterwards.
  void Gain(float g1, float g2) {
    e_.PrepareQuadBodeHTrGain(0.01f, 3.2f, g1, g2, -3.14f, 0.5f, 0.5f, 1);
  }
  TEcranOscillo e_;
};

TEST_F(QuadrantsGL, GainPhaseAndNyquistOnTenByEight) {
  Gain(-40, 10);
  e_.dimensionnementBodeGL(true, true, true, false, 1, 1, 1);
  // Nyquist takes two thirds of the height as its width, 5.293, leaving 9.94 - 5.293 - 0.04 =
  // 4.607 for gain and phase.
  EXPECT_NEAR(e_.larBodeGLNyq, 2.0f / 3.0f * 7.94f, 1e-4);
  EXPECT_NEAR(e_.hauBodeGLNyq, 7.94f, 1e-4);
  EXPECT_NEAR(e_.yBodeGLNyq1, -4.97f, 1e-4);  // at the right end of the area
  EXPECT_NEAR(e_.yBodeZGLGainPhase1, e_.yBodeGLNyq2 + 0.04f, 1e-4);
  EXPECT_NEAR(e_.larBodeZGLGainPhase, 9.94f - 2.0f / 3.0f * 7.94f - 0.04f, 1e-4);
  EXPECT_NEAR(e_.hauBodeGLGain, 3.95f, 1e-4);
  EXPECT_NEAR(e_.hauBodeGLPhase, 3.95f, 1e-4);
  EXPECT_NEAR(e_.zBodeGLGain2, 3.97f, 1e-4);
  EXPECT_NEAR(e_.zBodeGLPhase1, -3.97f, 1e-4);
  EXPECT_NEAR(e_.yOriBodeZGLdBTr, 4.97f - 0.6f, 1e-4);
  // The frequency scale spreads the decades over the inner width.
  EXPECT_NEAR(e_.echBodeZFreqLogGL * e_.nbDecadesBodeZ, e_.larBodeZGLGainPhase - 0.7f, 1e-3);
  // Scales put the range ends on the inner edges.
  EXPECT_NEAR(10 * e_.echBodeGLdB + e_.zOriBodeGLdB, e_.zBodeGLGain2 - 0.25f, 1e-4);
  EXPECT_NEAR(-40 * e_.echBodeGLdB + e_.zOriBodeGLdB, e_.zBodeGLGain1 + 0.4f, 1e-4);
  EXPECT_GT(e_.dggDiv, 0);
}

TEST_F(QuadrantsGL, AllFourDiagramsStackTwoSquaresAtTheRight) {
  Gain(-40, 10);
  e_.dimensionnementBodeGL(true, true, true, true, 1, 1, 1);
  EXPECT_NEAR(e_.larBodeGLNyq, 3.95f, 1e-4);
  EXPECT_NEAR(e_.hauBodeGLNyq, 3.95f, 1e-4);
  EXPECT_NEAR(e_.larBodeGLBlack, 3.95f, 1e-4);
  EXPECT_NEAR(e_.hauBodeGLBlack, 3.95f, 1e-4);
  EXPECT_NEAR(e_.zBodeGLNyq2, 3.97f, 1e-4);
  EXPECT_NEAR(e_.zBodeGLBlack1, -3.97f, 1e-4);
  EXPECT_NEAR(e_.yBodeGLBlack1, e_.yBodeGLNyq1, 1e-6);
  // The squares are as wide as half the height, so gain and phase get more room than beside a
  // single Nyquist diagram: 5.95 instead of 4.607.
  EXPECT_NEAR(e_.larBodeZGLGainPhase, 9.94f - 3.95f - 0.04f, 1e-4);
}

TEST_F(QuadrantsGL, OrthonormalNyquistShowsMoreOnTheWideAxis) {
  e_.prepareQuadBodeNyquist(-1, 1, -1, 1);
  e_.NyquistOrtho = true;
  e_.dimensionnementBodeGL(false, false, true, false, 1, 1, 1);
  EXPECT_NEAR(e_.larBodeGLNyq, 9.94f, 1e-4);
  EXPECT_FLOAT_EQ(e_.echBodeGLNyqReel, e_.echBodeGLNyqImag);
  // The height sets the common scale: 7.29 units for a range of 2 give 3.645. At that scale the
  // wider real axis has room beyond -1 to 1, so its displayed limits move outward while the
  // imaginary ones stay.
  EXPECT_NEAR(e_.echBodeGLNyqImag, (7.94f - 0.65f) / 2, 1e-4);
  EXPECT_LT(e_.ReNyqG1Ut, -1.2f);
  EXPECT_GT(e_.ReNyqG2Ut, 1.2f);
  EXPECT_NEAR(e_.ImagNyqG1Ut, -1, 1e-4);
  EXPECT_NEAR(e_.ImagNyqG2Ut, 1, 1e-4);
  // The flag acts at the next layout. The real axis then shows just the requested range, stretched
  // over the width, so its scale is the larger one.
  e_.NyquistOrtho = false;
  e_.dimensionnementBodeGL(false, false, true, false, 1, 1, 1);
  EXPECT_FLOAT_EQ(e_.ReNyqG1Ut, -1);
  EXPECT_GT(e_.echBodeGLNyqReel, e_.echBodeGLNyqImag);
}

TEST_F(QuadrantsGL, FrequencyTicksFollowTheGainRange) {
  Gain(-40, 10);
  e_.dimensionnementBodeGL(true, false, false, false, 1, 1, 1);
  EXPECT_FLOAT_EQ(e_.zSousGradGainV, e_.zOriBodeGLdB);  // the 0 dB line
  Gain(-40, -5);
  e_.dimensionnementBodeGL(true, false, false, false, 1, 1, 1);
  EXPECT_FLOAT_EQ(e_.zSousGradGainV, e_.zBodeGLGain2 - e_.mSupBodeGLGain);  // top inner edge
  // With 0 dB at the very end of the range, the 0 dB line and the top inner edge are the same
  // level.
  Gain(-20, 0);
  e_.dimensionnementBodeGL(true, false, false, false, 1, 1, 1);
  EXPECT_FLOAT_EQ(e_.zSousGradGainV, e_.zBodeGLGain2 - e_.mSupBodeGLGain);
  // Linear transmittance: the bottom inner edge.
  e_.dimensionnementBodeGL(true, false, false, false, 0, 1, 1);
  EXPECT_FLOAT_EQ(e_.zSousGradGainV, e_.zBodeGLGain1 + e_.mInfBodeGLGain);
}

TEST_F(QuadrantsGL, ImpedanceNyquistIsAWholeNumberOfUnitsWide) {
  e_.fraclpReZ = 0.4f;
  e_.fraclpImZ = 0.65f;
  e_.PrepareQuadZHorZ(-200, 1500, 1, 3.2f, -1.6f, 1.6f, 0.5f, 0);
  e_.prepareQuadZNyq(0, 1500, -800, 200);
  e_.dimensionnementZGL(true, true, true, true, true, 1, 0, 1);
  EXPECT_TRUE(e_.UnModeZZActif());
  // The width 5.293 is rounded to 5, so the left diagrams start at -4.97 + 5 + 0.04 = 0.07.
  EXPECT_FLOAT_EQ(e_.larZGLNyq, 5);  // Round(2/3 · 7.94)
  EXPECT_NEAR(e_.yBodeZGLGainPhase1, -4.97f + 5 + 0.04f, 1e-4);
  EXPECT_NEAR(e_.hauZGLZ, 3.95f, 1e-4);
  EXPECT_FLOAT_EQ(e_.yOriZGLZ, e_.yOriBodeZGLdBTr);
  EXPECT_FLOAT_EQ(e_.zSousGradZGLZV, e_.zOriZGLZLin);  // linear |Z|: the level of 0 ohm
  // The dash period is the full width over 120, about 0.083, and the dash is the share fraclpReZ
  // of it, about 0.033.
  EXPECT_NEAR(e_.ppReZGL, 9.94f / 120, 1e-6);
  EXPECT_NEAR(e_.lpReZGL, 9.94f / 120 * 0.4f, 1e-6);
  EXPECT_NEAR(e_.ppImZGL, 9.94f / 50, 1e-6);
  // Nyquist alone fills the whole width without rounding, and does not count as an active mode for
  // UnModeZZActif.
  e_.dimensionnementZGL(false, false, false, false, true, 1, 0, 1);
  EXPECT_FALSE(e_.UnModeZZActif());
  EXPECT_NEAR(e_.larZGLNyq, 9.94f, 1e-4);
}

// The impedance's |Z| and phase diagrams share the height as the Bode gain and phase do: the
// Bode share, whatever share the impedance ranges were given; half while no share is set.
TEST_F(QuadrantsGL, TheImpedanceHeightSplitIsTheBodeShare) {
  e_.PrepareQuadZHorZ(1, 1500, 0, 3.2f, -1.6f, 1.6f, 0.5f, 0);
  // The share 0.25 replaces the 0.5 given above: 7.9 * 0.25 = 1.975 for |Z| and 5.925 for the
  // phase.
  e_.PrepareQuadBodeHTrGain(0.01f, 3.2f, -3.14f, 0.5f, 0.25f, 1);
  e_.dimensionnementZGL(false, false, true, true, false, 1, 0, 1);
  EXPECT_NEAR(e_.hauZGLZ, 7.9f * 0.25f, 1e-4);
  EXPECT_NEAR(e_.hauZGLPhi, 7.9f * 0.75f, 1e-4);
  EXPECT_NEAR(e_.zZGLZ2, 3.97f, 1e-4);
  EXPECT_NEAR(e_.zZGLPhi2, e_.zZGLZ1 - 0.04f, 1e-4);
  // A new screen is needed, since the fixture's one has already received a Bode share. The 0.8
  // passed with the impedance ranges must have no effect.
  TEcranOscillo sansPart;
  sansPart.dimensionnementOX(8, 10, 40.0f, 40.0f);
  sansPart.PrepareQuadBodeZV(10, 100000);
  sansPart.PrepareQuadZHorZ(1, 1500, 0, 3.2f, -1.6f, 1.6f, 0.8f, 0);
  sansPart.dimensionnementZGL(false, false, true, true, false, 1, 0, 1);
  EXPECT_NEAR(sansPart.hauZGLZ, 7.9f * 0.5f, 1e-4);
}

}  // namespace
