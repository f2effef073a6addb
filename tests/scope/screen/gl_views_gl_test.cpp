// Views, lights and materials in a real OpenGL context (xcb platform, under xvfb).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "scope/screen/gl_font.h"
#include "scope/screen/gl_manager.h"
#include "tests/support/qt_test_app.h"

namespace {

// Exercises views, lights, materials and fonts against a live OpenGL context by reading the
// driver's state or the drawn pixels back. SetUp creates a window and a manager whose view 0 owns
// a current context; tests then size a view with prepareVue or prepareVueOrtho, make it current
// with activeVue, and issue plain OpenGL calls. Messages raised on the way are collected in
// messages_ through a replaced handler, which TearDown puts back. Views must be destroyed before
// the windows they draw on, so tests that add local windows reset gl_ themselves.
class GLViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a value already present in the environment. Both variables are set
    // before the application object exists, because Qt picks its platform plugin when that object
    // is created.
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);  // see gl_scene_test_support.h
    testing_support::qtApp();
    // The handler captures this fixture, so it must not outlive the test; the previous one is kept
    // for TearDown.
    ancien_ = DefinitAfficheurMessageGL([this](const QString& texte) { messages_ << texte; });
    fenetre_ = NouvelleFenetre();
    gl_ = std::make_unique<TTXqOpenGL1>(fenetre_.get(), true);
    ASSERT_NE(gl_->vues[0]->RCE, nullptr) << "no OpenGL context";
  }
  void TearDown() override {
    gl_.reset();
    DefinitAfficheurMessageGL(ancien_);
  }

  static std::unique_ptr<QWindow> NouvelleFenetre() {
    auto fenetre = std::make_unique<QWindow>();
    fenetre->resize(64, 48);
    return fenetre;
  }

  // Drops the alpha byte, so that colours compare as plain 0xRRGGBB.
  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

  // Declared before gl_: members are destroyed in reverse order, so the window outlasts its views
  // even without TearDown.
  std::unique_ptr<QWindow> fenetre_;
  std::unique_ptr<TTXqOpenGL1> gl_;
  QStringList messages_;
  AfficheurMessageGL ancien_;
};

TEST_F(GLViewsTest, CreationMakesOneViewEightLightsAndSwitchesLightZeroOn) {
  EXPECT_TRUE(gl_->disponible);
  EXPECT_EQ(gl_->nbVues, 1);
  // No view counts as active until activeVue is called, although creation already leaves the
  // context of view 0 current.
  EXPECT_EQ(gl_->vueActiveX, -1);
  EXPECT_EQ(gl_->VuePleinEcran, -1);
  EXPECT_EQ(gl_->ACSIZE, 8);
  EXPECT_EQ(gl_->nbSources, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(gl_->SLumieres[i]->NumSource, GLenum(GL_LIGHT0 + i));
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[0]->RCE.get());
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  // Switches off this one light and leaves lighting as a whole enabled.
  gl_->SLumieres[0]->DesActive();
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  // Display lists are real: the context is a compatibility one.
  const GLuint liste = glGenLists(1);
  EXPECT_NE(liste, 0u);
  glDeleteLists(liste, 1);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(GLViewsTest, PerspectiveProjectionFromTheVerticalAngle) {
  gl_->prepareVue(0, 2, 3, 60, 40, 50.0f, 1.0f, 100.0f);
  gl_->activeVue(0);
  EXPECT_EQ(gl_->vueActiveX, 0);
  GLint mode = 0, viewport[4];
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  // activeVue leaves the projection matrix selected, so tests that draw must choose GL_MODELVIEW
  // themselves before placing anything.
  EXPECT_EQ(mode, GL_PROJECTION);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 2);
  EXPECT_EQ(viewport[1], 3);
  EXPECT_EQ(viewport[2], 60);
  EXPECT_EQ(viewport[3], 40);
  GLfloat m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  // Cotangent of half the 50° vertical angle, about 2.1445. The horizontal scale is that divided
  // by the aspect ratio 60 / 40 = 1.5, about 1.4297.
  const double f = 1.0 / std::tan(25.0 * std::numbers::pi / 180.0);
  EXPECT_NEAR(m[5], f, 1e-4);
  EXPECT_NEAR(m[0], f / 1.5, 1e-4);
  // Matrices come back column by column: m[10] is -(far + near) / (far - near) for distances 1 and
  // 100, and m[11] = -1 is what makes the projection a perspective one.
  EXPECT_NEAR(m[10], -101.0 / 99.0, 1e-4);
  EXPECT_NEAR(m[11], -1.0, 1e-6);
}

TEST_F(GLViewsTest, OrthographicProjectionFollowsTheAngleRatio) {
  // tan(20°) / tan(30°): the height of the view is that fraction of its width.
  const double k =
      std::tan(20.0 * std::numbers::pi / 180.0) / std::tan(30.0 * std::numbers::pi / 180.0);
  gl_->prepareVueOrtho(0, 0, 0, 64, 8.0f, 40.0f, 60.0f, 1.0f, 10.0f);
  EXPECT_EQ(gl_->vues[0]->hauVue, 40);  // 64 · 0.6304 rounded
  gl_->activeVue(0);
  GLfloat m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  EXPECT_NEAR(m[0], 2.0 / 8.0, 1e-6);
  // The scale uses the exact ratio, 2 / (8 · 0.6304) = 0.3966. Taking it from the rounded height,
  // 40 / 64 = 0.625, would give 0.4 and fail.
  EXPECT_NEAR(m[5], 2.0 / (8.0 * k), 1e-5);
  EXPECT_NEAR(m[10], -2.0 / 9.0, 1e-6);
  EXPECT_NEAR(m[15], 1.0, 1e-6);
}

TEST_F(GLViewsTest, ViewIntoBitmapIsTopRowFirstWithTrueColours) {
  // A square view 4 scene units wide; the upper half red, the lower half blue.
  gl_->prepareVueOrtho(0, 0, 0, 32, 4.0f, 45.0f, 45.0f, 1.0f, 10.0f);
  gl_->activeVue(0);
  ASSERT_EQ(gl_->vues[0]->hauVue, 32);
  // With lighting on, glColor3f would not set the colour of the rectangle.
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -5);  // between the clipping distances
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glRectf(-2.0f, 0.0f, 2.0f, 2.0f);
  glFinish();
  QImage image;
  gl_->VueDansBMP(image);
  ASSERT_EQ(image.width(), 32);
  ASSERT_EQ(image.height(), 32);
  EXPECT_EQ(image.depth(), 24);
  EXPECT_EQ(Pixel(image, 5, 2), 0xFF0000u);
  // Rows 14 and 18 lie two rows either side of the colour change at row 16. OpenGL counts rows
  // from the bottom, so a missing flip would swap the two colours.
  EXPECT_EQ(Pixel(image, 30, 14), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 5, 29), 0x0000FFu);
  EXPECT_EQ(Pixel(image, 30, 18), 0x0000FFu);
  // The bytes of each pixel are blue, green, red.
  const uchar* ligne = image.constScanLine(29);
  EXPECT_EQ(ligne[0], 0xFF);
  EXPECT_EQ(ligne[2], 0x00);
}

TEST_F(GLViewsTest, NarrowViewportRowsArePadded) {
  // 3 pixels wide: 9 bytes of pixels in rows of 12.
  gl_->prepareVue(0, 1, 1, 3, 2, 40.0f, 1.0f, 10.0f);
  gl_->activeVue(0);
  glEnable(GL_SCISSOR_TEST);
  const QRgb couleurs[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF},   // bottom row
                               {0xFFFF00, 0x00FFFF, 0xFF00FF}};  // top row
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      // glClear ignores the viewport but respects the scissor box, so each clear paints one pixel.
      // The offsets of 1 match the viewport's origin; reading from the window's corner would miss
      // these pixels.
      glScissor(1 + c, 1 + r, 1, 1);
      glClearColor(qRed(couleurs[r][c]) / 255.0f, qGreen(couleurs[r][c]) / 255.0f,
                   qBlue(couleurs[r][c]) / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glPixelStorei(GL_PACK_ALIGNMENT, 8);  // a caller's setting must not change the rows
  glFinish();
  QImage image;
  gl_->VueDansBMP(image);
  ASSERT_EQ(image.size(), QSize(3, 2));
  // Six different colours reveal a swapped row, a shifted column or a misread padding byte. Row r
  // from the bottom is image row 1 - r.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Pixel(image, c, 1 - r), couleurs[r][c]) << "row " << r << " column " << c;
  GLint alignement = 0;
  // The alignment set by the caller must also be back in place after the read.
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignement);
  EXPECT_EQ(alignement, 8);
}

TEST_F(GLViewsTest, ActiveVueIndexRules) {
  // A local window is destroyed at the end of the test body, before TearDown runs, hence the reset
  // of gl_ at the end.
  auto seconde = NouvelleFenetre();
  gl_->ajouteVue(seconde.get(), true);
  ASSERT_EQ(gl_->nbVues, 2);
  ASSERT_NE(gl_->vues[1]->RCE, nullptr);
  gl_->prepareVue(0, 0, 0, 20, 10, 30.0f, 1.0f, 10.0f);
  gl_->prepareVue(1, 0, 0, 30, 12, 30.0f, 1.0f, 10.0f);
  gl_->activeVue(1);
  EXPECT_EQ(gl_->vueActiveX, 1);
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[1]->RCE.get());
  // A negative index selects view 0.
  gl_->activeVue(-3);
  EXPECT_EQ(gl_->vueActiveX, 0);
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[0]->RCE.get());
  // An index past the end leaves view 0 active, whereas prepareVue takes such an index to the last
  // view.
  gl_->activeVue(5);
  EXPECT_EQ(gl_->vueActiveX, 0);
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[0]->RCE.get());
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 20);
  // Called on the view itself, this makes its context current without going through a manager
  // index.
  gl_->vues[1]->activeVue1();
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[1]->RCE.get());
  gl_.reset();  // views go before their windows
}

TEST_F(GLViewsTest, FontListsLiveInTheContextOfTheViewMadeCurrentLast) {
  auto seconde = NouvelleFenetre();
  gl_->ajouteVue(seconde.get(), false);
  gl_->prepareVue(1, 0, 0, 30, 12, 30.0f, 1.0f, 10.0f);
  gl_->activeVue(1);
  auto police = std::make_unique<TPoliceGL>(gl_.get(), QStringLiteral("Arial"), 12);
  // Glyph lists are numbered from the space character, code 32, so 'A' (65) is the base plus 33.
  const auto liste = static_cast<GLuint>(police->GLLPolice + 'A' - 32);
  ASSERT_NE(police->GLLPolice, 0);
  EXPECT_TRUE(glIsList(liste));
  gl_->prepareVue(0, 0, 0, 30, 12, 30.0f, 1.0f, 10.0f);
  gl_->activeVue(0);
  // The two contexts do not share lists: a name made in one means nothing in the other, so text
  // must be drawn with the view active that was current when its font was built.
  EXPECT_FALSE(glIsList(liste));  // view 0 has its own lists
  gl_->activeVue(1);
  EXPECT_TRUE(glIsList(liste));
  police.reset();  // deleted in the context that holds them
  EXPECT_FALSE(glIsList(liste));
  gl_.reset();
}

TEST_F(GLViewsTest, PrepareVueIndexIsBroughtIntoTheViews) {
  auto seconde = NouvelleFenetre();
  gl_->ajouteVue(seconde.get(), false);
  // Index 7 with two views is brought down to 1 and, below, -2 up to 0. View 0 keeps its width of
  // 0, which shows that it was not touched.
  gl_->prepareVue(7, 0, 0, 50, 25, 30.0f, 1.0f, 10.0f);
  EXPECT_EQ(gl_->vues[1]->larVue, 50);
  EXPECT_EQ(gl_->vues[0]->larVue, 0);
  gl_->prepareVueOrtho(-2, 0, 0, 40, 3.0f, 30.0f, 30.0f, 1.0f, 10.0f);
  EXPECT_EQ(gl_->vues[0]->typeVue, 1);
  EXPECT_EQ(gl_->vues[0]->hauVue, 40);
  // The float in second place selects the overload that takes the angle first and stores it as the
  // horizontal one.
  gl_->prepareVue(4, 40.0f, 0, 0, 300, 400, 1.0f, 10.0f);
  EXPECT_EQ(gl_->vues[1]->angleVueHor, 40.0f);
  gl_.reset();
}

TEST_F(GLViewsTest, MAJVueReplacesTheViewOnAnotherWindow) {
  auto seconde = NouvelleFenetre();
  auto troisieme = NouvelleFenetre();
  gl_->ajouteVue(seconde.get(), false);
  // The view is replaced in its slot, so the count stays at 2, and the new view's context is left
  // current.
  gl_->MAJVue(1, troisieme.get(), false);
  EXPECT_EQ(gl_->nbVues, 2);
  EXPECT_EQ(gl_->vues[1]->HEcran, troisieme.get());
  ASSERT_NE(gl_->vues[1]->RCE, nullptr);
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[1]->RCE.get());
  // With two views, index 2 is one past the end. MAJVue ignores it instead of bringing it into
  // range as prepareVue does.
  gl_->MAJVue(2, seconde.get(), false);  // no such view
  EXPECT_EQ(gl_->nbVues, 2);
  EXPECT_EQ(gl_->vues[0]->HEcran, fenetre_.get());
  gl_.reset();
}

TEST_F(GLViewsTest, WindowWithoutAnOpenGLSurfaceGivesNoContext) {
  QWindow raster;
  // The surface type has to be chosen before create() makes the native window.
  raster.setSurfaceType(QSurface::RasterSurface);
  raster.create();
  TVue vue(&raster, true);
  EXPECT_EQ(vue.RCE, nullptr);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], kMessageEchecFormat);
  // Makes a known context current first, so that any change caused by the view without a context
  // would show.
  gl_->activeVue(0);
  vue.prepareVue(0, 0, 10, 10, 30.0f, 1.0f, 10.0f);
  vue.activeVue();  // nothing: the current context and its viewport stay
  EXPECT_EQ(QOpenGLContext::currentContext(), gl_->vues[0]->RCE.get());
  // The second argument decides whether a failure is reported: with false the message count stays
  // at 1.
  TVue silencieuse(&raster, false);
  EXPECT_EQ(messages_.size(), 1);
}

TEST_F(GLViewsTest, LightSettersStoreAndSend) {
  gl_->activeVue(0);
  glMatrixMode(GL_MODELVIEW);
  // OpenGL transforms a light's position and spot direction by the modelview matrix in force when
  // they are set. With the identity, the values read back are the ones sent.
  glLoadIdentity();
  TSourceLumiere& l = *gl_->SLumieres[2];
  GLfloat v[4];
  // The flag decides the fourth component, whatever the caller passes: true turns the 1 into 0, a
  // light at infinity, and false turns the 0 below into 1, a light at a place.
  l.SetPosition({1, 2, 3, 1}, true);
  glGetLightfv(GL_LIGHT2, GL_POSITION, v);
  EXPECT_EQ(v[3], 0.0f);
  EXPECT_EQ(v[2], 3.0f);
  EXPECT_EQ(l.Position.a, 0.0f);
  EXPECT_TRUE(l.ALInfini);
  l.SetPosition({1, 2, 3, 0}, false);
  glGetLightfv(GL_LIGHT2, GL_POSITION, v);
  EXPECT_EQ(v[3], 1.0f);
  EXPECT_FALSE(l.ALInfini);
  // A direction has no use for a fourth component, so the 7 is stored as 0.
  l.SetSpotDirection({0, -1, 0, 7});
  EXPECT_EQ(l.SpotDirection.vw, 0.0f);
  glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, v);
  EXPECT_EQ(v[1], -1.0f);
  l.SetDiffuse({0.25f, 0.5f, 0.75f, 1});
  glGetLightfv(GL_LIGHT2, GL_DIFFUSE, v);
  EXPECT_EQ(v[2], 0.75f);
  l.SetAmbient({0.1f, 0.2f, 0.3f, 1});
  glGetLightfv(GL_LIGHT2, GL_AMBIENT, v);
  EXPECT_FLOAT_EQ(v[1], 0.2f);
  l.SetSpecular({0.6f, 0.7f, 0.8f, 1});
  glGetLightfv(GL_LIGHT2, GL_SPECULAR, v);
  EXPECT_FLOAT_EQ(v[0], 0.6f);

  // Pairs each one-value setter with the parameter it must reach. The values stay within OpenGL's
  // limits, exponent up to 128 and cutoff up to 90, since a value outside them would be rejected
  // and the old one kept.
  struct Cas {
    void (TSourceLumiere::*setter)(float);
    GLenum parametre;
    float valeur;
  };
  for (const Cas& c : {Cas{&TSourceLumiere::SetSpotExponent, GL_SPOT_EXPONENT, 32},
                       Cas{&TSourceLumiere::SetSpotCutoff, GL_SPOT_CUTOFF, 25},
                       Cas{&TSourceLumiere::SetConstAtt, GL_CONSTANT_ATTENUATION, 2},
                       Cas{&TSourceLumiere::SetLinearAtt, GL_LINEAR_ATTENUATION, 0.5f},
                       Cas{&TSourceLumiere::SetQuadraticAtt, GL_QUADRATIC_ATTENUATION, 0.25f}}) {
    (l.*c.setter)(c.valeur);
    // No case uses -1, so a failed query cannot pass for a match.
    GLfloat x = -1;
    glGetLightfv(GL_LIGHT2, c.parametre, &x);
    EXPECT_EQ(x, c.valeur) << c.parametre;
  }
  EXPECT_EQ(l.SpotExponent, 32);
  EXPECT_EQ(l.SpotCutoff, 25);
  EXPECT_EQ(l.QuadraticAtt, 0.25f);
  l.Active();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
}

TEST_F(GLViewsTest, AppliqueMateriauSetsTheFrontFacesOnly) {
  gl_->activeVue(0);
  // Ambient, diffuse, specular, shininess, then emission. The components all differ, so a swapped
  // pair of colours would show.
  const TMateriau m = InitMateriau({0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1},
                                   {0.7f, 0.8f, 0.9f, 1}, 42, {0.05f, 0.15f, 0.25f, 1});
  AppliqueMateriau(m);
  GLfloat v[4];
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, v);
  EXPECT_FLOAT_EQ(v[2], 0.3f);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[1], 0.5f);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
  EXPECT_FLOAT_EQ(v[0], 0.7f);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
  EXPECT_FLOAT_EQ(v[0], 42.0f);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
  EXPECT_FLOAT_EQ(v[2], 0.25f);
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[0], 0.8f);  // OpenGL's initial back diffuse
}

TEST_F(GLViewsTest, EmissiveMaterialPaintsUnderLighting) {
  gl_->prepareVueOrtho(0, 0, 0, 16, 2.0f, 45.0f, 45.0f, 1.0f, 10.0f);
  gl_->activeVue(0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -5);
  gl_->SLumieres[0]->DesActive();  // lighting on, no light: only the emission shows
  ASSERT_TRUE(glIsEnabled(GL_LIGHTING));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const TCouleur noir{0, 0, 0, 1};
  GLfloat ambianteGlobale[4] = {0, 0, 0, 1};
  // With this, the black material colours and no light on, emission is the only term left in the
  // lighting sum.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambianteGlobale);
  AppliqueMateriau(InitMateriau(noir, noir, noir, 0, CouleurDepuisTColor(platform::clLime)));
  glNormal3f(0, 0, 1);
  // The view is 2 units wide and square, so this rectangle covers it and the centre pixel must
  // show pure lime.
  glRectf(-1, -1, 1, 1);
  glFinish();
  QImage image;
  gl_->VueDansBMP(image);
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(Pixel(image, 8, 8), 0x00FF00u);
}

}  // namespace
