#include "scope/controls/button_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scope/controls/bitmap_operations.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::TColor;

TCouleursFaces Couleurs() {
  TCouleursFaces c;
  c.clFd2 = 0x00C0C0C0;
  c.clBoutonDesactive = 0x00B0B0B0;
  c.clBoutonDown = 0x00A0FFA0;
  c.texteActif = 0x000000FF;    // red
  c.texteInactif = 0x0000FF00;  // green
  c.texteDown = 0x00FF0000;     // blue
  return c;
}

// ReductionMoyenne against the averages worked out pixel by pixel, for the formats read and
// written in place and for others.
struct CasReduction {
  const char* nom;
  QImage::Format source, dest;
  QSize tailleSource, tailleDest;
};

void PrintTo(const CasReduction& c, std::ostream* os) { *os << c.nom; }

class Reduction : public ::testing::TestWithParam<CasReduction> {};

TEST_P(Reduction, EachPixelIsTheAverageOfItsBox) {
  testing_support::qtApp();
  const CasReduction& c = GetParam();
  QImage source(c.tailleSource, QImage::Format_RGB32);
  unsigned graine = 12345;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      graine = graine * 1103515245u + 12345u;
      source.setPixel(x, y, qRgb((graine >> 8) & 0xFF, (graine >> 16) & 0xFF, (graine >> 24) & 0xFF));
    }
  source = source.convertToFormat(c.source);
  QImage dest(c.tailleDest, c.dest);
  dest.fill(Qt::white);
  ReductionMoyenne(source, dest);

  const int sw = source.width(), sh = source.height(), dw = dest.width(), dh = dest.height();
  QImage attendu(dw, dh, QImage::Format_RGB32);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
      const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      long r = 0, g = 0, b = 0, n = 0;
      for (int yy = y0; yy < std::min(y1, sh); ++yy)
        for (int xx = x0; xx < std::min(x1, sw); ++xx, ++n) {
          r += qRed(source.pixel(xx, yy));
          g += qGreen(source.pixel(xx, yy));
          b += qBlue(source.pixel(xx, yy));
        }
      attendu.setPixel(x, y, qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
    }
  EXPECT_EQ(dest.format(), c.dest);
  EXPECT_EQ(dest, attendu.convertToFormat(c.dest));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Reduction,
    ::testing::Values(
        CasReduction{"Rgb888ToRgb888", QImage::Format_RGB888, QImage::Format_RGB888, {37, 23}, {5, 4}},
        CasReduction{"Rgb32ToRgb888", QImage::Format_RGB32, QImage::Format_RGB888, {37, 23}, {5, 4}},
        CasReduction{"Rgb888ToRgb32", QImage::Format_RGB888, QImage::Format_RGB32, {41, 19}, {6, 7}},
        CasReduction{"Argb32ToRgb888", QImage::Format_ARGB32, QImage::Format_RGB888, {37, 23}, {5, 4}},
        CasReduction{"Rgb888ToRgb16", QImage::Format_RGB888, QImage::Format_RGB16, {37, 23}, {5, 4}},
        CasReduction{"Enlarged", QImage::Format_RGB888, QImage::Format_RGB888, {5, 4}, {9, 7}},
        CasReduction{"SameSize", QImage::Format_RGB888, QImage::Format_RGB888, {13, 11}, {13, 11}}),
    [](const ::testing::TestParamInfo<CasReduction>& info) { return std::string(info.param.nom); });

TEST(IconesBoutons, GroundSymbolOnEveryFaceInTheFaceColour) {
  testing_support::qtApp();
  QImage glyphe = Bitmap24(160, 30, platform::clWhite);  // faces 40 wide, 30 high
  DessineSymboleMasse(glyphe, Couleurs());
  // Stem at x = (40 - 10) div 2 + 5 = 20 from y = 7 to y_m = 15 (left out), bar on y = 15.
  EXPECT_EQ(CouleurPixel(glyphe, 20, 10), 0x000000FFu);
  EXPECT_EQ(CouleurPixel(glyphe, 60, 10), 0x0000FF00u);
  EXPECT_EQ(CouleurPixel(glyphe, 100, 10), 0x00FF0000u);
  EXPECT_EQ(CouleurPixel(glyphe, 140, 10), 0x00FF0000u);
  EXPECT_EQ(CouleurPixel(glyphe, 20, 6), platform::clWhite);  // above the stem
  // Bar from x = 30 div 8 + 5 = 8 to 40 - 4 - 35 div 8 = 32 (left out).
  EXPECT_EQ(CouleurPixel(glyphe, 8, 15), 0x000000FFu);
  EXPECT_EQ(CouleurPixel(glyphe, 31, 15), 0x000000FFu);
  EXPECT_EQ(CouleurPixel(glyphe, 32, 15), platform::clWhite);
  // Strokes go down to h - 5 - 20 div 8 = 23 (left out): something at row 22 on each face.
  for (int k = 0; k < 4; ++k) {
    bool trait = false;
    for (int x = 40 * k; x < 40 * (k + 1); ++x)
      trait = trait || CouleurPixel(glyphe, x, 22) != platform::clWhite;
    EXPECT_TRUE(trait) << k;
  }
}

TEST(IconesBoutons, PositionIconsInFourCellsWithTheDisabledColourOnCellOne) {
  testing_support::qtApp();
  const TCouleursFaces c = Couleurs();
  for (int style = 0; style <= 2; ++style) {
    SCOPED_TRACE(style);
    const QImage haut = IconePosition(TSymbolePosition::FlecheHaut, 20, style, c, 3, {}, {});
    ASSERT_EQ(haut.size(), QSize(80, 20));
    // Inside the triangle (cells reduced by 4): the symbol colour of each cell.
    EXPECT_EQ(CouleurPixel(haut, 10, 11), c.texteActif);
    EXPECT_EQ(CouleurPixel(haut, 30, 11), c.texteInactif);
    EXPECT_EQ(CouleurPixel(haut, 50, 11), c.texteActif);
    EXPECT_EQ(CouleurPixel(haut, 70, 11), c.texteActif);
    // The down triangle is the mirror: its wide part is at the top.
    const QImage bas = IconePosition(TSymbolePosition::FlecheBas, 20, style, c, 3, {}, {});
    EXPECT_EQ(CouleurPixel(bas, 10, 8), c.texteActif);
    EXPECT_NE(CouleurPixel(haut, 7, 7), c.texteActif);
    EXPECT_EQ(CouleurPixel(bas, 7, 7), c.texteActif);
  }
  // The ring leaves its centre in the face colour and paints its edge.
  const QImage centre = IconePosition(TSymbolePosition::Centre, 20, 1, c, 3, {}, {});
  EXPECT_NE(CouleurPixel(centre, 9, 9), c.texteActif);
  EXPECT_GT(qRed(centre.pixel(8, 9)), 200);  // the ring's left edge, reduced
  EXPECT_LT(qGreen(centre.pixel(8, 9)), 100);
  // Style 3 draws over the 3-D strip it is given, stretched.
  const QImage fond = Bitmap24(64, 16, 0x00123456);
  const QImage sur3D = IconePosition(TSymbolePosition::FlecheHaut, 20, 3, c, 3, {}, fond);
  EXPECT_EQ(CouleurPixel(sur3D, 2, 2), 0x00123456u);
  EXPECT_EQ(CouleurPixel(sur3D, 10, 11), c.texteActif);
}

TEST(IconesBoutons, TableIconAtPitchWPlusThree) {
  testing_support::qtApp();
  const int W = 60, H = 25, rlf = 4;
  QImage glyphe = Bitmap24(4 * W + 16, H + 4, 0x00C0C0C0);
  DessineIconeTableau(glyphe, W, H, rlf);
  // Q = 4 x Trunc(16 / 4) = 16, U = (25 - 16 - 8) div 2 + 4 + 1 = 5, V = 8.
  const int Q = 16, U = 5, V = 8, q4 = 4;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int x0 = k * (W + 3);
    const TColor grille = k == 1 ? 0x00969696 : 0x00505064;
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V, U + 6), grille);           // left grid line
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V + 6, U + Q), grille);       // bottom grid line
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V + 3, U + 1), k == 1 ? 0x00C3C3C3u : 0x00969696u);
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V + q4 + 1, U + q4 + 1),
              k == 1 ? 0x00DCDCDCu : platform::clWhite);               // body
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V + Q / 8 + q4, U + Q / 8 + q4), platform::clBlack);
    EXPECT_EQ(CouleurPixel(glyphe, x0 + V - 1, U + 6), 0x00C0C0C0u);  // left of the icon
  }
}

TEST(IconesBoutons, LightTitleSetsAndHistoryArrowRows) {
  testing_support::qtApp();
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(JeuTitresClairs(i), i == 3 || i == 4 || i == 7 || i == 9 || i == 10 || i == 11)
        << i;
  const TCouleursFaces c = Couleurs();
  // Style 1 on a light set: dark arrow (row 0) on the lightened face, b = 16 + 4 = 20.
  const QImage clair = GlypheHistorique(false, 20, 1, 0, 1.0f, 3, c, {}, {});
  ASSERT_EQ(clair.size(), QSize(96, 24));
  const QImage sombre = GlypheHistorique(false, 20, 1, 3, 1.0f, 3, c, {}, {});
  // The middle of the arrow's shaft: dark on the light set, light on the dark set.
  EXPECT_LT(qGray(clair.pixel(11, 11)), 100);
  EXPECT_GT(qGray(sombre.pixel(11, 11)), 180);
  // Previous and next point opposite ways: above the previous arrow's tip lies the next
  // arrow's shaft.
  const QImage suivant = GlypheHistorique(true, 20, 1, 0, 1.0f, 3, c, {}, {});
  EXPECT_LT(qGray(suivant.pixel(5, 9)) + 50, qGray(clair.pixel(5, 9)));
}

}  // namespace
