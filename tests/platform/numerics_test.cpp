/*
 * Checks how floating-point values become integers: rounding with halves to even, truncation
 * toward zero, and the guarded conversions that answer 0 for NaN and saturate beyond the integer
 * range. Two parameter tables carry most of the work, one of ordinary values and one of limits,
 * and their tests pass each row through several entry points so that the 64-bit, 32-bit, long
 * double and double forms must agree. Separate tests cover fractions next to the 32-bit limits and
 * the fractional part.
 */
#include "platform/numerics.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using platform::Frac;
using platform::Round;
using platform::Round32;
using platform::ToInt32;
using platform::ToInt64;
using platform::Trunc;

struct RoundCase {
  long double in;
  std::int64_t rounded;
  std::int64_t truncated;
};

// GoogleTest finds this overload by its argument's type and uses it to name the failing row by its
// fields.
void PrintTo(const RoundCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "in", c.in, "rounded", c.rounded, "truncated", c.truncated);
}

class RoundTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTable, RoundsHalvesToEvenAndTruncatesTowardZero) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(Round(c.in), c.rounded);
  EXPECT_EQ(Trunc(c.in), c.truncated);
  EXPECT_EQ(platform::Trunc32(c.in), c.truncated);
}

INSTANTIATE_TEST_SUITE_P(Halves, RoundTable,
                         ::testing::Values(RoundCase{2.5L, 2, 2}, RoundCase{3.5L, 4, 3},
                                           RoundCase{-2.5L, -2, -2}, RoundCase{0.5L, 0, 0},
                                           RoundCase{1.5L, 2, 1}, RoundCase{-0.5L, 0, 0},
                                           RoundCase{-1.5L, -2, -1}, RoundCase{2.4999L, 2, 2},
                                           RoundCase{-3.7L, -4, -3}, RoundCase{0.0L, 0, 0}));

// A double is rounded in double precision, with the same results.
TEST_P(RoundTable, RoundsADoubleAsItsLongDouble) {
  const RoundCase& c = GetParam();
  // 2.4999 and -3.7 have no exact double, so narrowing moves them slightly, but not across a half;
  // the tabled results still hold.
  const double d = static_cast<double>(c.in);
  EXPECT_EQ(Round(d), Round(static_cast<long double>(d)));
  EXPECT_EQ(Round32(d), Round32(static_cast<long double>(d)));
  EXPECT_EQ(platform::RoundDouble(d), c.rounded);
}

// The rounding mode a caller may have set changes nothing: halves still go to even, and the
// caller's mode is left as it was.
TEST_P(RoundTable, RoundsHalvesToEvenWhateverTheRoundingMode) {
  const RoundCase& c = GetParam();
  const int avant = std::fegetround();
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    // All results are taken while the mode is changed and checked only after it is restored, so
    // the assertions run in the caller's mode. Under FE_UPWARD, a rounding that followed the mode
    // would turn 2.5 into 3, where the table wants 2.
    const std::int64_t r = Round(c.in);
    const std::int32_t r32 = Round32(c.in);
    const std::int32_t t32 = platform::Trunc32(c.in);
    const std::int64_t rDouble = Round(static_cast<double>(c.in));
    const int apres = std::fegetround();
    std::fesetround(avant);
    EXPECT_EQ(r, c.rounded) << mode;
    EXPECT_EQ(r32, c.rounded) << mode;
    EXPECT_EQ(t32, c.truncated) << mode;
    EXPECT_EQ(rDouble, c.rounded) << mode;
    EXPECT_EQ(apres, mode);
  }
}

// Truncation to 32 bits of fractions at the edges of the range: toward zero inside, saturated
// outside.
TEST(Trunc32, DropsTheFractionInsideTheRangeAndSaturatesOutside) {
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  struct Cas {
    long double in;
    std::int32_t out;
  };
  // 2147483647.75 loses its fraction and lands exactly on max, whereas 2147483648.25 is still too
  // large once truncated and is held at max. The negative side mirrors this around min.
  for (const Cas& c : {Cas{2147483647.75L, max}, Cas{2147483646.5L, max - 1}, Cas{2147483648.25L, max},
                       Cas{-2147483647.5L, min + 1}, Cas{-2147483648.75L, min},
                       Cas{-2147483649.25L, min}, Cas{-0.75L, 0}, Cas{0.999L, 0}})
    EXPECT_EQ(platform::Trunc32(c.in), c.out) << static_cast<double>(c.in);
}

struct GuardCase {
  const char* name;
  long double in;
  std::int64_t as64;
  std::int32_t as32;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class GuardedConversion : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardedConversion, NonFiniteAndOutOfRangeValuesGiveTheDocumentedResults) {
  const GuardCase& c = GetParam();
  EXPECT_EQ(ToInt64(c.in), c.as64) << c.name;
  EXPECT_EQ(ToInt32(c.in), c.as32) << c.name;
  EXPECT_EQ(Round(c.in), c.as64) << c.name;
  EXPECT_EQ(Round32(c.in), c.as32) << c.name;
  EXPECT_EQ(platform::Trunc32(c.in), c.as32) << c.name;
  // The double forms, where the value is a double.
  const auto d = static_cast<double>(c.in);
  // A value that changes when narrowed is skipped, because the double would no longer be the
  // tabled input. NaN needs its own test since it never equals itself.
  if (std::isnan(c.in) || static_cast<long double>(d) == c.in) {
    EXPECT_EQ(platform::RoundDouble(d), c.as64) << c.name;
    EXPECT_EQ(platform::RoundDouble32(d), c.as32) << c.name;
  }
}

constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();

// 2^63 is one past the largest 64-bit integer and saturates, while -2^63 is exactly the smallest
// and fits. In the same way 2^31 is kept whole in 64 bits but becomes kMax32 in 32.
INSTANTIATE_TEST_SUITE_P(
    Limits, GuardedConversion,
    ::testing::Values(
        GuardCase{"nan", std::numeric_limits<long double>::quiet_NaN(), 0, 0},
        GuardCase{"+inf", std::numeric_limits<long double>::infinity(), kMax64, kMax32},
        GuardCase{"-inf", -std::numeric_limits<long double>::infinity(), kMin64, kMin32},
        GuardCase{"1e30", 1e30L, kMax64, kMax32},
        GuardCase{"-1e30", -1e30L, kMin64, kMin32},
        GuardCase{"2^63", 9223372036854775808.0L, kMax64, kMax32},
        GuardCase{"-2^63", -9223372036854775808.0L, kMin64, kMin32},
        GuardCase{"2^31", 2147483648.0L, 2147483648LL, kMax32},
        GuardCase{"-2^31", -2147483648.0L, -2147483648LL, kMin32},
        GuardCase{"small", 1234.0L, 1234, 1234}));

TEST(Frac, KeepsTheSignAndGivesNaNForNonFinite) {
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  // The fraction is what truncation leaves: -2.5 less -2 gives -0.5, not the 0.5 that flooring
  // would give.
  EXPECT_DOUBLE_EQ(Frac(-2.5), -0.5);
  EXPECT_EQ(Frac(3.0), 0.0);
  EXPECT_TRUE(std::isnan(Frac(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Frac(std::numeric_limits<double>::quiet_NaN())));
  // Exact equality in long double: where that type is wider than double, a detour through double
  // would change 0.1L and fail here.
  EXPECT_EQ(Frac(0.1L), 0.1L);
}

}  // namespace
