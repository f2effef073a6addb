// GDI drawing of the surroundings, bezel and sweep/XY grids, checked on pixels and on the
// recorded lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/colours.h"
#include "tests/scope/screen/screen_test_support.h"
#include "tests/support/qt_test_app.h"

namespace {

using ecran_test::Peinte;
using ecran_test::Pixel;
using ecran_test::Segments;
using platform::TColor;
using testing_support::RecordingCanvas;

// Fixture with a sweep-ready screen of ten divisions laid out at 800 x 600 and one drawing preset.
// At this size a division is 56.2 pixels, the figure behind most of the expected positions in
// these tests.
class EcranDessin : public ::testing::Test {
 protected:
  // The preset is taken once, after the layout. Tests that change optionCL, zoomO or the position
  // afterwards go on drawing with this same p.
  void SetUp() override {
    testing_support::qtApp();
    e.nbDivHO = 10;
    e.codivE = 1;
    e.redimensionnementO(800, 600);
    p = PresetEcran(e);
  }
  TEcranOscillo e;
  TParamDessinOsc p;
};

TEST_F(EcranDessin, PresetTakesTheScreenColours) {
  // Eight of the eleven entries are checked by name below.
  ASSERT_EQ(p.clsDB.size(), 11u);
  EXPECT_EQ(p.clsDB[kClDBClair], e.clBordOClair);
  EXPECT_EQ(p.clsDB[kClDBMoyen], e.clBordOmoyen);
  EXPECT_EQ(p.clsDB[kClDBFonce], e.clBordOFonce);
  EXPECT_EQ(p.clsDB[kClDBEcran], e.clEcranO);
  EXPECT_EQ(p.clsDB[kClDBQuad], e.clQuadO);
  // The relief colour of the grid is the screen colour darkened by 30. The pixel tests recompute
  // it the same way instead of reading it from the preset.
  EXPECT_EQ(p.clsDB[kClDBOmbre], AssombritCouleur(e.clEcranO, 30));
  EXPECT_EQ(p.clsDB[kClDBTexte], platform::clWhite);
  EXPECT_EQ(p.clsDB[kClDBEntourage], platform::clBlack);
}

// Colours of the left and right sides of each ring of the 17-pixel bezel (inner band 6 rings,
// middle 5, outer 6).
std::vector<TColor> CouleursGauche(const QImage& im, const TEcranOscillo& e) {
  // k counts outwards from the screen: entry 0 is the ring touching it, at x1eO_ - 1, and the last
  // entry is the outermost ring.
  std::vector<TColor> c;
  for (int k = 0; k < e.eBordO; ++k) c.push_back(Pixel(im, e.x1eO_ - k - 1, e.yOriO + 7));
  return c;
}
std::vector<TColor> CouleursDroite(const QImage& im, const TEcranOscillo& e) {
  std::vector<TColor> c;
  // x2eO_ is still a screen column, so the first ring lies at x2eO_ + 1. The order is outwards
  // again, which lets both sides be compared ring by ring.
  for (int k = 0; k < e.eBordO; ++k) c.push_back(Pixel(im, e.x2eO_ + k + 1, e.yOriO + 7));
  return c;
}

// With optionCL 0 the three bands are flat tones. Light and dark trade places between the left/top
// and right/bottom sides, while the three outlines stay dark all round.
TEST_F(EcranDessin, ThreeToneBezelWithDarkOutlines) {
  e.optionCL = 0;
  RecordingCanvas c(800, 600);
  e.dessineBaseBal(c, p, false);
  const QImage& im = c.Finish();
  // Pixels read back from the image carry no colour flags, so the expected colours go through
  // Peinte before the comparison.
  const TColor D = Peinte(e.clBordOFonce), M = Peinte(e.clBordOmoyen), L = Peinte(e.clBordOClair);
  // Rings 6, 10 and 16 carry the dark outlines.
  EXPECT_EQ(CouleursGauche(im, e),
            (std::vector<TColor>{D, D, D, D, D, D, D, M, M, M, D, L, L, L, L, L, D}));
  EXPECT_EQ(CouleursDroite(im, e),
            (std::vector<TColor>{L, L, L, L, L, L, D, M, M, M, D, D, D, D, D, D, D}));
  // Top like left, bottom like right.
  EXPECT_EQ(Pixel(im, 300, e.y1eO_ - 1), D);
  // Twelve pixels out is ring 11, the first of the outer band: light at the top here, dark at the
  // bottom two lines further on.
  EXPECT_EQ(Pixel(im, 300, e.y1eO_ - 12), L);
  EXPECT_EQ(Pixel(im, 300, e.y2eO_ + 1), L);
  EXPECT_EQ(Pixel(im, 300, e.y2eO_ + 12), D);
  // The corners: the outer ring closes the square.
  EXPECT_EQ(Pixel(im, e.x1eO_ - 17, e.y1eO_ - 17), D);
  EXPECT_EQ(Pixel(im, e.x2eO_ + 17, e.y2eO_ + 17), D);
  // One pixel past the outer corner the black surroundings must begin, so the bezel is exactly 17
  // rings wide.
  EXPECT_EQ(Pixel(im, e.x2eO_ + 18, e.y2eO_ + 17), platform::clBlack);
}

class EcranDessinOmbre : public EcranDessin, public ::testing::WithParamInterface<int> {};

TEST_P(EcranDessinOmbre, ShadedBezelMixesTowardTheMiddle) {
  e.optionCL = GetParam();
  RecordingCanvas c(800, 600);
  e.dessineBaseBal(c, p, false);
  const QImage& im = c.Finish();
  // The raw colours are kept here because the mixing takes place on them. Peinte is applied only
  // to the result of each mix.
  const TColor D = e.clBordOFonce, M = e.clBordOmoyen, L = e.clBordOClair;
  std::vector<TColor> gauche, droite;
  // Six rings give the steps 0, 20, 40, 60, 80 and 100 %. The last inner ring is therefore already
  // the middle tone and joins the flat band without a jump.
  for (int i = 0; i < 6; ++i) {
    gauche.push_back(Peinte(MelangeCouleurs(D, M, i * 20.0f)));
    droite.push_back(Peinte(MelangeCouleurs(L, M, i * 20.0f)));
  }
  for (int i = 0; i < 5; ++i) {
    gauche.push_back(Peinte(M));
    droite.push_back(Peinte(M));
  }
  // The outer band starts at 0 %, again the middle tone, and ends at 100 % of the opposite colour:
  // light on the left, dark on the right.
  for (int j = 0; j < 6; ++j) {
    gauche.push_back(Peinte(MelangeCouleurs(M, L, j * 20.0f)));
    droite.push_back(Peinte(MelangeCouleurs(M, D, j * 20.0f)));
  }
  EXPECT_EQ(CouleursGauche(im, e), gauche);
  EXPECT_EQ(CouleursDroite(im, e), droite);
  EXPECT_EQ(gauche.front(), Peinte(D));
  EXPECT_EQ(gauche.back(), Peinte(L));
}

// Options 1 and 2 must give the same bezel on these two sides.
INSTANTIATE_TEST_SUITE_P(Options, EcranDessinOmbre, ::testing::Values(1, 2),
                         [](const auto& info) { return "optionCL" + std::to_string(info.param); });

// An optionCL outside 0 to 2 skips the rings, leaving the black surroundings visible, but the
// screen itself is still filled.
TEST_F(EcranDessin, OtherOptionDrawsNoBezel) {
  e.optionCL = 5;
  RecordingCanvas c(800, 600);
  e.dessineBaseBal(c, p, false);
  const QImage& im = c.Finish();
  for (const TColor col : CouleursGauche(im, e)) EXPECT_EQ(col, platform::clBlack);
  EXPECT_EQ(Pixel(im, e.x1eO_ + 3, e.y1eO_ + 3), Peinte(e.clEcranO));
}

// optionCL is 0, which elsewhere selects flat tones, yet this method must still give the gradient.
TEST_F(EcranDessin, LeftSideAloneIsAlwaysShaded) {
  e.optionCL = 0;
  RecordingCanvas c(800, 600);
  e.dessineContourGaucheO(c, p);
  const auto s = Segments(c);
  ASSERT_EQ(static_cast<int>(s.size()), e.eBordO);
  for (int k = 0; k < e.eBordO; ++k) {
    // Each ring's line starts one pixel higher and ends one pixel lower than the one inside it,
    // which forms the mitred corners.
    EXPECT_EQ(s[k].x1, e.x1eO_ - k - 1);
    EXPECT_EQ(s[k].y1, e.y1eO_ - k - 1);
    EXPECT_EQ(s[k].y2, e.y2eO_ + k + 1);
  }
  // These are recorded pen colours, not pixels, so they are compared without Peinte.
  EXPECT_EQ(s[0].couleur, MelangeCouleurs(e.clBordOFonce, e.clBordOmoyen, 0));
  EXPECT_EQ(s[1].couleur, MelangeCouleurs(e.clBordOFonce, e.clBordOmoyen, 20));
  EXPECT_EQ(s[8].couleur, e.clBordOmoyen);
  EXPECT_EQ(s[16].couleur, MelangeCouleurs(e.clBordOmoyen, e.clBordOClair, 100));
}

TEST_F(EcranDessin, NoBezelWhenItsThicknessIsZero) {
  e.bd = 0;
  // The layout must run again for the new bd to reach the bezel thickness. After that not a single
  // canvas call may be made.
  e.redimensionnementO(800, 600);
  RecordingCanvas c(800, 600);
  e.dessineContourO(c, p);
  EXPECT_TRUE(c.calls.empty());
}

// A band of n rings moves by 100 / (n - 1) % per ring: 20 % for six rings, 100 % for two. A single
// ring has no such step and must take the 0 % colour.
TEST(EcranDessinMince, OneRingInnerBandTakesItsFirstColour) {
  testing_support::qtApp();
  TEcranOscillo e;
  e.optionCL = 1;
  e.nbDivHO = 10;
  e.redimensionnementO(240, 172);  // bezel round(4.99) = 5: bands 1, 2, 2
  ASSERT_EQ(e.eBordO, 5);
  ASSERT_EQ(e.eBordOi, 1);
  RecordingCanvas c(240, 172);
  const TParamDessinOsc p = PresetEcran(e);
  e.dessineContourO(c, p);
  const QImage& im = c.Finish();
  EXPECT_EQ(Pixel(im, e.x1eO_ - 1, e.yOriO), Peinte(e.clBordOFonce));
  EXPECT_EQ(Pixel(im, e.x2eO_ + 1, e.yOriO), Peinte(e.clBordOClair));
  EXPECT_EQ(Pixel(im, e.x1eO_ - 4, e.yOriO), Peinte(e.clBordOmoyen));  // outer ring 0: M
  EXPECT_EQ(Pixel(im, e.x1eO_ - 5, e.yOriO), Peinte(e.clBordOClair));  // outer ring 1: L
}

TEST_F(EcranDessin, BezelColourListOfAPreset) {
  e.optionCL = 1;
  e.prepareCouleursCadre(p);
  // Thirteen colours per side: six inner rings, one entry for the whole flat middle band, six
  // outer rings. The left/top list fills entries 0 to 12 and the right/bottom list 13 to 25.
  ASSERT_EQ(p.nbClCadre, 13);
  ASSERT_EQ(p.clsCadre.size(), 26u);
  const TColor D = e.clBordOFonce, M = e.clBordOmoyen, L = e.clBordOClair;
  EXPECT_EQ(p.clsCadre[0], MelangeCouleurs(D, M, 0));
  EXPECT_EQ(p.clsCadre[1], MelangeCouleurs(D, M, 20));
  EXPECT_EQ(p.clsCadre[6], M);
  EXPECT_EQ(p.clsCadre[12], MelangeCouleurs(M, L, 100));
  EXPECT_EQ(p.clsCadre[13], MelangeCouleurs(L, M, 0));
  EXPECT_EQ(p.clsCadre[19], M);
  EXPECT_EQ(p.clsCadre[25], MelangeCouleurs(M, D, 100));
  e.optionCL = 7;
  e.prepareCouleursCadre(p);
  // An unknown option leaves the earlier list in place, whereas option 0 below empties it.
  EXPECT_EQ(p.nbClCadre, 13);  // unchanged
  e.optionCL = 0;
  e.prepareCouleursCadre(p);
  EXPECT_EQ(p.nbClCadre, 0);
  EXPECT_TRUE(p.clsCadre.empty());
}

TEST_F(EcranDessin, BrushedSurroundingsOneLinePerColumnAtMostThirtyPercentLighter) {
  RecordingCanvas c(800, 600);
  e.dessineBordureExterieureO(c, platform::clBlack, true);
  const auto s = Segments(c);
  // Columns 0 to larTO are both included, hence the extra line.
  ASSERT_EQ(static_cast<int>(s.size()), e.larTO + 1);
  int plusClaire = 0;
  for (int a = 0; a < static_cast<int>(s.size()); ++a) {
    EXPECT_EQ(s[a].x1, a);
    EXPECT_EQ(s[a].y1, 0);
    EXPECT_EQ(s[a].y2, 600);
    // Black lightened by p % has channels trunc(2.55 p): at most 76 for 30 %.
    EXPECT_LE(platform::RedOf(s[a].couleur), 76);
    EXPECT_EQ(platform::RedOf(s[a].couleur), platform::BlueOf(s[a].couleur));
    plusClaire = std::max(plusClaire, platform::RedOf(s[a].couleur));
  }
  // Guards against a brushing too faint to see: a red above 60 needs a lightening of about 24 %,
  // since trunc(2.55 * 24) = 61.
  EXPECT_GT(plusClaire, 60);
  // Plain surroundings: one filled rectangle.
  RecordingCanvas plain(800, 600);
  e.dessineBordureExterieureO(plain, platform::clNavy, false);
  ASSERT_EQ(plain.calls.size(), 1u);
  EXPECT_EQ(plain.calls[0].kind, testing_support::CanvasCall::kRectangle);
  EXPECT_EQ(Pixel(plain.Finish(), 799, 599), platform::clNavy);
}

// Lines of the main pass (grid colour) by shape.
struct Comptes {
  // ticksH stand on the horizontal centre line and ticksV on the vertical axis. The other two
  // count lines crossing the whole screen.
  int ticksH = 0, ticksV = 0, lignesV = 0, lignesH = 0;
};
// Classifies the recorded segments by their end points, t being the half length of a tick. The
// tests on shape are independent, so the caller relies on ticks and full lines having different
// lengths.
Comptes CompteGrille(const RecordingCanvas& c, const TEcranOscillo& e, TColor quad, int t) {
  Comptes n;
  for (const auto& s : Segments(c)) {
    // Skips the relief pass, whose lines have similar shapes but the darkened colour. The pen
    // colour is compared raw, so quad must not go through Peinte.
    if (s.couleur != quad) continue;
    // LineTo leaves out its end point, so a tick painted from -t to +t is recorded as ending at t
    // + 1.
    if (s.x1 == s.x2 && s.y1 == e.yOriO - t && s.y2 == e.yOriO + t + 1) ++n.ticksH;
    // Only the length is tested here, not the position, so another horizontal grid line of 2t
    // pixels would be counted too.
    if (s.y1 == s.y2 && s.x2 - s.x1 == 2 * t) ++n.ticksV;
    if (s.x1 == s.x2 && s.y1 == e.y1eO_ && s.y2 == e.y2eO_) ++n.lignesV;
    if (s.y1 == s.y2 && s.x1 == e.x1eO_ && s.x2 == e.x2eO_) ++n.lignesH;
  }
  return n;
}

TEST_F(EcranDessin, SweepGridOfTenDivisions) {
  RecordingCanvas c(800, 600);
  e.dessineBaseBal(c, p, false);
  const int t = 6;  // round(5.62)
  const Comptes n = CompteGrille(c, e, e.clQuadO, t);
  // Ten divisions of five ticks give 51 positions, less the one at the right edge.
  EXPECT_EQ(n.ticksH, 50);  // the tick at the right edge is not drawn
  EXPECT_EQ(n.ticksV, 51);
  EXPECT_EQ(n.lignesV, 11);
  EXPECT_EQ(n.lignesH, 11);
  // The middle of the screen is five divisions from the origin: 5 * 56.2 = 281.
  EXPECT_EQ(e.xeCentre, e.xOriO + 281);
  EXPECT_EQ(e.yeCentre, e.yOriO);
  // The clip region used while drawing the grid must be released for whatever is drawn next.
  EXPECT_FALSE(c.ClipRgn().has_value());

  const QImage& im = c.Finish();
  const TColor quad = Peinte(e.clQuadO), ombre = Peinte(AssombritCouleur(e.clEcranO, 30)),
               fond = Peinte(e.clEcranO);
  // A vertical line one division right of the origin, its shadow one pixel to the right.
  const int x = e.xOriO + 56;
  // Row 40 lies between the centre line with its ticks and the next horizontal line at 56, so only
  // the vertical line and its relief can colour it.
  EXPECT_EQ(Pixel(im, x - 1, e.yOriO + 40), fond);
  EXPECT_EQ(Pixel(im, x, e.yOriO + 40), quad);
  EXPECT_EQ(Pixel(im, x + 1, e.yOriO + 40), ombre);
  EXPECT_EQ(Pixel(im, x + 2, e.yOriO + 40), fond);
  // A horizontal line one division below the centre, its shadow one pixel below.
  const int y = e.yOriO + 56;
  EXPECT_EQ(Pixel(im, e.xOriO + 30, y - 1), fond);
  EXPECT_EQ(Pixel(im, e.xOriO + 30, y), quad);
  EXPECT_EQ(Pixel(im, e.xOriO + 30, y + 1), ombre);
  // A tick on the centre line: from y - 6 to y + 6, its shadow an L to the right and below.
  const int xt = e.xOriO + 11;  // round(56.2 / 5)
  EXPECT_EQ(Pixel(im, xt, e.yOriO - 6), quad);
  EXPECT_EQ(Pixel(im, xt, e.yOriO + 6), quad);
  EXPECT_EQ(Pixel(im, xt, e.yOriO - 7), fond);
  EXPECT_EQ(Pixel(im, xt + 1, e.yOriO + 3), ombre);
  EXPECT_EQ(Pixel(im, xt + 1, e.yOriO + 7), ombre);
  EXPECT_EQ(Pixel(im, xt, e.yOriO + 7), fond);  // the foot of the L leaves out its end
  // Nothing of the grid outside the screen rectangle: the bezel's inner ring is intact.
  EXPECT_EQ(Pixel(im, e.x2eO_ + 1, e.yOriO + 40), Peinte(e.clBordOClair));
}

TEST_F(EcranDessin, XYGridAroundTheCentre) {
  RecordingCanvas c(800, 600);
  e.dessineBaseXY(c, p, false);
  const Comptes n = CompteGrille(c, e, e.clQuadO, 6);
  // The ticks are counted from the centre here, and once more the one at the right edge, +25, is
  // missing.
  EXPECT_EQ(n.ticksH, 50);  // -25 .. +24 fifths
  EXPECT_EQ(n.ticksV, 51);
  EXPECT_EQ(n.lignesV, 11);
  EXPECT_EQ(n.lignesH, 11);
  // Unlike the sweep, whose origin is at the left, the XY origin is itself the centre.
  EXPECT_EQ(e.xeCentre, e.xOriXYO);
  const QImage& im = c.Finish();
  // The vertical axis runs through the centre.
  EXPECT_EQ(Pixel(im, e.xOriXYO, e.yOriO + 40), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, e.xOriXYO + 1, e.yOriO + 40), Peinte(AssombritCouleur(e.clEcranO, 30)));
}

// The line width follows the zoom: 2 * 1.5 = 3 pixels, spread evenly about the line's position,
// with the relief just beyond it.
TEST_F(EcranDessin, ThickLinesAtZoomOneAndAHalf) {
  p.epQuad = 2;
  e.zoomO = 1.5f;
  RecordingCanvas c(800, 600);
  e.dessineBaseBal(c, p, false);
  const QImage& im = c.Finish();
  // pw = 3, r = 2, s = 1: the band covers -1 .. 1, the shadow lies at +2.
  const int x = e.xOriO + 84;  // round(1.5 * 56.2)
  // At this zoom the next horizontal line is 84 pixels down, so row 40 is still clear of it.
  const int y = e.yOriO + 40;
  EXPECT_EQ(Pixel(im, x - 2, y), Peinte(e.clEcranO));
  EXPECT_EQ(Pixel(im, x - 1, y), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, x, y), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, x + 1, y), Peinte(e.clQuadO));
  EXPECT_EQ(Pixel(im, x + 2, y), Peinte(AssombritCouleur(e.clEcranO, 30)));
  EXPECT_EQ(Pixel(im, x + 3, y), Peinte(e.clEcranO));
}

TEST_F(EcranDessin, OffsetScreenDrawsAtItsOrigin) {
  e.posXO = 30;
  e.posYO = 20;
  e.redimensionnementO(800, 600);
  // The canvas is larger than the screen so that the layout shifted by 30 and 20 still fits.
  RecordingCanvas c(860, 640);
  e.dessineBaseBal(c, p, false);
  const QImage& im = c.Finish();
  // xOriO, yOriO and the edges are relative to the screen's own corner, so the offset is added by
  // hand to find the pixel.
  EXPECT_EQ(Pixel(im, 30 + e.xOriO + 56, 20 + e.yOriO + 40), Peinte(e.clQuadO));
  // Ring 16 is dark only in the three-tone bezel. The shaded one ends light here, so this check
  // depends on the default optionCL.
  EXPECT_EQ(Pixel(im, 30 + e.x1eO_ - 17, 20 + e.yOriO), Peinte(e.clBordOFonce));
  // xeCentre, in contrast, already contains the offset.
  EXPECT_EQ(e.xeCentre, 30 + e.xOriO + 281);
}

TEST_F(EcranDessin, BodeBackgroundLeavesTheScreenRegionSelected) {
  RecordingCanvas c(800, 600);
  e.dessineFondCadreBodeZ(c, p, false);
  // The sweep base releases its clip region, but this method must leave it selected, so that
  // diagrams drawn afterwards stay inside the screen.
  ASSERT_TRUE(c.ClipRgn().has_value());
  EXPECT_EQ(c.ClipRgn()->boundingRect(), QRect(QPoint(e.x1eO_, e.y1eO_), QPoint(e.x2eO_, e.y2eO_)));
  EXPECT_EQ(c.Font.Name, QStringLiteral("arial"));
  EXPECT_EQ(c.Font.Height, 16);  // round(562 * 0.28 / 10)
  EXPECT_EQ(c.Font.Color, platform::clWhite);
  const QImage& im = c.Finish();
  // A sweep grid line would pass through this pixel. The plain screen colour shows that the
  // background brings no grid of its own.
  EXPECT_EQ(Pixel(im, e.xOriO + 56, e.yOriO + 40), Peinte(e.clEcranO));
  EXPECT_EQ(Pixel(im, e.x1eO_, e.yOriO), Peinte(e.clQuadO));  // the outline
}

}  // namespace
