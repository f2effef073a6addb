// The Bode and impedance branches of the curve painter, on a screen whose scales put frequency
// f at x = 10 + f and simple values at round numbers of pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/bode_z_painter.h"
#include "scope/display/scope_display.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_canvas.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr platform::TColor kCouleursBodeZ[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};

class PeintreBodeZ : public testing::Test {
 protected:
  PeintreBodeZ() : affichage(ecran, dm) {
    testing_support::qtApp();
    ecran.zoomO = 1;
    ecran.fg1BodeZ = 0;
    ecran.echBodeZFreqLin = 1;
    ecran.xOriBodeDbTrZ = 10;
    ecran.yOriBodeGainTr = ecran.yOriBodeGaindb = 100;
    ecran.echBodeTr = 10;
    ecran.echBodedB = 1;
    ecran.yOriBodePhase = 150;
    ecran.echBodePhase = 10;
    ecran.xOriBodeNyq = ecran.yOriBodeNyq = 100;
    ecran.echBodeNyqReel = ecran.echBodeNyqImag = 10;
    ecran.xOriBodeBlack = ecran.yOriBodeBlack = 100;
    ecran.echBodeBlackPhase = 10;
    ecran.echBodeBlackDB = 1;
    ecran.yOriZZLin = ecran.yOriZZLog = 100;
    ecran.echZZLin = 1;
    ecran.echZZLog = 10;
    ecran.yOriZPhi = 150;
    ecran.echZPhi = 10;
    ecran.xOriZNyq = ecran.yOriZNyq = 100;
    ecran.echZNyqRe = ecran.echZNyqIm = 1;
    ecran.rgnEcran = platform::CreateRectRgn(0, 0, 400, 200);
  }

  // n Bode points per series: fr2 = 10 i, tr = 1 + 0.1 i, db = i, phi = -0.1 i, TrRe = 0.5 i,
  // TrIm = -0.3 i.
  void remplitBode(int nbSeries, int n) {
    dm = TDonnees{};
    dm.modeGeneral = mgBode;
    dm.ModesBode = {false, false, false, false};
    dm.CMB.resize(static_cast<std::size_t>(nbSeries));
    for (int s = 0; s < nbSeries; ++s) {
      TSerieBode& b = dm.CMB[static_cast<std::size_t>(s)];
      for (int i = 0; i < n; ++i) {
        TEBode p;
        p.fr2 = 10.0f * i;
        p.tr = 1 + 0.1f * i;
        p.db = static_cast<float>(i);
        p.phi = -0.1f * i;
        p.TrRe = 0.5f * i;
        p.TrIm = -0.3f * i;
        b.VBode.push_back(p);
      }
      b.nbVBode = n;
      b.kMinB = b.kMinR = 0;
      b.kMaxB = b.kMaxR = n - 1;
      b.CourbePhaseDessinee = true;
      b.clCMBO = kCouleursBodeZ[s % 3];
    }
    dm.nbCourbesBode = nbSeries;
    affichage.preparePDessinO();
  }

  // n impedance points per series: fr2 = 10 i, ZZ = 5 i, LogZZ = 0.1 i, ReZ = 3 i, ImZ = -2 i,
  // LogAbsReZ = LogAbsImZ = 0.2 i, PhiZ = 0.05 i.
  void remplitZ(int nbSeries, int n) {
    dm = TDonnees{};
    dm.modeGeneral = mgZ;
    dm.ModesZ = {false, false, false, false, false};
    dm.CMZ.resize(static_cast<std::size_t>(nbSeries));
    for (int s = 0; s < nbSeries; ++s) {
      TSerieZ& z = dm.CMZ[static_cast<std::size_t>(s)];
      for (int i = 0; i < n; ++i) {
        TEZ p;
        p.fr2 = 10.0f * i;
        p.ZZ = 5.0f * i;
        p.LogZZ = 0.1f * i;
        p.ReZ = 3.0f * i;
        p.ImZ = -2.0f * i;
        p.LogAbsReZ = p.LogAbsImZ = 0.2f * i;
        p.PhiZ = 0.05f * i;
        z.VZ.push_back(p);
      }
      z.nbVZ = n;
      z.kMinB = 0;
      z.kMaxB_ = n - 1;
      z.clCMZO = kCouleursBodeZ[s % 3];
    }
    dm.nbCourbesZ = nbSeries;
    affichage.preparePDessinO();
  }

  void dessine(platform::TCanvas& canvas) { affichage.DessineCourbesO(0, canvas, ecran, dm, affichage.pdOX, 1); }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
};

struct Trace {
  CanvasCall::Kind kind;
  int x, y;
  bool operator==(const Trace&) const = default;
};

std::vector<Trace> Traces(const RecordingCanvas& c) {
  std::vector<Trace> t;
  for (const CanvasCall& k : c.calls)
    if (k.kind == CanvasCall::kMoveTo || k.kind == CanvasCall::kLineTo) t.push_back({k.kind, k.x1, k.y1});
  return t;
}

// Points 5 and 6 invalid: the curve is drawn in two pieces, up to point 4 and from point 7.
TEST_F(PeintreBodeZ, DeuxPointsInvalidesCoupentLaCourbe) {
  remplitBode(1, 12);
  dm.ModesBode[0] = true;
  dm.CMB[0].VBode[5].err = 1;
  dm.CMB[0].VBode[6].err = 3;
  RecordingCanvas canvas;
  dessine(canvas);
  std::vector<Trace> attendu;
  for (int i = 0; i < 12; ++i) {
    if (i == 5 || i == 6) continue;
    const auto& p = dm.CMB[0].VBode[static_cast<std::size_t>(i)];
    const Trace t{i == 0 || i == 7 ? CanvasCall::kMoveTo : CanvasCall::kLineTo, xeBodeZLin(p.fr2, ecran, dm),
                  yeBodeLin(p.tr, 0, ecran, dm)};
    attendu.push_back(t);
  }
  EXPECT_EQ(Traces(canvas), attendu);
}

// A value without a number breaks the curve as an invalid point does.
TEST_F(PeintreBodeZ, UneValeurNonFinieCoupeLaCourbe) {
  remplitBode(1, 6);
  dm.ModesBode[0] = true;
  dm.typeEchBodeGain = 1;
  dm.CMB[0].VBode[3].db = std::nanf("");
  RecordingCanvas canvas;
  dessine(canvas);
  const auto t = Traces(canvas);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[3].kind, CanvasCall::kMoveTo);
  EXPECT_EQ(t[3].x, xeBodeZLin(40, ecran, dm));
}

// The phase and Black diagrams are drawn only while the series' phase is drawable; gain and
// Nyquist always.
TEST_F(PeintreBodeZ, LaPhaseDessinableCommandePhaseEtBlack) {
  for (int diagramme = 0; diagramme < 4; ++diagramme) {
    for (bool phase : {false, true}) {
      SCOPED_TRACE(testing::Message() << diagramme << " " << phase);
      remplitBode(1, 8);
      dm.ModesBode[static_cast<std::size_t>(diagramme)] = true;
      dm.CMB[0].CourbePhaseDessinee = phase;
      RecordingCanvas canvas;
      dessine(canvas);
      const bool dessinee = diagramme == 0 || diagramme == 2 || phase;
      EXPECT_EQ(Traces(canvas).size(), dessinee ? 8u : 0u);
    }
  }
}

// A series whose first and last points of the gain range are one draws no gain, phase or
// impedance curve.
TEST_F(PeintreBodeZ, UnePlageVideNeDessineRien) {
  remplitBode(1, 8);
  dm.ModesBode = {true, true, false, false};
  dm.CMB[0].kMinB = dm.CMB[0].kMaxB = 3;
  RecordingCanvas canvas;
  dessine(canvas);
  EXPECT_TRUE(Traces(canvas).empty());
  remplitZ(1, 8);
  dm.ModesZ = {true, true, true, true, false};
  dm.CMZ[0].kMinB = dm.CMZ[0].kMaxB_ = 3;
  RecordingCanvas canvasZ;
  dessine(canvasZ);
  EXPECT_TRUE(Traces(canvasZ).empty());
}

// Nyquist and Black run from kMinR to the end of the gain range: both bounds are held within the
// series' points.
TEST_F(PeintreBodeZ, NyquistEtBlackRestentDansLesPoints) {
  remplitBode(1, 10);
  dm.ModesBode = {false, false, true, true};
  dm.CMB[0].kMinR = -4;
  dm.CMB[0].kMaxR = 40;
  dm.CMB[0].kMaxB = 100;
  RecordingCanvas canvas;
  dessine(canvas);
  EXPECT_EQ(Traces(canvas).size(), 20u);
  const auto& der = dm.CMB[0].VBode[9];
  EXPECT_EQ(dm.CMB[0].xeSpotNyq, xeBodeNyqRe(der.TrRe, ecran, dm));
  EXPECT_EQ(dm.CMB[0].yeSpotNyq, yeBodeNyqIm(der.TrIm, 0, ecran, dm));
  EXPECT_EQ(dm.CMB[0].xeSpotBlack, xeBodeBlackPhase(der.phi, ecran, dm));
  EXPECT_EQ(dm.CMB[0].yeSpotBlack, yeBodeBlackdB(der.db, 0, ecran, dm));
}

// Only a LineTo moves a spot: a last valid point after an invalid one keeps the spot of the
// previous segment.
TEST_F(PeintreBodeZ, SeulUnLineToDeplaceLeSpot) {
  remplitBode(1, 6);
  dm.ModesBode = {false, false, true, false};
  dm.CMB[0].VBode[4].err = 1;
  RecordingCanvas canvas;
  dessine(canvas);
  EXPECT_EQ(dm.CMB[0].xeSpotNyq, xeBodeNyqRe(dm.CMB[0].VBode[3].TrRe, ecran, dm));
  EXPECT_EQ(dm.CMB[0].yeSpotNyq, yeBodeNyqIm(dm.CMB[0].VBode[3].TrIm, 0, ecran, dm));

  remplitZ(1, 6);
  dm.ModesZ = {false, false, false, false, true};
  dm.CMZ[0].VZ[4].err = 1;
  affichage.etat.xeSpotZ = affichage.etat.yeSpotZ = -1;
  RecordingCanvas canvasZ;
  dessine(canvasZ);
  EXPECT_EQ(affichage.etat.xeSpotZ, xeZNyqRe(dm.CMZ[0].VZ[3].ReZ, ecran));
  EXPECT_EQ(affichage.etat.yeSpotZ, yeZNyqIm(dm.CMZ[0].VZ[3].ImZ, ecran));
}

// The impedance curves drawn are the series listed in CDZ, in list order and their colours;
// every series gets its x positions.
TEST_F(PeintreBodeZ, SeulesLesSeriesDeCDZSontDessinees) {
  remplitZ(3, 5);
  dm.ModesZ = {false, false, true, false, false};
  dm.CDZ = {2, 0};
  dm.nbCDZ = 2;
  dm.CMZ[1].VZ[2].fr2 = 17;
  RecordingCanvas canvas;
  dessine(canvas);
  std::vector<platform::TColor> couleurs;
  for (const CanvasCall& k : canvas.calls)
    if (k.kind == CanvasCall::kLineTo && (couleurs.empty() || couleurs.back() != k.penColor)) couleurs.push_back(k.penColor);
  EXPECT_EQ(couleurs, (std::vector<platform::TColor>{kCouleursBodeZ[2], kCouleursBodeZ[0]}));
  for (const TSerieZ& z : dm.CMZ)
    for (const TEZ& p : z.VZ) EXPECT_FLOAT_EQ(p.fr2E, xeBodeZLinr(p.fr2, ecran, dm));
}

// The scale of the modulus chooses the linear or logarithmic values; an unknown scale draws no
// modulus, real or imaginary part, but the phase and Nyquist diagrams still.
TEST_F(PeintreBodeZ, EchelleDuModule) {
  struct Cas {
    int typeEchZZ;
    int diagramme;
    bool dessinee;
  };
  for (const Cas& c : {Cas{0, 2, true}, Cas{1, 2, true}, Cas{2, 2, false}, Cas{2, 0, false}, Cas{2, 1, false},
                       Cas{2, 3, true}, Cas{2, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.typeEchZZ << " " << c.diagramme);
    remplitZ(1, 6);
    dm.typeEchZZ = c.typeEchZZ;
    dm.ModesZ[static_cast<std::size_t>(c.diagramme)] = true;
    RecordingCanvas canvas;
    dessine(canvas);
    EXPECT_EQ(!Traces(canvas).empty(), c.dessinee);
    if (c.diagramme == 2 && c.dessinee) {
      const TEZ& p = dm.CMZ[0].VZ[5];
      EXPECT_EQ(Traces(canvas).back().y, c.typeEchZZ == 0 ? yeZLinZ(p.ZZ, ecran) : yeZLogZ(p.LogZZ, ecran));
    }
  }
}

// The lit columns of one row of the canvas's image.
std::set<int> ColonnesAllumees(RecordingCanvas& canvas, int y, platform::TColor couleur) {
  const QImage& im = canvas.Finish();
  std::set<int> x;
  for (int i = 0; i < im.width(); ++i)
    if (platform::FromQColor(im.pixelColor(i, y)) == couleur) x.insert(i);
  return x;
}

// The real part is dashed; the dashes run on across the points, so the pattern is even along the
// whole curve.
TEST_F(PeintreBodeZ, LesTiretsContinuentDUnPointALAutre) {
  remplitZ(1, 9);
  dm.ModesZ = {true, false, false, false, false};
  for (TEZ& p : dm.CMZ[0].VZ) {
    p.fr2 = 7.0f * static_cast<float>(&p - dm.CMZ[0].VZ.data());
    p.ReZ = 20;
  }
  ecran.lpReZe = 4;
  ecran.ppReZe = 10;
  RecordingCanvas canvas;
  dessine(canvas);
  const int y = yeZLinZ(20, ecran);
  std::set<int> attendu;
  for (int x = 10; x < 10 + 56; ++x)
    if ((x - 10) % 10 < 4) attendu.insert(x);
  EXPECT_EQ(ColonnesAllumees(canvas, y, kCouleursBodeZ[0]), attendu);
  EXPECT_FLOAT_EQ(dm.CMZ[0].VZ[3].ReZE, static_cast<float>(y));
}

// A curve shorter than one dash is solid; dashes that would not move the walk on (length and
// period both 0) give a solid curve too.
TEST_F(PeintreBodeZ, TiretsPleins) {
  struct Cas {
    const char* nom;
    float longueur, periode;
    int pas;
  };
  for (const Cas& c : {Cas{"PlusCourteQuUnTiret", 40, 50, 3}, Cas{"LongueurEtPeriodeNulles", 0, 0, 7},
                       Cas{"PeriodePlusCourteQueLeTiret", 6, 2, 7}}) {
    SCOPED_TRACE(c.nom);
    remplitZ(1, 6);
    dm.ModesZ = {false, true, false, false, false};
    for (TEZ& p : dm.CMZ[0].VZ) {
      p.fr2 = static_cast<float>(c.pas) * static_cast<float>(&p - dm.CMZ[0].VZ.data());
      p.ImZ = -10;
    }
    ecran.lpImZe = c.longueur;
    ecran.ppImZe = c.periode;
    RecordingCanvas canvas;
    dessine(canvas);
    std::set<int> attendu;
    for (int x = 10; x < 10 + 5 * c.pas; ++x) attendu.insert(x);
    EXPECT_EQ(ColonnesAllumees(canvas, yeZLinZ(-10, ecran), kCouleursBodeZ[0]), attendu);
  }
}

// An invalid point ends the dash sequence: the next valid point starts a new dash.
TEST_F(PeintreBodeZ, UnPointInvalideRecommenceLesTirets) {
  remplitZ(1, 8);
  dm.ModesZ = {true, false, false, false, false};
  for (TEZ& p : dm.CMZ[0].VZ) {
    p.fr2 = 10.0f * static_cast<float>(&p - dm.CMZ[0].VZ.data());
    p.ReZ = 20;
  }
  dm.CMZ[0].VZ[3].err = 1;
  ecran.lpReZe = 4;
  ecran.ppReZe = 7;
  RecordingCanvas canvas;
  dessine(canvas);
  std::set<int> attendu;
  for (int x = 10; x < 30; ++x)
    if ((x - 10) % 7 < 4) attendu.insert(x);
  for (int x = 50; x < 80; ++x)
    if ((x - 50) % 7 < 4) attendu.insert(x);
  EXPECT_EQ(ColonnesAllumees(canvas, yeZLinZ(20, ecran), kCouleursBodeZ[0]), attendu);
}

}  // namespace
