#include "scope/measures/period_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "scope/measures/harmonic.h"
#include "scope/measures/period_crossings.h"
#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
using signaux::Signal;

struct CasPeriode {
  std::string nom;
  Signal signal;
  std::int64_t nbPts = 1000;
  double tolerance = 0.002;  // relative, on the period
};

// A frame of a known signal with the channel's settings: 1 V per division, 10 µs per sample.
TResultatPeriode Cherche(const Signal& s, std::int64_t nbPts, double dt = 1e-5, double sens = 1.0,
                         std::int64_t nbPtsMax = 50001) {
  const std::vector<float> y = signaux::Echantillons(s, nbPts);
  TDonneesPeriode d;
  d.y = y;
  d.nbPts = nbPts;
  d.nbPtsMax = nbPtsMax;
  d.sensibilite = sens;
  d.dt = dt;
  d.max = *std::max_element(y.begin(), y.begin() + nbPts);
  d.min = *std::min_element(y.begin(), y.begin() + nbPts);
  return RecherchePeriode(d);
}

void PrintTo(const CasPeriode& c, std::ostream* os) { *os << c.nom; }

class PeriodeSignal : public ::testing::TestWithParam<CasPeriode> {};

// The period of known signals of 4 divisions peak to peak, whole and fractional numbers of
// samples per period, whole and partial numbers of periods per frame, several phases: within
// the stated relative tolerance (0.2 % unless the case says otherwise), at least one whole
// period counted, and the whole periods fit in the frame.
TEST_P(PeriodeSignal, FoundWithinTolerance) {
  const CasPeriode& c = GetParam();
  const TResultatPeriode r = Cherche(c.signal, c.nbPts);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, c.signal.periode, c.tolerance * c.signal.periode);
  EXPECT_GE(r.nbPerEntieres, 1);
  EXPECT_LE(r.nbPerEntieres * r.perP, static_cast<double>(c.nbPts));
}

Signal S(Forme f, double periode, double phase, double decalage = 0.0) {
  return {f, 2.0, decalage, periode, phase};
}

INSTANTIATE_TEST_SUITE_P(
    Sinus, PeriodeSignal,
    ::testing::Values(CasPeriode{"Whole", S(Forme::Sinus, 100.0, 0.0)},
                      CasPeriode{"Fractional", S(Forme::Sinus, 123.456, 0.0)},
                      CasPeriode{"PhaseOne", S(Forme::Sinus, 123.456, 1.0)},
                      CasPeriode{"PhaseFour", S(Forme::Sinus, 77.7, 4.0)},
                      CasPeriode{"PartialPeriods", S(Forme::Sinus, 180.0, 2.0), 1000},  // 5.6
                      CasPeriode{"TwoAndHalfPeriods", S(Forme::Sinus, 400.0, 0.0), 1000},
                      CasPeriode{"Offset", S(Forme::Sinus, 90.0, 0.2, 1.5)},
                      CasPeriode{"NegativeOffset", S(Forme::Sinus, 90.0, 0.2, -3.0)},
                      CasPeriode{"LongFrame", S(Forme::Sinus, 333.3, 0.9), 10000}),
    [](const ::testing::TestParamInfo<CasPeriode>& info) { return info.param.nom; });

// A square wave's crossings fall on whole samples: its period is known to one sample.
INSTANTIATE_TEST_SUITE_P(
    Carre, PeriodeSignal,
    ::testing::Values(CasPeriode{"Whole", S(Forme::Carre, 100.0, 0.3)},
                      CasPeriode{"Fractional", S(Forme::Carre, 123.456, 1.0), 1000, 1.0 / 123.456},
                      CasPeriode{"Offset", S(Forme::Carre, 250.0, 4.0, 2.0)}),
    [](const ::testing::TestParamInfo<CasPeriode>& info) { return info.param.nom; });

// Triangles and sawtooths: a trough sampled just outside the 1 % band of the frame's minimum
// made a multiple of the period pass; the smallest fraction that passes is the period.
INSTANTIATE_TEST_SUITE_P(
    Triangle, PeriodeSignal,
    ::testing::Values(CasPeriode{"P100", S(Forme::Triangle, 100.0, 0.0)},
                      CasPeriode{"P100_3", S(Forme::Triangle, 100.3, 0.0)},
                      CasPeriode{"P100_3Phase", S(Forme::Triangle, 100.3, 2.2)},
                      CasPeriode{"P77_7", S(Forme::Triangle, 77.7, 1.0)},
                      CasPeriode{"P51_5", S(Forme::Triangle, 51.5, 4.0)},
                      CasPeriode{"P201_7", S(Forme::Triangle, 201.7, 5.5)},
                      CasPeriode{"P33_3", S(Forme::Triangle, 33.3, 0.7)},
                      // About seven samples a period: seven periods (51.1 samples) repeat almost
                      // on whole samples and pass the correlation too; the period is 7.3.
                      CasPeriode{"P7_3", S(Forme::Triangle, 7.3, 1.3), 3000}),
    [](const ::testing::TestParamInfo<CasPeriode>& info) { return info.param.nom; });

INSTANTIATE_TEST_SUITE_P(DentDeScie, PeriodeSignal,
                         ::testing::Values(CasPeriode{"P100", S(Forme::DentDeScie, 100.0, 0.1)},
                                           CasPeriode{"P100_3", S(Forme::DentDeScie, 100.3, 1.0)},
                                           CasPeriode{"P77_7", S(Forme::DentDeScie, 77.7, 3.0)},
                                           CasPeriode{"P51_5", S(Forme::DentDeScie, 51.5, 5.0)},
                                           CasPeriode{"P201_7", S(Forme::DentDeScie, 201.7, 2.0)}),
                         [](const ::testing::TestParamInfo<CasPeriode>& info) {
                           return info.param.nom;
                         });

// Triangles over many frequencies and phases never read twice (or three times) their period.
TEST(PeriodeTriangle, NeverAMultipleOfThePeriod) {
  for (Forme f : {Forme::Triangle, Forme::DentDeScie}) {
    for (double periode = 40.3; periode < 250.0; periode *= 1.37) {
      for (double phase = 0.0; phase < 6.2; phase += 0.9) {
        const TResultatPeriode r = Cherche(S(f, periode, phase), 1500);
        ASSERT_TRUE(r.trouvee()) << periode << " " << phase;
        EXPECT_NEAR(r.perP, periode, 0.005 * periode) << periode << " " << phase;
      }
    }
  }
}

// About 8.4 samples per period: the refinement's estimate falls below 10 samples. The crossing
// period stays (within 1 %) and the whole periods that fit are counted, never none.
TEST(PeriodeCourte, FewSamplesPerPeriodKeepTheCrossingPeriod) {
  for (double periode : {8.4, 8.0, 9.3}) {
    for (double phase : {0.0, 1.3}) {
      const TResultatPeriode r = Cherche(S(Forme::Sinus, periode, phase), 5000);
      ASSERT_TRUE(r.trouvee()) << periode << " code " << r.code;
      EXPECT_NEAR(r.perP, periode, 0.01 * periode);
      EXPECT_GE(r.nbPerEntieres, 1);
      EXPECT_LE(r.nbPerEntieres * r.perP, 5000.0);
    }
  }
}

// Below 10 samples per period the period is the time between the first and the last rising
// crossing over the whole periods between them: the frequency reads within 0.05 % of the
// sampled sine's over at least 100 periods, with and without offset and noise, at any phase.
// (A 119.05 kHz sine at 1 MHz, 8.4 samples per period, read 0.55 % high from its first
// crossings.)
struct CasPeriodeCourte {
  double echantillonsParPeriode;
  double decalage;
  bool bruit;
  double phase;
};

void PrintTo(const CasPeriodeCourte& c, std::ostream* os) {
  *os << c.echantillonsParPeriode << " samples per period, offset " << c.decalage
      << (c.bruit ? ", noise" : "") << ", phase " << c.phase;
}

class PeriodeCourteCroisements : public ::testing::TestWithParam<CasPeriodeCourte> {};

TEST_P(PeriodeCourteCroisements, FrequencyWithinFiveHundredthsOfAPercent) {
  const CasPeriodeCourte& c = GetParam();
  constexpr double kDt = 1e-6;
  constexpr std::int64_t kNbPts = 2000;
  std::vector<float> y =
      signaux::Echantillons({Forme::Sinus, 2.0, c.decalage, c.echantillonsParPeriode, c.phase}, kNbPts);
  if (c.bruit) signaux::AjouteBruit(y, 0.02, kNbPts);
  TDonneesPeriode d{y,
                    kNbPts,
                    50001,
                    1.0,
                    kDt,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  const double frequence = 1.0 / (r.perP * kDt);
  const double analytique = 1.0 / (c.echantillonsParPeriode * kDt);
  EXPECT_NEAR(frequence, analytique, 0.0005 * analytique);
  EXPECT_GE(r.nbPerEntieres, 100);
  EXPECT_LE(r.nbPerEntieres * r.perP, static_cast<double>(kNbPts));
}

std::vector<CasPeriodeCourte> CasPeriodesCourtes() {
  std::vector<CasPeriodeCourte> cas;
  for (double parPeriode : {4.5, 6.0, 8.4, 9.9})
    for (double decalage : {0.0, 1.5})
      for (bool bruit : {false, true})
        for (double phase : {0.0, 1.3, 2.9, 4.4}) cas.push_back({parPeriode, decalage, bruit, phase});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Sinus, PeriodeCourteCroisements, ::testing::ValuesIn(CasPeriodesCourtes()));

// A sine a little above 10 samples per period in noise: the search accepted 11 periods as one
// after missing crossings; the crossings give the period it is a multiple of.
TEST(PeriodeMultiple, AWholeMultipleInTheNoiseGivesWayToTheCrossingsPeriod) {
  constexpr double kPeriode = 10.071;
  std::vector<float> y = signaux::Echantillons(S(Forme::Sinus, kPeriode, 0.0), 2000);
  signaux::AjouteBruit(y, 0.02, 2000, 1014);
  TDonneesPeriode d{y,
                    2000,
                    50001,
                    1.0,
                    1e-6,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << r.code;
  EXPECT_NEAR(r.perP, kPeriode, 0.0005 * kPeriode);
}

// When the unit's point count cuts the frame so that the first accepted candidate already
// reaches the end of the points used, no refinement counts the periods: the whole periods that
// fit are counted (here 2 of 100 samples in 203 points), never -2.
TEST(PeriodeSansRaffinement, CountsTheWholePeriodsThatFit) {
  // A 0 / 2 V square wave rising between samples 0 and 1.
  const TResultatPeriode r =
      Cherche({Forme::Carre, 1.0, 1.0, 100.0, -2.0 * std::numbers::pi / 100.0 * 0.5}, 1000, 1e-5,
              0.25, 203);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_EQ(r.nbPtsUt, 203);
  EXPECT_NEAR(r.perP, 100.0, 0.01);
  EXPECT_EQ(r.nbPerEntieres, 2);
}

// The failures of the search, by step.
TEST(PeriodeEchecs, ConstantLongFirstLevelAndNoExtremes) {
  // A constant never leaves its starting level.
  EXPECT_EQ(Cherche(S(Forme::Sinus, 100.0, 0.0, 1.0), 1000).code, 0);
  {
    std::vector<float> y(1000, 1.5f);
    TDonneesPeriode d{y, 1000, 50001, 1.0, 1e-5, 1.5, 1.5};
    EXPECT_EQ(RecherchePeriode(d).code, 1);
  }
  // A square wave that stays at its first level for more than half the frame.
  EXPECT_EQ(Cherche(S(Forme::Carre, 1400.0, 0.0), 1000).code, 1);
  // A slow sine that does not reach both extremes within the first half of the frame.
  EXPECT_EQ(Cherche(S(Forme::Sinus, 1500.0, 0.0), 1000).code, 2);
  // Noise alone: no period.
  std::vector<float> bruit(1001, 0.0f);
  signaux::AjouteBruit(bruit, 1.0, 1000);
  TDonneesPeriode d{bruit,
                    1000,
                    50001,
                    1.0,
                    1e-5,
                    *std::max_element(bruit.begin(), bruit.end() - 1),
                    *std::min_element(bruit.begin(), bruit.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  EXPECT_FALSE(r.trouvee());
  EXPECT_EQ(r.perP, 0.0);
  EXPECT_EQ(r.nbPerEntieres, 0);
}

// Slow time bases: the tolerance sens/100 × dt/1e-5 reaches a tenth of a division at 1e-4 s, so
// leaving the starting level by 100 tolerances means 10 divisions, more than the screen shows:
// every signal would fail. The tolerance is kept at most a 400th of the signal's range.
TEST(PeriodeBaseLente, SlowSampleIntervalsStillFindThePeriod) {
  for (double dt : {1e-4, 1e-3, 1e-2, 0.1}) {
    const double brute = 1.0 / 100.0 * dt / 1e-5;
    EXPECT_GE(100.0 * brute, 10.0);  // the uncapped tolerance: 10 divisions and more
    EXPECT_DOUBLE_EQ(ToleranceNiveau(1.0, dt, 2.0, -2.0), 0.01);
    for (Forme f : {Forme::Sinus, Forme::Carre, Forme::Triangle}) {
      // No sample of the frame lies 100 uncapped tolerances from the first one.
      const auto y = signaux::Echantillons(S(f, 200.0, 0.4), 1000);
      double ecartMax = 0.0;
      for (std::size_t j = 0; j < 1000; ++j) ecartMax = std::max(ecartMax, static_cast<double>(std::fabs(y[j] - y[0])));
      EXPECT_LT(ecartMax, 100.0 * brute);
      const TResultatPeriode r = Cherche(S(f, 200.0, 0.4), 1000, dt);
      ASSERT_TRUE(r.trouvee()) << dt << " code " << r.code;
      EXPECT_NEAR(r.perP, 200.0, 0.002 * 200.0);
    }
  }
  // Where the formula stays below the cap, it is used as it is.
  EXPECT_DOUBLE_EQ(ToleranceNiveau(1.0, 1e-6, 2.0, -2.0), 0.001);
  EXPECT_DOUBLE_EQ(ToleranceNiveau(1.0, 1e-5, 2.0, -2.0), 0.01);
  // A flat signal keeps it (it must never leave its starting level).
  EXPECT_DOUBLE_EQ(ToleranceNiveau(1.0, 1e-4, 1.0, 1.0), 0.1);
}

// With noise on a sine (1 % of its amplitude): still its period.
TEST(PeriodeBruit, SineWithNoise) {
  std::vector<float> y = signaux::Echantillons(S(Forme::Sinus, 150.0, 0.5), 2000);
  signaux::AjouteBruit(y, 0.02, 2000);
  TDonneesPeriode d{y,
                    2000,
                    50001,
                    1.0,
                    1e-5,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << r.code;
  EXPECT_NEAR(r.perP, 150.0, 0.005 * 150.0);
}

}  // namespace

namespace {

// About seven samples a period of a fundamental under a second harmonic three times as large:
// the middle of the range is crossed upwards twice a period, unevenly, so the crossings give no
// period; the search accepts seven periods first (they repeat almost on whole samples), and only
// the reduction by 7 brings them back to one.
struct CasHarmonique {
  double periode;
  double dephasage;  // of the harmonic, radians
  double phase;      // of the fundamental at sample 0, radians
};

void PrintTo(const CasHarmonique& c, std::ostream* os) {
  *os << c.periode << " samples, harmonic at " << c.dephasage << " rad, phase " << c.phase;
}

class PeriodeSeptPeriodes : public ::testing::TestWithParam<CasHarmonique> {};

TEST_P(PeriodeSeptPeriodes, SevenPeriodsAreReducedToOneWhenTheCrossingsGiveNone) {
  const CasHarmonique& c = GetParam();
  constexpr std::int64_t kNbPts = 3000;
  std::vector<float> y(kNbPts + 1);
  for (std::int64_t j = 0; j < kNbPts; ++j) {
    const double theta = 2.0 * std::numbers::pi * static_cast<double>(j) / c.periode + c.phase;
    y[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(theta) + 3.0 * std::sin(2.0 * theta + c.dephasage));
  }
  y[kNbPts] = y[kNbPts - 1];
  const double max = *std::max_element(y.begin(), y.end() - 1);
  const double min = *std::min_element(y.begin(), y.end() - 1);
  ASSERT_FALSE(PeriodeParCroisements(y, kNbPts, max, min).has_value()) << "the crossings must give no period";
  TDonneesPeriode d{y, kNbPts, 50001, 1.0, 1e-5, max, min};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, c.periode, 0.005 * c.periode);
}

INSTANTIATE_TEST_SUITE_P(Harmonique, PeriodeSeptPeriodes,
                         ::testing::Values(CasHarmonique{6.85, 0.0, 1.3}, CasHarmonique{6.85, 2.4, 0.0},
                                           CasHarmonique{6.85, 2.8, 2.9}));

}  // namespace

namespace {

// A whole number of periods in the frame, as a round time base shows a round frequency: every
// one read within 0.1 %, from 2 to 50 periods, at frames of 2,000 and 8,000 samples (at 1 V a
// division and 10 µs a sample the level tolerance is a 400th of the range: the steps of a sine
// of more than 1,257 samples a period all stay below it), at phases that start the frame
// half-way up a slope (the level a quarter of the range away is then the top, which the sine
// only touches) and elsewhere, with and without a converter's steps and dither of a code.
struct CasPeriodesEntieres {
  std::int64_t nbPts;
  int periodes;
  double phase;
  bool bruit;
};

void PrintTo(const CasPeriodesEntieres& c, std::ostream* os) {
  *os << c.periodes << " periods in " << c.nbPts << " samples, phase " << c.phase << (c.bruit ? ", steps and dither" : "");
}

class PeriodesEntieres : public ::testing::TestWithParam<CasPeriodesEntieres> {};

TEST_P(PeriodesEntieres, ReadWithinATenthOfAPercent) {
  const CasPeriodesEntieres& c = GetParam();
  // The frame spans its samples' n - 1 intervals: the periods fill them exactly.
  const double periode = static_cast<double>(c.nbPts - 1) / c.periodes;
  std::vector<float> y = signaux::Echantillons(S(Forme::Sinus, periode, c.phase), c.nbPts);
  if (c.bruit) {
    // Codes of 20 V / 4096 with a dither of up to a code.
    constexpr double kCode = 20.0 / 4096.0;
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> tramage(-0.5, 0.5);
    for (std::int64_t j = 0; j < c.nbPts; ++j) {
      float& v = y[static_cast<std::size_t>(j)];
      v = static_cast<float>(kCode * std::round(v / kCode + tramage(gen) + tramage(gen)));
    }
  }
  TDonneesPeriode d{y,
                    c.nbPts,
                    50001,
                    1.0,
                    1e-5,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, periode, 0.001 * periode);
  EXPECT_GE(r.nbPerEntieres, 1);
  EXPECT_LE(r.nbPerEntieres * r.perP, static_cast<double>(c.nbPts));
}

std::vector<CasPeriodesEntieres> CasPeriodesEntieresTous() {
  std::vector<CasPeriodesEntieres> cas;
  // sin(0.5236) = 0.5: the frame starts half-way up a rising slope.
  for (std::int64_t nbPts : {2000, 8000})
    for (int periodes : {2, 3, 5, 10, 20, 50})
      for (double phase : {0.0, 0.5236, 2.6180, 4.0})
        for (bool bruit : {false, true}) cas.push_back({nbPts, periodes, phase, bruit});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Sinus, PeriodesEntieres, ::testing::ValuesIn(CasPeriodesEntieresTous()));

}  // namespace

namespace {

// Clean sines against their analytic values, at 20 to 40 whole periods of 75 to 220 samples:
// the period, the whole periods of the mean, RMS and phase, and the phase of the first harmonic
// over three periods (the sine 2·sin(2πj/P + φ) is 2·cos(2πj/P + φ - π/2)). Where the search
// from the first crossing, as the measurements have always counted, finds the period, its
// period and count are the channel's: the crossing where its refinement ends placed on the line
// through two samples reads the period within 20 parts per million (exactly on whole periods),
// and its whole periods are those that follow its level, less the two that its last comparisons
// reach past (the count that stored files hold; all that the frame holds read two more). Where
// it misreads (its level next to an extreme the sine only touches, a thousandth off, at phases
// near 0.5 and 3.6 here) or gives up (a frame of two periods), the other searches read within
// 100 parts per million (1,000 on two periods) and count the whole periods the frame holds from
// its first sample (n of them span n·P - 1 samples after it, within the last index).
struct CasSinusExact {
  double periode;
  std::int64_t nbPts;
  double phase;
  double tolerance;  // relative, on the period
  bool premiereRecherche;  // found by the search from the first crossing
};

void PrintTo(const CasSinusExact& c, std::ostream* os) {
  *os << c.periode << " samples in " << c.nbPts << ", phase " << c.phase << ", tolerance "
      << c.tolerance * 1e6 << " ppm"
      << (c.premiereRecherche ? ", from the first crossing" : ", the other search");
}

class SinusExact : public ::testing::TestWithParam<CasSinusExact> {};

TEST_P(SinusExact, PeriodWholePeriodsAndPhaseAgainstTheirAnalyticValues) {
  const CasSinusExact& c = GetParam();
  constexpr double kDt = 1e-5;
  const std::vector<float> y = signaux::Echantillons(S(Forme::Sinus, c.periode, c.phase), c.nbPts);
  TDonneesPeriode d{y,
                    c.nbPts,
                    50001,
                    1.0,
                    kDt,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, c.periode, c.tolerance * c.periode)
      << (r.perP - c.periode) / c.periode * 1e6 << " ppm";
  EXPECT_EQ(r.nbPerEntieres,
            c.premiereRecherche
                ? signaux::PeriodesApresLeNiveau(y, c.nbPts, c.periode, 1.0, kDt)
                : static_cast<int>(std::floor(static_cast<double>(c.nbPts) / c.periode)));
  const THarmonique h = CalculeHarmonique(
      y, {r.perP, r.perP * kDt, r.nbPerEntieres}, kDt, 1, 3);
  ASSERT_TRUE(h.calculee);
  const double deuxPi = 2.0 * std::numbers::pi;
  const double attendue = std::fmod(c.phase - std::numbers::pi / 2.0 + 2.0 * deuxPi, deuxPi);
  // Over three periods a period off by a share x turns the phase by up to 3·2π·x.
  EXPECT_NEAR(std::remainder(h.phi - attendue, deuxPi), 0.0, 1e-4 + 3.0 * deuxPi * c.tolerance);
  EXPECT_NEAR(h.a, 2.0, 2e-4 + 20.0 * c.tolerance);
}

std::vector<CasSinusExact> CasSinusExacts() {
  constexpr double kPpm = 1e-6;
  std::vector<CasSinusExact> cas = {
      // Frames that end anywhere in a period: the line between two samples reads 2 to 16 ppm.
      {81.900, 2166, 0.19, 20 * kPpm, true},
      {83.060, 2404, 0.11, 20 * kPpm, true},
      {77.969, 1593, 1.61, 20 * kPpm, true},
      {78.938, 2089, 1.32, 20 * kPpm, true},
      {78.981, 2180, 5.20, 20 * kPpm, true},
      {100.100, 2003, 0.46, 20 * kPpm, true},
      // A 7.91 kHz tone at 1 MHz.
      {126.4138, 3000, 3.75, 1 * kPpm, true},
      {219.700, 6000, 2.40, 1 * kPpm, true},
      // The level next to the top the sine only touches: read within 20 ppm there, or a
      // thousandth off (the other searches' then).
      {158.435, 5098, 0.41, 20 * kPpm, true},
      {90.522, 2083, 3.61, 20 * kPpm, true},
      {123.250, 3452, 3.57, 20 * kPpm, true},
      {93.348, 2148, 0.51, 100 * kPpm, false},
      {137.067, 4113, 0.51, 100 * kPpm, false},
      {208.775, 8352, 3.65, 100 * kPpm, false},
  };
  // Frames of exactly 20 to 40 periods (the samples' n - 1 intervals filled), and two periods.
  for (int periodes : {20, 27, 33, 40})
    for (double parPeriode : {75.0, 113.0, 161.0, 220.0})
      for (double phase : {0.0, 2.29, 4.4}) {
        const std::int64_t n = static_cast<std::int64_t>(periodes * parPeriode) + 1;
        cas.push_back({parPeriode, n, phase, 1 * kPpm, true});
      }
  for (double parPeriode : {95.5, 180.0})
    for (double phase : {0.0, 2.29, 4.4})
      cas.push_back(
          {parPeriode, static_cast<std::int64_t>(2 * parPeriode) + 1, phase, 1000 * kPpm, false});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Sinus, SinusExact, ::testing::ValuesIn(CasSinusExacts()));

// A frame of 1,000 samples holds 1.4 to 1.8 periods of 560 to 700 samples. The candidate is
// compared with the signal one candidate later over at least half of it, from the frame's first
// sample when the frame ends sooner after the level: the period is read wherever the frame
// starts on the signal when the frame holds one and a half periods, never when it holds less.
struct CasPeriodeEtDemie {
  double periode;
  bool lue;
};

void PrintTo(const CasPeriodeEtDemie& c, std::ostream* os) {
  *os << c.periode << " samples in 1000" << (c.lue ? ", read" : ", not read");
}

class PeriodeEtDemie : public ::testing::TestWithParam<CasPeriodeEtDemie> {};

TEST_P(PeriodeEtDemie, ReadOrNotWhereverTheFrameStarts) {
  const CasPeriodeEtDemie& c = GetParam();
  for (double phase = 0.0; phase < 6.28; phase += 0.7) {
    const TResultatPeriode r = Cherche(S(Forme::Sinus, c.periode, phase), 1000);
    EXPECT_EQ(r.trouvee(), c.lue) << "phase " << phase << ", code " << r.code;
    if (c.lue && r.trouvee()) {
      EXPECT_NEAR(r.perP, c.periode, 0.001 * c.periode) << "phase " << phase;
      EXPECT_EQ(r.nbPerEntieres, 1) << "phase " << phase;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sinus, PeriodeEtDemie,
                         ::testing::Values(CasPeriodeEtDemie{560.0, true},
                                           CasPeriodeEtDemie{600.0, true},
                                           CasPeriodeEtDemie{640.0, true},
                                           CasPeriodeEtDemie{660.0, true},
                                           CasPeriodeEtDemie{680.0, false},
                                           CasPeriodeEtDemie{700.0, false}));

// Noisy signals (fixed noise): squares of 136.504 samples with a noise of 0.15 % of their
// amplitude, whose level sits on a plateau that the noise crosses again and again (read up to
// 1.8 % off from there), within the suite's 0.2 %; sines with 0.5 % noise whose first level lies
// next to the top, where the crossings placed by a line through the samples near the level read
// within 0.01 % (between two samples, up to 0.022 %).
struct CasBruite {
  Forme forme;
  double periode;
  std::int64_t nbPts;
  double phase;
  double bruit;  // standard deviation, volts (amplitude 2 V)
  unsigned graine;
  double tolerance;
};

void PrintTo(const CasBruite& c, std::ostream* os) {
  *os << (c.forme == Forme::Carre ? "square " : "sine ") << c.periode << " samples in " << c.nbPts
      << ", phase " << c.phase << ", noise " << c.bruit << " V, seed " << c.graine;
}

class PeriodeBruitee : public ::testing::TestWithParam<CasBruite> {};

TEST_P(PeriodeBruitee, WithinTolerance) {
  const CasBruite& c = GetParam();
  std::vector<float> y = signaux::Echantillons(S(c.forme, c.periode, c.phase), c.nbPts);
  signaux::AjouteBruit(y, c.bruit, c.nbPts, c.graine);
  TDonneesPeriode d{y,
                    c.nbPts,
                    50001,
                    1.0,
                    1e-5,
                    *std::max_element(y.begin(), y.end() - 1),
                    *std::min_element(y.begin(), y.end() - 1)};
  const TResultatPeriode r = RecherchePeriode(d);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, c.periode, c.tolerance * c.periode)
      << (r.perP - c.periode) / c.periode * 100.0 << " %";
}

std::vector<CasBruite> CasBruites() {
  std::vector<CasBruite> cas;
  for (std::int64_t n : {1000, 2000, 5000})
    for (double phase : {0.0, 2.0, 3.0, 5.0}) cas.push_back({Forme::Carre, 136.504, n, phase, 0.003, 5, 0.002});
  for (unsigned graine : {1u, 2u, 3u}) {
    cas.push_back({Forme::Sinus, 137.3, 3000, 0.3, 0.01, graine, 0.0001});
    cas.push_back({Forme::Sinus, 180.7, 3000, 0.3, 0.01, graine, 0.0001});
    cas.push_back({Forme::Sinus, 180.7, 3000, 0.5, 0.01, graine, 0.0001});
  }
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Bruit, PeriodeBruitee, ::testing::ValuesIn(CasBruites()));

}  // namespace

namespace {

// Noisy squares, sines and triangles of 4 V peak to peak over 1.5 to 3 periods of a frame of
// 1,000 samples (1 V a division, 10 µs a sample: the level tolerance is 10 mV), with Gaussian
// noise up to 20 mV, at five phases and ten seeds: each period read is right within its
// tolerance, or none is read ("P.N.D."). A square's plateau noise crossed the level again and
// again: a candidate of 2 to 4 samples compared over three pairs of noise passed the check, and
// a 200 Hz square read 26 to 48 kHz. From 1.83 periods on, most frames read their period.
// The tolerance: a square's crossings of its middle lie on its edges, known to a sample and a
// half; a sine's and a triangle's move with the noise by σ over their slope at the crossing,
// five times that over the two crossings of a period.
struct CasCourtBruite {
  Forme forme;
  double periodes;  // in the frame
  double bruit;     // standard deviation, volts
};

void PrintTo(const CasCourtBruite& c, std::ostream* os) {
  *os << (c.forme == Forme::Carre ? "square, " : c.forme == Forme::Sinus ? "sine, " : "triangle, ")
      << c.periodes << " periods, noise " << c.bruit << " V";
}

class PeriodeCourteBruitee : public ::testing::TestWithParam<CasCourtBruite> {};

TEST_P(PeriodeCourteBruitee, RightWithinItsToleranceOrNotFound) {
  const CasCourtBruite& c = GetParam();
  constexpr std::int64_t kNbPts = 1000;
  constexpr double kAmplitude = 2.0;
  const double periode = static_cast<double>(kNbPts) / c.periodes;
  // The slope at the middle, volts per sample.
  const double pente = c.forme == Forme::Sinus ? 2.0 * std::numbers::pi * kAmplitude / periode
                                               : 4.0 * kAmplitude / periode;
  const double tolerance = c.forme == Forme::Carre
                               ? 1.5 / periode
                               : std::max(1.5 / periode, 5.0 * std::sqrt(2.0) * c.bruit / pente / periode);
  int lues = 0, trames = 0;
  for (double phase : {0.0, 0.8, 1.9, 3.3, 4.6}) {
    for (unsigned graine = 0; graine < 10; ++graine) {
      std::vector<float> y = signaux::Echantillons({c.forme, kAmplitude, 0.0, periode, phase}, kNbPts);
      signaux::AjouteBruit(y, c.bruit, kNbPts, graine);
      TDonneesPeriode d{y,
                        kNbPts,
                        50001,
                        1.0,
                        1e-5,
                        *std::max_element(y.begin(), y.end() - 1),
                        *std::min_element(y.begin(), y.end() - 1)};
      const TResultatPeriode r = RecherchePeriode(d);
      ++trames;
      if (!r.trouvee()) {
        EXPECT_EQ(r.perP, 0.0);
        EXPECT_EQ(r.nbPerEntieres, 0);
        continue;
      }
      ++lues;
      EXPECT_NEAR(r.perP, periode, tolerance * periode) << "phase " << phase << ", seed " << graine;
      EXPECT_GE(r.nbPerEntieres, 1);
      EXPECT_LE(r.nbPerEntieres * r.perP, static_cast<double>(kNbPts));
    }
  }
  if (c.periodes >= 1.83) EXPECT_GE(lues, trames * 3 / 4);
}

std::vector<CasCourtBruite> CasCourtsBruites() {
  std::vector<CasCourtBruite> cas;
  for (Forme forme : {Forme::Carre, Forme::Sinus, Forme::Triangle})
    for (double periodes : {1.5, 1.83, 2.0, 2.5, 3.0})
      for (double bruit : {0.002, 0.005, 0.01, 0.02}) cas.push_back({forme, periodes, bruit});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Bruit, PeriodeCourteBruitee, ::testing::ValuesIn(CasCourtsBruites()));

// The frame the issue measured: a ±2 V square of 500 samples a period, two periods, noise 10 mV,
// at its hundred seeds: the period within a sample and a half, or none, never a few samples.
TEST(TrameCourteBruitee, TwoPeriodsOfANoisySquareNeverReadAFewSamples) {
  constexpr std::int64_t kNbPts = 1000;
  int lues = 0;
  for (unsigned graine = 0; graine < 100; ++graine) {
    std::vector<float> y = signaux::Echantillons(S(Forme::Carre, 500.0, 0.0), kNbPts);
    signaux::AjouteBruit(y, 0.01, kNbPts, graine);
    TDonneesPeriode d{y,
                      kNbPts,
                      50001,
                      1.0,
                      1e-5,
                      *std::max_element(y.begin(), y.end() - 1),
                      *std::min_element(y.begin(), y.end() - 1)};
    const TResultatPeriode r = RecherchePeriode(d);
    if (!r.trouvee()) continue;
    ++lues;
    EXPECT_NEAR(r.perP, 500.0, 1.5) << "seed " << graine;
  }
  EXPECT_GE(lues, 90);
}

// A three-level signal (2, 0, -2, 0 V a quarter period each) of 1.5 periods with 2 mV noise:
// the search's level lies on a 0 V plateau, whose noise crosses it again and again; a candidate
// three quarters of a period long compared its step from 0 to 2 V with the step from -2 to 0 V
// that follows it, the same shape 2 V lower, and read 499 samples for 667. Right within a
// percent, or not found.
TEST(TrameCourteBruitee, AThreeLevelSignalsStepsDoNotMatchAnotherLevel) {
  constexpr std::int64_t kNbPts = 1000;
  const double periode = kNbPts / 1.5;
  for (int dixiemes = 0; dixiemes < 10; ++dixiemes) {
    for (unsigned graine = 0; graine < 20; ++graine) {
      std::vector<float> y(kNbPts + 1);
      for (std::int64_t j = 0; j < kNbPts; ++j) {
        const double t = std::fmod(static_cast<double>(j) / periode + dixiemes / 10.0, 1.0);
        y[static_cast<std::size_t>(j)] = t < 0.25 ? 2.0f : t < 0.5 ? 0.0f : t < 0.75 ? -2.0f : 0.0f;
      }
      y[kNbPts] = y[kNbPts - 1];
      signaux::AjouteBruit(y, 0.002, kNbPts, graine);
      TDonneesPeriode d{y,
                        kNbPts,
                        50001,
                        1.0,
                        1e-5,
                        *std::max_element(y.begin(), y.end() - 1),
                        *std::min_element(y.begin(), y.end() - 1)};
      const TResultatPeriode r = RecherchePeriode(d);
      if (r.trouvee())
        EXPECT_NEAR(r.perP, periode, 0.01 * periode) << "phase " << dixiemes << "/10 of a period, seed " << graine;
    }
  }
}

// Sawtooths of 12 to 25 samples a period and squares of 4 to 18, clean: the crossings of the
// middle give the period, but read across the falls and edges, at other distances from the
// samples one period later, the windows failed the check: the search's whole multiple stayed
// (12.3 samples read 123, 16.8 read 84, 17.5 read 35, a square of 8.19 read 8, one of 15.44 read
// 30.9). Where the frame starts high on the ramp, the level of the search lies at the foot of
// the ramp, whose crossings come and go with the sampling: the period drifted to one that no
// multiple explains (10.96 samples read 32.4, 15.93 read 33.1), and the crossings' period now
// replaces any period it contradicts. Frames of 1,000 and 3,000 samples, four phases; the
// period within 0.2 %.
struct CasSaut {
  Forme forme;
  double periode;
};

void PrintTo(const CasSaut& c, std::ostream* os) {
  *os << (c.forme == Forme::Carre ? "square of " : "sawtooth of ") << c.periode << " samples";
}

class PeriodeCourteAvecSauts : public ::testing::TestWithParam<CasSaut> {};

TEST_P(PeriodeCourteAvecSauts, ThePeriodNotAWholeMultiple) {
  const CasSaut& c = GetParam();
  for (std::int64_t nbPts : {1000, 3000}) {
    for (double phase : {0.3, 1.0, 2.5, 4.0}) {
      const TResultatPeriode r = Cherche(S(c.forme, c.periode, phase), nbPts);
      ASSERT_TRUE(r.trouvee()) << nbPts << " samples, phase " << phase << ", code " << r.code;
      EXPECT_NEAR(r.perP, c.periode, 0.002 * c.periode) << nbPts << " samples, phase " << phase;
      EXPECT_LE(r.nbPerEntieres * r.perP, static_cast<double>(nbPts));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sauts, PeriodeCourteAvecSauts,
    ::testing::Values(CasSaut{Forme::DentDeScie, 10.96}, CasSaut{Forme::DentDeScie, 12.3},
                      CasSaut{Forme::DentDeScie, 14.7}, CasSaut{Forme::DentDeScie, 15.93},
                      CasSaut{Forme::DentDeScie, 16.8}, CasSaut{Forme::DentDeScie, 17.5},
                      CasSaut{Forme::DentDeScie, 18.89}, CasSaut{Forme::DentDeScie, 21.89},
                      CasSaut{Forme::DentDeScie, 24.1},
                      CasSaut{Forme::Carre, 4.07}, CasSaut{Forme::Carre, 5.11},
                      CasSaut{Forme::Carre, 8.19}, CasSaut{Forme::Carre, 10.22},
                      CasSaut{Forme::Carre, 12.3}, CasSaut{Forme::Carre, 15.44}));

// The whole periods of the mean, RMS and phase where the search from the first crossing finds
// the period: those of its crossings (the periods after its level, less two), on clean squares,
// triangles and sines of 9 to 40 periods; all those the frame holds read two more.
struct CasCompte {
  Forme forme;
  double periode;
  std::int64_t nbPts;
  double phase;
};

void PrintTo(const CasCompte& c, std::ostream* os) {
  *os << (c.forme == Forme::Carre ? "square, " : c.forme == Forme::Sinus ? "sine, " : "triangle, ")
      << c.periode << " samples in " << c.nbPts << ", phase " << c.phase;
}

class PeriodesDesCroisements : public ::testing::TestWithParam<CasCompte> {};

TEST_P(PeriodesDesCroisements, CountedFromTheSearchsCrossings) {
  const CasCompte& c = GetParam();
  const std::vector<float> y = signaux::Echantillons(S(c.forme, c.periode, c.phase), c.nbPts);
  const TResultatPeriode r = Cherche(S(c.forme, c.periode, c.phase), c.nbPts);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_NEAR(r.perP, c.periode, 0.002 * c.periode);
  EXPECT_EQ(r.nbPerEntieres, signaux::PeriodesApresLeNiveau(y, c.nbPts, c.periode, 1.0, 1e-5));
}

// Phases where that search finds the period: its level away from an extreme that a sine or a
// triangle only touches, and its first candidate not missed (it then takes a whole multiple,
// which the other search reduces, and counts what fits).
INSTANTIATE_TEST_SUITE_P(
    Propres, PeriodesDesCroisements,
    ::testing::Values(CasCompte{Forme::Carre, 111.3, 1000, 0.3}, CasCompte{Forme::Carre, 97.0, 2000, 1.0},
                      CasCompte{Forme::Carre, 75.4, 3000, 4.0}, CasCompte{Forme::Triangle, 111.3, 1000, 1.0},
                      CasCompte{Forme::Triangle, 97.0, 2000, 0.3}, CasCompte{Forme::Triangle, 75.4, 3000, 0.3},
                      CasCompte{Forme::Sinus, 111.3, 1000, 2.0}, CasCompte{Forme::Sinus, 97.0, 2000, 4.0},
                      CasCompte{Forme::Sinus, 75.4, 3000, 1.0}));

// The whole periods and the period of clean sines, triangles and pairs of sines of 3 to 40
// periods, at several sensitivities: those of the search from the first crossing as the
// measurements have always counted, worked out step by step apart from the program by
// first_crossing_counts.py (beside this file, which prints these rows). Its level, its
// candidate and the crossing where each comparison of its refinement ends decide them; where
// the program's own searches read the period (a level next to an extreme, a cap on the level's
// tolerance, a crossing placed on a parabola, all the periods the frame holds), two or three
// whole periods more were counted and the period read up to 4 parts in 100,000 apart.
struct CasPremierCroisement {
  Forme forme;
  double periode;
  std::int64_t nbPts;
  double phase;
  double amplitude;
  double sensibilite;
  int nbPerEntieres;  // worked out by first_crossing_counts.py
  double perP;        // the same
};

void PrintTo(const CasPremierCroisement& c, std::ostream* os) {
  *os << (c.forme == Forme::Sinus ? "sine, " : c.forme == Forme::Triangle ? "triangle, " : "pair of sines, ")
      << c.periode << " samples in " << c.nbPts << ", phase " << c.phase << ", " << c.amplitude << " V at "
      << c.sensibilite << " V/div";
}

// (The first two rows: a cosine at 2.794 rad, 11.873 periods in the frame.)
class PeriodesDuPremierCroisement : public ::testing::TestWithParam<CasPremierCroisement> {};

TEST_P(PeriodesDuPremierCroisement, AsWorkedOutStepByStep) {
  const CasPremierCroisement& c = GetParam();
  const TResultatPeriode r =
      Cherche({c.forme, c.amplitude, 0.0, c.periode, c.phase}, c.nbPts, 1e-5, c.sensibilite);
  ASSERT_TRUE(r.trouvee()) << "code " << r.code;
  EXPECT_EQ(r.nbPerEntieres, c.nbPerEntieres);
  EXPECT_NEAR(r.perP, c.perP, 1e-7 * c.perP) << (r.perP - c.perP) / c.perP * 1e6 << " ppm";
}

INSTANTIATE_TEST_SUITE_P(
    Propres, PeriodesDuPremierCroisement,
    ::testing::Values(
        CasPremierCroisement{Forme::Sinus, 126.342, 1500, 4.364796326794897, 2.849, 0.1, 9, 126.343911617741},
        CasPremierCroisement{Forme::Sinus, 126.342, 1500, 4.364796326794897, 2.849, 1.0, 9, 126.341697575782},
        CasPremierCroisement{Forme::Sinus, 340.865, 4104, 1.522, 3.556, 0.1, 9, 340.864165544676},
        CasPremierCroisement{Forme::Sinus, 87.722, 634, 4.018, 2.528, 0.2, 5, 87.721561950516},
        CasPremierCroisement{Forme::Sinus, 172.084, 3574, 3.73, 3.159, 1.0, 18, 172.083259155360},
        CasPremierCroisement{Forme::Sinus, 151.084, 2086, 1.355, 0.642, 0.1, 11, 151.083817075596},
        CasPremierCroisement{Forme::Sinus, 154.282, 3649, 0.767, 3.212, 0.5, 21, 154.282387876856},
        CasPremierCroisement{Forme::Sinus, 96.729, 3602, 4.825, 1.728, 0.2, 35, 96.728955032088},
        CasPremierCroisement{Forme::Sinus, 283.656, 5803, 4.966, 3.746, 0.5, 18, 283.656115002919},
        CasPremierCroisement{Forme::Sinus, 207.907, 2257, 0.246, 0.983, 1.0, 8, 207.906858090552},
        CasPremierCroisement{Forme::Sinus, 360.148, 1915, 5.121, 1.89, 0.5, 3, 360.148479626334},
        CasPremierCroisement{Forme::Sinus, 230.173, 1128, 0.921, 2.401, 0.2, 2, 230.170263876695},
        CasPremierCroisement{Forme::Sinus, 267.401, 1125, 1.756, 0.894, 1.0, 1, 267.401093438651},
        CasPremierCroisement{Forme::Triangle, 395.062, 3817, 5.9, 2.804, 0.5, 7, 395.061999923487},
        CasPremierCroisement{Forme::Triangle, 106.35, 658, 1.939, 3.812, 2.0, 4, 106.350000083145},
        CasPremierCroisement{Forme::Triangle, 258.128, 5456, 1.14, 2.205, 2.0, 18, 258.128000111642},
        CasPremierCroisement{Forme::Triangle, 355.307, 2159, 2.043, 3.197, 2.0, 3, 355.306999913884},
        CasPremierCroisement{Forme::Triangle, 165.113, 5870, 5.712, 0.633, 0.2, 33, 165.112902933006},
        CasPremierCroisement{Forme::Triangle, 452.336, 9205, 2.261, 1.207, 1.0, 17, 452.335999922407},
        CasPremierCroisement{Forme::Triangle, 372.439, 1464, 2.271, 1.369, 0.5, 1, 372.438999605420},
        CasPremierCroisement{Forme::PaireDeSinus, 156.7, 5901, 4.809, 3.032, 0.1, 35, 156.699719030533},
        CasPremierCroisement{Forme::PaireDeSinus, 235.057, 6188, 5.079, 3.915, 0.5, 24, 235.056682445032},
        CasPremierCroisement{Forme::PaireDeSinus, 253.798, 5168, 5.995, 1.769, 2.0, 17, 253.797797743970},
        CasPremierCroisement{Forme::PaireDeSinus, 37.438, 923, 0.196, 3.645, 0.5, 22, 37.440596415595},
        CasPremierCroisement{Forme::PaireDeSinus, 147.772, 2662, 0.826, 1.354, 0.5, 15, 147.771819007448},
        CasPremierCroisement{Forme::PaireDeSinus, 288.51, 2317, 1.635, 3.039, 1.0, 5, 288.509339609401},
        CasPremierCroisement{Forme::PaireDeSinus, 259.694, 1291, 0.012, 3.682, 1.0, 2, 259.695055740817}));

// The evidence that a candidate period exists, one row for each of its rules where the others
// hold: a period of 20 samples is; four pairs of a sine of 4 samples a period are not, though they
// hold its swing and its level; a window of a plateau's ripple is not, though it repeats over 20
// pairs at its level, as it holds a quarter of the swing; a step from 0 to 2 V is not a
// period of the step from -2 to 0 V a period later, though its shape and swing are the same.
struct CasPreuve {
  const char* nom;
  std::vector<float> y;
  double debut1, debut2, p;
  bool preuve;
  double partSwing;   // share of the range in the first window (the swing rule asks 1/2)
  int paires;         // pairs compared (the rule asks 5)
  bool memeNiveau;    // the means within a tenth of the range
};

void PrintTo(const CasPreuve& c, std::ostream* os) { *os << c.nom; }

// A plateau at 0.75 V rippling by 0.25 V with a period of 20 samples, for 200 samples, then
// -1 V for 200: a window of the plateau repeats over 20 pairs at its level, and holds a quarter
// of the signal's swing.
std::vector<float> PlateauOndule(std::int64_t n) {
  std::vector<float> y(static_cast<std::size_t>(n) + 1, 0.0f);
  for (std::int64_t j = 0; j < n; ++j)
    y[static_cast<std::size_t>(j)] =
        j % 400 < 200 ? static_cast<float>(0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * static_cast<double>(j) / 20.0))
                      : -1.0f;
  return y;
}

std::vector<float> TroisNiveaux(std::int64_t n) {
  std::vector<float> y(static_cast<std::size_t>(n) + 1, 0.0f);
  const float niveaux[4] = {0.0f, 2.0f, 0.0f, -2.0f};
  for (std::int64_t j = 0; j < n; ++j) y[static_cast<std::size_t>(j)] = niveaux[(j / 10) % 4];
  return y;
}

class PreuvesDePeriode : public ::testing::TestWithParam<CasPreuve> {};

TEST_P(PreuvesDePeriode, EachRuleRefusesWhereTheOthersHold) {
  const CasPreuve& c = GetParam();
  const auto nbPts = static_cast<std::int64_t>(c.y.size()) - 1;
  TDonneesPeriode d;
  d.y = c.y;
  d.nbPts = nbPts;
  d.nbPtsMax = 50001;
  d.sensibilite = 1.0;
  d.dt = 1e-5;
  d.max = *std::max_element(c.y.begin(), c.y.end() - 1);
  d.min = *std::min_element(c.y.begin(), c.y.end() - 1);
  const TResultatCorrelation corr = CorrelationPeriode(c.y, c.debut1, c.debut2, c.p, nbPts);
  // What the row's signal is: its comparison passes the correlation, and its pairs, swing and
  // level are as the row says.
  ASSERT_TRUE(PeriodeAcceptee(corr)) << "r " << corr.r << ", slope " << corr.rapport;
  EXPECT_EQ(corr.n, c.paires);
  const auto premier = c.y.begin() + static_cast<std::ptrdiff_t>(c.debut1);
  const auto [bas, haut] = std::minmax_element(premier, premier + corr.n + 1);
  EXPECT_NEAR((*haut - *bas) / (d.max - d.min), c.partSwing, 0.02);
  EXPECT_EQ(std::fabs(corr.ecartMoyennes) <= 0.1 * (d.max - d.min), c.memeNiveau) << corr.ecartMoyennes;
  EXPECT_EQ(PreuveDePeriode(d, corr, c.debut1), c.preuve);
}

INSTANTIATE_TEST_SUITE_P(
    Regles, PreuvesDePeriode,
    ::testing::Values(
        CasPreuve{"APeriodOfTwentySamples", signaux::Echantillons(S(Forme::Sinus, 20.0, 0.3), 100), 10, 30, 20, true,
                  1.0, 20, true},
        CasPreuve{"FourPairsAreNoEvidence", signaux::Echantillons(S(Forme::Sinus, 4.0, 0.3), 100), 0, 4, 4, false,
                  1.0, 4, true},
        CasPreuve{"AQuarterOfTheSwingIsNoEvidence", PlateauOndule(400), 40, 60, 20, false, 0.25, 20, true},
        CasPreuve{"AnotherLevelIsNoEvidence", TroisNiveaux(160), 5, 35, 10, false, 0.5, 10, false}),
    [](const ::testing::TestParamInfo<CasPreuve>& info) { return std::string(info.param.nom); });

}  // namespace
