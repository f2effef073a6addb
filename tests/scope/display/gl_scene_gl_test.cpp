// Set-up, sizing and marks of the OpenGL scope scene, read back from a real context.
#include <GL/glu.h>

#include <cmath>

#include "gl_scene_support.h"
#include "platform/numerics.h"

namespace {

using namespace gl_scene_test;

// Runs the OpenGL scope scene on a hidden window and checks what it leaves behind: GL state,
// display lists, sizes, fonts and pixels. Most tests call Prepare, which builds a new scene over
// the fixture's shared models (ecran, dm, affichage, canaux), then change model fields, call the
// scene's matching MAJ method and replay the list through Liste. Feedback vertices come back in
// window pixels, and SceneY and SceneZ turn them into scene units. Prepare has to come first
// because scene is null until then, and it returns false when there is no context. The two closing
// tests check plain functions and never call Prepare.
class SceneGL : public SceneFixture {};

TEST_F(SceneGL, SetUpMakesEveryListIdentifierOnce) {
  ASSERT_TRUE(Prepare());
  const TSceneGLOscillo& s = *scene;
  // All identifiers go into one set, so one shared by two owners makes the final size fall short
  // of the sum 5000 + 22 + 10.
  std::set<unsigned> ids(s.gllCourbes.begin(), s.gllCourbes.end());
  EXPECT_EQ(s.gllCourbes.size(), 5000u);
  for (unsigned l : {s.GLLCentrages, s.GLLPanneauX, s.GLLPanneauY, s.GLLCurVMin, s.GLLCurVmax, s.GLLCurHMin,
                     s.GLLCurHMax, s.GLLPretrigX, s.GLLSeuil, s.GLLFront, s.GLLBodeGain, s.GLLBodePhase,
                     s.GLLBodeNyquist, s.GLLBodeBlack, s.GLLSpotNyquist, s.GLLSpotBlack, s.GLLZZ, s.GLLZRe,
                     s.GLLZIm, s.GLLZPhiZ, s.GLLZNyq, s.GLLSpotNyquistZ})
    ids.insert(l);
  // The screen model keeps its identifiers as int, hence the cast before they join the unsigned
  // ones.
  for (int l : {ecran.GLLCadre, ecran.GLLFondEcranBalXY, ecran.GLLFondEcranSpectreAC, ecran.GLLFondEcranSpectreSC,
                ecran.GLLFondEcranBode, ecran.GLLQuadBalXY, ecran.GLLQuadSpecAC, ecran.GLLQuadSpecSC,
                ecran.GLLQuadBodeVert, ecran.GLLQuadZVert})
    ids.insert(static_cast<unsigned>(l));
  EXPECT_EQ(ids.size(), 5000u + 22 + 10);
  // glGenLists returns 0 when it fails, so a 0 here would mean a list that was never reserved.
  EXPECT_EQ(ids.count(0u), 0u);
  // The screen-model lists are compiled, nothing was drawn while they were, and none is open.
  GLint ouverte = -1;
  // GL gives 0 here when no list is being compiled. Starting from -1 keeps a query that writes
  // nothing from passing as 0.
  glGetIntegerv(GL_LIST_INDEX, &ouverte);
  EXPECT_EQ(ouverte, 0);
  EXPECT_FALSE(Liste(static_cast<unsigned>(ecran.GLLQuadBalXY)).empty());
  EXPECT_FALSE(scene->prepareGLL);
}

TEST_F(SceneGL, StateOfTheViewIsReadBack) {
  ASSERT_TRUE(Prepare());
  GLint v = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &v);
  EXPECT_EQ(v, GL_LEQUAL);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &v);
  EXPECT_EQ(v, GL_DIFFUSE);
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &v);
  EXPECT_EQ(v, GL_FRONT_AND_BACK);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  glGetIntegerv(GL_BLEND_SRC, &v);
  EXPECT_EQ(v, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &v);
  EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
  glGetIntegerv(GL_SHADE_MODEL, &v);
  EXPECT_EQ(v, GL_SMOOTH);
  // Colour queries write four floats while cut-off and exponent write one, so the buffer has to
  // hold four.
  GLfloat f[4] = {};
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, f);
  EXPECT_FLOAT_EQ(f[0], 55);
  glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, f);
  EXPECT_FLOAT_EQ(f[0], 4);
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, f);
  EXPECT_FLOAT_EQ(f[0], 0.9f);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, f);
  EXPECT_FLOAT_EQ(f[1], 0.2f);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

TEST_F(SceneGL, MaterialTableFollowsTheColours) {
  ASSERT_TRUE(Prepare());
  const TSceneGLOscillo& s = *scene;
  // Curve material of channel 1 (pure green): diffuse with alpha 0.3, specular 20 % lighter.
  EXPECT_FLOAT_EQ(s.matCourbes[1].ClDiffuse.v, 1.0f);
  EXPECT_FLOAT_EQ(s.matCourbes[1].ClDiffuse.a, 0.3f);
  // The expected value goes through whole colour steps: 255 x 0.2 is 51, and 51 / 255 is 0.2
  // again.
  EXPECT_FLOAT_EQ(s.matCourbes[1].ClSpeculaire.r, std::trunc(255 * 0.2f) / 255);
  EXPECT_FLOAT_EQ(s.matCCNegative.ClDiffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(s.matCCNegative.ClDiffuse.b, 0.0f);
  EXPECT_FLOAT_EQ(s.matCurseurActif.ClDiffuse.v, 0.3f);
}

// The border of the GL screen as the screen model computes it, worked out again here.
float Bord(int nbDivVO) { return static_cast<float>(nbDivVO) * 0.30701756477f / 10; }

TEST_F(SceneGL, ViewFitsTallAndWideAreasAndIsCentred) {
  ASSERT_TRUE(Prepare());
  // The border is added on both sides of the 10 x 8 grid: 8 x 0.30701756 / 10 is about 0.2456,
  // which gives 10.491 x 8.491 units.
  const float larT = 10 + 2 * Bord(8), hauT = 8 + 2 * Bord(8);
  struct Cas {
    int lar, hau;
    bool parLargeur;
  };
  // Worked sizes: 300 x 600 is bound by its width, so the view is 296 wide, 296 x 8.491 / 10.491 =
  // 239.6 gives 240 high, and it stands at (2, 180). 800 x 300 is bound by its height, so the view
  // is 366 x 296 at (217, 2). The odd width 401 gives 397 x 321, where centring drops the half
  // pixel: (1000 - 321) / 2 = 339.
  for (const Cas c : {Cas{300, 600, true}, Cas{800, 300, false}, Cas{401, 1000, true}}) {
    SCOPED_TRACE(testing::Message() << c.lar << "x" << c.hau);
    scene->redimGL(c.lar, c.hau);
    if (c.parLargeur) {
      EXPECT_EQ(ecran.larTglE, c.lar - 4);
      EXPECT_EQ(ecran.hauTglE, std::lrint(static_cast<double>(c.lar - 4) * hauT / larT));
    } else {
      EXPECT_EQ(ecran.hauTglE, c.hau - 4);
      EXPECT_EQ(ecran.larTglE, std::lrint(static_cast<double>(c.hau - 4) * larT / hauT));
    }
    EXPECT_EQ(ecran.xglVue, (c.lar - ecran.larTglE) / 2);
    EXPECT_EQ(ecran.yglVue, (c.hau - ecran.hauTglE) / 2);
    // One scale serves both axes, pixels per scene unit; SceneY and SceneZ divide by it.
    EXPECT_FLOAT_EQ(scene->echAAA, static_cast<float>(ecran.larTglE) / ecran.larTGL);
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], ecran.xglVue);
    EXPECT_EQ(vp[1], ecran.yglVue);
    EXPECT_EQ(vp[2], ecran.larTglE);
  }
  // Halves go to the even neighbour.
  const TTailleVueGL t = TailleVueGL(14, 1000, 4, 5);  // 10 x 5 / 4 = 12.5
  // Rounding halves up would give 13 here and 25 below.
  EXPECT_EQ(t.hauTglE, 12);
  const TTailleVueGL u = TailleVueGL(18, 1000, 4, 7);  // 14 x 7 / 4 = 24.5
  EXPECT_EQ(u.hauTglE, 24);
}

TEST_F(SceneGL, FirstSizingFixesTheReferenceHeightAndPanelsFollowIt) {
  ASSERT_TRUE(Prepare());
  // Copied before the window is resized, to show that later sizings leave the reference height as
  // it was.
  const float hi = scene->hi;
  EXPECT_FLOAT_EQ(hi, static_cast<float>(ecran.hauTglE));
  EXPECT_FLOAT_EQ(scene->coPEGL, 1);
  // About 185 x 116 pixels at the design size.
  EXPECT_NEAR(scene->larPanneauGL * scene->echAAA, 0.77 * 240, 1e-3);
  EXPECT_NEAR(scene->hauPanneauGL * scene->echAAA, 1.22 * 95, 1e-3);
  scene->redimGL(2 * kLar, 2 * kHau);
  EXPECT_FLOAT_EQ(scene->hi, hi);
  EXPECT_FLOAT_EQ(scene->coPEGL, static_cast<float>(ecran.hauTglE) / hi);
  // The 4 pixel margin does not grow with the window, so doubling gives slightly more than 2: the
  // view height goes from 337 to 677 pixels, a factor of about 2.01.
  EXPECT_GT(scene->coPEGL, 1.9f);
  EXPECT_NEAR(scene->larPanneauGL * scene->echAAA, scene->coPEGL * 0.77 * 240, 1e-2);
}

TEST_F(SceneGL, FontsFollowTheSizeFactorOfTheLastSizing) {
  affichage.etat.coDiv = 1;
  ASSERT_TRUE(Prepare());
  // Set after the first set-up, so only the fonts made by the later set-ups carry the 1.25.
  scene->coDimV = 1.25f;
  // The first set-up sized the panel font at the design size, not at height 0.
  EXPECT_EQ(scene->policePanneauxGL->taille, 16);
  scene->prepareOpenGL(fenetre.get(), 2 * kLar, 2 * kHau);
  const float k = scene->coPEGL;
  ASSERT_GT(k, 1.9f);
  struct Cas {
    const TPoliceGL* police;
    float facteur;
  };
  // The panel font takes the factor left by the sizing before (1), the others the new one.
  EXPECT_EQ(scene->policePanneauxGL->taille, platform::Trunc32(16 * 1.25L));
  for (const Cas c : {Cas{scene->policeSpectreGL.get(), 14},
                      Cas{scene->policeTechniqueGL.get(), 9}, Cas{scene->policeBodeGL.get(), 13.5f},
                      Cas{scene->policeSymbolGL.get(), 22}, Cas{scene->policeSymbolGL1.get(), 14}})
    EXPECT_EQ(c.police->taille, platform::Trunc32(static_cast<long double>(k) * c.facteur * 1.25f));
  EXPECT_FLOAT_EQ(scene->policeBodeGL->materiauP.ClEmission.r, 0.9f);
  // A second set-up at that size makes the panel font larger too.
  scene->prepareOpenGL(fenetre.get(), 2 * kLar, 2 * kHau);
  // With k about 2.009, 16 x 1.25 x k is 40.18, cut to 40, against 20 after the set-up before.
  EXPECT_EQ(scene->policePanneauxGL->taille, platform::Trunc32(static_cast<long double>(k) * 16 * 1.25f));
}

TEST_F(SceneGL, EyeAndNearPlaneFollowTheDivisions) {
  struct Cas {
    float coDiv;
    float oeil;
  };
  for (const Cas c : {Cas{1, 20}, Cas{2.5f, 50}}) {
    // Has to precede Prepare, which places the eye at 20 x coDiv before setting up the view.
    affichage.etat.coDiv = c.coDiv;
    ASSERT_TRUE(Prepare());
    EXPECT_FLOAT_EQ(scene->dOeilX, c.oeil);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // Orthographic: m[10] = -2 / (far - near), m[14] = -(far + near) / (far - near).
    const double proche = (m[14] + 1) / m[10], loin = (m[14] - 1) / m[10];
    // Solving the two matrix terms gives near = (m[14] + 1) / m[10] and far = (m[14] - 1) / m[10].
    // With the eye at 20 and planes at 14 and 600, m[10] is -2 / 586 and m[14] is -614 / 586, so
    // near is (-28 / 586) / (-2 / 586) = 14.
    EXPECT_NEAR(proche, c.oeil - 6, 1e-2);  // the near plane at x = -6 in the scene
    EXPECT_NEAR(loin, 600, 0.5);
  }
}

TEST_F(SceneGL, PanelsStandInTheTopCornersOfTheGrid) {
  // The unit has to be present, otherwise the panel list for Y stays empty and there is nothing to
  // measure.
  ASSERT_TRUE(Prepare(true));
  const auto px = Liste(scene->GLLPanneauX), py = Liste(scene->GLLPanneauY);
  ASSERT_FALSE(px.empty());
  ASSERT_FALSE(py.empty());
  auto etendue = [&](const std::vector<Primitive>& prims, float& yMin, float& yMax, float& zMax) {
    // The limits start inverted so that the first vertex replaces them; a list without vertices
    // would leave them at 1e9, which is why emptiness is ruled out beforehand.
    yMin = 1e9f, yMax = -1e9f, zMax = -1e9f;
    for (const auto& p : prims)
      for (const auto& s : p.sommets) {
        yMin = std::min(yMin, SceneY(s));
        yMax = std::max(yMax, SceneY(s));
        zMax = std::max(zMax, SceneZ(s));
      }
  };
  float yMin, yMax, zMax;
  etendue(px, yMin, yMax, zMax);
  EXPECT_NEAR(yMax, 5 - 0.2f, 0.02f);  // left edge of the grid at y = +5
  EXPECT_NEAR(zMax, 4 - 0.2f, 0.02f);
  EXPECT_NEAR(yMax - yMin, scene->larPanneauGL, 0.02f);
  etendue(py, yMin, yMax, zMax);
  // Scene y grows towards the left of the screen, so the right-hand panel is checked by its
  // smallest y.
  EXPECT_NEAR(yMin, -5 + 0.2f, 0.02f);
  EXPECT_NEAR(zMax, 4 - 0.2f, 0.02f);
}

TEST_F(SceneGL, WithoutAUnitTheMarkListsStayEmpty) {
  struct Cas {
    bool unite;
  };
  for (const Cas c : {Cas{false}, Cas{true}}) {
    SCOPED_TRACE(c.unite);
    ASSERT_TRUE(Prepare(c.unite));
    for (unsigned l : {scene->GLLCurVMin, scene->GLLCurVmax, scene->GLLCurHMin, scene->GLLCurHMax,
                       scene->GLLPanneauY, scene->GLLPretrigX, scene->GLLSeuil})
      EXPECT_EQ(Liste(l).empty(), !c.unite) << l;
  }
}

// ---- marks ---------------------------------------------------------------------------------

TEST_F(SceneGL, ZeroLineOfTenDivisionsHasFortyThreeDashesAtOneQuarterMore) {
  affichage.etat.coDiv = 1.25f;
  // One active channel leaves a single zero line, so the dash count is that of one line.
  canaux.nbCnxActifsBalXY = 1;
  ASSERT_TRUE(Prepare());
  dm.modeGeneral = 0;
  scene->MAJCentragesGL();
  const auto prims = Liste(scene->GLLCentrages);
  // 80 / 3.75 is 21.33, rounded to 21, and 2 x 21 + 1 = 43. The literal in the next check guards
  // against an error shared by this formula and the scene.
  EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), 2 * platform::Round32(10.0L * 8 / (1.25L * 3)) + 1);
  EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), 43);
}

TEST_F(SceneGL, SpectrumWithOneChannelKeepsTheZeroLinesItHad) {
  ASSERT_TRUE(Prepare());
  dm.modeGeneral = 0;
  scene->MAJCentragesGL();
  // Counted in mode 0 with the fixture's two active channels, as the reference for the call made
  // in mode 2.
  const int avant = Compte(Liste(scene->GLLCentrages), GL_LINE_TOKEN);
  dm.modeGeneral = 2;
  canaux.nbCnxActifsSpec = 1;
  scene->MAJCentragesGL();
  EXPECT_EQ(Compte(Liste(scene->GLLCentrages), GL_LINE_TOKEN), avant);
}

TEST_F(SceneGL, PretriggerWithoutTriggerChannelUsesChannelZero) {
  canaux.coDecalSens[1] = 2;  // channel 1 has half as many fifths of a division on the screen
  ASSERT_TRUE(Prepare());
  struct Cas {
    int canal;
    int ticks;
  };
  // 8 divisions: ticks from -4 to +4 divisions every fifth, 41 on channel 0; channel 1 counts in
  // its own volts (2 per division shown).
  for (const Cas c : {Cas{-1, 41}, Cas{0, 41}, Cas{1, 21}}) {
    affichage.etat.canalSynchro = c.canal;
    scene->MAJPretrigX();
    // The list holds one line more than its ticks. The ticks include both ends: 8 / 0.2 + 1 = 41
    // on channel 0, and 8 / 0.4 + 1 = 21 on channel 1.
    EXPECT_EQ(Compte(Liste(scene->GLLPretrigX), GL_LINE_TOKEN), c.ticks + 1) << c.canal;
  }
}

TEST_F(SceneGL, PendingLevelOfASlowThresholdSweepGetsASecondMark) {
  ASSERT_TRUE(Prepare());
  struct Cas {
    int modeBalayage, TypeDecl;
    bool change;
    int marques;
  };
  affichage.etat.vSeuilDecl = 1;
  affichage.etat.NouvVSeuil = 2;
  // The second mark needs all three conditions together: modeBalayage 0, TypeDecl 1 and
  // SeuilChange set. Each later case breaks just one of them.
  for (const Cas c : {Cas{0, 1, true, 2}, Cas{1, 1, true, 1}, Cas{0, 3, true, 1}, Cas{0, 1, false, 1}}) {
    affichage.etat.modeBalayage = c.modeBalayage;
    affichage.etat.TypeDecl = c.TypeDecl;
    affichage.etat.SeuilChange = c.change;
    scene->MAJSeuilGL();
    const auto prims = Liste(scene->GLLSeuil);
    // Stops the test on a wrong count, before prims is indexed below.
    ASSERT_EQ(Compte(prims, GL_LINE_TOKEN), c.marques);
    // The first mark stands at the present level, 0.75 unit long.
    EXPECT_NEAR(SceneZ(prims[0].sommets[0]), 1, 0.02f);
    // The absolute value accepts a mark drawn in either direction.
    EXPECT_NEAR(std::abs(SceneY(prims[0].sommets[0]) - SceneY(prims[0].sommets[1])), 0.75f, 0.02f);
    if (c.marques == 2) EXPECT_NEAR(SceneZ(prims[1].sommets[0]), 2, 0.02f);
  }
}

TEST_F(SceneGL, DraggedCursorIsReddishTheOthersLightGreen) {
  ASSERT_TRUE(Prepare());
  auto& cu = affichage.curseurs;
  cu.yCurVMinGL[0] = 2;
  cu.yCurVMaxGL[0] = -2;
  cu.zCVbasGL = -4;
  cu.zCVHautGL = 4;
  cu.curseurActif = 15;
  scene->MAJCurseurGL(20);
  auto couleurColonne = [&](float y) {
    Regarde();
    scene->parametreVueOGLEcran();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL transforms a light's position by the modelview matrix current at this call, so the light
    // has to be placed after the view is set, and again for each drawing.
    glLightfv(GL_LIGHT0, GL_POSITION, std::array<float, 4>{-30, -15, -10, 1}.data());
    glCallList(scene->GLLCurVMin);
    glCallList(scene->GLLCurVmax);
    const QImage im = Image();
    // Inverse of SceneY, less the view's left edge because the image starts there. With a view 416
    // pixels wide the scale is about 39.65, so y = 2 falls in column 129 and y = -2 in column 287.
    const int x = static_cast<int>(std::lround(ecran.xglVue + (ecran.larTGL / 2 - y) * scene->echAAA)) -
                  ecran.xglVue;
    // The brightest pixel around the cursor's column.
    QRgb meilleur = 0;
    // One column to each side absorbs the rounding of a thin line; the clamp keeps the search
    // inside the image.
    for (int dx = -1; dx <= 1; ++dx)
      for (int r = 0; r < im.height(); ++r) {
        const QRgb p = im.pixel(std::clamp(x + dx, 0, im.width() - 1), r);
        if (qRed(p) + qGreen(p) + qBlue(p) > qRed(meilleur) + qGreen(meilleur) + qBlue(meilleur)) meilleur = p;
      }
    return meilleur;
  };
  const QRgb actif = couleurColonne(2), autre = couleurColonne(-2);
  EXPECT_GT(qRed(actif), qGreen(actif));
  EXPECT_GT(qGreen(autre), qRed(autre));
  // Moving the activity to the other cursor swaps the colours.
  cu.curseurActif = 16;
  // The lists keep the colours they were compiled with, so the change of active cursor shows only
  // after this update.
  scene->MAJCurseurGL(21);
  const QRgb actif2 = couleurColonne(-2), autre2 = couleurColonne(2);
  EXPECT_GT(qRed(actif2), qGreen(actif2));
  EXPECT_GT(qGreen(autre2), qRed(autre2));
}

// Each general mode keeps its own cursor places: the lists of the horizontal cursors draw the
// heights of the present mode (the spectrum's amplitude cursors were drawn at the sweep's
// heights, where no grid channel moves them), those of the vertical cursors its places across.
TEST_F(SceneGL, CursorListsDrawThePresentModesPlaces) {
  ASSERT_TRUE(Prepare());
  auto& cu = affichage.curseurs;
  cu.yCHGauGL = 4;
  cu.yCHDroGL = -4;
  cu.zCVbasGL = -3;
  cu.zCVHautGL = 3;
  for (int m = 0; m <= 2; ++m) {
    const auto i = static_cast<std::size_t>(m);
    // Modes lie 0.5 apart at each cursor, ten times the tolerance used below, so a list drawn with
    // another mode's place fails. The lower height, for example, is -2, -1.5 and -1 for modes 0, 1
    // and 2.
    cu.zCurHMinGL[i] = -2.0f + 0.5f * static_cast<float>(m);
    cu.zCurHMaxGL[i] = 1.0f + 0.5f * static_cast<float>(m);
    cu.yCurVMinGL[i] = 2.5f - 0.5f * static_cast<float>(m);
    cu.yCurVMaxGL[i] = -2.5f + 0.5f * static_cast<float>(m);
  }
  for (int m = 0; m <= 2; ++m) {
    SCOPED_TRACE(m);
    const auto i = static_cast<std::size_t>(m);
    dm.modeGeneral = m;
    scene->MAJCurseurGL(21);
    // Keeps only the vertices of line primitives, so anything else a cursor list draws does not
    // enter the comparison.
    auto sommets = [&](unsigned liste, auto coordonnee) {
      std::vector<float> v;
      for (const Primitive& p : Liste(liste))
        if (p.type == GL_LINE_TOKEN)
          for (const auto& s : p.sommets) v.push_back(coordonnee(s));
      return v;
    };
    const auto z = [&](const std::array<float, 3>& s) { return SceneZ(s); };
    const auto y = [&](const std::array<float, 3>& s) { return SceneY(s); };
    const std::pair<unsigned, float> horizontales[] = {{scene->GLLCurHMin, cu.zCurHMinGL[i]},
                                                        {scene->GLLCurHMax, cu.zCurHMaxGL[i]}};
    for (const auto& [liste, hauteur] : horizontales) {
      const std::vector<float> v = sommets(liste, z);
      // Without this an empty list would pass, since the loop that follows would have nothing to
      // compare.
      ASSERT_FALSE(v.empty());
      // Both ends of each segment are compared, so a slanting line fails as well as a misplaced
      // one.
      for (float h : v) EXPECT_NEAR(h, hauteur, 0.05f);
    }
    const std::pair<unsigned, float> verticales[] = {{scene->GLLCurVMin, cu.yCurVMinGL[i]},
                                                      {scene->GLLCurVmax, cu.yCurVMaxGL[i]}};
    for (const auto& [liste, place] : verticales) {
      const std::vector<float> v = sommets(liste, y);
      ASSERT_FALSE(v.empty());
      for (float p : v) EXPECT_NEAR(p, place, 0.05f);
    }
  }
}

TEST_F(SceneGL, SpotsOnlyForValidPointsOfRunsWithSeveralChannels) {
  ASSERT_TRUE(Prepare());
  dm.ModesBode = {false, false, true, false};
  dm.CMB.resize(3);
  for (auto& s : dm.CMB) {
    s.VBode.resize(4);
    for (auto& p : s.VBode) {
      // All points share one position, so the discs coincide. Feedback reports primitives before
      // any pixel is written, so each disc is still counted.
      p.TrRe = 0.5f;
      p.TrIm = -0.5f;
    }
  }
  // The failed point has the index selected by numFrequenceBodeZ below, so series 1 loses its spot
  // while series 0 and 2 keep theirs.
  dm.CMB[1].VBode[2].err = 1;
  scene->numFrequenceBodeZ = 2;
  struct Cas {
    int voies;
    int spots;
  };
  // Series numPremCMB .. numPremCMB + voies - 2: with 3 channels, series 0 and 1 (1 failed).
  for (const Cas c : {Cas{1, 0}, Cas{2, 1}, Cas{3, 1}}) {
    scene->nbVoiesActivesBODE = c.voies;
    scene->MAJSpotsBode();
    const auto prims = Liste(scene->GLLSpotNyquist);
    // A filled disc: a fan through the twelve corners and the first again, 11 triangles.
    EXPECT_EQ(Compte(prims, GL_POLYGON_TOKEN), 11 * c.spots) << c.voies;
  }
  // Four channels give series 0, 1 and 2; series 1 has failed, so two discs remain. This shows
  // that a failed series is skipped and does not end the loop.
  scene->nbVoiesActivesBODE = 4;
  scene->MAJSpotsBode();
  EXPECT_EQ(Compte(Liste(scene->GLLSpotNyquist), GL_POLYGON_TOKEN), 11 * 2);
}

TEST_F(SceneGL, DashWalkRunsOnAcrossPointsAndIsSolidWithoutAPattern) {
  std::vector<std::array<float, 4>> seg;
  TPlumePointilles plume;
  // Dash 1, period 2, from y 0 to 0.5 then on to 3: one dash across the middle point.
  PointillesGL(0, 0, 0.5f, 0, 1, 2, plume, seg);
  // The same plume carries the position in the pattern, and segments are appended to seg. The
  // pattern draws 0 to 1 and 2 to 3, so this call adds 0.5 to 1 and 2 to 3. Restarting the pattern
  // at 0.5 would also give three segments, but the second would end at 1.5.
  PointillesGL(0.5f, 0, 3, 0, 1, 2, plume, seg);
  ASSERT_EQ(seg.size(), 3u);
  EXPECT_FLOAT_EQ(seg[0][2], 0.5f);
  EXPECT_FLOAT_EQ(seg[1][0], 0.5f);
  EXPECT_FLOAT_EQ(seg[1][2], 1.0f);
  EXPECT_FLOAT_EQ(seg[2][0], 2.0f);
  EXPECT_FLOAT_EQ(seg[2][2], 3.0f);
  // No pattern (both 0): one solid segment, the walk ends.
  seg.clear();
  TPlumePointilles p2;
  // A fresh plume starts the pattern anew. With a period of 0 there is no step to advance by, so
  // the whole stretch has to come out as one segment.
  PointillesGL(0, 0, 3, 1, 0, 0, p2, seg);
  ASSERT_EQ(seg.size(), 1u);
  EXPECT_FLOAT_EQ(seg[0][2], 3);
  EXPECT_FLOAT_EQ(seg[0][3], 1);
}

TEST(ClarteColonne, TallerColumnsArePalerUpToEightyPercent) {
  struct Cas {
    float hauteur;
    int nbDiv, p;
  };
  // With 10 divisions the slope is 20 / (5 - 1) = 5 per unit of height: 10 gives 50, 16 just
  // reaches the limit of 80, and 20 would give 100 but is held at 80. With 8 divisions it is 20 /
  // 3, so a height of 1 gives 6.67, rounded to 7.
  for (const Cas c : {Cas{10, 10, 50}, Cas{16, 10, 80}, Cas{20, 10, 80}, Cas{0, 10, 0}, Cas{1, 8, 7}}) {
    // The divisor is 0 for 2 divisions, so this formula can't be used for a case with that count.
    const long double attendu = std::min(20.0L / (c.nbDiv / 2.0L - 1) * c.hauteur, 80.0L);
    EXPECT_EQ(ClarteColonneGL(c.hauteur, c.nbDiv), platform::Round32(attendu));
    EXPECT_EQ(ClarteColonneGL(c.hauteur, c.nbDiv), c.p);
  }
}

}  // namespace
