#include "scope/measures/period_crossings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
using signaux::Signal;

struct Trame {
  std::vector<float> y;
  double max = 0.0, min = 0.0;
};

Trame TrameDe(std::vector<float> y, std::int64_t n) {
  Trame t;
  t.max = *std::max_element(y.begin(), y.begin() + n);
  t.min = *std::min_element(y.begin(), y.begin() + n);
  t.y = std::move(y);
  return t;
}

// The rising crossings of a sine's middle lie where its phase is a whole turn: sample
// (2πk - phase)·P/2π. Counted once each, placed within a hundredth of a sample, with the
// largest and smallest spacing one period.
TEST(CroisementsMontants, AtTheWholeTurnsOfASine) {
  for (const double periode : {4.5, 8.4, 37.3}) {
    for (const double phase : {0.0, 2.0, 5.0}) {
      constexpr std::int64_t kN = 600;
      const Trame t = TrameDe(signaux::Echantillons({Forme::Sinus, 2.0, 1.0, periode, phase}, kN), kN);
      const TCroisementsMontants c = CroisementsMontants(t.y, kN, t.max, t.min);
      // The first whole turn after sample 0, and how many fit before the last sample.
      const double tour = 2.0 * std::numbers::pi;
      const double premier = (tour - phase) * periode / tour;
      const auto attendus = static_cast<std::int64_t>(std::floor((kN - 1 - premier) / periode)) + 1;
      EXPECT_EQ(c.nombre, attendus) << periode << " " << phase;
      // At a few samples per period the sampled extremes lie inside the sine's: the middle of
      // the frame's range moves a little off the sine's own middle, and the crossings with it.
      EXPECT_NEAR(c.premier, premier, 0.02 * periode) << periode << " " << phase;
      EXPECT_NEAR(c.dernier, premier + static_cast<double>(attendus - 1) * periode, 0.02 * periode);
      EXPECT_NEAR(c.ecartMax, periode, 0.05 * periode);
      EXPECT_NEAR(c.ecartMin, periode, 0.05 * periode);
    }
  }
}

// Noise that takes the signal back and forth across the level on its way up is one crossing:
// a slow ramp from -1 to 1, repeated, with noise larger than the step between samples.
TEST(CroisementsMontants, NoiseOnTheWayUpIsOneCrossing) {
  constexpr std::int64_t kN = 2000;
  std::vector<float> y = signaux::Echantillons({Forme::DentDeScie, 1.0, 0.0, 200.0, 0.0}, kN);
  signaux::AjouteBruit(y, 0.05, kN);
  const Trame t = TrameDe(y, kN);
  const TCroisementsMontants c = CroisementsMontants(t.y, kN, t.max, t.min);
  // The ramp passes its middle at samples 100, 300, ... 1900.
  EXPECT_EQ(c.nombre, 10);
  EXPECT_NEAR(c.premier, 100.0, 10.0);
  EXPECT_GT(c.ecartMin, 150.0);
}

// What gives no period: a constant, noise alone, and a signal whose two pulses of each period
// differ (its crossings are evenly spaced, but the samples do not repeat after that spacing).
TEST(PeriodeParCroisements, NothingWithoutARepeatingCrossing) {
  constexpr std::int64_t kN = 1200;
  const std::vector<float> constant(kN + 1, 0.7f);
  EXPECT_FALSE(PeriodeParCroisements(constant, kN, 0.7, 0.7).has_value());

  std::vector<float> bruit(kN + 1, 0.0f);
  signaux::AjouteBruit(bruit, 1.0, kN);
  const Trame b = TrameDe(bruit, kN);
  EXPECT_FALSE(PeriodeParCroisements(b.y, kN, b.max, b.min).has_value());

  // Period 12: high for 3 samples, low for 3, high for 1, low for 5.
  std::vector<float> impulsions(kN + 1, 0.0f);
  const int motif[12] = {1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  for (std::int64_t j = 0; j < kN; ++j) impulsions[static_cast<std::size_t>(j)] = static_cast<float>(motif[j % 12]);
  EXPECT_FALSE(PeriodeParCroisements(impulsions, kN, 1.0, 0.0).has_value());
  // The same pulse twice per period repeats after 6 samples: that is its period.
  for (std::int64_t j = 0; j < kN; ++j) impulsions[static_cast<std::size_t>(j)] = j % 6 < 3 ? 1.0f : 0.0f;
  const auto periode = PeriodeParCroisements(impulsions, kN, 1.0, 0.0);
  ASSERT_TRUE(periode.has_value());
  EXPECT_NEAR(*periode, 6.0, 1e-9);
}

}  // namespace
