#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display_fixture.h"
#include "foundation/colours.h"

namespace {

using namespace display_test;

class Peintre : public EcranFixture, public testing::Test {
 protected:
  void dessine(int option = 1, int trame1 = 0) {
    platform::TCanvas canvas(&image);
    affichage.DessineCourbesO(trame1, canvas, ecran, dm, affichage.pdOX, option);
  }
};

// 100 samples over 10 ms on 180 pixels: about half a sample per column, a trace.
TEST_F(Peintre, SparseSweepIsATrace) {
  remplit(mgBalayage, 1e-4, {[](int) { return 1.0f; }}, 100);
  dessine();
  EXPECT_EQ(affichage.modeDessinVMO, 1);
  EXPECT_NEAR(ecran.nbPPPO, 99.0 / 178.0, 1e-3);
  // 1 V at 1 V/div: one division above the centre row.
  for (int x : {10, 50, 150, 187}) EXPECT_EQ(pixel(x, 62), kRouge) << x;
  EXPECT_EQ(pixel(100, 61), kFond);
  EXPECT_EQ(pixel(100, 63), kFond);
  EXPECT_EQ(pixel(195, 62), kFond);  // past the last sample
}

// The threshold: 2.9999 samples per column or more gives envelopes.
TEST_F(Peintre, EnvelopeThreshold) {
  // 10 ms on 180 columns; n samples give (n - 1) / 180 per column.
  remplit(mgBalayage, 1e-2 / 539, {[](int) { return 0.0f; }}, 540);  // 2.994 per column
  dessine();
  EXPECT_EQ(affichage.modeDessinVMO, 1);
  remplit(mgBalayage, 1e-2 / 540, {[](int) { return 0.0f; }}, 541);  // 3.0 per column
  dessine();
  EXPECT_EQ(affichage.modeDessinVMO, 0);
}

TEST_F(Peintre, EnvelopeColumnsAndUndrawnLastColumn) {
  // 1000 samples alternating +1 V / -1 V over 9.99 ms: every column spans rows 62 to 98.
  remplit(mgBalayage, 1e-5, {[](int i) { return i % 2 ? 1.0f : -1.0f; }}, 1000);
  dessine(0);
  ASSERT_EQ(affichage.modeDessinVMO, 0);
  for (int x : {10, 100, 188}) {
    EXPECT_EQ(pixel(x, 62), kRouge) << x;
    EXPECT_EQ(pixel(x, 97), kRouge) << x;
    EXPECT_EQ(pixel(x, 98), kFond) << x;  // a line leaves out its end
    EXPECT_EQ(compteColonne(x, kRouge), 36) << x;
  }
  // The last sample falls in column 10 + round(179.82) = 190: that column stays undrawn, the one
  // before it is drawn.
  EXPECT_EQ(compteColonne(189, kRouge), 36);
  EXPECT_EQ(compteColonne(190, kRouge), 0);
}

TEST_F(Peintre, ColumnsOverlapByOneSample) {
  // A step between two columns: the sample that closes a column belongs to the next one too,
  // so the step is joined without a gap.
  remplit(mgBalayage, 1e-5, {[](int i) { return i < 500 ? 0.0f : 2.0f; }}, 1000);
  dessine(0);
  const int xPas = 10 + static_cast<int>(std::nearbyint(18 * 500 * 1e-5 / 1e-3));  // 100
  int haut = 0;
  for (int x = xPas - 2; x <= xPas + 1; ++x) haut += pixel(x, 62) == kRouge || pixel(x, 44) == kRouge;
  EXPECT_GE(haut, 1);
  // Somewhere around the step one column runs from 2 V (row 44) down to 0 V (row 80).
  bool joint = false;
  for (int x = xPas - 2; x <= xPas + 1; ++x) joint |= compteColonne(x, kRouge) == 36;
  EXPECT_TRUE(joint);
}

TEST_F(Peintre, EqualValueColumnIsAMarkOfCurveWidth) {
  remplit(mgBalayage, 1e-5, {[](int) { return 1.0f; }}, 1000);
  affichage.pdOX.epCourbes = 3;
  dessine(0);
  for (int x : {20, 120}) {
    EXPECT_EQ(pixel(x, 61), kFond);
    EXPECT_EQ(pixel(x, 62), kRouge);
    EXPECT_EQ(pixel(x, 64), kRouge);
    EXPECT_EQ(pixel(x, 65), kFond);
  }
}

struct CasOmbre {
  float haut, bas;  // the two values, volts at 1 V/div (18 rows a volt)
  int p;            // expected lightening, per cent
};

class Ombrage : public Peintre, public testing::WithParamInterface<CasOmbre> {};

// p = min(40 / zoom / (hauGO / 2 - 1) x |dy|, 80), hauGO = 144.
TEST_P(Ombrage, LighteningFollowsHeight) {
  const CasOmbre c = GetParam();
  remplit(mgBalayage, 1e-5, {[c](int i) { return i % 2 ? c.haut : c.bas; }}, 1000, {0x00204080});
  dessine(1);
  const int yHaut = 80 - static_cast<int>(std::nearbyint(18 * c.haut));
  EXPECT_EQ(pixel(100, yHaut), EclaircitCouleur(0x00204080, static_cast<float>(GetParam().p)));
}

INSTANTIATE_TEST_SUITE_P(Cas, Ombrage,
                         testing::Values(CasOmbre{1.0f, -1.0f, 20},         // 36 rows: 20.28 -> 20
                                         CasOmbre{2.0f, -35.0f / 18, 40},  // 71 rows: half the graph
                                         CasOmbre{4.0f, -4.0f, 80}),       // 144 rows: capped at 80
                         [](const testing::TestParamInfo<CasOmbre>& i) { return "p" + std::to_string(i.param.p); });

TEST_F(Peintre, OptionTwoDrawsNoEnvelopeButTraces) {
  remplit(mgBalayage, 1e-5, {[](int i) { return i % 2 ? 1.0f : -1.0f; }}, 1000);
  dessine(2);
  EXPECT_EQ(compteColonne(100, kRouge), 0);
  remplit(mgBalayage, 1e-4, {[](int) { return 1.0f; }}, 100);
  dessine(2);
  EXPECT_EQ(pixel(100, 62), kRouge);
}

TEST_F(Peintre, DrawsTheFrameToDrawWhateverFrameIsPassed) {
  remplit(mgBalayage, 1e-4, {[](int) { return 1.0f; }}, 100);
  dm.VM[0].tvA[1].assign(100, -2.0f);
  dm.trameADess = 1;
  dessine(1, 0);
  EXPECT_EQ(pixel(100, 116), kRouge);  // -2 V
  EXPECT_EQ(pixel(100, 62), kFond);
}

TEST_F(Peintre, ZoomedRangeAndShortSeriesStayInsideTheSamples) {
  // The second series is shorter than the first, the zoomed range starts before time 0.
  remplit(mgBalayage, 1e-4, {[](int) { return 1.0f; }, [](int) { return -1.0f; }}, 100);
  dm.VM[1].tvA[0].resize(40);
  ecran.ZoomIndexO = 200;
  ecran.posXO = 30;
  dessine();
  EXPECT_EQ(pixel(60, 62), kRouge);
  EXPECT_EQ(pixel(60, 98), kVert);
  EXPECT_EQ(pixel(150, 98), kFond);  // beyond its 40 samples
  EXPECT_EQ(pixel(5, 62), kFond);    // outside the grid: clipped
}

TEST_F(Peintre, NonFiniteSamplesAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  remplit(mgBalayage, 1e-4, {[=](int i) { return i == 50 ? nan : (i == 60 ? -inf : 1.0f); }}, 100);
  dessine();
  EXPECT_EQ(pixel(30, 62), kRouge);
  EXPECT_EQ(pixel(150, 62), kRouge);
  EXPECT_EQ(compteColonne(10 + 108, kRouge), 0);  // the -infinity sample leaves a gap
  remplit(mgBalayage, 1e-5, {[=](int i) { return i % 7 == 0 ? nan : (i % 2 ? 1.0f : -1.0f); }}, 1000);
  dessine(0);
  EXPECT_EQ(compteColonne(100, kRouge), 36);
}

TEST_F(Peintre, NothingToDrawLeavesNoClip) {
  remplit(mgBalayage, 1e-4, {[](int) { return 1.0f; }}, 1);
  platform::TCanvas canvas(&image);
  affichage.DessineCourbesO(0, canvas, ecran, dm, affichage.pdOX, 1);
  EXPECT_FALSE(canvas.ClipRgn().has_value());
  EXPECT_EQ(compteColonne(10, kRouge), 0);
}

// XY: a circle (smooth) is drawn as a line, noise as points; the abscissa is never drawn.
TEST_F(Peintre, XYLinesOrPoints) {
  auto cx = [](int i) { return 2.0f * std::cos(static_cast<float>(i) * 0.01f); };
  auto cy = [](int i) { return 2.0f * std::sin(static_cast<float>(i) * 0.01f); };
  remplit(mgXY, 1e-4, {cx, cy}, 629);
  dessine();
  EXPECT_EQ(affichage.modeDessinVMXYO, 0);
  EXPECT_EQ(pixel(100, 80 - 36), kVert);  // top of the circle: x centre 100, 2 V up
  EXPECT_EQ(compteColonne(100, kRouge), 0);

  efface();
  auto bruitX = [](int i) { return (i * 7919 % 200) / 100.0f - 1.0f; };
  auto bruitY = [](int i) { return (i * 104729 % 200) / 100.0f - 1.0f; };
  remplit(mgXY, 1e-4, {bruitX, bruitY}, 300);
  dessine();
  EXPECT_EQ(affichage.modeDessinVMXYO, 1);
  // Point i is the pixel right of its position.
  const int x = 100 + static_cast<int>(std::nearbyint(18 * bruitX(5))) + 1;
  const int y = 80 - static_cast<int>(std::nearbyint(18 * bruitY(5)));
  EXPECT_EQ(pixel(x, y), kVert);
}

TEST_F(Peintre, XYShortSeriesUsesTheStepsThatExist) {
  // 3 steps along a flat figure: exactly its diagonal, a line.
  remplit(mgXY, 1e-4, {[](int i) { return 0.5f * i; }, [](int) { return 0.0f; }}, 4);
  dessine();
  EXPECT_EQ(affichage.modeDessinVMXYO, 0);
  EXPECT_EQ(pixel(100, 80), kVert);
  EXPECT_EQ(pixel(120, 80), kVert);
  remplit(mgXY, 1e-4, {[](int i) { return 0.5f * i; }}, 4);
  dessine();  // one drawn series: nothing
}

}  // namespace
