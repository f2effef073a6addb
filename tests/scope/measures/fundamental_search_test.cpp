#include "scope/measures/fundamental_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/scope/measures/known_signals.h"

namespace {

using signaux::Forme;
using signaux::Signal;

constexpr int kPointsSpectre = 4096;
constexpr double kPasSpectre = 1e-5;  // 100 kHz sampling

// One spectrum frame of kPointsSpectre samples and what the search needs of it.
struct TrameSpectre {
  explicit TrameSpectre(const std::vector<float>& echantillons) : y(echantillons) {
    TTransformeeSpectre fft;
    fft.prepare(kPointsSpectre);
    fft.calcule(y, ampl, phi);
    d.ampl = ampl;
    d.aMax = MaxAmplitudeSpectre(ampl);
    d.y = y;
    d.nbPts = kPointsSpectre;
    d.pasF = 1.0 / (kPointsSpectre * kPasSpectre);
    d.dt = kPasSpectre;
    d.duree = kPointsSpectre * kPasSpectre;
    d.nbPtsUt = kPointsSpectre;
  }
  std::vector<float> y;
  TNvector ampl, phi;
  TDonneesFondamental d;
};

struct CasSinus {
  double periode;  // samples
  double phase;
};

class FondamentalSinus : public ::testing::TestWithParam<CasSinus> {};

// A sine on a bin or between bins: the period found within 0.2 % of the true one (the climb
// maximises the first harmonic over the whole periods in the window: with 7 periods, as for the
// last case, its maximum lies 0.1 % off), and the whole periods counted within the window.
TEST_P(FondamentalSinus, PeriodOfASine) {
  const CasSinus c = GetParam();
  TrameSpectre t(signaux::Echantillons({Forme::Sinus, 1.5, 0.0, c.periode, c.phase}, kPointsSpectre));
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve()) << static_cast<int>(r.issue);
  EXPECT_NEAR(r.periode.perP, c.periode, 2e-3 * c.periode);
  EXPECT_NEAR(r.periode.perR, c.periode * kPasSpectre, 2e-3 * c.periode * kPasSpectre);
  const int entieres = static_cast<int>(kPointsSpectre / c.periode) - 1;
  EXPECT_NEAR(r.periode.nbPerEntieres, entieres, 1);
  ASSERT_EQ(r.pics.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cas, FondamentalSinus,
                         ::testing::Values(CasSinus{4096.0 / 32, 0.0},   // bin 32
                                           CasSinus{4096.0 / 100, 1.0},  // bin 100
                                           CasSinus{123.456, 0.3},       // between bins
                                           CasSinus{517.3, 2.5}),
                         [](const ::testing::TestParamInfo<CasSinus>& info) {
                           return "Periode" + std::to_string(static_cast<int>(info.param.periode));
                         });

// A sine with an offset: the same period (bin 0 takes no part).
TEST(Fondamental, OffsetDoesNotMoveThePeriod) {
  TrameSpectre t(signaux::Echantillons({Forme::Sinus, 1.0, 2.0, 200.0, 0.0}, kPointsSpectre));
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve());
  EXPECT_NEAR(r.periode.perP, 200.0, 0.1);
}

// A square wave: the fundamental, not a harmonic; its first harmonic 4/π of the amplitude.
TEST(Fondamental, SquareWave) {
  TrameSpectre t(signaux::Echantillons({Forme::Carre, 1.0, 0.0, 250.0, 0.0}, kPointsSpectre));
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve());
  EXPECT_NEAR(r.periode.perP, 250.0, 0.15);
  ASSERT_GE(r.pics.size(), 3u);  // 1st, 3rd, 5th harmonics above a tenth of the largest
  EXPECT_NEAR(r.pics[1].bin, 3 * r.pics[0].bin, 1);
}

// Squares of 16 to 170 samples a period (a 500 Hz square sampled at 8,192 Hz has 16.384): the
// period is one period of the fundamental, not 2, 3 or 8 of them. An edge falls between two
// samples at a place that changes from one period to the next, so the windows of the period
// check, read between samples, differ there by up to what the square changes in one sample.
struct CasCarre {
  double periode;
  double phase;
};

void PrintTo(const CasCarre& c, std::ostream* os) { *os << c.periode << " samples, phase " << c.phase; }

class FondamentalCarre : public ::testing::TestWithParam<CasCarre> {};

TEST_P(FondamentalCarre, OnePeriodOfTheFundamental) {
  const CasCarre c = GetParam();
  TrameSpectre t(signaux::Echantillons({Forme::Carre, 2.0, 0.0, c.periode, c.phase}, kPointsSpectre));
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve()) << static_cast<int>(r.issue);
  EXPECT_NEAR(r.periode.perP, c.periode, 2e-3 * c.periode);
}

std::vector<CasCarre> CasCarres() {
  std::vector<CasCarre> cas;
  for (double periode : {16.384, 24.601, 32.768, 169.87, 132.97, 95.92})
    for (double phase : {0.0, 1.1, 2.5}) cas.push_back({periode, phase});
  return cas;
}

INSTANTIATE_TEST_SUITE_P(Cas, FondamentalCarre, ::testing::ValuesIn(CasCarres()));

// No fundamental: DC alone, a sine below 0.05 V, noise alone.
TEST(Fondamental, NoFundamentalWithoutATone) {
  {
    TrameSpectre t(std::vector<float>(kPointsSpectre + 1, 1.2f));
    EXPECT_EQ(RechercheFondamental(t.d).issue, TIssueFondamental::Bruit);
  }
  {
    TrameSpectre t(signaux::Echantillons({Forme::Sinus, 0.04, 0.0, 100.0, 0.0}, kPointsSpectre));
    EXPECT_EQ(RechercheFondamental(t.d).issue, TIssueFondamental::Bruit);
  }
  {
    std::vector<float> y(kPointsSpectre + 1, 0.0f);
    signaux::AjouteBruit(y, 1.0, kPointsSpectre);
    TrameSpectre t(y);
    // Its peaks pass the noise test (mean at 0.32 of the largest), but the samples repeat no
    // period: no false fundamental.
    const TResultatFondamental r = RechercheFondamental(t.d);
    EXPECT_FALSE(r.trouve()) << r.periode.perP;
  }
  {
    // Sixteen bins at 0.4 V and one of them at 1 V: the mean of bins 1 to 15 (0.44 V) is above
    // a third of the largest, so the spectrum is noise and no peak is looked for, though bin 5
    // stands out.
    TNvector ampl(16, 0.4);
    ampl[5] = 1.0;
    const std::vector<float> y(17, 0.0f);
    TDonneesFondamental d;
    d.ampl = ampl;
    d.aMax = MaxAmplitudeSpectre(ampl);
    d.y = y;
    d.nbPts = 16;
    d.pasF = 1.0 / (16 * kPasSpectre);
    d.dt = kPasSpectre;
    d.duree = 16 * kPasSpectre;
    d.nbPtsUt = 16;
    const TResultatFondamental r = RechercheFondamental(d);
    EXPECT_EQ(r.issue, TIssueFondamental::Bruit);
    EXPECT_TRUE(r.pics.empty());
  }
}

// A sine of 128 samples with tones of 0.09 V at 1.5, 2.5 and 3.5 times its frequency: the tones
// make no peak (below a tenth of the largest) but change sign from one period of the sine to the
// next, so the samples repeat only after two periods (over one the correlation is about 0.95).
// The period is the first multiple whose correlation lies within 0.01 of 1: 256 samples.
TEST(Fondamental, TonesBetweenTheHarmonicsDoubleThePeriod) {
  std::vector<float> y(kPointsSpectre + 1, 0.0f);
  for (int i = 0; i < kPointsSpectre; ++i) {
    const double theta = 2.0 * std::numbers::pi * i / 128.0;
    y[static_cast<std::size_t>(i)] = static_cast<float>(
        std::sin(theta) +
        0.09 * (std::sin(1.5 * theta) + std::sin(2.5 * theta) + std::sin(3.5 * theta)));
  }
  TrameSpectre t(y);
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve()) << static_cast<int>(r.issue);
  ASSERT_EQ(r.pics.size(), 1u);
  EXPECT_NEAR(r.periode.perP, 256.0, 2e-3 * 256.0);
  EXPECT_NEAR(r.periode.perP * r.fMeilleure * kPasSpectre, 2.0, 1e-9);  // two periods of the sine
}

// A sine in moderate noise (signal-to-noise 20 dB in amplitude): still its period.
TEST(Fondamental, SineInNoise) {
  auto y = signaux::Echantillons({Forme::Sinus, 1.0, 0.0, 160.0, 0.7}, kPointsSpectre);
  signaux::AjouteBruit(y, 0.02, kPointsSpectre);
  TrameSpectre t(y);
  const TResultatFondamental r = RechercheFondamental(t.d);
  ASSERT_TRUE(r.trouve()) << static_cast<int>(r.issue);
  EXPECT_NEAR(r.periode.perP, 160.0, 0.2);
}

// A tone whose period leaves less than one whole period for the mean still counts one.
TEST(Fondamental, WholePeriodsAtLeastOne) {
  EXPECT_EQ(PeriodesEntieresSpectre(1.0, 5000.0, 0.04, 4096), 1);
  EXPECT_EQ(PeriodesEntieresSpectre(1000.0, 100.0, 0.04096, 4096), 39);
}

}  // namespace
