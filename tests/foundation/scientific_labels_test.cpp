/*
 * Checks EcritEtiquette, LargeurTexteScientifique and EcritFormule by drawing on a RecordingCanvas
 * and comparing the recorded calls, and in one test the pixels, with positions worked out from
 * font metrics. The metrics come from separate probe canvases, so the expected values do not pass
 * through the routines being checked. Labels prepares a new canvas with a known font before each
 * test, and Formula adds the face that EcritFormule takes as an argument. In EcritEtiquette the
 * numbers after the canvas are x, y, the right limit, the bottom limit, the alignment and the
 * effect.
 */
#include "foundation/scientific_labels.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_canvas.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

// Passed as a colour to mean that nothing is painted: given as the box colour, it leaves the
// recorded calls without a rectangle.
constexpr platform::TColor kNone = -1002;

// gtest builds a new fixture object for each test, so a font height changed by one test does not
// reach the next.
class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before fonts can be used, hence qtApp() comes before the
    // first canvas.
    testing_support::qtApp();
    canvas_ = std::make_unique<RecordingCanvas>(400, 200);
    canvas_->Font.Name = "Arial";
    canvas_->Font.Height = -16;  // 12 points: labels use sizes 12 and 9 (heights -16 and -12)
    canvas_->Font.Quality = platform::fqNonAntialiased;
  }
  // The platform's metrics, measured apart from the code under test.
  static int Width(int height, const QString& s) {
    // A tiny canvas will do, because measuring depends on the font and not on the canvas size.
    // Name and quality have to match SetUp, or the widths could differ from the drawn ones.
    RecordingCanvas probe(4, 4);
    probe.Font.Name = "Arial";
    probe.Font.Height = height;
    probe.Font.Quality = platform::fqNonAntialiased;
    return probe.TextWidth(s);
  }
  // Uses the fixed string "Tp", whose height is the base of the box, margin and subscript formulas
  // below.
  static int Height(int height) {
    RecordingCanvas probe(4, 4);
    probe.Font.Name = "Arial";
    probe.Font.Height = height;
    return probe.TextHeight("Tp");
  }
  std::unique_ptr<RecordingCanvas> canvas_;
};

// --- EcritEtiquette: alignment ----------------------------------------------------------------

struct AlignCase {
  // 0, 3 and 9 leave the corner on the point, 1 moves the box up and left, 2 left, 4 up, and 5
  // centres it horizontally.
  int alignement;
  int limiteDroite;
  // expected top-left of the box, from x = 150, y = 80, W the text width, m the margin, H the
  // height of "Tp"
  int (*left)(int w, int m);
  // Functions and not numbers, because w, m and h are known only once the fonts have been measured
  // inside the test. The lambdas in the table capture nothing, which is what lets them convert to
  // plain pointers.
  int (*top)(int h);
};

// gtest finds this through the namespace of AlignCase and uses it to describe a failing row; the
// function pointers are left out, as addresses would tell nothing.
void PrintTo(const AlignCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "alignement", c.alignement, "limiteDroite", c.limiteDroite);
}

// Labels already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LabelAlignment : public Labels, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, MovesTheBoxCorner) {
  const QString label = "U(2)";
  EcritEtiquette(*canvas_, 150, 80, GetParam().limiteDroite, 0, GetParam().alignement, 0,
                 platform::clBlack, platform::clYellow, kNone, label);
  const int h = Height(-16);
  // Integer division: a measured height of 18 would give a margin of 4.
  const int m = h / 4;
  // The label splits into "U" at full size and the superscript "2" at the small size, so the width
  // is summed run by run and the brackets take no room.
  const int w = Width(-16, "U") + Width(-12, "2");
  const std::vector<CanvasCall> boxes = canvas_->OfKind(CanvasCall::kRectangle);
  ASSERT_EQ(boxes.size(), 1u);
  const int x = GetParam().left(w, m), y = GetParam().top(h);
  EXPECT_EQ(boxes[0].x1, x);
  EXPECT_EQ(boxes[0].y1, y);
  // The margin counts on both sides of the text, while the height only gets 2 fixed pixels.
  EXPECT_EQ(boxes[0].x2, x + w + 2 * m);
  EXPECT_EQ(boxes[0].y2, y + h + 2);
  EXPECT_EQ(boxes[0].penStyle, platform::psClear);
  EXPECT_EQ(boxes[0].brushColor, platform::clYellow);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x1, x + m - 1);
  EXPECT_EQ(out[0].y1, y);
  EXPECT_EQ(out[0].fontHeight, -16);
  EXPECT_EQ(out[0].brushStyle, platform::bsClear);
  EXPECT_EQ(out[1].x1, x + m - 1 + Width(-16, "U"));
  EXPECT_EQ(out[1].y1, y);  // a superscript shares the top
  EXPECT_EQ(out[1].fontHeight, -12);
}

// Alignment 5 with w + 2m = 25 as an example: with the limit 350 the corner is 150 + 175 / 2 =
// 237; without a limit it is 150 - 175 / 2 = 150 - 87 = 63, where rounding down would give 62. The
// last row has a value without a rule of its own and behaves like 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelAlignment,
    ::testing::Values(
        AlignCase{0, 0, [](int, int) { return 150; }, [](int) { return 80; }},
        AlignCase{3, 0, [](int, int) { return 150; }, [](int) { return 80; }},
        AlignCase{1, 0, [](int w, int m) { return 150 - w - 2 * m; }, [](int h) { return 80 - h; }},
        AlignCase{2, 0, [](int w, int m) { return 150 - w - 2 * m; }, [](int) { return 80; }},
        AlignCase{4, 0, [](int, int) { return 150; }, [](int h) { return 80 - h; }},
        AlignCase{5, 350, [](int w, int m) { return 150 + (350 - 150 - w - 2 * m) / 2; },
                  [](int) { return 80; }},
        // Without a right limit the centre is taken between x and 0: the half of a negative
        // distance is truncated toward zero.
        AlignCase{5, 0, [](int w, int m) { return 150 + (0 - 150 - w - 2 * m) / 2; },
                  [](int) { return 80; }},
        AlignCase{9, 0, [](int, int) { return 150; }, [](int) { return 80; }}));

TEST_F(Labels, AlignmentOnePutsTheBottomRightCornerOnThePoint) {
  canvas_->Font.Quality = platform::fqNonAntialiased;
  EcritEtiquette(*canvas_, 200, 100, 0, 0, 1, 0, platform::clBlack, platform::clRed, kNone,
                 "Tension");
  const QImage& image = canvas_->Finish();
  // The box's corners are (x - W - 2m, y - H) and (x, y + 2); drawn with a clear pen it
  // covers one pixel less each way than the rectangle, so its last pixel is (x - 2, y).
  EXPECT_EQ(image.pixel(198, 100), 0xFFFF0000);
  // The next column and the next row are still white; together with the red pixel above they fix
  // the corner exactly.
  EXPECT_EQ(image.pixel(199, 100), 0xFFFFFFFF);
  EXPECT_EQ(image.pixel(198, 101), 0xFFFFFFFF);
}

// --- EcritEtiquette: clamping ------------------------------------------------------------------

TEST_F(Labels, ClampsInsideTheRightAndBottomLimits) {
  EcritEtiquette(*canvas_, 390, 190, 300, 150, 0, 0, platform::clBlack, platform::clRed, kNone,
                 "Volts");
  const int m = Height(-16) / 4;
  const int w = Width(-16, "Volts");
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  // The corner steps back from the limit by the text width and both margins, which puts the right
  // edge of the box on 300.
  EXPECT_EQ(box.x1, 300 - (2 * m + w));
  EXPECT_EQ(box.y1, 150 - 2 * m);
}

// Two rules conflict here: the text is wider than the right limit of 10, so staying inside it
// would need a negative x. The left edge wins and the box runs past the limit.
TEST_F(Labels, NeverStartsLeftOfZeroWithABottomLimitEvenPastTheRightLimit) {
  EcritEtiquette(*canvas_, -40, -30, 10, 150, 0, 0, platform::clBlack, platform::clRed, kNone,
                 "Une longue étiquette");
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  EXPECT_EQ(box.x1, 0);
  EXPECT_EQ(box.y1, 0);
  EXPECT_GT(box.x2, 10);
}

TEST_F(Labels, ARightLimitAloneDoesNotPushTheLabelAboveTheTop) {
  // Without a bottom limit y stays where it was asked (a bottom "limit" of 0 would otherwise
  // put the label above the top of the canvas).
  EcritEtiquette(*canvas_, 20, 40, 300, 0, 0, 0, platform::clBlack, platform::clRed, kNone,
                 "Volts");
  EXPECT_EQ(canvas_->OfKind(CanvasCall::kRectangle).at(0).y1, 40);
  EXPECT_EQ(canvas_->OfKind(CanvasCall::kRectangle).at(0).x1, 20);
}

// With both limits at 0 nothing is clamped, so the negative corner goes through unchanged; the
// same -40 and -30 are raised to 0 above, where the bottom limit is 150.
TEST_F(Labels, WithoutLimitsALabelMayLeaveTheCanvas) {
  EcritEtiquette(*canvas_, -40, -30, 0, 0, 0, 0, platform::clBlack, platform::clRed, kNone, "V");
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  EXPECT_EQ(box.x1, -40);
  EXPECT_EQ(box.y1, -30);
}

// --- EcritEtiquette: scripts, effects, state ---------------------------------------------------

TEST_F(Labels, SubscriptsDropByHalfTheLetterHeight) {
  EcritEtiquette(*canvas_, 10, 10, 0, 0, 0, 0, platform::clBlue, kNone, kNone, "U[eff](2)");
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].text, "eff");
  EXPECT_EQ(out[1].y1, 10 + Height(-16) / 2);
  EXPECT_EQ(out[1].fontHeight, -12);
  EXPECT_EQ(out[2].text, "2");
  EXPECT_EQ(out[2].y1, 10);
  // Scripts follow each other along the line: the superscript starts where the subscript ends and
  // is not stacked above it.
  EXPECT_EQ(out[2].x1, out[1].x1 + Width(-12, "eff"));
  EXPECT_EQ(out[2].fontColor, platform::clBlue);
  EXPECT_TRUE(canvas_->OfKind(CanvasCall::kRectangle).empty());
}

TEST_F(Labels, HaloWritesNineTimesWithTwoPixelGapsAndAWideEnoughBox) {
  EcritEtiquette(*canvas_, 50, 50, 0, 0, 0, 1, platform::clBlack, platform::clYellow,
                 platform::clRed, "x(2)");
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  // Nine halo passes and the final one, with two runs in each: 10 × 2 = 20 calls. Indices 18 and
  // 19 are therefore the label itself.
  ASSERT_EQ(out.size(), 20u);
  const int m = Height(-16) / 4;
  int k = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx, k += 2) {
      EXPECT_EQ(out[k].fontColor, platform::clRed);
      // With the halo, 2 pixels go before each run, the first included, on top of the usual m - 1;
      // dx shifts the whole pass.
      EXPECT_EQ(out[k].x1, 50 + dx + m - 1 + 2);
      EXPECT_EQ(out[k].y1, 50 + dy);
      EXPECT_EQ(out[k + 1].x1, out[k].x1 + Width(-16, "x") + 2);
    }
  EXPECT_EQ(out[18].fontColor, platform::clBlack);
  // The box holds both runs and their gaps: it ends past the last written pixel column.
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  const int textEnd = out[19].x1 + Width(-12, "2");
  // Two runs give two gaps, hence 2 * 2. With m = 4 and runs 16 wide in total, the box is 16 + 4 +
  // 8 = 28 wide.
  EXPECT_EQ(box.x2, 50 + Width(-16, "x") + Width(-12, "2") + 2 * 2 + 2 * m);
  EXPECT_GE(box.x2, textEnd);
}

TEST_F(Labels, EmbossingWritesFourBlackThreeWhiteThenTheText) {
  EcritEtiquette(*canvas_, 50, 50, 0, 0, 0, 2, platform::clGreen, kNone, kNone, "E");
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 8u);
  // Offsets from the final pass, in drawing order. The order matters because later passes paint
  // over earlier ones, so the text at (0, 0) has to come last.
  const int dxs[] = {1, 0, 1, 1, -1, -1, 0, 0}, dys[] = {1, 1, 0, -1, -1, 0, -1, 0};
  const platform::TColor colours[] = {platform::clBlack, platform::clBlack, platform::clBlack,
                                      platform::clBlack, platform::clWhite, platform::clWhite,
                                      platform::clWhite, platform::clGreen};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(out[k].x1, out[7].x1 + dxs[k]) << k;
    EXPECT_EQ(out[k].y1, out[7].y1 + dys[k]) << k;
    EXPECT_EQ(out[k].fontColor, colours[k]) << k;
  }
}

TEST_F(Labels, GivesBackTheBrushStyleAndTheExactFontHeight) {
  canvas_->Font.Height = -14;  // 10.5 points: the rounded size would give -15 back
  canvas_->Brush.SetStyle(platform::bsSolid);
  // Halo, filled box and superscript together make the call change both the brush and the font
  // height before it has to put them back.
  EcritEtiquette(*canvas_, 10, 10, 0, 0, 0, 1, platform::clBlack, platform::clRed,
                 platform::clWhite, "a(2)");
  EXPECT_EQ(canvas_->Font.Height, -14);
  EXPECT_EQ(canvas_->Brush.Style(), platform::bsSolid);
}

// A label in markup and the characters that must reach the canvas once markers and font switches
// are taken out.
struct UnbalancedLabel {
  const char* markup;
  const char* shown;
};

void PrintTo(const UnbalancedLabel& c, std::ostream* os) {
  testing_support::PrintFields(os, "markup", c.markup, "shown", c.shown);
}

class LabelMarkup : public Labels, public ::testing::WithParamInterface<UnbalancedLabel> {};

TEST_P(LabelMarkup, NeverDrawsControlCharacters) {
  EcritEtiquette(*canvas_, 10, 10, 0, 0, 0, 0, platform::clBlack, kNone, kNone,
                 QString::fromUtf8(GetParam().markup));
  QString shown;
  for (const CanvasCall& call : canvas_->TextOuts()) {
    // Codes below 0x20 are control characters; one of them in a drawn run would mean that a marker
    // was written as text.
    for (const QChar c : call.text) EXPECT_GE(c.unicode(), 0x20) << GetParam().markup;
    shown += call.text;
  }
  EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
}

// "((((" is two doubled brackets and shows two literal ones. "//3" and a trailing "//" are no font
// switches and stay as text, whereas "//2" and "//1" vanish. In "]]x]" the pair gives a literal
// bracket and the last one is a lone end marker.
INSTANTIATE_TEST_SUITE_P(
    Markup, LabelMarkup,
    ::testing::Values(UnbalancedLabel{"a)b", "ab"}, UnbalancedLabel{"x(2[i", "x2i"},
                      UnbalancedLabel{"((((", "(("}, UnbalancedLabel{"//3", "//3"},
                      UnbalancedLabel{"ab//", "ab//"}, UnbalancedLabel{"//2w//1 V", "w V"},
                      UnbalancedLabel{"]]x]", "]x"}));

// --- LargeurTexteScientifique ------------------------------------------------------------------

TEST_F(Labels, WidthOfTheEmptyTextIsTwiceTheWidthOfW) {
  // This fixed part is also contained in the widths expected below, so an empty text does not
  // measure 0.
  EXPECT_EQ(LargeurTexteScientifique(*canvas_, QString()), 2 * Width(-16, "w"));
}

TEST_F(Labels, WidthCountsScriptsSmallerAndFontSwitchesAsCharacters) {
  EXPECT_EQ(LargeurTexteScientifique(*canvas_, "U[eff](2)"),
            2 * Width(-16, "w") + Width(-16, "U") + Width(-12, "eff2"));
  // Measuring differs from drawing here: "//2" counts as three characters, though EcritEtiquette
  // does not write it.
  EXPECT_EQ(LargeurTexteScientifique(*canvas_, "//2w"), 2 * Width(-16, "w") + Width(-16, "//2w"));
}

TEST_F(Labels, WidthTakesTheMagnitudeOfAPositiveHeightsSizeAndGivesTheHeightBack) {
  canvas_->Font.Height = 16;  // cell height: size -12
  const int width = LargeurTexteScientifique(*canvas_, "ab");
  EXPECT_EQ(canvas_->Font.Height, 16);
  RecordingCanvas probe(4, 4);
  probe.Font.Name = "Arial";
  probe.Font.Height = 16;
  probe.Font.Quality = platform::fqNonAntialiased;
  // The fixed part is measured with the font as found, at height 16, and the text with the size
  // made positive: size 12, height -16.
  EXPECT_EQ(width, 2 * probe.TextWidth("w") + Width(-16, "ab"));
}

// --- EcritFormule --------------------------------------------------------------------------------

class Formula : public Labels {
 protected:
  platform::TFont Face() const {
    platform::TFont f;
    f.Name = "Arial";
    f.SetSize(15);  // height -20; u = 3, small size 9 (height -12)
    // SetUp gives the canvas no such colour, so finding it there after the call shows that the
    // font came from this argument.
    f.Color = platform::clMaroon;
    f.Quality = platform::fqNonAntialiased;
    return f;
  }
};

TEST_F(Formula, WritesRunsAroundTheRoomForScripts) {
  EcritFormule(*canvas_, 30, 40, 0, 0, Face(), platform::clAqua, "I(2)[k]");
  const int h = Height(-20), w = Width(-20, "w"), t = h / 3, u = 3;
  // A third of the line height is kept above for the superscript and below for the subscript; this
  // markup has both.
  const int top = t, bottom = t;
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  EXPECT_EQ(box.x1, 30);
  EXPECT_EQ(box.y1, 40);
  // The box is sized as if the scripts were written at full size, with one "w" added on each side.
  EXPECT_EQ(box.x2, 30 + Width(-20, "I2k") + 2 * w);
  EXPECT_EQ(box.y2, 40 + h + top + bottom + 2);
  EXPECT_EQ(box.penStyle, platform::psClear);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].x1, 30 + w);
  EXPECT_EQ(out[0].y1, 40 + top);
  EXPECT_EQ(out[0].fontHeight, -20);
  EXPECT_EQ(out[0].fontColor, platform::clMaroon);
  // As top equals t, the superscript starts at 40 + u = 43, and the subscript 2t lower.
  EXPECT_EQ(out[1].y1, 40 + top + u - t);
  EXPECT_EQ(out[1].fontHeight, -12);
  EXPECT_EQ(out[1].x1, 30 + w + Width(-20, "I"));
  EXPECT_EQ(out[2].y1, 40 + top + u + t);
  // The pen is solid again after the clear one used for the box, whereas the face passed in stays
  // on the canvas.
  EXPECT_EQ(canvas_->Pen.Style, platform::psSolid);
  EXPECT_EQ(canvas_->Font.Name, "Arial");
  EXPECT_EQ(canvas_->Font.Color, platform::clMaroon);
}

TEST_F(Formula, WithoutScriptsThereIsNoRoomAndNoBoxWithoutColour) {
  EcritFormule(*canvas_, 30, 40, 0, 0, Face(), kNone, "OK");
  EXPECT_TRUE(canvas_->OfKind(CanvasCall::kRectangle).empty());
  const CanvasCall out = canvas_->TextOuts().at(0);
  // Without a superscript nothing is reserved above, so the text starts at y itself.
  EXPECT_EQ(out.y1, 40);
  EXPECT_EQ(out.brushStyle, platform::bsClear);
}

TEST_F(Formula, ClampsInsideItsLimits) {
  EcritFormule(*canvas_, 390, 190, 200, 100, Face(), platform::clAqua, "Go(2)");
  const int h = Height(-20), w = Width(-20, "w"), t = h / 3;
  const CanvasCall box = canvas_->OfKind(CanvasCall::kRectangle).at(0);
  EXPECT_EQ(box.x1, 200 - Width(-20, "Go2") - w);
  EXPECT_EQ(box.y1, 100 - (2 * t + t));
  // Emptied so that index 0 is the box of the second call.
  canvas_->calls.clear();
  EcritFormule(*canvas_, -5, -5, 0, 100, Face(), platform::clAqua, "Go(2)");
  // With a bottom limit the corner is kept one "w" from the left and t from the top, where
  // EcritEtiquette stops at 0; a right limit of 0 does not prevent this.
  EXPECT_EQ(canvas_->OfKind(CanvasCall::kRectangle).at(0).x1, w);
  EXPECT_EQ(canvas_->OfKind(CanvasCall::kRectangle).at(0).y1, t);
}

}  // namespace
