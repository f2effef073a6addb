/*
 * Checks the table of installed applications against a tree of fixture entries, then the parsing
 * of single desktop entries. The fixture chooses the folders and empties the shared
 * TableApplications around each test, so a test that searches a filled table has to call
 * MAJApplicationsInstallees first. ApplicationInstallee and RechercheApplications search that
 * table, while CheminInstallation works without it. The DesktopEntry tests do without the fixture:
 * they pass entry text directly or change environment variables for the length of one call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "foundation/system/desktop_entries.h"
#include "foundation/system_queries.h"
#include "tests/support/build_folders.h"

// Kept outside the anonymous namespace, as is PrintTo, so that argument-dependent lookup finds
// them from inside std::vector's comparison and GoogleTest's printer.
bool operator==(const TDonneesApplication& a, const TDonneesApplication& b) {
  return a.Nom == b.Nom && a.Location == b.Location;
}
void PrintTo(const TDonneesApplication& a, std::ostream* os) {
  *os << "{" << a.Nom.toStdString() << ", " << a.Location.toStdString() << "}";
}

namespace {

const QString kFixtures =
    testing_support::CheminSources("/tests/foundation/fixtures/applications");

TDonneesApplication App(const char* nom, const char* location) {
  return {QString::fromUtf8(nom), QString::fromUtf8(location)};
}

// The user's folder first, then the system's, as the desktop searches them.
class FixtureApplications : public testing::Test {
 protected:
  void SetUp() override {
    AffecteDossiersApplications(
        {kFixtures + QStringLiteral("/home"), kFixtures + QStringLiteral("/system")});
    TableApplications.clear();
  }
  void TearDown() override {
    // The folder list outlives the test object. StandardFoldersAreTheXdgOnes runs without this
    // fixture and needs the folders set here to be gone.
    AffecteDossiersApplications({});
    TableApplications.clear();
  }
};

// The order matters: the search tests pick rows by index, 0 and 3 for LibreOffice, 0 and 5 for
// Calc, so a row added in between shifts them. Names are upper-cased except the placeholder "Nom
// inconnu", and "Chemin inconnu" stands where no folder is known.
const std::vector<TDonneesApplication> kExpectedTable = {
    App("LIBREOFFICE CALC", "/opt/libreoffice/program"),
    App("BARE VIEWER", "Chemin inconnu"),
    App("SCOPE VIEWER", "/usr/bin"),       // kde/scope-viewer.desktop: id kde-scope-viewer.desktop
    App("LIBREOFFICE WRITER", "/opt/lo"),  // program not found: its working folder
    App("Nom inconnu", "/usr/bin"),
    App("OPENOFFICE 4.1.14 CALC", "/opt/openoffice 4/program"),
};

TEST_F(FixtureApplications, TableHoldsTheApplicationEntriesInFolderAndIdOrder) {
  // Not there: the user's hidden entry and the system entry it hides, a link, a text file.
  MAJApplicationsInstallees();
  EXPECT_EQ(TableApplications, kExpectedTable);
}

// Starts from one stale row and loads twice. A loader that only appended would give 7 rows after
// the first call and 13 after the second, instead of 6 both times.
TEST_F(FixtureApplications, LoadingEmptiesTheTableFirst) {
  TTabApplications table = {App("OLD ENTRY", "/old")};
  ChargeApplicationsInstallees(table);
  EXPECT_EQ(table, kExpectedTable);
  ChargeApplicationsInstallees(table);
  EXPECT_EQ(table, kExpectedTable);
}

// A folder that does not exist is no error: the load still empties the table and simply finds
// nothing to add.
TEST_F(FixtureApplications, NoFolderNoApplications) {
  AffecteDossiersApplications({QStringLiteral("/nonexistent/applications")});
  TTabApplications table = {App("OLD ENTRY", "/old")};
  ChargeApplicationsInstallees(table);
  EXPECT_TRUE(table.empty());
}

struct InstalledCase {
  const char* text;
  bool installed;
};
void PrintTo(const InstalledCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from FixtureApplications.
class ApplicationInstalleeCases : public FixtureApplications,
                                  public testing::WithParamInterface<InstalledCase> {};

// Only the searched text is upper-cased here: "openoffice" becomes "OPENOFFICE" and is found in
// the last row, whereas "Nom inconnu" becomes "NOM INCONNU" and misses the mixed-case row. Empty
// text counts as not installed, although every name contains the empty string.
TEST_P(ApplicationInstalleeCases, LooksForTheUpperCasedTextInTheNames) {
  MAJApplicationsInstallees();
  EXPECT_EQ(ApplicationInstallee(QString::fromUtf8(GetParam().text)), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ApplicationInstalleeCases,
    testing::Values(InstalledCase{"openoffice", true}, InstalledCase{"LibreOffice", true},
                    InstalledCase{"4.1.14", true},        // only the last entry
                    InstalledCase{"Nom inconnu", false},  // searches are upper-cased
                    InstalledCase{"help pack", false},
                    InstalledCase{"Classeur", false},  // a translated name
                    InstalledCase{"website", false},   // a link, not an application
                    InstalledCase{"shadowed", false},  // hidden by the user
                    InstalledCase{"not a desktop", false}, InstalledCase{"", false}));

TEST_F(FixtureApplications, AnEmptyTableHasNoApplication) {
  EXPECT_FALSE(ApplicationInstallee(QStringLiteral("LIBREOFFICE")));
}

// The return value counts the rows added, not the size of the table: 2 is returned while found
// ends with 3 rows, its earlier row still first.
TEST_F(FixtureApplications, SearchAppendsTheMatchesInTableOrder) {
  MAJApplicationsInstallees();
  TTabApplications found = {App("ALREADY THERE", "/x")};
  EXPECT_EQ(RechercheApplications(QStringLiteral("libreoffice"), found), 2);
  EXPECT_EQ(found,
            (TTabApplications{App("ALREADY THERE", "/x"), kExpectedTable[0], kExpectedTable[3]}));
  // The last entry is searched like the others.
  TTabApplications calc;
  EXPECT_EQ(RechercheApplications(QStringLiteral("Calc"), calc), 2);
  EXPECT_EQ(calc, (TTabApplications{kExpectedTable[0], kExpectedTable[5]}));
}

TEST_F(FixtureApplications, SearchWithoutMatchLeavesTheTableAlone) {
  MAJApplicationsInstallees();
  TTabApplications found = {App("ALREADY THERE", "/x")};
  EXPECT_EQ(RechercheApplications(QStringLiteral("Excel"), found), 0);
  // A null string must match nothing; a plain substring test would match all six rows.
  EXPECT_EQ(RechercheApplications(QString(), found), 0);
  EXPECT_EQ(found, (TTabApplications{App("ALREADY THERE", "/x")}));
}

// The first entry with a known folder wins, so "calc" gives LibreOffice's folder although
// OpenOffice's entry matches too. An entry without a folder gives an empty string here, not the
// "Chemin inconnu" that the table shows.
TEST_F(FixtureApplications, InstallationFolderComesFromTheEntriesAsWritten) {
  // The table is not read: it is still empty here.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"calc", "/opt/libreoffice/program"},
      {"OpenOffice", "/opt/openoffice 4/program"},
      {"viewer", "/usr/bin"},  // the first viewer has no known folder: passed over
      {"bare", ""},
      {"classeur", ""},
      {"shadowed", ""},
      {"", ""},
  };
  for (const auto& [text, folder] : cases)
    EXPECT_EQ(CheminInstallation(QString::fromUtf8(text)), QString::fromUtf8(folder)) << text;
}

// ---- Desktop entry syntax -----------------------------------------------------------------------

TEST(DesktopEntry, ValuesComeFromTheDesktopEntryGroupOnly) {
  const QString text = QStringLiteral(
      "# comment\n[Other]\nName=Before\n[Desktop Entry]\n  \nName[de]=Rechner\n"
      "Name  =  A\\sB\\\\C\\tD  \nComment=x=y\n[Desktop Action x]\nExec=/other\n");
  EXPECT_EQ(system_queries::ValeurEntree(text, QStringLiteral("Name")),
            QStringLiteral("A B\\C\tD"));
  EXPECT_EQ(system_queries::ValeurEntree(text, QStringLiteral("Comment")), QStringLiteral("x=y"));
  EXPECT_EQ(system_queries::ValeurEntree(text, QStringLiteral("Exec")), std::nullopt);
  // A key with no group header above it belongs to no group, so it is not found.
  EXPECT_EQ(system_queries::ValeurEntree(QStringLiteral("Name=A"), QStringLiteral("Name")),
            std::nullopt);
}

// Quotes keep spaces inside the program's path, and \" inside them stands for a plain quote. A
// quote that is never closed runs to the end of the text.
TEST(DesktopEntry, TheProgramIsTheFirstArgumentOfExec) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"/usr/bin/app %U", "/usr/bin/app"},
      {"app", "app"},
      {"  /usr/bin/app  ", "/usr/bin/app"},
      {R"("/opt/My App/run" --x)", "/opt/My App/run"},
      {R"("/opt/a \"b\"/run" --x)", "/opt/a \"b\"/run"},
      {R"("/unterminated/run)", "/unterminated/run"},
      {"", ""},
  };
  for (const auto& [exec, program] : cases)
    EXPECT_EQ(system_queries::ProgrammeExec(QString::fromUtf8(exec)), QString::fromUtf8(program))
        << exec;
}

TEST(DesktopEntry, ProgramFoundThroughPathGivesItsFolder) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  QFile program(bin.filePath(QStringLiteral("pelmorax-probe-app")));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("#!/bin/sh\n");
  program.close();
  // The file needs its execute permission to count as a program in a PATH search.
  ASSERT_TRUE(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const QByteArray oldPath = qgetenv("PATH");
  // The temporary folder goes in front of the old PATH, so it is searched first and the other
  // commands stay reachable.
  qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
  // Path=/somewhere is a decoy: the folder where the program is found takes precedence over the
  // entry's working folder.
  const auto folder = system_queries::DossierInstallation(
      QStringLiteral("[Desktop Entry]\nExec=pelmorax-probe-app --x\nPath=/somewhere\n"));
  qputenv("PATH", oldPath);
  EXPECT_EQ(folder, bin.path());
}

TEST(DesktopEntry, StandardFoldersAreTheXdgOnes) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
  qputenv("XDG_DATA_DIRS", "/pelmorax/one:/pelmorax/two");
  // Has to run while both variables hold the test values. The result is kept and compared only
  // after they are put back, home folder first and then the others in the order of the variable.
  const QStringList folders = DossiersApplications();
  qputenv("XDG_DATA_HOME", oldHome);
  qputenv("XDG_DATA_DIRS", oldDirs);
  EXPECT_EQ(folders, (QStringList{home.path() + QStringLiteral("/applications"),
                                  QStringLiteral("/pelmorax/one/applications"),
                                  QStringLiteral("/pelmorax/two/applications")}));
}

}  // namespace
