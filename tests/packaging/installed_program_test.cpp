// The program installed as a Debian user meets it: `cmake --install` into a prefix of the test's
// own, the installed program run from there with its libraries and language files found in their
// installed folders and its options file written under the user's config folder, an outside C
// program built against the installed Telmar library through pkg-config, and the Debian package
// made with CPack from the same rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"

namespace {

using testing_support::TInventaire;
using testing_support::TOptionsSession;
using testing_support::TSessionProgramme;

// Bounds each wait on the windows of the running program, in milliseconds (one minute). Commands
// run through Execute have a longer limit of their own.
constexpr int kAttenteMs = 60000;

// What a finished command leaves: code stays at -1 when the process was killed or crashed, so a
// comparison with 0 also rejects those endings.
struct TResultatCommande {
  int code = -1;
  QString sortie;
};

// Runs a command and blocks until it ends or ten minutes have passed. Standard output and error
// come back merged in sortie, so a failed expectation can print the whole log. An empty dossier
// keeps the working folder of the test process.
TResultatCommande Execute(const QString& programme, const QStringList& arguments,
                          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                          const QString& dossier = QString()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  if (!dossier.isEmpty()) p.setWorkingDirectory(dossier);
  p.start(programme, arguments);
  TResultatCommande r;
  if (!p.waitForFinished(600000)) {
    // kill() only sends the signal; the second wait lets the process really end, so that its exit
    // status reads as a crash and code keeps -1. Whatever it had printed by then is added after
    // the "(did not end)" mark.
    p.kill();
    p.waitForFinished();
    r.sortie = QStringLiteral("(did not end) ");
  }
  r.sortie += QString::fromLocal8Bit(p.readAll());
  if (p.exitStatus() == QProcess::NormalExit) r.code = p.exitCode();
  return r;
}

// One installation for every test of the executable.
class ProgrammeInstalle : public ::testing::Test {
 protected:
  // Runs once before the first test. The temporary folder must exist before Prefixe() is called,
  // since the prefix is a path inside it. No assertion is made here: the result is kept in
  // installe_ and the log in journalInstallation_, for SetUp to report.
  static void SetUpTestSuite() {
    dossier_ = new QTemporaryDir;
    const TResultatCommande r =
        Execute(QStringLiteral(PELMORAX_CMAKE_COMMAND),
                {QStringLiteral("--install"), testing_support::DossierConstruction(), QStringLiteral("--prefix"),
                 Prefixe()});
    journalInstallation_ = new QString(r.sortie);
    installe_ = r.code == 0;
  }
  // Deleting the QTemporaryDir removes the whole installation from the disk, so nothing may use
  // Prefixe() after this.
  static void TearDownTestSuite() {
    delete dossier_;
    dossier_ = nullptr;
    delete journalInstallation_;
    journalInstallation_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so with a failed installation
    // every test shows the cmake log instead of a string of missing files.
    ASSERT_TRUE(installe_) << "cmake --install failed:\n" << journalInstallation_->toStdString();
  }

  static QString Prefixe() { return QDir(dossier_->path()).filePath(QStringLiteral("prefix")); }
  static QString Installe(const QString& relatif) { return QDir(Prefixe()).filePath(relatif); }
  static QString Bibliotheques() { return Installe(QStringLiteral(PELMORAX_INSTALL_LIBDIR)); }

  // Shared by all the tests and owned by the suite: created in SetUpTestSuite and freed in
  // TearDownTestSuite. The tests only read the installation and put their own files in other
  // folders.
  static inline QTemporaryDir* dossier_ = nullptr;
  static inline QString* journalInstallation_ = nullptr;
  static inline bool installe_ = false;
};

TEST_F(ProgrammeInstalle, EveryFileLandsWhereADebianUserAndAnOutsideProgramLookForIt) {
  const QString prive = QStringLiteral(PELMORAX_INSTALL_PRIVATE_LIBDIR);
  const QString lib = QStringLiteral(PELMORAX_INSTALL_LIBDIR);
  const QString version = QStringLiteral(PELMORAX_PROJECT_VERSION);
  // The part before the first dot: "4.2.1" would give "4", hence the link name libtelmar.so.4.
  const QString majeur = version.section(u'.', 0, 0);
  for (const QString& relatif :
       {QStringLiteral("bin/pelmorax"), prive + QStringLiteral("/libql7sim.so"), prive + QStringLiteral("/libftd2xx-k4.so"),
        prive + QStringLiteral("/libtelmar.so"), lib + QStringLiteral("/libtelmar.so.") + version,
        lib + QStringLiteral("/libtelmar.so.") + majeur, lib + QStringLiteral("/libtelmar.so"),
        lib + QStringLiteral("/pkgconfig/telmar.pc"), QStringLiteral("include/telmar/telmar_exports.h"),
        QStringLiteral("share/pelmorax/pelmorax.ENG"), QStringLiteral("lib/udev/rules.d/60-pelmorax.rules"),
        QStringLiteral("share/applications/pelmorax.desktop"),
        QStringLiteral("share/icons/hicolor/scalable/apps/pelmorax.svg")}) {
    // exists() follows symbolic links, so a libtelmar.so link whose target was not installed fails
    // here too.
    EXPECT_TRUE(QFileInfo::exists(Installe(relatif))) << relatif.toStdString();
  }
  EXPECT_TRUE(QFileInfo(Installe(QStringLiteral("bin/pelmorax"))).isExecutable());
  // Nothing of the program's own beside it in bin/.
  EXPECT_EQ(QDir(Installe(QStringLiteral("bin"))).entryList(QDir::Files), QStringList{QStringLiteral("pelmorax")});

  // The library's SONAME is the major version's name, which the links resolve to.
  const TResultatCommande elf = Execute(QStringLiteral("readelf"), {QStringLiteral("-d"), Installe(lib + QStringLiteral("/libtelmar.so"))});
  // The closing bracket is part of the searched text: with major version 1, "libtelmar.so.1]"
  // matches neither libtelmar.so.12 nor a name carrying the full version.
  EXPECT_TRUE(elf.sortie.contains(QStringLiteral("Library soname: [libtelmar.so.") + majeur + u']'))
      << elf.sortie.toStdString();
  // Both paths are resolved through their links and must end at one file, so the program's private
  // folder holds no second copy of the library. Two missing files would both give an empty path;
  // the existence checks above cover that case.
  EXPECT_EQ(QFileInfo(Installe(prive + QStringLiteral("/libtelmar.so"))).canonicalFilePath(),
            QFileInfo(Installe(lib + QStringLiteral("/libtelmar.so.") + version)).canonicalFilePath());

  // The desktop entry starts the program by its name, with its icon.
  QFile entree(Installe(QStringLiteral("share/applications/pelmorax.desktop")));
  ASSERT_TRUE(entree.open(QIODevice::ReadOnly));
  const QString texte = QString::fromUtf8(entree.readAll());
  for (const char* ligne : {"Type=Application", "Exec=pelmorax", "Icon=pelmorax", "Name=Pelmorax"}) {
    // Whole lines are compared, so an entry such as "Exec=pelmorax %f" does not pass for
    // "Exec=pelmorax".
    EXPECT_TRUE(texte.split(u'\n').contains(QString::fromLatin1(ligne))) << ligne;
  }
}

TEST_F(ProgrammeInstalle, TheInstalledProgramTellsItsVersion) {
  // No library path is added to the environment for this run, unlike for the outside C program
  // below.
  const TResultatCommande r = Execute(Installe(QStringLiteral("bin/pelmorax")), {QStringLiteral("--version")});
  EXPECT_EQ(r.code, 0) << r.sortie.toStdString();
  EXPECT_TRUE(r.sortie.contains(QStringLiteral(PELMORAX_PROJECT_VERSION))) << r.sortie.toStdString();
}

TEST_F(ProgrammeInstalle, AnOutsideCProgramBuildsAgainstTelmarPcAndCallsTheLibrary) {
  QTemporaryDir travail;
  ASSERT_TRUE(travail.isValid());
  QFile source(travail.filePath(QStringLiteral("outside.c")));
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  // The source is compiled as C, so the installed header has to be valid C and not only C++. The
  // program uses int32_t without including stdint.h itself, and turns a status from 0 to 3 into
  // exit code 0, any other into 1.
  source.write(
      "#include <stdio.h>\n"
      "#include <telmar/telmar_exports.h>\n"
      "int main(void) {\n"
      "  int32_t status = DonneStatusCentrale2();\n"
      "  printf(\"status=%d\\n\", (int)status);\n"
      "  return status >= 0 && status <= 3 ? 0 : 1;\n"
      "}\n");
  // Closing flushes the text to the disk before the compiler, a separate process, reads it.
  source.close();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The prefix is a temporary folder that pkg-config does not search by default. The same env
  // serves the compile command, whose shell calls pkg-config again.
  env.insert(QStringLiteral("PKG_CONFIG_PATH"), Installe(QStringLiteral(PELMORAX_INSTALL_LIBDIR "/pkgconfig")));
  const TResultatCommande flags = Execute(QStringLiteral("pkg-config"),
                                          {QStringLiteral("--cflags"), QStringLiteral("--libs"), QStringLiteral("telmar")}, env);
  ASSERT_EQ(flags.code, 0) << flags.sortie.toStdString();
  EXPECT_TRUE(flags.sortie.contains(QStringLiteral("-ltelmar"))) << flags.sortie.toStdString();
  // The include folder must be the one under this test's prefix, so telmar.pc has to follow the
  // prefix given at install time.
  EXPECT_TRUE(flags.sortie.contains(QStringLiteral("-I") + Installe(QStringLiteral("include"))))
      << flags.sortie.toStdString();

  // As a user types it: cc outside.c $(pkg-config --cflags --libs telmar).
  const QString commande = QStringLiteral("\"%1\" outside.c $(pkg-config --cflags --libs telmar) %2 -o outside")
                               .arg(QStringLiteral(PELMORAX_C_COMPILER), QStringLiteral(PELMORAX_OUTSIDE_C_FLAGS));
  // A shell is needed to expand $(pkg-config …), and the working folder makes outside.c and the
  // output name resolve inside travail.
  const TResultatCommande compile = Execute(QStringLiteral("sh"), {QStringLiteral("-c"), commande}, env, travail.path());
  ASSERT_EQ(compile.code, 0) << commande.toStdString() << "\n" << compile.sortie.toStdString();

  // The dynamic loader does not look in the temporary prefix by default; this names the folder of
  // the public library, not the private one.
  env.insert(QStringLiteral("LD_LIBRARY_PATH"), Bibliotheques());
  env.insert(QStringLiteral("PELMORAX_SIMULATED_UNITS"), QStringLiteral("1"));
  const TResultatCommande appel = Execute(travail.filePath(QStringLiteral("outside")), {}, env);
  EXPECT_EQ(appel.code, 0) << appel.sortie.toStdString();
  // Output and errors are merged, so a loader message printed ahead of the status line fails this
  // check.
  EXPECT_TRUE(appel.sortie.startsWith(QStringLiteral("status="))) << appel.sortie.toStdString();
}

TEST_F(ProgrammeInstalle, TheDebianPackageHoldsTheDesktopEntryTheUdevRuleAndTelmarPc) {
  QTemporaryDir paquets;
  ASSERT_TRUE(paquets.isValid());
  const TResultatCommande cpack =
      Execute(QStringLiteral(PELMORAX_CPACK_COMMAND),
              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
               testing_support::CheminConstruction("/CPackConfig.cmake"), QStringLiteral("-B"), paquets.path()});
  // The -B folder is new and empty, so the packages listed next can only come from this run.
  ASSERT_EQ(cpack.code, 0) << cpack.sortie.toStdString();
  const QStringList debs = QDir(paquets.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
  // Exactly one package is expected, and debs.first() below relies on the list not being empty.
  ASSERT_EQ(debs.size(), 1) << cpack.sortie.toStdString();
  const TResultatCommande liste =
      Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), QDir(paquets.path()).filePath(debs.first())});
  ASSERT_EQ(liste.code, 0) << liste.sortie.toStdString();
  // Paths are written as dpkg-deb lists them, from "./" and under usr, whatever prefix the fixture
  // installed into.
  for (const QString& fichier :
       {QStringLiteral("./usr/bin/pelmorax"), QStringLiteral("./usr/share/applications/pelmorax.desktop"),
        QStringLiteral("./usr/lib/udev/rules.d/60-pelmorax.rules"),
        QStringLiteral("./usr/" PELMORAX_INSTALL_LIBDIR "/pkgconfig/telmar.pc"),
        QStringLiteral("./usr/share/pelmorax/pelmorax.ENG")}) {
    EXPECT_TRUE(liste.sortie.contains(fichier)) << fichier.toStdString() << "\n" << liste.sortie.toStdString();
  }
  // With two fields asked for, dpkg-deb prints each as "Name: value"; with a single one it would
  // print the bare value and the searches below would not match.
  const TResultatCommande champs =
      Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), QDir(paquets.path()).filePath(debs.first()),
                                           QStringLiteral("Package"), QStringLiteral("Version")});
  EXPECT_TRUE(champs.sortie.contains(QStringLiteral("Package: pelmorax"))) << champs.sortie.toStdString();
  // A substring search, so a Debian revision after the version, as in "4.2.1-1", is accepted.
  EXPECT_TRUE(champs.sortie.contains(QStringLiteral("Version: " PELMORAX_PROJECT_VERSION))) << champs.sortie.toStdString();
}

// The installed program started as a user starts it: the simulated QL7 sweeps, the English
// language file comes from the share folder (the bar says "Quit", not the built-in "Quitter"),
// and quitting writes the options file under the user's config folder, not beside the program.
TEST_F(ProgrammeInstalle, TheInstalledProgramRunsOnTheSimulatedQL7WithItsLanguageAndWritesItsOptionsUnderXdg) {
  TOptionsSession options;
  options.programme = Installe(QStringLiteral("bin/pelmorax"));
  options.environnement.push_back({QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")});
  TSessionProgramme session(options);
  session.Demarre();
  // A fatal assertion inside a called function returns from that function only, so the test has to
  // look for it after each step and stop by itself.
  ASSERT_FALSE(HasFatalFailure());
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const TInventaire inventaire = session.AttendsLOscilloscope(kAttenteMs);
  const testing_support::TWidgetProgramme* quitter = inventaire.Trouve(QStringLiteral("SBTQuitter"));
  ASSERT_NE(quitter, nullptr);
  EXPECT_EQ(quitter->texte, QStringLiteral("Quit"));
  session.Capture(QStringLiteral("installed_program.png"));

  session.Clique(QStringLiteral("SBTQuitter"));
  // Quitting asks for a confirmation; its button is clicked only once the inventory shows it
  // visible.
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs));
  session.Clique(QStringLiteral("BOui"));
  // The exit code and the files checked below have their final state only after the process has
  // ended.
  ASSERT_TRUE(session.Processus().waitForFinished(kAttenteMs));
  EXPECT_EQ(session.Processus().exitCode(), 0) << session.Erreurs().toStdString();

  EXPECT_TRUE(QFileInfo::exists(session.Chemin(QStringLiteral("config/Pelmorax/PelmoraxV3.opt"))));
  EXPECT_FALSE(QFileInfo::exists(Installe(QStringLiteral("bin/PelmoraxV3.opt"))));
}

}  // namespace
