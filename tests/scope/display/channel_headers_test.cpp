// The channel boxes' headers: the marked-up title drawn (never shown as markup), its lines, its
// place and its background by mode; on the window, the boxes carry no caption of their own.
#include "scope/display/channel_headers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "platform/canvas/canvas.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

constexpr QRgb kGrisFond = qRgb(128, 128, 128);

bool EstEncre(QRgb p, QRgb fond) {
  return std::abs(qRed(p) - qRed(fond)) + std::abs(qGreen(p) - qGreen(fond)) +
             std::abs(qBlue(p) - qBlue(fond)) >
         150;
}

// The box of the pixels that differ from the background, inside the one-pixel frame.
struct BoiteEncre {
  int gauche = -1, droite = -1, haut = -1, bas = -1;
  std::vector<bool> lignes;  // rows holding ink
  int largeur() const { return gauche < 0 ? 0 : droite - gauche + 1; }
  int hauteur() const { return haut < 0 ? 0 : bas - haut + 1; }
};

BoiteEncre EncreDe(const QImage& image, QRgb fond) {
  BoiteEncre b;
  b.lignes.assign(static_cast<std::size_t>(image.height()), false);
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x = 1; x < image.width() - 1; ++x) {
      if (!EstEncre(image.pixel(x, y), fond)) continue;
      b.lignes[static_cast<std::size_t>(y)] = true;
      if (b.gauche < 0 || x < b.gauche) b.gauche = x;
      if (x > b.droite) b.droite = x;
      if (b.haut < 0) b.haut = y;
      b.bas = y;
    }
  return b;
}

platform::TFont Arial(int hauteur) {
  platform::TFont p;
  p.Name = QStringLiteral("Arial");
  p.Height = -hauteur;
  return p;
}

int LargeurTexte(const platform::TFont& police, const QString& texte) {
  QImage brouillon(10, 10, QImage::Format_RGB32);
  platform::TCanvas c(&brouillon);
  c.Font = police;
  return c.TextWidth(texte);
}

QImage Titre(int w, int h, const TTitreVoie& t) {
  testing_support::qtApp();
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kGrisFond);
  DessineTitreVoie(image, t);
  return image;
}

TTitreVoie TitreSimple(const QString& texte) {
  TTitreVoie t;
  t.titre = texte;
  t.police = Arial(12);
  return t;
}

TEST(TitreVoie, TheMarkupIsDrawnNotShownAndTheTitleIsCentred) {
  const TTitreVoie t = TitreSimple(QStringLiteral("EA0 ((Y[0]))"));
  const QImage image = Titre(140, 24, t);
  const BoiteEncre b = EncreDe(image, qRgb(255, 255, 255));
  // "EA0 (Y" at full size, the index 0 smaller, then ")": wider than the text before the
  // index, narrower than the markup written out.
  const int brut = LargeurTexte(t.police, t.titre);
  EXPECT_GE(b.largeur(), LargeurTexte(t.police, QStringLiteral("EA0 (Y")));
  EXPECT_LT(b.largeur(), brut - LargeurTexte(t.police, QStringLiteral("((")));
  // The index stands lower than the letters.
  int basY = -1, basIndice = -1;
  const int xIndice = b.gauche + LargeurTexte(t.police, QStringLiteral("EA0 (Y")) + 1;
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x = 1; x < image.width() - 1; ++x)
      if (EstEncre(image.pixel(x, y), qRgb(255, 255, 255))) (x < xIndice - 2 ? basY : basIndice) = y;
  EXPECT_GT(basIndice, basY);
  // Centred in the image, give or take the half letter and the margin of the label writer.
  const int ecart = (b.gauche - 1) - (image.width() - 2 - b.droite);
  EXPECT_LE(std::abs(ecart), LargeurTexte(t.police, QStringLiteral("w")) + 2) << ecart;
}

struct CasFond {
  const char* nom;
  platform::TColor fond;
  bool bordClair;
};
void PrintTo(const CasFond& c, std::ostream* os) { *os << c.nom; }

class FondTitreVoie : public testing::TestWithParam<CasFond> {};

TEST_P(FondTitreVoie, FramedInBlackOnItsBackground) {
  const CasFond& c = GetParam();
  TTitreVoie t = TitreSimple(QStringLiteral("EA1"));
  t.fond = c.fond;
  t.bordClair = c.bordClair;
  const QImage image = Titre(60, 20, t);
  EXPECT_EQ(image.pixel(1, 1), platform::ToQColor(c.fond).rgb());
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(30, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
  // The grid channel's header has a white line along its right and bottom edges.
  const QRgb bord = c.bordClair ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  EXPECT_EQ(image.pixel(59, 10), bord);
  EXPECT_EQ(image.pixel(30, 19), bord);
  if (c.bordClair) {
    EXPECT_EQ(image.pixel(58, 10), qRgb(0, 0, 0));
  }
  EXPECT_GT(EncreDe(image, platform::ToQColor(c.fond).rgb()).largeur(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fonds, FondTitreVoie,
                         testing::Values(CasFond{"white", platform::clWhite, false},
                                         CasFond{"gridChannel", platform::RGBColor(0, 160, 0), true},
                                         CasFond{"abscissaGrey", platform::RGBColor(180, 180, 180), false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The rows of ink, as bands separated by empty rows.
std::vector<std::pair<int, int>> Bandes(const BoiteEncre& b) {
  std::vector<std::pair<int, int>> bandes;
  for (int y = 0; y < static_cast<int>(b.lignes.size()); ++y) {
    if (!b.lignes[static_cast<std::size_t>(y)]) continue;
    if (bandes.empty() || bandes.back().second != y - 1)
      bandes.emplace_back(y, y);
    else
      bandes.back().second = y;
  }
  return bandes;
}

TEST(TitreVoie, TheFiveEqualSignsPartTwoLinesTheSecondLargerExceptInBodeAndImpedance) {
  TTitreVoie t = TitreSimple(QStringLiteral("Micro=====Droit"));
  const auto deux = Bandes(EncreDe(Titre(140, 48, t), qRgb(255, 255, 255)));
  ASSERT_EQ(deux.size(), 2u);
  EXPECT_GT(deux[1].second - deux[1].first, deux[0].second - deux[0].first);
  t.uneLigne = true;
  const QImage une = Titre(200, 48, t);
  EXPECT_EQ(Bandes(EncreDe(une, qRgb(255, 255, 255))).size(), 1u);
  // On one line the signs are written too.
  EXPECT_GT(EncreDe(une, qRgb(255, 255, 255)).largeur(),
            LargeurTexte(t.police, QStringLiteral("MicroDroit")));
}

TEST(TitreVoie, AWideTitleStartsAtTheModesLeastLeftEdgeAndTheUnitsFactorShrinksIt) {
  TTitreVoie t = TitreSimple(QStringLiteral("EA0 ((Y[0])) long"));
  t.xMin = 1;
  const int g1 = EncreDe(Titre(40, 24, t), qRgb(255, 255, 255)).gauche;
  t.xMin = 5;
  const int g5 = EncreDe(Titre(40, 24, t), qRgb(255, 255, 255)).gauche;
  EXPECT_EQ(g5 - g1, 4);
  t = TitreSimple(QStringLiteral("EA0"));
  const int h1 = EncreDe(Titre(80, 24, t), qRgb(255, 255, 255)).hauteur();
  t.coTailleiTitre = 2;
  const int h2 = EncreDe(Titre(80, 24, t), qRgb(255, 255, 255)).hauteur();
  EXPECT_LT(h2, h1 * 3 / 4);
  // Bode and impedance keep the box's font.
  t.uneLigne = true;
  EXPECT_EQ(EncreDe(Titre(80, 24, t), qRgb(255, 255, 255)).hauteur(), h1);
}

// ---- On the window --------------------------------------------------------------------------

class TitresVoiesFenetre : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
  }
};

TEST_F(TitresVoiesFenetre, EveryChannelBoxShowsItsTitleAndNoMarkup) {
  barre.registre.modeGL = false;
  TFicheOscillo_QL7_001& f = Cree();
  f.DimensionnementGeneral(true);
  f.dessineTousSB();
  f.show();
  const int n = unite->nbCanauxUt;
  ASSERT_GE(n, 2);
  for (int mode : {0, 3}) {
    f.DM1.modeGeneral = mode;
    f.prepareEntetesVoies();
    for (int q = 0; q < n; ++q) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", channel " << q);
      TImagePm* image = f.iTitreGBVoies[q];
      // The box has no caption: its title image is the caption.
      EXPECT_TRUE(f.gbVoies[q]->title().isEmpty());
      ASSERT_EQ(image->Picture.size(), image->size());
      const TTitreVoie t = TitreVoie(f, q);
      EXPECT_EQ(t.titre, f.entetesVoies.titres[q]);
      EXPECT_TRUE(t.titre.contains(QStringLiteral("(("))) << t.titre.toStdString();
      const BoiteEncre b = EncreDe(image->Picture, qRgb(255, 255, 255));
      EXPECT_GT(b.largeur(), LargeurTexte(t.police, QStringLiteral("EA")));
      EXPECT_LT(b.largeur(), LargeurTexte(t.police, t.titre) - LargeurTexte(t.police, QStringLiteral("((")));
      EXPECT_LT(b.droite, image->width() - 2);
      // Nothing is written on the box's top row right of the title image.
      const QImage boite = f.gbVoies[q]->grab().toImage();
      const QRgb fond = boite.pixel(image->geometry().right() + 4, image->geometry().bottom() + 3);
      int colonnesEcrites = 0;
      for (int x = image->geometry().right() + 2; x < f.LbSens[q]->x() - 2; ++x) {
        int encre = 0;
        for (int y = image->y(); y <= image->geometry().bottom(); ++y)
          if (EstEncre(boite.pixel(x, y), fond)) ++encre;
        if (encre >= 2) ++colonnesEcrites;
      }
      EXPECT_EQ(colonnesEcrites, 0);
    }
  }
  f.hide();
}

TEST_F(TitresVoiesFenetre, BackgroundMarksTheGridChannelTheAbscissaAndTheUnmeasuredChannels) {
  TFicheOscillo_QL7_001& f = Cree();
  f.DimensionnementGeneral(true);
  const auto fond = [&f](int q) { return f.iTitreGBVoies[q]->Picture.pixel(1, 1); };
  const auto couleur = [](platform::TColor c) { return platform::ToQColor(c).rgb(); };
  // Sweep: the grid channel shows its colour while the cursors are shown.
  f.quadrillage.canalQuadrilleeBalPhys = 1;
  f.DessineCaptionsGBVoies(-1);
  EXPECT_EQ(fond(1), qRgb(255, 255, 255));
  f.curseursVisibles = true;
  f.DessineCaptionsGBVoies(-1);
  EXPECT_EQ(fond(1), couleur(f.clsV[1]));
  EXPECT_EQ(fond(0), qRgb(255, 255, 255));
  // A click that changes the grid channel redraws the headers.
  f.setCanalQuadrille(0);
  EXPECT_EQ(fond(0), couleur(f.clsV[0]));
  EXPECT_EQ(fond(1), qRgb(255, 255, 255));
  // XY: the abscissa channel in grey.
  f.DM1.modeGeneral = 1;
  f.CanalAbsPhys = 1;
  f.quadrillage.canalQuadrilleeXYPhys = 0;
  f.prepareEntetesVoies();
  EXPECT_EQ(fond(1), qRgb(180, 180, 180));
  EXPECT_EQ(fond(0), couleur(f.clsV[0]));
  // Impedance: the two measured channels white, the others in the set's group colour.
  f.DM1.modeGeneral = 4;
  f.VoieZZR = 0;
  f.VoieZR = 1;
  f.prepareEntetesVoies();
  EXPECT_EQ(fond(0), qRgb(255, 255, 255));
  EXPECT_EQ(fond(1), qRgb(255, 255, 255));
  if (unite->nbCanauxUt > 2) {
    EXPECT_EQ(fond(2), couleur(f.look.couleurs.JeuCl.JCLRG));
    EXPECT_EQ(TitreVoie(f, 2).clTexte, f.look.couleurs.JeuCl.JCLTexteInactif);
  }
  f.curseursVisibles = false;
  f.DM1.modeGeneral = 0;
}

}  // namespace
