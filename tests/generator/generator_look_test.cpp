// The generator window's look: its colour set on the form, panels and labels, the four faces of
// its buttons with the LED and the waveform icons, its self-painted track bars and its tabs.
#include <QTabWidget>
#include <cmath>

#include "foundation/colours.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/controls/button_icons.h"
#include "scope/controls/track_bar_painter.h"
#include "tests/generator/generator_fixture.h"

namespace {

using generator_testing::FenetreGBFTest;
using generator_testing::LienDeTest;
using platform::TColor;

// Checks the colours and pictures the generator window produces, mostly by reading single pixels
// or palette entries and comparing them as TColor. The window tests choose a colour set or a
// style, call the redraw, then look at the glyphs, thumbs and tabs; a colour set must be loaded
// with prepareJeuCl before RePrepareCouleurs applies it. The icon tests need no window: they draw
// the work picture directly and compare it with traces computed again by ValeurTrace and YTrace.
// RvbA turns a 0xRRGGBB number into the TColor that the other helpers return.
TColor RvbA(unsigned hex) {
  return platform::RGBColor(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                            static_cast<int>(hex & 0xFF));
}
// Going through QColor makes the result independent of the picture's pixel format; alpha is
// dropped.
TColor PixelA(const QImage& im, int x, int y) {
  const QColor c = im.pixelColor(x, y);
  return platform::RGBColor(c.red(), c.green(), c.blue());
}
// Reads the colour the widget is set to use, not a painted pixel, so the window need not be shown.
TColor PaletteA(const QWidget* w, QPalette::ColorRole role) {
  const QColor c = w->palette().color(role);
  return platform::RGBColor(c.red(), c.green(), c.blue());
}

// The colours depend on both numbers, the set and the generator, so the cases pair them.
struct CasCouleurs {
  int idx, numGBF;
};

TEST_F(FenetreGBFTest, TheColourSetColoursTheFormPanelsAndLabels) {
  for (const CasCouleurs& c : {CasCouleurs{0, 1}, CasCouleurs{0, 2}, CasCouleurs{9, 1}, CasCouleurs{12, 2}}) {
    auto f = Cree(c.numGBF);
    f->prepareJeuCl(c.idx);
    f->RePrepareCouleurs();
    const TJeuCouleursGBF j = *JeuCouleursGBF(c.idx, c.numGBF);
    EXPECT_EQ(f->Color, j.JCLBase) << c.idx;
    EXPECT_EQ(f->clFdBtn, j.JCLFdBtn);
    EXPECT_EQ(f->clRG, j.JCLRG);
    for (const TPanelPm* p : {f->PanelMA, f->PanelModeEmission, f->PanelSalves, f->PanelPeriodiqueX,
                              f->PanelFrequenceAmplitude, f->PanelPorteuseMA, f->PanelUContinue,
                              f->PanelImpulsions, f->PanelBoutonsFc})
      EXPECT_EQ(p->Color, j.JCLRG) << p->objectName().toStdString();
    // The harmonics panel departs from the others: it takes the lightened base colour and not the
    // panels' own.
    EXPECT_EQ(f->PanelHarmo->Color, EclaircitCouleur(j.JCLBase, 50));
    // The title bar keeps these two colours whatever the set, which is why they are literals.
    EXPECT_EQ(PaletteA(f->PanelTitreGBF, QPalette::Window), RvbA(0x6B7B89));
    EXPECT_EQ(PaletteA(f->PanelTitreGBF, QPalette::WindowText), RvbA(0xE6E6E6));
    for (const QWidget* titre : {f->LMode_GENERAL, f->LTitreUper, f->LTitreSalves, f->LTitrePorteuseMA,
                                 f->LTitreImpulsions, f->LTitreUContinue}) {
      EXPECT_EQ(PaletteA(titre, QPalette::Window), EclaircitCouleur(j.JCLFd2X, 48));
      EXPECT_EQ(PaletteA(titre, QPalette::WindowText), j.JCLLabels);
    }
    // The casts give the list a single element type; the labels and the group box have different
    // classes.
    for (const QWidget* l : {static_cast<QWidget*>(f->LFrequence), static_cast<QWidget*>(f->GBPhase),
                             static_cast<QWidget*>(f->LabelMaxPerSalve), static_cast<QWidget*>(f->LDureeImp)})
      EXPECT_EQ(PaletteA(l, QPalette::WindowText), j.JCLLabels);
  }
}

TEST_F(FenetreGBFTest, TheLedOfAnOutputOffAndOnSitsInTheUpAndDownFaces) {
  auto f = Cree(1);
  const TSpeedButtonWidget* b = f->SBtMarcheArret;
  EXPECT_EQ(b->Glyph.size(), QSize(4 * b->width() + 16, b->height() + 4));
  // The LED's corner is scaled and truncated like the layout: 95 and 9 at full size, from 95.2 and
  // 9.6.
  const int x = static_cast<int>(std::trunc(119 * f->codimH)), y = static_cast<int>(std::trunc(12 * f->codimV));
  const QImage eteinte = ImageLEDGBF(5, f->wiLed), allumee = ImageLEDGBF(3, f->wiLed);
  ASSERT_EQ(eteinte.size(), QSize(f->wiLed, f->wiLed));
  const int c = f->wiLed / 2;
  // If the two pictures had the same centre, the face checks below could not tell one LED from the
  // other.
  EXPECT_NE(PixelA(eteinte, c, c), PixelA(allumee, c, c));
  EXPECT_EQ(PixelA(b->Glyph, x + c, y + c), PixelA(eteinte, c, c));
  // Face 3, the pressed one, lies 3 × (width + 3) to the right of face 0: 339 pixels for a button
  // 110 wide.
  EXPECT_EQ(PixelA(b->Glyph, x + 3 * b->width() + 9 + c, y + c), PixelA(allumee, c, c));
  // The LED of face 0 is the averaged picture 5 of the 135-pixel strip.
  QImage source(135, 135, QImage::Format_RGB888);
  // Pictures in the strip are 135 pixels apart, so picture 5 starts at 5 × 135 = 675.
  source = BandeLED(135).copy(675, 0, 135, 135);
  QImage attendu(f->wiLed, f->wiLed, QImage::Format_RGB888);
  ReductionMoyenne(source, attendu);
  EXPECT_EQ(eteinte, attendu);
}

// The trace of each icon kind, from its formula (r = 4, y downwards, round halves to even).
double ValeurTrace(int sorte, double t, int W0, int H0) {
  const double pi = M_PI;
  // The width holds 2.7 periods, and the amplitude is a third of the height.
  if (sorte == 1 || sorte == 100) return H0 / 3.0 * std::sin(2 * pi * t / (W0 / 2.7));
  if (sorte == 101) {
    // A triangle. u is the period whose rising edge is nearest: within a quarter period of it the
    // trace climbs, otherwise it falls. So x = 0.125 gives A/2, x = 0.5 gives 0 and x = 0.7 gives
    // −0.8 A.
    const double P = W0 / 2.7, A = 2.0 * H0 / 5, x = t / P, u = std::trunc(x + 0.25);
    return std::abs(x - u) < 0.25 ? 4 * A * (x - u) : 2 * A * (2 * u + 1 - 2 * x);
  }
  if (sorte == 102) {
    const double x = t / (W0 / 2.7);
    return x - std::floor(x) < 0.5 ? H0 / 3.0 : -H0 / 3.0;
  }
  if (sorte == 103) {
    const double P = W0 / 2.7, A = H0 / 4.0;
    // A sine plus its second harmonic at 0.8 of the amplitude.
    return A * std::sin(2 * pi * t / P) + 0.8 * A * std::sin(4 * pi * t / P);
  }
  if (sorte == 2) {
    const double P = W0 / 9.7, A = H0 / 3.0;
    // The integer factor is a gate of 0 or 1 that changes at odd multiples of P: silent before P,
    // two periods of sine from P to 3P, silent to 5P, and so on.
    return A * std::sin(2 * pi * t / P) * (static_cast<int>(std::trunc((t + P) / (2 * P))) % 2);
  }
  if (sorte == 3) {
    const double P = W0 / 21.0, A = H0 / 5.0;
    // The envelope repeats every six carrier periods and swings between 1/3 and 5/3 of A.
    return A * (1 + 2.0 / 3 * std::cos(2 * pi * t / (6 * P) + pi / 6)) * std::sin(2 * pi * t / P);
  }
  if (sorte == 4) {
    const double P = W0 / 16.0, A = H0 / 5.0;
    // The phase swings by π either way over seven carrier periods, while the amplitude stays
    // constant.
    return A * std::cos(pi * std::sin(2 * pi * t / (7 * P)) + 2 * pi * t / P);
  }
  return 0;
}

int YTrace(int sorte, int t, int W0, int H0) {
  if (sorte == 0) return H0 / 5;
  if (sorte == 5) return H0 / 2 + 2;
  const int base = sorte == 2 ? H0 / 2 + 2 : H0 / 2;
  return base - static_cast<int>(std::nearbyint(ValeurTrace(sorte, t, W0, H0)));
}

TEST(IconesGBF, EachKindDrawsItsTraceGridAndFrameInTheWorkPicture) {
  const TColor ecran = RvbA(0x102030), courbe = RvbA(0xFFFF00);
  for (int sorte : {0, 1, 2, 3, 4, 5, 100, 101, 102, 103}) {
    // Work pictures are about five times the final icon, which the reduction averages down: 390 ×
    // 155 becomes 78 × 31, and 200 × 87 becomes 40 × 17.
    const int W0 = sorte >= 100 ? 200 : 390, H0 = sorte >= 100 ? 87 : 155;
    QImage travail(W0, H0, QImage::Format_RGB888);
    DessineTravailIconeGBF(travail, sorte, 0, ecran, courbe);
    // Trace points away from the frame: the pixel at (t + 4, y(t)) has the curve colour.
    int vus = 0;
    for (int t = 10; t < W0 - 12; t += 17) {
      const int y = YTrace(sorte, t, W0, H0);
      // Points near the top or bottom edge are left out, since the frame could cover them.
      if (y < 6 || y > H0 - 7) continue;
      if (sorte == 5) {
        EXPECT_EQ(PixelA(travail, t + 4, y), courbe) << sorte << " t " << t;
      } else {
        EXPECT_EQ(PixelA(travail, t + 4, y), courbe) << sorte << " t " << t;
      }
      ++vus;
    }
    // Guards against a check that passes because nearly every point was skipped. The narrow
    // pictures offer 11 sample points, the wide ones 22.
    EXPECT_GT(vus, 5) << sorte;
    if (sorte == 5) {
      // The five strokes of the pulses rise from the baseline.
      for (int j = 1; j <= 4; ++j) EXPECT_EQ(PixelA(travail, j * (W0 / 5), H0 / 3), courbe) << j;
    }
    // The frame: white along the bottom and the right, black along the top and the left.
    EXPECT_EQ(PixelA(travail, W0 / 3, H0 - 1), RvbA(0xFFFFFF)) << sorte;
    EXPECT_EQ(PixelA(travail, W0 - 1, H0 / 3), RvbA(0xFFFFFF)) << sorte;
    EXPECT_EQ(PixelA(travail, W0 / 3, 0), RvbA(0)) << sorte;
    EXPECT_EQ(PixelA(travail, 0, H0 / 3), RvbA(0)) << sorte;
    // The grey grid line down the middle, where the trace (3 pixels wide, its steps joined by
    // lines) does not pass.
    int gris = 0;
    const int x = W0 / 2 - 2;
    int yMin = H0, yMax = 0;
    // The trace is drawn 4 pixels to the right of t, so column x shows t = x − 4. Three neighbours
    // on each side cover the width of the line and the joins on steep parts.
    for (int t = x - 4 - 3; t <= x - 4 + 3; ++t) {
      yMin = std::min(yMin, YTrace(sorte, t, W0, H0));
      yMax = std::max(yMax, YTrace(sorte, t, W0, H0));
    }
    for (int y = 6; y < H0 - 6; ++y) {
      // The trace may hide the grid between these rows, so no colour is expected there.
      if (y >= yMin - 3 && y <= yMax + 3) continue;
      if (sorte == 5 && (x % (W0 / 5)) < 3) continue;
      if (sorte == 0 && std::abs(y - H0 / 5) < 3) continue;
      EXPECT_EQ(PixelA(travail, x, y), RvbA(0x808080)) << sorte << " y " << y;
      ++gris;
    }
    // Ensures that the exclusions left some of the grid line to check.
    EXPECT_GT(gris, 3) << sorte;
    // The disabled face: the screen colour lightened by half.
    DessineTravailIconeGBF(travail, sorte, 1, ecran, courbe);
    // The sample sits near the left edge, inside the frame: row 7, or row 147 for kind 0 in a
    // picture 155 high.
    EXPECT_EQ(PixelA(travail, 6, sorte == 0 ? H0 - 8 : 6 + 1), EclaircitCouleur(ecran, 50)) << sorte;
  }
}

TEST(IconesGBF, TheWorkPictureHasTheSamePixelsIn24And32Bits) {
  const TColor ecran = RvbA(0x102030), courbe = RvbA(0xFFFF00);
  for (int sorte : {0, 1, 2, 3, 4, 5, 100, 101, 102, 103}) {
    const int W0 = sorte >= 100 ? 200 : 390, H0 = sorte >= 100 ? 87 : 155;
    for (int face = 0; face < 4; ++face) {
      // The two formats have different pixel strides, 3 and 4 bytes, so drawing code that writes
      // rows directly must handle both.
      QImage rgb24(W0, H0, QImage::Format_RGB888), rgb32(W0, H0, QImage::Format_RGB32);
      DessineTravailIconeGBF(rgb24, sorte, face, ecran, courbe);
      DessineTravailIconeGBF(rgb32, sorte, face, ecran, courbe);
      // QImage equality also depends on the format, so the 24-bit picture is converted first.
      EXPECT_EQ(rgb24.convertToFormat(QImage::Format_RGB32), rgb32) << sorte << " face " << face;
      // Both icons are 24-bit; only the source format differs between the two reductions.
      QImage icone24(W0 / 5, H0 / 5, QImage::Format_RGB888), icone32 = icone24;
      ReductionMoyenne(rgb24, icone24);
      ReductionMoyenne(rgb32, icone32);
      EXPECT_EQ(icone24, icone32) << sorte << " face " << face;
    }
  }
}

TEST_F(FenetreGBFTest, RedrawingTheSignalsAloneLeavesTheOtherFacesAndThumbs) {
  auto f = Cree(1);
  const auto glyphes = [](std::vector<TSpeedButtonWidget*> boutons) {
    std::vector<QImage> v;
    // The images are copied by value, so a later redraw of the button does not alter the saved
    // ones.
    for (auto* b : boutons) v.push_back(b->Glyph);
    return v;
  };
  std::vector<TSpeedButtonWidget*> autres = {f->SBtMarcheArret, f->SBReglagePrecedentGBF, f->SBReglageSuivantGBF};
  autres.insert(autres.end(), f->SBMultFreq.begin(), f->SBMultFreq.end());
  autres.insert(autres.end(), f->SBMultAmpl.begin(), f->SBMultAmpl.end());
  const std::vector<TSpeedButtonWidget*> signaux = {f->SBSignalSinus, f->SBUContinue, f->SBModFreq};
  const auto autresAvant = glyphes(autres), signauxAvant = glyphes(signaux);
  std::vector<QImage> curseurs;
  for (const auto& b : f->trackBars) curseurs.push_back(b.bmCurs);
  std::vector<QSize> tailles;
  for (const auto& b : f->trackBars) tailles.push_back(b.tb->size());
  // The scope's screen colours changed: only the icons follow.
  f->lien.clEcranO = RvbA(0xF0F0F0);
  f->lien.clCourbe0 = RvbA(0x00FF00);
  // With true, only the signal icons are redrawn. The track bars must not even change size,
  // whereas a full redraw moves each by a pixel.
  f->dessineTousSB(true);
  EXPECT_EQ(glyphes(autres), autresAvant);
  const auto signauxApres = glyphes(signaux);
  for (std::size_t i = 0; i < signaux.size(); ++i) EXPECT_NE(signauxApres[i], signauxAvant[i]) << i;
  for (std::size_t i = 0; i < f->trackBars.size(); ++i) {
    EXPECT_EQ(f->trackBars[i].bmCurs, curseurs[i]) << i;
    EXPECT_EQ(f->trackBars[i].tb->size(), tailles[i]) << i;
  }
}

TEST_F(FenetreGBFTest, AfterTwoFullRedrawsEveryTrackBarIsBackAtItsSize) {
  auto f = Cree(1);
  std::vector<QSize> tailles;
  // These sizes already include the pixel added at creation, so they are the reference for an even
  // number of further redraws, not the design sizes.
  for (const auto& b : f->trackBars) tailles.push_back(b.tb->size());
  // The sign alternates from one full redraw to the next, so this one takes the pixel off and the
  // next puts it back. Without the alternation the bars would grow at each redraw.
  f->dessineTousSB(false);
  for (std::size_t i = 0; i < f->trackBars.size(); ++i) {
    const QSize d = f->trackBars[i].tb->size() - tailles[i];
    // One pixel along the bar, the other way from the creation's redraw (which added one).
    EXPECT_EQ(d, f->trackBars[i].horizontal ? QSize(-1, 0) : QSize(0, -1)) << i;
  }
  f->dessineTousSB(false);
  for (std::size_t i = 0; i < f->trackBars.size(); ++i) EXPECT_EQ(f->trackBars[i].tb->size(), tailles[i]) << i;
  EXPECT_EQ(std::count_if(f->trackBars.begin(), f->trackBars.end(), [](const auto& b) { return b.horizontal; }), 3);
}

TEST_F(FenetreGBFTest, StyleZeroKeepsThePlatformsSlidersAndStillDrawsTheGlyphs) {
  for (int style : {0, 1, 2}) {
    TLienFenetreGBF l = LienDeTest(store.get());
    l.style = style;
    auto f = Cree(1, l);
    for (const auto& b : f->trackBars) {
      // The hook is a callable that may be empty; its being set is what separates a drawn bar from
      // the platform's slider.
      EXPECT_EQ(static_cast<bool>(b.tb->PaintHook), style != 0) << style;
      // A drawn bar answers the mouse where its thumb is drawn.
      EXPECT_EQ(static_cast<bool>(b.tb->ZonesCurseur), style != 0) << style;
      if (style != 0) {
        // The thumb picture's size depends on the bar's direction and thumb length, so it must be
        // prepared for each bar.
        EXPECT_EQ(b.bmCurs.size(), TailleCurseurTB(b.horizontal, b.tb->ThumbLength)) << style;
      }
    }
    // Back to the platform's sliders: their own look and their own mouse.
    f->lien.style = 0;
    // A style changed on a living window takes effect at the full redraw, which has to remove both
    // hooks. A leftover mouse zone would answer for a thumb that is no longer drawn there.
    f->dessineTousSB(false);
    for (const auto& b : f->trackBars) {
      EXPECT_FALSE(b.tb->PaintHook) << style;
      EXPECT_FALSE(b.tb->ZonesCurseur) << style;
    }
    // The glyph is painted (not left white) in every style.
    const QImage& g = f->SBSignalSinus->Glyph;
    // Counts white pixels along the middle row of all four faces; an unpainted glyph would be
    // white right across.
    int blancs = 0;
    for (int x = 0; x < g.width(); ++x) blancs += PixelA(g, x, g.height() / 2) == RvbA(0xFFFFFF);
    EXPECT_LT(blancs, g.width() / 2) << style;
  }
}

TEST_F(FenetreGBFTest, TabCaptionsTakeTheLabelsColourOnDarkTabsAndBlackOnLightOnes) {
  auto f = Cree(1);
  f->prepareJeuCl(9);  // white labels
  f->RePrepareCouleurs();
  EXPECT_EQ(f->CouleurTexteOnglet(RvbA(0x7F7F7F)), RvbA(0xFFFFFF));  // mean 127
  EXPECT_EQ(f->CouleurTexteOnglet(RvbA(0x7F8080)), RvbA(0xFFFFFF));  // mean 127.67 → 127
  EXPECT_EQ(f->CouleurTexteOnglet(RvbA(0x808080)), RvbA(0));          // mean 128
  // The mean is a plain one, without weights for the eye's sensitivity: pure red counts 255 / 3 =
  // 85 and so is dark.
  EXPECT_EQ(f->CouleurTexteOnglet(RvbA(0xFF0000)), RvbA(0xFFFFFF));  // mean 85
  // The tabs as painted: while the periodic panel is disabled every tab has the base colour;
  // enabled, the active tab takes the pressed colour.
  f->show();
  // Grabs the bar afresh at each call, so the second reading sees the repainted tabs. The sample
  // is 2 pixels inside the active tab's corner, away from the caption.
  const auto fondActif = [&f] {
    const QImage image = f->PCUper->tabBar()->grab().toImage();
    const QRect actif = f->PCUper->tabBar()->tabRect(f->PCUper->currentIndex());
    return PixelA(image, actif.left() + 2, actif.top() + 2);
  };
  EXPECT_FALSE(f->PCUper->isEnabled());
  EXPECT_EQ(fondActif(), f->clFd2X);
  // The tab control is enabled through its parent panel, as Qt passes the state down to children.
  f->PanelPeriodiqueX->setEnabled(true);
  EXPECT_EQ(fondActif(), f->clBoutonDown);
  // If the set gave both states the same colour, the two readings above would prove nothing.
  EXPECT_NE(f->clBoutonDown, f->clFd2X);
}

TEST_F(FenetreGBFTest, DarkSetsTakeTheLightArrowsOfTheSecondRow) {
  for (int idx : {0, 9}) {
    // A new window for each set, so nothing drawn for the first carries over to the second.
    auto f = Cree(1);
    f->prepareJeuCl(idx);
    f->RePrepareCouleurs();
    f->dessineTousSB(false);
    const TSpeedButtonWidget* b = f->SBReglagePrecedentGBF;
    // The middle of the up face lies on the arrow.
    const TColor centre = PixelA(b->Glyph, 1 + b->width() / 2, 1 + b->width() / 2);
    const int gris = (platform::RedOf(centre) + platform::GreenOf(centre) + platform::BlueOf(centre)) / 3;
    // Set 9 is the dark one here, so its arrow must be light; set 0 must give a dark arrow.
    if (idx == 9)
      EXPECT_GT(gris, 128);
    else
      EXPECT_LT(gris, 128);
  }
}

}  // namespace
