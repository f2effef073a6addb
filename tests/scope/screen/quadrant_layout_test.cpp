// Spectrum, Bode and impedance geometry inside the grid rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "scope/screen/scope_screen.h"
#include "scope/screen/step_table.h"

namespace {

// The expected pitch 53.846 is 560 / 10.4: the 562 pixel grid less 2, shared by ten divisions and
// a 0.4 division graduation band. The band is round(0.4 * 53.846) = 22 pixels, and the linear
// spectrum splits it into 11 on each side. Curves have no such band, so their pitch is 560 / 10 =
// 56.
TEST(SpectreGeometrie, GridOf562Pixels) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.nbDivVO = 10;
  e.larGO = 562;
  e.hauGO = 562;
  e.dimensionnementSpectre();
  EXPECT_NEAR(e.mGauSpecSpecGLLin, 0.2f, 1e-6);
  EXPECT_NEAR(e.mDroSpecSpecGLLin, 0.2f, 1e-6);
  EXPECT_NEAR(e.dvSpecSpecGLLin, 0.96f, 1e-6);
  EXPECT_NEAR(e.ppdSPEC_HoriSPEC, 53.846f, 1e-3);
  EXPECT_FLOAT_EQ(e.ppdSPEC_VertSPEC, e.ppdSPEC_HoriSPEC);
  EXPECT_EQ(e.mGradSpec, 22);
  EXPECT_EQ(e.mGauSpecSpecLIN, 11);
  EXPECT_EQ(e.mDroSpecSpecLIN, 11);
  EXPECT_EQ(e.mGauSpecSpecLOG, 22);  // round(0.4 * 53.85)
  EXPECT_EQ(e.mGauSpecCourbes, 0);
  EXPECT_FLOAT_EQ(e.ppdSPEC_HoriCOURBE, 56.0f);
}

// The grid starts at (118, 19) and is 562 high. Taking off the 22 pixel band leaves 540; the
// spectrum gets 6 of 10 divisions, 324, and the curve gets what remains after a second band, 540 -
// 324 - 22 = 194. The curve's origin is its middle, 97 below the top. In GL units the same split
// reads 0.96 * 6 = 5.76 for the spectrum and 10 - 0.8 - 5.76 = 3.44 for the curve.
TEST(SpectreGeometrie, AreasOfTheScopeScreen) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.redimensionnementO(800, 600);
  e.setNbDiv_Spec(1, 10);
  EXPECT_EQ(e.nbDivSpec_vS, 6);
  EXPECT_EQ(e.mGradSpec, 22);
  EXPECT_EQ(e.hauGSpec, 540);
  EXPECT_EQ(e.hauGSpecs, 324);
  EXPECT_EQ(e.hauGSpecc, 194);
  EXPECT_EQ(e.xOriSpecSpecLIN, 118 + 11 + 1);
  EXPECT_EQ(e.xOriSpecSpecLOG, 118 + 22);
  EXPECT_EQ(e.xOriSpecCourbeX, 119);
  EXPECT_EQ(e.yOriSpecX, 559);
  EXPECT_EQ(e.yOriSpecS, 559);
  EXPECT_EQ(e.yOriSpecC, 19 + 97);
  EXPECT_FLOAT_EQ(e.ppdSPEC_VertCourbe, 97.0f);
  EXPECT_EQ(e.larGSpec, 539);
  EXPECT_EQ(e.x1eO_SpecSpecSC, 129);
  EXPECT_EQ(e.x2eO_SpecSpecSC, 129 + 539);
  EXPECT_EQ(e.y1eO_SpecSpecSC, 19);
  EXPECT_EQ(e.y2eO_SpecSpecSC, 559);
  EXPECT_EQ(e.y1eO_SpecSpec, 559 - 324);
  EXPECT_EQ(e.x1eO_SpecCourbe, 118);
  EXPECT_EQ(e.x2eO_SpecCourbe, 118 + 561 - 1);  // one pixel short on the screen
  EXPECT_EQ(e.y2eO_SpecCourbe, 19 + 194);
  // GL layout: 4 % graduation band, square divisions.
  EXPECT_NEAR(e.mGradSpecGL, 0.4f, 1e-6);
  EXPECT_NEAR(e.hauSpecSGL, 0.96f * 6, 1e-5);
  EXPECT_NEAR(e.hauSpecCGL, 10 - 0.8f - 0.96f * 6, 1e-5);
  EXPECT_NEAR(e.zOriSpecSpecGL, -4.6f, 1e-6);
  EXPECT_NEAR(e.ySPECFreq1GL, 4.6f - 9.6f, 1e-5);
  EXPECT_NEAR(e.ySPECFreq2GL, 4.6f, 1e-6);
}

TEST(SpectreGeometrie, PrintScreenFromPitch) {
  TEcranOscillo e;
  e.dimensionnementSpectreGL(1);
  // The height has to be set before the next call, which reads it for the bezel and then replaces
  // it with 500 + 2 * 17 = 534.
  e.hauTO = 600;  // the bezel comes from the current height: 17
  e.dimensionnementSpectreOX(10, 10, 50.0f, 50.0f);
  EXPECT_EQ(e.mGauO, 17);
  EXPECT_NEAR(e.ppdSPEC_HoriSPEC, 500 / 10.4f, 1e-4);
  // 500 / 10.4 * 10 = 480.77 rounds to 481, and the remaining 19 pixels form the graduation band,
  // split unevenly as 9 on the left and 10 on the right.
  EXPECT_EQ(e.larGSpec, 481);
  EXPECT_EQ(e.hauGSpec, 481);
  EXPECT_EQ(e.mGradSpec, 19);
  EXPECT_EQ(e.larGO, 500);
  EXPECT_EQ(e.hauGO, 500);
  EXPECT_EQ(e.hauTO, 534);
  EXPECT_EQ(e.larTO, 534);
  EXPECT_EQ(e.mInfSpec, 19);
  EXPECT_EQ(e.mGauSpecSpecLIN, 9);
  EXPECT_EQ(e.mDroSpecSpecLIN, 10);
  EXPECT_EQ(e.xOriSpecSpecLIN, 17 + 9);  // no extra pixel here
  EXPECT_EQ(e.xOriSpecCourbeX, 17);
  EXPECT_EQ(e.x2eO_SpecCourbe, 17 + 500);
  EXPECT_EQ(e.xOriXYO, 17 + 250);
}

// Bode quadrants on the 800 x 600 screen (grid 563 x 562 at 118, 19): the quadrant area is
// 559 x 558 from x 120 to 679 and y 21 to 579, gaps of 2 pixels.
class BodeEcran : public ::testing::Test {
 protected:
  // The screen is sized first, then the ranges are given: two decades of frequency, 40 dB of gain,
  // transmittance 0 to 1, phase -3.2 to 0 rad, and a Nyquist plane twice as wide as it is high.
  // Later expectations divide pixels by these spans, so changing one here changes many numbers
  // below.
  void SetUp() override {
    e.nbDivHO = 10;
    e.codivE = 1;
    e.coPhaseE = 1;
    e.redimensionnementO(800, 600);
    e.PrepareQuadBodeZV(100, 10000);
    e.gg1 = -40;
    e.gg2 = 0;
    e.Trg1 = 0;
    e.Trg2 = 1;
    e.phaseG1 = -3.2f;
    e.phaseG2 = 0;
    e.prepareQuadBodeNyquist(-2, 2, -1, 1);
  }
  TEcranOscillo e;
};

struct Disposition {
  const char* nom;
  bool gain, phase, nyq, black;
  int larCol, xeCol2;            // -1: no frequency column
  int nyq1, nyq2, nyqH1, nyqH2;  // Nyquist edges, -1: not shown
  int bl1, bl2, blH1, blH2;      // Black edges
};
class BodeDispositions : public BodeEcran, public ::testing::WithParamInterface<Disposition> {};

// The quadrant area must be the same whatever is shown. A first edge or column width of -1 in the
// case skips the checks of that diagram, so its other fields in the row are only fillers.
TEST_P(BodeDispositions, DiagramsShareTheQuadrantArea) {
  const Disposition& d = GetParam();
  e.dimensionnementBode(d.gain, d.phase, d.nyq, d.black, 1, 1);
  EXPECT_EQ(e.larGBodeZ, 559);
  EXPECT_EQ(e.hauGBodeZ, 558);
  EXPECT_EQ(e.xOriBodeZ, 120);
  EXPECT_EQ(e.yOriBodeZ, 579);
  if (d.larCol >= 0) {
    EXPECT_EQ(e.larBodeGainPhaseZ, d.larCol);
    EXPECT_EQ(e.xeBodeGainPhaseZ1, 120);
    EXPECT_EQ(e.xeBodeGainPhaseZ2, d.xeCol2);
    EXPECT_EQ(e.xOriBodeDbTrZ, 120 + 39);
    EXPECT_EQ(e.xOriBodePhase, 120 + 39);
    // The range from 100 to 10000 is two decades, so the width inside the margins of 39 and 6 is
    // halved: for a 559 pixel column, 514 / 2 = 257 pixels per decade.
    EXPECT_FLOAT_EQ(e.echBodeZFreqLog, (d.larCol - 39 - 6) / 2.0f);
  }
  if (d.nyq1 >= 0) {
    EXPECT_EQ(e.xeBodeNyq1, d.nyq1);
    EXPECT_EQ(e.xeBodeNyq2, d.nyq2);
    EXPECT_EQ(e.yeBodeNyq1, d.nyqH1);
    EXPECT_EQ(e.yeBodeNyq2, d.nyqH2);
    EXPECT_EQ(e.larBodeNyq, d.nyq2 - d.nyq1);
    EXPECT_EQ(e.hauBodeNyq, d.nyqH2 - d.nyqH1);
  }
  if (d.bl1 >= 0) {
    EXPECT_EQ(e.xeBodeBlack1, d.bl1);
    EXPECT_EQ(e.xeBodeBlack2, d.bl2);
    EXPECT_EQ(e.yeBodeBlack1, d.blH1);
    EXPECT_EQ(e.yeBodeBlack2, d.blH2);
    EXPECT_EQ(e.larBodeBlack, d.bl2 - d.bl1);
    EXPECT_EQ(e.hauBodeBlack, d.blH2 - d.blH1);
  }
}

// Widths and gaps must add up to the area. For NB, 278 + 2 + 279 = 559; for FN, 185 + 2 + 372 =
// 559; for FNB, 280 + 2 + 277 = 559 across, while Nyquist above Black gives 277 + 2 + 279 = 558
// down. The last diagram takes the pixels lost to truncation, so both outer edges stay exact.
INSTANTIATE_TEST_SUITE_P(
    Lignes, BodeDispositions,
    ::testing::Values(
        Disposition{"F", true, true, false, false, 559, 679, -1, 0, 0, 0, -1, 0, 0, 0},
        Disposition{"N", false, false, true, false, -1, 0, 120, 679, 21, 579, -1, 0, 0, 0},
        Disposition{"B", false, false, false, true, -1, 0, -1, 0, 0, 0, 120, 679, 21, 579},
        Disposition{"NB", false, false, true, true, -1, 0, 120, 398, 21, 579, 400, 679, 21, 579},
        Disposition{"FN", true, false, true, false, 185, 305, 307, 679, 21, 579, -1, 0, 0, 0},
        Disposition{"FB", false, true, false, true, 185, 305, -1, 0, 0, 0, 307, 679, 21, 579},
        Disposition{"FNB", true, true, true, true, 280, 400, 402, 679, 21, 298, 402, 679, 300,
                    579}),
    [](const auto& info) { return std::string(info.param.nom); });

// The gap of 2.248 is 0.04 * 56.2, and phase takes what truncation leaves: 558 - 277 - 2 = 279.
// Each scale uses the height less margins 17 and 22 and one more pixel: 277 - 40 = 237 and 279 -
// 40 = 239. Gain and phase both end at 0, so their origins lie at the top inner edge, while
// transmittance starts at 0 and has its origin 237 pixels lower.
TEST_F(BodeEcran, GainAndPhaseStacked) {
  e.dimensionnementBode(true, true, false, false, 1, 1);
  EXPECT_EQ(e.mGauBodeGain, 39);
  EXPECT_EQ(e.mDroBodeGain, 6);
  EXPECT_EQ(e.mSupBodeGain, 17);
  EXPECT_EQ(e.mInfBodeGain, 22);
  EXPECT_EQ(e.hauBodeGain, 277);  // trunc((558 - 2.248) / 2)
  EXPECT_EQ(e.yeBodeGain1, 21);
  EXPECT_EQ(e.yeBodeGain2, 298);
  EXPECT_EQ(e.hauBodePhase, 279);
  EXPECT_EQ(e.yeBodePhase1, 300);
  EXPECT_EQ(e.yeBodePhase2, 579);
  EXPECT_FLOAT_EQ(e.echBodedB, 237.0f / 40);
  EXPECT_EQ(e.yOriBodeGaindb, 21 + 17);
  EXPECT_FLOAT_EQ(e.echBodePhase, 239.0f / 3.2f);
  EXPECT_EQ(e.yOriBodePhase, 300 + 17);
  EXPECT_FLOAT_EQ(e.echBodeTr, 237.0f);
  EXPECT_EQ(e.yOriBodeGainTr, 237 + 38);
  EXPECT_FLOAT_EQ(e.dggDiv_, 10);
  EXPECT_FLOAT_EQ(e.dgg, 40);
}

TEST_F(BodeEcran, GainAloneTakesTheFullHeight) {
  e.dimensionnementBode(true, false, false, false, 1, 1);
  EXPECT_EQ(e.hauBodeGain, 558);
  EXPECT_EQ(e.yeBodeGain1, 21);
  EXPECT_EQ(e.yeBodeGain2, 579);
}

// The Nyquist layout comes first so that xeBodeNyq1 holds a real edge; the call with all four
// flags off must then leave it alone.
TEST_F(BodeEcran, NothingShownChangesNoDiagram) {
  e.dimensionnementBode(false, false, true, false, 1, 1);
  const int nyq1 = e.xeBodeNyq1;
  e.dimensionnementBode(false, false, false, false, 1, 1);
  EXPECT_EQ(e.xeBodeNyq1, nyq1);
}

struct LigneGain {
  float g1, g2, valeur;  // the line carries the graduations at this gain
};
class BodeLigneGain : public BodeEcran, public ::testing::WithParamInterface<LigneGain> {};

// The line sits at zero gain when the range contains it, otherwise at the end nearest zero: -10
// for -40 to -10, and 3 for 3 to 20. Pixel rows grow downward, hence the subtraction from the zero
// row.
TEST_P(BodeLigneGain, FrequencyGraduationLine) {
  e.gg1 = GetParam().g1;
  e.gg2 = GetParam().g2;
  e.dimensionnementBode(true, false, false, false, 1, 1);
  EXPECT_EQ(e.ySousGradGainV, e.yOriBodeGaindb - std::lround(GetParam().valeur * e.echBodedB));
}

INSTANTIATE_TEST_SUITE_P(Gammes, BodeLigneGain,
                         ::testing::Values(LigneGain{-40, -10, -10}, LigneGain{-5, 5, 0},
                                           LigneGain{0, 20, 0}, LigneGain{-40, 0, 0},
                                           LigneGain{3, 20, 3}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// States the same rule in screen terms: with -10 as the high end, the line falls on row 21 + 17 =
// 38, not on the row of 0 dB, which would lie above the diagram.
TEST_F(BodeEcran, BelowZeroTheLineIsTheTopInnerEdge) {
  e.gg1 = -40;
  e.gg2 = -10;
  e.dimensionnementBode(true, false, false, false, 1, 1);
  EXPECT_EQ(e.ySousGradGainV, e.yeBodeGain1 + e.mSupBodeGain);
}

// With equal scales on both axes the smaller one, 128.25, wins. The used ranges are then read back
// from the pixels available: 256 + 258 = 514 across and 259 + 260 = 519 down, so the imaginary
// range grows from 1 to about 2.02. The real range also shifts slightly because the origin is
// rounded to a whole pixel.
TEST_F(BodeEcran, OrthonormalNyquistWidensTheUsedRanges) {
  e.dimensionnementBode(false, false, true, false, 1, 1);
  EXPECT_EQ(e.mGauBodeNyq, 39);
  // Imaginary (558 - 17 - 22 - 1) / 2 = 259, real (559 - 39 - 6 - 1) / 4 = 128.25.
  EXPECT_FLOAT_EQ(e.echBodeNyqReel, 128.25f);
  EXPECT_FLOAT_EQ(e.echBodeNyqImag, 128.25f);
  EXPECT_EQ(e.xOriBodeNyq, 120 + 39 + 256);  // round(-256.5) = -256
  EXPECT_EQ(e.yOriBodeNyq, 259 + 21 + 17);
  EXPECT_NEAR(e.ReNyqG1Ut, -256 / 128.25, 1e-5);
  EXPECT_NEAR(e.ReNyqG2Ut, 258 / 128.25, 1e-5);
  EXPECT_NEAR(e.ImagNyqG2Ut, 259 / 128.25, 1e-5);
  EXPECT_NEAR(e.ImagNyqG1Ut, -260 / 128.25, 1e-5);
  EXPECT_FLOAT_EQ(e.dImagNyqDiv, 0.5f);
  EXPECT_EQ(e.xSousGradNyqIm, e.xOriBodeNyq);
  EXPECT_EQ(e.ySousGradNyqRe, e.yOriBodeNyq);

  // Without the equal scale constraint each axis fills its own side, 518 / 2 = 259 pixels per
  // imaginary unit, and the used ranges are exactly the requested ones.
  e.NyquistOrtho = false;
  e.dimensionnementBode(false, false, true, false, 1, 1);
  EXPECT_FLOAT_EQ(e.echBodeNyqImag, 259.0f);
  EXPECT_FLOAT_EQ(e.ReNyqG1Ut, -2);
  EXPECT_FLOAT_EQ(e.ImagNyqG2Ut, 1);
}

// When zero is outside a range, or just at its end, the graduation line goes to the inner edge
// nearest zero. The layout is run again after each range change, before the edges are read.
TEST_F(BodeEcran, NyquistLinesAtTheInnerEdgesWhenTheRangeIsOnOneSide) {
  e.NyquistOrtho = false;
  e.prepareQuadBodeNyquist(0.5f, 3, -2, -0.5f);
  e.dimensionnementBode(false, false, true, false, 1, 1);
  EXPECT_EQ(e.xSousGradNyqIm, e.xeBodeNyq1 + e.mGauBodeNyq);  // both positive: left
  EXPECT_EQ(e.ySousGradNyqRe, e.yeBodeNyq1 + e.mSupBodeNyq);  // both negative: top
  e.prepareQuadBodeNyquist(-3, 0, 0, 2);
  e.dimensionnementBode(false, false, true, false, 1, 1);
  EXPECT_EQ(e.xSousGradNyqIm, e.xeBodeNyq2 - e.mDroBodeNyq);  // high at zero: right
  EXPECT_EQ(e.ySousGradNyqRe, e.yeBodeNyq2 - e.mInfBodeNyq);  // low at zero: bottom
}

// dPhase is in the displayed unit, so 3.2 rad reads about 183.3 once the factor is 180 / pi, while
// dPhaseDiv stays in radians. The two must not be mixed without applying coPhaseE.
TEST_F(BodeEcran, PhaseStepUsesThePhaseFactorTwice) {
  e.dimensionnementBode(false, true, false, false, 1, 1);
  EXPECT_FLOAT_EQ(e.dPhaseDiv, 0.2f);  // radians
  e.coPhaseE = static_cast<float>(180 / std::numbers::pi);
  e.sUPhaseE = QStringLiteral("°");
  e.dimensionnementBode(false, true, false, false, 1, 1);
  EXPECT_NEAR(e.dPhase, 3.2 * 180 / std::numbers::pi, 1e-3);
  // The guess d / 20 is multiplied by the factor once more: the search runs to 50 degrees,
  // stored in radians.
  EXPECT_NEAR(e.dPhaseDiv * e.coPhaseE, 50, 1e-4);
}

struct PasCase {
  const char* nom;
  double span, echelle, codiv, k, ppd, guess, pas;
};
class PasGraduation : public ::testing::TestWithParam<PasCase> {};

// In the ordinary cases the expected step is the first of the 1-2-5 series that spans at least k *
// ppd pixels. For "decibels", 0.9 * 40 = 36 pixels at 200 per unit needs 0.18, giving 0.2; a
// factor of 0.4 needs 0.08, giving 0.1, and codiv 2 doubles that need to 0.16, giving 0.2. The
// search must also end when nothing fits: a huge span yields 1e7, and NaN or an empty span yields
// 0.0005.
TEST_P(PasGraduation, FirstEntryThatStopsTheSearch) {
  const PasCase& c = GetParam();
  EXPECT_DOUBLE_EQ(PasGraduationAxe(c.span, c.echelle, c.codiv, c.k, c.ppd, c.guess), c.pas);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PasGraduation,
    ::testing::Values(PasCase{"decibels", 1, 200, 1, 0.9, 40, 0.05, 0.2},
                      PasCase{"transmittance", 1, 200, 1, 0.4, 40, 0.05, 0.1},
                      PasCase{"smallerWindow", 1, 200, 2, 0.4, 40, 0.05, 0.2},
                      PasCase{"gain40dB", 40, 5.925, 1, 0.9, 56.2, 2, 10},
                      PasCase{"beyondTheTable", 1e9, 1e-6, 1, 0.9, 40, 5e7, 1e7},
                      PasCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 1, 1, 0.9, 40,
                              1, 0.0005},
                      PasCase{"emptySpan", 0, 0, 1, 0.9, 40, 0, 0.0005}),
    [](const auto& info) { return std::string(info.param.nom); });

// The first layout supplies a valid scale, which must survive when both gain ends become -6 and
// the span is zero. The phase ends are NaN, which compares unequal even to itself, so a plain test
// for equal ends would not catch them; the results still have to be finite.
TEST_F(BodeEcran, EqualRangeEndsKeepAFiniteScale) {
  e.dimensionnementBode(true, true, true, true, 1, 1);
  const float ech = e.echBodedB;
  e.gg1 = e.gg2 = -6;
  e.phaseG1 = e.phaseG2 = std::numeric_limits<float>::quiet_NaN();
  e.dimensionnementBode(true, true, true, true, 1, 1);
  EXPECT_FLOAT_EQ(e.echBodedB, ech);
  EXPECT_TRUE(std::isfinite(e.echBodePhase));
  EXPECT_TRUE(std::isfinite(e.echBodeBlackPhase));
  EXPECT_TRUE(std::isfinite(e.dgBlackDiv));
}

// Impedance quadrants on the same screen.
class ZEcran : public BodeEcran {
 protected:
  // The base SetUp has to be called by hand because this override replaces it; it sizes the screen
  // whose quadrant area the impedance cases share.
  void SetUp() override {
    BodeEcran::SetUp();
    e.fraclpReZ = 0.4f;
    e.fraclpImZ = 0.65f;
    e.PrepareQuadZHorZ(-500, 1500, 0, 3.2f, -1.6f, 1.6f, 0.5f, 0);
    e.prepareQuadZNyq(0, 1000, -800, 200);
  }
};

struct DispositionZ {
  const char* nom;
  bool re, im, mod, phi, nyq;
  int larCol;          // -1: no frequency column
  int hauZZ, hauZPhi;  // -1: not checked
  int nyq1, nyq2;      // Nyquist edges, -1: not checked
};
class ZDispositions : public ZEcran, public ::testing::WithParamInterface<DispositionZ> {};

// As in the Bode cases, -1 leaves a group unchecked, but here each height has its own marker
// because the value and phase diagrams can appear separately.
TEST_P(ZDispositions, DiagramsShareTheQuadrantArea) {
  const DispositionZ& d = GetParam();
  e.dimensionnementZ(d.re, d.im, d.mod, d.phi, d.nyq, 1, 0);
  if (d.larCol >= 0) {
    EXPECT_EQ(e.larBodeGainPhaseZ, d.larCol);
    EXPECT_EQ(e.xeBodeGainPhaseZ1, 120);
    EXPECT_EQ(e.xeBodeGainPhaseZ2, 120 + d.larCol);
    EXPECT_EQ(e.xOriZZ, 120 + 41);
    EXPECT_EQ(e.xOriZPhi, 120 + 41);
    EXPECT_EQ(e.xOriBodeDbTrZ, 120 + 41);
    EXPECT_EQ(e.mGauBodeGain, 41);  // the frequency labels read the value diagram's margins
  }
  if (d.hauZZ >= 0) {
    EXPECT_EQ(e.hauZZ, d.hauZZ);
  }
  if (d.hauZPhi >= 0) {
    EXPECT_EQ(e.hauZPhi, d.hauZPhi);
  }
  if (d.nyq1 >= 0) {
    EXPECT_EQ(e.xeZNyq1, d.nyq1);
    EXPECT_EQ(e.xeZNyq2, d.nyq2);
    EXPECT_EQ(e.larZNyq, d.nyq2 - d.nyq1);
  }
}

// Unlike the Bode layout, a frequency column without Nyquist gives up the gap as well: 559 - 2 =
// 557. Stacked heights split as 277 + 2 + 279 = 558, and a lone diagram gets the full 558. With no
// flag set, the Nyquist edges are still expected to cover the whole area, 120 to 679.
INSTANTIATE_TEST_SUITE_P(
    Lignes, ZDispositions,
    ::testing::Values(
        DispositionZ{"modulusOnly", false, false, true, false, false, 557, 558, -1, -1, -1},
        DispositionZ{"phaseOnly", false, false, false, true, false, 557, -1, 558, -1, -1},
        DispositionZ{"realAndPhase", true, false, false, true, false, 557, 277, 279, -1, -1},
        DispositionZ{"valuesPhaseNyquist", true, true, true, true, true, 185, 277, 279, 307, 679},
        DispositionZ{"imaginaryNyquist", false, true, false, false, true, 185, 558, -1, 307, 679},
        DispositionZ{"nyquistOnly", false, false, false, false, true, -1, -1, -1, 120, 679},
        DispositionZ{"nothing", false, false, false, false, false, -1, -1, -1, 120, 679}),
    [](const auto& info) { return std::string(info.param.nom); });

// The value diagram is 277 high, leaving 277 - 17 - 22 - 1 = 237 pixels for -500 to 1500. Zero is
// therefore round(237 / 2000 * 1500) = 178 pixels below the top inner edge, on row 216.
TEST_F(ZEcran, MarginsScalesAndLegendSpacing) {
  e.dimensionnementZ(true, true, true, true, true, 1, 0);
  EXPECT_EQ(e.mGauZZ, 41);
  EXPECT_EQ(e.mDroZZ, 6);
  EXPECT_EQ(e.mSupZZ, 17);
  EXPECT_EQ(e.mInfZZ, 22);
  EXPECT_EQ(e.mGauZNyq, 45);
  EXPECT_EQ(e.mSupZNyq, 17);
  EXPECT_FLOAT_EQ(e.Z1Ut, -500);
  EXPECT_FLOAT_EQ(e.echZZLin, 237.0f / 2000);
  EXPECT_EQ(e.yOriZZLin, std::lround(237.0 / 2000 * 1500) + 21 + 17);
  EXPECT_EQ(e.ySousGradZZV, e.yOriZZLin);  // linear scale
  EXPECT_FLOAT_EQ(e.echZPhi, 239.0f / 3.2f);
  EXPECT_EQ(e.ySousGradZPhiV, e.yOriZPhi);  // straddles zero
  EXPECT_FLOAT_EQ(e.ppReZe, 559.0f / 120);
  EXPECT_FLOAT_EQ(e.lpReZe, 559.0f / 120 * 0.4f);
  EXPECT_FLOAT_EQ(e.ppImZe, 559.0f / 50);
  EXPECT_FLOAT_EQ(e.lpImZe, 559.0f / 50 * 0.65f);
  // Not orthonormal: the used ranges are the requested ones; guesses are d / 10.
  EXPECT_FLOAT_EQ(e.ReNyqZ2Ut, 1000);
  EXPECT_FLOAT_EQ(e.ImNyqZ1Ut, -800);
  EXPECT_FLOAT_EQ(e.dZReNyqDiv, 200);
  EXPECT_FLOAT_EQ(e.dZImNyqDiv, 100);
  EXPECT_EQ(e.xSousGradZNyqIm, e.xOriZNyq);  // low end at zero
}

// The requested logarithms end at -0.5, but the used range is widened up to 0, so the graduation
// line coincides with the logarithmic origin.
TEST_F(ZEcran, LogarithmicValueLine) {
  e.PrepareQuadZHorZ(10, 1e6f, -2.5f, -0.5f, -1.6f, 1.6f, 0.5f, 1);  // log range below zero
  e.dimensionnementZ(false, false, true, false, false, 1, 1);
  EXPECT_FLOAT_EQ(e.LogZ2Ut, 0);
  EXPECT_EQ(e.ySousGradZZV, e.yOriZZLog);  // high end at zero
  EXPECT_FLOAT_EQ(e.dLogZUtDiv, 0.2f);
}

}  // namespace
