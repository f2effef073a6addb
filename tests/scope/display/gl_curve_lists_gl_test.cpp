// The curve and spectrum lists of the OpenGL scope scene, read back with GL feedback.
#include <cmath>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "gl_scene_support.h"
#include "platform/numerics.h"

namespace {

using namespace gl_scene_test;

class ListesCourbesGL : public SceneFixture {
 protected:
  // A sweep of nbPts points filling the 10 divisions (1 ms per division).
  void Balayage(int nbPts, const std::vector<std::function<float(int)>>& series) {
    remplit(mgBalayage, 10e-3 / (nbPts - 1), series, nbPts);
  }
  // Lines of a feedback list and their length in window pixels.
  static std::vector<float> Longueurs(const std::vector<Primitive>& prims) {
    std::vector<float> l;
    for (const auto& p : prims)
      if (p.type == GL_LINE_TOKEN) l.push_back(std::hypot(p.sommets[1][0] - p.sommets[0][0], p.sommets[1][1] - p.sommets[0][1]));
    return l;
  }
};

TEST_F(ListesCourbesGL, FewerThanTenPointsShowNoCurve) {
  ASSERT_TRUE(Prepare());
  struct Cas {
    int points;
    int fin;
  };
  for (const Cas c : {Cas{9, -1}, Cas{10, 0}}) {
    Balayage(c.points, {[](int i) { return static_cast<float>(i % 3); }});
    canaux.nbCnxActifsBalXY = 1;
    scene->GLLCFin = 5;
    scene->MAJCourbesGL();
    EXPECT_EQ(scene->GLLCFin, c.fin) << c.points;
  }
}

TEST_F(ListesCourbesGL, FastEnvelopeHasAColumnPerHalfPixelAndAFlatSignalIsOneAndAHalfPixelsHigh) {
  ASSERT_TRUE(Prepare());
  const int n = 20001;
  Balayage(n, {[](int) { return 1.0f; }});
  canaux.nbCnxActifsBalXY = 1;
  affichage.modeDessinVMO = 0;
  affichage.etat.modeBalayage = 1;
  scene->MAJCourbesGL();
  ASSERT_EQ(scene->GLLCFin, 0);
  const auto prims = Liste(scene->gllCourbes[0]);
  const auto l = Longueurs(prims);
  // 10 divisions of echAAA pixels, a column each time the sweep moved more than half a pixel.
  const float colonnes = 10 * scene->echAAA / 0.5f;
  EXPECT_NEAR(static_cast<float>(l.size()), colonnes, colonnes * 0.05f);
  for (float v : l) ASSERT_NEAR(v, 1.5f, 0.01f);
  // Downward from the maximum (z = 1).
  EXPECT_NEAR(SceneZ(prims[0].sommets[0]), 1, 0.01f);
  EXPECT_LT(SceneZ(prims[0].sommets[1]), SceneZ(prims[0].sommets[0]));
}

TEST_F(ListesCourbesGL, SlowEnvelopeIsCutIntoPiecesOfTenColumns) {
  ASSERT_TRUE(Prepare());
  Balayage(4001, {[](int i) { return std::sin(i * 0.01f); }, [](int i) { return std::cos(i * 0.01f); }});
  affichage.modeDessinVMO = 0;
  affichage.etat.modeBalayage = 0;
  scene->MAJCourbesGL();
  ASSERT_GT(scene->GLLCFin, 2);
  EXPECT_EQ(scene->GLLC_, scene->GLLCFin);
  int total = 0;
  for (int i = 0; i <= scene->GLLCFin; ++i) {
    const int lignes = Compte(Liste(scene->gllCourbes[static_cast<std::size_t>(i)]), GL_LINE_TOKEN);
    if (i < scene->GLLCFin) EXPECT_EQ(lignes, 10 * 2) << i;  // ten columns of two channels
    total += lignes;
  }
  // A column once the sweep moved more than 0.8 pixel: between 0.8 pixel and 0.8 pixel plus one
  // sample's step apart over the 10 divisions.
  const float pixels = 10 * scene->echAAA, pas = pixels / 4000;
  EXPECT_LE(static_cast<float>(total) / 2, pixels / 0.8f);
  EXPECT_GE(static_cast<float>(total) / 2, pixels / (0.8f + pas) - 1);
}

TEST_F(ListesCourbesGL, SlowTracePiecesAreJoinedByThePreviousLastPoint) {
  ASSERT_TRUE(Prepare());
  Balayage(1000, {[](int i) { return std::sin(i * 0.05f); }});
  canaux.nbCnxActifsBalXY = 1;
  affichage.modeDessinVMO = 1;
  affichage.etat.modeBalayage = 0;
  scene->nbPtsGLLC = 100;
  scene->MAJCourbesGL();
  // B = 998 (the last point kept out while the frame runs): points 0..998 in pieces of 100.
  EXPECT_EQ(scene->GLLCFin, 9);
  std::array<float, 3> dernier{};
  for (int i = 0; i <= scene->GLLCFin; ++i) {
    const auto prims = Liste(scene->gllCourbes[static_cast<std::size_t>(i)]);
    ASSERT_FALSE(prims.empty());
    if (i > 0) {
      EXPECT_NEAR(prims.front().sommets[0][0], dernier[0], 1e-3);
      EXPECT_NEAR(prims.front().sommets[0][1], dernier[1], 1e-3);
    }
    dernier = prims.back().sommets[1];
  }
  // While the unit waits for its trigger the pieces are rebuilt but not shown.
  scene->GLLCFin = -1;
  scene->attenteDeclenchement = true;
  scene->MAJCourbesGL();
  EXPECT_EQ(scene->GLLCFin, -1);
}

TEST_F(ListesCourbesGL, NoiseInXYIsDrawnAsPointsALissajousFigureAsALine) {
  ASSERT_TRUE(Prepare());
  struct Cas {
    int points;
    bool bruit;
    bool lignes;
  };
  // A short series takes only the steps it has (12 points: 11 steps; a straight line whose path
  // equals its diagonal is drawn as a line).
  for (const Cas c : {Cas{400, false, true}, Cas{400, true, false}, Cas{12, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.points << " " << c.bruit);
    unsigned graine = 7;
    auto bruit = [&graine](int) {
      graine = graine * 1103515245u + 12345u;
      return static_cast<float>((graine >> 8) % 2000) / 1000.0f - 1;
    };
    const float w = 6.2831853f / static_cast<float>(c.points);
    std::function<float(int)> x = [w](int i) { return std::sin(i * w); };
    std::function<float(int)> y = [w](int i) { return std::cos(i * w); };
    if (c.bruit) y = bruit;
    if (c.points < 20) x = y = [](int i) { return 0.1f * static_cast<float>(i); };
    remplit(mgXY, 1e-4, {x, y}, c.points);
    dm.BalXYDispoDo = true;
    dm.VoieAbsDo = 0;
    affichage.etat.modeBalayage = 1;
    scene->MAJCourbesGL();
    const auto prims = Liste(scene->gllCourbes[0]);
    EXPECT_EQ(scene->modeDessinVMXYO, c.lignes ? 0 : 1);
    EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), c.lignes ? c.points - 1 : 0);
    EXPECT_EQ(Compte(prims, GL_POINT_TOKEN), c.lignes ? 0 : c.points);
  }
}

TEST_F(ListesCourbesGL, BodeSeriesWithFailedMiddlePointsHasAGapAndOnePointDrawsNothing) {
  ASSERT_TRUE(Prepare());
  dm.modeGeneral = mgBode;
  dm.ModesBode = {true, false, false, false};
  ecran.yOriBodeZGLdBTr = 5;
  ecran.fg1BodeZ = 0;
  ecran.echBodeZFreqLinGL = 1;
  ecran.zOriBodeGLTr = 0;
  ecran.echBodeGLTr = 1;
  dm.typeEchBodeZFreq = 0;
  dm.typeEchBodeGain = 0;
  struct Cas {
    int points;
    std::vector<int> echecs;
    int segments;
  };
  for (const Cas& c : {Cas{6, {2, 3}, 2}, Cas{6, {}, 5}, Cas{1, {}, 0}, Cas{3, {0, 1}, 0}}) {
    dm.CMB.assign(1, {});
    dm.nbCourbesBode = 1;
    TSerieBode& s = dm.CMB[0];
    s.VBode.resize(static_cast<std::size_t>(c.points));
    for (int k = 0; k < c.points; ++k) {
      s.VBode[static_cast<std::size_t>(k)].fr2 = static_cast<float>(k);
      s.VBode[static_cast<std::size_t>(k)].tr = 0.5f;
    }
    for (int k : c.echecs) s.VBode[static_cast<std::size_t>(k)].err = 1;
    s.kMinB = 0;
    s.kMaxB = std::max(1, c.points - 1);  // a single point: a range that ends past it
    if (c.points == 1) s.kMaxB = 1;
    scene->MAJCourbesGL();
    EXPECT_TRUE(scene->GLLsBodeDisponibles);
    const auto prims = Liste(scene->GLLBodeGain);
    ASSERT_EQ(Compte(prims, GL_LINE_TOKEN), c.segments) << c.points;
    // Every segment joins two neighbouring frequencies: no line across the gap.
    for (const auto& p : prims) EXPECT_NEAR(std::abs(SceneY(p.sommets[0]) - SceneY(p.sommets[1])), 1, 0.02f);
  }
}

TEST_F(ListesCourbesGL, ReZDashesRunOnAcrossPoints) {
  ASSERT_TRUE(Prepare());
  dm.modeGeneral = mgZ;
  dm.ModesZ = {true, false, false, false, false};
  ecran.yOriBodeZGLdBTr = 5;
  ecran.fg1BodeZ = 0;
  ecran.echBodeZFreqLinGL = 1;
  ecran.zOriZGLZLin = 0;
  ecran.echZGLZLin = 1;
  ecran.lpReZGL = 1;
  ecran.ppReZGL = 2;
  dm.typeEchBodeZFreq = 0;
  dm.typeEchZZ = 0;
  dm.CMZ.assign(1, {});
  dm.nbCourbesZ = 1;
  TSerieZ& s = dm.CMZ[0];
  s.VZ.resize(3);
  s.VZ[0].fr2 = 0;
  s.VZ[1].fr2 = 0.5f;
  s.VZ[2].fr2 = 3;
  s.kMinB = 0;
  s.kMaxB_ = 2;
  scene->MAJCourbesGL();
  ASSERT_TRUE(scene->GLLsZDisponibles);
  const auto prims = Liste(scene->GLLZRe);
  // y = 5 - f: dashes 5..4.5, 4.5..4 (the first dash goes on past the point at 4.5), 3..2.
  ASSERT_EQ(Compte(prims, GL_LINE_TOKEN), 3);
  std::vector<std::pair<float, float>> segments;
  for (const auto& p : prims) segments.emplace_back(SceneY(p.sommets[0]), SceneY(p.sommets[1]));
  EXPECT_NEAR(segments[1].second, 4, 0.02f);
  EXPECT_NEAR(segments[2].first, 3, 0.02f);
  EXPECT_NEAR(segments[2].second, 2, 0.02f);
  EXPECT_FLOAT_EQ(s.VZ[1].fr2E, 4.5f);
}

// ---- spectrum ----------------------------------------------------------------------------------

class ListesSpectreGL : public SceneFixture {
 protected:
  // One FFT spectrum of channel 0 (drawn green) with nb bins of pitch 10 Hz, on a spectrum area
  // whose frequency 0 is at y = 5, one unit per division, amplitude A at z = A - 3.
  void Spectre(const std::vector<double>& A, float freqParDiv) {
    canaux.clsV[0] = 0x0000FF00;
    ASSERT_TRUE(Prepare());
    dm = TDonnees{};
    dm.modeGeneral = mgSpectre;
    dm.spectreDispoDo = true;
    dm.ModeSpectre = 0;
    dm.TypeSpectre = 0;
    dm.ModeDessinSpectre = 0;
    dm.nbVMS = 1;
    dm.VMS.resize(1);
    dm.VMS[0].SPAmpl.assign(A.begin(), A.end());
    dm.VMS[0].signeCC = 1;
    dm.pasFDo = 10;
    dm.freqSPEC_LIN_Aff1_Do = 0;
    dm.freqSPEC_LIN_Aff2_Do = static_cast<float>(10 * (A.size() - 1));
    dm.nbEchDo = static_cast<int>(2 * A.size());
    dm.FreqParDivSPEC_LIN_Do = freqParDiv;
    canaux.nbCnxActifsSpec = 1;
    canaux.CnxActifsSpectre[0] = 0;
    ecran.yOriSpecSpecGLLin = 5;
    ecran.dvSpecSpecGLLin = 1;
    ecran.zOriSpecSpecGL = -3;
    ecran.nbDivSpec_v = 6;
    affichage.spectre.TypeEchFreqSPEC = 0;
  }
  // Frequency per division that gives `pas` pixels between bins.
  float ParDivision(float pas) const { return 10 * scene->echAAA / pas; }
};

TEST_F(ListesSpectreGL, PitchDecidesBetweenLinesAndBevelledBars) {
  Spectre(std::vector<double>(21, 1.0), 1000);
  struct Cas {
    float pas;
    bool barres;
  };
  for (const Cas c : {Cas{1.5f, false}, Cas{2.0f, false}, Cas{8, true}}) {
    SCOPED_TRACE(c.pas);
    dm.FreqParDivSPEC_LIN_Do = ParDivision(c.pas);
    dm.kF1Spec = 0;
    scene->MAJCourbesGL();
    EXPECT_EQ(dm.kF1Spec, 1);  // after a drawing from 0 Hz
    const auto prims = Liste(scene->gllCourbes[0]);
    const int kF2 = dm.kF2Spec;
    if (!c.barres) {
      EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), kF2 + 1);
      EXPECT_EQ(Compte(prims, GL_POLYGON_TOKEN), 0);
    } else {
      EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), 0);
      // Three faces per bar; the front face 0.5 step wide.
      glDisable(GL_CULL_FACE);
      float largeurMax = 0;
      for (const auto& p : prims) {
        float a = 1e9f, b = -1e9f;
        for (const auto& s : p.sommets) {
          a = std::min(a, SceneY(s));
          b = std::max(b, SceneY(s));
        }
        largeurMax = std::max(largeurMax, b - a);
      }
      const float pasY = 10 / dm.FreqParDivSPEC_LIN_Do;
      EXPECT_NEAR(largeurMax, 0.5f * pasY, 0.05f * pasY);
      EXPECT_GE(Compte(prims, GL_POLYGON_TOKEN), 3 * (kF2 + 1));
    }
  }
}

TEST_F(ListesSpectreGL, LogarithmicScaleLeavesTheSpectrumEmptyButDrawsTheSignals) {
  Spectre(std::vector<double>(21, 1.0), 1000);
  dm.ModeSpectre = 1;
  dm.dtDoS = 1e-3;
  dm.tDebSpecDo = 0;
  dm.tFinSpecDo = 0.05f;
  dm.tParDivSpecDo = 0.005f;
  dm.VMS[0].tvA[0].assign(60, 0.5f);
  canaux.SignauxAffSpec[0] = true;
  ecran.dvSpecCourbeGL = 1;
  ecran.dvsCGL = 1;
  affichage.spectre.TypeEchFreqSPEC = 1;
  scene->MAJCourbesGL();
  EXPECT_TRUE(Liste(scene->gllCourbes[0]).empty());
  EXPECT_FALSE(Liste(scene->gllCourbes[1]).empty());
}

TEST_F(ListesSpectreGL, NegativeDCIsRed) {
  Spectre(std::vector<double>(21, 1.0), 1000);
  for (int signe : {-1, 0, 1}) {
    dm.VMS[0].signeCC = signe;
    dm.VMS[0].SPAmpl[0] = 4;
    dm.FreqParDivSPEC_LIN_Do = ParDivision(1.5f);
    dm.kF1Spec = 0;
    scene->MAJCourbesGL();
    Regarde();
    scene->parametreVueOGLEcran();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLightfv(GL_LIGHT0, GL_POSITION, std::array<float, 4>{-30, -15, -10, 1}.data());
    glCallList(scene->gllCourbes[0]);
    const QImage im = Image();
    int rouges = 0, verts = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QRgb p = im.pixel(x, y);
        rouges += qRed(p) > 30 && qRed(p) > 2 * qGreen(p);
        verts += qGreen(p) > 30 && qGreen(p) > 2 * qRed(p);
      }
    EXPECT_EQ(rouges > 0, signe <= 0) << signe;
    EXPECT_GT(verts, 0);
  }
}

TEST_F(ListesSpectreGL, ParabolicCurveNeedsThreeBinsAndDoesNotSwingAheadOfASharpPeak) {
  // A gentle rise, then a sharp peak: the steps before it follow their left neighbours.
  const std::vector<double> A{1, 1, 1, 1, 1.1, 10, 1.1, 1, 1, 1, 1, 1, 1};
  Spectre(A, 1000);
  dm.ModeDessinSpectre = 1;
  dm.FreqParDivSPEC_LIN_Do = ParDivision(40);  // 40 pixels per bin: the parabolic curve
  dm.kF1Spec = 0;
  scene->MAJCourbesGL();
  const auto prims = Liste(scene->gllCourbes[0]);
  ASSERT_FALSE(prims.empty());
  // Vertices between bins 3 and 4 (y from 5 - 3 p to 5 - 4 p) stay between A[3] and A[4].
  const float p = 10 / dm.FreqParDivSPEC_LIN_Do;
  int vus = 0;
  for (const auto& pr : prims)
    for (const auto& s : pr.sommets) {
      const float y = SceneY(s);
      if (y < 5 - 3 * p - 0.01f && y > 5 - 4 * p + 0.01f) {
        ++vus;
        EXPECT_GE(SceneZ(s) + 3, 1 - 0.01f);
        EXPECT_LE(SceneZ(s) + 3, 1.1f + 0.01f);
      }
    }
  EXPECT_GT(vus, 0);
  // Three bins or fewer: nothing.
  Spectre({1, 2, 1, 1}, 1000);
  dm.ModeDessinSpectre = 1;
  dm.FreqParDivSPEC_LIN_Do = ParDivision(40);
  scene->MAJCourbesGL();
  EXPECT_TRUE(Liste(scene->gllCourbes[0]).empty());
}

TEST_F(ListesSpectreGL, ParabolicCurveDrawsNothingWhenTheShownRangeHoldsFewerThanThreeBins) {
  // Plenty of bins in the spectrum: only the shown range (from 100 Hz, bin 10) limits the curve.
  struct Cas {
    float fin;  // Hz, end of the shown range
    int kF2;    // last bin the range takes: trunc(fin / 10) + 1
  };
  for (const Cas c : {Cas{100, 11}, Cas{105, 11}, Cas{110, 12}, Cas{130, 14}}) {
    SCOPED_TRACE(c.fin);
    Spectre(std::vector<double>(41, 1.0), 1000);
    dm.ModeDessinSpectre = 1;
    dm.freqSPEC_LIN_Aff1_Do = 100;
    dm.freqSPEC_LIN_Aff2_Do = c.fin;
    dm.FreqParDivSPEC_LIN_Do = ParDivision(40);
    scene->MAJCourbesGL();
    ASSERT_EQ(dm.kF1Spec, 10);
    ASSERT_EQ(dm.kF2Spec, c.kF2);
    EXPECT_EQ(Liste(scene->gllCourbes[0]).empty(), c.kF2 < 10 + 2);
  }
}

TEST_F(ListesSpectreGL, NonFiniteAmplitudesAreSkipped) {
  std::vector<double> A(21, 1.0);
  A[5] = std::nan("");
  A[7] = HUGE_VAL;
  Spectre(A, 1000);
  dm.FreqParDivSPEC_LIN_Do = ParDivision(1.5f);
  scene->MAJCourbesGL();
  const auto prims = Liste(scene->gllCourbes[0]);
  // The NaN bin is left out; the infinite one is clipped at the top of the area.
  EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), dm.kF2Spec + 1 - 1);
  for (const auto& pr : prims)
    for (const auto& s : pr.sommets) {
      ASSERT_TRUE(std::isfinite(s[1]));
      EXPECT_LE(SceneZ(s), scene->zDeba + 0.01f);
    }
}

// An axis drawn to 1 kHz over a spectrum sampled at 100 Hz: the part beyond 50 Hz is covered
// with the screen's background in front of the grid (magenta lines at the grid's depth stand
// for it) and holds the text that says where the sampling ends; sampled at 4 kHz, the whole
// grid shows and no text is written.
TEST_F(ListesSpectreGL, NothingBeyondHalfTheSamplingFrequencyButTheText) {
  struct Cas {
    float freqEch;
    bool masque;
  };
  for (const Cas c : {Cas{100, true}, Cas{4000, false}}) {
    SCOPED_TRACE(c.freqEch);
    Spectre(std::vector<double>(101, 1.0), 1000);
    dm.freqEchDo = c.freqEch;
    dm.nbEchDo = static_cast<int>(c.freqEch / dm.pasFDo);  // bins up to half the sampling
    dm.FreqParDivSPEC_LIN_Do = ParDivision(3);
    dm.kF1Spec = 0;
    scene->MAJCourbesGL();
    const TConvertisseursGL cv = scene->Convertisseurs();
    const float fN = c.freqEch / 2;
    const float yN = cv.yGLSpecSLIN(50);  // where the cover starts when sampled at 100 Hz
    const float yFin = cv.yGLSpecSLIN(dm.freqSPEC_LIN_Aff2_Do);
    const float zBas = scene->zBabaX, zHaut = scene->zDeba;
    ASSERT_LT(zBas, zHaut);

    // The text: one run of the spectrum font, written twice, inside the covered part.
    const QString texte =
        FormateTexte(TexteAnnexe(TAnnexe::NonEchantillonne), {FormateNombre(4, 4, fN) + QStringLiteral("Hz")});
    // The covered part is wide enough for the text, which stands inside it.
    ASSERT_LT(static_cast<float>(scene->policeSpectreGL->LargeurPixels(texte) + 8) / scene->echAAA, yN - yFin);
    int caracteres = 0;
    for (const auto& p : Liste(scene->gllCourbes[0])) {
      if (p.type != GL_BITMAP_TOKEN) continue;
      ++caracteres;
      EXPECT_LE(SceneY(p.sommets[0]), yN + 0.01f);
      EXPECT_GE(SceneY(p.sommets[0]), yFin - 0.01f);
    }
    EXPECT_EQ(caracteres, c.masque ? 2 * static_cast<int>(texte.size()) : 0);

    // The picture: grid lines every quarter unit across the whole axis, then the list.
    Regarde();
    scene->parametreVueOGLEcran();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(1, 0, 1);
    glBegin(GL_LINES);
    for (float y = yFin + 0.1f; y < cv.yGLSpecSLIN(0) - 0.1f; y += 0.25f) {
      glVertex3f(3, y, zBas + 0.2f);
      glVertex3f(3, y, zHaut - 0.2f);
    }
    glEnd();
    glEnable(GL_LIGHTING);
    glCallList(scene->gllCourbes[0]);
    const QImage im = Image();
    GLint vue[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vue);
    // Image columns of a scene y (feedback of a point there).
    auto colonne = [&](float y) {
      const auto f = Feedback([&] {
        glBegin(GL_POINTS);
        glVertex3f(2.5f, y, (zBas + zHaut) / 2);
        glEnd();
      });
      return f.empty() ? -1 : static_cast<int>(f[0].sommets[0][0]) - vue[0];
    };
    Regarde();
    const int xN = colonne(yN), xFin = colonne(yFin);
    ASSERT_GT(xFin - xN, 40);
    int magentaApres = 0, magentaAvant = 0, verts = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QRgb p = im.pixel(x, y);
        const bool magenta = qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 60;
        if (magenta && x > xN + 2) ++magentaApres;
        if (magenta && x < xN - 2) ++magentaAvant;
        verts += qGreen(p) > 30 && qGreen(p) > 2 * qRed(p) && x < xN;
      }
    EXPECT_GT(magentaAvant, 0);  // the grid before half the sampling frequency
    EXPECT_GT(verts, 0);         // and the bars
    if (c.masque) EXPECT_EQ(magentaApres, 0);
    else EXPECT_GT(magentaApres, 0);
  }
}

}  // namespace
