/*
 * Checks the functions that turn numbers into text against tables of inputs and exact expected
 * texts. The decimal separator is a global, SeparateurDecimal, so a template fixture sets it
 * before a case, translates the expected text to match and puts the old value back afterwards, and
 * Combine runs these tables once per separator. The exponent and single-precision tests do not
 * involve the separator and stand outside that fixture. Blanks at the end of an expected text are
 * part of the result: they separate the number from a unit that may follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "foundation/numbers.h"
#include "tests/support/case_printers.h"
#include "tests/support/qt_printers.h"

// Readable texts in failure messages.
namespace {

// Every table runs with both separators. Expected texts are written with "," and the fixture
// puts the separator under test in its place.
template <typename Case>
class AvecSeparateur : public ::testing::TestWithParam<std::tuple<char, Case>> {
 protected:
  void SetUp() override {
    // The old value has to be saved before the next line replaces it, as TearDown has no other
    // source for it.
    sauvegarde_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(std::get<0>(this->GetParam()));
  }
  // Runs after a failed test body too, so a failure does not leave its separator to the tests that
  // follow.
  void TearDown() override { SeparateurDecimal = sauvegarde_; }
  const Case& cas() const { return std::get<1>(this->GetParam()); }
  // Replaces each comma, so an expected text may use a comma for nothing but the decimal
  // separator. It reads the global at the time of the call and therefore belongs in the test body,
  // after SetUp.
  static QString attendu(const char* utf8) {
    QString s = QString::fromUtf8(utf8);
    s.replace(QLatin1Char(','), SeparateurDecimal);
    return s;
  }

 private:
  QChar sauvegarde_;
};

// Combine pairs each table entry with both characters, so an entry gives two tests.
const auto kSeparateurs = ::testing::Values(',', '.');

// ---- General form -------------------------------------------------------------------------------

struct CasGeneral {
  long double v;
  int precision;
  int chiffresExposant;
  const char* texte;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const CasGeneral& c, std::ostream* os) {
  testing_support::PrintFields(os, "v", c.v, "precision", c.precision,
                               "chiffresExposant", c.chiffresExposant, "texte", c.texte);
}

// A class of its own gives the table its own suite name, to which TEST_P and
// INSTANTIATE_TEST_SUITE_P both refer.
class FormeGeneraleTable : public AvecSeparateur<CasGeneral> {};

TEST_P(FormeGeneraleTable, WritesTheGeneralForm) {
  const CasGeneral& c = cas();
  EXPECT_EQ(FormeGenerale(c.v, c.precision, c.chiffresExposant), attendu(c.texte))
      << static_cast<double>(c.v) << " P=" << c.precision;
}

// The exponent after rounding decides the form. With three digits 999.7 becomes 1.00E3, whose
// exponent 3 no longer fits, so "1E3" is written; with four digits it stays "999,7". On the small
// side 0.0001 is still written out, while 0.00001234, with exponent -5, is not. Zeros at the end
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Exemples, FormeGeneraleTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(
            CasGeneral{1.5L, 3, 0, "1,5"}, CasGeneral{100.0L, 3, 0, "100"},
            CasGeneral{999.7L, 3, 0, "1E3"}, CasGeneral{999.7L, 4, 0, "999,7"},
            CasGeneral{0.0001L, 3, 0, "0,0001"}, CasGeneral{0.00001234L, 3, 0, "1,23E-5"},
            CasGeneral{0.0L, 6, 0, "0"},
            CasGeneral{5.0L, 3, 0, "5"},
            CasGeneral{0.5L, 3, 0, "0,5"}, CasGeneral{0.05L, 3, 0, "0,05"},
            // Exact ties are rounded away from zero, not to even.
            CasGeneral{0.125L, 2, 0, "0,13"}, CasGeneral{1234.5L, 4, 0, "1235"},
            CasGeneral{123456.0L, 3, 0, "1,23E5"}, CasGeneral{123456.0L, 6, 0, "123456"},
            // At least D exponent digits; D above 4 counts as 0.
            CasGeneral{2.5e-5L, 3, 2, "2,5E-05"}, CasGeneral{1e20L, 3, 4, "1E0020"},
            CasGeneral{1e-5L, 3, 5, "1E-5"},
            // P is brought into 2 to 18.
            CasGeneral{1.25L, 1, 0, "1,3"}, CasGeneral{1.0L / 3.0L, 30, 0, "0,333333333333333333"},
            // Widened singles show their exact value with 15 digits.
            CasGeneral{0.1f, 15, 0, "0,100000001490116"},
            CasGeneral{0.0025f, 15, 0, "0,00249999994412065"},
            CasGeneral{1e-6f, 15, 0, "9,99999997475243E-7"}, CasGeneral{-2.5L, 3, 0, "-2,5"},
            CasGeneral{1e300L, 3, 0, "1E300"}, CasGeneral{1e-4000L, 3, 0, "1E-4000"},
            CasGeneral{std::numeric_limits<long double>::infinity(), 3, 0, "INF"},
            CasGeneral{-std::numeric_limits<long double>::infinity(), 3, 0, "-INF"},
            CasGeneral{std::numeric_limits<long double>::quiet_NaN(), 3, 0, "NAN"})));

TEST(FormeGenerale, UsesTheSeparatorItIsGiven) {
  // The separator passed in decides, whatever SeparateurDecimal holds at that moment, so this test
  // need not save or set the global.
  EXPECT_EQ(FormeGenerale(1.5L, 3, 0, QLatin1Char('.')), QStringLiteral("1.5"));
  EXPECT_EQ(FormeGenerale(1.5L, 3, 0, QLatin1Char(',')), QStringLiteral("1,5"));
}

TEST(FormeGenerale, DenormalsHaveDigitsAndAnExponent) {
  // The value assumes the 80-bit extended format. Where long double is an ordinary double, the
  // smallest denormal is about 4.9E-324 and these expectations do not apply.
  const long double plusPetit = std::numeric_limits<long double>::denorm_min();  // about 3.6E-4951
  const QString texte = FormeGenerale(plusPetit, 3, 0, QLatin1Char(','));
  EXPECT_TRUE(texte.startsWith(QStringLiteral("3,6"))) << texte.toStdString();
  EXPECT_TRUE(texte.endsWith(QStringLiteral("E-4951"))) << texte.toStdString();
}

// ---- Decimal exponent ---------------------------------------------------------------------------

struct CasExposant {
  long double x;
  int exposant;
};

void PrintTo(const CasExposant& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "exposant", c.exposant);
}

class ExposantDecimalTable : public ::testing::TestWithParam<CasExposant> {};

// The number is first rounded to three significant digits and then its exponent is taken, so a
// carry counts: 9.996 becomes 10.0 and gives 1, while 9.994 becomes 9.99 and gives 0.
TEST_P(ExposantDecimalTable, IsTheExponentOfTheThreeDigitForm) {
  EXPECT_EQ(ExposantDecimal(GetParam().x), GetParam().exposant)
      << static_cast<double>(GetParam().x);
}

// The sign plays no part (-0.05 gives -2). Zero, NaN and infinity have no usable exponent and give
// 0, so callers get a finite number in these cases as well.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ExposantDecimalTable,
    ::testing::Values(CasExposant{9.996L, 1}, CasExposant{9.994L, 0}, CasExposant{0.0L, 0},
                      CasExposant{-0.05L, -2}, CasExposant{999.7L, 3}, CasExposant{999.4L, 2},
                      CasExposant{12.37L, 1}, CasExposant{0.1f, -1}, CasExposant{1e-300L, -300},
                      CasExposant{-1e300L, 300},
                      CasExposant{std::numeric_limits<long double>::quiet_NaN(), 0},
                      CasExposant{std::numeric_limits<long double>::infinity(), 0}));

TEST(ExposantFormeExponentielle, TenDigitsCarryOnlyAtTheTenthDigit) {
  // Eleven nines rounded to ten digits carry to 10, exponent 1. The next value has exactly ten
  // nines, so nothing is rounded away and the exponent stays 0.
  EXPECT_EQ(ExposantFormeExponentielle(9.9999999999L, 10), 1);
  EXPECT_EQ(ExposantFormeExponentielle(9.999999999L, 10), 0);
}

// ---- FormateNombre ------------------------------------------------------------------------------

struct CasNombre {
  int a;
  int mode;
  long double x;
  const char* texte;
};

void PrintTo(const CasNombre& c, std::ostream* os) {
  testing_support::PrintFields(os, "a", c.a, "mode", c.mode, "x", c.x, "texte", c.texte);
}

class FormateNombreTable : public AvecSeparateur<CasNombre> {};

TEST_P(FormateNombreTable, WritesTheText) {
  const CasNombre& c = cas();
  // attendu changes the separator alone. The blank before the prefix, or at the end when there is
  // no prefix, is compared too.
  EXPECT_EQ(FormateNombre(c.a, c.mode, c.x), attendu(c.texte))
      << "a=" << c.a << " mode=" << c.mode << " x=" << static_cast<double>(c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Modes4Et5, FormateNombreTable,
    ::testing::Combine(kSeparateurs,
                       ::testing::Values(
                           CasNombre{3, 4, 1.5L, "1,50 "}, CasNombre{3, 4, 2.0L, "2,00 "},
                           CasNombre{3, 4, 100.0L, "100 "}, CasNombre{3, 4, 123.456L, "123 "},
                           CasNombre{3, 4, 1234.5L, "1,23 k"}, CasNombre{3, 4, 0.0123L, "12,3 m"},
                           CasNombre{4, 4, 0.0123L, "12,30 m"}, CasNombre{3, 4, -0.5L, "-500 m"},
                           CasNombre{3, 5, 12.5e6L, "12,5 M"}, CasNombre{3, 5, 2.5e-7L, "250 n"},
                           CasNombre{3, 5, 1.5L, "1,50 "})));

// Below 1e-15 a number is written as zero: 9.99e-16 gives "0 " while 1e-15 still gives "1,00 f".
// The form of the zero depends on the mode, with or without decimals and blank. A small negative
// number keeps its sign, so "-0" is an expected text here.
INSTANTIATE_TEST_SUITE_P(
    TextesDuZero, FormateNombreTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasNombre{3, 4, 0.0L, "0,00 "}, CasNombre{3, 5, 0.0L, "0 "},
                          CasNombre{2, 6, 0.0L, "0"}, CasNombre{3, 7, 0.0L, "0 "},
                          CasNombre{3, 0, 0.0L, "0"}, CasNombre{3, 4, -1e-16L, "-0,00 "},
                          CasNombre{3, 5, -1e-16L, "-0 "}, CasNombre{2, 6, -1e-16L, "-0"},
                          CasNombre{3, 5, 1e-15L, "1,00 f"}, CasNombre{3, 5, 9.99e-16L, "0 "})));

// The prefix is chosen before the digits are rounded. 999.7 is too small for "k", and rounding to
// three digits then gives "1E3 "; 999.996 is close enough to 1000 to become "1,00 k". In the same
// way 0.999994 is scaled to 999.994 and ends as "1E3 m".
INSTANTIATE_TEST_SUITE_P(
    SeuilsEtFormeGenerale, FormateNombreTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasNombre{3, 4, 999.7L, "1E3 "}, CasNombre{4, 4, 999.7L, "999,7 "},
                          CasNombre{3, 4, 999.996L, "1,00 k"}, CasNombre{3, 4, 0.999994L, "1E3 m"},
                          CasNombre{4, 4, 0.999994L, "1000 m"}, CasNombre{3, 4, 0.999996L, "1,00 "},
                          // The prefix limits are inclusive: "T" and "f" stay.
                          CasNombre{3, 4, 1e16L, "1E4 T"}, CasNombre{3, 7, 5e17L, "5E5 T"},
                          CasNombre{4, 4, 1e16L, "1E4,0 T"}, CasNombre{2, 6, 1.5e-15L, "1,5 f"},
                          CasNombre{3, 4, 1e-15L, "1,00 f"})));

// Two limits work together, one to start scaling and one to go on. 0.05 is not below the first and
// stays as it is. 0.00005 is: times 1000 it is 0.05, still below the second limit, so it is scaled
// again to "50 µ". 0.0005 stops after one step at 0.5, hence "0,5 m".
INSTANTIATE_TEST_SUITE_P(
    Mode6, FormateNombreTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasNombre{1, 6, 0.05L, "0,05 "}, CasNombre{2, 6, 5.0L, "5,0 "},
                          CasNombre{2, 6, 0.005L, "5,0 m"}, CasNombre{2, 6, 0.00005L, "50 µ"},
                          CasNombre{1, 6, 250.0L, "250 "}, CasNombre{1, 6, 1500.0L, "1,5 k"},
                          CasNombre{2, 6, 0.0005L, "0,5 m"},
                          CasNombre{2, 6, 0.00999999L, "0,00999999 "},
                          // Entered below 0.00999999, repeated while below 0.0999999999.
                          CasNombre{1, 6, 0.0099999L, "9,9999 m"}, CasNombre{2, 6, 5e-8L, "50 n"},
                          // Entered above 999.999999, repeated while above 999.9999.
                          CasNombre{2, 6, 999.9999985L, "1000 "},
                          CasNombre{2, 6, 999.9999995L, "1,0 k"}, CasNombre{2, 6, 1e6L, "1,0 M"},
                          CasNombre{2, 6, 1234567.0L, "1,23457 M"},
                          // Padding counts the leading "0,".
                          CasNombre{3, 6, 0.05L, "0,05 "}, CasNombre{4, 6, 0.05L, "0,050 "},
                          CasNombre{1, 6, 5.0L, "5 "})));

// This mode does not fill up with zeros: 2.0 gives "2 ", where mode 4 gives "2,00 ".
INSTANTIATE_TEST_SUITE_P(
    Mode7, FormateNombreTable,
    ::testing::Combine(kSeparateurs, ::testing::Values(CasNombre{3, 7, 0.25L, "250 m"},
                                                       CasNombre{3, 7, 1234567.0L, "1,23 M"},
                                                       CasNombre{3, 7, 2.0L, "2 "},
                                                       CasNombre{3, 7, 0.9999995L, "1E3 m"})));

// Whole numbers without a blank. Ties go to the even neighbour, 2.5 to 2 and -3.5 to -4, unlike
// FormeGenerale, which rounds them away from zero. The largest 64-bit integer is exact in an
// 80-bit long double; as a double it would already be 2^63 and fall into the other form.
INSTANTIATE_TEST_SUITE_P(
    Mode0, FormateNombreTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasNombre{3, 0, 2.5L, "2"}, CasNombre{3, 0, -3.5L, "-4"},
                          CasNombre{4, 0, 1234.56L, "1235"}, CasNombre{3, 0, -0.3L, "-0"},
                          CasNombre{3, 0, 9223372036854775807.0L, "9223372036854775807"},
                          // From 2^63 on there is no 64-bit integer: mode 4's form.
                          CasNombre{3, 0, 0x1p63L, "9,22E6 T"},
                          CasNombre{3, 0, -9.3e18L, "-9,3E6 T"})));

// The sign is that of the value converted to a single: below the smallest single it is lost,
// beyond the largest single it is kept.
INSTANTIATE_TEST_SUITE_P(
    SigneDuSimple, FormateNombreTable,
    ::testing::Combine(kSeparateurs, ::testing::Values(CasNombre{3, 4, -1e-40L, "-0,00 "},
                                                       CasNombre{3, 4, -1e-50L, "0,00 "},
                                                       CasNombre{3, 0, -1e-40L, "-0"},
                                                       CasNombre{3, 0, -1e-50L, "0"},
                                                       CasNombre{3, 7, -1e-50L, "0 "},
                                                       CasNombre{3, 4, -1e300L, "-1E288 T"})));

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// Far below the smallest single, so its sign is lost in the conversion: -kDenormal gives "0 " in
// mode 5, where -1e-16 gives "-0 ".
constexpr long double kDenormal = std::numeric_limits<long double>::denorm_min();

// NaN counts as zero (the zero test is "not at or above 1e-15"); infinities are written "INF"
// without a prefix; nothing loops or converts out of range.
INSTANTIATE_TEST_SUITE_P(
    ValeursNonFinies, FormateNombreTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasNombre{3, 0, kNaN, "0,00 "}, CasNombre{3, 4, kNaN, "0,00 "},
                          CasNombre{3, 5, kNaN, "0 "}, CasNombre{2, 6, kNaN, "0"},
                          CasNombre{3, 7, kNaN, "0 "},
                          CasNombre{3, 0, kInf, "INF "}, CasNombre{3, 4, kInf, "INF "},
                          CasNombre{3, 5, -kInf, "-INF "}, CasNombre{2, 6, kInf, "INF "},
                          CasNombre{3, 7, -kInf, "-INF "}, CasNombre{3, 0, 1e300L, "1E288 T"},
                          CasNombre{3, 5, 1e300L, "1E288 T"}, CasNombre{2, 6, 1e300L, "1E288 T"},
                          CasNombre{3, 7, 1e300L, "1E288 T"}, CasNombre{3, 0, -0.0L, "0"},
                          CasNombre{3, 4, -0.0L, "0,00 "}, CasNombre{3, 5, -0.0L, "0 "},
                          CasNombre{2, 6, -0.0L, "0"}, CasNombre{3, 7, -0.0L, "0 "},
                          CasNombre{3, 0, kDenormal, "0"}, CasNombre{3, 4, kDenormal, "0,00 "},
                          CasNombre{3, 5, -kDenormal, "0 "}, CasNombre{2, 6, kDenormal, "0"},
                          CasNombre{3, 7, kDenormal, "0 "}, CasNombre{3, 0, 1e-40L, "0"})));

TEST(FormateNombre, UnknownModeGivesAnEmptyText) {
  // A mode without a form of its own yields nothing rather than falling back on another mode, so a
  // wrong mode shows as a missing number.
  EXPECT_TRUE(FormateNombre(3, 1, 2.5L).isEmpty());
  EXPECT_TRUE(FormateNombre(3, 8, 2.5L).isEmpty());
}

// ---- NombreAvecPrefixe --------------------------------------------------------------------------

struct CasPrefixe {
  int a;
  long double x;
  const char* texte;
};

void PrintTo(const CasPrefixe& c, std::ostream* os) {
  testing_support::PrintFields(os, "a", c.a, "x", c.x, "texte", c.texte);
}

class NombreAvecPrefixeTable : public AvecSeparateur<CasPrefixe> {};

TEST_P(NombreAvecPrefixeTable, WritesTheEngineeringForm) {
  const CasPrefixe& c = cas();
  EXPECT_EQ(NombreAvecPrefixe(c.a, c.x), attendu(c.texte)) << static_cast<double>(c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Exemples, NombreAvecPrefixeTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasPrefixe{3, 0.5L, "500 m"}, CasPrefixe{3, 2.0L, "2,00 "},
                          CasPrefixe{3, 1234.0L, "1,234 k"}, CasPrefixe{3, 0.0015L, "1,50 m"},
                          CasPrefixe{3, -2.5e-4L, "-250 µ"}, CasPrefixe{3, 0.0L, "0 "},
                          CasPrefixe{3, 5e-16L, "0 "}, CasPrefixe{3, -5e-16L, "0 "},
                          // Its own thresholds: entered below 0.999999 (mode 4 keeps
                          // 0.999997 without prefix), repeated below 0.999999999.
                          CasPrefixe{3, 0.999997L, "999,997 m"}, CasPrefixe{3, 0.9999995L, "1,00 "},
                          CasPrefixe{3, 9.99e-7L, "999 n"}, CasPrefixe{3, 999.99995L, "1000 "},
                          CasPrefixe{3, 999.9999995L, "1,00 k"}, CasPrefixe{3, 1e16L, "10000 T"},
                          CasPrefixe{3, kNaN, "0 "}, CasPrefixe{3, -kInf, "-INF "},
                          CasPrefixe{3, 1e300L, "1E288 T"}, CasPrefixe{3, -0.0L, "0 "},
                          CasPrefixe{3, kDenormal, "0 "})));

// ---- FormateValeurIncertitude -------------------------------------------------------------------

struct CasIncertitude {
  // May be empty. The text then ends with the prefix ("6,00 µ") or, without a prefix, with a blank
  // ("5,00 ").
  const char* unite;
  long double x;
  float u;
  const char* texte;
};

void PrintTo(const CasIncertitude& c, std::ostream* os) {
  testing_support::PrintFields(os, "unite", c.unite, "x", c.x, "u", c.u, "texte", c.texte);
}

class FormateValeurIncertitudeTable : public AvecSeparateur<CasIncertitude> {};

TEST_P(FormateValeurIncertitudeTable, WritesValueAndUncertainty) {
  const CasIncertitude& c = cas();
  // The unit may hold characters outside ASCII, so it goes through UTF-8 like the expected text.
  EXPECT_EQ(FormateValeurIncertitude(QString::fromUtf8(c.unite), c.x, c.u), attendu(c.texte))
      << static_cast<double>(c.x) << " ± " << c.u;
}

// The value is cut at the decimal place of the uncertainty, not rounded: 12.37 with 0.1 has
// exponents 1 and -1, so three digits are kept and "12,3" is written, not "12,4". The uncertainty
// takes over the value's prefix, which turns 20 Hz into "0,02 kHz" beside 1234.5 Hz. A value below
// a tenth of the uncertainty counts as zero, and the prefix then comes from the uncertainty.
INSTANTIATE_TEST_SUITE_P(
    Exemples, FormateValeurIncertitudeTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(CasIncertitude{"V", 12.37L, 0.1f, "12,3 V ± 0,1 V"},
                          CasIncertitude{"V", 0.012345L, 0.0002f, "12,3 mV ± 0,2 mV"},
                          CasIncertitude{"Hz", 1234.5L, 20.0f, "1,23 kHz ± 0,02 kHz"},
                          CasIncertitude{"s", -3.14159L, 0.01f, "-3,14 s ± 0,01 s"},
                          CasIncertitude{"V", 5.0L, 0.3f, "5,0 V ± 0,3 V"},
                          CasIncertitude{"Hz", 149.9L, 20.0f, "150 Hz ± 20 Hz"},
                          CasIncertitude{"Hz", 50.0L, 0.0f, "50 Hz ± 0 Hz"},
                          CasIncertitude{"s", 1.5e-6L, 2e-8f, "1,50 µs ± 0,02 µs"},
                          // Not significant: a zero with the uncertainty's prefix and unit,
                          // never two blanks (without a prefix, one before the unit; none
                          // without a unit either).
                          CasIncertitude{"V", 0.0001L, 0.05f, "0,00 mV ± 50,0 mV"},
                          CasIncertitude{"V", 0.0001L, 5.0f, "0,00 V ± 5,00 V"},
                          CasIncertitude{"V", -0.0001L, 5.0f, "0,00 V ± 5,00 V"},
                          CasIncertitude{"Hz", 0.0L, 0.7f, "0,00 mHz ± 700 mHz"},
                          CasIncertitude{"", 1e-7L, 6e-6f, "0,00 µ ± 6,00 µ"},
                          CasIncertitude{"", 0.0001L, 5.0f, "0,00 ± 5,00 "},
                          CasIncertitude{"%", 0.01L, 5.0f, "0,00 % ± 5,00 %"},
                          CasIncertitude{"%", -0.2L, 25.0f, "0,00 % ± 25,0 %"},
                          // A value of exactly a tenth of the uncertainty is still significant:
                          // its one kept digit (K = 0) rounds to 0, with the value's prefix.
                          CasIncertitude{"V", 0.5L, 5.0f, "0 mV ± 5000 mV"},
                          // Integer part longer than the kept digits: rounded at the digit of u.
                          CasIncertitude{"Hz", 12345.0L, 100.0f, "12,3 kHz ± 0,1 kHz"},
                          CasIncertitude{"V", 149.9L, 200.0f, "100 V ± 200 V"},
                          // The scale k is built in single precision: 10^7 becomes 9999999, and
                          // the tie in the seventh digit of 1.654325 goes down.
                          CasIncertitude{"V", 1.654325L, 1e-7f, "1,6543200 V ± 0 V"})));

// When either number is NaN or infinite there are no digits to align, so both are written without
// a prefix. Negative zero is finite and takes the path of a value that is not significant, where
// its sign disappears.
INSTANTIATE_TEST_SUITE_P(
    ValeursNonFinies, FormateValeurIncertitudeTable,
    ::testing::Combine(
        kSeparateurs,
        ::testing::Values(
            CasIncertitude{"V", kNaN, 0.1f, "NAN V ± 0,1 V"},
            CasIncertitude{"V", -kInf, 0.1f, "-INF V ± 0,1 V"},
            CasIncertitude{"V", 1.0L, std::numeric_limits<float>::infinity(), "1 V ± INF V"},
            CasIncertitude{"V", 1.0L, std::numeric_limits<float>::quiet_NaN(), "1 V ± NAN V"},
            CasIncertitude{"V", -0.0L, 0.1f, "0,00 mV ± 100 mV"})));

TEST(FormateValeurIncertitude, TheSinglePrecisionScaleDecidesTheSeventhDigit) {
  // A plain TEST has no fixture to look after the global, so it is saved and restored by hand.
  const QChar sauvegarde = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  // With an exact scale of 10^7 the cut value 1.654325 would keep its tie and round up.
  EXPECT_EQ(FormeGenerale(16543250.0L / 1e7L, 6, 2), QStringLiteral("1,65433"));
  // The single-precision scale is 9999999: 16543248 / 9999999 lies below the tie.
  EXPECT_EQ(FormateValeurIncertitude(QStringLiteral("V"), 1.654325L, 1e-7f),
            QStringLiteral("1,6543200 V \u00B1 0 V"));
  // Reached even if a comparison above fails, since EXPECT_EQ carries on. With ASSERT_EQ a failure
  // would leave the function first and keep the comma for later tests.
  SeparateurDecimal = sauvegarde;
}

TEST(FormateValeurIncertitude, ExtremeValuesGiveBoundedTexts) {
  // The pairs are chosen for the distance between their exponents. 1e300 with the smallest single,
  // about 1.4e-45, lies 345 decimal places apart, and zero has no exponent of its own to compare
  // with.
  for (const long double x : {1e300L, -1e300L, 1e-300L, kDenormal, 1e30L}) {
    for (const float u : {0.0f, 1e-30f, 1.0f, std::numeric_limits<float>::denorm_min()}) {
      const QString texte = FormateValeurIncertitude(QStringLiteral("V"), x, u);
      // Writing out each digit between such a value and its uncertainty would take several hundred
      // characters, so this bound shows that the number of digits is limited.
      EXPECT_LT(texte.size(), 80) << texte.toStdString();
      // Holds with or without a prefix, since a prefix stands before the V.
      EXPECT_TRUE(texte.contains(QStringLiteral("V ± "))) << texte.toStdString();
    }
  }
}

// ---- Conversion to single -----------------------------------------------------------------------

TEST(VersSimple, SaturatesToInfinityBeyondTheSingleRange) {
  const float max = std::numeric_limits<float>::max();
  // A plain conversion of a number outside the range of float is undefined in C++, so VersSimple
  // has to deal with this case itself.
  EXPECT_EQ(VersSimple(1e300L), std::numeric_limits<float>::infinity());
  EXPECT_EQ(VersSimple(-1e300L), -std::numeric_limits<float>::infinity());
  // Slightly above the largest single but not out of reach: half a step there is about 3e-8 of the
  // value, and 1e-9 is less, so the nearest single is still the maximum and not infinity.
  EXPECT_EQ(VersSimple(static_cast<long double>(max) * (1 + 1e-9L)), max);  // rounds back down
  EXPECT_EQ(VersSimple(1.5L), 1.5f);
  EXPECT_TRUE(std::isnan(VersSimple(kNaN)));
  EXPECT_EQ(VersSimple(1e-50L), 0.0f);
  EXPECT_EQ(SigneSimple(-1e300L), -1);
  // Becomes zero as a single and so has no sign. -1e-40 on the next line is still a denormal
  // single and keeps its own, which is why FormateNombre writes "0,00 " for -1e-50 but "-0,00 "
  // for -1e-40.
  EXPECT_EQ(SigneSimple(-1e-50L), 0);
  EXPECT_EQ(SigneSimple(-1e-40L), -1);
}

}  // namespace
