/*
 * Checks the small records that the OpenGL drawing code fills (colours, materials, vertices, light
 * sources) and the geometry of a view, all without a window or context. The record tests call a
 * builder and compare fields, mostly for exact equality because values are copied or limited, not
 * computed. The view tests give prepareVue some of the sizes and angles and check the ones it
 * derives. The last test replaces the process-wide message handler to see what a view without a
 * window reports, and puts the former one back.
 */
#include "scope/screen/gl_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "scope/screen/gl_light.h"
#include "scope/screen/gl_view.h"
#include "tests/support/case_printers.h"

namespace {

struct CasCouleur {
  float r, v, b, a;
  TCouleur attendu;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasCouleur; otherwise a failing case is printed as raw bytes.
void PrintTo(const CasCouleur& c, std::ostream* os) {
  testing_support::PrintFields(os, "r", c.r, "v", c.v, "b", c.b, "a", c.a, "attendu", c.attendu);
}

class CouleurRVBATest : public ::testing::TestWithParam<CasCouleur> {};

TEST_P(CouleurRVBATest, LimitsEachComponentToZeroOne) {
  const CasCouleur& c = GetParam();
  const TCouleur obtenu = CouleurRVBA(c.r, c.v, c.b, c.a);
  EXPECT_EQ(obtenu.r, c.attendu.r);
  EXPECT_EQ(obtenu.v, c.attendu.v);
  EXPECT_EQ(obtenu.b, c.attendu.b);
  EXPECT_EQ(obtenu.a, c.attendu.a);
}

const float kValeurNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Values outside the range go to the nearest limit: 1.5 to 1, -0.2 to 0. NaN must give 1; as it
// compares false with every number, changing the order of the comparisons in the limiter could
// change that result.
INSTANTIATE_TEST_SUITE_P(Cas, CouleurRVBATest,
                         ::testing::Values(CasCouleur{1.5f, -0.2f, 0.3f, 2.0f, {1, 0, 0.3f, 1}},
                                           CasCouleur{0, 1, 0.5f, 0.25f, {0, 1, 0.5f, 0.25f}},
                                           CasCouleur{kValeurNaN, kInf, -kInf, kValeurNaN, {1, 1, 0, 1}}));

TEST(CouleurDepuisTColor, TakesRedGreenBlueFromTheLowBytes) {
  // The top byte 0x02 must not reach any component, and alpha is 1. The low byte 0x99 = 153 gives
  // red 153 / 255 = 0.6.
  const TCouleur c = CouleurDepuisTColor(0x02336699);  // blue 0x33, green 0x66, red 0x99
  EXPECT_FLOAT_EQ(c.r, 153.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.v, 102.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 51.0f / 255.0f);
  EXPECT_EQ(c.a, 1.0f);
  const TCouleur d = CouleurDepuisTColorAlpha(platform::clRed, 0.4f);
  EXPECT_EQ(d.r, 1.0f);
  EXPECT_EQ(d.v, 0.0f);
  EXPECT_EQ(d.b, 0.0f);
  EXPECT_EQ(d.a, 0.4f);
}

TEST(InitCouleur, IsOpaque) {
  for (const TCouleur& c : {InitCouleur(0.1f, 0.2f, 0.3f), InitCouleurOpaque(0.1f, 0.2f, 0.3f)}) {
    EXPECT_EQ(c.r, 0.1f);
    EXPECT_EQ(c.v, 0.2f);
    EXPECT_EQ(c.b, 0.3f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST(InitMateriau, SetsTheFourColoursAndShininessOnly) {
  // Each colour has a different non-zero component, so two swapped arguments would show.
  const TMateriau m =
      InitMateriau({0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1}, 64, {0.4f, 0.4f, 0.4f, 0.5f});
  EXPECT_EQ(m.ClAmbiante.r, 0.1f);
  EXPECT_EQ(m.ClDiffuse.v, 0.2f);
  EXPECT_EQ(m.ClSpeculaire.b, 0.3f);
  EXPECT_EQ(m.Brillance, 64);
  EXPECT_EQ(m.ClEmission.a, 0.5f);
  EXPECT_TRUE(m.nom.isEmpty());
  EXPECT_EQ(m.Illum, 0);
  EXPECT_EQ(m.IDTexture_, 0u);
}

TEST(InitParametresRectGL, SetsPositionNormalsAndFurtherValues) {
  TParametresRectGL s;
  const float negZero = -0.0f;
  InitParametresRectGL(s, 1.5f, -2, 3, 1, -1, 0, negZero);
  EXPECT_EQ(s.x, 1.5);
  EXPECT_EQ(s.y, -2.0);
  EXPECT_EQ(s.z, 3.0);
  EXPECT_EQ(s.w, 1.0);
  EXPECT_EQ(s.nx, -1.0f);
  // EXPECT_EQ would not do here, since -0.0f == 0.0f; only the sign bit tells them apart.
  EXPECT_TRUE(std::signbit(s.nz));  // copied bit for bit
  EXPECT_EQ(s.mx, 0.0f);
  InitParametresRectGLComplet(s, 0, 0, 0, 1, 0, 1, 0, 0.5f, 0.25f, 0.125f);
  EXPECT_EQ(s.ny, 1.0f);
  EXPECT_EQ(s.mx, 0.5f);
  EXPECT_EQ(s.my, 0.25f);
  EXPECT_EQ(s.mz, 0.125f);
  // Changes p and q only: mz still holds the 0.125 of the call before.
  MAJParametresRectGL(s, 0.75f, 2);
  EXPECT_EQ(s.p, 0.75);
  EXPECT_EQ(s.q, 2.0);
  EXPECT_EQ(s.mz, 0.125f);
}

TEST(TSourceLumiere, ConstructorStoresTheDefaults) {
  const TSourceLumiere l(GL_LIGHT3);
  EXPECT_EQ(l.NumSource, static_cast<GLenum>(GL_LIGHT3));
  EXPECT_EQ(l.clAmbiante.a, 1.0f);
  EXPECT_EQ(l.clAmbiante.r, 0.0f);
  EXPECT_EQ(l.clDiffuse.v, 0.4f);
  EXPECT_EQ(l.clSpeculaire.v, 1.0f);
  EXPECT_EQ(l.clSpeculaire.r, 0.0f);
  EXPECT_EQ(l.SpotDirection.vx, 1.0f);
  EXPECT_EQ(l.SpotDirection.vw, 1.0f);
  EXPECT_EQ(l.SpotExponent, 128);
  EXPECT_EQ(l.SpotCutoff, 4);
  // Factors 1, 0, 0 give an attenuation of 1 / (1 + 0 + 0), so the light does not fade with
  // distance.
  EXPECT_EQ(l.ConstAtt, 1);
  EXPECT_EQ(l.LinearAtt, 0);
  EXPECT_EQ(l.QuadraticAtt, 0);
  EXPECT_TRUE(l.ALInfini);
}

// View geometry: no context is needed to prepare a view.
class PrepareVueTest : public ::testing::Test {
 protected:
  TVue vue{nullptr, false};
};

// tan(20°) · 4/3 = tan(25.887°): a 40° angle across 300 pixels is 51.774° across 400.
constexpr float kAngle40Sur400 = 51.7740f;

TEST_F(PrepareVueTest, FromTheVerticalAngle) {
  // The forms of prepareVue called in these tests all take seven arguments, so the argument types
  // choose between them: an int 300 in fourth place is a height, a 40.0f there is an angle.
  // Dropping an "f" can select another form.
  vue.prepareVue(5, 6, 400, 300, 40.0f, 1.0f, 100.0f);
  EXPECT_EQ(vue.xV, 5);
  EXPECT_EQ(vue.yV, 6);
  EXPECT_EQ(vue.typeVue, 0);
  EXPECT_EQ(vue.angleVueVert, 40.0f);
  EXPECT_NEAR(vue.angleVueHor, kAngle40Sur400, 1e-3);
  EXPECT_EQ(vue.clipping1, 1.0f);
  EXPECT_EQ(vue.clipping2, 100.0f);
}

TEST_F(PrepareVueTest, FromBothAnglesTheHeightFollows) {
  vue.prepareVue(0, 0, 400, 40.0f, kAngle40Sur400, 2.0f, 50.0f);
  // The height is 400 * tan(20°) / tan(25.887°) = 300. Equal angles, as below, give a square view.
  EXPECT_EQ(vue.hauVue, 300);
  EXPECT_EQ(vue.larVue, 400);
  EXPECT_EQ(vue.typeVue, 0);
  vue.prepareVue(0, 0, 400, 60.0f, 60.0f, 2.0f, 50.0f);
  EXPECT_EQ(vue.hauVue, 400);
}

struct CasAngleMin {
  int lar, hau;
  float vertAttendu, horAttendu;
};

void PrintTo(const CasAngleMin& c, std::ostream* os) {
  testing_support::PrintFields(os, "lar", c.lar, "hau", c.hau, "vertAttendu", c.vertAttendu,
                               "horAttendu", c.horAttendu);
}

class PrepareVueAngleMinTest : public ::testing::TestWithParam<CasAngleMin> {};

// The given angle goes to the shorter side and the other is derived: 300 by 400 gets 40° across
// and 51.774° up. A square view has 40° both ways.
TEST_P(PrepareVueAngleMinTest, TheSmallerAngleIsAngleMin) {
  const CasAngleMin& c = GetParam();
  TVue vue(nullptr, false);
  vue.prepareVue(40.0f, 0, 0, c.lar, c.hau, 1.0f, 10.0f);
  EXPECT_EQ(vue.typeVue, 0);
  EXPECT_NEAR(vue.angleVueVert, c.vertAttendu, 1e-3);
  EXPECT_NEAR(vue.angleVueHor, c.horAttendu, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, PrepareVueAngleMinTest,
                         ::testing::Values(CasAngleMin{400, 300, 40.0f, kAngle40Sur400},
                                           CasAngleMin{300, 400, kAngle40Sur400, 40.0f},
                                           CasAngleMin{200, 200, 40.0f, 40.0f}));

TEST_F(PrepareVueTest, OrthographicKeepsWidthInSceneUnits) {
  vue.prepareVueOrtho(1, 2, 400, 12.5f, 40.0f, kAngle40Sur400, 0.5f, 20.0f);
  EXPECT_EQ(vue.typeVue, 1);
  // The width is also given in scene units, 12.5, and kept apart from the 400 pixels. The height
  // in pixels still follows from the two angles.
  EXPECT_EQ(vue.larVueR, 12.5f);
  EXPECT_EQ(vue.hauVue, 300);
  EXPECT_EQ(vue.angleVueVert, 40.0f);
  EXPECT_EQ(vue.clipping2, 20.0f);
}

TEST(TVue, WithoutAWindowHasNoContextAndSaysSoWhenAsked) {
  QStringList recus;
  // The handler holds a reference to the local recus, so the former one must be restored before
  // this test returns.
  const AfficheurMessageGL ancien =
      DefinitAfficheurMessageGL([&](const QString& texte) { recus << texte; });
  {
    TVue silencieuse(nullptr, false);
    EXPECT_EQ(silencieuse.RCE, nullptr);
    EXPECT_TRUE(recus.isEmpty());
    TVue bavarde(nullptr, true);
    EXPECT_EQ(bavarde.RCE, nullptr);
    bavarde.activeVue();  // nothing without a context
    bavarde.activeVue1();
  }
  // Restored ahead of the ASSERT, which would leave the test at once on failure.
  DefinitAfficheurMessageGL(ancien);
  // Exactly one message: the silent view adds none, and neither do the two activations without a
  // context.
  ASSERT_EQ(recus.size(), 1);
  EXPECT_EQ(recus[0], kMessageFormatNonSupporte);
}

}  // namespace
