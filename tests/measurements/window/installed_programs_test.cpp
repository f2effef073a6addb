// The office suites that the measurement window finds among the desktop's applications, and what
// the program makes of them: the suite the preferences name.
#include "measurements/window/installed_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "foundation/system_queries.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "platform/settings_store.h"
#include "shell/preferences.h"
#include "tests/support/qt_test_app.h"

namespace {

// One row of the table below. The two flags are the expected detections and are independent, so a
// row may expect both suites or neither.
struct CasSuites {
  const char* nom;
  std::vector<const char*> applications;  // the names of the desktop entries
  bool OO_Installee;
  bool LO_Installee;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in a
// failure message instead of the struct's raw bytes.
void PrintTo(const CasSuites& c, std::ostream* os) { *os << c.nom; }

// A folder of desktop entries that stands for the desktop's applications.
class SuitesBureautiques : public ::testing::TestWithParam<CasSuites> {
 protected:
  QTemporaryDir dossier;
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    int n = 0;
    for (const char* nom : GetParam().applications) {
      // The counter gives each entry its own file, app0.desktop, app1.desktop and so on, so a case
      // listing two applications does not overwrite the first. The file is closed, and so flushed,
      // at the end of each pass, before any detection reads the folder.
      QFile f(QDir(dossier.path()).filePath(QStringLiteral("app%1.desktop").arg(n++)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[Desktop Entry]\nType=Application\nName=");
      f.write(nom);
      f.write("\nExec=/bin/true\n");
    }
    AffecteDossiersApplications({dossier.path()});
  }
  // The folder list and the table outlive the fixture, so both are reset here; otherwise the next
  // test would start from this case's applications.
  void TearDown() override {
    AffecteDossiersApplications({});
    TableApplications.clear();
  }
};

TEST_P(SuitesBureautiques, EachSuiteIsFoundByItsNameAndAHelpPackAloneIsNotTheSuite) {
  const CasSuites& c = GetParam();
  // This call has to come first: it fills the table that the two separate detections further down
  // rely on.
  const TLogicielsInstalles l = DetecteLogicielsInstalles();
  EXPECT_EQ(l.OO_Installee, c.OO_Installee);
  EXPECT_EQ(l.LO_Installee, c.LO_Installee);
  EXPECT_EQ(l.officeLibreUtilise, CodeOfficeLibre(c.OO_Installee, c.LO_Installee));
  // The same answers from the detections on their own, on the table just read.
  EXPECT_EQ(Detection_OO_Installe(), c.OO_Installee);
  EXPECT_EQ(Detection_LO_Installe(), c.LO_Installee);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and use
// only letters, digits and underscores. The lower-case "libreoffice writer" row requires a match
// that ignores case.
INSTANTIATE_TEST_SUITE_P(
    Bureau, SuitesBureautiques,
    ::testing::Values(CasSuites{"none", {"Text Editor", "Files"}, false, false},
                      CasSuites{"libreoffice", {"Files", "LibreOffice Calc"}, false, true},
                      CasSuites{"help_pack_alone", {"LibreOffice 7.6 Help Pack (French)"}, false, false},
                      CasSuites{"help_pack_and_suite", {"LibreOffice 7.6 Help Pack (French)", "libreoffice writer"}, false,
                                true},
                      CasSuites{"openoffice", {"Apache OpenOffice 4.1.15"}, true, false},
                      CasSuites{"both", {"OpenOffice Calc", "LibreOffice"}, true, true}),
    [](const ::testing::TestParamInfo<CasSuites>& i) { return std::string(i.param.nom); });

// The program's measurement window, made among the windows after the control bar, gives the
// preferences the suite it found.
TEST(SuiteDesPreferences, TheMeasurementWindowGivesThePreferencesTheSuiteItFound) {
  testing_support::qtApp();
  struct Cas {
    const char* application;
    bool libreOfficeNomme;
  };
  for (const Cas& c : {Cas{"LibreOffice Calc", true}, Cas{"OpenOffice Calc", false}, Cas{"Files", false}}) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile f(QDir(dossier.path()).filePath(QStringLiteral("suite.desktop")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + c.application + "\nExec=/bin/true\n");
    // Closed by hand because the file object lives until the end of the pass, while the detection
    // reads the entry within that same pass.
    f.close();
    AffecteDossiersApplications({dossier.path()});
    platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
    TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
    TContextePreferences avant;
    fenetres.ContextePreferences(avant);
    EXPECT_FALSE(avant.officeLibreUtilise) << "no window, no suite: " << c.application;
    fenetres.CreeFenetresSecondaires();
    // A fresh context, so the flag checked next cannot be left over from the first call.
    TContextePreferences apres;
    fenetres.ContextePreferences(apres);
    EXPECT_EQ(apres.officeLibreUtilise, c.libreOfficeNomme) << c.application;
    fenetres.LibereFenetresSecondaires();
    AffecteDossiersApplications({});
    // Emptied on each pass so that a suite found for one case cannot count for the next.
    TableApplications.clear();
  }
}

}  // namespace
