#include "scope/measures/harmonic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
constexpr double kDt = 1e-5;

TPeriodeSerie Periode(double perP, int nbPer) { return {perP, perP * kDt, nbPer}; }

// A cosine of phase φ at sample 0: amplitude A and phase φ, whole number of samples per period
// or not. Tolerance 2e-3 (trapezoidal sums over a few hundred samples).
TEST(Harmonique, CosineGivesAmplitudeAndPhase) {
  for (double perP : {100.0, 123.456, 37.3}) {
    for (double phi : {0.0, 0.5, 2.0, 4.0, 6.0}) {
      // A cosine of phase φ is a sine of phase φ + π/2.
      const auto y = signaux::Echantillons({Forme::Sinus, 2.0, 0.0, perP, phi + std::numbers::pi / 2}, 2000);
      const THarmonique h = CalculeHarmonique(y, Periode(perP, 5), kDt, 1, 3);
      ASSERT_TRUE(h.calculee);
      EXPECT_NEAR(h.a, 2.0, 2e-3) << perP << " " << phi;
      EXPECT_NEAR(std::remainder(h.phi - phi, 2 * std::numbers::pi), 0.0, 2e-3) << perP << " " << phi;
      EXPECT_GE(h.phi, 0.0);
      EXPECT_LT(h.phi, 2 * std::numbers::pi);
    }
  }
}

// Harmonic 0 is twice the absolute mean.
TEST(Harmonique, HarmonicZeroIsTwiceTheMean) {
  const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.8, 64.0, 0.0}, 1000);
  const THarmonique h = CalculeHarmonique(y, Periode(64.0, 10), kDt, 0, 10);
  EXPECT_NEAR(h.a, 1.6, 1e-3);
}

// Square wave of amplitude 1: Fourier coefficients 4/(πk) for odd k, 0 for even k. The edges
// fall between samples, so the tolerance is 1 % of the fundamental.
TEST(Harmonique, SquareWaveCoefficients) {
  const double perP = 400.0;
  const auto y = signaux::Echantillons({Forme::Carre, 1.0, 0.0, perP, 0.0}, 4000);
  for (int k = 1; k <= 9; ++k) {
    const THarmonique h = CalculeHarmonique(y, Periode(perP, 9), kDt, k, 9);
    const double attendu = k % 2 == 1 ? 4.0 / (std::numbers::pi * k) : 0.0;
    EXPECT_NEAR(h.a, attendu, 0.01 * 4.0 / std::numbers::pi) << "harmonic " << k;
  }
}

// The sums never read beyond the frame: periods are dropped until they fit; none that fits,
// or no whole period at all, gives nothing.
TEST(Harmonique, PeriodsThatDoNotFitAreDropped) {
  const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, 100.0, std::numbers::pi / 2}, 350, 0);
  const THarmonique h = CalculeHarmonique(y, Periode(100.0, 10), kDt, 1, 10);
  ASSERT_TRUE(h.calculee);
  EXPECT_NEAR(h.a, 1.0, 2e-3);
  for (int nbPer : {0, -2}) {
    const THarmonique rien = CalculeHarmonique(y, Periode(100.0, nbPer), kDt, 1, 3);
    EXPECT_FALSE(rien.calculee) << nbPer;
    EXPECT_EQ(rien.a, 0.0);
    EXPECT_EQ(rien.phi, 0.0);
  }
  EXPECT_FALSE(CalculeHarmonique(y, Periode(400.0, 1), kDt, 1, 3).calculee);
  EXPECT_FALSE(CalculeHarmonique(y, Periode(0.0, 1), kDt, 1, 3).calculee);
}

TEST(Harmonique, ZeroSignalHasPhaseZero) {
  const std::vector<float> y(500, 0.0f);
  const THarmonique h = CalculeHarmonique(y, Periode(50.0, 5), kDt, 1, 3);
  EXPECT_TRUE(h.calculee);
  EXPECT_EQ(h.a, 0.0);
  EXPECT_EQ(h.phi, 0.0);
}

}  // namespace
