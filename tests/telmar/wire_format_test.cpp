// Number formats of the board's questions and replies.
#include "telmar/wire_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace telmar;

struct CasHexa {
  const char* nom;
  std::int64_t valeur;
  // The least number of digits, not a fixed width: a longer value is never cut.
  int chiffres;
  const char* texte;
};

void PrintTo(const CasHexa& c, std::ostream* os) { *os << c.nom; }

class HexaTest : public ::testing::TestWithParam<CasHexa> {};

// Compares the whole text, so letter case, zero padding and length are all checked at once.
TEST_P(HexaTest, IsUpperCaseWithAtLeastTheDigitsAsked) {
  EXPECT_EQ(Hexa(GetParam().valeur, GetParam().chiffres), GetParam().texte);
}

// 70000 is 65536 + 4096 + 256 + 112, hence 11170: five digits although four were asked for. A
// negative value is written as 32-bit two's complement, so -1 gives eight F digits even though the
// argument type here is 64 bits wide, and the digit count asked for has no effect.
const CasHexa kHexas[] = {
    {"Zero", 0, 4, "0000"},
    {"Padded", 1000, 4, "03E8"},
    {"Byte", 15, 2, "0F"},
    {"MoreDigitsWhenNeeded", 70000, 4, "11170"},
    {"Threshold", 0x7FF, 3, "7FF"},
    {"NegativeIsTwosComplement", -1, 4, "FFFFFFFF"},
    {"NegativeOnThreeDigits", -2, 3, "FFFFFFFE"},
};

INSTANTIATE_TEST_SUITE_P(Values, HexaTest, ::testing::ValuesIn(kHexas),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasPeriodeTexte {
  const char* nom;
  double secondes;
  // Passed in by the caller, so the expected text does not depend on the locale of the machine.
  char separateur;
  const char* texte;
};

void PrintTo(const CasPeriodeTexte& c, std::ostream* os) { *os << c.nom; }

class PeriodeTest : public ::testing::TestWithParam<CasPeriodeTexte> {};

TEST_P(PeriodeTest, HasFiveIntegerDigitsAndSevenDecimals) {
  EXPECT_EQ(FormatePeriode(GetParam().secondes, GetParam().separateur), GetParam().texte);
}

// The integer part is padded to five digits but grows when needed, as 123456.25 shows. Seven
// decimals make the last place 0.0000001, so 0.00000126 is 12.6 of these units and rounds to 13,
// while 0.00000124 is 12.4 and rounds to 12.
const CasPeriodeTexte kPeriodes[] = {
    {"MillisecondPoint", 0.001, '.', "00000.0010000"},
    {"MillisecondComma", 0.001, ',', "00000,0010000"},
    {"Microsecond", 1e-6, '.', "00000.0000010"},
    {"Zero", 0.0, '.', "00000.0000000"},
    {"LongPeriod", 12345.5, '.', "12345.5000000"},
    {"MoreIntegerDigitsWhenNeeded", 123456.25, ',', "123456,2500000"},
    {"RoundedOnTheSeventhDecimal", 0.00000126, '.', "00000.0000013"},
    {"RoundedDownOnTheSeventhDecimal", 0.00000124, '.', "00000.0000012"},
};

INSTANTIATE_TEST_SUITE_P(Values, PeriodeTest, ::testing::ValuesIn(kPeriodes),
                         [](const auto& info) { return std::string(info.param.nom); });

// A C++ program starts in the classic "C" locale, and no test in this file changes it, so the
// point is expected here.
TEST(SeparateurDecimalLocalTest, IsThePointInTheClassicLocale) {
  EXPECT_EQ(SeparateurDecimalLocal(), '.');
}

struct CasLecture {
  const char* nom;
  const char* texte;
  // Empty when the text must be refused, which keeps a refusal distinct from a value of 0 that was
  // read.
  std::optional<std::int32_t> valeur;
};

void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }

class LitHexaTest : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LitHexaTest, ReadsOnlyAWholeHexadecimalValue) {
  EXPECT_EQ(LitHexa(GetParam().texte), GetParam().valeur);
}

// Refusal depends on length as well as value: "000000001" is only 1 but has nine digits. Eight
// digits are accepted up to 7FFFFFFF, the largest positive 32-bit value, so "80000000" is refused
// rather than read as negative. A blank or a sign is refused too.
const CasLecture kLectures[] = {
    {"UpperCase", "0ABC", 0xABC},
    {"LowerCase", "0abc", 0xABC},
    {"OneDigit", "7", 7},
    {"EightDigits", "7FFFFFFF", 0x7FFFFFFF},
    {"Empty", "", std::nullopt},
    {"NotHexadecimal", "01G3", std::nullopt},
    {"Blank", " 123", std::nullopt},
    {"Sign", "-1", std::nullopt},
    {"NineDigits", "000000001", std::nullopt},
    {"BeyondPositive32Bits", "80000000", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, LitHexaTest, ::testing::ValuesIn(kLectures),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- Reals as text -------------------------------------------------------------------------------

struct CasReel {
  const char* nom;
  double valeur;
  char separateur;
  const char* texte;
};

class TexteReelTest : public ::testing::TestWithParam<CasReel> {};

// Runs both ways: the value must give exactly this text, and the text must read back as the value
// with the same separator.
TEST_P(TexteReelTest, WritesFifteenDigitsAtMostAndReadsThemBack) {
  EXPECT_EQ(TexteReel(GetParam().valeur, GetParam().separateur), GetParam().texte);
  const std::optional<double> relu = LitReel(GetParam().texte, GetParam().separateur);
  ASSERT_TRUE(relu.has_value());
  // The tolerance is relative, since fifteen digits do not always restore every bit: for 0.1f it
  // is about 1e-15, and the digits dropped amount to about 1.2e-16. For zero the tolerance is
  // zero, so the match must be exact.
  EXPECT_NEAR(*relu, GetParam().valeur, std::fabs(GetParam().valeur) * 1e-14);
}

// The rows mark where the notation changes. 1e-5 is still written in fixed form while 1.5e-6 takes
// an exponent; fifteen integer digits stay fixed while 1.5e15, which would need sixteen, becomes
// 1.5E15. The exponent has no plus sign and no leading zeros, and the separator also applies to
// the mantissa.
INSTANTIATE_TEST_SUITE_P(
    Cas, TexteReelTest,
    ::testing::Values(CasReel{"Zero", 0.0, '.', "0"}, CasReel{"Integer", 2.0, '.', "2"},
                      CasReel{"Negative", -3.375, '.', "-3.375"},
                      CasReel{"Comma", 1.75, ',', "1,75"},
                      CasReel{"SinglePrecisionTenth", static_cast<double>(0.1f), '.',
                              "0.100000001490116"},
                      CasReel{"SmallestFixed", 1e-5, '.', "0.00001"},
                      CasReel{"BelowFixed", 1.5e-6, ',', "1,5E-6"},
                      CasReel{"FifteenIntegerDigits", 123456789012345.0, '.', "123456789012345"},
                      CasReel{"SixteenIntegerDigits", 1.5e15, '.', "1.5E15"},
                      CasReel{"Large", 1e20, '.', "1E20"}),
    [](const ::testing::TestParamInfo<CasReel>& info) { return info.param.nom; });

struct CasLectureReel {
  const char* nom;
  const char* texte;
  char separateur;
  std::optional<double> valeur;
};

class LitReelTest : public ::testing::TestWithParam<CasLectureReel> {};

// Exact equality works here because the accepted values, 1.75, -2.5 and 1000, are all exact in
// binary.
TEST_P(LitReelTest, ReadsOnlyANumberWithTheGivenSeparator) {
  EXPECT_EQ(LitReel(GetParam().texte, GetParam().separateur), GetParam().valeur);
}

// The other separator is refused, not converted, so "1.75" under a comma yields nothing. Blanks
// around the number are allowed, unlike in LitHexa, but other trailing text is not. "1e999" is
// beyond the range of a double and is refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Cas, LitReelTest,
    ::testing::Values(CasLectureReel{"Point", "1.75", '.', 1.75},
                      CasLectureReel{"Comma", "1,75", ',', 1.75},
                      CasLectureReel{"PointUnderComma", "1.75", ',', std::nullopt},
                      CasLectureReel{"CommaUnderPoint", "1,75", '.', std::nullopt},
                      CasLectureReel{"Blanks", " -2.5 ", '.', -2.5},
                      CasLectureReel{"PlusAndExponent", "+1E3", '.', 1000.0},
                      CasLectureReel{"Trailing", "1.5x", '.', std::nullopt},
                      CasLectureReel{"Empty", "", '.', std::nullopt},
                      CasLectureReel{"Infinite", "1e999", '.', std::nullopt},
                      CasLectureReel{"NotANumber", "nan", '.', std::nullopt}),
    [](const ::testing::TestParamInfo<CasLectureReel>& info) { return info.param.nom; });

}  // namespace
