#include "scope/display/layout_formulas.h"

#include <gtest/gtest.h>

#include "tests/support/case_printers.h"

namespace {

using disposition::r;
using disposition::t;

TEST(FormulesDisposition, RoundsHalvesToEvenAndTruncatesTowardZero) {
  EXPECT_EQ(r(2.5), 2);
  EXPECT_EQ(r(3.5), 4);
  EXPECT_EQ(r(-2.5), -2);
  EXPECT_EQ(r(2.51), 3);
  EXPECT_EQ(t(2.99), 2);
  EXPECT_EQ(t(-2.99), -2);
  EXPECT_EQ(r(0.0 / 0.0), 0);  // NaN goes through the guarded conversion
}

struct CasTaille {
  const char* nom;
  int larScr, hauScr, barre, option;
  int larfiche, haufiche, top;
};
void PrintTo(const CasTaille& c, std::ostream* os) { *os << c.nom; }

class TailleFenetre : public testing::TestWithParam<CasTaille> {};

TEST_P(TailleFenetre, FromScreenBarAndOption) {
  const CasTaille& c = GetParam();
  TEntreeTailleFenetre e;
  e.larScr = c.larScr;
  e.hauScr = c.hauScr;
  e.hauteurBarre = c.barre;
  e.optionTaille = c.option;
  e.zoneTravailLeft = 10;
  e.zoneTravailTop = 5;
  const TTailleFenetre f = CalculeTailleFenetre(e);
  EXPECT_EQ(f.larfiche, c.larfiche);
  EXPECT_EQ(f.haufiche, c.haufiche);
  EXPECT_EQ(f.Left, 12);
  EXPECT_EQ(f.Top, c.top);
  EXPECT_FLOAT_EQ(f.coDimH, c.larfiche / 1020.0f);
  EXPECT_FLOAT_EQ(f.coDimV, c.haufiche / 708.0f);
  // The aspect limits hold whatever the screen.
  EXPECT_LE(f.larfiche, 1.8 * f.haufiche + 0.5);
  EXPECT_LE(f.haufiche, f.larfiche / 1.25 + 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TailleFenetre,
    testing::Values(
        // option 0: 576 x 403 on any screen; the window's top just below the bar
        CasTaille{"option0_fullhd", 1920, 1080, 60, 0, 576, 403, 5 + 60},
        CasTaille{"option0_small", 800, 600, 40, 0, 576, 403, 5 + 40},
        // 1916 x (1080 - 60) = 1020, the width cut to r(1.8 x 1020) = 1836
        CasTaille{"option100_fullhd", 1920, 1080, 60, 100, 1836, 1020, 65},
        // 1020 x (768 - 60) = 708: the base layout
        CasTaille{"option100_xga", 1024, 768, 60, 100, 1020, 708, 65},
        // tall screen: 1020 x (2000 - 60) = 1940, cut to r(1020 / 1.25) = 816
        CasTaille{"tall_screen", 1024, 2000, 60, 100, 1020, 816, 65},
        // option 50 on 1920 x 1080: r(670 + 576) = 1246, r(308.5 + 403) = r(711.5) = 712
        CasTaille{"option50_half_to_even", 1920, 1080, 60, 50, 1246, 712, 65}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(FormulesDisposition, FactorsAtOptionZeroAndBevelLimits) {
  TTailleFenetre f;
  f.larfiche = 576;
  f.haufiche = 403;
  CalculeFacteurs(f);
  EXPECT_NEAR(f.coDimH, 0.5647, 1e-4);
  EXPECT_NEAR(f.coDimV, 0.5692, 1e-4);
  EXPECT_FLOAT_EQ(f.codimMax, f.coDimV);
  EXPECT_EQ(f.rlfB3, 1);     // t(1.694)
  EXPECT_EQ(f.rlfB4, 2);     // t(2.259)
  EXPECT_EQ(f.espHorBtn, 1);  // t(0.847) = 0, raised to 1
  EXPECT_EQ(f.larPann, 136);  // r(135.53)
  EXPECT_EQ(f.hauPann, 54);   // r(54.07)

  f.larfiche = 4000;
  f.haufiche = 2500;
  CalculeFacteurs(f);
  EXPECT_EQ(f.rlfB3, 7);
  EXPECT_EQ(f.rlfB4, 7);
  EXPECT_EQ(f.rlfB5, 7);
  EXPECT_EQ(f.espHorBtn, 5);  // t(5.88)
}

TEST(FormulesDisposition, TitleWordCentredByBlanks) {
  // One pixel per character: the text plus the first half of the word reaches half of 40.
  const auto largeur = [](const QString& s) { return static_cast<int>(s.length()); };
  const QString titre = TitreCentre("Ab", "OSCILLOSCOPE", 40, largeur);
  // "  Ab" (4) + blanks + "OSCILL" (6) >= 20: 10 blanks.
  EXPECT_EQ(titre, QStringLiteral("  Ab") + QString(10, u' ') + "OSCILLOSCOPE");
  // A panel too narrow still gets one blank.
  EXPECT_EQ(TitreCentre("Ab", "OSCILLOSCOPE", 2, largeur), QStringLiteral("  Ab OSCILLOSCOPE"));
}

TEST(FormulesDisposition, FloatingPanelKeepsItsScaledOffsetInsideTheArea) {
  EXPECT_EQ(PositionPanneauFlottant(110, 10, 1.5f, 20, 500, 100), 170);  // t(150) + 20
  EXPECT_EQ(PositionPanneauFlottant(0, 10, 1.0f, 20, 500, 100), 20);     // raised to the area
  EXPECT_EQ(PositionPanneauFlottant(900, 10, 1.0f, 20, 500, 100), 400);  // lowered inside
}

}  // namespace
