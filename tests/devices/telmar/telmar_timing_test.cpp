// Timing of the Telmar driver: period grid, sweep solver, pretrigger, aliasing.
#include "tests/devices/telmar/telmar_driver_fixture.h"

namespace telmar_driver_testing {
namespace {

// A requested period and the value expected for it, in seconds. Both grid functions use this type.
struct CasGrille {
  const char* nom;
  double demande;
  double attendu;
};

class TelmarGrilleTe : public ::testing::TestWithParam<CasGrille> {};

// The tolerance is relative, because the periods run from 100 ns to over 1 ms and one absolute
// margin could not suit them all.
TEST_P(TelmarGrilleTe, BringsTheRequestOntoTheGrid) {
  EXPECT_NEAR(GrilleTe(GetParam().demande), GetParam().attendu, GetParam().attendu * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Periodes, TelmarGrilleTe,
                         ::testing::Values(CasGrille{"ms1_234", 1.234e-3, 1.2e-3},
                                           CasGrille{"us1", 1e-6, 1e-6},
                                           CasGrille{"us2_55", 2.55e-6, 2.6e-6},
                                           CasGrille{"us99_6", 9.96e-5, 9.9e-5},
                                           CasGrille{"us99_95", 9.995e-5, 1e-4},
                                           CasGrille{"ns250", 2.5e-7, 2e-7},
                                           CasGrille{"ns960", 9.6e-7, 1e-6},
                                           CasGrille{"ns50", 5e-8, 1e-7}),
                         [](const auto& info) { return std::string(info.param.nom); });

class TelmarGrilleTeSuivante : public ::testing::TestWithParam<CasGrille> {};

TEST_P(TelmarGrilleTeSuivante, GivesTheNextGridValue) {
  EXPECT_NEAR(GrilleTeSuivante(GetParam().demande), GetParam().attendu,
              GetParam().attendu * 1e-9);
}

// One step up from a value already on the grid. The step follows the decade: 0.1 ms after 1.2 ms,
// 100 ns after 200 ns. From 9.9 µs and 900 ns the step lands on the first value of the next
// decade.
INSTANTIATE_TEST_SUITE_P(Periodes, TelmarGrilleTeSuivante,
                         ::testing::Values(CasGrille{"ms1_2", 1.2e-3, 1.3e-3},
                                           CasGrille{"us9_9", 9.9e-6, 1e-5},
                                           CasGrille{"ns200", 2e-7, 3e-7},
                                           CasGrille{"ns900", 9e-7, 1e-6}),
                         [](const auto& info) { return std::string(info.param.nom); });

using TelmarTiming = TelmarDriverTest;

// 1000 intervals of 1 ms need 1001 points, hence epsNbPts at 1; the duration counts the intervals
// and stays at 1 s. ndt is the period in steps of 100 ns: 10000 × 100 ns = 1 ms.
TEST_F(TelmarTiming, OneSecondWithAThousandPoints) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 1000, false);
  EXPECT_EQ(u.epsNbPts, 1);
  EXPECT_NEAR(u.dt0X, 1e-3, 1e-15);
  EXPECT_EQ(u.nbPtsAffX, 1001);
  EXPECT_EQ(u.nbPts0X, 1001);
  EXPECT_EQ(u.ndt, 10000);
  EXPECT_NEAR(u.dureeTotale0X, 1.0, 1e-12);
  EXPECT_EQ(u.modeRecuperation, 0);
}

// The closing point would make 4001, more than the 4000 a frame holds, so it is given up and 4000
// points of 250 µs fill the second.
TEST_F(TelmarTiming, FourThousandPointsOutsideTriggerMode1) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 4000, false);
  EXPECT_EQ(u.epsNbPts, 0);
  EXPECT_NEAR(u.dt0X, 250e-6, 1e-15);
  EXPECT_EQ(u.nbPts0X, 4000);
}

// In this mode the extra point cannot be given up. Since 4000 points already fill the frame, the
// period is lengthened so that fewer points cover the sweep.
TEST_F(TelmarTiming, TriggerMode1RaisesThePeriodToFitTheExtraPoint) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.modeDecl = 1;
  u.setDurees(1.0, 4000, false);
  EXPECT_GT(u.dt0X, 250e-6);
  EXPECT_LE(u.nbPts0X, 4000);
}

// With a pretrigger in mode 1, margins psc1 and psc2 of about 1 % of the shown points are added at
// both ends: 3921 / 100 gives 39. The frame then holds 3921 + 1 + 39 + 39 = 4000, so the 3951
// points asked had to shrink. 0.395 s / 3951 is just under 100 µs and goes to 100 µs on the grid.
TEST_F(TelmarTiming, ExtraPointsShrinkTheSweepUntilItFits) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.modeDecl = 1;
  u.tauxPretrig = 50.0f;
  u.setDurees(0.395, 3951, false);
  EXPECT_NEAR(u.dt0X, 1e-4, 1e-15);
  EXPECT_EQ(u.nbPtsAffX, 3921);
  EXPECT_EQ(u.psc1, 39);
  EXPECT_EQ(u.psc2, 39);
  EXPECT_LE(u.nbPts0X + u.psc1 + u.psc2, 4000);
  EXPECT_EQ(u.aNombreDePoint1, 4000);
}

// A sweep of 0.1 s is read in mode 1, where the one of 1 s with the same points above is read in
// mode 0.
TEST_F(TelmarTiming, ShortSweepsAreReadAsFrames) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(0.1, 1000, false);
  EXPECT_EQ(u.modeRecuperation, 1);
}

// A vanishing duration and a count of 10 points are each refused whole: the earlier sweep stays,
// with nothing half changed.
TEST_F(TelmarTiming, RequestsBelowTheLimitsAreIgnored) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 1000, false);
  u.setDurees(1e-11, 1000, false);
  u.setDurees(2.0, 10, false);
  EXPECT_NEAR(u.dureeTotale0X, 1.0, 1e-12);
  EXPECT_EQ(u.nbPtsAffX, 1001);
}

TEST_F(TelmarTiming, WithoutUnitTheSweepIsKeptAndTheAbsenceRecorded) {
  auto c = brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 1000, false);
  unites->unplug(*c);
  // Had this request been taken, the sweep would last 2 s. Instead the driver records that the
  // unit is gone and leaves the stored timing as it was.
  u.setDurees(2.0, 500, false);
  EXPECT_TRUE(u.uniteAbsente);
  EXPECT_NEAR(u.dureeTotale0X, 1.0, 1e-12);
  EXPECT_NEAR(u.dt0X, 1e-3, 1e-15);
}

struct CasPretrig {
  const char* nom;
  float taux;
  int index;
};

class TelmarIndexPretrig : public TelmarDriverTest,
                           public ::testing::WithParamInterface<CasPretrig> {};

// The index is the place in the list of rates, or -1 when the rate is not close enough to a listed
// one: 24.9 is taken for the second entry, 24.8 is not. The rate itself is stored as given and not
// moved to the listed value.
TEST_P(TelmarIndexPretrig, RecognisesTheListValues) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setPretrig(GetParam().taux, false);
  EXPECT_EQ(u.idxPretrig, GetParam().index);
  EXPECT_FLOAT_EQ(u.tauxPretrig, GetParam().taux);
}

INSTANTIATE_TEST_SUITE_P(Taux, TelmarIndexPretrig,
                         ::testing::Values(CasPretrig{"t0_4", 0.4f, 0}, CasPretrig{"t24_9", 24.9f, 1},
                                           CasPretrig{"t24_8", 24.8f, -1},
                                           CasPretrig{"t75", 75.0f, 3},
                                           CasPretrig{"t100_4", 100.4f, 4}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarTiming, PretriggerPointsAndLibraryPercentage) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 1000, false);
  // An integer argument chooses by list index, so 2 means 50 %; a float, as in the test above, is
  // the rate itself.
  u.setPretrig(2, false);
  EXPECT_FLOAT_EQ(u.tauxPretrig, 50.0f);
  EXPECT_EQ(u.nbPtsPretrig, 500);
  EXPECT_EQ(u.psc1, 0);
  EXPECT_EQ(u.aPreTrig1, 50);
}

// Sampling every 1 ms, an output of 1000 Hz advances by exactly one period between samples, so
// each sample would fall on the same phase. At 1500 Hz it advances by 1.5 periods and the risk is
// gone.
TEST_F(TelmarTiming, AliasingRiskWhenTheOutputPeriodDividesTheSamplingPeriod) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 1000, false);
  EXPECT_FALSE(u.RisqueAliasing());
  u.SAactive[1] = true;
  u.FreqSAi[1] = 1000.0f;
  EXPECT_TRUE(u.RisqueAliasing());
  u.FreqSAi[1] = 1500.0f;
  EXPECT_FALSE(u.RisqueAliasing());
}

// An output at 4000 Hz has a period of 250 µs, the very sampling period. The correction has to
// move the period by more than one part in ten thousand, here 25 ns, without needing more than the
// 4000 points of a frame. It acts while traiterAliasing is set.
TEST_F(TelmarTiming, AliasingCorrectionMovesThePeriodAndKeepsThePointsInMemory) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees(1.0, 4000, false);
  u.SAactive[1] = true;
  u.FreqSAi[1] = 4000.0f;
  ASSERT_TRUE(u.RisqueAliasing());
  u.traiterAliasing = true;
  EXPECT_TRUE(u.ElimineAliasing());
  EXPECT_LE(u.nbPts0X, 4000);
  EXPECT_GT(std::fabs(u.dt0X - 250e-6), 250e-6 * 1e-4);
  EXPECT_FALSE(u.RisqueAliasing());
  u.traiterAliasing = false;
  EXPECT_FALSE(u.ElimineAliasing());
}

// Two settings count as the same when points × steps agree: 2000 × 10 and 1000 × 20 both make
// 20000, while 1000 × 21 makes 21000. The comparison is with the values last memorised.
TEST_F(TelmarTiming, SameTimingComparesPointsTimesSteps) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.nbPts0X = 2000;
  u.ndt = 10;
  u.memoriseParametresTemporels();
  u.nbPts0X = 1000;
  u.ndt = 20;
  EXPECT_TRUE(u.memesParametresTemporels());
  u.ndt = 21;
  EXPECT_FALSE(u.memesParametresTemporels());
}

}  // namespace
}  // namespace telmar_driver_testing

namespace telmar_driver_testing {
namespace {

using TelmarSweepWithoutBookkeeping = TelmarDriverTest;

// This form adds no closing point: 1000 points are both stored and shown. Since the period is
// rounded up, the sweep lasts 2.6 ms rather than the 2.55 ms asked. Without applique the unit is
// left marked as not ready.
TEST_F(TelmarSweepWithoutBookkeeping, StoresTheSweepOnTheGrid) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees1(2.55e-3, 1000, false);
  // 2.55 µs per point is brought onto the grid (2.6 µs); the duration spans every point.
  EXPECT_EQ(u.ndt, 26);
  EXPECT_NEAR(u.dt0X, 2.6e-6, 1e-15);
  EXPECT_EQ(u.nbPts0X, 1000);
  EXPECT_EQ(u.nbPtsAffX, 1000);
  EXPECT_NEAR(u.dureeTotale0X, 2.6e-3, 1e-12);
  EXPECT_EQ(u.modeAcq, -1);
  EXPECT_EQ(u.aNombreDePoint1, 1000);
  EXPECT_FALSE(u.CentralePretePourAcq);
}

// The extra point of mode 1 is taken out of the count asked instead of being added to it: 2000
// stored, 1999 shown, and the period stays 0.5 s / 2000.
TEST_F(TelmarSweepWithoutBookkeeping, KeepsItsPointsInTriggerMode1) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setModeDeclenchement(1, false);
  u.setDurees1(0.5, 2000, false);
  EXPECT_EQ(u.nbPts0X, 2000);
  EXPECT_EQ(u.nbPtsAffX, 1999);
  EXPECT_NEAR(u.dt0X, 250e-6, 1e-15);
  EXPECT_NEAR(u.dureeTotale0X, 0.5, 1e-12);
}

TEST_F(TelmarSweepWithoutBookkeeping, SendsOnlyCountsTheLibraryTakes) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.RecupereCalibration();
  // 16000 points would be refused whole by the library: the frame holds 4000.
  u.setDurees1(1.0, 16000, true);
  EXPECT_EQ(u.nbPts0X, 4000);
  EXPECT_NEAR(u.dt0X, 250e-6, 1e-15);
  EXPECT_NEAR(u.dureeTotale0X, 1.0, 1e-12);
  EXPECT_TRUE(u.CentralePretePourAcq);
  EXPECT_EQ(carte->nombrePoints(), 4000);
  // Too few points are raised to 10, the count the library then receives.
  u.setDurees1(1e-3, 3, true);
  EXPECT_EQ(u.nbPts0X, 10);
  EXPECT_EQ(carte->nombrePoints(), 10);
}

// A vanishing duration leaves the sweep untouched, whereas one that is too long is accepted and
// cut to one hour.
TEST_F(TelmarSweepWithoutBookkeeping, IgnoresAVanishingDuration) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDurees1(0.5, 2000, false);
  u.setDurees1(1e-11, 100, false);
  EXPECT_EQ(u.nbPts0X, 2000);
  EXPECT_NEAR(u.dureeTotale0X, 0.5, 1e-12);
  u.setDurees1(7200.0, 100, false);
  EXPECT_NEAR(u.dureeTotale0X, 3600.0, 1e-6);
}

using TelmarSpectrumSweep = TelmarDriverTest;

TEST_F(TelmarSpectrumSweep, ThePeriodIsTheDurationOverThePoints) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  // Leaves epsNbPts at 1, so the test can see that the spectrum sweep clears it.
  u.setDurees(1.0, 1000, false);
  u.setDureesSpectrePm(1.0, 3000, false);
  // 333.3 µs, where the grid would give 330 µs.
  EXPECT_DOUBLE_EQ(u.dt0X, 1.0 / 3000.0);
  EXPECT_EQ(u.epsNbPts, 0);
  EXPECT_EQ(u.nbPts0X, 3000);
  EXPECT_EQ(u.nbPtsAffX, 3000);
  EXPECT_NEAR(u.dureeTotale0X, 1.0, 1e-12);
  EXPECT_EQ(u.modeAcq, -1);
}

// The period is kept and the duration gives way: 4000 points of 1/8192 s last about 0.488 s. The
// spectrum thus keeps the sampling rate that was asked for.
TEST_F(TelmarSpectrumSweep, MorePointsThanTheFrameHoldsShortenTheFrame) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDureesSpectrePm(1.0, 8192, false);
  EXPECT_DOUBLE_EQ(u.dt0X, 1.0 / 8192.0);
  EXPECT_EQ(u.nbPts0X, 4000);
  EXPECT_DOUBLE_EQ(u.dureeTotale0X, 4000.0 / 8192.0);
  EXPECT_EQ(u.aNombreDePoint1, 4000);
}

// The period comes from the request, 0.5 s / 4000 = 125 µs, and is not stretched. The margins of
// 39 points at each end leave 4000 - 78 = 3922 points, one of them the extra point, so the sweep
// shortens to 3922 × 125 µs.
TEST_F(TelmarSpectrumSweep, TriggerMode1MakesRoomForTheExtraPoints) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setModeDeclenchement(1, false);
  u.tauxPretrig = 50.0f;
  u.setDureesSpectrePm(0.5, 4000, false);
  EXPECT_EQ(u.ptDePlus, 1);
  EXPECT_EQ(u.epsNbPts, 0);
  EXPECT_EQ(u.psc1, 39);
  EXPECT_EQ(u.psc2, 39);
  EXPECT_EQ(u.nbPtsAffX, 3921);
  EXPECT_EQ(u.nbPts0X, 3922);
  EXPECT_EQ(u.nbPtsPretrig, 1960);  // rnd(50 × 0.9999 × 3921 / 100)
  EXPECT_DOUBLE_EQ(u.dt0X, 125e-6);
  EXPECT_DOUBLE_EQ(u.dureeTotale0X, 3922 * 125e-6);
  EXPECT_EQ(u.aNombreDePoint1, 4000);
}

// The limit is strict: exactly 10 points are refused, as is a vanishing duration, and the previous
// sweep remains.
TEST_F(TelmarSpectrumSweep, TenPointsOrFewerAreIgnored) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDureesSpectrePm(1.0, 3000, false);
  u.setDureesSpectrePm(1.0, 10, false);
  u.setDureesSpectrePm(1e-11, 3000, false);
  EXPECT_EQ(u.nbPts0X, 3000);
  EXPECT_DOUBLE_EQ(u.dt0X, 1.0 / 3000.0);
}

TEST_F(TelmarSpectrumSweep, PretriggerKeepsTheSpectrumSweep) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setDureesSpectrePm(1.0, 3000, false);
  // The pretrigger is recomputed on the sweep as it stands. Going back through the grid would
  // replace the period of 1/3000 s.
  u.setPretrigPmSpectre(24.9f, false);
  EXPECT_EQ(u.idxPretrig, 1);
  EXPECT_FLOAT_EQ(u.tauxPretrig, 24.9f);
  EXPECT_EQ(u.nbPtsPretrig, 747);  // rnd(24.9 × 0.99999 × 3000 / 100)
  EXPECT_EQ(u.psc1, 0);
  EXPECT_DOUBLE_EQ(u.dt0X, 1.0 / 3000.0);
  EXPECT_EQ(u.nbPts0X, 3000);
  u.setPretrigPmSpectre(24.8f, false);
  EXPECT_EQ(u.idxPretrig, -1);
}

TEST_F(TelmarSpectrumSweep, PretriggerChangesInTriggerMode1KeepTheSweep) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setModeDeclenchement(1, false);
  u.setDureesSpectrePm(0.1, 1000, false);
  ASSERT_EQ(u.nbPts0X, 1001);
  ASSERT_EQ(u.nbPtsAffX, 1000);
  // Repeated on purpose: if a call added or removed the extra point again, the count would drift
  // away from 1001. The frame is 1001 points plus a margin of 10 at each end, 1021 in all.
  for (int fois = 0; fois < 3; ++fois) u.setPretrigPmSpectre(25.0f, false);
  EXPECT_EQ(u.nbPts0X, 1001);
  EXPECT_EQ(u.nbPtsAffX, 1000);
  EXPECT_DOUBLE_EQ(u.dt0X, 1e-4);
  EXPECT_EQ(u.nbPtsPretrig, 250);
  EXPECT_EQ(u.psc1, 10);
  EXPECT_EQ(u.aNombreDePoint1, 1021);
}

struct CasDTPretrig {
  const char* nom;
  int modeDecl;
  double attendu;
};

class TelmarDTPretrig : public TelmarDriverTest,
                        public ::testing::WithParamInterface<CasDTPretrig> {};

// Mode 0 puts the delay back to zero; modes 1 and 2 keep the 0.4 ms already stored.
TEST_P(TelmarDTPretrig, OnlyAFreeRunClearsTheDelay) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.modeDecl = GetParam().modeDecl;
  u.dtPretrig = 4e-4;
  u.getDTPretrig();
  EXPECT_DOUBLE_EQ(u.dtPretrig, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Modes, TelmarDTPretrig,
                         ::testing::Values(CasDTPretrig{"libre", 0, 0.0},
                                           CasDTPretrig{"seuil", 1, 4e-4},
                                           CasDTPretrig{"externe", 2, 4e-4}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace telmar_driver_testing
