#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display_fixture.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "foundation/scientific_text.h"
#include "tests/support/qt_printers.h"

namespace {

using namespace display_test;


class Lectures : public EcranFixture, public testing::Test {
 protected:
  Lectures() {
    remplit(mgBalayage, 1e-4, {[](int) { return 0.0f; }}, 100);
    affichage.etat.nomsVoies = {QStringLiteral("EA0")};
    auto& c = affichage.curseurs;
    c.st0O = QStringLiteral("1,000 ms");
    c.stFinO = QStringLiteral("3,000 ms");
    c.sDeltaTO = QStringLiteral("2,000 ms");
    c.sUnSurDeltaTO = QStringLiteral("500,0 Hz");
    c.sUMinOY = QStringLiteral("1 V");
  }
  // Rows holding text pixels (anything but the background inside the frame).
  std::vector<bool> lignesTexte(const QImage& p) const {
    std::vector<bool> r(static_cast<std::size_t>(p.height()));
    for (int y = 1; y < p.height() - 2; ++y)
      for (int x = 2; x < p.width() - 3; ++x)
        if (platform::FromQColor(p.pixelColor(x, y)) != kFond && platform::FromQColor(p.pixelColor(x, y)) != (kClCurseur & 0xFFFFFF))
          r[static_cast<std::size_t>(y)] = true;
    return r;
  }
  int hauteurTexte(const QString& s) {
    QImage i(10, 10, QImage::Format_RGB32);
    platform::TCanvas c(&i);
    TTexteScientifique t;
    t.setParametres(0, 1, 0, -2001, 0, QStringLiteral("arial"), QStringLiteral("symbol"), 14, 14);
    t.setTexte(s);
    t.dimensions(c);
    return t.hTexte;
  }
};

TEST_F(Lectures, TimePanelHasFourLinesOnTheGapFormula) {
  affichage.larPannUt = 180;
  affichage.hauPannUt = 120;
  affichage.EcritMesureTO();
  const QImage& p = affichage.panneauX;
  ASSERT_EQ(p.size(), QSize(180, 120));
  const int h = hauteurTexte(QStringLiteral("t[1] = 1,000 ms"));
  const float g = (120.0f - 4 * h) / 5;
  const auto r = lignesTexte(p);
  for (int k = 1; k <= 4; ++k) {
    const int y = static_cast<int>(k * g + (k - 1) * h);
    bool present = false;
    for (int dy = 0; dy < h; ++dy) present = present || r[static_cast<std::size_t>(y + dy)];
    EXPECT_TRUE(present) << k;
    // Nothing in the middle of the gap above the line.
    EXPECT_FALSE(r[static_cast<std::size_t>(static_cast<int>(y - g / 2))]) << k;
  }
  // The frame and the dark right and bottom edges.
  EXPECT_EQ(platform::FromQColor(p.pixelColor(0, 50)), kClCurseur & 0xFFFFFF);
  EXPECT_EQ(platform::FromQColor(p.pixelColor(179, 50)), affichage.pdOX.clsDB[7]);
  EXPECT_EQ(platform::FromQColor(p.pixelColor(90, 119)), affichage.pdOX.clsDB[7]);
}

TEST_F(Lectures, GreekDeltaIsDrawnAsGreek) {
  // The third line of the time panel against the same text with a Latin D.
  affichage.EcritMesureTO();
  QImage latin(affichage.panneauX.size(), QImage::Format_RGB32);
  latin.fill(Qt::black);
  QImage grec = latin.copy();
  {
    platform::TCanvas cl(&latin), cg(&grec);
    TTexteScientifique t;
    t.setParametres(0, 0, platform::clWhite, -2001, 0, QStringLiteral("arial"), QStringLiteral("symbol"), 14, 14);
    t.ecritFormuleG(cl, 5, 5, QStringLiteral("Dt = 2 ms"));
    t.ecritFormuleG(cg, 5, 5, QStringLiteral("//2D//1t = 2 ms"));
  }
  EXPECT_NE(latin, grec);
  // The marker itself is never written: "//2D" is no wider than "D" plus one glyph.
  QImage marque = latin.copy();
  marque.fill(Qt::black);
  {
    platform::TCanvas cm(&marque);
    TTexteScientifique t;
    t.setParametres(0, 0, platform::clWhite, -2001, 0, QStringLiteral("arial"), QStringLiteral("symbol"), 14, 14);
    t.ecritFormuleG(cm, 5, 5, QStringLiteral("///2D"));
  }
  EXPECT_NE(grec, marque);
}

TEST_F(Lectures, OrdinatePanelWithoutChannelSaysSo) {
  InitialiseTextesUI();
  affichage.curseurs.canalQuadrilleeBalPhys = -1;
  affichage.EcritMesureUOY();
  EXPECT_EQ(TextesUI[136], QStringLiteral("Aucune voie active"));
  const auto r = lignesTexte(affichage.panneauY);
  int rangees = 0;
  for (bool b : r) rangees += b;
  EXPECT_GT(rangees, 5);
  // No title separator: the quarter row is background.
  EXPECT_NE(platform::FromQColor(affichage.panneauY.pixelColor(60, 90 / 4)), kClCurseur & 0xFFFFFF);

  affichage.curseurs.canalQuadrilleeBalPhys = 0;
  affichage.EcritMesureUOY();
  EXPECT_EQ(platform::FromQColor(affichage.panneauY.pixelColor(60, 90 / 4)), kClCurseur & 0xFFFFFF);
}

TEST_F(Lectures, BodeModesLeaveTheVoltagePanel) {
  affichage.EcritMesureUOY();
  const QImage avant = affichage.panneauY;
  dm.modeGeneral = mgBode;
  affichage.curseurs.sUMinOY = QStringLiteral("2 V");
  affichage.EcritMesureUOY();
  EXPECT_EQ(affichage.panneauY, avant);
}

// A read-out drawn again in a picture that held something else (a panel of an earlier read-out,
// here covered in a witness colour first) looks as one drawn in a new picture: each writer
// draws every pixel of its panel.
TEST_F(Lectures, APanelDrawnAgainInAnOldPictureLooksAsInANewOne) {
  InitialiseTextesUI();
  struct Cas {
    const char* nom;
    int canal;  // the channel of the ordinate read-out
    void (TAffichageOscillo::*ecrit)();
    QImage TAffichageOscillo::*panneau;
  };
  const Cas cas[] = {
      {"time", 0, &TAffichageOscillo::EcritMesureTO, &TAffichageOscillo::panneauX},
      {"frequency", 0, &TAffichageOscillo::EcritMesureFreqO, &TAffichageOscillo::panneauX},
      {"voltage", 0, &TAffichageOscillo::EcritMesureUOY, &TAffichageOscillo::panneauY},
      {"voltage without a channel", -1, &TAffichageOscillo::EcritMesureUOY, &TAffichageOscillo::panneauY},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    affichage.curseurs.canalQuadrilleeBalPhys = c.canal;
    (affichage.*c.ecrit)();
    QImage& panneau = affichage.*c.panneau;
    const QImage neuf = panneau.copy();
    ASSERT_FALSE(neuf.isNull());
    std::vector<const uchar*> temoins;
    bool surUnTemoin = false;
    for (int tour = 0; tour < 3; ++tour) {
      panneau.fill(qRgb(255, 0, 255));
      temoins.push_back(panneau.constBits());
      (affichage.*c.ecrit)();
      EXPECT_EQ(panneau, neuf) << "after " << tour + 1 << " witness pictures";
      surUnTemoin = surUnTemoin || std::find(temoins.begin(), temoins.end(), panneau.constBits()) != temoins.end();
    }
    // Drawn in an earlier picture at least once, not in new ones only.
    EXPECT_TRUE(surUnTemoin);
  }
}

TEST_F(Lectures, FontHeightFollowsScale) {
  affichage.larPannUt = 200;
  affichage.hauPannUt = 100;
  affichage.EcritMesureFreqO();
  const auto r1 = lignesTexte(affichage.panneauX);
  affichage.etat.coDimV = 2;
  affichage.EcritMesureFreqO();
  const auto r2 = lignesTexte(affichage.panneauX);
  int n1 = 0, n2 = 0;
  for (bool b : r1) n1 += b;
  for (bool b : r2) n2 += b;
  EXPECT_GT(n2, n1 + n1 / 2);
}

TEST_F(Lectures, DrawingParametersOfTheScopeScreen) {
  remplit(mgBalayage, 1e-4, {[](int) { return 0.0f; }, [](int) { return 0.0f; }}, 10);
  dm.CMB.resize(2);
  dm.nbCourbesBode = 2;
  dm.CMB[1].clCMBO = kBleu;
  ecran.clBordOClair = 1;
  ecran.clBordOmoyen = 2;
  ecran.clBordOFonce = 3;
  ecran.clQuadO = 6;
  affichage.preparePDessinO();
  const auto& p = affichage.pdOX;
  EXPECT_EQ(p.clsDB, (std::vector<platform::TColor>{0, 0xFFFFFF, 1, 2, 3, kFond, 6, AssombritCouleur(kFond, 30),
                                                    0xFFFFFF, 0, 0}));
  EXPECT_EQ(p.clsDBXY, (std::vector<platform::TColor>{kRouge, kVert}));
  EXPECT_EQ(p.clsDBode[1], kBleu);
  EXPECT_EQ(p.nbClBode, 2);
  EXPECT_TRUE(p.clsDSpec.empty() && p.clsDZ.empty());
  EXPECT_EQ(dm.nbCDB, 2);
  EXPECT_EQ(affichage.clFront, EclaircitCouleur(kFond, 25));
  // Copied, not referenced.
  dm.VM[0].clVMO = kBleu;
  EXPECT_EQ(p.clsDBXY[0], kRouge);
  // An empty record still has the eleven base colours.
  dm = TDonnees{};
  affichage.preparePDessinO();
  EXPECT_EQ(p.clsDB.size(), 11u);
  EXPECT_TRUE(p.clsDBXY.empty());
}

}  // namespace
