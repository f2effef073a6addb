// What a generator window reads and writes in the settings store: its colour set, its size and
// the start-up text of its output, and when the start-up texts of the bar are replaced.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "generator/generator_settings_store.h"
#include "shell/options_file.h"

namespace {

// Runs the reading and writing of a generator window's settings against a store in a temporary
// folder, so each test begins with no keys. The parameterised half crosses key, version, option
// and output number, and follows the two start-up texts that the reader changes through its
// reference arguments. The other half keeps one context on output 2 and looks at the limits of
// stored values and at what writing leaves behind. Every key opened by a test is closed before the
// call under test.
constexpr int kType = 4;
const QString kUnite = QStringLiteral("SIMULATION QL7");

struct CasLecture {
  const char* nom;
  bool cle;                 // the window's key exists
  bool versionsIdentiques;
  int option;               // optionControleOptions
  int numGBF;
};

class LectureGBF : public ::testing::TestWithParam<CasLecture> {
 protected:
  void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
  QTemporaryDir dossier;
};

TEST_P(LectureGBF, StartUpTextsFollowTheKeyTheVersionAndTheOption) {
  const CasLecture& c = GetParam();
  platform::SettingsStore store(dossier.filePath(QStringLiteral("r.ini")));
  // The text carries the output number, so a text taken from the wrong output would show in the
  // comparison.
  const QString stocke = QStringLiteral("STOCKE|%1|").arg(c.numGBF);
  if (c.cle) {
    ASSERT_TRUE(store.openKey(CleGBF(kUnite, c.numGBF), true));
    store.writeInteger(NomValeurJeuCouleursGBF(c.numGBF), 5);
    store.writeInteger(NomValeurTailleGBF(c.numGBF), 80);
    store.writeString(kValeurDemarrageGBF, stocke);
    store.closeKey();
  }
  // The bar's texts as the options file left them.
  QString s1 = QStringLiteral("FICHIER1|"), s2 = QStringLiteral("FICHIER2|");
  TContexteReglagesGBF ctx;
  ctx.nomCentrale = kUnite;
  ctx.numGBF = c.numGBF;
  ctx.typeCentraleActive = kType;
  ctx.versionsIdentiques = c.versionsIdentiques;
  ctx.optionControleOptions = c.option;
  const TReglagesFenetreGBF r = LitReglagesGBF(store, ctx, s1, s2);

  // 5 and 80 differ from the defaults 0 and 100, and 80 lies inside the size limits, so a stored
  // value cannot be mistaken for a default. Neither the version nor the option affects these two.
  EXPECT_EQ(r.idxJeuClGBF, c.cle ? 5 : 0);
  EXPECT_EQ(r.optionTailleGBF, c.cle ? 80 : 100);
  const QString defaut1 = TexteGBF1Defaut(kType), defaut2 = TexteGBF2Defaut(kType);
  QString attendu1 = QStringLiteral("FICHIER1|"), attendu2 = QStringLiteral("FICHIER2|");
  // A reference to the text of the window's own output: assigning through it leaves the other
  // output's text as the options file had it.
  QString& propre = c.numGBF == 1 ? attendu1 : attendu2;
  // The version is tested before the option. With a key from another version both texts become
  // defaults, even with option 0: output 2 with option 1 ignores its STOCKE|2|. Without a key the
  // version has no effect, and option 1 replaces just the window's own text.
  if (c.cle && !c.versionsIdentiques) {
    attendu1 = defaut1;
    attendu2 = defaut2;
  } else if (c.cle && c.option == 1) {
    propre = stocke;
  } else if (!c.cle && c.option == 1) {
    propre = c.numGBF == 1 ? defaut1 : defaut2;
  }
  EXPECT_EQ(s1, attendu1);
  EXPECT_EQ(s2, attendu2);
}

std::vector<CasLecture> TousLesCas() {
  std::vector<CasLecture> v;
  static const char* const noms[] = {
      "SansCle_MemeVersion_Option0_1", "SansCle_MemeVersion_Option1_1", "SansCle_Mise_a_jour_Option0_1",
      "SansCle_Mise_a_jour_Option1_1", "Cle_MemeVersion_Option0_1",     "Cle_MemeVersion_Option1_1",
      "Cle_Mise_a_jour_Option0_1",     "Cle_Mise_a_jour_Option1_1",     "SansCle_MemeVersion_Option0_2",
      "SansCle_MemeVersion_Option1_2", "SansCle_Mise_a_jour_Option0_2", "SansCle_Mise_a_jour_Option1_2",
      "Cle_MemeVersion_Option0_2",     "Cle_MemeVersion_Option1_2",     "Cle_Mise_a_jour_Option0_2",
      "Cle_Mise_a_jour_Option1_2"};
  // The names are matched by position, so the loops must keep the order of the table: option
  // fastest, then version, key and output. Output 2 with a key, another version and option 0 is 8
  // + 4 + 2 + 0 = 14, Cle_Mise_a_jour_Option0_2.
  int i = 0;
  for (int n = 1; n <= 2; ++n)
    for (bool cle : {false, true})
      for (bool memeVersion : {true, false})
        for (int option : {0, 1}) v.push_back({noms[i++], cle, memeVersion, option, n});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Cles, LectureGBF, ::testing::ValuesIn(TousLesCas()),
                         [](const auto& i) { return std::string(i.param.nom); });

class ValeursGBF : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("r.ini")));
    ctx.nomCentrale = kUnite;
    ctx.numGBF = 2;
    ctx.typeCentraleActive = kType;
  }
  // Drops the two texts, for tests that need only the returned colour set and size.
  TReglagesFenetreGBF Lit() {
    QString a, b;
    return LitReglagesGBF(*store, ctx, a, b);
  }
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  TContexteReglagesGBF ctx;
};

TEST_F(ValeursGBF, TheStoredSizeIsBroughtIntoSixtyToAHundred) {
  // The first element names std::pair so that the list's type can be deduced; the other braces
  // then convert to it.
  for (const auto& [stocke, attendu] : {std::pair{30, 60}, {150, 100}, {60, 60}, {100, 100}, {75, 75}}) {
    ASSERT_TRUE(store->openKey(CleGBF(kUnite, 2), true));
    store->writeInteger(NomValeurTailleGBF(2), stocke);
    store->closeKey();
    EXPECT_EQ(Lit().optionTailleGBF, attendu) << stocke;
  }
}

TEST_F(ValeursGBF, AValueThatIsNotANumberOrAnUnknownSetGivesTheDefault) {
  ASSERT_TRUE(store->openKey(CleGBF(kUnite, 2), true));
  store->writeString(NomValeurJeuCouleursGBF(2), QStringLiteral("rouge"));
  store->writeString(NomValeurTailleGBF(2), QStringLiteral("grand"));
  store->closeKey();
  TReglagesFenetreGBF r = Lit();
  EXPECT_EQ(r.idxJeuClGBF, 0);
  EXPECT_EQ(r.optionTailleGBF, 100);
  // An unknown set falls back to 0 instead of the nearest one: 99 does not give the last set.
  for (int idx : {13, -1, 99}) {
    ASSERT_TRUE(store->openKey(CleGBF(kUnite, 2), true));
    store->writeInteger(NomValeurJeuCouleursGBF(2), idx);
    store->closeKey();
    EXPECT_EQ(Lit().idxJeuClGBF, 0) << idx;
  }
}

struct CasEcriture {
  bool installee, mosaique;
  int option;
};

TEST_F(ValeursGBF, WritingNeedsAnInstalledUnitAndKeepsTheUsersSize) {
  for (const CasEcriture& c : {CasEcriture{false, false, 1}, CasEcriture{true, false, 0},
                               CasEcriture{true, false, 1}, CasEcriture{true, true, 1}}) {
    // Without this, the colour set or text written by an earlier pass could satisfy the checks of
    // a later one.
    store->deleteKey(CleGBF(kUnite, 2));
    ctx.CentraleInstallee = c.installee;
    ctx.modeMosaique = c.mosaique;
    ctx.optionControleOptions = c.option;
    TReglagesFenetreGBF r;
    r.idxJeuClGBF = 7;
    r.optionTailleGBF = 64;   // imposed by the tiling
    ctx.AoptionTailleGBF = 90;  // the user's choice, from before the tiling
    EcritReglagesGBF(*store, ctx, r, QStringLiteral("TEXTE|"));
    // With false the key is not created, so a successful opening proves that the writing made it.
    const bool cle = store->openKey(CleGBF(kUnite, 2), false);
    EXPECT_EQ(cle, c.installee);
    if (!cle) continue;
    EXPECT_EQ(store->readInteger(NomValeurJeuCouleursGBF(2)), 7);
    EXPECT_EQ(store->readInteger(NomValeurTailleGBF(2)), c.mosaique ? 90 : 64);
    // The optional tells a value that was never written from an empty text.
    EXPECT_EQ(store->readString(QStringLiteral("Démarrage")).has_value(), c.option == 1);
    if (c.option == 1) {
      EXPECT_EQ(store->readString(QStringLiteral("Démarrage")), QStringLiteral("TEXTE|"));
      // The value's name keeps its accent in the store.
      EXPECT_TRUE(store->valueNames().contains(QStringLiteral("Démarrage")));
    }
    store->closeKey();
  }
}

// Reading and writing share these functions, so a changed name would pass the other tests yet
// leave existing settings unfound.
TEST(CleGBF, IsTheUnitsKeyWithTheOutputNumber) {
  EXPECT_EQ(CleGBF(QStringLiteral("TORVA QL7"), 2), QStringLiteral("Software\\Pelmorax\\TORVA QL7\\GBF2"));
  EXPECT_EQ(NomValeurJeuCouleursGBF(1), QStringLiteral("Jeu de couleurs GBF1"));
  EXPECT_EQ(NomValeurTailleGBF(2), QStringLiteral("Taille du GBF2"));
}

}  // namespace
