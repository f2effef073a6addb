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

}  // namespace
