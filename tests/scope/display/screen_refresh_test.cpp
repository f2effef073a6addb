#include "scope/display/screen_refresh.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "display_fixture.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

using namespace display_test;

constexpr platform::TColor kCurseurRgb = kClCurseur & 0xFFFFFF;

void Enregistre(const QImage& image, const QString& nom) {
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  image.save(dossier + QStringLiteral("/") + nom);
}

int Compte(const QImage& image, platform::TColor c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += platform::FromQColor(image.pixelColor(x, y)) == c;
  return n;
}

// The scope's own screen laid out by the screen model at 400 x 300, two channels of a 1 kHz
// sine and a 2 kHz triangle over 10 ms, both drawn, cursors shown, threshold trigger.
class Rafraichissement : public EcranFixture, public testing::Test {
 protected:
  Rafraichissement() : gdi(affichage) {
    ecran.redimensionnementO(400, 300);
    ecran.clEcranO = kFond;
    ecran.clQuadO = 0x00808080;
    ecran.clBordOmoyen = 0x00A0A0A0;
    sinusEtTriangle(mgBalayage, 1000);
    auto& e = affichage.etat;
    e.clsV = {kRouge, kVert};
    e.nomsVoies = {QStringLiteral("EA0"), QStringLiteral("EA1")};
    e.CnxDansVM = {0, 1};
    e.CnxActifsBalXY = {0, 1};
    e.sensibilites = {1, 1};
    e.coDecalSens = {1, 1};
    e.TypeDecl = 1;
    e.vSeuilDecl = 0.5f;
    e.tPretrigApp = 1e-3f;
    auto& c = affichage.curseurs;
    c.curseursVisibles = true;
    c.yCVHaut = ecran.y1eO_;
    c.yCVbas = ecran.y2eO_;
    c.xCHMin = ecran.x1eO_;
    c.xCHMax = ecran.x2eO_;
    c.t0O = 2e-3;
    c.tFinO = 7e-3;
    c.UMinOY = -1;
    c.UMaxOY = 1.5;
    c.UMinOX = -1;
    c.UMaxOX = 1;
    c.st0O = QStringLiteral("2,000 ms");
    c.stFinO = QStringLiteral("7,000 ms");
    c.sDeltaTO = QStringLiteral("5,000 ms");
    c.sUnSurDeltaTO = QStringLiteral("200,0 Hz");
    c.sUMinOY = QStringLiteral("-1,000 V");
    c.sUMaxOY = QStringLiteral("1,500 V");
    c.sDeltaUOY = QStringLiteral("2,500 V");
  }

  void sinusEtTriangle(int mode, int nbPts) {
    const double dt = 1e-2 / (nbPts - 1);
    remplit(mode, dt,
            {[dt](int i) { return 2.0f * static_cast<float>(std::sin(2 * M_PI * 1000 * i * dt)); },
             [dt](int i) {
               const double p = std::fmod(i * dt * 2000, 1.0);
               return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
             }},
            nbPts);
    affichage.preparePDessinO();
  }

  TEcranGDI gdi;
};

TEST_F(Rafraichissement, SweepPictureComposesThreeLayers) {
  gdi.dessinNormalEcran(true);
  Enregistre(gdi.iEcran, QStringLiteral("scope_sweep.png"));
  Enregistre(affichage.panneauX, QStringLiteral("scope_sweep_panel_x.png"));
  Enregistre(affichage.panneauY, QStringLiteral("scope_sweep_panel_y.png"));
  // The background layer: screen colour and grid, no curve.
  EXPECT_GT(Compte(gdi.bmEcran0X, kFond), 1000);
  EXPECT_EQ(Compte(gdi.bmEcran0X, kRouge), 0);
  // The curve layer adds the curves but no cursor; the cursor layer adds the cursors.
  EXPECT_GT(Compte(gdi.bmEcranX, kRouge), 200);
  EXPECT_GT(Compte(gdi.bmEcranX, kVert), 200);
  EXPECT_EQ(Compte(gdi.bmEcranX, kCurseurRgb), 0);
  EXPECT_GT(Compte(gdi.bmEcran1, kCurseurRgb), 100);
  EXPECT_EQ(gdi.iEcran, gdi.bmEcran1);
  EXPECT_TRUE(gdi.panneauxVisibles);
  EXPECT_FALSE(affichage.panneauX.isNull());
  // The pretrigger ruler of the trigger channel.
  EXPECT_GT(Compte(gdi.bmEcranX, MelangeCouleurs(kRouge, kClReferenceSombre, 70)), 50);
  // Nothing of the curves outside the grid (the clip).
  for (int y = 0; y < gdi.iEcran.height(); ++y)
    for (int x : {0, ecran.x1eO_ - 2, ecran.x2eO_ + 2}) {
      const platform::TColor c = platform::FromQColor(gdi.iEcran.pixelColor(x, y));
      EXPECT_TRUE(c != kRouge && c != kVert) << x << "," << y;
    }

  affichage.curseurs.curseursVisibles = false;
  gdi.dessinNormalEcran(false);
  EXPECT_EQ(gdi.iEcran, gdi.bmEcranX);
}

TEST_F(Rafraichissement, EraseRedrawLeavesOutOnlyTheCurves) {
  gdi.dessinEffacementEcran();
  Enregistre(gdi.iEcran, QStringLiteral("scope_sweep_erased.png"));
  // The centring lines, ruler and cursors stay; the curves are gone.
  EXPECT_GT(Compte(gdi.iEcran, kRouge), 20);  // the dashed zero line of channel 0
  const int zeroRouge = Compte(gdi.iEcran, kRouge);
  EXPECT_GT(Compte(gdi.iEcran, kCurseurRgb), 100);
  gdi.dessinNormalEcran(true);
  EXPECT_GT(Compte(gdi.iEcran, kRouge), zeroRouge + 100);
}

TEST_F(Rafraichissement, RedrawWithoutBaseKeepsTheBackgroundLayer) {
  gdi.dessinNormalEcran(true);
  gdi.bmEcran0X.setPixelColor(ecran.x1eO_ + 3, ecran.y1eO_ + 3, Qt::yellow);
  gdi.dessinNormalEcran(false);
  EXPECT_EQ(gdi.iEcran.pixelColor(ecran.x1eO_ + 3, ecran.y1eO_ + 3), QColor(Qt::yellow));
  gdi.dessinNormalEcran(true);
  EXPECT_NE(gdi.iEcran.pixelColor(ecran.x1eO_ + 3, ecran.y1eO_ + 3), QColor(Qt::yellow));
}

// The window keeps the last background of each refresh. The next background is drawn over a
// copy of the last one, as on a screen whose background nobody else holds, in a picture of its
// own: the one the window kept is not written, and from the third refresh on the copy goes into
// an earlier background's picture.
TEST_F(Rafraichissement, ABackgroundKeptByTheWindowIsRedrawnInItsOwnPicture) {
  TEcranGDI seul(affichage);  // the same refreshes, nobody keeping its background
  QImage fenetre;
  std::vector<const uchar*> fonds;
  bool dansUnAncien = false;
  for (int tour = 0; tour < 4; ++tour) {
    SCOPED_TRACE(tour);
    const QImage garde = fenetre.copy();
    gdi.dessinNormalEcran(true);
    seul.dessinNormalEcran(true);
    EXPECT_EQ(gdi.bmEcran0X, seul.bmEcran0X);
    EXPECT_EQ(gdi.iEcran, seul.iEcran);
    EXPECT_EQ(fenetre, garde);
    dansUnAncien = dansUnAncien || std::find(fonds.begin(), fonds.end(), gdi.bmEcran0X.constBits()) != fonds.end();
    fonds.push_back(gdi.bmEcran0X.constBits());
    fenetre = gdi.bmEcran0X;
    // A mark on the background, where the grid's corner stands: kept by the next background
    // wherever its drawing leaves that pixel.
    if (tour == 1) {
      for (TEcranGDI* e : {&gdi, &seul}) e->bmEcran0X.setPixelColor(1, 1, Qt::yellow);
      fenetre = gdi.bmEcran0X;
      fonds.push_back(gdi.bmEcran0X.constBits());
    }
  }
  EXPECT_TRUE(dansUnAncien);
}

// Before a fast frame triggers, its curve layer is prepared from the background with the
// technical parameters (here a yellow mark); the frame's end draws the curves on it. A change of
// the screen's size without a redraw sets the prepared layer aside with the old layers: the
// frame's end then draws a picture at the new size, not the layer of the old one.
TEST_F(Rafraichissement, APreparedCurveLayerGivesWayToANewSize) {
  const QPoint marque(ecran.x1eO_ + 5, ecran.y1eO_ + 5);
  auto parametres = [&](platform::TCanvas& c) { c.SetPixel(marque.x(), marque.y(), 0x0000FFFF); };
  gdi.dessinNormalEcran(true);
  gdi.prepareCalqueCourbes(parametres);
  gdi.dessinNormalEcran(false);
  ASSERT_EQ(gdi.iEcran.size(), QSize(400, 300));
  EXPECT_EQ(gdi.iEcran.pixelColor(marque), QColor(Qt::yellow));
  EXPECT_GT(Compte(gdi.iEcran, kRouge), 200);

  gdi.prepareCalqueCourbes(parametres);
  ecran.redimensionnementO(520, 360);
  affichage.preparePDessinO();
  gdi.dessinNormalEcran(false);
  EXPECT_EQ(gdi.iEcran.size(), QSize(520, 360));
  EXPECT_EQ(gdi.bmEcranX.size(), QSize(520, 360));
  EXPECT_NE(gdi.iEcran.pixelColor(marque), QColor(Qt::yellow));
}

TEST_F(Rafraichissement, XYPicture) {
  sinusEtTriangle(mgXY, 1000);
  affichage.curseurs.sUMinOX = QStringLiteral("-1,000 V");
  affichage.curseurs.sUmaxOX = QStringLiteral("1,000 V");
  affichage.curseurs.sDeltaUOX = QStringLiteral("2,000 V");
  affichage.curseurs.canalQuadrilleeXYPhys = 1;
  gdi.dessinNormalEcran(true);
  Enregistre(gdi.iEcran, QStringLiteral("scope_xy.png"));
  Enregistre(affichage.panneauX, QStringLiteral("scope_xy_panel_x.png"));
  // The triangle against the sine: a closed figure in the second channel's colour, the
  // abscissa channel only as its vertical zero line.
  EXPECT_GT(Compte(gdi.iEcran, kVert), 200);
  EXPECT_LT(Compte(gdi.iEcran, kRouge), ecran.hauGO);
  EXPECT_EQ(affichage.modeDessinVMXYO, 0);
  // No pretrigger ruler in XY.
  EXPECT_EQ(Compte(gdi.iEcran, MelangeCouleurs(kRouge, kClReferenceSombre, 70)), 0);
  // Two cursor lines across, two down.
  EXPECT_GT(Compte(gdi.iEcran, kCurseurRgb), 100);
}

TEST_F(Rafraichissement, CaptureRefusedDuringATransition) {
  gdi.dessinNormalEcran(true);
  gdi.translationEnCours = true;
  gdi.captureEcran();
  EXPECT_FALSE(gdi.captureDispo);
  EXPECT_TRUE(gdi.bmCapEcran.isNull());
  gdi.translationEnCours = false;
  gdi.captureEcran();
  EXPECT_TRUE(gdi.captureDispo);
  EXPECT_EQ(gdi.bmCapEcran.format(), QImage::Format_RGB888);
  EXPECT_EQ(gdi.bmCapEcran.pixelColor(50, 50), gdi.iEcran.pixelColor(50, 50));
  // A later capture during a transition keeps the previous copy.
  const QImage avant = gdi.bmCapEcran;
  affichage.curseurs.curseursVisibles = false;
  gdi.dessinNormalEcran(true);
  gdi.translationEnCours = true;
  gdi.captureEcran();
  EXPECT_EQ(gdi.bmCapEcran, avant);
}

TEST_F(Rafraichissement, InformationLine) {
  dm.nbPtsDo = {1000, 1000};
  dm.dureeTotaleDo = 0.01;
  affichage.etat.modeBalayage = 0;
  EXPECT_EQ(gdi.afficheInfoX(), QStringLiteral("Balayage lent - durée totale: 0,01 - 1000pts"));
  dm.modeGeneral = mgBode;
  EXPECT_EQ(gdi.afficheInfoX(), QString());
}

}  // namespace
