#pragma once
// A scope scene on a real OpenGL context (xcb platform, under xvfb): the small screen of the
// display fixture with two channels at 1 V/div, the scene set up on a hidden window, feedback
// capture of what lists draw and the read-back image.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "display_fixture.h"
#include "scope/display/gl_scene.h"
#include "tests/scope/screen/gl_scene_test_support.h"

namespace gl_scene_test {

using gl_test::Compte;
using gl_test::Feedback;
using gl_test::Primitive;

struct PlateformeGL {
  PlateformeGL() {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);  // Mesa renders on the test's thread
  }
};

inline constexpr platform::TColor kCouleurs[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF};

class SceneFixture : public PlateformeGL, public display_test::EcranFixture, public testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 4; ++c) {
      const auto i = static_cast<std::size_t>(c);
      canaux.sensX[i] = 1;
      canaux.coDecalSens[i] = 1;
      canaux.posVertX[i] = 0;
      canaux.clsV[i] = kCouleurs[c];
      canaux.CnxDansVM[i] = -1;
      canaux.sensSpec[i] = 1;
      canaux.zoomOSpec[i] = 1;
      canaux.normesCSpec[i] = 1;
    }
    canaux.CnxActifsBalXY = {0, 1, -1, -1};
    canaux.nbCnxActifsBalXY = 2;
    canaux.CnxDansVM[0] = 0;
    canaux.CnxDansVM[1] = 1;
    canaux.CanalAbsPhys = 0;
    affichage.etat.canalSynchro = 0;
    affichage.curseurs.curseursVisibles = false;
    fenetre = std::make_unique<QWindow>();
    fenetre->resize(kLar, kHau);
  }
  void TearDown() override {
    scene.reset();
    fenetre.reset();
  }

  // The scene set up for the window's size; false without a context.
  bool Prepare(bool unite = false) {
    scene = std::make_unique<TSceneGLOscillo>(ecran, dm, affichage, canaux);
    scene->centraleInstallee = unite;
    scene->dOeilX = 20 * affichage.etat.coDiv;
    scene->prepareOpenGL(fenetre.get(), kLar, kHau);
    return scene->TXqOpenGL1 != nullptr;
  }

  // What the lists draw, seen by the screen's own view from the screen's eye.
  std::vector<Primitive> Listes(const std::vector<unsigned>& listes) {
    Regarde();
    return Feedback([&] {
      for (unsigned l : listes) glCallList(l);
    });
  }
  std::vector<Primitive> Liste(unsigned l) { return Listes({l}); }
  void Regarde() {
    scene->activeVueEcran();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-scene->dOeilX, 0, 0, 0, 0, 0, 0, 0, 1);
  }

  // Scene (y, z) of a window position of the feedback buffer.
  float SceneY(const std::array<float, 3>& s) const {
    return ecran.larTGL / 2 - (s[0] - static_cast<float>(ecran.xglVue)) / scene->echAAA;
  }
  float SceneZ(const std::array<float, 3>& s) const {
    return (s[1] - static_cast<float>(ecran.yglVue)) / scene->echAAA - ecran.hauTGL / 2;
  }

  QImage Image() {
    glFinish();
    QImage image;
    scene->TXqOpenGL1->VueDansBMP(image);
    return image.convertToFormat(QImage::Format_RGB32);
  }

  static constexpr int kLar = 420, kHau = 344;
  TEtatCanauxOscillo canaux;
  std::unique_ptr<QWindow> fenetre;
  std::unique_ptr<TSceneGLOscillo> scene;
};

}  // namespace gl_scene_test
