// The QL7 generator outputs and port B, against the simulator library: output timing and
// registers, the writing of the output memory, start and stop, direct output programming, the
// loopback of the outputs to EA0 and EA1, and port B with its automatic direction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/case_printers.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::CheminSimulateurQL7;
using testing_support::SimulateurQL7;
using Ecritures = std::vector<std::pair<int, int>>;

// Output 1's table starts at index 0 and output 2's table ends at the last index, so the tests
// find the start of output 2 as kMemoireSorties - n. For 600 samples that is 262144 - 600 =
// 261544.
constexpr int kMemoireSorties = 262144;

using Unite = testing_support::UniteQL7;

// Base of the suites here: each test gets its own simulator handle and a newly opened unit. Tests
// act through the unit and check the result from the simulator's side, by its journal, registers
// and output memory.
class SortiesQL7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
    // simulator that did not load or a unit that was not detected.
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    // The simulator is reset before the unit is opened, so that the unit starts from the
    // simulator's initial state and not from what an earlier test left.
    sim.QL7Sim_Reinitialise();
    unite = Unite(new TQL7(CheminSimulateurQL7(), 0));
    ASSERT_TRUE(unite->CentralePresente);
    // Opening the unit may itself be journalled. Clearing the journal here lets the tests compare
    // it whole, or expect it empty, counting only their own calls.
    sim.QL7Sim_EffaceJournal();
  }

  // Sizes and first memory indexes of the EcrireFifo calls journalled.
  std::vector<std::pair<int, int>> EcrituresFifo() const {
    // Keeps the journal's order, so a comparison with the result checks the order of the blocks as
    // well as their sizes and places. Register writes are left out.
    std::vector<std::pair<int, int>> appels;
    for (const QL7SimEvenement& e : sim.Journal()) {
      if (e.type == QL7SIM_ECRITURE_FIFO) appels.emplace_back(e.valeur, e.adresse);
    }
    return appels;
  }
  std::vector<std::uint16_t> Memoire(int debut, int nombre) const {
    std::vector<std::uint16_t> mots(static_cast<std::size_t>(nombre));
    // EXPECT and not ASSERT, because the fatal macros need a function that returns void. After a
    // short read the words not filled stay 0 and the test goes on.
    EXPECT_EQ(sim.QL7Sim_LitMemoireSortie(debut, mots.data(), nombre), nombre);
    return mots;
  }
  int Controle() const { return sim.LireRegistre(ql7::reg::Controle); }

  // Declared before the unit: members are destroyed in reverse order, so the unit is released
  // while the simulator handle still exists.
  SimulateurQL7 sim;
  Unite unite;
};

// ---- Timing --------------------------------------------------------------------------------

struct CasDureesSortie {
  // The first two fields are the request, the others the expected solution: ndt is the sample
  // period counted in 200 ns steps and dt the same period in seconds.
  double duree;
  std::int64_t nbPts;
  std::int64_t ndt;
  double dt;
  std::int64_t nbPtsAttendu;
  double dureeAttendue;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the fields of a
// failing case instead of dumping its bytes.
void PrintTo(const CasDureesSortie& c, std::ostream* os) {
  testing_support::PrintFields(os, "duree", c.duree, "nbPts", c.nbPts, "ndt", c.ndt, "dt", c.dt,
                               "nbPtsAttendu", c.nbPtsAttendu, "dureeAttendue", c.dureeAttendue);
}

class DureesSA : public SortiesQL7Test, public ::testing::WithParamInterface<CasDureesSortie> {};

// The period asked is rounded to whole steps, then the sample count is worked out again from the
// rounded period. For 1 ms and 256 points: 3.906 µs is 19.53 steps, rounded to 20, or 4 µs, and 1
// ms / 4 µs gives 250 samples. With the minimum of six points, 166.67 µs becomes 833 steps and the
// total falls to 999.6 µs.
TEST_P(DureesSA, SolvesThePeriodOnThe200nsGrid) {
  const CasDureesSortie cas = GetParam();
  for (int sa = 1; sa <= 2; ++sa) {
    double duree = cas.duree;
    std::int64_t nbPts = cas.nbPts;
    unite->setDureesSA(sa, duree, nbPts, false);
    EXPECT_EQ(unite->ndtSA[sa], cas.ndt) << sa;
    EXPECT_NEAR(unite->dtSA[sa], cas.dt, cas.dt * 1e-12) << sa;
    EXPECT_EQ(unite->nbPtsSA[sa], cas.nbPtsAttendu) << sa;
    EXPECT_NEAR(unite->dureeTotaleSA[sa], cas.dureeAttendue, cas.dureeAttendue * 1e-12) << sa;
    // The in/out arguments are only read.
    EXPECT_EQ(duree, cas.duree);
    EXPECT_EQ(nbPts, cas.nbPts);
  }
  // With the last argument false the solution stays in the unit's fields and no register is
  // written.
  EXPECT_TRUE(sim.Journal().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DureesSA,
    ::testing::Values(CasDureesSortie{0.001, 256, 20, 4e-6, 250, 1e-3},
                      // No points asked: six at least.
                      CasDureesSortie{0.001, 0, 833, 833 * 2e-7, 6, 6 * 833 * 2e-7},
                      CasDureesSortie{0.001, -7, 833, 833 * 2e-7, 6, 6 * 833 * 2e-7},
                      // Beyond an hour: an hour.
                      CasDureesSortie{1e5, 256, 70312500, 14.0625, 256, 3600.0},
                      // The shortest period of the grid, and at least six samples.
                      CasDureesSortie{1e-6, 256, 1, 2e-7, 6, 1.2e-6}));

// The first call sets a known state of 250 samples at 20 steps. The refused durations must leave
// it whole, and although they ask for the registers to be written the journal stays empty. NaN is
// in the list because it fails ordinary comparisons and needs a test that catches it.
TEST_F(SortiesQL7Test, TooShortOrUndefinedDurationChangesNothing) {
  double duree = 0.001;
  std::int64_t nbPts = 256;
  unite->setDureesSA(1, duree, nbPts, false);
  for (double rien : {1e-11, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    std::int64_t n = 1000;
    unite->setDureesSA(1, rien, n, true);
    EXPECT_EQ(unite->nbPtsSA[1], 250);
    EXPECT_EQ(unite->ndtSA[1], 20);
    EXPECT_DOUBLE_EQ(unite->dureeTotaleSA[1], 1e-3);
  }
  EXPECT_TRUE(sim.Journal().empty());
}

TEST_F(SortiesQL7Test, AppliedDurationsWriteTheRegistersOfTheOutputInOrder) {
  double duree = 0.001;
  std::int64_t nbPts = 256;
  // Setting the play-once flag writes nothing by itself. It reaches register 0x4C with the next
  // applied durations, where bit 0 stands for output 1 and bit 1 for output 2, hence the value 2
  // although the durations are those of output 1.
  unite->setMonocoupSA(2, true);
  unite->setDureesSA(1, duree, nbPts, true);
  // Five registers take the step count minus one, high byte first, so 20 steps are sent as 19.
  // Three more take the sample count, also high byte first, and 0x4C comes last.
  EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x17, 0},
                                                 {0x16, 0},
                                                 {0x15, 0},
                                                 {0x14, 0},
                                                 {0x13, 19},
                                                 {0x0F, 0},
                                                 {0x0E, 0},
                                                 {0x0D, 250},
                                                 {0x4C, 2}}));

  sim.QL7Sim_EffaceJournal();
  duree = 1e5;
  unite->setMonocoupSA(1, true);
  // nbPts still holds 256 because the earlier call only read it. The sample count therefore goes
  // out as 0x000100, with its 1 in the middle register 0x11.
  unite->setDureesSA(2, duree, nbPts, true);
  // 70312500 steps of 200 ns: count 70312499 = 0x0430E233.
  EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x1C, 0x00},
                                                 {0x1B, 0x04},
                                                 {0x1A, 0x30},
                                                 {0x19, 0xE2},
                                                 {0x18, 0x33},
                                                 {0x12, 0},
                                                 {0x11, 1},
                                                 {0x10, 0},
                                                 {0x4C, 3}}));
}

TEST_F(SortiesQL7Test, BothOutputsAtOnceAndUnknownOutputsTouchOnlyTheOnePlaybackRegister) {
  double duree = 0.001;
  std::int64_t nbPts = 256;
  unite->setDureesSA(3, duree, nbPts, false);
  EXPECT_EQ(unite->nbPtsSA[1], 250);
  EXPECT_EQ(unite->nbPtsSA[2], 250);
  unite->prepareTousPRXSA(3, true);
  // Eight timing and count registers for each of the two outputs, then the shared play-once
  // register written once: 8 + 8 + 1 = 17.
  EXPECT_EQ(sim.EcrituresRegistres().size(), 17u);
  for (int sa : {0, 4, -1}) {
    sim.QL7Sim_EffaceJournal();
    unite->setDureesSA(sa, duree, nbPts, true);
    EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x4C, 0}})) << sa;
  }
}

TEST_F(SortiesQL7Test, OutputStepAndHighestFrequency) {
  EXPECT_DOUBLE_EQ(unite->tSkipSA, 2e-7);
  EXPECT_FLOAT_EQ(unite->FreqMaxGBF, 200000.0f);
  // Both fields are spoilt first, so the second pair of checks passes only if the two methods
  // really work the values out again.
  unite->tSkipSA = 0;
  unite->FreqMaxGBF = 0;
  unite->determine_tSkipEmission();
  unite->MAJFreqMaxGBF();
  EXPECT_DOUBLE_EQ(unite->tSkipSA, 2e-7);
  EXPECT_FLOAT_EQ(unite->FreqMaxGBF, 200000.0f);
}

// ---- Conversion ----------------------------------------------------------------------------

TEST_F(SortiesQL7Test, VoltsAndCodesThroughTheOutputCalibration) {
  // The simulator's calibration: output 1 204.75 codes/V + 2048.5, output 2 204.9 + 2047.
  EXPECT_EQ(unite->ValUxSA(1, 0.0f), 2048);  // 2048.5, half to even
  EXPECT_EQ(unite->ValUxSA(1, 1.0f), 2253);
  // 204.75 × -10 + 2048.5 = 1, so -10 V does not reach code 0 on this output. At the other end 10
  // V gives 4096, one above the 12-bit range, and is limited.
  EXPECT_EQ(unite->ValUxSA(1, -10.0f), 1);
  EXPECT_EQ(unite->ValUxSA(1, 10.0f), 4095);  // 4096 limited
  EXPECT_EQ(unite->ValUxSA(1, -20.0f), 0);
  EXPECT_EQ(unite->ValUxSA(2, 0.0f), 2047);
  EXPECT_EQ(unite->ValUxSA(2, 1.0f), 2252);
  // Not-a-number is converted as 0 V, which keeps an undefined level from becoming an arbitrary
  // code.
  EXPECT_EQ(unite->ValUxSA(1, std::numeric_limits<float>::quiet_NaN()), 2048);
  EXPECT_NEAR(unite->UxSA(1, 2253), (2253 - 2048.5) / 204.75, 1e-12);
  EXPECT_NEAR(unite->UxSA(2, 4095), 2048.0 / static_cast<double>(204.9f), 1e-12);
  // The limit acts on the volts and not on the code: (5000 - 2047) / 204.9 is about 14.4 V, cut to
  // 10 V. Limiting the code to 4095 first would give 9.995 V.
  EXPECT_DOUBLE_EQ(unite->UxSA(2, 5000), 10.0);
  EXPECT_NEAR(unite->UxSA(2, 0), -2047.0 / static_cast<double>(204.9f), 1e-12);
  EXPECT_DOUBLE_EQ(unite->UxSA(1, -5000), -10.0);
  // Without a calibration: the codes saturate to the full scale, never give not-a-number.
  unite->a1S = {0.0, 0.0};
  // With a zero slope the way back divides by zero. Codes above or below the offset saturate by
  // their sign, and the offset itself, which would be 0 / 0, must give 0 V. From volts to codes
  // only the offset of 2048 is left.
  unite->b1S = {2048.0, 2048.0};
  EXPECT_DOUBLE_EQ(unite->UxSA(1, 4095), 10.0);
  EXPECT_DOUBLE_EQ(unite->UxSA(1, 0), -10.0);
  EXPECT_DOUBLE_EQ(unite->UxSA(1, 2048), 0.0);
  EXPECT_EQ(unite->ValUxSA(1, 3.0f), 2048);
}

// ---- Output memory -------------------------------------------------------------------------

TEST_F(SortiesQL7Test, TransmetValeursSends600SamplesIn256256And88) {
  // Sets the timing and sizes the value table together: 4 µs is 20 steps of 200 ns, and the 600
  // entries start at 0 V. PlaceValeur needs this table, so the call comes first.
  unite->ParametreEmission(1, 4e-6f, 600);
  EXPECT_EQ(unite->nbPtsSA[1], 600);
  EXPECT_EQ(unite->ndtSA[1], 20);
  ASSERT_EQ(unite->us[1].size(), 600u);
  unite->PlaceValeur(1, 0, 1.0f);
  unite->PlaceValeur(1, 300, 10.0f);
  unite->PlaceValeur(1, 301, 15.0f);  // limited to 10 V
  unite->PlaceValeur(1, 599, -10.0f);
  unite->TransmetValeurs(1);

  EXPECT_EQ(EcrituresFifo(), (std::vector<std::pair<int, int>>{{256, 0}, {256, 256}, {88, 512}}));
  const auto ecritures = sim.EcrituresRegistres();
  // Timing and count, then the memory range 0..599 opened, and closed at the end.
  ASSERT_GE(ecritures.size(), 8u);
  // The fifth write is the low byte of the step count, 20 - 1 = 19. The seventh and eighth carry
  // the sample count: 0x0258 is 600.
  EXPECT_EQ(ecritures[4], (std::pair<int, int>{0x13, 19}));
  EXPECT_EQ(ecritures[6], (std::pair<int, int>{0x0E, 2}));
  EXPECT_EQ(ecritures[7], (std::pair<int, int>{0x0D, 0x58}));
  // The last eight register writes are the start index 0 in 0x48 to 0x46, the last index 599 =
  // 0x0257 in 0x4B to 0x49, then 0x45 set to 1 and back to 0. The end is inclusive, hence 599 and
  // not 600.
  const Ecritures fin(ecritures.end() - 8, ecritures.end());
  EXPECT_EQ(fin, (Ecritures{{0x48, 0},
                            {0x47, 0},
                            {0x46, 0},
                            {0x4B, 0},
                            {0x4A, 2},
                            {0x49, 0x57},
                            {0x45, 1},
                            {0x45, 0}}));
  const auto mots = Memoire(0, 600);
  EXPECT_EQ(mots[0], 2253);
  EXPECT_EQ(mots[1], 2048);
  EXPECT_EQ(mots[300], 4095);
  EXPECT_EQ(mots[301], 4095);
  EXPECT_EQ(mots[598], 2048);
  EXPECT_EQ(mots[599], 1);
  // No word may fall outside the range that was opened; a wrong range or one word too many would
  // be counted here.
  EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);
}

TEST_F(SortiesQL7Test, Output2IsWrittenAtTheTopOfTheMemory) {
  unite->ParametreEmission(2, 4e-6f, 600);
  unite->PlaceValeur(2, 0, 1.0f);
  unite->PlaceValeur(2, 599, 1.0f);
  unite->TransmetValeurs(2);
  // The table is placed from its end: it starts at 261544 and its last word lands on 262143. Its
  // start therefore moves with the sample count, while output 1 stays at index 0.
  const int debut = kMemoireSorties - 600;
  EXPECT_EQ(EcrituresFifo(), (std::vector<std::pair<int, int>>{
                                 {256, debut}, {256, debut + 256}, {88, debut + 512}}));
  const auto mots = Memoire(debut, 600);
  EXPECT_EQ(mots[0], 2252);
  EXPECT_EQ(mots[1], 2047);
  EXPECT_EQ(mots[599], 2252);
  EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);
  // Output 1's place is untouched.
  EXPECT_EQ(Memoire(0, 1)[0], 0);
}

TEST_F(SortiesQL7Test, PlaceValeurIgnoresPositionsOutsideTheTable) {
  unite->ParametreEmission(1, 1e-5f, 10);
  // 10 is the first index past a table of ten samples. The two extremes of int catch a bounds
  // check that overflows or tests only one side.
  for (int position :
       {-1, 10, 11, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    unite->PlaceValeur(1, position, 5.0f);
  }
  EXPECT_EQ(unite->us[1], std::vector<float>(10, 0.0f));
  // The last valid index is accepted, and the level is limited to ±10 V when it is stored, before
  // any conversion to a code.
  unite->PlaceValeur(1, 9, -12.0f);
  EXPECT_FLOAT_EQ(unite->us[1][9], -10.0f);
}

TEST_F(SortiesQL7Test, ParametreEmissionKeepsTheTableWithinTheOutputsShare) {
  // The request for a million samples is cut to the output's share while the 1 µs period, 5 steps,
  // is kept, so it is the total duration that shrinks. The two shares add up to 212143 words,
  // below the 262144 of the memory, so the tables growing from opposite ends cannot meet.
  unite->ParametreEmission(1, 1e-6f, 1'000'000);
  EXPECT_EQ(unite->nbPtsSA[1], 106071);
  EXPECT_EQ(unite->ndtSA[1], 5);
  EXPECT_NEAR(unite->dureeTotaleSA[1], 106071 * 1e-6, 1e-12);
  unite->ParametreEmission(2, 1e-6f, 1'000'000);
  EXPECT_EQ(unite->nbPtsSA[2], 106072);
  // Both lower limits at once: 1 ns is less than one step and becomes one step of 200 ns, and zero
  // samples become six.
  unite->ParametreEmission(2, 1e-9f, 0);
  EXPECT_EQ(unite->nbPtsSA[2], 6);
  EXPECT_EQ(unite->ndtSA[2], 1);
  EXPECT_EQ(unite->us[2].size(), 6u);
}

TEST_F(SortiesQL7Test, TableChangedAfterItsValuesIsSentWhole) {
  // A value table of 10 samples, then a sample count of 250 from setDureesSA: the samples
  // that the table does not hold go out as 0 V, never read beyond it.
  unite->ParametreEmission(1, 4e-6f, 10);
  for (int i = 0; i < 10; ++i) unite->PlaceValeur(1, i, 1.0f);
  double duree = 0.001;
  std::int64_t nbPts = 256;
  // Raises the sample count to 250 but leaves the value table at its 10 entries. PlaceValeur goes
  // by the size of the table, TransmetValeurs by the sample count, and the entries in between are
  // filled in at sending.
  unite->setDureesSA(1, duree, nbPts, false);
  unite->PlaceValeur(1, 100, 1.0f);  // beyond the value table: ignored
  unite->TransmetValeurs(1);
  const auto mots = Memoire(0, 250);
  EXPECT_EQ(mots[9], 2253);
  EXPECT_EQ(mots[10], 2048);
  EXPECT_EQ(mots[100], 2048);
  // 250 samples fit in one block of at most 256.
  EXPECT_EQ(EcrituresFifo().size(), 1u);
}

// A unit whose second EcrireFifo fails.
class UniteDefaillante : public TQL7 {
 public:
  using TQL7::TQL7;
  // Throws before calling the base class, so the first block of 256 words is really sent and the
  // second is not. The failure thus falls in the middle of a transfer, with the output memory
  // open.
  void EcrireFifo(TPtrFifoQL7 tampon, int taille) override {
    if (++appels == 2) throw std::runtime_error("transfer failed");
    TQL7::EcrireFifo(tampon, taille);
  }
  int appels = 0;
};

TEST_F(SortiesQL7Test, TransmetValeursClosesTheMemoryEvenWhenAWriteFails) {
  // A second unit opened beside the fixture's own, on the same simulator; its writes are read
  // through the same journal.
  std::unique_ptr<UniteDefaillante, testing_support::UniteQL7Liberee> defaillante(
      new UniteDefaillante(CheminSimulateurQL7(), 0));
  defaillante->ParametreEmission(1, 4e-6f, 600);
  // Drops what opening the unit and setting its parameters may have journalled, so the last
  // register write seen below can only come from TransmetValeurs.
  sim.QL7Sim_EffaceJournal();
  EXPECT_THROW(defaillante->TransmetValeurs(1), std::runtime_error);
  const auto ecritures = sim.EcrituresRegistres();
  ASSERT_FALSE(ecritures.empty());
  EXPECT_EQ(ecritures.back(), (std::pair<int, int>{0x45, 0}));
  // The unit's own copy of register 0x45 must come back to 0 too, or it would disagree with the
  // device after the exception.
  EXPECT_EQ(defaillante->PR_SAActive45, 0);
}

// ---- Start and stop ------------------------------------------------------------------------

struct CasMarche {
  int avant;      // control register before
  int operation;  // 0 declencheSA, 1 arreteSA
  int sa;
  int apres;    // control register after
  bool actif1;  // SAactive after, from false / false before start, true / true before stop
  bool actif2;
};

void PrintTo(const CasMarche& c, std::ostream* os) {
  testing_support::PrintFields(os, "avant", c.avant, "operation", c.operation, "sa", c.sa,
                               "apres", c.apres, "actif1", c.actif1, "actif2", c.actif2);
}

class MarcheSA : public SortiesQL7Test, public ::testing::WithParamInterface<CasMarche> {};

// Bits 1 and 2 of the control register run outputs 1 and 2, and an output number of 3 names both.
// The other bits must survive: stopping both from 0x87 leaves 0x81. Numbers such as 0 and 4 change
// neither register nor flags.
TEST_P(MarcheSA, SetsOrClearsTheBitsOfTheOutputsNamedOnly) {
  const CasMarche cas = GetParam();
  // Written straight into the simulator, behind the unit's back, so the starting value does not
  // depend on the methods under test.
  sim.EcrireRegistre(ql7::reg::Controle, cas.avant);
  // The flags start opposite to what the operation sets, so a change shows. They are not derived
  // from the register: in the case that starts from 0x04, bit 2 stays set while the flag of output
  // 2 stays false, because only output 1 was named.
  const bool initial = cas.operation == 1;
  unite->SAactive[1] = initial;
  unite->SAactive[2] = initial;
  if (cas.operation == 0) {
    unite->declencheSA(cas.sa);
  } else {
    unite->arreteSA(cas.sa);
  }
  EXPECT_EQ(Controle(), cas.apres);
  EXPECT_EQ(unite->SAactive[1], cas.actif1);
  EXPECT_EQ(unite->SAactive[2], cas.actif2);
}

INSTANTIATE_TEST_SUITE_P(Cas, MarcheSA,
                         ::testing::Values(CasMarche{0x00, 0, 1, 0x02, true, false},
                                           CasMarche{0x00, 0, 2, 0x04, false, true},
                                           CasMarche{0x01, 0, 3, 0x07, true, true},
                                           // Output 2 running: starting output 1 leaves it running.
                                           CasMarche{0x04, 0, 1, 0x06, true, false},
                                           CasMarche{0x00, 0, 0, 0x00, false, false},
                                           CasMarche{0x00, 0, 4, 0x00, false, false},
                                           CasMarche{0x07, 1, 1, 0x05, false, true},
                                           CasMarche{0x07, 1, 2, 0x03, true, false},
                                           CasMarche{0x87, 1, 3, 0x81, false, false},
                                           CasMarche{0x07, 1, 0, 0x07, true, true}));

// Here the flags and the register both come from the unit's own calls, so they must agree after
// each step, which the cases above do not show since they preset the two separately.
TEST_F(SortiesQL7Test, StartingOneOutputKeepsTheFlagOfTheOtherRunningOutput) {
  unite->declencheSA(2);
  unite->declencheSA(1);
  EXPECT_EQ(Controle() & 0x06, 0x06);
  EXPECT_TRUE(unite->SAactive[1]);
  EXPECT_TRUE(unite->SAactive[2]);
  unite->arreteSA(1);
  EXPECT_EQ(Controle() & 0x06, 0x04);
  EXPECT_FALSE(unite->SAactive[1]);
  EXPECT_TRUE(unite->SAactive[2]);
}

struct CasMarcheAcq {
  int sa;
  int apres;
  bool actif1;
  bool actif2;
};

void PrintTo(const CasMarcheAcq& c, std::ostream* os) {
  testing_support::PrintFields(os, "sa", c.sa, "apres", c.apres, "actif1", c.actif1,
                               "actif2", c.actif2);
}

class MarcheSAetAcq : public SortiesQL7Test, public ::testing::WithParamInterface<CasMarcheAcq> {};

// Unlike declencheSA, this call replaces the output bits instead of adding to them. From 0x86,
// naming output 1 sets bit 0 for the acquisition, keeps bit 1 and clears bit 2, which gives 0x83.
// Numbers other than 1 and 2 start both outputs.
TEST_P(MarcheSAetAcq, StartsTheAcquisitionWithTheOutputsNamed) {
  const CasMarcheAcq cas = GetParam();
  sim.EcrireRegistre(ql7::reg::Controle, 0x86);  // continuous bit and both outputs
  unite->SAactive[1] = true;
  unite->SAactive[2] = true;
  const int processus = unite->NbProcessus;
  unite->declencheSAetAcq(cas.sa);
  EXPECT_EQ(Controle(), cas.apres);
  EXPECT_TRUE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, processus + 1);
  EXPECT_EQ(unite->SAactive[1], cas.actif1);
  EXPECT_EQ(unite->SAactive[2], cas.actif2);
  // Clears the acquisition bit and both output bits whichever output was named; only the
  // continuous bit 0x80 is left. The process count returns to its value before the start.
  unite->ArreteSAetAcq();
  EXPECT_EQ(Controle(), 0x80);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, processus);
  EXPECT_FALSE(unite->SAactive[1]);
  EXPECT_FALSE(unite->SAactive[2]);
}

INSTANTIATE_TEST_SUITE_P(Cas, MarcheSAetAcq,
                         ::testing::Values(CasMarcheAcq{1, 0x83, true, false},
                                           CasMarcheAcq{2, 0x85, false, true},
                                           CasMarcheAcq{3, 0x87, true, true},
                                           CasMarcheAcq{0, 0x87, true, true},
                                           CasMarcheAcq{9, 0x87, true, true}));

TEST_F(SortiesQL7Test, StoppingOutputsAndAcquisitionThatNeverStartedCountsNothing) {
  ASSERT_EQ(unite->NbProcessus, 0);
  // A stop takes one off the process count only if an acquisition was running. Otherwise these two
  // calls would bring it to -2 and the later start would not give 1.
  unite->ArreteSAetAcq();
  unite->ArreteSAetAcq();
  EXPECT_EQ(unite->NbProcessus, 0);
  unite->declencheSAetAcq(1);
  EXPECT_EQ(unite->NbProcessus, 1);
}

TEST_F(SortiesQL7Test, PlayingOnceIsRemembered) {
  unite->setMonocoupSA(1, true);
  EXPECT_TRUE(unite->monocoupSA[1]);
  EXPECT_FALSE(unite->monocoupSA[2]);
  unite->setMonocoupSA(3, true);
  EXPECT_TRUE(unite->monocoupSA[2]);
  // Unknown numbers must not be taken as both outputs: the flags set above would then be cleared.
  unite->setMonocoupSA(7, false);
  unite->setMonocoupSA(0, false);
  EXPECT_TRUE(unite->monocoupSA[1]);
  EXPECT_TRUE(unite->monocoupSA[2]);
  EXPECT_TRUE(sim.Journal().empty());
}

// ---- Direct output programming -------------------------------------------------------------

TEST_F(SortiesQL7Test, EmissionUContinueFillsTheTableAndStartsTheOutput) {
  // Set beforehand to show that a continuous level turns play-once off; otherwise the output would
  // be left to play its table a single time.
  unite->setMonocoupSA(1, true);
  unite->EmissionUContinue(1, 2.5f);
  EXPECT_FALSE(unite->monocoupSA[1]);
  EXPECT_EQ(unite->nbPtsSA[1], 250);
  EXPECT_EQ(EcrituresFifo(), (std::vector<std::pair<int, int>>{{250, 0}}));
  // 204.75 × 2.5 + 2048.5 = 2560.375.
  EXPECT_EQ(Memoire(0, 250), std::vector<std::uint16_t>(250, 2560));
  // The output memory must be closed again before the output plays.
  EXPECT_EQ(sim.LireRegistre(ql7::reg::SAActive), 0);
  EXPECT_EQ(Controle() & 0x02, 0x02);
  EXPECT_TRUE(unite->SAactive[1]);
  // The output and the input wired to it carry the level.
  EXPECT_NEAR(sim.QL7Sim_TensionSortie(1), 2.5, 1.0 / 204.75);
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(0), 2.5, 1.0 / 204.75);
}

struct CasSortieDirecte {
  int demandee;
  int sortie;
};

void PrintTo(const CasSortieDirecte& c, std::ostream* os) {
  testing_support::PrintFields(os, "demandee", c.demandee, "sortie", c.sortie);
}

class SortieDirecte : public SortiesQL7Test,
                      public ::testing::WithParamInterface<CasSortieDirecte> {};

// The number 3 means output 1 here, whereas declencheSA takes it as both outputs.
TEST_P(SortieDirecte, OutputsOtherThan1And2AreOutput1) {
  const CasSortieDirecte cas = GetParam();
  unite->EmissionUContinue(cas.demandee, -20.0f);  // limited to -10 V
  const int n = 250;
  const int debut = cas.sortie == 1 ? 0 : kMemoireSorties - n;
  EXPECT_EQ(EcrituresFifo(), (std::vector<std::pair<int, int>>{{n, debut}}));
  const int code = cas.sortie == 1 ? 1 : 0;  // 2048.5 - 2047.5 = 1; 2047 - 2049 limited to 0
  EXPECT_EQ(Memoire(debut, n), std::vector<std::uint16_t>(n, static_cast<std::uint16_t>(code)));
  EXPECT_TRUE(unite->SAactive[cas.sortie]);
  // 3 - sortie is the other output, which must stay stopped.
  EXPECT_FALSE(unite->SAactive[3 - cas.sortie]);
  EXPECT_EQ(Controle(), cas.sortie == 1 ? 0x02 : 0x04);
}

INSTANTIATE_TEST_SUITE_P(Cas, SortieDirecte,
                         ::testing::Values(CasSortieDirecte{1, 1}, CasSortieDirecte{2, 2},
                                           CasSortieDirecte{3, 1}, CasSortieDirecte{0, 1},
                                           CasSortieDirecte{-4, 1}));

TEST_F(SortiesQL7Test, EmissionValContinueSendsTheRawCodeLimited) {
  // No calibration is applied: the code goes out as given, limited to 0..4095. Both outputs
  // therefore hold the same word for the same request, whatever their slope and offset.
  unite->EmissionValContinue(2, 5000);
  EXPECT_EQ(Memoire(kMemoireSorties - 250, 250), std::vector<std::uint16_t>(250, 4095));
  unite->EmissionValContinue(1, -3);
  EXPECT_EQ(Memoire(0, 250), std::vector<std::uint16_t>(250, 0));
  unite->EmissionValContinue(1, 1234);
  EXPECT_EQ(Memoire(0, 250), std::vector<std::uint16_t>(250, 1234));
  EXPECT_NEAR(sim.QL7Sim_TensionSortie(1), (1234 - 2048.5) / 204.75, 1e-4);
}

TEST_F(SortiesQL7Test, ExempleEmissionXPlaysAnUncalibratedSawtooth) {
  // The period is rounded like any other: 3 ms / 256 is 58.59 steps, so 59, or 11.8 µs, and 3 ms /
  // 11.8 µs gives 254 samples.
  unite->ExempleEmissionX(1);
  // 3 ms over 256 samples: 59 steps of 200 ns, 254 samples.
  ASSERT_EQ(unite->nbPtsSA[1], 254);
  const double periode = unite->dureeTotaleSA[1];
  EXPECT_NEAR(periode, 254 * 59 * 2e-7, 1e-12);
  const auto mots = Memoire(0, 254);
  EXPECT_EQ(mots[0], 1229);  // (−1 × 0.4 + 1) × 2048 = 1228.8
  // Half way: t = P/2 gives mid-scale.
  EXPECT_EQ(mots[127], 2048);
  // The ramp rises at each sample and does not fall back within the table; the drop of the
  // sawtooth comes when the table starts again.
  for (int b = 1; b < 254; ++b)
    EXPECT_GT(mots[static_cast<std::size_t>(b)], mots[static_cast<std::size_t>(b - 1)]);
  // The top value 1.4 × 2048 belongs to t = P, which is the first sample of the next period. The
  // last sample, at 253/254 of the period, is about 2861.
  EXPECT_LT(mots[253], static_cast<int>(1.4 * 2048));
  EXPECT_TRUE(unite->SAactive[1]);

  unite->ExempleEmissionX(2);
  const int n = static_cast<int>(unite->nbPtsSA[2]);
  EXPECT_EQ(n, 256);
  const auto mots2 = Memoire(kMemoireSorties - n, n);
  EXPECT_EQ(mots2[0], 819);  // (−1 × 0.6 + 1) × 2048 = 819.2
  EXPECT_EQ(mots2[128], 2048);
}

TEST_F(SortiesQL7Test, DeclencheEmissionStartsTheOutputsNamedOrOutput1) {
  unite->DeclencheEmission(3);
  EXPECT_EQ(Controle(), 0x06);
  // Starting an output keeps the bits already set, so the register is cleared between calls to
  // show what each one adds by itself.
  sim.EcrireRegistre(ql7::reg::Controle, 0);
  // A number outside 1 to 3 falls back to output 1 here, whereas declencheSA ignores it.
  unite->DeclencheEmission(7);
  EXPECT_EQ(Controle(), 0x02);
  sim.EcrireRegistre(ql7::reg::Controle, 0);
  unite->DeclencheEmission(2);
  EXPECT_EQ(Controle(), 0x04);
}

// ---- Loopback through an acquisition ---------------------------------------------------------

TEST_F(SortiesQL7Test, DCLevelOfEachOutputIsReadBackInVoltsByAnAcquisition) {
  unite->EmissionUContinue(1, 2.5f);
  unite->EmissionUContinue(2, -4.0f);
  // EA0 and EA1 are wired to outputs 1 and 2.
  unite->activeVoieA(0, false);
  unite->activeVoieA(1, false);
  // Only works out the timing, since the last argument is false; prepareTousPRX then writes it to
  // the device. The FIFO is emptied just before the start so that the words read belong to this
  // acquisition.
  unite->setDurees(0.001, 101, false);
  unite->prepareTousPRX(true);
  unite->prepareInterfacePourAcq(false);
  unite->TailleTransfertFifo(unite->NbPtsFifo);
  unite->ViderFifo();
  unite->declencheAcq();
  ASSERT_TRUE(unite->acqPeriodiqueEnCours);
  TFifoQL7 fifo{};
  const int n = unite->LireFifo(&fifo);
  unite->arreteAcq();
  ASSERT_GE(n, 2);
  // Both inputs on the ±10 V calibre: one code is about 4.9 mV; the output's own step 4.9 mV.
  const double tolerance = 2 * 20.0 / 4096 + 1.0 / 204.75;
  // Samples come in pairs, one for each active input. The condition i + 1 < n leaves out a last
  // word without its partner.
  for (int i = 0; i + 1 < n; i += 2) {
    // idxTraitME gives the place of each input within a pair, so the test does not assume that EA0
    // comes first.
    const int pos0 = unite->idxTraitME[0];
    const int pos1 = unite->idxTraitME[1];
    // The 12-bit code sits in the upper bits of the 16-bit word, so it is shifted down by 4 before
    // conversion.
    EXPECT_NEAR(unite->Ux(0, fifo[static_cast<std::size_t>(i + pos0)] >> 4), 2.5, tolerance) << i;
    EXPECT_NEAR(unite->Ux(1, fifo[static_cast<std::size_t>(i + pos1)] >> 4), -4.0, tolerance) << i;
  }
}

// ---- Port B --------------------------------------------------------------------------------

TEST_F(SortiesQL7Test, LitPLBOf9ReadsBit7) {
  sim.QL7Sim_FixeEntreesPortB(0x80);
  // Bit numbers above 7 are taken as 7. Reading bit 6 as 0 with the same pins shows that it is bit
  // 7 that answered.
  EXPECT_EQ(unite->litPLB(9), 1);
  EXPECT_EQ(unite->litPLB(255), 1);
  EXPECT_EQ(unite->litPLB(6), 0);
  sim.QL7Sim_FixeEntreesPortB(0x7F);
  EXPECT_EQ(unite->litPLB(9), 0);
  EXPECT_EQ(unite->litPLB(0), 1);
}

TEST_F(SortiesQL7Test, PortBHalvesSwitchDirectionAutomatically) {
  // Both halves start as inputs: writing bit 2 makes the lower half an output first.
  unite->emetPLB(2, 1);
  EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x3D, 1}, {0x3F, 0x04}}));
  EXPECT_EQ(unite->SensPLB0_3, 1);
  EXPECT_EQ(sim.QL7Sim_BrochesPortB() & 0x0F, 0x04);
  // Writing again does not switch again; the upper half becomes an output for bit 8 (bit 7).
  sim.QL7Sim_EffaceJournal();
  unite->emetPLB(0, 1);
  unite->emetPLB(8, 1);
  // Clears one bit of the kept value: 0x85 becomes 0x81. The other outputs of the port are written
  // again unchanged.
  unite->emetPLB(2, 0);
  EXPECT_EQ(sim.EcrituresRegistres(),
            (Ecritures{{0x3F, 0x05}, {0x3D, 3}, {0x3F, 0x85}, {0x3F, 0x81}}));
  EXPECT_EQ(sim.QL7Sim_BrochesPortB(), 0x81);
  // A value other than 1 clears the bit.
  unite->emetPLB(255, 2);
  EXPECT_EQ(unite->PR_Port_B_Valeur, 0x01);
  // Reading the lower half makes it an input again; the upper half stays an output.
  sim.QL7Sim_FixeEntreesPortB(0x0A);
  sim.QL7Sim_EffaceJournal();
  // Bit 1 is 0 in the value last written and 1 on the pins set from outside, so a result of 1
  // proves that the pins are read and not the unit's copy.
  EXPECT_EQ(unite->litPLB(1), 1);
  EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x3D, 2}}));
  EXPECT_EQ(unite->PR_Port_B_Sens, 2);
}

TEST_F(SortiesQL7Test, HalvesOfPortBFromAndToTheBitTable) {
  // Entry i is bit i, and only an entry equal to 1 sets it. Entries 5 and 7 give 0xA0, and entries
  // 0, 2 and 3 add 0x0D when the lower half is sent.
  unite->vpb = {1, 0, 1, 1, 0, 1, 2, 1};
  unite->EmetPLB4_7();
  EXPECT_EQ(unite->SensPLB4_7, 1);
  EXPECT_EQ(unite->SensPLB0_3, 0);
  EXPECT_EQ(sim.QL7Sim_BrochesPortB() & 0xF0, 0xA0);  // bit 6 holds 2: not 1, cleared
  unite->EmetPLB0_3();
  EXPECT_EQ(sim.QL7Sim_BrochesPortB(), 0xAD);
  EXPECT_EQ(sim.EcrituresRegistres(),
            (Ecritures{{0x3D, 2}, {0x3F, 0xA0}, {0x3D, 3}, {0x3F, 0xAD}}));

  sim.QL7Sim_FixeEntreesPortB(0x5A);
  // 9 is a value no read can produce, so the entries that keep it are those litPLB4_7 did not
  // touch.
  unite->vpb.fill(9);
  unite->litPLB4_7();
  // Only the upper half became an input: the pins show 0x50 there and the lower half's latch.
  EXPECT_EQ(unite->SensPLB4_7, 0);
  EXPECT_EQ(unite->vpb, (std::array<std::uint8_t, 8>{9, 9, 9, 9, 1, 0, 1, 0}));
  unite->litPLB0_3();
  EXPECT_EQ(unite->vpb, (std::array<std::uint8_t, 8>{0, 1, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(unite->PR_Port_B_Sens, 0);
}

TEST_F(SortiesQL7Test, ConfigureSensTakesAnyPositiveValueAsOutput) {
  unite->configureSensPLB4_7(7);
  EXPECT_EQ(unite->PR_Port_B_Sens, 2);
  // Zero and negative values mean input. The lower half already was one, yet the register is
  // written again: unlike emetPLB, these methods write even when the direction does not change.
  unite->configureSensPLB0_3(-3);
  EXPECT_EQ(unite->PR_Port_B_Sens, 2);
  unite->configureSensPLB0_3(1);
  unite->configureSensPLB4_7(0);
  EXPECT_EQ(sim.EcrituresRegistres(), (Ecritures{{0x3D, 2}, {0x3D, 2}, {0x3D, 3}, {0x3D, 1}}));
}

}  // namespace
