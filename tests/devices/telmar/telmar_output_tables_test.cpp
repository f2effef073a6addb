// The Telmar's output tables, as the voltage lists it hands to the Telmar library: the sample
// period chosen from the unit's table, DC, the Bode sine with the period really emitted, the
// falling sawtooth of its frequency modulation, a modulation table too long for its list, and
// the pairing of a modulated output.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "devices/waveforms/output_tables.h"
#include "tests/devices/telmar/telmar_driver_fixture.h"

namespace telmar_driver_testing {
namespace {

class TablesTelmar : public TelmarDriverTest {
 protected:
  void SetUp() override {
    TelmarDriverTest::SetUp();
    brancheCarte();
    construit();
    unite->determine_tSkipEmission();
  }
  TuPer& Sinus(TuPer& u, long double f, long double ampl) {
    u.forme = TuPer::kSinus;
    u.freq = f;
    u.per = 1.0L / f;
    u.Ampl = ampl;
    return u;
  }
  // The list of output SA against the expected voltages.
  void VerifieListe(int SA, std::int64_t n, const std::function<double(std::int64_t)>& volts) {
    const std::vector<double>& liste = unite->RAM_SAi[SA];
    ASSERT_EQ(static_cast<std::int64_t>(liste.size()), n);
    for (std::int64_t j = 0; j < n; ++j) {
      EXPECT_NEAR(liste[static_cast<std::size_t>(j)], volts(j), 1e-9) << j;
    }
  }
};

// A sine whose period is a whole number of the chosen sample periods: the table holds one
// period. Tables of several periods are as close to whole samples, and a tie keeps the fewest.
struct CasSinusTelmar {
  const char* nom;
  long double frequence;
  double dt;  // the first sample period that gives at most 2000 samples a period
};

void PrintTo(const CasSinusTelmar& c, std::ostream* os) { *os << c.nom; }

class SinusTelmar : public TablesTelmar, public ::testing::WithParamInterface<CasSinusTelmar> {};

TEST_P(SinusTelmar, IsOnePeriodOfWholeSamples) {
  const CasSinusTelmar& c = GetParam();
  const double periode = static_cast<double>(1.0L / c.frequence);
  const auto points = static_cast<std::int64_t>(std::llround(periode / c.dt));
  TuPer& u = Sinus(*unite->uPer[1], c.frequence, 2.0L);
  unite->PrepareParTemp_UPer(u, 1, 0);
  EXPECT_EQ(u.nbPtsG, points);
  EXPECT_NEAR(u.dureeG, periode, 1e-15);
  EXPECT_EQ(unite->dtSA[1], c.dt);
  EXPECT_EQ(unite->FreqSAi[1], static_cast<float>(c.frequence));
  unite->prepareDATA_UPer(u, 1, 0);
  VerifieListe(1, points, [&](std::int64_t j) {
    return static_cast<double>(u.uSinus(j * (u.dureeG / static_cast<long double>(points))));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SinusTelmar,
    ::testing::Values(CasSinusTelmar{"OneKilohertz", 1000.0L, 1e-6},
                      // 500, 1000 and 1500 samples hold 1, 2 and 3 periods exactly.
                      CasSinusTelmar{"TwoKilohertz", 2000.0L, 1e-6}),
    [](const ::testing::TestParamInfo<CasSinusTelmar>& info) {
      return std::string(info.param.nom);
    });

TEST_F(TablesTelmar, DCLevelIsTwoHundredAndFiftySixVolts) {
  unite->FreqSAi[2] = 50.0f;
  unite->prepareParTemp_UContinue(-2.0f, 2);
  EXPECT_EQ(unite->FreqSAi[2], 0.0f);
  EXPECT_EQ(unite->nbPtsSA[2], 256);
  unite->prepareDATA_UContinue(-2.0f, 2);
  VerifieListe(2, 256, [](std::int64_t) { return -2.0; });
}

TEST_F(TablesTelmar, BodeSineReturnsThePeriodReallyEmitted) {
  long double per = 1e-3L;
  long double freq = 1000.0L;
  unite->EmissionFrequenceBodeZ(per, freq, 1.0L, 2);
  EXPECT_EQ(unite->UBodeZ->nbPtsG, 1000);
  EXPECT_EQ(unite->dtSA[2], 1e-6);
  EXPECT_NEAR(static_cast<double>(per), 1e-3, 1e-15);
  EXPECT_NEAR(static_cast<double>(freq), 1000.0, 1e-9);
  VerifieListe(2, 1000, [](std::int64_t j) {
    return std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(j) * 1e-6);
  });
}

TEST_F(TablesTelmar, FrequencyModulationTakesEveryTriangleAsTheFallingSawtooth) {
  TuPer& m = *unite->uPer[1];
  m.forme = TuPer::kTriangle;
  m.RC = 0.5L;
  m.freq = 100.0L;
  m.per = 0.01L;
  m.Ampl = 1.0L;
  TuPer& p = Sinus(*unite->uPorteuse[1], 10000.0L, 2.0L);
  p.ExcursionMFX = 500.0f;
  unite->prepareParTemp_ModFreq(m, p, 1);
  unite->prepareDATA_ModFreq(m, p, 1);
  const std::int64_t n = m.nbPtsG;
  ASSERT_GT(n, 0);
  ASSERT_LE(n, 2000);
  const double dt = m.dureeG / static_cast<double>(n);
  long double phase = 0.0L;
  VerifieListe(1, n, [&](std::int64_t j) {
    const double t = static_cast<double>(j) * dt;
    phase += m.uScieMBr(t) * 2.0L * std::numbers::pi_v<long double> * 500.0L * dt;
    return static_cast<double>(p.uSinus(t, phase));
  });
}

// A modulation whose table would last longer than the list can hold at the longest sample
// period (2000 s): the search stops there and the table fits the list.
TEST_F(TablesTelmar, AModulationTableNeverOutgrowsItsList) {
  TuPer& m = Sinus(*unite->uPer[1], 0.1L, 2.0L);
  TuPer& p = *unite->uPorteuse[1];
  p.per = 10.0L / 0.999L;
  p.freq = 1.0L / p.per;
  p.Ampl = 2.0L;
  unite->prepareParTemp_ModAmpl(m, p, 1);
  EXPECT_LE(unite->nbPtsSA[1], 2000);
  EXPECT_LE(m.dureeG, 2000.0);
  EXPECT_GT(m.dureeG, 0.0);
  EXPECT_EQ(unite->FreqSAi[1], static_cast<float>(p.freq));
  unite->prepareDATA_ModAmpl(m, p, 1);
  EXPECT_EQ(static_cast<std::int64_t>(unite->RAM_SAi[1].size()), m.nbPtsG);
}

TEST_F(TablesTelmar, PairedOutputTakesTheModulatingTimingDirectly) {
  unite->modeEmissionPm[2] = TCentrale::kEmissionModAmpl;
  unite->ModSurGBFBis_[2] = true;
  TuPer& m = Sinus(*unite->uPer[2], 200.0L, 3.0L);
  Sinus(*unite->uPorteuse[2], 20000.0L, 1.0L);
  unite->modeEmissionPm[1] = TCentrale::kEmissionContinu;
  unite->ReprepareEmission(0, 0);
  EXPECT_EQ(unite->SAx, 3);
  EXPECT_EQ(unite->nbPtsSA[1], unite->nbPtsSA[2]);
  EXPECT_EQ(unite->dtSA[1], unite->dtSA[2]);
  const double dt = m.dureeG / static_cast<double>(m.nbPtsG);
  VerifieListe(1, m.nbPtsG, [&](std::int64_t j) {
    return static_cast<double>(m.uSinus(static_cast<long double>(j) * dt));
  });
}

}  // namespace
}  // namespace telmar_driver_testing
