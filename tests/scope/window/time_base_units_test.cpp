// The time base on the units themselves: the QL7 through its simulator library, the K4
// through its simulated unit and the Telmar through its library over the simulated board, each
// with its own persistence, hidden pretrigger margin and quantisation of durations.
#include <gtest/gtest.h>

#include <algorithm>

#include "scope/acquisition/measurement_record.h"
#include "scope/window/time_base.h"
#include "tests/devices/k4/k4_unit_fixture.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/devices/telmar/telmar_driver_fixture.h"
#include "tests/support/case_printers.h"

namespace {

// What holds after any sweep index, whatever the unit.
void VerifieBalayage(const TBaseDeTemps& b, const TCentrale& u, const TDonnees& DM1, int index) {
  EXPECT_EQ(DM1.idxBalayageDo, index);
  EXPECT_DOUBLE_EQ(DM1.balayageDo, TableBalayages[static_cast<std::size_t>(index)]);
  EXPECT_EQ(b.modeBalayage, BalayageLent(b.tBalayage, u.tRemanence, DM1.decalBalDo) ? 0 : 1);
  EXPECT_EQ(u.modeRecuperation, b.modeBalayage);
  EXPECT_GE(u.NbPtsFifo, kBlocFifoMin);
  EXPECT_LE(u.NbPtsFifo, kBlocFifoMax);
  EXPECT_EQ(b.nbToursTrame,
            (DM1.nbPtsDo[1] * std::max(u.nbVoiesSignaux, 1) - 1) / u.NbPtsFifo + 1);
  EXPECT_LE((DM1.nbPtsDo[1] + b.nbPtsGLLC - 1) / b.nbPtsGLLC,
            std::max<std::int64_t>(kSegmentsGLMax, b.nbToursTrame));
  EXPECT_EQ(DM1.nbPtsDo[0], DM1.nbPtsDo[1]);
  EXPECT_DOUBLE_EQ(DM1.dtDo, u.dt0X);
  EXPECT_EQ(DM1.trame, 1);
  EXPECT_EQ(b.GLLCFin, -1);
  // A sweep that the unit offers (one of its buttons, slower than 4.8 of its sampling steps a
  // division) gives a frame that spans it, within the unit's sampling.
  if (index < u.nbMAxDeBals && DM1.balayageDo > 4.8 * u.tSkipAcq) {
    EXPECT_NEAR(DM1.dureeTotaleDo, static_cast<double>(b.tBalayage),
                2 * u.dt0X + 0.01 * static_cast<double>(b.tBalayage));
  }
  EXPECT_FALSE(u.attenteDeclenchement);
  // The unit is handed a pretrigger that covers the displayed pretrigger and the hidden
  // points; it turns the rate into its own point count.
  EXPECT_EQ(b.pretrig.nbPtsPC, b.modeBalayage == 0 ? 0 : u.nbPtsAffX - DM1.nbPtsDo[1]);
  EXPECT_NEAR(u.tauxPretrig,
              (b.pretrig.nbPtsPA + b.pretrig.nbPtsPC) * u.dt0X / u.dureeTotale0X * 100.0, 1e-3);
  EXPECT_EQ(b.pretrig.nbPtsPA,
            static_cast<int>(b.pretrig.tauxPretrigApp / 100.0 * DM1.nbPtsDo[1] * 0.99999));
  if (b.modeBalayage == 0) {
    EXPECT_EQ(DM1.ptFront, 0);
    EXPECT_EQ(DM1.nbPtsDo[1], u.nbPts0X);
    EXPECT_EQ(b.pretrig.epsPC, 0);
  } else {
    EXPECT_EQ(DM1.ptFront, DM1.nbPtsDo[1]);
    EXPECT_EQ(b.pretrig.epsPC, 1);
    EXPECT_NEAR(DM1.dureeTotaleDo, (DM1.nbPtsDo[1] - 1) * u.dt0X, 1e-12);
  }
}

class BaseDeTempsQL7 : public testing_support::UniteQL7Test,
                       public ::testing::WithParamInterface<int> {};

TEST_P(BaseDeTempsQL7, EverySweepIndexGivesAConsistentFrame) {
  Entrees({0, 1});
  TDonnees DM1;
  TBaseDeTemps b;
  b.pretrig.tauxPretrigApp = 25.0f;
  ASSERT_TRUE(b.AppliqueBalayage(*unite, DM1, TContexteBalayage{}, GetParam()));
  VerifieBalayage(b, *unite, DM1, GetParam());
  // The QL7's persistence: 0.02 s/div over ten divisions is the last slow setting.
  EXPECT_EQ(b.modeBalayage, GetParam() <= 5 ? 0 : 1);
  // Its 40 % hidden pretrigger margin shows in the fast sweep.
  if (b.modeBalayage == 1) {
    EXPECT_GT(b.pretrig.nbPtsPC, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Index, BaseDeTempsQL7, ::testing::Values(0, 3, 5, 6, 9, 12, 15, 18, 20));

TEST_F(BaseDeTempsQL7, AnAbsentUnitChangesNothingNotEvenTheIndex) {
  TDonnees DM1;
  DM1.idxBalayageDo = 7;
  TBaseDeTemps b;
  sim.QL7Sim_Branche(0);
  EXPECT_FALSE(b.AppliqueBalayage(*unite, DM1, TContexteBalayage{}, 2));
  EXPECT_EQ(DM1.idxBalayageDo, 7);
  EXPECT_EQ(b.nbToursTrame, 0);
  sim.QL7Sim_Branche(1);
}

TEST_F(BaseDeTempsQL7, AFastSweepWithNoSignalChannelTakesNoFrame) {
  Entrees({});
  TDonnees DM1;
  TBaseDeTemps b;
  ASSERT_TRUE(b.AppliqueBalayage(*unite, DM1, TContexteBalayage{}, 10));
  EXPECT_EQ(b.modeBalayage, 1);
  EXPECT_EQ(unite->nbVoiesSignaux, 0);
  EXPECT_EQ(unite->NbPtsFifo, 0);
  EXPECT_EQ(b.nbToursTrame, 0);
  EXPECT_FALSE(b.TrameAcquerable());
}

TEST_F(BaseDeTempsQL7, TheBodeAndImpedanceModesHaveNoTimeBase) {
  TDonnees DM1;
  DM1.modeGeneral = 3;
  TBaseDeTemps b;
  EXPECT_FALSE(b.AppliqueBalayage(*unite, DM1, TContexteBalayage{}));
}

struct CasSpectre {
  int index;
  bool lent;
};
void PrintTo(const CasSpectre& c, std::ostream* os) {
  testing_support::PrintFields(os, "index", c.index, "lent", c.lent);
}

class BaseDeTempsSpectreQL7 : public testing_support::UniteQL7Test,
                              public ::testing::WithParamInterface<CasSpectre> {};

TEST_P(BaseDeTempsSpectreQL7, TheResolutionGivesTheSampleCountAndTheSpeed) {
  Entrees({0});
  TDonnees DM1;
  DM1.modeGeneral = 2;
  TBaseDeTemps b;
  TContexteBalayage ctx;
  ctx.nbCnxActifsSpec = 1;
  ASSERT_TRUE(b.AppliqueBalayage(*unite, DM1, ctx, GetParam().index));
  const double pasF1 = TableResolutionsSpectre[static_cast<std::size_t>(GetParam().index)];
  EXPECT_EQ(DM1.idxResSpectreDo, GetParam().index);
  EXPECT_GE(DM1.nbEchDo, kNbEchSpectreMin);
  EXPECT_LE(DM1.nbEchDo, 4096);
  // Either the step is within 20 % or the search reached its floor.
  EXPECT_TRUE(std::fabs(DM1.pasFDo - pasF1) / DM1.pasFDo <= 0.2 ||
              DM1.nbEchDo == kNbEchSpectreMin);
  EXPECT_NEAR(DM1.dureeSpecDo_, DM1.nbEchDo * DM1.pasTDo, 1e-6 * DM1.dureeSpecDo_);
  EXPECT_EQ(DM1.dureeSpecDo_ > kDureeSpectreLent, GetParam().lent);
  EXPECT_EQ(unite->modeRecuperation, GetParam().lent ? 0 : 1);
  EXPECT_EQ(b.pretrig.epsPC, GetParam().lent ? 0 : 1);
  EXPECT_EQ(unite->NbPtsFifo, 256);
  EXPECT_EQ(b.barreProgressionSpectre, DM1.dureeSpecDo_ > kDureeBarreProgressionSpectre);
  EXPECT_EQ(DM1.trame, 1);
}

// 0.2 Hz → 5 s (slow) ... 5 Hz → 0.2 s (fast: exactly 0.2 s is fast) ... 2000 Hz.
INSTANTIATE_TEST_SUITE_P(Index, BaseDeTempsSpectreQL7,
                         ::testing::Values(CasSpectre{0, true}, CasSpectre{3, true},
                                           CasSpectre{4, false}, CasSpectre{8, false},
                                           CasSpectre{12, false}));

// A unit whose period quantisation never meets the 20 % tolerance.
class UniteGrossiere : public TCentrale {
 public:
  UniteGrossiere() : TCentrale(0) {
    BaseNbPtsSpectre = 4096;
    tSkipAcq = 1.0;
  }
  void SetNdt(double /*dt1*/) override { ndt = 1000; }
  int appels = 0;
};

TEST(BaseDeTempsRecherche, TheSampleSearchStopsAtTwoHundredFiftySix) {
  UniteGrossiere u;
  const TEchantillonnageSpectre e = ChercheEchantillonsSpectre(u, 1.0, 1);
  EXPECT_EQ(e.nbEchDo, kNbEchSpectreMin);
  EXPECT_GT(std::fabs(e.pasFDo - 1.0) / e.pasFDo, 0.2);
  // With oversampling 8 the search starts eight times higher and still ends there.
  EXPECT_EQ(ChercheEchantillonsSpectre(u, 1.0, 8).nbEchDo, kNbEchSpectreMin);
}

// ---- K4 ------------------------------------------------------------------------------------------

class BaseDeTempsK4 : public k4_testing::UniteK4Test, public ::testing::WithParamInterface<int> {};

TEST_P(BaseDeTempsK4, EverySweepIndexGivesAConsistentFrame) {
  TTORVAK4& k4 = CreeSur(std::make_shared<k4::SimulatedK4>("K4000017"));
  ASSERT_TRUE(k4.CentralePresente);
  TDonnees DM1;
  TBaseDeTemps b;
  b.pretrig.tauxPretrigApp = 10.0f;
  ASSERT_TRUE(b.AppliqueBalayage(k4, DM1, TContexteBalayage{}, GetParam()));
  VerifieBalayage(b, k4, DM1, GetParam());
  // The K4 keeps no hidden pretrigger points.
  EXPECT_EQ(b.pretrig.nbPtsPC, 0);
}

INSTANTIATE_TEST_SUITE_P(Index, BaseDeTempsK4, ::testing::Values(0, 5, 6, 10, 14));

// ---- Telmar ----------------------------------------------------------------------------------

struct CasTelmar {
  int index;
  int modeDecl;  // 1: the threshold trigger, for which the unit acquires one point more
};
void PrintTo(const CasTelmar& c, std::ostream* os) {
  testing_support::PrintFields(os, "index", c.index, "modeDecl", c.modeDecl);
}

class UniteTelmarBalayage : public telmar_driver_testing::TelmarDriverTest {
 protected:
  TTORVATELMAR& Prete(const std::vector<int>& entrees) {
    brancheCarte();
    TTORVATELMAR& t = construit();
    t.acquisitionUtilisateur = true;
    // The driver starts with its first input on.
    for (int j = 0; j < t.nbEAU; ++j) {
      const bool garde = std::find(entrees.begin(), entrees.end(), j) != entrees.end();
      if (garde) t.activeVoieA(static_cast<std::uint8_t>(j), false);
      else t.desactiveVoieA(static_cast<std::uint8_t>(j), false);
    }
    return t;
  }
};

class BaseDeTempsTelmar : public UniteTelmarBalayage,
                          public ::testing::WithParamInterface<CasTelmar> {};

TEST_P(BaseDeTempsTelmar, EverySweepIndexGivesAConsistentFrame) {
  TTORVATELMAR& t = Prete({0, 1});
  ASSERT_TRUE(t.Presente());
  t.modeDecl = GetParam().modeDecl;
  TDonnees DM1;
  TBaseDeTemps b;
  b.pretrig.tauxPretrigApp = 20.0f;
  ASSERT_TRUE(b.AppliqueBalayage(t, DM1, TContexteBalayage{}, GetParam().index));
  VerifieBalayage(b, t, DM1, GetParam().index);
  // The Telmar's persistence is the QL7's: 0.02 s/div over ten divisions is the last slow one.
  EXPECT_DOUBLE_EQ(t.tRemanence, 0.15);
  EXPECT_EQ(b.modeBalayage, GetParam().index <= 5 ? 0 : 1);
  // Unlike the QL7 it keeps no hidden pretrigger points.
  EXPECT_EQ(b.pretrig.nbPtsPC, 0);
  // Its frame holds at most 4000 points, one more with the threshold trigger, and its
  // sampling period is on its own grid.
  EXPECT_LE(t.nbPtsAffX, 4000);
  EXPECT_EQ(t.nbPts0X, t.nbPtsAffX + (GetParam().modeDecl == 1 ? 1 : 0));
  EXPECT_NEAR(GrilleTe(t.dt0X), t.dt0X, t.dt0X * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Index, BaseDeTempsTelmar,
                         ::testing::Values(CasTelmar{0, 0}, CasTelmar{3, 0}, CasTelmar{5, 0},
                                           CasTelmar{6, 0}, CasTelmar{9, 0}, CasTelmar{12, 0},
                                           CasTelmar{15, 0}, CasTelmar{20, 0}, CasTelmar{5, 1},
                                           CasTelmar{9, 1}));

TEST_F(UniteTelmarBalayage, AnUnpluggedBoardChangesNothingNotEvenTheIndex) {
  TTORVATELMAR& t = Prete({0});
  unites->unplug(*carte);
  ASSERT_FALSE(t.Presente());
  TDonnees DM1;
  DM1.idxBalayageDo = 7;
  TBaseDeTemps b;
  EXPECT_FALSE(b.AppliqueBalayage(t, DM1, TContexteBalayage{}, 2));
  EXPECT_EQ(DM1.idxBalayageDo, 7);
  EXPECT_EQ(b.nbToursTrame, 0);
}

TEST_F(UniteTelmarBalayage, AFastSweepWithNoSignalChannelTakesNoFrame) {
  TTORVATELMAR& t = Prete({});
  TDonnees DM1;
  TBaseDeTemps b;
  ASSERT_TRUE(b.AppliqueBalayage(t, DM1, TContexteBalayage{}, 10));
  EXPECT_EQ(b.modeBalayage, 1);
  EXPECT_EQ(t.NbPtsFifo, 0);
  EXPECT_FALSE(b.TrameAcquerable());
}

struct CasSpectreTelmar {
  int index;
  int facteur;  // oversampling of the spectrum
};
void PrintTo(const CasSpectreTelmar& c, std::ostream* os) {
  testing_support::PrintFields(os, "index", c.index, "facteur", c.facteur);
}

class BaseDeTempsSpectreTelmar : public UniteTelmarBalayage,
                                 public ::testing::WithParamInterface<CasSpectreTelmar> {};

TEST_P(BaseDeTempsSpectreTelmar, TheSearchStartsAtFourThousandNinetySixSamples) {
  TTORVATELMAR& t = Prete({0});
  TDonnees DM1;
  DM1.modeGeneral = 2;
  TBaseDeTemps b;
  TContexteBalayage ctx;
  ctx.nbCnxActifsSpec = 1;
  ctx.coEchantillonSpectre = GetParam().facteur;
  ASSERT_TRUE(b.AppliqueBalayage(t, DM1, ctx, GetParam().index));
  const double pasF1 = TableResolutionsSpectre[static_cast<std::size_t>(GetParam().index)];
  EXPECT_EQ(t.BaseNbPtsSpectre, 4096);
  // The first candidate is 4096 x the factor; each step halves it, down to 256 at most.
  const int premier = 4096 * GetParam().facteur;
  EXPECT_LE(DM1.nbEchDo, premier);
  EXPECT_GE(DM1.nbEchDo, kNbEchSpectreMin);
  EXPECT_EQ(premier % DM1.nbEchDo, 0);
  EXPECT_TRUE(std::fabs(DM1.pasFDo - pasF1) / DM1.pasFDo <= 0.2 ||
              DM1.nbEchDo == kNbEchSpectreMin);
  EXPECT_EQ(t.modeRecuperation, DM1.dureeSpecDo_ > kDureeSpectreLent ? 0 : 1);
  EXPECT_EQ(b.pretrig.epsPC, DM1.dureeSpecDo_ > kDureeSpectreLent ? 0 : 1);
  EXPECT_EQ(t.NbPtsFifo, 256);
  EXPECT_EQ(b.barreProgressionSpectre, DM1.dureeSpecDo_ > kDureeBarreProgressionSpectre);
  EXPECT_NEAR(DM1.pasTDo, static_cast<double>(t.ndt) * t.tSkipAcq, 1e-15);
  // The search stopped at the first count that met the tolerance: twice as many samples, on
  // the unit's quantised period, did not.
  if (DM1.nbEchDo < premier) {
    const int s = 2 * DM1.nbEchDo;
    t.SetNdt(1.0 / pasF1 / s);
    const double pasF = 1.0 / (s * static_cast<double>(t.ndt) * t.tSkipAcq);
    EXPECT_GT(std::fabs(pasF - pasF1) / pasF, 0.2);
  }
}

// Resolution index and oversampling factor: 0.2 Hz (slow) ... 2 kHz, factors 1 and 8.
INSTANTIATE_TEST_SUITE_P(Resolution, BaseDeTempsSpectreTelmar,
                         ::testing::Values(CasSpectreTelmar{0, 1}, CasSpectreTelmar{3, 1},
                                           CasSpectreTelmar{4, 1}, CasSpectreTelmar{8, 1},
                                           CasSpectreTelmar{12, 1}, CasSpectreTelmar{6, 8}));

}  // namespace
