// The K4 driver's time base: base step, timing solver under both timing rules, sweeps and their
// sample buffer, active inputs, calibres and processing order; against the simulated K4 unit
// through the real D2XX library on the fake clock.
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4_testing::UniteK4Test;

class K4TimeBaseTest : public UniteK4Test {
 protected:
  // logiUti selects the timing rule that the driver solves its sweeps with, 0 or 1.
  TTORVAK4& Cree(int logiUti = 0) { return CreeSur(unite, logiUti, false); }

  // Leaves exactly the given inputs active.
  static void Actives(TTORVAK4& k4, const std::set<int>& entrees) {
    // Inputs outside the set are switched off explicitly, because a new driver starts with input 0
    // active. Each switch also solves the sweep again, so tests call this before setting their own
    // duration.
    for (int v = 0; v < 3; ++v) {
      if (entrees.count(v) != 0) {
        k4.activeVoieA(static_cast<std::uint8_t>(v), false);
      } else {
        k4.desactiveVoieA(static_cast<std::uint8_t>(v), false);
      }
    }
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Base step, multiple and point limit -----------------------------------------------------

struct CasPasBase {
  std::set<int> entrees;
  bool generateur;
  bool capteurs;
  // Active inputs plus one for the generator when it is on.
  int valeursParInstant;
  double pas;
};

void PrintTo(const CasPasBase& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "generateur", c.generateur,
                               "capteurs", c.capteurs, "valeursParInstant", c.valeursParInstant,
                               "pas", c.pas);
}

class K4PasBaseTest : public K4TimeBaseTest, public ::testing::WithParamInterface<CasPasBase> {};

// The step is 10 µs per value, or 100 µs when sensors are in use: two inputs and the generator
// take 3 values, so 30 µs without sensors and 300 µs with them. With no value at all the step
// stays at 10 µs, which keeps the frequency 1 / step finite.
TEST_P(K4PasBaseTest, BaseStepIsTenMicrosecondsPerValueTakenAtEachInstant) {
  const CasPasBase& cas = GetParam();
  TTORVAK4& k4 = Cree();
  Actives(k4, cas.entrees);
  k4.emissionUtilisateur[1] = cas.generateur;
  k4.avecCapteurs = cas.capteurs;
  k4.determine_tSkipAcquisition();
  EXPECT_EQ(k4.nbVoiesEmission, cas.generateur ? 1 : 0);
  EXPECT_EQ(k4.nbVoiesActivesES, cas.valeursParInstant);
  EXPECT_DOUBLE_EQ(k4.tSkipAcq, cas.pas);
  EXPECT_EQ(k4.tSkipSA, k4.tSkipAcq);
  EXPECT_DOUBLE_EQ(k4.FeAcq, 1.0 / cas.pas);
}

INSTANTIATE_TEST_SUITE_P(Cas, K4PasBaseTest,
                         ::testing::Values(CasPasBase{{}, false, false, 0, 1e-5},
                                           CasPasBase{{0}, false, false, 1, 1e-5},
                                           CasPasBase{{}, true, false, 1, 1e-5},
                                           CasPasBase{{0, 2}, true, false, 3, 3e-5},
                                           CasPasBase{{0, 1, 2}, true, false, 4, 4e-5},
                                           CasPasBase{{1}, false, true, 1, 1e-4},
                                           CasPasBase{{0, 1}, true, true, 3, 3e-4}));

// Halves round to the even neighbour: 0.625 / 0.25 = 2.5 gives 2, while 0.875 / 0.25 = 3.5 gives
// 4. Results under one, including those of zero and negative durations, are raised to 1.
TEST_F(K4TimeBaseTest, MultipleIsTheNearestWholeCountOfTheBaseStepAtLeastOne) {
  TTORVAK4& k4 = Cree();
  // A base step whose multiples are exact in binary, so that halves are real halves.
  k4.tSkipAcq = 0.25;
  struct {
    double dt;
    std::int64_t attendu;
  } const cas[] = {{1.0, 4}, {0.625, 2}, {0.875, 4}, {0.7, 3}, {0.0, 1}, {0.1, 1}, {-3.0, 1}};
  for (const auto& c : cas) {
    std::int64_t ndt = -7;
    // The step passed as argument is not the one used.
    k4.SetNdt(c.dt, 1000.0, ndt);
    EXPECT_EQ(ndt, c.attendu) << c.dt;
  }
  // The one-argument form writes ndt.
  k4.SetNdt(1.5);
  EXPECT_EQ(k4.ndt, 6);
}

// The limit is the whole part of 30000 / inputs, plus one for the starting point: with 7 inputs,
// 4285 + 1 = 4286. Zero or a negative count is treated as one input, which avoids a division by
// zero.
TEST_F(K4TimeBaseTest, PointLimitShares30000ValuesAmongTheActiveInputs) {
  TTORVAK4& k4 = Cree();
  struct {
    int nbVA;
    std::int64_t attendu;
  } const cas[] = {{-2, 30001}, {0, 30001}, {1, 30001}, {2, 15001}, {3, 10001}, {7, 4286}};
  for (const auto& c : cas) {
    std::int64_t m = 0;
    k4.DetermineNBPt0XMAx(c.nbVA, m);
    EXPECT_EQ(m, c.attendu) << c.nbVA;
  }
}

// ---- Sweeps under timing rule 0 -------------------------------------------------------------

struct CasBalayage {
  const char* nom;
  int logiUti;
  std::set<int> entrees;
  bool generateur;
  int modeDecl;
  double duree;
  // The asked number of points. Under rule 0 it is kept for display but does not set the number
  // acquired.
  std::int64_t nbPts;
  // Expected.
  int modeAcq;
  double dt;
  // 64 bits are needed: 36000 s at 10 µs is 3,600,000,001 points, more than a 32-bit integer can
  // hold.
  std::int64_t nbPts0X;
  std::int64_t nbPtsAffX;
  double dureeTotale;
  // Sampling period divided by the base step and rounded, at least 1. In the row with a period of
  // 50 µs and a step of 30 µs, 1.67 gives 2.
  std::int64_t ndt;
  // Depends on the inputs alone. Two inputs with the generator still give 15001.
  int nbPts0XMax;
  // The sizes in the table fit 2.7 elements per value, cut to a whole number, with the generator
  // counted: 34 points * 3 values * 2.7 = 275.4 gives 275. With no value to take, the buffer is
  // empty.
  int tailleRAM;
};

void PrintTo(const CasBalayage& c, std::ostream* os) { *os << c.nom; }

class K4BalayageTest : public K4TimeBaseTest, public ::testing::WithParamInterface<CasBalayage> {};

TEST_P(K4BalayageTest, SweepIsSolvedIntoPeriodPointsAndBuffer) {
  const CasBalayage& cas = GetParam();
  TTORVAK4& k4 = Cree(cas.logiUti);
  Actives(k4, cas.entrees);
  k4.emissionUtilisateur[1] = cas.generateur;
  k4.modeDecl = cas.modeDecl;
  // Set to true so that the last check can see setDurees withdraw it.
  k4.CentralePretePourAcq = true;

  k4.setDurees(cas.duree, cas.nbPts, false);

  EXPECT_EQ(k4.modeAcq, cas.modeAcq);
  EXPECT_DOUBLE_EQ(k4.dt0X, cas.dt);
  EXPECT_EQ(k4.nbPts0X, cas.nbPts0X);
  EXPECT_EQ(k4.nbPtsAffX, cas.nbPtsAffX);
  EXPECT_NEAR(k4.dureeTotale0X, cas.dureeTotale, cas.dureeTotale * 1e-12);
  EXPECT_EQ(k4.ndt, cas.ndt);
  EXPECT_EQ(k4.nbPts0XMax, cas.nbPts0XMax);
  EXPECT_EQ(k4.modeRecuperation, 0);
  EXPECT_EQ(k4.tailleRAMAcq, cas.tailleRAM);
  EXPECT_EQ(k4.RAMAcq.size(), static_cast<std::size_t>(cas.tailleRAM));
  EXPECT_FALSE(k4.CentralePretePourAcq);
}

// In rule 0, 0.1 s at 3 ms gives Round(33.3) + 1 = 34 points, and so 33 * 3 ms = 0.099 s. Fewer
// than 11 points are raised to 11, which lengthens the sweep: 5 ms becomes 10 ms. Durations above
// 36000 s are cut to that. In rule 1 the point limit comes first: 100 s over 30000 intervals is
// 3.33 ms, taken as 3 ms, so the sweep lasts 90 s. A trigger mode adds one point to the acquired
// count but not to the displayed one.
INSTANTIATE_TEST_SUITE_P(
    Regles, K4BalayageTest,
    ::testing::Values(
        // Rule 0: always the slow mode, one millisecond per value taken at each instant, the
        // point count following from the duration.
        CasBalayage{"UneEntree", 0, {0}, false, 0, 0.1, 1001, 1, 0.001, 101, 1001, 0.1, 100,
                    30001, 272},
        CasBalayage{"DeuxEntreesEtGenerateur", 0, {0, 2}, true, 0, 0.1, 1001, 1, 0.003, 34, 1001,
                    0.099, 100, 15001, 275},
        CasBalayage{"DeuxEntreesEtGenerateurAutrePoints", 0, {0, 2}, true, 0, 0.1, 50, 1, 0.003,
                    34, 50, 0.099, 100, 15001, 275},
        CasBalayage{"AuMoinsOnzePoints", 0, {1}, false, 0, 0.005, 1001, 1, 0.001, 11, 1001, 0.01,
                    100, 30001, 29},
        CasBalayage{"DureeMinimale", 0, {1}, false, 0, 5e-5, 1001, 1, 0.001, 11, 1001, 0.01, 100,
                    30001, 29},
        CasBalayage{"SansEntreeNiGenerateur", 0, {}, false, 0, 0.1, 1001, 1, 1e-5, 10001, 1001,
                    0.1, 1, 30001, 0},
        CasBalayage{"DureeMaximale", 0, {}, false, 0, 1e6, 1001, 1, 1e-5, 3'600'000'001, 1001,
                    36000.0, 1, 30001, 0},
        // Rule 1: fast mode up to one second, slow mode in whole milliseconds above.
        CasBalayage{"Regle1Lent", 1, {0}, false, 0, 2.0, 1000, 1, 0.002, 1001, 1001, 2.0, 200,
                    30001, 2702},
        CasBalayage{"Regle1LentDeclenche", 1, {0}, false, 1, 2.0, 1000, 1, 0.002, 1002, 1001, 2.0,
                    200, 30001, 2705},
        CasBalayage{"Regle1LentLimite", 1, {0}, false, 0, 100.0, 100000, 1, 0.003, 30001, 30001,
                    90.0, 300, 30001, 81002},
        CasBalayage{"Regle1Rapide", 1, {0}, false, 0, 0.1, 1001, 0, 1e-4, 1001, 1001, 0.1, 10,
                    30001, 2702},
        CasBalayage{"Regle1RapideLimite", 1, {0, 1, 2}, false, 2, 0.5, 100000, 0, 5e-5, 10002,
                    10001, 0.5, 2, 10001, 81016},
        CasBalayage{"Regle1RapideAuMoinsCinqPoints", 1, {0}, false, 0, 0.001, 3, 0, 2.5e-4, 5, 5,
                    0.001, 25, 30001, 13}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasRefus {
  const char* nom;
  double duree;
  std::int64_t nbPts;
};

void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class K4RefusTest : public K4TimeBaseTest, public ::testing::WithParamInterface<CasRefus> {};

// A valid sweep is solved first, then the generator is switched on and a refused sweep is asked
// for. The counts follow the generator, but the base step, period, points and buffer stay those of
// the earlier sweep, so after a refusal they no longer match the counts. Exact comparison is right
// here because the values must be untouched.
TEST_P(K4RefusTest, TooShortOrTooFewPointsChangesOnlyTheCountsAndReadiness) {
  TTORVAK4& k4 = Cree();
  k4.setDurees(0.2, 1001, false);
  const double dt = k4.dt0X;
  const double duree = k4.dureeTotale0X;
  const std::int64_t nbPts = k4.nbPts0X;
  const std::int64_t ndt = k4.ndt;
  const int taille = k4.tailleRAMAcq;
  const double pas = k4.tSkipAcq;
  k4.emissionUtilisateur[1] = true;
  k4.CentralePretePourAcq = true;

  k4.setDurees(GetParam().duree, GetParam().nbPts, false);

  EXPECT_EQ(k4.nbVoiesEmission, 1);
  EXPECT_EQ(k4.nbVoiesActivesES, 2);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_EQ(k4.tSkipAcq, pas);
  EXPECT_EQ(k4.dt0X, dt);
  EXPECT_EQ(k4.dureeTotale0X, duree);
  EXPECT_EQ(k4.nbPts0X, nbPts);
  EXPECT_EQ(k4.ndt, ndt);
  EXPECT_EQ(k4.tailleRAMAcq, taille);
  EXPECT_EQ(k4.RAMAcq.size(), static_cast<std::size_t>(taille));
}

// Two points are too few, while the sweep table above shows three being accepted and raised to
// five. Likewise 9e-11 s is refused, but 5e-5 s is accepted and lengthened. A NaN duration must be
// refused too, although it compares false with any limit.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4RefusTest,
    ::testing::Values(CasRefus{"DeuxPoints", 0.1, 2}, CasRefus{"PointsNegatifs", 0.1, -5},
                      CasRefus{"DureeTropCourte", 9e-11, 1001}, CasRefus{"DureeNulle", 0.0, 1001},
                      CasRefus{"DureeNegative", -1.0, 1001},
                      CasRefus{"DureeNonNombre", std::numeric_limits<double>::quiet_NaN(), 1001}),
    [](const auto& info) { return std::string(info.param.nom); });

// Each solve starts from the sweep then in force. After the second one the duration is still 25 *
// 2 ms = 0.05 s, so the third starts from the same value and rounds it to 17 * 3 ms.
TEST_F(K4TimeBaseTest, SetDureesWithoutArgumentsSolvesTheCurrentSweepAgain) {
  TTORVAK4& k4 = Cree();
  k4.setDurees(0.05, 1001, false);
  ASSERT_EQ(k4.nbPts0X, 51);
  k4.activeVoieA(1, false);  // now 2 ms per point: 26 points
  ASSERT_EQ(k4.nbPts0X, 26);
  // Writing the flag alone recalculates nothing. The following setDurees brings in the third value
  // per instant.
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(false);
  EXPECT_DOUBLE_EQ(k4.dt0X, 0.003);
  EXPECT_EQ(k4.nbPts0X, 18);  // Round(0.05 / 0.003) + 1
  EXPECT_DOUBLE_EQ(k4.dureeTotale0X, 0.051);
}

// ---- Spectrum base -----------------------------------------------------------------------------

TEST_F(K4TimeBaseTest, SpectrumBaseFollowsTheGeneratorOutput) {
  // The generator is tried on and then off with the same driver, so the second call has to replace
  // the values of the first.
  TTORVAK4& k4 = Cree();
  k4.emissionUtilisateur[1] = true;
  k4.MAJCoNbPPP();
  EXPECT_EQ(k4.coNbPPP, 0.78f);
  EXPECT_EQ(k4.BaseNbPtsSpectre, 128);
  k4.emissionUtilisateur[1] = false;
  k4.MAJCoNbPPP();
  EXPECT_EQ(k4.coNbPPP, 10.78f);
  EXPECT_EQ(k4.BaseNbPtsSpectre, 4096);
}

// ---- Inputs ------------------------------------------------------------------------------------

TEST_F(K4TimeBaseTest, ActiveInputsAreListedInIncreasingOrder) {
  TTORVAK4& k4 = Cree();
  // Input 2 is switched on before input 1 on purpose: the list must be in order of number, not of
  // activation.
  k4.activeVoieA(2, false);
  k4.ccV_VoiesAAcqMod = false;
  k4.CentralePretePourAcq = true;
  k4.activeVoieA(1, false);
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(k4.nbVoiesActivesX, 3);
  EXPECT_EQ(k4.VoiesActivesSignaux, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(k4.nbVoiesSignaux, 3);
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_DOUBLE_EQ(k4.tSkipAcq, 3e-5);
  EXPECT_DOUBLE_EQ(k4.dt0X, 0.003);

  k4.ccV_VoiesAAcqMod = false;
  k4.CentralePretePourAcq = true;
  k4.desactiveVoieA(0, false);
  EXPECT_FALSE(k4.VoiesX[0].active);
  // The list keeps its length of three and the free places at the end hold -1. Loops over it
  // should stop at nbVoiesActivesX, not at the size of the vector.
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(k4.VoiesActivesSignaux, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(k4.nbVoiesActivesX, 2);
  EXPECT_EQ(k4.nbVoiesSignaux, 2);
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_DOUBLE_EQ(k4.dt0X, 0.002);

  k4.desactiveVoieA(1, false);
  k4.desactiveVoieA(2, false);
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(k4.nbVoiesActivesX, 0);
  EXPECT_DOUBLE_EQ(k4.tSkipAcq, 1e-5);
}

TEST_F(K4TimeBaseTest, SwitchingOnKeepsTheAskedPointCountSwitchingOffTheComputedOne) {
  // Timing rule 1 with a trigger: the computed count is one more than the asked one.
  TTORVAK4& k4 = Cree(1);
  k4.modeDecl = 1;
  k4.setDurees(0.1, 1001, false);
  ASSERT_EQ(k4.nbPtsAffX, 1001);
  ASSERT_EQ(k4.nbPts0X, 1002);

  k4.activeVoieA(1, false);
  EXPECT_EQ(k4.nbPtsAffX, 1001);
  EXPECT_EQ(k4.nbPts0X, 1002);
  EXPECT_DOUBLE_EQ(k4.dt0X, 1e-4);

  // Switching off passes the computed count of 1002 as the asked one, and the trigger adds its
  // point again, giving 1003. The period becomes 0.1 / 1001, so with a trigger, switching an input
  // on and off does not restore the earlier sweep.
  k4.desactiveVoieA(1, false);
  EXPECT_EQ(k4.nbPtsAffX, 1002);
  EXPECT_EQ(k4.nbPts0X, 1003);
  EXPECT_DOUBLE_EQ(k4.dt0X, 0.1 / 1001);
}

TEST_F(K4TimeBaseTest, ANumberThatIsNotAnInputChangesNothing) {
  TTORVAK4& k4 = Cree();
  k4.CentralePretePourAcq = true;
  k4.ccV_VoiesAAcqMod = false;
  // 3 is the first number after the inputs and 255 the largest that the type holds. The two flags
  // are set beforehand to the opposite of what a real change would leave.
  for (std::uint8_t numV : {std::uint8_t{3}, std::uint8_t{7}, std::uint8_t{255}}) {
    k4.activeVoieA(numV, false);
    k4.desactiveVoieA(numV, false);
  }
  EXPECT_EQ(k4.VoiesX.size(), 3u);
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(k4.nbVoiesActivesX, 1);
  EXPECT_TRUE(k4.CentralePretePourAcq);
  EXPECT_FALSE(k4.ccV_VoiesAAcqMod);
}

// ---- Calibres and input mode ---------------------------------------------------------------

TEST_F(K4TimeBaseTest, CalibreIsAlwaysTheOneRangeAndNothingIsSent) {
  TTORVAK4& k4 = Cree();
  // Index 3 is a starting value that the calls must replace by 0. Input 2 is not addressed with a
  // valid number, so it keeps 3 and shows that the other inputs are not touched.
  for (auto& voie : k4.VoiesX) voie.idxCalibreEA = 3;
  const std::size_t envoyees = unite->commandes().size();

  // Calibre 2 is asked for, yet the record ends at index 0. The numbers 9, -1 and 3 below have no
  // input and must be ignored.
  k4.setCal(0, 2, true);
  k4.prepareCalibreAdapte(1, 0.5f);
  k4.setCal(9, 1, true);
  k4.prepareCalibreAdapte(-1, 0.5f);
  k4.prepareCalibreAdapte(3, 0.5f);
  EXPECT_EQ(k4.VoiesX[0].idxCalibreEA, 0);
  EXPECT_EQ(k4.VoiesX[1].idxCalibreEA, 0);
  EXPECT_EQ(k4.VoiesX[2].idxCalibreEA, 3);

  k4.canauxDiff.assign(3, false);
  k4.setModeDiff(1, false, true);
  k4.setModeDiff(2, true, true);
  k4.setModeDiff(3, true, true);
  k4.setModeDiff(-1, true, true);
  EXPECT_EQ(k4.canauxDiff, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(unite->commandes().size(), envoyees);
}

// ---- Processing order --------------------------------------------------------------------------

struct CasOrdre {
  const char* nom;
  // Read from the start up to the first negative entry. What follows that entry is ignored.
  std::vector<int> cnxActifs;
  // The channel numbers written one after the other without a separator: {10, 4} gives "104". The
  // text cannot be split back reliably, so use OrdreTraitt for the numbers.
  QString sOrdre;
  std::vector<int> ordre;
  std::vector<int> idx;
};

void PrintTo(const CasOrdre& c, std::ostream* os) { *os << c.nom; }

class K4OrdreTest : public K4TimeBaseTest, public ::testing::WithParamInterface<CasOrdre> {};

TEST_P(K4OrdreTest, LeadingConnectedEntriesGiveTheProcessingOrder) {
  const CasOrdre& cas = GetParam();
  TTORVAK4& k4 = Cree();
  // The text and both tables start with recognisable contents, because places beyond the leading
  // entries are expected to stay as they were.
  k4.sOrdreTraitt = QStringLiteral("avant");
  k4.OrdreTraitt = {9, 9, 9};
  std::vector<int> idx = {7, 7, 7};
  k4.PrepareIdxTraitPm(cas.cnxActifs, idx);
  EXPECT_EQ(k4.sOrdreTraitt, cas.sOrdre);
  EXPECT_EQ(k4.OrdreTraitt, cas.ordre);
  EXPECT_EQ(idx, cas.idx);
}

// {2, 0, -1} writes two places and leaves 9 and 7 in the third. With no leading entry even the old
// text "avant" remains. A fourth entry is dropped, as the tables have three places.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4OrdreTest,
    ::testing::Values(CasOrdre{"Deux", {2, 0, -1}, "20", {2, 0, 9}, {0, 1, 7}},
                      CasOrdre{"AucunEnTete", {-1, 1}, "avant", {9, 9, 9}, {7, 7, 7}},
                      CasOrdre{"Vide", {}, "avant", {9, 9, 9}, {7, 7, 7}},
                      CasOrdre{"AuPlusTroisCanaux", {1, 2, 0, 1}, "120", {1, 2, 0}, {0, 1, 2}},
                      CasOrdre{"GrandsNumeros", {10, 4}, "104", {10, 4, 9}, {0, 1, 7}}),
    [](const auto& info) { return std::string(info.param.nom); });

// The index table given by the caller also limits the count: with one place, one channel is
// processed and the text is "2", although three entries are connected.
TEST_F(K4TimeBaseTest, ShorterIndexTableBoundsTheProcessingOrder) {
  TTORVAK4& k4 = Cree();
  std::vector<int> idx = {7};
  k4.PrepareIdxTraitPm({2, 1, 0}, idx);
  EXPECT_EQ(k4.sOrdreTraitt, "2");
  EXPECT_EQ(idx, (std::vector<int>{0}));
}

// The indices are positions in the list of signal inputs, not input numbers, so inputs 0 and 2
// give 0 and 1. Unlike PrepareIdxTraitPm, the places left over are set to -1, and with no active
// input the whole table is.
TEST_F(K4TimeBaseTest, MeasurementWindowProcessesTheSignalInputsInOrder) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0, 2});
  k4.idxTraitME = {5, 5, 5};
  k4.PrepareIdxTraitME();
  EXPECT_EQ(k4.idxTraitME, (std::vector<int>{0, 1, -1}));

  Actives(k4, {});
  k4.idxTraitME = {5, 5, 5};
  k4.PrepareIdxTraitME();
  EXPECT_EQ(k4.idxTraitME, (std::vector<int>{-1, -1, -1}));
}

}  // namespace
