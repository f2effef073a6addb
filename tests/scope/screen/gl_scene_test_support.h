#pragma once
// Helpers of the OpenGL screen tests: a context on a hidden window, an orthographic scene
// looking at the screen from the viewer's side (y to the left, z up), feedback capture of what a
// display list draws, and the read-back image.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "scope/screen/gl_manager.h"
#include "tests/support/qt_test_app.h"

namespace gl_test {

// One primitive of the feedback buffer with its vertices in window coordinates.
struct Primitive {
  GLenum type;  // GL_LINE_TOKEN, GL_POLYGON_TOKEN, GL_BITMAP_TOKEN, ...
  std::vector<std::array<float, 3>> sommets;
};

// Runs f in feedback mode (GL_3D) and returns the primitives. The buffer (4 MiB) is the test
// process's own, kept from one call to the next: the feedback writes only what it returns.
inline std::vector<Primitive> Feedback(const std::function<void()>& f) {
  static std::vector<GLfloat> tampon(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(tampon.size()), GL_3D, tampon.data());
  glRenderMode(GL_FEEDBACK);
  f();
  const GLint n = glRenderMode(GL_RENDER);
  EXPECT_GE(n, 0) << "feedback buffer overflow";
  std::vector<Primitive> prims;
  auto sommet = [&](GLint& i) {
    std::array<float, 3> s{tampon[i], tampon[i + 1], tampon[i + 2]};
    i += 3;
    return s;
  };
  for (GLint i = 0; i < n;) {
    const auto token = static_cast<GLenum>(tampon[i++]);
    Primitive p{token, {}};
    int nb = 0;
    switch (token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        nb = 1;
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        p.type = GL_LINE_TOKEN;
        nb = 2;
        break;
      case GL_POLYGON_TOKEN:
        nb = static_cast<int>(tampon[i++]);
        break;
      case GL_PASS_THROUGH_TOKEN:
        ++i;
        continue;
      default:
        ADD_FAILURE() << "unknown token " << token;
        return prims;
    }
    for (int k = 0; k < nb; ++k) p.sommets.push_back(sommet(i));
    prims.push_back(p);
  }
  return prims;
}

inline int Compte(const std::vector<Primitive>& prims, GLenum type) {
  int n = 0;
  for (const auto& p : prims) n += p.type == type;
  return n;
}

// The material that the context holds now (front faces), read back: what is drawn next is
// drawn in it. Checks that its emission and specular colours are those of `attendu` (ambient and
// diffuse follow the tracked colour under colour-material tracking).
inline void AttendMateriauCourant(const TMateriau& attendu) {
  std::array<GLfloat, 4> emission{}, speculaire{};
  glGetMaterialfv(GL_FRONT, GL_EMISSION, emission.data());
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, speculaire.data());
  const auto composantes = [](const TCouleur& c) { return std::array<GLfloat, 4>{c.r, c.v, c.b, c.a}; };
  const std::array<GLfloat, 4> emissionAttendue = composantes(attendu.ClEmission);
  const std::array<GLfloat, 4> speculaireAttendue = composantes(attendu.ClSpeculaire);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(emission[i], emissionAttendue[i]) << "emission, component " << i;
    EXPECT_FLOAT_EQ(speculaire[i], speculaireAttendue[i]) << "specular, component " << i;
  }
}

// A context on a hidden window and an orthographic view of `unitesY` by `unitesZ` scene units
// at `ppu` pixels per unit, centred on the origin, eye at x = -10 looking toward +x.
class Scene : public ::testing::Test {
 protected:
  void Prepare(float unitesY, float unitesZ, float ppu) {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    // Mesa renders on the test's own thread: no rasteriser threads are left running when the
    // leak checker stops the process at exit.
    setenv("LP_NUM_THREADS", "0", 0);
    testing_support::qtApp();
    uy_ = unitesY;
    uz_ = unitesZ;
    ppu_ = ppu;
    larPx_ = static_cast<int>(unitesY * ppu);
    hauPx_ = static_cast<int>(unitesZ * ppu);
    fenetre_ = std::make_unique<QWindow>();
    fenetre_->resize(larPx_, hauPx_);
    gl_ = std::make_unique<TTXqOpenGL1>(fenetre_.get(), false);
    ASSERT_NE(gl_->vues[0]->RCE, nullptr) << "no OpenGL context";
    gl_->prepareVue(0, 0, 0, larPx_, hauPx_, 30.0f, 1.0f, 30.0f);
    gl_->activeVue(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-uy_ / 2, uy_ / 2, -uz_ / 2, uz_ / 2, kProche, kLoin);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-10, 0, 0, 0, 0, 0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
  }
  void TearDown() override {
    for (GLuint l : listes_) glDeleteLists(l, 1);
    gl_.reset();
  }

  int NouvelleListe() {
    const GLuint l = glGenLists(1);
    listes_.push_back(l);
    return static_cast<int>(l);
  }

  void Efface(float r = 1, float v = 0, float b = 1) {
    glClearColor(r, v, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  QImage Image() {
    glFinish();
    QImage image;
    gl_->VueDansBMP(image);
    return image.convertToFormat(QImage::Format_RGB32);
  }

  // Scene (y, z) of a window position of the feedback buffer, and the scene depth x.
  float SceneY(const std::array<float, 3>& s) const { return uy_ / 2 - s[0] / ppu_; }
  float SceneZ(const std::array<float, 3>& s) const { return s[1] / ppu_ - uz_ / 2; }
  static float SceneX(const std::array<float, 3>& s) {
    return kProche + s[2] * (kLoin - kProche) - 10;
  }
  // Image pixel of a scene point.
  int Colonne(float y) const { return static_cast<int>((uy_ / 2 - y) * ppu_); }
  int Rangee(float z) const { return static_cast<int>((uz_ / 2 - z) * ppu_); }

  static constexpr float kProche = 1, kLoin = 30;
  float uy_ = 0, uz_ = 0, ppu_ = 0;
  int larPx_ = 0, hauPx_ = 0;
  std::unique_ptr<QWindow> fenetre_;
  std::unique_ptr<TTXqOpenGL1> gl_;
  std::vector<GLuint> listes_;
};

}  // namespace gl_test
