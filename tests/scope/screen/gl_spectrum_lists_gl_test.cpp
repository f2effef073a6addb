// The spectrum grid lists: lines, curves strip, linear label alignment and logarithmic labels.
#include <QPainter>
#include <cmath>

#include "foundation/numbers.h"
#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/screen/screen_test_support.h"

namespace {

using gl_test::Compte;
using gl_test::Feedback;
using gl_test::Primitive;

// Compiles the spectrum grid's display lists in a real OpenGL context and checks what they draw
// against the screen object's own geometry. Ecran lays out the screen for one frequency scale,
// then builds the view, the font and the lists. Feedback replays a list as primitives, whose line
// tokens are measured directly and whose bitmap tokens Etiquettes groups into labels. The last
// test draws real pixels instead and saves them beside the GDI drawing. The constant is the scale
// in pixels per scene unit, so a 12-pixel font is 12 / 50 = 0.24 units high.
constexpr float kPpu = 50;

// One written label: the raster position of its first glyph and its glyph count.
struct Etiquette {
  // Scene coordinates. y falls from left to right across the screen and z rises upwards.
  float y, z;
  int n;
};

class GLSpectre : public gl_test::Scene {
 protected:
  void SetUp() override {
    // SeparateurDecimal is a global used in number texts, so the old value is kept and put back
    // for the next test.
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override {
    // The font goes before the base class tears the scene down, because its glyph lists must be
    // deleted while their context still exists.
    police_.reset();
    Scene::TearDown();
    SeparateurDecimal = sauve_;
  }
  void Ecran(int typeFreq) {
    e_.codivE = 1;
    e_.dimensionnementOX(800, 600, 1, 1);
    e_.setNbDivVert_BalXY(1);
    e_.setNbDivVert_Spec(1);
    e_.setModeGeneralE(mgSpectre);
    e_.redimensionnementO(800, 600);
    e_.typeEchSPECFreqE = typeFreq;
    // Both ranges are prepared whichever scale is shown. The logarithmic one starts at 20, not 0,
    // since its positions come from log10(f / first frequency).
    e_.PrepareQuadSPECV(0, 24000, 0);
    e_.PrepareQuadSPECV(20, 20000, 1);
    Prepare(static_cast<float>(e_.nbDivHO) + 4, static_cast<float>(e_.nbDivVO) + 4, kPpu);
    // The font is built from gl_ and its lists go into the current context, so this has to follow
    // Prepare.
    police_ = std::make_unique<TPoliceGL>(gl_.get(), QStringLiteral("Arial"), 12);
    e_.GLLQuadSpecAC = NouvelleListe();
    e_.GLLQuadSpecSC = NouvelleListe();
    // These two names are only reserved here. The read-back test fills them.
    e_.GLLFondEcranSpectreAC = NouvelleListe();
    e_.GLLCadre = NouvelleListe();
    e_.GenListQuadSpecAvecCourbe(*police_, *police_, kPpu);
    e_.GenListQuadSpecSansCourbe(*police_, *police_, kPpu);
  }
  // The labels of a list: each label's first run is written twice, so a label ends where its
  // first glyph's position comes back.
  std::vector<Etiquette> Etiquettes(int liste) {
    // Feedback gives one bitmap token per glyph. A three-glyph label arrives as A B C A B C: k
    // stops at 3, where A's y returns, and the index moves on by 6 to the next label. A single
    // glyph gives k = 1 and a move of 2.
    std::vector<std::array<float, 2>> b;
    for (const Primitive& p : Feedback([&] { glCallList(static_cast<GLuint>(liste)); }))
      if (p.type == GL_BITMAP_TOKEN) b.push_back({SceneY(p.sommets[0]), SceneZ(p.sommets[0])});
    std::vector<Etiquette> r;
    for (std::size_t i = 0; i < b.size();) {
      std::size_t k = 1;
      while (i + k < b.size() && (std::abs(b[i + k][0] - b[i][0]) > 1e-4f)) ++k;
      r.push_back({b[i][0], b[i][1], static_cast<int>(k)});
      i += 2 * k;
    }
    return r;
  }
  TEcranOscillo e_;
  std::unique_ptr<TPoliceGL> police_;
  QChar sauve_;
};

TEST_F(GLSpectre, LinearListWithoutCurveLinesAndLabelAlignment) {
  Ecran(0);
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadSpecSC)); });
  const float zBas = e_.zOriSpecSpecGL;
  // Top of the grid: its bottom line plus one step per vertical division. Only lines spanning this
  // full height count as vertical ones, and n divisions need n + 1 lines.
  const float zHaut = static_cast<float>(e_.nbDivSpec_v) * e_.dvSpecSpecGLLin + zBas;
  int verticales = 0, horizontales = 0;
  for (const Primitive& p : prims) {
    if (p.type != GL_LINE_TOKEN) continue;
    const float dz = std::abs(SceneZ(p.sommets[0]) - SceneZ(p.sommets[1]));
    if (std::abs(dz - (zHaut - zBas)) < 1e-3) ++verticales;
    if (dz < 1e-4) ++horizontales;
  }
  EXPECT_EQ(verticales, e_.nbDivSpec_h + 1);
  EXPECT_EQ(horizontales, e_.nbDivSpec_v + 1);

  // 24 kHz over n divisions: a label every p divisions, left, centred, then right-justified.
  const auto et = Etiquettes(e_.GLLQuadSpecSC);
  // With n = 10 divisions, for example, p is 2: labels stand at divisions 0, 2, 4, 6, 8 and 10,
  // which makes 10 / 2 + 1 = 6, spaced 2 * 2400 = 4800 Hz apart.
  const int n = e_.nbDivSpec_h;
  const int p = n >= 20 ? 5 : (n < 9 ? 1 : 2);
  ASSERT_EQ(static_cast<int>(et.size()), n / p + 1);
  const float t = 12 / kPpu;
  const double g = 24000.0 / n;
  for (std::size_t i = 0; i < et.size(); ++i) {
    const double v = static_cast<double>(i) * p * g;
    const QString s = TEcranOscillo::PrepChS3(static_cast<float>(v));
    // v / g is the division index again, so the label's line lies that many steps to the right of
    // the origin, towards smaller y.
    const float y = e_.yOriSpecSpecGLLin - static_cast<float>(v / g) * e_.dvSpecSpecGLLin;
    // Share of the label's width that lies left of its line, with a glyph taken as t / 2 = 0.12
    // units wide. A four-glyph label starts on the line for 0, 0.24 units left of it for 0.5 and
    // 0.432 for 0.9.
    const float b = i == 0 ? 0 : (i + 1 == et.size() ? 0.9f : 0.5f);
    EXPECT_NEAR(et[i].y, y + static_cast<float>(s.size()) * b * t / 2, 1e-3) << i;
    EXPECT_NEAR(et[i].z, e_.zOriSpecSpecGL - t, 1e-3);
    EXPECT_EQ(et[i].n, s.size());
  }
  // The labels leave colour-material tracking on.
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

// Linear (0) and logarithmic (1) frequency scales.
class GLSpectreMateriau : public GLSpectre, public testing::WithParamInterface<int> {};

TEST_P(GLSpectreMateriau, LinesAfterTheLabelsAreDrawnInTheGridMaterial) {
  Ecran(GetParam());
  // Labels in the scene's font material: white, glowing.
  police_->materiauP = InitMateriau(CouleurRVBA(1, 1, 1, 1), CouleurRVBA(1, 1, 1, 1), CouleurRVBA(1, 1, 1, 1), 2,
                                    CouleurRVBA(0.9f, 0.9f, 0.9f, 1));
  // Ecran has already compiled this list with the font's earlier material. A display list keeps
  // what was recorded, so the new material shows only after compiling again.
  e_.GenListQuadSpecSansCourbe(*police_, *police_, kPpu);
  // Without labels in the list their material could not leak into the lines, and the check below
  // would prove nothing.
  ASSERT_GT(Compte(Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadSpecSC)); }), GL_BITMAP_TOKEN), 0);
  // The horizontal lines come after the labels: the material they are drawn in is the one the
  // list leaves current.
  glCallList(static_cast<GLuint>(e_.GLLQuadSpecSC));
  gl_test::AttendMateriauCourant(e_.materiauGrad);
}

INSTANTIATE_TEST_SUITE_P(Echelles, GLSpectreMateriau, testing::Values(0, 1));

TEST_F(GLSpectre, ZoomedLinearLabelsAreAllCentred) {
  // Set before Ecran, which compiles the lists. Here the first and last labels are shifted by half
  // their width like the others, instead of being justified to the ends.
  e_.ZoomIndexO = 200;
  Ecran(0);
  const auto et = Etiquettes(e_.GLLQuadSpecSC);
  ASSERT_GE(et.size(), 3u);
  const float t = 12 / kPpu;
  const QString s0 = TEcranOscillo::PrepChS3(0);
  EXPECT_NEAR(et[0].y, e_.yOriSpecSpecGLLin + static_cast<float>(s0.size()) * 0.5f * t / 2, 1e-3);
  const QString sn = TEcranOscillo::PrepChS3(24000);
  EXPECT_NEAR(et.back().y,
              e_.yOriSpecSpecGLLin - static_cast<float>(e_.nbDivSpec_h) * e_.dvSpecSpecGLLin +
                  static_cast<float>(sn.size()) * 0.5f * t / 2,
              1e-3);
}

TEST_F(GLSpectre, ListWithCurveDrawsTheCurvesStrip) {
  Ecran(0);
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadSpecAC)); });
  int bande = 0, horizontalesBande = 0;
  for (const Primitive& p : prims) {
    if (p.type != GL_LINE_TOKEN) continue;
    const float z1 = SceneZ(p.sommets[0]), z2 = SceneZ(p.sommets[1]);
    // Strip verticals run upwards from dvsCGL below the strip's centre to dvsCGL above it, so the
    // first vertex is the lower one.
    if (std::abs(z1 - (e_.zOriSpecCourbeGL - e_.dvsCGL)) < 1e-3 &&
        std::abs(z2 - (e_.zOriSpecCourbeGL + e_.dvsCGL)) < 1e-3)
      ++bande;
    // The second condition keeps out the top line of the spectrum grid underneath, which is
    // horizontal too.
    if (std::abs(z1 - z2) < 1e-4 && std::abs(z1 - e_.zOriSpecCourbeGL) <= e_.dvsCGL + 1e-3 &&
        z1 > e_.zOriSpecSpecGL + e_.hauSpecSGL + 1e-3)
      ++horizontalesBande;
  }
  EXPECT_EQ(bande, e_.nbDivSpec_h + 1);
  EXPECT_EQ(horizontalesBande, 3);
}

TEST_F(GLSpectre, LogarithmicLinesAndLabelsStayApartAndInside) {
  Ecran(1);
  const auto prims = Feedback([&] { glCallList(static_cast<GLuint>(e_.GLLQuadSpecSC)); });
  // Scene position of a frequency: 20 Hz falls on the origin because log10(1) = 0, and 200 Hz lies
  // one echSPECFreqLogGL, the length of a decade, further right.
  auto y = [&](double f) {
    return e_.yOriSpecSpecGLLog -
           static_cast<float>(std::log10(f / e_.fg1SPECLog)) * e_.echSPECFreqLogGL;
  };
  // Main lines at both ends and at each whole decade.
  auto ligneA = [&](float yv) {
    // A main line has both ends at the wanted y and is more than 1 unit high; shorter marks do not
    // count.
    for (const Primitive& p : prims)
      if (p.type == GL_LINE_TOKEN && std::abs(SceneY(p.sommets[0]) - yv) < 1e-3 &&
          std::abs(SceneY(p.sommets[1]) - yv) < 1e-3 &&
          std::abs(SceneZ(p.sommets[0]) - SceneZ(p.sommets[1])) > 1)
        return true;
    return false;
  };
  EXPECT_TRUE(ligneA(y(20)));
  EXPECT_TRUE(ligneA(y(100)));
  EXPECT_TRUE(ligneA(y(1000)));
  EXPECT_TRUE(ligneA(y(20000)));
  // 15 Hz lies left of the 20 Hz end, outside the grid.
  EXPECT_FALSE(ligneA(y(15)));
  const auto et = Etiquettes(e_.GLLQuadSpecSC);
  ASSERT_GE(et.size(), 4u);
  // Starts beyond any label position, so the first label passes the order check.
  float gauchePrecedente = 1000;
  for (const Etiquette& l : et) {
    // Left-justified at its centre + w/2: labels come left to right and never pass the right end.
    EXPECT_LE(l.y, gauchePrecedente + 1e-3);
    EXPECT_GE(l.y, e_.ySPECFreq1GL);
    gauchePrecedente = l.y;
  }
}

TEST_F(GLSpectre, LogarithmicLabelPastTheLeftEndIsSkippedWithoutHoldingBackTheNext) {
  Ecran(1);
  ASSERT_FLOAT_EQ(e_.fg1SPECLog, 20);
  ASSERT_FLOAT_EQ(e_.f1DecEntSPEC, 100);
  const auto et = Etiquettes(e_.GLLQuadSpecSC);
  ASSERT_FALSE(et.empty());
  auto y = [&](double f) {
    return e_.yOriSpecSpecGLLog -
           static_cast<float>(std::log10(f / e_.fg1SPECLog)) * e_.echSPECFreqLogGL;
  };
  // "20 Hz" centred on the left end would pass it: skipped; "30 Hz" comes first.
  const QString s30 = TEcranOscillo::PrepChS3(30);
  // Logarithmic labels are centred with the measured text width, not the t / 2 per glyph of the
  // linear ones.
  const float w30 = police_->LongueurTexteGL(kPpu, s30);
  EXPECT_NEAR(et[0].y, y(30) + w30 / 2, 1e-3);
  EXPECT_EQ(et[0].n, s30.size());
}

TEST_F(GLSpectre, EmptySpectrumScreensReadBack) {
  for (int type : {0, 1}) {
    e_.typeEchSPECFreqE = type;
    Ecran(type);
    e_.GenListFondEcranSpectreAC();
    e_.GenListCadre();
    Efface();
    glCallList(static_cast<GLuint>(e_.GLLFondEcranSpectreAC));
    // The labels take the current colour, so white makes them countable in the image.
    glColor3f(1, 1, 1);
    glCallList(static_cast<GLuint>(type == 0 ? e_.GLLQuadSpecSC : e_.GLLQuadSpecAC));
    // The labels leave colour tracking on. Left that way, the current colour would override the
    // materials the frame sets.
    glDisable(GL_COLOR_MATERIAL);
    glCallList(static_cast<GLuint>(e_.GLLCadre));
    const QImage gl = Image();
    QImage gdi(larPx_, hauPx_, QImage::Format_RGB32);
    gdi.fill(Qt::magenta);
    {
      TEcranOscillo g;
      g.optionCL = 2;
      g.dimensionnementOX(800, 600, 1, 1);
      g.setModeGeneralE(mgSpectre);
      // Same divisions and same pixels per division as the OpenGL view. The space left over is
      // then halved to centre the screen.
      g.dimensionnementOX(e_.nbDivVO, e_.nbDivHO, kPpu, kPpu);
      g.typeEchSPECFreqE = type;
      g.PrepareQuadSPECV(0, 24000, 0);
      g.PrepareQuadSPECV(20, 20000, 1);
      g.posXO = (larPx_ - g.larTO) / 2;
      g.posYO = (hauPx_ - g.hauTO) / 2;
      platform::TCanvas c(&gdi);
      g.dessineBaseSpecX(c, PresetEcran(g), type, false);
    }
    QImage cote(2 * larPx_, hauPx_, QImage::Format_RGB32);
    {
      QPainter p(&cote);
      p.drawImage(0, 0, gl);
      p.drawImage(larPx_, 0, gdi);
    }
    ASSERT_TRUE(cote.save(ecran_test::DossierCaptures() +
                          (type == 0 ? QStringLiteral("/gl_spectrum_vs_gdi.png")
                                     : QStringLiteral("/gl_spectrum_log_with_curves_vs_gdi.png"))));
    // The labels are drawn in the current colour under the grid's bottom line.
    int blancs = 0;
    // 0.2 units is 10 pixels below the bottom line, while the label baseline is 12 pixels below
    // it, so this row cuts through the glyphs just above their feet.
    const int r = Rangee(e_.zOriSpecSpecGL - 0.2f);
    for (int x = 0; x < gl.width(); ++x) blancs += (gl.pixel(x, r) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_GT(blancs, 5) << type;
    // Each pass builds its own scene. Font and lists are deleted while their context exists, and
    // listes_ is emptied so that no stale name is deleted again later.
    police_.reset();
    for (GLuint l : listes_) glDeleteLists(l, 1);
    listes_.clear();
    gl_.reset();
  }
}

}  // namespace
