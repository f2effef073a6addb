/*
 * Checks the path of a scientific text from markup to canvas. CodeChaineScientifique replaces
 * brackets and font switches by control characters, SegmentsScientifiques cuts the coded text into
 * runs that carry a font and a script state, and TTexteScientifique measures and draws such texts.
 * The coding and segment tests compare plain values and need no canvas; the others compare
 * recorded calls with integer formulas fed by metrics from separate probe canvases. Order matters
 * in the class: the text has to be coded, by setTexte or by an ecritFormuleG call that takes
 * markup, before it is measured or written.
 */
#include "foundation/scientific_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/case_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_canvas.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

// QChar forms of the codes, so that expected strings can be put together with +. One such
// character replaces a bracket or a three-character font switch.
const QChar P1(kCodePolice1), P2(kCodePolice2), E0(kCodeDebutExposant), E1(kCodeFinExposant),
    I0(kCodeDebutIndice), I1(kCodeFinIndice);

// --- Coding ------------------------------------------------------------------------------------

struct CodingCase {
  QString markup;
  QString coded;
};

// Has to stay in the same namespace as CodingCase, since gtest finds it by argument-dependent
// lookup.
void PrintTo(const CodingCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "markup", c.markup, "coded", c.coded);
}

// The rows run under the name Table/Coding, so the plain tests of the Coding suite below can share
// the name without clashing with this fixture.
class Coding : public ::testing::TestWithParam<CodingCase> {};

TEST_P(Coding, ReplacesEachSequenceByItsControlCharacter) {
  // A copy, because the coding changes its argument in place and the parameter is const.
  QString text = GetParam().markup;
  CodeChaineScientifique(text);
  EXPECT_EQ(text, GetParam().coded);
}

// Brackets are read from left to right and a doubled one is taken first: "(((" gives a literal "("
// and then a start marker, "((((" two literals. "//1" and "//2" are coded, while "//3", a trailing
// "//" and a single "/" stay as typed.
INSTANTIATE_TEST_SUITE_P(
    Table, Coding,
    ::testing::Values(
        CodingCase{"U(2)", QString("U") + E0 + "2" + E1},
        CodingCase{"U[eff]", QString("U") + I0 + "eff" + I1}, CodingCase{"f((x))", "f(x)"},
        CodingCase{"//2w//1 = 2//2p//1f", QString(P2) + "w" + P1 + " = 2" + P2 + "p" + P1 + "f"},
        CodingCase{"a)b", QString("a") + E1 + "b"}, CodingCase{"(((", QString("(") + E0},
        CodingCase{"x(2[i", QString("x") + E0 + "2" + I0 + "i"}, CodingCase{"((((", "(("},
        CodingCase{"[[i]]", "[i]"}, CodingCase{"//3", "//3"}, CodingCase{"ab//", "ab//"},
        CodingCase{"ab//1", QString("ab") + P1}, CodingCase{"/", "/"}, CodingCase{"", ""}));

TEST(Coding, CodingTwiceTurnsLiteralBracketsIntoMarkers) {
  // The first pass gives "f(x)", whose single brackets the second pass takes for markup. A text
  // with literal brackets must therefore be coded once, as the result no longer tells them apart
  // from markup.
  QString text = "f((x))";
  CodeChaineScientifique(text);
  CodeChaineScientifique(text);
  EXPECT_EQ(text, QString("f") + E0 + "x" + E1);
}

TEST(Coding, BracketsOnlyLeavesFontSwitchesAsTheyAre) {
  // "[[" becomes a literal bracket as in the full coding; the difference is that "//2" and "//1"
  // are left alone.
  QString text = "//2w//1(2)[[";
  CodeCrochetsScientifiques(text);
  EXPECT_EQ(text, QString("//2w//1") + E0 + "2" + E1 + "[");
}

TEST(Coding, TextAlreadyCodedPassesThrough) {
  // The control characters are no markup themselves, so another pass finds nothing to replace in a
  // coded text that has no literal brackets or slashes.
  QString text = QString("10") + E0 + "-3" + E1;
  CodeChaineScientifique(text);
  EXPECT_EQ(text, QString("10") + E0 + "-3" + E1);
}

// --- Segments ----------------------------------------------------------------------------------

TEST(Segments, CarryTheirFontAndScriptState) {
  // A marker closes the run in progress and an empty run is not kept, which is why the font switch
  // at the start yields no segment of its own and four are left.
  QString text = "//2w//1 = x(2[i";
  CodeChaineScientifique(text);
  const std::vector<SegmentScientifique> s = SegmentsScientifiques(text);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].texte, "w");
  EXPECT_EQ(s[0].police, 2);
  EXPECT_EQ(s[1].texte, " = x");
  EXPECT_EQ(s[1].police, 1);
  EXPECT_EQ(s[1].etat, EtatScript::Normal);
  EXPECT_EQ(s[2].texte, "2");
  EXPECT_EQ(s[2].etat, EtatScript::Exposant);
  EXPECT_EQ(s[3].texte, "i");  // the subscript replaces the open superscript
  // The script state is one value without nesting, so a script left open at the end of the text
  // still gives its run.
  EXPECT_EQ(s[3].etat, EtatScript::Indice);
}

TEST(Segments, ALoneEndMarkerReturnsToNormalAndControlsAloneGiveNothing) {
  // The end marker cuts the text even with no script open, so "a" and "b" come out as two
  // segments.
  const std::vector<SegmentScientifique> s = SegmentsScientifiques(QString("a") + E1 + "b");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].etat, EtatScript::Normal);
  EXPECT_TRUE(SegmentsScientifiques(QString(E0) + E1 + P2 + I0 + I1 + P1).empty());
}

// --- Measuring and drawing --------------------------------------------------------------------

class ScientificText : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    canvas_ = std::make_unique<RecordingCanvas>(300, 120);
    canvas_->Font.Quality = platform::fqNonAntialiased;
    // The background is switched off because a new object starts with clFond at 0, which is a
    // drawable colour: without this, ecritFormuleG would record a rectangle in the tests that do
    // not set clFond.
    text_.setCouleurs(platform::clBlack, kSansCouleur, platform::clRed);
  }
  // Measures with a canvas of its own (the platform's metrics, not the code under test).
  int Height(const QString& face, int height, const QString& s = "Tp") {
    RecordingCanvas probe(4, 4);
    probe.Font.Quality = platform::fqNonAntialiased;  // glyph widths depend on the quality
    probe.Font.Name = face;
    probe.Font.Height = height;
    return probe.TextHeight(s);
  }
  int Width(const QString& face, int height, const QString& s) {
    RecordingCanvas probe(4, 4);
    probe.Font.Quality = platform::fqNonAntialiased;  // glyph widths depend on the quality
    probe.Font.Name = face;
    probe.Font.Height = height;
    return probe.TextWidth(s);
  }
  std::unique_ptr<RecordingCanvas> canvas_;
  TTexteScientifique text_;
};

TEST_F(ScientificText, StartsWithTheDocumentedValues) {
  // A new object, since SetUp has already changed the colours of text_.
  TTexteScientifique t;
  EXPECT_EQ(t.texte, "Texte");
  EXPECT_EQ(t.police1, "Arial");
  EXPECT_EQ(t.police2, "Symbol");
  EXPECT_EQ(t.hPolice1, 12);
  EXPECT_EQ(t.hPolice2, 12);
  EXPECT_EQ(t.optionPos, 0);
  EXPECT_EQ(t.optionG, 0);
  EXPECT_EQ(t.clTexte, 0);
  EXPECT_EQ(t.clFond, 0);
  EXPECT_EQ(t.clContour, 0);
}

TEST_F(ScientificText, DimensionsFollowTheIntegerFormulas) {
  text_.setTexte("U(2)");
  text_.dimensions(*canvas_);
  const int r = Height("Arial", 12, "P = mg");
  const int t = Height("Arial", 12);
  // Each division is truncated on its own. The size terms are 204 / 21 = 9 for 12 and 153 / 21 = 7
  // for 9. Merging terms can change the result: with r = 20, 340 / 21 - 204 / 21 is 16 - 9 = 7,
  // but 17 * (20 - 12) / 21 is 6.
  const int normal = Height("Arial", 12, "U") + (17 * r) / 21 - (17 * 12) / 21;
  const int exponent = Height("Arial", 9, "2") + (17 * r) / 21 - (17 * 9) / 21 - (6 * t) / 19;
  // The height is the largest value among the runs, whereas the widths add up.
  EXPECT_EQ(text_.hTexte, std::max(normal, exponent));
  EXPECT_EQ(text_.lTexte, Width("Arial", 12, "U") + Width("Arial", 9, "2"));
  // The canvas is left prepared: clear brush, text colour.
  EXPECT_EQ(canvas_->Brush.Style(), platform::bsClear);
  EXPECT_EQ(canvas_->Font.Color, platform::clBlack);
}

TEST_F(ScientificText, DimensionsOfASubscriptDropByASixthOfTheLetterHeight) {
  text_.setPolices("Arial", "Symbol", 20, 20);
  text_.setTexte("U[eff]");
  text_.dimensions(*canvas_);
  const int r = Height("Arial", 20, "P = mg");
  const int t = Height("Arial", 20);
  const int normal = Height("Arial", 20, "U") + (17 * r) / 21 - (17 * 20) / 21;
  // The script size is 60 / 4 = 15 and the size terms are 340 / 21 = 16 and 255 / 21 = 12. The
  // drop t / 6 is added, where a superscript has its offset subtracted.
  const int index = Height("Arial", 15, "eff") + (17 * r) / 21 - (17 * 15) / 21 + t / 6;
  EXPECT_EQ(text_.hTexte, std::max(normal, index));
  EXPECT_EQ(text_.lTexte, Width("Arial", 20, "U") + Width("Arial", 15, "eff"));
}

// The integer formulas with heights of either sign: a negative height is a character height,
// and three quarters of it, like every division here, is truncated toward zero ((3 × -13) / 4
// is -9, not -10).
struct DimensionRun {
  const char* text;
  int font;   // 1 or 2
  int state;  // 0 normal, 1 superscript, 2 subscript
};

struct DimensionCase {
  // Also used as the end of the gtest name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* markup;
  int hPolice1, hPolice2;
  // Written by hand, so that the expected sums do not rely on SegmentsScientifiques.
  std::vector<DimensionRun> runs;
};

void PrintTo(const DimensionCase& c, std::ostream* os) { *os << c.name; }

class Dimensions : public ScientificText, public ::testing::WithParamInterface<DimensionCase> {};

TEST_P(Dimensions, FollowTheIntegerFormulasAndLeaveTheCanvasInFont1) {
  const DimensionCase& c = GetParam();
  text_.setPolices("Arial", "Tahoma", c.hPolice1, c.hPolice2);
  // This overload also measures with the canvas: lTexte and hTexte are read below without a call
  // to dimensions.
  text_.setTexte(*canvas_, QString::fromUtf8(c.markup));
  // r comes from font 1 even for runs in font 2, which gives both fonts one common reference; t in
  // the loop is taken from the run's own font at full size.
  const int r = Height("Arial", c.hPolice1, "P = mg");
  int width = 0, height = 0;
  for (const DimensionRun& run : c.runs) {
    const QString face = run.font == 1 ? "Arial" : "Tahoma";
    const int h = run.font == 1 ? c.hPolice1 : c.hPolice2;
    const int t = Height(face, h);
    // For -13 this is -39 / 4 = -9, and the size term is then -153 / 21 = -7; being subtracted, it
    // adds 7 to the height.
    const int size = run.state == 0 ? h : (3 * h) / 4;
    const int drop = run.state == 1 ? -((6 * t) / 19) : run.state == 2 ? t / 6 : 0;
    height =
        std::max(height, Height(face, size, run.text) + (17 * r) / 21 - (17 * size) / 21 + drop);
    width += Width(face, size, run.text);
  }
  EXPECT_EQ(text_.lTexte, width);
  EXPECT_EQ(text_.hTexte, height);
  // The last run may have used the other font or a script size, so these checks hold only if font
  // 1 is set again after measuring.
  EXPECT_EQ(canvas_->Font.Name, "Arial");
  EXPECT_EQ(canvas_->Font.Height, c.hPolice1);
  EXPECT_EQ(canvas_->Font.Style, platform::TFontStyles{});
}

// Rows with heights of opposite sign would show a formula that takes its height from the wrong
// font. In "x(//2p" the font changes inside an open superscript: "p" keeps the script state and
// gets 3 * -11 / 4 = -8 from the second font's height.
INSTANTIATE_TEST_SUITE_P(
    Table, Dimensions,
    ::testing::Values(
        DimensionCase{"Superscript", "U(2)", 12, 12, {{"U", 1, 0}, {"2", 1, 1}}},
        DimensionCase{"NegativeOddHeights", "U(2)", -13, -13, {{"U", 1, 0}, {"2", 1, 1}}},
        DimensionCase{"Subscript", "U[eff]", 20, 20, {{"U", 1, 0}, {"eff", 1, 2}}},
        DimensionCase{"NegativeSubscript", "I[k]", -15, 9, {{"I", 1, 0}, {"k", 1, 2}}},
        DimensionCase{"TwoFontsOfEachSign",
                      "//2w//1 = x[i]",
                      -15,
                      14,
                      {{"w", 2, 0}, {" = x", 1, 0}, {"i", 1, 2}}},
        DimensionCase{"SymbolScriptLast", "x(//2p", 16, -11, {{"x", 1, 0}, {"p", 2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScientificText, DimensionsOfEmptyOrControlOnlyTextsAreZero) {
  // Emptied directly, as the object would otherwise measure its starting text "Texte".
  text_.texte.clear();
  text_.dimensions(*canvas_);
  EXPECT_EQ(text_.lTexte, 0);
  EXPECT_EQ(text_.hTexte, 0);
  // Coding leaves six control characters, so the text is not empty although it has no run to
  // measure.
  text_.setTexte("()[]//1//2");
  EXPECT_FALSE(text_.texte.isEmpty());
  text_.dimensions(*canvas_);
  EXPECT_EQ(text_.lTexte, 0);
  EXPECT_EQ(text_.hTexte, 0);
}

TEST_F(ScientificText, WritesEachSegmentFromOneReferenceLine) {
  text_.setTexte("U(2)");
  // ecritTexte takes coded text, hence text_.texte and not the markup.
  text_.ecritTexte(*canvas_, 10, 20, platform::clBlue, text_.texte);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 2u);
  // The reference line lies 17/21 of the "mPg" height below y. That height is measured at -12,
  // while the letters are drawn at 12. A run's top is 17/21 of its own size above the line, 9
  // pixels for "U" and 7 for "2", before the script offset is applied.
  const int y0 = 20 + (17 * Height("Arial", -12, "mPg")) / 21;
  const int t = Height("Arial", -12);
  EXPECT_EQ(out[0].text, "U");
  EXPECT_EQ(out[0].x1, 10);
  EXPECT_EQ(out[0].y1, y0 - (17 * 12) / 21);
  EXPECT_EQ(out[0].fontHeight, 12);
  EXPECT_EQ(out[0].fontName, "Arial");
  EXPECT_EQ(out[0].fontColor, platform::clBlue);
  EXPECT_EQ(out[0].brushStyle, platform::bsClear);
  EXPECT_EQ(out[1].text, "2");
  EXPECT_EQ(out[1].x1, 10 + Width("Arial", 12, "U"));
  EXPECT_EQ(out[1].y1, y0 - (17 * 9) / 21 - (6 * t) / 19);
  EXPECT_EQ(out[1].fontHeight, 9);
}

TEST_F(ScientificText, SubscriptsAreWrittenBelowTheReferenceLine) {
  text_.setTexte("U[eff]");
  text_.ecritTexte(*canvas_, 0, 0, platform::clBlack, text_.texte);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 2u);
  // With y = 0 only the offsets remain: the subscript starts from y0 - 7 and goes down by t / 6,
  // against y0 - 9 for "U".
  const int y0 = (17 * Height("Arial", -12, "mPg")) / 21;
  EXPECT_EQ(out[1].y1, y0 - (17 * 9) / 21 + Height("Arial", -12) / 6);
  EXPECT_GT(out[1].y1, out[0].y1);
}

TEST_F(ScientificText, GreekSegmentsUseTheSecondFontAndFollowEachOther) {
  text_.setTexte("//2w//1 = 2//2p//1f");
  text_.ecritTexte(*canvas_, 5, 5, platform::clBlack, text_.texte);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 4u);
  const QStringList texts = {"w", " = 2", "p", "f"};
  const QStringList faces = {"Symbol", "Arial", "Symbol", "Arial"};
  // Moves along by the measured widths, so a gap or an overlap between runs shows from the second
  // run on.
  int x = 5;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(out[k].text, texts[k]);
    EXPECT_EQ(out[k].fontName, faces[k]);
    EXPECT_EQ(out[k].x1, x);
    // Both fonts have the height 12 and no run is a script, so the tops are equal.
    EXPECT_EQ(out[k].y1, out[0].y1);
    x += Width(faces[k], 12, texts[k]);
  }
}

TEST_F(ScientificText, GreekLettersAreShownOnPixels) {
  // Returns the image by value, since the canvas it comes from ends with the lambda.
  auto draw = [](const QString& markup) {
    RecordingCanvas canvas(120, 40);
    canvas.Font.Quality = platform::fqNonAntialiased;
    TTexteScientifique t;
    t.setCouleurs(platform::clBlack, kSansCouleur, 0);
    t.ecritFormuleG(canvas, 4, 4, markup);
    return canvas.Finish();
  };
  const QImage symbol = draw("//2w//1 = 2//2p");
  // Equal only if the second font draws "w" and "p" with the same glyphs as the Greek letters
  // written directly. The check after it fails if the font switch is lost and Latin letters come
  // out.
  EXPECT_EQ(symbol, draw("ω = 2π"));
  EXPECT_NE(symbol, draw("w = 2p"));
}

// --- ecritFormuleG: anchor, box, effects -------------------------------------------------------

struct AnchorCase {
  // 0 to 3 go clockwise round the box from its top left corner.
  int optionPos;
  bool right;   // the text ends at the anchor
  bool bottom;  // the text's bottom is at the anchor
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "optionPos", c.optionPos, "right", c.right, "bottom", c.bottom);
}

class Anchor : public ScientificText, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchor, PlacesTheBoxCornerOnTheAnchorPoint) {
  text_.setTexte("P = mg");
  text_.optionPos = GetParam().optionPos;
  text_.clFond = platform::clRed;
  text_.ecritFormuleG(*canvas_, 150, 60);
  const std::vector<CanvasCall> boxes = canvas_->OfKind(CanvasCall::kRectangle);
  ASSERT_EQ(boxes.size(), 1u);
  const int x = GetParam().right ? 150 - text_.lTexte : 150;
  const int y = GetParam().bottom ? 60 - text_.hTexte : 60;
  // The offsets lead from the anchor to the top left corner of the box: 0, or minus the size that
  // ecritFormuleG has just measured.
  EXPECT_EQ(text_.decaPosH, x - 150);
  EXPECT_EQ(text_.decaPosV, y - 60);
  EXPECT_EQ(boxes[0].x1, x);
  EXPECT_EQ(boxes[0].y1, y);
  // One more than the size, because a clear pen leaves the last column and row of the rectangle
  // unpainted.
  EXPECT_EQ(boxes[0].x2, x + text_.lTexte + 1);
  EXPECT_EQ(boxes[0].y2, y + text_.hTexte + 1);
  EXPECT_EQ(boxes[0].penStyle, platform::psClear);
  EXPECT_EQ(boxes[0].brushColor, platform::clRed);
  EXPECT_EQ(canvas_->TextOuts().front().x1, x);
  // On pixels, with a clear pen, the box is exactly lTexte × hTexte.
  const QImage& image = canvas_->Finish();
  EXPECT_EQ(image.pixel(x, y), 0xFFFF0000);
  EXPECT_EQ(image.pixel(x + text_.lTexte - 1, y + text_.hTexte - 1), 0xFFFF0000);
  EXPECT_EQ(image.pixel(x + text_.lTexte, y + text_.hTexte - 1), 0xFFFFFFFF);
  EXPECT_EQ(image.pixel(x, y + text_.hTexte), 0xFFFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Corners, Anchor,
                         ::testing::Values(AnchorCase{0, false, false}, AnchorCase{1, true, false},
                                           AnchorCase{2, true, true}, AnchorCase{3, false, true}));

TEST_F(ScientificText, AnUnknownAnchorKeepsThePreviousOffsets) {
  text_.setTexte("P");
  // Offsets that differ from 0 and would be overwritten by a known option. They still apply here,
  // so the text starts at 50 + 7 = 57.
  text_.decaPosH = 7;
  text_.decaPosV = -3;
  text_.optionPos = 9;
  text_.ecritFormuleG(*canvas_, 50, 50);
  EXPECT_EQ(text_.decaPosH, 7);
  EXPECT_EQ(text_.decaPosV, -3);
  EXPECT_EQ(canvas_->TextOuts().front().x1, 57);
}

struct BackgroundCase {
  platform::TColor clFond;
  bool box;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "clFond", c.clFond, "box", c.box);
}

class Background : public ScientificText, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(Background, IsDrawnAboveMinus1000Only) {
  text_.setTexte("P");
  text_.clFond = GetParam().clFond;
  text_.ecritFormuleG(*canvas_, 10, 10);
  EXPECT_EQ(canvas_->OfKind(CanvasCall::kRectangle).size(), GetParam().box ? 1u : 0u);
  // With or without a box, the letters are written with a clear brush and do not wipe out what
  // lies behind them.
  EXPECT_EQ(canvas_->TextOuts().back().brushStyle, platform::bsClear);
}

// -1000 and -999 stand on either side of the limit, and 0 makes sure that black counts as a
// colour.
INSTANTIATE_TEST_SUITE_P(Limits, Background,
                         ::testing::Values(BackgroundCase{-1002, false},
                                           BackgroundCase{-1000, false}, BackgroundCase{-999, true},
                                           BackgroundCase{0, true}));

TEST_F(ScientificText, HaloWritesTheTextNineTimesAroundThenOnce) {
  text_.setTexte("a(2)");
  text_.optionG = 1;
  text_.ecritFormuleG(*canvas_, 20, 30);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  // Nine halo passes and one for the text, with the runs "a" and "2" in each. Index 18 opens the
  // last pass, to which the halo offsets are compared.
  ASSERT_EQ(out.size(), 10u * 2u);
  int k = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx, k += 2) {
      EXPECT_EQ(out[k].fontColor, platform::clRed);
      EXPECT_EQ(out[k].x1, out[18].x1 + dx);
      EXPECT_EQ(out[k].y1, out[18].y1 + dy);
      EXPECT_EQ(out[k + 1].y1, out[19].y1 + dy);
    }
  EXPECT_EQ(out[18].fontColor, platform::clBlack);
  // Unlike in EcritEtiquette, the halo adds no gap before the run: the text starts on the anchor
  // itself.
  EXPECT_EQ(out[18].x1, 20);
  // Red shows around the black letters.
  const QImage& image = canvas_->Finish();
  // The black pass comes last and covers the middle, so the red that is left lies around the
  // letters. The bound is loose because the exact count depends on the font.
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == 0xFFFF0000;
  EXPECT_GT(red, 20);
}

TEST_F(ScientificText, EmbossingWritesFourBlackThreeWhiteThenTheText) {
  text_.setTexte("E");
  text_.optionG = 2;
  text_.clTexte = platform::clGreen;
  text_.ecritFormuleG(*canvas_, 40, 40);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 8u);
  // The rows follow the drawing order: white goes over black where copies meet, and the text
  // covers both.
  const struct {
    int dx, dy;
    platform::TColor colour;
  } expected[] = {{1, 1, platform::clBlack},   {0, 1, platform::clBlack},
                  {1, 0, platform::clBlack},   {1, -1, platform::clBlack},
                  {-1, -1, platform::clWhite}, {-1, 0, platform::clWhite},
                  {0, -1, platform::clWhite},  {0, 0, platform::clGreen}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(out[k].x1, out[7].x1 + expected[k].dx) << k;
    EXPECT_EQ(out[k].y1, out[7].y1 + expected[k].dy) << k;
    EXPECT_EQ(out[k].fontColor, expected[k].colour) << k;
  }
}

TEST_F(ScientificText, GivesBackTheBrushStyleAndFontButNotThePen) {
  // Font, height and brush are chosen to differ from what drawing uses (Symbol at 12, clear
  // brush), so a missing restore would show.
  canvas_->Font.Name = "Tahoma";
  canvas_->Font.Height = -14;  // a height that no point size gives back exactly
  canvas_->Brush.SetStyle(platform::bsSolid);
  text_.setTexte("//2W");
  text_.clFond = platform::clYellow;
  text_.ecritFormuleG(*canvas_, 10, 10);
  EXPECT_EQ(canvas_->Font.Name, "Tahoma");
  EXPECT_EQ(canvas_->Font.Height, -14);
  EXPECT_EQ(canvas_->Brush.Style(), platform::bsSolid);
  // The box leaves its clear pen behind, so code that draws lines on the same canvas afterwards
  // has to set the pen style itself.
  EXPECT_EQ(canvas_->Pen.Style, platform::psClear);
}

TEST_F(ScientificText, EmptyTextDrawsNothing) {
  text_.texte.clear();
  // A visible background is set, so the test also shows that no box is drawn for an empty text.
  text_.clFond = platform::clRed;
  text_.ecritFormuleG(*canvas_, 10, 10);
  EXPECT_TRUE(canvas_->calls.empty());
}

TEST_F(ScientificText, FullOverloadSetsEverythingThenDraws) {
  // After the canvas come x, y, optionPos, optionG, the colours of text, background and outline,
  // the two fonts, their heights and the markup.
  text_.ecritFormuleG(*canvas_, 100, 50, 2, 0, platform::clNavy, platform::clAqua, platform::clRed,
                      "Tahoma", "Symbol", 16, 14, "//2W//1(x)");
  EXPECT_EQ(text_.police1, "Tahoma");
  EXPECT_EQ(text_.hPolice2, 14);
  EXPECT_EQ(text_.clFond, platform::clAqua);
  const std::vector<CanvasCall> out = canvas_->TextOuts();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].fontName, "Symbol");
  EXPECT_EQ(out[0].fontHeight, 14);
  EXPECT_EQ(out[1].fontName, "Tahoma");
  EXPECT_EQ(out[1].fontHeight, 12);  // superscript: 3/4 of 16
  // Option 2 puts the right end of the text on x = 100; lTexte holds the width measured during the
  // call.
  EXPECT_EQ(out[0].x1, 100 - text_.lTexte);
}

// --- Unbalanced markup -------------------------------------------------------------------------

struct UnbalancedCase {
  QString markup;
  QString shown;  // the characters drawn, in order
};

void PrintTo(const UnbalancedCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "markup", c.markup, "shown", c.shown);
}

class Unbalanced : public ScientificText, public ::testing::WithParamInterface<UnbalancedCase> {};

TEST_P(Unbalanced, DrawsItsCharactersAndNothingElse) {
  // The halo repeats the unbalanced text in passes of its own; its copies are red, as set in
  // SetUp, which lets the loop tell them from the black text.
  text_.optionG = 1;
  text_.clFond = platform::clYellow;
  text_.ecritFormuleG(*canvas_, 30, 30, GetParam().markup);
  QString shown;
  int width = 0;
  for (const CanvasCall& call : canvas_->TextOuts()) {
    if (call.fontColor != platform::clBlack) continue;  // the halo copies
    shown += call.text;
    RecordingCanvas probe(4, 4);
    probe.Font.Quality = platform::fqNonAntialiased;
    probe.Font.Name = call.fontName;
    probe.Font.Height = call.fontHeight;
    // Each run is measured in the font it was drawn with, so the sum matches lTexte only if
    // measuring and drawing cut the text in the same way.
    width += probe.TextWidth(call.text);
  }
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(text_.lTexte, width);
  EXPECT_GT(text_.hTexte, 0);
}

// "(((" leaves a literal bracket and an open superscript with nothing in it, "x]]]" a literal
// bracket and a lone end marker. Characters remain in each row, which is why hTexte can be
// expected above 0.
INSTANTIATE_TEST_SUITE_P(
    Markup, Unbalanced,
    ::testing::Values(UnbalancedCase{"a)b", "ab"}, UnbalancedCase{"x(2[i", "x2i"},
                      UnbalancedCase{"((((", "(("}, UnbalancedCase{"//3", "//3"},
                      UnbalancedCase{"ab//", "ab//"}, UnbalancedCase{"/", "/"},
                      UnbalancedCase{"x]]]", "x]"}, UnbalancedCase{"(((", "("}));

}  // namespace
