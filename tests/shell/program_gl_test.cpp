// The real program, started as a user starts it, on an X server of the test's own (no other
// test's windows can show on its screen): the command line without any display, the first start
// on the simulated QL7 with a screenshot of the control bar and a clean exit when asked to close,
// and a second start while it runs. Each run gets a copy of the program in a folder of its own
// (the options file is written beside the program) and its own config and runtime folders.
#include <gtest/gtest.h>

#include "shell/bar_look.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <csignal>
#include <memory>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "tests/support/build_folders.h"
#include "tests/support/private_x_server.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace {

constexpr int kAttenteMaxMs = 60000;  // the sanitizer build starts slowly on a loaded machine

bool Attends(const std::function<bool()>& condition) {
  return testing_support::AttendsEnTempsReel(condition, kAttenteMaxMs);
}

class ProgramTest : public ::testing::Test {
 protected:
  testing_support::TServeurXPrive x;
  testing_support::ProgrammeIsole programme;

  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    programme.Prepare();
  }

  // The test's own X server, the screen size of the test run's; the program is started on it.
  void DemarreServeurX() {
    QString erreur;
    ASSERT_TRUE(x.Demarre(QSize(1600, 1200), &erreur)) << erreur.toStdString();
    programme.affichage = x.Affichage();
  }

  void TearDown() override {
    for (auto& p : lances_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
  }

  // A process of the test, stopped at the end if it still runs.
  QProcess& Nouveau() {
    lances_.push_back(std::make_unique<QProcess>());
    return *lances_.back();
  }

  void Demarre(QProcess& p) { programme.Demarre(p); }

  std::vector<std::unique_ptr<QProcess>> lances_;

  QImage Ecran() const { return x.Capture(); }
  static bool BarreAffichee(const QImage& ecran) {
    // The bar's caption panel at the top of the screen, the scope's title strip in the same
    // colour on the right, just below the bar (69 pixels high); the title window (centred) gone.
    const QRgb barre = qRgb(0x6B, 0x7B, 0x89);
    const QRgb titre = qRgb(0xEB, 0xFF, 0xB9);
    return ecran.pixel(45, 5) == barre && ecran.pixel(ecran.width() - 3, 69) == barre &&
           ecran.pixel(ecran.width() / 2, ecran.height() / 2) != titre;
  }
  void AttendsLaBarre(QProcess& p) {
    QImage ecran;
    const bool affichee = Attends([&] {
      ecran = Ecran();
      return BarreAffichee(ecran) || p.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(affichee) << "the control bar did not appear";
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
  }
  static void Termine(QProcess& p) {
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(kAttenteMaxMs));
  }
};

TEST_F(ProgramTest, VersionAndHelpNeedNoDisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  const struct {
    const char* option;
    const char* debut;
  } cas[] = {{"--version", "Pelmorax " PELMORAX_PROJECT_VERSION "\n"},
             {"-v", "Pelmorax " PELMORAX_PROJECT_VERSION "\n"},
             {"--help", "Usage: "},
             {"-h", "Usage: "}};
  for (const auto& c : cas) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme.Chemin(QStringLiteral("pelmorax")), {QString::fromLatin1(c.option)});
    ASSERT_TRUE(p.waitForFinished(kAttenteMaxMs)) << c.option;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.option;
    EXPECT_EQ(p.exitCode(), 0) << c.option;
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(sortie.startsWith(QString::fromLatin1(c.debut))) << c.option << ": " << sortie.toStdString();
    if (QString::fromLatin1(c.option).endsWith(QStringLiteral("h")) ||
        QString::fromLatin1(c.option) == QStringLiteral("--help")) {
      EXPECT_TRUE(sortie.contains(QStringLiteral("--version")));
    }
  }
}

// Started without a display (none named, or one that no X server serves), the program says so
// in one line, with how to run it, and ends with exit code 1 instead of aborting.
TEST_F(ProgramTest, WithoutADisplayOneLineSaysHowToRunIt) {
  // A display number that no server of this machine serves.
  const QString absent = QStringLiteral(":4093");
  ASSERT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X4093")));
  for (const QString& display : {QString(), absent}) {
    SCOPED_TRACE(display.toStdString());
    QProcessEnvironment env = programme.Environnement();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(programme.Chemin(QString()));
    p.start(programme.Chemin(QStringLiteral("pelmorax")));
    ASSERT_TRUE(p.waitForFinished(kAttenteMaxMs));
    const QString erreurs = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erreurs.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << erreurs.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    ASSERT_TRUE(erreurs.endsWith(QLatin1Char('\n'))) << erreurs.toStdString();
    EXPECT_EQ(erreurs.count(QLatin1Char('\n')), 1) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("no display found"))) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("DISPLAY"))) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("xvfb-run"))) << erreurs.toStdString();
    if (!display.isEmpty()) {
      EXPECT_TRUE(erreurs.contains(display)) << erreurs.toStdString();
    }
    EXPECT_FALSE(erreurs.contains(QStringLiteral("Reinstalling"))) << erreurs.toStdString();
  }
}

TEST_F(ProgramTest, FirstStartShowsTheControlBarOnTheSimulatedQL7AndEndsCleanly) {
  ASSERT_NO_FATAL_FAILURE(DemarreServeurX());
  QProcess& p = Nouveau();
  Demarre(p);
  AttendsLaBarre(p);
  const QImage ecran = Ecran();
  QDir().mkpath(testing_support::CheminConstruction("/test-output"));
  const QString capture = testing_support::CheminConstruction("/test-output/control_bar.png");
  ASSERT_TRUE(ecran.copy(0, 0, ecran.width(), 120).save(capture));
  // The bar sits at the top-left corner of the work area, 69 pixels high; the scope window lies
  // below it, its title panel, in the bar's colour, starting on the row under the bar's lower
  // edge and running on to the right of it; the scope window fills the screen below (the two
  // leftmost columns, and the rows beside the bar, stay the bare desktop).
  const QRgb barre = qRgb(0x6B, 0x7B, 0x89);
  const QRgb bureau = ecran.pixel(0, ecran.height() / 2);
  EXPECT_EQ(ecran.pixel(45, 5), barre);
  EXPECT_EQ(ecran.pixel(ecran.width() - 3, 68), bureau);
  EXPECT_EQ(ecran.pixel(ecran.width() - 3, 69), barre);
  // The panels in the colour set's panel colour, the buttons in their light faces across the
  // buttons' row: nothing covers them.
  TJeuCouleursBarre jeu;
  prepareJeuCl(0, jeu);
  EXPECT_EQ(ecran.pixel(44, 64) & 0xFFFFFF, platform::ToQColor(jeu.JCLRG).rgb() & 0xFFFFFF);
  int boutons = 0;
  for (int x = 0; x < ecran.width() / 2; ++x) boutons += qGray(ecran.pixel(x, 48)) > 180;
  EXPECT_GT(boutons, 50);
  EXPECT_NE(ecran.pixel(ecran.width() / 2, 300), bureau);
  EXPECT_NE(ecran.pixel(ecran.width() / 2, ecran.height() - 5), bureau);
  // The caption is drawn in light text somewhere on the left of the bar.
  int clairs = 0;
  for (int x = 0; x < 400; ++x) {
    for (int y = 0; y < 30; ++y) clairs += qGray(ecran.pixel(x, y)) > 200;
  }
  EXPECT_GT(clairs, 50);

  Termine(p);
  const QString erreurs = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erreurs.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << erreurs.toStdString();
  EXPECT_FALSE(erreurs.contains(QStringLiteral("Sanitizer"))) << erreurs.toStdString();
  // The options file, written at the end, holds the block of the simulated QL7.
  QFile options(programme.Chemin(QStringLiteral("PelmoraxV3.opt")));
  ASSERT_TRUE(options.open(QIODevice::ReadOnly));
  const QList<QByteArray> lignes = options.readAll().split('\n');
  ASSERT_GE(lignes.size(), 9);
  EXPECT_EQ(lignes[3].trimmed(), QByteArray("1"));  // one block
  EXPECT_EQ(lignes[4].trimmed(), QByteArray("4"));  // the simulated QL7
  // The settings went to the test's config folder.
  EXPECT_TRUE(QFile::exists(programme.Chemin(QStringLiteral("config/Pelmorax/settings.ini"))));
}

// A termination request while the start-up runs (the title window still up) is not lost: the
// program ends through its ordered shutdown once started, with exit code 0 and its options file.
TEST_F(ProgramTest, TerminationRequestedDuringTheStartUpEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(DemarreServeurX());
  QProcess& p = Nouveau();
  Demarre(p);
  // The title window's background on the screen.
  const QRgb titre = qRgb(0xEB, 0xFF, 0xB9);
  ASSERT_TRUE(Attends([&] {
    const QImage ecran = Ecran();
    int n = 0;
    for (int y = 0; y < ecran.height(); y += 4)
      for (int x = 0; x < ecran.width(); x += 4) n += ecran.pixel(x, y) == titre;
    return n > 100 || p.state() == QProcess::NotRunning;
  }));
  ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
  Termine(p);
  const QString erreurs = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erreurs.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << erreurs.toStdString();
  EXPECT_TRUE(QFile::exists(programme.Chemin(QStringLiteral("PelmoraxV3.opt"))));
}

// A second start while the program runs shows the warning, and ends when the warning is answered
// or on a termination request while it waits, as the first copy ends on one.
TEST_F(ProgramTest, SecondStartShowsTheWarningAndLeavesTheFirstRunning) {
  ASSERT_NO_FATAL_FAILURE(DemarreServeurX());
  QProcess& premier = Nouveau();
  Demarre(premier);
  AttendsLaBarre(premier);

  const QString attendu = FormateTexte(TextesUI[14], {QStringLiteral("\n")});
  // The copy ended by its signal first: the key that answers the other one may be left pressed on
  // the X server when that copy ends before its release, and would answer a later copy's warning.
  for (const bool parSignal : {true, false}) {
    SCOPED_TRACE(parSignal ? "ended by SIGTERM" : "answered with OK");
    QProcess& second = Nouveau();
    Demarre(second);
    QString erreurs;
    ASSERT_TRUE(Attends([&] {
      second.waitForReadyRead(10);
      erreurs += QString::fromUtf8(second.readAllStandardError());
      return erreurs.contains(attendu.left(40)) || second.state() == QProcess::NotRunning;
    })) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(attendu)) << erreurs.toStdString();
    // The warning box waits for its OK: the window of the second process.
    QString fenetre;
    ASSERT_TRUE(Attends([&] {
      const QStringList fenetres = x.Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(second.processId())})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      if (!fenetres.empty()) fenetre = fenetres.front().trimmed();
      return !fenetre.isEmpty();
    }));
    EXPECT_EQ(second.state(), QProcess::Running);
    if (parSignal) {
      ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
      second.waitForFinished(kAttenteMaxMs);
    } else {
      const QImage ecran = Ecran();
      ecran.save(testing_support::CheminConstruction("/test-output/second_instance.png"));
      Attends([&] {
        x.Xdotool({QStringLiteral("key"), QStringLiteral("--window"), fenetre, QStringLiteral("Return")});
        return second.waitForFinished(500);
      });
    }
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
  }
  // The first instance runs on, untouched, and ends cleanly.
  EXPECT_EQ(premier.state(), QProcess::Running);
  EXPECT_TRUE(BarreAffichee(Ecran()));
  Termine(premier);
  EXPECT_EQ(premier.exitCode(), 0) << premier.readAllStandardError().toStdString();
}

}  // namespace
