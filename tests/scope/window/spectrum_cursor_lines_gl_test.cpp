// The spectrum's amplitude cursors on the OpenGL screen of the real window over the simulated
// QL7: their lines, as the scene's lists draw them, go with the grid channel's position.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "scope/display/gl_scene.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_window.h"
#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace spectrum_cursor_lines_gl_test {

class LignesCurseursSpectreGL : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetreOscilloTest::SetUp();
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  // The heights in the scene of the points that a cursor's list draws, seen by the screen's own
  // view from the screen's eye.
  static std::vector<float> Hauteurs(TFicheOscillo_QL7_001& f, TSceneGLOscillo& s, unsigned liste) {
    s.activeVueEcran();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-s.dOeilX, 0, 0, 0, 0, 0, 0, 0, 1);
    const auto prims = gl_test::Feedback([&] { glCallList(liste); });
    std::vector<float> z;
    const TEcranOscillo& e = *f.EcranO;
    for (const gl_test::Primitive& p : prims)
      if (p.type == GL_LINE_TOKEN)
        for (const auto& sommet : p.sommets)
          z.push_back((sommet[1] - static_cast<float>(e.yglVue)) / s.echAAA - e.hauTGL / 2);
    return z;
  }
  // Every point of the list within a hundredth of a division of the height.
  static void SurLaHauteur(const std::vector<float>& z, float hauteur, const char* curseur) {
    ASSERT_FALSE(z.empty()) << curseur << ": no line drawn";
    for (float v : z) EXPECT_NEAR(v, hauteur, 0.02f) << curseur;
  }
};

// The spectrum of EA0 and EA1 (EA0 the grid channel), stopped, the cursors shown on one and two
// divisions of EA0. EA0 one division up: the cursors' heights go up with it, and their lines are
// drawn there (they were compiled again for the vertical cursors, and stayed where they were).
TEST_F(LignesCurseursSpectreGL, TheAmplitudeCursorLinesGoWithTheGridChannel) {
  barre.registre.modeGL = true;
  TFicheOscillo_QL7_001& f = Cree();
  f.DimensionnementGeneral(true);
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(PrepareOpenGLFenetre(f)) << "no OpenGL screen";
  MontreEcranGL(f);
  TSceneGLOscillo* s = SceneGLFenetre(f);
  ASSERT_NE(s, nullptr);
  Clic(f, f.SBModePermanent, false);
  f.setModeGeneral(mgSpectre, false);
  Clic(f, f.SBVoiesActives[1], true);
  f.setCurseursVisibles(true, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_EQ(f.CanalQuadrilleeSpectrePhys, 0);
  const float division = f.sensSpec[0] / f.zoomOSpec[0];
  f.UMaxOY = 2 * division;
  f.UMinOY = division;
  f.MAJCurseurs(1);
  const float haut = f.zCurHMaxGL[2], bas = f.zCurHMinGL[2];
  SurLaHauteur(Hauteurs(f, *s, s->GLLCurHMax), haut, "upper cursor");
  SurLaHauteur(Hauteurs(f, *s, s->GLLCurHMin), bas, "lower cursor");

  f.changePositionVert(0, -20);
  ASSERT_GT(f.zCurHMaxGL[2], haut + 0.5f) << "the upper cursor did not go up";
  ASSERT_GT(f.zCurHMinGL[2], bas + 0.5f) << "the lower cursor did not go up";
  SurLaHauteur(Hauteurs(f, *s, s->GLLCurHMax), f.zCurHMaxGL[2], "upper cursor");
  SurLaHauteur(Hauteurs(f, *s, s->GLLCurHMin), f.zCurHMinGL[2], "lower cursor");
}

}  // namespace spectrum_cursor_lines_gl_test
