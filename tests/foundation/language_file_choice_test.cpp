// The language chosen at start-up from the stored "Langue" value, the user's language and the
// language files present beside the program.
#include "foundation/language_choice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "platform/settings_store.h"
#include "tests/support/qt_printers.h"

namespace {

// One start-up situation and its outcome. A stored FRA or ENG wins if its file exists; otherwise
// FRA is taken for a French system that has the file, then ENG if present. With neither, the
// stored value comes back unchanged, or "SYSTEME" when there is no key, and nothing is loaded. So
// a stored ENG without its file stays ENG on a non-French system, even with the French file there.
struct CasChoix {
  const char* nom;
  std::optional<const char*> langue;  // none: no program key; "" : key without the value
  bool fichierFra;
  bool fichierEng;
  bool systemeFrancais;
  const char* codeAttendu;
  bool chargeAttendu;
};

void PrintTo(const CasChoix& c, std::ostream* os) { *os << c.nom; }

const CasChoix kCasChoix[] = {
    {"StoredFrench", "FRA", true, true, false, "FRA", true},
    {"StoredEnglish", "ENG", true, true, true, "ENG", true},
    {"StoredEnglishMissingFrenchSystem", "ENG", true, false, true, "FRA", true},
    {"StoredEnglishMissingOtherSystem", "ENG", true, false, false, "ENG", false},
    {"StoredFrenchMissing", "FRA", false, true, true, "ENG", true},
    {"NoKeyFrenchSystem", std::nullopt, true, true, true, "FRA", true},
    {"NoKeyOtherSystem", std::nullopt, true, true, false, "ENG", true},
    {"NoKeyNoFiles", std::nullopt, false, false, true, "SYSTEME", false},
    {"EmptyValueOtherSystem", "", true, true, false, "ENG", true},
    {"EmptyValueNoFiles", "", false, false, false, "", false},
    {"OtherCodeFrenchSystemOnlyEnglish", "DEU", false, true, true, "ENG", true},
    {"OtherCodeNoFiles", "DEU", false, false, true, "DEU", false},
};

class LanguageChoiceTest : public ::testing::TestWithParam<CasChoix> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid());
    programme_ = dossier_.filePath(QStringLiteral("pelmorax"));
    // The texts are global and an earlier case may have loaded a file into them, so each case
    // starts again from the built-in ones.
    InitialiseTextesUI();
  }
  // A complete file whose first text names its language.
  void EcritFichier(const QString& code) {
    QFile f(CheminFichierLangue(programme_, code));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The identifier and one more line, empty here, come before the value lines.
    QByteArray octets = kIdentifiantFichierLangue.toLatin1() + "\r\n\r\n";
    octets += "0=fichier " + code.toLatin1() + "\r\n";
    for (int i = 1; i < kNombreLignesValeur; ++i) octets += "k=x\r\n";
    f.write(octets);
  }

  // Holds the settings file and the language files of one case, and deletes them with the test
  // object, so no case sees another's files.
  QTemporaryDir dossier_;
  QString programme_;
};

TEST_P(LanguageChoiceTest, FirstApplicableRuleLoadsItsFile) {
  const CasChoix& cas = GetParam();
  platform::SettingsStore reglages(dossier_.filePath(QStringLiteral("settings.ini")));
  if (cas.langue) {
    ASSERT_TRUE(reglages.openKey(kCleProgramme, true));
    // The first star opens the optional, the second reads the first character. An empty string
    // leaves the key without a "Langue" value, which differs from having no key at all.
    if (**cas.langue != '\0') reglages.writeString(kValeurLangue, QString::fromLatin1(*cas.langue));
    // Written whatever the language, so the key holds something even when "Langue" is left out.
    reglages.writeBool(QStringLiteral("Tips"), true);
    reglages.closeKey();
  }
  if (cas.fichierFra) EcritFichier(QStringLiteral("FRA"));
  if (cas.fichierEng) EcritFichier(QStringLiteral("ENG"));
  // Taken after the reset and before the choice, to show that a case which loads nothing leaves
  // the texts alone.
  const QString avant = TextesUI[0];

  const TChoixLangue choix = ChoisitLangueDemarrage(reglages, programme_, cas.systemeFrancais);

  EXPECT_EQ(choix.CodeLangue, QString::fromLatin1(cas.codeAttendu));
  if (cas.chargeAttendu) {
    ASSERT_TRUE(choix.Resultat.has_value());
    EXPECT_EQ(*choix.Resultat, LangueChargee);
    // The first text names the file it came from, so this proves which file was really loaded, not
    // just which code was returned.
    EXPECT_EQ(TextesUI[0], QStringLiteral("fichier ") + QString::fromLatin1(cas.codeAttendu));
  } else {
    EXPECT_FALSE(choix.Resultat.has_value());
    EXPECT_EQ(TextesUI[0], avant);
  }
  // The key is read, never created.
  EXPECT_EQ(reglages.keyExists(kCleProgramme), cas.langue.has_value());
}

INSTANTIATE_TEST_SUITE_P(Rules, LanguageChoiceTest, ::testing::ValuesIn(kCasChoix),
                         [](const ::testing::TestParamInfo<CasChoix>& info) {
                           return std::string(info.param.nom);
                         });

// An incomplete file still counts as present: it is chosen, the load result is handed to the
// caller, and the one value line it holds has already replaced text 0.
TEST(LanguageChoiceReportTest, ShortFileIsChosenAndItsResultPassedOn) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString programme = dossier.filePath(QStringLiteral("pelmorax"));
  QFile f(CheminFichierLangue(programme, QStringLiteral("ENG")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kIdentifiantFichierLangue.toLatin1() + "\r\n\r\nk=short\r\n");
  // Closing writes out the buffered bytes before the file is read back; in EcritFichier the QFile
  // destructor does this.
  f.close();
  InitialiseTextesUI();
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("settings.ini")));
  const TChoixLangue choix = ChoisitLangueDemarrage(reglages, programme, false);
  EXPECT_EQ(choix.CodeLangue, QStringLiteral("ENG"));
  ASSERT_TRUE(choix.Resultat.has_value());
  EXPECT_EQ(*choix.Resultat, FichierLangueIncomplet);
  EXPECT_EQ(TextesUI[0], QStringLiteral("short"));
}

}  // namespace
