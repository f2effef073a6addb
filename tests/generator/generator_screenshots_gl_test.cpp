// Pictures of the generator windows in their sizes, colour sets and styles (style 3 renders
// its faces with OpenGL, hence X), written into the build tree for a person to look at; each
// picture is checked for the set's colours where the window shows its panels.
#include <QDir>
#include <cstdlib>
#include <map>

#include "scope/controls/button_faces_3d.h"
#include "tests/generator/generator_fixture.h"

namespace {

using generator_testing::LienDeTest;
using generator_testing::UniteGBF;
using platform::TColor;

TColor Pixel(const QImage& im, QPoint p) {
  const QColor c = im.pixelColor(p);
  return platform::RGBColor(c.red(), c.green(), c.blue());
}

class ImagesGBF : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    testing_support::qtApp();
    InitialiseTextesUI();
    ASSERT_TRUE(QDir().mkpath(dossier));
  }
  void TearDown() override {
    vue_.reset();
    gl_.reset();
  }
  const QString dossier = QStringLiteral(PELMORAX_BINARY_DIR "/test-output/generator");
  std::unique_ptr<TTXqOpenGL1> gl_;
  std::unique_ptr<TVueBoutons3D> vue_ = std::make_unique<TVueBoutons3D>();
};

TEST_F(ImagesGBF, BothWindowsInTheirSizesSetsAndStyles) {
  UniteGBF unite;
  int images = 0;
  std::map<int, int> largeurs;
  std::map<std::pair<int, int>, QSize> tailles;  // (size, output) → picture size
  for (int style : {1, 3}) {
    for (int n = 1; n <= 2; ++n) {
      TLienFenetreGBF l = LienDeTest(nullptr);
      l.style = style;
      l.vue3D = vue_.get();
      l.glBoutons = &gl_;
      TFicheGBF_QL7 f(&unite, n, l);
      f.show();
      for (int taille : {100, 60}) {
        f.optionTailleGBF = taille;
        f.dimensionnementGeneral();
        for (int jeu : {0, 9, 12}) {
          if (n == 2 && jeu != 0) continue;  // window 2 differs from window 1 in set 0 only
          f.prepareJeuCl(jeu);
          f.RePrepareCouleurs();
          f.dessineTousSB(false);
          const QImage image = f.grab().toImage();
          const QString nom = QStringLiteral("gbf%1_taille%2_jeu%3_style%4.png").arg(n).arg(taille).arg(jeu).arg(style);
          ASSERT_TRUE(image.save(QDir(dossier).filePath(nom))) << nom.toStdString();
          ++images;
          tailles[std::pair(taille, n)] = image.size();
          const TJeuCouleursGBF j = *JeuCouleursGBF(jeu, n);
          // The title panel and the free background of the periodic panel, as painted.
          EXPECT_EQ(Pixel(image, QPoint(f.width() - 3, 3)), kCouleurTitreGBF) << nom.toStdString();
          const QPoint fondPeriodique = f.PanelPeriodiqueX->mapTo(&f, QPoint(f.PanelPeriodiqueX->width() - 3,
                                                                            f.LTitreUper->height() + 3));
          EXPECT_EQ(Pixel(image, fondPeriodique), j.JCLRG) << nom.toStdString();
        }
      }
    }
  }
  for (int taille : {100, 60}) {
    const QSize un = tailles[std::pair(taille, 1)], deux = tailles[std::pair(taille, 2)];
    EXPECT_EQ(un, deux) << taille;
    largeurs[taille] = un.width();
  }
  EXPECT_EQ(images, 16);
  // At 60 % the window is about 60 % as wide.
  EXPECT_NEAR(largeurs[60], 0.6 * largeurs[100], 0.05 * largeurs[100]);
}

}  // namespace
