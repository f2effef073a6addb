// The legend sprite of a page, and the reduction of the page and of its sprite for the preview.
#include <gtest/gtest.h>

#include <QPainter>

#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "measurements/render/page_drawing.h"
#include "platform/numerics.h"
#include "tests/measurements/render/page_layout_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace legend_sprite_test {

struct Sprite : page_test::MoteurPage {
  TDrapeauxApercu drapeaux;

  Sprite() {
    testing_support::qtApp();
    dessin.fontEnrOscX.Name = QStringLiteral("DejaVu Sans");
    dessin.fontEnrOscX.Quality = platform::fqNonAntialiased;
    ecran.ppdOv = 45;  // a font 45 / 3 x 15 / 15 = 15 pixels high
    ecran.clEcranO = 0x204060;
  }
  int HauteurPolice() const { return std::abs(platform::Round32(ecran.ppdOv / 3.0L * dessin.fzEnrOsc / 15)); }
};

// Places a legend box of `hauteur` + 1 rows at x in the sprite, with its text measured.
template <typename L>
void PlaceBoite(L& l, int x, int hauteur, const QString& texte) {
  l.s1L = texte;
  l.twLX = 6 * texte.size();
  l.thL = 14;
  l.rectBMEI = {100, 200, 100 + 60, 200 + hauteur};
  l.rectBMEILeg = {x, 0, x + 60, hauteur};
}

struct CasBoite {
  const char* nom;
  int mode;         // 0 sweep (channel legends), 3 Bode (diagram legends)
  int hauteur;      // Bottom - Top of the box
  int coin;         // the corner's size for that height
  bool couleur;     // colour rendering: the sprite's background is the screen colour
};

class SpriteLegendes : public testing::TestWithParam<CasBoite> {};

// Each box is the rounded box of its height's corner with its label where the layout put it,
// on the sprite's background: the same pixels as a box and label drawn alone from those numbers.
TEST_P(SpriteLegendes, BoxCornerAndLabelAsLaidOut) {
  const CasBoite& c = GetParam();
  Sprite f;
  f.dm.modeGeneral = c.mode;
  f.options.RBEnrCouleur = c.couleur;
  const QString texte = QStringLiteral("Voie 1");
  TRect boite;
  int thL = 0, twLX = 0;
  if (c.mode == 3) {
    f.dm.CMB.resize(1);
    f.dm.nbCourbesBode = 1;
    PlaceBoite(f.dm.CMB[0].legendes[0], 3, c.hauteur, texte);
    boite = f.dm.CMB[0].legendes[0].rectBMEILeg;
    thL = f.dm.CMB[0].legendes[0].thL;
    twLX = f.dm.CMB[0].legendes[0].twLX;
  } else {
    f.dm.VM.resize(1);
    f.dm.nbVM = 1;
    PlaceBoite(f.dm.VM[0].legende, 3, c.hauteur, texte);
    boite = f.dm.VM[0].legende.rectBMEILeg;
    thL = f.dm.VM[0].legende.thL;
    twLX = f.dm.VM[0].legende.twLX;
  }
  f.page.bmEILeg = QSize(70, c.hauteur + 4);
  f.dessin.DessineBMLegOsc(f.ecran, f.ecran, f.page, f.options);
  const QImage sprite = f.dessin.bmEILeg.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(sprite.size(), f.page.bmEILeg);
  EXPECT_EQ(f.dessin.fontEnrOscX.Height, f.HauteurPolice());

  // The same box and label drawn alone.
  auto reference = [&](int coin, bool etiquette) {
    QImage r(sprite.size(), QImage::Format_RGB32);
    r.fill(Qt::white);
    {
      platform::TCanvas canvas(&r);
      canvas.Brush.SetColor(platform::clWhite);
      canvas.RoundRect(boite.Left, boite.Top, boite.Right, boite.Bottom, coin, coin);
      if (etiquette) {
        canvas.Font = f.dessin.fontEnrOscX;
        canvas.Font.Height = f.HauteurPolice();
        const int hb = c.hauteur + 1;
        const int y = boite.Top + hb / 2 - (c.mode == 3 ? platform::Round32(0.55L * thL) : 3 * thL / 4);
        EcritEtiquette(canvas, (boite.Left + boite.Right - twLX) / 2 - thL / 4, y, 0, 0, 0, 0, platform::clBlack,
                       kSansCouleur - 2, platform::clBlack, texte);
      }
    }
    return r;
  };
  const QImage attendu = reference(c.coin, true);
  const QRegion dedans = platform::CreateRoundRectRgn(boite.Left, boite.Top, boite.Right, boite.Bottom, c.coin, c.coin);
  const QRgb fond = c.couleur ? qRgb(0x60, 0x40, 0x20) : qRgb(255, 255, 255);
  int encre = 0;
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x) {
      if (dedans.contains(QPoint(x, y))) {
        ASSERT_EQ(sprite.pixel(x, y), attendu.pixel(x, y)) << x << "," << y;
        encre += sprite.pixel(x, y) == qRgb(0, 0, 0);
      } else {
        ASSERT_EQ(sprite.pixel(x, y), fond) << x << "," << y;
      }
    }
  // The label has ink beyond the outline, and the corner of the neighbouring size is another box.
  const QImage seule = reference(c.coin, false);
  int contour = 0;
  for (int y = 0; y < seule.height(); ++y)
    for (int x = 0; x < seule.width(); ++x) contour += seule.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(encre, contour + 20);
  const QImage autreCoin = reference(c.coin + 2, false);
  EXPECT_NE(seule.copy(boite.Left, boite.Top, 60, c.hauteur), autreCoin.copy(boite.Left, boite.Top, 60, c.hauteur));
}

INSTANTIATE_TEST_SUITE_P(
    Boites, SpriteLegendes,
    testing::Values(CasBoite{"Hauteur19CoinsDe6", 0, 19, 6, false}, CasBoite{"Hauteur31CoinsDe8", 0, 31, 8, true},
                    CasBoite{"PetiteBoiteCoinsAuMoins6", 0, 11, 6, true}, CasBoite{"DiagrammeBode", 3, 23, 6, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// A page whose 2 x 2 blocks are each one colour, and a legend box of one colour in the sprite.
struct Reduction : Sprite {
  QImage iGrapheE{40, 30, QImage::Format_RGB888};

  Reduction() {
    dm.modeGeneral = 0;
    dm.VM.resize(1);
    dm.nbVM = 1;
    QImage page8x4(8, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) page8x4.setPixel(x, y, qRgb(x * 20 + y, 10 * (y / 2), 200 - x));
    dessin.bmEI = page8x4;
    QImage sprite(12, 6, QImage::Format_RGB888);
    sprite.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
      for (int x = 4; x < 8; ++x) sprite.setPixel(x, y, qRgb(40, 80, 120));
    dessin.bmEILeg = sprite;
    dm.VM[0].legende.rectBMEILeg = {4, 0, 8, 4};
    dm.VM[0].legende.rectBMApLeg0 = {2, 0, 4, 2};
    page.bmApercuLeg0 = QSize(6, 3);
    page.coRedEnrOsc = 2;
    page.rectDApercu = {10, 10, 13, 11};
    iGrapheE.fill(Qt::black);
  }
};

TEST(ApercuPage, AKnownPageReducesIntoAKnownPreview) {
  testing_support::FakeTimeGuard temps;
  Reduction f;
  f.dessin.PrepareApercuEnrOsc(f.page, f.iGrapheE, f.drapeaux);
  const QImage& a = f.dessin.bmApercu0;
  ASSERT_EQ(a.size(), QSize(4, 2));
  const QImage source = f.dessin.bmEI.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const QRgb p = source.pixel(2 * x + i, 2 * y + j);
          r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
      EXPECT_NEAR(qRed(a.pixel(x, y)), r / 4.0, 0.5) << x << "," << y;
      EXPECT_NEAR(qGreen(a.pixel(x, y)), g / 4.0, 0.5) << x << "," << y;
      EXPECT_NEAR(qBlue(a.pixel(x, y)), b / 4.0, 0.5) << x << "," << y;
    }
  // The preview shows in the graph image.
  EXPECT_EQ(f.iGrapheE.pixel(10, 10), a.pixel(0, 0));
  // The box's slot holds its reduction; the rest of the reduced sprite stays white.
  const QImage& s = f.dessin.bmApercuLeg0;
  ASSERT_EQ(s.size(), f.page.bmApercuLeg0);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      EXPECT_EQ(s.pixel(x, y), x >= 2 && x < 4 && y < 2 ? qRgb(40, 80, 120) : qRgb(255, 255, 255)) << x << "," << y;
  EXPECT_GE(temps.clock.pumpCalls(), 2);
}

struct CasArret {
  const char* nom;
  bool avant;  // the flag is set before the call (else by a user action during the reduction)
  bool redessiner, abandon;
};

class ArretApercuPage : public testing::TestWithParam<CasArret> {};

// A flag set before the call stops everything; set while the page is reduced, it leaves the
// legend sprite unreduced.
TEST_P(ArretApercuPage, FlagsStopThePreparation) {
  const CasArret& c = GetParam();
  testing_support::FakeTimeGuard temps;
  Reduction f;
  auto leve = [&] {
    f.drapeaux.redessinerApercu = c.redessiner;
    f.drapeaux.abandonApercu = c.abandon;
  };
  if (c.avant) leve();
  else temps.clock.after(0, leve);
  f.dessin.PrepareApercuEnrOsc(f.page, f.iGrapheE, f.drapeaux);
  if (c.avant) {
    EXPECT_TRUE(f.dessin.bmApercu0.isNull());
    EXPECT_EQ(temps.clock.pumpCalls(), 0);
  }
  const QImage& s = f.dessin.bmApercuLeg0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) EXPECT_NE(s.pixel(x, y), qRgb(40, 80, 120)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Drapeaux, ArretApercuPage,
                         testing::Values(CasArret{"RedessinerAvant", true, true, false},
                                         CasArret{"AbandonAvant", true, false, true},
                                         CasArret{"RedessinerPendant", false, true, false},
                                         CasArret{"AbandonPendant", false, false, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ApercuPage, AnUnreducedPageIsNotPrepared) {
  for (float co : {1.0f, 1.0001f, 0.5f}) {
    testing_support::FakeTimeGuard temps;
    Reduction f;
    f.page.coRedEnrOsc = co;
    const QImage avant = f.iGrapheE.copy();
    f.dessin.PrepareApercuEnrOsc(f.page, f.iGrapheE, f.drapeaux);
    EXPECT_TRUE(f.dessin.bmApercu0.isNull()) << co;
    EXPECT_TRUE(f.dessin.bmApercuLeg0.isNull()) << co;
    EXPECT_EQ(f.iGrapheE, avant) << co;
    EXPECT_EQ(temps.clock.pumpCalls(), 0) << co;
  }
  // Just above the threshold the page is reduced.
  testing_support::FakeTimeGuard temps;
  Reduction f;
  f.page.coRedEnrOsc = 1.01f;
  f.dessin.PrepareApercuEnrOsc(f.page, f.iGrapheE, f.drapeaux);
  EXPECT_FALSE(f.dessin.bmApercu0.isNull());
}

}  // namespace legend_sprite_test
