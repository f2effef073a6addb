// The pointer and the arrow keys on the scope screen: which cursor or panel a press takes, the
// bounds of a drag and of a key step (tables on a screen model of their own), then on the scope
// window over the simulated QL7: a GDI drag with its read-outs and its partial repaint, the
// OpenGL pointer and keys against a recording scene, the screen host window and the window's
// small handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_update.h"
#include "scope/cursors/gdi_pointer.h"
#include "scope/cursors/gl_pointer.h"
#include "scope/cursors/pointer_state.h"
#include "tests/scope/cursors/recording_cursor_scene.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/gl_cursor_scene_base.h"

namespace {

// Real pointer input on a widget, as the window system delivers it.
void Souris(QWidget* w, QEvent::Type type, Qt::MouseButton bouton, QPoint p) {
  const Qt::MouseButtons tenus = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), type == QEvent::MouseMove ? Qt::NoButton : bouton,
                tenus, {});
  QApplication::sendEvent(w, &e);
}

// ---- Tables on a screen model ------------------------------------------------------------------

// A grid of 10 × 8 divisions of 80 pixels from (40, 30) to (840, 670), a border of 12 pixels.
void Ecran(TEcranOscillo& e) {
  e.mGauO = 40, e.mSupO = 30, e.larGO = 800, e.hauGO = 640, e.eBordO = 12;
  e.nbDivHO = 10, e.nbDivVO = 8;
  e.mGauSpecSpecLIN = 16, e.mDroSpecSpecLIN = 20;
  e.y1eO_SpecSpec = 40, e.hauGSpecc = 200, e.mInfSpec = 24, e.y1eO_SpecSpecSC = 30, e.yOriSpecS = 670;
  e.yOriSpecSpecGLLin = 5, e.dvSpecSpecGLLin = 0.9f, e.zOriSpecSpecGL = -4, e.nbDivSpec_v = 8, e.nbDivSpec_vS = 5;
}

TEtatCurseurs Curseurs() {
  TEtatCurseurs c;
  for (std::size_t m = 0; m < 3; ++m) {
    c.xCurVMin[m] = 200, c.xCurVMax[m] = 600, c.yCurHMax[m] = 150, c.yCurHMin[m] = 500;
    c.yCurVMinGL[m] = 2, c.yCurVMaxGL[m] = -2, c.zCurHMaxGL[m] = 2, c.zCurHMinGL[m] = -2;
  }
  return c;
}

struct Appui {
  const char* quoi;
  int X, Y;
  int attendu;
};

TEST(PointeurGDI, APressTakesTheCursorWithinReachInItsOrder) {
  TEcranOscillo e;
  Ecran(e);
  TEtatCurseurs c = Curseurs();
  c.xCurVMin[0] = 300;  // crosses the upper horizontal cursor at (300, 150)
  const int haut = e.mSupO, gauche = e.mGauO, droite = e.mGauO + e.larGO;
  const Appui cas[] = {
      {"5 px right of the left cursor", 305, 400, kCurseurVMin},
      {"5 px left of the left cursor", 295, 400, kCurseurVMin},
      {"6 px beside it", 306, 400, 0},
      {"on the right cursor", 601, 400, kCurseurVMax},
      {"where the left and the upper cursors cross", 300, 150, kCurseurVMin},
      {"on the upper cursor", 500, 154, kCurseurHMax},
      {"on the lower cursor", 500, 495, kCurseurHMin},
      {"10 px above the grid on the left cursor", 300, haut - 10, kCurseurVMin},
      {"border + 20 px above the grid", 300, haut - e.eBordO - 20, kCurseurVMin},
      {"border + 21 px above the grid", 300, haut - e.eBordO - 21, 0},
      {"on the grid's bottom edge", 300, haut + e.hauGO, 0},
      {"far from every cursor", 450, 300, 0},
  };
  for (const Appui& a : cas) EXPECT_EQ(CurseurSousPointeurGDI(c, e, 0, a.X, a.Y), a.attendu) << a.quoi;
  // 3 pixels beside the grid's edges, not 4.
  c.xCurVMin[0] = static_cast<float>(gauche);
  c.xCurVMax[0] = static_cast<float>(droite);
  EXPECT_EQ(CurseurSousPointeurGDI(c, e, 0, gauche - 3, 400), kCurseurVMin);
  EXPECT_EQ(CurseurSousPointeurGDI(c, e, 0, gauche - 4, 400), 0);
  EXPECT_EQ(CurseurSousPointeurGDI(c, e, 0, droite + 3, 400), kCurseurVMax);
  EXPECT_EQ(CurseurSousPointeurGDI(c, e, 0, droite + 4, 400), 0);
  // The Bode and impedance modes have rules of their own.
  EXPECT_EQ(CurseurSousPointeurGDI(c, e, 3, 300, 400), 0);
}

struct Borne {
  const char* quoi;
  int m, modeSpectre, code;
  float p;
  float attendu;
};

TEST(PointeurGDI, ADragStaysWithinTheBoundsOfItsModeTheLaterBoundWinning) {
  TEcranOscillo e;
  Ecran(e);
  TEtatCurseurs c = Curseurs();
  const float g = static_cast<float>(e.mGauO), d = static_cast<float>(e.mGauO + e.larGO);
  const float haut = static_cast<float>(e.mSupO), bas = static_cast<float>(e.mSupO + e.hauGO);
  const float S1 = static_cast<float>(e.y1eO_SpecSpec + e.hauGSpecc + e.mInfSpec);
  const float S0 = static_cast<float>(e.y1eO_SpecSpecSC + 1);
  const Borne cas[] = {
      {"left time cursor onto the right one", 0, 0, kCurseurVMin, 650, 600 - 8},
      {"left time cursor beyond the left edge", 0, 0, kCurseurVMin, 10, g},
      {"half pixel rounds to even", 0, 0, kCurseurVMin, 300.5f, 300},
      {"and the next half up", 0, 0, kCurseurVMin, 301.5f, 302},
      {"right time cursor onto the left one", 0, 0, kCurseurVMax, 150, 200 + 8},
      {"right time cursor beyond the right edge", 0, 0, kCurseurVMax, 900, d},
      {"lower cursor onto the upper one", 0, 0, kCurseurHMin, 100, 150 + 8},
      {"lower cursor below the grid", 0, 0, kCurseurHMin, 900, bas},
      {"lower cursor keeps its fraction", 0, 0, kCurseurHMin, 300.5f, 300.5f},
      {"upper cursor onto the lower one", 0, 0, kCurseurHMax, 600, 500 - 8},
      {"upper cursor above the grid", 0, 0, kCurseurHMax, 0, haut},
      {"XY as the sweep", 1, 0, kCurseurVMax, 900, d},
      {"spectrum left cursor inside the margin", 2, 0, kCurseurVMin, 10, g + e.mGauSpecSpecLIN},
      {"spectrum right cursor inside the right margin", 2, 0, kCurseurVMax, 900, d - e.mDroSpecSpecLIN},
      {"spectrum alone: top bound", 2, 0, kCurseurHMax, 0, S0},
      {"spectrum below the signals: top bound less 1", 2, 1, kCurseurHMax, 0, S1 - 1},
      {"spectrum below the signals: lower cursor", 2, 1, kCurseurHMin, 100, S1},
      {"spectrum: zero line", 2, 0, kCurseurHMin, 900, static_cast<float>(e.yOriSpecS)},
  };
  for (const Borne& b : cas)
    EXPECT_EQ(BorneGlissementGDI(c, e, b.m, b.modeSpectre, b.code, b.p), b.attendu) << b.quoi;
  // The edge wins when the right cursor is closer than 8 pixels to it.
  c.xCurVMax[0] = g + 3;
  EXPECT_EQ(BorneGlissementGDI(c, e, 0, 0, kCurseurVMin, g + 1), g);
}

TEST(PointeurGDI, TheErasedRectanglesHoldTheWholeCursor) {
  TEcranOscillo e;
  Ecran(e);
  TEtatCurseurs c = Curseurs();
  c.yCVHaut = e.mSupO - e.eBordO + 1, c.yCVbas = e.mSupO + e.hauGO;
  c.xCHMin = e.mGauO - e.eBordO + 1, c.xCHMax = e.mGauO + e.larGO;
  const auto v = RectanglesCurseurGDI(c, e, kCurseurVMin, 300.5f);  // drawn at 300
  EXPECT_TRUE(v[0].contains(QRect(299, c.yCVHaut, 3, c.yCVbas - c.yCVHaut + 1)));
  EXPECT_TRUE(v[1].contains(QRect(297, c.yCVHaut, 7, 6)));
  const auto h = RectanglesCurseurGDI(c, e, kCurseurHMax, 150);
  EXPECT_TRUE(h[0].contains(QRect(c.xCHMin, 149, c.xCHMax - c.xCHMin, 3)));
  EXPECT_TRUE(h[1].contains(QRect(c.xCHMin, 147, 5, 7)));
}

TEST(PointeurGL, PanelsFirstTheFrontOneFirstThenCursorsInTheirOrder) {
  TEcranOscillo e;
  Ecran(e);
  TEtatCurseurs c = Curseurs();
  TPanneauxGL p;
  p.larPanneauGL = 2, p.hauPanneauGL = 1;
  p.yPX = 1.5f, p.zPX = 1.5f;  // covers the left vertical cursor at y = 2
  p.yPY = 1.8f, p.zPY = 1.8f;  // overlaps panel X
  bool x = false;
  EXPECT_EQ(PanneauSousPointeurGL(p, 0, 2.0f, 2.0f, x), kPanneauXBalayage);
  EXPECT_TRUE(x);
  p.xPX = -2, p.xPY = -3;
  EXPECT_EQ(PanneauSousPointeurGL(p, 0, 2.0f, 2.0f, x), kPanneauYOscillo);
  EXPECT_FALSE(x);
  const std::pair<int, int> codes[] = {{0, 21}, {1, 22}, {2, 24}, {3, 25}, {4, 27}};
  for (auto [m, code] : codes) EXPECT_EQ(CodePanneauGL(m, true), code) << m;
  EXPECT_EQ(CodePanneauGL(3, false), 26);
  EXPECT_EQ(CodePanneauGL(4, false), 28);
  EXPECT_EQ(PanneauSousPointeurGL(p, 0, -4.0f, 0.0f, x), 0);

  const float coDiv = 1.25f;
  const float tv = 0.1333333f * coDiv, th = 0.1f * coDiv;
  struct Cas {
    const char* quoi;
    float y, z;
    int attendu;
  } cas[] = {
      {"left vertical at its tolerance", 2 - tv, 0, kCurseurVMin},
      {"beyond it", 2 - tv - 0.01f, 0, 0},
      {"right vertical", -2, 0, kCurseurVMax},
      {"vertical before horizontal", 2, 2, kCurseurVMin},
      {"upper at its tolerance", 0, 2 + th, kCurseurHMax},
      {"lower", 0, -2, kCurseurHMin},
      {"0.2 division outside the grid", 0, -4.2f, 0},
      {"within 0.2 division outside", 2, -4.19f, kCurseurVMin},
      {"beyond the widened grid", 2, -4.21f, 0},
  };
  for (const Cas& k : cas) EXPECT_EQ(CurseurSousPointeurGL(c, e, 0, coDiv, k.y, k.z), k.attendu) << k.quoi;
  // Both vertical cursors within reach: the left one.
  c.yCurVMaxGL[0] = 1.9f;
  EXPECT_EQ(CurseurSousPointeurGL(c, e, 0, coDiv, 1.95f, 0), kCurseurVMin);
  // In the Bode and impedance diagrams the horizontal cursors come first, the lower one first.
  c.yCurVMinGL[3] = 0, c.zCurHMinGL[3] = 0, c.zCurHMaxGL[3] = 0.05f;
  EXPECT_EQ(CurseurDiagrammeGL(c, 3, coDiv, 0, 0.02f), kCurseurHMin);
}

TEST(PointeurGL, DragsAndKeysKeepTheirBoundsInOrder) {
  TEcranOscillo e;
  Ecran(e);
  TEtatCurseurs c = Curseurs();
  const float H = e.nbDivHO / 2.0f, V = e.nbDivVO * 0.499f;
  const float L = e.yOriSpecSpecGLLin, R = L - e.nbDivHO * e.dvSpecSpecGLLin;
  const float B = e.zOriSpecSpecGL, T0 = B + e.nbDivSpec_v * e.dvSpecSpecGLLin;
  const Borne cas[] = {
      {"left onto the right one", 0, 0, kCurseurVMin, -3, -2 + 0.2f},
      {"left beyond the left edge", 0, 0, kCurseurVMin, 9, H},
      {"right beyond the right edge", 0, 0, kCurseurVMax, -9, -H},
      {"lower below the grid", 0, 0, kCurseurHMin, -9, -V},
      {"upper above the grid", 0, 0, kCurseurHMax, 9, V},
      {"upper onto the lower one", 1, 0, kCurseurHMax, -3, -2 + 0.2f},
      {"spectrum left beyond the axis", 2, 0, kCurseurVMin, 9, L},
      {"spectrum right beyond the axis", 2, 0, kCurseurVMax, -99, R},
      {"spectrum upper above the diagram", 2, 0, kCurseurHMax, 9, T0},
      {"spectrum lower below the zero line", 2, 0, kCurseurHMin, -9, B},
  };
  for (const Borne& b : cas) EXPECT_FLOAT_EQ(BornePositionGL(c, e, b.m, b.modeSpectre, b.code, b.p), b.attendu) << b.quoi;
  // A panel stops with its edge on the grid's edge.
  float y = 9, z = -9;
  BornePanneauGL(y, z, 2, 1, e);
  EXPECT_FLOAT_EQ(y, H - 2);
  EXPECT_FLOAT_EQ(z, -e.nbDivVO / 2.0f);
}

TEST(PointeurGL, TheBodeAndImpedanceDiagramsAreTriedInTheirOrderAmongTheShownOnes) {
  TEcranOscillo e;
  // Gain above phase; Nyquist and Black side by side below; the rectangles' corners given in
  // either order (y grows to the left).
  e.yBodeZGLGainPhase1 = 5, e.yBodeZGLGainPhase2 = -5;
  e.zBodeGLGain1 = 1, e.zBodeGLGain2 = 4, e.zBodeGLPhase1 = -3, e.zBodeGLPhase2 = 0.5f;
  e.yBodeGLNyq1 = 5, e.yBodeGLNyq2 = 0, e.zBodeGLNyq1 = -4, e.zBodeGLNyq2 = -3.5f;
  e.yBodeGLBlack1 = 0, e.yBodeGLBlack2 = -5, e.zBodeGLBlack1 = -4, e.zBodeGLBlack2 = -3.5f;
  e.zZGLZ1 = 0, e.zZGLZ2 = 4, e.zZGLPhi1 = -4, e.zZGLPhi2 = 0;
  e.yZGLNyq1 = -5, e.yZGLNyq2 = 5, e.zZGLNyq1 = -4, e.zZGLNyq2 = 4;
  TDonnees dm;
  dm.modeGeneral = mgBode;
  dm.ModesBode = {true, true, true, false};
  struct Cas {
    const char* quoi;
    float y, z;
    int attendu;
  } bode[] = {
      {"gain", 0, 2, 0}, {"phase", 0, -1, 1}, {"Nyquist", 2, -3.8f, 2},
      {"Black, not shown", -2, -3.8f, -1}, {"between the diagrams", 0, 0.7f, -1}, {"gain's edge", 5, 4, 0},
  };
  for (const Cas& c : bode) EXPECT_EQ(DiagrammeSousPointeurGL(e, dm, c.y, c.z), c.attendu) << c.quoi;
  dm.modeGeneral = mgZ;
  dm.ModesZ = {false, false, true, false, true};
  // The Z diagram (|Z| shown) comes before the Nyquist diagram that covers it here.
  EXPECT_EQ(DiagrammeSousPointeurGL(e, dm, 0, 2), 0);
  EXPECT_EQ(DiagrammeSousPointeurGL(e, dm, 0, -2), 4);
  dm.ModesZ = {false, false, false, true, false};
  EXPECT_EQ(DiagrammeSousPointeurGL(e, dm, 0, -2), 3);
  EXPECT_EQ(DiagrammeSousPointeurGL(e, dm, 0, 2), -1);
}

// ---- The scope window -------------------------------------------------------------------------

using ScenePointeur = testing_support::SceneCurseursEnregistree;

class PointeurFenetre : public testing_support::FenetreOscilloTest {
 protected:
  // A sweep record of one series, a ramp over the whole screen, the cursors shown.
  TFicheOscillo_QL7_001& Prete(double duree = 0) {
    barre.registre.modeGL = false;
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    TDonnees& dm = f.DM1;
    dm.modeGeneral = mgBalayage;
    const int n = 200;
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    dm.dtDo = (duree > 0 ? duree : 1e-3 * f.EcranO->nbDivHO) / (n - 1);
    dm.nbPtsDo = {n, n};
    dm.nbPtsTrame1 = {n, n};
    dm.dureeTotaleDo = dm.dtDo * (n - 1);
    f.curseursVisibles = true;
    f.MAJCurseurs(0);
    f.dessinNormalEcran(true);
    return f;
  }

  // The marks layer as a full redraw makes it: the curve layer with the four cursors.
  static QImage CalqueComplet(TFicheOscillo_QL7_001& f) {
    TRafraichissementOscillo& r = *f.rafraichissementO;
    QImage image = r.ecranGDI.bmEcranX.copy();
    platform::TCanvas calque(&image);
    r.affichage.DessineCurseurMesure(calque, kTousLesCurseurs);
    return image;
  }

  // The pixel column X whose scene y is nearest to y (and the row for z).
  static int ColonneGL(const TFicheOscillo_QL7_001& f, float y) {
    const TConvertisseursGL gl = f.ConvertisseursGL();
    int meilleure = 0;
    for (int X = -200; X < 2000; ++X)
      if (std::fabs(gl.yROscGL(X) - y) < std::fabs(gl.yROscGL(meilleure) - y)) meilleure = X;
    return meilleure;
  }
  static int LigneGL(const TFicheOscillo_QL7_001& f, float z) {
    const TConvertisseursGL gl = f.ConvertisseursGL();
    int meilleure = 0;
    for (int Y = -200; Y < 2000; ++Y)
      if (std::fabs(gl.zROscGL(Y) - z) < std::fabs(gl.zROscGL(meilleure) - z)) meilleure = Y;
    return meilleure;
  }
};

TEST_F(PointeurFenetre, DraggingTheLeftTimeCursorRepaintsOnlyWhatMovedAndRebuildsItsReadOuts) {
  TFicheOscillo_QL7_001& f = Prete();
  TRafraichissementOscillo& r = *f.rafraichissementO;
  const int y = f.EcranO->mSupO + f.EcranO->hauGO / 2;
  const float x0 = f.xCurVMin[0];
  const QImage avant = f.iEcran->Picture.copy();
  // The press takes the cursor 3 pixels off its line and draws nothing.
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(x0) + 3, y);
  ASSERT_EQ(f.modeSouris, kCurseurVMin);
  EXPECT_EQ(f.iEcran->Picture, avant);
  const qint64 courbes = r.ecranGDI.bmEcranX.cacheKey();
  const QImage calqueCourbes = r.ecranGDI.bmEcranX.copy();
  for (const int pas : {7, 23, 50, 31}) {
    SCOPED_TRACE(pas);
    f.iEcranMouseMove(static_cast<int>(x0) + 3 + pas, y);
    // The cursor keeps its offset to the pointer.
    EXPECT_NEAR(f.xCurVMin[0], x0 + pas, 1e-3);
    // The marks layer equals a full redraw of it; the curves were not drawn again.
    EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
    EXPECT_EQ(f.iEcran->Picture, r.ecranGDI.bmEcran1);
    EXPECT_EQ(r.ecranGDI.bmEcranX.cacheKey(), courbes);
    EXPECT_EQ(r.ecranGDI.bmEcranX, calqueCourbes);
    // The time, its span and 1/Δt with the uncertainty 2 × incertT / Δt².
    const long double t0 = MaxReel(f.Transformations().trOsc(f.xCurVMin[0]), 0);
    EXPECT_EQ(f.t0O, t0);
    EXPECT_EQ(f.DeltaTO, f.tFinO - t0);
    float u = static_cast<float>(2.0L * f.incertT / (f.DeltaTO * f.DeltaTO));
    ArrondiIncertitude(u);
    EXPECT_EQ(f.incert1surDeltaT_, u);
    EXPECT_EQ(f.sUnSurDeltaTO, FormateValeurIncertitude(QStringLiteral("Hz"), 1.0L / f.DeltaTO, u));
    EXPECT_EQ(f.st0O, FormateValeurIncertitude(QStringLiteral("s"), t0, f.incertT));
  }
  // The right time cursor gives the same uncertainty rule.
  f.iEcranMouseUp();
  EXPECT_EQ(f.modeSouris, 0);
  f.iEcranMouseMove(10, y);  // no drag after the release
  EXPECT_NEAR(f.xCurVMin[0], x0 + 31, 1e-3);
  const float xd = f.xCurVMax[0];
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(xd), y);
  ASSERT_EQ(f.modeSouris, kCurseurVMax);
  f.iEcranMouseMove(static_cast<int>(xd) - 40, y);
  float u = static_cast<float>(2.0L * f.incertT / (f.DeltaTO * f.DeltaTO));
  ArrondiIncertitude(u);
  EXPECT_EQ(f.incert1surDeltaT_, u);
  EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
  // Dragged far left and far right: the edges and the record's ends.
  f.iEcranMouseMove(99999, y);
  EXPECT_EQ(f.tFinO, static_cast<long double>(f.DM1.dureeTotaleDo));
  f.iEcranMouseUp();
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(f.xCurVMin[0]), y);
  f.iEcranMouseMove(-99999, y);
  EXPECT_NEAR(f.xCurVMin[0], f.EcranO->mGauO, 1e-3);
  EXPECT_GE(f.t0O, 0);
  EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
  f.iEcranMouseUp();
}

// The Bode screen after the sweep's: the analyser draws the four cursors over its diagrams, and
// a drag repaints them over those diagrams, never over the sweep's last picture.
TEST_F(PointeurFenetre, TheBodeScreenShowsItsCursorsAndADragRepaintsThemOverItsDiagrams) {
  TFicheOscillo_QL7_001& f = Prete();
  TRafraichissementOscillo& r = *f.rafraichissementO;
  const QImage balayage = r.ecranGDI.bmEcranX.copy();
  ASSERT_NE(f.analyseBodeZ, nullptr);
  TDonnees& dm = f.DM1;
  dm.modeGeneral = mgBode;
  dm.ModesBode = {true, false, false, false};
  dm.modeSourisBode = 0;
  dm.typeEchBodeGain = 1;
  dm.typeEchBodeZFreq = 1;
  dm.fBMin = 100, dm.fBMax = 10000;
  f.EcranO->dimensionnementBode(true, false, false, false, dm.typeEchBodeGain, dm.typeEchBodeZFreq);
  f.MAJCurseurs(0);
  f.dessinNormalEcran(true);
  // The analyser's diagrams with the four cursors over them, on the screen and in the layers a
  // drag works on.
  ASSERT_FALSE(f.bmEcranX.isNull());
  EXPECT_NE(f.bmEcranX, balayage);
  EXPECT_EQ(r.ecranGDI.bmEcranX, f.bmEcranX);
  const QImage complet = CalqueComplet(f);
  EXPECT_NE(complet, f.bmEcranX) << "no cursor drawn";
  EXPECT_EQ(f.iEcran->Picture, complet);
  EXPECT_EQ(r.ecranGDI.bmEcran1, complet);
  // The left frequency cursor dragged to the right: the marks layer is the diagrams with the
  // cursors where they now stand.
  const int y = f.EcranO->mSupO + f.EcranO->hauGO / 2;
  const float x0 = f.xCurVMin[mgBode];
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(std::lround(x0)), y);
  ASSERT_EQ(f.modeSouris, kCurseurVMin);
  f.iEcranMouseMove(static_cast<int>(std::lround(x0)) + 60, y);
  f.iEcranMouseUp();
  EXPECT_NEAR(f.xCurVMin[mgBode], x0 + 60, 1.0);
  EXPECT_EQ(r.ecranGDI.bmEcranX, f.bmEcranX) << "the drag drew the diagrams again";
  EXPECT_EQ(f.iEcran->Picture, CalqueComplet(f));
  // The cursors taken into the phase diagram: the redraw writes the ordinate panel of the
  // phase, as its writer does.
  const QImage panneauGain = r.affichage.panneauY.copy();
  dm.ModesBode = {true, true, false, false};
  f.EcranO->dimensionnementBode(true, true, false, false, dm.typeEchBodeGain, dm.typeEchBodeZFreq);
  dm.modeSourisBode = 1;
  f.MAJCurseurs(1);
  f.dessinNormalEcran(false);
  const QImage panneauPhase = r.affichage.panneauY.copy();
  EXPECT_NE(panneauPhase, panneauGain);
  r.affichage.EcritMesureBodeZOrd();
  EXPECT_EQ(r.affichage.panneauY, panneauPhase);
  EXPECT_EQ(f.iEcran->Picture, CalqueComplet(f));
}

TEST_F(PointeurFenetre, PressesThatTakeNothingChangeNothing) {
  TFicheOscillo_QL7_001& f = Prete();
  const int y = f.EcranO->mSupO + f.EcranO->hauGO / 2;
  const int x = static_cast<int>(f.xCurVMin[0]);
  f.iEcranMouseDown(Qt::MiddleButton, x, y);
  EXPECT_EQ(f.modeSouris, 0);
  f.iEcranMouseDown(Qt::LeftButton, x + 40, y);  // away from every cursor
  EXPECT_EQ(f.modeSouris, 0);
  f.curseursVisibles = false;
  f.iEcranMouseDown(Qt::LeftButton, x, y);
  EXPECT_EQ(f.modeSouris, 0);
  // Real input on the image: press, drag and release.
  f.curseursVisibles = true;
  f.iEcran->resize(f.EcranO->larTO, f.EcranO->hauTO);
  Souris(f.iEcran, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(x, y));
  EXPECT_EQ(f.modeSouris, kCurseurVMin);
  const QPoint fenetre = f.pos();
  Souris(f.iEcran, QEvent::MouseMove, Qt::LeftButton, QPoint(x + 12, y));
  EXPECT_NEAR(f.xCurVMin[0], x + 12, 1e-3);
  EXPECT_EQ(f.pos(), fenetre);  // the window itself did not move
  Souris(f.iEcran, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(x + 12, y));
  EXPECT_EQ(f.modeSouris, 0);
}

TEST_F(PointeurFenetre, ARecordShorterThanTheScreenGivesNoInfiniteReadOut) {
  // 1 ms of record on a 10 ms screen: both time cursors may read the record's end.
  TFicheOscillo_QL7_001& f = Prete(1e-3);
  const int y = f.EcranO->mSupO + f.EcranO->hauGO / 2;
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(f.xCurVMin[0]), y);
  ASSERT_EQ(f.modeSouris, kCurseurVMin);
  const long double unSur = f.UnSurDeltaTO;
  f.iEcranMouseMove(static_cast<int>(f.xCurVMax[0]), y);
  EXPECT_LE(f.DeltaTO, 1e-9L);
  for (const QString& s : {f.st0O, f.sDeltaTO, f.sUnSurDeltaTO}) {
    EXPECT_FALSE(s.contains(QStringLiteral("INF"), Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("NAN"), Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_TRUE(s.isEmpty()) << s.toStdString();
  }
  EXPECT_EQ(f.UnSurDeltaTO, unSur);
  EXPECT_TRUE(std::isfinite(static_cast<double>(f.UnSurDeltaTO)));
}

TEST_F(PointeurFenetre, TheOpenGLPointerTakesPanelsAndCursorsAndADragRebuildsOnlyWhatMoved) {
  TFicheOscillo_QL7_001& f = Prete();
  ScenePointeur s;
  f.sceneCurseursGL = &s;
  f.echAAA = 60;
  s.p.larPanneauGL = 2, s.p.hauPanneauGL = 1;
  s.p.yPX = 2.5f, s.p.zPX = 2.5f, s.p.yPY = -4.5f, s.p.zPY = 2.5f;
  const std::size_t m = 0;
  f.yCurVMinGL[m] = 3, f.yCurVMaxGL[m] = -3, f.zCurHMaxGL[m] = 1.5f, f.zCurHMinGL[m] = -1.5f;
  f.tFinO = f.DM1.dureeTotaleDo;
  // A press on panel Y: taken, in front, every list once.
  f.EcranGLMouseDown(Qt::LeftButton, ColonneGL(f, -3.5f), LigneGL(f, 3.0f));
  EXPECT_EQ(f.modeSouris, kPanneauYOscillo);
  EXPECT_EQ(f.curseurActif, -1);
  EXPECT_EQ(s.p.xPY, -3);
  EXPECT_EQ(s.p.xPX, -2);
  std::vector<std::string> tout{"MAJCurseurGL(21)", "MAJPanneauX", "MAJPanneauY", "dessineGL"};
  EXPECT_EQ(s.appels, tout);
  // Dragged against the right edge: it stops with its edge on the grid's edge.
  s.appels.clear();
  f.EcranGLMouseMove(ColonneGL(f, -9), LigneGL(f, 3.0f));
  EXPECT_FLOAT_EQ(s.p.yPY, -f.EcranO->nbDivHO / 2.0f);
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJPanneauY", "dessineGL"}));
  f.EcranGLMouseUp();
  EXPECT_EQ(f.modeSouris, 0);
  // A press on the left vertical cursor takes it and makes it the active one.
  s.appels.clear();
  f.EcranGLMouseDown(Qt::LeftButton, ColonneGL(f, 3.0f), LigneGL(f, 0));
  EXPECT_EQ(f.modeSouris, kCurseurVMin);
  EXPECT_EQ(f.curseurActif, kCurseurVMin);
  EXPECT_EQ(s.p.xPX, -3);
  EXPECT_EQ(s.appels, tout);
  // A drag step: its own list and one frame; the pair keeps 0.2 division.
  s.appels.clear();
  f.EcranGLMouseMove(ColonneGL(f, -5), LigneGL(f, 0));
  EXPECT_FLOAT_EQ(f.yCurVMinGL[m], -3 + 0.2f);
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJCurseurGL(15)", "dessineGL"}));
  EXPECT_EQ(f.t0O, static_cast<long double>(std::max(f.ConvertisseursGL().tGL(f.yCurVMinGL[m]), 0.0f)));
  f.EcranGLMouseUp();
  // A press on nothing: no active cursor, modeSouris left alone.
  s.appels.clear();
  f.EcranGLMouseDown(Qt::LeftButton, ColonneGL(f, 0), LigneGL(f, 0));
  EXPECT_EQ(f.curseurActif, -1);
  EXPECT_EQ(f.modeSouris, 0);
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJCurseurGL(21)", "dessineGL"}));
  // The cursors hidden: a press takes nothing.
  f.curseursVisibles = false;
  f.EcranGLMouseDown(Qt::LeftButton, ColonneGL(f, -2.8f), LigneGL(f, 0));
  EXPECT_EQ(f.modeSouris, 0);
  f.sceneCurseursGL = nullptr;
}

TEST_F(PointeurFenetre, ArrowKeysStepTheActiveCursorOnePixelPerRelease) {
  TFicheOscillo_QL7_001& f = Prete();
  ScenePointeur s;
  f.sceneCurseursGL = &s;
  f.echAAA = 50;
  const std::size_t m = 0;
  const float V = 0.499f * f.EcranO->nbDivVO;
  f.yCurVMinGL[m] = -2.7f, f.yCurVMaxGL[m] = -3, f.zCurHMaxGL[m] = 1, f.zCurHMinGL[m] = -V + 0.1f;
  TFicheEcran& hote = *f.ficheEcran;
  f.curseurActif = kCurseurVMin;
  // Right arrow: one pixel right (the scene's y shrinks) per release, up to 0.2 division.
  const float y0 = f.yCurVMinGL[m];
  hote.FormKeyUp(Qt::Key_Right);
  EXPECT_FLOAT_EQ(f.yCurVMinGL[m], y0 - 1 / f.echAAA);
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJCurseurGL(15)", "dessineGL"}));
  for (int i = 0; i < 10; ++i) hote.FormKeyUp(Qt::Key_Right);
  EXPECT_FLOAT_EQ(f.yCurVMinGL[m], f.yCurVMaxGL[m] + 0.2f);
  // Down arrow on the lower cursor stops just above the bottom edge.
  f.curseurActif = kCurseurHMin;
  for (int i = 0; i < 10; ++i) hote.FormKeyUp(Qt::Key_Down);
  EXPECT_FLOAT_EQ(f.zCurHMinGL[m], -V);
  // Nothing for other keys, while the pointer holds something, in the Bode and impedance modes,
  // after a deactivation.
  const float z = f.zCurHMinGL[m];
  s.appels.clear();
  hote.FormKeyUp(Qt::Key_Up + 100);
  f.modeSouris = kCurseurVMin;
  hote.FormKeyUp(Qt::Key_Up);
  f.modeSouris = 0;
  for (int analyseur : {mgBode, mgZ}) {
    f.DM1.modeGeneral = analyseur;
    hote.FormKeyUp(Qt::Key_Up);
  }
  f.DM1.modeGeneral = mgBalayage;
  hote.FormDeactivate();
  EXPECT_EQ(f.curseurActif, -1);
  hote.FormKeyUp(Qt::Key_Up);
  EXPECT_EQ(f.zCurHMinGL[m], z);
  EXPECT_TRUE(s.appels.empty());
  // A logarithmic spectrum: nothing moves, one frame.
  f.DM1.modeGeneral = mgSpectre;
  f.TypeEchFreqSPEC = 1;
  f.curseurActif = kCurseurVMin;
  const auto avant = f.yCurVMinGL;
  hote.FormKeyUp(Qt::Key_Left);
  EXPECT_EQ(f.yCurVMinGL, avant);
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJCurseurGL(21)", "dessineGL"}));
  f.TypeEchFreqSPEC = 0;
  f.DM1.modeGeneral = mgBalayage;
  // A real key release on the host steps once; an auto-repeat release does not.
  f.curseurActif = kCurseurHMax;
  const float haut = f.zCurHMaxGL[m];
  QKeyEvent repete(QEvent::KeyRelease, Qt::Key_Up, {}, QString(), true);
  QCoreApplication::sendEvent(&hote, &repete);
  EXPECT_EQ(f.zCurHMaxGL[m], haut);
  QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Up, {}, QString(), false);
  QCoreApplication::sendEvent(&hote, &relache);
  EXPECT_FLOAT_EQ(f.zCurHMaxGL[m], haut + 1 / f.echAAA);
  f.sceneCurseursGL = nullptr;
}

// A scene that fails while rendering.
class SceneQuiEchoue final : public testing_support::SceneCurseursGLVide {
 public:
  int rendus = 0;
  bool vueDisponible() const override { return true; }
  void MAJCentragesGL() override {}
  void MAJPretrigX() override {}
  void MAJSeuilGL() override {}
  void MAJFront() override {}
  void MAJPanneauX() override {}
  void MAJPanneauY() override {}
  void MAJCurseurGL(int) override {}
  void dessineGL() override {
    ++rendus;
    throw std::runtime_error("no context");
  }
};

TEST_F(PointeurFenetre, AFailingHandlerStaysInsideTheHostWindow) {
  TFicheOscillo_QL7_001& f = Prete();
  SceneQuiEchoue s;
  f.sceneCurseursGL = &s;
  f.echAAA = 50;
  f.curseurActif = kCurseurVMin;
  f.yCurVMinGL[0] = 2, f.yCurVMaxGL[0] = -2;
  // Delivered as the event loop delivers them: nothing thrown leaves the handlers.
  QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Right, {}, QString(), false);
  EXPECT_NO_THROW(QCoreApplication::sendEvent(f.ficheEcran, &relache));
  barre.registre.modeGL = true;
  QPaintEvent peinture(f.ficheEcran->rect());
  EXPECT_NO_THROW(QCoreApplication::sendEvent(f.ficheEcran, &peinture));
  barre.registre.modeGL = false;
  EXPECT_EQ(s.rendus, 2);
  // The step was taken before the failed rendering.
  EXPECT_FLOAT_EQ(f.yCurVMinGL[0], 2 - 1 / f.echAAA);
  f.sceneCurseursGL = nullptr;
}

TEST_F(PointeurFenetre, TheHostWindowIsOneBorderlessChildThatPaintsOnlyInOpenGL) {
  TFicheOscillo_QL7_001& f = Prete();
  TFicheEcran* hote = f.ficheEcran;
  ASSERT_NE(hote, nullptr);
  EXPECT_EQ(hote->parentWidget(), f.pEcran2);
  EXPECT_TRUE(hote->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f.pEcran2->findChildren<TFicheEcran*>().size(), 1);
  ScenePointeur s;
  f.sceneCurseursGL = &s;
  barre.registre.modeGL = false;
  hote->FormPaint();
  EXPECT_TRUE(s.appels.empty());
  barre.registre.modeGL = true;
  hote->FormPaint();
  EXPECT_EQ(s.appels, std::vector<std::string>{"dessineGL"});
  barre.registre.modeGL = false;
  // The left press takes the focus, also with the cursors hidden; the right one does not.
  f.show();
  hote->setGeometry(f.pEcran2->rect());
  hote->show();
  f.curseursVisibles = false;
  f.activateWindow();
  f.setFocus();
  // (The window's focus child: the offscreen platform may not make the window active.)
  hote->FormMouseDown(Qt::RightButton, 10, 10);
  EXPECT_NE(f.focusWidget(), hote);
  hote->FormMouseDown(Qt::LeftButton, 10, 10);
  EXPECT_EQ(f.focusWidget(), hote);
  EXPECT_EQ(f.modeSouris, 0);
  f.sceneCurseursGL = nullptr;
}

// The host forgets the cursor last taken when the focus leaves it for another control, and when
// its window loses the activation to another window: real focus and activation events.
TEST_F(PointeurFenetre, TheHostForgetsTheActiveCursorWhenTheFocusOrTheActivationGoes) {
  TFicheOscillo_QL7_001& f = Prete();
  TFicheEcran& hote = *f.ficheEcran;
  auto* autreControle = new QLineEdit(&f);
  f.show();
  hote.setGeometry(f.pEcran2->rect());
  hote.show();
  autreControle->show();
  QWidget autreFenetre;
  autreFenetre.resize(50, 50);
  autreFenetre.show();
  const auto donneLeFocusALHote = [&] {
    QApplication::processEvents();  // the platform's own activations of the windows shown first
    QApplication::setActiveWindow(&f);
    hote.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    f.curseurActif = kCurseurVMin;
  };
  donneLeFocusALHote();
  ASSERT_EQ(QApplication::activeWindow(), &f) << "the platform did not activate the window";
  ASSERT_TRUE(hote.hasFocus());
  // Focus within the host's window, to another control.
  autreControle->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(f.curseurActif, -1);
  // Another window activated.
  donneLeFocusALHote();
  ASSERT_TRUE(hote.hasFocus());
  QApplication::setActiveWindow(&autreFenetre);
  QApplication::processEvents();
  EXPECT_EQ(f.curseurActif, -1);
  // Taking the focus back and keeping it leaves the cursor taken.
  donneLeFocusALHote();
  QApplication::processEvents();
  EXPECT_EQ(f.curseurActif, kCurseurVMin);
}

TEST_F(PointeurFenetre, ClosingHidesTheWindowAndItsCaptionsIgnoreClicks) {
  TFicheOscillo_QL7_001& f = Prete();
  f.show();
  const QRect place = f.geometry();
  const auto curseurs = f.xCurVMin;
  const int mode = f.DM1.modeGeneral;
  QPointer<TFicheOscillo_QL7_001> vivante(&f);
  EXPECT_TRUE(f.close());
  ASSERT_FALSE(vivante.isNull());
  EXPECT_TRUE(f.isHidden());
  f.show();
  EXPECT_EQ(f.geometry(), place);
  EXPECT_EQ(f.xCurVMin, curseurs);
  EXPECT_EQ(f.DM1.modeGeneral, mode);
  // Clicks on the trigger lamp and the spectrum panel's captions change nothing.
  TReglagesO avant;
  f.memoriseUnReglageO(avant);
  const int historique = f.nbReglagesMemorisesO;
  for (QWidget* w : std::initializer_list<QWidget*>{f.ILedTrig, f.LFe, f.LResolutionSpectreX, f.LEchelleVerticaleSpec}) {
    ASSERT_NE(w, nullptr);
    Souris(w, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(2, 2));
    Souris(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
  }
  TReglagesO apres;
  f.memoriseUnReglageO(apres);
  EXPECT_EQ(apres, avant);
  EXPECT_EQ(f.nbReglagesMemorisesO, historique);
}

}  // namespace
