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

// Sawtooths and squares of a few samples a period: their crossings give the period, and the
// samples repeat after it once the values read across their falls and edges are left out (the
// check failed on them: a sawtooth of 12.3 samples read 123, one of 16.8 read 84).
TEST(PeriodeParCroisements, SawtoothsAndSquaresOfAFewSamples) {
  constexpr std::int64_t kN = 1000;
  for (const Signal s : {Signal{Forme::DentDeScie, 2.0, 0.0, 12.3, 0.3}, Signal{Forme::DentDeScie, 2.0, 0.0, 16.8, 1.0},
                         Signal{Forme::DentDeScie, 2.0, 0.0, 17.5, 2.5}, Signal{Forme::DentDeScie, 2.0, 0.5, 21.37, 4.0},
                         Signal{Forme::Carre, 2.0, 0.0, 8.19, 0.3}, Signal{Forme::Carre, 2.0, 0.0, 15.44, 1.0}}) {
    const Trame t = TrameDe(signaux::Echantillons(s, kN), kN);
    const auto periode = PeriodeParCroisements(t.y, kN, t.max, t.min);
    ASSERT_TRUE(periode.has_value()) << s.periode;
    EXPECT_NEAR(*periode, s.periode, 0.002 * s.periode);
  }
}

// Two crossings in one direction: a noisy square of 500 samples a period over 1.83 and 2 periods,
// starting on a rising edge (one rising crossing after it, two falling ones) or not, reads its
// period within a sample and a half; one crossing each way, or three, give nothing.
TEST(PeriodeEntreDeuxCroisements, ANoisySquareOfTwoPeriods) {
  constexpr std::int64_t kN = 1000;
  for (const std::int64_t n : {std::int64_t{915}, kN}) {
    for (const double phase : {0.0, 1.0, 4.0}) {
      std::vector<float> y = signaux::Echantillons({Forme::Carre, 2.0, 0.0, 500.0, phase}, n);
      signaux::AjouteBruit(y, 0.01, n, 3);
      const Trame t = TrameDe(y, n);
      const auto periode = PeriodeEntreDeuxCroisements(t.y, n, t.max, t.min);
      ASSERT_TRUE(periode.has_value()) << n << " samples, phase " << phase;
      EXPECT_NEAR(*periode, 500.0, 1.5) << n << " samples, phase " << phase;
    }
  }
  // 1.2 periods: one rising and one falling edge.
  const Trame court = TrameDe(signaux::Echantillons({Forme::Carre, 2.0, 0.0, 500.0, 1.0}, 600), 600);
  EXPECT_FALSE(PeriodeEntreDeuxCroisements(court.y, 600, court.max, court.min).has_value());
  // Four periods: their crossings are for the search over all of them.
  const Trame long_ = TrameDe(signaux::Echantillons({Forme::Carre, 2.0, 0.0, 250.0, 1.0}, kN), kN);
  EXPECT_FALSE(PeriodeEntreDeuxCroisements(long_.y, kN, long_.max, long_.min).has_value());
}

// A three-level signal (2, 0, -2, 0 V a quarter period each) with a little noise: its middle lies
// on its 0 V plateaus, whose noise places the crossings anywhere along them. Two crossings read
// its period only where the samples repeat after it to about a sample; else nothing (they read
// up to 1.5 % off).
TEST(PeriodeEntreDeuxCroisements, APlateauOnTheMiddleGivesNoLooseReading) {
  constexpr std::int64_t kN = 1000;
  const double periode = kN / 1.83;
  int lues = 0;
  for (double phase = 0.0; phase < 0.95; phase += 0.1) {
    for (unsigned graine = 0; graine < 10; ++graine) {
      std::vector<float> y(kN + 1);
      for (std::int64_t j = 0; j < kN; ++j) {
        const double t = std::fmod(static_cast<double>(j) / periode + phase, 1.0);
        y[static_cast<std::size_t>(j)] = t < 0.25 ? 2.0f : t < 0.5 ? 0.0f : t < 0.75 ? -2.0f : 0.0f;
      }
      y[kN] = y[kN - 1];
      signaux::AjouteBruit(y, 0.005, kN, graine);
      const Trame t = TrameDe(y, kN);
      const auto lue = PeriodeEntreDeuxCroisements(t.y, kN, t.max, t.min);
      if (!lue) continue;
      ++lues;
      EXPECT_NEAR(*lue, periode, 1.5) << "phase " << phase << ", seed " << graine;
    }
  }
  EXPECT_GT(lues, 0);
}

}  // namespace
