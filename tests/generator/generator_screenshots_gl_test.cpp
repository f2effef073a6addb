// Pictures of the generator windows in their sizes, colour sets and styles (style 3 renders
// its faces with OpenGL, hence X), written into the build tree for a person to look at; each
// picture is checked for the set's colours where the window shows its panels.
#include <QDir>
#include <cstdlib>
#include <map>
#include <tuple>

#include "scope/controls/button_faces_3d.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/build_folders.h"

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
  const QString dossier = testing_support::CheminConstruction("/test-output/generator");
  std::unique_ptr<TTXqOpenGL1> gl_;
  std::unique_ptr<TVueBoutons3D> vue_ = std::make_unique<TVueBoutons3D>();
};

struct CasImage {
  int style, n, taille, jeu;
};

TEST_F(ImagesGBF, BothWindowsInTheirSizesSetsAndStyles) {
  UniteGBF unite;
  // Every size, set and style at least once, and both windows of set 0, each window created
  // once per style (pictures in the sanitizer build are dear).
  const CasImage cas[] = {{1, 1, 100, 0}, {1, 1, 100, 9}, {1, 1, 100, 12}, {1, 1, 60, 0},
                          {1, 2, 100, 0}, {3, 1, 100, 0}, {3, 1, 60, 9},   {3, 1, 60, 12},
                          {3, 2, 60, 0}};
  std::map<std::tuple<int, int, int>, QSize> tailles;  // (style, size, output) → picture size
  std::unique_ptr<TFicheGBF_QL7> f;
  int style = -1, n = -1;
  for (const CasImage& c : cas) {
    if (c.style != style || c.n != n) {
      f.reset();
      TLienFenetreGBF l = LienDeTest(nullptr);
      l.style = style = c.style;
      l.vue3D = vue_.get();
      l.glBoutons = &gl_;
      f = std::make_unique<TFicheGBF_QL7>(&unite, n = c.n, l);
      f->show();
    }
    if (f->optionTailleGBF != c.taille) {
      f->optionTailleGBF = c.taille;
      f->dimensionnementGeneral();
    }
    f->prepareJeuCl(c.jeu);
    f->RePrepareCouleurs();
    f->dessineTousSB(false);
    const QImage image = f->grab().toImage();
    const QString nom =
        QStringLiteral("gbf%1_taille%2_jeu%3_style%4.png").arg(c.n).arg(c.taille).arg(c.jeu).arg(c.style);
    ASSERT_TRUE(image.save(QDir(dossier).filePath(nom))) << nom.toStdString();
    tailles[std::tuple(c.style, c.taille, c.n)] = image.size();
    const TJeuCouleursGBF j = *JeuCouleursGBF(c.jeu, c.n);
    // The title panel and the free background of the periodic panel, as painted.
    EXPECT_EQ(Pixel(image, QPoint(f->width() - 3, 3)), kCouleurTitreGBF) << nom.toStdString();
    const QPoint fond = f->PanelPeriodiqueX->mapTo(f.get(), QPoint(f->PanelPeriodiqueX->width() - 3,
                                                                  f->LTitreUper->height() + 3));
    EXPECT_EQ(Pixel(image, fond), j.JCLRG) << nom.toStdString();
  }
  // Both windows have one size; at 60 % they are about 60 % as wide.
  EXPECT_EQ(tailles[std::tuple(1, 100, 1)], tailles[std::tuple(1, 100, 2)]);
  EXPECT_EQ(tailles[std::tuple(3, 60, 1)], tailles[std::tuple(3, 60, 2)]);
  const int large = tailles[std::tuple(1, 100, 1)].width(), etroit = tailles[std::tuple(1, 60, 1)].width();
  EXPECT_NEAR(etroit, 0.6 * large, 0.05 * large);
}

}  // namespace
