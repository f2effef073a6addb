#include "scope/measures/period_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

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
