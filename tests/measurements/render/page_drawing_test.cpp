// The drawing of the laid-out pages, read back pixel by pixel, with a pinned font.
#include "measurements/render/page_drawing.h"

#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "measurements/render/image_geometry.h"
#include "measurements/render/print_geometry.h"
#include "scope/screen/label_texts.h"
#include "scope/window/time_base.h"
#include "tests/measurements/render/page_layout_fixture.h"
#include "tests/support/qt_test_app.h"

namespace {

// A 60 x 80 mm sheet at 10 pixels a millimetre, 4 mm of unprintable edge.
TParametresImprimante PetiteImprimante() {
  TParametresImprimante imp;
  imp.impHORZSIZE = 60;
  imp.impVERTSIZE = 80;
  imp.impPixParMmH = imp.impPixParMmV = 10;
  imp.impPHYSICALOFFSETX = imp.impPHYSICALOFFSETY = 40;
  return imp;
}

struct PageDessinee : page_test::MoteurPage {
  page_test::MesuresFixes mesures;

  explicit PageDessinee(int mode = 0) {
    testing_support::qtApp();
    dm.modeGeneral = mode;
    dm.VM.resize(3);
    dm.nbVM = 3;
    dm.VD = {0, 1, 2};
    dm.nbVD = 3;
    for (int i = 0; i < 3; ++i) {
      auto& v = dm.VM[static_cast<std::size_t>(i)];
      v.sEnteteVMX = QStringLiteral("V%1/Voie %1").arg(i);
      v.clVMO = platform::clRed;
      v.sensVM = 0.5f * static_cast<float>(i + 1);
    }
    ecranOExp.clEcranO = 0x203040;
    ecran.nbDivVO = 4;
    ecran.nbDivHO = 5;
    options.TBEnrEchelle = 20;
    options.CBEnrAffTitre = false;
    options.CLBEnrSensBalX = {{true, false}};
    dessin.fontEnrOscX.Name = QStringLiteral("DejaVu Sans");
    dessin.fontEnrOscX.Quality = platform::fqNonAntialiased;
    presets.preparePDOEnrC(1, 1, -1, 0, true);
    presets.preparePDOEnrNG(1, 1);
    presets.preparePDOEnrM(1, 1);
    presets.preparePDOImpCAp(1, 1, 1, -1, 0, true);
  }
  QImage Image(int mode1, int optionCL) {
    ecran.optionCL = optionCL;
    PrepareDessinBMEIEnrOsc(dm, ecran, options, dessin.fzEnrOsc, QSize(400, 400), mesures, page);
    return dessin.DessineBMEIEnrOsc(mode1, ecran, page, options);
  }
};

QString NomVoie(const TDonnees& dm, int i) {
  QString s = dm.VM[static_cast<std::size_t>(i)].sEnteteVMX;
  SupprimeJusquaBarre(s);
  return s;
}

int PixelsDeCouleur(const QImage& image, QRgb couleur) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) == couleur;
  return n;
}

int PixelsNonBlancs(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

TEST(Centrages, LabelsOnOneZeroLineEndOneAndAHalfLinesApart) {
  std::vector<TPosCentrage> l;
  InsereCentrage(l, {100, 110, 12, "A"});
  InsereCentrage(l, {100, 110, 12, "B"});
  // Among equal tops the newest comes first.
  EXPECT_EQ(l[0].s, QStringLiteral("B"));
  const int d = 18;
  EspaceCentrages(l, d);
  EXPECT_EQ(l[1].ytC - l[0].ytC, d);
  EXPECT_EQ(l[1].ytC, 100);
}

TEST(Centrages, WithAnOddCountTheMiddleLabelStays) {
  std::vector<TPosCentrage> l;
  for (int y : {50, 52, 54}) InsereCentrage(l, {y, y, 10, QString::number(y)});
  EspaceCentrages(l, 15);
  EXPECT_EQ(l[1].ytC, 52);
  EXPECT_EQ(l[0].ytC, 52 - 15);
  EXPECT_EQ(l[2].ytC, 52 + 15);
}

TEST(Sensibilites, ThreeTextsTakeSlotsZeroOneAndTwo) {
  const int L = 300, x0 = 15, y0 = 200, s = 17;
  EXPECT_EQ(PlaceSensibilite(0, L, x0, y0, s), QPoint(x0, y0 + 5));
  EXPECT_EQ(PlaceSensibilite(1, L, x0, y0, s), QPoint(x0 + L / 2, y0 + 5));
  EXPECT_EQ(PlaceSensibilite(2, L, x0, y0, s), QPoint(x0, y0 + s + 5));
}

TEST(Sensibilites, OnThePrintedSweepAnUndrawnChannelLeavesNoGap) {
  PageDessinee f;
  f.options.CLBEnrSensBalX = {{true, true}, {true, true}, {true, true}, {true, true}};
  f.dm.VM[1].dessinee = false;
  const std::vector<QString> image = TextesSensibilites(f.dm, f.options, false);
  const std::vector<QString> papier = TextesSensibilites(f.dm, f.options, true);
  ASSERT_EQ(image.size(), 4u);
  ASSERT_EQ(papier.size(), 3u);
  EXPECT_TRUE(papier[1].startsWith(NomVoie(f.dm, 0) + " :"));
  EXPECT_TRUE(papier[2].startsWith(NomVoie(f.dm, 2) + " :"));
  EXPECT_TRUE(image[0].startsWith(TextesUI[663]));
}

// The recorded sensitivity with its vernier, whatever unit is connected now; the printed page
// applies the verniers as the image does.
TEST(Sensibilites, TheRecordedValuesWithTheirVerniers) {
  PageDessinee f;
  f.options.CLBEnrSensBalX = {{true, true}, {true, true}};
  f.dm.VM[0].sensVM = 2.0f;
  f.dm.VM[0].decalVM = 4.0f;
  f.dm.idxBalayageDo = 99;  // out of the table: bounded
  f.dm.decalBalDo = 2;
  for (bool papier : {false, true}) {
    const std::vector<QString> t = TextesSensibilites(f.dm, f.options, papier);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], NomVoie(f.dm, 0) + QStringLiteral(" :  ") + FormateNombre(4, 4, 0.5L) + QStringLiteral("V.div(-1)"));
    EXPECT_EQ(t[0], TextesUI[663] + QStringLiteral(": ") + FormateNombre(4, 4, static_cast<long double>(TableBalayages.back() / 2)) +
                        QStringLiteral("s.div(-1)"));
  }
}

// The base paints the screen in the preset's screen colour; an unknown mode paints none of it.
TEST(DessinImage, AnUnknownModeDrawsNoBase) {
  PageDessinee g(0);
  const QImage balayage = g.Image(0, 2);
  const QRgb ecran = qRgb(0x40, 0x30, 0x20);
  EXPECT_GT(PixelsDeCouleur(balayage, ecran), 100);
  // The same page, laid out as a sweep, drawn with a mode the drawing does not know.
  PageDessinee f(0);
  f.Image(0, 2);
  f.dm.modeGeneral = 7;
  f.dessin.fontEnrOscX.Height = 33;  // not what the screen's scale gives
  const QImage inconnu = f.dessin.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options);
  EXPECT_EQ(inconnu.size(), balayage.size());
  EXPECT_EQ(PixelsDeCouleur(inconnu, ecran), 0);
  // Nor does it change the font's height.
  EXPECT_EQ(f.dessin.fontEnrOscX.Height, 33);
  f.dm.modeGeneral = 0;
  f.dessin.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options);
  EXPECT_NE(f.dessin.fontEnrOscX.Height, 33);
}

struct CasPaletteSortie {
  const char* nom;
  int optionCL;
  int series;  // channels of distinct colours
  int entrees;
};

class PaletteSortie : public testing::TestWithParam<CasPaletteSortie> {};

// The file image keeps a 16-entry palette while its colours fit in it, and takes 256 entries
// when they do not; in grey levels every curve is black, so many channels still fit in 16.
TEST_P(PaletteSortie, SixteenEntriesWhileTheColoursFit) {
  const CasPaletteSortie& c = GetParam();
  PageDessinee f;
  const int n = c.series;
  f.dm.VM.resize(static_cast<std::size_t>(n));
  f.dm.nbVM = f.dm.nbVD = n;
  f.dm.VD.clear();
  for (int i = 0; i < n; ++i) {
    auto& v = f.dm.VM[static_cast<std::size_t>(i)];
    v.sEnteteVMX = QStringLiteral("V%1/Voie %1").arg(i);
    v.clVMO = static_cast<platform::TColor>(0x101010 * (i + 1) + 0x00000F * i);
    v.sensVM = 1;
    f.dm.VD.push_back(i);
  }
  f.presets.preparePDOEnrC(1, 1, -1, 0, true);
  f.presets.preparePDOEnrNG(1, 1);
  const QImage image = f.Image(1, c.optionCL);
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_EQ(image.colorCount(), c.entrees);
  // Every pixel takes an entry of the table.
  const QVector<QRgb> table = image.colorTable();
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_LT(image.pixelIndex(x, y), table.size());
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteSortie,
                         testing::Values(CasPaletteSortie{"CouleurUneVoie", 2, 1, 16},
                                         CasPaletteSortie{"CouleurDixVoies", 2, 10, 256},
                                         CasPaletteSortie{"GrisDixVoies", 1, 10, 16}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasFormat {
  const char* nom;
  int mode1, optionCL;
  QImage::Format format;
  int couleurs;
};

class FormatsImage : public testing::TestWithParam<CasFormat> {};

TEST_P(FormatsImage, OutputFormatByModeAndColourScheme) {
  const CasFormat& c = GetParam();
  PageDessinee f;
  const QImage image = f.Image(c.mode1, c.optionCL);
  EXPECT_EQ(image.format(), c.format);
  EXPECT_EQ(image.size(), f.page.bmEI);
  if (c.couleurs > 0) EXPECT_EQ(image.colorCount(), c.couleurs);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatsImage,
    testing::Values(CasFormat{"Apercu", 0, 2, QImage::Format_RGB888, 0},
                    CasFormat{"Monochrome", 1, 0, QImage::Format_Mono, 2},
                    CasFormat{"NiveauxDeGris", 1, 1, QImage::Format_Indexed8, 16},
                    CasFormat{"Couleur", 1, 2, QImage::Format_Indexed8, 16}),
    [](const auto& info) { return std::string(info.param.nom); });

// Centring: the sweep gets its column of labels and leader lines; the spectrum none.
TEST(DessinImage, TheSpectrumHasNoCentringLabels) {
  PageDessinee spectre(2);
  spectre.Image(0, 2);  // a first layout leaves the ratio the next one reads
  const QImage sans = spectre.Image(0, 2);
  spectre.options.CBEnrCentrage = true;
  EXPECT_EQ(spectre.Image(0, 2), sans);
  PageDessinee balayage(0);
  const QImage sansCentrage = balayage.Image(0, 2);
  balayage.options.CBEnrCentrage = true;
  const QImage avec = balayage.Image(0, 2);
  ASSERT_GT(avec.width(), sansCentrage.width());
  // Black label ink right of the screen.
  int encre = 0;
  for (int y = 0; y < avec.height(); ++y)
    for (int x = balayage.ecran.larTO; x < avec.width(); ++x) encre += avec.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(encre, 0);
}

TEST(DessinImage, AnEmptyTitleIsNotWritten) {
  PageDessinee f;
  const QImage sans = f.Image(0, 2);
  f.options.CBEnrAffTitre = true;
  f.options.EditEnrTitreX.clear();
  EXPECT_EQ(f.Image(0, 2), sans);
  f.options.EditEnrTitreX = QStringLiteral("Titre");
  EXPECT_NE(f.Image(0, 2), sans);
}

TEST(DessinImage, NoSensitivityCountWritesNoText) {
  PageDessinee f;
  f.options.CLBEnrSensBalX = {{true, true}, {true, true}};
  f.Image(0, 2);
  ASSERT_GT(f.page.nbCoches, 0);
  const QImage avec = f.dessin.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options);
  f.page.nbCoches = 0;
  const QImage sans = f.dessin.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options);
  EXPECT_LT(PixelsNonBlancs(sans), PixelsNonBlancs(avec));
  // The band under the screen, where the texts would start, stays white.
  for (int y = f.page.y0leg + 5; y < sans.height(); ++y)
    for (int x = 0; x < sans.width(); ++x) ASSERT_EQ(sans.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(DessinImpression, WithoutAColourSchemeOnlyBackgroundTextsAndGreyMargins) {
  PageDessinee f;
  const TParametresImprimante imp = PetiteImprimante();
  TOptionsImpression options;
  TEntreesImpression entrees{f.dm, f.ecran, f.ecranOExp, imp, f.options, options, QString(), 13, QSize(200, 200), f.mesures};
  f.ecranOExp.nbDivVO = 4;
  f.ecranOExp.nbDivHO = 5;
  f.page.echImmPD = 5;
  PrepareDessinBMEIImpOsc(entrees, f.page, false);
  f.ecran.optionCL = 0;
  const QImage page = f.dessin.DessineBMEIImpOsc(f.ecran, f.page, f.options, 0.2f);
  ASSERT_EQ(page.size(), QSize(f.page.larImpBmEIX, f.page.hauImpBmEIX));
  const int marge = platform::Round32(f.page.mGauImm * f.page.a);
  ASSERT_GT(marge, 2);
  EXPECT_EQ(page.pixel(1, page.height() / 2), qRgb(248, 248, 248));
  EXPECT_EQ(page.pixel(page.width() / 2, 1), qRgb(248, 248, 248));
  EXPECT_EQ(page.pixel(page.width() - 2, page.height() - 2), qRgb(248, 248, 248));
  // Inside the margins: nothing but white (no title, no sensitivity text).
  for (int y = marge + 1; y < page.height() - marge - 1; ++y)
    for (int x = marge + 1; x < page.width() - marge - 1; ++x)
      ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  // In colour the screen is drawn.
  f.ecran.optionCL = 2;
  const QImage couleur = f.dessin.DessineBMEIImpOsc(f.ecran, f.page, f.options, 0.2f);
  EXPECT_GT(PixelsNonBlancs(couleur), PixelsNonBlancs(page));
}

// A page bitmap that the memory cannot hold: nothing is drawn, the last page stays, and the
// caption text says why; the next drawing that succeeds clears it.
TEST(DessinPage, WithoutMemoryThePreviousPageStaysAndTheCaptionSaysWhy) {
  struct DessinSansMemoire : TDessinPage {
    using TDessinPage::TDessinPage;
    bool plein = false;
    QImage nouvellePage(QSize taille) const override { return plein ? QImage() : TDessinPage::nouvellePage(taille); }
  };
  PageDessinee f;
  f.Image(0, 2);
  DessinSansMemoire d(f.dm, f.presets);
  d.fontEnrOscX = f.dessin.fontEnrOscX;
  const QImage avant = d.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options);
  ASSERT_FALSE(avant.isNull());
  EXPECT_TRUE(d.messageEchec.isEmpty());
  d.plein = true;
  for (int mode1 : {0, 1}) {
    EXPECT_TRUE(d.DessineBMEIEnrOsc(mode1, f.ecran, f.page, f.options).isNull()) << mode1;
    EXPECT_EQ(d.bmEI, avant) << mode1;
    EXPECT_EQ(d.messageEchec, TextesUI[479]) << mode1;
  }
  d.messageEchec.clear();
  EXPECT_TRUE(d.DessineBMEIImpOsc(f.ecran, f.page, f.options, 0.2f).isNull());
  EXPECT_EQ(d.bmEI, avant);
  EXPECT_EQ(d.messageEchec, TextesUI[479]);
  d.plein = false;
  EXPECT_FALSE(d.DessineBMEIEnrOsc(0, f.ecran, f.page, f.options).isNull());
  EXPECT_TRUE(d.messageEchec.isEmpty());
}

// What is drawn on the page before its conversion (the saved image's legends) ends in the file
// format too.
TEST(DessinImage, DrawnOnThePageBeforeItsConversion) {
  PageDessinee f;
  f.Image(0, 2);
  const QImage sans = f.dessin.DessineBMEIEnrOsc(1, f.ecran, f.page, f.options);
  const QImage avec = f.dessin.DessineBMEIEnrOsc(1, f.ecran, f.page, f.options, [](platform::TCanvas& c) {
    c.Brush.SetColor(platform::clBlack);
    c.FillRect(0, 0, 4, 4);
  });
  EXPECT_EQ(avec.format(), sans.format());
  EXPECT_NE(sans.pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(avec.pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(f.dessin.bmEI, avec);
}

// The printed page writes the title its layout stored, where the layout put it, whatever the
// title box holds now.
TEST(DessinImpression, TheStoredTitleAtItsStoredPlace) {
  PageDessinee f;
  const TParametresImprimante imp = PetiteImprimante();
  TOptionsImpression options;
  f.options.CBEnrAffTitre = true;
  f.options.EditEnrTitreX = QStringLiteral("Titre");
  TEntreesImpression entrees{f.dm, f.ecran, f.ecranOExp, imp, f.options, options, QString(), 13, QSize(200, 200), f.mesures};
  f.ecranOExp.nbDivVO = 4;
  f.ecranOExp.nbDivHO = 5;
  f.page.echImmPD = 5;
  PrepareDessinBMEIImpOsc(entrees, f.page, false);
  f.ecran.optionCL = 0;
  f.options.EditEnrTitreX = QStringLiteral("Autre chose");
  // The leftmost ink in the title's rows.
  auto encre = [&](int xtitre) {
    f.page.xtitre = xtitre;
    const QImage page = f.dessin.DessineBMEIImpOsc(f.ecran, f.page, f.options, 0.2f);
    int gauche = page.width();
    for (int y = f.page.yTitre; y < f.page.yTitre + 10; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) == qRgb(0, 0, 0)) gauche = std::min(gauche, x);
    return std::pair(gauche, page);
  };
  const auto [a, pageA] = encre(40);
  const auto [b, pageB] = encre(60);
  ASSERT_LT(a, pageA.width());
  EXPECT_EQ(b - a, 20);
  const QString stocke = f.page.sTitreOsc;
  f.page.sTitreOsc = f.options.EditEnrTitreX;
  EXPECT_NE(encre(40).second, pageA);
  f.page.sTitreOsc = stocke;
  EXPECT_EQ(encre(40).second, pageA);
}

}  // namespace
