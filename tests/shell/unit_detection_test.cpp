// Detection of the installed units and the choice rules, over units whose presence the tests
// set, with the real message and start-up log windows.
#include "shell/unit_detection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/message_window.h"
#include "shell/startup_log_window.h"
#include "shell/title_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

using shell_testing::DesQuePossible;
using shell_testing::FabriqueFactice;

// Each test declares which unit types exist, builds a TDetectionCentrales over the fake factory,
// runs it, then checks the entries, the live unit objects and the windows. The guards are declared
// before the windows, so they are built first and destroyed last, after the windows and the
// factory are gone.
class UnitDetectionTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  QTemporaryDir premier;
  QTemporaryDir second;
  FabriqueFactice fabrique;
  TFicheMessageNonConnexion message;
  TFicheInfoDem journal;
  TFicheOscillo_QL7_Titre titre;

  // The detection reaches the windows through the global program object, so they must be published
  // there before a test runs it. The pointers refer to members of the fixture and are valid only
  // as long as it lives.
  void SetUp() override {
    Programme().FicheMessageNonConnexion = &message;
    Programme().FicheInfoDem = &journal;
    Programme().FicheOscillo_QL7_Titre = &titre;
  }
  // The order matters: the first folder is where a library is normally expected, the second is the
  // fallback.
  TDossiersPilotes Dossiers() const { return {premier.path(), second.path()}; }
  // Opening for writing creates an empty file, which is enough for the detection to go on to the
  // Telmar unit. A failed ASSERT leaves only this helper, not the calling test.
  void PoseD2XX() {
    QFile f(QDir(premier.path()).filePath(QStringLiteral("libftd2xx-k4.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Counts the creation requests, including those whose object has since been freed, so it tells
  // how many times a type was tried, unlike vivantes, which holds what remains.
  int Creations(int type) const {
    int n = 0;
    for (const auto& [t, chemin] : fabrique.creations) n += t == type;
    return n;
  }
};

TEST_F(UnitDetectionTest, OnlyOneEntryIsTakenEvenWhenItsUnitIsUnplugged) {
  // Installed but not answering: with a single entry there is nothing to choose between, so
  // presence does not matter.
  fabrique.Declare(1, false);
  TDetectionCentrales d(fabrique, Dossiers());
  d.DetectionDemarrage();
  ASSERT_EQ(d.nbCentralesGerees(), 1);
  EXPECT_EQ(d.typeCentraleActive, 1);
  EXPECT_EQ(d.idxCentraleSelectionnee, 0);
  EXPECT_EQ(d.cheminDLLCentrale, QDir(premier.path()).filePath(QStringLiteral("libql7.so")));
  EXPECT_FALSE(d.renonce);
  ASSERT_NE(d.CentraleChoisie(), nullptr);
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
  EXPECT_FALSE(message.isVisible());
}

TEST_F(UnitDetectionTest, DriversNotInstalledAreFreedAndTheSecondPathIsTried) {
  // The third argument ties the type to the library of the second folder, so the attempt with the
  // first folder fails and a second creation follows.
  fabrique.Declare(4, true, QDir(second.path()).filePath(QStringLiteral("libql7sim.so")));
  TDetectionCentrales d(fabrique, Dossiers());
  d.DetectionDemarrage();
  // Types 1 and 2 load from neither path: both tried twice, and nothing is left of them.
  EXPECT_EQ(Creations(1), 2);
  EXPECT_EQ(Creations(2), 2);
  EXPECT_EQ(Creations(4), 2);
  ASSERT_EQ(d.nbCentralesGerees(), 1);
  EXPECT_EQ(d.centralesIP[0].typecentrale, 4);
  EXPECT_EQ(d.centralesIP[0].cheminDLL, QDir(second.path()).filePath(QStringLiteral("libql7sim.so")));
  // cheminsDLLCentrales is indexed by unit type (4), while centralesIP is indexed by the rank of
  // the entry (0).
  EXPECT_EQ(d.cheminsDLLCentrales[4], d.centralesIP[0].cheminDLL);
  EXPECT_EQ(d.centralesIP[0].nom, QStringLiteral("SIMULATION QL7"));
  EXPECT_EQ(d.centralesIP[0].nomPetit, QStringLiteral("Simulation QL7"));
  EXPECT_EQ(d.centralesIP[0].numeroSerie.size(), 30);
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
}

TEST_F(UnitDetectionTest, ExactlyOneAnsweringUnitIsTakenWithoutAQuestion) {
  fabrique.Declare(2, false);
  fabrique.Declare(4, true);
  TDetectionCentrales d(fabrique, Dossiers());
  d.DetectionDemarrage();
  ASSERT_EQ(d.nbCentralesGerees(), 2);
  EXPECT_EQ(d.typeCentraleActive, 4);
  // Entries follow the order of detection: type 2 has index 0 and type 4 has index 1.
  EXPECT_EQ(d.idxCentraleSelectionnee, 1);
  EXPECT_EQ(d.nbCentralesConnectees, 1);
  // The K4's object is freed: one unit object after the choice.
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
  EXPECT_EQ(fabrique.Vivante(2), nullptr);
  EXPECT_EQ(d.CentraleChoisie(), fabrique.Vivante(4));
  // The log lists both units because it counts installed drivers, not units that answer; its
  // numbers start at 1.
  EXPECT_EQ(journal.Lignes(),
            (QStringList{"I. Détection des centrales installées...",
                         "2 centrales installées (pilotes présents) ", "1 : TORVA K4",
                         "2 : SIMULATION QL7", ""}));
}

TEST_F(UnitDetectionTest, TwoAnsweringUnitsAreChosenInTheMessageWindow) {
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  TDetectionCentrales d(fabrique, Dossiers());
  bool montre = false;
  // The answer has to be queued before DetectionDemarrage, which does not return until the choice
  // window has been answered.
  DesQuePossible([&] {
    montre = message.isVisible() && message.optionEnCours == mncChoixCentrale;
    // The buttons are indexed by type minus one, so button 1 selects type 2, the K4.
    message.SBCentrales[1]->click();
    message.BOK->click();
  });
  d.DetectionDemarrage();
  EXPECT_TRUE(montre);
  EXPECT_EQ(d.typeCentraleActive, 2);
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
  EXPECT_NE(fabrique.Vivante(2), nullptr);
}

TEST_F(UnitDetectionTest, ClosingTheChoiceWithoutAnswerPollsAgain) {
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  TDetectionCentrales d(fabrique, Dossiers());
  int fois = 0;
  DesQuePossible([&] {
    ++fois;
    // Both unit objects must still be alive while the question is open, otherwise Vivante(2) would
    // be null here. With the K4 gone, the new poll finds one answering unit and takes type 4
    // without asking, hence a single call of this callback.
    fabrique.Vivante(2)->CentralePresente = false;  // unplugged meanwhile
    message.reject();
  });
  d.DetectionDemarrage();
  EXPECT_EQ(fois, 1);
  EXPECT_EQ(d.typeCentraleActive, 4);
  EXPECT_EQ(d.centralesIP[0].Centrale1, nullptr);  // the K4 entry keeps no object
  EXPECT_EQ(fabrique.vivantes.size(), 1u);
  EXPECT_GE(fabrique.Vivante(4)->sondages, 3);  // detection, then two polls
}

TEST_F(UnitDetectionTest, ChoosingATypeWithoutEntryAsksAgain) {
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  TDetectionCentrales d(fabrique, Dossiers());
  int fois = 0;
  // A std::function rather than a plain lambda, because the body queues itself again. It is
  // captured by reference and must outlive the detection.
  std::function<void()> repond = [&] {
    ++fois;
    if (fois == 1) {
      message.SBCentrales[2]->click();  // the Telmar unit: no entry
    } else {
      message.SBCentrales[3]->click();
    }
    message.BOK->click();
    // Queued after the first OK so that it answers the window when it opens again. The second
    // answer names a type with an entry, so nothing more is queued.
    if (fois == 1) DesQuePossible(repond);
  };
  DesQuePossible(repond);
  d.DetectionDemarrage();
  EXPECT_EQ(fois, 2);
  EXPECT_EQ(d.typeCentraleActive, 4);
}

TEST_F(UnitDetectionTest, AbandoningTheChoiceLeavesNoUnit) {
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  TDetectionCentrales d(fabrique, Dossiers());
  // Set to something other than 1, so that the check below proves that abandoning resets the type.
  d.typeCentraleActive = 4;
  DesQuePossible([&] { message.BAbandonner->click(); });
  d.DetectionDemarrage();
  EXPECT_TRUE(d.renonce);
  EXPECT_EQ(d.typeCentraleActive, 1);
  EXPECT_TRUE(d.cheminDLLCentrale.isEmpty());
  EXPECT_EQ(d.CentraleChoisie(), nullptr);
  EXPECT_TRUE(fabrique.vivantes.empty());
}

TEST_F(UnitDetectionTest, NoUnitInstalledShowsKind501AndLeavesNoUnit) {
  // Nothing is declared, so no type yields an entry and the detection ends in the message instead
  // of a choice.
  TDetectionCentrales d(fabrique, Dossiers());
  bool montre = false;
  DesQuePossible([&] {
    montre = message.optionEnCours == mncAucuneCentrale && message.isVisible();
    message.BOK->click();
  });
  d.DetectionDemarrage();
  EXPECT_TRUE(montre);
  EXPECT_TRUE(d.aucuneCentrale);
  EXPECT_EQ(d.typeCentraleActive, 1);
  EXPECT_EQ(d.CentraleChoisie(), nullptr);
  EXPECT_TRUE(fabrique.vivantes.empty());
  EXPECT_EQ(journal.Lignes(), (QStringList{"I. Détection des centrales installées...",
                                           "Aucune centrale installée. "}));
  EXPECT_TRUE(titre.isVisible());  // shown again
}

TEST_F(UnitDetectionTest, TelmarNeedsTheD2XXLibrary) {
  // The unit is declared present, so only the missing library file can keep it out.
  fabrique.Declare(3, true);
  {
    TDetectionCentrales d(fabrique, Dossiers());
    d.detectionCentrales(0);
    // The library is looked for before the factory is called: no object is even attempted, yet the
    // progress text is still shown.
    EXPECT_EQ(Creations(3), 0);
    EXPECT_EQ(d.nbCentralesGerees(), 0);
    EXPECT_TRUE(titre.LPreparations->text() == QStringLiteral("Détection TORVA TELMAR..."));
  }
  PoseD2XX();
  TDetectionCentrales d(fabrique, Dossiers());
  d.detectionCentrales(0);
  ASSERT_EQ(d.nbCentralesGerees(), 1);
  EXPECT_EQ(d.centralesIP[0].cheminDLL, QDir(premier.path()).filePath(QStringLiteral("libtelmar.so")));
  EXPECT_TRUE(d.centralesIP[0].presente);
  EXPECT_EQ(d.nbCentralesConnectees, 1);
  EXPECT_EQ(fabrique.Vivante(3)->calibrations, 1);
}

TEST_F(UnitDetectionTest, TelmarUnitOfAnotherIdentityIsInstalledButNotPresent) {
  PoseD2XX();
  fabrique.Declare(3, true);
  // The board still answers, but an identity that is not accepted leaves the entry installed and
  // not present.
  fabrique.declarees[3].identiteTelmar = QStringLiteral("TELMAR-X");
  TDetectionCentrales d(fabrique, Dossiers());
  d.detectionCentrales(0);
  ASSERT_EQ(d.nbCentralesGerees(), 1);
  EXPECT_TRUE(d.centralesIP[0].installee);
  EXPECT_FALSE(d.centralesIP[0].presente);
  EXPECT_EQ(d.nbCentralesConnectees, 0);
}

TEST_F(UnitDetectionTest, TelmarUnitOfAnotherIdentityDoesNotCountInTheChoice) {
  PoseD2XX();
  fabrique.Declare(1, true);
  fabrique.Declare(3, true);
  fabrique.declarees[3].identiteTelmar = QStringLiteral("TELMAR-B");
  TDetectionCentrales d(fabrique, Dossiers());
  d.DetectionDemarrage();
  // Its board answers, but only the QL7 counts: the QL7 is taken without a question.
  ASSERT_EQ(d.nbCentralesGerees(), 2);
  EXPECT_EQ(d.nbCentralesConnectees, 1);
  EXPECT_FALSE(d.centralesIP[1].presente);
  EXPECT_EQ(d.typeCentraleActive, 1);
  EXPECT_FALSE(message.isVisible());
}

TEST_F(UnitDetectionTest, TheSoundCardIsDetectedAtStartUpAfterTheOtherUnits) {
  fabrique.Declare(4, false);
  fabrique.Declare(5, true);
  TDetectionCentrales d(fabrique, Dossiers());
  bool montre = false;
  // This callback must run for montre to become true, which proves that the question was asked.
  DesQuePossible([&] {
    montre = message.isVisible() && message.optionEnCours == mncChoixCentrale;
    message.SBCentrales[4]->click();
    message.BOK->click();
  });
  d.DetectionDemarrage();
  ASSERT_EQ(d.nbCentralesGerees(), 2);
  EXPECT_EQ(d.centralesIP[1].typecentrale, 5);
  EXPECT_EQ(d.centralesIP[1].nom, QStringLiteral("AUDIO"));
  // The sound card has no driver library, so its path stays empty.
  EXPECT_TRUE(d.centralesIP[1].cheminDLL.isEmpty());
  EXPECT_EQ(d.centralesIP[1].numeroSerie, QStringLiteral("PmAUDIO"));
  EXPECT_TRUE(d.CentraleAUDIODispo);
  // The sound card is the only unit that answers: it is not taken without a question.
  EXPECT_EQ(d.nbCentralesConnectees, 1);
  EXPECT_TRUE(montre);
  EXPECT_EQ(d.typeCentraleActive, 5);
  EXPECT_EQ(d.CentraleChoisie(), fabrique.Vivante(5));
  // Skips the heading and takes the count and the two entries; the sound card comes last, as it is
  // detected after the others.
  EXPECT_EQ(journal.Lignes().mid(1, 3),
            (QStringList{"2 centrales installées (pilotes présents) ", "1 : SIMULATION QL7",
                         "2 : AUDIO"}));
}

TEST_F(UnitDetectionTest, ASoundCardWithoutMicrophoneIsNoEntry) {
  fabrique.Declare(4, true);
  fabrique.Declare(5, false);
  TDetectionCentrales d(fabrique, Dossiers());
  d.detectionCentrales(0);
  // One attempt only: with no library to look for, there is no second path to try.
  EXPECT_EQ(Creations(5), 1);
  ASSERT_EQ(d.nbCentralesGerees(), 1);
  EXPECT_EQ(d.centralesIP[0].typecentrale, 4);
  EXPECT_EQ(fabrique.Vivante(5), nullptr);
}

TEST_F(UnitDetectionTest, ProgressStepsAreShownOnTheTitleWindow) {
  fabrique.Declare(1, true);
  TDetectionCentrales d(fabrique, Dossiers());
  d.detectionCentrales(0);
  EXPECT_EQ(titre.LChargement->text(), QStringLiteral(".."));  // QL7, then Telmar
  EXPECT_EQ(titre.LPreparations->text(), QStringLiteral("Détection TORVA TELMAR..."));
}

TEST_F(UnitDetectionTest, WindowsKeepRunningWhileAUnitIsProbed) {
  // A driver that waits for its unit: every wait pumps the window system.
  class UniteLente : public shell_testing::UniteFactice {
   public:
    using UniteFactice::UniteFactice;
    // 100 waits of 70 ms make 7 seconds on the fake clock. The answer is then no, which still
    // leaves an installed entry.
    bool Presente() override {
      for (int i = 0; i < 100; ++i) platform::Sleep(70);
      return false;
    }
  };
  class FabriqueLente : public FabriqueFactice {
   public:
    // Ignores the declarations of the base factory: type 2 gets the slow unit, and null for the
    // other types means that they cannot be created.
    TCentrale* CreeCentrale(int type, const QString&) override {
      return type == 2 ? new UniteLente(2, true, false, vivantes) : nullptr;
    }
  } lente;
  TDetectionCentrales d(lente, Dossiers());
  // Taken just before the probing, so that only the pumping done during the detection is counted.
  const int pompes = temps.clock.pumpCalls();
  DesQuePossible([] {});
  d.detectionCentrales(0);
  // At least one pump for each of the 100 waits.
  EXPECT_GE(temps.clock.pumpCalls() - pompes, 100);
  EXPECT_EQ(d.nbCentralesGerees(), 1);
  // No window system pumping once the probing ends.
  const int apres = temps.clock.pumpCalls();
  // The same kind of wait outside a probe must leave the count unchanged; otherwise window events
  // could be handled in the middle of unrelated code.
  platform::Sleep(10);
  EXPECT_EQ(temps.clock.pumpCalls(), apres);
}

}  // namespace
