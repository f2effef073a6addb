#include "devices/waveforms/periodic_waveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "devices/waveforms/frequency_multipliers.h"
#include "tests/support/case_printers.h"

namespace {

TEST(TuPer, NewObjectIsA500HzSineOfTwoVolts) {
  const TuPer u;
  EXPECT_EQ(u.forme, TuPer::kSinus);
  EXPECT_EQ(u.freq, 500.0L);
  EXPECT_NEAR(static_cast<double>(u.per), 0.002, 1e-18);
  EXPECT_EQ(u.Ampl, 2.0L);
  EXPECT_EQ(u.phi, 0.0L);
  EXPECT_EQ(u.CC, 0.0L);
  EXPECT_EQ(u.RC, 0.5L);
  EXPECT_EQ(u.coFreq, 10.0L);
  EXPECT_EQ(u.valF200, 50.0L);
  EXPECT_EQ(u.nbH, 10);
  ASSERT_EQ(u.A.size(), 10u);
  ASSERT_EQ(u.phiH.size(), 10u);
  EXPECT_EQ(u.A[0], 1.0f);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(u.A[i], 0.0f) << i;
  for (float p : u.phiH) EXPECT_EQ(p, 0.0f);
  EXPECT_EQ(u.maxA, 0.0f);
  EXPECT_EQ(u.nbMultFreq, 0);
  EXPECT_EQ(u.idxCoFreq, 0);
  EXPECT_EQ(u.nbPtsG, 0);
}

TEST(TuPer, SineAtAQuarterPeriodIsTheAmplitude) {
  const TuPer u;
  EXPECT_NEAR(static_cast<double>(u.uSinus(0.0005L)), 2.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(u.uCosinus(0.0005L)), 0.0, 1e-15);
}

TEST(TuPer, SineWithItsOwnPhaseIgnoresPhi) {
  TuPer u;
  u.phi = 1.0L;
  u.CC = 0.5L;
  const long double phi1 = std::acos(-1.0L) / 2.0L;  // a quarter turn
  EXPECT_NEAR(static_cast<double>(u.uSinus(0.0L, phi1)), 2.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(u.uSinus(0.0L)), 2.0 * std::sin(1.0) + 0.5, 1e-15);
}

struct CasCreneau {
  double fraction;  // t / per
  bool haut;
};

void PrintTo(const CasCreneau& c, std::ostream* os) {
  testing_support::PrintFields(os, "fraction", c.fraction, "haut", c.haut);
}

class TuPerCreneau : public testing::TestWithParam<CasCreneau> {};

// RC 0.5: the 0.995 factor ends the high part at 0.4975 of the period; an instant before 0
// counts as high whatever its place in the period.
TEST_P(TuPerCreneau, HighBelowTheShortenedRatio) {
  TuPer u;
  u.CC = 1.0L;
  const double t = GetParam().fraction * 0.002;
  EXPECT_EQ(u.uCreneau(t), GetParam().haut ? 3.0 : -1.0) << GetParam().fraction;
}

INSTANTIATE_TEST_SUITE_P(Rc05, TuPerCreneau,
                         testing::Values(CasCreneau{0.0, true}, CasCreneau{0.25, true},
                                         CasCreneau{0.4974, true}, CasCreneau{0.4976, false},
                                         CasCreneau{0.5, false}, CasCreneau{0.9, false},
                                         CasCreneau{1.2, true}, CasCreneau{1.4976, false},
                                         CasCreneau{-0.3, true}, CasCreneau{-0.8, true}));

TEST(TuPer, DelayedSquareUsesTheRatioItselfAndTheDelay) {
  TuPer u;
  const double per = 0.002;
  // Between 0.4975 and 0.5 the plain square is already low, the delayed one still high.
  EXPECT_EQ(u.uCreneau(0.498 * per), -2.0);
  EXPECT_EQ(u.uCreneau(0.498 * per, 0.0), 2.0);
  EXPECT_EQ(u.uCreneau(0.5001 * per, 0.0), -2.0);
  // A delay of a quarter period moves the edge to three quarters.
  EXPECT_EQ(u.uCreneau(0.7 * per, 0.25 * per), 2.0);
  EXPECT_EQ(u.uCreneau(0.76 * per, 0.25 * per), -2.0);
}

TEST(TuPer, FallingSawtoothEndsItsPeriodAtTheBoundary) {
  TuPer u;
  u.CC = 0.5L;
  const double per = 0.002;
  EXPECT_NEAR(u.uScieMBr(0.0), 2.5, 1e-12);
  EXPECT_NEAR(u.uScieMBr(per / 2), 0.5, 1e-12);
  EXPECT_NEAR(u.uScieMBr(per), 0.5 - 2.0, 1e-12);  // the period that ends there
  EXPECT_NEAR(u.uScieMBr(1.25 * per), 0.5 + 1.0, 1e-12);
}

TEST(TuPer, RisingSawtoothMirrorsTheFallingOne) {
  TuPer u;
  u.CC = 0.5L;
  const double per = 0.002;
  EXPECT_NEAR(u.uScieDBr(0.0), 0.5 - 2.0, 1e-12);
  EXPECT_NEAR(u.uScieDBr(per), 0.5 + 2.0, 1e-12);
  EXPECT_NEAR(u.uScieDBr(1.25 * per), 0.5 - 1.0, 1e-12);
}

struct CasTriangle {
  double rc;
  double fraction;
  double attendu;  // value for Ampl 2 and CC 0.5
};

void PrintTo(const CasTriangle& c, std::ostream* os) {
  testing_support::PrintFields(os, "rc", c.rc, "fraction", c.fraction, "attendu", c.attendu);
}

class TuPerTriangle : public testing::TestWithParam<CasTriangle> {};

// The rise spans RC × per centred on every whole period, from CC - Ampl to CC + Ampl.
TEST_P(TuPerTriangle, RisesAroundEveryWholePeriod) {
  TuPer u;
  u.CC = 0.5L;
  u.RC = GetParam().rc;
  EXPECT_NEAR(u.uScie(GetParam().fraction * 0.002), GetParam().attendu, 1e-9)
      << "RC " << GetParam().rc << " at " << GetParam().fraction;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TuPerTriangle,
    testing::Values(CasTriangle{0.5, 0.0, 0.5}, CasTriangle{0.5, 0.125, 1.5},
                    CasTriangle{0.5, 0.25, 2.5}, CasTriangle{0.5, 0.5, 0.5},
                    CasTriangle{0.5, 0.75, -1.5}, CasTriangle{0.5, 1.0, 0.5},
                    CasTriangle{0.5, -0.125, -0.5},
                    // rise of 0.2: top at 0.1, fall over 0.8 of the period
                    CasTriangle{0.2, 0.1, 2.5}, CasTriangle{0.2, 0.6, 0.5 - 0.5},
                    CasTriangle{0.2, 0.9, -1.5}, CasTriangle{0.2, 0.95, -0.5}));

// A rise fraction of 0 or 1 (or outside 0..1) never divides by the zero length of one side:
// every value stays finite and inside CC ± Ampl.
class TuPerTriangleBorne : public testing::TestWithParam<double> {};

TEST_P(TuPerTriangleBorne, StaysFiniteAndInsideTheRange) {
  TuPer u;
  u.CC = 0.5L;
  u.RC = GetParam();
  for (int i = 0; i <= 60; ++i) {
    const double t = i * 0.002 / 20.0;
    const double v = u.uScie(t);
    ASSERT_TRUE(std::isfinite(v)) << "RC " << GetParam() << " t " << t;
    EXPECT_GE(v, -1.5 - 1e-9) << "RC " << GetParam() << " t " << t;
    EXPECT_LE(v, 2.5 + 1e-9) << "RC " << GetParam() << " t " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, TuPerTriangleBorne, testing::Values(0.0, 1.0, -0.5, 1.5));

TEST(TuPer, TriangleWithoutRiseIsTheFallingSawtooth) {
  TuPer u;
  u.RC = 0.0L;
  for (double f : {0.1, 0.3, 0.77, 1.0, 1.5}) {
    EXPECT_NEAR(u.uScie(f * 0.002), u.uScieMBr(f * 0.002), 1e-12) << f;
  }
}

TEST(TuPer, TriangleWithoutFallTopsAtTheHalfPeriod) {
  TuPer u;
  u.RC = 1.0L;
  EXPECT_NEAR(u.uScie(0.5 * 0.002), 2.0, 1e-12);
  EXPECT_NEAR(u.uScie(0.25 * 0.002), 1.0, 1e-12);
}

struct CasHarmoniques {
  int demande;
  int obtenu;
};

void PrintTo(const CasHarmoniques& c, std::ostream* os) {
  testing_support::PrintFields(os, "demande", c.demande, "obtenu", c.obtenu);
}

class TuPerHarmoniques : public testing::TestWithParam<CasHarmoniques> {};

TEST_P(TuPerHarmoniques, CountIsBroughtIntoTwoToFifty) {
  TuPer u;
  u.setNbHarmoniques(GetParam().demande);
  EXPECT_EQ(u.nbH, GetParam().obtenu);
  EXPECT_EQ(u.A.size(), static_cast<std::size_t>(GetParam().obtenu));
  EXPECT_EQ(u.phiH.size(), static_cast<std::size_t>(GetParam().obtenu));
}

INSTANTIATE_TEST_SUITE_P(Counts, TuPerHarmoniques,
                         testing::Values(CasHarmoniques{1, 2}, CasHarmoniques{80, 50},
                                         CasHarmoniques{0, 2}, CasHarmoniques{-3, 2},
                                         CasHarmoniques{51, 50}, CasHarmoniques{7, 7},
                                         CasHarmoniques{50, 50}));

TEST(TuPer, GrowingTheHarmonicsKeepsTheirEntries) {
  TuPer u;
  u.setNbHarmoniques(3);
  u.A[1] = 0.5f;
  u.phiH[1] = 0.3f;
  u.setNbHarmoniques(5);
  ASSERT_EQ(u.A.size(), 5u);
  EXPECT_EQ(u.A[0], 1.0f);
  EXPECT_EQ(u.A[1], 0.5f);
  EXPECT_EQ(u.phiH[1], 0.3f);
  EXPECT_EQ(u.A[3], 0.0f);
  EXPECT_EQ(u.phiH[4], 0.0f);
}

TEST(TuPer, ExtremesOfAPureFundamental) {
  TuPer u;
  u.detMaxMin(0.002f, 1000);
  EXPECT_FLOAT_EQ(u.maxA, 1.0f);
  EXPECT_NEAR(u.MinA, -1.0f, 1e-5f);
  EXPECT_GT(u.MinA, -1.0f - 1e-6f);
  // A table of four periods has the same extremes over its first period.
  TuPer v;
  v.detMaxMin(0.008f, 4000);
  EXPECT_FLOAT_EQ(v.maxA, 1.0f);
  EXPECT_NEAR(v.MinA, -1.0f, 1e-5f);
}

TEST(TuPer, ExtremesAreAccumulatedInSinglePrecision) {
  // Fifty harmonics: the fundamental at 1 and 49 harmonics at 1e-8. Each small term vanishes
  // against 1 in a single-precision sum, while their total (4.9e-7, about four steps of a
  // single near 1) would survive a double-precision sum.
  TuPer u;
  u.setNbHarmoniques(50);
  for (std::size_t i = 1; i < 50; ++i) u.A[i] = 1e-8f;
  u.detMaxMin(0.002f, 1000);
  EXPECT_EQ(u.maxA, 1.0f);
}

TEST(TuPer, ExtremesOfTwoHarmonicsScaleTheComposedShapeToItsAmplitude) {
  TuPer u;
  u.forme = TuPer::kComposee;
  u.CC = 0.25L;
  u.A[1] = 0.5f;
  u.detMaxMin(0.002f, 1000);
  EXPECT_FLOAT_EQ(u.maxA, 1.5f);  // both cosines at 1 at t = 0
  EXPECT_NEAR(u.uComposee(0.0), 2.0 + 0.25, 1e-6);
  // At half a period: cos(π) + 0.5 cos(2π) = -0.5.
  EXPECT_NEAR(u.uComposee(0.001), 2.0 * (-0.5 / 1.5) + 0.25, 1e-6);
}

TEST(TuPer, ComposedShapeWithoutHarmonicsIsItsOffset) {
  TuPer u;
  u.forme = TuPer::kComposee;
  u.CC = 0.75L;
  u.A[0] = 0.0f;
  u.detMaxMin(0.002f, 1000);
  EXPECT_EQ(u.maxA, 0.0f);
  for (double t : {0.0, 0.0003, 0.001, 0.0017}) {
    const double v = u.uComposee(t);
    EXPECT_FALSE(std::isnan(v)) << t;
    EXPECT_DOUBLE_EQ(v, 0.75) << t;
  }
}

TEST(TuPer, ComposedShapeBeforeAnyExtremesSearchIsItsOffset) {
  TuPer u;  // maxA still 0
  u.CC = -1.0L;
  EXPECT_DOUBLE_EQ(u.uComposee(0.0), -1.0);
}

TEST(TuPer, ComposedShapeReadsOnlyTheHarmonicsThatExist) {
  TuPer u;
  u.A[1] = 0.5f;
  u.detMaxMin(0.002f, 1000);
  const double reference = u.uComposee(0.0003);
  u.nbH = 60;  // edited directly, beyond the arrays
  EXPECT_DOUBLE_EQ(u.uComposee(0.0003), reference);
  u.detMaxMin(0.002f, 1000);
  EXPECT_FLOAT_EQ(u.maxA, 1.5f);
  u.nbH = 0;
  u.detMaxMin(0.002f, 1000);
  EXPECT_EQ(u.maxA, 0.0f);
}

TEST(TuPer, ExtremesSearchWithoutATableDoesNotDivideByZero) {
  TuPer u;
  u.detMaxMin(0.0f, 1000);
  EXPECT_TRUE(std::isfinite(u.maxA));
  EXPECT_TRUE(std::isfinite(u.MinA));
  u.detMaxMin(0.002f, 0);
  EXPECT_TRUE(std::isfinite(u.maxA));
}

TEST(TuPer, ExtremesSearchCoversAWholePeriodBeyondAShortTable) {
  // A period of 1 s and a table of 10 samples over 1 ms (a table cut to an acquisition
  // window): the search runs over the whole period at the table's 0.1 ms spacing, so it finds
  // the trough of the cosine at half a period, far beyond the table's ten instants.
  TuPer u;
  u.freq = 1.0L;
  u.per = 1.0L;
  u.detMaxMin(0.001f, 10);
  EXPECT_FLOAT_EQ(u.maxA, 1.0f);
  EXPECT_NEAR(u.MinA, -1.0f, 1e-6f);
}

TEST(TuPer, ComposedShapeInAShortTableKeepsItsTrueSize) {
  // A 1 Hz fundamental shifted by a quarter turn, -sin(2π t), in a table of 1 ms: inside the
  // table the shape stays near 0, and it is not blown up to the table's own small peak.
  TuPer u;
  u.freq = 1.0L;
  u.per = 1.0L;
  u.phiH[0] = static_cast<float>(std::acos(-1.0) / 2.0);
  u.detMaxMin(0.001f, 10);
  EXPECT_NEAR(u.maxA, 1.0f, 1e-6f);
  const double attendu = 2.0 * std::cos(2.0 * std::acos(-1.0) * 0.0009 + u.phiH[0]);
  EXPECT_NEAR(u.uComposee(0.0009), attendu, 1e-5);  // about -0.011 V, not -2 V
}

// A frequency of 0, with the infinite period that goes with it or with a period of 0 written
// directly: every shape stays at its value of the instant 0, and the extremes search ends (it
// would otherwise walk through an endless period).
class TuPerFrequenceNulle : public testing::TestWithParam<long double> {};

TEST_P(TuPerFrequenceNulle, ShapesStayAtTheirStartingValue) {
  TuPer u;
  u.freq = 0.0L;
  u.per = GetParam();
  u.CC = 0.5L;
  u.detMaxMin(0.002f, 1000);
  EXPECT_EQ(u.maxA, 1.0f);
  EXPECT_EQ(u.MinA, 1.0f);
  for (double t : {0.0, 0.0007, 0.002, 3.5}) {
    EXPECT_DOUBLE_EQ(static_cast<double>(u.uSinus(t)), 0.5) << t;
    EXPECT_DOUBLE_EQ(u.uCreneau(t), 2.5) << t;
    EXPECT_DOUBLE_EQ(u.uScie(t), 0.5) << t;
    EXPECT_DOUBLE_EQ(u.uScieMBr(t), 2.5) << t;
    EXPECT_DOUBLE_EQ(u.uScieDBr(t), -1.5) << t;
    EXPECT_DOUBLE_EQ(u.uComposee(t), 2.5) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, TuPerFrequenceNulle,
                         testing::Values(std::numeric_limits<long double>::infinity(), 0.0L));

TEST(TuPer, PeriodIsPutOnTheStepGrid) {
  TuPer u;
  u.ajustePerSurtSkip(3e-4);  // 0.002 / 3e-4 = 6.67 steps -> 7
  EXPECT_NEAR(static_cast<double>(u.per), 2.1e-3, 1e-15);
  EXPECT_NEAR(static_cast<double>(u.freq), 1.0 / 2.1e-3, 1e-9);
}

TEST(TuPer, PeriodShorterThanHalfAStepKeepsOneStep) {
  TuPer u;
  u.per = 5e-8L;
  u.freq = 2e7L;
  u.ajustePerSurtSkip(2e-7);
  EXPECT_NEAR(static_cast<double>(u.per), 2e-7, 1e-20);
  EXPECT_NEAR(static_cast<double>(u.freq), 5e6, 1e-6);
  EXPECT_TRUE(std::isfinite(static_cast<double>(u.freq)));
}

TEST(TuPer, StepThatIsNotPositiveLeavesThePeriod) {
  TuPer u;
  u.ajustePerSurtSkip(0.0);
  EXPECT_EQ(u.freq, 500.0L);
  u.ajustePerSurtSkip(-1e-7);
  EXPECT_EQ(u.freq, 500.0L);
}

// 0.1 and 0.01 as singles, the way the frequency and the multiplier are held.
constexpr double kDixiemeSimple = 0.1f;
constexpr double kCentiemeSimple = 0.01f;

struct CasCoFreq {
  double freqDemandee;
  int forme;
  int nbMultFreq;
  float coFreqC;
  float freqAttendue;
  int idxAttendu;
  double valF200Attendue;
};

void PrintTo(const CasCoFreq& c, std::ostream* os) {
  testing_support::PrintFields(os, "freqDemandee", c.freqDemandee, "forme", c.forme,
                               "nbMultFreq", c.nbMultFreq, "coFreqC", c.coFreqC,
                               "freqAttendue", c.freqAttendue, "idxAttendu", c.idxAttendu,
                               "valF200Attendue", c.valF200Attendue);
}

class TuPerPrepareCoFreq : public testing::TestWithParam<CasCoFreq> {};

TEST_P(TuPerPrepareCoFreq, BoundsTheFrequencyAndChoosesTheMultiplier) {
  const CasCoFreq& c = GetParam();
  TuPer u;
  u.forme = c.forme;
  u.freq = c.freqDemandee;
  u.per = 1.0L / u.freq;
  u.nbMultFreq = c.nbMultFreq;
  u.prepareCoFreq(200000.0f, 2e-7f, c.coFreqC);
  if (c.forme != TuPer::kCreneau) {
    EXPECT_EQ(u.freq, static_cast<long double>(c.freqAttendue));
    EXPECT_EQ(u.per, 1.0L / c.freqAttendue);
  }
  EXPECT_EQ(u.idxCoFreq, c.idxAttendu);
  EXPECT_EQ(u.coFreq,
            static_cast<long double>(TableMultFreq[static_cast<std::size_t>(c.idxAttendu)]));
  EXPECT_NEAR(static_cast<double>(u.valF200), c.valF200Attendue, 1e-9 * c.valF200Attendue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuPerPrepareCoFreq,
    testing::Values(
        // 500 Hz: 500 / 200 = 2.5, so multiplier 10 and position 50.
        CasCoFreq{500.0, TuPer::kSinus, 6, 1.0f, 500.0f, 3, 50.0},
        // Below 0.1 Hz (also 0 and negative): 0.1 Hz, multiplier 0.01.
        CasCoFreq{0.05, TuPer::kSinus, 6, 1.0f, 0.1f, 0, kDixiemeSimple / kCentiemeSimple},
        CasCoFreq{0.0, TuPer::kSinus, 6, 1.0f, 0.1f, 0, kDixiemeSimple / kCentiemeSimple},
        CasCoFreq{-20.0, TuPer::kSinus, 6, 1.0f, 0.1f, 0, kDixiemeSimple / kCentiemeSimple},
        // Above the highest frequency: the highest, with the last multiplier offered.
        CasCoFreq{300000.0, TuPer::kSinus, 6, 1.0f, 200000.0f, 5, 200.0},
        CasCoFreq{300000.0, TuPer::kSinus, 4, 1.0f, 200000.0f, 3, 20000.0},
        // The search stops at the last offered multiplier.
        CasCoFreq{5000.0, TuPer::kSinus, 3, 1.0f, 5000.0f, 2, 5000.0},
        // Exactly 200 times a multiplier (200 Hz, x = 1): the next multiplier, position 20.
        CasCoFreq{200.0, TuPer::kSinus, 6, 1.0f, 200.0f, 3, 20.0},
        // A unit coefficient of 2 halves the position.
        CasCoFreq{500.0, TuPer::kSinus, 6, 2.0f, 500.0f, 3, 25.0},
        // Multipliers not offered yet (0): never outside the table.
        CasCoFreq{300000.0, TuPer::kSinus, 0, 1.0f, 200000.0f, 0, 200000.0 / kCentiemeSimple},
        CasCoFreq{500.0, TuPer::kSinus, 0, 1.0f, 500.0f, 0, 500.0 / kCentiemeSimple},
        // A coefficient of 0 counts as 1 (no division by zero).
        CasCoFreq{500.0, TuPer::kSinus, 6, 0.0f, 500.0f, 3, 50.0},
        // A square: the position comes from the frequency before the step adjustment.
        CasCoFreq{300.0, TuPer::kCreneau, 6, 1.0f, 300.0f, 3, 30.0}));

TEST(TuPer, SquarePeriodBecomesAWholeNumberOfSteps) {
  TuPer u;
  u.forme = TuPer::kCreneau;
  u.freq = 300.0L;
  u.nbMultFreq = 6;
  u.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  const long double pas = u.per / static_cast<long double>(2e-7f);
  EXPECT_NEAR(static_cast<double>(pas), 16667.0, 1e-6);  // 1/300 s = 16666.67 steps
  EXPECT_NEAR(static_cast<double>(u.freq * u.per), 1.0, 1e-15);
}

}  // namespace
