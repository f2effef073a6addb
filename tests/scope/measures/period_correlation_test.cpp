#include "scope/measures/period_correlation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;

TEST(CorrelationPeriode, OnePeriodLaterMatchesHalfPeriodOpposes) {
  const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, 80.0, 0.4}, 1000);
  const TResultatCorrelation c = CorrelationPeriode(y, 80.0, 160.0, 80.0, 1000);
  EXPECT_NEAR(c.r, 1.0, 1e-4);
  EXPECT_NEAR(c.rapport, 1.0, 1e-4);
  EXPECT_EQ(c.n, 80);
  EXPECT_EQ(c.fin, 240);
  const TResultatCorrelation d = CorrelationPeriode(y, 10.0, 50.0, 40.0, 1000);
  EXPECT_NEAR(d.r, -1.0, 1e-4);
}

// The comparisons stop 3 samples before the end, and the end index with them.
TEST(CorrelationPeriode, StopsBeforeTheEnd) {
  const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, 80.0, 0.0}, 200);
  const TResultatCorrelation c = CorrelationPeriode(y, 80.0, 160.0, 80.0, 200);
  EXPECT_EQ(c.n, 38);  // j = 0 .. 37: 160 + j <= 197
  EXPECT_EQ(c.fin, 197);
}

// Two windows of a flat signal: a match, with the ratio of their means.
TEST(CorrelationPeriode, FlatWindowsMatch) {
  std::vector<float> y(300, 2.0f);
  for (std::size_t j = 150; j < y.size(); ++j) y[j] = 2.1f;
  const TResultatCorrelation c = CorrelationPeriode(y, 20.0, 150.0, 50.0, 300);
  EXPECT_EQ(c.r, 1.0);
  EXPECT_NEAR(c.rapport, 1.05, 1e-6);
}

// A sawtooth of 12.3 samples a period, compared one period later at half a sample from its
// samples: the values read across its falls differ between the windows (the check fails); left
// out, the ramps repeat. The end index still counts every sample of the second window.
TEST(CorrelationPeriode, ValuesReadAcrossAJumpLeftOut) {
  const auto y = signaux::Echantillons({Forme::DentDeScie, 1.0, 0.0, 12.3, 0.3}, 1000);
  const TResultatCorrelation toutes = CorrelationPeriode(y, 100.5, 112.8, 600.0, 1000);
  EXPECT_FALSE(PeriodeAcceptee(toutes)) << toutes.r;
  const TResultatCorrelation horsSauts = CorrelationPeriode(y, 100.5, 112.8, 600.0, 1000, 0.5);
  EXPECT_NEAR(horsSauts.r, 1.0, 1e-4);
  EXPECT_NEAR(horsSauts.rapport, 1.0, 1e-4);
  // Each fall is read once in each window, not always in the same pair.
  EXPECT_LT(horsSauts.n, toutes.n);
  EXPECT_GE(horsSauts.n, toutes.n - 2 * (600 / 12 + 1));
  EXPECT_EQ(horsSauts.fin, toutes.fin);
}

// The difference of the windows' means: a step from 0 to 2 V matches one from -2 to 0 V in
// shape (r = 1, rapport = 1), 2 V below it.
TEST(CorrelationPeriode, DifferenceOfTheMeans) {
  // Samples 10 to 49: 0 then 2 V from sample 30; samples 90 to 129: -2 V then 0 from 110.
  std::vector<float> y(200, 0.0f);
  for (std::size_t j = 30; j < 60; ++j) y[j] = 2.0f;
  for (std::size_t j = 90; j < 110; ++j) y[j] = -2.0f;
  const TResultatCorrelation c = CorrelationPeriode(y, 10.0, 90.0, 40.0, 200);
  EXPECT_NEAR(c.r, 1.0, 1e-9);
  EXPECT_NEAR(c.rapport, 1.0, 1e-9);
  EXPECT_NEAR(c.ecartMoyennes, -2.0, 1e-9);
  EXPECT_EQ(CorrelationPeriode(y, 10.0, 10.0, 40.0, 200).ecartMoyennes, 0.0);
}

}  // namespace
