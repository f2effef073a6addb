// The acquisition cycle of the Telmar driver and its FIFO reading, over the simulated board.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/devices/telmar/telmar_driver_fixture.h"

namespace telmar_driver_testing {
namespace {

class TelmarAcquisition : public TelmarDriverTest {
 protected:
  TTORVATELMAR& prepare(int nbEntrees, int modeDecl1, double duree, std::int64_t points) {
    brancheCarte();
    TTORVATELMAR& u = construit();
    u.RecupereCalibration();
    for (int v = 1; v < nbEntrees; ++v) u.activeVoieA(static_cast<std::uint8_t>(v), false);
    u.setModeDeclenchement(modeDecl1, false);
    u.setDurees(duree, points, false);
    u.prepareInterfacePourAcq(false);
    u.TailleTransfertFifo(u.NbPtsFifo);
    return u;
  }

  // Calls LireFifo until `appels` calls were made; returns every result.
  std::vector<int> lit(TTORVATELMAR& u, int appels) {
    std::vector<int> resultats;
    for (int i = 0; i < appels; ++i) resultats.push_back(u.LireFifo(&fifo));
    return resultats;
  }

  TFifoQL7 fifo{};
};

TEST_F(TelmarAcquisition, NothingBeforeAStartOrAfterAStop) {
  TTORVATELMAR& u = prepare(1, 0, 1.0, 1000);
  EXPECT_EQ(u.LireFifo(&fifo), 0);
  u.declencheAcq();
  EXPECT_TRUE(u.acqPeriodiqueEnCours);
  u.arreteAcq();
  EXPECT_FALSE(u.acqPeriodiqueEnCours);
  EXPECT_EQ(u.LireFifo(&fifo), 0);
}

TEST_F(TelmarAcquisition, StopWithoutTheBoardsLetterLeavesTheAcquisitionRunning) {
  TTORVATELMAR& u = prepare(1, 0, 1.0, 1000);
  u.declencheAcq();
  carte->goSilent();
  u.arreteAcq();
  EXPECT_TRUE(u.acqPeriodiqueEnCours);
  EXPECT_EQ(u.NbProcessus, 1);
}

TEST_F(TelmarAcquisition, NoInputStartsNothing) {
  TTORVATELMAR& u = prepare(1, 0, 1.0, 1000);
  u.desactiveVoieA(0, false);
  u.declencheAcq();
  EXPECT_FALSE(u.acqPeriodiqueEnCours);
  EXPECT_EQ(carte->acquisitionsDemarrees(), 0);
}

TEST_F(TelmarAcquisition, StreamSchemeHandsOver180ValuesPerCallThenTheRest) {
  TTORVATELMAR& u = prepare(2, 0, 9.99, 1000);
  ASSERT_EQ(u.nbPts0X, 1000);
  ASSERT_NEAR(u.dt0X, 10e-3, 1e-15);
  ASSERT_EQ(u.modeRecuperation, 0);
  carte->setSignal([](int voie, int point) { return static_cast<std::uint16_t>(voie * 2000 + point); });
  carte->setStreamPace(2, 10);
  u.declencheAcq();
  EXPECT_EQ(u.tSleepFifo, 991);
  std::vector<int> resultats;
  std::vector<std::uint16_t> valeurs;
  for (int i = 0; i < 12; ++i) {
    const int n = u.LireFifo(&fifo);
    resultats.push_back(n);
    for (int k = 0; k < n; ++k) valeurs.push_back(fifo[static_cast<std::size_t>(k)] >> 4);
  }
  std::vector<int> attendus(11, 180);
  attendus.push_back(20);
  EXPECT_EQ(resultats, attendus);
  ASSERT_EQ(valeurs.size(), 2000u);
  EXPECT_EQ(valeurs[0], 0);
  EXPECT_EQ(valeurs[1], 2000);
  EXPECT_EQ(valeurs[1998], 999);
  EXPECT_EQ(valeurs[1999], 2999);
}

TEST_F(TelmarAcquisition, FrameSchemeWithoutPretriggerGivesTwoSamplesThenBlocksOf256) {
  TTORVATELMAR& u = prepare(1, 1, 0.01, 1000);
  ASSERT_EQ(u.modeRecuperation, 1);
  ASSERT_EQ(u.nbPts0X, 1002);
  carte->setSignal([](int, int point) { return static_cast<std::uint16_t>(point); });
  u.declencheAcq();
  u.attenteDeclenchement = true;
  EXPECT_EQ(u.LireFifo(&fifo), 0);  // trigger found
  // Without pretrigger the board's frame starts at the trigger point, where the ramp reaches
  // the level.
  const int debut = carte->pointDebutTrame();
  EXPECT_GT(debut, 0);
  EXPECT_EQ(u.LireFifo(&fifo), 2);  // the first two samples
  EXPECT_EQ(fifo[0] >> 4, debut);
  EXPECT_EQ(fifo[1] >> 4, debut + 1);
  std::vector<int> resultats;
  for (int i = 0; i < 20 && u.etapeAcq != 5; ++i) resultats.push_back(u.LireFifo(&fifo));
  EXPECT_EQ(u.etapeAcq, 5);
  EXPECT_EQ(resultats, std::vector<int>(resultats.size(), 0));
  EXPECT_EQ(lit(u, 4), (std::vector<int>{256, 256, 256, 232}));
  EXPECT_EQ(fifo[231] >> 4, debut + 1001);
}

TEST_F(TelmarAcquisition, TriggerWaitGivesUpAfter200EmptyPolls) {
  TTORVATELMAR& u = prepare(4, 1, 1.0, 1000);
  carte->setStreamPace(1, 100000);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  // Only the polls' 5 ms waits move the clock: 200 of them make the second of the wait.
  time.clock.setPumpStepMs(0);
  const auto avant = time.clock.tickCountMs();
  EXPECT_EQ(u.LireFifo(&fifo), TCentrale::kFifoPasDeDeclenchement);
  const auto duree = time.clock.tickCountMs() - avant;
  EXPECT_GE(duree, 1000);
  EXPECT_LE(duree, 1001 + 5);
  EXPECT_EQ(u.etapeAcq, 1);
}

TEST_F(TelmarAcquisition, LateCrossingMovesTheFrame) {
  TTORVATELMAR& u = prepare(1, 1, 1.0, 1000);
  u.setPretrig(1, false);  // 25 %
  ASSERT_EQ(u.nbPtsPretrig, 250);
  ASSERT_EQ(u.psc1, 10);
  // The board's trigger comes late: the signal rises through 0 V between points 264 and 265 of
  // its frame, 14 samples after the pretrigger. (The driver asks the board for one pretrigger
  // point and takes its own pretrigger from what follows.)
  carte->setSignal([](int, int point) { return static_cast<std::uint16_t>(point < 265 ? 1000 : 3000); });
  carte->setDecalageDeclenchement(265);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  EXPECT_EQ(u.LireFifo(&fifo), 0);
  int n = 0;
  for (int i = 0; i < 5 && n == 0; ++i) n = u.LireFifo(&fifo);
  EXPECT_EQ(n, 256);
  EXPECT_EQ(u.nbValTotalLues, 270 - 14);
  EXPECT_EQ(fifo[250] >> 4, 1000);
  EXPECT_EQ(fifo[251] >> 4, 3000);
  EXPECT_GT(u.dtPretrig, 0.0);
  EXPECT_LT(u.dtPretrig, u.dt0X);
}

}  // namespace
}  // namespace telmar_driver_testing

namespace telmar_driver_testing {
namespace {

TEST_F(TelmarAcquisition, KnownSignalComesBackInVolts) {
  TTORVATELMAR& u = prepare(1, 0, 0.1, 1000);
  ASSERT_TRUE(u.CompteeConnectee());
  ASSERT_TRUE(u.calibrageFait);
  ASSERT_EQ(u.modeRecuperation, 1);
  carte->setSignal([](int, int point) { return static_cast<std::uint16_t>(1000 + 2 * point); });
  u.declencheAcq();
  std::vector<double> volts;
  for (int i = 0; i < 50 && volts.size() < static_cast<std::size_t>(u.nbPts0X); ++i) {
    const int n = u.LireFifo(&fifo);
    ASSERT_GE(n, 0);
    for (int k = 0; k < n; ++k) volts.push_back(u.Ux(0, fifo[static_cast<std::size_t>(k)] >> 4));
  }
  u.arreteAcq();
  ASSERT_EQ(volts.size(), static_cast<std::size_t>(u.nbPts0X));
  for (std::size_t p = 0; p < volts.size(); p += 97) {
    const double attendu = 60.0 / 4096.0 * (1000.0 + 2.0 * static_cast<double>(p)) - 30.0;
    EXPECT_NEAR(volts[p], attendu, 0.05) << p;
  }
}

// What the library answers for a board it could not identify: the smallest period.
double PlusPetitePeriode(double, const std::int32_t*) { return 1e-7; }

TEST_F(TelmarAcquisition, UnidentifiedBoardStillLetsThePeriodGrow) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.fonctions.CalibreTe = &PlusPetitePeriode;
  u.setModeDeclenchement(1, false);
  u.setDurees(1.0, 4000, false);
  EXPECT_FALSE(u.uniteAbsente);
  EXPECT_NEAR(u.dt0X, 260e-6, 1e-15);
  EXPECT_LE(u.nbPts0X, 4000);
}

}  // namespace
}  // namespace telmar_driver_testing

namespace telmar_driver_testing {
namespace {

struct CasAttenteFifo {
  const char* nom;
  double periode;
  int attendu;
};

class TelmarAttenteFifo : public TelmarAcquisition,
                          public ::testing::WithParamInterface<CasAttenteFifo> {};

TEST_P(TelmarAttenteFifo, CallersWaitFor180ValuesWithAMargin) {
  TTORVATELMAR& u = prepare(1, 0, 1.0, 1000);
  u.dt0X = GetParam().periode;
  u.declencheAcq();
  EXPECT_EQ(u.tSleepFifo, GetParam().attendu);
  u.arreteAcq();
}

INSTANTIATE_TEST_SUITE_P(Periodes, TelmarAttenteFifo,
                         ::testing::Values(CasAttenteFifo{"us1", 1e-6, 20},
                                           CasAttenteFifo{"ms1", 1e-3, 199}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarAcquisition, ThresholdIsLimitedToTheInputsRange) {
  TTORVATELMAR& u = prepare(1, 1, 1.0, 1000);
  u.setSeuilDecl(40.0f);
  EXPECT_FLOAT_EQ(u.USeuilDecl, 27.0f);
  u.setSeuilDecl(-40.0f);
  EXPECT_FLOAT_EQ(u.USeuilDecl, -27.0f);
  u.setSeuilDecl(5.0f);
  EXPECT_FLOAT_EQ(u.USeuilDecl, 5.0f);
  EXPECT_FLOAT_EQ(u.vSeuilDecl, 5.0f);
  u.prepareTousPRX(false);
  EXPECT_DOUBLE_EQ(u.aSeuil1, 5.0);
  EXPECT_EQ(u.aSourceTrigger1, _SOURCE_EA1);
  EXPECT_EQ(u.asensDeclenchement1, _MONTANT);
}

TEST_F(TelmarAcquisition, DirectMeasurementOfTheActiveInputs) {
  TTORVATELMAR& u = prepare(2, 0, 1.0, 1000);
  carte->setValeurVoie(0, 2048);
  carte->setValeurVoie(1, 4000);
  u.MesureDirecte();
  EXPECT_EQ(u.VoiesX[0].mesDir, 2048);
  EXPECT_NEAR(u.VoiesX[0].mesDirR, 0.0, 0.05);
  EXPECT_EQ(u.VoiesX[1].mesDir, 4000);
  EXPECT_NEAR(u.VoiesX[1].mesDirR, 60.0 / 4096.0 * 4000.0 - 30.0, 0.05);
}

}  // namespace
}  // namespace telmar_driver_testing

namespace telmar_driver_testing {
namespace {

// Two inputs: input 0 gives the point's number, input 1 2000 more.
std::uint16_t DeuxRampes(int voie, int point) {
  return static_cast<std::uint16_t>(voie * 2000 + point);
}

class TelmarExternalTrigger : public TelmarAcquisition {
 protected:
  // The caller's loop: calls until the frame is in; every result and every value handed over
  // (codes).
  void litTrame(TTORVATELMAR& u, std::vector<int>& resultats, std::vector<int>& valeurs) {
    for (int i = 0; i < 40 && static_cast<std::int64_t>(valeurs.size()) < u.NBValTrame; ++i) {
      const int n = u.LireFifo(&fifo);
      resultats.push_back(n);
      for (int k = 0; k < n; ++k) valeurs.push_back(fifo[static_cast<std::size_t>(k)] >> 4);
    }
  }
};

TEST_F(TelmarExternalTrigger, StreamSchemeWithoutPretriggerGivesTwoSamplesThenBlocksOf256) {
  TTORVATELMAR& u = prepare(2, 2, 1.0, 1000);
  ASSERT_EQ(u.modeRecuperation, 0);
  ASSERT_EQ(u.nbPts0X, 1001);
  carte->setSignal(DeuxRampes);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  std::vector<int> resultats;
  std::vector<int> valeurs;
  litTrame(u, resultats, valeurs);
  std::vector<int> attendus{0, 4};
  attendus.insert(attendus.end(), 7, 256);
  attendus.push_back(206);
  EXPECT_EQ(resultats, attendus);
  ASSERT_EQ(valeurs.size(), 2002u);
  for (std::size_t k = 0; k < valeurs.size(); k += 111) {
    EXPECT_EQ(valeurs[k], DeuxRampes(static_cast<int>(k % 2), static_cast<int>(k / 2))) << k;
  }
  EXPECT_EQ(valeurs[2001], 2000 + 1000);
  EXPECT_DOUBLE_EQ(u.dtPretrig, 0.0);
}

TEST_F(TelmarExternalTrigger, StreamSchemeHandsThePretriggerPartOverFirst) {
  TTORVATELMAR& u = prepare(2, 2, 1.0, 1000);
  u.setPretrig(1, false);  // 25 %
  u.prepareInterfacePourAcq(false);
  ASSERT_EQ(u.nbPtsPretrig, 250);
  ASSERT_EQ(u.psc1, 0);
  carte->setSignal(DeuxRampes);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  std::vector<int> resultats;
  std::vector<int> valeurs;
  litTrame(u, resultats, valeurs);
  // The whole pretrigger part (250 samples of two inputs) is read in one call, then handed over.
  std::vector<int> attendus{0, 256, 244};
  attendus.insert(attendus.end(), 5, 256);
  attendus.push_back(222);
  EXPECT_EQ(resultats, attendus);
  ASSERT_EQ(valeurs.size(), 2002u);
  for (std::size_t k = 0; k < valeurs.size(); k += 97) {
    EXPECT_EQ(valeurs[k], DeuxRampes(static_cast<int>(k % 2), static_cast<int>(k / 2))) << k;
  }
}

TEST_F(TelmarExternalTrigger, FrameSchemeGoesFromTheTriggerToTheFrame) {
  TTORVATELMAR& u = prepare(1, 2, 0.1, 1000);
  ASSERT_EQ(u.modeRecuperation, 1);
  ASSERT_EQ(u.nbPts0X, 1001);
  carte->setSignal([](int, int point) { return static_cast<std::uint16_t>(100 + point); });
  u.dtPretrig = 1e-4;
  u.declencheAcq();
  u.attenteDeclenchement = true;
  // The trigger's first value is shown at once but not counted.
  EXPECT_EQ(u.LireFifo(&fifo), 0);
  EXPECT_EQ(fifo[0] >> 4, 100);
  EXPECT_EQ(u.etapeAcq, 4);
  EXPECT_DOUBLE_EQ(u.dtPretrig, 0.0);
  std::vector<int> resultats;
  std::vector<int> valeurs;
  litTrame(u, resultats, valeurs);
  EXPECT_EQ(resultats, (std::vector<int>{256, 256, 256, 233}));
  ASSERT_EQ(valeurs.size(), 1001u);
  for (std::size_t k = 0; k < valeurs.size(); ++k) {
    ASSERT_EQ(valeurs[k], 100 + static_cast<int>(k)) << k;
  }
}

TEST_F(TelmarExternalTrigger, NoTriggerWithinASecondStillLeavesTheWait) {
  TTORVATELMAR& u = prepare(2, 2, 1.0, 1000);
  carte->setStreamPace(1, 100000);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  EXPECT_EQ(u.LireFifo(&fifo), TCentrale::kFifoPasDeDeclenchement);
  // Unlike a threshold trigger, the reading goes on to the frame.
  EXPECT_FALSE(u.attenteDeclenchement);
  EXPECT_TRUE(u.acqPeriodiqueEnCours);
  EXPECT_EQ(u.etapeAcq, 2);
  u.arreteAcq();
}

TEST_F(TelmarAcquisition, FullPretriggerInTheStreamSchemeIsHandedOverWhole) {
  TTORVATELMAR& u = prepare(1, 1, 1.0, 1000);
  u.setPretrig(4, false);  // 100 %
  u.prepareInterfacePourAcq(false);
  ASSERT_EQ(u.modeRecuperation, 0);
  ASSERT_EQ(u.nbPts0X, 1002);
  ASSERT_EQ(u.nbPtsPretrig, 1000);
  ASSERT_EQ(u.psc1, 10);
  // The board places its trigger 1010 points in, just before the end of the pretrigger it was
  // asked for; the signal rises through 0 V there.
  carte->setSignal([](int, int point) {
    return static_cast<std::uint16_t>(point <= 1010 ? point : 3000 + point);
  });
  carte->setDecalageDeclenchement(-1);
  u.declencheAcq();
  u.attenteDeclenchement = true;
  EXPECT_EQ(u.LireFifo(&fifo), 0);  // trigger
  std::vector<int> resultats;
  std::vector<int> valeurs;
  for (int i = 0; i < 20 && u.etapeAcq != 4; ++i) {
    const int n = u.LireFifo(&fifo);
    resultats.push_back(n);
    for (int k = 0; k < n; ++k) valeurs.push_back(fifo[static_cast<std::size_t>(k)] >> 4);
  }
  ASSERT_EQ(valeurs.size(), 1002u);
  // The frame was moved by the 10 samples of the crossing's delay: the sample before the
  // crossing is the last pretrigger sample.
  EXPECT_EQ(valeurs[0], 10);
  EXPECT_EQ(valeurs[1000], 1010);
  EXPECT_EQ(valeurs[1001], 3000 + 1011);
  EXPECT_EQ(resultats.back(), 1002 - 3 * 256);
  EXPECT_GT(u.dtPretrig, 0.0);
  EXPECT_LT(u.dtPretrig, u.dt0X);
  // Nothing of the frame is missing: the rest of the reading hands over nothing.
  EXPECT_EQ(lit(u, 3), (std::vector<int>{0, 0, 0}));
  u.getDTPretrig();
  EXPECT_GT(u.dtPretrig, 0.0);
}

}  // namespace
}  // namespace telmar_driver_testing

namespace telmar_driver_testing {
namespace {

struct CasFluxAbime {
  const char* nom;
  std::function<void(SimulatedTelmarBoard&)> panne;  // armed before the start: "D:" comes first
  bool horsPas;                                       // the stream goes out of step
};

void PrintTo(const CasFluxAbime& cas, std::ostream* os) { *os << cas.nom; }

class TelmarDamagedStream : public TelmarAcquisition,
                            public ::testing::WithParamInterface<CasFluxAbime> {};

std::uint16_t Rampe(int, int point) { return static_cast<std::uint16_t>(1000 + 2 * point); }

TEST_P(TelmarDamagedStream, AFrameOutOfStepEndsInErrorWithoutShiftedValues) {
  TTORVATELMAR& u = prepare(1, 0, 0.1, 1000);
  ASSERT_EQ(u.modeRecuperation, 1);
  carte->setSignal(Rampe);
  GetParam().panne(*carte);
  u.declencheAcq();
  std::vector<int> valeurs;
  int dernier = 0;
  for (int i = 0; i < 50 && valeurs.size() < static_cast<std::size_t>(u.nbPts0X); ++i) {
    dernier = u.LireFifo(&fifo);
    if (dernier < 0) break;
    for (int k = 0; k < dernier; ++k) valeurs.push_back(fifo[static_cast<std::size_t>(k)] >> 4);
  }
  for (std::size_t k = 0; k < valeurs.size(); ++k) {
    ASSERT_EQ(valeurs[k], Rampe(0, static_cast<int>(k))) << k;
  }
  if (GetParam().horsPas) {
    EXPECT_EQ(dernier, TTORVATELMAR::kFifoErreurTelmar);
    EXPECT_LT(valeurs.size(), static_cast<std::size_t>(u.nbPts0X));
    // Until the next start, the frame stays in error.
    EXPECT_EQ(u.LireFifo(&fifo), TTORVATELMAR::kFifoErreurTelmar);
  } else {
    EXPECT_EQ(valeurs.size(), static_cast<std::size_t>(u.nbPts0X));
  }
  u.arreteAcq();
  EXPECT_FALSE(u.acqPeriodiqueEnCours);
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, TelmarDamagedStream,
    ::testing::Values(
        CasFluxAbime{"NoFault", [](SimulatedTelmarBoard&) {}, false},
        CasFluxAbime{"HighByteLate", [](SimulatedTelmarBoard& c) { c.delayByte(2 + 40, 700); },
                     false},
        CasFluxAbime{"HighByteLost", [](SimulatedTelmarBoard& c) { c.dropByte(2 + 40); }, true},
        CasFluxAbime{"ByteInserted",
                     [](SimulatedTelmarBoard& c) { c.insertByte(2 + 20, 0x30); }, true}),
    [](const auto& info) { return std::string(info.param.nom); });

// The window gives no FIFO block while no channel is on; a channel switched on then is laid out
// without one (the next time base gives the block), never divided by it.
TEST_F(TelmarAcquisition, AChannelSwitchedOnWhileTheWindowGivesNoBlockIsLaidOutWithoutIt) {
  TTORVATELMAR& u = prepare(1, 0, 1.0, 1000);
  u.NbPtsFifo = 0;
  u.prepareTousPRX(false);
  EXPECT_EQ(u.nbValTVx, u.nbVoiesSignaux * u.nbPts0X);
  EXPECT_EQ(u.nbPtsR, u.nbPts0X);
}

}  // namespace
}  // namespace telmar_driver_testing

