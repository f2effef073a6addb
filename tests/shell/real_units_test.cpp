// Detection over the drivers of this build: the QL7 driver with the simulator library, the K4
// driver over the D2XX library with a simulated K4 plugged into the library's registry.
#include <gtest/gtest.h>

#include <QDir>

#include "devices/k4/k4_link.h"
#include "devices/k4/simulated_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"
#include "shell/message_window.h"
#include "shell/simulated_units_setup.h"
#include "shell/startup_log_window.h"
#include "shell/unit_detection.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

using shell_testing::DesQuePossible;

const QString kBin = QStringLiteral(PELMORAX_BINARY_DIR "/bin");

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
  // No maker's QL7 library in either folder; the K4's library loads but no unit answers.
  ASSERT_EQ(d.nbCentralesGerees(), 2);
  EXPECT_EQ(d.centralesIP[0].typecentrale, 2);
  EXPECT_FALSE(d.centralesIP[0].presente);
  EXPECT_EQ(d.centralesIP[0].Centrale1, nullptr);  // freed after the choice
  EXPECT_EQ(d.centralesIP[1].typecentrale, 4);
  EXPECT_TRUE(d.centralesIP[1].presente);
  EXPECT_EQ(d.typeCentraleActive, 4);
  EXPECT_EQ(d.cheminDLLCentrale, QDir(kBin).filePath(QStringLiteral("libql7sim.so")));
  TCentrale* unite = d.CentraleChoisie();
  ASSERT_NE(unite, nullptr);
  EXPECT_EQ(unite->nomCentrale, QStringLiteral("SIMULATION QL7"));
  EXPECT_EQ(journal.Lignes().mid(1, 3),
            (QStringList{"2 centrales installées (pilotes présents) ", "1 : TORVA K4",
                         "2 : SIMULATION QL7"}));
}

TEST_F(RealUnitsTest, SimulatedK4AndQL7BothAnswerAndTheUserChoosesTheK4) {
  unites->plug(std::make_shared<k4::SimulatedK4>("K4000042"));
  TDetectionCentrales d(fabrique, Dossiers());
  DesQuePossible([&] {
    message.SBCentrales[1]->click();
    message.BOK->click();
  });
  d.DetectionDemarrage();
  ASSERT_EQ(d.nbCentralesGerees(), 2);
  EXPECT_EQ(d.nbCentralesConnectees, 2);
  EXPECT_EQ(d.typeCentraleActive, 2);
  EXPECT_EQ(d.centralesIP[0].numeroSerie, QStringLiteral("K4000042"));
  EXPECT_EQ(d.centralesIP[1].Centrale1, nullptr);  // the simulated QL7's object is freed
  ASSERT_NE(d.CentraleChoisie(), nullptr);
  EXPECT_TRUE(d.CentraleChoisie()->CentralePresente);
  EXPECT_EQ(d.CentraleChoisie()->nomCentrale, QStringLiteral("TORVA K4"));
}

}  // namespace

namespace {

TEST(SimulatedUnitsSetupTest, PlugsASimulatedK4OnlyWhenSimulationIsOn) {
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
    ASSERT_EQ(registre()->plugged().size(), 1u);
    EXPECT_EQ(registre()->plugged()[0]->description(), std::string(k4::kDescriptionK4));
  }
  EXPECT_TRUE(registre()->plugged().empty());
  unsetenv("PELMORAX_SIMULATED_UNITS");
  registre()->setEnabled(false);
}

}  // namespace
