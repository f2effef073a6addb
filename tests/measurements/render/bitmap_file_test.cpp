// The BMP files of the saved image: written by our writer in the depth of each format and read
// back, headers and pixels.
#include "measurements/render/bitmap_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>

#include "measurements/render/drawing_presets.h"
#include "measurements/render/image_geometry.h"
#include "measurements/render/page_drawing.h"
#include "tests/measurements/render/page_layout_fixture.h"
#include "tests/support/qt_test_app.h"

namespace {

// Checks BMP files in two independent ways: LitEnteteBMP gives the header and palette, while Qt's
// own "bmp" reader decodes the pixels, so a mistake in the writer's layout cannot be hidden by a
// matching mistake in the header parser. Synthetic pictures go through FichierBMP in memory, and a
// rendered oscillogram goes through EcritBMP to a temporary folder and back. The expected palette
// of the oscillogram is rebuilt from the preset it was drawn with, so the presets must be prepared
// and the image drawn before anything is compared. Failures to write are expected to come back as
// a non-empty text.
QImage RelueBMP(const QByteArray& octets) {
  QBuffer b;
  b.setData(octets);
  b.open(QIODevice::ReadOnly);
  return QImageReader(&b, "bmp").read();
}

// Every pixel of two pictures alike once both are in 32 bits.
bool MemesPixelsBMP(const QImage& a, const QImage& b) {
  // The sizes come first because the loops take their bounds from one picture and index both.
  if (a.size() != b.size()) return false;
  // One common format lets a palette picture be compared with a decoded one of another depth; the
  // mask then drops the alpha byte.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      if ((x.pixel(i, j) & 0xFFFFFF) != (y.pixel(i, j) & 0xFFFFFF)) return false;
  return true;
}

// The green byte 255 - k differs for each k up to 255, so two entries of a table are never alike
// and a wrong index shows as a wrong pixel. The number of colours must lie between 1 and 256, as
// it is also the divisor of the index.
QImage IndexeeBMP(int couleurs, QSize taille = {13, 7}) {
  QImage i(taille, QImage::Format_Indexed8);
  QVector<QRgb> table;
  for (int k = 0; k < couleurs; ++k) table.push_back(qRgb(k * 7 % 256, 255 - k, (k * 31) % 256));
  i.setColorTable(table);
  for (int y = 0; y < taille.height(); ++y)
    for (int x = 0; x < taille.width(); ++x) i.setPixel(x, y, static_cast<uint>((x * 3 + y) % couleurs));
  return i;
}

}  // namespace

TEST(FichierBMP, EachFormatKeepsItsDepthAndReadsBack) {
  testing_support::qtApp();
  // A width of 17 leaves the last byte of pixels partly used in 1 bit, and a row still takes 4
  // bytes.
  QImage mono(17, 5, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 17; ++x) mono.setPixel(x, y, (x + y) % 3 == 0 ? 0 : 1);
  // Nine pixels of 3 bytes make 27, so each row needs one byte of padding.
  QImage couleurs(9, 4, QImage::Format_RGB888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) couleurs.setPixelColor(x, y, QColor(x * 20, y * 50, 90));
  struct Cas {
    QImage image;
    int bits, entrees;
  };
  // 16 colours are the last count that fits 4 bits and 17 the first that needs 8. The 5-colour
  // picture still gets a full table of 16 entries.
  for (const Cas& c : {Cas{mono, 1, 2}, Cas{IndexeeBMP(16), 4, 16}, Cas{IndexeeBMP(5), 4, 16}, Cas{IndexeeBMP(17), 8, 256},
                       Cas{IndexeeBMP(256, {21, 3}), 8, 256}, Cas{couleurs, 24, 0}}) {
    // For the 5-colour picture, 13 pixels of 4 bits are 52 bits, rounded up to 8 bytes a row, so
    // the file has 54 + 4 * 16 + 8 * 7 = 174 bytes.
    const QByteArray f = FichierBMP(c.image);
    const TEnteteBMP e = LitEnteteBMP(f);
    ASSERT_TRUE(e.valide);
    EXPECT_EQ(e.bitsParPixel, c.bits);
    EXPECT_EQ(e.entreesPalette, c.entrees);
    EXPECT_EQ(e.largeur, c.image.width());
    EXPECT_EQ(e.hauteur, c.image.height());
    // The table as the picture's, black beyond it.
    for (int k = 0; k < c.entrees; ++k)
      EXPECT_EQ(e.palette[k], k < c.image.colorCount() ? c.image.color(k) : qRgb(0, 0, 0)) << c.bits << " " << k;
    // Rows padded to four bytes.
    EXPECT_EQ(f.size(), 54 + 4 * c.entrees + ((c.image.width() * c.bits + 31) / 32) * 4 * c.image.height());
    EXPECT_TRUE(MemesPixelsBMP(RelueBMP(f), c.image)) << c.bits;
  }
}

TEST(FichierBMP, SavedOscillogramHasTheDepthAndPaletteOfItsColourChoice) {
  testing_support::qtApp();
  TDonnees dm;
  dm.modeGeneral = 0;
  page_test::DimensionneSeries(dm, 2);
  dm.VD = {0, 1};
  dm.nbVD = 2;
  // Red is the low byte of these colours, so 0x0000FF is red; the comparison with qRgb further
  // down unpacks them in the same order.
  dm.VM[0].clVMO = 0x0000FF;
  dm.VM[1].clVMO = 0x00FF00;
  TEcranOscillo ecran, ecranOExp;
  ecranOExp.clEcranO = 0x203040;
  int bits = 24;
  TPresetsDessin presets(dm, ecranOExp, bits);
  presets.preparePDOEnrC(1, 1, -1, 0, true);
  presets.preparePDOEnrNG(1, 1);
  presets.preparePDOEnrM(1, 1);
  TDessinPage dessin(dm, presets);
  TOptionsImage options;
  options.TBEnrEchelle = 20;
  page_test::MesuresFixes mesures;
  TMiseEnPage page;
  QTemporaryDir dossier;
  // Monochrome in 1 bit with two entries; grey levels and colours with the palette their
  // preset gives: 4 bits and 16 entries when its colours fit, else 8 bits and 256 entries.
  for (const int optionCL : {0, 1, 2}) {
    ecran.optionCL = optionCL;
    ecran.nbDivVO = 4;
    ecran.nbDivHO = 5;
    // The page is prepared again for each colour choice, before the drawing that takes it.
    PrepareDessinBMEIEnrOsc(dm, ecran, options, dessin.fzEnrOsc, QSize(400, 400), mesures, page);
    const QImage image = dessin.DessineBMEIEnrOsc(1, ecran, page, options);
    const QString chemin = dossier.filePath(QStringLiteral("o%1.bmp").arg(optionCL));
    ASSERT_TRUE(EcritBMP(image, chemin).isEmpty());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const TEnteteBMP e = LitEnteteBMP(f.readAll());
    if (optionCL == 0) {
      EXPECT_EQ(e.bitsParPixel, 1);
      EXPECT_EQ(e.entreesPalette, 2);
      // Black and white, in either order.
      ASSERT_EQ(e.palette.size(), 2);
      // Opaque black is 0xFF000000 and opaque white 0xFFFFFFFF, so the smaller value is the black
      // one.
      EXPECT_EQ(std::min(e.palette[0], e.palette[1]), qRgb(0, 0, 0));
      EXPECT_EQ(std::max(e.palette[0], e.palette[1]), qRgb(255, 255, 255));
    } else {
      // Read after the drawing, for the colour choice of this turn. The black entry adds one to
      // the count: 15 colours make 16 entries and stay in 4 bits, 16 colours make 17 and go to 8
      // bits.
      const int n = presets.PaletteBmEI.nbCouleurs;
      EXPECT_EQ(e.bitsParPixel, n + 1 > 16 ? 8 : 4) << optionCL;
      EXPECT_EQ(e.entreesPalette, n + 1 > 16 ? 256 : 16) << optionCL;
      // The palette of the preset: black, the preset's colours, grey 248 (within the table).
      const QVector<QRgb> attendue = presets.PaletteBmEI.tableCouleurs();
      ASSERT_EQ(e.palette.size(), attendue.size());
      for (qsizetype k = 0; k < attendue.size(); ++k) EXPECT_EQ(e.palette[k], attendue[k] | 0xFF000000) << k;
      // The same table built here from the preset drawn with: black, then its distinct colours
      // (all 32 bits compared) in the order base, frame, channels, spectra, Bode, impedance,
      // then grey 248, and black after that in a fresh palette.
      const TParamDessinOsc& pd = optionCL == 1 ? presets.pdOEnrNG : presets.pdOEnrCX;
      std::vector<platform::TColor> distinctes;
      // The list of distinct colours is shared by the calls, so a colour already met in an earlier
      // group is not added again and the order of the calls fixes the order of the palette.
      auto ajoute = [&](const std::vector<platform::TColor>& liste, std::size_t nombre) {
        for (std::size_t k = 0; k < std::min(nombre, liste.size()); ++k)
          if (std::find(distinctes.begin(), distinctes.end(), liste[k]) == distinctes.end()) distinctes.push_back(liste[k]);
      };
      ajoute(pd.clsDB, 11);
      ajoute(pd.clsCadre, static_cast<std::size_t>(2 * pd.nbClCadre));
      ajoute(pd.clsDBXY, static_cast<std::size_t>(pd.nbClBXY));
      ajoute(pd.clsDSpec, static_cast<std::size_t>(pd.nbClSpec));
      ajoute(pd.clsDBode, static_cast<std::size_t>(pd.nbClBode));
      ajoute(pd.clsDZ, static_cast<std::size_t>(pd.nbClZ));
      // Must stop the test on a mismatch, since the loop below indexes this list up to n.
      ASSERT_EQ(static_cast<int>(distinctes.size()), n) << optionCL;
      ASSERT_GT(n, 2) << "the preset has colours of its own";
      EXPECT_EQ(e.palette[0], qRgb(0, 0, 0));
      for (int k = 0; k < n && k + 1 < e.entreesPalette; ++k) {
        const platform::TColor c = distinctes[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.palette[k + 1], qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                         static_cast<int>((c >> 16) & 0xFF)))
            << optionCL << " entry " << k + 1;
      }
      // The grey is not counted when the depth is chosen: with 15 colours the 16 entries are full
      // and it has no place.
      if (n + 1 < e.entreesPalette) EXPECT_EQ(e.palette[n + 1], qRgb(248, 248, 248)) << optionCL;
      for (int k = n + 2; k < e.entreesPalette; ++k) EXPECT_EQ(e.palette[k], qRgb(0, 0, 0)) << optionCL << " entry " << k;
    }
    EXPECT_TRUE(MemesPixelsBMP(QImage(chemin), image)) << optionCL;
  }
}

TEST(FichierBMP, UnwritablePathIsAnError) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  // The folder "absent" was never created, so the file cannot be opened for writing.
  EXPECT_FALSE(EcritBMP(IndexeeBMP(4), dossier.filePath(QStringLiteral("absent/o.bmp"))).isEmpty());
  // Here the folder exists and the null image alone is the cause of the error.
  EXPECT_FALSE(EcritBMP(QImage(), dossier.filePath(QStringLiteral("vide.bmp"))).isEmpty());
}
