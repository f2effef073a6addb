#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "display_fixture.h"
#include "foundation/colours.h"

namespace {

using namespace display_test;

class Legendes : public EcranFixture, public testing::Test {
 protected:
  Legendes() {
    remplit(mgBalayage, 1e-4, {[](int) { return 0.0f; }}, 100);
    auto& L = affichage.legendes;
    L.iLegendes.assign(2, QImage(120, 40, QImage::Format_RGB32));
    L.couleursGroupes = {0x00C08040, 0x00C08040};
    affichage.etat.clsV = {kRouge, kVert};
    affichage.etat.CnxDansVM = {0, -1};
    L.CAOsc = {true, true};
    L.nbVCA = 1;
    L.idxVCA = {0, -1, -1, -1};
    L.RectVCA[0] = TRect{50, 5, 115, 35};
    L.labelsVCA = {QStringLiteral("Eff"), QStringLiteral("Moy"), QStringLiteral("Phi"), QStringLiteral("F")};
    L.clBoutonDown = 0x00DCFFDC;
    L.JCLTexteDown = platform::clBlack;
    dm.VM[0].sVCA[0] = QStringLiteral("1,414 V");
    dm.BalXYDispoDo = true;
  }
  platform::TColor px(int q, int x, int y) const {
    return platform::FromQColor(affichage.legendes.iLegendes[static_cast<std::size_t>(q)].pixelColor(x, y));
  }
};

TEST_F(Legendes, SampleTraceWhenNoValueIsShown) {
  affichage.dessineLegendesO();
  const QImage& im = affichage.legendes.iLegendes[0];
  // The triangle wave in the channel's colour, smoothed: red dominant along it.
  int rouges = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QColor c = im.pixelColor(x, y);
      rouges += c.red() > 150 && c.green() < 100;
    }
  EXPECT_GT(rouges, 40);
  // Smoothed: no pure red pixel is left beside its background.
  EXPECT_NE(px(0, 2, 40 / 2 - 40 / 3 - 2), kRouge);
}

TEST_F(Legendes, ValueBoxes) {
  affichage.legendes.optionAffichageV_Eff = true;
  affichage.dessineLegendesO();
  // Channel 0 has a series and data: a box in the down-button colour with its value.
  EXPECT_EQ(px(0, 53, 8), 0x00DCFFDC);
  int texte = 0;
  for (int x = 52; x < 113; ++x)
    for (int y = 8; y < 33; ++y) texte += px(0, x, y) == platform::clBlack;
  EXPECT_GT(texte, 10);
  // Channel 1 is not active and has no series: an empty box in the lightened group colour.
  affichage.legendes.CAOsc[1] = false;
  affichage.dessineLegendesO();
  EXPECT_EQ(px(1, 53, 8), EclaircitCouleur(0x00C08040, 10));
  // A failed period search darkens the box.
  dm.VM[0].ErreurRP = 10;
  affichage.dessineLegendesO();
  EXPECT_EQ(px(0, 53, 8), AssombritCouleur(0x00DCFFDC, 30));
  // In the Bode mode the sample trace comes back.
  dm.modeGeneral = mgBode;
  affichage.dessineLegendesO();
  EXPECT_NE(px(0, 53, 8), AssombritCouleur(0x00DCFFDC, 30));
}

TEST_F(Legendes, SmoothingCornerIsTheWeightedMean) {
  QImage im(2, 2, QImage::Format_RGB32);
  im.fill(qRgb(0, 0, 0));
  im.setPixel(0, 0, qRgb(200, 100, 0));
  const QImage l = LisseImage(im, 0.15f);
  EXPECT_EQ(qRed(l.pixel(0, 0)), 138);  // 200 / 1.45
  EXPECT_EQ(qRed(l.pixel(1, 1)), 21);   // 200 x 0.15 / 1.45
  EXPECT_EQ(LisseImage(im, 0), im);
}

// The column where the first label in the colour starts, on the label row.
int DebutEtiquette(const QImage& im, platform::TColor c) {
  for (int x = 0; x < im.width(); ++x)
    for (int y = 0; y < im.height(); ++y)
      if (platform::FromQColor(im.pixelColor(x, y)) == c) return x;
  return -1;
}

TEST_F(Legendes, ScaleLabelsTwiceAsFarWithMoreDivisions) {
  affichage.etat.CnxActifsBalXY = {0};
  affichage.etat.sensibilites = {0.5f};
  affichage.etat.coDecalSens = {1};
  {
    platform::TCanvas c(&image);
    affichage.dessineEchelles(c);
  }
  const int x8 = DebutEtiquette(image, kRouge);
  efface();
  ecran.nbDivVO = 16;
  {
    platform::TCanvas c(&image);
    affichage.dessineEchelles(c);
  }
  const int x16 = DebutEtiquette(image, kRouge);
  ASSERT_GT(x8, 0);
  EXPECT_EQ(x16 - x8, 36);  // 2 divisions of 18 pixels further right
}

class UniteTemps : public TCentrale {
 public:
  UniteTemps() : TCentrale(0) {}
};

TEST_F(Legendes, TechnicalTextsOnlyAfterAnAcquisition) {
  UniteTemps u;
  {
    platform::TCanvas c(&image);
    affichage.ecritParametresTechniques(c, u);
  }
  for (int x = 0; x < 200; ++x) EXPECT_EQ(compteColonne(x, kFond), 160) << x;
  u.tAcqRecup = u.tAcqRecup1 = 12;
  u.tAcqTotal = u.tAcqTotal1 = 1500;
  {
    platform::TCanvas c(&image);
    affichage.ecritParametresTechniques(c, u);
  }
  int blancs = 0;  // light text pixels
  for (int x = 154; x < 200; ++x)
    for (int y = 130; y < 160; ++y) blancs += image.pixelColor(x, y).lightness() > 180;
  EXPECT_GT(blancs, 30);
}

}  // namespace
