// The K4 driver's generator output: timing taken from the acquisition, filling of the table,
// output codes, switching on and off, and the transmission of the table before a start, against
// the simulated K4 unit through the real D2XX library on the fake clock.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4_testing::UniteK4Test;
using k4_testing::UniteScriptee;

// Fixture for the tests below: each creates a driver on a unit, sets driver fields directly or
// through its calls, then checks the driver's public fields and what the unit received. A full run
// with output goes in order: the user's switch, setDurees, filling the table, prepareTousPRX,
// declencheSA, then declencheAcq, which sends the table before the start. The filling comes after
// setDurees because the sweep's point count bounds the table.
class K4GeneratorOutputTest : public UniteK4Test {
 protected:
  // Takes the base device type so that a test can plug in a UniteScriptee, which withholds echoes
  // or acknowledgements, in place of the simulated K4.
  TTORVAK4& Cree(std::shared_ptr<platform::d2xx::SimulatedDevice> u) { return CreeSur(std::move(u)); }
  TTORVAK4& Cree() { return Cree(unite); }

  // Sets all three inputs one way or the other, so the selection does not depend on which inputs
  // the driver had active when it was created.
  static void Actives(TTORVAK4& k4, const std::set<int>& entrees) {
    for (int v = 0; v < 3; ++v) {
      if (entrees.count(v) != 0) {
        k4.activeVoieA(static_cast<std::uint8_t>(v), false);
      } else {
        k4.desactiveVoieA(static_cast<std::uint8_t>(v), false);
      }
    }
  }

  // Fills the table as the waveform code does: blocks of at most 256 codes.
  static void Remplit(TTORVAK4& k4, const std::vector<std::uint16_t>& codes) {
    // Sizes the table once for the whole fill. Codes beyond nbPts0X are dropped later, so the
    // sweep must be set before this call.
    k4.PrepRemplissageRAM(0, static_cast<int>(codes.size()));
    TFifoQL7 bloc{};
    // 600 codes, for instance, go out as blocks of 256, 256 and 88.
    for (std::size_t debut = 0; debut < codes.size(); debut += bloc.size()) {
      const std::size_t n = std::min(bloc.size(), codes.size() - debut);
      // A short last block leaves codes of the previous block in the tail of the buffer; the count
      // n passed to EcrireFifo keeps them out of the table.
      std::copy_n(codes.begin() + static_cast<std::ptrdiff_t>(debut), n, bloc.begin());
      k4.EcrireFifo(&bloc, static_cast<int>(n));
    }
    k4.FinRemplissageRAM();
  }

  // Shared with the driver's side so that the test can still read the commands and the table the
  // unit received after the driver has used it.
  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Generator bandwidth -----------------------------------------------------------------------

struct CasFreqMax {
  std::set<int> entrees;
  float attendue;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case shows its fields
// instead of raw bytes.
void PrintTo(const CasFreqMax& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "attendue", c.attendue);
}

class K4FreqMaxGBFTest : public K4GeneratorOutputTest,
                         public ::testing::WithParamInterface<CasFreqMax> {};

TEST_P(K4FreqMaxGBFTest, SharesTenKilohertzBetweenTheInputsAndTheOutput) {
  TTORVAK4& k4 = Cree();
  Actives(k4, GetParam().entrees);
  ASSERT_EQ(k4.nbVoiesActivesX, static_cast<int>(GetParam().entrees.size()));
  k4.MAJFreqMaxGBF();
  EXPECT_FLOAT_EQ(k4.FreqMaxGBF, GetParam().attendue);
}

// The expected value is 10000 divided by the active inputs plus one for the output, with no input
// counted as one: none and one input both give 10000 / 2 = 5000, and three give 10000 / 4 = 2500.
// The output counts here although the user's switch was not set.
INSTANTIATE_TEST_SUITE_P(Entrees, K4FreqMaxGBFTest,
                         ::testing::Values(CasFreqMax{{}, 5000.0f}, CasFreqMax{{0}, 5000.0f},
                                           CasFreqMax{{0, 2}, 10000.0f / 3.0f},
                                           CasFreqMax{{0, 1, 2}, 2500.0f}));

// ---- Output codes ------------------------------------------------------------------------------

struct CasValUxSA {
  // The expected code is a times volts plus b, rounded and then held within 0 to 4095; the first
  // row gives 409.6 x 1.25 + 2048 = 2560.
  double a;
  double b;
  float volts;
  int code;
};

std::ostream& operator<<(std::ostream& os, const CasValUxSA& c) {
  return os << c.a << " x " << c.volts << " + " << c.b << " -> " << c.code;
}

class K4ValUxSATest : public K4GeneratorOutputTest,
                      public ::testing::WithParamInterface<CasValUxSA> {};

TEST_P(K4ValUxSATest, RoundsHalvesToEvenAndLimitsToTwelveBits) {
  TTORVAK4& k4 = Cree();
  // The coefficients of output 1 sit at index 0, whereas dtSA, SAactive and emissionUtilisateur
  // use index 1 for the same output.
  k4.a1S[0] = GetParam().a;
  k4.b1S[0] = GetParam().b;
  EXPECT_EQ(k4.ValUxSA(1, GetParam().volts), GetParam().code);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The rows 1.5 and 2.5 both expect 2, which tells rounding to even from rounding halves up, where
// 2.5 would give 3. NaN fails every ordering comparison, so a plain clamp would let it through to
// the integer conversion; it must end as 0. The infinities must likewise be limited before they
// become an integer.
INSTANTIATE_TEST_SUITE_P(
    Codes, K4ValUxSATest,
    ::testing::Values(CasValUxSA{409.6, 2048.0, 1.25f, 2560}, CasValUxSA{409.6, 2048.0, 0.0f, 2048},
                      CasValUxSA{800.0, 100.0, 5.0f, 4095},    // 4100: above the range
                      CasValUxSA{800.0, 100.0, -1.0f, 0},      // -700: below the range
                      CasValUxSA{1.0, 0.0, 4095.4f, 4095},     // just inside the top
                      CasValUxSA{1.0, 0.5, 1.0f, 2},           // 1.5 to even
                      CasValUxSA{1.0, 0.5, 2.0f, 2},           // 2.5 to even
                      CasValUxSA{1.0, 0.0, std::nanf(""), 0},  // not a number
                      CasValUxSA{1.0, 0.0, kInf, 4095}, CasValUxSA{1.0, 0.0, -kInf, 0}));

TEST_F(K4GeneratorOutputTest, TheOutputCoefficientsComeFromTheCalibrationBlock) {
  TTORVAK4& k4 = Cree();
  // The simulated unit's block: 409.6 codes per volt from code 2048.
  EXPECT_FLOAT_EQ(static_cast<float>(k4.a1S[0]), 409.6f);
  // 2.5 x 409.6 + 2048 = 3072. At -5 V the sum is 0 itself, so that end of the range is reached
  // without limiting.
  EXPECT_EQ(k4.ValUxSA(1, 2.5f), 3072);
  EXPECT_EQ(k4.ValUxSA(1, -5.0f), 0);
}

// ---- Filling the table -------------------------------------------------------------------------

TEST_F(K4GeneratorOutputTest, EachCodeIsAppendedLowByteFirst) {
  TTORVAK4& k4 = Cree();
  // The table holds at most one code per sweep point, so the sweep has to exist before the two
  // codes can be kept.
  k4.setDurees(0.1, 101, false);
  k4.PrepRemplissageRAM(0, 2);
  TFifoQL7 bloc{};
  bloc[0] = 0x0123;
  bloc[1] = 0x0FFF;
  k4.EcrireFifo(&bloc, 2);
  EXPECT_EQ(k4.chaineDAC1, (std::vector<std::uint8_t>{0x23, 0x01, 0xFF, 0x0F}));
  EXPECT_EQ(k4.posChaineDACTransfertSA, 4);
  k4.FinRemplissageRAM();
  // Ending the fill rewinds the write position only; the bytes stay, since the transmission before
  // a start still needs them.
  EXPECT_EQ(k4.posChaineDACTransfertSA, 0);
  EXPECT_EQ(k4.chaineDAC1.size(), 4u);
}

struct CasTaille {
  std::int64_t nbPts0X;
  int demandes;
  // May be negative or larger than the 256-entry buffer; both are cases EcrireFifo has to limit by
  // itself.
  int ecrits;  // codes handed to EcrireFifo
  // Two bytes per code, for the smaller of nbPts0X and demandes, with a negative demand taken as
  // 0: 500 codes asked for 101 points give 202.
  std::size_t octets;
};

void PrintTo(const CasTaille& c, std::ostream* os) {
  testing_support::PrintFields(os, "nbPts0X", c.nbPts0X, "demandes", c.demandes, "ecrits", c.ecrits,
                               "octets", c.octets);
}

class K4TailleTableTest : public K4GeneratorOutputTest,
                          public ::testing::WithParamInterface<CasTaille> {};

TEST_P(K4TailleTableTest, HoldsAtMostOneCodePerPointAndDropsTheExcess) {
  TTORVAK4& k4 = Cree();
  // Set directly rather than through setDurees, so that the bound is exactly the case's number and
  // not a count the driver solved for.
  k4.nbPts0X = GetParam().nbPts0X;
  k4.PrepRemplissageRAM(0, GetParam().demandes);
  // Stops the test here on a wrong size, because the loop at the end indexes the table on the
  // strength of it.
  ASSERT_EQ(k4.chaineDAC1.size(), GetParam().octets);
  TFifoQL7 bloc{};
  // The low byte carries the index and the high byte stays 0x0A, so a code that is shifted or has
  // its bytes swapped shows up in the final loop.
  for (std::size_t i = 0; i < bloc.size(); ++i) bloc[i] = static_cast<std::uint16_t>(0x0A00 + i);
  k4.EcrireFifo(&bloc, GetParam().ecrits);
  EXPECT_EQ(k4.chaineDAC1.size(), GetParam().octets);
  // The codes stored are limited by the table's room and by one buffer per call. With 300 codes of
  // room and 400 handed over, 256 are stored and the position ends at 512; with room for 3 and 5
  // handed over, 3 are stored and it ends at 6.
  const std::size_t codes = std::min<std::size_t>(
      GetParam().octets / 2, static_cast<std::size_t>(std::clamp(GetParam().ecrits, 0, 256)));
  EXPECT_EQ(k4.posChaineDACTransfertSA, static_cast<int>(2 * codes));
  for (std::size_t i = 0; i < codes; ++i) {
    EXPECT_EQ(k4.chaineDAC1[2 * i], i & 0xFF) << i;
    EXPECT_EQ(k4.chaineDAC1[2 * i + 1], 0x0A) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, K4TailleTableTest,
    ::testing::Values(CasTaille{101, 50, 50, 100},     // fewer codes than points
                      CasTaille{101, 500, 256, 202},   // the sweep's points bound the table
                      CasTaille{101, 3, 5, 6},         // excess codes dropped
                      CasTaille{101, 0, 4, 0},         // empty table
                      CasTaille{101, -7, 4, 0},        // negative count
                      CasTaille{1000, 300, 400, 600},  // at most one buffer per call
                      CasTaille{101, 10, -3, 20}));    // negative size writes nothing

TEST_F(K4GeneratorOutputTest, AFillStartsAtTheFirstCodeEvenAfterAnUnfinishedOne) {
  TTORVAK4& k4 = Cree();
  k4.nbPts0X = 101;
  k4.PrepRemplissageRAM(0, 2);
  TFifoQL7 bloc{};
  bloc[0] = 0x0111;
  k4.EcrireFifo(&bloc, 1);  // no FinRemplissageRAM
  // The abandoned fill left the position at byte 2. Were it not rewound here, 0x0222 would land in
  // bytes 2 and 3 and 0x0333 would be dropped as excess.
  k4.PrepRemplissageRAM(0, 2);
  bloc[0] = 0x0222;
  bloc[1] = 0x0333;
  k4.EcrireFifo(&bloc, 2);
  EXPECT_EQ(k4.chaineDAC1, (std::vector<std::uint8_t>{0x22, 0x02, 0x33, 0x03}));
}

TEST_F(K4GeneratorOutputTest, WritingWithoutABufferChangesNothing) {
  TTORVAK4& k4 = Cree();
  k4.nbPts0X = 101;
  k4.PrepRemplissageRAM(0, 2);
  k4.EcrireFifo(nullptr, 2);
  EXPECT_EQ(k4.posChaineDACTransfertSA, 0);
  // The zeros also show that preparing a fill on a new driver gives a zeroed table, so codes never
  // written would go out as 0.
  EXPECT_EQ(k4.chaineDAC1, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

// ---- Timing ------------------------------------------------------------------------------------

TEST_F(K4GeneratorOutputTest, TheOutputTakesTheAcquisitionsTimingWhateverWasAsked) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  const double duree = k4.dureeTotale0X;
  const std::int64_t points = k4.nbPts0X;
  ASSERT_GT(points, 3);
  const std::size_t envoyees = unite->commandes().size();
  // Both requests differ from the sweep on purpose: setDureesSA takes them by reference and writes
  // back the timing really in force, which the caller must then use.
  double dureeDemandee = 3.7;
  std::int64_t pointsDemandes = 9999;
  k4.setDureesSA(1, dureeDemandee, pointsDemandes, false);
  // Exact equality holds because the output takes over the acquisition's value instead of solving
  // its own.
  EXPECT_EQ(dureeDemandee, duree);
  EXPECT_EQ(pointsDemandes, points);
  EXPECT_EQ(k4.dureeTotaleSA[1], duree);
  EXPECT_EQ(k4.nbPtsSA[1], points);
  EXPECT_EQ(k4.dtSA[1], k4.dt0X);
  EXPECT_EQ(k4.ndtSA[1], k4.ndt);
  EXPECT_EQ(unite->commandes().size(), envoyees);  // without applique nothing is sent
}

TEST_F(K4GeneratorOutputTest, ApplyingTheOutputTimingSendsTheCommandTexts) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  const std::size_t avant = unite->commandes().size();
  double duree = 0.5;
  std::int64_t points = 17;
  k4.setDureesSA(1, duree, points, true);
  ASSERT_GT(unite->commandes().size(), avant);
  // The first command after the call is the V text, so applying the output's timing goes through
  // the sending of the acquisition settings.
  EXPECT_EQ(unite->commandes()[avant].front(), 'V');
  EXPECT_TRUE(k4.CentralePretePourAcq);
}

class K4DureeIgnoreeTest : public K4GeneratorOutputTest,
                           public ::testing::WithParamInterface<double> {};

TEST_P(K4DureeIgnoreeTest, ATooShortDurationChangesNothing) {
  TTORVAK4& k4 = Cree();
  k4.setDurees(0.1, 101, false);
  // Marker values that no sweep set here would give, so any write by the refused call is seen.
  k4.dureeTotaleSA[1] = 42.0;
  k4.nbPtsSA[1] = 7;
  double duree = GetParam();
  std::int64_t points = 17;
  k4.setDureesSA(1, duree, points, true);
  EXPECT_EQ(points, 17);
  EXPECT_EQ(k4.dureeTotaleSA[1], 42.0);
  EXPECT_EQ(k4.nbPtsSA[1], 7);
  // The call asked for the settings to be applied, yet the refusal comes before any preparation
  // and the unit is not marked ready.
  EXPECT_FALSE(k4.CentralePretePourAcq);
}

// 9e-11 is positive, so checking the sign alone is not enough to refuse it. NaN compares false
// with everything, so a lone "less than the minimum" check would accept it.
INSTANTIATE_TEST_SUITE_P(Durees, K4DureeIgnoreeTest,
                         ::testing::Values(0.0, 9e-11, -1.0, std::nan("")));

TEST_F(K4GeneratorOutputTest, CountingTheOutputLengthensTheBaseStepAndUnreadiesTheUnit) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.setDurees(0.1, 101, true);
  ASSERT_TRUE(k4.CentralePretePourAcq);
  ASSERT_DOUBLE_EQ(k4.tSkipAcq, 10e-6);
  // Makes sure the prefix expected at the end is not already there, otherwise the last check would
  // prove nothing.
  ASSERT_NE(k4.ccV_VoiesAAcq.mid(0, 4), "V080");
  k4.emissionUtilisateur[1] = true;
  // Turns the user's switch into a count: one input plus the output makes two slots, and the base
  // step goes from 10 to 20 microseconds. The unit was prepared for the shorter step, so the ready
  // mark has to fall until the new texts are sent.
  k4.determine_tSkipEmission();
  EXPECT_EQ(k4.nbVoiesEmission, 1);
  EXPECT_EQ(k4.nbVoiesActivesES, 2);
  EXPECT_DOUBLE_EQ(k4.tSkipAcq, 20e-6);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  // The sweep was solved again: the V text now has the output's slot.
  EXPECT_EQ(k4.ccV_VoiesAAcq.mid(0, 4), "V080");
}

// ---- Switching on and off ----------------------------------------------------------------------

struct CasDeclencheSA {
  bool utilisateur;
  std::set<int> entrees;
  int emission;
  // Active inputs plus the output when it is on: three inputs with output give 4, two inputs
  // without it give 2.
  int es;
};

void PrintTo(const CasDeclencheSA& c, std::ostream* os) {
  testing_support::PrintFields(os, "utilisateur", c.utilisateur, "entrees", c.entrees,
                               "emission", c.emission, "es", c.es);
}

class K4DeclencheSATest : public K4GeneratorOutputTest,
                          public ::testing::WithParamInterface<CasDeclencheSA> {};

TEST_P(K4DeclencheSATest, FollowsTheUsersSwitchWithoutSendingAnything) {
  TTORVAK4& k4 = Cree();
  Actives(k4, GetParam().entrees);
  k4.emissionUtilisateur[1] = GetParam().utilisateur;
  // This flag and the count below start at the opposite of what is expected, so a declencheSA that
  // did nothing would fail.
  k4.SAactive[1] = !GetParam().utilisateur;
  k4.nbVoiesEmission = 1 - GetParam().emission;
  const std::size_t avant = unite->commandes().size();
  k4.declencheSA(1);
  EXPECT_EQ(k4.SAactive[1], GetParam().utilisateur);
  EXPECT_EQ(k4.nbVoiesEmission, GetParam().emission);
  EXPECT_EQ(k4.nbVoiesActivesES, GetParam().es);
  EXPECT_EQ(unite->commandes().size(), avant);
}

INSTANTIATE_TEST_SUITE_P(Interrupteur, K4DeclencheSATest,
                         ::testing::Values(CasDeclencheSA{true, {0}, 1, 2},
                                           CasDeclencheSA{true, {0, 1, 2}, 1, 4},
                                           CasDeclencheSA{false, {0, 2}, 0, 2}));

TEST_F(K4GeneratorOutputTest, StoppingTheOutputStopsTheAcquisition) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(0.1, 101, false);
  k4.prepareTousPRX(true);
  k4.declencheSA(1);
  k4.declencheAcq();
  // Both views of the run, the driver's and the unit's, are required before the stop; without them
  // the final checks would pass on a run that never began.
  ASSERT_TRUE(k4.AcqEmiK4EnCours);
  ASSERT_TRUE(unite->acquisitionEnCours());
  // Output and acquisition run on one timing and one start, so the output cannot be stopped alone:
  // the driver ends the whole run, on the unit too.
  k4.arreteSA(1);
  EXPECT_FALSE(k4.SAactive[1]);
  EXPECT_EQ(k4.nbVoiesEmission, 0);
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(unite->acquisitionEnCours());
}

// ---- Transmission ------------------------------------------------------------------------------

TEST_F(K4GeneratorOutputTest, AStartWithTheOutputOnSendsTheTableFirst) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(1.0, 501, false);
  std::vector<std::uint16_t> codes;
  // Uses the point count the driver settled on, which need not be the 501 asked for; a longer list
  // would lose its end and no longer match the unit's table.
  for (std::int64_t i = 0; i < k4.nbPts0X; ++i) {
    // Steps of 1/40 V are 10.24 codes: 2048, 2058 and so on, up to 4086 at i = 199. From i = 200,
    // which is 5 V, the codes stay at the 4095 limit.
    codes.push_back(static_cast<std::uint16_t>(k4.ValUxSA(1, static_cast<float>(i) / 40.0f)));
  }
  ASSERT_GT(codes.size(), 256u);  // more than one block
  Remplit(k4, codes);
  k4.prepareTousPRX(true);
  k4.declencheSA(1);
  // Counted after the preparation, so that only what the start itself sends is compared.
  const std::size_t avant = unite->commandes().size();
  k4.declencheAcq();
  EXPECT_EQ(unite->tableSortie(), codes);
  // The K announces the table and the G starts the run. The table's bytes go to tableSortie and do
  // not count as commands.
  ASSERT_EQ(unite->commandes().size(), avant + 2);
  EXPECT_EQ(unite->commandes()[avant], "K");
  EXPECT_EQ(unite->commandes()[avant + 1], "G");
  EXPECT_TRUE(k4.AcqEmiK4EnCours);
}

TEST_F(K4GeneratorOutputTest, AStartWithTheOutputOffSendsNoTable) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  // The table is filled although the user's switch is off, which shows that the switch decides the
  // sending, not the presence of codes.
  Remplit(k4, {1, 2, 3});
  k4.prepareTousPRX(true);
  k4.declencheSA(1);
  const std::size_t avant = unite->commandes().size();
  k4.declencheAcq();
  EXPECT_TRUE(unite->tableSortie().empty());
  ASSERT_EQ(unite->commandes().size(), avant + 1);
  EXPECT_EQ(unite->commandes()[avant], "G");
}

TEST_F(K4GeneratorOutputTest, TheTransmissionReportsTheUnitsAcknowledgement) {
  TTORVAK4& k4 = Cree();
  k4.nbPts0X = 101;
  Remplit(k4, {0x0123, 0x0FFF, 0x0800});
  // Called directly, without preparation or start; true means the unit acknowledged the table, not
  // merely that the bytes were written.
  EXPECT_TRUE(k4.transmissionRAMEmission());
  EXPECT_EQ(unite->tableSortie(), (std::vector<std::uint16_t>{0x0123, 0x0FFF, 0x0800}));
}

TEST_F(K4GeneratorOutputTest, ASilentUnitGetsNoTableAndNoStart) {
  auto scriptee = std::make_shared<UniteScriptee>();
  scriptee->echoManquant = -2;  // echoes everything until told otherwise
  TTORVAK4& k4 = Cree(scriptee);
  Actives(k4, {0});
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(0.1, 101, false);
  k4.nbPts0X = 101;
  Remplit(k4, {0x0101, 0x0202});
  // Set by hand because no preparation is run here; the start then gets as far as sending the
  // table.
  k4.CentralePretePourAcq = true;
  k4.declencheSA(1);
  const std::size_t avant = scriptee->recu.size();
  // The value is the position of the byte left without echo, so the count received so far
  // designates the next byte, the K.
  scriptee->echoManquant = static_cast<int>(avant);  // the "K" is not echoed
  const std::int64_t debut = Maintenant();
  k4.declencheAcq();
  // Neither table bytes nor a G follow: an unechoed K ends the start at once.
  EXPECT_EQ(scriptee->recu.substr(avant), "K");
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  // The wait is bounded.
  EXPECT_LE(Maintenant() - debut, 2 * static_cast<std::int64_t>(k4::kAttenteCaractereMaxMs));
}

TEST_F(K4GeneratorOutputTest, ATableNotAcknowledgedIsNotFollowedByAStart) {
  auto scriptee = std::make_shared<UniteScriptee>();
  TTORVAK4& k4 = Cree(scriptee);
  Actives(k4, {0});
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(0.1, 101, false);
  k4.nbPts0X = 101;
  // Each code has equal low and high bytes, so the comparison below does not depend on the byte
  // order.
  Remplit(k4, {0x0101, 0x0202});
  k4.CentralePretePourAcq = true;
  k4.declencheSA(1);
  const std::size_t avant = scriptee->recu.size();
  // The unit echoes every byte but never sends ":" "@" LF CR.
  k4.declencheAcq();
  // Every table byte was sent and echoed, yet no G follows: echoes alone do not count as
  // acceptance of the table, and a start without it could play an output the unit never confirmed.
  EXPECT_EQ(scriptee->recu.substr(avant), std::string("K\x01\x01\x02\x02", 5));
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
}

}  // namespace
