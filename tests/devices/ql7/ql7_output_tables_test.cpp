// The QL7's output tables, read back from the simulator's output memory: the sharing of the
// memory, the periodic, DC, modulated, burst and pulse tables and their timing, the emission
// sequence as the simulator journals it, and the Bode sine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "devices/waveforms/output_tables.h"
#include "platform/numerics.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/case_printers.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::UniteQL7Test;
// One converter step over the ±10 V range, about 4.9 mV. The tolerances on voltages read back are
// multiples of it.
constexpr double kDelta = 20.0 / 4096.0;
// Size of the output memory in 16-bit words, shared by both outputs' tables and the acquisition.
constexpr int kMemoire = 262144;
constexpr long double kDeuxPi = 2.0L * std::numbers::pi_v<long double>;

// Fixture that reads the tables back from the simulator and compares them with a voltage function.
// Tests call a timing method (prepareParTemp...) first and the matching prepareDATA... after it,
// because the timing sets the sample count and sample period that the table is built with and that
// the checks read.
class TablesQL7 : public UniteQL7Test {
 protected:
  // Reads n words from the address debut. A short read is recorded with EXPECT, since gtest's
  // ASSERT cannot be used in a function that returns a value.
  std::vector<std::uint16_t> Memoire(int debut, int n) const {
    std::vector<std::uint16_t> mots(static_cast<std::size_t>(n));
    EXPECT_EQ(sim.QL7Sim_LitMemoireSortie(debut, mots.data(), n), n);
    return mots;
  }
  // The table of output SA as it sits in the memory: from 0, or ending at the top.
  std::vector<std::uint16_t> Table(int SA, std::int64_t n) const {
    const int nb = static_cast<int>(n);
    // Output 2's table is placed by its end, so its start moves with its length: 5000 words begin
    // at 262144 - 5000 = 257144. Passing a wrong n for output 2 therefore reads from the wrong
    // place, not just too few words.
    return Memoire(SA == 2 ? kMemoire - nb : 0, nb);
  }
  // Every sample of the table against the code of the expected voltage (within one code).
  void VerifieTable(int SA, std::int64_t n, const std::function<double(std::int64_t)>& volts) {
    // volts is called exactly once per sample, in increasing j. The frequency modulation test
    // depends on this, because its function accumulates a phase from call to call.
    const std::vector<std::uint16_t> table = Table(SA, n);
    int ecarts = 0;
    for (std::int64_t j = 0; j < n; ++j) {
      const int attendu = unite->ValUxSA(SA, static_cast<float>(volts(j)));
      // The increment sits behind the tolerance test, so it counts each deviation, while only the
      // first four are printed. A table that is wrong throughout gives four messages and a total
      // instead of thousands of lines.
      if (std::abs(table[static_cast<std::size_t>(j)] - attendu) > 1 && ++ecarts < 5) {
        ADD_FAILURE() << "sample " << j << ": " << table[static_cast<std::size_t>(j)]
                      << " instead of " << attendu;
      }
    }
    EXPECT_EQ(ecarts, 0);
    // A correct table is not enough: no word sent so far may have been refused by the simulated
    // memory.
    EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);
  }
  TuPer& Per(int SA) { return *unite->uPer[SA]; }
  // Sets frequency and period together, since both are stored and must stay reciprocal. Offset,
  // phase and duty ratio are left as they were, so a test that needs them sets them separately.
  void Sinus(TuPer& u, long double f, long double ampl) {
    u.forme = TuPer::kSinus;
    u.freq = f;
    u.per = 1.0L / f;
    u.Ampl = ampl;
  }

  // Fake clock for the whole test: waits in the driver are added up in sleptMs instead of being
  // lived through, and the Bode test reads that total.
  testing_support::FakeTimeGuard temps;
};

// ---- Memory sharing ----------------------------------------------------------------------------

struct CasPartage {
  const char* nom;
  int mg9;
  int mode1;
  int mode2;
  // Output 2 is paired with output 1's modulation and plays the modulating signal, so it needs a
  // real share even when its own mode is off.
  bool paire1;
  // With mg9 at 3 this field names the output that gets the large share; with mg9 at 4 it is SAUt
  // instead. ImpedanceSortie2 gives them different values to tell the two apart.
  int SABode;
  int SAUt;
  int acq;  // taRAMAcqMaxBalXY and taRAMAcqMaxSpectre
  int part1;
  int part2;
  // Expected total left to the outputs; 0 means that the case does not check it.
  int emiMax;
};

void PrintTo(const CasPartage& c, std::ostream* os) { *os << c.nom; }

class PartageQL7 : public TablesQL7, public ::testing::WithParamInterface<CasPartage> {};

// Sets up the sharing inputs directly and calls PartageRAMTorva alone, without any emission.
TEST_P(PartageQL7, GivesTheOutputsWhatTheAcquisitionLeaves) {
  const CasPartage c = GetParam();
  // Both acquisition limits get the same value, so a case's expected shares do not depend on which
  // of the two its mode uses.
  unite->taRAMAcqMaxBalXY = c.acq;
  unite->taRAMAcqMaxSpectre = c.acq;
  unite->modeEmissionPm[1] = c.mode1;
  unite->modeEmissionPm[2] = c.mode2;
  unite->ModSurGBFBis_[1] = c.paire1;
  unite->SABodeUtilisee = c.SABode;
  // Recognisable starting values: a case that expects 1111 and 2222 shows that the shares were
  // left untouched, as for mg9 at 7 or a Bode without an output.
  unite->taRAMEmiMaxSA[1] = 1111;
  unite->taRAMEmiMaxSA[2] = 2222;
  unite->PartageRAMTorva(c.mg9, c.SAUt);
  EXPECT_EQ(unite->taRAMEmiMaxSA[1], c.part1);
  EXPECT_EQ(unite->taRAMEmiMaxSA[2], c.part2);
  if (c.emiMax != 0) {
    EXPECT_EQ(unite->taRAMEmiMax, c.emiMax);
  }
  if (c.mg9 == 3 || c.mg9 == 4) {
    EXPECT_EQ(unite->taRAMAcqMaxBodeZ, 8192);
  }
}

constexpr int P = TCentrale::kEmissionPeriodique;
constexpr int A = TCentrale::kEmissionArret;
constexpr int AM = TCentrale::kEmissionModAmpl;

// An acquisition of 4004 words leaves 262144 - 4004 = 258140. Two equal shares are 129070 each; an
// output that is off keeps 256 or 512 and the other gets the rest, as 257884 or 257628. In the
// Bode cases the acquisition takes 8192, leaving 253952, split 253696 and 256. With 262000 words
// acquired only 144 remain, yet each output still gets 256.
INSTANTIATE_TEST_SUITE_P(
    Cas, PartageQL7,
    ::testing::Values(
        CasPartage{"DeuxPeriodiques", 0, P, P, false, 0, 0, 4004, 129070, 129070, 258140},
        CasPartage{"XYSortie1Seule", 1, P, A, false, 0, 0, 4004, 257884, 256, 258140},
        CasPartage{"Sortie2Seule", 0, A, P, false, 0, 0, 4004, 512, 257628, 258140},
        CasPartage{"SpectreSortie2Seule", 2, A, P, false, 0, 0, 4004, 256, 257884, 258140},
        CasPartage{"DeuxArretees", 0, A, A, false, 0, 0, 4004, 129070, 129070, 258140},
        CasPartage{"ModulationSeule", 0, AM, A, false, 0, 0, 4004, 257884, 256, 258140},
        CasPartage{"ModulationEnPaire", 0, AM, A, true, 0, 0, 4004, 129070, 129070, 258140},
        CasPartage{"ModulationSortie2", 0, P, AM, false, 0, 0, 4004, 129070, 129070, 258140},
        CasPartage{"BodeSortie1", 3, P, P, false, 1, 0, 4004, 253696, 256, 253952},
        CasPartage{"BodeSortie2", 3, P, P, false, 2, 0, 4004, 256, 253696, 253952},
        CasPartage{"BodeSansSortie", 3, P, P, false, 0, 0, 4004, 1111, 2222, 253952},
        CasPartage{"ImpedanceSortie2", 4, P, P, false, 1, 2, 4004, 256, 253696, 253952},
        CasPartage{"AutreMode", 7, P, P, false, 1, 1, 4004, 1111, 2222, 0},
        // An acquisition larger than the memory leaves every output its 256 samples.
        CasPartage{"AcquisitionTropGrande", 0, P, P, false, 0, 0, 300000, 256, 256, 0},
        CasPartage{"AcquisitionTropGrandeUneSortie", 0, P, A, false, 0, 0, 262000, 256, 256, 144}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Periodic and DC ---------------------------------------------------------------------------

TEST_F(TablesQL7, OnePeriodOfFiveThousandSamplesForAOneKilohertzSineOfTwoVolts) {
  // A period of 1 ms over the base step of 0.2 µs is exactly 5000 samples, so one period fills the
  // table and the relative frequency error is zero.
  TuPer& u = Per(1);
  Sinus(u, 1000.0L, 2.0L);
  u.phi = 0.3L;
  unite->PrepareParTemp_UPer(u, 1, 0);
  EXPECT_EQ(u.nbPtsG, 5000);
  EXPECT_NEAR(u.dureeG, 1e-3, 1e-15);
  EXPECT_EQ(unite->nbPtsSA[1], 5000);
  EXPECT_NEAR(unite->dtSA[1], 2e-7, 1e-20);
  EXPECT_EQ(unite->nbPerDansDureeEmission[1], 1.0);
  EXPECT_NEAR(unite->incertRelFreqSABode[1], 0.0f, 1e-9f);
  unite->prepareDATA_UPer(u, 1, 0);
  const long double dt = u.dureeG / 5000.0L;
  VerifieTable(1, 5000, [&](std::int64_t j) { return static_cast<double>(u.uSinus(j * dt)); });
}

TEST_F(TablesQL7, AHundredKilohertzSineOfTenVoltsTakesFiveHundredAndTwelvePeriods) {
  // A period of 10 µs is only 50 base steps, so a single period would be a very short table. 512
  // periods give 512 × 50 = 25600 samples lasting 5.12 ms, still at one base step per sample.
  TuPer& u = Per(2);
  Sinus(u, 100000.0L, 10.0L);
  unite->PrepareParTemp_UPer(u, 2, 0);
  EXPECT_EQ(u.nbPtsG, 25600);
  EXPECT_NEAR(u.dureeG, 5.12e-3, 1e-15);
  EXPECT_EQ(unite->nbPerDansDureeEmission[2], 512.0);
  EXPECT_EQ(unite->ndtSA[2], 1);
  unite->prepareDATA_UPer(u, 2, 0);
  // Output 2's table ends at the top of the memory.
  const long double dt = u.dureeG / 25600.0L;
  VerifieTable(2, 25600, [&](std::int64_t j) { return static_cast<double>(u.uSinus(j * dt)); });
}

TEST_F(TablesQL7, ALongPeriodIsLoweredByHundredsUntilOnePeriodFitsTheShare) {
  TuPer& u = Per(1);
  Sinus(u, 0.1L, 2.0L);
  // The share is read before the timing is prepared, so the result is compared with the limit that
  // applied to it.
  const int part = unite->taRAMEmiMaxSA[1];
  unite->PrepareParTemp_UPer(u, 1, 0);
  EXPECT_LE(u.nbPtsG, part);
  // The first count that fits, lowering by 100 from 50,000,000: the shortest sample period
  // that fits, one base step less would not.
  const std::int64_t ndt = unite->ndtSA[1];
  // Guards the division by ndt - 1 two lines below, and confirms that the period really had to be
  // thinned out.
  ASSERT_GT(ndt, 1);
  // The two checks together make ndt the smallest that fits. With a share of 100000, for example,
  // 500 base steps would give exactly 100000 samples, while 499 would give 100200 and be too many.
  EXPECT_EQ(u.nbPtsG, platform::Round(10.0L / (ndt * 2e-7L)));
  EXPECT_GT(platform::Round(10.0L / ((ndt - 1) * 2e-7L)), part);
  // The sample count is a rounded number, so the table's duration may miss the 10 s period by up
  // to one sample.
  EXPECT_NEAR(u.dureeG, 10.0, unite->dtSA[1]);
  EXPECT_EQ(unite->nbPerDansDureeEmission[1], 1.0);
}

// A share below a table's minimum (or a negative one, never fitting any table) is taken as
// 256 samples, the least that any output gets.
TEST_F(TablesQL7, SharesBelowTheLeastAreTakenAsTwoHundredAndFiftySixSamples) {
  // One value too small for a table, one empty and one negative. Each goes through the sine
  // timing, at a low and a high frequency, and through the pulse timing, as these must all apply
  // the same floor.
  for (const int part : {3, 0, -10}) {
    SCOPED_TRACE(part);
    unite->taRAMEmiMaxSA[1] = part;
    TuPer& u = Per(1);
    Sinus(u, 1000.0L, 2.0L);
    unite->PrepareParTemp_UPer(u, 1, 0);
    EXPECT_LE(u.nbPtsG, 256);
    EXPECT_GE(u.nbPtsG, 200);  // 25 base steps per sample
    unite->prepareDATA_UPer(u, 1, 0);
    // The low-frequency table is really written here, to show that a table sized on the floor of
    // 256 is accepted by the memory.
    EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);
    Sinus(u, 100000.0L, 10.0L);
    unite->PrepareParTemp_UPer(u, 1, 0);
    EXPECT_LE(u.nbPtsG, 256);
    TuImpulsion& p = *unite->uImp[1];
    p.per = 1e-3L;
    p.Duree = 1e-4L;
    p.Niveau = 1.0L;
    unite->prepareParTemp_Impulsion(p, 1);
    EXPECT_LE(unite->nbPtsSA[1], 256);
  }
}

TEST_F(TablesQL7, SquareIsHighForRCStepsPlusOneAndStartsOneEntryIn) {
  TuPer& u = Per(1);
  u.forme = TuPer::kCreneau;
  u.freq = 50000.0L;  // 100 base steps
  u.per = 2e-5L;
  u.Ampl = 3.0L;
  u.CC = 1.0L;
  u.RC = 0.5L;
  unite->PrepareParTemp_UPer(u, 1, 0);
  ASSERT_EQ(u.nbdtPer, 100);
  EXPECT_EQ(u.nbdtRC, 50);
  EXPECT_EQ(u.nbdtPhase, 0);
  EXPECT_EQ(u.nbPtsG, 400);  // 4 periods: more than the 256 points a square needs
  unite->prepareDATA_UPer(u, 1, 0);
  const std::vector<std::uint16_t> table = Table(1, u.nbPtsG);
  // The levels are offset plus and minus amplitude: 1 + 3 = 4 V and 1 - 3 = -2 V.
  const int haut = unite->ValUxSA(1, 4.0f);
  const int bas = unite->ValUxSA(1, -2.0f);
  // Pattern high for 0..50, wrap -1 -1 +1 +1: shift +1, so sample j shows entry j + 1.
  for (std::int64_t j = 0; j < u.nbPtsG; ++j) {
    // Sample 0 shows entry 1 and sample 49 shows entry 50, the last high one. Samples 50 to 98 are
    // low, and sample 99 wraps to entry 0 and is high again: 51 high samples out of 100.
    const bool h = (j + 1) % 100 <= 50;
    EXPECT_EQ(table[static_cast<std::size_t>(j)], h ? haut : bas) << j;
  }
  for (int periode = 0; periode < 4; ++periode) {
    // The high run is split between the two ends of each block of 100 samples, but a block still
    // covers one whole period, so its count is the full 50 + 1.
    EXPECT_EQ(std::count(table.begin() + periode * 100, table.begin() + periode * 100 + 100, haut),
              u.nbdtRC + 1);
  }
}

TEST_F(TablesQL7, SquareWithAPhaseShiftsItsPattern) {
  TuPer& u = Per(1);
  u.forme = TuPer::kCreneau;
  u.freq = 50000.0L;
  u.per = 2e-5L;
  u.Ampl = 2.0L;
  u.RC = 0.25L;
  u.phi = std::numbers::pi_v<long double> / 2.0L;  // a quarter period
  unite->PrepareParTemp_UPer(u, 1, 0);
  // A quarter of the 100 base steps in a period. The phase is rounded to whole steps, so the
  // expected pattern can be worked out in integers.
  ASSERT_EQ(u.nbdtPhase, 25);
  unite->prepareDATA_UPer(u, 1, 0);
  const std::vector<std::uint16_t> table = Table(1, u.nbPtsG);
  const int haut = unite->ValUxSA(1, 2.0f);
  // Pattern: (v + 25) mod 100 <= 25, i.e. v = 0 and 75..99; wrap +1 +1 +1 -1 gives -1.
  for (std::int64_t j = 0; j < u.nbPtsG; ++j) {
    // Here the shift is -1, the opposite of the square without phase. Sample 0 shows entry 24 and
    // sample 1 entry 25, both high; samples 2 to 75 are low; samples 76 to 99 show entries 0 to
    // 23, high. That makes the 26 counted below.
    const bool h = (25 + j - 1) % 100 <= 25;
    EXPECT_EQ(table[static_cast<std::size_t>(j)] == haut, h) << j;
  }
  EXPECT_EQ(std::count(table.begin(), table.begin() + 100, haut), 26);
}

struct CasTriangle {
  const char* nom;
  long double RC;
  int minimum;
  // Method of TuPer that gives the expected voltage. Ratios very close to 0 or 1 are sawtooths
  // with their own formulas, so each case names the one that its ratio should select.
  double (TuPer::*valeur)(double) const;
};

void PrintTo(const CasTriangle& c, std::ostream* os) { *os << c.nom; }

class TrianglesQL7 : public TablesQL7, public ::testing::WithParamInterface<CasTriangle> {};

// Checks the sample count against the shape's minimum, then the whole table against the formula
// chosen by the case. The three cases differ only in RC, so a difference between them comes from
// the choice of shape.
TEST_P(TrianglesQL7, TriangleAndSawtoothsWithThePhaseAsATimeShift) {
  const CasTriangle c = GetParam();
  TuPer& u = Per(1);
  u.forme = TuPer::kTriangle;
  u.freq = 200.0L;
  u.per = 5e-3L;
  u.Ampl = 2.0L;
  u.CC = -0.5L;
  u.RC = c.RC;
  u.phi = 1.0L;
  unite->PrepareParTemp_UPer(u, 1, 0);
  EXPECT_GE(u.nbPtsG, c.minimum);
  unite->prepareDATA_UPer(u, 1, 0);
  const long double dt = u.dureeG / static_cast<long double>(u.nbPtsG);
  // The phase becomes a delay to add to the time: 5 ms × 1 rad / 2π is about 0.8 ms. It is added
  // here, so the formulas are called with the time already shifted.
  const long double decalage = u.per * u.phi / kDeuxPi;
  VerifieTable(1, u.nbPtsG, [&](std::int64_t j) {
    return (u.*c.valeur)(static_cast<double>(j * dt + decalage));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Formes, TrianglesQL7,
    ::testing::Values(CasTriangle{"ScieTombante", 0.003L, 10000, &TuPer::uScieMBr},
                      CasTriangle{"Triangle", 0.3L, 2000, &TuPer::uScie},
                      CasTriangle{"ScieMontante", 0.998L, 10000, &TuPer::uScieDBr}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TablesQL7, ComposedShapeIsTheScaledSumOfItsHarmonics) {
  TuPer& u = Per(1);
  u.forme = TuPer::kComposee;
  u.freq = 500.0L;
  u.per = 2e-3L;
  u.Ampl = 4.0L;
  // The harmonic count is set before the amplitudes and phases, and both lists are given exactly
  // that many entries.
  u.setNbHarmoniques(3);
  u.A = {1.0f, 0.0f, 0.5f};
  u.phiH = {0.0f, 0.0f, 1.0f};
  unite->PrepareParTemp_UPer(u, 1, 0);
  EXPECT_EQ(u.nbPtsG, 10000);
  // The first harmonic alone peaks at 1, and the third, at half amplitude with a phase of 1 rad,
  // pushes the sum to about 1.29. The peak must come from the sum and not from the largest
  // harmonic.
  EXPECT_GT(u.maxA, 1.0f);
  unite->prepareDATA_UPer(u, 1, 0);
  const long double dt = u.dureeG / 10000.0L;
  VerifieTable(1, 10000, [&](std::int64_t j) { return u.uComposee(static_cast<double>(j * dt)); });
}

// One test decides the idle timing and the constant table of a composed shape, so the table
// played always has the timing it was built for.
TEST_F(TablesQL7, ComposedShapeWithoutPeakPlaysTheIdleTableWithItsTiming) {
  // A peak of exactly zero and one that is merely tiny. The second would reveal a timing step and
  // a table step that used different thresholds.
  for (const float a : {0.0f, 0.0005f}) {
    SCOPED_TRACE(a);
    TuPer& u = Per(1);
    u.forme = TuPer::kComposee;
    u.freq = 500.0L;
    u.per = 2e-3L;
    u.Ampl = 10.0L;
    u.CC = 1.5L;
    u.setNbHarmoniques(2);
    u.A = {a, 0.0f};
    unite->PrepareParTemp_UPer(u, 1, 0);
    EXPECT_EQ(unite->nbPtsSA[1], 256);
    // 256 samples of 10 ms each.
    EXPECT_NEAR(unite->dureeTotaleSA[1], 2.56, 1e-12);
    // Clears what the timing step logged, so the count below covers only the words written by
    // prepareDATA_UPer.
    sim.QL7Sim_EffaceJournal();
    unite->prepareDATA_UPer(u, 1, 0);
    // The table opened and written is exactly the one the timing plays.
    int ecrits = 0;
    for (const QL7SimEvenement& e : sim.Journal()) {
      // For a FIFO write, valeur is the number of words sent. A table may go out in several
      // writes, so they are added up.
      if (e.type == QL7SIM_ECRITURE_FIFO) ecrits += e.valeur;
    }
    EXPECT_EQ(ecrits, 256);
    VerifieTable(1, 256, [](std::int64_t) { return 1.5; });
  }
}

struct CasForme {
  const char* nom;
  int forme;
};
void PrintTo(const CasForme& c, std::ostream* os) { *os << c.nom; }
class AmplitudeSousUnPas : public TablesQL7, public ::testing::WithParamInterface<CasForme> {};

// An amplitude of 4 mV is less than one converter step of about 4.9 mV, so the waveform could not
// be rendered. Each shape must then fall back to the same 256 samples of 10 ms, holding the offset
// and not 0 V.
TEST_P(AmplitudeSousUnPas, GivesTheIdleTimingAndAConstantTableAtTheOffset) {
  TuPer& u = Per(2);
  u.forme = GetParam().forme;
  u.Ampl = 0.004L;
  u.CC = -3.0L;
  u.freq = 1000.0L;
  u.per = 1e-3L;
  unite->PrepareParTemp_UPer(u, 2, 0);
  EXPECT_EQ(unite->nbPtsSA[2], 256);
  EXPECT_NEAR(unite->dtSA[2], 0.01, 1e-12);
  unite->prepareDATA_UPer(u, 2, 0);
  VerifieTable(2, 256, [](std::int64_t) { return -3.0; });
}

INSTANTIATE_TEST_SUITE_P(Formes, AmplitudeSousUnPas,
                         ::testing::Values(CasForme{"Sinus", TuPer::kSinus},
                                           CasForme{"Triangle", TuPer::kTriangle},
                                           CasForme{"Creneau", TuPer::kCreneau},
                                           CasForme{"Composee", TuPer::kComposee}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TablesQL7, DCLevelIsTwoHundredAndFiftySixSamplesAtTheOutputsPlace) {
  unite->prepareParTemp_UContinue(2.5f, 2);
  EXPECT_EQ(unite->nbPtsSA[2], 256);
  // 256 samples of 1 ms, a different timing from the 10 ms samples of the idle table.
  EXPECT_NEAR(unite->dureeTotaleSA[2], 0.256, 1e-12);
  unite->prepareDATA_UContinue(2.5f, 2);
  VerifieTable(2, 256, [](std::int64_t) { return 2.5; });
  // Reads the first word of the top block directly, at 262144 - 256 = 261888, to pin the table's
  // place apart from the helper that computes it.
  EXPECT_EQ(Memoire(kMemoire - 256, 1)[0], unite->ValUxSA(2, 2.5f));
  unite->prepareParTemp_UContinue(-1.0f, 1);
  unite->prepareDATA_UContinue(-1.0f, 1);
  VerifieTable(1, 256, [](std::int64_t) { return -1.0; });
}

// ---- Modulated ---------------------------------------------------------------------------------

TEST_F(TablesQL7, AmplitudeModulationOfATenKilohertzCarrierByAHundredHertz) {
  // m is the modulating signal and p the carrier; the timing of the whole table is stored in m.
  // One modulating period of 10 ms is 50000 base steps and holds exactly 100 carrier periods, so
  // the carrier keeps its 10 kHz.
  TuPer& m = Per(1);
  TuPer& p = *unite->uPorteuse[1];
  Sinus(m, 100.0L, 1.0L);
  m.CC = 10.0L;
  Sinus(p, 10000.0L, 3.0L);
  unite->prepareParTemp_ModAmpl(m, p, 1);
  EXPECT_EQ(m.nbPtsG, 50000);
  EXPECT_NEAR(m.dureeG, 0.01, 1e-12);
  EXPECT_EQ(unite->nbCyclesPor[1], 100);
  EXPECT_NEAR(static_cast<double>(p.freq), 10000.0, 1e-6);
  unite->prepareDATA_ModAmpl(m, p, 1);
  const double dt = m.dureeG / 50000.0;
  VerifieTable(1, 50000, [&](std::int64_t j) {
    const double t = static_cast<double>(j) * dt;
    // The product is divided by 10 V, so a modulating signal of 10 V leaves the carrier unchanged.
    // At its highest, 11 V, the carrier reaches 3 × 11 / 10 = 3.3 V.
    return static_cast<double>(p.uSinus(t) * m.uSinus(t) / 10.0L);
  });
  // The envelope swings between 0.9 and 1.1 times the carrier's amplitude.
  const std::vector<std::uint16_t> table = Table(1, 50000);
  const auto [mini, maxi] = std::minmax_element(table.begin(), table.end());
  // The extreme codes are converted back to volts. Two steps of tolerance cover the rounding and
  // the fact that no sample need fall exactly on a peak.
  EXPECT_NEAR(unite->UxSA(1, *maxi), 3.3, 2 * kDelta);
  EXPECT_NEAR(unite->UxSA(1, *mini), -3.3, 2 * kDelta);
}

TEST_F(TablesQL7, AnIncommensurateCarrierIsSetToAWholeNumberOfPeriodsOfTheTable) {
  TuPer& m = Per(1);
  TuPer& p = *unite->uPorteuse[1];
  Sinus(m, 100.0L, 5.0L);
  Sinus(p, 1001.0L, 2.0L);
  unite->prepareParTemp_ModAmpl(m, p, 1);
  // One modulating period would hold 10.01 carrier periods and the table would not join up when
  // repeated, so it has to span several of them.
  EXPECT_GT(m.dureeG, 0.01 * 1.5);  // several modulating periods
  // Whole modulating periods, to within one sample of the table.
  const double periodes = m.dureeG / 0.01;
  EXPECT_NEAR(m.dureeG, std::round(periodes) * 0.01, unite->dtSA[1]);
  // The timing step rewrites p.freq as whole carrier cycles over the table's duration. Anything
  // computed from p afterwards uses this adjusted frequency and not the 1001 Hz asked for.
  EXPECT_NEAR(static_cast<double>(p.freq), unite->nbCyclesPor[1] / m.dureeG, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.freq), 1001.0, 1.0);
  EXPECT_LE(m.nbPtsG, unite->taRAMEmiMaxSA[1]);
}

// The search for the modulation table's duration is bounded: a carrier far longer than the
// modulating period at an incommensurate ratio, and modulating periods that never make a whole
// number of base steps, both end with a table that fits the share.
TEST_F(TablesQL7, ModulationSearchAlwaysEnds) {
  TuPer& m = Per(1);
  TuPer& p = *unite->uPorteuse[1];
  // A modulating period of 5.1 µs is 25.5 base steps, and the carrier's period of about 7.07 s
  // spans some 1.39 million of them at an irrational ratio, so no duration suits both exactly.
  Sinus(m, 1.0L / 5.1e-6L, 2.0L);
  Sinus(p, 0.1L * std::numbers::sqrt2_v<long double>, 5.0L);
  unite->prepareParTemp_ModFreq(m, p, 1);
  EXPECT_GT(m.nbPtsG, 0);
  EXPECT_LE(m.nbPtsG, unite->taRAMEmiMaxSA[1]);
  EXPECT_TRUE(std::isfinite(m.dureeG));
  // Only the period is replaced; the frequency keeps its earlier value. With zero or NaN,
  // comparisons on the duration may never come true, so the search must end by its own bound. The
  // table is then written to show that the timing left behind is still usable.
  for (const long double periode : {0.0L, std::numeric_limits<long double>::quiet_NaN()}) {
    m.per = periode;
    unite->prepareParTemp_ModAmpl(m, p, 1);
    EXPECT_LE(unite->nbPtsSA[1], unite->taRAMEmiMaxSA[1]);
    unite->prepareDATA_ModAmpl(m, p, 1);
    EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);
  }
}

TEST_F(TablesQL7, FrequencyModulationWithoutExcursionIsThePureCarrier) {
  TuPer& m = Per(2);
  TuPer& p = *unite->uPorteuse[2];
  Sinus(m, 50.0L, 2.0L);
  Sinus(p, 2000.0L, 4.0L);
  p.ExcursionMFX = 0.0f;
  unite->prepareParTemp_ModFreq(m, p, 2);
  unite->prepareDATA_ModFreq(m, p, 2);
  // The frequency really played, whole carrier cycles over the table's duration. The expected sine
  // is built from it with std::sin, independently of TuPer's own formulas.
  const double f = unite->nbCyclesPor[2] / m.dureeG;
  EXPECT_NEAR(static_cast<double>(p.freq), f, 1e-9);
  const double dt = m.dureeG / static_cast<double>(m.nbPtsG);
  VerifieTable(2, m.nbPtsG, [&](std::int64_t j) {
    return 4.0 * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(j) * dt);
  });
}

TEST_F(TablesQL7, FrequencyModulationFollowsTheModulatingVoltage) {
  TuPer& m = Per(1);
  TuPer& p = *unite->uPorteuse[1];
  m.forme = TuPer::kCreneau;
  m.freq = 100.0L;
  m.per = 0.01L;
  m.Ampl = 1.0L;
  Sinus(p, 5000.0L, 2.0L);
  p.ExcursionMFX = 1000.0f;  // 1 kHz per volt: 6 kHz then 4 kHz
  unite->prepareParTemp_ModFreq(m, p, 1);
  unite->prepareDATA_ModFreq(m, p, 1);
  const double dt = m.dureeG / static_cast<double>(m.nbPtsG);
  // The phase is carried from sample to sample and must start from zero for a new table.
  long double phase = 0.0L;
  VerifieTable(1, m.nbPtsG, [&](std::int64_t j) {
    const double t = static_cast<double>(j) * dt;
    // Adds the phase gained in one sample before the carrier is evaluated, so sample 0 already
    // includes one step. At +1 V and 0.2 µs per sample the gain is 2π × 1000 × 2e-7, about 0.00126
    // rad. Moving the update after the return value would shift the whole table by one sample.
    phase += m.uCreneau(t) * kDeuxPi * 1000.0L * dt;
    return static_cast<double>(p.uSinus(t, phase));
  });
}

// A modulating amplitude of zero makes the product of the amplitudes zero. Unlike a plain waveform
// of too small an amplitude, which holds its offset, a modulated output then plays 0 V, despite
// the 5 V and 2 V offsets set here.
TEST_F(TablesQL7, AmplitudeProductBelowOneStepIsSilentAtZeroVoltWhateverTheOffsets) {
  for (const bool fm : {false, true}) {
    SCOPED_TRACE(fm);
    TuPer& m = Per(1);
    TuPer& p = *unite->uPorteuse[1];
    Sinus(m, 100.0L, 0.0L);
    m.CC = 5.0L;
    Sinus(p, 10000.0L, 3.0L);
    p.CC = 2.0L;
    if (fm) {
      unite->prepareParTemp_ModFreq(m, p, 1);
    } else {
      unite->prepareParTemp_ModAmpl(m, p, 1);
    }
    EXPECT_EQ(unite->nbPtsSA[1], 256);
    EXPECT_NEAR(unite->dureeTotaleSA[1], 2.56, 1e-12);
    if (fm) {
      unite->prepareDATA_ModFreq(m, p, 1);
    } else {
      unite->prepareDATA_ModAmpl(m, p, 1);
    }
    VerifieTable(1, 256, [](std::int64_t) { return 0.0; });
  }
}

// ---- Bursts and pulses -------------------------------------------------------------------------

TEST_F(TablesQL7, BurstsSettleThePeriodAndHoldAtLeastOneCarrierPeriod) {
  TuSalve& s = *unite->uSalve[1];
  // Far above the limit: the period must be brought down to periodeMax, not refused.
  s.periode = 1e6;
  unite->PrepareParametresPeriode_Salve(1);
  EXPECT_EQ(s.periode, static_cast<double>(s.periodeMax));
  s.freq = 1000.0;
  s.perPor = 1e-3;
  s.periode = 0.01;
  s.dSurp = 0.01;  // 0.1 ms: less than half a carrier period
  unite->PrepareParametresPeriode_Salve(1);
  EXPECT_NEAR(s.duree, 1e-4, 1e-15);
  // 1 % of 10 ms is 0.1 ms, a tenth of the 1 ms carrier period, which would round to zero periods.
  // The count is raised to 1, while duree keeps the 0.1 ms asked for.
  EXPECT_EQ(s.nbPerPor, 1);
}

TEST_F(TablesQL7, TwentyFiveCarrierPeriodsThenSilenceInATenMillisecondBurst) {
  TuSalve& s = *unite->uSalve[1];
  s.freq = 10000.0;
  s.perPor = 1e-4;
  s.periode = 0.01;
  s.dSurp = 0.25;
  s.Ampl = 3.0;
  unite->modeEmissionPm[1] = TCentrale::kEmissionSalves;
  unite->PrepareParametresPeriode_Salve(1);
  // 25 % of 10 ms is 2.5 ms, or 25 carrier periods of 0.1 ms.
  EXPECT_EQ(s.nbPerPor, 25);
  unite->prepareParTemp_Salves(s, 1);
  EXPECT_EQ(unite->nbPtsSA[1], 50000);
  EXPECT_NEAR(unite->dtSA[1], 2e-7, 1e-20);
  unite->prepareDATA_Salves(s, 1);
  VerifieTable(1, 50000, [](std::int64_t j) {
    const double t = static_cast<double>(j) * 2e-7;
    // The margin of 1 ns, far below a sample of 0.2 µs, keeps sample 12500 in the silence even if
    // its computed time rounds to just under 2.5 ms.
    return t < 2.5e-3 - 1e-9 ? static_cast<double>(static_cast<float>(
                                   3.0 * std::sin(2.0 * std::numbers::pi * t / 1e-4)))
                             : 0.0;
  });
  const std::vector<std::uint16_t> table = Table(1, 50000);
  const int zero = unite->ValUxSA(1, 0.0f);
  // Stricter than the check above, which allows one code of difference: from sample 2.5 ms / 0.2
  // µs = 12500 on, every code must be exactly that of 0 V.
  EXPECT_TRUE(std::all_of(table.begin() + 12500, table.end(), [&](int c) { return c == zero; }));
}

TEST_F(TablesQL7, ABurstWithoutRoomForSilenceIsTheContinuousCarrier) {
  TuSalve& s = *unite->uSalve[2];
  s.freq = 10000.0;
  s.perPor = 1e-4;
  s.periode = 0.01;
  // The burst covers 9.999 ms, that is 99.99 of the 100 carrier periods in 10 ms, so not even one
  // silent period is left. The table is then timed on the carrier alone: 4000 samples for eight
  // periods, where a 10 ms burst would need 50000.
  s.dSurp = 0.9999;
  s.Ampl = 2.0;
  unite->prepareParTemp_Salves(s, 2);
  unite->prepareDATA_Salves(s, 2);
  const std::int64_t n = unite->nbPtsSA[2];
  EXPECT_EQ(n, 4000);  // eight carrier periods, as a 10 kHz sine of 2 V
  const double dt = unite->dureeTotaleSA[2] / static_cast<double>(n);
  VerifieTable(2, n, [&](std::int64_t j) {
    return 2.0 * std::sin(2.0 * std::numbers::pi * 10000.0 * static_cast<double>(j) * dt);
  });
}

TEST_F(TablesQL7, PulsesAreHighForDPlusOneSamples) {
  TuImpulsion& p = *unite->uImp[1];
  p.freq = 1000.0L;
  p.per = 1e-3L;
  p.Duree = 1e-4L;
  p.Niveau = 4.0L;
  unite->prepareParTemp_Impulsion(p, 1);
  ASSERT_EQ(unite->nbPtsSA[1], 5000);
  unite->prepareDATA_Impulsion(p, 1);
  const std::vector<std::uint16_t> table = Table(1, 5000);
  const int haut = unite->ValUxSA(1, 4.0f);
  const int zero = unite->ValUxSA(1, 0.0f);
  // N 5000, D 500: pattern entries 0..500 high, shift +1: samples 0..499 and 4999.
  for (int j = 0; j < 5000; ++j) {
    // Sample 4999 is followed by sample 0 when the table repeats, so the two high parts form a
    // single pulse of 501 samples.
    EXPECT_EQ(table[static_cast<std::size_t>(j)], j < 500 || j == 4999 ? haut : zero) << j;
  }
  EXPECT_EQ(std::count(table.begin(), table.end(), haut), 501);
}

TEST_F(TablesQL7, ALongPulsePeriodTakesTheFinestSamplePeriodThatFits) {
  TuImpulsion& p = *unite->uImp[2];
  p.per = 1.0L;
  p.Duree = 0.25L;
  p.Niveau = -2.0L;
  // Confirms the default share before it is replaced, so a change in the fixture's setup shows up
  // here.
  ASSERT_EQ(unite->taRAMEmiMaxSA[2], 106072);
  unite->taRAMEmiMaxSA[2] = 106071;
  unite->prepareParTemp_Impulsion(p, 2);
  // A period of 1 s is 5,000,000 base steps. At 47 steps per sample it would take 106383 samples,
  // more than the share of 106071; at 48 it takes 104167. Each sample then lasts 48 × 0.2 µs = 9.6
  // µs.
  EXPECT_EQ(unite->ndtSA[2], 48);
  EXPECT_NEAR(unite->dtSA[2], 9.6e-6, 1e-18);
  EXPECT_EQ(unite->nbPtsSA[2], 104167);
  unite->prepareDATA_Impulsion(p, 2);
  const std::vector<std::uint16_t> table = Table(2, 104167);
  // A quarter of 104167 is 26041.75, rounded to 26042, so 26043 samples are high.
  const std::int64_t D = platform::Round(0.25L * 104167);
  EXPECT_EQ(std::count(table.begin(), table.end(), unite->ValUxSA(2, -2.0f)), D + 1);
}

// ---- Emission sequence -------------------------------------------------------------------------

bool RegistreDeTemps(int adresse) { return adresse >= 0x0D && adresse <= 0x1C; }

// Runs a full emission on both outputs and checks the order of the simulator's journal: the last
// write to a timing register must come before the first table word.
TEST_F(TablesQL7, EveryTimingIsSentBeforeAnyTableIsLoaded) {
  unite->modeEmissionPm[1] = TCentrale::kEmissionPeriodique;
  Sinus(Per(1), 1000.0L, 2.0L);
  unite->modeEmissionPm[2] = TCentrale::kEmissionImpulsions;
  TuImpulsion& p = *unite->uImp[2];
  p.per = 1e-3L;
  p.Duree = 2e-4L;
  p.Niveau = 1.0L;
  unite->ReprepareEmission(0, 0);
  EXPECT_EQ(unite->SAx, 3);
  const std::vector<QL7SimEvenement> journal = sim.Journal();
  // Starts past the last event, which means that no table was found; the ASSERT_LT below then
  // fails instead of comparing with a meaningless index.
  std::size_t premiereTable = journal.size();
  std::size_t dernierTemps = 0;
  std::vector<int> adressesTables;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const QL7SimEvenement& e = journal[i];
    if (e.type == QL7SIM_ECRITURE_FIFO) {
      premiereTable = std::min(premiereTable, i);
      adressesTables.push_back(e.adresse);
    }
    if (e.type == QL7SIM_ECRITURE_REGISTRE && RegistreDeTemps(e.adresse)) dernierTemps = i;
  }
  ASSERT_LT(premiereTable, journal.size());
  EXPECT_LT(dernierTemps, premiereTable);
  // Output 1's table from 0 (5000 samples), then output 2's ending at the top (5000 too).
  ASSERT_EQ(adressesTables.size(), 40u);
  EXPECT_EQ(adressesTables.front(), 0);
  // Each table goes out in 20 writes, so entry 20 is the start of output 2's table, at 257144.
  EXPECT_EQ(adressesTables[20], kMemoire - 5000);
  const std::vector<std::uint16_t> haut = Table(2, 5000);
  EXPECT_EQ(haut[0], unite->ValUxSA(2, 1.0f));
  // 20 % of 5000 samples is 1000, plus the extra one of every pulse.
  EXPECT_EQ(std::count(haut.begin(), haut.end(), unite->ValUxSA(2, 1.0f)), 1001);
}

TEST_F(TablesQL7, PairedOutputPlaysTheModulatingSignalInsteadOfItsOwnSettings) {
  unite->modeEmissionPm[1] = TCentrale::kEmissionModAmpl;
  unite->ModSurGBFBis_[1] = true;
  Sinus(Per(1), 100.0L, 2.0L);
  Per(1).CC = 5.0L;
  Sinus(*unite->uPorteuse[1], 10000.0L, 2.0L);
  unite->modeEmissionPm[2] = TCentrale::kEmissionPeriodique;
  // Settings that must be ignored: 3 kHz and 1 V differ from the modulating signal's 100 Hz and 2
  // V around 5 V, so a table built from them would fail the checks below.
  Sinus(Per(2), 3000.0L, 1.0L);
  unite->ReprepareEmission(0, 0);
  EXPECT_EQ(unite->SAx, 3);
  TuPer& m = Per(1);
  // Both outputs must have the same number of samples and the same sample period, or the
  // modulating signal would drift against the modulated one.
  EXPECT_EQ(unite->nbPtsSA[2], m.nbPtsG);
  EXPECT_EQ(unite->dtSA[2], unite->dtSA[1]);
  const double dt = m.dureeG / static_cast<double>(m.nbPtsG);
  VerifieTable(2, m.nbPtsG, [&](std::int64_t j) {
    return static_cast<double>(m.uSinus(static_cast<double>(j) * dt));
  });
}

// An output that is off is still prepared and loaded with 256 samples of 0 V, so it does not go on
// playing an earlier table.
TEST_F(TablesQL7, BothOutputsOffPlayZeroVolts) {
  unite->modeEmissionPm[1] = TCentrale::kEmissionArret;
  unite->modeEmissionPm[2] = TCentrale::kEmissionArret;
  unite->ReprepareEmission(0, 0);
  EXPECT_EQ(unite->SAx, 3);
  EXPECT_EQ(unite->nbPtsSA[1], 256);
  EXPECT_EQ(unite->nbPtsSA[2], 256);
  VerifieTable(1, 256, [](std::int64_t) { return 0.0; });
  VerifieTable(2, 256, [](std::int64_t) { return 0.0; });
}

class ContextesQL7 : public TablesQL7, public ::testing::WithParamInterface<int> {};

TEST_P(ContextesQL7, ReEmissionActsOnlyForItsContexts) {
  const int contexte = GetParam();
  // The contexts that emit are 1 to 8 and 10 to 17. The test values sit on both sides of each
  // limit: 0 and 1, 8 and 9, 9 and 10, 17 and 18, plus a negative one.
  const bool agit = (contexte >= 1 && contexte <= 8) || (contexte >= 10 && contexte <= 17);
  unite->modeEmissionPm[1] = TCentrale::kEmissionContinu;
  unite->uContinue[1] = 3.0f;
  unite->modeEmissionPm[2] = TCentrale::kEmissionArret;
  unite->MAJEmissionQL7(0, 0, contexte);
  // For the other contexts the call must not touch the device at all: nothing in the journal, and
  // neither output enabled in the control register.
  EXPECT_EQ(sim.Journal().empty(), !agit);
  const std::uint8_t controle = sim.LireRegistre(ql7::reg::Controle);
  EXPECT_EQ((controle & (ql7::controle::SA1 | ql7::controle::SA2)) != 0, agit);
  if (agit) {
    EXPECT_NEAR(sim.QL7Sim_TensionSortie(1), 3.0, 2 * kDelta);
  }
}

INSTANTIATE_TEST_SUITE_P(Contextes, ContextesQL7, ::testing::Values(-1, 0, 1, 8, 9, 10, 17, 18),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in test names, so
                           // -1 is written as Moins1.
                           return (info.param < 0 ? std::string("Moins")
                                                  : std::string("Contexte")) +
                                  std::to_string(std::abs(info.param));
                         });

TEST_F(TablesQL7, BodeSineOfOneKilohertzTakesEightPeriods) {
  // Both are passed as variables and compared again after the call. Eight periods of 1 kHz are
  // exactly 40000 base steps, so the frequency can be played as asked and neither value may
  // change.
  long double per = 1e-3L;
  long double freq = 1000.0L;
  // The fixture may already have slept, so only the difference is checked.
  const std::int64_t dormi = temps.clock.sleptMs();
  unite->EmissionFrequenceBodeZ(per, freq, 1.0L, 2);
  TuPer& b = *unite->UBodeZ;
  EXPECT_EQ(b.nbPtsG, 40000);
  EXPECT_NEAR(b.dureeG, 8e-3, 1e-15);
  EXPECT_EQ(unite->nbPerDansDureeEmission[2], 8.0);
  EXPECT_NEAR(unite->incertRelFreqSABode[2], 0.0f, 1e-9f);
  EXPECT_EQ(per, 1e-3L);
  EXPECT_EQ(freq, 1000.0L);
  EXPECT_EQ(unite->nbPtsSA[2], 40000);
  const long double dt = b.dureeG / 40000.0L;
  VerifieTable(2, 40000, [&](std::int64_t j) { return static_cast<double>(b.uSinus(j * dt)); });
  EXPECT_TRUE(unite->SAactive[2]);
  // The call itself waits 100 ms once the output is set up, so a caller that adds its own wait
  // would lengthen each point of the sweep.
  EXPECT_EQ(temps.clock.sleptMs() - dormi, 100);
}

}  // namespace
