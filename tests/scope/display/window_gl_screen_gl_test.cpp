// The scope window with the OpenGL option: the screen rendered by the OpenGL scene, sized again
// after a re-tiling and for the full screen, and GDI again when the option is off.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/cursors/window_transforms.h"
#include "scope/display/gl_scene.h"
#include "scope/display/resize_handling.h"
#include "scope/display/window_gl_screen.h"
#include "scope/screen/gl_light.h"
#include "scope/screen/gl_manager.h"
#include "scope/screen/gl_view.h"
#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/gl_cursor_scene_base.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::FenetreOscilloTest;

class EcranGLFenetre : public FenetreOscilloTest {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
    ancien_ = DefinitAfficheurMessageGL([this](const QString& t) { messages_.push_back(t); });
  }
  void TearDown() override {
    DefinitAfficheurMessageGL(ancien_);
    FenetreOscilloTest::TearDown();
  }
  // The window with the OpenGL option, laid out and shown (its screen not set up yet).
  TFicheOscillo_QL7_001& CreeMontree() {
    barre.registre.modeGL = true;
    TFicheOscillo_QL7_001& f = Cree();
    f.DimensionnementGeneral(true);
    f.show();
    QApplication::processEvents();
    return f;
  }
  // A sweep of one channel: a ramp over the whole screen.
  static void Rampe(TFicheOscillo_QL7_001& f) {
    TDonnees& dm = f.DM1;
    dm.modeGeneral = mgBalayage;
    const int n = 200;
    dm.dtDo = 1e-3 * f.EcranO->nbDivHO / (n - 1);
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    dm.nbPtsDo = {n, n};
    dm.nbPtsTrame1 = {n, n};
    dm.trameADess = 0;
    dm.trame = 0;  // the frame an inversion turns over
    dm.VM.resize(1);
    dm.nbVM = 1;
    PrepareTrames(dm.VM[0], n - 1, n - 1);
    for (int i = 0; i < n; ++i) {
      const float v = -3.0f + 6.0f * static_cast<float>(i) / (n - 1);
      dm.VM[0].tvA[0][static_cast<std::size_t>(i)] = v;
      MAJExtremes(dm.VM[0], v);
    }
    dm.VD = {0};
    dm.nbVD = 1;
    f.CnxActifsBalXY = {0, -1, -1, -1};
    f.nbCnxActifsBalXY = 1;
    f.CnxDansVM = {0, -1, -1, -1};
    // Traces or envelopes for this record, as the window chooses them for a new frame.
    ChoisitDessinVMO(f);
  }
  // The frame of the present mode as the scene's lists stand, read back without the swap.
  static QImage Rendu(TSceneGLOscillo& s, int mode) {
    s.activeVueEcran();
    s.parametreVueOGLEcran();
    s.regardeEcran();
    s.callDessin(mode);
    glFinish();
    QImage image;
    s.TXqOpenGL1->VueDansBMP(image);
    return image.convertToFormat(QImage::Format_RGB32);
  }
  static int Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  AfficheurMessageGL ancien_;
  std::vector<QString> messages_;
};

TEST_F(EcranGLFenetre, TheOptionRendersTheScreenWithOpenGL) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  // Until it is set up the option draws with GDI.
  EXPECT_FALSE(EcranEnOpenGL(f));
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(EcranEnOpenGL(f));
  // The set-up leaves the host hidden; laid out, it shows.
  EXPECT_FALSE(f.ficheEcran->isVisible());
  MontreEcranGL(f);
  EXPECT_TRUE(f.ficheEcran->isVisible());
  EXPECT_FALSE(f.iEcran->isVisible());
  ASSERT_NE(f.sceneCurseursGL, nullptr);
  EXPECT_TRUE(f.sceneCurseursGL->vueDisponible());
  TSceneGLOscillo& s = *SceneGLFenetre(f);
  // The view fills the host less its margins; the reference height is this first sizing's.
  EXPECT_TRUE(s.TXqOpenGL1 != nullptr);
  EXPECT_EQ(f.EcranO->larTglE <= f.ficheEcran->width() - 4, true);
  EXPECT_FLOAT_EQ(s.hi, static_cast<float>(f.EcranO->hauTglE));
  EXPECT_FLOAT_EQ(s.coPEGL, 1);
  EXPECT_FLOAT_EQ(f.echAAA, s.echAAA);
  // A refresh renders the lists as they are (none here); the window's curve update compiles the
  // record's curve. No GDI layer is painted.
  Rampe(f);
  const QImage avant = f.iEcran->Picture;
  s.GLLCFin = -1;
  f.dessinNormalEcran(false);
  EXPECT_EQ(s.GLLCFin, -1);
  f.MAJCourbesGL();
  EXPECT_GE(s.GLLCFin, 0);  // one list (fast sweep) or the pieces of the slow sweep
  f.dessinNormalEcran(false);
  EXPECT_EQ(f.iEcran->Picture, avant);
  // The frame the refresh renders holds the ramp: read back without the swap.
  s.activeVueEcran();
  s.parametreVueOGLEcran();
  s.regardeEcran();
  s.callDessin(0);
  glFinish();
  QImage image;
  s.TXqOpenGL1->VueDansBMP(image);
  image = image.convertToFormat(QImage::Format_RGB32);
  QImage vide;
  s.regardeEcran();
  s.EffaceEcranGL(0);  // renders and swaps: read the empty screen the same way instead
  s.regardeEcran();
  glCallList(static_cast<GLuint>(f.EcranO->GLLFondEcranBalXY));
  glCallList(static_cast<GLuint>(f.EcranO->GLLCadre));
  glCallList(static_cast<GLuint>(f.EcranO->GLLQuadBalXY));
  glFinish();
  s.TXqOpenGL1->VueDansBMP(vide);
  vide = vide.convertToFormat(QImage::Format_RGB32);
  int differents = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differents += image.pixel(x, y) != vide.pixel(x, y);
  EXPECT_GT(differents, f.EcranO->larTglE / 2);
}

// The scene with every call passed on, its frames counted.
class SceneComptee final : public testing_support::SceneCurseursGLVide {
 public:
  explicit SceneComptee(TSceneCurseursGL& vraie) : v_(vraie) {}
  int rendus = 0;
  bool vueDisponible() const override { return v_.vueDisponible(); }
  void MAJCentragesGL() override { v_.MAJCentragesGL(); }
  void MAJPretrigX() override { v_.MAJPretrigX(); }
  void MAJSeuilGL() override { v_.MAJSeuilGL(); }
  void MAJFront() override { v_.MAJFront(); }
  void MAJPanneauX() override { v_.MAJPanneauX(); }
  void MAJPanneauY() override {
    ++panneauxY;
    v_.MAJPanneauY();
  }
  void MAJCurseurGL(int code) override {
    ++listesCurseurs;
    v_.MAJCurseurGL(code);
  }
  int panneauxY = 0, listesCurseurs = 0;
  void dessineGL() override {
    ++rendus;
    v_.dessineGL();
  }
  void MAJCourbesGL() override {
    ++courbes;
    v_.MAJCourbesGL();
  }
  int courbes = 0;
  TPanneauxGL panneaux() const override { return v_.panneaux(); }
  void setPanneaux(const TPanneauxGL& p) override { v_.setPanneaux(p); }

 private:
  TSceneCurseursGL& v_;
};

// A set-up, also one that comes again over a screen already shown, puts the host out of sight
// once the context is made; the end of the window's fade-in shows it and renders a frame at
// once, and the window system's first showing of the view paints it again.
TEST_F(EcranGLFenetre, TheSetUpHidesTheHostUntilTheScreenIsShownAndRenderedAtOnce) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    ASSERT_TRUE(PrepareOpenGLFenetre(f));
    EXPECT_FALSE(f.ficheEcran->isVisible());
    QWindow* vue = nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->objectName() == QStringLiteral("fenetreGLEcran")) vue = w;
    ASSERT_NE(vue, nullptr);
    EXPECT_NE(vue->handle(), nullptr);  // the view exists while its host is hidden
    ASSERT_NE(f.sceneCurseursGL, nullptr);
    TSceneCurseursGL* vraie = f.sceneCurseursGL;
    SceneComptee comptee(*vraie);
    f.sceneCurseursGL = &comptee;
    f.acquisitionX->montreEcranGL();
    EXPECT_TRUE(f.ficheEcran->isVisible());
    EXPECT_EQ(comptee.rendus, 1);
    for (int i = 0; i < 200 && comptee.rendus < 2; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(comptee.rendus, 2) << "the view shown by the window system was not painted";
    f.sceneCurseursGL = vraie;
  }
  // With GDI drawing the host stays hidden.
  f.ficheEcran->hide();
  barre.registre.modeGL = false;
  f.acquisitionX->montreEcranGL();
  EXPECT_FALSE(f.ficheEcran->isVisible());
}

TEST_F(EcranGLFenetre, ARefreshShowsTheTriggerMarksWhereTheSettingsPutThemNow) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  ASSERT_NE(f.QL7, nullptr);
  Rampe(f);
  TSceneGLOscillo& s = *SceneGLFenetre(f);
  const TEcranOscillo& e = *f.EcranO;
  f.TypeDecl = 1;
  f.declenchement.canalSynchro = 0;
  // Scene coordinates of a window position of the feedback buffer.
  auto sceneY = [&](const std::array<float, 3>& p) { return e.larTGL / 2 - (p[0] - static_cast<float>(e.xglVue)) / s.echAAA; };
  auto sceneZ = [&](const std::array<float, 3>& p) { return (p[1] - static_cast<float>(e.yglVue)) / s.echAAA - e.hauTGL / 2; };
  auto lignes = [&](unsigned liste) {
    s.activeVueEcran();
    s.parametreVueOGLEcran();
    s.regardeEcran();
    return gl_test::Feedback([&] { glCallList(liste); });
  };
  ASSERT_NE(f.acquisitionX, nullptr);
  struct Cas {
    float niveau;        // V
    float pretrig;       // s after the start of the sweep
    bool redessinMarques;  // asked as the marks' redraw of a pending level, else a refresh
  };
  for (const Cas c : {Cas{0.5f, 0.2e-3f, false}, Cas{-1.5f, 0.7e-3f, false}, Cas{1.0f, 0.4e-3f, true},
                      Cas{-0.5f, 0.1e-3f, true}}) {
    SCOPED_TRACE(c.niveau);
    // The handlers change the settings and ask for a refresh or for the marks' redraw; nothing
    // else compiles the marks.
    f.QL7->vSeuilDecl = c.niveau;
    f.baseTemps.pretrig.tPretrigApp = c.pretrig;
    if (c.redessinMarques) f.acquisitionX->redessineMarques(true);
    else f.dessinNormalEcran(false);
    // One division a sweep's division of time to the right, one a sensitivity up, from the
    // left edge and the channel's position.
    const float y = static_cast<float>(e.nbDivHO) / 2 -
                    static_cast<float>(c.pretrig / f.DM1.balayageDo * f.DM1.decalBalDo);
    const float z = c.niveau * f.coDecalSens[0] / f.sensX[0] + f.posVertX[0];
    // The level: one line at the level, from the ruler three quarters of a division right.
    int niveau = 0;
    for (const auto& p : lignes(s.GLLSeuil)) {
      if (p.type != GL_LINE_TOKEN) continue;
      ++niveau;
      EXPECT_NEAR(sceneZ(p.sommets[0]), z, 0.02f);
      EXPECT_NEAR(sceneZ(p.sommets[1]), z, 0.02f);
      EXPECT_NEAR(std::max(sceneY(p.sommets[0]), sceneY(p.sommets[1])), y, 0.02f);
      EXPECT_NEAR(std::abs(sceneY(p.sommets[0]) - sceneY(p.sommets[1])), 0.75f, 0.02f);
    }
    EXPECT_EQ(niveau, 1);
    // The ruler: the line across the grid's height at the pretrigger's time.
    bool regle = false;
    for (const auto& p : lignes(s.GLLPretrigX))
      if (p.type == GL_LINE_TOKEN && std::abs(sceneZ(p.sommets[0]) - sceneZ(p.sommets[1])) > e.nbDivVO - 0.05f) {
        regle = true;
        EXPECT_NEAR(sceneY(p.sommets[0]), y, 0.02f);
        EXPECT_NEAR(sceneY(p.sommets[1]), y, 0.02f);
      }
    EXPECT_TRUE(regle);
  }
}

TEST_F(EcranGLFenetre, ReTilingSizesTheViewAgainAndTheLayoutKeepsOpenGL) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  const int largeur = f.EcranO->larTglE;
  f.look.tailleImposee = QSize(f.width() * 3 / 4, f.height() * 3 / 4);
  MAJMosaique1(f);
  QApplication::processEvents();
  EXPECT_TRUE(EcranEnOpenGL(f));
  EXPECT_NE(f.EcranO->larTglE, largeur);
  // The host fills the screen panel at its new size, and the OpenGL view inside fills the host.
  EXPECT_EQ(f.ficheEcran->geometry(), f.pEcran2->rect());
  const QWindow* vue = nullptr;
  for (const QWidget* w : f.ficheEcran->findChildren<QWidget*>())
    if (w->objectName() == QStringLiteral("conteneurGLEcran")) {
      EXPECT_EQ(w->size(), f.ficheEcran->size());
    }
  for (const QWindow* w : QGuiApplication::allWindows())
    if (w->objectName() == QStringLiteral("fenetreGLEcran")) vue = w;
  ASSERT_NE(vue, nullptr);
  EXPECT_EQ(vue->size(), f.ficheEcran->size());
  // The view fits the host as the sizing rule says.
  const TTailleVueGL t = TailleVueGL(f.ficheEcran->width(), f.ficheEcran->height(), f.EcranO->larTGL, f.EcranO->hauTGL);
  EXPECT_EQ(f.EcranO->larTglE, t.larTglE);
  EXPECT_EQ(f.EcranO->hauTglE, t.hauTglE);
  // The points-per-pixel base follows the layout factor.
  ASSERT_NE(f.QL7, nullptr);
  EXPECT_FLOAT_EQ(f.baseTemps.pppTotBaseX, f.QL7->coNbPPP / f.coDimH);
}

// Idle (no acquisition), a settings change on the front panel leaves the OpenGL screen showing
// the record as the new settings draw it, or no curve where the old lists no longer belong: the
// window and the scene share one count of the lists in use.
TEST_F(EcranGLFenetre, IdleActionsLeaveTheListsOfTheNewState) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  TSceneGLOscillo& s = *SceneGLFenetre(f);
  ASSERT_NE(f.QL7, nullptr);
  ASSERT_NE(f.SBInversion[0], nullptr);
  f.baseTemps.GLLCFin = 7;
  EXPECT_EQ(s.GLLCFin, 7);  // one count, seen from both sides
  const int sens = f.idxSensibX[0];
  const int autreSens = sens > 0 ? sens - 1 : sens + 1;
  struct Cas {
    std::string action;
    std::function<void(TFicheOscillo_QL7_001&)> agir;
    bool courbeAttendue;  // the new state's curve, else none
  };
  const std::vector<Cas> cas = {
      {"sensitivity", [&](TFicheOscillo_QL7_001& w) { w.LigneVoie({TFamilleControle::sbSens, 0, autreSens}); }, true},
      {"position", [](TFicheOscillo_QL7_001& w) { w.changePositionVert(0, 60); }, true},
      {"inversion",
       [](TFicheOscillo_QL7_001& w) {
         w.SBInversion[0]->setDown(!w.SBInversion[0]->Down());
         w.LigneVoie({TFamilleControle::SBInversion, 0});
       },
       true},
      {"time-base vernier",
       [](TFicheOscillo_QL7_001& w) {
         w.ModePermanent = w.acquisitionX->moteur.ModePermanent = false;
         w.decalBal = 2.5f;
         w.SBDecalBal->setDown(true);
         w.Changements(w.SBDecalBal);
         EXPECT_DOUBLE_EQ(w.DM1.decalBalDo, 2.5);
         EXPECT_TRUE(w.DecalBalActif);
         EXPECT_TRUE(w.TBDecalBAL->isEnabled());
         w.SBDecalBal->setDown(false);
       },
       true},
      {"time base", [](TFicheOscillo_QL7_001& w) { w.setBalayageX(w.DM1.idxBalayageDo > 0 ? w.DM1.idxBalayageDo - 1 : 1); }, false},
      {"mode XY", [](TFicheOscillo_QL7_001& w) { w.setModeGeneral(mgXY, false); }, false},
  };
  for (const Cas& c : cas) {
    if (f.DM1.modeGeneral != mgBalayage) f.setModeGeneral(mgBalayage, false);
    Rampe(f);
    f.MAJCourbesGL();
    ASSERT_GE(s.GLLCFin, 0) << c.action;
    const QImage avant = Rendu(s, mgBalayage);
    c.agir(f);
    const int mode = f.DM1.modeGeneral;
    EXPECT_EQ(s.GLLCFin, f.baseTemps.GLLCFin) << c.action;
    const QImage apres = Rendu(s, mode);
    // Reference: the lists compiled afresh from the record in the new state, or none.
    if (c.courbeAttendue) s.MAJCourbesGL();
    else s.GLLCFin = -1;
    const QImage reference = Rendu(s, mode);
    EXPECT_EQ(Differences(apres, reference), 0) << c.action;
    EXPECT_GT(Differences(apres, avant), f.EcranO->larTglE / 4) << c.action << ": the old curve is still shown";
    if (!c.courbeAttendue) EXPECT_EQ(f.baseTemps.GLLCFin, -1) << c.action;
  }
}

// Full screen and back: the host becomes a window over the computer screen, the scene is set
// up again at that size with every list compiled again (the curve shows), the read-out panels
// keep their place in the scene; back in the window the view takes the docked size again.
TEST_F(EcranGLFenetre, FullScreenSetsTheSceneUpAgainInBothDirections) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  std::vector<QString> hints;
  f.lien.hintPleinEcran = [&](const QString& h) { hints.push_back(h); };
  TSceneGLOscillo& s = *SceneGLFenetre(f);
  const int larDocke = f.EcranO->larTglE, hauDocke = f.EcranO->hauTglE;
  const float hi = s.hi;
  ASSERT_NE(f.sceneCurseursGL, nullptr);
  TPanneauxGL places = f.sceneCurseursGL->panneaux();
  places.yPX -= 1.5f;
  places.zPY -= 0.75f;
  f.sceneCurseursGL->setPanneaux(places);
  Rampe(f);
  const QRect ecranOrdinateur = f.screen()->geometry();
  ASSERT_GT(ecranOrdinateur.height(), f.ficheEcran->height());

  // The empty screen (background, frame and grid) as the lists in use draw it.
  const auto ecranVide = [&] {
    s.regardeEcran();
    glCallList(static_cast<GLuint>(f.EcranO->GLLFondEcranBalXY));
    glCallList(static_cast<GLuint>(f.EcranO->GLLCadre));
    glCallList(static_cast<GLuint>(f.EcranO->GLLQuadBalXY));
    glFinish();
    QImage vide;
    s.TXqOpenGL1->VueDansBMP(vide);
    return vide.convertToFormat(QImage::Format_RGB32);
  };
  const QImage videDocke = ecranVide();

  const auto verifie = [&](const char* etape, int largeurHote, int hauteurHote) {
    SCOPED_TRACE(etape);
    EXPECT_FALSE(f.passagePEEncours);
    // The view fills the host less its margins, at the frame's proportions.
    EXPECT_TRUE(f.EcranO->larTglE == largeurHote - 4 || f.EcranO->hauTglE == hauteurHote - 4);
    EXPECT_FLOAT_EQ(s.hi, hi);
    EXPECT_FLOAT_EQ(s.coPEGL, static_cast<float>(f.EcranO->hauTglE) / hi);
    const TPanneauxGL p = f.sceneCurseursGL->panneaux();
    EXPECT_FLOAT_EQ(p.yPX, places.yPX);
    EXPECT_FLOAT_EQ(p.zPX, places.zPX);
    EXPECT_FLOAT_EQ(p.yPY, places.yPY);
    EXPECT_FLOAT_EQ(p.zPY, places.zPY);
    // The curve list was compiled again and shows on the screen drawn at this size.
    EXPECT_GE(s.GLLCFin, 0);
    const QImage image = Rendu(s, 0);
    EXPECT_GT(Differences(image, ecranVide()), f.EcranO->larTglE / 2);
  };

  f.changeModePE(true);
  EXPECT_TRUE(f.modePE);
  EXPECT_TRUE(f.ficheEcran->isWindow());
  EXPECT_TRUE(f.ficheEcran->isVisible());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.ficheEcran->geometry(), ecranOrdinateur);
  EXPECT_EQ(f.EcranO->larTO, ecranOrdinateur.width());
  EXPECT_EQ(f.EcranO->hauTO, ecranOrdinateur.height());
  EXPECT_GT(f.EcranO->hauTglE, hauDocke);
  EXPECT_GT(s.coPEGL, 1);
  verifie("full screen", ecranOrdinateur.width(), ecranOrdinateur.height());
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints.back(), QString(TextesUI[19]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")));

  f.changeModePE(false);
  EXPECT_FALSE(f.modePE);
  EXPECT_FALSE(f.ficheEcran->isWindow());
  EXPECT_EQ(f.ficheEcran->parentWidget(), f.pEcran2);
  EXPECT_TRUE(f.ficheEcran->isVisible());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.EcranO->larTglE, larDocke);
  EXPECT_EQ(f.EcranO->hauTglE, hauDocke);
  verifie("docked", f.pEcran2->width(), f.pEcran2->height());
  // Back at its size, the frame and grid are drawn as before the way there and back: the lists
  // were made for the docked screen, not for the full screen left.
  EXPECT_EQ(Differences(ecranVide(), videDocke), 0);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints.back(), QString(TextesUI[18]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")));
}

// The bar's full-screen button in each general mode: once the switch has set the scene up again
// (the hint is its last step), the Bode and impedance screens are rendered once more, in both
// directions; the sweep's screen is left to its own frames.
TEST_F(EcranGLFenetre, TheFullScreenButtonRendersTheAnalysersOnceMoreAfterTheSwitch) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  int rendus = 0;
  // Each switch hands the refresh a new frame routine: the count wraps it once the switch is
  // through, so that only what follows the switch is counted.
  f.lien.hintPleinEcran = [&](const QString&) {
    ASSERT_TRUE(EcranEnOpenGL(f));
    auto vraie = f.rafraichissementO->ecranGDI.gl.dessineGL;
    f.rafraichissementO->ecranGDI.gl.dessineGL = [&rendus, vraie] {
      ++rendus;
      vraie();
    };
  };
  struct Cas {
    int mode;
    int rendusAttendus;
  };
  for (const Cas& c : {Cas{mgBode, 1}, Cas{mgZ, 1}, Cas{mgBalayage, 0}}) {
    SCOPED_TRACE(c.mode);
    f.DM1.modeGeneral = c.mode;
    for (const bool versPleinEcran : {true, false}) {
      SCOPED_TRACE(versPleinEcran);
      rendus = 0;
      f.SBpleinEcranClick(versPleinEcran);
      EXPECT_EQ(f.modePE, versPleinEcran);
      EXPECT_EQ(rendus, c.rendusAttendus);
    }
  }
}

// A QL7 that reports a sensor change at every poll.
class QL7CapteurChange : public TQL7 {
 public:
  using TQL7::TQL7;
  bool detectionCapteursBAse(bool /*TestModif*/) override { return true; }
};

// A sensor change on the OpenGL screen: the view sized for its host again and the screen's own
// state set again in its context (black background; light 0 with a grey specular part of 0.9, a
// diffuse part of 0.2, a spot of 55 degrees and exponent 4), whatever was left there before.
TEST_F(EcranGLFenetre, ASensorChangeSetsTheScreensViewAndLightAgain) {
  unite = new QL7CapteurChange(testing_support::CheminSimulateurQL7Fenetre(), 0);
  champCentrale = unite;
  PublieReferenceCentraleActive(&champCentrale);
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  TSceneGLOscillo& s = *SceneGLFenetre(f);
  ASSERT_NE(s.TXqOpenGL1->SLumieres[0], nullptr);
  // Another background and light in the screen's context, and a view of no size.
  s.activeVueEcran();
  glClearColor(1, 0, 1, 1);
  TSourceLumiere& l = *s.TXqOpenGL1->SLumieres[0];
  l.SetSpecular(CouleurRVBA(1, 1, 1, 1));
  l.SetDiffuse(CouleurRVBA(1, 1, 1, 1));
  l.SetSpotCutoff(30);
  l.SetSpotExponent(100);
  f.EcranO->larTglE = f.EcranO->hauTglE = 0;

  ASSERT_TRUE(f.detectionCapteurs(true));
  const TTailleVueGL t = TailleVueGL(f.ficheEcran->width(), f.ficheEcran->height(), f.EcranO->larTGL,
                                     f.EcranO->hauTGL);
  EXPECT_EQ(f.EcranO->larTglE, t.larTglE);
  EXPECT_EQ(f.EcranO->hauTglE, t.hauTglE);
  s.activeVueEcran();
  GLfloat fond[4], speculaire[4], diffuse[4], ouverture = 0, exposant = 0;
  glGetFloatv(GL_COLOR_CLEAR_VALUE, fond);
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, speculaire);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &ouverture);
  glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exposant);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(fond[i], 0) << i;
    EXPECT_FLOAT_EQ(speculaire[i], 0.9f) << i;
    EXPECT_FLOAT_EQ(diffuse[i], 0.2f) << i;
  }
  EXPECT_FLOAT_EQ(ouverture, 55);
  EXPECT_FLOAT_EQ(exposant, 4);
  EXPECT_TRUE(f.ficheEcran->isVisible());
}

// ---- Settings that the OpenGL screen follows ------------------------------------------------

// Options -> 8 divisions: the screen compiled again for the new divisions shows what a screen
// set up afresh with them shows, and the cursors stand at the same share of the grid.
TEST_F(EcranGLFenetre, ANewNumberOfDivisionsCompilesTheScreenAgain) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  MontreEcranGL(f);
  ASSERT_EQ(f.DM1.modeGeneral, mgBalayage);
  const int divisionsAvant = f.EcranO->nbDivVO, divisionsHAvant = f.EcranO->nbDivHO;
  ASSERT_EQ(divisionsAvant, 10);
  const float hautAvant = f.zCurHMaxGL[0], basAvant = f.zCurHMinGL[2], gaucheAvant = f.yCurVMinGL[0];
  f.baseTemps.GLLCFin = -1;
  const QImage avant = Rendu(*SceneGLFenetre(f), mgBalayage);
  f.setNbDivEcran(0, f.pEcran2->width(), f.pEcran2->height());
  ASSERT_EQ(f.EcranO->nbDivVO, 8);
  EXPECT_FLOAT_EQ(f.zCurHMaxGL[0], hautAvant * 8 / divisionsAvant);
  EXPECT_FLOAT_EQ(f.zCurHMinGL[2], basAvant * 8 / divisionsAvant);
  EXPECT_FLOAT_EQ(f.yCurVMinGL[0], gaucheAvant * static_cast<float>(f.EcranO->nbDivHO) / static_cast<float>(divisionsHAvant));
  f.baseTemps.GLLCFin = -1;
  const QImage apres = Rendu(*SceneGLFenetre(f), mgBalayage);
  // Reference: the scene set up again from nothing with 8 divisions.
  QuitteOpenGL(f);
  f.barre().registre.modeGL = true;
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  f.baseTemps.GLLCFin = -1;
  const QImage reference = Rendu(*SceneGLFenetre(f), mgBalayage);
  EXPECT_GT(Differences(apres, avant), f.EcranO->larTglE) << "the grid of 10 divisions is still shown";
  EXPECT_EQ(Differences(apres, reference), 0);
}

// A sweep with the cursors shown on the OpenGL screen, the curve of channel 0 its grid channel.
class SuitesCurseursGL : public EcranGLFenetre {
 protected:
  TFicheOscillo_QL7_001& Prete() {
    TFicheOscillo_QL7_001& f = CreeMontree();
    EXPECT_TRUE(PrepareOpenGLFenetre(f));
    MontreEcranGL(f);
    Rampe(f);
    f.CAOsc = {true, true, false, false};
    f.quadrillage.canalQuadrilleeBalPhys = 0;
    f.curseursVisibles = true;
    f.MAJCurseurs(0);
    return f;
  }
};

// The time base doubled with the cursors left in place: their lines stay, the times they read
// double, and so do Δt and the time uncertainty.
TEST_F(SuitesCurseursGL, TheTimeCursorsReadTheNewTimeBase) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  f.setBalayageX(9);  // 1 ms a division
  ASSERT_DOUBLE_EQ(f.DM1.balayageDo, 1e-3);
  f.yCurVMinGL[0] = 3.0f;
  f.yCurVMaxGL[0] = -1.0f;
  f.MAJCurseurs(0);
  const long double delta = cur.DeltaTO, t0 = cur.t0O;
  const float incertitude = cur.incertT;
  ASSERT_NEAR(static_cast<double>(delta), 4e-3, 1e-6);
  const QString texteDelta = cur.sDeltaTO;
  f.setBalayageX(8);  // 2 ms a division
  ASSERT_DOUBLE_EQ(f.DM1.balayageDo, 2e-3);
  EXPECT_FLOAT_EQ(f.yCurVMinGL[0], 3.0f);
  EXPECT_FLOAT_EQ(f.yCurVMaxGL[0], -1.0f);
  EXPECT_NEAR(static_cast<double>(cur.DeltaTO), 2 * static_cast<double>(delta), 1e-6);
  EXPECT_NEAR(static_cast<double>(cur.t0O), 2 * static_cast<double>(t0), 1e-6);
  EXPECT_NEAR(static_cast<double>(cur.t0O), f.ConvertisseursGL().tGL(3.0f), 1e-6);
  EXPECT_NEAR(static_cast<double>(cur.UnSurDeltaTO), 1 / (2 * static_cast<double>(delta)), 1e-3);
  EXPECT_GT(cur.incertT, incertitude);
  EXPECT_NE(cur.sDeltaTO, texteDelta);
  EXPECT_EQ(cur.sDeltaTO, FormateValeurIncertitude(QStringLiteral("s"), cur.DeltaTO, 2 * cur.incertT));
}

// The grid channel moved, zoomed or chosen on the OpenGL screen: the horizontal cursors keep
// their values and move with the channel (kept on the grid, 0.2 division apart), or read the new
// grid channel where they stand; the screen is rendered at once after a title click.
TEST_F(SuitesCurseursGL, TheHorizontalCursorsFollowTheGridChannel) {
  TFicheOscillo_QL7_001& f = Prete();
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  const float nbDivVO = static_cast<float>(f.EcranO->nbDivVO);
  f.zCurHMaxGL[0] = 2.0f;
  f.zCurHMinGL[0] = -1.0f;
  f.MAJCurseurs(0);
  const long double haut = cur.UMaxOY, bas = cur.UMinOY;
  struct Cas {
    const char* nom;
    int position;  // of channel 0's track bar
    float hautAttendu, basAttendu;
  };
  // Track-bar position -20 is one division up; -100 pushes the upper cursor off the grid.
  for (const Cas& c : {Cas{"one division up", -20, 3.0f, 0.0f}, Cas{"back", 0, 2.0f, -1.0f},
                       Cas{"off the top", -100, 0.499f * nbDivVO, 4.0f}}) {
    SCOPED_TRACE(c.nom);
    f.changePositionVert(0, c.position);
    EXPECT_NEAR(f.zCurHMaxGL[0], c.hautAttendu, 1e-4);
    EXPECT_NEAR(f.zCurHMinGL[0], c.basAttendu, 1e-4);
    EXPECT_NEAR(static_cast<double>(cur.UMinOY), static_cast<double>(bas), 1e-4);
    const TConvertisseursGL cv = f.ConvertisseursGL();
    EXPECT_NEAR(static_cast<double>(cur.UMaxOY), cv.uGL(f.zCurHMaxGL[0], 0), 1e-5);
    if (c.position != -100) EXPECT_NEAR(static_cast<double>(cur.UMaxOY), static_cast<double>(haut), 1e-4);
    else EXPECT_LT(cur.UMaxOY, haut);  // read again where the cursor stopped
    EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY, f.incert[0]));
  }
  // Another channel moving leaves them alone.
  const float z = f.zCurHMaxGL[0];
  f.changePositionVert(1, -40);
  EXPECT_FLOAT_EQ(f.zCurHMaxGL[0], z);
  // A click on channel 1's title: the cursors stay and read channel 1's scale; a frame shows it.
  ASSERT_NE(f.sceneCurseursGL, nullptr);
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  SceneComptee comptee(*vraie);
  f.sceneCurseursGL = &comptee;
  ASSERT_TRUE(f.ChangementsVoie(TFicheOscillo_QL7_001::IdentiteControleVoie(1601, 0, f.QL7->nbMaxDeSensibs)));
  f.sceneCurseursGL = vraie;
  EXPECT_EQ(f.quadrillage.canalQuadrilleeBalPhys, 1);
  EXPECT_FLOAT_EQ(f.zCurHMaxGL[0], z);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), f.ConvertisseursGL().uGL(z, 1), 1e-5);
  EXPECT_EQ(comptee.rendus, 1);
}

// XY on the OpenGL screen: the abscissa channel moved one division; its vertical cursors keep
// their voltages and move with it, their lines and the abscissa's panel compiled again.
TEST_F(SuitesCurseursGL, TheXYVerticalCursorsFollowTheAbscissaChannel) {
  TFicheOscillo_QL7_001& f = Prete();
  f.SBModePermanent->setDown(false);
  f.Changements(f.SBModePermanent);
  f.setModeGeneral(mgXY, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgXY);
  ASSERT_TRUE(EcranEnOpenGL(f));
  const int a = f.CanalAbsPhys;
  ASSERT_GE(a, 0);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  f.yCurVMinGL[1] = 2.0f;
  f.yCurVMaxGL[1] = -1.0f;
  f.MAJCurseurs(0);
  const long double uMin = cur.UMinOX, uMax = cur.UMaxOX;
  ASSERT_GT(uMax - uMin, 0);
  const float zeroAvant = f.ConvertisseursGL().yGLXY(0);
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  ASSERT_NE(vraie, nullptr);
  SceneComptee comptee(*vraie);
  f.sceneCurseursGL = &comptee;
  f.changePositionVert(a, -20);
  f.sceneCurseursGL = vraie;
  const float pas = f.ConvertisseursGL().yGLXY(0) - zeroAvant;
  ASSERT_NEAR(std::abs(pas), 1.0f, 1e-4) << "the abscissa did not move one division";
  EXPECT_NEAR(f.yCurVMinGL[1], 2.0f + pas, 1e-4);
  EXPECT_NEAR(f.yCurVMaxGL[1], -1.0f + pas, 1e-4);
  const double volt = 1e-4 * f.sensX[static_cast<std::size_t>(a)];
  EXPECT_NEAR(static_cast<double>(cur.UMinOX), static_cast<double>(uMin), volt);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOX), static_cast<double>(uMax), volt);
  EXPECT_EQ(cur.sUMinOX, FormateValeurIncertitude(QStringLiteral("V"), cur.UMinOX, f.incert[static_cast<std::size_t>(a)]));
  EXPECT_GE(comptee.listesCurseurs, 1) << "the cursor lines were not compiled again";
}

// ---- The spectrum's horizontal cursors on both screens -----------------------------------------

struct CasCurseursSpectre {
  const char* nom;
  bool gl;       // the OpenGL screen, else the GDI screen
  bool signaux;  // the time signals shown above the spectrum
};
void PrintTo(const CasCurseursSpectre& c, std::ostream* os) { *os << c.nom; }

// The spectrum of channels 0 and 1 (each then has its own position), the time signals shown or
// not, the cursors shown, on the OpenGL screen or back on the GDI screen.
class CurseursSpectre : public EcranGLFenetre, public ::testing::WithParamInterface<CasCurseursSpectre> {
 protected:
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  TFicheOscillo_QL7_001& Prete() {
    const CasCurseursSpectre& c = GetParam();
    TFicheOscillo_QL7_001& f = CreeMontree();
    EXPECT_TRUE(PrepareOpenGLFenetre(f));
    MontreEcranGL(f);
    if (!c.gl) QuitteOpenGL(f);
    // Stopped: a channel switched on does not start the continuous run.
    Clic(f, f.SBModePermanent, false);
    f.setModeGeneral(mgSpectre, false);
    Clic(f, f.SBVoiesActives[1], true);
    for (const int k : {0, 1}) Clic(f, f.SBSpectreSignaux[static_cast<std::size_t>(k)], c.signaux);
    f.setCurseursVisibles(true, false);
    return f;
  }
  // The upper and lower cursors' places on the live screen: OpenGL heights or GDI rows.
  static float Haut(const TFicheOscillo_QL7_001& f) { return GetParam().gl ? f.zCurHMaxGL[2] : f.yCurHMax[2]; }
  static float Bas(const TFicheOscillo_QL7_001& f) { return GetParam().gl ? f.zCurHMinGL[2] : f.yCurHMin[2]; }
  // Where amplitude u of channel g stands on the live screen, and what a place reads.
  static float Place(const TFicheOscillo_QL7_001& f, float u, int g) {
    if (GetParam().gl) return f.ConvertisseursGL().zGLSpec(u, g);
    const TTransformationsOscillo t = f.Transformations();
    return static_cast<float>(GetParam().signaux ? t.yeSpecS(u, g) : t.yeSpec(u, g));
  }
  static double Valeur(const TFicheOscillo_QL7_001& f, float place, int g) {
    if (GetParam().gl) return f.ConvertisseursGL().uGLSpec(place, g);
    const TTransformationsOscillo t = f.Transformations();
    return GetParam().signaux ? t.UrSpecS(place, g) : t.UrSpec(place, g);
  }
  // The top of the spectrum's grid, and the least gap the cursor update keeps between the two
  // cursors (0.26 in the scene, 12 pixels), towards the bottom.
  static float HautDuSpectre(const TFicheOscillo_QL7_001& f) {
    const TEcranOscillo& e = *f.EcranO;
    if (GetParam().gl)
      return e.zOriSpecSpecGL + static_cast<float>(GetParam().signaux ? e.nbDivSpec_vS : e.nbDivSpec_v) * e.dvSpecSpecGLLin;
    return static_cast<float>(GetParam().signaux ? e.y1eO_ + e.hauGSpecc + e.mInfSpecC : e.y1eO_ + 1);
  }
  static float EcartVersLeBas(const TFicheOscillo_QL7_001& /*f*/) {
    return GetParam().gl ? -0.26f : 12.0f;
  }
};

// The spectrum's grid channel moved: its horizontal cursors keep their amplitudes and move with
// it; pushed off the top, the upper one stops there and reads its place, the lower one a gap
// below; another channel moving leaves them alone; a zoom keeps their places and reads the
// zoomed scale. The read-outs follow: the OpenGL lines and panel compiled again, the GDI panel
// written again.
TEST_P(CurseursSpectre, TheAmplitudeCursorsFollowTheGridChannelMovedOrZoomed) {
  const CasCurseursSpectre& c = GetParam();
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_EQ(EcranEnOpenGL(f), c.gl);
  ASSERT_EQ(f.DM1.ModeSpectre, c.signaux ? 1 : 0);
  ASSERT_TRUE(f.CASpectre[0] && f.CASpectre[1]);
  const int g = f.CanalQuadrilleeSpectrePhys;
  ASSERT_EQ(g, 0);
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  // The cursors on one and two divisions of the grid channel's scale.
  const float division = f.sensSpec[0] / f.zoomOSpec[0];
  f.UMaxOY = 2 * division;
  f.UMinOY = division;
  f.MAJCurseurs(1);
  const float haut0 = Haut(f), bas0 = Bas(f);
  const double uHaut = f.UMaxOY, uBas = f.UMinOY;
  ASSERT_NEAR(haut0, Place(f, 2 * division, g), 1e-4);
  // One pixel's worth of amplitude on the GDI screen (places are whole pixels there).
  const double tolerance = c.gl ? 1e-4 * division : std::abs(Valeur(f, haut0 + 1, g) - Valeur(f, haut0, g));
  const QString unite = f.quadrillage.uniteCursH;
  const float u = f.incertUSpec_[static_cast<std::size_t>(g)];

  // One division up (track-bar position -20).
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  std::optional<SceneComptee> comptee;
  if (c.gl) {
    ASSERT_NE(vraie, nullptr);
    f.sceneCurseursGL = &comptee.emplace(*vraie);
  }
  const float zeroAvant = Place(f, 0, g);
  f.changePositionVert(g, -20);
  f.sceneCurseursGL = vraie;
  const float pas = Place(f, 0, g) - zeroAvant;
  ASSERT_GT(std::abs(pas), 0.0f);
  const float ulp = c.gl ? 1e-4f : 1.0f;
  EXPECT_NEAR(Haut(f) - haut0, pas, ulp);
  EXPECT_NEAR(Bas(f) - bas0, pas, ulp);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), uHaut, tolerance);
  EXPECT_NEAR(static_cast<double>(cur.UMinOY), uBas, tolerance);
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(unite, cur.UMaxOY, u));
  EXPECT_EQ(cur.sDeltaUOY, FormateValeurIncertitude(unite, cur.UMaxOY - cur.UMinOY, 2 * u));
  if (c.gl) {
    EXPECT_GE(comptee->listesCurseurs, 1) << "the cursor lines were not compiled again";
    EXPECT_GE(comptee->panneauxY, 1) << "the amplitude panel was not compiled again";
  }

  // Another channel moving leaves them alone.
  const float haut1 = Haut(f), bas1 = Bas(f);
  f.changePositionVert(1, -40);
  EXPECT_FLOAT_EQ(Haut(f), haut1);
  EXPECT_FLOAT_EQ(Bas(f), bas1);

  // The grid channel as high as its bar goes: both amplitudes leave the grid at the top.
  ASSERT_NE(f.TBPosition[0], nullptr);
  f.changePositionVert(g, f.TBPosition[0]->Min());
  const float sommet = HautDuSpectre(f);
  EXPECT_NEAR(Haut(f), sommet, ulp);
  EXPECT_NEAR(Bas(f), sommet + EcartVersLeBas(f), ulp);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), Valeur(f, Haut(f), g), 1e-4 * division);
  EXPECT_LT(cur.UMaxOY, uHaut);
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(unite, cur.UMaxOY, u));

  // Back to its place, then zoomed twice: the cursors stay, their amplitudes halve.
  f.changePositionVert(g, 0);
  f.UMaxOY = 2 * division;
  f.UMinOY = division;
  f.MAJCurseurs(1);
  const float hautZ = Haut(f), basZ = Bas(f);
  const double uHautZ = f.UMaxOY, uBasZ = f.UMinOY;
  const QImage panneau = f.rafraichissementO->affichage.panneauY;
  f.changeZoomSpec(g, 900);
  ASSERT_FLOAT_EQ(f.zoomOSpec[0], 2.0f);
  EXPECT_FLOAT_EQ(Haut(f), hautZ);
  EXPECT_FLOAT_EQ(Bas(f), basZ);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), uHautZ / 2, 1e-4 * division);
  EXPECT_NEAR(static_cast<double>(cur.UMinOY), uBasZ / 2, 1e-4 * division);
  EXPECT_EQ(cur.sDeltaUOY, FormateValeurIncertitude(unite, cur.UMaxOY - cur.UMinOY, 2 * f.incertUSpec_[0]));
  if (!c.gl) EXPECT_NE(f.rafraichissementO->affichage.panneauY, panneau) << "the amplitude panel shows the old values";
}

// A click on channel 1's title with the cursors shown: channel 1 becomes the spectrum's grid
// channel; the cursors stay where they are and read its scale; the OpenGL screen shows it at
// once, the GDI panel is written again.
TEST_P(CurseursSpectre, AClickOnAChannelsTitleMakesItTheGridChannelOfTheCursors) {
  const CasCurseursSpectre& c = GetParam();
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_EQ(f.CanalQuadrilleeSpectrePhys, 0);
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  // Channel 1 one division up and zoomed twice: its scale differs from channel 0's.
  f.changePositionVert(1, -20);
  f.changeZoomSpec(1, 900);
  const float division = f.sensSpec[0];
  f.UMaxOY = 2.5f * division;
  f.UMinOY = 1.5f * division;
  f.MAJCurseurs(1);
  const float haut = Haut(f), bas = Bas(f);
  const long double uHaut0 = cur.UMaxOY;
  const QImage panneau = f.rafraichissementO->affichage.panneauY;
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  std::optional<SceneComptee> comptee;
  if (c.gl) f.sceneCurseursGL = &comptee.emplace(*vraie);
  ASSERT_TRUE(f.ChangementsVoie(TFicheOscillo_QL7_001::IdentiteControleVoie(1601, 0, f.QL7->nbMaxDeSensibs)));
  f.sceneCurseursGL = vraie;
  EXPECT_EQ(f.CanalQuadrilleeSpectrePhys, 1);
  EXPECT_EQ(cur.CanalQuadrilleeSpectrePhys, 1);
  EXPECT_FLOAT_EQ(Haut(f), haut);
  EXPECT_FLOAT_EQ(Bas(f), bas);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOY), Valeur(f, haut, 1), 1e-4 * division);
  EXPECT_NEAR(static_cast<double>(cur.UMinOY), Valeur(f, bas, 1), 1e-4 * division);
  EXPECT_GT(std::abs(static_cast<double>(cur.UMaxOY - uHaut0)), 0.1 * division) << "the cursors still read channel 0";
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY, f.incertUSpec_[1]));
  if (c.gl) {
    EXPECT_GE(comptee->panneauxY, 1);
    EXPECT_EQ(comptee->rendus, 1);
  } else {
    EXPECT_NE(f.rafraichissementO->affichage.panneauY, panneau) << "the amplitude panel shows channel 0's values";
  }
}

INSTANTIATE_TEST_SUITE_P(Ecrans, CurseursSpectre,
                         ::testing::Values(CasCurseursSpectre{"OpenGLBelowTheSignals", true, true},
                                           CasCurseursSpectre{"OpenGLAlone", true, false},
                                           CasCurseursSpectre{"GDIBelowTheSignals", false, true},
                                           CasCurseursSpectre{"GDIAlone", false, false}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The spectrum's settings on the OpenGL screen compile its curves' lists again: the frequency
// window's bar, a frequency scale, the time window's bar, a channel's zoom.
TEST_F(EcranGLFenetre, SpectrumSettingsCompileTheSpectrumLinesAgain) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  MontreEcranGL(f);
  f.setModeGeneral(mgSpectre, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  struct Cas {
    const char* nom;
    std::function<void(TFicheOscillo_QL7_001&)> agir;
  };
  const std::vector<Cas> cas = {
      {"frequency position", [](TFicheOscillo_QL7_001& w) { w.setPosFrequenceSPEC(1); }},
      {"frequency scale", [](TFicheOscillo_QL7_001& w) { w.setEchSpectreX(2, false, true); }},
      {"time position", [](TFicheOscillo_QL7_001& w) { w.changePostSpec(0); }},
      {"zoom", [](TFicheOscillo_QL7_001& w) { w.changeZoomSpec(0, 900); }},
  };
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  ASSERT_NE(vraie, nullptr);
  for (const Cas& c : cas) {
    SceneComptee comptee(*vraie);
    f.sceneCurseursGL = &comptee;
    c.agir(f);
    f.sceneCurseursGL = vraie;
    EXPECT_EQ(comptee.courbes, 1) << c.nom;
  }
  // Without drawing, a new scale compiles nothing.
  SceneComptee comptee(*vraie);
  f.sceneCurseursGL = &comptee;
  f.setEchSpectreX(3, false, false);
  f.sceneCurseursGL = vraie;
  EXPECT_EQ(comptee.courbes, 0);
}

// During a spectrum acquisition on the OpenGL screen, a time scale chosen for the signals shown
// under the spectrum compiles their list for the new scale and shows it at once: the screen
// rendered then is the one the signals' list compiled for that scale gives, and it is not the
// one before.
TEST_F(EcranGLFenetre, ATimeScaleChosenDuringASpectrumShowsTheSignalsAtThatScale) {
  testing_support::SimulateurQL7 sim;
  ASSERT_TRUE(sim.Charge()) << sim.erreur;
  TFicheOscillo_QL7_001& f = CreeMontree();
  sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  MontreEcranGL(f);
  f.activationCanalX(0, true);
  f.SignauxAffSpec = {true, true, true, true};
  f.setModeGeneral(mgSpectre, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_EQ(f.DM1.ModeSpectre, 1) << "the signals are shown with the spectrum";
  TSceneGLOscillo* s = SceneGLFenetre(f);
  ASSERT_NE(s, nullptr);
  const int present = f.DM1.idxEchtSpectreDo;
  bool spectre = false, enAcquisition = false;
  int choisi = -1;
  QImage avant, montre, compile;
  temps.clock.after(1500, [&] {
    spectre = f.DM1.spectreDispoDo;
    enAcquisition = unite->acqPeriodiqueEnCours || unite->attenteDeclenchement;
    // A time scale the panel offers, other than the present one.
    for (std::size_t k = 0; k < f.SBEchtSpec.size() && choisi < 0; ++k)
      if (static_cast<int>(k) != present && f.SBEchtSpec[k]->isVisibleTo(f.PanelSpectre_) &&
          f.SBEchtSpec[k]->isEnabled())
        choisi = static_cast<int>(k);
    if (choisi < 0) return;
    avant = Rendu(*s, mgSpectre);
    const auto k = static_cast<std::size_t>(choisi);
    f.SBEchtSpec[k]->setDown(true);
    f.Changements(f.SBEchtSpec[k]);
    montre = Rendu(*s, mgSpectre);
    // The signals' list compiled for the new scale, rendered the same way.
    PrepareSpectreCourbesGL(f);
    compile = Rendu(*s, mgSpectre);
  });
  temps.clock.after(1600, [&] {
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  ASSERT_FALSE(f.aec);
  ASSERT_TRUE(spectre) << "no spectrum before the choice";
  ASSERT_TRUE(enAcquisition);
  ASSERT_GE(choisi, 0);
  EXPECT_EQ(f.DM1.idxEchtSpectreDo, choisi);
  ASSERT_FALSE(montre.isNull());
  EXPECT_EQ(Differences(montre, compile), 0) << "the signals were shown at the former scale";
  EXPECT_GT(Differences(montre, avant), 1000) << "the signals look as before";

  // Stopped, the scale chosen next is the one the screen shows when it is drawn again: the last
  // frame's signals at that scale, not at the former one under the new time axis.
  int suivant = -1;
  for (std::size_t k = 0; k < f.SBEchtSpec.size() && suivant < 0; ++k)
    if (static_cast<int>(k) != choisi && f.SBEchtSpec[k]->isVisibleTo(f.PanelSpectre_) &&
        f.SBEchtSpec[k]->isEnabled())
      suivant = static_cast<int>(k);
  ASSERT_GE(suivant, 0);
  const QImage avantArret = Rendu(*s, mgSpectre);
  const auto k = static_cast<std::size_t>(suivant);
  f.SBEchtSpec[k]->setDown(true);
  f.Changements(f.SBEchtSpec[k]);
  EXPECT_EQ(f.DM1.idxEchtSpectreDo, suivant);
  const QImage montreArret = Rendu(*s, mgSpectre);
  PrepareSpectreCourbesGL(f);
  const QImage compileArret = Rendu(*s, mgSpectre);
  EXPECT_EQ(Differences(montreArret, compileArret), 0)
      << "stopped, the signals are drawn at the former scale under the new axis";
  EXPECT_GT(Differences(montreArret, avantArret), 1000) << "stopped, the signals look as before";
}

// During an acquisition on the OpenGL screen the trigger-channel button moves the marks onto the
// new channel at once (the unit gets it at the end of the frame).
TEST_F(EcranGLFenetre, TheTriggerChannelButtonMovesTheMarksAtOnceDuringAnAcquisition) {
  TFicheOscillo_QL7_001& f = CreeMontree();
  ASSERT_TRUE(PrepareOpenGLFenetre(f));
  MontreEcranGL(f);
  ASSERT_NE(f.acquisitionX, nullptr);
  f.declenchement.canalSynchro = 0;
  TSceneCurseursGL* vraie = f.sceneCurseursGL;
  for (const bool gl : {true, false}) {
    SCOPED_TRACE(gl);
    f.declenchement.canalSynchro = 0;
    if (!gl) QuitteOpenGL(f);
    SceneComptee comptee(*vraie);
    if (gl) f.sceneCurseursGL = &comptee;
    f.aec = f.acquisitionX->moteur.aec = true;
    ASSERT_NE(f.SBVoiesSynchro[2], nullptr);
    const TDemandeControle d = f.acquisitionX->Demande(f.SBVoiesSynchro[2]);
    ASSERT_EQ(d.controle, TControle::SBVoiesSynchro);
    ASSERT_EQ(d.index, 2);
    f.SBVoiesSynchro[2]->setDown(true);
    f.Changements(f.SBVoiesSynchro[2]);
    f.aec = f.acquisitionX->moteur.aec = false;
    if (gl) f.sceneCurseursGL = vraie;
    EXPECT_EQ(f.declenchement.canalSynchro, gl ? 2 : 0);
    EXPECT_EQ(comptee.rendus, gl ? 1 : 0);
    EXPECT_EQ(f.acquisitionX->moteur.protocole.MPCanalSynchro, 2);
  }
}

}  // namespace
