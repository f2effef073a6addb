/*
 * Checks the four-state button glyphs: their size, the pixels of every painting style, and the
 * captions. A glyph is one strip of four equal faces side by side: up, disabled, clicked and down,
 * so face k starts at column k * kG. Most tests fill a strip with a flat colour, have it painted,
 * then compare single pixels or the box of caption pixels that Ink finds; the others go through a
 * TSpeedButton, whose glyph is prepared before it is painted. Each fixture calls qtApp() first,
 * because Qt needs an application object for fonts and text.
 */
#include "foundation/button_faces.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <optional>

#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"
#include "tests/support/case_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::TColor;

// A button of 80 by 24 pixels: glyph 336 by 28, faces of 84 pixels, gradient middle row 24.
constexpr int kW = 336;
// The button's 24 rows plus 4. The width follows the same rule: (80 + 4) * 4 = 336, which leaves
// 84 columns a face.
constexpr int kH = 28;
constexpr int kG = 84;
constexpr int kF = 24;

// A TColor keeps red in its lowest byte and blue in the third, so these literals read as blue,
// green, red.
constexpr TColor kFace = 0x808080;
constexpr TColor kDisabled = 0xC0C0C0;
constexpr TColor kDown = 0x404040;
// The three state colours each fill a single channel. Lightening or darkening a grey face gives
// another grey, so a pixel of one of these colours on a grey face can only come from a caption or
// a frame.
constexpr TColor kActive = 0x0000FF;    // red
constexpr TColor kInactive = 0x00FF00;  // green
constexpr TColor kTextDown = 0xFF0000;  // blue
constexpr TColor kBackground = 0x00FFFF;
constexpr TColor kOtherFace = 0x336699;  // not the grey of the disabled caption

// Converts to the form that QImage::pixel returns. Comparing the raw numbers would swap red and
// blue: 0x0000FF is red as a TColor but blue as a QRgb.
QRgb Rgb(TColor c) { return platform::ToQColor(c).rgb(); }

// A blank strip for four faces. The fill shows up wherever the painting leaves a pixel untouched,
// so tests can tell unpainted areas from painted ones.
QImage Glyph(TColor fill = platform::clWhite) {
  QImage image(kW, kH, QImage::Format_RGB888);
  image.fill(platform::ToQColor(fill));
  return image;
}

// Without antialiasing every pixel of the text has exactly the font's colour. Smoothed edges would
// hold blended colours, which the exact comparison in Ink would miss.
platform::TFont CaptionFont(TColor colour = platform::clBlack) {
  platform::TFont font;
  font.Name = "Arial";
  font.Height = -16;
  font.Color = colour;
  font.Quality = platform::fqNonAntialiased;
  return font;
}

// The box of the pixels of one colour inside face k, if any.
std::optional<QRect> Ink(const QImage& image, int face, TColor colour) {
  // Stays empty until the first match, then grows to take in each further pixel. Matches at (10,
  // 5) and (14, 9) give the box from column 10 to 14 and row 5 to 9. Its coordinates are those of
  // the whole strip, not of the face, and the face must be 0 to 3 to stay inside a strip of kW
  // columns.
  std::optional<QRect> box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = face * kG; x < (face + 1) * kG; ++x)
      if (image.pixel(x, y) == Rgb(colour)) {
        const QRect p(x, y, 1, 1);
        box = box ? box->united(p) : p;
      }
  return box;
}

class ButtonFaces : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

// ---- Glyph sizes --------------------------------------------------------------------------------

struct SizeCase {
  // The button's size and the glyph expected for it: four times (width + 4) across and height + 4
  // down. A button of 25 by 25 gives 4 * 29 = 116 by 29.
  int width, height;
  int glyphWidth, glyphHeight;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "width", c.width, "height", c.height, "glyphWidth", c.glyphWidth,
                               "glyphHeight", c.glyphHeight);
}

class GlyphSize : public ::testing::TestWithParam<SizeCase> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

TEST_P(GlyphSize, FourFacesEachFourPixelsLargerThanTheButton) {
  const SizeCase& c = GetParam();
  TSpeedButton button;
  button.Width = c.width;
  button.Height = c.height;
  // The second argument comes back as the button's GroupIndex, checked below with a value that
  // differs from the number of faces.
  PrepareSB4Etats(button, 7);
  EXPECT_EQ(button.NumGlyphs, 4);
  EXPECT_EQ(button.GroupIndex, 7);
  EXPECT_EQ(button.Glyph.width(), c.glyphWidth);
  EXPECT_EQ(button.Glyph.height(), c.glyphHeight);
  EXPECT_EQ(button.Glyph.format(), QImage::Format_RGB888);
}

// A button of size zero still gets a glyph, 16 by 4, made of the four extra pixels alone. Only a
// size that stays negative after the addition leaves no glyph, as a later test shows with a width
// of -10.
INSTANTIATE_TEST_SUITE_P(Sizes, GlyphSize,
                         ::testing::Values(SizeCase{80, 24, 336, 28}, SizeCase{25, 25, 116, 29},
                                           SizeCase{0, 0, 16, 4}));

// The new glyph comes from the size the button has at the time of the call: (40 + 4) * 4 = 176 and
// 30 + 4 = 34. Changing Width and Height must therefore come before the resize.
TEST_F(ButtonFaces, ResizingFollowsTheButtonsNewSize) {
  TSpeedButton button;
  button.Width = 80;
  button.Height = 24;
  PrepareGlyphe4Etats(button);
  button.Width = 40;
  button.Height = 30;
  RedimensionneGlyphe4Etats(button);
  EXPECT_EQ(button.Glyph.width(), 176);
  EXPECT_EQ(button.Glyph.height(), 34);
}

// Drawn faces are dropped by a resize to the same size: the glyph comes back white, and a copy
// of the drawn glyph kept elsewhere keeps its faces.
TEST_F(ButtonFaces, ResizingToTheSameSizeWhitensTheGlyphAndLeavesCopiesAlone) {
  TSpeedButton button;
  button.Width = 40;
  button.Height = 20;
  PrepareGlyphe4Etats(button);
  // True when every pixel is opaque white; it stops at the first that is not.
  const auto blanc = [](const QImage& g) {
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if (g.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  };
  // QImage shares its pixels between copies until one is written to. With a copy kept, whitening
  // has to leave the shared pixels alone; without one, the same buffer may be reused. Both paths
  // must end with the same white glyph.
  for (const bool copieGardee : {true, false}) {
    SCOPED_TRACE(copieGardee ? "a copy kept" : "no copy");
    HabilleBouton(button, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 2, "OK",
                  CaptionFont(), 1);
    // Without any painted pixel the check for white after the resize would prove nothing. The
    // second pass paints again what the first has whitened.
    ASSERT_FALSE(blanc(button.Glyph));
    // copy() duplicates the pixels at once, so this reference cannot change with the glyph. The
    // plain assignment below shares them, and comparing the two at the end reveals a write into
    // the shared buffer.
    const QImage dessinee = button.Glyph.copy();
    const QImage copie = copieGardee ? button.Glyph : QImage();
    RedimensionneGlyphe4Etats(button);
    EXPECT_EQ(button.Glyph.size(), QSize(176, 24));
    EXPECT_EQ(button.Glyph.format(), QImage::Format_RGB888);
    EXPECT_TRUE(blanc(button.Glyph));
    if (copieGardee) EXPECT_EQ(copie, dessinee);
  }
}

// A width of -10 is still negative with the four extra pixels, so there is no image to create.
// Painting must accept the null glyph and leave it null, while the number of faces is still set to
// 4.
TEST_F(ButtonFaces, AButtonWithoutRoomGetsNoGlyphAndPaintsNothing) {
  TSpeedButton button;
  button.Width = -10;
  button.Height = 24;
  PrepareGlyphe4Etats(button);
  EXPECT_TRUE(button.Glyph.isNull());
  HabilleBouton(button, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 2, "OK",
                CaptionFont(), 1);
  EXPECT_TRUE(button.Glyph.isNull());
  EXPECT_EQ(button.NumGlyphs, 4);
}

// ---- Bevelled faces -----------------------------------------------------------------------------

struct PixelCase {
  // One pixel to look at after a painting. The coordinates are those of the whole strip, so a
  // pixel of face k has k * kG added to its column.
  const char* name;
  int x, y;
  TColor expected;
};
// The name alone identifies a case in the test output.
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

// BevelledFaces and GlossyFaces share PixelCase but stay separate fixtures, since a list of
// parameters belongs to one suite and the expected pixels differ from style to style.
class BevelledFaces : public ::testing::TestWithParam<PixelCase> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

// Grey faces (128, 192 and 64 per channel) with a three-pixel bevel: the outer line (k = 0)
// changes by 67 %, the next by 33 %, the inner one not at all.
TEST_P(BevelledFaces, Style0) {
  QImage image = Glyph();
  // The 3 before the caption is the bevel's width and the last argument the style. The caption is
  // empty so that no letter covers a tested pixel.
  DessineFacesBouton(image, kFace, kDisabled, kDown, kActive, kInactive, 0, 3, "", CaptionFont(),
                     0);
  const PixelCase& c = GetParam();
  EXPECT_EQ(image.pixel(c.x, c.y), Rgb(c.expected)) << c.name;
}

// Takes 0 to 255. With equal channels the order of the bytes in a TColor does not matter.
constexpr TColor Grey(int v) { return platform::RGBColor(v, v, v); }

// The outermost bevel line lies one pixel inside the top and left edges and three from the end on
// the others: column 81 of 84, row 25 of 28. Lightening adds a share of the distance to 255,
// truncated: 128 + 127 * 67 / 100 = 128 + 85 = 213. Darkening keeps the rest of the value: 128 *
// 33 % gives 42, and 64 * 33 % gives 21.
INSTANTIATE_TEST_SUITE_P(
    Pixels, BevelledFaces,
    ::testing::Values(
        // Up face: lightened toward the middle column by up to 20 % (128 + 127 · 20 % = 153),
        // by 10 % half-way (140), not at its left edge.
        PixelCase{"up middle", 42, 14, Grey(153)}, PixelCase{"up quarter", 21, 14, Grey(140)},
        PixelCase{"up left edge", 0, 14, Grey(128)},
        // Raised: top and left lightened, bottom and right darkened.
        PixelCase{"up top k0", 40, 1, Grey(128 + 127 * 67 / 100)},
        PixelCase{"up bottom k0", 40, 25, Grey(42)},
        PixelCase{"up right k0", 81, 14, Grey(42)},
        PixelCase{"up left k0", 1, 14, Grey(213)},
        PixelCase{"up top k1", 40, 2, Grey(128 + 127 * 33 / 100)},
        PixelCase{"up top k2", 40, 3, Grey(128)},
        PixelCase{"disabled inside", kG + 40, 14, kDisabled},
        PixelCase{"disabled top k0", kG + 40, 1, Grey(192 + 63 * 67 / 100)},
        // Sunken: top and left darkened, bottom and right lightened.
        PixelCase{"clicked inside", 2 * kG + 40, 14, kFace},
        PixelCase{"clicked top k0", 2 * kG + 40, 1, Grey(42)},
        PixelCase{"clicked bottom k0", 2 * kG + 40, 25, Grey(213)},
        PixelCase{"down inside", 3 * kG + 40, 14, kDown},
        PixelCase{"down top k0", 3 * kG + 40, 1, Grey(21)},
        PixelCase{"down bottom k0", 3 * kG + 40, 25, Grey(64 + 191 * 67 / 100)},
        PixelCase{"down right k0", 4 * kG - 3, 14, Grey(64 + 191 * 67 / 100)},
        // Bottom-left marker of every face.
        PixelCase{"marker 1", 0, kH - 1, 0x135817}, PixelCase{"marker 2", kG, kH - 1, 0x135817},
        PixelCase{"marker 3", 2 * kG, kH - 1, 0x135817},
        PixelCase{"marker 4", 3 * kG, kH - 1, 0x135817}));

// The innermost bevel line is drawn in the face's unchanged colour, and with a width of one it is
// the only line. It still covers the gradient, which is how the test can see it.
TEST_F(ButtonFaces, ABevelOfOnePixelKeepsTheFacesOwnColour) {
  QImage image = Glyph();
  DessineFacesBouton(image, kFace, kDisabled, kDown, kActive, kInactive, 0, 1, "", CaptionFont(),
                     0);
  // Column 81 would be lightened by about 1 % without the bevel line.
  EXPECT_EQ(image.pixel(81, 14), Rgb(kFace));
  // Column 80 is 38 columns from the middle, 42. The gradient there is (1 - 76 / 84) * 20, about
  // 1.9 %, so the channel goes from 128 to 130 and differs from the bevel line beside it.
  EXPECT_EQ(image.pixel(80, 14), Rgb(EclaircitCouleur(kFace, (1.0f - 2.0f / 84 * 38) * 20)));
  EXPECT_EQ(image.pixel(3 * kG + 1, 14), Rgb(kDown));
  EXPECT_EQ(image.pixel(3 * kG + 40, 1), Rgb(kDown));
}

// Without markup, the font's own colour is used on the up, clicked and down faces. The disabled
// face ignores it and writes in 0x808080, which differs from its background kDisabled.
TEST_F(ButtonFaces, PlainCaptionInTheFontsColourAndGreyOnTheDisabledFace) {
  QImage image = Glyph();
  DessineFacesBouton(image, kOtherFace, kDisabled, kDown, kActive, kInactive, 0, 2, "OK",
                     CaptionFont(kTextDown), 0);
  for (int face : {0, 2, 3}) EXPECT_TRUE(Ink(image, face, kTextDown)) << face;
  EXPECT_FALSE(Ink(image, 1, kTextDown));
  EXPECT_TRUE(Ink(image, 1, 0x808080));

  // Centred in the face: the ink lies inside the text cell placed at ((g - w) div 2, ...).
  QImage probe(10, 10, QImage::Format_RGB32);
  // The canvas serves only to measure the caption. Its font must be set before the measuring; the
  // colour differs from the painted one, which does not change the size.
  platform::TCanvas canvas(&probe);
  canvas.Font = CaptionFont();
  const int w = canvas.TextWidth("OK");
  const int h = canvas.TextHeight("OK");
  const QRect ink = *Ink(image, 0, kTextDown);
  EXPECT_GE(ink.left(), (kG - w) / 2);
  EXPECT_LE(ink.right(), (kG - w) / 2 + w);
  EXPECT_GE(ink.top(), (kH - h) / 2);
  EXPECT_LE(ink.bottom(), (kH - h) / 2 + h);
}

// The same colours are searched for as in the previous test, so the absence of both shows that
// neither kind of caption is written.
TEST_F(ButtonFaces, AnEmptyCaptionPaintsNoText) {
  QImage image = Glyph();
  DessineFacesBouton(image, kOtherFace, kDisabled, kDown, kActive, kInactive, 0, 2, "",
                     CaptionFont(kTextDown), 0);
  for (int face = 0; face < 4; ++face) EXPECT_FALSE(Ink(image, face, kTextDown)) << face;
  EXPECT_FALSE(Ink(image, 1, 0x808080));
}

// ---- Glossy faces without caption ---------------------------------------------------------------

class GlossyFaces : public ::testing::TestWithParam<PixelCase> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

// A black disabled face shows the gradient in plain numbers: 255 · p / 100, truncated.
TEST_P(GlossyFaces, Style2) {
  // Lightening black by p % gives 255 * p / 100 in each channel, so the expected greys can be
  // worked out by hand.
  QImage image = Glyph();
  DessineFacesBouton(image, kFace, platform::clBlack, kDown, kActive, kInactive, 0, 2, "",
                     CaptionFont(), 2);
  const PixelCase& c = GetParam();
  EXPECT_EQ(image.pixel(c.x, c.y), Rgb(c.expected)) << c.name;
}

// The exponent grows by 1/8 a row. At row 12 it is 1.5, which gives (1 - 0.2231) * 50 = 38.84 %
// and 255 * 0.3884 = 99. Row 5, just below the clicked face's top bar, gives the 23.237 % used
// there. Pixels on both sides of a bar's edge fix its exact thickness, and the marker case shows
// that the marker wins over the frame in the bottom-left corner.
INSTANTIATE_TEST_SUITE_P(
    Pixels, GlossyFaces,
    ::testing::Values(
        PixelCase{"disabled row 2", kG + 40, 2, Grey(28)},        // (1 - e^-0.25) · 50 %
        PixelCase{"disabled row 12", kG + 40, 12, Grey(99)},      // (1 - e^-1.5) · 50 %
        PixelCase{"disabled row 20", kG + 40, 20, Grey(117)},     // (1 - e^-2.5) · 50 %
        // Frame of the disabled face in clTexteInactif: bars of b = 2 on the top and left,
        // b + 4 = 6 on the right and bottom.
        PixelCase{"disabled top bar", kG + 40, 1, kInactive},
        PixelCase{"disabled left bar", kG + 1, 12, kInactive},
        PixelCase{"disabled after left bar", kG + 2, 12, Grey(99)},
        PixelCase{"disabled right bar", 2 * kG - 6, 12, kInactive},
        PixelCase{"disabled before right bar", 2 * kG - 7, 12, Grey(99)},
        PixelCase{"disabled bottom bar", kG + 40, kH - 6, kInactive},
        // Clicked face: bars of 5 (top, left) and 9 (right, bottom) in clTexteActif.
        PixelCase{"clicked top bar", 2 * kG + 40, 4, kActive},
        PixelCase{"clicked below top bar", 2 * kG + 40, 5, EclaircitCouleur(kFace, 23.237f)},
        PixelCase{"clicked right bar", 3 * kG - 9, 12, kActive},
        PixelCase{"clicked bottom bar", 2 * kG + 40, kH - 9, kActive},
        // Up face: bars of 5 on top, b on the left, b + 4 on the right.
        PixelCase{"up left bar", 1, 12, kActive},
        PixelCase{"up right bar", kG - 6, 12, kActive},
        PixelCase{"marker", kG, kH - 1, 0x135817}));

// The up face is first lightened by 30 %, then the gradient is applied to that result. Its last
// painted column is 81 and its last painted row 26; beyond them the white fill of the strip must
// remain.
TEST_F(ButtonFaces, Style1UpFaceStopsShortOfItsRightAndBottomEdges) {
  QImage image = Glyph();
  DessineFacesBouton(image, kFace, kDisabled, kDown, kActive, kInactive, 0, 2, "", CaptionFont(),
                     1);
  const TColor base = EclaircitCouleur(kFace, 30);
  EXPECT_EQ(image.pixel(40, 0), Rgb(base));
  EXPECT_EQ(image.pixel(kG - 3, 12), Rgb(EclaircitCouleur(base, 38.843f)));
  EXPECT_EQ(image.pixel(kG - 2, 12), Rgb(platform::clWhite));
  // Two rows below kF the gradient has lost 2 * 12.5 points: 50 - 25 = 25 %. The clicked face
  // reaches one row further, where 12.5 % is left.
  EXPECT_EQ(image.pixel(40, kH - 2), Rgb(EclaircitCouleur(base, 25)));
  EXPECT_EQ(image.pixel(40, kH - 1), Rgb(platform::clWhite));
  // The down face starts from clDown darkened by 5 %; the other faces reach the bottom row.
  EXPECT_EQ(image.pixel(3 * kG + 40, 0), Rgb(AssombritCouleur(kDown, 5)));
  EXPECT_EQ(image.pixel(2 * kG + 40, kH - 1), Rgb(EclaircitCouleur(kFace, 12.5f)));
  // 50 % at row f, fading by 12.5 % a row below it.
  EXPECT_EQ(image.pixel(kG + 40, kF), Rgb(EclaircitCouleur(kDisabled, 50)));
  EXPECT_EQ(image.pixel(kG + 40, kF + 1), Rgb(EclaircitCouleur(kDisabled, 37.5f)));
  EXPECT_EQ(image.pixel(2 * kG, kH - 1), Rgb(0x135817));
}

// ---- Faces with a marked-up caption -------------------------------------------------------------

TEST_F(ButtonFaces, MarkedUpCaptionsTakeTheColourOfEachState) {
  // The font is black here, so the colours found can only be those of the states. The two negative
  // checks make sure that a face does not also hold the caption colour of another state.
  for (int style : {0, 1, 2}) {
    QImage image = Glyph();
    DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0,
                            2, "U(2)", CaptionFont(), style);
    EXPECT_TRUE(Ink(image, 0, kActive)) << style;
    EXPECT_TRUE(Ink(image, 1, kInactive)) << style;
    EXPECT_TRUE(Ink(image, 2, kTextDown)) << style;
    EXPECT_TRUE(Ink(image, 3, kTextDown)) << style;
    EXPECT_FALSE(Ink(image, 1, kActive)) << style;
    EXPECT_FALSE(Ink(image, 0, kTextDown)) << style;
  }
}

TEST_F(ButtonFaces, GlossyStyleHighlightsUnderTheGradient) {
  QImage image = Glyph();
  DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "", CaptionFont(), 1);
  const TColor up = EclaircitCouleur(kFace, 30);
  // Highlight of the up face: row f over x = 9 .. 73, row f + 2 over x = 11 .. 71.
  EXPECT_EQ(image.pixel(8, kF), Rgb(EclaircitCouleur(up, 50)));
  // Columns 9 and 73 are the two ends of the highlight in this row. Their neighbours 8 and 74 must
  // show the plain 50 % of the gradient, which fixes both edges to the pixel.
  EXPECT_EQ(image.pixel(9, kF), Rgb(EclaircitCouleur(up, 85)));
  EXPECT_EQ(image.pixel(73, kF), Rgb(EclaircitCouleur(up, 85)));
  EXPECT_EQ(image.pixel(74, kF), Rgb(EclaircitCouleur(up, 50)));
  EXPECT_EQ(image.pixel(10, kF - 1), Rgb(EclaircitCouleur(up, 52)));
  // Two rows lower the highlight starts at column 11, so column 10 shows the gradient alone, 50 -
  // 2 * 12.5 = 25 %, and column 11 the highlight's 12 %.
  EXPECT_EQ(image.pixel(10, kF + 2), Rgb(EclaircitCouleur(up, 25)));
  EXPECT_EQ(image.pixel(11, kF + 2), Rgb(EclaircitCouleur(up, 12)));
  // The clicked face's row f is lightened by 60 %, the down face's darkened by 30 %.
  EXPECT_EQ(image.pixel(2 * kG + 40, kF), Rgb(EclaircitCouleur(kFace, 60)));
  // The two darkenings follow one another and do not add up: 64 * 0.95 * 0.70 is about 42.6,
  // whereas a single 35 % would give 41.6.
  EXPECT_EQ(image.pixel(3 * kG + 40, kF), Rgb(AssombritCouleur(AssombritCouleur(kDown, 5), 30)));
  // The disabled face has no highlight.
  EXPECT_EQ(image.pixel(kG + 40, kF), Rgb(EclaircitCouleur(EclaircitCouleur(kDisabled, 2), 50)));
  // This marker differs from the 0x135817 that DessineFacesBouton leaves in the same corner.
  for (int face = 0; face < 4; ++face) EXPECT_EQ(image.pixel(face * kG, kH - 1), Rgb(0x935817));
}

TEST_F(ButtonFaces, GlossyStyle2OutlinesEveryFace) {
  QImage image = Glyph();
  DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "", CaptionFont(), 2);
  // One-pixel outlines.
  EXPECT_EQ(image.pixel(1, 12), Rgb(MelangeCouleurs(kActive, 0x808080, 35)));
  // The outlines do not sit at the same place in every face. The left one is at column 1 of the up
  // and disabled faces but at column 0 of the clicked face; the right one is at column 81 of the
  // clicked face and 80 of the down face.
  EXPECT_EQ(image.pixel(kG + 1, 12), Rgb(0xA0A0A0));
  EXPECT_EQ(image.pixel(2 * kG, 12), Rgb(platform::clBlack));
  EXPECT_EQ(image.pixel(3 * kG - 3, 12), Rgb(platform::clBlack));
  EXPECT_EQ(image.pixel(3 * kG + 40, 1), Rgb(platform::clBlack));
  EXPECT_EQ(image.pixel(4 * kG - 4, 12), Rgb(platform::clBlack));
  // Marker of the glossy faces.
  for (int face = 0; face < 4; ++face) EXPECT_EQ(image.pixel(face * kG, kH - 1), Rgb(0x935817));
}

// The caller's image shows through everywhere except under the letters: no face, no bevel and no
// marker is painted.
TEST_F(ButtonFaces, Style3WritesOnlyTheCaptionsOverTheCallersBackground) {
  QImage image = Glyph(kBackground);
  DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "Go", CaptionFont(), 3);
  const TColor captions[4] = {kActive, kInactive, kTextDown, kTextDown};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const QRgb p = image.pixel(x, y);
      // x / kG gives the face, so column 100 belongs to face 1 and may hold only kInactive besides
      // the background. The assertion ends the test at the first wrong pixel instead of reporting
      // up to 336 * 28 of them.
      ASSERT_TRUE(p == Rgb(kBackground) || p == Rgb(captions[x / kG])) << x << "," << y;
    }
  for (int face = 0; face < 4; ++face) EXPECT_TRUE(Ink(image, face, captions[face])) << face;
  EXPECT_EQ(image.pixel(0, kH - 1), Rgb(kBackground));
}

// A style and the distance the caption has to move: positive dx to the right, positive dy
// downwards.
struct ShiftCase {
  int style, dx, dy;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "style", c.style, "dx", c.dx, "dy", c.dy);
}

class CaptionShift : public ::testing::TestWithParam<ShiftCase> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

// dx and dy move every caption by exactly that much.
TEST_P(CaptionShift, MovesTheCaptionInEveryFace) {
  const ShiftCase& c = GetParam();
  QImage plain = Glyph(kBackground);
  QImage moved = Glyph(kBackground);
  DessineFacesBoutonStyle(plain, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "Ab", CaptionFont(), c.style);
  // The vertical shift comes before the horizontal one in the argument list. Both images use the
  // same style, so the shift is their only difference.
  DessineFacesBoutonStyle(moved, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, c.dy,
                          c.dx, 2, "Ab", CaptionFont(), c.style);
  const TColor captions[4] = {kActive, kInactive, kTextDown, kTextDown};
  for (int face = 0; face < 4; ++face) {
    const std::optional<QRect> a = Ink(plain, face, captions[face]);
    const std::optional<QRect> b = Ink(moved, face, captions[face]);
    // Both boxes must exist before they are read below. Equal sizes then show that the moved
    // caption was not cut off.
    ASSERT_TRUE(a && b) << face;
    EXPECT_EQ(b->topLeft() - a->topLeft(), QPoint(c.dx, c.dy)) << face;
    EXPECT_EQ(b->size(), a->size()) << face;
  }
}

// The first two cases move along one axis only, which would reveal dx and dy being swapped; the
// others combine both and include negative values.
INSTANTIATE_TEST_SUITE_P(Shifts, CaptionShift,
                         ::testing::Values(ShiftCase{0, 5, 0}, ShiftCase{0, 0, 3},
                                           ShiftCase{1, -4, 2}, ShiftCase{3, 6, -2}));

TEST_F(ButtonFaces, Style3CentresInTheFaceLessFourPixelsAndOneRowHigher) {
  QImage image = Glyph(kBackground);
  DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "Ab", CaptionFont(), 3);
  QImage zero = Glyph(kBackground);
  DessineFacesBoutonStyle(zero, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "Ab", CaptionFont(), 0);
  // Same caption, same font: style 3 sits 2 pixels left of style 0 ((g - 4 - w) div 2 against
  // (g - w) div 2) and one row higher.
  const QRect s3 = *Ink(image, 2, kTextDown);
  const QRect s0 = *Ink(zero, 2, kTextDown);
  // The two numerators differ by 4, so they have the same parity and the halves differ by exactly
  // 2 whatever the text's width: for w = 21, (80 - 21) div 2 = 29 and (84 - 21) div 2 = 31.
  EXPECT_EQ(s0.topLeft() - s3.topLeft(), QPoint(2, 1));
}

// marked selects DessineFacesBoutonStyle, otherwise DessineFacesBouton is called. The two do not
// accept the same range of styles.
struct UnknownStyleCase {
  bool marked;
  int style;
};

void PrintTo(const UnknownStyleCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "marked", c.marked, "style", c.style);
}

class UnknownStyle : public ::testing::TestWithParam<UnknownStyleCase> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

TEST_P(UnknownStyle, PaintsNothing) {
  QImage image = Glyph(kBackground);
  const QImage before = image;
  if (GetParam().marked)
    DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0,
                            2, "OK", CaptionFont(), GetParam().style);
  else
    DessineFacesBouton(image, kFace, kDisabled, kDown, kActive, kInactive, 0, 2, "OK",
                       CaptionFont(), GetParam().style);
  EXPECT_EQ(image, before);
}

// Style 3 exists only for marked-up captions, so it is unknown to the plain function, while the
// first unknown one for the other is 4. Both are tried below zero as well.
INSTANTIATE_TEST_SUITE_P(Styles, UnknownStyle,
                         ::testing::Values(UnknownStyleCase{false, 3}, UnknownStyleCase{false, -1},
                                           UnknownStyleCase{true, 4},
                                           UnknownStyleCase{true, -1}));

// A quarter of 3 columns is 0 in whole numbers, so no face would have a column to paint. Both
// functions must return without touching the image.
TEST_F(ButtonFaces, ABitmapNarrowerThanFourPixelsIsLeftAlone) {
  QImage image(3, 10, QImage::Format_RGB888);
  image.fill(Qt::white);
  const QImage before = image;
  DessineFacesBouton(image, kFace, kDisabled, kDown, kActive, kInactive, 0, 2, "OK",
                     CaptionFont(), 0);
  DessineFacesBoutonStyle(image, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 0, 2,
                          "OK", CaptionFont(), 2);
  EXPECT_EQ(image, before);
}

// Painting replaces neither the group nor the number of faces set by PrepareSB4Etats, and it sets
// Spacing and Margin itself. The captions take the state colours although the font is black, and
// style 0 leaves the marker 0x135817.
TEST_F(ButtonFaces, HabilleBoutonPaintsTheGlyphAndSetsItsLayout) {
  TSpeedButton button;
  button.Width = 80;
  button.Height = 24;
  PrepareSB4Etats(button, 3);
  HabilleBouton(button, kFace, kDisabled, kDown, kActive, kInactive, kTextDown, 0, 2, "Run",
                CaptionFont(), 0);
  EXPECT_EQ(button.NumGlyphs, 4);
  EXPECT_EQ(button.Spacing, 0);
  EXPECT_EQ(button.Margin, -1);
  EXPECT_EQ(button.GroupIndex, 3);
  // Column 5 of the down face lies inside the two-pixel bevel and left of the centred caption, so
  // it shows the bare face colour.
  EXPECT_EQ(button.Glyph.pixel(3 * kG + 5, 14), Rgb(kDown));
  EXPECT_TRUE(Ink(button.Glyph, 0, kActive));
  EXPECT_TRUE(Ink(button.Glyph, 3, kTextDown));
  EXPECT_EQ(button.Glyph.pixel(kG, kH - 1), Rgb(0x135817));
}

}  // namespace
