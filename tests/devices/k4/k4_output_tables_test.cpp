// The K4's output tables, as its DAC text (chaineDAC1) holds them: every table spans the
// acquisition window, whatever the waveform asks; a square or pulse period shorter than two
// samples plays the high level; codes beyond the table are dropped; an output that is off loads
// nothing; the one output gets what the acquisition leaves of the memory.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"

namespace {

using k4_testing::UniteK4Test;

class TablesK4 : public UniteK4Test {
 protected:
  // A unit with input 0 active over an acquisition of `duree` in `nbPts` points.
  TTORVAK4& Prepare(double duree, std::int64_t nbPts) {
    TTORVAK4& k4 = CreeSur(unite);
    k4.activeVoieA(0, false);
    k4.desactiveVoieA(1, false);
    k4.desactiveVoieA(2, false);
    k4.emissionUtilisateur[1] = true;
    k4.determine_tSkipEmission();
    k4.setDurees(duree, nbPts, false);
    return k4;
  }
  // The codes of the DAC text, two bytes each, low byte first.
  static std::vector<int> Codes(const TTORVAK4& k4) {
    std::vector<int> codes;
    for (std::size_t i = 0; i + 1 < k4.chaineDAC1.size(); i += 2) {
      codes.push_back(k4.chaineDAC1[i] | (k4.chaineDAC1[i + 1] << 8));
    }
    return codes;
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

TEST_F(TablesK4, APeriodicTableIsTheAcquisitionWindowWhateverThePeriod) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  const std::int64_t n = k4.nbPts0X;
  ASSERT_GT(n, 50);
  TuPer& u = *k4.uPer[1];
  u.forme = TuPer::kSinus;
  u.freq = 30.0L;
  u.per = 1.0L / 30.0L;
  u.Ampl = 2.0L;
  u.CC = 0.5L;
  k4.PrepareParTemp_UPer(u, 1, 0);
  EXPECT_EQ(u.nbPtsG, n);
  EXPECT_EQ(u.dureeG, k4.dureeTotale0X);
  EXPECT_EQ(k4.nbPtsSA[1], n);
  k4.prepareDATA_UPer(u, 1, 0);
  const std::vector<int> codes = Codes(k4);
  ASSERT_EQ(static_cast<std::int64_t>(codes.size()), n);
  const long double dt = u.dureeG / static_cast<long double>(n);
  for (std::int64_t j = 0; j < n; ++j) {
    EXPECT_NEAR(codes[static_cast<std::size_t>(j)],
                k4.ValUxSA(1, static_cast<float>(u.uSinus(j * dt))), 1)
        << j;
  }
}

// The K4's sample period is the acquisition's: a square period may hold fewer than two of them.
TEST_F(TablesK4, ASquareShorterThanTwoSamplesIsTheHighLevel) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  TuPer& u = *k4.uPer[1];
  u.forme = TuPer::kCreneau;
  u.freq = 2000.0L;  // 0.5 ms against a sample period of about 1 ms
  u.per = 5e-4L;
  u.Ampl = 1.5L;
  u.CC = 0.5L;
  k4.PrepareParTemp_UPer(u, 1, 0);
  ASSERT_LT(u.nbdtPer, 2);
  k4.prepareDATA_UPer(u, 1, 0);
  const std::vector<int> codes = Codes(k4);
  ASSERT_EQ(static_cast<std::int64_t>(codes.size()), k4.nbPts0X);
  for (int c : codes) EXPECT_EQ(c, k4.ValUxSA(1, 2.0f));
}

TEST_F(TablesK4, ASquareOfSeveralSamplesIsHighForRCStepsPlusOne) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  TuPer& u = *k4.uPer[1];
  u.forme = TuPer::kCreneau;
  u.per = 10.0L * k4.dt0X;  // ten samples
  u.freq = 1.0L / u.per;
  u.Ampl = 1.0L;
  u.RC = 0.3L;
  k4.PrepareParTemp_UPer(u, 1, 0);
  ASSERT_EQ(u.nbdtPer, 10);
  ASSERT_EQ(u.nbdtRC, 3);
  k4.prepareDATA_UPer(u, 1, 0);
  const std::vector<int> codes = Codes(k4);
  const int haut = k4.ValUxSA(1, 1.0f);
  // Pattern high for 0..3, wrap -1 -1 +1 +1: shift +1.
  for (std::size_t j = 0; j < codes.size(); ++j) {
    EXPECT_EQ(codes[j] == haut, (j + 1) % 10 <= 3) << j;
  }
}

TEST_F(TablesK4, PulseCodesBeyondTheTableAreDropped) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  TuImpulsion& p = *k4.uImp[1];
  p.per = 1.0L;  // a thousand samples of the acquisition, against a table of about a hundred
  p.freq = 1.0L;
  p.Duree = 0.02L;
  p.Niveau = 2.0L;
  k4.prepareParTemp_Impulsion(p, 1);
  EXPECT_EQ(k4.nbPtsSA[1], k4.nbPts0X);
  k4.prepareDATA_Impulsion(p, 1);
  const std::vector<int> codes = Codes(k4);
  ASSERT_EQ(static_cast<std::int64_t>(codes.size()), k4.nbPts0X);
  const std::int64_t N = std::llround(1.0 / k4.dtSA[1]);
  ASSERT_GT(N, k4.nbPts0X);
  const std::int64_t D = std::llround(0.02 * static_cast<double>(N));
  for (std::int64_t j = 0; j < static_cast<std::int64_t>(codes.size()); ++j) {
    EXPECT_EQ(codes[static_cast<std::size_t>(j)], k4.ValUxSA(1, j < D ? 2.0f : 0.0f)) << j;
  }
}

TEST_F(TablesK4, APulsePeriodOfOneSampleIsTheLevelThroughout) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  TuImpulsion& p = *k4.uImp[1];
  p.per = k4.dt0X;
  p.freq = 1.0L / p.per;
  p.Duree = p.per / 2.0L;
  p.Niveau = -1.0L;
  k4.prepareParTemp_Impulsion(p, 1);
  k4.prepareDATA_Impulsion(p, 1);
  const std::vector<int> codes = Codes(k4);
  ASSERT_EQ(static_cast<std::int64_t>(codes.size()), k4.nbPts0X);
  for (int c : codes) EXPECT_EQ(c, k4.ValUxSA(1, -1.0f));
}

TEST_F(TablesK4, DCLevelFillsTheAcquisitionWindow) {
  TTORVAK4& k4 = Prepare(0.05, 201);
  k4.prepareParTemp_UContinue(1.25f, 1);
  EXPECT_EQ(k4.nbPtsSA[1], k4.nbPts0X);
  k4.prepareDATA_UContinue(1.25f, 1);
  const std::vector<int> codes = Codes(k4);
  ASSERT_EQ(static_cast<std::int64_t>(codes.size()), k4.nbPts0X);
  for (int c : codes) EXPECT_EQ(c, k4.ValUxSA(1, 1.25f));
}

TEST_F(TablesK4, AnOutputThatIsOffLoadsNothing) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  k4.chaineDAC1 = {1, 2, 3, 4};
  k4.modeEmissionPm[1] = TCentrale::kEmissionArret;
  k4.ReprepareEmission(0, 0);
  EXPECT_EQ(k4.SAx, 1);
  EXPECT_FALSE(k4.emissionUtilisateur[1]);
  EXPECT_EQ(k4.modeEmissionPm[1], TCentrale::kEmissionArret);
  EXPECT_EQ(k4.chaineDAC1, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(TablesK4, TheOneOutputGetsWhatTheAcquisitionLeaves) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  k4.taRAMAcqMaxBalXY = 4004;
  k4.taRAMAcqMaxSpectre = 10000;
  k4.PartageRAMTorva(0, 0);
  EXPECT_EQ(k4.taRAMEmiMax, 258140);
  EXPECT_EQ(k4.taRAMEmiMaxSA[1], 257884);
  EXPECT_EQ(k4.taRAMEmiMaxSA[2], 256);
  k4.PartageRAMTorva(2, 0);
  EXPECT_EQ(k4.taRAMEmiMaxSA[1], 252144 - 256);
  k4.PartageRAMTorva(4, 2);
  EXPECT_EQ(k4.taRAMAcqMaxBodeZ, 8192);
  EXPECT_EQ(k4.taRAMEmiMaxSA[1], 253696);
  k4.PartageRAMTorva(9, 0);
  EXPECT_EQ(k4.taRAMEmiMaxSA[1], 253696);
}

// A share smaller than the acquisition window can never be met on the K4: the fitting loops
// end all the same, with the acquisition's table.
TEST_F(TablesK4, FittingLoopsEndWhenTheWindowExceedsTheShare) {
  TTORVAK4& k4 = Prepare(0.1, 101);
  k4.nbPts0X = 1000;
  k4.taRAMEmiMaxSA[1] = 300;
  TuPer& u = *k4.uPer[1];
  u.forme = TuPer::kSinus;
  u.freq = 1.0L;
  u.per = 1.0L;
  u.Ampl = 2.0L;
  k4.PrepareParTemp_UPer(u, 1, 0);
  EXPECT_EQ(u.nbPtsG, k4.nbPts0X);
  TuPer& porteuse = *k4.uPorteuse[1];
  porteuse.freq = 333.0L;
  porteuse.per = 1.0L / 333.0L;
  porteuse.Ampl = 3.0L;
  k4.prepareParTemp_ModAmpl(u, porteuse, 1);
  EXPECT_EQ(u.nbPtsG, k4.nbPts0X);
  // The carrier holds a whole number of periods in the acquisition window.
  EXPECT_EQ(k4.nbCyclesPor[1], std::lround(k4.dureeTotale0X * 333.0));
  EXPECT_NEAR(static_cast<double>(porteuse.freq), k4.nbCyclesPor[1] / k4.dureeTotale0X, 1e-9);
  k4.prepareDATA_ModAmpl(u, porteuse, 1);
  EXPECT_EQ(static_cast<std::int64_t>(Codes(k4).size()), k4.nbPts0X);
}

}  // namespace
