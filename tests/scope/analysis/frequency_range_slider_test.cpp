// The frequency-range slider of the Bode and impedance panels, on an image of 159 x 15 pixels:
// its mapping, its rounding of a new range, its drawing in both forms, its drags and scrolls.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/colours.h"
#include "platform/canvas/canvas.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/analysis/frequency_range_slider.h"
#include "tests/support/qt_test_app.h"

namespace {

using analyse_bodez::EtendueFreqArrondie;
using analyse_bodez::TCouleursIBZ;
using analyse_bodez::TCurseurFreqBodeZ;
using analyse_bodez::TEtendueFreq;

constexpr int kW = 159, kH = 15;
const TCouleursIBZ kCouleurs{0xE0E0E0, 0x00A0FF};

// Reads one pixel as a platform::TColor, so that a drawn pixel can be compared directly with the
// colours handed to the canvas.
platform::TColor PixelCurseur(const QImage& i, int x, int y) {
  const QRgb p = i.pixel(x, y);
  return platform::RGBColor(qRed(p), qGreen(p), qBlue(p));
}

// Holds one slider and one image for a whole test. Drawing also lays out the slider for the range
// it is given (iibxfbMin, iibxfbMax and the rectangles), so the tests draw before they read those
// or press the mouse.
class CurseurFreq : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    c_.Width = kW;
    // With the place at 0, 0 and scales of 1, the measures can be used directly as pixel
    // coordinates in the image.
    c_.m = MesuresIPosFreqBode(TPlace{0, 0, kW, kH}, TEchelles{1, 1, 1});
  }
  // The zoom as the zoom buttons set it (margin from the track's length).
  void Zoom(float z, int pos = 0) {
    TZoomFreqBodeZ zf;
    // The track's ends go in before setZoomFreqBodeZ, because the margin is worked out from them.
    zf.iiBZx01 = c_.m.iiBZx01;
    zf.iiBZx02 = c_.m.iiBZx02;
    zf.setZoomFreqBodeZ(z);
    c_.zoomEchFIBZ = zf.zoomEchFIBZ;
    c_.margeIBZ = zf.margeIBZ;
    c_.posFIBZ = pos;
  }
  // Returns the fixture's own image, so a second call changes what an earlier reference shows. The
  // white fill gives untouched pixels a known colour, and the local canvas is gone before the
  // caller reads any of them.
  QImage& Dessine(float fMin, float fMax) {
    image_ = QImage(kW, kH, QImage::Format_RGB32);
    image_.fill(Qt::white);
    platform::TCanvas c(&image_);
    c_.dessine(c, fMin, fMax, kCouleurs);
    return image_;
  }
  TCurseurFreqBodeZ c_;
  QImage image_;
};

TEST_F(CurseurFreq, AFrequencyComesBackFromItsPixelWithinOnePixel) {
  for (float zoom : {1.0f, 2.5f, 5.0f})
    for (int pos : {0, 40}) {
      // Position 40 moves the low frequencies left of the track's start, even at zoom 1. The
      // mapping must be reversible there too, not just on the visible part.
      Zoom(zoom, pos);
      Dessine(100, 10000);
      // iibEch1 is in pixels per decade, so one pixel multiplies a frequency by 10^(1/iibEch1). At
      // 30 pixels per decade that would be about 1.08, a tolerance of 8 percent of f.
      const double largeurPixel = std::pow(10.0, 1.0 / c_.iibEch1) - 1;  // relative width of a pixel
      for (float f : {10.0f, 37.0f, 1000.0f, 123456.0f, 500000.0f}) {
        const float retour = c_.frXeIBZ(c_.xeFrIBZ(f));
        EXPECT_NEAR(retour, f, f * largeurPixel) << "zoom " << zoom << " pos " << pos;
      }
    }
}

// A unit without the analysers leaves the range at 0 Hz: the slider is drawn all the same (the
// window lays it out on every resize), its ends far off the track, without overflow.
TEST_F(CurseurFreq, ARangeAtZeroHertzIsDrawnWithoutOverflow) {
  Zoom(1.0f);
  const QImage& image = Dessine(0.0f, 0.0f);
  EXPECT_FALSE(image.isNull());
  EXPECT_LT(c_.xeFrIBZ(0.0f), c_.m.iiBZx01);
  // The logarithm of 0 is minus infinity, which has no valid conversion to int. The two bounds ask
  // for a finite pixel left of the track.
  EXPECT_GT(c_.xeFrIBZ(0.0f), -2000000);
  EXPECT_LE(c_.rectfMin.Left, c_.rectfMin.Right);
  // A lower end at 0 Hz must not disturb the upper one, which still lands on the pixel of 1000 Hz.
  Dessine(0.0f, 1000.0f);
  EXPECT_EQ(c_.xeFrIBZ(1000.0f), c_.iibxfbMax);
}

TEST(EtendueFreq, EndsRoundOnTenthsOrTwentiethsOfTheirDecade) {
  struct Cas {
    float fmin1, fmax1;
    TEtendueFreq attendu;
  };
  // The step for one end depends on the other: 4567 becomes 4500, a multiple of 500, beside 123,
  // but 4600, a multiple of 100, beside 1230. The last case shows both ends brought back to 10 and
  // 500000 Hz.
  for (const Cas& c : {Cas{123, 4567, {120, 4500}}, Cas{1230, 4567, {1200, 4600}}, Cas{5, 600000, {10, 500000}}})
    EXPECT_EQ(EtendueFreqArrondie(c.fmin1, c.fmax1, 10), c.attendu) << c.fmin1 << " " << c.fmax1;
}

// Ends that cross, meet or lie off the track still give a usable range.
TEST(EtendueFreq, CrossedOrOutlyingEndsKeepAnOrderedRangeOnTheTrack) {
  // The requests are, in turn, reversed, equal, wholly above the track, wholly below it, and so
  // close to the top that 499000 would round to 500000 in steps of 5000 or 10000 and meet the
  // upper end.
  for (const TEtendueFreq& demande : {TEtendueFreq{4567, 123}, TEtendueFreq{1000, 1000}, TEtendueFreq{600000, 700000},
                                      TEtendueFreq{1, 3}, TEtendueFreq{499000, 500000}}) {
    const TEtendueFreq e = EtendueFreqArrondie(demande.fMin, demande.fMax, 10);
    EXPECT_GE(e.fMin, 10) << demande.fMin << " " << demande.fMax;
    EXPECT_LT(e.fMin, e.fMax) << demande.fMin << " " << demande.fMax;
    EXPECT_LE(e.fMax, analyse_bodez::kFreqMaxBodeZ) << demande.fMin << " " << demande.fMax;
  }
}

TEST_F(CurseurFreq, ArrowsAboveZoom1002AndMinorTicksAbove1999) {
  const int xFleche = 5, yFleche = kH / 2;  // inside the left-pointing triangle
  // The values sit on both sides of each limit, and the limits themselves are excluded: 1.002 has
  // no arrows and 1.003 has them, 1.999 has no minor ticks and 2.0 has them.
  for (float zoom : {1.0f, 1.002f, 1.003f, 1.999f, 2.0f, 3.5f}) {
    // The fields are set directly instead of through Zoom, so that margin and position stay 0 and
    // 20 Hz remains near the left of the track at each zoom.
    c_.zoomEchFIBZ = zoom;
    c_.margeIBZ = 0;
    c_.posFIBZ = 0;
    const QImage& i = Dessine(1000, 10000);  // 20 Hz lies on the bare track
    EXPECT_EQ(PixelCurseur(i, xFleche, yFleche) == 0x646464, zoom > 1.002f) << zoom;
    const int x20 = c_.xeFrIBZ(20);
    // The 20 Hz column must be clear of the track's first column, or the pixel read below would
    // not belong to the minor tick alone.
    ASSERT_GT(x20, c_.m.iiBZx01);
    EXPECT_EQ(PixelCurseur(i, x20, c_.m.iiBZy02 + 1) == platform::clBlack, zoom > 1.999f) << zoom;
  }
}

TEST_F(CurseurFreq, TheTrackIsDrawnAtEveryZoomAndScrollsWithItsPosition) {
  for (float zoom = 1.0f; zoom <= 5.0f; zoom += 0.5f) {
    Zoom(zoom, 0);
    // A range at the low end leaves the right of the track outside it, where the grey is checked
    // further down.
    Dessine(20, 50);
    const int x0 = c_.xeFrIBZ(1000);
    const int marge = c_.margeIBZ;
    // The last position is margin - 1. At zoom 1 the margin is 0, and max keeps the position from
    // becoming -1.
    for (int pos : {0, marge / 2, std::max(marge - 1, 0)}) {
      c_.posFIBZ = pos;
      const QImage& i = Dessine(20, 50);
      const int x = c_.xeFrIBZ(1000);
      EXPECT_EQ(x, x0 - pos) << zoom;
      // At the larger zooms 1000 Hz can lie beyond the track, where there is no decade mark to
      // look for.
      if (x >= c_.m.iiBZx01 && x <= c_.m.iiBZx02) {
        EXPECT_EQ(PixelCurseur(i, x, c_.m.iiBZy02 + c_.m.iiBZhDiv - 1), platform::clBlack) << zoom << " " << pos;
      }
      // The track's grey outside the range.
      EXPECT_EQ(PixelCurseur(i, c_.m.iiBZx02 - 2, 4), 0xDCDCDC) << zoom << " " << pos;
    }
  }
}

TEST_F(CurseurFreq, TheSweepFormShowsTheProgressUpToTheCurrentFrequency) {
  image_ = QImage(kW, kH, QImage::Format_RGB32);
  const auto dessine = [&](std::optional<float> f) {
    image_.fill(Qt::white);
    platform::TCanvas c(&image_);
    c_.dessineBalayage(c, 100, 10000, f, kCouleurs);
  };
  dessine(1000.0f);
  const int xMin = c_.iibxfbMin, xMax = c_.iibxfbMax;
  // The column of 1000 Hz is worked out here without xeFrIBZ: log10(1000) is 3 and the track
  // starts at 10 Hz, whose logarithm is 1, so it lies two decades from iiBZx01.
  const int x1000 = static_cast<int>(std::lround((3 - 1) * c_.iibEch1)) + c_.m.iiBZx01;
  ASSERT_LT(xMin + 1, x1000);
  // Samples are taken halfway along the measured and the remaining parts, away from the ends of
  // the range and the limit between them.
  EXPECT_EQ(PixelCurseur(image_, (xMin + x1000) / 2, 4), kCouleurs.JCLBoutonDown);
  EXPECT_EQ(PixelCurseur(image_, (x1000 + xMax) / 2, 4), platform::clWhite);
  // Before the first point nothing is measured.
  dessine(std::nullopt);
  EXPECT_EQ(PixelCurseur(image_, (xMin + x1000) / 2, 4), platform::clWhite);
}

struct CasGlisse {
  const char* nom;
  int mode;           // 30 lower end, 31 upper end, 32 whole range
  int dx;             // the pointer's move
  // Selects the minimum span: 0 keeps the ends a decade apart, 1 keeps them ten percent or 100 Hz
  // apart, 2 only keeps them in order.
  int optionDecades;
  // What the range must satisfy, from the range in force 100 .. 10000 Hz.
  std::function<bool(const TEtendueFreq&)> regle;
};

TEST_F(CurseurFreq, DragsFollowTheMinimumSpanAndStopAtTheTrackEnds) {
  const float fMin = 100, fMax = 10000;
  // The rules are applied to the rounded range, since MouseMove returns it unrounded.
  const auto arrondie = [](const TEtendueFreq& e) { return EtendueFreqArrondie(e.fMin, e.fMax, 10); };
  // With option 1 the lower end stops at max(9000, 9900) = 9900 Hz, and the upper end at 110 Hz.
  // Moving the whole range keeps its ratio of 100, so it stops at 5000 .. 500000 or at 10 .. 1000.
  const std::vector<CasGlisse> cas{
      {"LowerEndStopsADecadeBelow", 30, 500, 0, [&](const TEtendueFreq& e) { return std::abs(e.fMin - fMax / 10) < 1 && e.fMax == fMax; }},
      {"LowerEndStopsTenPercentOr100HzBelow", 30, 500, 1, [&](const TEtendueFreq& e) { return std::abs(e.fMin - std::max(0.9f * fMax, fMax - 100)) < 1; }},
      {"LowerEndWithoutSpanStaysBelowTheUpper", 30, 500, 2, [&](const TEtendueFreq& e) { return e.fMin >= 10 && e.fMin < e.fMax && e.fMax <= 500000; }},
      {"LowerEndStopsAt10Hz", 30, -500, 0, [&](const TEtendueFreq& e) { return e.fMin == 10; }},
      {"UpperEndStopsADecadeAbove", 31, -500, 0, [&](const TEtendueFreq& e) { return std::abs(e.fMax - 10 * fMin) < 1 && e.fMin == fMin; }},
      {"UpperEndStopsTenPercentAbove", 31, -500, 1, [&](const TEtendueFreq& e) { return std::abs(e.fMax - 110) < 1; }},
      {"UpperEndStopsAt500kHz", 31, 500, 0, [&](const TEtendueFreq& e) { return e.fMax == 500000; }},
      {"WholeRangeStopsAt500kHz", 32, 500, 0, [&](const TEtendueFreq& e) { return e.fMax == 500000 && std::abs(e.fMin - 5000) < 1; }},
      {"WholeRangeStopsAt10Hz", 32, -500, 1, [&](const TEtendueFreq& e) { return e.fMin == 10 && std::abs(e.fMax - 1000) < 1; }},
  };
  for (const CasGlisse& c : cas) {
    // Drawn again for each case, so that the rectangles to press belong to 100 .. 10000 Hz.
    Dessine(fMin, fMax);
    int modeSouris = 0;
    // Press in the area of the state, then move.
    const analyse_bodez::TZoneIBZ& z = c.mode == 30 ? c_.rectfMin : c.mode == 31 ? c_.rectfMax : c_.rectPosF;
    const int x = (z.Left + z.Right) / 2, y = kH / 2;
    c_.MouseDown(x, y, false, fMin, fMax, modeSouris);
    ASSERT_EQ(modeSouris, c.mode) << c.nom;
    // A move of 500 pixels is over three times the image's width, so it is the limits that decide
    // where the range stops.
    const std::optional<TEtendueFreq> e = c_.MouseMove(x + c.dx, modeSouris, fMin, fMax, c.optionDecades);
    ASSERT_TRUE(e.has_value()) << c.nom;
    const TEtendueFreq r = arrondie(*e);
    EXPECT_TRUE(c.regle(r)) << c.nom << ": " << r.fMin << " .. " << r.fMax;
  }
}

TEST_F(CurseurFreq, TheWholeRangeKeepsItsRatioWhileItMoves) {
  Dessine(100, 1000);
  int modeSouris = 0;
  const int x = (c_.rectPosF.Left + c_.rectPosF.Right) / 2;
  c_.MouseDown(x, kH / 2, false, 100, 1000, modeSouris);
  for (int dx : {-7, 9, 23, 41}) {
    // The ratio is checked before rounding, which would shift each end on its own. The range
    // passed in stays 100 .. 1000, so the moves do not add up.
    const std::optional<TEtendueFreq> e = c_.MouseMove(x + dx, modeSouris, 100, 1000, 3);
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(e->fMax / e->fMin, 10.0f, 1e-3f) << dx;
  }
}

TEST_F(CurseurFreq, PressesDuringARunDoNothing) {
  Dessine(100, 10000);
  int modeSouris = 0;
  // The columns cover both sides of the slider, the middle of the range and its lower end.
  for (int x : {2, (c_.rectPosF.Left + c_.rectPosF.Right) / 2, c_.iibxfbMin, kW - 2}) {
    c_.MouseDown(x, kH / 2, true, 100, 10000, modeSouris);
    EXPECT_EQ(modeSouris, 0) << x;
  }
  // The same press outside a run does set a state, which shows that the zeros above come from the
  // run flag and not from a dead area.
  c_.MouseDown(kW - 2, kH / 2, false, 100, 10000, modeSouris);
  EXPECT_EQ(modeSouris, analyse_bodez::kSourisIBZADroite);
}

TEST_F(CurseurFreq, ScrollingStaysWithinTheMarginAndAReleaseAsksForMemorising) {
  // Zoom 1: nothing to scroll, the position stays 0.
  Zoom(1);
  Dessine(100, 10000);
  int modeSouris = analyse_bodez::kSourisIBZADroite;
  // The release is what scrolls. It returns true even when there is no margin and the position
  // cannot change.
  EXPECT_TRUE(c_.MouseUpGauche(modeSouris));
  EXPECT_EQ(c_.posFIBZ, 0);
  Zoom(3);
  for (int k = 0; k < 30; ++k) {
    // The state is set anew for each release, because a release without a state returns false.
    modeSouris = analyse_bodez::kSourisIBZADroite;
    EXPECT_TRUE(c_.MouseUpGauche(modeSouris));
    EXPECT_LE(c_.posFIBZ, c_.margeIBZ - 1);
  }
  // The loop only proves an upper bound. This equality proves that the last position is really
  // reached.
  EXPECT_EQ(c_.posFIBZ, c_.margeIBZ - 1);
  for (int k = 0; k < 30; ++k) {
    modeSouris = analyse_bodez::kSourisIBZAGauche;
    EXPECT_TRUE(c_.MouseUpGauche(modeSouris));
    EXPECT_GE(c_.posFIBZ, 0);
  }
  EXPECT_EQ(c_.posFIBZ, 0);
  // A drag ends at the release; no state, nothing to memorise.
  modeSouris = analyse_bodez::kSourisIBZHaute;
  EXPECT_TRUE(c_.MouseUpGauche(modeSouris));
  EXPECT_EQ(modeSouris, 0);
  EXPECT_FALSE(c_.MouseUpGauche(modeSouris));
}

}  // namespace
