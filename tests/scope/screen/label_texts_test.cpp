/*
 * Checks three label text helpers with tables of cases: one turns a float into text of up to five
 * significant digits, the other two shorten a QString in place. Each table entry reaches a single
 * test body through GetParam, and the result is compared as a whole string. The number test writes
 * the global SeparateurDecimal, so its fixture puts the earlier value back after each case.
 */
#include "scope/screen/label_texts.h"

#include <gtest/gtest.h>

#include "foundation/numbers.h"
#include "tests/support/case_printers.h"

namespace {

struct RealCase {
  float x;
  char separator;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// must stay in the namespace of RealCase.
void PrintTo(const RealCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "separator", c.separator, "expected", c.expected);
}

class ReelVersTexte5 : public ::testing::TestWithParam<RealCase> {
 protected:
  // Each case overwrites the global separator; without this save and the restore in TearDown,
  // later tests would run with the last case's character.
  void SetUp() override { saved_ = SeparateurDecimal; }
  void TearDown() override { SeparateurDecimal = saved_; }
  QChar saved_;
};

TEST_P(ReelVersTexte5, FiveSignificantDigitsWithTheProgramsSeparator) {
  const RealCase& c = GetParam();
  SeparateurDecimal = QLatin1Char(c.separator);
  EXPECT_EQ(reelVersTexte5(c.x), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReelVersTexte5,
    ::testing::Values(RealCase{1234.5678f, '.', "1234.6"}, RealCase{1234.5678f, ',', "1234,6"},
                      RealCase{0.5f, ',', "0,5"}, RealCase{-2.25f, ',', "-2,25"},
                      RealCase{0.0f, ',', "0"}, RealCase{12345.0f, ',', "12345"},
                      // Beyond five digits before the point, and below 0.001: exponent form
                      // with at least three exponent digits.
                      RealCase{123456.0f, ',', "1,2346E005"},
                      RealCase{0.00001f, ',', "1E-005"}));

struct TrimCase {
  const char* before;
  const char* after;
};

void PrintTo(const TrimCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "before", c.before, "after", c.after);
}

class SupprimeJusquaBarreTest : public ::testing::TestWithParam<TrimCase> {};

// Only the first slash counts, so "a / b / c" keeps "b / c"; text without a slash must come back
// unchanged.
TEST_P(SupprimeJusquaBarreTest, DropsUpToTheSlashAndTheCharacterAfterIt) {
  QString s = QString::fromUtf8(GetParam().before);
  SupprimeJusquaBarre(s);
  EXPECT_EQ(s, QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(Cases, SupprimeJusquaBarreTest,
                         ::testing::Values(TrimCase{"Tension / V", "V"},
                                           TrimCase{"Température / °C", "°C"},
                                           TrimCase{"Tension", "Tension"},
                                           TrimCase{"a / b / c", "b / c"},
                                           TrimCase{"U/V", ""},  // the unit letter goes too
                                           TrimCase{"U /", ""}, TrimCase{"", ""}));

class SupprimeCrochetsTest : public ::testing::TestWithParam<TrimCase> {};

// The closing bracket goes only when an opening one was found, hence "Re H]" stays whole. Their
// order in the text does not matter: "a]b[c" becomes "a]bc", then "abc".
TEST_P(SupprimeCrochetsTest, RemovesTheFirstOpeningThenTheFirstClosingBracket) {
  QString s = QString::fromUtf8(GetParam().before);
  SupprimeCrochets(s);
  EXPECT_EQ(s, QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(Cases, SupprimeCrochetsTest,
                         ::testing::Values(TrimCase{"Re[H]", "ReH"}, TrimCase{"Re H]", "Re H]"},
                                           TrimCase{"Im[Z", "ImZ"}, TrimCase{"a]b[c", "abc"},
                                           TrimCase{"[[a]]", "[a]"}, TrimCase{"H", "H"},
                                           TrimCase{"", ""}));

}  // namespace
