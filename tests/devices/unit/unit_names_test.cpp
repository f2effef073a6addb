/*
 * Checks the name given for each unit type code and pins the numeric values of the codes.
 */
#include "devices/unit/unit_names.h"

#include <gtest/gtest.h>

namespace {

struct CasNom {
  int type;
  const char* nom;
};

void PrintTo(const CasNom& c, std::ostream* os) { *os << c.nom; }

class NomCentraleDuTypeTest : public testing::TestWithParam<CasNom> {};

TEST_P(NomCentraleDuTypeTest, NameOfTheUnitModel) {
  EXPECT_EQ(NomCentraleDuType(GetParam().type), QString::fromLatin1(GetParam().nom));
}

// Codes 0, 6 and -1 lie outside 1 to 5 and must give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Types, NomCentraleDuTypeTest,
    testing::Values(CasNom{kTypeCentraleQL7, "TORVA QL7"}, CasNom{kTypeCentraleK4, "TORVA K4"},
                    CasNom{kTypeCentraleTelmar, "TORVA TELMAR"},
                    CasNom{kTypeCentraleSimulationQL7, "SIMULATION QL7"},
                    CasNom{kTypeCentraleAudio, "AUDIO"}, CasNom{0, ""}, CasNom{6, ""},
                    CasNom{-1, ""}));

// The cases above use the constants by name and could still pass after a renumbering; the literals
// here catch it.
TEST(NomCentraleDuType, CodesAreTheUnitTypeCodes) {
  EXPECT_EQ(kTypeCentraleQL7, 1);
  EXPECT_EQ(kTypeCentraleK4, 2);
  EXPECT_EQ(kTypeCentraleTelmar, 3);
  EXPECT_EQ(kTypeCentraleSimulationQL7, 4);
  EXPECT_EQ(kTypeCentraleAudio, 5);
}

}  // namespace
