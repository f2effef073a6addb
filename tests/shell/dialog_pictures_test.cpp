// The pictures of the dialogs window: drawings, not flat plates with a word.
#include "shell/dialog_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <set>

#include "tests/support/qt_test_app.h"

namespace dialog_pictures_test {

// One row of the parameterized suite. The drawing is held as a function rather than a finished
// QPixmap because gtest builds the rows before SetUp runs, and a QPixmap needs the Qt application
// to exist first.
struct CasImage {
  // Becomes the suffix of the gtest test name, so it must be unique in the suite and free of
  // spaces and punctuation.
  const char* nom;
  std::function<QPixmap()> dessine;
  std::vector<QRgb> couleurs;  // colours the drawing must show
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CasImage;
// without it a failure prints the raw bytes of the struct.
void PrintTo(const CasImage& c, std::ostream* os) { *os << c.nom; }

// Counts exact matches only: the mask drops alpha, but a pixel blended with its neighbour, even
// one step off in a channel, is not counted.
int PixelsDeCouleur(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF);
  return n;
}

class ImagesDialogues : public ::testing::TestWithParam<CasImage> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

TEST_P(ImagesDialogues, TheDrawingShowsItsPartsInTheirColours) {
  const QImage image = GetParam().dessine().toImage();
  ASSERT_FALSE(image.isNull());
  std::set<QRgb> teintes;
  // Sampling every second pixel both ways is enough for a variety check: a 196x196 picture gives
  // 98x98 = 9604 samples, of which at least nine must differ.
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) teintes.insert(image.pixel(x, y));
  EXPECT_GT(teintes.size(), 8u) << "a plain plate, not a drawing";
  for (QRgb c : GetParam().couleurs) {
    EXPECT_GT(PixelsDeCouleur(image, c), 20) << std::hex << c;
  }
}

const QRgb kBleu = qRgb(0x20, 0x60, 0xC0);
const QRgb kVert = qRgb(0x18, 0x90, 0x40);
const QRgb kRouge = qRgb(0xC8, 0x20, 0x20);
const QRgb kBoitierUnite = qRgb(0x3A, 0x4A, 0x5C);

INSTANTIATE_TEST_SUITE_P(
    Images, ImagesDialogues,
    ::testing::Values(
        CasImage{"AdviceQL7French", [] { return ImageConseilsQL7({196, 196}, false); }, {kBleu, kVert, kBoitierUnite}},
        CasImage{"AdviceQL7English", [] { return ImageConseilsQL7({196, 196}, true); }, {kBleu, kVert, kBoitierUnite}},
        CasImage{"AdviceTelmarFrench", [] { return ImageConseilsTelmar({196, 196}, false); },
                 {kBleu, kVert, kRouge, kBoitierUnite}},
        CasImage{"AdviceTelmarEnglish", [] { return ImageConseilsTelmar({196, 196}, true); },
                 {kBleu, kVert, kRouge, kBoitierUnite}},
        CasImage{"Quit", [] { return ImageQuitter({64, 64}); }, {kRouge}},
        CasImage{"Transfer", [] { return ImageTransfert({96, 96}); }, {kBleu, kVert}}),
    [](const ::testing::TestParamInfo<CasImage>& info) { return std::string(info.param.nom); });

// The advice pictures differ by unit, and by language only in their captions.
TEST(ImagesConseils, EachUnitHasItsWiringAndEachLanguageItsCaption) {
  // A plain TEST has no fixture SetUp, so the application must be obtained here before the first
  // pixmap.
  testing_support::qtApp();
  const QImage ql7Fr = ImageConseilsQL7({196, 196}, false).toImage();
  const QImage ql7En = ImageConseilsQL7({196, 196}, true).toImage();
  const QImage telmarFr = ImageConseilsTelmar({196, 196}, false).toImage();
  // Both pictures are French, so the language flag cannot account for the difference.
  EXPECT_NE(ql7Fr, telmarFr);
  EXPECT_NE(ql7Fr, ql7En);
  // The unit itself (above the caption) is the same in both languages.
  EXPECT_EQ(ql7Fr.copy(0, 0, 196, 140), ql7En.copy(0, 0, 196, 140));
}

}  // namespace dialog_pictures_test
