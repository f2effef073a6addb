/*
 * Checks how a font description turns into a real font, into pixel widths and heights, and into
 * glyphs on a bitmap. Tests that need a font or a canvas use a fixture that starts Qt and holds a
 * blank white image, while size arithmetic, MulDiv and the symbol table run without it. Tests set
 * the font, then measure or draw, and pixels are read back after the canvas has gone out of scope.
 * The expected numbers hold only while the face names resolve to the pinned families.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <climits>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "tests/support/case_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::TCanvas;

// gtest builds a new fixture object for each test, so no test sees pixels that another one drew.
// Qt needs its application object before fonts can be resolved, hence the call in SetUp, ahead of
// the test body.
class CanvasFont : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    image_.fill(Qt::white);
  }
  // QImage leaves new pixels uninitialised; the white fill in SetUp gives the pixel counts a known
  // background.
  QImage image_{200, 60, QImage::Format_RGB32};
};

// The fonts the drawings name must resolve to the pinned stand-ins, or every width and pixel
// of the drawing tests would change.
struct FaceCase {
  const char* name;
  const char* family;
};

// gtest finds PrintTo through the namespace of its argument, so it has to stay beside the struct;
// otherwise a failing case is listed as raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only GetParam(). TestWithParam would bring in a second ::testing::Test
// base beside the one CanvasFont already has.
class FontFace : public CanvasFont, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FontFace, ResolvesToThePinnedFamily) {
  platform::TFont font;
  font.Name = QString::fromLatin1(GetParam().name);
  font.Height = -12;
  // QFontInfo reports the font that was really matched, while QFont::family() would only echo the
  // requested name. A font missing from the machine therefore fails here by name.
  EXPECT_EQ(QFontInfo(platform::ResolveFont(font)).family(),
            QString::fromLatin1(GetParam().family));
}

// Symbol and Arial share one family, so text in the two faces differs only by the translation of
// its characters. The glyph comparison in TheSymbolFaceDrawsGreekLetters depends on that.
INSTANTIATE_TEST_SUITE_P(Faces, FontFace,
                         ::testing::Values(FaceCase{"Arial", "Liberation Sans"},
                                           FaceCase{"arial", "Liberation Sans"},
                                           FaceCase{"Tahoma", "DejaVu Sans"},
                                           FaceCase{"Symbol", "Liberation Sans"}));

TEST_F(CanvasFont, ArialNarrowIsAboutFourFifthsOfArial) {
  TCanvas canvas(&image_);
  // A large em keeps the whole-pixel rounding of the advances small beside the total width, so the
  // ratio stays within 0.79 to 0.85.
  canvas.Font.Height = -40;
  canvas.Font.Name = QStringLiteral("Arial");
  // Held as double so that narrow / wide keeps its fraction; an integer division would give 0.
  const double wide = canvas.TextWidth(QStringLiteral("Oscilloscope numérique"));
  canvas.Font.Name = QStringLiteral("Arial Narrow");
  const double narrow = canvas.TextWidth(QStringLiteral("Oscilloscope numérique"));
  EXPECT_NEAR(narrow / wide, 0.82, 0.03);
}

TEST_F(CanvasFont, ArialWidthsAreArialsOwn) {
  // Arial's advances in font units (of 2048): P 1366, space 569, = 1196, m 1706, g 1139; at a
  // 12-pixel em they round to 8, 3, 7, 10 and 7 pixels.
  TCanvas canvas(&image_);
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.Height = -12;
  // Both spaces count, which makes 38 pixels in all. For example P is 1366 × 12 / 2048 = 8.004, so
  // 8, and g is 1139 × 12 / 2048 = 6.67, so 7. The TextExtent and pen position tests reuse this
  // 38.
  EXPECT_EQ(canvas.TextWidth(QStringLiteral("P = mg")), 8 + 3 + 7 + 3 + 10 + 7);
  // No kerning: widths add up.
  EXPECT_EQ(canvas.TextWidth(QStringLiteral("AVAT")), 2 * canvas.TextWidth(QStringLiteral("A")) +
                                                          canvas.TextWidth(QStringLiteral("V")) +
                                                          canvas.TextWidth(QStringLiteral("T")));
  EXPECT_EQ(canvas.TextWidth(QString()), 0);
}

TEST_F(CanvasFont, NegativeHeightIsTheCharacterHeight) {
  platform::TFont font;
  font.Name = QStringLiteral("Arial");
  font.Height = -20;
  // The sign of Height picks its meaning: -20 asks for an em of 20 pixels, which is what
  // pixelSize() reports, while a positive value limits the whole cell.
  EXPECT_EQ(QFontInfo(platform::ResolveFont(font)).pixelSize(), 20);
  TCanvas canvas(&image_);
  canvas.Font = font;
  // The cell (ascent + descent) is taller than the em: 2288/2048 of it for Arial, 22.3 pixels,
  // each part rounded to whole pixels.
  EXPECT_GE(canvas.TextHeight(QStringLiteral("x")), 22);
  EXPECT_LE(canvas.TextHeight(QStringLiteral("x")), 23);
}

// The height is positive in each case; the test negates it itself for its second measurement.
struct CellCase {
  const char* face;
  int height;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "face", c.face, "height", c.height);
}

class CellHeight : public CanvasFont, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellHeight, PositiveHeightIsTheCellHeightAtMost) {
  TCanvas canvas(&image_);
  canvas.Font.Name = QString::fromLatin1(GetParam().face);
  canvas.Font.Height = GetParam().height;
  // The em has to shrink until ascent plus descent fit the height: for Arial at 16 it is near 16 ×
  // 2048 / 2288 = 14.3 pixels. Whole-pixel metrics may leave the cell one pixel short, but it must
  // not come out taller than asked.
  const int cell = canvas.TextHeight(QStringLiteral("Tp"));
  EXPECT_LE(cell, GetParam().height);
  EXPECT_GE(cell, GetParam().height - 1);
  // The em of a positive height is smaller than the same negative height.
  canvas.Font.Height = -GetParam().height;
  // Now the number is the em itself, so Arial at 16 has a cell of about 16 × 2288 / 2048 = 17.9
  // pixels, more than the 16 allowed before.
  EXPECT_GT(canvas.TextHeight(QStringLiteral("Tp")), cell);
}

INSTANTIATE_TEST_SUITE_P(Heights, CellHeight,
                         ::testing::Values(CellCase{"Arial", 12}, CellCase{"Arial", 16},
                                           CellCase{"Arial", 40}, CellCase{"Tahoma", 13},
                                           CellCase{"Symbol", 24}));

TEST_F(CanvasFont, TextHeightIsTheSameForEveryText) {
  TCanvas canvas(&image_);
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.Height = -12;
  // The height belongs to the font, not to the letters: a text without capitals or descenders, and
  // even an empty one, must give the same cell, so line spacing does not depend on content.
  const int cell = canvas.TextHeight(QStringLiteral("Tp"));
  EXPECT_EQ(canvas.TextHeight(QStringLiteral("mmm")), cell);
  EXPECT_EQ(canvas.TextHeight(QString()), cell);
  EXPECT_EQ(canvas.TextExtent(QStringLiteral("P = mg")), QSize(38, cell));
}

TEST_F(CanvasFont, AbsurdHeightsAreBounded) {
  TCanvas canvas(&image_);
  canvas.Font.Name = QStringLiteral("Arial");
  // INT_MIN has no positive counterpart in int, so a plain negation would overflow. The accepted
  // range brackets an em of 10000 pixels, whose Arial cell is 10000 × 2288 / 2048, about 11172.
  canvas.Font.Height = INT_MIN;
  EXPECT_GT(canvas.TextHeight(QStringLiteral("x")), 10000);
  EXPECT_LT(canvas.TextHeight(QStringLiteral("x")), 12000);
  // A positive height bounds the cell instead of the em, so the upper limit here is 10000 and not
  // the larger cell above.
  canvas.Font.Height = INT_MAX;
  EXPECT_LE(canvas.TextHeight(QStringLiteral("x")), 10000);
}

// heightBack may differ from height because two roundings lie between them: -14 gives 14 × 72 / 96
// = 10.5, so size 11, and 11 × 96 / 72 = 14.67 gives -15.
struct SizeCase {
  int height;
  int size;        // read back
  int heightBack;  // after setting that size
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "height", c.height, "size", c.size, "heightBack", c.heightBack);
}

class FontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSize, SizeAndHeightConvertThroughPixelsPerInch) {
  platform::TFont font;
  font.Height = GetParam().height;
  EXPECT_EQ(font.Size(), GetParam().size);
  // Sets the size just read, so a change in Height can come only from rounding. The sign survives
  // the trip: height 12 reads as size -9 and returns to 12.
  font.SetSize(font.Size());
  EXPECT_EQ(font.Height, GetParam().heightBack);
}

// Size = -round(Height × 72 / 96), Height = -round(Size × 96 / 72), halves away from zero.
INSTANTIATE_TEST_SUITE_P(At96, FontSize,
                         ::testing::Values(SizeCase{-11, 8, -11}, SizeCase{-12, 9, -12},
                                           SizeCase{-13, 10, -13}, SizeCase{-14, 11, -15},
                                           SizeCase{12, -9, 12}, SizeCase{-1, 1, -1},
                                           SizeCase{0, 0, 0}));

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesDivisionByZero) {
  // 2.5 becomes 3 and -2.5 becomes -3; adding a half and rounding down would give -2 for the
  // negative one.
  EXPECT_EQ(platform::MulDiv(5, 1, 2), 3);
  EXPECT_EQ(platform::MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(platform::MulDiv(7, 1, 2), 4);
  // The product needs 62 bits although the quotient fits an int, so the intermediate value has to
  // be wider than the operands.
  EXPECT_EQ(platform::MulDiv(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
  // -1 reports failure, both for a zero divisor and for a quotient beyond int such as INT_MAX × 2.
  // A caller cannot tell it from a true quotient of -1.
  EXPECT_EQ(platform::MulDiv(1, 1, 0), -1);
  EXPECT_EQ(platform::MulDiv(INT_MAX, 2, 1), -1);
}

TEST_F(CanvasFont, PrinterLikeResolutionChangesTheSizeOnly) {
  platform::TFont font;
  // The resolution has to be set before the size, because SetSize turns points into pixels with
  // it: 9 × 600 / 72 = 75. At 96 pixels per inch the same size gives -12.
  font.PixelsPerInch = 600;
  font.SetSize(9);
  EXPECT_EQ(font.Height, -75);
}

// --- The symbol face --------------------------------------------------------------------------

struct SymbolCase {
  char16_t typed;
  char16_t shown;
};

void PrintTo(const SymbolCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "typed", c.typed, "shown", c.shown);
}

class SymbolFace : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolFace, ShowsGreekLettersAndSigns) {
  EXPECT_EQ(platform::SymbolToUnicode(QString(QChar(GetParam().typed))),
            QString(QChar(GetParam().shown)));
}

// Some pairs look alike but differ in code: Z becomes the Greek capital zeta and the hyphen
// becomes the minus sign. f and j give the two forms of phi. Digits, the space, the degree sign
// and # pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Letters, SymbolFace,
    ::testing::Values(SymbolCase{u'w', u'ω'}, SymbolCase{u'p', u'π'}, SymbolCase{u'W', u'Ω'},
                      SymbolCase{u'm', u'μ'}, SymbolCase{u'f', u'φ'}, SymbolCase{u'j', u'ϕ'},
                      SymbolCase{u'D', u'Δ'}, SymbolCase{u'q', u'θ'}, SymbolCase{u'l', u'λ'},
                      SymbolCase{u't', u'τ'}, SymbolCase{u'a', u'α'}, SymbolCase{u'z', u'ζ'},
                      SymbolCase{u'Z', u'Ζ'}, SymbolCase{u'-', u'−'}, SymbolCase{u'1', u'1'},
                      SymbolCase{u' ', u' '}, SymbolCase{u'°', u'°'}, SymbolCase{u'#', u'#'}));

TEST(SymbolFaceName, MatchesWithoutRegardToCase) {
  EXPECT_TRUE(platform::IsSymbolFace(QStringLiteral("Symbol")));
  EXPECT_TRUE(platform::IsSymbolFace(QStringLiteral("symbol")));
  EXPECT_FALSE(platform::IsSymbolFace(QStringLiteral("Arial")));
}

TEST_F(CanvasFont, TheSymbolFaceDrawsGreekLetters) {
  QImage greek(40, 30, QImage::Format_RGB32), symbol(40, 30, QImage::Format_RGB32);
  greek.fill(Qt::white);
  symbol.fill(Qt::white);
  int greekWidth = 0, symbolWidth = 0;
  {
    TCanvas canvas(&greek);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = -16;
    canvas.Font.Quality = platform::fqNonAntialiased;
    greekWidth = canvas.TextWidth(QStringLiteral("ωπΩ"));
    canvas.TextOut(2, 2, QStringLiteral("ωπΩ"));
  }
  {
    TCanvas canvas(&symbol);
    canvas.Font.Name = QStringLiteral("Symbol");
    canvas.Font.Height = -16;
    canvas.Font.Quality = platform::fqNonAntialiased;
    symbolWidth = canvas.TextWidth(QStringLiteral("wpW"));
    canvas.TextOut(2, 2, QStringLiteral("wpW"));
  }
  EXPECT_EQ(symbolWidth, greekWidth);
  EXPECT_EQ(symbol, greek);
  // A third picture with the untranslated letters. Without it, the equality above would also hold
  // if both texts came out blank.
  QImage latin(40, 30, QImage::Format_RGB32);
  latin.fill(Qt::white);
  {
    TCanvas canvas(&latin);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = -16;
    canvas.Font.Quality = platform::fqNonAntialiased;
    canvas.TextOut(2, 2, QStringLiteral("wpW"));
  }
  EXPECT_NE(latin, greek);
}

// A canvas that has measured and drawn in one font measures and draws in the next one as a new
// canvas does: each change of the font, one field at a time, after the same canvas has used the
// previous font.
struct FontChange {
  const char* what;
  void (*change)(platform::TFont&);
};

void PrintTo(const FontChange& c, std::ostream* os) { *os << c.what; }

class FontChangeAfterUse : public CanvasFont, public ::testing::WithParamInterface<FontChange> {};

TEST_P(FontChangeAfterUse, MeasuresAndDrawsAsAFreshCanvas) {
  const QString text = QStringLiteral("Wide tp");
  platform::TFont font;
  font.Name = QStringLiteral("Arial");
  font.Height = -14;
  font.Quality = platform::fqNonAntialiased;
  platform::TFont changed = font;
  GetParam().change(changed);

  // The second image shares the first one's pixels until fill() detaches it, so the two are
  // independent from there on.
  QImage reused(image_.size(), QImage::Format_RGB32), fresh = reused;
  reused.fill(Qt::white);
  fresh.fill(Qt::white);
  int widthBefore = 0, width = 0, height = 0;
  {
    TCanvas canvas(&reused);
    // With a clear brush no cell background is painted, so the upper and lower halves compare by
    // their glyphs alone.
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Font = font;
    // Measuring and drawing in the old font comes first, so that whatever the canvas keeps for a
    // font is already in place when the font changes. The height is asked for only for this effect
    // and its result dropped.
    widthBefore = canvas.TextWidth(text);
    canvas.TextHeight(text);
    canvas.TextOut(0, 0, text);
    canvas.Font = changed;
    width = canvas.TextWidth(text);
    height = canvas.TextHeight(text);
    canvas.TextOut(0, 30, text);
  }
  int expectedWidth = 0, expectedHeight = 0;
  {
    // The expected picture comes from two canvases that each know one font, so nothing can carry
    // over from the first text to the second.
    TCanvas canvas(&fresh);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Font = font;
    canvas.TextOut(0, 0, text);
  }
  {
    TCanvas canvas(&fresh);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Font = changed;
    expectedWidth = canvas.TextWidth(text);
    expectedHeight = canvas.TextHeight(text);
    canvas.TextOut(0, 30, text);
  }
  EXPECT_EQ(width, expectedWidth);
  EXPECT_EQ(height, expectedHeight);
  EXPECT_EQ(reused, fresh);
  // Each change is one the text shows.
  EXPECT_TRUE(width != widthBefore || reused.copy(0, 30, 200, 30) != reused.copy(0, 0, 200, 30));
}

// The symbol face is the subtle change: it resolves to the same family as Arial, so only the
// translated characters tell the two apart. A change of quality may leave the width alone, which
// is why the test also accepts a difference in pixels.
INSTANTIATE_TEST_SUITE_P(
    Fields, FontChangeAfterUse,
    ::testing::Values(
        FontChange{"Name", [](platform::TFont& f) { f.Name = QStringLiteral("Tahoma"); }},
        FontChange{"NegativeHeight", [](platform::TFont& f) { f.Height = -20; }},
        FontChange{"PositiveHeight", [](platform::TFont& f) { f.Height = 18; }},
        FontChange{"Bold", [](platform::TFont& f) { f.Style.Bold = true; }},
        FontChange{"Italic", [](platform::TFont& f) { f.Style.Italic = true; }},
        FontChange{"Underline", [](platform::TFont& f) { f.Style.Underline = true; }},
        FontChange{"Quality", [](platform::TFont& f) { f.Quality = platform::fqDefault; }},
        FontChange{"SymbolFace", [](platform::TFont& f) { f.Name = QStringLiteral("Symbol"); }}),
    [](const ::testing::TestParamInfo<FontChange>& info) { return std::string(info.param.what); });

// --- TextOut -----------------------------------------------------------------------------------

TEST_F(CanvasFont, TextOutMovesThePenToTheEndOfTheText) {
  TCanvas canvas(&image_);
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.Height = -12;
  canvas.TextOut(10, 7, QStringLiteral("P = mg"));
  // The pen moves right by the text width, 10 + 38 = 48, and keeps the y it was given.
  EXPECT_EQ(canvas.PenPos(), QPoint(48, 7));
}

TEST_F(CanvasFont, TextOutPaintsItsCellInASolidBrushOnly) {
  int width = 0, height = 0;
  {
    TCanvas canvas(&image_);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = -12;
    canvas.Font.Quality = platform::fqNonAntialiased;
    canvas.Brush.SetColor(platform::clRed);
    width = canvas.TextWidth(QStringLiteral("Tp"));
    height = canvas.TextHeight(QStringLiteral("Tp"));
    canvas.TextOut(10, 5, QStringLiteral("Tp"));
    // The clear style has to come after the colour, since SetColor makes a brush solid again. The
    // second copy starts 90 pixels further right, so the counts below split the image at x = 90.
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.TextOut(100, 5, QStringLiteral("Tp"));
  }
  // The cell: corners red, just outside white.
  EXPECT_EQ(image_.pixel(10, 5), 0xFFFF0000);
  EXPECT_EQ(image_.pixel(10 + width - 1, 5 + height - 1), 0xFFFF0000);
  EXPECT_EQ(image_.pixel(10 + width, 5), 0xFFFFFFFF);
  EXPECT_EQ(image_.pixel(10, 5 + height), 0xFFFFFFFF);
  EXPECT_EQ(image_.pixel(9, 5), 0xFFFFFFFF);
  // The same text over a clear brush: black glyph pixels, nothing red, and the same glyphs.
  int black1 = 0, black2 = 0, red2 = 0;
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < 90; ++x) black1 += image_.pixel(x, y) == 0xFF000000;
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 90; x < 200; ++x) {
      black2 += image_.pixel(x, y) == 0xFF000000;
      red2 += image_.pixel(x, y) == 0xFFFF0000;
    }
  // Requires real glyph pixels, or the equality of the two counts could be 0 against 0.
  EXPECT_GT(black1, 10);
  EXPECT_EQ(black2, black1);
  EXPECT_EQ(red2, 0);
}

TEST_F(CanvasFont, TextTopIsTheCellTop) {
  {
    TCanvas canvas(&image_);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = -20;
    canvas.Font.Quality = platform::fqNonAntialiased;
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.TextOut(0, 10, QStringLiteral("|"));  // the bar spans most of the cell
  }
  // Starting from the opposite extremes makes an image without any black pixel fail the bounds
  // below instead of passing them.
  int top = INT_MAX, bottom = INT_MIN;
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < 20; ++x)
      if (image_.pixel(x, y) == 0xFF000000) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Arial's bar runs from near the top of the cell to below the baseline (the 20-pixel em
  // sits in a cell of about 22 pixels whose top is y = 10).
  EXPECT_GE(top, 10);
  EXPECT_LE(top, 13);
  EXPECT_LE(bottom, 10 + 22);
  EXPECT_GT(bottom, 10 + 18);
}

}  // namespace
