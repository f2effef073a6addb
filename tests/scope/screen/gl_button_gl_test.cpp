// The 3-D button list: quad counts through feedback mode, rebuilds and options.
#include <cmath>

#include "scope/screen/gl_button.h"
#include "tests/scope/screen/gl_scene_test_support.h"

namespace {

using gl_test::Feedback;
using gl_test::Primitive;

class GLBouton : public gl_test::Scene {
 protected:
  void SetUp() override {
    Prepare(4, 4, 50);
    // Look at the button from +x (its normals point toward +x), no culling, no lighting.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(10, 0, 0, 0, 0, 0, 0, 0, 1);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
  }
  // Quads drawn by the button's list (each quad as a polygon of 4 or two triangles).
  static int Quads(const TBouton1& b) {
    int triangles = 0;
    for (const Primitive& p : Feedback([&] { b.dessine(); }))
      if (p.type == GL_POLYGON_TOKEN) triangles += static_cast<int>(p.sommets.size()) - 2;
    return triangles / 2;
  }
};

struct CasBouton {
  const char* nom;
  int option, nb, quads;
};
class GLBoutonQuads : public GLBouton, public ::testing::WithParamInterface<CasBouton> {};

TEST_P(GLBoutonQuads, QuadCountOfTheOption) {
  const CasBouton& c = GetParam();
  TBouton1 b(3, 2, 0.3, 0, 5, 0, c.nb, c.option);
  ASSERT_NE(b.GLLBouton001, 0);
  EXPECT_EQ(Quads(b), c.quads);
  EXPECT_EQ(b.ep1, 0.3);  // the relief given at creation has no effect
}

INSTANTIATE_TEST_SUITE_P(Options, GLBoutonQuads,
                         ::testing::Values(CasBouton{"rounded_nb4", 1, 4, 4 * 13 * 4 + 4 * 13 + 1},
                                           CasBouton{"rounded_nb0", 1, 0, 4 * 13 + 1},
                                           CasBouton{"cosine_nb4", 2, 4, 4 * 26 * 4 + 4 * 26 + 1},
                                           CasBouton{"cosine_nb0", 2, 0, 4 * 26 + 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(GLBouton, RebuildDeletesThePreviousListAndOtherOptionsBuildNothing) {
  TBouton1 b(3, 2, 0.3, 0, 0, 0, 4, 1);
  const int premiere = b.GLLBouton001;
  b.setOption(2);
  EXPECT_NE(b.GLLBouton001, 0);
  EXPECT_NE(b.GLLBouton001, premiere);
  EXPECT_FALSE(glIsList(static_cast<GLuint>(premiere)));
  EXPECT_EQ(Quads(b), 4 * 26 * 4 + 4 * 26 + 1);
  const int seconde = b.GLLBouton001;
  b.setOption(3);
  EXPECT_EQ(b.option, 3);
  EXPECT_EQ(b.GLLBouton001, seconde);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(seconde)));
  EXPECT_EQ(Quads(b), 4 * 26 * 4 + 4 * 26 + 1);
}

TEST_F(GLBouton, FaceAndBorderGeometry) {
  TBouton1 b(3, 2, 0.3, 0, 0, 0, 4, 1);
  // The flat face is the last quad: at x = a, spanning the inner rectangle.
  const auto prims = Feedback([&] { b.dessine(); });
  ASSERT_FALSE(prims.empty());
  float yMin = 100, yMax = -100, zMin = 100, zMax = -100;
  for (const Primitive& p : prims)
    for (const auto& s : p.sommets) {
      const float y = s[0] / 50 - 2, z = s[1] / 50 - 2;  // seen from +x: y grows to the right
      yMin = std::min(yMin, y);
      yMax = std::max(yMax, y);
      zMin = std::min(zMin, z);
      zMax = std::max(zMax, z);
    }
  // The border reaches the full width and height of the button.
  EXPECT_NEAR(yMin, -1.5f, 1e-3);
  EXPECT_NEAR(yMax, 1.5f, 1e-3);
  EXPECT_NEAR(zMin, -1.0f, 1e-3);
  EXPECT_NEAR(zMax, 1.0f, 1e-3);
}

}  // namespace
