// The English language file that ships beside the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "foundation/catalogue.h"
#include "foundation/catalogue_defaults.h"
#include "foundation/language_file.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/qt_printers.h"

namespace {

const QString kProgramme = testing_support::CheminConstruction("/bin/pelmorax");

// Positions that no line of a language file reaches: they keep their French texts.
bool SansLigne(int n) {
  static const QList<int> sansLigne = {66,  67,  68,  69,  70,  71,  72,  73,  100, 101, 102,
                                       103, 221, 227, 297, 401, 779, 780, 781, 818, 851, 865,
                                       882, 890, 891, 892, 893, 894, 914, 919, 927, 928};
  return sansLigne.contains(n);
}

QStringList Placeholders(const QString& texte) {
  static const QRegularExpression motif(QStringLiteral("%[0-9]:[sd]|%%"));
  QStringList trouves;
  for (const QRegularExpressionMatch& m : motif.globalMatch(texte)) trouves << m.captured();
  trouves.sort();
  trouves.removeDuplicates();
  return trouves;
}

class EnglishFileTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiseTextesUI(); }
};

TEST_F(EnglishFileTest, ShipsBesideTheProgramAndLoadsCompletely) {
  ASSERT_TRUE(QFileInfo(CheminFichierLangue(kProgramme, QStringLiteral("ENG"))).isFile());
  EXPECT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), kProgramme), LangueChargee);
  EXPECT_EQ(TextesUI[16], QStringLiteral("CONTROL PANEL"));
  EXPECT_EQ(TextesUI[483], QStringLiteral("Reduced to  "));
  EXPECT_EQ(TextesUI[464],
            QStringLiteral("Text file (*.txt)|*.txt|CSV file - separator ';'(*.csv)|*.csv"));
  EXPECT_EQ(TextesUIAnsi().NomsFormesGBF[0], QByteArray("sine"));
  // The messages of an unplugged unit and of a sensor on the QL7, in English too.
  EXPECT_EQ(TextesUI[404], QStringLiteral("The %1:s interface has been unplugged. %0:sPlease plug it back in to continue..."));
  EXPECT_TRUE(TextesUI[398].startsWith(QStringLiteral("Pelmorax has detected a sensor on channel %1:s"))) << TextesUI[398].toStdString();
  EXPECT_TRUE(TextesUI[399].startsWith(QStringLiteral("Pelmorax has detected %1:s sensors"))) << TextesUI[399].toStdString();
  EXPECT_EQ(TextesUI[28], QStringLiteral("About PELMORAX..."));
}

TEST_F(EnglishFileTest, EveryPositionWithAFrenchTextHasATextAndKeepsItsPlaceholders) {
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), kProgramme), LangueChargee);
  int traduits = 0;
  for (int n = 0; n < kNombreTextesUI; ++n) {
    SCOPED_TRACE(n);
    const QString francais = TexteUIParDefaut(n);
    if (francais.isEmpty()) continue;
    EXPECT_FALSE(TextesUI[n].isEmpty());
    if (SansLigne(n) || TextesUI[n] == francais) continue;
    ++traduits;
    // French texts with malformed placeholders ("1%:s", "%:0s"), written properly in English.
    if (n == 400 || n == 512) continue;
    // Line breaks come in as argument 0: a translation breaks its lines as often.
    EXPECT_EQ(TextesUI[n].count(QStringLiteral("%0:s")), francais.count(QStringLiteral("%0:s")))
        << TextesUI[n].toStdString();
    EXPECT_EQ(Placeholders(TextesUI[n]), Placeholders(francais)) << TextesUI[n].toStdString();
  }
  EXPECT_GT(traduits, 700);
}

TEST_F(EnglishFileTest, LoadsBesideTheRunningProgramByItsCode) {
  // The file is looked for beside the running program, named after it: put a copy beside this
  // test program for the time of the test.
  testing_support::qtApp();
  const QString copie =
      CheminFichierLangue(QCoreApplication::applicationFilePath(), QStringLiteral("ENG"));
  QFile::remove(copie);
  ASSERT_TRUE(QFile::copy(CheminFichierLangue(kProgramme, QStringLiteral("ENG")), copie));
  const int resultat = ChargeFichierLangue(QStringLiteral("ENG"));
  QFile::remove(copie);
  EXPECT_EQ(resultat, LangueChargee);
  EXPECT_EQ(TextesUI[281], QStringLiteral("Close"));
  EXPECT_EQ(ChargeFichierLangue(QStringLiteral("ENG")), FichierLangueAbsent);
}

}  // namespace
