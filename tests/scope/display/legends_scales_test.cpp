#include <gtest/gtest.h>

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "display_fixture.h"
#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/controls/bitmap_operations.h"
#include "foundation/numbers.h"
#include "tests/support/recording_canvas.h"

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

// The columns of a legend image, left of x1, holding pixels other than the background: the
// first and last such column and the first and last such row.
struct Encre {
  int gauche = -1, droite = -1, haut = -1, bas = -1;
};
Encre EncreAGauche(const QImage& im, int x1, QRgb fond) {
  Encre e;
  for (int x = 0; x < x1 && x < im.width(); ++x)
    for (int y = 0; y < im.height(); ++y) {
      if ((im.pixel(x, y) & 0xFFFFFF) == (fond & 0xFFFFFF)) continue;
      if (e.gauche < 0) e.gauche = x;
      e.droite = x;
      e.haut = e.haut < 0 ? y : std::min(e.haut, y);
      e.bas = std::max(e.bas, y);
    }
  return e;
}

struct CasTitre {
  const char* nom;
  const char* titre;
  int gaucheBoite;  // RectVCA Left: the room left of the value box
  float coDim;
};
void PrintTo(const CasTitre& c, std::ostream* os) { *os << c.nom; }

class TitresLegendes : public Legendes, public testing::WithParamInterface<CasTitre> {};

// A title is drawn whole in the room left of its box, at the height of the rule when it fits
// there, smaller when it would not.
TEST_P(TitresLegendes, TitleDrawnWholeLeftOfItsBox) {
  const CasTitre& c = GetParam();
  auto& L = affichage.legendes;
  L.labelsVCA[0] = QString::fromUtf8(c.titre);
  L.RectVCA[0] = TRect{c.gaucheBoite, 5, 115, 35};
  L.JCLLAbels = platform::clBlack;
  L.couleursGroupes = {0x00C0C0C0, 0x00C0C0C0};
  affichage.etat.coDimH = affichage.etat.coDimV = c.coDim;
  affichage.legendes.optionAffichageV_Eff = true;
  affichage.dessineLegendesO();
  const QImage& im = L.iLegendes[0];
  const Encre e = EncreAGauche(im, c.gaucheBoite, qRgb(0xC0, 0xC0, 0xC0));
  ASSERT_GE(e.gauche, 0) << "no title drawn";
  EXPECT_GT(e.gauche, 0) << "the title runs into the left edge";
  EXPECT_LT(e.droite, c.gaucheBoite) << "the title runs into its box";
  // The same title drawn alone at the rule's height, to compare the heights of the ink.
  QImage seul(400, 60, QImage::Format_RGB32);
  seul.fill(qRgb(0xC0, 0xC0, 0xC0));
  {
    platform::TCanvas canvas(&seul);
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Font.Height = -platform::Trunc32(10.5L * c.coDim);
    canvas.Font.Color = platform::clBlack;
    canvas.TextOut(2, 2, L.labelsVCA[0]);
    const bool tient = canvas.TextWidth(L.labelsVCA[0]) <= c.gaucheBoite - 2;
    const Encre regle = EncreAGauche(seul, seul.width(), qRgb(0xC0, 0xC0, 0xC0));
    if (tient)
      EXPECT_EQ(e.bas - e.haut, regle.bas - regle.haut) << "a title that fits keeps its height";
    else
      EXPECT_LT(e.droite - e.gauche, regle.droite - regle.gauche) << "a title too wide is made smaller";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TitresLegendes,
    testing::Values(CasTitre{"short_title_fits", "F", 50, 1.0f},
                    CasTitre{"rms_title_at_full_size", "Urms", 37, 1.565f},
                    CasTitre{"french_rms_title_at_full_size", "Ueff", 37, 1.565f},
                    CasTitre{"frequency_title_in_a_narrow_room", "Freq.", 24, 1.2f},
                    CasTitre{"title_at_the_smallest_size", "Phase", 14, 0.5647f}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasValeur {
  const char* nom;
  const char* valeur;
  int gaucheBoite, droiteBoite;  // RectVCA Left and Right
  float coDim;
};
void PrintTo(const CasValeur& c, std::ostream* os) { *os << c.nom; }

class ValeursLegendes : public Legendes, public testing::WithParamInterface<CasValeur> {};

// The ink of the value (black, the relief being grey and white) in a legend image.
Encre EncreNoire(const QImage& im) {
  Encre e;
  for (int x = 0; x < im.width(); ++x)
    for (int y = 0; y < im.height(); ++y) {
      const QRgb p = im.pixel(x, y);
      if (qRed(p) > 60 || qGreen(p) > 60 || qBlue(p) > 60) continue;
      if (e.gauche < 0) e.gauche = x;
      e.droite = x;
      e.haut = e.haut < 0 ? y : std::min(e.haut, y);
      e.bas = std::max(e.bas, y);
    }
  return e;
}

// A value is drawn whole inside its box, within the relief, at the rows' height when it fits
// there, smaller when it would not.
TEST_P(ValeursLegendes, ValueDrawnWholeInsideItsBox) {
  const CasValeur& c = GetParam();
  auto& L = affichage.legendes;
  L.RectVCA[0] = TRect{c.gaucheBoite, 5, c.droiteBoite, 35};
  L.labelsVCA[0] = QString();
  L.couleursGroupes = {0x00C0C0C0, 0x00C0C0C0};
  dm.VM[0].sVCA[0] = QString::fromUtf8(c.valeur);
  affichage.etat.coDimH = affichage.etat.coDimV = c.coDim;
  L.optionAffichageV_Eff = true;
  affichage.dessineLegendesO();
  const Encre e = EncreNoire(L.iLegendes[0]);
  ASSERT_GE(e.gauche, 0) << "no value drawn";
  // The box's relief: two lines on each side, one on a small screen; the value keeps a pixel
  // clear of it at least.
  const int relief = c.coDim > 0.8f ? 2 : 1;
  EXPECT_GE(e.gauche, c.gaucheBoite + relief + 1) << "the value touches or runs over the box's left edge";
  EXPECT_LE(e.droite, c.droiteBoite - 1 - relief - 1) << "the value touches or runs over the box's right edge";
  // The same value drawn alone at the rows' height, on the box's colour.
  QImage seul(400, 60, QImage::Format_RGB32);
  seul.fill(qRgb(0xDC, 0xFF, 0xDC));
  platform::TCanvas canvas(&seul);
  canvas.Brush.SetStyle(platform::bsClear);
  canvas.Font.Height = -platform::Trunc32(10.5L * c.coDim);
  canvas.Font.Color = platform::clBlack;
  canvas.TextOut(2, 2, dm.VM[0].sVCA[0]);
  const Encre regle = EncreNoire(seul);
  if (canvas.TextWidth(dm.VM[0].sVCA[0]) <= c.droiteBoite - c.gaucheBoite - 4 - 2 * relief)
    EXPECT_EQ(e.droite - e.gauche, regle.droite - regle.gauche) << "a value that fits keeps its height";
  else
    EXPECT_LT(e.droite - e.gauche, regle.droite - regle.gauche) << "a value too wide is made smaller";
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ValeursLegendes,
    testing::Values(CasValeur{"value_fits_its_box", "1,414 V", 50, 115, 1.0f},
                    CasValeur{"phase_in_a_legend_1400_pixels_wide", "-305 mrad", 33, 94, 1.3725f},
                    CasValeur{"frequency_in_a_narrow_box", "476.2 Hz", 70, 115, 1.565f},
                    CasValeur{"phase_at_the_smallest_size", "-2.78 rad", 24, 60, 0.5647f}),
    [](const auto& info) { return std::string(info.param.nom); });

// At every width of its box, a value in relief keeps the inside's first and last columns (next
// to the relief) in the box's colour: its ink, anti-aliased edges included, never touches the edges.
TEST_F(Legendes, AValueInReliefKeepsClearOfTheReliefAtEveryWidthOfItsBox) {
  auto& L = affichage.legendes;
  L.labelsVCA[0] = QString();
  L.couleursGroupes = {0x00C0C0C0, 0x00C0C0C0};
  L.optionAffichageV_Eff = true;
  for (const float coDim : {1.3725f, 0.5647f}) {
    const int relief = coDim > 0.8f ? 2 : 1;
    affichage.etat.coDimH = affichage.etat.coDimV = coDim;
    for (const char* valeur : {"-304 mrad", "500.0 Hz", "-332 µV"}) {
      dm.VM[0].sVCA[0] = QString::fromUtf8(valeur);
      for (int droite = 60; droite <= 115; ++droite) {
        SCOPED_TRACE(testing::Message() << valeur << " at " << coDim << ", box 33 to " << droite);
        L.RectVCA[0] = TRect{33, 5, droite, 35};
        affichage.dessineLegendesO();
        const QImage& im = L.iLegendes[0];
        const int premiere = 33 + relief, derniere = droite - 1 - relief;
        const QRgb boite = im.pixel(premiere, 5 + relief);
        int encre = 0;
        for (int y = 5 + relief; y < 35 - relief; ++y) {
          encre += im.pixel(premiere, y) != boite || im.pixel(derniere, y) != boite;
        }
        EXPECT_EQ(encre, 0) << "the value touches the box's edge";
        int dedans = 0;
        for (int y = 5 + relief; y < 35 - relief; ++y)
          for (int x = premiere; x <= derniere; ++x) dedans += im.pixel(x, y) != boite;
        EXPECT_GT(dedans, 20) << "no value drawn";
      }
    }
  }
}

TEST_F(Legendes, SmoothingCornerIsTheWeightedMean) {
  QImage im(2, 2, QImage::Format_RGB32);
  im.fill(qRgb(0, 0, 0));
  im.setPixel(0, 0, qRgb(200, 100, 0));
  QImage l;
  lisseBitmap(im, l, 0.15f);
  EXPECT_EQ(qRed(l.pixel(0, 0)), 138);  // 200 / 1.45
  EXPECT_EQ(qRed(l.pixel(1, 1)), 21);   // 200 x 0.15 / 1.45
  QImage copie;
  lisseBitmap(im, copie, 0);
  EXPECT_EQ(copie.convertToFormat(QImage::Format_RGB32), im);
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

// The timing texts read as a teacher reads them: a time in the unit its prefix makes, never a
// prefix before "ms" ("796 mms" for 796 µs, "1,50 kms" for a 1.5 s wait last shown after a
// request cleared the measure).
TEST_F(Legendes, TechnicalTimesInTheirOwnUnit) {
  const QChar ancien = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  UniteTemps u;
  u.tAcqAttDecl = -1.0;  // cleared by a request since it was shown
  u.tAcqAttDecl1 = 1500;
  u.tAcqRecup = u.tAcqRecup1 = 0.796;
  u.tAcqTotal = u.tAcqTotal1 = 33.3;
  testing_support::RecordingCanvas c(200, 160);
  affichage.ecritParametresTechniques(c, u);
  SeparateurDecimal = ancien;
  QStringList textes;
  for (const testing_support::CanvasCall& t : c.TextOuts())
    if (!textes.contains(t.text)) textes << t.text;
  EXPECT_EQ(textes, (QStringList{QStringLiteral("tAcqAttDecl = 1,50 s"), QStringLiteral("tAcqRecup   = 796 µs"),
                                 QStringLiteral("tAcqTotal   = 33,3 ms")}));
}

}  // namespace
