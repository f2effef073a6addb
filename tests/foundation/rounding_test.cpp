/*
 * Pins the results of the rounding helpers: in-place rounding of single and long double values,
 * the split into mantissa and power of ten, powers, and the rounding of numbers held as text. The
 * tables follow one pattern: a case struct, a PrintTo that makes failures readable, a
 * parameterized test and the rows instantiated for it. Functions that write through a reference
 * are given a local copy, so the original input is still there for the message. Plain tests take
 * the values that upset scaling by powers of ten, such as NaN, infinities and denormals. The text
 * cases also depend on the global decimal separator, which their fixture replaces before each test
 * and restores afterwards.
 */
#include "foundation/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "foundation/numbers.h"
#include "tests/support/case_printers.h"
#include "tests/support/qt_printers.h"

namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();
constexpr float kMaxF = std::numeric_limits<float>::max();
// The smallest positive single, about 1.4e-45. Its only neighbours are 0 and twice itself, so
// there is no shorter value close by to round to.
constexpr float kDenormalF = std::numeric_limits<float>::denorm_min();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();
constexpr long double kNaNL = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kDenormalL = std::numeric_limits<long double>::denorm_min();

// Same value bit for bit, so that -0.0 and NaN count too.
::testing::AssertionResult MemeSimple(float obtenu, float attendu) {
  // Compares representations, so two NaNs with different payload bits fail as well: a function
  // that must leave NaN alone has to return the very same one.
  if (std::memcmp(&obtenu, &attendu, sizeof(float)) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << obtenu << " instead of " << attendu;
}

// ---- ArrondiIncertitude -------------------------------------------------------------------------

struct CasArrondiIncertitude {
  float u;
  float attendu;
};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the case
// type. Without it a failing row is shown as raw bytes.
void PrintTo(const CasArrondiIncertitude& c, std::ostream* os) {
  testing_support::PrintFields(os, "u", c.u, "attendu", c.attendu);
}

class ArrondiIncertitudeTable : public ::testing::TestWithParam<CasArrondiIncertitude> {};

TEST_P(ArrondiIncertitudeTable, RoundsToOneSignificantDigit) {
  // The function rounds its argument in place and GetParam() is const, hence the copy.
  float u = GetParam().u;
  ArrondiIncertitude(u);
  // EXPECT_FLOAT_EQ accepts a distance of up to four representable singles, which leaves room for
  // the error of scaling by a power of ten.
  EXPECT_FLOAT_EQ(u, GetParam().attendu) << "u = " << GetParam().u;
}

INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiIncertitudeTable,
    ::testing::Values(
        CasArrondiIncertitude{0.0234f, 0.03f}, CasArrondiIncertitude{0.1f, 0.1f}, CasArrondiIncertitude{0.01f, 0.01f},
        CasArrondiIncertitude{0.00099f, 0.001f}, CasArrondiIncertitude{0.002f, 0.003f},  // 2.0000000949 × 1e-3
        CasArrondiIncertitude{1.4f, 1.0f}, CasArrondiIncertitude{25.5f, 30.0f}, CasArrondiIncertitude{-0.0234f, -0.03f},
        CasArrondiIncertitude{1e-10f, 1e-10f},
        // From 1 to 10: nearest, halves to even.
        CasArrondiIncertitude{2.5f, 2.0f}, CasArrondiIncertitude{3.5f, 4.0f}, CasArrondiIncertitude{9.6f, 10.0f},
        CasArrondiIncertitude{12.5f, 20.0f}, CasArrondiIncertitude{99.5f, 100.0f}, CasArrondiIncertitude{150.3f, 200.0f},
        // Whole numbers of 10 or more are rounded up like the others.
        CasArrondiIncertitude{25.0f, 30.0f}, CasArrondiIncertitude{12.0f, 20.0f}, CasArrondiIncertitude{-12.0f, -20.0f},
        CasArrondiIncertitude{20.0f, 20.0f}, CasArrondiIncertitude{30.0f, 30.0f}, CasArrondiIncertitude{100.0f, 100.0f},
        CasArrondiIncertitude{10.0f, 10.0f}, CasArrondiIncertitude{11.0f, 20.0f}, CasArrondiIncertitude{250.0f, 300.0f},
        CasArrondiIncertitude{10000001.0f, 20000000.0f}));

// ---- ArrondiUnChiffre / DeuxChiffres / NChiffres ------------------------------------------------

struct CasChiffres {
  float v;
  // True rounds toward plus infinity, not away from zero: -37 gives -30 with true and -40 with
  // false.
  bool versLeHaut;
  float attendu;
};

void PrintTo(const CasChiffres& c, std::ostream* os) {
  testing_support::PrintFields(os, "v", c.v, "versLeHaut", c.versLeHaut, "attendu", c.attendu);
}

class ArrondiUnChiffreTable : public ::testing::TestWithParam<CasChiffres> {};

TEST_P(ArrondiUnChiffreTable, RoundsTowardTheDirection) {
  float v = GetParam().v;
  ArrondiUnChiffre(v, GetParam().versLeHaut);
  EXPECT_FLOAT_EQ(v, GetParam().attendu)
      << GetParam().v << (GetParam().versLeHaut ? " up" : " down");
}

// The rows around 2 and 3 fix a small slack, so that noise in a single does not cost a whole
// digit. Upward, 2.0009 still counts as 2 but 2.0011 goes to 3; downward, 2.999 already counts as
// 3 but 2.998 goes to 2. The 950 row carries into a new power of ten, 1000.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiUnChiffreTable,
    ::testing::Values(CasChiffres{0.0234f, true, 0.03f}, CasChiffres{0.0234f, false, 0.02f},
                      CasChiffres{37.0f, true, 40.0f}, CasChiffres{37.0f, false, 30.0f},
                      CasChiffres{-37.0f, true, -30.0f}, CasChiffres{-37.0f, false, -40.0f},
                      CasChiffres{950.0f, true, 1000.0f}, CasChiffres{2.0011f, true, 3.0f},
                      CasChiffres{2.998f, false, 2.0f}, CasChiffres{2.0009f, true, 2.0f},
                      CasChiffres{2.999f, false, 3.0f}, CasChiffres{5.0f, true, 5.0f},
                      CasChiffres{1e-10f, true, 1e-10f}));

// A class of its own although the case type is shared: gtest ties rows to the fixture, so a common
// fixture would also run the one-digit rows through the two-digit test.
class ArrondiDeuxChiffresTable : public ::testing::TestWithParam<CasChiffres> {};

// Checks two routes to the same result. The dedicated two-digit function is compared with the
// table within a few singles, then the general function called with n = 2 must match it bit for
// bit, so a change to the arithmetic of one has to be made in the other.
TEST_P(ArrondiDeuxChiffresTable, RoundsToTwoDigitsAndEqualsNChiffresWithTwo) {
  float v = GetParam().v;
  ArrondiDeuxChiffres(v, GetParam().versLeHaut);
  EXPECT_FLOAT_EQ(v, GetParam().attendu) << GetParam().v;
  float w = GetParam().v;
  ArrondiNChiffres(w, 2, GetParam().versLeHaut);
  EXPECT_TRUE(MemeSimple(w, v));
}

// Two digits are kept at any magnitude: 1234 goes up to 1300 and down to 1200, and with the sign
// reversed the two directions swap sizes. Values that already fit, such as 37 or 3.7, must not be
// pushed to the next step, and 99.5 carries to 100.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiDeuxChiffresTable,
    ::testing::Values(CasChiffres{0.0234f, true, 0.024f}, CasChiffres{0.0234f, false, 0.023f},
                      CasChiffres{1234.0f, true, 1300.0f}, CasChiffres{1234.0f, false, 1200.0f},
                      CasChiffres{-1234.0f, true, -1200.0f}, CasChiffres{-1234.0f, false, -1300.0f},
                      CasChiffres{37.0f, true, 37.0f}, CasChiffres{3.7f, true, 3.7f},
                      CasChiffres{99.5f, true, 100.0f}, CasChiffres{5.0f, false, 5.0f}));

struct CasNChiffres {
  float v;
  int n;
  bool versLeHaut;
  float attendu;
};

void PrintTo(const CasNChiffres& c, std::ostream* os) {
  testing_support::PrintFields(os, "v", c.v, "n", c.n, "versLeHaut", c.versLeHaut,
                               "attendu", c.attendu);
}

class ArrondiNChiffresTable : public ::testing::TestWithParam<CasNChiffres> {};

TEST_P(ArrondiNChiffresTable, KeepsNDigitsWhateverTheMagnitude) {
  float v = GetParam().v;
  ArrondiNChiffres(v, GetParam().n, GetParam().versLeHaut);
  // The margin is relative, 1e-7 of the expected value. For 1230 that is 1.23e-4, about one step
  // between neighbouring singles, so this is stricter than EXPECT_FLOAT_EQ.
  EXPECT_NEAR(v, GetParam().attendu, std::fabs(GetParam().attendu) * 1e-7)
      << GetParam().v << " n=" << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiNChiffresTable,
    ::testing::Values(CasNChiffres{12.34f, 3, true, 12.4f}, CasNChiffres{12.34f, 3, false, 12.3f},
                      CasNChiffres{1.234f, 3, true, 1.24f},
                      CasNChiffres{1234.0f, 3, false, 1230.0f}, CasNChiffres{37.0f, 1, true, 40.0f},
                      CasNChiffres{3.7f, 1, true, 4.0f},
                      CasNChiffres{3.7f, 0, true, 4.0f},  // below 1 counts as 1
                      // n is limited to 7: 1234567.76 × 0.9995 = 1233950.5, so the upward
                      // rounding gives 1233951 (nine digits would give 1.23395048).
                      CasNChiffres{1.2345678f, 7, true, 1.233951f},
                      CasNChiffres{1.2345678f, 9, true, 1.233951f}));

// NaN and infinities return at once (the scaling loops would never end on them); the other
// extremes stay finite or become the infinity of the arithmetic.
TEST(ArrondiChiffres, NonFiniteAndExtremeValuesEndWithoutUndefinedBehaviour) {
  using Fonction = void (*)(float&, bool);
  // The table needs one common signature. The lambdas capture nothing, so they convert to plain
  // function pointers, each fixing the digit count of ArrondiNChiffres at 2 or 7.
  const Fonction fonctions[] = {&ArrondiUnChiffre, &ArrondiDeuxChiffres,
                                [](float& v, bool haut) { ArrondiNChiffres(v, 2, haut); },
                                [](float& v, bool haut) { ArrondiNChiffres(v, 7, haut); }};
  for (const Fonction f : fonctions) {
    for (const bool haut : {true, false}) {
      SCOPED_TRACE(haut ? "upward" : "downward");
      // All of these must come back bit for bit: -0.0 keeps its sign and the denormals are not
      // flushed to 0.
      for (const float v : {kNaNF, kInfF, -kInfF, -0.0f, kDenormalF, -kDenormalF}) {
        float w = v;
        f(w, haut);
        EXPECT_TRUE(MemeSimple(w, v));
      }
      float grand = kMaxF;  // one or two digits upward: 4e38 or 3.5e38, beyond the single range
      f(grand, haut);
      // One bound serves both directions. Rounding down to one digit gives 3e38 itself, rounding
      // up may give infinity, which also passes, and NaN would fail the comparison.
      EXPECT_TRUE(grand >= 3e38f) << grand;
      float petit = 1e-9f;
      f(petit, haut);
      // Only guards against the scaling collapsing to 0 or overflowing; the exact digits are the
      // business of the tables.
      EXPECT_TRUE(std::isfinite(petit) && petit > 0) << petit;
    }
  }
}

// Kept apart from the loop above because this function takes no direction and so does not fit its
// signature.
TEST(ArrondiIncertitude, NonFiniteAndExtremeValuesEndWithoutUndefinedBehaviour) {
  for (const float v : {kNaNF, kInfF, -kInfF, -0.0f, kDenormalF, 0.0f}) {
    float w = v;
    ArrondiIncertitude(w);
    EXPECT_TRUE(MemeSimple(w, v));
  }
  float grand = kMaxF;  // 3.4e38 rounded up to 4e38 is beyond the single range
  ArrondiIncertitude(grand);
  EXPECT_EQ(grand, kInfF);
  // The counterpart of the overflow just before: 3e38 is still below the largest single, so the
  // result has to stay finite.
  float presque = 2.5e38f;
  ArrondiIncertitude(presque);
  EXPECT_FLOAT_EQ(presque, 3e38f);
}

// ---- MantisseExposant ---------------------------------------------------------------------------

struct CasMantisse {
  long double x;
  long double mantisse;
  // The power of ten itself, not its exponent: 1234.5 gives 1000, not 3.
  long double puissance;
};

void PrintTo(const CasMantisse& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "mantisse", c.mantisse, "puissance", c.puissance);
}

class MantisseExposantTable : public ::testing::TestWithParam<CasMantisse> {};

TEST_P(MantisseExposantTable, SplitsIntoMantissaAndPowerOfTen) {
  const CasMantisse& c = GetParam();
  // Starting values that no row expects, so an output the function fails to write shows up as a
  // mismatch.
  long double m = -99;
  long double p = -99;
  MantisseExposant(m, p, c.x);
  // The power is compared exactly, while the mantissa below gets a relative margin of 1e-15 after
  // narrowing to double. For x = 0 that margin is 0, so the mantissa must be exactly 0.
  EXPECT_EQ(p, c.puissance) << static_cast<double>(c.x);
  EXPECT_NEAR(static_cast<double>(m), static_cast<double>(c.mantisse),
              1e-15 * std::fabs(static_cast<double>(c.mantisse)));
}

// The power is chosen from x rounded to ten digits, but the mantissa is taken from x unrounded. So
// 9.9999999999 gets power 10 and a mantissa just below 1, whereas 9.999999999 has exactly ten
// digits and keeps power 1. The sign travels with the mantissa: -0.05 is -5 × 1/100.
INSTANTIATE_TEST_SUITE_P(
    Exemples, MantisseExposantTable,
    ::testing::Values(CasMantisse{1234.5L, 1.2345L, 1000.0L},
                      CasMantisse{-0.05L, -5.0L, 1.0L / 100.0L},
                      CasMantisse{9.9999999999L, 0.99999999999L,
                                  10.0L},  // its 10-digit form is 1.000000000E1
                      CasMantisse{9.999999999L, 9.999999999L, 1.0L}, CasMantisse{0.0L, 0.0L, 1.0L},
                      CasMantisse{1e300L, 1.0L, std::pow(10.0L, 300.0L)}));

TEST(MantisseExposant, NonFiniteAndTinyValues) {
  long double m = 0;
  long double p = 0;
  // For a value that is not finite the power is 1 and the mantissa carries the value, so mantissa
  // times power still gives x.
  MantisseExposant(m, p, kInfL);
  EXPECT_EQ(m, kInfL);
  EXPECT_EQ(p, 1.0L);
  MantisseExposant(m, p, kNaNL);
  EXPECT_TRUE(std::isnan(m));
  EXPECT_EQ(p, 1.0L);
  // A denormal's power of ten is itself below the normal range; the mantissa stays right.
  MantisseExposant(m, p, kDenormalL);
  // The bounds fit the 80-bit extended long double, whose smallest denormal is about 3.6e-4951; a
  // platform with another long double format would give another mantissa. The power is not
  // compared, because 1e-4951 is smaller than that denormal and cannot be held.
  EXPECT_GE(m, 3.6L);
  EXPECT_LT(m, 3.7L);
}

// ---- ArrondiSignificatif ------------------------------------------------------------------------

struct CasSignificatif {
  long double x;
  int n;
  long double attendu;
};

void PrintTo(const CasSignificatif& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "n", c.n, "attendu", c.attendu);
}

class ArrondiSignificatifTable : public ::testing::TestWithParam<CasSignificatif> {};

TEST_P(ArrondiSignificatifTable, RoundsToNDigitsHalvesToEven) {
  long double x = GetParam().x;
  ArrondiSignificatif(x, GetParam().n);
  const long double a = GetParam().attendu;
  // Compared as doubles with a relative margin. Where 0 is expected the margin is 0 too, so the
  // result must be exactly zero, though either sign of zero passes.
  EXPECT_NEAR(static_cast<double>(x), static_cast<double>(a),
              std::fabs(static_cast<double>(a)) * 1e-15)
      << static_cast<double>(GetParam().x) << " n=" << GetParam().n;
}

// Here halves go to the even digit and there is no direction: 2.5 gives 2 and 3.5 gives 4. With n
// = 4, 1234.5678 becomes 1235. The row at 1e-50 gives 0 because the smallest single is about
// 1.4e-45, while 1.23456789e-30 is within the single range and rounds normally.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiSignificatifTable,
    ::testing::Values(
        CasSignificatif{1234.5678L, 4, 1235.0L}, CasSignificatif{1234.5678L, 2, 1200.0L},
        CasSignificatif{-0.012345L, 3, -0.0123L}, CasSignificatif{2.5L, 1, 2.0L},
        CasSignificatif{3.5L, 1, 4.0L}, CasSignificatif{0.0L, 3, 0.0L},
        CasSignificatif{1e300L, 3, 1e300L}, CasSignificatif{1.23456789e-30L, 2, 1.2e-30L},
        // The sign comes from the single: below the single range the value counts as 0.
        CasSignificatif{1e-50L, 3, 0.0L}, CasSignificatif{kDenormalL, 3, 0.0L},
        CasSignificatif{-0.0L, 3, 0.0L}));

TEST(ArrondiSignificatif, NonFiniteAndTooManyDigitsLeaveTheValue) {
  for (const long double v : {kInfL, -kInfL}) {
    long double x = v;
    ArrondiSignificatif(x, 3);
    EXPECT_EQ(x, v);
  }
  // Tested outside the loop because NaN is not equal to itself, so EXPECT_EQ could not confirm it.
  long double nan = kNaNL;
  ArrondiSignificatif(nan, 3);
  EXPECT_TRUE(std::isnan(nan));
  long double x = 1.0L / 3.0L;
  // Scaling by a power of ten near 1e100000 would overflow even an extended long double, so a
  // digit count this large must leave the value exactly as it was, not turn it into infinity or
  // NaN.
  ArrondiSignificatif(x, 100000);
  EXPECT_EQ(x, 1.0L / 3.0L);
}

// ---- ArrondiMultiple ----------------------------------------------------------------------------

struct CasMultiple {
  float v;
  float pas;
  float attendu;
};

void PrintTo(const CasMultiple& c, std::ostream* os) {
  testing_support::PrintFields(os, "v", c.v, "pas", c.pas, "attendu", c.attendu);
}

class ArrondiMultipleTable : public ::testing::TestWithParam<CasMultiple> {};

TEST_P(ArrondiMultipleTable, RoundsToTheNearestMultiple) {
  float v = GetParam().v;
  ArrondiMultiple(v, GetParam().pas);
  // A bitwise comparison, so the rows can ask for -0.0 to stay -0.0 and for NaN to come back; with
  // EXPECT_FLOAT_EQ the first would not be told from 0.0 and the second would always fail.
  EXPECT_TRUE(MemeSimple(v, GetParam().attendu)) << GetParam().v << " step " << GetParam().pas;
}

// The quotient by the step is rounded, halves to even, and multiplied back: 7.3 / 0.5 = 14.6 goes
// to 15 and gives 7.5, and 7.75 / 0.5 = 15.5 goes to 16 and gives 8. For kMaxF the quotient is
// about 6.8e38, above the single range, yet the value must come back unchanged and not as
// infinity.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiMultipleTable,
    ::testing::Values(CasMultiple{7.3f, 0.5f, 7.5f}, CasMultiple{7.25f, 0.5f, 7.0f},  // 14.5 → 14
                      CasMultiple{-7.3f, 0.5f, -7.5f}, CasMultiple{7.75f, 0.5f, 8.0f},
                      // A step of 0 or not finite has no multiples: the value stays.
                      CasMultiple{7.3f, 0.0f, 7.3f}, CasMultiple{7.3f, kNaNF, 7.3f},
                      CasMultiple{7.3f, kInfF, 7.3f}, CasMultiple{kInfF, 0.5f, kInfF},
                      CasMultiple{-kInfF, 0.5f, -kInfF}, CasMultiple{kNaNF, 0.5f, kNaNF},
                      CasMultiple{-0.0f, 0.5f, -0.0f}, CasMultiple{kDenormalF, 0.5f, 0.0f},
                      CasMultiple{kMaxF, 0.5f, kMaxF}));

// ---- ArrondiTolerance ---------------------------------------------------------------------------

struct CasTolerance {
  float valeur;
  // In percent. A negative tolerance does not switch the shortening off: 1234 with -50 gives 2000.
  float tolerance;
  float attendu;
};

void PrintTo(const CasTolerance& c, std::ostream* os) {
  testing_support::PrintFields(os, "valeur", c.valeur, "tolerance", c.tolerance,
                               "attendu", c.attendu);
}

class ArrondiToleranceTable : public ::testing::TestWithParam<CasTolerance> {};

TEST_P(ArrondiToleranceTable, ShortensWithinTheTolerance) {
  const CasTolerance& c = GetParam();
  EXPECT_FLOAT_EQ(ArrondiTolerance(c.valeur, c.tolerance), c.attendu)
      << c.valeur << " ±" << c.tolerance << "%";
}

// A wider tolerance allows fewer digits: 12345 becomes 13000 with 5 but 20000 with 50. When the
// shorter value is too far off, the input is kept: 0.37 stays with 5 because 0.4 is about 8 %
// away, while 0.98 may become 1, about 2 % away.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ArrondiToleranceTable,
    ::testing::Values(CasTolerance{0.98f, 5, 1.0f}, CasTolerance{0.37f, 5, 0.37f},
                      CasTolerance{12345.0f, 5, 13000.0f}, CasTolerance{2.000001f, 5, 2.000001f},
                      CasTolerance{2.000001f, 0, 2.000001f},
                      CasTolerance{2.000001f, 100, 2.000001f}, CasTolerance{0.0f, 5, 0.0f},
                      CasTolerance{12345.0f, 50, 20000.0f}, CasTolerance{1234.0f, -50, 2000.0f},
                      // Negative values move toward plus infinity too.
                      CasTolerance{-12345.0f, 5, -12000.0f}, CasTolerance{-0.98f, 5, -0.98f},
                      CasTolerance{-0.98f, 10, -0.9f}, CasTolerance{-3.7f, 50, -3.0f}));

TEST(ArrondiTolerance, NonFiniteValuesComeBackUnchanged) {
  EXPECT_TRUE(std::isnan(ArrondiTolerance(kNaNF, 5)));
  EXPECT_EQ(ArrondiTolerance(kInfF, 5), kInfF);
  EXPECT_EQ(ArrondiTolerance(-kInfF, 5), -kInfF);
  // Zero is the exception to the test's name: -0.0 comes back as +0.0, and only the bitwise
  // comparison can tell them apart.
  EXPECT_TRUE(MemeSimple(ArrondiTolerance(-0.0f, 5), 0.0f));
  EXPECT_EQ(ArrondiTolerance(kDenormalF, 5), kDenormalF);  // 1.5e-45 has no nearer single
  EXPECT_FLOAT_EQ(ArrondiTolerance(kMaxF, 5), kMaxF);      // 3.4e38 stays (4e38 is 17 % away)
}

// ---- Puissance, PuissanceDix --------------------------------------------------------------------

TEST(Puissance, OnlyPositiveBases) {
  // A base that is not above 0 gives 0, even where a real root exists: the cube root of -8 is
  // reported as 0, not -2. Callers cannot tell this 0 from a computed one.
  EXPECT_EQ(Puissance(-8, 1.0L / 3.0L), 0.0L);
  EXPECT_EQ(Puissance(0, 2), 0.0L);
  EXPECT_NEAR(static_cast<double>(Puissance(2, 10)), 1024.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(Puissance(8, 1.0L / 3.0L)), 2.0, 1e-15);
}

TEST(Puissance, NonFiniteArguments) {
  EXPECT_EQ(Puissance(kInfL, 2), kInfL);
  EXPECT_EQ(Puissance(kNaNL, 2), 0.0L);  // not above 0
  EXPECT_EQ(Puissance(-kInfL, 2), 0.0L);
  EXPECT_EQ(Puissance(-0.0L, 2), 0.0L);
  // NaN is treated differently by position: as a base it fails the test for being above 0 and
  // gives 0, as an exponent it passes through to the result.
  EXPECT_TRUE(std::isnan(Puissance(2, kNaNL)));
  EXPECT_EQ(PuissanceDix(kInfL), kInfL);
  EXPECT_EQ(PuissanceDix(-kInfL), 0.0L);
  // The exponent is finite, but 10 to the power 1e300 is far beyond the long double range, so the
  // result is infinity.
  EXPECT_EQ(PuissanceDix(1e300L), kInfL);
  EXPECT_TRUE(std::isnan(PuissanceDix(kNaNL)));
}

TEST(PuissanceDix, UsesLn10ToTwelveDecimals) {
  EXPECT_NEAR(static_cast<double>(PuissanceDix(3)), 1000.0, 1e-9);
  // 2.302585092994 lies below ln 10, so the result lies just below the power.
  EXPECT_LT(PuissanceDix(3), 1000.0L);
  // The shortened constant is about 4.6e-14 too small. With exponent 3 the relative error is about
  // 1.4e-13, so the result falls about 1.4e-10 short of 1000, inside the 2e-10 allowed here.
  // Switching to an exact power of ten would break the strict comparison with 1000 above.
  EXPECT_GT(PuissanceDix(3), 999.9999999998L);
  EXPECT_EQ(PuissanceDix(0), 1.0L);
}

// ---- NormaliseChaineNombre ----------------------------------------------------------------------

struct CasChaine {
  const char* texte;
  // Counts significant digits, not decimals: "0,123" with 2 gives "0,12" and "123" gives "120".
  int n;
  const char* attendu;
};

void PrintTo(const CasChaine& c, std::ostream* os) {
  testing_support::PrintFields(os, "texte", c.texte, "n", c.n, "attendu", c.attendu);
}

// Each parameter pairs a separator with a text case, and Combine runs every row once with a comma
// and once with a point.
class NormaliseChaineNombreTable : public ::testing::TestWithParam<std::tuple<char, CasChaine>> {
 protected:
  void SetUp() override {
    // The separator is a global that other code in the process reads, so it is saved before being
    // changed. gtest calls TearDown even when the test body fails, so a failing row does not leak
    // its separator into later tests.
    sauvegarde_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(std::get<0>(GetParam()));
  }
  void TearDown() override { SeparateurDecimal = sauvegarde_; }
  // The rows are written with a comma, which stands for whichever separator is active. It reads
  // the global, so it must be called after SetUp has set it.
  static QString avecSeparateur(const char* s) {
    QString t = QString::fromUtf8(s);
    t.replace(QLatin1Char(','), SeparateurDecimal);
    return t;
  }

 private:
  QChar sauvegarde_;
};

TEST_P(NormaliseChaineNombreTable, RoundsTheText) {
  const CasChaine& c = std::get<1>(GetParam());
  // Input and expected text go through the same conversion, so the result must use the active
  // separator and not a fixed one.
  EXPECT_EQ(NormaliseChaineNombre(avecSeparateur(c.texte), c.n), avecSeparateur(c.attendu))
      << c.texte << " n=" << c.n;
}

// Text rounding takes halves up, unlike the halves-to-even cases above: "1,25" gives "1,3".
// Missing digits are padded, so "2" becomes "2,0", and leading zeros are dropped, so "007" becomes
// "7,0". A separator present in the input survives even with no digit after it: "15,7" gives
// "16,", whereas "12" stays "12".
INSTANTIATE_TEST_SUITE_P(
    Exemples, NormaliseChaineNombreTable,
    ::testing::Combine(::testing::Values(',', '.'),
                       ::testing::Values(CasChaine{"1,10000002384186", 2, "1,1"},
                                         CasChaine{"2", 2, "2,0"}, CasChaine{"12", 2, "12"},
                                         CasChaine{"1,25", 2, "1,3"}, CasChaine{"15,7", 2, "16,"},
                                         CasChaine{"1,95", 2, "2,0"}, CasChaine{"10,5", 2, "11,"},
                                         CasChaine{"007", 2, "7,0"}, CasChaine{"1,5", 3, "1,50"})));

// Outside the zoom factor's range: no second separator, carries past the first digit, the sign
// kept, exponents expanded.
INSTANTIATE_TEST_SUITE_P(
    HorsDuDomaine, NormaliseChaineNombreTable,
    ::testing::Combine(
        ::testing::Values(',', '.'),
        ::testing::Values(CasChaine{"9,96", 2, "10,"}, CasChaine{"99,6", 2, "100"},
                          CasChaine{"0,5", 2, "0,50"}, CasChaine{"0,0996", 2, "0,10"},
                          CasChaine{"0,123", 2, "0,12"}, CasChaine{"-2", 2, "-2,0"},
                          CasChaine{"-0,5", 2, "-0,50"}, CasChaine{"1E5", 2, "100000"},
                          CasChaine{"1,25e-3", 2, "0,0013"}, CasChaine{"123", 2, "120"},
                          CasChaine{"0", 2, "0,0"}, CasChaine{"1,5", 0, "2,"},
                          CasChaine{"abc", 2, "ABC"}, CasChaine{"", 2, ""},
                          CasChaine{"1E99999", 2, "1E99999"})));

}  // namespace
