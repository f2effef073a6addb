// The measuring cursors on a screen model of their own: initial places, limits and gaps, which
// side wins, which screen is updated, the OpenGL refresh, and the read-outs of the sweep, XY and
// spectrum modes. Expectations are worked from the geometry and the transforms' stated rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/cursors/cursor_update.h"
#include "tests/scope/cursors/recording_cursor_scene.h"
#include "tests/support/qt_printers.h"

namespace {

using SceneEnregistree = testing_support::SceneCurseursEnregistree;

// A screen of 10 × 8 divisions of 80 pixels, the grid from (40, 20) to (840, 660); time 0 at
// the grid's left edge, 0 V on its middle row; a record of 10 ms at 1 ms a division.
class Curseurs : public ::testing::Test {
 protected:
  void SetUp() override {
    e.mGauO = 40, e.mSupO = 20, e.larGO = 800, e.hauGO = 640;
    e.ppdOh = e.ppdOv = 80, e.nbDivHO = 10, e.nbDivVO = 8;
    e.x1eO_ = 40, e.x2eO_ = 840, e.y1eO_ = 20, e.y2eO_ = 660;
    e.xOriO = 40, e.yOriO = 340, e.xOriXYO = 440;
    // Spectrum: 100 Hz a division from the left edge; alone, its grid fills the screen; below
    // the signals, its panel starts at row 240.
    e.xOriSpecSpecLIN = 40, e.ppdSPEC_HoriSPEC = 80, e.mDroSpecSpecLIN = 20;
    e.yOriSpecX = 660, e.ppdSPEC_VertSansC = 64, e.yOriSpecS = 660, e.ppdSPEC_VertSPEC = 40;
    e.hauGSpecc = 200, e.mInfSpecC = 20;
    e.yOriSpecSpecGLLin = 5, e.dvSpecSpecGLLin = 1, e.yOriSpecSpecGLLog = 4.5f, e.dvSpecSpecGLLog = 0.9f;
    e.zOriSpecSpecGL = -4, e.nbDivSpec_h = 10, e.nbDivSpec_v = 8, e.nbDivSpec_vS = 5;
    dm.balayageDo = 1e-3, dm.decalBalDo = 1, dm.dureeTotaleDo = 1e-2;
    dm.FreqParDivSPEC_LIN_Do = 100, dm.posDivFreqSPEC_LIN_Do = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      canaux.sensX[c] = 1, canaux.coDecalSens[c] = 1, canaux.incert[c] = 0.02f;
      canaux.sensSpec[c] = 1, canaux.zoomOSpec[c] = 1, canaux.incertUSpec_[c] = 0.01f;
    }
    cur.incertT = 2e-5f;
    x.incertFreqSpec = 2;
    x.scene = &scene;
    x.curseursVisibles = true;
    PositionnementInitialCurseurs(cur, e);
  }

  int Rond(float p) { return static_cast<int>(std::nearbyint(p)); }

  TEcranOscillo e;
  TDonnees dm;
  TEtatCanauxOscillo canaux;
  TEtatCurseurs cur;
  SceneEnregistree scene;
  TContexteCurseurs x{dm, e, canaux};
};

// ---- Initial places ---------------------------------------------------------------------------

TEST_F(Curseurs, InitialPlacesOfTheFiveModesOnBothScreens) {
  for (int m = 0; m < 5; ++m) {
    SCOPED_TRACE(m);
    const auto i = static_cast<std::size_t>(m);
    const bool analyse = m >= 3;
    // A third of a division inside the grid; the analysers' vertical cursors on its edges.
    EXPECT_FLOAT_EQ(cur.xCurVMin[i], analyse ? 40.0f : 40 + 80 / 3.0f);
    EXPECT_FLOAT_EQ(cur.xCurVMax[i], analyse ? 840.0f : 840 - 80 / 3.0f);
    EXPECT_FLOAT_EQ(cur.yCurHMax[i], 20 + 80 / 3.0f);
    EXPECT_FLOAT_EQ(cur.yCurHMin[i], 660 - 80 / 3.0f);
    const float y = (m <= 1 ? 0.48f : 0.6f) * 10;
    EXPECT_FLOAT_EQ(cur.yCurVMinGL[i], y);
    EXPECT_FLOAT_EQ(cur.yCurVMaxGL[i], -y);
    EXPECT_FLOAT_EQ(cur.zCurHMinGL[i], -0.475f * 8);
    EXPECT_FLOAT_EQ(cur.zCurHMaxGL[i], 0.475f * 8);
  }
  // The first update takes them to whole pixels, still a third of a division inside.
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.xCurVMin[0], 67.0f);
  EXPECT_EQ(cur.xCurVMax[0], 813.0f);
  EXPECT_EQ(cur.yCurHMax[0], 47.0f);
  EXPECT_EQ(cur.yCurHMin[0], 633.0f);
}

// ---- Limits and gaps -----------------------------------------------------------------------------

struct CasEcart {
  const char* nom;
  bool gl;
  bool verticaux;
  float ref, autre;            // before: the reference cursor (left / upper) and the other
  float refApres, autreApres;  // after
};

void PrintTo(const CasEcart& c, std::ostream* os) { *os << c.nom; }

class EcartsCurseurs : public Curseurs, public ::testing::WithParamInterface<CasEcart> {};

TEST_P(EcartsCurseurs, OnlyOneCursorGivesWay) {
  const CasEcart& c = GetParam();
  x.modeGL = c.gl;
  float& ref = c.gl ? (c.verticaux ? cur.yCurVMinGL[0] : cur.zCurHMaxGL[0]) : (c.verticaux ? cur.xCurVMin[0] : cur.yCurHMax[0]);
  float& autre = c.gl ? (c.verticaux ? cur.yCurVMaxGL[0] : cur.zCurHMinGL[0]) : (c.verticaux ? cur.xCurVMax[0] : cur.yCurHMin[0]);
  ref = c.ref;
  autre = c.autre;
  MAJCurseurs(cur, x, 0);
  EXPECT_FLOAT_EQ(ref, c.refApres);
  EXPECT_FLOAT_EQ(autre, c.autreApres);
}

INSTANTIATE_TEST_SUITE_P(
    Balayage, EcartsCurseurs,
    ::testing::Values(
        // GDI, 12 pixels; the middle column is 440, the middle row 340.
        CasEcart{"GDI vertical stacked at the right edge", false, true, 840, 840, 828, 840},
        CasEcart{"GDI vertical stacked at the left edge", false, true, 40, 40, 40, 52},
        CasEcart{"GDI vertical left of the grid", false, true, 10, 500, 40, 500},
        CasEcart{"GDI vertical on the middle column", false, true, 440, 440, 428, 440},
        CasEcart{"GDI horizontal stacked at the bottom", false, false, 660, 660, 648, 660},
        CasEcart{"GDI horizontal stacked at the top", false, false, 20, 20, 20, 32},
        CasEcart{"GDI already apart", false, false, 100, 500, 100, 500},
        // OpenGL, 0.26 division; y grows to the left, z upwards.
        CasEcart{"GL horizontal both at the top", true, false, 3.992f, 3.992f, 3.992f, 3.992f - 0.26f},
        CasEcart{"GL horizontal both at the bottom", true, false, -3.992f, -3.992f, -3.992f + 0.26f, -3.992f},
        CasEcart{"GL horizontal beyond the grid", true, false, 9, 9, 3.992f, 3.992f - 0.26f},
        CasEcart{"GL vertical both at the left edge", true, true, 5, 5, 5, 4.74f},
        CasEcart{"GL vertical both at the right edge", true, true, -5, -5, -4.74f, -5}));

TEST_F(Curseurs, NothingIsClampedAgainAfterTheGap) {
  // A grid 8 pixels wide, narrower than the gap: the right cursor is pushed past its edge.
  e.larGO = 8;
  cur.xCurVMin[0] = cur.xCurVMax[0] = 40;
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.xCurVMin[0], 40.0f);
  EXPECT_EQ(cur.xCurVMax[0], 52.0f);
  EXPECT_GT(cur.xCurVMax[0], e.mGauO + e.larGO);
}

// ---- Which side wins ---------------------------------------------------------------------------------

TEST_F(Curseurs, AfterASensitivityChangeValuesOrPixelsAreKept) {
  for (const bool gl : {false, true}) {
    SCOPED_TRACE(gl ? "OpenGL" : "GDI");
    x.modeGL = gl;
    canaux.sensX[0] = 1;
    PositionnementInitialCurseurs(cur, e);
    float& haut = gl ? cur.zCurHMaxGL[0] : cur.yCurHMax[0];
    float& bas = gl ? cur.zCurHMinGL[0] : cur.yCurHMin[0];
    haut = gl ? 2.5f : 150;
    bas = gl ? -1.25f : 500;
    MAJCurseurs(cur, x, 0);
    const long double uHaut = cur.UMaxOY, uBas = cur.UMinOY;
    const float pHaut = haut, pBas = bas;
    // Half a pixel's worth (GDI) or the single's precision (OpenGL) at the new sensitivity.
    const double tolerance = gl ? 1e-5 : 2.0 / e.ppdOv / 2;

    // Values authoritative: the same voltages, at other places.
    canaux.sensX[0] = 2;
    MAJCurseurs(cur, x, 1);
    EXPECT_NEAR(static_cast<double>(cur.UMaxOY), static_cast<double>(uHaut), tolerance);
    EXPECT_NEAR(static_cast<double>(cur.UMinOY), static_cast<double>(uBas), tolerance);
    EXPECT_NE(haut, pHaut);
    const float p1 = haut, p2 = bas;
    const long double v1 = cur.UMaxOY;
    MAJCurseurs(cur, x, 1);  // idempotent
    EXPECT_EQ(haut, p1);
    EXPECT_EQ(bas, p2);
    EXPECT_EQ(cur.UMaxOY, v1);

    // Positions authoritative: the same places, the voltages doubled.
    canaux.sensX[0] = 1;
    MAJCurseurs(cur, x, 1);
    haut = pHaut, bas = pBas;
    MAJCurseurs(cur, x, 0);
    canaux.sensX[0] = 2;
    MAJCurseurs(cur, x, 0);
    EXPECT_EQ(haut, pHaut);
    EXPECT_EQ(bas, pBas);
    EXPECT_NEAR(static_cast<double>(cur.UMaxOY), 2 * static_cast<double>(uHaut), 1e-5);
    const long double v0 = cur.UMaxOY;
    MAJCurseurs(cur, x, 0);  // idempotent
    EXPECT_EQ(haut, pHaut);
    EXPECT_EQ(cur.UMaxOY, v0);
    MAJCurseurs(cur, x, 1);  // values from the positions just read: nothing moves
    EXPECT_EQ(haut, pHaut);
    EXPECT_EQ(bas, pBas);
    EXPECT_NEAR(static_cast<double>(cur.UMaxOY), static_cast<double>(v0), 1e-6);
  }
}

TEST_F(Curseurs, OnlyTheLiveScreensSetChanges) {
  cur.xCurVMin[0] = cur.xCurVMax[0] = 500;
  cur.yCurVMinGL[0] = cur.yCurVMaxGL[0] = 1;
  const TEtatCurseurs avant = cur;
  x.modeGL = false;
  MAJCurseurs(cur, x, 0);
  EXPECT_NE(cur.xCurVMin[0], avant.xCurVMin[0]);
  EXPECT_EQ(cur.yCurVMinGL, avant.yCurVMinGL);
  EXPECT_EQ(cur.yCurVMaxGL, avant.yCurVMaxGL);
  EXPECT_EQ(cur.zCurHMaxGL, avant.zCurHMaxGL);
  const TEtatCurseurs gdi = cur;
  x.modeGL = true;
  MAJCurseurs(cur, x, 0);
  EXPECT_NE(cur.yCurVMaxGL[0], gdi.yCurVMaxGL[0]);
  EXPECT_EQ(cur.xCurVMin, gdi.xCurVMin);
  EXPECT_EQ(cur.xCurVMax, gdi.xCurVMax);
  EXPECT_EQ(cur.yCurHMin, gdi.yCurHMin);
}

TEST_F(Curseurs, WhereNothingCanBeUpdatedNothingChanges) {
  cur.xCurVMin[0] = cur.xCurVMax[0] = 500;
  cur.yCurVMinGL[0] = cur.yCurVMaxGL[0] = 1;
  cur.st0O = QStringLiteral("avant");
  auto Inchange = [&](const TEtatCurseurs& avant) {
    EXPECT_EQ(cur.xCurVMin, avant.xCurVMin);
    EXPECT_EQ(cur.xCurVMax, avant.xCurVMax);
    EXPECT_EQ(cur.yCurVMinGL, avant.yCurVMinGL);
    EXPECT_EQ(cur.yCurVMaxGL, avant.yCurVMaxGL);
    EXPECT_EQ(cur.t0O, avant.t0O);
    EXPECT_EQ(cur.st0O, avant.st0O);
    EXPECT_TRUE(scene.appels.empty());
  };
  const TEtatCurseurs avant = cur;
  // OpenGL on, no view manager: the sweep changes nothing (XY still updates).
  x.modeGL = true;
  scene.vue = false;
  MAJCurseurs(cur, x, 1);
  Inchange(avant);
  x.scene = nullptr;
  MAJCurseurs(cur, x, 0);
  Inchange(avant);
  // A general mode outside 0..4.
  x.modeGL = false;
  for (int m : {-1, 5, 9}) {
    dm.modeGeneral = m;
    MAJCurseurs(cur, x, 0);
    Inchange(avant);
  }
}

// ---- The diagram that holds the cursors ------------------------------------------------------------

TEST(ChoixDiagramme, BodeTakesTheFirstShownDiagramWhenItsOwnIsHidden) {
  const struct {
    std::array<bool, 4> montres;
    int avant, apres;
  } cas[] = {
      {{false, true, false, false}, 0, 1},  // only the phase shown
      {{true, true, false, false}, 0, 0},   {{true, true, true, true}, 3, 3},
      {{false, false, true, true}, 1, 2},   {{false, false, false, true}, 0, 3},
      {{false, false, false, false}, 2, 2},  // nothing shown: kept
  };
  for (const auto& c : cas) EXPECT_EQ(ChoixDiagrammeBode(c.montres, c.avant), c.apres) << c.avant;
}

TEST(ChoixDiagramme, ImpedanceFallsBackOnTheZThenPhaseThenNyquistDiagram) {
  const struct {
    std::array<bool, 5> montres;
    int avant, apres;
  } cas[] = {
      {{false, true, false, false, false}, 4, 0}, {{false, false, true, true, true}, 3, 3},
      {{false, false, false, true, true}, 0, 3},  {{false, false, false, false, true}, 3, 4},
      {{true, false, false, false, false}, 3, 0}, {{false, false, false, false, false}, 4, 4},
  };
  for (const auto& c : cas) EXPECT_EQ(ChoixDiagrammeZ(c.montres, c.avant), c.apres) << c.avant;
}

TEST_F(Curseurs, TheUpdateMakesTheDiagramChoiceInTheAnalysers) {
  dm.modeGeneral = 3;
  dm.ModesBode = {false, true, false, false};
  dm.modeSourisBode = 0;
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(dm.modeSourisBode, 1);
  dm.modeGeneral = 4;
  dm.ModesZ = {false, false, false, false, true};
  dm.modeSourisZ = 0;
  MAJCurseurs(cur, x, 1);
  EXPECT_EQ(dm.modeSourisZ, 4);
}

// ---- The OpenGL refresh ------------------------------------------------------------------------------

TEST_F(Curseurs, TheOpenGLRefreshOfEachMode) {
  const std::vector<std::string> panneaux = {"MAJPanneauX", "MAJPanneauY", "MAJCurseurGL(21)"};
  const struct {
    int mode;
    std::vector<std::string> marques;
  } cas[] = {
      {0, {"MAJCentragesGL", "MAJPretrigX", "MAJSeuilGL", "MAJFront"}},
      {1, {"MAJCentragesGL"}},
      {2, {"MAJCentragesGL"}},
      {3, {}},
      {4, {}},
  };
  x.modeGL = true;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.mode);
    dm.modeGeneral = c.mode;
    for (const bool visibles : {true, false}) {
      x.curseursVisibles = visibles;
      scene.appels.clear();
      MAJCurseurs(cur, x, 0);
      std::vector<std::string> attendu = c.marques;
      if (visibles) attendu.insert(attendu.end(), panneaux.begin(), panneaux.end());
      EXPECT_EQ(scene.appels, attendu) << visibles;  // never a frame rendered
    }
  }
  // The GDI screen asks nothing of the scene.
  x.modeGL = false;
  scene.appels.clear();
  dm.modeGeneral = 0;
  MAJCurseurs(cur, x, 0);
  EXPECT_TRUE(scene.appels.empty());
}

// ---- Read-outs of the sweep ---------------------------------------------------------------------------

TEST_F(Curseurs, TwoTimeCursorsOnOnePixelReadTwelvePixelsApart) {
  cur.xCurVMin[0] = cur.xCurVMax[0] = 200;  // the left half
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.xCurVMin[0], 200.0f);
  EXPECT_EQ(cur.xCurVMax[0], 212.0f);
  const double pixel = dm.balayageDo / e.ppdOh;
  // (times read back as singles)
  EXPECT_NEAR(static_cast<double>(cur.t0O), 160 * pixel, 1e-9);
  EXPECT_NEAR(static_cast<double>(cur.DeltaTO), 12 * pixel, 1e-9);
  EXPECT_EQ(cur.sDeltaTO, FormateValeurIncertitude(QStringLiteral("s"), cur.DeltaTO, 2 * cur.incertT));
  EXPECT_EQ(cur.st0O, FormateValeurIncertitude(QStringLiteral("s"), cur.t0O, cur.incertT));
  // 1/Δt with its uncertainty 2 × incertT ÷ Δt², rounded to one significant digit.
  float u = static_cast<float>(2.0L * cur.incertT / (cur.DeltaTO * cur.DeltaTO));
  ArrondiIncertitude(u);
  EXPECT_EQ(cur.incert1surDeltaT_, u);
  EXPECT_NEAR(static_cast<double>(cur.UnSurDeltaTO), 1 / (12 * pixel), 1e-5 / (12 * pixel));
  EXPECT_EQ(cur.sUnSurDeltaTO, FormateValeurIncertitude(QStringLiteral("Hz"), cur.UnSurDeltaTO, u));
}

TEST_F(Curseurs, TimesStayWithinTheRecord) {
  // Time 0 sits 40 pixels inside the grid and the record ends at 5 ms, half the sweep.
  e.xOriO = 80;
  dm.dureeTotaleDo = 5e-3;
  cur.xCurVMin[0] = 40;
  cur.xCurVMax[0] = 840;
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.t0O, 0);
  EXPECT_EQ(cur.tFinO, static_cast<long double>(dm.dureeTotaleDo));
  // The same on the OpenGL screen.
  x.modeGL = true;
  cur.yCurVMinGL[0] = 5;
  cur.yCurVMaxGL[0] = -5;
  dm.balayageDo = 2e-3;
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.t0O, 0);
  EXPECT_EQ(cur.tFinO, static_cast<long double>(dm.dureeTotaleDo));
}

TEST_F(Curseurs, ASpanOfANanosecondOrLessEmptiesTheTimeTexts) {
  // 12 pixels of 12.5 fs: far below a nanosecond.
  dm.balayageDo = 1e-12;
  dm.dureeTotaleDo = 1e-11;
  cur.UnSurDeltaTO = 123;
  cur.incert1surDeltaT_ = 4;
  cur.st0O = cur.stFinO = cur.sDeltaTO = cur.sUnSurDeltaTO = QStringLiteral("x");
  cur.xCurVMin[0] = cur.xCurVMax[0] = 200;
  MAJCurseurs(cur, x, 0);
  EXPECT_LE(cur.DeltaTO, 1e-9L);
  EXPECT_TRUE(cur.st0O.isEmpty());
  EXPECT_TRUE(cur.stFinO.isEmpty());
  EXPECT_TRUE(cur.sDeltaTO.isEmpty());
  EXPECT_TRUE(cur.sUnSurDeltaTO.isEmpty());
  EXPECT_EQ(cur.UnSurDeltaTO, 123);
  EXPECT_EQ(cur.incert1surDeltaT_, 4.0f);
}

TEST_F(Curseurs, XYHorizontalCursorsReadTheXYGridChannel) {
  dm.modeGeneral = 1;
  x.canalQuadrilleeBalPhys = 0;
  x.canalQuadrilleeXYPhys = 2;
  canaux.sensX[2] = 5;
  canaux.incert[2] = 0.2f;
  canaux.CanalAbsPhys = 1;
  canaux.sensX[1] = 0.5f;
  MAJCurseurs(cur, x, 0);
  // Rows 47 and 633 are 293 pixels from the middle row, at 80 pixels a division.
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), 293 / 80.0 * 5, 1e-5);
  EXPECT_NEAR(static_cast<double>(cur.UMinOY), -293 / 80.0 * 5, 1e-5);
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(QStringLiteral("V"), cur.UMaxOY, 0.2f));
  // The vertical cursors read the X channel: columns 67 and 813 from the XY origin at 440.
  EXPECT_NEAR(static_cast<double>(cur.UMinOX), -373 / 80.0 * 0.5, 1e-5);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOX), 373 / 80.0 * 0.5, 1e-5);
  EXPECT_EQ(cur.sDeltaUOX, FormateValeurIncertitude(QStringLiteral("V"), cur.DeltaUOX, 2 * canaux.incert[1]));
}

// ---- Read-outs of the spectrum ---------------------------------------------------------------------------

TEST_F(Curseurs, SpectrumOnALogarithmicOpenGLAxisLeavesTheFrequencyCursors) {
  dm.modeGeneral = 2;
  x.modeGL = true;
  e.typeEchSPECFreqE = 1;
  cur.fMinOSPEC_LIN = 150, cur.fMaxOSPEC_LIN = 700;
  cur.sfMinO = QStringLiteral("f1"), cur.sDeltafO = QStringLiteral("df");
  cur.yCurVMinGL[2] = 7, cur.yCurVMaxGL[2] = 6.9f;
  cur.zCurHMaxGL[2] = 9, cur.zCurHMinGL[2] = -9;  // beyond the panel
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.yCurVMinGL[2], 7.0f);
  EXPECT_EQ(cur.yCurVMaxGL[2], 6.9f);
  EXPECT_EQ(cur.fMinOSPEC_LIN, 150);
  EXPECT_EQ(cur.sfMinO, QStringLiteral("f1"));
  EXPECT_EQ(cur.sDeltafO, QStringLiteral("df"));
  // The horizontal cursors are kept within the spectrum panel and read again.
  EXPECT_FLOAT_EQ(cur.zCurHMaxGL[2], -4 + 8.0f);
  EXPECT_FLOAT_EQ(cur.zCurHMinGL[2], -4.0f);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), 8, 1e-6);
  // And the cursor lines span the logarithmic axis.
  EXPECT_FLOAT_EQ(cur.yCHGauGL, 4.5f);
  EXPECT_FLOAT_EQ(cur.yCHDroGL, 4.5f - 10 * 0.9f);
}

TEST_F(Curseurs, SpectrumBelowTheSignalsKeepsItsHorizontalCursorsInItsPanel) {
  dm.modeGeneral = 2;
  dm.ModeSpectre = 1;
  const struct {
    float haut, bas;
  } cas[] = {{20, 25}, {100, 700}, {650, 900}, {300, 600}};
  for (const auto& c : cas) {
    cur.yCurHMax[2] = c.haut, cur.yCurHMin[2] = c.bas;
    MAJCurseurs(cur, x, 0);
    for (float y : {cur.yCurHMax[2], cur.yCurHMin[2]}) {
      EXPECT_GE(y, 240.0f) << c.haut << " " << c.bas;  // top of the spectrum panel
      EXPECT_LE(y, 660.0f) << c.haut << " " << c.bas;  // bottom of its grid
    }
    // The amplitude read on the spectrum's own scale below the signals.
    EXPECT_NEAR(static_cast<double>(cur.UMaxOY), (660 - cur.yCurHMax[2]) / 40.0, 1e-5);
  }
  EXPECT_EQ(cur.yCVHaut, 240);
  EXPECT_EQ(cur.yCVbas, 660);
}

TEST_F(Curseurs, ALeftFrequencyCursorAtTheOriginReadsZeroHertz) {
  dm.modeGeneral = 2;
  for (const bool gl : {false, true}) {
    SCOPED_TRACE(gl ? "OpenGL" : "GDI");
    x.modeGL = gl;
    // The origin, and a hair beyond it on the left (the GDI axis starting inside the grid).
    e.xOriSpecSpecLIN = 40;
    cur.xCurVMin[2] = 40, cur.xCurVMax[2] = 440;
    cur.yCurVMinGL[2] = 5, cur.yCurVMaxGL[2] = 0;
    MAJCurseurs(cur, x, 0);
    EXPECT_EQ(cur.fMinOSPEC_LIN, 0);
    EXPECT_EQ(cur.sfMinO, FormateValeurIncertitude(QStringLiteral("Hz"), 0, x.incertFreqSpec));
    e.xOriSpecSpecLIN = 45;
    cur.xCurVMin[2] = 40;
    MAJCurseurs(cur, x, 0);
    EXPECT_EQ(cur.fMinOSPEC_LIN, 0);
    EXPECT_GT(cur.fMaxOSPEC_LIN, 0);
  }
}

// ---- Values that are not finite ---------------------------------------------------------------------------

TEST_F(Curseurs, ANonFiniteValueKeepsTheCursorsPreviousValueAndText) {
  MAJCurseurs(cur, x, 0);
  const long double haut = cur.UMaxOY;
  const QString texte = cur.sUMaxOY;
  const float y = cur.yCurHMax[0];
  // A sensitivity of 0 makes every voltage 0 ÷ 0 or infinite.
  canaux.sensX[0] = 0;
  canaux.coDecalSens[0] = 0;
  MAJCurseurs(cur, x, 0);
  EXPECT_EQ(cur.UMaxOY, haut);
  EXPECT_EQ(cur.sUMaxOY, texte);
  MAJCurseurs(cur, x, 1);
  EXPECT_EQ(cur.yCurHMax[0], y);
  EXPECT_EQ(cur.UMaxOY, haut);
  EXPECT_EQ(cur.sUMaxOY, texte);
}

}  // namespace
