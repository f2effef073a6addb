// The K4 driver's acquisition run, sample reader and direct reading, against the simulated K4
// unit through the real D2XX library on the fake clock.
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"

namespace {

using k4_testing::UniteK4Test;

// Volts of an input code with the simulated unit's default calibration (exact in float).
double VoltsDuCode(int code) { return code * (50.0 / 4096.0) - 25.0; }
constexpr double kUnCode = 50.0 / 4096.0;

class K4AcquisitionTest : public UniteK4Test {
 protected:
  TTORVAK4& Cree(int logiUti = 0) { return CreeSur(unite, logiUti); }

  static void Actives(TTORVAK4& k4, const std::set<int>& entrees) {
    for (int v = 0; v < 3; ++v) {
      if (entrees.count(v) != 0) {
        k4.activeVoieA(static_cast<std::uint8_t>(v), false);
      } else {
        k4.desactiveVoieA(static_cast<std::uint8_t>(v), false);
      }
    }
  }

  // Polls the reader as the acquisition loops do until the whole sweep has come (or the run
  // ended); the sizes of the blocks go to `tailles`.
  std::vector<std::uint16_t> Acquiert(TTORVAK4& k4, std::vector<int>* tailles = nullptr) {
    TFifoQL7 fifo{};
    std::vector<std::uint16_t> recu;
    for (int appel = 0; appel < 5000 && k4.acqPeriodiqueEnCours; ++appel) {
      const int n = k4.LireFifo(&fifo);
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 256);
      if (n > 0) {
        recu.insert(recu.end(), fifo.begin(), fifo.begin() + n);
        if (tailles != nullptr) tailles->push_back(n);
      } else if (k4.NBValTrame > 0 && static_cast<std::int64_t>(recu.size()) >= k4.NBValTrame) {
        break;
      }
    }
    return recu;
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Free-running sweeps ---------------------------------------------------------------------

TEST_F(K4AcquisitionTest, SlowSweepReturnsTheSignalInBlocksOfTheFifoSize) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  ASSERT_EQ(k4.modeAcq, 1);
  ASSERT_EQ(k4.dt0X, 0.001);
  auto rampe = [](double t) { return -10.0 + 100.0 * t; };  // -10 V .. 0 V over the sweep
  unite->setSignal(0, rampe);
  k4.prepareTousPRX(true);
  ASSERT_TRUE(k4.CentralePretePourAcq);

  k4.declencheAcq();
  ASSERT_TRUE(k4.acqPeriodiqueEnCours);
  EXPECT_TRUE(k4.AcqEmiK4EnCours);
  EXPECT_TRUE(k4.attenteDeclenchement);
  EXPECT_EQ(k4.etapeAcq, 1);
  EXPECT_EQ(k4.NBValTrame, k4.nbPts0X + 1);
  EXPECT_EQ(k4.tSleepFifo, static_cast<int>(256 * 1000 * 0.001) + 1);

  std::vector<int> tailles;
  const auto recu = Acquiert(k4, &tailles);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), k4.NBValTrame);
  // 102 values: less than one block, so one short block once the sweep is complete.
  EXPECT_EQ(tailles, std::vector<int>{102});
  for (std::size_t i = 0; i < recu.size(); ++i) {
    EXPECT_EQ(recu[i] % 16, 0) << i;
    EXPECT_NEAR(k4.Ux(0, recu[i] / 16), rampe(0.001 * static_cast<double>(i)), kUnCode) << i;
  }
  // The sweep is over: every later call returns 0.
  TFifoQL7 fifo{};
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
  EXPECT_EQ(k4.LireFifo(&fifo), 0);

  k4.arreteAcq();
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(unite->acquisitionEnCours());
}

TEST_F(K4AcquisitionTest, LongSweepComesInFullBlocksThenAShorterLastOne) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {1});
  k4.setDurees(1.0, 1001, false);
  ASSERT_EQ(k4.nbPts0X, 1001);
  auto sinus = [](double t) { return 8.0 * std::sin(2 * std::numbers::pi * 3 * t); };
  unite->setSignal(1, sinus);
  k4.prepareTousPRX(true);
  k4.declencheAcq();

  std::vector<int> tailles;
  const auto recu = Acquiert(k4, &tailles);
  ASSERT_EQ(recu.size(), 1002u);
  EXPECT_EQ(tailles, (std::vector<int>{256, 256, 256, 234}));
  for (std::size_t i = 0; i < recu.size(); ++i) {
    ASSERT_NEAR(k4.Ux(1, recu[i] / 16), sinus(0.001 * static_cast<double>(i)), kUnCode) << i;
  }
}

TEST_F(K4AcquisitionTest, FastSweepOfTwoInputsIsInterleavedInInputOrder) {
  TTORVAK4& k4 = Cree(1);
  Actives(k4, {0, 2});
  k4.setDurees(0.1, 1001, false);
  ASSERT_EQ(k4.modeAcq, 0);
  ASSERT_EQ(k4.carDecl, QChar(QLatin1Char('F')));
  const double dt = k4.dt0X;
  auto sinus = [](double t) { return 12.0 * std::sin(2 * std::numbers::pi * 10 * t); };
  unite->setSignal(0, sinus);
  unite->setSignal(2, [](double) { return -3.5; });
  k4.prepareTousPRX(true);
  k4.declencheAcq();
  ASSERT_TRUE(k4.acqPeriodiqueEnCours);

  const auto recu = Acquiert(k4);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), 2 * (k4.nbPts0X + 1));
  for (std::size_t i = 0; i < recu.size() / 2; ++i) {
    ASSERT_NEAR(k4.Ux(0, recu[2 * i] / 16), sinus(dt * static_cast<double>(i)), kUnCode) << i;
    ASSERT_NEAR(k4.Ux(2, recu[2 * i + 1] / 16), -3.5, kUnCode) << i;
  }
  // The fast start: the unit recorded the sweep and sent it on "D".
  EXPECT_EQ(unite->commandes().back(), "F");
  EXPECT_FALSE(unite->acquisitionEnCours());
}

TEST_F(K4AcquisitionTest, TheGeneratorValueOfEachFrameIsDropped) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0});
  k4.emissionUtilisateur[1] = true;
  k4.setDurees(0.1, 101, false);
  unite->setSignal(0, [](double t) { return 20.0 * t; });
  k4.prepareTousPRX(true);
  ASSERT_EQ(k4.ccV_VoiesAAcq.mid(0, 4), "V080");
  k4.declencheAcq();
  const auto recu = Acquiert(k4);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), k4.nbPts0X + 1);
  for (std::size_t i = 0; i < recu.size(); ++i) {
    ASSERT_NEAR(k4.Ux(0, recu[i] / 16), 20.0 * k4.dt0X * static_cast<double>(i), kUnCode) << i;
  }
}

TEST_F(K4AcquisitionTest, AValueThatComesLateContinuesItsFrameAtTheNextCall) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0, 1});
  k4.setDurees(0.1, 101, false);
  ASSERT_EQ(k4.dt0X, 0.002);
  auto rampe = [](double t) { return -5.0 + 100.0 * t; };
  unite->setSignal(0, rampe);
  unite->setSignal(1, [](double) { return 7.0; });
  // Ten frames and the first value of the eleventh, then the unit stalls.
  unite->setLimiteOctetsEchantillons(10 * 4 + 2);
  k4.prepareTousPRX(true);
  k4.declencheAcq();

  TFifoQL7 fifo{};
  int n = 0;
  for (int appel = 0; appel < 3 && n == 0; ++appel) n = k4.LireFifo(&fifo);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(k4.nbValLues, 20);
  EXPECT_EQ(k4.idxValfront, 20);
  EXPECT_TRUE(k4.acqPeriodiqueEnCours);

  unite->setLimiteOctetsEchantillons(-1);
  const auto recu = Acquiert(k4);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), k4.NBValTrame);
  for (std::size_t i = 0; i < recu.size() / 2; ++i) {
    ASSERT_NEAR(k4.Ux(0, recu[2 * i] / 16), rampe(k4.dt0X * static_cast<double>(i)), kUnCode)
        << i;
    ASSERT_NEAR(k4.Ux(1, recu[2 * i + 1] / 16), 7.0, kUnCode) << i;
  }
}

// ---- Threshold trigger ------------------------------------------------------------------------

// A sweep whose input 0 gives, frame after frame (1 ms each), the codes of a function.
struct CasDeclenchement {
  const char* nom;
  std::function<int(std::int64_t trame)> code;
  int premiereTrame;   // absolute frame of the first value handed over
  double fractionDt;   // dtPretrig / dt0X
  double seuilEnCodes = 0;  // the level set above the code kSeuil, in codes
};

void PrintTo(const CasDeclenchement& cas, std::ostream* os) { *os << cas.nom; }

constexpr int kSeuil = 2458;
constexpr int kFront = 400;  // the frame at which the unit triggers (rising edge)

class K4SeuilAcquisitionTest : public K4AcquisitionTest,
                    public ::testing::WithParamInterface<CasDeclenchement> {};

TEST_P(K4SeuilAcquisitionTest, PretriggerIsMovedToTheCrossingAndItsInstantMeasured) {
  const CasDeclenchement& cas = GetParam();
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0});
  k4.setDurees(1.0, 1001, false);
  k4.setVoieSynchro(0, false);
  k4.setModeDeclenchement(1, false);
  k4.setSensDeclSeuil(0, false);
  k4.setSeuilDecl(static_cast<float>(VoltsDuCode(kSeuil) + cas.seuilEnCodes * (50.0 / 4096.0)));
  k4.setPretrig(1, false);
  ASSERT_EQ(k4.VNESeuilDecl, kSeuil);
  ASSERT_EQ(k4.pretrigCache, 4);
  ASSERT_EQ(k4.dt0X, 0.001);
  ASSERT_EQ(k4.nbPtsPretrig, 250);
  unite->setSignal(0, [code = cas.code](double t) {
    return VoltsDuCode(code(static_cast<std::int64_t>(std::llround(t * 1000))));
  });
  k4.prepareTousPRX(true);
  k4.declencheAcq();

  // Before the crossing the unit sends nothing: the run stays awaiting the notice.
  TFifoQL7 fifo{};
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
  EXPECT_TRUE(k4.attenteDeclenchement);
  EXPECT_TRUE(k4.acqPeriodiqueEnCours);

  std::vector<int> tailles;
  const auto recu = Acquiert(k4, &tailles);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), k4.NBValTrame);
  ASSERT_FALSE(tailles.empty());
  // The pretrigger block first: the 255 frames read, less those moved out.
  EXPECT_EQ(tailles.front(), 255 - (cas.premiereTrame - (kFront - 254)));
  for (std::size_t i = 0; i < recu.size(); ++i) {
    ASSERT_EQ(recu[i] / 16, cas.code(cas.premiereTrame + static_cast<std::int64_t>(i))) << i;
  }
  EXPECT_NEAR(k4.dtPretrig, cas.fractionDt * k4.dt0X, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, K4SeuilAcquisitionTest,
    ::testing::Values(
        // A clean rising edge: the frame before it becomes the last pretrigger frame; the
        // threshold lies halfway between the codes around it.
        CasDeclenchement{"FrontMontant",
                         [](std::int64_t t) { return t < kFront ? kSeuil - 100 : kSeuil + 100; },
                         kFront - 1 - 250, 0.5},
        // The unit's trigger frame sits exactly on the threshold after a frame below it: reaching
        // the level is the crossing, as the unit saw it, and the frame before it becomes the last
        // pretrigger frame; the threshold is reached a whole interval after it.
        CasDeclenchement{"SeuilAtteintExactement",
                         [](std::int64_t t) {
                           return t < kFront - 1 ? kSeuil + 50 : t == kFront - 1 ? kSeuil - 50
                                                                                 : kSeuil;
                         },
                         kFront - 1 - 250, 1.0},
        // A slow signal a few codes under the threshold that then stays on it: the same.
        CasDeclenchement{"SeuilAtteintSansLeDepasser",
                         [](std::int64_t t) { return t < kFront ? kSeuil - 5 : kSeuil; },
                         kFront - 1 - 250, 1.0},
        // Codes that alternate under the threshold before it is reached: the same again.
        CasDeclenchement{"SeuilAtteintApresDesCodesAlternes",
                         [](std::int64_t t) {
                           return t < kFront ? kSeuil - 100 + static_cast<int>(t % 2) : kSeuil;
                         },
                         kFront - 1 - 250, 1.0},
        // A level a third of a code above kSeuil: the unit triggers on reaching the code, but
        // no frame reaches the level itself. No crossing is found, the data stay where they
        // are, and the delay measured between the two frames at the pretrigger position (codes
        // 100 and 99 under the level's) would be 100 samples: it is held to one.
        CasDeclenchement{"NiveauEntreDeuxCodesJamaisAtteint",
                         [](std::int64_t t) {
                           return t < kFront ? kSeuil - 100 + static_cast<int>(t % 2) : kSeuil;
                         },
                         kFront - 254, 1.0, 0.3}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4AcquisitionTest, SineTriggeredOnARisingThresholdStartsAtTheCrossing) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0, 1});
  k4.setDurees(1.0, 1001, false);
  k4.setVoieSynchro(1, false);
  k4.setModeDeclenchement(1, false);
  k4.setSensDeclSeuil(0, false);
  k4.setSeuilDecl(1.0f);
  k4.setPretrig(2, false);
  ASSERT_EQ(k4.voieSynchroVA, 1);
  const double dt = k4.dt0X;
  auto sinus = [](double t) { return 5.0 * std::sin(2 * std::numbers::pi * 5 * t); };
  unite->setSignal(1, sinus);
  unite->setSignal(0, [](double t) { return -24.0 + 40.0 * t; });
  k4.prepareTousPRX(true);
  k4.declencheAcq();
  const auto recu = Acquiert(k4);
  ASSERT_EQ(static_cast<std::int64_t>(recu.size()), k4.NBValTrame);

  const int p = k4.nbPtsPretrig;
  const double avant = k4.Ux(1, recu[2 * p + 1] / 16);
  const double apres = k4.Ux(1, recu[2 * p + 3] / 16);
  EXPECT_LT(avant, 1.0);
  EXPECT_GE(apres, 1.0);
  EXPECT_FLOAT_EQ(k4.uPre, static_cast<float>(avant));
  EXPECT_FLOAT_EQ(k4.uPost, static_cast<float>(apres));
  EXPECT_NEAR(k4.dtPretrig, (k4.USeuilDecl - avant) / (apres - avant) * dt, 1e-9);
  EXPECT_GE(k4.dtPretrig, 0.0);
  EXPECT_LE(k4.dtPretrig, dt);
  // The values follow the sine from the frame before the crossing back, on both inputs.
  // The first frame handed over, found from the steep ramp of input 0 (0.3 ms per code).
  const auto premiere = std::llround((k4.Ux(0, recu[0] / 16) + 24.0) / 40.0 / dt);
  for (std::size_t i = 0; i < recu.size() / 2; ++i) {
    const double t = dt * static_cast<double>(premiere + static_cast<std::int64_t>(i));
    ASSERT_NEAR(k4.Ux(0, recu[2 * i] / 16), -24.0 + 40.0 * t, kUnCode) << i;
    ASSERT_NEAR(k4.Ux(1, recu[2 * i + 1] / 16), sinus(t), kUnCode) << i;
  }
}

// ---- Stopping ---------------------------------------------------------------------------------

TEST_F(K4AcquisitionTest, StopWhileAwaitingTheNoticeEndsTheCallAndTheUnitsRun) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  k4.setVoieSynchro(0, false);
  k4.setModeDeclenchement(1, false);
  k4.setSeuilDecl(1.0f);  // the 0 V signal never reaches it
  k4.prepareTousPRX(true);
  k4.declencheAcq();
  ASSERT_TRUE(unite->acquisitionEnCours());

  temps.clock.after(50, [&k4] { k4.arreteAcq(); });
  TFifoQL7 fifo{};
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_FALSE(unite->acquisitionEnCours());
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
}

TEST_F(K4AcquisitionTest, RunEndedByTheCallerIsStillStoppedOnTheUnit) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0});
  k4.setDurees(0.1, 101, false);
  k4.setModeDeclenchement(1, false);
  k4.setSeuilDecl(1.0f);
  k4.prepareTousPRX(true);
  k4.declencheAcq();
  ASSERT_TRUE(unite->acquisitionEnCours());
  k4.acqPeriodiqueEnCours = false;  // the loop ended the run itself
  k4.arreteAcq();
  EXPECT_FALSE(unite->acquisitionEnCours());
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  // The unit takes commands again.
  EXPECT_EQ(k4::liaisonK4().Send_K4(QStringLiteral("I")), "TORVA K4");
}

TEST_F(K4AcquisitionTest, StartWithoutEchoLeavesTheRunUnmarked) {
  TTORVAK4& k4 = Cree(0);
  k4.prepareTousPRX(true);
  unite->setMuette(true);
  k4.declencheAcq();
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  TFifoQL7 fifo{};
  EXPECT_EQ(k4.LireFifo(&fifo), 0);
}

TEST_F(K4AcquisitionTest, NoStartWhileNotReadyOrAlreadyRunning) {
  TTORVAK4& k4 = Cree(0);
  k4.prepareTousPRX(true);
  k4.CentralePretePourAcq = false;
  const std::size_t avant = unite->commandes().size();
  k4.declencheTout();
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_EQ(unite->commandes().size(), avant);

  // A new start stops the run still marked first (ESC), then starts again.
  k4.CentralePretePourAcq = true;
  k4.declencheAcq();
  ASSERT_TRUE(k4.AcqEmiK4EnCours);
  k4.declencheAcq();
  EXPECT_TRUE(k4.AcqEmiK4EnCours);
  EXPECT_TRUE(unite->acquisitionEnCours());
  const auto& c = unite->commandes();
  ASSERT_GE(c.size(), avant + 2);
  EXPECT_EQ(c[c.size() - 1], "G");
  EXPECT_EQ(c[c.size() - 2], "G");
}

// ---- Direct reading and FIFO size -------------------------------------------------------------

TEST_F(K4AcquisitionTest, DirectReadingAsksEachActiveInputInOrder) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0, 2});
  unite->setSignal(0, [](double) { return 3.0; });
  unite->setSignal(2, [](double) { return -7.25; });
  const std::size_t avant = unite->commandes().size();
  k4.MesureDirecte();
  const auto& c = unite->commandes();
  ASSERT_EQ(c.size(), avant + 2);
  EXPECT_EQ(c[avant], "A0");
  EXPECT_EQ(c[avant + 1], "A4");
  EXPECT_EQ(k4.VoiesX[0].mesDir, unite->codeEntree(0, 3.0));
  EXPECT_EQ(k4.VoiesX[2].mesDir, unite->codeEntree(2, -7.25));
  EXPECT_NEAR(k4.VoiesX[0].mesDirR, 3.0, kUnCode);
  EXPECT_NEAR(k4.VoiesX[2].mesDirR, -7.25, kUnCode);
}

TEST_F(K4AcquisitionTest, FailedDirectReadingKeepsThePreviousReadings) {
  TTORVAK4& k4 = Cree(0);
  Actives(k4, {0, 1});
  k4.VoiesX[0].mesDir = 1234;
  k4.VoiesX[0].mesDirR = 1.5f;
  k4.VoiesX[1].mesDir = 4321;
  unite->setMuette(true);
  k4.MesureDirecte();
  EXPECT_EQ(k4.VoiesX[0].mesDir, 1234);
  EXPECT_EQ(k4.VoiesX[0].mesDirR, 1.5f);
  EXPECT_EQ(k4.VoiesX[1].mesDir, 4321);
}

TEST_F(K4AcquisitionTest, TransferSizeIsOnlyRecorded) {
  TTORVAK4& k4 = Cree(0);
  const std::size_t avant = unite->commandes().size();
  EXPECT_EQ(k4.TailleTransfertFifo(512), 512);
  EXPECT_EQ(k4.TailleFifo, 512);
  EXPECT_EQ(k4.NbPtsFifo, 256);
  EXPECT_EQ(unite->commandes().size(), avant);
}

}  // namespace
