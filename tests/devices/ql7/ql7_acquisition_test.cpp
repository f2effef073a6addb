// The QL7 driver's acquisition registers and runs against the simulator library: the shadow
// registers and their send order, the setters' ending, start and stop, direct measurement, the
// de-interleaving orders, and whole acquisitions of known signals read back in volts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/case_printers.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::UniteQL7Test;

// The order in which the acquisition registers go to the unit.
const std::vector<int> kOrdreEnvoi = {0x00, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 0x04, 0x0B,
                                      0x0A, 0x09, 0x0C, 0x1D, 0x1F, 0x1E, 0x22, 0x21, 0x20, 0x23};

// Drops the values and keeps the addresses in the order written, so that a test can check the
// sending order apart from the contents.
std::vector<int> Adresses(const std::vector<std::pair<int, int>>& ecritures) {
  std::vector<int> adresses;
  for (const auto& e : ecritures) adresses.push_back(e.first);
  return adresses;
}

// Base of the register tests. A test chooses inputs with Entrees and calls setters on the driver,
// then looks at the simulated unit from two sides: Registre gives the final contents, Ecritures
// the journal of writes in order.
class RegistresQL7 : public UniteQL7Test {
 protected:
  // Value of `nombre` consecutive unit registers from `adresse`, least significant first.
  std::int64_t Registre(int adresse, int nombre) {
    // Starts at the highest address so that each shift makes room for the next lower byte:
    // 0x0B..0x09 holding 00, 04, 01 give 1025. 64 bits are needed because the five registers
    // 04..08 can hold a count such as 3599999999, beyond a 32-bit int.
    std::int64_t valeur = 0;
    for (int i = nombre - 1; i >= 0; --i) valeur = valeur << 8 | sim.LireRegistre(adresse + i);
    return valeur;
  }
};

// ---- Shadow registers and their sending --------------------------------------------------------

TEST_F(RegistresQL7, RegistersGoToTheUnitInTheirFixedOrder) {
  // These setters run with false, so they change the shadows only. The journal is emptied just
  // before the send, and what it then holds comes from prepareTousPRX alone.
  Entrees({1, 4, 5}, 0);
  unite->setCal(5, 3, false);
  unite->setVoieSynchro(5, false);
  unite->setModeDeclenchement(1, false);
  unite->setPretrig(25.0f, false);
  sim.QL7Sim_EffaceJournal();
  unite->prepareTousPRX(true);
  const auto ecritures = Ecritures();
  EXPECT_EQ(Adresses(ecritures), kOrdreEnvoi);
  EXPECT_TRUE(unite->CentralePretePourAcq);
  // Every value written is the shadow's.
  const std::array<std::uint8_t, 20> ombres = {
      unite->PR_VoiesAA00,      unite->PR_CalEA03,          unite->PR_CalEA02,
      unite->PR_CalEA01,        unite->PR_skip08,           unite->PR_skip07,
      unite->PR_skip06,         unite->PR_skip05,           unite->PR_skip04,
      unite->PR_nbpts0B,        unite->PR_nbpts0A,          unite->PR_nbpts09,
      unite->PR_ModeDiff0C,     unite->PR_DeclenchementG1D, unite->PR_SeuilTrig1F,
      unite->PR_SeuilTrig1E,    unite->PR_NbPtsPreTrig22,   unite->PR_NbPtsPreTrig21,
      unite->PR_NbPtsPreTrig20, unite->PR_HysteresisTrig23};
  // The shadows above are listed in sending order, so index i matches kOrdreEnvoi[i]. Both the
  // journal and the register are checked, since a right value at a wrong place in the order would
  // pass one of them only.
  for (std::size_t i = 0; i < ombres.size(); ++i) {
    EXPECT_EQ(ecritures[i].second, ombres[i]) << std::hex << kOrdreEnvoi[i];
    EXPECT_EQ(sim.LireRegistre(kOrdreEnvoi[i]), ombres[i]) << std::hex << kOrdreEnvoi[i];
  }
  // Sent already: nothing more until a setting changes.
  sim.QL7Sim_EffaceJournal();
  // The ready flag is set, so the call reports success without writing.
  EXPECT_TRUE(unite->prepareInterfacePourAcq(false));
  EXPECT_TRUE(Ecritures().empty());
  // With false the shadows are computed again but stay in the driver.
  unite->prepareTousPRX(false);
  EXPECT_TRUE(Ecritures().empty());
  // Clearing the flag by hand makes the next call send the whole set, not just what changed.
  unite->CentralePretePourAcq = false;
  unite->prepareInterfacePourAcq(true);
  EXPECT_EQ(Adresses(Ecritures()), kOrdreEnvoi);
}

// Signals and active inputs are counted apart: the minus input k + 4 of a differential channel k
// is active but delivers no values. Inputs {0, 4} with mask 0b0001 therefore give 2 active inputs
// and 1 signal, and register 00 holds input 0 only.
struct CasRegistres {
  std::vector<int> entrees;
  int masqueDiff;
  double duree;
  std::int64_t nbPts;
  int nbVoiesSignaux;
  int nbVoiesActives;
  int masque;  // register 00
  int nbValTVx;
  int nbPtsR;           // registers 09..0B
  std::int64_t compte;  // registers 04..08
};

// Without this overload a failing case would be shown as raw bytes.
void PrintTo(const CasRegistres& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "masqueDiff", c.masqueDiff,
                               "duree", c.duree, "nbPts", c.nbPts,
                               "nbVoiesSignaux", c.nbVoiesSignaux,
                               "nbVoiesActives", c.nbVoiesActives, "masque", c.masque,
                               "nbValTVx", c.nbValTVx, "nbPtsR", c.nbPtsR, "compte", c.compte);
}

class Registres : public RegistresQL7, public ::testing::WithParamInterface<CasRegistres> {};

TEST_P(Registres, InputsPointsAndPeriodInTheRegisters) {
  const CasRegistres cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  unite->setDurees(cas.duree, cas.nbPts, true);
  EXPECT_EQ(unite->nbVoiesSignaux, cas.nbVoiesSignaux);
  EXPECT_EQ(unite->nbVoiesActivesX, cas.nbVoiesActives);
  EXPECT_EQ(Registre(0x00, 1), cas.masque);
  EXPECT_EQ(unite->nbValTVx, cas.nbValTVx);
  // The FIFO is read in blocks of 256 values, so the total asked must be a whole number of them or
  // the last read would fall short.
  EXPECT_EQ(unite->nbValTVx % 256, 0);
  EXPECT_EQ(unite->nbPtsR, cas.nbPtsR);
  EXPECT_EQ(Registre(0x09, 3), cas.nbPtsR);
  EXPECT_EQ(Registre(0x04, 5), cas.compte);
  EXPECT_EQ(Registre(0x0C, 1), cas.masqueDiff);
  // The lists: active inputs, then -1.
  EXPECT_GE(unite->VoiesActivesX[static_cast<std::size_t>(cas.nbVoiesActives - 1)], 0);
  // The list has eight places. With all eight inputs active it is full and there is no -1 to look
  // for.
  if (cas.nbVoiesActives < 8) {
    EXPECT_EQ(unite->VoiesActivesX[static_cast<std::size_t>(cas.nbVoiesActives)], -1);
  }
  if (cas.nbVoiesSignaux < 8) {
    EXPECT_EQ(unite->VoiesActivesSignaux[static_cast<std::size_t>(cas.nbVoiesSignaux)], -1);
  }
}

// The total is signals × points rounded up to a multiple of 256: 3 × 1001 = 3003 becomes 3072. The
// points asked are that total divided by the signals, plus one when rounding was needed: 3072 / 3
// + 1 = 1025. The period count is the period in units of 100 ns, less one: 0.1 s over 1000
// intervals is 100 µs, so 999. With no signal at all, as for input 4 alone as a minus input, the
// sizes are those of one signal.
INSTANTIATE_TEST_SUITE_P(
    Cas, Registres,
    ::testing::Values(
        // One input, 1001 points: 1024 values, so one point more is asked.
        CasRegistres{{0}, 0, 0.1, 1001, 1, 1, 0x01, 1024, 1025, 999},
        // Two inputs, 1280 points: 2560 values, whole blocks already.
        CasRegistres{{0, 1}, 0, 0.1279, 1280, 2, 2, 0x03, 2560, 1280, 999},
        CasRegistres{{1, 4, 5}, 0, 0.1, 1001, 3, 3, 0x32, 3072, 1025, 999},
        // Differential channel 0: input 4 is active but delivers nothing.
        CasRegistres{{0, 4}, 0b0001, 0.1, 1001, 1, 2, 0x01, 1024, 1025, 999},
        CasRegistres{{4}, 0b0001, 0.1, 1001, 0, 1, 0x00, 1024, 1025, 999},
        CasRegistres{{0, 1, 2, 3, 4, 5, 6, 7}, 0, 0.02, 501, 8, 8, 0xFF, 4096, 513, 399},
        // Period counts: 100 ns gives 0, 2 µs gives 19, 360 s gives 3 599 999 999.
        CasRegistres{{0}, 0, 1e-5, 101, 1, 1, 0x01, 256, 257, 0},
        CasRegistres{{0}, 0, 2e-4, 101, 1, 1, 0x01, 256, 257, 19},
        CasRegistres{{0}, 0, 3600, 11, 1, 1, 0x01, 256, 257, 3599999999}));

TEST_F(RegistresQL7, CalibreWordHoldsThreeBitsPerInputAndThePairsCalibre) {
  Entrees({0, 4, 2, 7}, 0b0001);
  unite->setCal(0, 2, false);  // ±1 V: code 5
  unite->setCal(4, 3, false);  // its own calibre is not used: the pair's is
  unite->setCal(2, 3, false);  // ±0.2 V: code 2
  unite->setCal(7, 1, false);  // ±5 V: code 4
  unite->setCal(5, 1, false);  // inactive: nothing
  unite->prepareTousPRX(true);
  // Input k has its three bits at 3k: input 0 at bit 0, input 2 at 6, input 4 at 12 and input 7 at
  // 21. Input 4 carries code 5, the calibre of input 0, and input 5 leaves its bits at zero
  // because it is inactive.
  const std::int64_t attendu = 5 + (5 << 12) + (2 << 6) + (std::int64_t{4} << 21);
  EXPECT_EQ(Registre(0x01, 3), attendu);
  // Bits 0, 2 and 7. Input 4 is missing because it is the minus side of channel 0.
  EXPECT_EQ(Registre(0x00, 1), 0x85);
  // A differential channel gives its calibre to its second input even when that is off.
  Entrees({1}, 0b0010);
  // Code 4 appears at bit 3 for input 1 and again at bit 15 for input 5, though input 5 was not
  // activated.
  unite->setCal(1, 1, true);
  EXPECT_EQ(Registre(0x01, 3), (4 << 3) + (4 << 15));
}

// `sens` 0 is a rising edge and 1 a falling one; `voie` counts only in mode 1.
struct CasDeclenchement {
  int mode;
  int voie;
  int sens;
  int registre1D;
};

void PrintTo(const CasDeclenchement& c, std::ostream* os) {
  testing_support::PrintFields(os, "mode", c.mode, "voie", c.voie, "sens", c.sens,
                               "registre1D", c.registre1D);
}

class Declenchement : public RegistresQL7,
                      public ::testing::WithParamInterface<CasDeclenchement> {};

TEST_P(Declenchement, TriggerRegisterForEachMode) {
  const CasDeclenchement cas = GetParam();
  // The three inputs named in the cases are all active, so each can be the trigger source.
  Entrees({0, 2, 6});
  unite->setVoieSynchro(cas.voie, false);
  // Both senses get the same value, so a case need not say which of the two its mode reads.
  unite->setSensDeclSeuil(cas.sens, false);
  unite->setSensDeclEchelon(cas.sens, false);
  unite->setSeuilDecl(0.5f);
  // Sent last and with true, so that one send carries all the settings made above.
  unite->setModeDeclenchement(cas.mode, true);
  EXPECT_EQ(Registre(0x1D, 1), cas.registre1D);
  if (cas.mode == 1) {
    EXPECT_EQ(Registre(0x1E, 2), unite->ValUx(cas.voie, 0.5f));
    // At ±10 V a code is 20 / 4096 V, so 0.5 V is about 102 codes above the middle, near 2150. The
    // margin of 3 codes leaves room for the unit's calibration.
    EXPECT_NEAR(Registre(0x1E, 2), 2048 + 0.5 / (20.0 / 4096), 3);
    // The hysteresis register keeps only the high bits of the code: 0.025 V is about 2053, and
    // 2053 >> 8 is 8.
    EXPECT_EQ(Registre(0x23, 1), unite->ValUx(cas.voie, 0.025f) >> 8);
    EXPECT_EQ(Registre(0x23, 1), 8);
  } else {
    // Modes without a threshold must clear these registers, or a value from an earlier setting
    // would stay in the unit.
    EXPECT_EQ(Registre(0x1E, 2), 0);
    EXPECT_EQ(Registre(0x23, 1), 0);
  }
}

// Mode 1 gives input << 4, plus 0x02, plus 0x04 when rising: input 6 rising is 0x66. Mode 2 gives
// 0x01, plus 0x04 when rising, and leaves the input out. Modes 0 and 3 give zero.
INSTANTIATE_TEST_SUITE_P(
    Cas, Declenchement,
    ::testing::Values(CasDeclenchement{1, 2, 0, 0x26}, CasDeclenchement{1, 2, 1, 0x22},
                      CasDeclenchement{1, 6, 0, 0x66}, CasDeclenchement{1, 0, 1, 0x02},
                      CasDeclenchement{2, 2, 0, 0x05}, CasDeclenchement{2, 6, 1, 0x01},
                      CasDeclenchement{0, 2, 0, 0x00}, CasDeclenchement{3, 2, 0, 0x00}));

TEST_F(RegistresQL7, WithoutActiveInputNothingIsComputedOrSent) {
  // Trigger and pretrigger are set while inputs are still active, so the snapshot holds computed
  // values that a wrong recomputation would disturb.
  unite->setModeDeclenchement(1, false);
  unite->setPretrig(50.0f, true);
  const auto avant = std::make_tuple(
      unite->PR_CalEA01, unite->PR_skip04, unite->PR_skip05, unite->PR_nbpts09, unite->PR_nbpts0A,
      unite->PR_DeclenchementG1D, unite->PR_SeuilTrig1E, unite->PR_NbPtsPreTrig20,
      unite->PR_HysteresisTrig23, unite->nbPtsR, unite->nbValTVx, unite->idxTraitME);
  Entrees({});
  sim.QL7Sim_EffaceJournal();
  // A duration and point count that would change the period and point registers if they were
  // computed.
  unite->setDurees(0.5, 2001, true);
  unite->prepareTousPRX(true);
  EXPECT_TRUE(Ecritures().empty());
  EXPECT_EQ(unite->nbVoiesActivesX, 0);
  EXPECT_EQ(unite->nbVoiesSignaux, 0);
  EXPECT_EQ(unite->VoiesActivesX, std::vector<int>(8, -1));
  // The input mask is the exception and is cleared, so it is checked by itself and left out of the
  // snapshot.
  EXPECT_EQ(unite->PR_VoiesAA00, 0);
  EXPECT_EQ(
      std::make_tuple(unite->PR_CalEA01, unite->PR_skip04, unite->PR_skip05, unite->PR_nbpts09,
                      unite->PR_nbpts0A, unite->PR_DeclenchementG1D, unite->PR_SeuilTrig1E,
                      unite->PR_NbPtsPreTrig20, unite->PR_HysteresisTrig23, unite->nbPtsR,
                      unite->nbValTVx, unite->idxTraitME),
      avant);
}

// ---- The setters' ending -----------------------------------------------------------------------

struct CasSetter {
  const char* nom;
  void (*appel)(TQL7& u, bool applique);
};

void PrintTo(const CasSetter& c, std::ostream* os) { *os << c.nom; }

class FinDesSetters : public RegistresQL7, public ::testing::WithParamInterface<CasSetter> {};

TEST_P(FinDesSetters, SendNowOrClearTheReadyFlag) {
  const CasSetter cas = GetParam();
  // At least one input must be active, since without one nothing is sent even when asked.
  Entrees({0, 1});
  // The last false follows a send: a unit that was just made ready must lose that state again at
  // the next setting.
  for (const bool applique : {false, true, false}) {
    // Set to the opposite of the expected result, so a setter that leaves the flag alone fails.
    unite->CentralePretePourAcq = !applique;
    sim.QL7Sim_EffaceJournal();
    cas.appel(*unite, applique);
    EXPECT_EQ(unite->CentralePretePourAcq, applique) << cas.nom;
    // With true the full set of registers goes out, whichever setting changed; with false nothing
    // is written.
    EXPECT_EQ(Adresses(Ecritures()), applique ? kOrdreEnvoi : std::vector<int>{}) << cas.nom;
  }
}

// The argument types pick the overload: 30.0f calls setPretrig with a rate and 2 calls it with an
// index. desactiveVoieA turns off an input that is already off, and this too must clear the flag.
INSTANTIATE_TEST_SUITE_P(
    Setters, FinDesSetters,
    ::testing::Values(
        CasSetter{"activeVoieA", [](TQL7& u, bool a) { u.activeVoieA(6, a); }},
        CasSetter{"desactiveVoieA", [](TQL7& u, bool a) { u.desactiveVoieA(6, a); }},
        CasSetter{"setModeDiff", [](TQL7& u, bool a) { u.setModeDiff(2, true, a); }},
        CasSetter{"setCal", [](TQL7& u, bool a) { u.setCal(1, 2, a); }},
        CasSetter{"setDurees", [](TQL7& u, bool a) { u.setDurees(0.01, 501, a); }},
        CasSetter{"setDurees(applique)", [](TQL7& u, bool a) { u.setDurees(a); }},
        CasSetter{"setDurees1", [](TQL7& u, bool a) { u.setDurees1(0.01, 500, a); }},
        CasSetter{"setDureesSpectrePm",
                  [](TQL7& u, bool a) { u.setDureesSpectrePm(0.01, 500, a); }},
        CasSetter{"setVoieSynchro", [](TQL7& u, bool a) { u.setVoieSynchro(1, a); }},
        CasSetter{"setSensDeclSeuil", [](TQL7& u, bool a) { u.setSensDeclSeuil(1, a); }},
        CasSetter{"setSensDeclEchelon", [](TQL7& u, bool a) { u.setSensDeclEchelon(1, a); }},
        CasSetter{"setModeDeclenchement", [](TQL7& u, bool a) { u.setModeDeclenchement(1, a); }},
        CasSetter{"setPretrig(taux)", [](TQL7& u, bool a) { u.setPretrig(30.0f, a); }},
        CasSetter{"setPretrig(idx)", [](TQL7& u, bool a) { u.setPretrig(2, a); }},
        CasSetter{"setPretrigPmSpectre",
                  [](TQL7& u, bool a) { u.setPretrigPmSpectre(10.0f, a); }}));

// ---- Start and stop --------------------------------------------------------------------------

class MarcheQL7 : public RegistresQL7 {
 protected:
  // The pump step is set to zero before the unit is prepared, so that handling messages does not
  // move the fake clock. Timings then depend only on the waits a test makes and can be compared
  // exactly.
  void SetUp() override {
    temps.clock.setPumpStepMs(0);
    RegistresQL7::SetUp();
  }
  // A member, so the fake clock is in place before SetUp runs.
  testing_support::FakeTimeGuard temps;
};

// `duree` is in seconds, the two pauses in milliseconds.
struct CasPauses {
  std::vector<int> entrees;
  double duree;
  std::int64_t nbPts;
  int tSleepFifo;
  int tSleepTrame;
};

void PrintTo(const CasPauses& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "duree", c.duree, "nbPts", c.nbPts,
                               "tSleepFifo", c.tSleepFifo, "tSleepTrame", c.tSleepTrame);
}

class Pauses : public MarcheQL7, public ::testing::WithParamInterface<CasPauses> {};

TEST_P(Pauses, FifoPauseIsTheTimeOfOneBlockAndNeverBelowTenMilliseconds) {
  const CasPauses cas = GetParam();
  Entrees(cas.entrees);
  unite->setDurees(cas.duree, cas.nbPts, true);
  // The pauses are computed at the start of an acquisition, from the inputs and durations then in
  // force.
  unite->declencheAcq();
  EXPECT_EQ(unite->tSleepFifo, cas.tSleepFifo);
  EXPECT_EQ(unite->tSleepTrame, cas.tSleepTrame);
  EXPECT_GE(unite->tSleepFifo, 10);
  unite->arreteAcq();
}

// One FIFO block is 256 values, so it lasts 256 / signals × the period, rounded up: 130 µs × 256 =
// 33.28 ms gives 34. With four inputs at 20 µs it is 1.28 ms, raised to the minimum of 10. The
// frame pause grows by 30 ms per input from a base of 1: 31, 61, 121.
INSTANTIATE_TEST_SUITE_P(Cas, Pauses,
                         ::testing::Values(CasPauses{{0}, 0.1, 1001, 26, 31},  // 25.6 ms per block
                                           CasPauses{{0, 1}, 0.1, 1001, 13, 61},  // 12.8 ms
                                           CasPauses{{0}, 1e-4, 1001, 10, 31},    // 0.0256 ms
                                           CasPauses{{0, 1, 2, 3}, 0.02, 1001, 10, 121},
                                           CasPauses{{0}, 0.13, 1001, 34, 31},  // 33.28 ms
                                           CasPauses{{0}, 123.4, 1001, 31591, 31}));

TEST_F(MarcheQL7, StartAndStopSetTheRunBitAndTimeTheAcquisition) {
  // -1 marks that no acquisition has been timed yet.
  EXPECT_EQ(unite->tAcqRecup, -1.0);
  sim.EcrireRegistre(0x24, ql7::controle::SA1);  // output 1 running: left alone
  sim.QL7Sim_EffaceJournal();
  unite->prepareTousPRX(true);
  unite->declencheAcq();
  EXPECT_TRUE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, 1);
  // The run bit 0x01 is added to output 1's bit 0x02, so the register must be read and modified,
  // not overwritten.
  EXPECT_EQ(sim.LireRegistre(0x24), 0x03);
  temps.clock.advanceMs(15);
  // The caller records the wait for the trigger itself. The driver subtracts it at the stop: 40 ms
  // in all less 15 ms of waiting leaves 25 ms of retrieval.
  unite->tAcqAttDecl = 15.0;
  temps.clock.advanceMs(25);
  unite->arreteAcq();
  EXPECT_EQ(sim.LireRegistre(0x24), 0x02);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, 0);
  EXPECT_DOUBLE_EQ(unite->tAcqTotal, 40.0);
  EXPECT_DOUBLE_EQ(unite->tAcqRecup, 25.0);
  EXPECT_DOUBLE_EQ(unite->tAcqTotal1, 40.0);
  EXPECT_DOUBLE_EQ(unite->tAcqRecup1, 25.0);
  EXPECT_DOUBLE_EQ(unite->tAcqAttDecl1, 15.0);
  // Stopping a unit at rest keeps the counter and the timings.
  temps.clock.advanceMs(1000);
  // The second stop must not lower the counter below zero, nor count the 1000 ms that passed at
  // rest.
  unite->arreteAcq();
  EXPECT_EQ(unite->NbProcessus, 0);
  EXPECT_DOUBLE_EQ(unite->tAcqTotal, 40.0);
  const auto ecritures = Ecritures();
  // Guards the subtraction below, since an unsigned size smaller than 3 would wrap round.
  ASSERT_GE(ecritures.size(), 3u);
  // Counted from the end, the start is third from last and two writes follow it over the two
  // stops. The last one leaves output 1 running.
  EXPECT_EQ(ecritures[ecritures.size() - 3], std::make_pair(0x24, 0x03));
  EXPECT_EQ(ecritures.back(), std::make_pair(0x24, 0x02));
}

TEST_F(MarcheQL7, StoppingAUnitThatNeverStartedKeepsItsCounterAndTimings) {
  // Time passes first, so a stop that wrongly timed something would show a value other than zero.
  temps.clock.advanceMs(5000);
  unite->arreteAcq();
  EXPECT_EQ(unite->NbProcessus, 0);
  EXPECT_EQ(unite->tAcqRecup, -1.0);
  EXPECT_EQ(unite->tAcqTotal, 0.0);
  unite->arreteAcqContinue();
  EXPECT_EQ(unite->NbProcessus, 0);
}

TEST_F(MarcheQL7, StopAfterTheCallerEndedTheFrameIsTimedAndCounted) {
  // The scope ends a frame at once by clearing acqPeriodiqueEnCours, then stops the unit.
  unite->prepareTousPRX(true);
  unite->declencheAcq();
  ASSERT_EQ(unite->NbProcessus, 1);
  temps.clock.advanceMs(30);
  unite->tAcqAttDecl = 10.0;
  // The driver must know from something other than this public flag that an acquisition is open,
  // because the caller has already cleared it when the stop comes.
  unite->acqPeriodiqueEnCours = false;
  unite->arreteAcq();
  EXPECT_EQ(unite->NbProcessus, 0);
  EXPECT_DOUBLE_EQ(unite->tAcqTotal, 30.0);
  EXPECT_DOUBLE_EQ(unite->tAcqRecup, 20.0);
  EXPECT_DOUBLE_EQ(unite->tAcqRecup1, 20.0);
  // Whatever the flag said, the unit itself must be stopped.
  EXPECT_EQ(sim.LireRegistre(0x24) & ql7::controle::Acquisition, 0);
  // The same for a continuous acquisition whose flag a caller cleared.
  unite->declencheAcqContinue();
  unite->acqPeriodiqueContinueEnCours = false;
  unite->arreteAcqContinue();
  EXPECT_EQ(unite->NbProcessus, 0);
  // Both kinds run at once and count as two. Each stop takes off only its own one, even though
  // just one of the two flags was cleared by the caller.
  unite->declencheAcqContinue();
  unite->declencheAcq();
  ASSERT_EQ(unite->NbProcessus, 2);
  unite->acqPeriodiqueContinueEnCours = false;
  unite->arreteAcqContinue();
  unite->arreteAcq();
  EXPECT_EQ(unite->NbProcessus, 0);
}

TEST_F(MarcheQL7, OnlyTheMinusInputOfAPairStartsNothing) {
  // Input 5 is the minus side of channel 1, so one input is active and there is no signal to
  // acquire.
  Entrees({5}, 0b0010);
  ASSERT_EQ(unite->nbVoiesActivesX, 1);
  ASSERT_EQ(unite->nbVoiesSignaux, 0);
  unite->prepareTousPRX(true);
  sim.QL7Sim_EffaceJournal();
  // An arbitrary mark: if it is unchanged after the call, the start gave up before computing the
  // pauses.
  unite->tSleepFifo = 77;
  unite->declencheAcq();
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, 0);
  EXPECT_EQ(unite->tSleepFifo, 77);
  EXPECT_TRUE(Ecritures().empty());
  EXPECT_EQ(sim.LireRegistre(0x24), 0);
}

TEST_F(MarcheQL7, ContinuousAcquisitionSetsAndClearsItsBitsInOrder) {
  unite->prepareTousPRX(true);
  sim.QL7Sim_EffaceJournal();
  unite->declencheAcqContinue();
  EXPECT_TRUE(unite->acqPeriodiqueContinueEnCours);
  EXPECT_EQ(unite->NbProcessus, 1);
  TFifoQL7 fifo{};
  // A full block comes without declencheAcq having been called, so the continuous start alone
  // makes the unit run.
  EXPECT_EQ(unite->LireFifo(&fifo), 256) << "the unit streams";
  unite->arreteAcqContinue();
  EXPECT_FALSE(unite->acqPeriodiqueContinueEnCours);
  EXPECT_EQ(unite->NbProcessus, 0);
  // 0x80 is set before the run bit 0x01, and the stop undoes them in reverse, so the unit runs
  // only while 0x80 is present.
  const std::vector<std::pair<int, int>> attendu = {
      {0x24, 0x80}, {0x24, 0x81}, {0x24, 0x80}, {0x24, 0x00}};
  EXPECT_EQ(Ecritures(), attendu);
}

// ---- Direct measurement ----------------------------------------------------------------------

TEST_F(MarcheQL7, MesureDirecteReadsEverySignalInputWithoutStartingAFrame) {
  Entrees({1, 5, 6}, 0b0010);  // channel 1 differential
  unite->setCal(6, 2, false);
  unite->prepareTousPRX(true);
  sim.QL7Sim_FixeSignal(1, QL7SIM_CONTINU, 0, 0, 0, 2.5);
  // The minus input has its own level, so channel 1 must read the difference: 2.5 - (-1.0) = 3.5
  // V.
  sim.QL7Sim_FixeSignal(5, QL7SIM_CONTINU, 0, 0, 0, -1.0);
  sim.QL7Sim_FixeSignal(6, QL7SIM_CONTINU, 0, 0, 0, -0.4);
  sim.QL7Sim_EffaceJournal();
  unite->MesureDirecte();
  EXPECT_NEAR(unite->VoiesX[1].mesDirR, 3.5, 20.0 / 4096);
  // The margin is one code of each calibre: 2 / 4096 V at ±1 V here, 20 / 4096 V at ±10 V above.
  EXPECT_NEAR(unite->VoiesX[6].mesDirR, -0.4, 2.0 / 4096);
  EXPECT_EQ(unite->VoiesX[1].mesDir, unite->ValUx(1, 3.5f));
  EXPECT_EQ(unite->VoiesX[6].mesDir, unite->ValUx(6, -0.4f));
  EXPECT_EQ(unite->VoiesX[5].mesDir, 0) << "the minus input has no measurement of its own";
  // 0x10 is raised first and the run bit 0x01 next; the stop drops 0x10 first. The register ends
  // at zero.
  const std::vector<std::pair<int, int>> attendu = {
      {0x24, 0x10}, {0x24, 0x11}, {0x24, 0x01}, {0x24, 0x00}};
  EXPECT_EQ(Ecritures(), attendu);
  // The values read must not be left behind, or the next frame would begin with them.
  EXPECT_EQ(sim.QL7Sim_ValeursEnFifo(), 0);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, 0);
}

TEST_F(MarcheQL7, Acquisition1VoieReadsOneActiveInput) {
  Entrees({3});
  unite->prepareTousPRX(true);
  sim.QL7Sim_FixeSignal(3, QL7SIM_CONTINU, 0, 0, 0, -7.25);
  sim.QL7Sim_EffaceJournal();
  // Any value other than the result will do; it shows that the call writes its output argument.
  std::uint16_t mesure = 9;
  EXPECT_EQ(unite->Acquisition1Voie(3, mesure), 0);
  EXPECT_EQ(mesure, unite->ValUx(3, -7.25f));
  EXPECT_NEAR(unite->Ux(3, mesure), -7.25, 20.0 / 4096);
  // Like the direct measurement, but with 0x20 raised and dropped once while the unit runs (0x31,
  // then 0x11).
  const std::vector<std::pair<int, int>> attendu = {{0x24, 0x10}, {0x24, 0x11}, {0x24, 0x31},
                                                    {0x24, 0x11}, {0x24, 0x01}, {0x24, 0x00}};
  EXPECT_EQ(Ecritures(), attendu);
  sim.QL7Sim_EffaceJournal();
  // An inactive input and one number on either side of the range 0..7. Each is refused with 1, the
  // output is cleared, and the unit is not touched.
  for (int voie : {2, -1, 8}) {
    mesure = 9;
    EXPECT_EQ(unite->Acquisition1Voie(voie, mesure), 1);
    EXPECT_EQ(mesure, 0);
  }
  EXPECT_TRUE(Ecritures().empty());
}

// ---- De-interleaving orders ------------------------------------------------------------------

struct CasOrdre {
  // The order of this list does not matter: {7, 6, 5, 4} gives the same positions as the sorted
  // list. In idxTraitME, entry j belongs to the j-th signal input in ascending order.
  std::vector<int> entrees;
  int masqueDiff;
  const char* ordre;
  std::vector<int> idxTraitME;
};

void PrintTo(const CasOrdre& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "masqueDiff", c.masqueDiff,
                               "ordre", c.ordre, "idxTraitME", c.idxTraitME);
}

class OrdreME : public RegistresQL7, public ::testing::WithParamInterface<CasOrdre> {};

TEST_P(OrdreME, PositionOfEachSignalInputInTheFrame) {
  const CasOrdre cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  EXPECT_EQ(unite->sOrdreTraitt, QString::fromLatin1(cas.ordre));
  // Only as many entries as there are signals are compared; what the rest of the table holds is
  // not fixed here.
  const std::vector<int> idx(
      unite->idxTraitME.begin(),
      unite->idxTraitME.begin() + static_cast<std::ptrdiff_t>(cas.idxTraitME.size()));
  EXPECT_EQ(idx, cas.idxTraitME);
}

// The orders follow two passes over channels 0..3. The first takes input c, or c + 4 if c is off;
// the second adds the c + 4 inputs passed over. For {0, 4, 2, 7} the first pass gives 0, 2, 7 and
// the second 4, so inputs 0, 2, 4, 7 sit at 0, 1, 3, 2. A minus input is left out.
INSTANTIATE_TEST_SUITE_P(
    Cas, OrdreME,
    ::testing::Values(CasOrdre{{1, 4, 5}, 0, "415", {1, 0, 2}},
                      CasOrdre{{0, 1, 2, 3}, 0, "0123", {0, 1, 2, 3}},
                      CasOrdre{{7, 6, 5, 4}, 0, "4567", {0, 1, 2, 3}},
                      CasOrdre{{0, 4, 2, 7}, 0, "0274", {0, 1, 3, 2}},
                      CasOrdre{{0, 4, 2, 7}, 0b0001, "027", {0, 1, 2}},
                      CasOrdre{{3, 7, 2, 6}, 0b1100, "23", {0, 1}},
                      CasOrdre{{0, 1, 2, 3, 4, 5, 6, 7}, 0, "01234567", {0, 1, 2, 3, 4, 5, 6, 7}},
                      CasOrdre{{1, 5, 6}, 0b0010, "16", {0, 1}}));

struct CasOrdrePm {
  // voiesRDesCanaux gives the input behind each display channel; cnxActifs lists the channels in
  // display order, and -1 ends the list.
  std::vector<int> voiesRDesCanaux;
  std::vector<int> cnxActifs;
  const char* ordreTraitt;
  const char* ordreRecup;
  std::vector<int> idxTraitt;
};

void PrintTo(const CasOrdrePm& c, std::ostream* os) {
  testing_support::PrintFields(os, "voiesRDesCanaux", c.voiesRDesCanaux, "cnxActifs", c.cnxActifs,
                               "ordreTraitt", c.ordreTraitt, "ordreRecup", c.ordreRecup,
                               "idxTraitt", c.idxTraitt);
}

class OrdrePm : public RegistresQL7, public ::testing::WithParamInterface<CasOrdrePm> {};

TEST_P(OrdrePm, PositionOfEachDisplayChannelInTheFrame) {
  const CasOrdrePm cas = GetParam();
  for (std::size_t k = 0; k < cas.voiesRDesCanaux.size(); ++k)
    unite->VoiesRDesCanaux[k] = cas.voiesRDesCanaux[k];
  // One entry holding a wrong value: the call has to enlarge the vector as well as fill it.
  std::vector<int> idx(1, 99);
  unite->PrepareIdxTraitPm(cas.cnxActifs, idx);
  EXPECT_EQ(unite->sOrdreTraitt, QString::fromLatin1(cas.ordreTraitt));
  EXPECT_EQ(unite->sOrdreRecup, QString::fromLatin1(cas.ordreRecup));
  ASSERT_GE(idx.size(), cas.idxTraitt.size());
  EXPECT_EQ(std::vector<int>(idx.begin(),
                             idx.begin() + static_cast<std::ptrdiff_t>(cas.idxTraitt.size())),
            cas.idxTraitt);
  for (std::size_t k = 0; k < cas.idxTraitt.size(); ++k) {
    // Ties the three results together: looking up a channel's position in the frame order must
    // give back that channel's input.
    EXPECT_EQ(unite->OrdreRecup[static_cast<std::size_t>(cas.idxTraitt[k])], unite->OrdreTraitt[k]);
  }
}

// Display order {2, 0} gives "20", while the unit delivers "02", so the first channel shown is at
// position 1. In the last case the fifth channel is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cas, OrdrePm,
    ::testing::Values(CasOrdrePm{{0, 1, 2, 3}, {2, 0, -1}, "20", "02", {1, 0}},
                      CasOrdrePm{{0, 5, 2, 3}, {1, 0, 3}, "503", "053", {1, 0, 2}},
                      CasOrdrePm{{0, 1, 4, 3}, {2, 0}, "40", "04", {1, 0}},
                      CasOrdrePm{{6, 2, 1, 5}, {0, 1, 2, 3}, "6215", "1256", {3, 1, 0, 2}},
                      // At most the unit's four channels.
                      CasOrdrePm{{0, 1, 2, 3}, {3, 2, 1, 0, 1}, "3210", "0123", {3, 2, 1, 0}}));

// A leading -1 ends the list at once, even though a valid channel follows it, and an empty list
// does the same. Indexes and text must both keep their earlier contents.
TEST_F(RegistresQL7, NoConnectedChannelLeavesTheOrdersAlone) {
  unite->sOrdreRecup = QStringLiteral("x");
  std::vector<int> idx = {7, 7};
  unite->PrepareIdxTraitPm({-1, 2}, idx);
  unite->PrepareIdxTraitPm({}, idx);
  EXPECT_EQ(idx, (std::vector<int>{7, 7}));
  EXPECT_EQ(unite->sOrdreRecup, QStringLiteral("x"));
}

// Every combination of inputs and differential channels, acquired from the simulator with a
// distinct constant on each input: the value at each input's position is its own.
TEST_F(RegistresQL7, DeinterleavingMatchesTheUnitForEveryInputCombination) {
  // The levels and the differences of each pair (-4.5, -8.5, 4.5, -6) are all distinct and at
  // least 0.5 V apart, so a value from a wrong position cannot fall within the 0.01 V margin.
  const std::array<double, 8> niveaux = {1.0, -2.0, 3.0, -4.0, 5.5, 6.5, -1.5, 2.0};
  for (int k = 0; k < 8; ++k)
    sim.QL7Sim_FixeSignal(k, QL7SIM_CONTINU, 0, 0, 0, niveaux[static_cast<std::size_t>(k)]);
  int combinaisons = 0;
  for (int masqueDiff = 0; masqueDiff < 16; ++masqueDiff) {
    for (int masque = 1; masque < 256; ++masque) {
      std::vector<int> entrees;
      for (int j = 0; j < 8; ++j) {
        if ((masque >> j & 1) != 0) entrees.push_back(j);
      }
      Entrees(entrees, masqueDiff);
      // 11 points of at most 8 signals are 88 values, rounded up to 256: each combination fits in
      // a single FIFO read.
      unite->setDurees(1e-4, 11, false);
      const int n = unite->nbVoiesSignaux;
      // Only minus inputs are active, so there is nothing to acquire.
      if (n == 0) continue;
      ++combinaisons;
      unite->prepareInterfacePourAcq(false);
      unite->TailleTransfertFifo(256);
      // Emptied before each start so that values of the previous combination cannot be taken for
      // this one's.
      unite->ViderFifo();
      unite->declencheAcq();
      TFifoQL7 fifo{};
      const int lus = unite->LireFifo(&fifo);
      unite->arreteAcq();
      // Checked before indexing: a short read would leave zeros in the buffer and give misleading
      // values.
      ASSERT_EQ(lus, unite->nbValTVx) << masque << " " << masqueDiff;
      for (int j = 0; j < n; ++j) {
        const int e = unite->VoiesActivesSignaux[static_cast<std::size_t>(j)];
        const bool diff = e < 4 && (masqueDiff >> e & 1) != 0;
        const double attendu = niveaux[static_cast<std::size_t>(e)] -
                               (diff ? niveaux[static_cast<std::size_t>(e + 4)] : 0.0);
        for (int i = 0; i < 11; ++i) {
          // Frames are interleaved, n values per instant. The 12-bit code sits in the upper bits
          // of the 16-bit word, hence the shift by 4.
          const int code = fifo[static_cast<std::size_t>(
                               i * n + unite->idxTraitME[static_cast<std::size_t>(j)])] >>
                           4;
          ASSERT_NEAR(unite->Ux(e, code), attendu, 0.01)
              << "inputs " << masque << " differential " << masqueDiff << " input " << e
              << " point " << i;
        }
      }
    }
  }
  // Guards against a loop that skips too much. Of the 16 × 255 = 4080 pairs, 65 have minus inputs
  // only, which leaves 4015.
  EXPECT_GT(combinaisons, 3000);
}

// ---- End to end ------------------------------------------------------------------------------

// The signal on input k: a sine of amplitude 0.4 + 0.25 k V and frequency 100 (k + 1) Hz.
double Amplitude(int k) { return 0.4 + 0.25 * k; }
// Whole multiples of 100 Hz, so all the inputs together repeat every 10 ms.
double Frequence(int k) { return 100.0 * (k + 1); }
double Phase(int k) { return 0.5 * k; }
// Amplitude, frequency and phase all change with the input, so data from another input cannot fit.
// The largest amplitude is 2.15 V, on input 7.
double Tension(int k, double t) {
  return Amplitude(k) * std::sin(2.0 * std::numbers::pi * Frequence(k) * t + Phase(k));
}

// `calibre` is an index into the driver's standard calibres, `pretrig` a percentage, and `sens` 0
// means rising. `voieSynchro` may name an input that gives no signal of its own, so the test asks
// the driver which one it used.
struct CasBout {
  const char* nom;
  std::vector<int> entrees;
  int masqueDiff;
  int calibre;
  int modeDecl;
  int voieSynchro;  // as asked
  int sens;
  float seuil;
  float pretrig;
};

void PrintTo(const CasBout& c, std::ostream* os) { *os << c.nom; }

class BoutEnBout : public MarcheQL7, public ::testing::WithParamInterface<CasBout> {
 protected:
  void SetUp() override {
    MarcheQL7::SetUp();
    for (int k = 0; k < 8; ++k)
      sim.QL7Sim_FixeSignal(k, QL7SIM_SINUS, Amplitude(k), Frequence(k), Phase(k), 0.0);
    // The unit's time moves only while the program sleeps between polls.
    sim.QL7Sim_FixeModeTemps(1);
    // Links the two clocks: each sleep of the program moves the unit's time by as much. Without it
    // the FIFO would stay empty and the polling loop would run to its limit.
    temps.clock.onSleep(
        [this](std::int64_t ms) { sim.QL7Sim_AvanceTemps(static_cast<double>(ms) / 1000.0); });
  }

  // What the unit should deliver for a signal input, in volts: the input alone, or plus less minus
  // when its channel is differential.
  double Attendu(int entree, double t) const {
    const bool diff = entree < 4 && (GetParam().masqueDiff >> entree & 1) != 0;
    return Tension(entree, t) - (diff ? Tension(entree + 4, t) : 0.0);
  }

  // The acquisition cycle as the program runs it.
  void Acquiert() {
    // The registers are computed first and sent by the next call; both come before the start,
    // since the unit works from what it holds then.
    unite->prepareTousPRX(false);
    unite->prepareInterfacePourAcq(false);
    unite->TailleTransfertFifo(unite->NbPtsFifo);
    unite->ViderFifo();
    // No sleep separates this from the start, so it is the instant of the first sample when there
    // is no trigger.
    t0 = sim.QL7Sim_Temps();
    unite->declencheAcq();
    unite->attenteDeclenchement = true;
    TFifoQL7 fifo{};
    // Three ways out: all values received, the acquisition ended elsewhere, or 100000 polls, which
    // keeps a unit that never triggers from hanging the test.
    for (int sondages = 0; static_cast<int>(valeurs.size()) < unite->nbValTVx &&
                           unite->acqPeriodiqueEnCours && sondages < 100000;
         ++sondages) {
      const int n = unite->LireFifo(&fifo);
      if (n > 0) {
        if (unite->attenteDeclenchement) {
          // The first values to arrive mark the end of the trigger wait, and arreteAcq uses this
          // time to work out the retrieval time.
          unite->tAcqAttDecl = static_cast<double>(unite->chronometre->Mesure());
          unite->attenteDeclenchement = false;
        }
        valeurs.insert(valeurs.end(), fifo.begin(), fifo.begin() + n);
      } else if (n == 0) {
        // Messages are handled before the sleep, and the loop condition then sees any change they
        // made to the running flag.
        platform::ProcessMessages();
        platform::Sleep(unite->tSleepFifo);
      } else {
        // A negative count is a read error. The loop ends, and the stop below still runs.
        break;
      }
    }
    unite->arreteAcq();
  }

  // Value of signal j at instant i of the frame.
  double Valeur(int j, std::int64_t i) const {
    // `j` is the rank among the signal inputs, not an input number; VoiesActivesSignaux turns it
    // into the input whose calibre Ux needs.
    const int n = unite->nbVoiesSignaux;
    const int code =
        valeurs[static_cast<std::size_t>(i * n + unite->idxTraitME[static_cast<std::size_t>(j)])] >>
        4;
    return unite->Ux(unite->VoiesActivesSignaux[static_cast<std::size_t>(j)], code);
  }

  // Largest difference between the frame and the signals when instant i of the frame is at
  // t0 + (debut + i) × dt0X, over the first `points` instants.
  double Ecart(std::int64_t debut, std::int64_t points) const {
    // The maximum is taken over all signals, so one misplaced input is enough to make the
    // difference large.
    double ecart = 0.0;
    for (int j = 0; j < unite->nbVoiesSignaux; ++j) {
      const int e = unite->VoiesActivesSignaux[static_cast<std::size_t>(j)];
      for (std::int64_t i = 0; i < points; ++i) {
        const double t = t0 + static_cast<double>(debut + i) * unite->dt0X;
        ecart = std::max(ecart, std::fabs(Valeur(j, i) - Attendu(e, t)));
      }
    }
    return ecart;
  }

  double t0 = 0.0;
  std::vector<std::uint16_t> valeurs;
};

TEST_P(BoutEnBout, AcquiresTheKnownSignalsInVolts) {
  const CasBout cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  // All inputs get the same calibre, so one tolerance serves for the whole frame.
  for (int j : cas.entrees) unite->setCal(static_cast<std::uint8_t>(j), cas.calibre, false);
  unite->setModeDeclenchement(cas.modeDecl, false);
  unite->setVoieSynchro(cas.voieSynchro, false);
  unite->setSensDeclSeuil(cas.sens, false);
  unite->setSeuilDecl(cas.seuil);
  unite->setDurees(0.02, 1001, false);
  unite->setPretrig(cas.pretrig, false);
  // At 20 µs per point this is 50.25 periods, deliberately between two sampling instants, so the
  // trigger delay to check is not zero.
  const double retardExterne = 1.005e-3;
  sim.QL7Sim_FixeDeclenchementExterne(retardExterne);

  Acquiert();

  const int n = unite->nbVoiesSignaux;
  ASSERT_GT(n, 0);
  ASSERT_EQ(static_cast<int>(valeurs.size()), unite->nbValTVx);
  // Rounding to whole blocks may deliver more values than the points asked, never fewer.
  ASSERT_GE(unite->nbValTVx, n * unite->nbPts0X);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(unite->NbProcessus, 0);
  // The driver slept while the unit acquired: the whole sweep at least, all of it timed.
  EXPECT_DOUBLE_EQ(unite->tAcqTotal, static_cast<double>(temps.clock.sleptMs()));
  EXPECT_GE(unite->tAcqTotal, 1000.0 * unite->dureeTotale0X);
  // More than one sleep means that the data came by polling and not in a single wait.
  EXPECT_GE(temps.clock.sleepCalls(), 2);

  const double calibre = unite->calibresEAStandard[static_cast<std::size_t>(cas.calibre)];
  // One and a half codes, a code being 2 × calibre / 4096 V. At ±5 V that is about 3.7 mV.
  const double tolerance = 1.5 * 2.0 * calibre / 4096.0;
  const std::int64_t points = unite->nbPts0X;
  // In the frame, the trigger instant is at index nbPtsPretrig - 3, not nbPtsPretrig. Without a
  // trigger there is nothing ahead of it.
  const std::int64_t p = cas.modeDecl == 0 ? 0 : std::max(unite->nbPtsPretrig - 3, 0);
  // Fills dtPretrig, and for a threshold also the codes and voltages on both sides of the trigger,
  // which the checks below read.
  unite->getDTPretrig();
  if (cas.modeDecl == 0) {
    // Without a trigger the frame begins at the start itself, so no offset has to be found.
    EXPECT_LE(Ecart(0, points), tolerance);
    EXPECT_EQ(unite->dtPretrig, 0.0);
  } else if (cas.modeDecl == 2) {
    // The step comes `retardExterne` after the pretrigger points; the trigger instant is the
    // first sampling instant at or after it.
    const std::int64_t periodeTicks = platform::Round(unite->dt0X * 8e7);
    const std::int64_t retardTicks = platform::Round(retardExterne * 8e7);
    // Integer division rounded up: the period is 1600 ticks and the delay 80400, so (80400 + 1599)
    // / 1600 = 51.
    const std::int64_t apres = (retardTicks + periodeTicks - 1) / periodeTicks;
    EXPECT_LE(Ecart(apres, points), tolerance);
    // 51 × 1600 - 80400 = 1200 ticks, that is 15 µs from the step to the sample that follows it.
    EXPECT_NEAR(unite->dtPretrig, static_cast<double>(apres * periodeTicks - retardTicks) / 8e7,
                1e-12);
  } else {
    // The instant of the trigger is found from the data: the one where every signal fits.
    const int s = unite->voieSynchroVA;
    std::int64_t meilleur = -1;
    double ecartMin = 1e9;
    // 2 / (100 × 20 µs) = 1000 instants, two repeats of the whole set of signals, so a crossing is
    // sure to fall inside the search.
    const auto limite = static_cast<std::int64_t>(2.0 / (100.0 * unite->dt0X));
    // Starts at p because the unit must first record the p points that come before the trigger.
    for (std::int64_t k = p; k < p + limite; ++k) {
      // The frame begins p points before the candidate k. 60 points are enough to tell the
      // candidates apart; the full frame is compared once, after the search.
      const double e = Ecart(k - p, 60);
      if (e < ecartMin) {
        ecartMin = e;
        meilleur = k;
      }
    }
    ASSERT_GE(meilleur, p);
    EXPECT_LE(Ecart(meilleur - p, points), tolerance);
    // Point p of the frame is the trigger instant: the threshold lies between it and the one
    // before, and the unit reports both samples.
    ASSERT_GE(p, 1);
    // voieSynchroVA is a rank among the signal inputs, so it gives both the input number and,
    // through idxTraitME, the position in the frame.
    const int source = unite->VoiesActivesSignaux[static_cast<std::size_t>(s)];
    const int n1 = unite->idxTraitME[static_cast<std::size_t>(s)];
    const int avant = valeurs[static_cast<std::size_t>((p - 1) * n + n1)] >> 4;
    const int apres = valeurs[static_cast<std::size_t>(p * n + n1)] >> 4;
    EXPECT_EQ(unite->vPre, avant);
    EXPECT_EQ(unite->vPost, apres);
    // Converted with the source's own calibre, which makes the threshold comparable with the raw
    // codes.
    const int seuil = unite->ValUx(source, unite->USeuilDecl);
    if (cas.sens == 0) {
      // The comparison is strict before the trigger and inclusive after it: a sample exactly on
      // the threshold already counts as crossed. The falling case mirrors this.
      EXPECT_LT(avant, seuil);
      EXPECT_GE(apres, seuil);
    } else {
      EXPECT_GT(avant, seuil);
      EXPECT_LE(apres, seuil);
    }
    // The interpolated crossing is where the signal meets the threshold.
    EXPECT_GE(unite->dtPretrig, 0.0);
    EXPECT_LE(unite->dtPretrig, unite->dt0X);
    // dtPretrig counts from the sample before the trigger, hence meilleur - 1. The delay is 0 if
    // the crossing is on that sample and dt0X if it is on the next.
    const double tCroisement =
        t0 + static_cast<double>(meilleur - 1) * unite->dt0X + unite->dtPretrig;
    // Twice the margin, because both samples used for the interpolation carry their own rounding.
    EXPECT_NEAR(Attendu(source, tCroisement), unite->USeuilDecl, 2 * tolerance);
    // A threshold beyond the two samples still gives a delay within one period.
    const float pente = unite->uPost - unite->uPre;
    // A straight line through the two samples would put this threshold 6 periods after the first
    // one; the result must be held at one period. `pente` is signed, so the same lines serve
    // rising and falling edges.
    unite->USeuilDecl = unite->uPost + 5.0f * pente;
    unite->getDTPretrig();
    EXPECT_EQ(unite->dtPretrig, unite->dt0X);
    // Here the line would give -5 periods, and the delay must be held at zero.
    unite->USeuilDecl = unite->uPre - 5.0f * pente;
    unite->getDTPretrig();
    EXPECT_EQ(unite->dtPretrig, 0.0);
  }
}

// Calibre 1 is ±5 V, wide enough for the largest difference, 1.15 + 2.15 = 3.3 V on inputs 3 and
// 7. DifferentielQuatreSeuil asks for input 7 as trigger source though it is the minus side of
// channel 3. The names become test names and so hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cas, BoutEnBout,
    ::testing::Values(
        CasBout{"UneEntree", {2}, 0, 1, 0, 2, 0, 0, 0},
        CasBout{"UneEntreeSeuil", {6}, 0, 1, 1, 6, 0, 0.3f, 25},
        CasBout{"DeuxEntreesDUnCanalSeuilDescendant", {1, 5}, 0, 1, 1, 5, 1, -0.2f, 50},
        CasBout{"DeuxEntrees", {0, 3}, 0, 0, 0, 0, 0, 0, 0},
        CasBout{"QuatreEntreesSeuil", {0, 5, 2, 7}, 0, 1, 1, 2, 0, 0.5f, 24.9f},
        CasBout{"QuatreEntreesExterne", {4, 5, 6, 7}, 0, 1, 2, 4, 0, 0, 10},
        CasBout{"DifferentielSeuil", {1, 5}, 0b0010, 1, 1, 1, 0, 0.1f, 25},
        CasBout{"DifferentielDeuxEntrees", {0, 4, 2}, 0b0001, 1, 0, 0, 0, 0, 0},
        CasBout{"DifferentielQuatreSeuil", {0, 1, 2, 3, 4, 5, 6, 7}, 0b1111, 1, 1, 7, 0, -0.3f, 75},
        CasBout{"MixteExterneSansPretrig", {0, 4, 1, 5}, 0b0001, 0, 2, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CasBout>& info) { return std::string(info.param.nom); });

}  // namespace
