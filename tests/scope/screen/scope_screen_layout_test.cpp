// Layout of the scope screen: construction, sweep/XY geometry, print screens, the OpenGL frame
// and the guards against unusable sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scope/screen/scope_screen.h"

namespace {

// The bezel bands add up to its width, 3 + 4 + 7 = 14, and each margin is that width plus 2. There
// is no clip region until a layout has run, so callers must test rgnEcran before using it.
TEST(EcranConstruction, DefaultsOfANewScreen) {
  const TEcranOscillo e;
  EXPECT_EQ(e.eBordO, 14);
  EXPECT_EQ(e.eBordOe, 3);
  EXPECT_EQ(e.eBordOr, 4);
  EXPECT_EQ(e.eBordOi, 7);
  EXPECT_EQ(e.mGauO, 16);
  EXPECT_EQ(e.mSupO, 16);
  EXPECT_EQ(e.mDroO, 16);
  EXPECT_EQ(e.mInfO, 16);
  EXPECT_EQ(e.nbDivVO, 10);
  EXPECT_EQ(e.nbDivSpec_v, 10);
  EXPECT_EQ(e.indexNbDivV_BalXY, 1);
  EXPECT_EQ(e.indexNbDivV_Spec, 1);
  EXPECT_EQ(e.ZoomIndexO, 100);
  EXPECT_FLOAT_EQ(e.zoomO, 1.0f);
  EXPECT_FALSE(e.rgnEcran.has_value());
  EXPECT_EQ(e.bd, 1);
  EXPECT_EQ(e.modeGeneralE, mgBalayage);
  EXPECT_EQ(e.clEcranOGL, 0x025A3C16);
  EXPECT_EQ(e.clEcranO, 0x006E583B);
  EXPECT_EQ(e.clQuadO, 0x808080);
  EXPECT_EQ(e.clBordOClair, 0xFFFFFF);
  EXPECT_EQ(e.clBordOmoyen, 0x02AAAAAA);
  EXPECT_EQ(e.clBordOFonce, 0x02404040);
  EXPECT_TRUE(e.modeGainE);
  EXPECT_FALSE(e.modePhaseE || e.modeNyquistE || e.modeBlackE);
  EXPECT_FLOAT_EQ(e.espaDiag, 0.04f);
  EXPECT_TRUE(e.NyquistOrtho);
  EXPECT_FALSE(e.NyquistZOrtho);
  EXPECT_EQ(e.fontEcran.Name, QStringLiteral("MS Sans Serif (Latin)"));
  EXPECT_EQ(e.fontEcran.Size(), 8);
}

TEST(EcranConstruction, MaterialsOfTheScreen) {
  const TEcranOscillo e;
  // The background takes the OpenGL screen colour (red 0x16, green 0x3C, blue 0x5A).
  EXPECT_FLOAT_EQ(e.materiauFondEcran.ClDiffuse.r, 0x16 / 255.0f);
  EXPECT_FLOAT_EQ(e.materiauFondEcran.ClDiffuse.v, 0x3C / 255.0f);
  EXPECT_FLOAT_EQ(e.materiauFondEcran.ClDiffuse.b, 0x5A / 255.0f);
  EXPECT_FLOAT_EQ(e.materiauFondEcran.ClSpeculaire.b, 0x5A / 255.0f);
  EXPECT_FLOAT_EQ(e.materiauFondEcran.ClAmbiante.a, 1.0f);
  EXPECT_FLOAT_EQ(e.materiauFondEcran.Brillance, 4.0f);
  EXPECT_FLOAT_EQ(e.materiauBordEcran.ClAmbiante.r, 0.15f);
  EXPECT_FLOAT_EQ(e.materiauBordEcran.ClDiffuse.v, 0.59f);
  EXPECT_FLOAT_EQ(e.materiauBordEcran.ClSpeculaire.b, 0.95f);
  EXPECT_FLOAT_EQ(e.materiauBordEcran.Brillance, 0.9f);
  EXPECT_FLOAT_EQ(e.materiauContourEcran.ClDiffuse.r, 0.0f);
  EXPECT_FLOAT_EQ(e.materiauContourEcran.Brillance, 0.0f);
  EXPECT_FLOAT_EQ(e.materiauGrad.ClAmbiante.a, 0.0f);
  EXPECT_FLOAT_EQ(e.materiauGrad.ClDiffuse.r, 0.25f);
  EXPECT_FLOAT_EQ(e.materiauGradPi.ClSpeculaire.v, 0.35f);
  EXPECT_FLOAT_EQ(e.materiauGradPi.Brillance, 2.0f);
  EXPECT_FLOAT_EQ(e.materiauGrad.ClEmission.a, 0.0f);
}

// 800 x 600 with 10 by 10 divisions.
class Ecran800x600 : public ::testing::Test {
 protected:
  // The division count has to be set before the layout, which derives the pitch and the grid width
  // from it.
  void SetUp() override {
    e.nbDivHO = 10;
    e.redimensionnementO(800, 600);
  }
  TEcranOscillo e;
};

// The height decides here: 600 - 2 * 19 = 562 pixels over ten divisions gives a pitch of 56.2, and
// the same pitch is used across. The grid is 563 wide, one more than 10 * 56.2, and the 237 pixels
// left are split as 118 and 119, so that margins and grid add up to exactly 800.
TEST_F(Ecran800x600, SquareDivisionsCentredHorizontally) {
  EXPECT_EQ(e.larTO, 800);
  EXPECT_EQ(e.hauTO, 600);
  EXPECT_EQ(e.eBordO, 17);
  EXPECT_EQ(e.mSupO, 19);
  EXPECT_EQ(e.mInfO, 19);
  EXPECT_EQ(e.hauGO, 562);
  EXPECT_FLOAT_EQ(e.ppdOv, 56.2f);
  EXPECT_FLOAT_EQ(e.ppdOh, 56.2f);
  EXPECT_EQ(e.larGO, 563);
  EXPECT_EQ(e.mGauO, 118);
  EXPECT_EQ(e.mDroO, 119);
  // Origins and grid rectangle.
  EXPECT_EQ(e.xOriO, 118);
  EXPECT_EQ(e.xOriXYO, 118 + 281);
  EXPECT_EQ(e.yOriO, 300);
  EXPECT_EQ(e.x1eO_, 118);
  EXPECT_EQ(e.x2eO_, 681);
  EXPECT_EQ(e.y1eO_, 19);
  EXPECT_EQ(e.y2eO_, 581);
  ASSERT_TRUE(e.rgnEcran.has_value());
  // A QRect built from two points includes the second one, so this region is 564 by 563 pixels,
  // one more each way than larGO and hauGO.
  EXPECT_EQ(e.rgnEcran->boundingRect(), QRect(QPoint(118, 19), QPoint(681, 581)));
}

TEST_F(Ecran800x600, BezelBandsFollowTheHeight) {
  // 17 pixels: outer round(85/14) = 6, middle round(68/14) = 5, inner the rest.
  EXPECT_EQ(e.eBordOe, 6);
  EXPECT_EQ(e.eBordOr, 5);
  EXPECT_EQ(e.eBordOi, 6);
}

// The canvas offset moves the region when the layout runs again: 118 + 10 = 128 and 19 + 20 = 39
// for the first corner, with the size unchanged.
TEST_F(Ecran800x600, RegionFollowsTheCanvasOffset) {
  e.posXO = 10;
  e.posYO = 20;
  e.redimensionnementO(800, 600);
  EXPECT_EQ(e.rgnEcran->boundingRect(), QRect(QPoint(128, 39), QPoint(691, 601)));
}

// Twenty divisions at the height's pitch would need 20 * 56.2 = 1124 pixels, more than the width
// has, so the width sets the pitch: (800 - 2 * 14) / 20 = 38.6. The grid is then 386 high and
// centred, with (600 - 386) / 2 = 107 above and below.
TEST_F(Ecran800x600, WideDivisionCountTakesTheWidthBranch) {
  e.nbDivHO = 20;
  e.redimensionnementO(800, 600);
  // The grid fills the width less margins of the bezel computed from the grid height.
  EXPECT_EQ(e.eBordO, 12);  // round(0.32 * 381 / 10)
  EXPECT_EQ(e.mGauO, 14);
  EXPECT_EQ(e.larGO, 772);
  EXPECT_EQ(e.mDroO, 14);
  EXPECT_FLOAT_EQ(e.ppdOh, 38.6f);
  EXPECT_FLOAT_EQ(e.ppdOv, 38.6f);
  EXPECT_EQ(e.hauGO, 386);
  EXPECT_EQ(e.mSupO, 107);
  EXPECT_EQ(e.mInfO, 107);
  EXPECT_EQ(e.y1eO_, 107);
  EXPECT_EQ(e.y2eO_, 493);
}

// With four integers this overload stores the total size and the two division choices but leaves
// grid and margins as they were. Until a real layout runs, larTO and larGO therefore describe
// different sizes. Choices outside 0 to 3 are brought to the nearest end.
TEST_F(Ecran800x600, SettingTheDivisionChoicesRecomputesNothing) {
  const int larGO = e.larGO;
  const int mGauO = e.mGauO;
  e.dimensionnementOX(1000, 700, 3, 0);
  EXPECT_EQ(e.larTO, 1000);
  EXPECT_EQ(e.hauTO, 700);
  EXPECT_EQ(e.nbDivVO, 20);
  EXPECT_EQ(e.nbDivSpec_v, 8);
  EXPECT_EQ(e.larGO, larGO);
  EXPECT_EQ(e.mGauO, mGauO);
  e.dimensionnementOX(1000, 700, 9, -4);  // clamped
  EXPECT_EQ(e.indexNbDivV_BalXY, 3);
  EXPECT_EQ(e.indexNbDivV_Spec, 0);
}

// The available width is 800 - 2 * 19 = 762. Twelve divisions of 56.2 give 674.4, cut to 674
// pixels, so the horizontal pitch is recomputed from the whole width and is slightly smaller than
// the vertical one.
TEST_F(Ecran800x600, TwelveDivisionsFitAcrossTenHigh) {
  e.setNbDivVert_BalXY(1);
  EXPECT_EQ(e.nbDivVO, 10);
  EXPECT_EQ(e.hauGO, 562);
  EXPECT_EQ(e.nbDivHO, 12);  // trunc(762 / 56.2) = 13, made even
  EXPECT_EQ(e.larGO, 674);
  EXPECT_FLOAT_EQ(e.ppdOh, 674.0f / 12);
  EXPECT_FLOAT_EQ(e.ppdOv, 56.2f);
  EXPECT_EQ(e.mGauO, 63);
  EXPECT_EQ(e.mDroO, 63);
  EXPECT_EQ(e.xOriXYO, 63 + 337);
  EXPECT_EQ(e.nbDivSpec_h, 12);
  EXPECT_EQ(e.nbDivSpec_vS, 6);
  EXPECT_EQ(e.nbDivSpec_vC, 2);
}

struct DivCase {
  int index;
  int nbDivVO;
};
class EcranDivisionsVerticales : public ::testing::TestWithParam<DivCase> {};

// The choices 0 to 3 stand for 8, 10, 16 and 20 divisions, and anything outside is clamped. An
// even horizontal count keeps the centre on a division line. The three sizes cover a normal, a
// narrow and a very flat screen, and the width bound allows one extra pixel for rounding.
TEST_P(EcranDivisionsVerticales, IndexClampedAndHorizontalCountEven) {
  for (const auto& [lar, hau] : {std::pair{800, 600}, std::pair{333, 500}, std::pair{1920, 300}}) {
    TEcranOscillo e;
    e.nbDivHO = 10;
    e.redimensionnementO(lar, hau);
    e.setNbDivVert_BalXY(GetParam().index);
    EXPECT_EQ(e.nbDivVO, GetParam().nbDivVO);
    EXPECT_EQ(e.nbDivHO % 2, 0) << lar << "x" << hau;
    EXPECT_GE(e.nbDivHO, 2);
    EXPECT_LE(e.larGO, e.larTO - 2 * (e.eBordO + 2) + 1) << lar << "x" << hau;
    EXPECT_EQ(e.y2eO_ - e.y1eO_, e.hauGO);
  }
}

INSTANTIATE_TEST_SUITE_P(Index, EcranDivisionsVerticales,
                         ::testing::Values(DivCase{-1, 8}, DivCase{0, 8}, DivCase{1, 10},
                                           DivCase{2, 16}, DivCase{3, 20}, DivCase{7, 20}),
                         [](const auto& info) {
                           // GoogleTest names accept only letters, digits and underscores, so a
                           // minus sign is not possible; adding 10 turns index -1 into
                           // "index9minus10".
                           return "index" + std::to_string(info.param.index + 10) + "minus10";
                         });

// Passing 3 must not select 20 spectrum divisions: the count stays at 10. The two-argument setter
// does take its index, and 0 gives 8 divisions, 5 for the spectrum and 2 for the curves.
TEST_F(Ecran800x600, SpectrumChoiceIgnoresItsArgument) {
  const int larGSpec = e.larGSpec;
  e.setNbDivVert_Spec(3);
  EXPECT_EQ(e.nbDivSpec_v, 10);
  EXPECT_EQ(e.larGSpec, larGSpec);
  e.setNbDiv_Spec(0, 10);
  EXPECT_EQ(e.nbDivSpec_v, 8);
  EXPECT_EQ(e.nbDivSpec_vS, 5);
  EXPECT_EQ(e.nbDivSpec_vC, 2);
}

TEST(EcranImpression, LayoutFromDivisionsAndPitch) {
  TEcranOscillo e;
  // The float literals select the overload taking vertical divisions, horizontal divisions and
  // pitches; four integers would select the one that takes a size. Here the total size is a
  // result: 8 * 50 + 2 * 14 = 428 high and 10 * 50 + 2 * 14 = 528 wide.
  e.dimensionnementOX(8, 10, 50.0f, 50.0f);
  EXPECT_EQ(e.eBordO, 14);  // round(0.28 * 50)
  EXPECT_EQ(e.eBordOe, 5);  // 5/14 here
  EXPECT_EQ(e.eBordOr, 4);
  EXPECT_EQ(e.eBordOi, 5);
  EXPECT_EQ(e.mGauO, 14);  // no 2-pixel gap
  EXPECT_EQ(e.mSupO, 14);
  EXPECT_EQ(e.hauGO, 400);
  EXPECT_EQ(e.larGO, 500);
  EXPECT_EQ(e.hauTO, 428);
  EXPECT_EQ(e.larTO, 528);
  EXPECT_EQ(e.xOriXYO, 14 + 250);
  EXPECT_EQ(e.yOriO, 214);
  EXPECT_EQ(e.nbDivSpec_vS, 5);
  EXPECT_EQ(e.nbDivSpec_h, 10);
}

TEST(EcranImpression, ImageScreenOfFractionalPitch) {
  TEcranOscillo e;
  e.dimensionnementOX(10, 10, 30.25f, 30.25f);
  EXPECT_EQ(e.eBordO, 8);   // round(8.47)
  EXPECT_EQ(e.hauGO, 302);  // round(302.5), halves to even
  EXPECT_EQ(e.larGO, 302);
  EXPECT_EQ(e.xOriXYO, 8 + 151);  // trunc(5 * 30.25)
}

// Only a width is given, so a first height is estimated to size the bezel, and the grid then
// follows from the width: 800 - 2 * 25 = 750.
TEST(EcranBodeZ, WidthLayoutsGiveTheHeight) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.codivE = 1;
  e.redimensionnementOBode(800);
  EXPECT_EQ(e.eBordO, 23);  // from the height round((800 - 28) * 10 / 10 + 28) = 800
  EXPECT_EQ(e.mGauO, 25);
  EXPECT_EQ(e.larGO, 750);
  EXPECT_FLOAT_EQ(e.ppdOh, 75.0f);
  EXPECT_EQ(e.hauGO, 750);
  EXPECT_EQ(e.hauTO, 800);
  EXPECT_GT(e.larGBodeZ, 0);  // the Bode quadrants were laid out

  TEcranOscillo z;
  z.nbDivHO = 10;
  z.nbDivVO = 8;
  z.codivE = 1;
  z.modeZModZE = true;
  // The estimate of 646 serves for the bezel only. The final height is rebuilt from the grid, 8 *
  // 75.8 = 606.4, so 606 + 2 * 21 = 648. Modulus is shown without Nyquist, so the frequency column
  // takes the full width less the gap, 0.04 * 75.8 = 3.03, cut to 3.
  z.redimensionnementOZ(801);
  // hauTO = round(773 * 8 / 10 + 28) = 646, eBordO = round(18.73) = 19, margins 21.
  EXPECT_EQ(z.eBordO, 19);
  EXPECT_EQ(z.larGO, 758);  // even part of 801 - 42
  EXPECT_FLOAT_EQ(z.ppdOh, 75.8f);
  EXPECT_EQ(z.hauGO, 606);  // round(606.4)
  EXPECT_EQ(z.hauTO, 606 + 42);
  EXPECT_EQ(z.larBodeGainPhaseZ, z.larGBodeZ - 3);  // the impedance layout ran (gap 3)
}

// The grid takes the even part of each side and the right and bottom margins absorb the rest, so
// the bottom margin is 18 against 17 at the top. The pitch and the XY origin still come from the
// earlier 800 x 600 layout; they cannot be worked out from the new larGO of 666, whereas yOriO and
// the grid rectangle are updated.
TEST(EcranBodeZ, AreaLayoutKeepsThePitch) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.redimensionnementO(800, 600);
  e.redimensionnementOZ(700, 501);
  // Bezel round(14.53) = 15 from the height, margins 17.
  EXPECT_EQ(e.hauGO, 466);  // even part of 501 - 34
  EXPECT_EQ(e.mInfO, 501 - 466 - 17);
  EXPECT_EQ(e.larGO, 666);
  EXPECT_EQ(e.mDroO, 700 - 666 - 17);
  EXPECT_EQ(e.eBordO, 15);  // round(0.32 * 466 / 10), margins unchanged
  EXPECT_EQ(e.mGauO, 17);
  EXPECT_FLOAT_EQ(e.ppdOh, 56.2f);
  EXPECT_EQ(e.xOriXYO, 118 + 281);  // left as it was
  EXPECT_EQ(e.yOriO, 17 + 233);
  EXPECT_EQ(e.x2eO_, 17 + 666);
}

TEST_F(Ecran800x600, OpenGLFrame) {
  // Everything here is in divisions: b is the bezel width, L and H are half the total width and
  // height, and p is one screen pixel. H equals L only because the grid is ten by ten.
  const double b = 0.30701756477;
  const double L = (10 + 2 * b) / 2;
  const double H = L;
  const double p = 1 / 56.2;
  EXPECT_FLOAT_EQ(e.eBordGL, static_cast<float>(b));
  EXPECT_FLOAT_EQ(e.larTGL, static_cast<float>(10 + 2 * b));
  EXPECT_FLOAT_EQ(e.hauTGL, static_cast<float>(10 + 2 * b));

  // L - b and H - b both come to 5, half of ten divisions, so the background covers the grid
  // exactly and stops at the inner edge of the frame.
  const double fond[4][2] = {{-L + b, H - b}, {L - b, H - b}, {L - b, -H + b}, {-L + b, -H + b}};
  for (int i = 0; i < 4; ++i) {
    const TParametresRectGL& v = e.FondEcran[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(v.x, 4);
    EXPECT_NEAR(v.y, fond[i][0], 1e-6);
    EXPECT_NEAR(v.z, fond[i][1], 1e-6);
    EXPECT_DOUBLE_EQ(v.w, 1);
    EXPECT_EQ(v.nx, -1);
    EXPECT_EQ(v.ny, 0);
    EXPECT_EQ(v.nz, 0);
  }

  // Corner (-, +): outer corner one pixel further left, then toward the centre by b/3.
  const auto& c = e.coinsBords;
  // The array holds four entries per corner, from the outer edge inward in steps of b / 3, so
  // entries 0, 4, 8 and 12 are outer and 3, 7, 11 and 15 inner. Only the two left corners carry
  // the extra pixel p; the right ones start at L itself.
  EXPECT_DOUBLE_EQ(c[0].x, -4);
  EXPECT_NEAR(c[0].y, -L - p, 1e-6);
  EXPECT_NEAR(c[0].z, H, 1e-6);
  // The extra parentheses are required: the preprocessor does not treat braces as grouping, and
  // would split the macro argument at the commas inside them.
  EXPECT_EQ((std::array{c[0].nx, c[0].ny, c[0].nz, c[0].mx, c[0].my, c[0].mz}),
            (std::array{1.f, 0.f, 1.f, 1.f, -1.f, 0.f}));
  EXPECT_NEAR(c[1].x, -4.4, 1e-6);
  EXPECT_NEAR(c[1].y, -L - p + b / 3, 1e-6);
  EXPECT_NEAR(c[1].z, H - b / 3, 1e-6);
  EXPECT_EQ((std::array{c[1].nx, c[1].ny, c[1].nz, c[1].mx}), (std::array{-1.f, 0.f, 0.f, -1.f}));
  EXPECT_NEAR(c[2].x, -4.4, 1e-6);
  EXPECT_NEAR(c[2].z, H - 2 * b / 3, 1e-6);
  EXPECT_DOUBLE_EQ(c[3].x, -4);
  EXPECT_NEAR(c[3].y, -L - p + b, 1e-6);
  EXPECT_NEAR(c[3].z, H - b, 1e-6);
  EXPECT_EQ((std::array{c[3].nx, c[3].ny, c[3].nz, c[3].mx, c[3].my, c[3].mz}),
            (std::array{1.f, 0.f, -1.f, 1.f, 1.f, 0.f}));
  // Corner (+, +).
  EXPECT_NEAR(c[4].y, L, 1e-6);
  EXPECT_NEAR(c[4].z, H, 1e-6);
  EXPECT_EQ((std::array{c[4].nx, c[4].ny, c[4].nz, c[4].mx, c[4].my, c[4].mz}),
            (std::array{1.f, 1.f, 0.f, 1.f, 0.f, 1.f}));
  EXPECT_NEAR(c[7].y, L - b, 1e-6);
  EXPECT_EQ((std::array{c[7].nx, c[7].ny, c[7].nz, c[7].mx, c[7].my, c[7].mz}),
            (std::array{1.f, -1.f, 0.f, 1.f, 0.f, -1.f}));
  // Corner (+, -).
  EXPECT_NEAR(c[8].z, -H, 1e-6);
  EXPECT_EQ((std::array{c[8].nx, c[8].ny, c[8].nz, c[8].mx, c[8].my, c[8].mz}),
            (std::array{1.f, 0.f, -1.f, 1.f, 1.f, 0.f}));
  EXPECT_EQ((std::array{c[11].nx, c[11].ny, c[11].nz, c[11].mx, c[11].my, c[11].mz}),
            (std::array{1.f, 0.f, 1.f, 1.f, -1.f, 0.f}));
  // Corner (-, -).
  EXPECT_NEAR(c[12].y, -L - p, 1e-6);
  EXPECT_NEAR(c[12].z, -H, 1e-6);
  EXPECT_EQ((std::array{c[12].nx, c[12].ny, c[12].nz, c[12].mx, c[12].my, c[12].mz}),
            (std::array{1.f, -1.f, 0.f, 1.f, 0.f, -1.f}));
  EXPECT_NEAR(c[15].y, -L - p + b, 1e-6);
  EXPECT_NEAR(c[15].z, -H + b, 1e-6);
  EXPECT_EQ((std::array{c[15].nx, c[15].ny, c[15].nz, c[15].mx, c[15].my, c[15].mz}),
            (std::array{1.f, 1.f, 0.f, 1.f, 0.f, 1.f}));
  for (const auto& v : c) EXPECT_DOUBLE_EQ(v.w, 1);
}

TEST_F(Ecran800x600, ZoomScalesAboutTheGridCorner) {
  e.zoomO = 2.5f;
  e.dxZ = -37.4f;
  e.dyZ = 12.6f;
  // At the grid corner the zoom factor cancels out, so only the offset remains; these two lines
  // check that the corner is the fixed point of the scaling.
  EXPECT_EQ(e.fzmbX(static_cast<float>(e.mGauO)), std::lround(e.mGauO - 37.4));
  EXPECT_EQ(e.fzmbY(static_cast<float>(e.mSupO)), std::lround(e.mSupO + 12.6));
  EXPECT_EQ(e.fzmbX(128.0f), 118 + 25 - 37);  // 118 + 10 * 2.5 - 37.4 = 105.6
  EXPECT_EQ(e.fzmbY(21.0f), 19 + 5 + 13);     // 36.6
}

// Sizes that leave no room, huge sizes, no divisions: the layout stays usable.
struct TailleCase {
  const char* nom;
  int lar, hau, nbDivH;
};
class EcranTaillesExtremes : public ::testing::TestWithParam<TailleCase> {};

// One object goes through every layout in turn, so a bad value left by one step would reach the
// next: sweep, a new division count, Bode with all four diagrams (gain is on by default), then
// impedance from a width alone. The grid must keep at least 2 pixels each way and a finite,
// positive pitch, since later code divides by it.
TEST_P(EcranTaillesExtremes, NoDivisionByZeroAndAUsableGrid) {
  const TailleCase& t = GetParam();
  TEcranOscillo e;
  e.nbDivHO = t.nbDivH;
  e.codivE = 1;
  e.redimensionnementO(t.lar, t.hau);
  EXPECT_GE(e.hauGO, 2);
  EXPECT_GE(e.larGO, 2);
  EXPECT_GE(e.nbDivHO, 1);
  EXPECT_TRUE(std::isfinite(e.ppdOh) && e.ppdOh > 0);
  EXPECT_TRUE(std::isfinite(e.ppdOv) && e.ppdOv > 0);
  EXPECT_TRUE(std::isfinite(e.ppdSPEC_HoriSPEC));
  EXPECT_TRUE(std::isfinite(e.coinsBords[0].y));
  e.setNbDivVert_BalXY(3);
  EXPECT_GE(e.nbDivHO, 2);
  EXPECT_EQ(e.nbDivHO % 2, 0);
  EXPECT_TRUE(std::isfinite(e.ppdOh) && e.ppdOh > 0);
  e.setModeGeneralE(mgBode);
  e.modePhaseE = e.modeNyquistE = e.modeBlackE = true;
  e.redimensionnementO(t.lar, t.hau);
  EXPECT_TRUE(std::isfinite(e.echBodeNyqReel));
  e.setModeGeneralE(mgZ);
  e.redimensionnementOZ(t.lar);
  EXPECT_GE(e.larGO, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, EcranTaillesExtremes,
    ::testing::Values(TailleCase{"zero", 0, 0, 10}, TailleCase{"negative", -50, -20, 10},
                      TailleCase{"tiny", 5, 3, 10}, TailleCase{"thin", 800, 4, 10},
                      TailleCase{"narrow", 4, 600, 10}, TailleCase{"noDivisions", 800, 600, 0},
                      TailleCase{"negativeDivisions", 800, 600, -6},
                      TailleCase{"huge", 30000, 20000, 10}),
    [](const auto& info) { return std::string(info.param.nom); });

// The float arguments select the pitch overload. Zero divisions must become at least one, and a
// zero or NaN pitch must be replaced, because either would spread through the grid and spectrum
// sizes.
TEST(EcranGuards, ZeroPitchOfAPrintScreen) {
  TEcranOscillo e;
  e.dimensionnementOX(0, 0, 0.0f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_GE(e.nbDivVO, 1);
  EXPECT_GE(e.nbDivHO, 1);
  EXPECT_TRUE(std::isfinite(e.ppdOh) && e.ppdOh > 0);
  EXPECT_TRUE(std::isfinite(e.ppdSPEC_HoriSPEC));
}

// The outer and middle bands have a minimum of 2 pixels, and the inner band is what remains, 0 - 2
// - 2 = -4, so the three still add up to eBordO. Code that uses eBordOi has to accept a negative
// value. The margin keeps just its 2 pixel gap.
TEST(EcranGuards, NoBezelKeepsTwoPixelBands) {
  TEcranOscillo e;
  e.bd = 0;
  e.nbDivHO = 10;
  e.redimensionnementO(800, 600);
  EXPECT_EQ(e.eBordO, 0);
  EXPECT_EQ(e.eBordOe, 2);
  EXPECT_EQ(e.eBordOr, 2);
  EXPECT_EQ(e.eBordOi, -4);
  EXPECT_EQ(e.mSupO, 2);
}

}  // namespace
