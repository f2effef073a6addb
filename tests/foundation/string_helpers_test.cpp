/*
 * Checks the conversion of column numbers to spreadsheet-style letters, the step from one column's
 * letters to the next, and an upper-casing limited to ASCII. The two column tables feed
 * parameterised tests, so a new case is one more row. They lean on each other: the step past a
 * huge column must end at the same letters as the largest number.
 */
#include "foundation/string_helpers.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct ColumnCase {
  int number;
  const char* upper;
  const char* lower;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the same
// namespace as the struct.
void PrintTo(const ColumnCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "number", c.number, "upper", c.upper, "lower", c.lower);
}

class ColumnLetters : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnLetters, CountFromZeroInBase26Letters) {
  EXPECT_EQ(NumeroVersColonne(GetParam().number), QString::fromLatin1(GetParam().upper));
  EXPECT_EQ(NumeroVersColonneMinuscule(GetParam().number), QString::fromLatin1(GetParam().lower));
}

// One letter covers 0 to 25 and two letters the next 676, so 701 is ZZ and 702 starts AAA.
// Negative numbers part the two functions: upper case falls back to A, lower case gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(Table, ColumnLetters,
                         ::testing::Values(ColumnCase{0, "A", "a"}, ColumnCase{1, "B", "b"},
                                           ColumnCase{25, "Z", "z"}, ColumnCase{26, "AA", "aa"},
                                           ColumnCase{27, "AB", "ab"}, ColumnCase{51, "AZ", "az"},
                                           ColumnCase{52, "BA", "ba"}, ColumnCase{701, "ZZ", "zz"},
                                           ColumnCase{702, "AAA", "aaa"},
                                           ColumnCase{16383, "XFD", "xfd"}, ColumnCase{-1, "A", ""},
                                           ColumnCase{-2, "A", ""}, ColumnCase{INT_MIN, "A", ""},
                                           // 2^31 in bijective base 26, without overflow
                                           ColumnCase{INT_MAX, "FXSHRXX", "fxshrxx"}));

struct NextCase {
  const char* letters;
  const char* next;
};

void PrintTo(const NextCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "letters", c.letters, "next", c.next);
}

class NextColumn : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextColumn, GivesTheFollowingColumnInLowerCase) {
  EXPECT_EQ(ColonneEnMinuscules(QString::fromLatin1(GetParam().letters)),
            QString::fromLatin1(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(Table, NextColumn,
                         ::testing::Values(NextCase{"A", "b"}, NextCase{"a", "b"},
                                           NextCase{"Z", "aa"}, NextCase{"AZ", "ba"},
                                           NextCase{"ZZ", "aaa"}, NextCase{"", "a"},
                                           NextCase{"XFD", "xfe"},
                                           // far beyond any column: bounded, no overflow
                                           NextCase{"ZZZZZZZZZZZZZZZZZZZZ", "fxshrxx"}));

// A full Unicode upper-casing would turn é into É and ß into SS; here both must come through
// unchanged.
TEST(MajusculesAscii, RaisesOnlyAsciiLetters) {
  EXPECT_EQ(MajusculesAscii(QStringLiteral("éa")), QStringLiteral("éA"));
  EXPECT_EQ(MajusculesAscii(QStringLiteral("abz AZ 09 µ ß ç")), QStringLiteral("ABZ AZ 09 µ ß ç"));
  EXPECT_EQ(MajusculesAscii(QString()), QString());
}

}  // namespace
