/*
 * Checks the arithmetic on TColor values, which hold red in the lowest byte, then green, then
 * blue. A table of rows drives one parameterised test that calls the lightening or darkening
 * function stored in the row and compares whole colours. Separate tests cover the byte order, the
 * mixing of two colours, the top byte and the grey level. The expected numbers fix how fractions
 * are treated and what happens to percentages outside 0 to 100.
 */
#include "foundation/colours.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Rvb {
  int r, g, b;
};

TEST(TColor, RedIsTheLowestByte) {
  EXPECT_EQ(CouleurRVB(0x12, 0x34, 0x56), 0x00563412);
  EXPECT_EQ(RougeDe(0x00563412), 0x12);
  EXPECT_EQ(VertDe(0x00563412), 0x34);
  EXPECT_EQ(BleuDe(0x00563412), 0x56);
}

// The function pointer lets lightening and darkening share one test body, since both take a colour
// and a percentage.
struct CasTeinte {
  const char* nom;
  TColor (*operation)(TColor, float);
  Rvb couleur;
  float pourcentage;
  Rvb attendu;
};

// googletest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const CasTeinte& c, std::ostream* os) { *os << c.nom; }

class Teinte : public ::testing::TestWithParam<CasTeinte> {};

TEST_P(Teinte, GivesTheExpectedChannels) {
  const CasTeinte& c = GetParam();
  const TColor resultat =
      c.operation(CouleurRVB(c.couleur.r, c.couleur.g, c.couleur.b), c.pourcentage);
  EXPECT_EQ(resultat, CouleurRVB(c.attendu.r, c.attendu.g, c.attendu.b)) << std::hex << resultat;
}

const float kPourcentageNaN = std::numeric_limits<float>::quiet_NaN();

// Lightening drops the fraction: 0 at 50 % gives 127.5, stored as 127, and 0 at 99.9 % gives
// 254.745, stored as 254. Darkening rounds to nearest instead, so 7.5 becomes 8 and 26.5 becomes
// 26.
INSTANTIATE_TEST_SUITE_P(
    Couleurs, Teinte,
    ::testing::Values(
        CasTeinte{"RedLightened50", EclaircitCouleur, {255, 0, 0}, 50, {255, 127, 127}},
        CasTeinte{"RedLightened150IsWhite", EclaircitCouleur, {255, 0, 0}, 150, {255, 255, 255}},
        CasTeinte{"LightenedMinus10Unchanged", EclaircitCouleur, {255, 0, 0}, -10, {255, 0, 0}},
        CasTeinte{"LightenedNaNUnchanged", EclaircitCouleur, {10, 20, 30}, kPourcentageNaN, {10, 20, 30}},
        CasTeinte{"LightenedJustBelow100IsNotWhite",
                  EclaircitCouleur,
                  {0, 18, 43},
                  99.9f,
                  {254, 254, 254}},
        // Every channel reaches 255 at 100 %, whatever its value.
        CasTeinte{"Lightened100IsWhite", EclaircitCouleur, {18, 19, 43}, 100, {255, 255, 255}},
        CasTeinte{"Lightened75", EclaircitCouleur, {19, 43, 100}, 75, {196, 202, 216}},
        CasTeinte{"Darkened50", AssombritCouleur, {200, 100, 50}, 50, {100, 50, 25}},
        // 7.5 and 13.5 and 26.5: halves to even.
        CasTeinte{"DarkenedHalvesToEven", AssombritCouleur, {15, 27, 53}, 50, {8, 14, 26}},
        CasTeinte{"Darkened100IsBlack", AssombritCouleur, {200, 100, 50}, 100, {0, 0, 0}},
        CasTeinte{"DarkenedAbove100IsBlack", AssombritCouleur, {200, 100, 50}, 1000, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(MelangeCouleurs, MovesTowardTheSecondColour) {
  const TColor noir = CouleurRVB(0, 0, 0);
  const TColor blanc = CouleurRVB(255, 255, 255);
  // 40 % of the way from 0 to 255 is exactly 102, so this case does not depend on rounding.
  EXPECT_EQ(MelangeCouleurs(noir, blanc, 40), CouleurRVB(102, 102, 102));
  EXPECT_EQ(MelangeCouleurs(noir, blanc, 0), noir);
  EXPECT_EQ(MelangeCouleurs(noir, blanc, 100), blanc);
  EXPECT_EQ(MelangeCouleurs(noir, blanc, 250), blanc);
  EXPECT_EQ(MelangeCouleurs(blanc, noir, 50), CouleurRVB(128, 128, 128));  // 127.5 -> 128
  EXPECT_EQ(MelangeCouleurs(CouleurRVB(10, 200, 0), CouleurRVB(20, 100, 3), 50),
            CouleurRVB(15, 150, 2));  // 1.5 -> 2
}

TEST(Couleurs, TopByteIsIgnoredAndCleared) {
  // Sets the top byte to 0xFF above an ordinary colour. The results below are compared whole, so a
  // top byte left in place would show.
  const TColor systeme = static_cast<TColor>(0xFF000000u) | CouleurRVB(200, 100, 50);
  EXPECT_EQ(AssombritCouleur(systeme, 50), CouleurRVB(100, 50, 25));
  EXPECT_EQ(EclaircitCouleur(systeme, 0), CouleurRVB(200, 100, 50));
  EXPECT_EQ(MelangeCouleurs(systeme, systeme, 30), CouleurRVB(200, 100, 50));
  // The mean of 200, 100 and 50 is 116.67, which rounds to 117.
  EXPECT_EQ(NiveauGris(systeme), 117);
}

TEST(NiveauGris, RoundsTheMeanHalvesToEven) {
  // The mean 5/3 goes up to 2, and 4/3 in the next check goes down to 1.
  EXPECT_EQ(NiveauGris(CouleurRVB(1, 2, 2)), 2);
  EXPECT_EQ(NiveauGris(CouleurRVB(1, 1, 2)), 1);
  EXPECT_EQ(NiveauGris(CouleurRVB(255, 255, 255)), 255);
  EXPECT_EQ(NiveauGris(CouleurRVB(0, 0, 0)), 0);
}

}  // namespace
