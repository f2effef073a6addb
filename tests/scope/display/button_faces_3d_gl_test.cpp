// The 3-D faces of style 3, rendered with Mesa on a hidden window.
#include "scope/controls/button_faces_3d.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "scope/controls/bitmap_operations.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::TColor;

constexpr TColor kCoins = 0x00FF00FF;     // magenta: the panel under the buttons
constexpr TColor kHaut = 0x00C8C8C8;      // light grey face
constexpr TColor kInactif = 0x00606060;   // dark grey
constexpr TColor kBas = 0x0060E060;       // green

class Faces3D : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    testing_support::qtApp();
    ASSERT_TRUE(vue_->prepareOGL_VueBOUTONS(gl_)) << "no OpenGL";
  }
  void TearDown() override {
    vue_.reset();
    gl_.reset();
  }
  std::unique_ptr<TTXqOpenGL1> gl_;
  std::unique_ptr<TVueBoutons3D> vue_ = std::make_unique<TVueBoutons3D>();
};

TEST_F(Faces3D, ViewCreatedOnceThenRenewed) {
  EXPECT_TRUE(vue_->oglCree);
  EXPECT_TRUE(vue_->oglBoutonsCree);
  EXPECT_EQ(vue_->vueOGL_Boutons, 0);
  ASSERT_NE(vue_->Bouton1, nullptr);
  EXPECT_EQ(vue_->Bouton1->nb, 19);
  ASSERT_TRUE(vue_->prepareOGL_VueBOUTONS(gl_));
  EXPECT_EQ(gl_->nbVues, 1);
  EXPECT_EQ(vue_->vueOGL_Boutons, 0);
}

TEST_F(Faces3D, StripOfFourLitFacesWithFilledCornersAndMarkers) {
  const int lb = 40, hb = 20;
  QImage bande;
  vue_->prepareFondSB(lb, hb, 0.2f, bande, kCoins, kHaut, kInactif, kBas, kHaut);
  ASSERT_EQ(bande.size(), QSize(4 * lb + 16, hb + 4));
  // Rendered at twice the size, then reduced.
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(2 * lb, 2 * hb));
  EXPECT_EQ(vue_->bm2Boutons.size(), QSize(lb, hb));
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int x = 1 + k * (lb + 4);
    // Yellow marker in the bottom-left pixel of every cell.
    EXPECT_EQ(CouleurPixel(bande, k * (lb + 4), hb + 3), kMarqueurFace3D);
    // The rounded corner of the face is the panel's colour, its middle is not.
    EXPECT_EQ(CouleurPixel(bande, x, 1), kCoins);
    EXPECT_EQ(CouleurPixel(bande, x + lb - 1, hb), kCoins);
    EXPECT_NE(CouleurPixel(bande, x + lb / 2, 1 + hb / 2), kCoins);
  }
  // Between the cells: the panel's colour.
  EXPECT_EQ(CouleurPixel(bande, lb + 2, hb / 2), kCoins);
  // Faces by their light's colour: the up face lighter than the disabled one, the down face
  // green.
  const auto milieu = [&](int k) {
    return QColor(bande.pixel(1 + k * (lb + 4) + lb / 2, 1 + hb / 2));
  };
  EXPECT_GT(milieu(0).lightness(), milieu(1).lightness() + 30);
  EXPECT_GT(milieu(3).green(), milieu(3).red() + 40);
  // The pressed face has the disabled face's light but the sunk shape.
  EXPECT_NE(bande.copy(1 + 2 * (lb + 4), 1, lb, hb), bande.copy(1 + lb + 4, 1, lb, hb));
}

TEST_F(Faces3D, FacesLargerThanTheHiddenWindowGetANewView) {
  QImage bande;
  vue_->prepareFondSB(400, 150, 0.2f, bande, kCoins, kHaut, kInactif, kBas, kHaut);
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(800, 300));
  // Rendered over the whole view: the middle of the top row of the face is lit, not cleared.
  EXPECT_NE(CouleurPixel(bande, 1 + 200, 3), kCoins);
  EXPECT_NE(CouleurPixel(bande, 1 + 200, 148), kCoins);
  EXPECT_EQ(CouleurPixel(bande, 3 * 404, 153), kMarqueurFace3D);
}

TEST_F(Faces3D, AStripOfTheSameSizeAndColoursIsTheOneRenderedBefore) {
  QImage premiere;
  vue_->prepareFondSB(40, 20, 0.2f, premiere, kCoins, kHaut, kInactif, kBas, kHaut);
  // A thumb rendered in between leaves the hidden view at its own size.
  QImage curseur(QSize(8, 20), QImage::Format_RGB888);
  vue_->prepareCurseur(curseur, 0.15f, kBas, kInactif, kCoins);
  ASSERT_EQ(vue_->bm1Boutons.size(), QSize(32, 160));
  QImage seconde;
  vue_->prepareFondSB(40, 20, 0.2f, seconde, kCoins, kHaut, kInactif, kBas, kHaut);
  EXPECT_EQ(seconde, premiere);
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(32, 160)) << "rendered again";
  // Another colour or size is rendered.
  QImage autre;
  vue_->prepareFondSB(40, 20, 0.2f, autre, kCoins, kHaut, kInactif, kHaut, kHaut);
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(80, 40));
  EXPECT_NE(autre, premiere);
  QImage large;
  vue_->prepareFondSB(44, 20, 0.2f, large, kCoins, kHaut, kInactif, kBas, kHaut);
  EXPECT_EQ(large.size(), QSize(4 * 44 + 16, 24));
  // A strip that its caller draws on leaves the one kept as it was rendered.
  seconde.fill(Qt::red);
  QImage encore;
  vue_->prepareFondSB(40, 20, 0.2f, encore, kCoins, kHaut, kInactif, kBas, kHaut);
  EXPECT_EQ(encore, premiere);
}

TEST_F(Faces3D, ThumbCellsRenderedAtAPowerOfTwoAndReduced) {
  QImage curseur(QSize(8, 20), QImage::Format_RGB888);  // u = 4, p = 20: f = 8
  vue_->prepareCurseur(curseur, 0.15f, kBas, kInactif, kCoins);
  ASSERT_EQ(curseur.size(), QSize(8, 20));
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(32, 160));
  const QColor actif(curseur.pixel(2, 10)), inactif(curseur.pixel(6, 10));
  EXPECT_GT(actif.green(), actif.red() + 40);
  EXPECT_LT(qAbs(inactif.green() - inactif.red()), 20);
  // The same thumb again is the one rendered before (the strip rendered in between left the
  // hidden view at its own size); other colours are rendered.
  QImage bande;
  vue_->prepareFondSB(40, 20, 0.2f, bande, kCoins, kHaut, kInactif, kBas, kHaut);
  QImage encore(QSize(8, 20), QImage::Format_RGB888);
  vue_->prepareCurseur(encore, 0.15f, kBas, kInactif, kCoins);
  EXPECT_EQ(encore, curseur);
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(80, 40)) << "rendered again";
  QImage autre(QSize(8, 20), QImage::Format_RGB888);
  vue_->prepareCurseur(autre, 0.15f, kHaut, kInactif, kCoins);
  EXPECT_EQ(vue_->bm1Boutons.size(), QSize(32, 160));
  EXPECT_NE(autre, curseur);
}

}  // namespace
