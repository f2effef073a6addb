// The French language file that the build writes beside the program from the built-in texts,
// and the program's own texts that language files give by their keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/catalogue_defaults.h"
#include "foundation/french_language_file.h"
#include "foundation/language_file.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace fichier_francais {

const QString kProgramme = testing_support::CheminConstruction("/bin/pelmorax");
// The text that the loader sets after value line 798, whatever the file says.
constexpr int kPositionLogModuleZ = 813;

std::vector<TAnnexe> Annexes() {
  std::vector<TAnnexe> v;
  for (int a = 0; a < static_cast<int>(TAnnexe::Nombre); ++a) v.push_back(static_cast<TAnnexe>(a));
  return v;
}

QStringList Placeholders(const QString& texte) {
  static const QRegularExpression motif(QStringLiteral("%[0-9]:[sd]"));
  QStringList trouves;
  for (const QRegularExpressionMatch& m : motif.globalMatch(texte)) trouves << m.captured();
  trouves.sort();
  return trouves;
}

class FrenchFileTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiseTextesUI(); }
  void TearDown() override { InitialiseTextesUI(); }
};

TEST_F(FrenchFileTest, ShipsBesideTheProgramAsTheBuiltInTextsMakeIt) {
  QFile fichier(CheminFichierLangue(kProgramme, QStringLiteral("FRA")));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << fichier.fileName().toStdString();
  // The same bytes as the texts built into this program make: the two cannot drift apart.
  EXPECT_EQ(fichier.readAll(), FichierLangueFrancais());
  EXPECT_EQ(ChargeFichierLangue(QStringLiteral("FRA"), kProgramme), LangueChargee);
  EXPECT_EQ(TextesUI[16], QStringLiteral("PANNEAU DE CONTROLE"));
  EXPECT_EQ(TextesUI[651], TexteUIParDefaut(651));
}

// The way back from English: after the English file, the French file gives every position and
// every text of the program's own the text it had at start-up (the text filter at value line
// 450 included, which the loader takes out of its quotes), but for the one the loader sets.
TEST_F(FrenchFileTest, LoadedAfterTheEnglishFileGivesBackEveryFrenchText) {
  std::vector<QString> demarrage;
  for (int n = 0; n < kNombreTextesUI; ++n) demarrage.push_back(TextesUI[n]);
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), kProgramme), LangueChargee);
  ASSERT_EQ(TextesUI[16], QStringLiteral("CONTROL PANEL"));
  ASSERT_EQ(TexteAnnexe(TAnnexe::EntreeAudioGauche), QStringLiteral("Left"));
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("FRA"), kProgramme), LangueChargee);
  for (int n = 0; n < kNombreTextesUI; ++n) {
    if (n == kPositionLogModuleZ) continue;
    EXPECT_EQ(TextesUI[n], demarrage[static_cast<std::size_t>(n)]) << "position " << n;
  }
  EXPECT_EQ(TextesUI[464], TexteUIParDefaut(464));
  for (const TAnnexe a : Annexes()) EXPECT_EQ(TexteAnnexe(a), TexteAnnexeParDefaut(a)) << CleAnnexe(a).toStdString();
}

// Every text of the program's own has its line in the English file, with the same placeholders,
// and, but for a word that both languages share, another text.
TEST_F(FrenchFileTest, TheEnglishFileGivesEveryTextOfTheProgramsOwn) {
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), kProgramme), LangueChargee);
  for (const TAnnexe a : Annexes()) {
    SCOPED_TRACE(CleAnnexe(a).toStdString());
    const QString francais = TexteAnnexeParDefaut(a);
    EXPECT_FALSE(TexteAnnexe(a).isEmpty());
    if (a != TAnnexe::EntreeAudioMono && a != TAnnexe::StylePastel && a != TAnnexe::FamilleBode)
      EXPECT_NE(TexteAnnexe(a), francais);
    EXPECT_EQ(Placeholders(TexteAnnexe(a)), Placeholders(francais)) << TexteAnnexe(a).toStdString();
  }
}

// The keyed lines after the value lines: a known key gives its text (after its first "=", the
// rest kept), an unknown key or a line without "=" changes nothing, and a key on a value line
// is a value line like any other.
TEST_F(FrenchFileTest, KeyedLinesAfterTheValueLinesGiveTheProgramsOwnTexts) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString programme = dossier.filePath(QStringLiteral("pelmorax"));
  QStringList lignes{QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}"), QStringLiteral("Langue")};
  lignes << QStringLiteral("DiagrammeZ=on a value line");
  for (int i = 1; i < kNombreLignesValeur; ++i) lignes << QStringLiteral("k=x");
  lignes << QStringLiteral("LigneCarteSon=Microphones=%0:sall of them") << QStringLiteral("Inconnue=rien")
         << QStringLiteral("IntervalleScanne") << QStringLiteral("TitreConfigurations=");
  QFile f(CheminFichierLangue(programme, QStringLiteral("TST")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lignes.join(QStringLiteral("\r\n")).toUtf8().prepend("\xEF\xBB\xBF"));
  f.close();

  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("TST"), programme), LangueChargee);
  EXPECT_EQ(TextesUI[0], QStringLiteral("on a value line"));
  EXPECT_EQ(TexteAnnexe(TAnnexe::DiagrammeZ), TexteAnnexeParDefaut(TAnnexe::DiagrammeZ));
  EXPECT_EQ(TexteAnnexe(TAnnexe::LigneCarteSon), QStringLiteral("Microphones=%0:sall of them"));
  EXPECT_EQ(TexteAnnexe(TAnnexe::IntervalleScanne), TexteAnnexeParDefaut(TAnnexe::IntervalleScanne));
  EXPECT_EQ(TexteAnnexe(TAnnexe::TitreConfigurations), QString());
}

// A file that ends within its value lines has no keyed lines: what it holds is value lines.
TEST_F(FrenchFileTest, AShortFileGivesNoTextOfTheProgramsOwn) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString programme = dossier.filePath(QStringLiteral("pelmorax"));
  QStringList lignes{QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}"), QStringLiteral("Langue")};
  for (int i = 0; i < 10; ++i) lignes << QStringLiteral("EntreeAudioGauche=L%1").arg(i);
  QFile f(CheminFichierLangue(programme, QStringLiteral("TST")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lignes.join(QStringLiteral("\r\n")).toUtf8());
  f.close();
  EXPECT_EQ(ChargeFichierLangue(QStringLiteral("TST"), programme), FichierLangueIncomplet);
  EXPECT_EQ(TextesUI[9], QStringLiteral("L9"));
  EXPECT_EQ(TexteAnnexe(TAnnexe::EntreeAudioGauche), QStringLiteral("Gauche"));
}

}  // namespace fichier_francais
