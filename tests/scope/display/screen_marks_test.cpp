#include <gtest/gtest.h>

#include <set>

#include "display_fixture.h"
#include "foundation/colours.h"

namespace {

using namespace display_test;

// On screen a colour has no flags.
constexpr platform::TColor kCurseur = kClCurseur & 0xFFFFFF;
constexpr platform::TColor kOmbre = kClOmbreCurseur & 0xFFFFFF;

class Marques : public EcranFixture, public testing::Test {
 protected:
  Marques() {
    remplit(mgBalayage, 1e-4, {[](int) { return 0.0f; }, [](int) { return 0.0f; }}, 100);
    affichage.etat.clsV = {kRouge, kVert};
    affichage.etat.CnxDansVM = {0, 1};
    affichage.etat.canalSynchro = 0;
    affichage.etat.canalSynchroVA = 0;
  }
  // A screen of 10 vertical divisions: -5 V to +5 V at 1 V/div (rows -10 .. 170).
  void dixDivisions() {
    ecran.nbDivVO = 10;
    ecran.hauGO = 180;
    ecran.mSupO = -10;
    ecran.y1eO_ = -10;
    ecran.y2eO_ = 170;
    ecran.rgnEcran = platform::CreateRectRgn(10, -10, 191, 171);
  }
  platform::TCanvas* canvas() {
    canvas_ = std::make_unique<platform::TCanvas>(&image);
    return canvas_.get();
  }
  void fin() { canvas_.reset(); }
  std::unique_ptr<platform::TCanvas> canvas_;
};

TEST_F(Marques, RulerHas51TicksForFiveVoltsAtOneVoltPerDivision) {
  dixDivisions();
  affichage.etat.tPretrigApp = 2e-3f;  // x = 10 + 36 = 46
  affichage.etat.TypeDecl = 0;
  affichage.dessinePretrigX(*canvas());
  fin();
  const platform::TColor regle = MelangeCouleurs(kRouge, kClReferenceSombre, 70);
  std::set<int> courts, longs;
  for (int y = 0; y < image.height(); ++y) {
    if (pixel(46 + 5, y) == regle) courts.insert(y);
    if (pixel(46 + 8, y) == regle) longs.insert(y);
  }
  // The rows of the screen run to 159 in the image: ticks of -4.4 V .. +4.4 V are visible.
  // Count on an image tall enough instead: every tick lies at 80 - 3.6 d.
  EXPECT_EQ(pixel(46, 80), regle);
  EXPECT_EQ(pixel(47, 81), MelangeCouleurs(kRouge, kFond, 50));  // the shadow of the 0 V tick
  EXPECT_EQ(pixel(47, 70), MelangeCouleurs(kRouge, kFond, 50));  // the shadow of the ruler
  EXPECT_TRUE(longs.count(80) && longs.count(62) && longs.count(98));
  EXPECT_FALSE(longs.count(84));
  EXPECT_TRUE(courts.count(76) || courts.count(77));
}

TEST_F(Marques, RulerTickCount) {
  // A taller image holds the whole ruler: 51 ticks, 11 of them long.
  image = QImage(200, 200, QImage::Format_RGB32);
  efface();
  dixDivisions();
  ecran.mSupO = 10;
  ecran.yOriO = 100;
  ecran.y1eO_ = 10;
  ecran.y2eO_ = 190;
  ecran.rgnEcran = platform::CreateRectRgn(10, 10, 191, 191);
  affichage.dessinePretrigX(*canvas());
  fin();
  const platform::TColor regle = MelangeCouleurs(kRouge, kClReferenceSombre, 70);
  int ticks = 0, longs = 0;
  for (int y = 0; y < image.height(); ++y) {
    ticks += pixel(10 + 5, y) == regle;
    longs += pixel(10 + 8, y) == regle;
  }
  EXPECT_EQ(ticks, 51);
  EXPECT_EQ(longs, 11);
}

TEST_F(Marques, ThresholdForThresholdAndAutomaticTriggerOnly) {
  affichage.etat.vSeuilDecl = 1.0f;  // row 62
  for (int type : {0, 1, 2, 3}) {
    efface();
    affichage.etat.TypeDecl = type;
    affichage.dessinePretrigX(*canvas());
    fin();
    EXPECT_EQ(pixel(20, 62) == kRouge, type == 1 || type == 3) << type;
  }
}

TEST_F(Marques, PendingThresholdDimsTheOldOne) {
  affichage.etat.TypeDecl = 1;
  affichage.etat.modeBalayage = 0;
  affichage.etat.SeuilChange = true;
  affichage.etat.vSeuilDecl = 1.0f;   // row 62
  affichage.etat.NouvVSeuil = -1.0f;  // row 98
  affichage.dessineSeuil(*canvas());
  fin();
  EXPECT_EQ(pixel(20, 62), MelangeCouleurs(kRouge, kClReferenceSombre, 70));
  EXPECT_EQ(pixel(20, 98), kRouge);
  EXPECT_EQ(pixel(21, 99), MelangeCouleurs(kRouge, kFond, 50));
  // The line runs three quarters of a division right of the trigger instant.
  EXPECT_EQ(pixel(10 + 12, 98), kRouge);
  EXPECT_EQ(pixel(10 + 14, 98), kFond);
}

TEST_F(Marques, CursorsAndTheirHandles) {
  auto& c = affichage.curseurs;
  c.yCVHaut = 8;
  c.yCVbas = 152;
  c.xCHMin = 10;
  c.xCHMax = 190;
  c.t0O = 0.5e-4;  // before the first sampling interval: drawn at time 0
  c.tFinO = 5e-3;  // x = 100
  c.UMinOY = -1;   // row 98
  c.UMaxOY = 10;   // far above the graph
  affichage.DessineCurseurMesure(*canvas(), 21);
  fin();
  EXPECT_FLOAT_EQ(c.xCurVMin[0], 10.0f);
  EXPECT_FLOAT_EQ(c.xCurVMax[0], 100.0f);
  EXPECT_EQ(pixel(100, 10), kCurseur);  // the handle, under the top
  EXPECT_EQ(pixel(97, 8), kCurseur);
  int vertical = 0, ombreV = 0, horizontal = 0, ombreH = 0;
  for (int y = 20; y < 150; ++y) {
    vertical += pixel(100, y) == kCurseur;
    ombreV += pixel(101, y) == kOmbre;
  }
  for (int x = 20; x < 180; ++x) {
    horizontal += pixel(x, 98) == kCurseur;
    ombreH += pixel(x, 99) == kOmbre;
  }
  EXPECT_GT(vertical, 40);  // dotted
  EXPECT_LT(vertical, 120);
  EXPECT_GT(ombreV, 40);
  EXPECT_GT(horizontal, 50);
  EXPECT_GT(ombreH, 50);
  EXPECT_GT(compteColonne(10, kCurseur), 40);  // the first cursor at time 0
  // Off the graph: no line, but the handle at the stored row.
  const int yHors = 80 - 180;
  EXPECT_FLOAT_EQ(c.yCurHMax[0], static_cast<float>(yHors));
  int ligne = 0;
  for (int y = 0; y < 8; ++y) ligne += pixel(50, y) == kClCurseur;
  EXPECT_EQ(ligne, 0);
}

TEST_F(Marques, CursorHandleDrawnEvenOffTheGraph) {
  auto& c = affichage.curseurs;
  c.xCHMin = 10;
  c.xCHMax = 190;
  c.UMinOY = 4.3;  // row 80 - 77.4 = 2.6 -> 3: above the grid (top 8)
  affichage.DessineCurseurMesure(*canvas(), 17);
  fin();
  EXPECT_EQ(pixel(11, 3), kCurseur);  // the handle
  EXPECT_EQ(pixel(60, 3), kFond);       // no line
}

struct CasSpot {
  float coDiv;
  int largeur;        // box width: 2 x 3 x coDiv, truncated ends
  int gauche, droite;  // the box's first and last column
};

class Spots : public Marques, public testing::WithParamInterface<CasSpot> {};

TEST_P(Spots, RadiusIsThreeTimesCoDiv) {
  dm.modeGeneral = mgBode;
  dm.CMB.resize(1);
  dm.nbCourbesBode = 1;
  dm.CMB[0].clCMBO = kBleu;
  dm.CMB[0].kMinB = 0;
  dm.CMB[0].kMaxB = 4;
  dm.CMB[0].xeSpotNyq = 100;
  dm.CMB[0].yeSpotNyq = 80;
  dm.ModesBode = {true, false, true, false};
  affichage.preparePDessinO();
  affichage.etat.coDiv = GetParam().coDiv;
  affichage.dessineSpotBodeZ(*canvas());
  fin();
  int gauche = 1000, droite = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (pixel(x, y) == kBleu) {
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
  // The disc's box runs from Trunc(100 - r) to Trunc(100 + r), right edge excluded; the canvas
  // may leave one edge column of so small a disc unpainted.
  EXPECT_GE(gauche, GetParam().gauche);
  EXPECT_LE(droite, GetParam().droite);
  EXPECT_GE(droite - gauche + 1, GetParam().largeur - 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, Spots, testing::Values(CasSpot{1.0f, 6, 97, 102}, CasSpot{2.5f, 15, 92, 106}),
                         [](const testing::TestParamInfo<CasSpot>& i) { return "larg" + std::to_string(i.param.largeur); });

TEST_F(Marques, CentringLinesSweepAndXY) {
  dm.VM[1].posVertVM = -2;  // zero of the second series two divisions down: row 116
  affichage.DessineCentragesO(*canvas());
  fin();
  EXPECT_EQ(pixel(12, 80), kRouge);  // dashed: the first pixel is drawn
  int verts = 0;
  for (int x = 10; x < 190; ++x) verts += pixel(x, 116) == kVert;
  EXPECT_GT(verts, 60);
  EXPECT_LT(verts, 180);

  efface();
  dm.modeGeneral = mgXY;
  affichage.DessineCentragesO(*canvas());
  fin();
  int vertical = 0, horizontal = 0;
  for (int y = 8; y < 152; ++y) vertical += pixel(100, y) == kRouge;    // abscissa: vertical
  for (int x = 10; x < 190; ++x) horizontal += pixel(x, 116) == kVert;  // others: horizontal
  EXPECT_GT(vertical, 40);
  EXPECT_GT(horizontal, 60);
}

TEST_F(Marques, BodeFrontFadesToTheLeft) {
  dm.modeGeneral = mgBode;
  affichage.preparePDessinO();
  ecran.hauGBodeZ = 100;
  affichage.etat.xeFrontAcqBodeZ = 120;
  affichage.DessineFrontO(*canvas(), 0);
  fin();
  EXPECT_EQ(pixel(120, 50), affichage.clFront);
  EXPECT_EQ(pixel(115, 50), AssombritCouleur(affichage.clFront, 50));
  EXPECT_EQ(pixel(114, 50), kFond);
}

}  // namespace
