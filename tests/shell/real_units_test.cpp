// Detection over the drivers of this build: the QL7 driver with the simulator library, the K4
// driver over the D2XX library with a simulated K4 plugged into the library's registry, the
// Telmar driver over libtelmar.so (installed whenever the library is beside the program) with a
// simulated Telmar board, and the sound card over simulated microphones. The microphones are
// always configured by the test, so that the machine's own sound hardware changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <string>

#include "devices/k4/k4_link.h"
#include "devices/k4/simulated_k4.h"
#include "devices/telmar/telmar_driver.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"
#include "shell/message_window.h"
#include "shell/simulated_units_setup.h"
#include "shell/startup_log_window.h"
#include "shell/unit_detection.h"
#include "telmar/simulator/simulation_board.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

using shell_testing::DesQuePossible;

const QString kBin = testing_support::CheminConstruction("/bin");

class RealUnitsTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  platform::SharedLibrary d2xx;
  PelmoraxD2xxSetTimeSourceFn horloge = nullptr;
  platform::d2xx::SimulatedUnits* unites = nullptr;
  TFabriqueCentralesPilotes fabrique;
  TFicheMessageNonConnexion message;
  TFicheInfoDem journal;
  // No microphone unless a test plugs one: no sound-card entry.
  testing_support::MicrophonesSimulesGuard micros{{}};

  void SetUp() override {
    ASSERT_TRUE(d2xx.open(QDir(kBin).filePath(QStringLiteral("libftd2xx-k4.so"))));
    PelmoraxD2xxSimulatedUnitsFn registre = nullptr;
    ASSERT_TRUE(d2xx.bind(registre, platform::d2xx::kSimulatedUnitsEntry));
    ASSERT_TRUE(d2xx.bind(horloge, platform::d2xx::kSetTimeSourceEntry));
    unites = registre();
    horloge(&temps.clock);
    unites->setEnabled(true);
    Programme().FicheMessageNonConnexion = &message;
    Programme().FicheInfoDem = &journal;
  }
  void TearDown() override {
    if (unites != nullptr) {
      unites->unplugAll();
      unites->setEnabled(false);
    }
    if (horloge != nullptr) horloge(nullptr);
  }
  TDossiersPilotes Dossiers() const { return {kBin, QStringLiteral("/nonexistent/lib")}; }
};

TEST_F(RealUnitsTest, SimulatedQL7IsTakenWhenNoK4Answers) {
  TDetectionCentrales d(fabrique, Dossiers());
  d.DetectionDemarrage();
  // No maker's QL7 library in either folder; the K4's library and the Telmar library load but no
  // unit answers; no microphone, so no sound card.
  ASSERT_EQ(d.nbCentralesGerees(), 3);
  EXPECT_EQ(d.centralesIP[0].typecentrale, 2);
  EXPECT_FALSE(d.centralesIP[0].presente);
  EXPECT_EQ(d.centralesIP[0].Centrale1, nullptr);  // freed after the choice
  EXPECT_EQ(d.centralesIP[1].typecentrale, 3);
  EXPECT_TRUE(d.centralesIP[1].installee);
  EXPECT_FALSE(d.centralesIP[1].presente);
  EXPECT_EQ(d.centralesIP[1].cheminDLL, QDir(kBin).filePath(QStringLiteral("libtelmar.so")));
  EXPECT_EQ(d.centralesIP[2].typecentrale, 4);
  EXPECT_TRUE(d.centralesIP[2].presente);
  EXPECT_EQ(d.nbCentralesConnectees, 1);
  EXPECT_EQ(d.typeCentraleActive, 4);
  EXPECT_EQ(d.cheminDLLCentrale, QDir(kBin).filePath(QStringLiteral("libql7sim.so")));
  TCentrale* unite = d.CentraleChoisie();
  ASSERT_NE(unite, nullptr);
  EXPECT_EQ(unite->nomCentrale, QStringLiteral("SIMULATION QL7"));
  EXPECT_EQ(journal.Lignes().mid(1, 4),
            (QStringList{"3 centrales installées (pilotes présents) ", "1 : TORVA K4",
                         "2 : TORVA TELMAR", "3 : SIMULATION QL7"}));
}

TEST_F(RealUnitsTest, SimulatedK4AndQL7BothAnswerAndTheUserChoosesTheK4) {
  unites->plug(std::make_shared<k4::SimulatedK4>("K4000042"));
  TDetectionCentrales d(fabrique, Dossiers());
  DesQuePossible([&] {
    message.SBCentrales[1]->click();
    message.BOK->click();
  });
  d.DetectionDemarrage();
  // The Telmar library is installed too, without a board.
  ASSERT_EQ(d.nbCentralesGerees(), 3);
  EXPECT_EQ(d.nbCentralesConnectees, 2);
  EXPECT_EQ(d.typeCentraleActive, 2);
  EXPECT_EQ(d.centralesIP[0].numeroSerie, QStringLiteral("K4000042"));
  EXPECT_EQ(d.centralesIP[2].Centrale1, nullptr);  // the simulated QL7's object is freed
  ASSERT_NE(d.CentraleChoisie(), nullptr);
  EXPECT_TRUE(d.CentraleChoisie()->CentralePresente);
  EXPECT_EQ(d.CentraleChoisie()->nomCentrale, QStringLiteral("TORVA K4"));
}


TEST_F(RealUnitsTest, SimulatedTelmarBoardIsFoundThroughItsLibraryAndReadsItsSignal) {
  setenv("PELMORAX_SIMULATED_UNITS", "1", 1);
  const auto simulees =
      BrancheUnitesSimulees(QDir(kBin).filePath(QStringLiteral("libftd2xx-k4.so")));
  unsetenv("PELMORAX_SIMULATED_UNITS");
  ASSERT_NE(simulees, nullptr);
  TDetectionCentrales d(fabrique, Dossiers());
  bool montre = false;
  DesQuePossible([&] {
    montre = message.isVisible();
    message.SBCentrales[2]->click();  // TORVA TELMAR
    message.BOK->click();
  });
  d.DetectionDemarrage();
  ASSERT_TRUE(montre);
  ASSERT_EQ(d.nbCentralesGerees(), 3);
  EXPECT_EQ(d.nbCentralesConnectees, 3);  // the K4, the Telmar board, the simulated QL7
  EXPECT_EQ(d.typeCentraleActive, 3);
  EXPECT_EQ(d.centralesIP[1].numeroSerie, QStringLiteral("TM000001"));
  auto* telmar = dynamic_cast<TTORVATELMAR*>(d.CentraleChoisie());
  ASSERT_NE(telmar, nullptr);
  EXPECT_TRUE(telmar->CompteeConnectee());
  ASSERT_TRUE(telmar->calibrageFait);

  // One frame of the board's signal, read back in volts.
  telmar->setDurees(0.1, 1000, false);
  telmar->prepareInterfacePourAcq(false);
  telmar->TailleTransfertFifo(telmar->NbPtsFifo);
  telmar->declencheAcq();
  TFifoQL7 fifo{};
  std::vector<double> volts;
  for (int i = 0; i < 50 && volts.size() < static_cast<std::size_t>(telmar->nbPts0X); ++i) {
    const int n = telmar->LireFifo(&fifo);
    ASSERT_GE(n, 0);
    for (int k = 0; k < n; ++k) {
      volts.push_back(telmar->Ux(0, fifo[static_cast<std::size_t>(k)] >> 4));
    }
  }
  telmar->arreteAcq();
  ASSERT_EQ(volts.size(), static_cast<std::size_t>(telmar->nbPts0X));
  // The board's sine at the times of the samples, within one code of the input's range.
  const double unCode = 2.0 * telmar->VoiesX[0].calibreR / 4096.0;
  ASSERT_GT(unCode, 0.0);
  for (std::size_t p = 0; p < volts.size(); p += 23) {
    const double attendu = telmar::simulator::TensionDeSimulation(0, static_cast<double>(p) * telmar->dt0X);
    EXPECT_NEAR(volts[p], attendu, unCode) << p;
  }
}

TEST_F(RealUnitsTest, TheSoundCardIsListedBesideTheUnits) {
  testing_support::MicrophonesSimulesGuard micro(testing_support::MicrophonesScriptes(1));
  TDetectionCentrales d(fabrique, Dossiers());
  bool montre = false;
  DesQuePossible([&] {
    montre = message.isVisible();
    message.SBCentrales[3]->click();  // SIMULATION QL7
    message.BOK->click();
  });
  d.DetectionDemarrage();
  // The simulated QL7 and the sound card answer: the user is asked.
  EXPECT_TRUE(montre);
  ASSERT_EQ(d.nbCentralesGerees(), 4);
  EXPECT_EQ(d.nbCentralesConnectees, 2);
  EXPECT_EQ(d.centralesIP[3].typecentrale, 5);
  EXPECT_TRUE(d.centralesIP[3].presente);
  EXPECT_EQ(d.centralesIP[3].numeroSerie, QStringLiteral("PmAUDIO"));
  EXPECT_EQ(d.centralesIP[3].Centrale1, nullptr);  // not chosen: freed
  EXPECT_EQ(d.typeCentraleActive, 4);
  EXPECT_EQ(journal.Lignes().value(5), QStringLiteral("4 : AUDIO"));
}

}  // namespace

namespace {

TEST(SimulatedUnitsSetupTest, PlugsTheSimulatedUnitsOnlyWhenSimulationIsOn) {
  const QString chemin = QDir(kBin).filePath(QStringLiteral("libftd2xx-k4.so"));
  platform::SharedLibrary d2xx;
  ASSERT_TRUE(d2xx.open(chemin));
  PelmoraxD2xxSimulatedUnitsFn registre = nullptr;
  ASSERT_TRUE(d2xx.bind(registre, platform::d2xx::kSimulatedUnitsEntry));
  unsetenv("PELMORAX_SIMULATED_UNITS");
  EXPECT_EQ(BrancheUnitesSimulees(chemin), nullptr);
  EXPECT_TRUE(registre()->plugged().empty());
  setenv("PELMORAX_SIMULATED_UNITS", "1", 1);
  {
    const auto unites = BrancheUnitesSimulees(chemin);
    ASSERT_NE(unites, nullptr);
    // The K4 listed first: the Telmar library finds its board behind another device.
    ASSERT_EQ(registre()->plugged().size(), 2u);
    EXPECT_EQ(registre()->plugged()[0]->description(), std::string(k4::kDescriptionK4));
    EXPECT_EQ(registre()->plugged()[1]->description(), std::string("Torva Telmar"));
    EXPECT_EQ(registre()->plugged()[1]->serialNumber(), std::string("TM000001"));
    // The registry asked for again: the board is not plugged a second time.
    EXPECT_EQ(registre()->plugged().size(), 2u);
    unsetenv("PELMORAX_SIMULATED_UNITS");
  }
  EXPECT_TRUE(registre()->plugged().empty());
  registre()->setEnabled(false);
}

}  // namespace

namespace {

// The simulated QL7 runs on demand for any value of PELMORAX_QL7SIM_TIME but "realtime", as the
// simulator library reads it; unset, the program runs it on the wall clock.
TEST(SimulatedUnitsSetupTest, TheSimulatedQL7RunsOnDemandUnlessTheTimeIsRealOrUnset) {
  const char* avant = std::getenv("PELMORAX_QL7SIM_TIME");
  const std::string garde = avant != nullptr ? avant : "";
  struct Cas {
    const char* valeur;
    bool aLaDemande;
  };
  for (const Cas c : {Cas{nullptr, false}, Cas{"realtime", false}, Cas{"ondemand", true}, Cas{"", true}}) {
    if (c.valeur == nullptr) {
      unsetenv("PELMORAX_QL7SIM_TIME");
    } else {
      setenv("PELMORAX_QL7SIM_TIME", c.valeur, 1);
    }
    EXPECT_EQ(QL7SimuleALaDemande(), c.aLaDemande) << (c.valeur != nullptr ? c.valeur : "(unset)");
  }
  if (avant != nullptr) {
    setenv("PELMORAX_QL7SIM_TIME", garde.c_str(), 1);
  } else {
    unsetenv("PELMORAX_QL7SIM_TIME");
  }
}

}  // namespace
