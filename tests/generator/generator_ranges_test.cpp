// The frequency ranges that a generator window offers: their count from the unit's highest
// generator frequency, and the texts of their buttons and hints.
#include <gtest/gtest.h>

#include <cmath>

#include "generator/generator_ranges.h"

namespace {

struct CasGammes {
  const char* nom;
  float freqMax;
  double coFreqC;
  int gammes;  // worked by hand
};

class NombreGammes : public ::testing::TestWithParam<CasGammes> {};

// The rule: the smallest N in 1..6 with 0.995 × F ≤ m[N] × 200 × coFreqC, 6 when none.
int NAttendu(float F, double co) {
  const double m[] = {0.01, 0.1, 1, 10, 100, 1000};
  for (int n = 1; n <= 6; ++n)
    if (0.995 * F <= m[n - 1] * 200 * co) return n;
  return 6;
}

TEST_P(NombreGammes, FollowsTheHighestFrequency) {
  const CasGammes& c = GetParam();
  const int n = NombreGammesFrequence(c.freqMax, c.coFreqC);
  EXPECT_EQ(n, NAttendu(c.freqMax, c.coFreqC));
  EXPECT_EQ(n, c.gammes);
  // At least one burst range, even where N − 2 would leave none.
  EXPECT_EQ(NombreGammesSalves(n), std::max(1, n - 2));
  EXPECT_GE(NombreGammesSalves(n), 1);
}

INSTANTIATE_TEST_SUITE_P(Gammes, NombreGammes,
                         ::testing::Values(CasGammes{"QL7", 200000.0f, 1.0, 6},
                                           CasGammes{"Vingt_kHz", 20000.0f, 1.0, 5},
                                           CasGammes{"Deux_kHz", 2000.0f, 1.0, 4},
                                           CasGammes{"Vingt_Hz", 20.0f, 1.0, 2},
                                           CasGammes{"Dix_Hz", 10.0f, 1.0, 2},
                                           CasGammes{"AuDela", 5.0e6f, 1.0, 6},
                                           CasGammes{"CoefficientDeux", 200000.0f, 2.0, 6},
                                           // Within 0.5 % of a range's top: no range that
                                           // the unit cannot reach.
                                           CasGammes{"Vingt_kHz_et_demi_pour_cent", 20100.0f, 1.0, 5},
                                           CasGammes{"Au_dela_du_demi_pour_cent", 20200.0f, 1.0, 6}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(NombreGammes, MatchesTheUnitsOfTheFamily) {
  EXPECT_EQ(NombreGammesFrequence(200000.0f, 1.0), 6);
  EXPECT_EQ(NombreGammesSalves(6), 4);
  EXPECT_EQ(NombreGammesFrequence(20000.0f, 1.0), 5);
  EXPECT_EQ(NombreGammesSalves(5), 3);
  EXPECT_EQ(NombreGammesFrequence(2000.0f, 1.0), 4);
  EXPECT_EQ(NombreGammesSalves(4), 2);
  // 20 Hz and below: one burst range kept.
  EXPECT_EQ(NombreGammesFrequence(20.0f, 1.0), 2);
  EXPECT_EQ(NombreGammesSalves(2), 1);
  EXPECT_EQ(NombreGammesSalves(1), 1);
}

TEST(TextesGammes, RunDownByDecadesFromTheLastRange) {
  const TTextesGammes t = TextesGammes(200000.0, 6);
  ASSERT_EQ(t.sMult.size(), 6u);
  const char* const hauts[] = {"2 Hz", "20 Hz", "200 Hz", "2 kHz", "20 kHz", "200 kHz"};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(t.sMult[k], QString::fromUtf8(hauts[k])) << k;
  // The last range's limits: a twentieth of its top and 5 % above it.
  EXPECT_EQ(t.sMin[5], QStringLiteral("10 kHz"));
  EXPECT_EQ(t.sMax[5], QStringLiteral("210 kHz"));
  EXPECT_EQ(t.sMin[0], QStringLiteral("100 mHz"));
  EXPECT_EQ(t.sMax[0], QStringLiteral("2,1 Hz"));
  // Bursts: fewer ranges, from the same top.
  const TTextesGammes s = TextesGammes(200000.0, 4);
  ASSERT_EQ(s.sMult.size(), 4u);
  EXPECT_EQ(s.sMult[3], QStringLiteral("200 kHz"));
  EXPECT_EQ(s.sMult[0], QStringLiteral("200 Hz"));
}

// A top that six digits would write ("3,33333 kHz"): the buttons name it with three significant
// digits, the hints keep the limits' own digits.
TEST(TextesGammes, ButtonsNameEachRangeWithThreeDigitsAtMost) {
  const TTextesGammes k4 = TextesGammes(10000.0 / 3.0, 6);
  const char* const hauts[] = {"33,3 mHz", "333 mHz", "3,33 Hz", "33,3 Hz", "333 Hz", "3,33 kHz"};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(k4.sMult[k], QString::fromUtf8(hauts[k])) << k;
  EXPECT_EQ(k4.sMin[5], QStringLiteral("166,667 Hz"));
  EXPECT_EQ(k4.sMax[5], QStringLiteral("3,5 kHz"));
  const TTextesGammes un = TextesGammes(5000.0, 6);
  EXPECT_EQ(un.sMult[5], QStringLiteral("5 kHz"));
  EXPECT_EQ(un.sMult[0], QStringLiteral("50 mHz"));
}

// The ranges are named from the scale their bars cover: the last range's multiplier times 200
// times the unit's frequency factor, for the periodic (and carrier and pulse) ranges and the burst
// ranges alike: the QL7's and the Telmar's 200 kHz, the K4's 5 kHz.
TEST(TextesGammes, TheTopOfTheRangesIsTheScaleOfTheirBars) {
  EXPECT_DOUBLE_EQ(HautDesGammes(TableMultFreq, 6, 1.0), 200000);
  EXPECT_DOUBLE_EQ(HautDesGammes(TableMultFreqSalve, 4, 1.0), 200000);
  EXPECT_NEAR(HautDesGammes(TableMultFreq, 6, 0.025), 5000, 1e-9);
  EXPECT_NEAR(HautDesGammes(TableMultFreqSalve, 4, 0.025), 5000, 1e-9);
  EXPECT_DOUBLE_EQ(HautDesGammes(TableMultFreq, 3, 1.0), 200);
  // No factor, and counts outside the table, as the nearest.
  EXPECT_DOUBLE_EQ(HautDesGammes(TableMultFreq, 6, 0.0), 200000);
  EXPECT_DOUBLE_EQ(HautDesGammes(TableMultFreqSalve, 0, 1.0), 200);
}

}  // namespace
