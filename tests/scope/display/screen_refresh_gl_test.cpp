// The screen refresh in OpenGL display, with a real OpenGL view (xcb platform, under xvfb).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QWindow>
#include <cstdlib>
#include <memory>
#include <vector>

#include "display_fixture.h"
#include "scope/display/screen_refresh.h"
#include "scope/screen/gl_manager.h"

namespace {

using namespace display_test;

// Before the Qt application of the screen fixture is made.
struct PlateformeGL {
  PlateformeGL() {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);  // Mesa renders on the test's thread
  }
};

class RafraichissementGL : public PlateformeGL, public EcranFixture, public testing::Test {
 protected:
  void SetUp() override {
    fenetre_ = std::make_unique<QWindow>();
    fenetre_->resize(64, 48);
    xq_ = std::make_unique<TTXqOpenGL1>(fenetre_.get(), false);
    ASSERT_NE(xq_->vues[0]->RCE, nullptr) << "no OpenGL context";
    xq_->prepareVue(0, 0, 0, 64, 48, 30.0f, 1.0f, 30.0f);
    xq_->activeVue(0);
    remplit(mgBalayage, 1e-3, {[](int i) { return static_cast<float>(i % 5) - 2; }}, 100);
    gdi_.dimensionneCalques();
    gdi_.modeGL = true;
    // The OpenGL frame of the screen: each frame cleared to its own colour, as the display does
    // with the screen's background.
    gdi_.gl.dessineGL = [this] {
      ++frames_;
      Efface(0, 1, 0);
    };
    gdi_.gl.EffaceEcranGL = [this](int mg1) {
      modesEffaces_.push_back(mg1);
      Efface(0, 0, 1);
    };
    gdi_.gl.XqOpenGL1 = xq_.get();
  }
  void TearDown() override { xq_.reset(); }

  static void Efface(float r, float v, float b) {
    glClearColor(r, v, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }

  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

  std::unique_ptr<QWindow> fenetre_;
  std::unique_ptr<TTXqOpenGL1> xq_;
  TEcranGDI gdi_{affichage};
  int frames_ = 0;
  std::vector<int> modesEffaces_;
};

TEST_F(RafraichissementGL, NormalRedrawIsOneOpenGLFrameAndLeavesTheLayers) {
  const QImage avant = gdi_.iEcran;
  gdi_.dessinNormalEcran(true);
  gdi_.dessinNormalEcran(false);
  EXPECT_EQ(frames_, 2);
  EXPECT_TRUE(modesEffaces_.empty());
  // The GDI layers and the screen image stay as they were: no curve was painted on them.
  EXPECT_EQ(gdi_.iEcran, avant);
  EXPECT_EQ(gdi_.bmEcranX, avant);

  // Back in GDI display the same call paints the curves again.
  gdi_.modeGL = false;
  gdi_.dessinNormalEcran(true);
  EXPECT_EQ(frames_, 2);
  EXPECT_NE(gdi_.iEcran, avant);
}

TEST_F(RafraichissementGL, EraseRendersTheEmptyScreenOfThePresentMode) {
  gdi_.dessinEffacementEcran();
  dm.modeGeneral = mgSpectre;
  gdi_.dessinEffacementEcran();
  EXPECT_EQ(modesEffaces_, (std::vector<int>{mgBalayage, mgSpectre}));
  EXPECT_EQ(frames_, 0);
}

TEST_F(RafraichissementGL, CaptureCopiesTheOpenGLView) {
  gdi_.dessinNormalEcran(true);
  gdi_.captureEcran();
  ASSERT_TRUE(gdi_.captureDispo);
  EXPECT_EQ(gdi_.bmCapEcran.format(), QImage::Format_RGB888);
  ASSERT_EQ(gdi_.bmCapEcran.size(), QSize(64, 48));
  EXPECT_EQ(Pixel(gdi_.bmCapEcran, 0, 0), 0x00FF00u);
  EXPECT_EQ(Pixel(gdi_.bmCapEcran, 63, 47), 0x00FF00u);

  // The empty screen replaces it at the next capture.
  gdi_.dessinEffacementEcran();
  gdi_.captureEcran();
  EXPECT_EQ(Pixel(gdi_.bmCapEcran, 32, 24), 0x0000FFu);
}

TEST_F(RafraichissementGL, CaptureKeepsThePreviousCopyWhenNothingCanBeRead) {
  gdi_.dessinNormalEcran(true);
  gdi_.captureEcran();
  const QImage copie = gdi_.bmCapEcran;

  // During a transition.
  gdi_.captureDispo = false;
  gdi_.translationEnCours = true;
  gdi_.dessinEffacementEcran();
  gdi_.captureEcran();
  EXPECT_FALSE(gdi_.captureDispo);
  EXPECT_EQ(gdi_.bmCapEcran, copie);
  gdi_.translationEnCours = false;

  // Without a view: no empty copy is offered as a capture.
  gdi_.gl.XqOpenGL1 = nullptr;
  gdi_.captureEcran();
  EXPECT_FALSE(gdi_.captureDispo);
  EXPECT_EQ(gdi_.bmCapEcran, copie);
}

}  // namespace
