// The scope's preferences in the settings store: clamps, the QL7's migration from the old
// shared key, the bar's values and a round trip of every value.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/settings_store.h"
#include "scope/window/scope_settings_store.h"
#include "shell/options_file.h"
#include "tests/support/qt_printers.h"

namespace {

// CleOscilloCentrale turns this name into the unit's own key. Values written by hand under that
// key and values reached through QL7() meet in one place only because both use this constant.
const QString kNomQL7 = QStringLiteral("TORVA QL7");

// Describes the unit to the store functions without any real unit. idxEchMax caps the spectrum
// sampling index, and the point density of 2 is what comes back when nothing is stored. Tests for
// another unit copy the result and change typeCentrale, nomCentrale and VersionPmMax.
TCentralePourReglages QL7(int idxEchMax = 4) {
  TCentralePourReglages u;
  u.typeCentrale = 1;
  u.nomCentrale = kNomQL7;
  u.idxEchantillonSpectreMAX = idxEchMax;
  u.nComproBalXYParDefaut = 2;
  u.VersionPmMax = 2;
  return u;
}

class ReglagesOscilloStore : public ::testing::Test {
 protected:
  // Each test gets an ini file in a new temporary directory, so it starts without any key and
  // cannot see what another test wrote.
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("r.ini")));
  }
  // Writes one integer value under the key.
  void Entier(const QString& cle, const QString& nom, int v) {
    // An ASSERT that fails here leaves only this helper; the calling test carries on. writeInteger
    // takes no key, so it acts on the key opened just before, which is why open, write and close
    // stay together.
    ASSERT_TRUE(store->openKey(cle, true));
    store->writeInteger(nom, v);
    store->closeKey();
  }
  // Reading has two results: the returned structure and the fixture's barre, which is filled in
  // place. Tests of the bar's values can therefore ignore the returned structure and look at barre
  // afterwards.
  TReglagesOscillo Lit(const TCentralePourReglages& u) { return LitReglagesOscillo(*store, u, barre); }

  // Declared before store on purpose of order: members are destroyed in reverse, so the store is
  // gone before the directory that holds its file is removed.
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarre barre = ReglagesBarreSansBarre();
};

// One row of the table: nom picks the field in Champ and begins the test's name, valeur is the
// name of the stored value, stocke goes into the store and attendu must come out.
struct CasBorne {
  const char* nom;
  const char* valeur;
  int stocke;
  int attendu;
};

// GoogleTest finds this overload through the type's namespace and uses it in its messages in place
// of a dump of the structure's bytes.
void PrintTo(const CasBorne& c, std::ostream* os) { *os << c.nom << "_" << c.stocke; }

class BornesReglages : public ReglagesOscilloStore, public ::testing::WithParamInterface<CasBorne> {};

// Keeps the table to plain text and numbers. An unknown name gives -999, which no row expects, so
// a misspelt row fails instead of passing by accident.
int Champ(const TReglagesOscillo& r, const std::string& nom) {
  if (nom == "divisions") return r.idxNbDivEcran;
  if (nom == "reglagesOsc") return r.nbReglagesOSCMax;
  if (nom == "reglagesGBF") return r.nbReglagesGBFMax;
  if (nom == "couleurs") return r.idxJeuCl;
  if (nom == "taille") return r.optionTailleOscilloscopeXX;
  if (nom == "bode") return r.nbInitialFrequencesBode;
  if (nom == "sortieBode") return r.SortiePourBode;
  if (nom == "synchroAuto") return r.optionSynchroAuto;
  if (nom == "echantillonnage") return r.idxEchantillonSpectre;
  return -999;
}

TEST_P(BornesReglages, AStoredValueIsBroughtIntoItsTable) {
  const CasBorne& c = GetParam();
  // The value names hold accented letters in plain char strings, so they must be decoded as UTF-8
  // to match the names the reader looks up.
  Entier(CleOscilloCentrale(kNomQL7), QString::fromUtf8(c.valeur), c.stocke);
  EXPECT_EQ(Champ(Lit(QL7()), c.nom), c.attendu);
}

// An outside value does not always go to the nearest bound. Divisions 7 and -2 become 3 and 0, but
// automatic synchronisation 5 becomes 0 although 1 is accepted. For Bode, 0 and 3 are kept, 100
// and 141 become 2, 500 becomes 3, and 4 or -1 fall back to 1, the value given for a missing key.
INSTANTIATE_TEST_SUITE_P(
    Table, BornesReglages,
    ::testing::Values(
        CasBorne{"divisions", "Nombre de divisions verticales", 7, 3},
        CasBorne{"divisions", "Nombre de divisions verticales", -2, 0},
        CasBorne{"reglagesOsc", "Nombre maximal de réglages mémorisés pour l'oscilloscope", 5, 10},
        CasBorne{"reglagesOsc", "Nombre maximal de réglages mémorisés pour l'oscilloscope", 250, 100},
        CasBorne{"reglagesGBF", "Nombre maximal de réglages mémorisés pour les GBF", 7, 10},
        CasBorne{"couleurs", "Jeu de couleurs", 13, 12},
        CasBorne{"taille", "Taille de l'oscilloscope", 140, 100},
        CasBorne{"bode", "NbInitialFrequencesBode", 141, 2},
        CasBorne{"bode", "NbInitialFrequencesBode", 100, 2},
        CasBorne{"bode", "NbInitialFrequencesBode", 500, 3},
        CasBorne{"bode", "NbInitialFrequencesBode", 3, 3},
        CasBorne{"bode", "NbInitialFrequencesBode", 0, 0},
        CasBorne{"bode", "NbInitialFrequencesBode", 4, 1},
        CasBorne{"bode", "NbInitialFrequencesBode", -1, 1},
        CasBorne{"sortieBode", "SortiePourBode", 3, 2},
        CasBorne{"sortieBode", "SortiePourBode", 0, 1},
        CasBorne{"synchroAuto", "Synchro auto", 5, 0},
        CasBorne{"synchroAuto", "Synchro auto", 1, 1},
        CasBorne{"echantillonnage", "Echantillonnage spectre", 9, 4},
        CasBorne{"echantillonnage", "Echantillonnage spectre", 0, 1}),
    [](const ::testing::TestParamInfo<CasBorne>& info) {
      // GoogleTest names allow only letters, digits and underscores and must be unique, so the
      // minus sign is spelt out: divisions with -2 gives divisions_moins2.
      return std::string(info.param.nom) + "_" + (info.param.stocke < 0 ? "moins" : "") +
             std::to_string(std::abs(info.param.stocke));
    });

// The factor follows the index after clamping, not the stored number: 7 becomes index 3 and gives
// 2.5, -2 becomes index 0 and gives 1.
TEST_F(ReglagesOscilloStore, DivisionCountGivesTheVerticalFactor) {
  Entier(CleOscilloCentrale(kNomQL7), QStringLiteral("Nombre de divisions verticales"), 7);
  EXPECT_FLOAT_EQ(Lit(QL7()).coDiv, 2.5f);
  Entier(CleOscilloCentrale(kNomQL7), QStringLiteral("Nombre de divisions verticales"), -2);
  EXPECT_FLOAT_EQ(Lit(QL7()).coDiv, 1.0f);
}

TEST_F(ReglagesOscilloStore, SpectrumSamplingIsLimitedByTheUnit) {
  Entier(CleOscilloCentrale(kNomQL7), QStringLiteral("Echantillonnage spectre"), 4);
  // The stored 4 would be kept with the default unit; here the unit's maximum of 2 brings it down,
  // and the factor is taken from the lowered index.
  const TReglagesOscillo r = Lit(QL7(2));
  EXPECT_EQ(r.idxEchantillonSpectre, 2);
  EXPECT_FLOAT_EQ(r.coEchantillonSpectre, 2.0f);
}

TEST_F(ReglagesOscilloStore, PointDensityKeepsItsTenths) {
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), true));
  store->writeDouble(QStringLiteral("Nombre de points"), 2.5);
  store->closeKey();
  EXPECT_FLOAT_EQ(Lit(QL7()).nComproBalXY, 2.5f);
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), true));
  // Above the range, the density is brought to 5. This write replaces the 2.5 under the same name.
  store->writeDouble(QStringLiteral("Nombre de points"), 7.3);
  store->closeKey();
  EXPECT_FLOAT_EQ(Lit(QL7()).nComproBalXY, 5.0f);
}

TEST_F(ReglagesOscilloStore, MissingKeyGivesTheDefaults) {
  const TReglagesOscillo r = Lit(QL7());
  EXPECT_FLOAT_EQ(r.nComproBalXY, 2.0f);
  EXPECT_EQ(r.nbReglagesOSCMax, 20);
  EXPECT_EQ(r.idxNbDivEcran, 1);
  EXPECT_FLOAT_EQ(r.coDiv, 1.25f);
  EXPECT_EQ(r.optionTailleOscilloscopeXX, 100);
  EXPECT_EQ(r.nbInitialFrequencesBode, 1);
  EXPECT_EQ(r.SortiePourBode, 1);
  // This default is delivered through barre, not through the returned structure, so it is visible
  // only after Lit has run.
  EXPECT_EQ(barre.options.optionModeSpectre2, 1);
  EXPECT_TRUE(r.supprimerCleV2);  // a QL7 without any key
}

TEST_F(ReglagesOscilloStore, QL7WithOnlyTheOldKeyMovesItsValuesAndDeletesTheOldKeys) {
  Entier(kCleAncienneOscillo, QStringLiteral("Jeu de couleurs"), 5);
  Entier(kCleAncienneGBF1, QStringLiteral("x"), 1);
  Entier(kCleAncienneGBF2, QStringLiteral("x"), 1);
  ASSERT_TRUE(store->openKey(kClePelmorax, true));
  store->closeKey();
  TReglagesOscillo r = Lit(QL7());
  EXPECT_EQ(r.idxJeuCl, 5);
  EXPECT_TRUE(r.supprimerCleV2);
  
  // The read only raises supprimerCleV2; the old keys go during this write. The same r must
  // therefore be passed from one call to the other, or the request to delete is lost.
  EcritReglagesOscillo(*store, QL7(), r, barre, 2, QStringLiteral("ENG"));
  EXPECT_FALSE(store->keyExists(kCleAncienneOscillo));
  EXPECT_FALSE(store->keyExists(kCleAncienneGBF1));
  EXPECT_FALSE(store->keyExists(kCleAncienneGBF2));
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), false));
  EXPECT_EQ(store->readInteger(QStringLiteral("Jeu de couleurs")), 5);
  store->closeKey();
  ASSERT_TRUE(store->openKey(kClePelmorax, false));
  EXPECT_EQ(store->readString(QStringLiteral("Langue")), QStringLiteral("ENG"));
}

TEST_F(ReglagesOscilloStore, BothKeysPresentReadsTheUnitKeyAndDeletesNothing) {
  Entier(kCleAncienneOscillo, QStringLiteral("Jeu de couleurs"), 5);
  Entier(CleOscilloCentrale(kNomQL7), QStringLiteral("Jeu de couleurs"), 8);
  TReglagesOscillo r = Lit(QL7());
  EXPECT_EQ(r.idxJeuCl, 8);
  EXPECT_FALSE(r.supprimerCleV2);
  // With the flag left false by the read, the same write keeps the old key.
  EcritReglagesOscillo(*store, QL7(), r, barre, 1, QString());
  EXPECT_TRUE(store->keyExists(kCleAncienneOscillo));
}

TEST_F(ReglagesOscilloStore, OtherUnitsNeverReadTheOldKey) {
  Entier(kCleAncienneOscillo, QStringLiteral("Jeu de couleurs"), 5);
  TCentralePourReglages k4 = QL7();
  k4.typeCentrale = 2;
  k4.nomCentrale = QStringLiteral("TORVA K4");
  k4.VersionPmMax = 1;
  // Colour set 0 rather than 5 shows the old key was not consulted. The deletion flag also stays
  // false, whereas a QL7 without its own key raises it.
  const TReglagesOscillo r = Lit(k4);
  EXPECT_EQ(r.idxJeuCl, 0);
  EXPECT_FALSE(r.supprimerCleV2);
}

TEST_F(ReglagesOscilloStore, BarValuesOnlyWhenTheOptionsAreControlled) {
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), true));
  store->writeBool(QStringLiteral("Graphisme"), false);
  store->writeString(QStringLiteral("Démarrage"), QStringLiteral("abc"));
  store->closeKey();
  // A recognisable text set beforehand tells an untouched value from one read out of the store.
  barre.options.srOscillo_DEM_ = QStringLiteral("du fichier");
  barre.options.optionControleOptions = 0;
  Lit(QL7());
  EXPECT_TRUE(barre.registre.modeGL);
  EXPECT_EQ(barre.options.srOscillo_DEM_, QStringLiteral("du fichier"));

  // The store is unchanged between the two reads, so the different results come from this option
  // alone.
  barre.options.optionControleOptions = 1;
  Lit(QL7());
  EXPECT_FALSE(barre.registre.modeGL);
  // The text read gets its final "|", then its field count is repaired (to the default here).
  EXPECT_TRUE(barre.options.srOscillo_DEM_.endsWith(QLatin1Char('|')));
}

// A stored start text of 99 fields, with or without its final "|", is completed once to 119
// fields; written at the window's end and read at the next start, it stays as it is, and keeps
// the user's fields.
TEST_F(ReglagesOscilloStore, ARepairedStartTextStaysAcrossStarts) {
  for (const bool barreFinale : {true, false}) {
    SCOPED_TRACE(barreFinale);
    QString texte;
    // Numbered fields make a lost, shifted or replaced one break the startsWith check below.
    for (int i = 1; i <= 99; ++i) texte += QStringLiteral("u%1|").arg(i);
    ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), true));
    store->writeString(QStringLiteral("Démarrage"), barreFinale ? texte : texte.chopped(1));
    store->closeKey();

    TReglagesBarre premiere = ReglagesBarreSansBarre();
    premiere.options.optionControleOptions = 1;
    TReglagesOscillo r = LitReglagesOscillo(*store, QL7(), premiere);
    // texte ends with its bar in both passes, so the pass stored without it also proves that the
    // bar is put back before fields are added.
    EXPECT_TRUE(premiere.options.srOscillo_DEM_.startsWith(texte));
    EXPECT_EQ(premiere.options.srOscillo_DEM_.count(QLatin1Char('|')), 119);
    EcritReglagesOscillo(*store, QL7(), r, premiere, 1, QString());

    // A new structure carries nothing over from the first start: the text can only come from the
    // store. Equality then shows that 119 fields are not extended again.
    TReglagesBarre seconde = ReglagesBarreSansBarre();
    seconde.options.optionControleOptions = 1;
    LitReglagesOscillo(*store, QL7(), seconde);
    EXPECT_EQ(seconde.options.srOscillo_DEM_, premiere.options.srOscillo_DEM_);
  }
}

TEST_F(ReglagesOscilloStore, EveryValueSurvivesARoundTrip) {
  // The values differ from the defaults where those are checked above, so a value that was never
  // written cannot pass. coDiv and coEchantillonSpectre are not set, as the read derives them:
  // index 2 gives 2.0 and index 3 gives 4.0.
  TReglagesOscillo r;
  r.nComproBalXY = 3.7f;
  r.nbReglagesOSCMax = 33;
  r.nbReglagesGBFMax = 44;
  r.idxNbDivEcran = 2;
  r.idxJeuCl = 11;
  r.optionSynchroAuto = 1;
  r.optionTailleOscilloscopeXX = 77;
  r.idxEchantillonSpectre = 3;
  r.nbInitialFrequencesBode = 2;
  r.optionAffichageV_Eff = true;
  r.optionAffichageV_Moy = true;
  r.optionAffichagePhase = true;
  r.optionAffichageFrequence = true;
  r.optionTypeSpectre = 1;
  barre.options.optionControleOptions = 1;
  barre.registre.modeGL = false;
  barre.registre.EffetPassageOGL = true;
  barre.options.optionModeSpectre2 = 0;
  barre.options.srOscillo_DEM_ = QStringLiteral("RNM");
  EcritReglagesOscillo(*store, QL7(), r, barre, 2, QStringLiteral("ENG"));

  TReglagesBarre lue = ReglagesBarreSansBarre();
  // Must be set before the read, otherwise the bar's values keep their initial state and the
  // checks on lue say nothing about the store.
  lue.options.optionControleOptions = 1;
  const TReglagesOscillo l = LitReglagesOscillo(*store, QL7(), lue);
  EXPECT_FLOAT_EQ(l.nComproBalXY, 3.7f);
  EXPECT_EQ(l.nbReglagesOSCMax, 33);
  EXPECT_EQ(l.nbReglagesGBFMax, 44);
  EXPECT_EQ(l.idxNbDivEcran, 2);
  EXPECT_FLOAT_EQ(l.coDiv, 2.0f);
  EXPECT_EQ(l.idxJeuCl, 11);
  EXPECT_EQ(l.optionSynchroAuto, 1);
  EXPECT_EQ(l.optionTailleOscilloscopeXX, 77);
  EXPECT_EQ(l.idxEchantillonSpectre, 3);
  EXPECT_FLOAT_EQ(l.coEchantillonSpectre, 4.0f);
  EXPECT_EQ(l.nbInitialFrequencesBode, 2);
  // r does not set this one; the 2 that comes back matches the number passed separately to
  // EcritReglagesOscillo.
  EXPECT_EQ(l.SortiePourBode, 2);
  EXPECT_TRUE(l.optionAffichageV_Eff);
  EXPECT_TRUE(l.optionAffichageV_Moy);
  EXPECT_TRUE(l.optionAffichagePhase);
  EXPECT_TRUE(l.optionAffichageFrequence);
  EXPECT_FALSE(lue.registre.modeGL);
  EXPECT_TRUE(lue.registre.EffetPassageOGL);
  EXPECT_EQ(lue.options.optionModeSpectre2, 0);
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), false));
  EXPECT_EQ(store->readInteger(QStringLiteral("Spectre")), 1);
  // Writing adds only the final bar. Completing the field count belongs to the read, so the short
  // text is stored as it is.
  EXPECT_EQ(store->readString(QStringLiteral("Démarrage")), QStringLiteral("RNM|"));
}

TEST_F(ReglagesOscilloStore, LevelOneWritesNoBodeOrMultiSpectrumValue) {
  TCentralePourReglages k4 = QL7();
  k4.typeCentrale = 2;
  k4.nomCentrale = QStringLiteral("TORVA K4");
  k4.VersionPmMax = 1;
  TReglagesOscillo r;
  EcritReglagesOscillo(*store, k4, r, barre, 1, QString());
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(k4.nomCentrale), false));
  EXPECT_FALSE(store->valueExists(QStringLiteral("NbInitialFrequencesBode")));
  EXPECT_FALSE(store->valueExists(QStringLiteral("SortiePourBode")));
  EXPECT_FALSE(store->valueExists(QStringLiteral("Mode Multispectre")));
  // Proves that the write did take place, so the three absences above are not merely those of an
  // empty key.
  EXPECT_TRUE(store->valueExists(QStringLiteral("Jeu de couleurs")));
}

TEST_F(ReglagesOscilloStore, TiledWindowsWriteTheSizeChosenBeforeTiling) {
  TReglagesOscillo r;
  r.optionTailleOscilloscopeXX = 40;
  barre.mosaique.modeMosaique = true;
  // While tiled, the 40 in r is only the current size. The size kept in the first state, 90, is
  // the one stored.
  barre.mosaique.etats[0].AoptionTaille = 90;
  EcritReglagesOscillo(*store, QL7(), r, barre, 1, QString());
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(kNomQL7), false));
  EXPECT_EQ(store->readInteger(QStringLiteral("Taille de l'oscilloscope")), 90);
}

}  // namespace
