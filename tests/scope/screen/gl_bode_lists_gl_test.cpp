// The display list of the Bode and impedance diagrams in a real context.
#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/numbers.h"
#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/screen/screen_test_support.h"

namespace {

using gl_test::Feedback;
using gl_test::Primitive;

constexpr float kEchB = 40;

class GLBode : public gl_test::Scene {
 protected:
  void SetUp() override {
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override {
    p1_.reset();
    p2_.reset();
    Scene::TearDown();
    SeparateurDecimal = sauve_;
  }
  // The screen of the screenshots, 10 by 8 divisions, in Bode or impedance mode.
  static void Ecran(TEcranOscillo& e, int mode) {
    e.optionCL = 2;
    e.codivE = 1;
    e.coPhaseE = static_cast<float>(180 / std::numbers::pi);
    e.sUPhaseE = QStringLiteral("°");
    e.fraclpReZ = 0.4f;
    e.fraclpImZ = 0.65f;
    e.voirPointCritiqueE = true;
    e.dimensionnementOX(800, 600, 1, 1);
    e.setModeGeneralE(mode);
    e.dimensionnementOX(8, 10, kEchB, kEchB);
    e.PrepareQuadBodeZV(mode == mgBode ? 10 : 100, mode == mgBode ? 100000 : 20000);
    if (mode == mgBode) {
      e.PrepareQuadBodeHTrGain(0.01f, 3.2f, -40, 10, -3.14f, 0.5f, 0.5f, 1);
      e.prepareQuadBodeNyquist(-1.5f, 1, -1.2f, 0.5f);
      e.dimensionnementBode(true, true, true, true, 1, 1);
      e.dimensionnementBodeGL(true, true, true, true, 1, 1, 1);
    } else {
      e.PrepareQuadZHorZ(-200, 1500, 1, 3.2f, -1.6f, 1.6f, 0.5f, 0);
      e.prepareQuadZNyq(0, 1500, -800, 200);
      e.dimensionnementZ(true, true, true, true, true, 1, 0);
      e.dimensionnementZGL(true, true, true, true, true, 1, 0, 1);
    }
  }
  void Contexte(float unitesY, float unitesZ) {
    Prepare(unitesY, unitesZ, kEchB);
    p1_ = std::make_unique<TPoliceGL>(gl_.get(), QStringLiteral("Arial"), 12);
    p2_ = std::make_unique<TPoliceGL>(gl_.get(), QStringLiteral("Symbol"), 12);
    e_.GLLQuadBodeVert = NouvelleListe();
    e_.GLLQuadZVert = NouvelleListe();
    e_.GLLFondEcranBode = NouvelleListe();
    e_.GLLCadre = NouvelleListe();
  }
  std::vector<Primitive> Appel(int liste) {
    return Feedback([&] { glCallList(static_cast<GLuint>(liste)); });
  }
  TEcranOscillo e_;
  std::unique_ptr<TPoliceGL> p1_, p2_;
  QChar sauve_;
};

TEST_F(GLBode, CompiledNotExecutedAndPhaseDashesAtMultiplesOfHalfPi) {
  Ecran(e_, mgBode);
  e_.PrepareQuadBodeHTrGain(0.01f, 3.2f, -40, 10, -3.2f, 0, 0.5f, 1);
  e_.dimensionnementBodeGL(false, true, false, false, 1, 1, 1);
  Contexte(14, 12);
  EXPECT_TRUE(Feedback([&] { e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mgBode); }).empty());
  const auto prims = Appel(e_.GLLQuadBodeVert);
  auto z = [&](double v) { return static_cast<float>(v * e_.echBodeGLPhase + e_.zOriBodeGLPhase); };
  auto tirets = [&](float zv) {
    int n = 0;
    for (const Primitive& p : prims)
      if (p.type == GL_LINE_TOKEN && std::abs(SceneZ(p.sommets[0]) - zv) < 1e-3 &&
          std::abs(SceneZ(p.sommets[1]) - zv) < 1e-3 &&
          std::abs(std::abs(SceneY(p.sommets[0]) - SceneY(p.sommets[1])) - 5 / kEchB) < 1e-3)
        ++n;
    return n;
  };
  const int n1 = tirets(z(-std::numbers::pi / 2));
  EXPECT_GT(n1, 10);
  EXPECT_EQ(tirets(z(-std::numbers::pi)), n1);
  EXPECT_EQ(tirets(z(0)), 0);
  // One dash every 9/ech1 from the right inner end toward the left one.
  const float largeur =
      e_.yBodeZGLGainPhase2 - e_.mGauBodeGLGain - (e_.yBodeZGLGainPhase1 + e_.mDroBodeGLGain);
  EXPECT_EQ(n1, static_cast<int>(std::ceil(largeur / (9 / kEchB) - 1e-4)));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(GLBode, CriticalPointIsDrawnOutsideTheFrame) {
  Ecran(e_, mgBode);
  e_.prepareQuadBodeNyquist(0, 1, 0, 1);
  e_.NyquistOrtho = false;
  e_.dimensionnementBodeGL(false, false, true, false, 1, 1, 1);
  Contexte(40, 12);
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mgBode);
  const float yc = e_.yOriBodeGLNyq + e_.echBodeGLNyqReel;
  ASSERT_GT(yc, e_.yBodeGLNyq2);  // Re = -1 lies left of the frame
  bool losange = false;
  for (const Primitive& p : Appel(e_.GLLQuadBodeVert)) {
    if (p.type != GL_POLYGON_TOKEN) continue;
    float ymax = -100, ymin = 100;
    for (const auto& s : p.sommets) {
      ymax = std::max(ymax, SceneY(s));
      ymin = std::min(ymin, SceneY(s));
    }
    losange |= std::abs((ymax + ymin) / 2 - yc) < 0.06f && ymax - ymin > 0.05f;
  }
  EXPECT_TRUE(losange);
}

TEST_F(GLBode, LinearFrequencyLabelsOnEverySecondGraduation) {
  Ecran(e_, mgBode);
  e_.PrepareQuadBodeZV(100, 2100);
  e_.dimensionnementBodeGL(true, false, false, false, 1, 0, 1);
  Contexte(14, 12);
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mgBode);
  const double st = e_.dfDivLinBodeZ, f1 = e_.fg1BodeZ, f2 = e_.fg2BodeZ;
  ASSERT_GT(st, 0);
  const float zS = e_.zSousGradGainV;
  const float zL = std::min(e_.zBodeGLGain1 + e_.mInfBodeGLGain, zS - 0.08f);
  const float zLabel = zL - 1.2f * 12 / kEchB;
  // Raster positions of the glyphs on the label line, grouped into labels (the first run of
  // each label is written twice).
  std::vector<std::pair<float, float>> b;
  for (const Primitive& p : Appel(e_.GLLQuadBodeVert))
    if (p.type == GL_BITMAP_TOKEN && std::abs(SceneZ(p.sommets[0]) - zLabel) < 1e-3)
      b.emplace_back(SceneY(p.sommets[0]), SceneX(p.sommets[0]));
  std::vector<std::pair<float, int>> labels;
  for (std::size_t i = 0; i < b.size();) {
    std::size_t k = 1;
    while (i + k < b.size() && std::abs(b[i + k].first - b[i].first) > 1e-4f) ++k;
    labels.emplace_back(b[i].first, static_cast<int>(k));
    EXPECT_NEAR(b[i].second, 3, 1e-3);  // at the depth of the grid
    i += 2 * k;
  }
  std::vector<double> valeurs;
  double v = std::round(2 * (std::trunc(0.99999 * f1 / (2 * st)) + 1) * st);
  if (v < f1) v += 2 * st;
  for (; v < 1.000001 * f2; v = std::round(v) + 2 * st) valeurs.push_back(v);
  ASSERT_EQ(labels.size(), valeurs.size());
  ASSERT_GE(valeurs.size(), 2u);
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const QString s = FormateNombre(1, 6, valeurs[i]) + QStringLiteral(" Hz");
    const float w = p1_->LongueurTexteGL(kEchB, s);
    const float y = e_.yOriBodeZGLdBTr - static_cast<float>(valeurs[i] - f1) * e_.echBodeZFreqLinGL;
    const float c = std::max(y, e_.yBodeZGLGainPhase1 + w / 2);
    EXPECT_NEAR(labels[i].first, c + w / 2, 1e-3) << i;
    EXPECT_EQ(labels[i].second, s.size()) << i;
  }
  // 500 Hz keeps the blank of a value without prefix: two blanks before "Hz".
  EXPECT_EQ(FormateNombre(1, 6, 500) + QStringLiteral(" Hz"), QStringLiteral("500  Hz"));
}

struct CasLegende {
  const char* nom;
  int typeEchZZ;
  bool unite;
};
class GLLegendeZ : public GLBode, public ::testing::WithParamInterface<CasLegende> {};

TEST_P(GLLegendeZ, ModulusLegendWithOrWithoutUnit) {
  Ecran(e_, mgZ);
  e_.dimensionnementZGL(false, false, true, false, false, 1, GetParam().typeEchZZ, 1);
  Contexte(14, 12);
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mgZ);
  const float u = e_.larBodeZGL / 800;
  const float g = e_.yBodeZGLGainPhase2 - e_.mGauZGLZ - 12 / kEchB;
  const float zl = e_.Z2Ut * e_.echZGLZLin + e_.zOriZGLZLin + 2 * u;
  // The unit is written 12 units right of the name's start, or right after the name where the
  // name is wider (y grows to the left): its "(" never under the name's last stroke.
  const float nom = static_cast<float>(p1_->LargeurPixels(QStringLiteral("|Z|"))) / kEchB;
  ASSERT_GT(nom, 12 * u) << "a name narrower than the usual offset shows nothing here";
  int texte = 0, unite = 0;
  for (const Primitive& p : Appel(e_.GLLQuadZVert)) {
    if (p.type != GL_BITMAP_TOKEN || std::abs(SceneZ(p.sommets[0]) - zl) > 1e-3) continue;
    const float y = SceneY(p.sommets[0]);
    if (std::abs(y - g) < 2e-4) ++texte;
    else if (std::abs(y - (g - nom)) < 2e-4) ++unite;
  }
  EXPECT_EQ(texte, 2);  // the first glyph of the first run, written twice
  EXPECT_EQ(unite, GetParam().unite ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Echelles, GLLegendeZ,
                         ::testing::Values(CasLegende{"linear", 0, true},
                                           CasLegende{"logarithmic", 1, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The value labels of the impedance diagrams stay inside their diagram's left edge, whatever their
// font: an axis of wide labels ("+1.5 k") in a large font has them moved right, not cut by the
// screen's border.
TEST_F(GLBode, ValueLabelsStayInsideTheirDiagramsLeftEdge) {
  for (const int taille : {12, 20, 28}) {
    SCOPED_TRACE(taille);
    Ecran(e_, mgZ);
    Contexte(14, 12);
    p1_ = std::make_unique<TPoliceGL>(gl_.get(), QStringLiteral("Arial"), taille);
    e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mgZ);
    ASSERT_FALSE(e_.textesQuadZGL.empty());
    // The texts of the |Z| axis: in the left column (y grows to the left, a text starts at its
    // left end), from its lowest to its highest graduation.
    const float bas = e_.Z1Ut * e_.echZGLZLin + e_.zOriZGLZLin, haut = e_.Z2Ut * e_.echZGLZLin + e_.zOriZGLZLin;
    int gauche = 0;
    for (const TTexteEcritGL& t : e_.textesQuadZGL) {
      if (t.y <= e_.yBodeZGLGainPhase1 || t.z < bas || t.z > haut + 3 / kEchB) continue;
      ++gauche;
      EXPECT_LE(t.y, e_.yBodeZGLGainPhase2 + 1e-4f) << "a text starting " << (t.y - e_.yBodeZGLGainPhase2) * kEchB
                                                    << " pixels left of the diagram's edge";
    }
    EXPECT_GE(gauche, 4);
  }
}

// Diagrams shown, in the order of the flags of the sizing routines; each case ends its list
// with a different labelled block (value axis, Nyquist real axis, phase axis with its dashes,
// impedance legend).
struct CasMateriau {
  const char* nom;
  int mode;
  std::array<bool, 5> diagrammes;
};
class GLMateriauGrille : public GLBode, public ::testing::WithParamInterface<CasMateriau> {};

TEST_P(GLMateriauGrille, LinesAfterTheLabelsAreDrawnInTheGridMaterial) {
  const CasMateriau& c = GetParam();
  const auto& d = c.diagrammes;
  Ecran(e_, c.mode);
  if (c.mode == mgBode)
    e_.dimensionnementBodeGL(d[0], d[1], d[2], d[3], 1, 1, 1);
  else
    e_.dimensionnementZGL(d[0], d[1], d[2], d[3], d[4], 1, 0, 1);
  Contexte(40, 40);
  // Labels in a white, glowing material, unlike the grid's.
  const TMateriau blanc = InitMateriau(CouleurRVBA(1, 1, 1, 1), CouleurRVBA(1, 1, 1, 1),
                                       CouleurRVBA(1, 1, 1, 1), 2, CouleurRVBA(0.9f, 0.9f, 0.9f, 1));
  p1_->materiauP = blanc;
  p2_->materiauP = blanc;
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, c.mode);
  const int liste = c.mode == mgBode ? e_.GLLQuadBodeVert : e_.GLLQuadZVert;
  int glyphes = 0;
  for (const Primitive& p : Appel(liste)) glyphes += p.type == GL_BITMAP_TOKEN;
  ASSERT_GT(glyphes, 0);
  // Whatever is drawn after the labels is drawn in the material the list leaves current
  // (ambient and diffuse follow the tracked colour; emission and specular come from it).
  AppliqueMateriau(blanc);
  glCallList(static_cast<GLuint>(liste));
  gl_test::AttendMateriauCourant(e_.materiauGrad);
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

INSTANTIATE_TEST_SUITE_P(
    Diagrammes, GLMateriauGrille,
    ::testing::Values(CasMateriau{"gain", mgBode, {true, false, false, false, false}},
                      CasMateriau{"gain_phase", mgBode, {true, true, false, false, false}},
                      CasMateriau{"nyquist", mgBode, {false, false, true, false, false}},
                      CasMateriau{"black", mgBode, {false, false, false, true, false}},
                      CasMateriau{"modulus", mgZ, {false, false, true, false, false}},
                      CasMateriau{"impedance_phase", mgZ, {false, false, false, true, false}},
                      CasMateriau{"impedance_nyquist", mgZ, {false, false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasEcran {
  const char* nom;
  int mode;
};
class GLEcranAnalyse : public GLBode, public ::testing::WithParamInterface<CasEcran> {};

TEST_P(GLEcranAnalyse, EmptyScreenReadBackBesideTheGdiScreen) {
  const int mode = GetParam().mode;
  Ecran(e_, mode);
  Contexte(static_cast<float>(e_.nbDivHO) + 4, static_cast<float>(e_.nbDivVO) + 4);
  e_.GenListCadre();
  e_.GenListFondEcranBodeZ();
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mode);
  p1_->materiauP = InitMateriau({0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 0, {1, 1, 1, 1});
  e_.GenListQuadBodeZ(*p1_, *p2_, kEchB, mode);
  Efface();
  glColor3f(0.45f, 0.45f, 0.45f);  // the colour the renderer tracks once the labels are written
  glCallList(static_cast<GLuint>(e_.GLLFondEcranBode));
  glCallList(static_cast<GLuint>(mode == mgBode ? e_.GLLQuadBodeVert : e_.GLLQuadZVert));
  glDisable(GL_COLOR_MATERIAL);
  glCallList(static_cast<GLuint>(e_.GLLCadre));
  const QImage gl = Image();
  QImage gdi(larPx_, hauPx_, QImage::Format_RGB32);
  gdi.fill(Qt::magenta);
  {
    TEcranOscillo g;
    Ecran(g, mode);
    g.posXO = (larPx_ - g.larTO) / 2;
    g.posYO = (hauPx_ - g.hauTO) / 2;
    platform::TCanvas c(&gdi);
    const TParamDessinOsc p = PresetEcran(g);
    g.dessineFondCadreBodeZ(c, p, false);
    g.DessineQuadBodeZ(c, p, mode, TPolice{QStringLiteral("Arial"), 12},
                       TPolice{QStringLiteral("Symbol"), 12}, TPolice{QStringLiteral("Arial"), 12});
  }
  QImage cote(2 * larPx_, hauPx_, QImage::Format_RGB32);
  {
    QPainter p(&cote);
    p.drawImage(0, 0, gl);
    p.drawImage(larPx_, 0, gdi);
  }
  ASSERT_TRUE(cote.save(ecran_test::DossierCaptures() + QStringLiteral("/gl_") +
                        QString::fromUtf8(GetParam().nom) + QStringLiteral("_vs_gdi.png")));
  // The labels are written in white (the emission of the font's material).
  int blancs = 0;
  for (int y = 0; y < gl.height(); ++y)
    for (int x = 0; x < gl.width(); ++x) blancs += (gl.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
  EXPECT_GT(blancs, 200);
  // The frame of the first diagram: a line at its left end, lighter than the background.
  const float yF = e_.yBodeZGLGainPhase2;
  const float zF =
      mode == mgBode ? (e_.zBodeGLGain1 + e_.zBodeGLGain2) / 2 : (e_.zZGLZ1 + e_.zZGLZ2) / 2;
  const QRgb ligne = gl.pixel(Colonne(yF), Rangee(zF));
  const QRgb fond = gl.pixel(Colonne(yF - 0.3f), Rangee(zF + 0.13f));
  EXPECT_GT(qRed(ligne), qRed(fond) + 20);
}

INSTANTIATE_TEST_SUITE_P(Modes, GLEcranAnalyse,
                         ::testing::Values(CasEcran{"bode", mgBode}, CasEcran{"impedance", mgZ}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
