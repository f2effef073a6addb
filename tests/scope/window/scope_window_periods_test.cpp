// The frequency and phase read-outs of the scope window over the simulated QL7 (its library
// loaded as the program loads it, on the fake clock), for output 1 played back on EA0 and EA1
// at frequencies that put a whole number of periods on the screen: the frames go through the
// window's acquisition and its measurements, as the legends show them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devices/ql7/ql7_driver.h"
#include "scope/window/time_base.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

// A time base and whether a bench is wired (its converter dither on every input).
struct CasBase {
  int indexBalayage;
  bool tramage;
};

void PrintTo(const CasBase& c, std::ostream* os) {
  *os << TableBalayages[static_cast<std::size_t>(c.indexBalayage)] * 1000.0 << " ms/div"
      << (c.tramage ? ", dither" : "");
}

// Where a frame starts on the sine: the trigger's level (volts), edge and pretrigger (per cent).
struct DepartDeTrame {
  float niveau;
  int sens;  // 1 rising, 0 falling
  float pretrig;
};

class PeriodesEntieresFenetre : public testing_support::FenetreOscilloTest,
                                public ::testing::WithParamInterface<CasBase> {};

// Output 1 plays a 2 V sine of 2 to 50 whole periods over the screen's divisions, read on EA0
// and EA1 (both wired to it) at trigger levels and edges that start the frame on either slope,
// half-way up (where the level a quarter of the range away is the top) and elsewhere: each
// channel reads the frequency the output plays within 0.1 %, EA0 the reference phase
// "0 (REF)" and EA1 a relative phase of 0. One period alone gives no second crossing of a
// level in one direction: it reads "N.D.", never a wrong frequency. (At 2 ms/div 500 Hz read
// "N.D." from some phases.)
TEST_P(PeriodesEntieresFenetre, EveryWholeNumberOfPeriodsReadsItsFrequencyAndPhase) {
  const CasBase& c = GetParam();
  testing_support::SimulateurQL7 sim;
  ASSERT_TRUE(sim.Charge()) << sim.erreur;
  TFicheOscillo_QL7_001& f = Cree();
  auto* ql7 = dynamic_cast<TQL7*>(unite);
  ASSERT_NE(ql7, nullptr);
  sim.QL7Sim_FixeSignal(1, QL7SIM_BOUCLAGE_SA1, 0.0, 0.0, 0.0, 0.0);
  if (c.tramage) ASSERT_EQ(sim.QL7Sim_FixeCircuit(7, QL7SIM_CIRCUIT_BANC_R, 1, 100.0, 470.0), 1);
  f.iEcran->resize(720, 540);
  f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
  f.EcranO->redimensionnementO(720, 540);
  f.activationCanalX(0, true);
  f.activationCanalX(1, true);
  f.reglages.optionAffichageFrequence = true;
  f.reglages.optionAffichagePhase = true;
  f.changeCanalSynchro(0);
  f.changeTypeDecl(1);
  f.setBalayageX(c.indexBalayage);
  const double ecran = TableBalayages[static_cast<std::size_t>(c.indexBalayage)] * f.EcranO->nbDivHO;
  for (int periodes : {1, 2, 3, 5, 10, 20, 50}) {
    TuPer& p = *ql7->uPer[1];
    ql7->modeEmissionPm[1] = TCentrale::kEmissionPeriodique;
    p.forme = TuPer::kSinus;
    p.freq = periodes / ecran;
    p.per = 1.0L / p.freq;
    p.Ampl = 2.0L;
    p.CC = 0.0L;
    ql7->MAJEmissionQL7(0, 0, 1);
    const double jouee = sim.QL7Sim_FrequenceSortieCircuit(1);
    ASSERT_NEAR(jouee, periodes / ecran, 0.01 * periodes / ecran);
    for (const DepartDeTrame& d : {DepartDeTrame{-1.5f, 1, 0.0f}, DepartDeTrame{1.0f, 0, 10.0f},
                                   DepartDeTrame{0.0f, 1, 50.0f}, DepartDeTrame{1.0f, 1, 0.0f}}) {
      SCOPED_TRACE(std::to_string(periodes) + " periods, trigger at " + std::to_string(d.niveau) + " V " +
                   (d.sens == 1 ? "rising" : "falling") + ", pretrigger " + std::to_string(d.pretrig) + " %");
      f.changeSensDecl(d.sens);
      f.changeUSeuil(d.niveau, false);
      f.changePretrig(d.pretrig);
      f.ModePermanent = false;
      f.acquisition();
      ASSERT_GE(f.DM1.VM.size(), 2u);
      const TVoieMesuree& ea0 = f.DM1.VM[0];
      const TVoieMesuree& ea1 = f.DM1.VM[1];
      if (periodes == 1) {
        EXPECT_EQ(ea0.ErreurRP, 10);
        EXPECT_EQ(ea0.sVCA[3], QStringLiteral("N.D."));
        continue;
      }
      for (const TVoieMesuree* v : {&ea0, &ea1}) {
        ASSERT_EQ(v->ErreurRP, 0) << "read " << v->sVCA[3].toStdString();
        EXPECT_NEAR(1.0 / v->perR, jouee, 0.001 * jouee) << v->sVCA[3].toStdString();
        EXPECT_TRUE(v->sVCA[3].endsWith(QStringLiteral("Hz"))) << v->sVCA[3].toStdString();
      }
      EXPECT_EQ(ea0.sVCA[2], QStringLiteral("0 (REF)"));
      EXPECT_TRUE(ea1.phaseRelConnue);
      EXPECT_NEAR(ea1.phaseRel, 0.0, 0.01);
      temps.clock.advanceNs(1'234'567);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(QL7, PeriodesEntieresFenetre,
                         ::testing::Values(CasBase{6, false}, CasBase{7, false}, CasBase{8, false},
                                           CasBase{9, false}, CasBase{10, false}, CasBase{11, false},
                                           CasBase{6, true}, CasBase{8, true}, CasBase{10, true}));

}  // namespace
