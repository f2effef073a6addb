/*
 * Pins down which pixels the canvas lights, following the GDI rule that one-pixel lines and boxes
 * leave out their far end. A typical test draws on a small white bitmap inside a block, collects
 * the pixels of one colour into a set and compares it with a set worked out by hand; the block
 * usually ends the canvas before the image is read. Pen, brush, clip region and pen position are
 * canvas state, so the order of calls matters. One-pixel lines reach the bitmap by direct writes
 * or through a QPainter, and the later tests hold both routes to the same result.
 */
#include "platform/canvas/canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/case_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::TCanvas;
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// QImage::pixel() returns an opaque alpha for RGB32 images, so the constants carry 0xFF in the top
// byte; without it no comparison would match.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// The fill is needed because a new QImage has uninitialised pixels, which could pass for drawn
// ones.
QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Matches the exact colour only, so a blended or antialiased pixel belongs to no set and shows up
// as a difference.
PixelSet PixelsOf(const QImage& image, QRgb colour) {
  PixelSet found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) found.insert({x, y});
  return found;
}

// Inclusive corners, unlike those of the canvas calls: FillRect(1, 2, 4, 5) corresponds to Box(1,
// 2, 3, 4). A second corner before the first gives an empty set.
PixelSet Box(int x1, int y1, int x2, int y2) {  // x1..x2, y1..y2 included
  PixelSet box;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) box.insert({x, y});
  return box;
}

// The application object has to exist before the tests that use fonts or a QPixmap; images are
// made per test, as their sizes differ.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

// --- Lines -------------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  QPoint from, to;
  PixelSet expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CanvasLine : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CanvasLine, LeavesOutTheEndPoint) {
  const LineCase& c = GetParam();
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.MoveTo(c.from.x(), c.from.y());
    canvas.LineTo(c.to.x(), c.to.y());
    // The pen rests on the end point although that pixel stays unlit; the next LineTo starts there
    // and lights it.
    EXPECT_EQ(canvas.PenPos(), c.to);
  }
  EXPECT_EQ(PixelsOf(image, kBlack), c.expected);
}

// Shallow follows y = x / 4: x = 2 gives 0.5, a tie that goes to the upper row 0, and x = 3 gives
// 0.75, so row 1. ShallowUp has its tie at y = 4.5 and lights row 4. ShallowNoTie goes through
// 0.33 and 0.67, which round without the tie rule.
INSTANTIATE_TEST_SUITE_P(
    GdiRule, CanvasLine,
    ::testing::Values(LineCase{"Horizontal", {0, 0}, {5, 0}, Box(0, 0, 4, 0)},
                      LineCase{"HorizontalBackwards", {5, 0}, {0, 0}, Box(1, 0, 5, 0)},
                      LineCase{"Vertical", {2, 1}, {2, 4}, Box(2, 1, 2, 3)},
                      LineCase{"VerticalBackwards", {2, 4}, {2, 1}, Box(2, 2, 2, 4)},
                      LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{"DiagonalBackwards", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
                      // Halfway between two pixels the upper (beside a shallow line) or the
                      // left one (beside a steep line) is lit, in either direction.
                      LineCase{"Shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
                      LineCase{
                          "ShallowBackwards", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
                      LineCase{"ShallowUp", {0, 5}, {4, 4}, {{0, 5}, {1, 5}, {2, 4}, {3, 4}}},
                      LineCase{"Steep", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
                      LineCase{"SteepBackwards", {1, 4}, {0, 0}, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
                      LineCase{"ShallowNoTie", {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
                      LineCase{"SinglePixel", {3, 3}, {4, 3}, {{3, 3}}},
                      LineCase{"ZeroLength", {3, 3}, {3, 3}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ConsecutiveLinesShareTheirJoinPixelOnce) {
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 3);
  }
  // The corner (3,0) is left out by the first line as its end and lit by the second as its start,
  // so the two boxes do not overlap.
  PixelSet expected = Box(0, 0, 2, 0);
  expected.merge(Box(3, 0, 3, 2));
  EXPECT_EQ(PixelsOf(image, kBlack), expected);
}

TEST_F(CanvasTest, PolylineLeavesOutItsLastPointAndKeepsThePen) {
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    // The pen is parked away from the points to show that Polyline neither starts from it nor
    // moves it, as LineTo would.
    canvas.MoveTo(9, 9);
    const std::vector<QPoint> points = {{0, 1}, {4, 1}, {4, 5}};
    canvas.Polyline(points);
    EXPECT_EQ(canvas.PenPos(), QPoint(9, 9));
  }
  PixelSet expected = Box(0, 1, 3, 1);
  expected.merge(Box(4, 1, 4, 4));
  EXPECT_EQ(PixelsOf(image, kBlack), expected);
}

TEST_F(CanvasTest, ClearPenDrawsNoLine) {
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.Pen.Style = platform::psClear;
    canvas.MoveTo(0, 0);
    canvas.LineTo(9, 0);
    // A clear pen suppresses only the pixels; the position still advances, so a later line starts
    // where it should.
    EXPECT_EQ(canvas.PenPos(), QPoint(9, 0));
  }
  EXPECT_TRUE(PixelsOf(image, kBlack).empty());
}

TEST_F(CanvasTest, DottedOnePixelLineFillsItsGapsWithASolidBrushOnly) {
  QImage image = WhiteImage(14, 2);
  {
    TCanvas canvas(&image);
    canvas.Pen.Style = platform::psDot;
    // Setting a colour also makes the brush solid, so the first line gets red gaps. The second
    // line is drawn after the brush is cleared and must leave its gaps white.
    canvas.Brush.SetColor(platform::clRed);
    canvas.MoveTo(0, 0);
    canvas.LineTo(13, 0);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.MoveTo(0, 1);
    canvas.LineTo(13, 1);
  }
  // Three pixels on, three off, from the start point; x = 13 is the end point.
  PixelSet black = Box(0, 0, 2, 0), red = Box(3, 0, 5, 0);
  black.merge(Box(6, 0, 8, 0));
  red.merge(Box(9, 0, 11, 0));
  black.merge(Box(12, 0, 12, 0));
  // Row 1 has the same seven black pixels as row 0. Walking a copy keeps the points being inserted
  // out of the loop.
  for (const Pixel& p : PixelSet(black)) black.insert({p.first, 1});
  EXPECT_EQ(PixelsOf(image, kBlack), black);
  EXPECT_EQ(PixelsOf(image, kRed), red);
}

// A wide pen departs from the one-pixel rule: x = 9, the end point, is lit as well. Width 3 around
// y = 3 covers rows 2 to 4, so rows 0 and 6 must stay white.
TEST_F(CanvasTest, WidePenLineIsSolidAndReachesItsEndPoint) {
  QImage image = WhiteImage(12, 7);
  {
    TCanvas canvas(&image);
    canvas.Pen.Width = 3;
    canvas.Pen.Style = platform::psDash;  // dash styles apply to one-pixel pens only
    canvas.MoveTo(2, 3);
    canvas.LineTo(9, 3);
  }
  const PixelSet black = PixelsOf(image, kBlack);
  for (int x = 2; x <= 9; ++x) {
    EXPECT_TRUE(black.count({x, 3})) << x;
  }
  EXPECT_TRUE(black.count({5, 2}));
  EXPECT_TRUE(black.count({5, 4}));
  EXPECT_FALSE(black.count({5, 0}));
  EXPECT_FALSE(black.count({5, 6}));
}

TEST_F(CanvasTest, LineToAFarPointDrawsOnlyTheVisiblePart) {
  QImage image = WhiteImage(20, 20);
  {
    TCanvas canvas(&image);
    // The distance from INT_MIN to INT_MAX does not fit an int, so the clipping arithmetic has to
    // be wider, and walking the line pixel by pixel would take billions of steps.
    canvas.MoveTo(INT_MIN, 5);
    canvas.LineTo(INT_MAX, 5);  // 2^32 pixels long: only the 20 visible ones are walked
    canvas.MoveTo(10, INT_MAX);
    canvas.LineTo(10, INT_MIN);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
  }
  const PixelSet black = PixelsOf(image, kBlack);
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(black.count({i, 5})) << i;
    EXPECT_TRUE(black.count({10, i})) << i;
    EXPECT_TRUE(black.count({i, i})) << i;
  }
}

// Lines of hundreds of pixels (drawn in several batches, or as one run) light exactly their
// pixels, also under a clip region of two boxes.
TEST_F(CanvasTest, LongLinesLightEveryPixelOnce) {
  QImage image = WhiteImage(300, 300);
  // The right and bottom edges are excluded, so the region covers rows 0 to 99 and 200 to 299 and
  // leaves a gap between them.
  const QRegion twoBoxes =
      platform::CreateRectRgn(0, 0, 300, 100) + platform::CreateRectRgn(0, 200, 300, 300);
  {
    TCanvas canvas(&image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(299, 299);
    // Selected after the diagonal, which is therefore expected whole; the two straight lines that
    // follow are clipped.
    canvas.SelectClipRgn(twoBoxes);
    canvas.MoveTo(290, 299);
    canvas.LineTo(290, 0);
    canvas.MoveTo(299, 250);
    canvas.LineTo(0, 250);
  }
  PixelSet expected;
  for (int i = 0; i < 299; ++i) expected.insert({i, i});
  // Drawn upwards from 299, the vertical line leaves out y = 0, and the gap of the region removes
  // rows 100 to 199. The horizontal one at y = 250 lies in the lower box and loses only its end, x
  // = 0.
  for (int y = 1; y <= 299; ++y)
    if (y < 100 || y >= 200) expected.insert({290, y});
  for (int x = 1; x <= 299; ++x) expected.insert({x, 250});
  EXPECT_EQ(PixelsOf(image, kBlack), expected);
}

// --- Rectangles, fills, ellipses --------------------------------------------------------------

TEST_F(CanvasTest, RectangleOutlineStopsOnePixelInsideTheRightAndBottomCorner) {
  QImage image = WhiteImage(8, 8);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetColor(platform::clRed);
    canvas.Rectangle(1, 1, 6, 5);
  }
  // Rectangle(1, 1, 6, 5) occupies columns 1 to 5 and rows 1 to 4. Removing the inner 3 × 2 pixels
  // leaves the one-pixel frame, and the brush must fill exactly what was removed.
  PixelSet outline = Box(1, 1, 5, 4);
  const PixelSet inside = Box(2, 2, 4, 3);
  for (const Pixel& p : inside) outline.erase(p);
  EXPECT_EQ(PixelsOf(image, kBlack), outline);
  EXPECT_EQ(PixelsOf(image, kRed), inside);
}

TEST_F(CanvasTest, RectangleWithReversedCornersIsTheSameBox) {
  QImage a = WhiteImage(8, 8), b = WhiteImage(8, 8);
  {
    TCanvas canvas(&a);
    canvas.Rectangle(1, 1, 6, 5);
  }
  {
    TCanvas canvas(&b);
    canvas.Rectangle(6, 5, 1, 1);
  }
  EXPECT_EQ(a, b);
}

// Without a pen the fill does not grow into the place of the outline's right and bottom edges:
// columns 1 to 4 and rows 1 to 3, where a pen would reach column 5 and row 4.
TEST_F(CanvasTest, RectangleWithAClearPenFillsOnePixelLessEachWay) {
  QImage image = WhiteImage(8, 8);
  {
    TCanvas canvas(&image);
    canvas.Pen.Style = platform::psClear;
    canvas.Brush.SetColor(platform::clRed);
    canvas.Rectangle(1, 1, 6, 5);
  }
  EXPECT_EQ(PixelsOf(image, kRed), Box(1, 1, 4, 3));
  EXPECT_TRUE(PixelsOf(image, kBlack).empty());
}

TEST_F(CanvasTest, RectangleWithAClearBrushDrawsOnlyTheOutline) {
  QImage image = WhiteImage(8, 8);
  // A marked pixel inside the box shows that the interior is left alone; on a white image the
  // default white brush would otherwise go unnoticed.
  image.setPixel(3, 3, kRed);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Rectangle(1, 1, 6, 6);
  }
  EXPECT_EQ(image.pixel(3, 3), kRed);
  // The frame of a 5 × 5 box has 25 - 9 = 16 pixels.
  EXPECT_EQ(PixelsOf(image, kBlack).size(), 16u);
}

struct FillCase {
  const char* name;
  int x1, y1, x2, y2;
  PixelSet expected;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class CanvasFillRect : public CanvasTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CanvasFillRect, FillsUpToButNotIncludingTheSecondCorner) {
  const FillCase& c = GetParam();
  QImage image = WhiteImage(8, 8);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetColor(platform::clRed);
    canvas.FillRect(c.x1, c.y1, c.x2, c.y2);
  }
  EXPECT_EQ(PixelsOf(image, kRed), c.expected);
  EXPECT_TRUE(PixelsOf(image, kBlack).empty());  // no pen
}

// FillRect does not reorder its corners as Rectangle does: a reversed box paints nothing. The last
// case spans the whole int range, whose width overflows an int, and still has to fill the image's
// 8 × 8 pixels.
INSTANTIATE_TEST_SUITE_P(GdiRule, CanvasFillRect,
                         ::testing::Values(FillCase{"Plain", 1, 2, 4, 5, Box(1, 2, 3, 4)},
                                           FillCase{"Reversed", 4, 5, 1, 2, {}},
                                           FillCase{"Empty", 3, 3, 3, 6, {}},
                                           FillCase{"BeyondEveryEdge", INT_MIN, INT_MIN, INT_MAX,
                                                    INT_MAX, Box(0, 0, 7, 7)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, FillRectWithAClearBrushPaintsNothing) {
  QImage image = WhiteImage(8, 8);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.FillRect(0, 0, 8, 8);
  }
  EXPECT_EQ(PixelsOf(image, kWhite).size(), 64u);
}

TEST_F(CanvasTest, EllipseStaysInsideTheRectangleBox) {
  QImage image = WhiteImage(12, 12);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetColor(platform::clRed);
    canvas.Ellipse(1, 2, 10, 9);
  }
  const PixelSet black = PixelsOf(image, kBlack);
  // If no black pixel is found, the starting extremes survive and the four comparisons fail.
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  for (const Pixel& p : black) {
    left = std::min(left, p.first);
    right = std::max(right, p.first);
    top = std::min(top, p.second);
    bottom = std::max(bottom, p.second);
  }
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 9);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 8);
  EXPECT_EQ(image.pixel(5, 5), kRed);
}

// The pixels of the box (x1, y1)-(x2, y2), right and bottom edges excluded, whose centre lies
// inside the ellipse through the centres of the box's outer pixels.
PixelSet InscribedEllipse(int x1, int y1, int x2, int y2) {
  const double rx = (x2 - x1 - 1) / 2.0, ry = (y2 - y1 - 1) / 2.0, cx = x1 + rx, cy = y1 + ry;
  PixelSet inside;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1) inside.insert({x, y});
    }
  return inside;
}

// QRect::right() and bottom() name the last pixel inside, hence the <= in both loops.
PixelSet RegionPixels(const QRegion& region) {
  PixelSet pixels;
  for (const QRect& r : region)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) pixels.insert({x, y});
  return pixels;
}

TEST_F(CanvasTest, RoundRectWithoutCornersIsTheRectangle) {
  QImage a = WhiteImage(10, 10), b = WhiteImage(10, 10);
  {
    TCanvas canvas(&a);
    canvas.Brush.SetColor(platform::clRed);
    canvas.Rectangle(1, 2, 8, 9);
  }
  {
    TCanvas canvas(&b);
    canvas.Brush.SetColor(platform::clRed);
    canvas.RoundRect(1, 2, 8, 9, 0, 0);
  }
  EXPECT_EQ(a, b);
  // A corner size of 0 turns the region into the plain box too, with the right and bottom edges
  // excluded: 1 to 7 by 2 to 8.
  EXPECT_EQ(RegionPixels(platform::CreateRoundRectRgn(1, 2, 8, 9, 0, 0)), Box(1, 2, 7, 8));
}

// With corners as large as the box the rounded box is the inscribed ellipse: its outline is
// every pixel that touches the outside, the brush fills the rest.
TEST_F(CanvasTest, RoundRectCornersFollowTheirEllipse) {
  const PixelSet ellipse = InscribedEllipse(2, 1, 14, 9);
  EXPECT_EQ(RegionPixels(platform::CreateRoundRectRgn(2, 1, 14, 9, 12, 8)), ellipse);
  QImage image = WhiteImage(16, 12);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetColor(platform::clRed);
    canvas.RoundRect(2, 1, 14, 9, 12, 8);
  }
  PixelSet outline, inside;
  for (const Pixel& p : ellipse) {
    // A pixel belongs to the outline when one of its four direct neighbours lies outside; touching
    // the outside only diagonally does not count.
    const bool edge = !ellipse.count({p.first - 1, p.second}) || !ellipse.count({p.first + 1, p.second}) ||
                      !ellipse.count({p.first, p.second - 1}) || !ellipse.count({p.first, p.second + 1});
    (edge ? outline : inside).insert(p);
  }
  // Guards the fill comparison below, which would say little about an ellipse too thin to have an
  // inside.
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(PixelsOf(image, kBlack), outline);
  EXPECT_EQ(PixelsOf(image, kRed), inside);
  // Larger corners cut more of the box: 2 the corner pixel, 3 an L of three pixels.
  const PixelSet box = Box(0, 0, 9, 9);
  // Returns the pixels of the 10 × 10 box that the rounded region lacks, all four corners
  // together.
  auto cut = [&](int corner) {
    PixelSet out = box;
    for (const Pixel& p : RegionPixels(platform::CreateRoundRectRgn(0, 0, 10, 10, corner, corner))) out.erase(p);
    return out;
  };
  EXPECT_EQ(cut(2), (PixelSet{{0, 0}, {9, 0}, {0, 9}, {9, 9}}));
  // Three pixels at each of four corners; the next line checks their L shape, with the diagonal
  // neighbour (1,1) kept.
  EXPECT_EQ(cut(3).size(), 12u);
  EXPECT_TRUE(cut(3).count({1, 0}) && cut(3).count({0, 1}) && !cut(3).count({1, 1}));
  EXPECT_GT(cut(8).size(), cut(6).size());
}

TEST_F(CanvasTest, CopyRectStretchesThePartWithinTheClipRegion) {
  QImage source(4, 2, QImage::Format_RGB888);
  source.fill(Qt::white);
  source.setPixel(2, 0, qRgb(255, 0, 0));
  source.setPixel(3, 0, qRgb(255, 0, 0));
  source.setPixel(2, 1, qRgb(255, 0, 0));
  source.setPixel(3, 1, qRgb(255, 0, 0));
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    // QRect takes x, y, width and height, unlike the corner pairs of the other canvas calls. The
    // red 2 × 2 half of the source grows to 4 × 4, so each source pixel covers 2 × 2. Blending
    // with the white half beside it would show as missing red pixels.
    canvas.CopyRect(QRect(1, 1, 4, 4), source, QRect(2, 0, 2, 2));
    // The second target covers 5 to 8 each way, but the clip admits only 6 and 7, so four pixels
    // of it appear.
    canvas.SelectClipRgn(platform::CreateRectRgn(6, 6, 8, 8));
    canvas.CopyRect(QRect(5, 5, 4, 4), source, QRect(2, 0, 2, 2));
    canvas.SelectClipRgn(std::nullopt);
  }
  PixelSet expected = Box(1, 1, 4, 4);
  for (const Pixel& p : Box(6, 6, 7, 7)) expected.insert(p);
  EXPECT_EQ(PixelsOf(image, kRed), expected);
}

// --- Clipping --------------------------------------------------------------------------------

TEST_F(CanvasTest, ClipRegionLimitsDrawingUntilRemoved) {
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.SelectClipRgn(platform::CreateRectRgn(2, 3, 5, 6));
    canvas.Brush.SetColor(platform::clRed);
    canvas.FillRect(0, 0, 10, 10);
    canvas.MoveTo(0, 4);
    canvas.LineTo(10, 4);
    // Counted while the canvas is still alive, before the clip is lifted. The clip is 3 × 3
    // pixels: the fill makes all nine red, then the line turns the three of row 4 black.
    EXPECT_EQ(PixelsOf(image, kRed).size() + PixelsOf(image, kBlack).size(), 9u);
    EXPECT_EQ(PixelsOf(image, kBlack), Box(2, 4, 4, 4));
    canvas.SelectClipRgn(std::nullopt);
    canvas.FillRect(0, 9, 10, 10);
  }
  // Six red pixels are left from the clipped fill, and the unclipped fill of row 9 adds its full
  // ten.
  EXPECT_EQ(PixelsOf(image, kRed).size(), 6u + 10u);
}

TEST_F(CanvasTest, CreateRectRgnLeavesOutTheRightAndBottomEdges) {
  EXPECT_EQ(platform::CreateRectRgn(2, 3, 5, 6).boundingRect(), QRect(2, 3, 3, 3));
  // Reversed corners give an empty region, which as a clip would hide everything instead of
  // limiting nothing.
  EXPECT_TRUE(platform::CreateRectRgn(5, 3, 2, 6).isEmpty());
}

// --- Colours -----------------------------------------------------------------------------------

struct ColourCase {
  platform::TColor value;
  QRgb painted;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "value", c.value, "painted", c.painted);
}

class CanvasColour : public CanvasTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CanvasColour, RedIsTheLowByteAndThePaletteFlagIsDropped) {
  QImage image = WhiteImage(2, 2);
  {
    TCanvas canvas(&image);
    canvas.Brush.SetColor(GetParam().value);
    canvas.FillRect(0, 0, 2, 2);
  }
  EXPECT_EQ(image.pixel(1, 1), GetParam().painted);
}

INSTANTIATE_TEST_SUITE_P(Values, CanvasColour,
                         ::testing::Values(ColourCase{platform::clRed, 0xFFFF0000},
                                           ColourCase{platform::clBlue, 0xFF0000FF},
                                           ColourCase{0x02000000 | platform::clRed, 0xFFFF0000},
                                           ColourCase{0x02123456, 0xFF563412},
                                           ColourCase{platform::RGBColor(10, 20, 30), 0xFF0A141E}));

TEST(Colour, ChannelsAndConversions) {
  const platform::TColor c = platform::RGBColor(200, 100, 50);
  // 200, 100 and 50 are 0xC8, 0x64 and 0x32, stored with blue highest.
  EXPECT_EQ(c, 0x3264C8);
  EXPECT_EQ(platform::RedOf(c), 200);
  EXPECT_EQ(platform::GreenOf(c), 100);
  EXPECT_EQ(platform::BlueOf(c), 50);
  EXPECT_EQ(platform::FromQColor(QColor(200, 100, 50)), c);
  EXPECT_EQ(platform::ToQColor(0x02000000 | c), QColor(200, 100, 50));
}

// Because of this rule, code that wants a clear brush has to set the style after the colour; the
// other order silently brings the fill back.
TEST(Brush, GivingAClearBrushAColourMakesItSolid) {
  platform::TBrush brush;
  EXPECT_EQ(brush.Style(), platform::bsSolid);
  EXPECT_EQ(brush.Color(), platform::clWhite);
  brush.SetStyle(platform::bsClear);
  brush.SetColor(platform::clRed);
  EXPECT_EQ(brush.Style(), platform::bsSolid);
}

// Other tests lean on these defaults, such as the black one-pixel pen and the solid white brush.
// Height -11 reads as size 8, since 11 × 72 / 96 = 8.25.
TEST_F(CanvasTest, StartsWithTheDefaultPenBrushAndFont) {
  QImage image = WhiteImage(2, 2);
  TCanvas canvas(&image);
  EXPECT_EQ(canvas.Pen.Color, platform::clBlack);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Pen.Style, platform::psSolid);
  EXPECT_EQ(canvas.Brush.Color(), platform::clWhite);
  EXPECT_EQ(canvas.Brush.Style(), platform::bsSolid);
  EXPECT_EQ(canvas.Font.Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(canvas.Font.Height, -11);
  EXPECT_EQ(canvas.Font.Size(), 8);
  EXPECT_EQ(canvas.Font.Color, platform::clBlack);
  EXPECT_EQ(canvas.PenPos(), QPoint(0, 0));
}

// --- A painter from outside --------------------------------------------------------------------

TEST_F(CanvasTest, DrawsThroughAPainterItIsGiven) {
  QPixmap pixmap(6, 6);
  pixmap.fill(Qt::white);
  {
    // Declared before the canvas, so the painter outlives it, and both are gone before the pixmap
    // is converted and read.
    QPainter painter(&pixmap);
    TCanvas canvas(&painter);
    canvas.MoveTo(0, 2);
    canvas.LineTo(5, 2);
  }
  EXPECT_EQ(PixelsOf(pixmap.toImage().convertToFormat(QImage::Format_RGB32), kBlack),
            Box(0, 2, 4, 2));
}

// --- Pixels written by the canvas itself -------------------------------------------------------
// A canvas with its own painter on a 32-bit image writes the pixels of its one-pixel lines
// itself; on a 24-bit image it draws them through its painter. Both light the same pixels.

struct DirectCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
};

void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

// Alternates the centre with a point on the rim, 2 × spokes points in all, so a polyline runs each
// spoke outwards and, except the last, back again. The factor 1.3 on the sine skews the rim, which
// gives the lines uneven slopes. The first rim point lies at angle 0, radius pixels to the right.
std::vector<QPoint> Star(QPoint centre, int radius, int spokes) {
  std::vector<QPoint> points;
  for (int k = 0; k < spokes; ++k) {
    const double a = 2 * M_PI * k / spokes;
    points.push_back(centre);
    points.emplace_back(centre.x() + static_cast<int>(std::lround(radius * std::cos(a))),
                        centre.y() + static_cast<int>(std::lround(radius * std::sin(a * 1.3))));
  }
  return points;
}

const DirectCase kDirectCases[] = {
    {"PolylineInEveryDirection", [](TCanvas& c) { c.Polyline(Star({20, 15}, 14, 23)); }},
    {"PolylineFarBeyondTheImage",
     [](TCanvas& c) {
       // A line from -1000000000 to 13 that drops 36 rows has extents whose product exceeds 32
       // bits, so exact stepping needs wider arithmetic on both routes.
       const std::vector<QPoint> p = {{-1000000000, -7}, {13, 29}, {1000000000, 3}, {17, -1000000000}, {2, 2}};
       c.Polyline(p);
     }},
    {"LineToThroughAClipRectangle",
     [](TCanvas& c) {
       c.SelectClipRgn(platform::CreateRectRgn(5, 4, 31, 22));
       c.Pen.Color = 0x0000FF;
       const std::vector<QPoint> p = Star({18, 12}, 20, 17);
       // The pen starts on the first point, so the loop's first LineTo has zero length and draws
       // nothing.
       c.MoveTo(p[0].x(), p[0].y());
       for (const QPoint& q : p) c.LineTo(q.x(), q.y());
     }},
    {"DottedLinesWithASolidBrush",
     [](TCanvas& c) {
       c.Pen.Style = platform::psDashDot;
       c.Brush.SetColor(0x00FF00);
       c.Polyline(Star({20, 15}, 16, 9));
     }},
    {"RectangleOutlinesUnderAClip",
     [](TCanvas& c) {
       c.SelectClipRgn(platform::CreateRectRgn(3, 3, 25, 20));
       c.Brush.SetStyle(platform::bsClear);
       // Its outline runs along columns 1 and 29 and rows 2 and 17, while the clip shows columns 3
       // to 24 and rows 3 to 19, so only the bottom edge is visible. The dotted rectangle after it
       // lies wholly inside the clip.
       c.Rectangle(1, 2, 30, 18);
       c.Pen.Style = platform::psDot;
       c.Rectangle(6, 7, 12, 12);
     }},
    {"AnEmptyClipDrawsNothing",
     [](TCanvas& c) {
       // An empty region is still a clip and hides everything; only std::nullopt removes clipping.
       c.SelectClipRgn(QRegion());
       c.Polyline(Star({20, 15}, 14, 5));
     }},
};

class CanvasDirectPixels : public CanvasTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(CanvasDirectPixels, LightTheSamePixelsAsThePainter) {
  QImage direct(40, 30, QImage::Format_RGB32);
  QImage painted(40, 30, QImage::Format_RGB888);
  direct.fill(Qt::white);
  painted.fill(Qt::white);
  {
    TCanvas canvas(&direct);
    // These two assertions make sure each image takes its own route; if both went the same way,
    // the comparison would prove nothing.
    ASSERT_TRUE(canvas.DirectPixels().has_value());
    GetParam().draw(canvas);
  }
  {
    TCanvas canvas(&painted);
    ASSERT_FALSE(canvas.DirectPixels().has_value());
    GetParam().draw(canvas);
  }
  int drawn = 0;
  for (int y = 0; y < direct.height(); ++y) {
    for (int x = 0; x < direct.width(); ++x) {
      EXPECT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << x << ", " << y;
      // Counts painted pixels, so that two blank images cannot pass as equal.
      drawn += painted.pixel(x, y) != kWhite;
    }
  }
  // The one case expected to stay blank is recognised by its name, so renaming it means changing
  // this string as well.
  if (std::string(GetParam().name) == "AnEmptyClipDrawsNothing")
    EXPECT_EQ(drawn, 0);
  else
    EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, CanvasDirectPixels, ::testing::ValuesIn(kDirectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, DirectPixelsCoverTheClipWithinTheImageOnly) {
  QImage image = WhiteImage(20, 10);
  TCanvas canvas(&image);
  ASSERT_TRUE(canvas.DirectPixels().has_value());
  EXPECT_EQ(canvas.DirectPixels()->area, QRect(0, 0, 20, 10));
  canvas.SelectClipRgn(platform::CreateRectRgn(15, -5, 40, 4));
  // The clip is cut to the image: columns 15 to 39 end at 19 and rows -5 to 3 start at 0, which
  // leaves 5 × 4 pixels.
  EXPECT_EQ(canvas.DirectPixels()->area, QRect(15, 0, 5, 4));
  // A clip of two rectangles is left to the painter.
  canvas.SelectClipRgn(QRegion(0, 0, 3, 3) + QRegion(10, 5, 3, 3));
  EXPECT_FALSE(canvas.DirectPixels().has_value());
  // Lifts the clip before the pixels are taken again, so that the writes below are bounded by the
  // whole image.
  canvas.SelectClipRgn(std::nullopt);
  const platform::TDirectPixels pixels = *canvas.DirectPixels();
  // The end row is excluded and the start is cut to the image, so rows -3 to 2 shrink to 0 to 2.
  pixels.FillColumn(4, -3, 3, 0x0000FF);
  pixels.FillColumn(25, 0, 10, 0x0000FF);  // outside: nothing
  pixels.SetPixel(19, 9, 0x0000FF);
  pixels.SetPixel(20, 9, 0x0000FF);  // outside: nothing
  // The canvas is still in scope here, so its painter is ended by hand before the image is read.
  canvas.Painter()->end();
  PixelSet expected = Box(4, 0, 4, 2);
  expected.insert({19, 9});
  EXPECT_EQ(PixelsOf(image, kRed), expected);
}

TEST_F(CanvasTest, DirectPixelsNeverReachAnImageSharedBeforeDrawing) {
  QImage image = WhiteImage(10, 10);
  // QImage shares its data on copying and detaches on a write through its own functions. Writes
  // through a raw pointer skip that step, so the canvas has to detach the image before it hands
  // out or uses direct pixels.
  const QImage copy = image;  // shares the pixels until one of them is written
  {
    TCanvas canvas(&image);
    const std::vector<QPoint> p = {{0, 0}, {9, 9}};
    canvas.Polyline(p);
  }
  EXPECT_EQ(PixelsOf(copy, kBlack), PixelSet());
  // The diagonal lights (0,0) to (8,8); its end point (9,9) is left out.
  EXPECT_EQ(PixelsOf(image, kBlack).size(), 9u);
}

// The image has the 32-bit format that allows direct writing, so the refusal comes from the
// borrowed painter alone.
TEST_F(CanvasTest, GivesNoPixelsThroughAPainterItIsGiven) {
  QImage image = WhiteImage(6, 6);
  QPainter painter(&image);
  TCanvas canvas(&painter);
  EXPECT_FALSE(canvas.DirectPixels().has_value());
}

}  // namespace
