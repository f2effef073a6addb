// The display lists of the screen's frame, background and sweep/XY grid, in a real context.
#include <QDir>
#include <QPainter>
#include <cmath>

#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/screen/screen_test_support.h"

namespace {

using gl_test::Compte;
using gl_test::Feedback;
using gl_test::Primitive;

class GLListesEcran : public gl_test::Scene {
 protected:
  // A print-style screen of nbV by nbH divisions, seen whole with its contour.
  void Ecran(int nbV, int nbH) {
    e_.dimensionnementOX(nbV, nbH, 40.0f, 40.0f);
    Prepare(static_cast<float>(nbH) + 8, static_cast<float>(nbV) + 8, 40);
    e_.GLLCadre = NouvelleListe();
    e_.GLLFondEcranBalXY = NouvelleListe();
    e_.GLLQuadBalXY = NouvelleListe();
  }
  TEcranOscillo e_;
};

TEST_F(GLListesEcran, ListsAreCompiledNotExecuted) {
  Ecran(8, 10);
  const auto pendant = Feedback([&] {
    e_.GenListCadre();
    e_.GenListFondEcranBalXY();
    e_.GenListQuadBalXY();
  });
  EXPECT_TRUE(pendant.empty());
  GLint ouverte = -1;
  glGetIntegerv(GL_LIST_INDEX, &ouverte);
  EXPECT_EQ(ouverte, 0);  // every list is closed
  const auto apres = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadBalXY)); });
  EXPECT_FALSE(apres.empty());
}

TEST_F(GLListesEcran, TenByEightGridHasItsLinesAndTicksAtDepthThree) {
  Ecran(8, 10);
  e_.GenListQuadBalXY();
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadBalXY)); });
  ASSERT_EQ(Compte(prims, GL_LINE_TOKEN), 11 + 9 + 51 + 41);
  int verticales = 0, horizontales = 0, ticksH = 0, ticksV = 0;
  for (const Primitive& p : prims) {
    const float y1 = SceneY(p.sommets[0]), z1 = SceneZ(p.sommets[0]);
    const float y2 = SceneY(p.sommets[1]), z2 = SceneZ(p.sommets[1]);
    EXPECT_NEAR(SceneX(p.sommets[0]), 3, 1e-3);
    EXPECT_NEAR(SceneX(p.sommets[1]), 3, 1e-3);
    if (std::abs(y1 - y2) < 1e-3 && std::abs(std::abs(z1 - z2) - 8) < 1e-3) ++verticales;
    if (std::abs(z1 - z2) < 1e-3 && std::abs(std::abs(y1 - y2) - 10) < 1e-3) ++horizontales;
    if (std::abs(y1 - y2) < 1e-3 && std::abs(z1 - 0.1f) < 1e-3 && std::abs(z2 + 0.1f) < 1e-3)
      ++ticksH;
    if (std::abs(z1 - z2) < 1e-3 && std::abs(y1 - 0.1f) < 1e-3 && std::abs(y2 + 0.1f) < 1e-3)
      ++ticksV;
  }
  EXPECT_EQ(verticales, 11);
  EXPECT_EQ(horizontales, 9);
  EXPECT_EQ(ticksH, 51);
  EXPECT_EQ(ticksV, 41);
  // The last normal, width and smoothing the list leaves behind.
  GLfloat n[4], largeur = 0;
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_EQ(n[0], -1.0f);
  EXPECT_EQ(n[1], 0.0f);
  EXPECT_EQ(n[2], 0.0f);
  glGetFloatv(GL_LINE_WIDTH, &largeur);
  EXPECT_FLOAT_EQ(largeur, 0.7f);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(GLListesEcran, OddDivisionsDrawWholeUnitsOnly) {
  Ecran(7, 9);
  e_.GenListQuadBalXY();
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadBalXY)); });
  // 9 vertical lines at -4..4 and 7 horizontal ones at -3..3, each 8 resp. 6 units long.
  float yMax = 0, zMax = 0;
  int longues = 0;
  for (const Primitive& p : prims) {
    const float dy = std::abs(SceneY(p.sommets[0]) - SceneY(p.sommets[1]));
    const float dz = std::abs(SceneZ(p.sommets[0]) - SceneZ(p.sommets[1]));
    if (dy > 1 || dz > 1) {
      ++longues;
      yMax = std::max({yMax, std::abs(SceneY(p.sommets[0])), std::abs(SceneY(p.sommets[1]))});
      zMax = std::max({zMax, std::abs(SceneZ(p.sommets[0])), std::abs(SceneZ(p.sommets[1]))});
    }
  }
  EXPECT_EQ(longues, 9 + 7);
  EXPECT_NEAR(yMax, 4, 1e-3);
  EXPECT_NEAR(zMax, 3, 1e-3);
  EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), 9 + 7 + 41 + 31);
}

TEST_F(GLListesEcran, FrameStripsAndThreeContourQuads) {
  Ecran(8, 10);
  e_.GenListCadre();
  glDisable(GL_CULL_FACE);
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLCadre)); });
  // Four strips of three quads and three contour quads, as polygons of 4 or as pairs of
  // triangles.
  int aire = 0;
  for (const Primitive& p : prims) {
    ASSERT_EQ(p.type, GLenum(GL_POLYGON_TOKEN));
    aire += static_cast<int>(p.sommets.size()) - 2;  // triangles in the polygon
  }
  EXPECT_EQ(aire, 2 * (4 * 3 + 3));
  int contour = 0;
  float yMin = 100, yMax = -100;
  for (const Primitive& p : prims) {
    if (std::abs(SceneX(p.sommets[0]) + 3.5f) > 1e-3) continue;
    ++contour;
    for (const auto& s : p.sommets) {
      yMin = std::min(yMin, SceneY(s));
      yMax = std::max(yMax, SceneY(s));
    }
  }
  EXPECT_GE(contour, 3);
  // 3 units right of the right corners; toward the left no further than the top-left corner
  // plus 3 (the top and bottom bands), with no band along the left edge.
  EXPECT_NEAR(yMin, e_.coinsBords[0].y - 3, 1e-3);
  EXPECT_NEAR(yMax, e_.coinsBords[4].y + 3, 1e-3);
}

TEST_F(GLListesEcran, EmptySweepScreenReadBack) {
  Ecran(8, 10);
  e_.GenListCadre();
  e_.GenListFondEcranBalXY();
  e_.GenListQuadBalXY();
  Efface();
  glCallList(static_cast<GLuint>(e_.GLLFondEcranBalXY));
  glCallList(static_cast<GLuint>(e_.GLLQuadBalXY));
  glCallList(static_cast<GLuint>(e_.GLLCadre));
  const QImage gl = Image();
  ASSERT_EQ(gl.size(), QSize(larPx_, hauPx_));

  // Side by side with the GDI drawing of the same screen at the same size.
  QImage gdi(larPx_, hauPx_, QImage::Format_RGB32);
  gdi.fill(Qt::magenta);
  {
    TEcranOscillo g;
    g.optionCL = 2;
    g.dimensionnementOX(800, 600, 1, 1);
    g.setModeGeneralE(mgBalayage);
    g.dimensionnementOX(8, 10, 40.0f, 40.0f);
    g.posXO = (larPx_ - g.larTO) / 2;
    g.posYO = (hauPx_ - g.hauTO) / 2;
    platform::TCanvas c(&gdi);
    g.dessineBaseBal(c, PresetEcran(g), false);
  }
  QImage cote(2 * larPx_, hauPx_, QImage::Format_RGB32);
  {
    QPainter p(&cote);
    p.drawImage(0, 0, gl);
    p.drawImage(larPx_, 0, gdi);
  }
  ASSERT_TRUE(cote.save(ecran_test::DossierCaptures() + QStringLiteral("/gl_sweep_vs_gdi.png")));

  const QRgb fond = gl.pixel(Colonne(0.5f), Rangee(0.5f)) & 0xFFFFFF;
  // The background: the blue screen colour dominates.
  EXPECT_GT(qBlue(fond), qRed(fond) + 40);
  // A division line (y = 2) is lighter than the background next to it.
  const QRgb ligne = gl.pixel(Colonne(2.0f), Rangee(1.5f));
  EXPECT_GT(qRed(ligne), qRed(fond) + 20);
  // The bezel is grey, the contour to its right black; nothing left of the left bezel edge.
  const float bord = e_.eBordGL;
  const QRgb bezel = gl.pixel(Colonne(-5 - bord / 2), Rangee(0));
  EXPECT_GT(qGreen(bezel), 40);
  EXPECT_NEAR(qRed(bezel), qBlue(bezel), 10);
  EXPECT_EQ(gl.pixel(Colonne(-5 - bord - 1), Rangee(0)) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(gl.pixel(Colonne(5 + bord + 1), Rangee(0)) & 0xFFFFFF, 0xFF00FFu);
  EXPECT_EQ(gl.pixel(Colonne(0), Rangee(4 + bord + 1)) & 0xFFFFFF, 0x000000u);
}

}  // namespace
