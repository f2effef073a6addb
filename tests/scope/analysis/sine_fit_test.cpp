// The sine fit of a channel: phase, amplitude and the quality code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "scope/analysis/sine_fit.h"

namespace {

using namespace analyse_bodez;

constexpr double kDeuxPi = 2.0 * std::numbers::pi;

// A frame of P periods of `spp` samples with its extremes, for the fit.
struct Trame {
  std::vector<float> x;
  TDonneesAjustement d;
};

Trame FaitTrame(float spp, int P, const std::function<double(double phase)>& signal,
                float ampMin = 0.005f) {
  Trame t;
  const auto n = static_cast<std::size_t>(std::ceil(spp * P)) + 2;
  t.x.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    t.x[k] = static_cast<float>(signal(kDeuxPi * static_cast<double>(k) / spp));
  t.d.x = t.x.data();
  t.d.nbEchantillons = static_cast<std::int64_t>(n);
  t.d.spp = spp;
  t.d.delta = static_cast<float>(kDeuxPi / spp);
  t.d.N = static_cast<float>(P - 1) * spp;
  t.d.P = P;
  t.d.dt0X = 1e-5;
  t.d.tvMax = *std::max_element(t.x.begin(), t.x.end());
  t.d.tvMin = *std::min_element(t.x.begin(), t.x.end());
  t.d.tvMaxAbs = std::max(std::fabs(t.d.tvMax), std::fabs(t.d.tvMin));
  t.d.AmpMinBodeZ = ampMin;
  return t;
}

// Reproducible noise in [-1, 1).
double Bruit(double phase) {
  const double s = std::sin(phase * 12.9898 + 78.233) * 43758.5453;
  return 2.0 * (s - std::floor(s)) - 1.0;
}

class AjustementPhase : public ::testing::TestWithParam<double> {};

TEST_P(AjustementPhase, ACleanSineGivesItsAmplitudeAndItsCosinePhase) {
  const double phi = GetParam();
  Trame t = FaitTrame(40.0f, 13, [phi](double w) { return 2.0 * std::cos(w + phi); });
  ASSERT_TRUE(AjustementPossible(t.d));
  const TResultatAjustement r = AjusteSinus(t.d);
  EXPECT_EQ(r.code, kAjustementBon);
  EXPECT_NEAR(r.A, 2.0, 2e-4);
  EXPECT_GE(r.phi, 0.0f);
  EXPECT_LT(r.phi, kDeuxPi);
  EXPECT_NEAR(std::remainder(r.phi - phi, kDeuxPi), 0.0, 1e-4) << "the angle, whole turns aside";
  EXPECT_LT(r.u, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Phases, AjustementPhase, ::testing::Values(0.0, 0.3, 2.0, 4.5, 6.1));

TEST(AjustementSinus, AFractionalSampleCountWeighsTheLastSampleByItsFraction) {
  // A spike at 0 and one at K: only the weight of the second moves the phase.
  const float spp = 40.3f;
  const int P = 13;
  Trame t = FaitTrame(spp, P, [](double) { return 0.0; });
  const float N = t.d.N;
  const auto K = static_cast<std::size_t>(std::ceil(static_cast<double>(N) - 1.0));
  t.x[0] = 1.0f;
  t.x[K] = 0.8f;
  const auto phase = [&](double poids) {
    const double delta = t.d.delta;
    const double C = 1.0 + poids * 0.8 * std::cos(static_cast<double>(K) * delta);
    const double S = poids * 0.8 * std::sin(static_cast<double>(K) * delta);
    double p = std::atan2(-S, C);
    return p < 0 ? p + kDeuxPi : p;
  };
  const double fraction = static_cast<double>(N) - static_cast<double>(K);
  ASSERT_GT(fraction, 0.1);
  ASSERT_LT(fraction, 0.9);
  ASSERT_GT(std::fabs(phase(fraction) - phase(1.0)), 1e-2) << "the case tells the weights apart";
  EXPECT_NEAR(AjusteSinus(t.d).phi, phase(fraction), 1e-5);
}

struct CasCode {
  const char* nom;
  std::function<double(double)> signal;
  std::int32_t code;
};
std::ostream& operator<<(std::ostream& os, const CasCode& c) { return os << c.nom; }

// 0.5 V with the spread `ecart`, + on even periods and − on odd ones (so that the periods'
// standard deviation over their mean is `ecart`), with a third harmonic that spoils the fit.
std::function<double(double)> AmplitudeAlternee(double ecart) {
  return [ecart](double w) {
    const auto periode = static_cast<long long>(std::floor(w / kDeuxPi + 1e-9));
    const double a = 0.5 * (periode % 2 == 0 ? 1 + ecart : 1 - ecart);
    return a * std::cos(w) + 0.2 * std::cos(3 * w);
  };
}

class CodeAjustementCas : public ::testing::TestWithParam<CasCode> {};

TEST_P(CodeAjustementCas, TheQualityCodeFollowsTheShapeOfTheSignal) {
  const CasCode& c = GetParam();
  Trame t = FaitTrame(40.0f, 13, c.signal);
  const TResultatAjustement r = AjusteSinus(t.d);
  EXPECT_EQ(r.code, c.code) << "A " << r.A << " u " << r.u;
  if (c.code != kAmplitudeTropFaible) {
    EXPECT_GT(r.u, 0.01f) << "only a poor fit reaches the later tests";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CodeAjustementCas,
    ::testing::Values(
        CasCode{"noise_below_the_smallest_amplitude", [](double w) { return 0.004 * Bruit(w); },
                kAmplitudeTropFaible},
        CasCode{"clean_sine_below_the_smallest_amplitude",
                [](double w) { return 0.003 * std::cos(w); }, kAmplitudeTropFaible},
        CasCode{"flat_bottom", [](double w) { return std::max(2.0 * std::cos(w), -0.9); },
                kSignalEcrete},
        CasCode{"amplitude_changing_between_periods",
                [](double w) { return (w < kDeuxPi * 6 ? 0.2 : 0.8) * std::cos(w); },
                kAmplitudeInstable},
        // A plausible harmonic-rich sine whose amplitude alternates period by period: the
        // periods' spread over their mean is the given fraction, either side of 3 %.
        CasCode{"amplitude_spread_of_4_percent", AmplitudeAlternee(0.04), kAmplitudeInstable},
        CasCode{"amplitude_spread_of_2_percent", AmplitudeAlternee(0.02), kAjustementBon},
        CasCode{"poor_fit_of_a_large_amplitude",
                [](double w) { return 2.0 * std::cos(w) + 1.0 * std::cos(3 * w); },
                kAjustementDouteux},
        CasCode{"poor_fit_of_a_plausible_amplitude",
                [](double w) { return 0.5 * std::cos(w) + 0.2 * std::cos(3 * w); },
                kAjustementBon}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(AjustementSinus, SmallSignalsAreNotTestedForClipping) {
  // The same flat bottom below 0.5 V peak is not taken as clipped.
  Trame t = FaitTrame(40.0f, 13, [](double w) { return std::max(0.45 * std::cos(w), -0.2); });
  const TResultatAjustement r = AjusteSinus(t.d);
  EXPECT_GT(r.u, 0.01f);
  EXPECT_NE(r.code, kSignalEcrete);
}

TEST(AjustementSinus, AGoodOverallFitKeepsItsAmplitudeWithoutThePeriods) {
  Trame t = FaitTrame(40.0f, 13, [](double w) { return 0.6 * std::cos(w + 1.0); });
  const TResultatAjustement r = AjusteSinus(t.d);
  EXPECT_EQ(r.code, kAjustementBon);
  EXPECT_NEAR(r.A, 0.6, 1e-4);
  EXPECT_TRUE(r.aPeriodes.empty()) << "a good overall fit stops before the periods";
}

TEST(AjustementSinus, FewerThanThreeSamplesAPeriodCannotBeFitted) {
  for (float spp : {1.0f, 2.0f, 2.99f}) {
    Trame t = FaitTrame(spp, 13, [](double w) { return std::cos(w); });
    EXPECT_FALSE(AjustementPossible(t.d)) << spp;
  }
  Trame t = FaitTrame(3.0f, 13, [](double w) { return std::cos(w); });
  EXPECT_TRUE(AjustementPossible(t.d));
  t.d.nbEchantillons = static_cast<std::int64_t>(t.d.N) - 1;
  EXPECT_FALSE(AjustementPossible(t.d)) << "fewer samples than the fit reads";
}

TEST(AjustementSinus, AnAcceptedPoorFitTakesTheMeanOverTheWellFittedPeriods) {
  // A clean 0.5 V sine whose last two periods carry a third harmonic: the overall fit is poor,
  // each period's amplitude stays 0.5 V, and only the clean periods enter the mean.
  Trame t = FaitTrame(40.0f, 13, [](double w) {
    return 0.5 * std::cos(w) + (w >= kDeuxPi * 10 ? 0.5 * std::cos(3 * w) : 0.0);
  });
  const TResultatAjustement r = AjusteSinus(t.d);
  ASSERT_GT(r.u, 0.01f);
  ASSERT_EQ(r.code, kAjustementBon);
  ASSERT_EQ(r.aPeriodes.size(), 12u);
  double somme = 0;
  int n = 0;
  for (std::size_t j = 0; j < r.aPeriodes.size(); ++j) {
    if (std::fabs(1.0 - r.rPeriodes[j]) <= 0.04) {
      somme += r.aPeriodes[j];
      ++n;
    }
  }
  EXPECT_EQ(n, 10);
  EXPECT_NEAR(r.A, somme / n, 1e-6);
  EXPECT_NEAR(r.A, 0.5, 1e-3);
}

}  // namespace
