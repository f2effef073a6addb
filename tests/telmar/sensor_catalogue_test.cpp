// The catalogue of known sensors: its rows, the lookup by identifier and its updates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "telmar/load_state.h"
#include "telmar/smart_sensors.h"
#include "tests/support/case_printers.h"

namespace {

using telmar::TCapteur;
using telmar::TInfoCapteur;

// Checks the catalogue of known sensors: the rows it is built with, the arithmetic behind the
// identifiers, the lookup that copies a row out and the update that replaces or adds one. These
// calls share one list kept by the library and built when first needed. An update changes it for
// later callers, so this fixture restores the load state around each test. Row numbers in the
// expectations are positions in the list, and an update can move them.
class SensorCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { telmar::RetablitEtatDeChargement(); }
  // Restoring here as well keeps a row changed by an update from reaching other suites in the same
  // process.
  void TearDown() override { telmar::RetablitEtatDeChargement(); }
};

struct CasRangee {
  int rangee;
  int reference;
  int identifiant;
  std::u16string description;
  std::u16string courbe;
  std::u16string unite;
  double minimum;
  double maximum;
  bool etalonnable;
};

void PrintTo(const CasRangee& c, std::ostream* os) {
  testing_support::PrintFields(os, "rangee", c.rangee, "reference", c.reference,
                               "identifiant", c.identifiant, "description", c.description,
                               "courbe", c.courbe, "unite", c.unite, "minimum", c.minimum,
                               "maximum", c.maximum, "etalonnable", c.etalonnable);
}

class CatalogueRowTest : public SensorCatalogueTest,
                         public ::testing::WithParamInterface<CasRangee> {};

TEST_P(CatalogueRowTest, HoldsTheSensorsDescription) {
  const CasRangee& cas = GetParam();
  const auto& catalogue = TCapteur::CreeListeInfoCapteur();
  ASSERT_LT(cas.rangee, static_cast<int>(catalogue.size()));
  const TInfoCapteur& info = catalogue[cas.rangee];
  EXPECT_EQ(info.i_ReferenceCapteur, cas.reference);
  EXPECT_EQ(info.i_IdentifiantCapteur, cas.identifiant);
  // The texts are pointers, so they are wrapped to compare characters rather than addresses; this
  // needs a non-null pointer in the row.
  EXPECT_EQ(std::u16string(info.str_Description), cas.description);
  EXPECT_EQ(std::u16string(info.str_nomCourbe), cas.courbe);
  EXPECT_EQ(std::u16string(info.str_unite), cas.unite);
  EXPECT_EQ(info.valeurMinimale, cas.minimum);
  EXPECT_EQ(info.valeurMaximale, cas.maximum);
  EXPECT_EQ(info.b_Etalonnable, cas.etalonnable);
}

// Samples run from the first row to the last, 79. An identifier is 768 + 256 x mode + reference:
// row 4 has 768 + 256 x 3 + 32 = 1568. The blanks that end many curve names belong to the expected
// text.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueRowTest,
    ::testing::Values(
        CasRangee{0, -1, -1, u"", u" ", u"", 0, 4'095, false},
        CasRangee{1, 32, 800, u"ref 5V", u"Etalonnage 5", u"V", 0, 5, false},
        CasRangee{4, 32, 1568, u"ref 0V", u"Etalonnage 0", u"V", 0, 5, false},
        CasRangee{6, 33, 1057, u"Conductimètre", u"Conductivite ", u"mS/cm", 0, 25, true},
        CasRangee{8, 37, 805, u"Luxmètre", u"Light ", u"lx", -500, 10'500, false},
        CasRangee{12, 40, 1064, u"Colorimètre absorbance", u"absorbance ", u"", 0, 3, false},
        CasRangee{29, 56, 1080, u"Electrocardiogramme", u"EKG ", u"µV", -1'100, 1'100, false},
        CasRangee{46, 71, 839, u"Luxmètre", u"Light ", u"lx", 0, 250'000, false},
        CasRangee{58, 77, 845, u"capteur I2C mode 0", u"I2C-0 ", u" ", 0, 4'095, true},
        CasRangee{69, 82, 1362, u"Teslamètre (10mT) axe Z", u"Bz ", u"T", -0.01, 0.01, false},
        CasRangee{75, 85, 853, u"radiomètre", u"???? ", u"lx", 0, 2'000, false},
        CasRangee{78, 87, 855, u"UV (W/m²)", u"UVA ", u"W/m²", 0, 1, false},
        CasRangee{79, 88, 856, u"UV indice UV", u"indice UV ", u"", 0, 20, false}));

TEST_F(SensorCatalogueTest, IsBuiltOnceWithEightyRows) {
  const auto& premiere = TCapteur::CreeListeInfoCapteur();
  EXPECT_EQ(premiere.size(), 80u);
  EXPECT_EQ(&TCapteur::CreeListeInfoCapteur(), &premiere);
  // The same address for the rows themselves shows that a second call does not fill the list anew
  // in other storage.
  EXPECT_EQ(premiere.data(), TCapteur::CreeListeInfoCapteur().data());
}

TEST_F(SensorCatalogueTest, IdentifiersFollowReferenceAndMode) {
  const auto& catalogue = TCapteur::CreeListeInfoCapteur();
  for (std::size_t i = 1; i < catalogue.size(); ++i) {
    // Holds 256 times the mode: row 4 gives 1568 - 32 - 768 = 768, thus mode 3. The remainder is
    // checked as well because the division by 256 would hide a small deviation. Row 0 is skipped,
    // as its identifier is -1.
    const int mode = (catalogue[i].i_IdentifiantCapteur - catalogue[i].i_ReferenceCapteur - 768);
    EXPECT_EQ(mode % 256, 0) << "row " << i;
    EXPECT_GE(mode / 256, 0) << "row " << i;
    EXPECT_LE(mode / 256, 3) << "row " << i;
  }
}

TEST_F(SensorCatalogueTest, ModelCodesNameOneSensorEach) {
  const auto& catalogue = TCapteur::CreeListeInfoCapteur();
  EXPECT_EQ(std::u16string(catalogue[0].str_Reference), u"");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::u16string(catalogue[i].str_Reference), u"DEBUG");
  // One map runs each way: a reference with two codes fails in the first, a code used by two
  // references in the second.
  std::map<int, std::u16string> codeParReference;
  std::map<std::u16string, int> referenceParCode;
  for (std::size_t i = 5; i < catalogue.size(); ++i) {
    const std::u16string code = catalogue[i].str_Reference;
    EXPECT_FALSE(code.empty()) << "row " << i;
    EXPECT_NE(code, u"DEBUG") << "row " << i;
    // emplace leaves an existing entry alone and returns it, so later rows are compared with the
    // first one of their reference.
    const auto [c, nouveau] = codeParReference.emplace(catalogue[i].i_ReferenceCapteur, code);
    EXPECT_EQ(c->second, code) << "row " << i << ": modes of one sensor share its code";
    const auto [r, nouveauCode] = referenceParCode.emplace(code, catalogue[i].i_ReferenceCapteur);
    EXPECT_EQ(r->second, catalogue[i].i_ReferenceCapteur) << "row " << i;
  }
}

struct CasIdentifiant {
  int reference;
  int mode;
  int identifiant;
};

void PrintTo(const CasIdentifiant& c, std::ostream* os) {
  testing_support::PrintFields(os, "reference", c.reference, "mode", c.mode,
                               "identifiant", c.identifiant);
}

class IdentifiantTest : public ::testing::TestWithParam<CasIdentifiant> {};

TEST_P(IdentifiantTest, CombinesReferenceAndMode) {
  EXPECT_EQ(TCapteur::DonneIdentifiantCapteur(GetParam().reference, GetParam().mode),
            GetParam().identifiant);
}

// 41 in mode 1 gives 768 + 256 + 41 = 1065. Reference 0 in mode 2 yields -1 and not the sum 1280.
INSTANTIATE_TEST_SUITE_P(Cases, IdentifiantTest,
                         ::testing::Values(CasIdentifiant{41, 1, 1065}, CasIdentifiant{0, 2, -1},
                                           CasIdentifiant{-1, 0, -1}, CasIdentifiant{32, 0, 800},
                                           CasIdentifiant{77, 3, 1613}, CasIdentifiant{1, 0, 769}));

struct CasRecherche {
  int identifiant;
  // The position of the row, 0 for the identifier -1, or -1 for an identifier that no row has.
  int resultat;
  std::u16string description;
};

void PrintTo(const CasRecherche& c, std::ostream* os) {
  testing_support::PrintFields(os, "identifiant", c.identifiant, "resultat", c.resultat,
                               "description", c.description);
}

class DonneInfoCapteurTest : public SensorCatalogueTest,
                             public ::testing::WithParamInterface<CasRecherche> {};

TEST_P(DonneInfoCapteurTest, CopiesTheRowOrTheDefault) {
  TInfoCapteur info{};
  // A value that no case expects, so a lookup that left the structure alone would fail.
  info.i_IdentifiantCapteur = 12'345;
  EXPECT_EQ(TCapteur::DonneInfoCapteur(GetParam().identifiant, info), GetParam().resultat);
  EXPECT_EQ(std::u16string(info.str_Description), GetParam().description);
  // Identifier -1 reports row 0 yet gets the default description: its curve name is empty, where
  // row 0 holds a blank. An unknown identifier fills in the same default, so only the result tells
  // the two apart.
  if (GetParam().resultat <= 0) {
    EXPECT_EQ(info.i_ReferenceCapteur, -1);
    EXPECT_EQ(info.i_IdentifiantCapteur, -1);
    EXPECT_EQ(std::u16string(info.str_Reference), u"");
    EXPECT_EQ(std::u16string(info.str_nomCourbe), u"");
    EXPECT_EQ(std::u16string(info.str_unite), u"");
    EXPECT_EQ(info.valeurMinimale, 0.0);
    EXPECT_EQ(info.valeurMaximale, 4'095.0);
    EXPECT_FALSE(info.b_Etalonnable);
  } else {
    EXPECT_EQ(info.i_IdentifiantCapteur, GetParam().identifiant);
  }
}

// 1065 and 809 are the same reference, 41, in modes 1 and 0, and each has a row of its own.
INSTANTIATE_TEST_SUITE_P(Identifiers, DonneInfoCapteurTest,
                         ::testing::Values(CasRecherche{-1, 0, u""},
                                           CasRecherche{1065, 13, u"Sonde O2 dissous"},
                                           CasRecherche{809, 14, u"Sonde O2 (%)"},
                                           CasRecherche{856, 79, u"UV indice UV"},
                                           CasRecherche{800, 1, u"ref 5V"},
                                           CasRecherche{999, -1, u""}, CasRecherche{0, -1, u""}));

TEST_F(SensorCatalogueTest, LookupBeforeTheListWasAskedForFindsTheRows) {
  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteur(851, info), 70);
  EXPECT_EQ(std::u16string(info.str_Description), u"pH-mètre");
}

TEST_F(SensorCatalogueTest, UpdateReplacesTheRowAtTheEndWithCopiedTexts) {
  const auto& catalogue = TCapteur::CreeListeInfoCapteur();
  // These are local strings so that they can change after the update: overwriting with the same
  // length reuses the buffer, and a catalogue that had kept the pointer would show the x
  // characters.
  std::u16string description = u"Sonde O2 étalonnée";
  std::u16string courbe = u"O2 cal";
  TInfoCapteur nouvelle{41,  1065, u"TMS-041", description.c_str(), courbe.c_str(), u"mg/L",
                        0.0, 15.0, true};
  // The result is the number of rows, not a position: the old row 13 goes, the new one is appended
  // at 79, and the count stays 80.
  EXPECT_EQ(TCapteur::MetAJourInfoCapteur(1065, nouvelle), 80);
  // The caller's texts may go away: the catalogue keeps its own copies.
  description.assign(description.size(), u'x');
  courbe.clear();
  courbe.shrink_to_fit();

  EXPECT_EQ(catalogue.back().i_IdentifiantCapteur, 1065);
  EXPECT_EQ(catalogue[13].i_IdentifiantCapteur, 809);  // the rows after it moved up
  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteur(1065, info), 79);
  EXPECT_EQ(std::u16string(info.str_Description), u"Sonde O2 étalonnée");
  EXPECT_EQ(std::u16string(info.str_nomCourbe), u"O2 cal");
  EXPECT_EQ(info.valeurMaximale, 15.0);

  TInfoCapteur autre = nouvelle;
  autre.i_IdentifiantCapteur = 2'000;
  // A null text has to be stored as an empty one, since building a u16string from a null pointer
  // below would be undefined.
  autre.str_Description = nullptr;
  // No row has the identifier 2000, so nothing is removed and the count grows to 81.
  EXPECT_EQ(TCapteur::MetAJourInfoCapteur(2'000, autre), 81);
  EXPECT_EQ(TCapteur::DonneInfoCapteur(2'000, info), 80);
  EXPECT_EQ(std::u16string(info.str_Description), u"");
}

TEST_F(SensorCatalogueTest, UpdateBeforeTheListWasBuiltKeepsTheCatalogueRows) {
  TInfoCapteur nouvelle = TCapteur::DescriptionParDefaut();
  nouvelle.i_ReferenceCapteur = 99;
  nouvelle.i_IdentifiantCapteur = 867;
  // The update has to build the 80 rows before adding its own. Otherwise the count would not be
  // 81, and 1065 would not be found at its usual row 13.
  EXPECT_EQ(TCapteur::MetAJourInfoCapteur(867, nouvelle), 81);
  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteur(1065, info), 13);
  EXPECT_EQ(TCapteur::DonneInfoCapteur(867, info), 80);
}

}  // namespace
