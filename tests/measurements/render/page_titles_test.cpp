// The title strip of the image and of the printed page, and its reduced copy.
#include "measurements/render/page_titles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/numerics.h"
#include "tests/support/qt_test_app.h"

namespace {

// The title tests draw a strip through this fixture, then read back its pixels and the font
// height, band height and title position that the drawing wrote into `police` and `page`. The
// strip starts out blue, so an untouched one can be told from one cleared to white. The two
// screens have different division sizes, 45 and 90, so a drawing that used the wrong one would
// give another font height. The held title is copied from the options because an empty one would
// draw nothing.
struct BandeTitre {
  TEcranOscillo ecran, ecranImp;
  TMiseEnPage page;
  TOptionsImage options;
  platform::TFont police;
  int fz = -15;
  QImage strip{300, 40, QImage::Format_RGB888};

  BandeTitre() {
    testing_support::qtApp();
    DrapeauxApercu() = {};
    police.Name = QStringLiteral("DejaVu Sans");
    police.Quality = platform::fqNonAntialiased;
    ecran.larTO = 300;
    ecran.ppdOv = 45;
    ecranImp.larTO = 300;
    ecranImp.ppdOv = 90;
    strip.fill(Qt::blue);
    page.sTitreOsc = options.EditEnrTitreX;
  }
  TTitrePage titre() { return {police, fz, page}; }
  void dessine(bool impression = false, int mode = 0) {
    platform::TCanvas c(&strip);
    if (impression) dessineTitreImpOsc(c, strip.size(), ecranImp, mode, options, titre());
    else dessineTitreEnrOsc(c, strip.size(), ecran, mode, options, titre());
  }
  // The leftmost column with ink.
  int PremiereEncre() const {
    // Works only on a strip already cleared to white: pure blue has a qGray of 39, so an untouched
    // strip would count as ink from column 0. Returns -1 when nothing is dark enough.
    for (int x = 0; x < strip.width(); ++x)
      for (int y = 0; y < strip.height(); ++y)
        if (qGray(strip.pixel(x, y)) < 100) return x;
    return -1;
  }
};

bool UniformeTitre(const QImage& i, QColor c) {
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (i.pixelColor(x, y) != c) return false;
  return true;
}

}  // namespace

// The second case shows that the held title decides, not the option: with an empty sTitreOsc, the
// new text in the options is neither drawn nor copied.
TEST(TitrePage, HiddenOrEmptyTitleLeavesTheStrip) {
  struct Cas {
    bool coche;
    QString avant;  // the title held before the call
  };
  for (const Cas& c : {Cas{false, QStringLiteral("Essai")}, Cas{true, QString()}}) {
    BandeTitre b;
    b.options.CBEnrAffTitre = c.coche;
    b.page.sTitreOsc = c.avant;
    b.options.EditEnrTitreX = QStringLiteral("Nouveau");
    b.dessine();
    EXPECT_TRUE(UniformeTitre(b.strip, Qt::blue));
    EXPECT_EQ(b.page.sTitreOsc, c.avant);
  }
}

TEST(TitrePage, FontAndBandFollowTheDivisionSize) {
  struct Cas {
    bool impression;
    int mode;
    float ppd;
    int fz;
  };
  for (const Cas& c : {Cas{false, 0, 45, -15}, Cas{false, 2, 60, -15}, Cas{false, 3, 33, 20}, Cas{true, 1, 90, -12}}) {
    BandeTitre b;
    b.fz = c.fz;
    // Mode 2 takes its division size from the spectrum's vertical scale; the other modes here use
    // ppdOv of the screen being drawn.
    if (c.mode == 2) b.ecran.ppdSPEC_VertSPEC = c.ppd;
    else (c.impression ? b.ecranImp : b.ecran).ppdOv = c.ppd;
    b.dessine(c.impression, c.mode);
    // The sign of fz drops out of both results. For 33 and 20, h0 is 14.67, so the font is 15 high
    // and the band 20.53 rounds to 21; for 90 and -12, h0 is -24, giving 24 and 34.
    const double h0 = c.ppd / 3.0 * c.fz / 15;
    EXPECT_EQ(b.police.Height, std::abs(platform::Round32(static_cast<long double>(h0)))) << c.mode;
    EXPECT_EQ(b.page.hTitre, platform::Round32(static_cast<long double>(std::abs(h0) * 1.4f))) << c.mode;
    EXPECT_EQ(b.page.yTitre, 0);
    EXPECT_EQ(b.page.sTitreOsc, b.options.EditEnrTitreX);
    // Cleared in white, the title written in black.
    EXPECT_EQ(b.strip.pixelColor(b.strip.width() - 1, b.strip.height() - 1), QColor(Qt::white));
    EXPECT_GE(b.PremiereEncre(), 0);
  }
}

TEST(TitrePage, AlignmentPlacesTheTitle) {
  // A margin of 3 pixels on the left and on the right, where 300 - 100 - 3 is 197; centred, 199 /
  // 2 is cut down to 99.
  EXPECT_EQ(XTitre(0, 300, 100), 3);
  EXPECT_EQ(XTitre(1, 300, 101), 99);
  EXPECT_EQ(XTitre(2, 300, 100), 197);
  int premieres[3];
  int largeur = 0;
  for (int a = 0; a < 3; ++a) {
    BandeTitre b;
    b.options.RGEnrAlignementTitre = a;
    b.dessine();
    QImage mesure(1, 1, QImage::Format_RGB888);
    platform::TCanvas c(&mesure);
    // Measured after the drawing, which has set the height of the font; the one-pixel image only
    // serves to carry a canvas.
    c.Font = b.police;
    largeur = c.TextWidth(b.options.EditEnrTitreX);
    EXPECT_EQ(b.page.xtitre, XTitre(a, 300, largeur));
    premieres[a] = b.PremiereEncre();
  }
  EXPECT_LT(premieres[0], premieres[1]);
  EXPECT_LT(premieres[1], premieres[2]);
  EXPECT_LE(premieres[2] + largeur, 300);
}

// In mode 3 the printed band takes the measured text height, whereas the image strip in the same
// mode keeps the 1.4 factor.
TEST(TitrePage, PrintedBodeBandIsTheTextHeight) {
  BandeTitre b;
  b.dessine(true, 3);
  QImage mesure(1, 1, QImage::Format_RGB888);
  platform::TCanvas c(&mesure);
  c.Font = b.police;
  EXPECT_EQ(b.page.hTitre, c.TextHeight(b.options.EditEnrTitreX));
}

TEST(TitrePage, PreviewTitleClearsTheFlagsAndIsReducedByThePageReduction) {
  for (const int sousMode : {2, 3, 0}) {
    BandeTitre b;
    TBandesTitre bandes;
    bandes.bmEITitre = QImage(200, 30, QImage::Format_RGB888);
    bandes.bmEITitre.fill(Qt::blue);
    b.page.coRedEnrOsc = 2;
    // Raised beforehand so that the checks below prove the call lowers both flags, in each
    // sub-mode.
    DrapeauxApercu().redessinerApercu = DrapeauxApercu().abandonApercu = true;
    prepareApercuTitreEnrOsc(sousMode, bandes, b.ecran, b.ecranImp, 0, b.options, b.titre());
    EXPECT_FALSE(DrapeauxApercu().redessinerApercu);
    EXPECT_FALSE(DrapeauxApercu().abandonApercu);
    // 200 × 30 divided by coRedEnrOsc. The reduced copy is made even for sub-mode 0, whose strip
    // stays blue.
    EXPECT_EQ(bandes.bmApercuTitre0.size(), QSize(100, 15));
    // Only the image and print sub-modes draw a strip.
    EXPECT_EQ(UniformeTitre(bandes.bmEITitre, Qt::blue), sousMode == 0) << sousMode;
  }
}
