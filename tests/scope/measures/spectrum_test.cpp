#include "scope/measures/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
using signaux::Signal;

constexpr int kN = 1024;

struct Spectre {
  TNvector ampl, phi;
  int signe = 0;
};

Spectre Transforme(const std::vector<float>& y, int n = kN) {
  TTransformeeSpectre fft;
  EXPECT_TRUE(fft.prepare(n));
  Spectre s;
  s.signe = fft.calcule(y, s.ampl, s.phi);
  return s;
}

// A sine exactly on bin k: amplitude A on bin k and its mirror N - k, nothing elsewhere; the
// phase is the angle of the bin. Amplitudes are exact to 1e-9 V (double transform).
TEST(SpectreFFT, BinExactSineGivesItsAmplitudeOnItsBinAndMirror) {
  for (int k : {1, 5, 100, kN / 2 - 1}) {
    const double a = 1.7;
    const auto y = signaux::Echantillons({Forme::Sinus, a, 0.0, double(kN) / k, 0.3}, kN);
    const Spectre s = Transforme(y);
    ASSERT_EQ(s.ampl.size(), std::size_t{kN});
    EXPECT_NEAR(s.ampl[k], a, 1e-5) << "bin " << k;
    EXPECT_NEAR(s.ampl[kN - k], a, 1e-5) << "mirror of bin " << k;
    for (int b = 0; b < kN; ++b) {
      if (b != k && b != kN - k) {
        EXPECT_NEAR(s.ampl[b], 0.0, 1e-5) << "bin " << b;
      }
    }
    // sin(θ + 0.3) = cos(θ + 0.3 - π/2): the bin's angle is 0.3 - π/2.
    EXPECT_NEAR(s.phi[k], 0.3 - std::numbers::pi / 2, 1e-5);
  }
}

// Bin 0 holds twice the absolute mean, with the mean's sign apart.
TEST(SpectreFFT, ConstantGivesTwiceItsMagnitudeOnBinZero) {
  for (double u : {2.5, -0.75}) {
    const std::vector<float> y(kN, static_cast<float>(u));
    const Spectre s = Transforme(y);
    EXPECT_NEAR(s.ampl[0], 2.0 * std::fabs(u), 1e-6);
    EXPECT_EQ(s.signe, u > 0 ? 1 : -1);
    EXPECT_NEAR(MaxAmplitudeSpectre(s.ampl), 0.0, 1e-6);  // bin 0 never counts
  }
  EXPECT_EQ(Transforme(std::vector<float>(kN, 0.0f)).signe, 0);
}

// The window is the first N samples; missing samples count as 0.
TEST(SpectreFFT, ShortFrameIsPaddedWithZeros) {
  std::vector<float> y(kN / 2, 1.0f);
  const Spectre s = Transforme(y);
  EXPECT_NEAR(s.ampl[0], 1.0, 1e-9);  // mean 0.5
}

TEST(SpectreFFT, SizesOutsideTheTableAreRefused) {
  TTransformeeSpectre fft;
  for (int n : {0, 1, 3, 1000, 262144}) EXPECT_FALSE(fft.prepare(n)) << n;
  EXPECT_TRUE(fft.prepare(131072));
  EXPECT_TRUE(fft.prepare(2));
}

TEST(SpectreDecibels, RelativeToLargestAmplitude) {
  const TNvector ampl{3.0, 1.0, 0.5, 0.1, 0.0, 1.0};
  TNvector dB;
  AmplitudesEnDecibels(ampl, 1.0f, 1, true, dB);
  ASSERT_EQ(dB.size(), ampl.size());
  EXPECT_NEAR(dB[0], 20 * std::log10(3.0), 1e-12);
  EXPECT_NEAR(dB[1], 0.0, 1e-12);
  EXPECT_NEAR(dB[2], -6.0206, 1e-4);
  EXPECT_NEAR(dB[3], -20.0, 1e-12);
  // A bin of amplitude 0 is -infinity: kept, no floor.
  EXPECT_EQ(dB[4], -std::numeric_limits<double>::infinity());
}

// Bin 0 of a mean that is 0 or negative has no real decibel value: NaN, kept as it is.
TEST(SpectreDecibels, BinZeroOfNonPositiveMeanIsNotANumber) {
  const TNvector ampl{3.0, 1.0, 0.5};
  for (int signe : {-1, 0}) {
    TNvector dB;
    AmplitudesEnDecibels(ampl, 1.0f, signe, true, dB);
    EXPECT_TRUE(std::isnan(dB[0])) << signe;
    EXPECT_NEAR(dB[2], -6.0206, 1e-4);
  }
  // Without bin 0 its previous value stays.
  TNvector dB{42.0, 0.0, 0.0};
  AmplitudesEnDecibels(ampl, 1.0f, -1, false, dB);
  EXPECT_EQ(dB[0], 42.0);
}

// One tone gives one peak: the mirrored upper half of the FFT lists nothing.
TEST(SpectrePics, OneTonePerPeakBelowHalfTheSamplingRate) {
  for (int k : {3, 10, 300, kN / 2 - 2}) {
    const auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, double(kN) / k, 0.0}, kN);
    const Spectre s = Transforme(y);
    const auto pics = RecherchePics(s.ampl, 0.1 * MaxAmplitudeSpectre(s.ampl));
    ASSERT_EQ(pics.size(), 1u) << "bin " << k;
    EXPECT_EQ(pics[0].bin, k);
    EXPECT_NEAR(pics[0].ampl, 1.0, 1e-5);
  }
}

TEST(SpectrePics, PeaksAboveThresholdInIncreasingFrequencyNextBinSkipped) {
  TNvector ampl(64, 0.0);
  ampl[5] = 1.0;
  ampl[7] = 0.05;  // below the threshold 0.1
  ampl[12] = 0.5;
  ampl[13] = 0.4;  // right after a peak: skipped
  ampl[20] = 0.3;
  ampl[60] = 1.0;  // mirror half: not searched
  const auto pics = RecherchePics(ampl, 0.1);
  ASSERT_EQ(pics.size(), 3u);
  EXPECT_EQ(pics[0].bin, 5);
  EXPECT_EQ(pics[1].bin, 12);
  EXPECT_EQ(pics[2].bin, 20);
}

// The comparisons are made in single precision: a bin above its neighbour only in double
// precision is no peak.
TEST(SpectrePics, ComparedAsSingles) {
  TNvector ampl(32, 0.0);
  ampl[7] = 1.0;
  ampl[8] = 1.0 + 1e-12;  // the same single as its neighbours
  ampl[9] = 1.0;
  EXPECT_TRUE(RecherchePics(ampl, 0.1).empty());
  ampl[8] = 1.0 + 1e-6;  // a different single
  ASSERT_EQ(RecherchePics(ampl, 0.1).size(), 1u);
  // The threshold as well: 0.1 + 1e-12 rounds to the single of 0.1.
  TNvector seul(32, 0.0);
  seul[8] = 0.1 + 1e-12;
  EXPECT_TRUE(RecherchePics(seul, 0.1).empty());
}

}  // namespace
