// The QL7 driver's timing and trigger settings: the period multiple and its minima, the sweep
// solver, the timing memo, the trigger source and threshold, and the pretrigger.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using testing_support::UniteQL7Test;

// ---- Period multiple -------------------------------------------------------------------------

struct CasNdt {
  std::vector<int> entrees;
  // Bit c makes channel c differential, pairing input c with input c + 4. With 0b1111 and eight
  // inputs on, inputs 4 to 7 are minus inputs and four signals remain.
  int masqueDiff;
  // Output 2 does not act alone on the minimum. Inputs 0 and 3 go from 1 to 2 with it, while
  // inputs 0, 1 and 2 go from 3 down to 1.
  bool sortie2;
  // Requested period in seconds. A period of 0.0 is accepted and gives the minimum multiple.
  double dt;
  std::int64_t ndt;
};

void PrintTo(const CasNdt& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "masqueDiff", c.masqueDiff,
                               "sortie2", c.sortie2, "dt", c.dt, "ndt", c.ndt);
}

class MinimumNdt : public UniteQL7Test, public ::testing::WithParamInterface<CasNdt> {};

TEST_P(MinimumNdt, ActiveInputsAndOutputTwoRaiseThePeriodMultiple) {
  const CasNdt cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  unite->SAactive[2] = cas.sortie2;
  // An impossible start value, so the check fails if the call leaves its output argument
  // unwritten.
  std::int64_t ndt = -7;
  // The result is the larger of dt divided by the step and the minimum for the active inputs. With
  // inputs 0, 1 and 2 the minimum is 3: 1e-7 gives 3, while 5e-7 is already 5 steps and stays 5.
  unite->SetNdt(cas.dt, 1e-7, ndt);
  EXPECT_EQ(ndt, cas.ndt);
  // The one-argument form works on the unit's own step and multiple.
  unite->tSkipAcq = 1e-7;
  unite->SetNdt(cas.dt);
  EXPECT_EQ(unite->ndt, cas.ndt);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MinimumNdt,
    ::testing::Values(CasNdt{{0}, 0, false, 1e-7, 1}, CasNdt{{0}, 0, false, 0.0, 1},
                      CasNdt{{1, 2}, 0, false, 1e-7, 2}, CasNdt{{1, 2, 5}, 0, true, 1e-7, 2},
                      CasNdt{{1, 3}, 0, false, 1e-7, 2}, CasNdt{{0, 3}, 0, false, 1e-7, 1},
                      CasNdt{{0, 3}, 0, true, 1e-7, 2}, CasNdt{{0, 1, 2}, 0, false, 1e-7, 3},
                      CasNdt{{0, 1, 2}, 0, true, 1e-7, 1}, CasNdt{{0, 1, 2}, 0, false, 5e-7, 5},
                      CasNdt{{0, 1, 2, 4}, 0b0001, false, 1e-7, 3},
                      // Four signal inputs: at least 2, whatever else is on.
                      CasNdt{{0, 1, 2, 3}, 0, false, 1e-7, 2},
                      CasNdt{{0, 1, 2, 3}, 0, true, 1e-7, 2},
                      CasNdt{{0, 1, 2, 3}, 0, false, 7e-7, 7},
                      CasNdt{{0, 5, 2, 7}, 0, false, 1e-7, 2},
                      CasNdt{{4, 5, 6, 7}, 0, false, 1e-7, 2}, CasNdt{{1, 2}, 0, false, 1e-6, 10},
                      // Minus inputs of differential pairs do not count as signals.
                      CasNdt{{0, 1, 2, 3, 4, 5, 6, 7}, 0b1111, false, 1e-7, 2},
                      CasNdt{{2, 6}, 0b0100, false, 1e-7, 1}));

// The sweep of 1e-4 s over 1000 intervals needs exactly one 100 ns step. Adding three inputs to
// input 0 makes four signals, whose minimum is 2, and activation alone must refresh both ndt and
// dt0X without another setDurees call.
TEST_F(UniteQL7Test, TheFourthInputActivatedRaisesThePeriodAtOnce) {
  unite->setDurees(1e-4, 1001, false);
  ASSERT_EQ(unite->ndt, 1);
  for (int j : {3, 1, 2}) unite->activeVoieA(static_cast<std::uint8_t>(j), false);
  EXPECT_EQ(unite->nbVoiesSignaux, 4);
  EXPECT_EQ(unite->ndt, 2);
  EXPECT_DOUBLE_EQ(unite->dt0X, 2e-7);
}

TEST_F(UniteQL7Test, LargestNumberOfPointsDoesNotDependOnTheInputs) {
  for (int n : {0, 1, 4, 8}) {
    // Reset for each input count, so a value left by the previous pass cannot satisfy the check.
    std::int64_t max = 0;
    unite->DetermineNBPt0XMAx(n, max);
    EXPECT_EQ(max, 50001);
  }
  EXPECT_EQ(unite->filtreNbPts(1234), 1234);
  EXPECT_EQ(unite->filtreUSeuilAuto(), 0.05f);
  EXPECT_EQ(unite->coNbPPP, 23.17f);
  EXPECT_EQ(unite->BaseNbPtsSpectre, 4096);
}

// ---- Sweep solver --------------------------------------------------------------------------

struct CasDurees {
  double duree;
  std::int64_t nbPts;
  int modeDecl;
  std::vector<int> entrees;
  // Expected.
  std::int64_t ndt;
  std::int64_t nbPtsAff;
  // Points acquired. In threshold mode (modeDecl 1) this is one more than the displayed count, for
  // example 1002 for 1001.
  std::int64_t nbPts0X;
  // Spans the intervals between displayed points, (nbPtsAff - 1) periods, so the extra threshold
  // point does not lengthen it.
  double dureeTotale;
  // In the table this follows the sweep's length, not its period: 0.1 s over 11 points (10 ms
  // apart) expects 1, while 1 s over 50001 points (20 µs apart) expects 0.
  int modeRecuperation;
};

void PrintTo(const CasDurees& c, std::ostream* os) {
  testing_support::PrintFields(os, "duree", c.duree, "nbPts", c.nbPts, "modeDecl", c.modeDecl,
                               "entrees", c.entrees, "ndt", c.ndt, "nbPtsAff", c.nbPtsAff,
                               "nbPts0X", c.nbPts0X, "dureeTotale", c.dureeTotale,
                               "modeRecuperation", c.modeRecuperation);
}

class Durees : public UniteQL7Test, public ::testing::WithParamInterface<CasDurees> {};

// The request is solved with the inputs and trigger mode already in place, since both affect the
// result: the inputs through the step and its multiple, the mode through the extra point.
TEST_P(Durees, SolverGivesAnAchievableSweep) {
  const CasDurees cas = GetParam();
  Entrees(cas.entrees);
  unite->modeDecl = cas.modeDecl;
  // A value other than -1, so that the reset checked below is visible. A new sweep invalidates the
  // previous acquisition mode, and with false nothing is sent, so the unit is no longer ready.
  unite->modeAcq = 3;
  unite->setDurees(cas.duree, cas.nbPts, false);
  EXPECT_EQ(unite->ndt, cas.ndt);
  EXPECT_EQ(unite->nbPtsAffX, cas.nbPtsAff);
  EXPECT_EQ(unite->nbPts0X, cas.nbPts0X);
  EXPECT_NEAR(unite->dureeTotale0X, cas.dureeTotale, cas.dureeTotale * 1e-12);
  EXPECT_EQ(unite->nbPts0XMax, 50001);
  EXPECT_LE(unite->nbPtsAffX, 50001);
  EXPECT_EQ(unite->modeRecuperation, cas.modeRecuperation);
  EXPECT_EQ(unite->modeAcq, -1);
  EXPECT_FALSE(unite->CentralePretePourAcq);
  // The timing is consistent.
  EXPECT_EQ(unite->dt0X, static_cast<double>(unite->ndt) * unite->tSkipAcq);
  // Exact equality is intended: the stored duration must be the product of the stored period and
  // interval count, not the requested duration kept alongside them.
  EXPECT_EQ(unite->dureeTotale0X, static_cast<double>(unite->nbPtsAffX - 1) * unite->dt0X);
}

// Worked rows: 0.1 s over 1000 intervals is 100 µs, or 1000 steps of 100 ns. For 1e-5 s the wanted
// 10 ns is below one step, so ndt is 1 and the points drop to 101. In 2 µs steps the same 1e-5 s
// would leave 6 points, so the 11-point minimum wins and the sweep grows to 10 × 2 µs = 2e-5 s.
INSTANTIATE_TEST_SUITE_P(
    Cas, Durees,
    ::testing::Values(CasDurees{0.1, 1001, 0, {0}, 1000, 1001, 1001, 0.1, 1},
                      CasDurees{0.1, 1001, 1, {0}, 1000, 1001, 1002, 0.1, 1},
                      CasDurees{1e-5, 1001, 0, {0}, 1, 101, 101, 1e-5, 1},
                      // Durations limited to 1 µs .. 3600 s; never fewer than 11 points.
                      CasDurees{1e-10, 1001, 0, {0}, 1, 11, 11, 1e-6, 1},
                      CasDurees{1e-6, 1001, 1, {0}, 1, 11, 12, 1e-6, 1},
                      CasDurees{3600, 1001, 0, {0}, 36000000, 1001, 1001, 3600, 0},
                      CasDurees{1e6, 1001, 0, {0}, 36000000, 1001, 1001, 3600, 0},
                      CasDurees{0.1, 11, 0, {0}, 100000, 11, 11, 0.1, 1},
                      CasDurees{0.1, 50001, 0, {0}, 20, 50001, 50001, 0.1, 1},
                      CasDurees{0.1, 60000, 1, {0}, 20, 50001, 50002, 0.1, 1},
                      // A period that would round down to the step needs more points than the
                      // memory holds: the next multiple, and the duration kept.
                      CasDurees{0.007, 50001, 0, {0}, 2, 35001, 35001, 0.007, 1},
                      // Two inputs of one channel: steps of 2 µs.
                      CasDurees{0.01, 1001, 0, {1, 5}, 5, 1001, 1001, 0.01, 1},
                      CasDurees{1e-5, 1001, 0, {1, 5}, 1, 11, 11, 2e-5, 1},
                      CasDurees{1.0, 60000, 0, {1, 5}, 10, 50001, 50001, 1.0, 0}));

// A refused request must leave the previous sweep whole, including its ready state. Refusal
// differs from limiting: 1e-10 s is accepted elsewhere in these tests and raised to 1 µs, while
// 9e-11 s is refused here.
TEST_F(UniteQL7Test, SweepRequestsBelowTheLimitsChangeNothing) {
  unite->setDurees(0.02, 501, true);
  // Set after the accepted sweep, which would itself reset it to -1. The journal is cleared next
  // for the same reason: the accepted sweep was sent with true and wrote registers.
  unite->modeAcq = 3;
  sim.QL7Sim_EffaceJournal();
  const double dt = unite->dt0X;
  // Ten points is one below the minimum. NaN needs its own row because comparisons such as duree <
  // limit are false for it, so a plain lower-limit test would let it through.
  for (const auto& [duree, points] : {std::pair<double, std::int64_t>{0.1, 10},
                                      {9e-11, 1001},
                                      {0.0, 1001},
                                      {-1.0, 1001},
                                      {std::numeric_limits<double>::quiet_NaN(), 1001}}) {
    unite->setDurees(duree, points, false);
    EXPECT_EQ(unite->dt0X, dt);
    EXPECT_EQ(unite->nbPtsAffX, 501);
    EXPECT_EQ(unite->nbPts0X, 501);
    EXPECT_DOUBLE_EQ(unite->dureeTotale0X, 0.02);
  }
  EXPECT_EQ(unite->modeAcq, 3);
  EXPECT_TRUE(unite->CentralePretePourAcq);
  EXPECT_TRUE(Ecritures().empty());
}

// The extra threshold point must be derived anew from the displayed 1001 on each call. Starting
// from nbPts0X instead would give 1003, then 1004, and so on.
TEST_F(UniteQL7Test, ReapplyingTheSweepInThresholdModeKeepsIt) {
  unite->setModeDeclenchement(1, false);
  unite->setDurees(0.1, 1001, false);
  ASSERT_EQ(unite->nbPts0X, 1002);
  for (int i = 0; i < 3; ++i) {
    // One-argument overload: the bool is the send flag, and the duration and point count come from
    // the unit's current state.
    unite->setDurees(false);
    EXPECT_EQ(unite->nbPtsAffX, 1001);
    EXPECT_EQ(unite->nbPts0X, 1002);
    EXPECT_EQ(unite->ndt, 1000);
  }
}

struct CasDurees1 {
  // True runs setDureesSpectrePm, false runs setDurees1. The first also updates the displayed
  // count, the second leaves it alone.
  bool spectre;
  double duree;
  std::int64_t nbPts;
  int modeDecl;
  std::int64_t points;  // nbPts0X (setDurees1) or nbPtsAffX (spectrum)
  std::int64_t nbPts0X;
  double dureeTotale;
};

void PrintTo(const CasDurees1& c, std::ostream* os) {
  testing_support::PrintFields(os, "spectre", c.spectre, "duree", c.duree, "nbPts", c.nbPts,
                               "modeDecl", c.modeDecl, "points", c.points, "nbPts0X", c.nbPts0X,
                               "dureeTotale", c.dureeTotale);
}

class DureesSansAffichage : public UniteQL7Test,
                            public ::testing::WithParamInterface<CasDurees1> {};

TEST_P(DureesSansAffichage, SweepWithoutTheElevenPointMinimum) {
  const CasDurees1 cas = GetParam();
  unite->modeDecl = cas.modeDecl;
  // Leaves a known displayed count of 777 and a maximum of 50001, so the checks can tell what the
  // second call changed.
  unite->setDurees(0.05, 777, false);
  if (cas.spectre) {
    unite->setDureesSpectrePm(cas.duree, cas.nbPts, false);
    EXPECT_EQ(unite->nbPtsAffX, cas.points);
  } else {
    unite->setDurees1(cas.duree, cas.nbPts, false);
    EXPECT_EQ(unite->nbPtsAffX, 777) << "the displayed count stays";
  }
  EXPECT_EQ(unite->nbPts0X, cas.nbPts0X);
  // Both calls replace the 50001 limit of setDurees with this smaller one, and requests above it
  // are cut to it.
  EXPECT_EQ(unite->nbPts0XMax, 46203);
  EXPECT_TRUE(std::isfinite(unite->dt0X));
  EXPECT_GE(unite->ndt, 1);
  EXPECT_EQ(unite->dt0X, static_cast<double>(unite->ndt) * unite->tSkipAcq);
  EXPECT_NEAR(unite->dureeTotale0X, cas.dureeTotale, cas.dureeTotale * 1e-12);
  // Uses the count before the extra threshold point: the row with 1001 points and 1002 acquired
  // still spans 1000 periods.
  EXPECT_EQ(unite->dureeTotale0X, static_cast<double>(cas.points - 1) * unite->dt0X);
  EXPECT_FALSE(unite->CentralePretePourAcq);
}

// In the capped rows the period goes to the nearest step, so the duration moves either way. 0.1 s
// over 46202 intervals is 21.64 steps, hence 22 and about 0.1016 s; 0.2 s is 43.29 steps, hence 43
// and about 0.1987 s.
INSTANTIATE_TEST_SUITE_P(
    Cas, DureesSansAffichage,
    ::testing::Values(
        CasDurees1{false, 0.1, 1001, 0, 1001, 1001, 0.1},
        // One point (or none) would divide by zero: two points at least.
        CasDurees1{false, 0.1, 1, 0, 2, 2, 0.1}, CasDurees1{false, 0.1, 0, 0, 2, 2, 0.1},
        CasDurees1{false, 0.1, 50000, 0, 46203, 46203, 46202 * 22 * 1e-7},
        CasDurees1{false, 1e6, 3, 0, 3, 3, 3600}, CasDurees1{true, 0.1, 1001, 0, 1001, 1001, 0.1},
        CasDurees1{true, 0.1, 1001, 1, 1001, 1002, 0.1}, CasDurees1{true, 0.1, 1, 1, 2, 3, 0.1},
        CasDurees1{true, 1e-7, 11, 0, 11, 11, 1e-6},
        CasDurees1{true, 0.2, 46204, 0, 46203, 46203, 46202 * 43 * 1e-7}));

// The refusal must come before the point limit is replaced: nbPts0XMax stays at the 50001 set by
// setDurees instead of becoming 46203.
TEST_F(UniteQL7Test, SpectrumSweepBelowTheShortestDurationChangesNothing) {
  unite->setDurees(0.05, 777, false);
  unite->setDureesSpectrePm(5e-11, 100, false);
  unite->setDurees1(5e-11, 100, false);
  EXPECT_EQ(unite->nbPtsAffX, 777);
  EXPECT_EQ(unite->nbPts0X, 777);
  EXPECT_EQ(unite->nbPts0XMax, 50001);
}

// ---- Timing memo ---------------------------------------------------------------------------

TEST_F(UniteQL7Test, TimingMemoComparesPointsAndSweepLength) {
  unite->setDurees(0.002, 1001, false);  // 2 µs in steps of 100 ns
  unite->memoriseParametresTemporels();
  EXPECT_EQ(unite->acqPerPrec.RTnbPts, 1001);
  EXPECT_EQ(unite->acqPerPrec.RTndt, 20);
  EXPECT_EQ(unite->acqPerPrec.RTmodeTe, 0);
  EXPECT_TRUE(unite->memesParametresTemporels());
  // Same sweep in steps of 2 µs.
  unite->activeVoieA(4, false);
  // Input 4 shares a channel with input 0, which switches to the 2 µs step. The multiple falls
  // from 20 to 1 but 20 × 100 ns equals 1 × 2 µs, so the memo has to compare periods and not ndt
  // values.
  ASSERT_EQ(unite->modeTe, 1);
  ASSERT_EQ(unite->ndt, 1);
  EXPECT_TRUE(unite->memesParametresTemporels());
  unite->setDurees(0.004, 1001, false);
  EXPECT_FALSE(unite->memesParametresTemporels()) << "longer period";
  // Going back to the memorised sweep matches again, which shows that neither setDurees nor the
  // comparison overwrites the memo.
  unite->setDurees(0.002, 1001, false);
  EXPECT_TRUE(unite->memesParametresTemporels());
  // The period is unchanged here; the mismatch comes from the acquired count alone, 1002 against
  // the memorised 1001.
  unite->setModeDeclenchement(1, false);
  unite->setDurees(0.002, 1001, false);  // one more point in threshold mode
  EXPECT_FALSE(unite->memesParametresTemporels());
}

// ---- Trigger -------------------------------------------------------------------------------

struct CasSynchro {
  std::vector<int> entrees;
  int masqueDiff;
  int voie;
  // Input number finally used, which is also the return value.
  int resultat;
  // Rank of that input among the active signal inputs, not its number: with inputs 0, 2 and 5 on,
  // input 5 has rank 2.
  int voieSynchroVA;
};

void PrintTo(const CasSynchro& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "masqueDiff", c.masqueDiff, "voie", c.voie,
                               "resultat", c.resultat, "voieSynchroVA", c.voieSynchroVA);
}

class VoieSynchro : public UniteQL7Test, public ::testing::WithParamInterface<CasSynchro> {};

TEST_P(VoieSynchro, TriggerSourceIsASignalInput) {
  const CasSynchro cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  // Gives each input its own unit text, so unitevSeuil reveals which input it was copied from.
  for (std::size_t j = 0; j < 8; ++j) unite->VoiesX[j].cap.sUnite = QStringLiteral("u%1").arg(j);
  EXPECT_EQ(unite->setVoieSynchro(cas.voie, true), cas.resultat);
  EXPECT_EQ(unite->voieSynchro, cas.resultat);
  EXPECT_EQ(unite->voieSynchroVA, cas.voieSynchroVA);
  // Without a signal input there is no rank to look up in VoiesActivesSignaux, and both results
  // are simply 0.
  if (unite->nbVoiesSignaux > 0) {
    EXPECT_EQ(unite->unitevSeuil, QStringLiteral("u%1").arg(cas.resultat));
    EXPECT_EQ(unite->VoiesActivesSignaux[static_cast<std::size_t>(cas.voieSynchroVA)],
              cas.resultat);
  }
  EXPECT_TRUE(unite->CentralePretePourAcq);
}

// An inactive or negative request falls back to the first signal input: 3 becomes 0 among {0, 2,
// 5}, and -1 becomes 4 among {4, 6}. Ranks follow input numbers, not activation order: after
// activating 3, 1, 5 with channel 1 differential, input 3 ranks second, behind input 1.
INSTANTIATE_TEST_SUITE_P(
    Cas, VoieSynchro,
    ::testing::Values(CasSynchro{{0}, 0, 0, 0, 0}, CasSynchro{{0, 2, 5}, 0, 5, 5, 2},
                      CasSynchro{{0, 2, 5}, 0, 3, 0, 0}, CasSynchro{{2, 6}, 0, 6, 6, 1},
                      // The minus input of a pair: the pair's first input.
                      CasSynchro{{1, 5, 3}, 0b0010, 5, 1, 0},
                      CasSynchro{{3, 1, 5}, 0b0010, 3, 3, 1}, CasSynchro{{4, 6}, 0, -1, 4, 0},
                      // No signal input at all.
                      CasSynchro{{5}, 0b0010, 5, 0, 0}));

struct CasSeuilStocke {
  // Index of the calibre, not volts. The expected limits of 9, 4.5, 0.9 and 0.18 V for indices 0
  // to 3 correspond to ranges of 10, 5, 1 and 0.2 V.
  int calibre;
  float demande;
  float stocke;
};

void PrintTo(const CasSeuilStocke& c, std::ostream* os) {
  testing_support::PrintFields(os, "calibre", c.calibre, "demande", c.demande, "stocke", c.stocke);
}

class SeuilDecl : public UniteQL7Test, public ::testing::WithParamInterface<CasSeuilStocke> {};

TEST_P(SeuilDecl, ThresholdLimitedToNinetyPercentOfTheCalibre) {
  const CasSeuilStocke cas = GetParam();
  Entrees({0, 3});
  // The trigger source is input 3, and its calibre is the one set next, so the limit has to follow
  // the source rather than input 0.
  unite->setVoieSynchro(3, true);
  unite->setCal(3, cas.calibre, true);
  // Marker value: setSeuilDecl stores the limited request in USeuilDecl and must leave vSeuilDecl
  // alone.
  unite->vSeuilDecl = 1.25f;
  // Drops the writes of the two calls above, which were made with true, so the empty journal below
  // concerns setSeuilDecl alone.
  sim.QL7Sim_EffaceJournal();
  unite->setSeuilDecl(cas.demande);
  EXPECT_FLOAT_EQ(unite->USeuilDecl, cas.stocke);
  EXPECT_EQ(unite->vSeuilDecl, 1.25f);
  EXPECT_TRUE(Ecritures().empty()) << "nothing sent";
  EXPECT_TRUE(unite->CentralePretePourAcq);
}

// The limit is symmetric, and a request inside it is stored as given. Infinity is cut to the limit
// like other large values, but NaN has no side to be cut to and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, SeuilDecl,
    ::testing::Values(CasSeuilStocke{0, 9.5f, 9.0f}, CasSeuilStocke{0, -9.5f, -9.0f}, CasSeuilStocke{0, 9.0f, 9.0f},
                      CasSeuilStocke{0, 3.0f, 3.0f}, CasSeuilStocke{3, 10.0f, 0.18f},
                      CasSeuilStocke{3, -10.0f, -0.18f}, CasSeuilStocke{3, 0.1f, 0.1f},
                      CasSeuilStocke{2, 0.95f, 0.9f},
                      CasSeuilStocke{1, std::numeric_limits<float>::quiet_NaN(), 0.0f},
                      CasSeuilStocke{1, std::numeric_limits<float>::infinity(), 4.5f}));

// ---- Pretrigger ----------------------------------------------------------------------------

struct CasPretrig {
  float taux;
  int modeDecl;
  // Quarter step matching the rate, or -1 if none does. A rate need not be exact: 24.9 and 25.1
  // give 1 and 75.2 gives 3, but 24.8 gives -1.
  int idxPretrig;
  int points;        // pretrigger points before the trigger instant (the unit gets 3 more)
  bool declencheur;  // a trigger mode: the registers carry points + 3
};

void PrintTo(const CasPretrig& c, std::ostream* os) {
  testing_support::PrintFields(os, "taux", c.taux, "modeDecl", c.modeDecl,
                               "idxPretrig", c.idxPretrig, "points", c.points,
                               "declencheur", c.declencheur);
}

class Pretrig : public UniteQL7Test, public ::testing::WithParamInterface<CasPretrig> {};

TEST_P(Pretrig, PercentOfTheSweepBeforeTheTrigger) {
  const CasPretrig cas = GetParam();
  // 1000 intervals of 100 µs, so one percent of the sweep is 10 points.
  unite->setDurees(0.1, 1001, false);
  unite->setModeDeclenchement(cas.modeDecl, false);
  unite->setPretrig(cas.taux, true);
  EXPECT_EQ(unite->idxPretrig, cas.idxPretrig);
  // The requested rate is kept as given, even when the count is limited: 150 and -5 remain
  // readable here.
  EXPECT_EQ(unite->tauxPretrig, cas.taux);
  // The count is spread over three byte registers, lowest first. For 100 % it is 1003, or 0x3EB:
  // 0xEB in 0x20, 0x03 in 0x21 and 0 in 0x22.
  const int registres =
      sim.LireRegistre(0x20) | sim.LireRegistre(0x21) << 8 | sim.LireRegistre(0x22) << 16;
  if (cas.declencheur) {
    EXPECT_EQ(registres, cas.points + 3);
    EXPECT_EQ(unite->nbPtsPretrig, cas.points + 3);
    // The time leaves out the 3 added points: 250 points give 0.025 s although the registers hold
    // 253.
    EXPECT_FLOAT_EQ(unite->tPretrig, static_cast<float>(cas.points * 1e-4));
  } else {
    EXPECT_EQ(registres, 0);
    EXPECT_EQ(unite->nbPtsPretrig, 0);
  }
  // These bounds hold in both branches and are the sole check on the time when there is no trigger
  // mode.
  EXPECT_GE(unite->tPretrig, 0.0f);
  EXPECT_LE(unite->tPretrig, static_cast<float>(unite->dureeTotale0X));
  EXPECT_TRUE(unite->CentralePretePourAcq);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Pretrig,
    ::testing::Values(CasPretrig{0.3f, 1, 0, 3, true}, CasPretrig{-0.4f, 1, 0, 0, true},
                      CasPretrig{24.95f, 1, 1, 250, true}, CasPretrig{24.9f, 1, 1, 249, true},
                      CasPretrig{25.1f, 1, 1, 251, true}, CasPretrig{24.8f, 1, -1, 248, true},
                      CasPretrig{50.0f, 2, 2, 500, true}, CasPretrig{75.2f, 1, 3, 752, true},
                      CasPretrig{100.0f, 2, 4, 1000, true},
                      // Beyond the sweep: all of it; below zero: none.
                      CasPretrig{150.0f, 1, -1, 1000, true}, CasPretrig{-5.0f, 1, -1, 0, true},
                      CasPretrig{-5.0f, 2, -1, 0, true}, CasPretrig{25.0f, 0, 1, 0, false},
                      CasPretrig{150.0f, 0, -1, 0, false}));

TEST_F(UniteQL7Test, PretriggerByIndexIsAQuarterOfTheSweepPerStep) {
  unite->setDurees(0.1, 1001, false);
  unite->setModeDeclenchement(1, false);
  for (int idx = 0; idx <= 4; ++idx) {
    // The int argument selects the index overload, the float one takes a percentage: 1 means 25 %,
    // whereas 1.0f would mean 1 %. The argument's type therefore changes the result.
    unite->setPretrig(idx, false);
    EXPECT_EQ(unite->idxPretrig, idx);
    EXPECT_EQ(unite->tauxPretrig, 25.0f * static_cast<float>(idx));
    EXPECT_EQ(unite->nbPtsPretrig, idx == 0 ? 3 : 250 * idx + 3);
    EXPECT_FALSE(unite->CentralePretePourAcq);
  }
  // The spectrum variant takes a percentage and ends at the same state as index 2: 500 points plus
  // 3.
  unite->setPretrigPmSpectre(50.0f, false);
  EXPECT_EQ(unite->idxPretrig, 2);
  EXPECT_EQ(unite->nbPtsPretrig, 503);
}

TEST_F(UniteQL7Test, WithoutActiveInputThePretriggerStaysWithinTheSweep) {
  // prepareTousPRX computes nothing without inputs: setPretrig's own count stands.
  unite->setDurees(0.1, 1001, false);
  Entrees({});
  unite->setPretrig(150.0f, false);
  // Limited to the 1000 intervals of the sweep, and without the 3 points that are added when
  // inputs are active.
  EXPECT_EQ(unite->nbPtsPretrig, 1000);
  EXPECT_FLOAT_EQ(unite->tPretrig, 0.1f);
  unite->setPretrig(-5.0f, false);
  EXPECT_EQ(unite->nbPtsPretrig, 0);
  EXPECT_EQ(unite->tPretrig, 0.0f);
  unite->setPretrig(50.0f, false);
  EXPECT_EQ(unite->nbPtsPretrig, 500);  // 50 × 0.9999 × 1000 / 100 = 499.95
}

TEST_F(UniteQL7Test, GetNbPtsPretrigReadsTheUnitsPretriggerCount) {
  unite->setDurees(0.1, 1001, false);
  unite->setModeDeclenchement(2, false);
  unite->setPretrig(25.0f, true);
  // Overwrites the driver's copy, so the value checked next must have been read back from the
  // registers.
  unite->nbPtsPretrig = -1;
  unite->getNbPtsPretrig();
  // Reading back undoes the offset: the registers hold 253, and 253 - 3 = 250.
  EXPECT_EQ(unite->nbPtsPretrig, 250);
  EXPECT_FLOAT_EQ(unite->tPretrig, 0.025f);
  sim.EcrireRegistre(0x20, 2);
  sim.EcrireRegistre(0x21, 0);
  sim.EcrireRegistre(0x22, 0);
  unite->getNbPtsPretrig();
  // A register count below the offset would give 2 - 3 = -1; the result stops at 0, while
  // PR_NbPtsPreTrig20 keeps the raw byte.
  EXPECT_EQ(unite->nbPtsPretrig, 0);
  EXPECT_EQ(unite->PR_NbPtsPreTrig20, 2);
  sim.EcrireRegistre(0x22, 1);
  unite->getNbPtsPretrig();
  // Register 0x20 still holds 2, so the count is 65536 + 2 - 3. This checks that the third byte is
  // weighted by 65536.
  EXPECT_EQ(unite->nbPtsPretrig, 65536 - 1);
  // The registers still hold a nonzero count, but without a trigger mode it must be ignored.
  unite->modeDecl = 0;
  unite->getNbPtsPretrig();
  EXPECT_EQ(unite->nbPtsPretrig, 0);
  EXPECT_EQ(unite->tPretrig, 0.0f);
}

TEST_F(UniteQL7Test, TriggerDelayWithoutATriggeredAcquisitionIsZero) {
  // Before any trigger the unit reports two equal samples: no crossing to interpolate.
  unite->setModeDeclenchement(1, true);
  unite->setSeuilDecl(1.0f);
  // A nonzero marker, set again before each call, separates a delay written as 0 from one left
  // untouched.
  unite->dtPretrig = 5.0;
  unite->getDTPretrig();
  EXPECT_EQ(unite->vPre, 0);
  EXPECT_EQ(unite->vPost, 0);
  // Interpolating the crossing divides by the difference of these two voltages, which is zero
  // here, so the driver has to give 0 instead of an infinite or NaN delay.
  EXPECT_EQ(unite->uPre, unite->uPost);
  EXPECT_EQ(unite->dtPretrig, 0.0);
  unite->setModeDeclenchement(0, true);
  unite->dtPretrig = 5.0;
  unite->getDTPretrig();
  EXPECT_EQ(unite->dtPretrig, 0.0);
  unite->setModeDeclenchement(7, true);
  unite->dtPretrig = 5.0;
  unite->getDTPretrig();
  EXPECT_EQ(unite->dtPretrig, 5.0) << "other modes change nothing";
}

}  // namespace
