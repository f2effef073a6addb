// The OpenGL converters of the scope window: the edges and origins of the scene worked from the
// rule, every pair inverting itself over random geometries, the mouse converters by slope.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "scope/cursors/gl_converters.h"

namespace {

// A scene layout, a record and the window's channels drawn at random.
struct Scene {
  TEcranOscillo e;
  TDonnees dm;
  TEtatCanauxOscillo canaux;

  explicit Scene(std::mt19937& g) {
    std::uniform_real_distribution<float> s(0.2f, 9.0f), o(-6.0f, 6.0f);
    e.nbDivHO = 10, e.nbDivVO = 8;
    e.larGO = 800, e.hauGO = 640, e.mGauO = 37, e.mSupO = 21;
    e.yOriSpecSpecGLLin = o(g), e.dvSpecSpecGLLin = s(g), e.zOriSpecSpecGL = o(g);
    e.yOriSpecCourbeGL = o(g), e.dvSpecCourbeGL = s(g), e.dvsCGL = s(g), e.zOriSpecCourbeGL = o(g);
    e.fg1BodeZ = s(g) * 10, e.yOriBodeZGLdBTr = o(g), e.echBodeZFreqLogGL = s(g), e.echBodeZFreqLinGL = s(g) / 100;
    e.zOriBodeGLdB = o(g), e.echBodeGLdB = s(g) / 10, e.zOriBodeGLTr = o(g), e.echBodeGLTr = s(g);
    e.zOriBodeGLPhase = o(g), e.echBodeGLPhase = s(g), e.yOriBodeGLNyq = o(g), e.echBodeGLNyqReel = s(g);
    e.zOriBodeGLNyq = o(g), e.echBodeGLNyqImag = s(g), e.yOriBodeGLBlack = o(g), e.echBodeGLBlackPhase = s(g);
    e.zOriBodeGLBlack = o(g), e.echBodeGLBlackdB = s(g) / 10, e.zOriZGLZLog = o(g), e.echZGLZLog = s(g);
    e.zOriZGLZLin = o(g), e.echZGLZLin = s(g) / 100, e.zOriZGLPhi = o(g), e.echZGLPhi = s(g);
    e.yOriZGLNyq = o(g), e.echZGLNyqRe = s(g) / 100, e.zOriZGLNyq = o(g), e.echZGLNyqIm = s(g) / 100;
    dm.balayageDo = s(g) * 1e-3, dm.decalBalDo = s(g) / 3;
    dm.FreqParDivSPEC_LIN_Do = s(g) * 100, dm.posDivFreqSPEC_LIN_Do = 2;
    dm.tParDivSpecDo = s(g) * 1e-3f, dm.posDivtSpecDo = 1, dm.normeCComDo = s(g);
    for (std::size_t c = 0; c < 4; ++c) {
      canaux.sensX[c] = s(g), canaux.coDecalSens[c] = s(g) / 3, canaux.posVertX[c] = o(g) / 2;
      canaux.sensSpec[c] = s(g), canaux.zoomOSpec[c] = s(g) / 3, canaux.posVertSpecUt_[c] = o(g) / 2;
      canaux.posVertSpec[c] = o(g), canaux.normesCSpec[c] = s(g);
    }
    canaux.CanalAbsPhys = 2;
  }
};

struct Paire {
  std::string nom;
  std::function<float(float)> aller, retour;
  float bas, haut;  // the range of values tried
};

std::vector<Paire> Paires(const TConvertisseursGL& gl) {
  const float T = static_cast<float>(gl.DM1.balayageDo * 10);
  return {
      {"yGL / tGL", [&](float v) { return gl.yGL(v); }, [&](float y) { return gl.tGL(y); }, 0, T},
      {"zGL / uGL", [&](float v) { return gl.zGL(v, 1); }, [&](float z) { return gl.uGL(z, 1); }, -20, 20},
      {"yGLXY / UGLXY", [&](float v) { return gl.yGLXY(v); }, [&](float y) { return gl.UGLXY(y); }, -20, 20},
      {"yGLSpecSLIN / frGLSpecLIN", [&](float v) { return gl.yGLSpecSLIN(v); },
       [&](float y) { return gl.frGLSpecLIN(y); }, 0, 5000},
      {"zGLSpec / uGLSpec", [&](float v) { return gl.zGLSpec(v, 3); }, [&](float z) { return gl.uGLSpec(z, 3); }, 0, 10},
      {"zGLSpecS / uGLSpecS", [&](float v) { return gl.zGLSpecS(v, 0); }, [&](float z) { return gl.uGLSpecS(z, 0); }, 0, 10},
      {"yGLBodeZLog / frGLBodeZLog", [&](float v) { return gl.yGLBodeZLog(v); },
       [&](float y) { return gl.frGLBodeZLog(y); }, 1, 1e5f},
      {"yGLBodeZLin / frGLBodeZLin", [&](float v) { return gl.yGLBodeZLin(v); },
       [&](float y) { return gl.frGLBodeZLin(y); }, 1, 1e4f},
      {"zGLBodeDB / dBGLBode", [&](float v) { return gl.zGLBodeDB(v); }, [&](float z) { return gl.dBGLBode(z); }, -60, 20},
      {"zGLBodeLin / trGLBode", [&](float v) { return gl.zGLBodeLin(v); }, [&](float z) { return gl.trGLBode(z); }, 0, 3},
      {"zGLBodePhase / PhaseGLBode", [&](float v) { return gl.zGLBodePhase(v); },
       [&](float z) { return gl.PhaseGLBode(z); }, -3, 3},
      {"yGLBodeNyq / ReGLBodeNyq", [&](float v) { return gl.yGLBodeNyq(v); },
       [&](float y) { return gl.ReGLBodeNyq(y); }, -2, 2},
      {"zGLBodeNyq / ImGLBodeNyq", [&](float v) { return gl.zGLBodeNyq(v); },
       [&](float z) { return gl.ImGLBodeNyq(z); }, -2, 2},
      {"yGLBodeBlack / PhaseGLBodeBlack", [&](float v) { return gl.yGLBodeBlack(v); },
       [&](float y) { return gl.PhaseGLBodeBlack(y); }, -3, 3},
      {"zGLBodeBlack / ggGLBodeBlack", [&](float v) { return gl.zGLBodeBlack(v); },
       [&](float z) { return gl.ggGLBodeBlack(z); }, -60, 20},
      {"zGLZLogZ / ZrGLZLogZ", [&](float v) { return gl.zGLZLogZ(v); }, [&](float z) { return gl.ZrGLZLogZ(z); }, -1, 6},
      {"zGLZLinZ / ZrGLLinZ", [&](float v) { return gl.zGLZLinZ(v); }, [&](float z) { return gl.ZrGLLinZ(z); }, 0, 1e4f},
      {"zGLZPhiZ / PhiZGL", [&](float v) { return gl.zGLZPhiZ(v); }, [&](float z) { return gl.PhiZGL(z); }, -3, 3},
      {"yGLZNyq / ReZGLNyq", [&](float v) { return gl.yGLZNyq(v); }, [&](float y) { return gl.ReZGLNyq(y); }, -1e3f, 1e3f},
      {"zGLZNyq / ImZGLNyq", [&](float v) { return gl.zGLZNyq(v); }, [&](float z) { return gl.ImZGLNyq(z); }, -1e3f, 1e3f},
  };
}

TEST(ConvertisseursGL, EveryPairInvertsWithinTheSinglesPrecision) {
  std::mt19937 gen(107);
  for (int essai = 0; essai < 10; ++essai) {
    const Scene s(gen);
    const TConvertisseursGL gl(s.e, s.dm, s.canaux, 3.5f, 1.25f);
    for (const Paire& p : Paires(gl)) {
      SCOPED_TRACE(p.nom);
      std::uniform_real_distribution<float> valeurs(p.bas, p.haut);
      for (int i = 0; i < 50; ++i) {
        const float v = valeurs(gen);
        const float y = p.aller(v);
        ASSERT_TRUE(std::isfinite(y)) << v;
        // The two roundings to single (forward, back) and the scene coordinate's own magnitude.
        const float h = 1e-2f * (std::fabs(v) + 1);
        const float echelle = std::fabs((p.aller(v + h) - p.aller(v - h)) / (2 * h));
        const float tolerance = 8 * FLT_EPSILON * (std::fabs(v) + (std::fabs(y) + 1) / echelle);
        EXPECT_NEAR(p.retour(y), v, tolerance) << v;
      }
    }
  }
}

TEST(ConvertisseursGL, EdgesAndOriginsOfTheScene) {
  std::mt19937 gen(3);
  Scene s(gen);
  const TConvertisseursGL gl(s.e, s.dm, s.canaux, 2, 1);
  const float demi = s.e.nbDivHO / 2.0f;
  // The sweep's left edge is time 0; nbDivHO divisions later is the right edge.
  EXPECT_FLOAT_EQ(gl.yGL(0), demi);
  EXPECT_NEAR(gl.yGL(static_cast<float>(s.e.nbDivHO * s.dm.balayageDo / s.dm.decalBalDo)), -demi, 1e-5);
  for (int c = 0; c < 4; ++c) {
    const auto i = static_cast<std::size_t>(c);
    EXPECT_FLOAT_EQ(gl.zGL(0, c), s.canaux.posVertX[i]);
    // One sensitivity (through the vernier) is one division.
    EXPECT_NEAR(gl.zGL(s.canaux.sensX[i] / s.canaux.coDecalSens[i], c) - s.canaux.posVertX[i], 1, 1e-5);
  }
  // The XY abscissa grows to the right: towards negative y.
  s.canaux.posVertX[2] = 0;
  EXPECT_LT(gl.yGLXY(0.5f), 0);
  EXPECT_GT(gl.yGLXY(-0.5f), 0);
  // The spectrum keeps its scale with or without the signals; with one spectrum channel the
  // position in use is 0, so zero amplitude is the spectrum's origin whatever its stored position.
  for (float u : {0.0f, 0.3f, 7.0f}) EXPECT_EQ(gl.zGLSpec(u, 1), gl.zGLSpecS(u, 1));
  s.canaux.posVertSpecUt_[1] = 0;
  s.canaux.posVertSpec[1] = 3;
  EXPECT_FLOAT_EQ(gl.zGLSpec(0, 1), s.e.zOriSpecSpecGL);
  // The signal curves below the spectrum: zero volts on their origin, the common scale too.
  EXPECT_FLOAT_EQ(gl.zGLSpecC(0, 2), s.e.zOriSpecCourbeGL);
  EXPECT_FLOAT_EQ(gl.zGLSpecC(s.dm.normeCComDo), s.e.zOriSpecCourbeGL + s.e.dvsCGL);
  EXPECT_NEAR(gl.yGLSpecC(static_cast<float>(s.dm.posDivtSpecDo) * s.dm.tParDivSpecDo), s.e.yOriSpecCourbeGL, 1e-5);
  // The analysers' frequency axis: fg1 at its origin, a decade one scale unit to the left.
  EXPECT_FLOAT_EQ(gl.yGLBodeZLog(s.e.fg1BodeZ), s.e.yOriBodeZGLdBTr);
  EXPECT_NEAR(gl.yGLBodeZLog(10 * s.e.fg1BodeZ), s.e.yOriBodeZGLdBTr - s.e.echBodeZFreqLogGL, 1e-5);
  EXPECT_FLOAT_EQ(gl.yGLBodeZLin(s.e.fg1BodeZ), s.e.yOriBodeZGLdBTr);
}

TEST(ConvertisseursGL, TheMouseConvertersBySlopeAndConstants) {
  std::mt19937 gen(5);
  const Scene s(gen);
  const struct {
    float echAAA, coDiv;
  } cas[] = {{1, 1}, {2.5f, 1}, {4, 1.25f}, {0.8f, 0.75f}};
  for (const auto& c : cas) {
    const TConvertisseursGL gl(s.e, s.dm, s.canaux, c.echAAA, c.coDiv);
    // One pixel to the left is 1 ÷ echAAA more y; one pixel up is 1 ÷ echAAA more z.
    for (int x : {0, 100, 537}) EXPECT_NEAR(gl.yROscGL(x - 1) - gl.yROscGL(x), 1 / c.echAAA, 1e-5) << x;
    for (int y : {0, 100, 433}) EXPECT_NEAR(gl.zROscGL(y - 1) - gl.zROscGL(y), 1 / c.echAAA, 1e-5) << y;
    // The centre of the grid, shifted by the constant corrections (10 − 4 × coDiv) ÷ 1.5 and 2.
    const float xCentre = s.e.larGO / 2.0f + s.e.mGauO + s.e.posXO;
    const float yCentre = s.e.hauGO / 2.0f + s.e.mSupO + s.e.posYO;
    EXPECT_NEAR(gl.yROscGL(static_cast<int>(xCentre)), -(10 - 4 * c.coDiv) / 1.5f / c.echAAA, 1e-5);
    EXPECT_NEAR(gl.zROscGL(static_cast<int>(yCentre)), -2 / c.echAAA, 1e-5);
  }
}

}  // namespace
