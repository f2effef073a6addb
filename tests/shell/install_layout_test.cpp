// Where the program looks for its libraries, language files and options file: beside itself in a
// build folder, in its installed folders once installed, with files placed beside an installed
// program still read first.
#include "shell/install_layout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/options_file.h"

namespace {

// The installed layout's folders, relative to the prefix.
const QString kBibliotheques = QDir::cleanPath(QStringLiteral("bin/") + DossierBibliothequesRelatif());
// The relative folder counts from the program's own folder, so "bin/" goes in front and cleanPath
// folds any "..": "bin/../share/pelmorax" becomes "share/pelmorax".
const QString kPartage = QDir::cleanPath(QStringLiteral("bin/") + DossierPartageRelatif());

// One row of the table: what is created under a temporary prefix, then the flag and the three
// folders expected back. Expected folders are relative to the prefix, apart from the words
// "private" and "config".
struct CasDispositionInstallee {
  const char* nom;
  bool partage;             // <prefix>/share/pelmorax exists
  const char* besideFiles;  // files beside the program, separated by ','
  bool installe;
  const char* bibliotheques;  // relative to the prefix; "private": the private library folder
  const char* langues;
  const char* options;  // "config": the user's config folder
  // The program asks for the user's config folder itself, with $XDG_CONFIG_HOME set to a folder
  // of the test's ("config" is then $XDG_CONFIG_HOME/Pelmorax).
  bool dossierConfigurationDuSysteme = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failing row is then printed by name.
void PrintTo(const CasDispositionInstallee& c, std::ostream* os) { *os << c.nom; }

class DispositionInstallee : public ::testing::TestWithParam<CasDispositionInstallee> {};

TEST_P(DispositionInstallee, LibrariesLanguagesAndOptionsAreWhereTheLayoutSays) {
  const CasDispositionInstallee& c = GetParam();
  QTemporaryDir prefixe;
  ASSERT_TRUE(prefixe.isValid());
  const QDir racine(prefixe.path());
  ASSERT_TRUE(racine.mkpath(QStringLiteral("bin")));
  // Only bin and, on request, the shared folder are created. The private library folder never is,
  // so the "private" rows compare a path and do not need it on disk.
  if (c.partage) ASSERT_TRUE(racine.mkpath(kPartage));
  // SkipEmptyParts makes "" mean no file at all; otherwise one empty name would try to open the
  // bin folder itself and fail the assertion.
  for (const QString& nom : QString::fromLatin1(c.besideFiles).split(u',', Qt::SkipEmptyParts)) {
    QFile f(racine.filePath(QStringLiteral("bin/") + nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Just a path: no program file is created there.
  const QString programme = racine.filePath(QStringLiteral("bin/pelmorax"));
  TDispositionProgramme d;
  QString config;
  if (c.dossierConfigurationDuSysteme) {
    const QString xdg = racine.filePath(QStringLiteral("elsewhere/xdg-config"));
    const QByteArray avant = qgetenv("XDG_CONFIG_HOME");
    // Kept apart from the value, so that a variable that was unset is unset again and not left set
    // to an empty string.
    const bool avaitAvant = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg));
    // The environment belongs to the whole process, so it is restored straight after this call,
    // before an expectation can fail and before another test runs.
    d = DispositionProgramme(programme);
    if (avaitAvant) qputenv("XDG_CONFIG_HOME", avant);
    else qunsetenv("XDG_CONFIG_HOME");
    config = QDir(xdg).filePath(QStringLiteral("Pelmorax"));
  } else {
    config = racine.filePath(QStringLiteral("home/.config/Pelmorax"));
    // With the folder given explicitly, the expected result does not depend on the home folder of
    // whoever runs the test.
    d = DispositionProgramme(programme, config);
  }

  // Turns a table word into an absolute path: "bin" gives <prefix>/bin. cleanPath matters because
  // the expectations compare strings, not folders.
  auto chemin = [&](const QString& relatif) {
    if (relatif == QStringLiteral("config")) return config;
    if (relatif == QStringLiteral("private")) return QDir::cleanPath(racine.filePath(kBibliotheques));
    return QDir::cleanPath(racine.filePath(relatif));
  };
  EXPECT_EQ(d.installe, c.installe);
  EXPECT_EQ(d.dossierBibliotheques, chemin(QString::fromLatin1(c.bibliotheques)));
  EXPECT_EQ(d.cheminLangues, chemin(QString::fromLatin1(c.langues)));
  EXPECT_EQ(d.dossierOptions, chemin(QString::fromLatin1(c.options)));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DispositionInstallee,
    ::testing::Values(
        CasDispositionInstallee{"BuildFolder", false, "pelmorax.ENG", false, "bin", "bin/pelmorax", "bin"},
        CasDispositionInstallee{"BuildFolderWithoutFiles", false, "", false, "bin", "bin/pelmorax", "bin"},
        CasDispositionInstallee{"Installed", true, "", true, "private", "share/pelmorax/pelmorax", "config"},
        CasDispositionInstallee{"InstalledWithAnOptionsFileBeside", true, "PelmoraxV3.opt", true, "private",
                       "share/pelmorax/pelmorax", "bin"},
        CasDispositionInstallee{"InstalledWithTheOlderOptionsFileBeside", true, "Pelmorax.opt", true, "private",
                       "share/pelmorax/pelmorax", "bin"},
        CasDispositionInstallee{"InstalledWithALanguageFileBeside", true, "pelmorax.ENG", true, "private", "bin/pelmorax",
                       "config"},
        CasDispositionInstallee{"InstalledWithOnlyAConfigurationsFileBeside", true, "pelmorax.CFG", true, "private",
                       "share/pelmorax/pelmorax", "config"},
        CasDispositionInstallee{"InstalledWithTheConfigFolderMovedByXdgConfigHome", true, "", true, "private",
                       "share/pelmorax/pelmorax", "config", true}),
    [](const ::testing::TestParamInfo<CasDispositionInstallee>& info) { return std::string(info.param.nom); });

TEST(DispositionInstalleeRelative, TheInstalledFoldersLieBesideTheProgramsFolder) {
  EXPECT_TRUE(kBibliotheques.startsWith(QStringLiteral("lib"))) << kBibliotheques.toStdString();
  // Only the two ends are checked, since the middle may vary by system: lib/pelmorax and
  // lib64/pelmorax both pass.
  EXPECT_TRUE(kBibliotheques.endsWith(QStringLiteral("/pelmorax"))) << kBibliotheques.toStdString();
  EXPECT_EQ(kPartage, QStringLiteral("share/pelmorax"));
}

}  // namespace
