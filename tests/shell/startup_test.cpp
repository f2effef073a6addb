// The start-up sequence and the shutdown, run in the test process with units whose presence
// the tests set and instrument windows that record what they are asked.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "foundation/system_queries.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QSysInfo>
#include <QTemporaryDir>

#include "foundation/language_choice.h"
#include "foundation/text_template.h"
#include "platform/settings_store.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/message_window.h"
#include "shell/options_file.h"
#include "shell/startup_log_window.h"
#include "shell/title_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

using shell_testing::DesQuePossible;

// Runs the whole start-up and shutdown in the test process through ExecutePelmorax, with the lock,
// the settings and the options file in a temporary folder. SetUp fills parametres with that
// folder's paths and with pointers to the recording factory and windows. Execute then replaces the
// event loop by the test's own function, so checks made there see the running program, while those
// made after it see what the shutdown left. Answers to modal windows have to be queued with
// DesQuePossible before Execute, which blocks until such a window closes.
class StartupTest : public ::testing::Test {
 protected:
  // Declared first, so it is built before the other members and destroyed after them: the
  // program-wide state is put back once the settings, the units and the windows are gone.
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetres;
  // Declared after dossier, so the store is destroyed while its folder still exists.
  std::unique_ptr<platform::SettingsStore> reglages;
  // Holds plain pointers to the members above and owns none of them; a test that replaces reglages
  // has to set parametres.reglages again.
  TParametresDemarrage parametres;

  void SetUp() override {
    reglages = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("settings.ini")));
    // Only bin is created on disk; the sys folder given in dossiers below is a path with nothing
    // behind it.
    QDir(dossier.path()).mkdir(QStringLiteral("bin"));
    parametres.cheminExecutable = dossier.filePath(QStringLiteral("bin/pelmorax"));
    parametres.cheminVerrou = dossier.filePath(QStringLiteral("pelmorax.lock"));
    parametres.dossiers = {dossier.filePath(QStringLiteral("bin")), dossier.filePath(QStringLiteral("sys"))};
    parametres.reglages = reglages.get();
    parametres.fabrique = &fabrique;
    parametres.fenetres = &fenetres;
  }
  // The ASSERT returns from this helper alone: after a failed copy the calling test is marked
  // failed but still runs on.
  void LangueAnglaise() {
    ASSERT_TRUE(QFile::copy(testing_support::CheminConstruction("/bin/pelmorax.ENG"),
                            dossier.filePath(QStringLiteral("bin/pelmorax.ENG"))));
  }
  // Returns the exit code of the program. The loop function gives 7, so a result of 7 shows that
  // the loop was reached and its code passed on, whereas a start-up that stops early gives its own
  // code.
  int Execute(std::function<void()> pendantLaBoucle = [] {}) {
    // Captured by copy, because parametres keeps this function after Execute has returned.
    parametres.boucle = [pendantLaBoucle] {
      pendantLaBoucle();
      return 7;
    };
    return ExecutePelmorax(static_cast<QApplication&>(testing_support::qtApp()), parametres);
  }
  // The options file lies beside the executable, in bin. The folder is new for each test, so the
  // file exists only if the test or the program wrote it.
  QString FichierOptions() { return dossier.filePath(QStringLiteral("bin/PelmoraxV3.opt")); }
};

TEST_F(StartupTest, WindowsAreCreatedInOrderWithTheirProgressSteps) {
  fabrique.Declare(4, true);
  // Each entry joins an event to the progress text shown at that moment, which checks the order of
  // the windows and the step they belong to in one list.
  QStringList etapes;
  fenetres.surEvenement = [&](const QString& e) {
    // The title window is gone by the time the shutdown frees the others, so the Libere events
    // never enter etapes; they are checked from fenetres.evenements instead.
    TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
    if (titre != nullptr) etapes << e + QStringLiteral(" @ ") + titre->LPreparations->text();
  };
  // Guards the checks inside the loop function: if it never ran, they would all be skipped without
  // a failure.
  bool vu = false;
  const int code = Execute([&] {
    vu = true;
    TEtatProgramme& p = Programme();
    // An ASSERT in this lambda leaves only the lambda; the loop still returns 7 and the shutdown
    // still runs.
    ASSERT_NE(p.BarrePelmorax, nullptr);
    TPelmorax& barre = *p.BarrePelmorax;
    EXPECT_FALSE(p.DemarrageEnCours);
    EXPECT_TRUE(barre.isVisible());
    EXPECT_FALSE(barre.configurationEnCours);
    EXPECT_EQ(barre.typeCentraleActive, 4);
    ASSERT_NE(barre.QL7, nullptr);
    EXPECT_EQ(CentraleActive(), barre.QL7);
    EXPECT_TRUE(barre.SBTQuitter->isEnabled());
    EXPECT_TRUE(barre.SBTInfo->isEnabled());
    // The title window faded in through the time seam, then was hidden.
    TFicheOscillo_QL7_Titre* titre = p.FicheOscillo_QL7_Titre;
    EXPECT_EQ(titre->AlphaBlendValue, 255);
    EXPECT_EQ(p.SensFondu, 0);
    EXPECT_FALSE(titre->isVisible());
    EXPECT_FALSE(titre->FTInitialisation);
    EXPECT_TRUE(titre->BFermerTitre->isVisibleTo(titre));
    EXPECT_FALSE(p.FicheInfoDem->isVisible());
    EXPECT_TRUE(p.FicheInfoDem->BFermer->isEnabled());
    EXPECT_EQ(p.FicheMessageNonConnexion->ModalResult, -1);
    EXPECT_EQ(p.NombreFichesGBF, 2);
  });
  EXPECT_TRUE(vu);
  EXPECT_EQ(code, 7);
  // The windows' record keeps 12 characters of a setting, hence left(12) on the expected texts.
  // The settings are applied twice: once as each window is created, then again under text 13 in
  // another order, the two generators before the scope. The scope is shown while the text of
  // generator 2 still stands.
  EXPECT_EQ(etapes,
            (QStringList{"CreeOscilloscope 4 @ " + TextesUI[5],
                         "ReglageOscillo " + TexteOscilloDefaut(4).left(12) + " @ " + TextesUI[5],
                         "CreeGBF 1 @ " + TextesUI[11],
                         "ReglageGBF 1 " + TexteGBF1Defaut(4).left(12) + " @ " + TextesUI[11],
                         "CreeGBF 2 @ " + TextesUI[12],
                         "ReglageGBF 2 " + TexteGBF2Defaut(4).left(12) + " @ " + TextesUI[12],
                         "MontreOscilloscope @ " + TextesUI[12],
                         "CreeFenetresSecondaires @ " + TextesUI[10],
                         "LectureParametresImprimante @ " + TextesUI[10],
                         "CreeFenetresImpression @ " + TextesUI[7],
                         "CreeFenetresMesuresEtImage @ " + TextesUI[7],
                         "ReglageGBF 1 " + TexteGBF1Defaut(4).left(12) + " @ " + TextesUI[13],
                         "ReglageGBF 2 " + TexteGBF2Defaut(4).left(12) + " @ " + TextesUI[13],
                         "ReglageOscillo " + TexteOscilloDefaut(4).left(12) + " @ " + TextesUI[13],
                         "Actives @ " + TextesUI[13], "FinDemarrage @ " + TextesUI[13]}));
  // Freed in order: the title, message and log windows, then the others in reverse order.
  EXPECT_EQ(fenetres.evenements.mid(fenetres.evenements.size() - 4),
            (QStringList{"LibereFenetresSecondaires", "LibereGBF 2", "LibereGBF 1", "LibereOscilloscope"}));
  EXPECT_EQ(Programme().BarrePelmorax, nullptr);
  EXPECT_EQ(Programme().FicheOscillo_QL7_Titre, nullptr);
  // Each unit removes itself from this set in its destructor, so an empty set means that every
  // unit the factory made was deleted, including those made only to look for a presence.
  EXPECT_TRUE(fabrique.vivantes.empty());
  EXPECT_EQ(CentraleActive(), nullptr);
}

// The dialogs window comes after the scope and goes before it; a first start shows its advice
// page without waiting, and the unit shares its memory for the scope's mode.
TEST_F(StartupTest, TheDialogsWindowFollowsTheScopeAndShowsTheAdviceAtFirstUse) {
  fabrique.Declare(4, true);
  QStringList vus;
  // The mark +D is added when the dialogs window exists at the time of the event, which places its
  // creation and its end between the events of the other windows.
  fenetres.surEvenement = [&](const QString& e) {
    vus << e + (FicheDialoguesX() != nullptr ? QStringLiteral(" +D") : QString());
  };
  std::vector<std::pair<int, int>> partages;
  Execute([&] {
    TFicheDialoguesX* d = FicheDialoguesX();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->modeDLG, 8);
    EXPECT_EQ(d->windowTitle(), Programme().TitreVersion);
    // Copied inside the loop, because the unit is deleted before Execute returns.
    partages = fabrique.Vivante(4)->partagesRAM;
  });
  // A string list compares whole entries, so the plain text matches only an event without the
  // mark: no dialogs window yet when the scope is created, and none left when it is freed.
  EXPECT_TRUE(vus.contains(QStringLiteral("CreeOscilloscope 4")));
  EXPECT_TRUE(vus.contains(QStringLiteral("CreeFenetresSecondaires +D")));
  EXPECT_TRUE(vus.contains(QStringLiteral("LibereFenetresSecondaires +D")));
  EXPECT_TRUE(vus.contains(QStringLiteral("LibereOscilloscope")));
  EXPECT_EQ(FicheDialoguesX(), nullptr);
  ASSERT_FALSE(partages.empty());
  // The pair is the general mode then the impedance output; the recorded scope reports mode 0 by
  // default.
  EXPECT_EQ(partages.front(), std::make_pair(0, 0));
}

TEST_F(StartupTest, WithoutTheAdviceOptionTheDialogsWindowStaysHidden) {
  fabrique.Declare(4, true);
  ASSERT_TRUE(reglages->openKey(kCleProgramme, true));
  reglages->writeBool(QStringLiteral("Tips"), false);
  reglages->closeKey();
  bool vu = false;
  Execute([&] {
    vu = true;
    // Existing and hidden are checked apart, so that a window that was never created cannot pass
    // for a hidden one.
    ASSERT_NE(FicheDialoguesX(), nullptr);
    EXPECT_FALSE(FicheDialoguesX()->isVisible());
  });
  EXPECT_TRUE(vu);
}

// The start-up takes the programs folders and the system's version from the system queries.
TEST_F(StartupTest, TheStartUpSetsTheProgramsFoldersAndTheSystemsVersion) {
  fabrique.Declare(4, true);
  // Values that the start-up cannot leave in place unnoticed: a folder name that no system gives,
  // and the opposite of the real answer for the version.
  Programme().DossierProgrammes = QStringLiteral("avant");
  Programme().DossierProgrammesX86 = QStringLiteral("avant");
  Programme().SystemeVistaOuPlus = !EstVistaOuPlus();
  Execute([] {});
  const auto [natif, x86] = DossiersProgrammes(DossierSpecial(38));
  // Two empty names would compare equal and prove nothing, so the expected folder must hold
  // something first.
  ASSERT_FALSE(natif.isEmpty());
  EXPECT_EQ(Programme().DossierProgrammes, natif);
  EXPECT_EQ(Programme().DossierProgrammesX86, x86);
  EXPECT_EQ(Programme().SystemeVistaOuPlus, EstVistaOuPlus());
}

// The native and 32-bit programs folders from the system's folder of added programs.
TEST(DossiersProgrammesTest, AFolderThatNamesA32BitOneGivesBoth) {
  struct Cas {
    const char* systeme;
    const char* natif;
    const char* x86;
  };
  // A trailing separator is dropped. A 32-bit folder gives both names: the native one is rebuilt
  // with its beginning in capitals, so d:\program files (x86) gives D:\Program Files, while the
  // 32-bit one keeps its case. The last row fixes the result for a path that ends in 86 without
  // naming a programs folder: the whole path in capitals, followed by Program Files.
  for (const Cas& c : {Cas{"/opt", "/opt", ""}, Cas{"/opt/", "/opt", ""},
                       Cas{"C:\\Program Files (x86)\\", "C:\\Program Files", "C:\\Program Files (x86)"},
                       Cas{"d:\\program files (x86)", "D:\\Program Files", "d:\\program files (x86)"},
                       Cas{"/usr/lib86", "/USR/LIB86Program Files", "/usr/lib86"}}) {
    const auto [natif, x86] = DossiersProgrammes(QString::fromLatin1(c.systeme));
    EXPECT_EQ(natif, QString::fromLatin1(c.natif)) << c.systeme;
    EXPECT_EQ(x86, QString::fromLatin1(c.x86)) << c.systeme;
  }
}

TEST_F(StartupTest, SettingsAreWrittenAfterTheWindowsAtShutdown) {
  fabrique.Declare(4, true);
  // Both start as true, so the checks fail if the scope's release is never seen.
  bool optionsAvant = true;
  bool registreAvant = true;
  // Looks at the disk and the settings at the very moment the scope is freed, when neither may
  // have been written yet.
  fenetres.surEvenement = [&](const QString& e) {
    if (e != QStringLiteral("LibereOscilloscope")) return;
    optionsAvant = QFile::exists(FichierOptions());
    registreAvant = reglages->keyExists(kCleProgramme);
  };
  Execute();
  EXPECT_FALSE(optionsAvant);
  EXPECT_FALSE(registreAvant);
  // The control bar, freed last, wrote both.
  EXPECT_TRUE(QFile::exists(FichierOptions()));
  // Opened only after the shutdown, with the same store that the program wrote through.
  ASSERT_TRUE(reglages->openKey(kCleProgramme, false));
  EXPECT_EQ(reglages->readString(QStringLiteral("Version Pm")), kGuidPelmorax);
  EXPECT_EQ(reglages->readInteger(QStringLiteral("Style")), 0);
  EXPECT_EQ(reglages->readBool(QStringLiteral("Conseils")), true);
  EXPECT_EQ(reglages->readBool(QStringLiteral("StyleOGLTeste")), false);
  reglages->closeKey();
}

TEST_F(StartupTest, StartTextThatCannotBeAppliedIsReplacedByTheDefault) {
  QFile f(FichierOptions());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The texts starting with MAUVAIS make the recorded windows throw when they are applied, which
  // stands for a setting damaged on disk.
  f.write("entete\r\n0\r\n*\r\n1\r\n4\r\nMAUVAIS|\r\nMAUVAIS1|\r\nRNM\r\n1\r\n-----ECHEC\r\n");
  f.close();
  fabrique.Declare(4, true);
  QString oscillo;
  QString gbf1;
  // The options belong to the control bar, which is freed before Execute returns, so they are
  // copied here.
  Execute([&] {
    oscillo = Programme().BarrePelmorax->options.srOscillo_DEM_;
    gbf1 = Programme().BarrePelmorax->options.sRGBF1_DEM;
  });
  EXPECT_EQ(oscillo, TexteOscilloDefaut(4));
  EXPECT_EQ(gbf1, TexteGBF1Defaut(4));
  // Proves that the text from the file was really tried before the default took its place. It is
  // shorter than 12 characters, so the record shows it whole.
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("ReglageOscillo MAUVAIS|")));
}

TEST_F(StartupTest, EnglishFileLoadsWhenTheSettingsAskForIt) {
  LangueAnglaise();
  // The language is read during the start-up, so the key has to be written and closed before
  // Execute.
  ASSERT_TRUE(reglages->openKey(kCleProgramme, true));
  reglages->writeString(kValeurLangue, QStringLiteral("ENG"));
  reglages->closeKey();
  fabrique.Declare(4, true);
  QString legende;
  QStringList langues;
  // Neither -1, the value for no language file, nor the expected 0, so an index that was never
  // read is noticed.
  int index = -2;
  Execute([&] {
    legende = Programme().BarrePelmorax->PanneauControle1->text();
    langues = Programme().ExtensionsLangues;
    index = Programme().IdxLangue;
  });
  // The English caption, with the name of the unit taken.
  EXPECT_TRUE(legende.endsWith(QStringLiteral("CONTROL PANEL  -  SIMULATION QL7"))) << legende.toStdString();
  EXPECT_EQ(Programme().CodeLangue, QStringLiteral("ENG"));
  EXPECT_EQ(langues, QStringList{"ENG"});
  // The position in langues: ENG is the only language found, hence 0.
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(Programme().ExtensionsLangues.isEmpty());  // freed at the end
}

TEST_F(StartupTest, MissingKeyGivesSystemeAndKeepsTheFrenchTexts) {
  fabrique.Declare(4, true);
  Execute();
  // With no key the code falls back to SYSTEME, and since no language file was copied into bin,
  // the index stays at -1 and the texts stay French.
  EXPECT_EQ(Programme().CodeLangue, QStringLiteral("SYSTEME"));
  EXPECT_EQ(TextesUI[16], QStringLiteral("PANNEAU DE CONTROLE"));
  EXPECT_EQ(Programme().IdxLangue, -1);
}

// A settings file with a section header cut short: the language kept in another section is
// still read, and the start-up log names the damaged file and the copy kept of it.
TEST_F(StartupTest, ADamagedSettingsFileIsNamedInTheLogWithItsCopy) {
  const QString chemin = dossier.filePath(QStringLiteral("reglages.ini"));
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first header lacks its closing bracket, while the language sits under the second, intact
    // one. The doubled backslashes are single ones in the file.
    f.write("[Autre\n.key=1\nx=dword:1\n\n[Software]\n.key=1\nPelmorax\\.key=1\n"
            "Pelmorax\\Langue=sz:FRA\n");
  }
  // A fixed time makes the name of the kept copy predictable, since it is derived from the path
  // and this time.
  const QDateTime quand(QDate(2026, 12, 14), QTime(9, 8, 7));
  reglages = std::make_unique<platform::SettingsStore>(chemin, quand);
  // The assignment above destroyed the store made in SetUp, so the pointer given to the program
  // has to follow.
  parametres.reglages = reglages.get();
  const QString copie = platform::DamagedCopyName(chemin, quand);
  fabrique.Declare(4, true);
  QStringList journal;
  Execute([&] { journal = Programme().FicheInfoDem->Lignes(); });
  EXPECT_EQ(Programme().CodeLangue, QStringLiteral("FRA"));
  EXPECT_TRUE(QFile::exists(copie));
  const QStringList lignes = journal.filter(QStringLiteral("endommagé"));
  // Exactly one line, so the damage is reported once, and that line has to give both paths.
  ASSERT_EQ(lignes.size(), 1) << journal.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lignes.first().contains(chemin)) << lignes.first().toStdString();
  EXPECT_TRUE(lignes.first().contains(copie)) << lignes.first().toStdString();
}

TEST_F(StartupTest, NoUnitAtAllGivesAnInactiveProgramThatEndsSafely) {
  // Queued now and run by the loop of the message window that opens when no unit is found; without
  // this click Execute would not return.
  DesQuePossible([] {
    if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->BOK->click();
  });
  bool inactif = false;
  Execute([&] {
    TPelmorax& barre = *Programme().BarrePelmorax;
    // Quit must stay enabled, as it is the way out of a program that has no unit.
    inactif = barre.QL7 == nullptr && barre.SBCentrales.empty() && barre.SBTQuitter->isEnabled();
    // Only information and quit are offered, and help where a help file is there (none here).
    for (QToolButton* b : barre.findChildren<QToolButton*>()) {
      const bool offert = b == barre.SBTInfo || b == barre.SBTQuitter;
      EXPECT_EQ(b->isEnabled(), offert) << b->objectName().toStdString();
    }
  });
  EXPECT_TRUE(inactif);
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("Inactives")));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("FinDemarrage inactif")));
  EXPECT_TRUE(fabrique.vivantes.empty());
  // No unit installed: the registry is left alone, the options file is still written.
  EXPECT_FALSE(reglages->keyExists(kCleProgramme));
  EXPECT_TRUE(QFile::exists(FichierOptions()));
}

TEST_F(StartupTest, AbandonedChoiceLeavesTheProgramInactiveWithoutAUnit) {
  // Two units present make the program ask which one to use, which opens the window that the
  // queued click abandons.
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  DesQuePossible([] { Programme().FicheMessageNonConnexion->BAbandonner->click(); });
  bool vu = false;
  Execute([&] {
    TPelmorax& barre = *Programme().BarrePelmorax;
    vu = true;
    EXPECT_TRUE(barre.renonce);
    EXPECT_EQ(barre.QL7, nullptr);
    EXPECT_TRUE(barre.SBCentrales.empty());
    // Checked inside the loop: the units are freed as soon as the choice is given up, not at the
    // shutdown.
    EXPECT_TRUE(fabrique.vivantes.empty());
  });
  EXPECT_TRUE(vu);
  // Type 2 is the first of the units present; its default generator setting must not have been
  // applied before the user chose.
  EXPECT_FALSE(fenetres.evenements.contains(QStringLiteral("ReglageGBF 1 ") + TexteGBF1Defaut(2).left(12)));
  EXPECT_TRUE(fenetres.evenements.contains(QStringLiteral("Inactives")));
}

TEST_F(StartupTest, ClosingTheTitleWindowDuringStartUpOnlyHidesIt) {
  fabrique.Declare(2, true);
  fabrique.Declare(4, true);
  bool fermeeCachee = false;
  // Runs inside the choice window's loop, in the middle of the start-up. The title window is
  // closed first, then a unit is chosen and confirmed so that the start-up can go on.
  DesQuePossible([&] {
    TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
    titre->BFermerTitre->click();
    fermeeCachee = !titre->isVisible() && !titre->FTInitialisation;
    Programme().FicheMessageNonConnexion->SBCentrales[3]->click();
    Programme().FicheMessageNonConnexion->BOK->click();
  });
  bool barre = false;
  Execute([&] { barre = Programme().BarrePelmorax->isVisible(); });
  EXPECT_TRUE(fermeeCachee);
  EXPECT_TRUE(barre);  // the start-up went on
}

// The printer status read after the measurement window decides whether the print windows
// exist, what the print button says, and whether a box reports a failing printer.
struct CasImprimante {
  // Becomes the end of the test's name, so it may hold only letters and digits.
  const char* nom;
  // The status that the recorded windows return from the reading.
  int etat;
  // A function and not a list, because the cases are built before the fixture has filled TextesUI;
  // it is called once the test runs.
  std::function<QStringList()> apresLecture;  // the events between the reading and the next step
  bool boite;
};

class StartupPrinterTest : public StartupTest, public ::testing::WithParamInterface<CasImprimante> {};

TEST_P(StartupPrinterTest, TheStatusDecidesThePrintWindowsHintAndBox) {
  const CasImprimante& cas = GetParam();
  fabrique.Declare(4, true);
  fenetres.etatImprimante = cas.etat;
  QStringList etapes;
  // Starts as true, so the later check passes only if a box was found with the title window
  // hidden.
  bool titreVisibleALaBoite = true;
  QString texteBoite;
  // Without a box no loop runs after the reading: the check below must die with this test
  // rather than wait for a later test's box (and write into this test's gone variables).
  QObject dureeDuTest;
  fenetres.surEvenement = [&](const QString& e) {
    if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) etapes << e + " @ " + titre->LPreparations->text();
    if (e != QStringLiteral("LectureParametresImprimante")) return;
    // Armed during the reading itself, so that if a box opens next, its loop runs this and the box
    // is accepted.
    DesQuePossible(&dureeDuTest, [&] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (boite == nullptr) return;
      titreVisibleALaBoite = Programme().FicheOscillo_QL7_Titre->isVisible();
      texteBoite = boite->text();
      boite->accept();
    });
  };
  EXPECT_EQ(Execute(), 7);
  const qsizetype lecture = etapes.indexOf("LectureParametresImprimante @ " + TextesUI[10]);
  ASSERT_GE(lecture, 0);
  QStringList suivants;
  // Takes the events after the reading up to the first one under text 13, where the settings are
  // applied again.
  for (qsizetype k = lecture + 1; k < etapes.size() && !etapes[k].endsWith(TextesUI[13]); ++k) suivants << etapes[k];
  EXPECT_EQ(suivants, cas.apresLecture());
  if (cas.boite) {
    EXPECT_EQ(texteBoite, FormateTexte(TextesUI[9], {QStringLiteral("\n")}));
    EXPECT_FALSE(titreVisibleALaBoite);
  } else {
    EXPECT_TRUE(texteBoite.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Etats, StartupPrinterTest,
    ::testing::Values(
        CasImprimante{"Lue", 0,
                      [] {
                        // Status 0 creates the print windows and moves the progress on to text 7,
                        // so the next event carries 7 as well.
                        return QStringList{"CreeFenetresImpression @ " + TextesUI[7],
                                           "CreeFenetresMesuresEtImage @ " + TextesUI[7]};
                      },
                      false},
        CasImprimante{"Absente", 1,
                      [] {
                        // Status 1 gives the hint of text 8 in place of the print windows, and the
                        // progress stays at text 10.
                        return QStringList{"ImprimanteAbsente " + TextesUI[8] + " @ " + TextesUI[10],
                                           "CreeFenetresMesuresEtImage @ " + TextesUI[10]};
                      },
                      false},
        CasImprimante{"EnErreur", 2, [] { return QStringList{"CreeFenetresMesuresEtImage @ " + TextesUI[10]}; },
                      true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(StartupTest, SecondInstanceShowsTheWarningAndCreatesNothing) {
  // Holds the lock until the end of the test, as a running first instance would, so the start-up
  // cannot take it.
  QLockFile premier(parametres.cheminVerrou);
  ASSERT_TRUE(premier.tryLock(0));
  fabrique.Declare(4, true);
  QString texte;
  DesQuePossible([&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    texte = boite->text();
    boite->accept();
  });
  bool boucle = false;
  // The answer is 0 and not 7: the start-up ends by itself without entering the loop.
  EXPECT_EQ(Execute([&] { boucle = true; }), 0);
  EXPECT_FALSE(boucle);
  EXPECT_EQ(texte, FormateTexte(TextesUI[14], {QStringLiteral("\n")}));
  EXPECT_TRUE(texte.contains(QStringLiteral("ouvert. \nLe logiciel")));
  EXPECT_TRUE(fabrique.creations.empty());
  EXPECT_TRUE(fenetres.evenements.isEmpty());
}

TEST_F(StartupTest, LockLeftByAnInstanceThatIsGoneIsTakenOver) {
  QFile verrou(parametres.cheminVerrou);
  ASSERT_TRUE(verrou.open(QIODevice::WriteOnly));
  // QLockFile keeps the process number, the program's name and the host's name on separate lines.
  // It can tell that the owner is gone only when the host is this one, hence the real host name;
  // the process number is one that should not be running.
  verrou.write("999999\npelmorax\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  verrou.close();
  fabrique.Declare(4, true);
  bool boucle = false;
  EXPECT_EQ(Execute([&] { boucle = true; }), 7);
  EXPECT_TRUE(boucle);
}

}  // namespace
