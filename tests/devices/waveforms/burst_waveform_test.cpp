#include "devices/waveforms/burst_waveform.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TuSalve, CreatedForA40kHzCarrier) {
  const TuSalve s(40000.0f);
  EXPECT_EQ(s.freq, 40000.0);
  EXPECT_DOUBLE_EQ(s.perPor, 25e-6);
  EXPECT_EQ(s.Ampl, 2.0);
  // 131072 × 40 × 25 µs × 1e-4
  EXPECT_FLOAT_EQ(s.periodeMax, 0.0131072f);
  EXPECT_DOUBLE_EQ(s.periode, 0.01);
  EXPECT_DOUBLE_EQ(s.duree, 0.0025);
  EXPECT_DOUBLE_EQ(s.dSurp, 0.25);
  EXPECT_EQ(s.nbPerPor, 100);
  EXPECT_FLOAT_EQ(s.periodeMin, 0.001f);
  EXPECT_EQ(s.diviPer, 1000.0f);
  EXPECT_EQ(s.coFreq, 0.0);
  EXPECT_EQ(s.nbMultFreqPor, 0);
}

TEST(TuSalve, SlowCarrierLimitsThePeriodToTwoSeconds) {
  const TuSalve s(100.0f);  // 10 ms carrier: 131072 × 40 × 0.01 × 1e-4 = 5.2 s, limited to 2
  EXPECT_FLOAT_EQ(s.periodeMax, 2.0f);
  EXPECT_DOUBLE_EQ(s.periode, 0.01);
  EXPECT_EQ(s.nbPerPor, 1);  // a quarter of 10 ms is 0.25 carrier period: still one period
  EXPECT_FLOAT_EQ(s.periodeMin, 0.01f);
  EXPECT_EQ(s.diviPer, 10.0f);
}

class TuSalveFrequenceInitiale : public testing::TestWithParam<float> {};

// A carrier of 0 Hz, a negative one or not a number starts at 0.1 Hz: a finite carrier period
// and at least one carrier period in the burst.
TEST_P(TuSalveFrequenceInitiale, IsBoundedBelow) {
  const TuSalve s(GetParam());
  EXPECT_DOUBLE_EQ(s.freq, TuSalve::kFreqMin);
  EXPECT_DOUBLE_EQ(s.perPor, 1.0 / TuSalve::kFreqMin);
  EXPECT_GE(s.nbPerPor, 1);
  EXPECT_TRUE(std::isfinite(s.periodeMin));
  EXPECT_TRUE(std::isfinite(s.periodeMax));
}

INSTANTIATE_TEST_SUITE_P(Frequencies, TuSalveFrequenceInitiale,
                         testing::Values(0.0f, -500.0f, 0.05f,
                                         std::numeric_limits<float>::quiet_NaN()));

struct CasPeriodes {
  int maxRAM;
  int co1;
  float periodeMax;
  float diviPer;
};

void PrintTo(const CasPeriodes& c, std::ostream* os) {
  testing_support::PrintFields(os, "maxRAM", c.maxRAM, "co1", c.co1, "periodeMax", c.periodeMax,
                               "diviPer", c.diviPer);
}

class TuSalvePeriodes : public testing::TestWithParam<CasPeriodes> {};

TEST_P(TuSalvePeriodes, BoundsFollowTheMemoryShare) {
  TuSalve s(40000.0f);
  s.setPeriodeMaxMinSalve(GetParam().maxRAM, GetParam().co1);
  EXPECT_FLOAT_EQ(s.periodeMax, GetParam().periodeMax);
  EXPECT_EQ(s.diviPer, GetParam().diviPer);
  EXPECT_FLOAT_EQ(s.periodeMin, 1e-4f);  // the carrier period (25 µs) is shorter than 0.1 ms
}

INSTANTIATE_TEST_SUITE_P(
    Shares, TuSalvePeriodes,
    testing::Values(CasPeriodes{106071, 40, 0.0106071f, 1000.0f},   // QL7 share of output 1
                    CasPeriodes{106071, 2000, 0.530355f, 100.0f},   // Telmar coefficient
                    CasPeriodes{10000000, 2000, 2.0f, 10.0f},       // limited to 2 s
                    CasPeriodes{400000, 10000, 2.0f, 10.0f},
                    // No memory: the bound is 0 and the scale stays at 1 (no endless search).
                    CasPeriodes{0, 40, 0.0f, 1.0f}, CasPeriodes{-5, 40, -5 * 40 * 25e-10f, 1.0f},
                    CasPeriodes{106071, 0, 0.0f, 1.0f}));

struct CasCoFreqSalve {
  double freqDemandee;
  int nbMultFreqPor;
  float freqAttendue;
  int idxAttendu;
  double valF200Attendue;
};

void PrintTo(const CasCoFreqSalve& c, std::ostream* os) {
  testing_support::PrintFields(os, "freqDemandee", c.freqDemandee, "nbMultFreqPor", c.nbMultFreqPor,
                               "freqAttendue", c.freqAttendue, "idxAttendu", c.idxAttendu,
                               "valF200Attendue", c.valF200Attendue);
}

class TuSalvePrepareCoFreq : public testing::TestWithParam<CasCoFreqSalve> {};

TEST_P(TuSalvePrepareCoFreq, CarrierMayExceedTheHighestFrequencyByFivePercent) {
  const CasCoFreqSalve& c = GetParam();
  TuSalve s(40000.0f);
  s.freq = c.freqDemandee;
  s.nbMultFreqPor = c.nbMultFreqPor;
  s.prepareCoFreq(200000.0f, 2e-7f, 1.0f);
  EXPECT_EQ(s.freq, static_cast<double>(c.freqAttendue));
  EXPECT_EQ(s.perPor, 1.0 / static_cast<double>(c.freqAttendue));
  EXPECT_EQ(s.idxCoFreq, c.idxAttendu);
  EXPECT_NEAR(s.ValF200, c.valF200Attendue, 1e-9 * c.valF200Attendue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuSalvePrepareCoFreq,
    testing::Values(
        CasCoFreqSalve{1000.0, 4, 1000.0f, 1, 100.0},       // 1000 / 200 = 5: multiplier 10
        CasCoFreqSalve{40000.0, 4, 40000.0f, 3, 40.0},      // 40000 / 200 = 200: 1000
        CasCoFreqSalve{205000.0, 4, 205000.0f, 3, 205.0},   // above the highest: index 3
        CasCoFreqSalve{205000.0, 5, 205000.0f, 3, 205.0},   // whatever is offered
        CasCoFreqSalve{300000.0, 4, 210000.0f, 3, 210.0},   // 1.05 × 200 kHz
        CasCoFreqSalve{0.05, 4, 0.1f, 0, static_cast<double>(0.1f)},
        CasCoFreqSalve{-3.0, 4, 0.1f, 0, static_cast<double>(0.1f)},
        CasCoFreqSalve{1000.0, 1, 1000.0f, 0, 1000.0},      // only the first multiplier
        CasCoFreqSalve{50000.0, 0, 50000.0f, 0, 50000.0}));  // none offered yet: index 0

}  // namespace
