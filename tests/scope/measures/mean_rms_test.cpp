#include "scope/measures/mean_rms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scope/measures/period_search.h"
#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
using signaux::Signal;

struct CasMoyenne {
  std::string nom;
  Signal signal;
  int nbPer;
  double moyenne, efficace;  // analytic values
  double tolerance;          // absolute, volts
};

void PrintTo(const CasMoyenne& c, std::ostream* os) { *os << c.nom; }

class MoyenneSurPeriodes : public ::testing::TestWithParam<CasMoyenne> {};

// Mean and RMS over whole periods against their analytic values: the samples themselves over
// short spans, trapezoids from sample 1 over long spans of the sweep.
TEST_P(MoyenneSurPeriodes, AnalyticValues) {
  const CasMoyenne& c = GetParam();
  const std::int64_t n = static_cast<std::int64_t>(c.nbPer * c.signal.periode) + 10;
  const auto y = signaux::Echantillons(c.signal, n);
  for (TModeMesure mode : {TModeMesure::Balayage, TModeMesure::Spectre}) {
    const TMoyenneEfficace r = MoyenneEfficaceSurPeriodes(y, n, c.nbPer, c.signal.periode, mode);
    ASSERT_TRUE(r.valide);
    EXPECT_NEAR(r.moyenne, c.moyenne, c.tolerance);
    EXPECT_NEAR(r.efficace, c.efficace, c.tolerance);
  }
}

const double kRacine2 = std::sqrt(2.0), kRacine3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Cas, MoyenneSurPeriodes,
    ::testing::Values(
        // 5 periods of 200 samples (interpolated sums).
        CasMoyenne{"Sine", {Forme::Sinus, 2.0, 0.0, 200.0, 0.3}, 5, 0.0, 2.0 / kRacine2, 0.005},
        CasMoyenne{"SineOffset",
                   {Forme::Sinus, 2.0, 1.5, 200.0, 1.0},
                   5,
                   1.5,
                   std::sqrt(1.5 * 1.5 + 2.0),
                   0.005},
        CasMoyenne{"SineFractional",
                   {Forme::Sinus, 1.0, -0.5, 123.456, 2.0},
                   7,
                   -0.5,
                   std::sqrt(0.25 + 0.5),
                   0.005},
        // 60 periods of 100.5 samples (sums sample by sample).
        CasMoyenne{
            "SineLong", {Forme::Sinus, 2.0, 1.0, 100.5, 0.7}, 60, 1.0, std::sqrt(1.0 + 2.0), 0.002},
        CasMoyenne{"Square", {Forme::Carre, 1.0, 1.0, 200.5, 0.1}, 5, 1.0, kRacine2, 0.01},
        CasMoyenne{"SquareLong", {Forme::Carre, 1.0, 1.0, 200.5, 0.1}, 30, 1.0, kRacine2, 0.005},
        CasMoyenne{
            "Triangle", {Forme::Triangle, 3.0, 0.0, 150.0, 0.0}, 6, 0.0, 3.0 / kRacine3, 0.005},
        CasMoyenne{"Sawtooth",
                   {Forme::DentDeScie, 3.0, 0.5, 150.0, 0.4},
                   6,
                   0.5,
                   std::sqrt(0.25 + 3.0),
                   0.03}),
    [](const ::testing::TestParamInfo<CasMoyenne>& info) { return info.param.nom; });

// A clean signal of 2 V amplitude, its period searched and its mean and RMS taken over the
// whole periods found, as the program measures a channel of the sweep or XY: each RMS within
// 0.5 % of the signal's own and each mean within 10 mV, however few samples a period holds.
// Read on the straight line between samples, a square of 8.4 samples a period read 8 % low and a
// sine of 12 samples 2 % low. The samples themselves must hold the signal's values: a triangle
// sampled at the same places of every period is not its own RMS (at 18 samples a period, 1 %
// off), and a square of an odd number of samples over a few periods has one sample more of one
// of its levels (at 12.3 samples a period, 16 mV of mean), so their periods here hold a part of a
// sample that spreads their samples over the period.
struct CasSurPeriodesTrouvees {
  Forme forme;
  double periode;
  std::int64_t nbPts;
  double decalage;
};

void PrintTo(const CasSurPeriodesTrouvees& c, std::ostream* os) {
  *os << (c.forme == Forme::Sinus ? "sine" : c.forme == Forme::Carre ? "square" : "triangle")
      << " of " << c.periode << " samples in " << c.nbPts << ", offset " << c.decalage;
}

class MoyenneSurPeriodesTrouvees : public ::testing::TestWithParam<CasSurPeriodesTrouvees> {};

TEST_P(MoyenneSurPeriodesTrouvees, TheSignalsOwnValues) {
  const CasSurPeriodesTrouvees& c = GetParam();
  constexpr double kAmplitude = 2.0;
  const auto y = signaux::Echantillons({c.forme, kAmplitude, c.decalage, c.periode, 0.7}, c.nbPts);
  TDonneesPeriode d;
  d.y = y;
  d.nbPts = c.nbPts;
  d.nbPtsMax = 50001;
  d.sensibilite = 1.0;
  d.dt = 1e-5;
  d.max = *std::max_element(y.begin(), y.begin() + c.nbPts);
  d.min = *std::min_element(y.begin(), y.begin() + c.nbPts);
  const TResultatPeriode p = RecherchePeriode(d);
  ASSERT_TRUE(p.trouvee()) << "code " << p.code;
  ASSERT_NEAR(p.perP, c.periode, 0.002 * c.periode);
  const TMoyenneEfficace r =
      MoyenneEfficaceSurPeriodes(y, c.nbPts, p.nbPerEntieres, p.perP, TModeMesure::Balayage);
  ASSERT_TRUE(r.valide);
  const double carreForme = c.forme == Forme::Sinus   ? 0.5
                            : c.forme == Forme::Carre ? 1.0
                                                      : 1.0 / 3.0;
  const double efficace =
      std::sqrt(c.decalage * c.decalage + carreForme * kAmplitude * kAmplitude);
  EXPECT_NEAR(r.efficace, efficace, 0.005 * efficace);
  EXPECT_NEAR(r.moyenne, c.decalage, 0.010);
}

std::vector<CasSurPeriodesTrouvees> CasSurPeriodesTrouveesTous() {
  struct Periodes {
    Forme forme;
    std::vector<double> periodes;
  };
  const Periodes parForme[] = {
      {Forme::Sinus, {8.0, 12.3, 18.0, 20.0, 40.0, 75.3, 200.0}},
      {Forme::Carre, {8.4, 12.4, 18.0, 20.0, 40.0, 75.3, 200.0}},
      {Forme::Triangle, {8.4, 12.3, 18.3, 20.0, 40.0, 75.3, 200.0}},
  };
  const std::int64_t trames[] = {1000, 1500, 2000};
  std::vector<CasSurPeriodesTrouvees> cas;
  int i = 0;
  for (const Periodes& f : parForme)
    for (double periode : f.periodes)
      for (double decalage : {0.0, 1.5}) cas.push_back({f.forme, periode, trames[i++ % 3], decalage});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(PeuDEchantillons, MoyenneSurPeriodesTrouvees,
                         ::testing::ValuesIn(CasSurPeriodesTrouveesTous()));

// A long span (4,000 samples or more) is summed by trapezoids from sample 1, as it always was:
// over 2 periods of 2050 samples (a span of 4099), sample 0 is left out, sample 1 counts once in
// the squares and one and a half times in the mean (the first term is sample 1 itself, then its
// trapezoid with sample 2), and sample 4098 once more for the last sample interval of the span.
TEST(MoyenneSurPeriodesBalayage, ALongSpanKeepsItsTrapezoids) {
  ASSERT_LE(kPorteeLongue, 4099.0);
  std::vector<float> y(4200, 1.0f);
  y[0] = 9.0f;
  y[1] = 3.0f;
  const TMoyenneEfficace r = MoyenneEfficaceSurPeriodes(y, 4200, 2, 2050.0, TModeMesure::Balayage);
  ASSERT_TRUE(r.valide);
  // Mean: 3 + (3 + 1)/2 + 4096 trapezoids of 1 + 1; squares: 9 + 4097 ones + 1.
  EXPECT_DOUBLE_EQ(r.moyenne, 4102.0 / 4100.0);
  EXPECT_DOUBLE_EQ(r.efficace, std::sqrt(4107.0 / 4100.0));
}

// Sweep: periods that reach past the data, or periods below 3 samples, give no value.
TEST(MoyenneSurPeriodesBalayage, SpanPastTheDataGivesNothing) {
  const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, 100.0, 0.0}, 500);
  EXPECT_FALSE(MoyenneEfficaceSurPeriodes(y, 500, 6, 100.0, TModeMesure::Balayage).valide);
  EXPECT_TRUE(MoyenneEfficaceSurPeriodes(y, 500, 5, 100.0, TModeMesure::Balayage).valide);
  EXPECT_FALSE(MoyenneEfficaceSurPeriodes(y, 500, 100, 2.5, TModeMesure::Balayage).valide);
  for (int nbPer : {0, -2}) {
    const TMoyenneEfficace r =
        MoyenneEfficaceSurPeriodes(y, 500, nbPer, 100.0, TModeMesure::Balayage);
    EXPECT_FALSE(r.valide);
    EXPECT_EQ(r.moyenne, 0.0);
    EXPECT_EQ(r.efficace, 0.0);
  }
}

// Spectrum: the count of periods is lowered until the span fits in the data; one period that
// does not fit gives no value, never a read past the samples or 0/0.
TEST(MoyenneSurPeriodesSpectre, CountLoweredToFitTheData) {
  const auto y = signaux::Echantillons({Forme::Sinus, 2.0, 0.75, 100.0, 0.0}, 450, 0);
  const TMoyenneEfficace r = MoyenneEfficaceSurPeriodes(y, 450, 9, 100.0, TModeMesure::Spectre);
  ASSERT_TRUE(r.valide);
  EXPECT_NEAR(r.moyenne, 0.75, 0.005);
  EXPECT_NEAR(r.efficace, std::sqrt(0.75 * 0.75 + 2.0), 0.005);
  for (int nbPer : {0, -1, 1}) {
    const TMoyenneEfficace rien =
        MoyenneEfficaceSurPeriodes(y, 450, nbPer, 600.0, TModeMesure::Spectre);
    EXPECT_FALSE(rien.valide);
    EXPECT_EQ(rien.moyenne, 0.0);
  }
}

// Spectrum: the samples of the whole periods themselves and nothing past them, the part of the
// next sample weighted by its fraction: a 2 V level over 2 periods of 10 samples reads 2 V, not
// 2.1 (a sample more summed); after 2 periods of 10.25 samples, half of sample 20 counts and
// sample 21 nothing.
TEST(MoyenneSurPeriodesSpectre, TheSamplesOfTheWholePeriodsOnly) {
  const std::vector<float> niveau(30, 2.0f);
  const TMoyenneEfficace r = MoyenneEfficaceSurPeriodes(niveau, 30, 2, 10.0, TModeMesure::Spectre);
  ASSERT_TRUE(r.valide);
  EXPECT_DOUBLE_EQ(r.moyenne, 2.0);
  EXPECT_DOUBLE_EQ(r.efficace, 2.0);

  std::vector<float> y(30, 100.0f);
  for (std::size_t j = 0; j < 20; ++j) y[j] = 2.0f;
  y[20] = 4.0f;
  const TMoyenneEfficace f = MoyenneEfficaceSurPeriodes(y, 30, 2, 10.25, TModeMesure::Spectre);
  ASSERT_TRUE(f.valide);
  EXPECT_DOUBLE_EQ(f.moyenne, (20.0 * 2.0 + 0.5 * 4.0) / 20.5);
  EXPECT_DOUBLE_EQ(f.efficace, std::sqrt((20.0 * 4.0 + 0.5 * 16.0) / 20.5));
}

// Without a period: over the whole frame. DC gives its value; a sine over a partial number of
// periods gives the analytic mean of the frame's span.
TEST(MoyenneTrame, WholeFrame) {
  {
    const std::vector<float> y(1001, -1.25f);
    // The squares of samples 1 to 999 over the frame's duration: 999 sample intervals.
    const TMoyenneEfficace r = MoyenneEfficaceTrame(y, 1000, 1e-5, 999 * 1e-5);
    EXPECT_NEAR(r.moyenne, -1.25, 1e-6);
    EXPECT_NEAR(r.efficace, 1.25, 1e-6);
    // Over 1000 intervals the RMS reads √(999/1000) of it.
    EXPECT_NEAR(MoyenneEfficaceTrame(y, 1000, 1e-5, 1000 * 1e-5).efficace, 1.25 * std::sqrt(0.999),
                1e-6);
  }
  const double periode = 180.0, phase = 0.4, a = 2.0;
  const std::int64_t n = 1000;  // 5.6 periods
  const auto y = signaux::Echantillons({Forme::Sinus, a, 0.0, periode, phase}, n);
  const TMoyenneEfficace r = MoyenneEfficaceTrame(y, n, 1e-5, n * 1e-5);
  // The trapezoid from sample 1 to sample n - 1 (plus half of sample 1).
  const double w = 2.0 * std::numbers::pi / periode;
  const double integrale = a * (std::cos(w + phase) - std::cos(w * (n - 1) + phase)) / w;
  EXPECT_NEAR(r.moyenne, (integrale + y[1] / 2.0) / (n - 1), 1e-3);
  // RMS of a sine over 5.6 periods: A/√2 within the part-period's share.
  EXPECT_NEAR(r.efficace, a / std::sqrt(2.0), 0.03);
  EXPECT_FALSE(MoyenneEfficaceTrame(y, 1, 1e-5, 1e-5).valide);
}

}  // namespace
