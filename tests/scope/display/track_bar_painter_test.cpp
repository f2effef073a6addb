/*
 * Checks where a drawn track bar puts its thumb, the run of that thumb and its hollow, then which
 * colours land on the picture for each style and state. The geometry tests work from a bar state
 * alone. The painting tests fill an image with a marker colour, let dessineTB draw over it with a
 * two-cell thumb strip, and use GeometrieTrackBar to find the pixels to sample. They create the Qt
 * application before they paint. The last test covers the making of the thumb strip itself.
 */
#include "scope/controls/track_bar_painter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "tests/support/qt_test_app.h"

namespace {

using platform::TColor;

// TColor keeps red in its low byte, the reverse of QRgb, so this value reads back from the image
// as qRgb(255, 0, 0).
constexpr TColor kFondRouge = 0x000000FF;   // red: the panel colour
constexpr TColor kCreux = 0x00FFFFFF;  // white hollow
// A colour used nowhere else here, so a pixel that still has it was not painted. The FF alpha is
// needed because an RGB32 image reads back as opaque.
constexpr QRgb kPlateforme = 0xFF123456;

// Enabled is left at its default, with which the thumb is painted from cell 0; a test that wants
// the disabled look clears it.
TEtatTrackBar BarreHorizontale(int pos, int min = 0, int max = 100) {
  TEtatTrackBar tb;
  tb.ClientWidth = 200;
  tb.ClientHeight = 40;
  tb.horizontal = true;
  tb.ThumbLength = 20;
  tb.Min = min;
  tb.Max = max;
  tb.Position = pos;
  return tb;
}

// Thumb cells: green enabled, blue disabled.
QImage Curseurs(const TEtatTrackBar& tb) {
  // The size covers both cells side by side, so each cell is half the width: 10 by 20 for a
  // horizontal thumb of length 20.
  const QSize t = TailleCurseurTB(tb.horizontal, tb.ThumbLength);
  QImage bm(t, QImage::Format_RGB888);
  QPainter p(&bm);
  p.fillRect(0, 0, t.width() / 2, t.height(), QColor(0, 255, 0));
  p.fillRect(t.width() / 2, 0, t.width() / 2, t.height(), QColor(0, 0, 255));
  return bm;
}

QImage Peint(const TEtatTrackBar& tb, int style, int larCreux = 1) {
  QImage image(tb.ClientWidth, tb.ClientHeight, QImage::Format_RGB32);
  image.fill(kPlateforme);
  dessineTB(image, tb, kFondRouge, kCreux, larCreux, style, Curseurs(tb));
  return image;
}

struct CasCurseur {
  const char* nom;
  bool horizontal;
  int min, max, pos;
  // Used by the centre test only. The cases for the thumb's run share this struct and leave 0
  // here.
  int centre;
};
void PrintTo(const CasCurseur& c, std::ostream* os) { *os << c.nom; }

class CurseurTrackBar : public testing::TestWithParam<CasCurseur> {};

// On 200 pixels the horizontal centre goes from 11 to 188, a run of 177, so the middle is 11 +
// 88.5 = 99.5, cut to 99. Upright, the run is 200 - 2 x 10 - 1 = 179 and the middle 10 + 89.5 =
// 99.5, rounded to 100. When Min equals Max there is no range to divide by, and the thumb stays at
// the margin.
TEST_P(CurseurTrackBar, ThumbCentreBetweenTheMargins) {
  const CasCurseur& c = GetParam();
  TEtatTrackBar tb = BarreHorizontale(c.pos, c.min, c.max);
  if (!c.horizontal) {
    tb.horizontal = false;
    tb.ClientWidth = 40;
    tb.ClientHeight = 200;
  }
  const TGeometrieTrackBar g = GeometrieTrackBar(tb, 1);
  EXPECT_EQ(g.centre, c.centre);
}

// Horizontal, TL 20: g = Round(9.33) + 2 = 11; vertical: g = Round(9.33) + 1 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cas, CurseurTrackBar,
    testing::Values(CasCurseur{"h_at_min", true, 0, 100, 0, 11},
                    CasCurseur{"h_at_max_g_plus_1_from_right", true, 0, 100, 100, 200 - 11 - 1},
                    CasCurseur{"h_middle_truncated", true, 0, 100, 50, 99},  // 88.5 + 11
                    CasCurseur{"h_no_range_at_margin", true, 5, 5, 5, 11},
                    CasCurseur{"v_at_min", false, 0, 100, 0, 10},
                    CasCurseur{"v_middle_rounded", false, 0, 100, 50, 100},  // 89.5 + 10 -> 100
                    CasCurseur{"v_no_range_at_margin", false, 7, 7, 7, 10}),
    [](const auto& info) { return std::string(info.param.nom); });

// The thumb's run starts where the thumb sits at Min and ends where it sits at Max, across the
// whole bar; a bar without range runs over its one place.
class CourseTrackBar : public testing::TestWithParam<CasCurseur> {};

TEST_P(CourseTrackBar, FromTheThumbAtMinToTheThumbAtMax) {
  const CasCurseur& c = GetParam();
  TEtatTrackBar tb = BarreHorizontale(c.pos, c.min, c.max);
  if (!c.horizontal) {
    tb.horizontal = false;
    tb.ClientWidth = 40;
    tb.ClientHeight = 200;
  }
  const QRect course = CourseCurseurTB(tb);
  // The ends are read from a copy, so tb keeps its own position for the last check. Without a
  // range both ends are the same place.
  TEtatTrackBar bout = tb;
  bout.Position = c.min;
  const QRect aMin = GeometrieTrackBar(bout, 1).curseur;
  bout.Position = c.max;
  const QRect aMax = GeometrieTrackBar(bout, 1).curseur;
  if (c.horizontal) {
    EXPECT_EQ(course.left(), aMin.left());
    EXPECT_EQ(course.right(), aMax.right());
    EXPECT_EQ(course.top(), 0);
    EXPECT_EQ(course.height(), tb.ClientHeight);
  } else {
    EXPECT_EQ(course.top(), aMin.top());
    EXPECT_EQ(course.bottom(), aMax.bottom());
    EXPECT_EQ(course.left(), 0);
    EXPECT_EQ(course.width(), tb.ClientWidth);
  }
  // The thumb at its own position lies inside the run.
  EXPECT_TRUE(course.contains(GeometrieTrackBar(tb, 1).curseur)) << c.nom;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CourseTrackBar,
    testing::Values(CasCurseur{"h_range", true, 0, 100, 30, 0}, CasCurseur{"h_no_range", true, 5, 5, 5, 0},
                    CasCurseur{"v_range", false, -200, 200, 40, 0},
                    CasCurseur{"v_no_range", false, 7, 7, 7, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// The hollow is twice its half-width high: a width of 1 is raised to 2 and gives 4, while 3 stays
// and gives 6.
TEST(PeintureTrackBar, HollowHalfWidthAtLeastTwo) {
  const TGeometrieTrackBar g = GeometrieTrackBar(BarreHorizontale(0), 1);
  EXPECT_EQ(g.demiCreux, 2);
  EXPECT_EQ(g.creux.height(), 4);
  EXPECT_EQ(GeometrieTrackBar(BarreHorizontale(0), 3).creux.height(), 6);
}

TEST(PeintureTrackBar, StylesPaintBackgroundHollowAndThumbByState) {
  testing_support::qtApp();
  const TEtatTrackBar tb = BarreHorizontale(50);
  const TGeometrieTrackBar g = GeometrieTrackBar(tb, 1);
  // Two rows down is inside the 4-pixel hollow and across the thumb, so the same row serves for
  // both the thumb and the hollow samples.
  const int yc = g.creux.top() + 2;
  for (int style = 1; style <= 3; ++style) {
    SCOPED_TRACE(style);
    const QImage actif = Peint(tb, style);
    EXPECT_EQ(actif.pixel(g.centre, yc), qRgb(0, 255, 0));        // thumb cell 0
    EXPECT_EQ(actif.pixel(g.zonePeinte.left(), g.zonePeinte.top()), qRgb(255, 0, 0));
    // The thumb is centred at 99 with a cell 10 wide, so at 150 the hollow is uncovered.
    EXPECT_EQ(actif.pixel(150, yc), qRgb(255, 255, 255))
        << "hollow";
    EXPECT_EQ(actif.pixel(0, 0), kPlateforme);  // outside the painted area
    EXPECT_EQ(actif.pixel(199, 39), kPlateforme);
    TEtatTrackBar inactif = tb;
    inactif.Enabled = false;
    EXPECT_EQ(Peint(inactif, style).pixel(g.centre, yc), qRgb(0, 0, 255));  // thumb cell 1
  }
}

TEST(PeintureTrackBar, StyleThreeBevelsTheHollowAndStyleZeroIsLeftAlone) {
  testing_support::qtApp();
  TEtatTrackBar tb = BarreHorizontale(50);
  QImage image(tb.ClientWidth, tb.ClientHeight, QImage::Format_RGB32);
  image.fill(kPlateforme);
  dessineTB(image, tb, kFondRouge, CouleurCreuxTB(3), 3, 3, Curseurs(tb));
  const TGeometrieTrackBar g = GeometrieTrackBar(tb, 3);
  const int L = g.creux.left(), T = g.creux.top();
  EXPECT_EQ(image.pixel(50, T), qRgb(0xDC, 0xDC, 0xDC));      // top edge, light
  EXPECT_EQ(image.pixel(50, T + 1), qRgb(0x50, 0x50, 0x50));  // inner top edge, dark
  EXPECT_EQ(image.pixel(L + 1, T + 3), qRgb(0x50, 0x50, 0x50));
  // QRect::bottom() is the last row inside the rectangle, so one more is the row just below it.
  EXPECT_EQ(image.pixel(50, g.creux.bottom() + 1), qRgb(255, 255, 255));  // bottom, white

  QImage classique(tb.ClientWidth, tb.ClientHeight, QImage::Format_RGB32);
  classique.fill(kPlateforme);
  // QImage shares its data until one copy is written to, so painting on classique would leave this
  // copy as it was and the comparison would show it.
  const QImage avant = classique;
  dessineTB(classique, tb, kFondRouge, kCreux, 1, 0, Curseurs(tb));
  EXPECT_EQ(classique, avant);
}

TEST(PeintureTrackBar, GdiThumbCellsShadedFromTheirColours) {
  testing_support::qtApp();
  QImage bm(QSize(20, 20), QImage::Format_RGB888);
  bm.fill(Qt::black);
  // As a TColor 0x00800000 is blue 128. Lightened by 30 % toward white, each channel c becomes c +
  // 0.3 x (255 - c): 0 gives 76 and 128 gives 166.
  PrepareBmCurseurTB(bm, 0x00800000, 0x00808080, 0x00000000, 1);
  // Row 0 is the base colour: L(dark blue, 30) on cell 0, the grey itself on cell 1.
  EXPECT_EQ(bm.pixel(5, 0), qRgb(76, 76, 166));
  EXPECT_EQ(bm.pixel(15, 0) & 0xFFFFFF, 0x808080u);
  // Rows lighten toward the highlight row s = 17.
  EXPECT_GT(qRed(bm.pixel(5, 10)), qRed(bm.pixel(5, 1)));
  // Style 2 outlines cell 0 in the mixed colour and cell 1 in #A0A0A0.
  PrepareBmCurseurTB(bm, 0x00800000, 0x00808080, 0x00000000, 2);
  // Columns 19 and 9 are the right edges of cells 1 and 0 in a strip 20 wide. The mask drops the
  // alpha that pixel() adds.
  EXPECT_EQ(bm.pixel(19, 10) & 0xFFFFFF, 0xA0A0A0u);
  EXPECT_EQ(bm.pixel(9, 10) & 0xFFFFFF, 0x2D2D2Du);  // 35 % of the way from black to 0x80
  EXPECT_EQ(TailleCurseurTB(true, 20), QSize(20, 20));
  EXPECT_EQ(TailleCurseurTB(false, 20), QSize(40, 10));
  // A short thumb does not get a strip as narrow as its length: 6 gives 8 wide, so each cell is 4.
  EXPECT_EQ(TailleCurseurTB(true, 6), QSize(8, 6));
}

}  // namespace
