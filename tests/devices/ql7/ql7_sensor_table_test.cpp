// The QL7 driver's built-in sensor table: every row, read independently of the locale, and the
// start-up adaptation of its numeric cells to a comma locale giving the same values.
#include "devices/ql7/ql7_sensor_table.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <array>
#include <cmath>
#include <iterator>

#include "devices/waveforms/text_variants.h"
#include "foundation/numbers.h"
#include "tests/support/case_printers.h"

namespace {

using ql7::TGrandeurCapteurQL7;
using ql7::TTableCapteursQL7;

// A row that describes a sensor, both quantities (the same twice for a one-quantity sensor).
struct Attendu {
  // The code is also the row number in the built-in table, so the same value is passed to Grandeur
  // to read the row. Index 0 of the paired fields below belongs to quantity 1 and index 1 to
  // quantity 2.
  int code;
  int groupe;
  const char* symbole[2];
  const char* grandeur[2];
  const char* unite[2];
  double resolution[2];
  double gain[2];
  double offset[2];
  double minimum[2];
  double maximum[2];
  double incertitude[2];
  // Selects how the designation is checked: with two quantities it must carry the quantity after
  // the model name, with one it must hold no leftover separator.
  bool deuxGrandeurs;
};

// clang-format off
const Attendu kCapteurs[] = {
    {0, -1, {"u", "u"}, {"Tension", "Tension"}, {"V", "V"}, {0.0001, 0.0001}, {1, 1}, {0, 0},
     {-10, -10}, {10, 10}, {0.025, 0.025}, false},
    {1, -1, {"//2q//1", "//2q//1"}, {"Température", "Température"}, {"°C", "°C"}, {0.1, 0.1},
     {25, 25}, {0, 0}, {-25, -25}, {125, 125}, {0.5, 0.5}, false},
    {16, -1, {"F", "F"}, {"Force", "Force"}, {"N", "N"}, {0.1, 0.1}, {1, 1}, {0, 0}, {-1, -1},
     {1, 1}, {0.5, 0.5}, false},
    {18, -1, {"p", "p"}, {"Pression", "Pression"}, {"Pa", "Pa"}, {200, 200}, {40000, 40000}, {0, 0},
     {0, 0}, {200000, 200000}, {0.5, 0.5}, false},
    {32, -1, {"//2s//1", "G"}, {"Conductivité", "Conductivité"}, {"S.m(-1)", "S"}, {1e-5, 1e-5},
     {1, 1}, {0, 0}, {-1, -1}, {1, 1}, {0.5, 0.5}, true},
    {33, -1, {"u[±30V]", "U[±30V]"}, {"Tension", "Tension efficace"}, {"V", "V"}, {0.015, 0.030},
     {6, 6}, {0, 0}, {-30, 0}, {30, 30}, {0.2, 0.2}, true},
    {38, -1, {"i[±0.1A]", "I[±0.1A]"}, {"Intensité", "Intensité efficace"}, {"A", "A"},
     {0.0001, 0.0001}, {0.02, 0.02}, {0, 0}, {-0.1, 0}, {0.1, 0.1}, {1, 1}, true},
    {39, -1, {"i[±5A]", "I[±5A]"}, {"Intensité", "Intensité efficace"}, {"A", "A"}, {0.005, 0.005},
     {1, 1}, {0, 0}, {-5, 0}, {5, 5}, {1, 1}, true},
    {41, 0, {"A", "T"}, {"Absorbance", "Transmistance"}, {"", "%"}, {0.01, 0.5}, {1, 100}, {0, 0},
     {0, 0}, {2.5, 100}, {0.5, 0.5}, true},
    {43, -1, {"ECG", "Pouls"}, {"ECG", "Pouls"}, {"V", "V"}, {0.001, 0.001}, {1, 1}, {0, 0},
     {-5, 0}, {5, 5}, {0.5, 0.5}, true},
    {45, -1, {"u[Korm4-V1]", "u[Korm4-V2]"}, {"Tension(Korm4-Voie1)", "Tension(Korm4-Voie2)"},
     {"V", "V"}, {0.0001, 0.0001}, {1, 1}, {0, 0}, {-5, -5}, {5, 5}, {0.5, 0.5}, true},
    {66, -1, {"E", "E"}, {"Eclairement", "Eclairement"}, {"lx", "lx"}, {10, 10}, {2000, 2000},
     {0, 0}, {0, 0}, {10000, 10000}, {0.5, 0.5}, false},
};
// clang-format on

const Attendu* CapteurDecrit(int code) {
  // A null result is meaningful: it tells the caller that the code belongs to a placeholder row,
  // not that the lookup failed.
  for (const Attendu& a : kCapteurs) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

// The expected texts hold accents, degree and plus-minus signs, so they must be decoded as UTF-8
// before they are compared with QString values.
QString U(const char* t) { return QString::fromUtf8(t); }

// Every quantity of two tables holds the same values.
void ExpectMemesValeurs(const TTableCapteursQL7& a, const TTableCapteursQL7& b) {
  // The row count is compared first because the loop takes its bound from the first table and uses
  // it to query the second. A failing ASSERT here leaves only this helper; the calling test goes
  // on.
  ASSERT_EQ(a.nbLignes(), b.nbLignes());
  for (int code = 0; code < a.nbLignes(); ++code) {
    for (int partie = 1; partie <= 2; ++partie) {
      TGrandeurCapteurQL7 ga;
      TGrandeurCapteurQL7 gb;
      ASSERT_TRUE(a.Grandeur(code, partie, ga));
      ASSERT_TRUE(b.Grandeur(code, partie, gb));
      // Exact equality is intended. Both tables are parsed from the same decimal digits, so any
      // difference, even in the last bit, means that the separator changed the reading.
      EXPECT_EQ(ga.resolution, gb.resolution) << code;
      EXPECT_EQ(ga.gain, gb.gain) << code;
      EXPECT_EQ(ga.offset, gb.offset) << code;
      EXPECT_EQ(ga.minimum, gb.minimum) << code;
      EXPECT_EQ(ga.maximum, gb.maximum) << code;
      EXPECT_EQ(ga.incertitude, gb.incertitude) << code;
      EXPECT_EQ(ga.symbole, gb.symbole) << code;
      EXPECT_EQ(ga.unite, gb.unite) << code;
    }
  }
}

class TableCapteurs : public ::testing::TestWithParam<int> {};

TEST_P(TableCapteurs, RowHoldsItsSensorOrItsPlaceholder) {
  const int code = GetParam();
  const TTableCapteursQL7& table = TTableCapteursQL7::Integree();
  ASSERT_EQ(table.nbLignes(), 70);
  const Attendu* capteur = CapteurDecrit(code);
  for (int partie = 1; partie <= 2; ++partie) {
    TGrandeurCapteurQL7 g;
    // Placeholder rows must answer too: Grandeur succeeds for both quantities of all 70 codes,
    // whether or not a sensor is described.
    ASSERT_TRUE(table.Grandeur(code, partie, g));
    const int i = partie - 1;
    if (capteur != nullptr) {
      // The calibration group is one value for the whole row, so both quantities are compared with
      // the same field. In the expected rows it is -1 except for code 41, where it is 0.
      EXPECT_EQ(g.grandeurAEtalonner, capteur->groupe);
      EXPECT_EQ(g.symbole, U(capteur->symbole[i]));
      EXPECT_EQ(g.grandeur, U(capteur->grandeur[i]));
      EXPECT_EQ(g.unite, U(capteur->unite[i]));
      EXPECT_DOUBLE_EQ(g.resolution, capteur->resolution[i]);
      EXPECT_DOUBLE_EQ(g.gain, capteur->gain[i]);
      EXPECT_DOUBLE_EQ(g.offset, capteur->offset[i]);
      EXPECT_DOUBLE_EQ(g.minimum, capteur->minimum[i]);
      EXPECT_DOUBLE_EQ(g.maximum, capteur->maximum[i]);
      EXPECT_DOUBLE_EQ(g.incertitude, capteur->incertitude[i]);
      // The maker's model name; for two quantities followed by " - " and the quantity.
      EXPECT_FALSE(g.designation.isEmpty());
      // For code 33 and quantity 2 the designation has to end with " - Tension efficace". Code 32
      // is excepted: its designation need not end with the quantity name, only contain the " - "
      // separator.
      if (capteur->deuxGrandeurs) {
        EXPECT_TRUE(g.designation.endsWith(QStringLiteral(" - ") + U(capteur->grandeur[i])) ||
                    (code == 32 && g.designation.contains(QStringLiteral(" - "))))
            << g.designation.toStdString();
      } else {
        // A bar separates the two variants inside a stored cell, as in "S.m(-1)|S". Finding one in
        // a designation would mean that the cell had been handed out unsplit.
        EXPECT_FALSE(g.designation.contains(QLatin1Char('|')));
      }
    } else {
      // Placeholder rows are labelled with their last digit, except that multiples of ten show the
      // whole code: 42 gives "2", 69 gives "9" and 20 gives "20". The same label fills the four
      // text fields.
      const QString texte = QString::number(code % 10 == 0 ? code : code % 10);
      EXPECT_EQ(g.designation, texte);
      EXPECT_EQ(g.symbole, texte);
      EXPECT_EQ(g.grandeur, texte);
      EXPECT_EQ(g.unite, texte);
      EXPECT_EQ(g.grandeurAEtalonner, -1);
      EXPECT_EQ(g.resolution, 0.0);
      // The last row, 69, is the one placeholder whose gain is 0; a conversion with it would turn
      // every reading into its offset. The other placeholders have gain 1.
      EXPECT_EQ(g.gain, code == 69 ? 0.0 : 1.0);
      EXPECT_EQ(g.offset, 0.0);
      EXPECT_EQ(g.minimum, -1.0);
      EXPECT_EQ(g.maximum, 1.0);
      EXPECT_EQ(g.incertitude, 0.5);
    }
  }
}

// Range excludes its end, so this makes one test for each code from 0 to 69, matching the row
// count asserted in the test body.
INSTANTIATE_TEST_SUITE_P(Codes, TableCapteurs, ::testing::Range(0, 70));

TEST(TableCapteursQL7, EveryCellIsReadAndNothingLiesOutsideTheTable) {
  const TTableCapteursQL7& table = TTableCapteursQL7::Integree();
  EXPECT_EQ(table.cellulesIllisibles(), 0);
  TGrandeurCapteurQL7 g;
  // A recognisable mark in the output shows whether a refused call writes to it. Callers can rely
  // on their structure being unchanged when Grandeur returns false.
  g.symbole = QStringLiteral("inchangé");
  // These codes lie just before the first row, just after the last one (69), and at the top of the
  // range of a one-byte sensor code.
  for (int code : {-1, 70, 255}) EXPECT_FALSE(table.Grandeur(code, 1, g));
  // Code 33 is a valid row with two quantities, so only the quantity number can cause the refusal.
  // Quantities count from 1: 0 and 3 are the nearest values outside.
  EXPECT_FALSE(table.Grandeur(33, 0, g));
  EXPECT_FALSE(table.Grandeur(33, 3, g));
  EXPECT_EQ(g.symbole, QStringLiteral("inchangé"));
  // Twelve rows describe sensors; the stored text has eleven columns in every row.
  EXPECT_EQ(std::size(kCapteurs), 12u);
  for (const ql7::TLigneTexteCapteur& ligne : ql7::TexteTableCapteursQL7()) {
    // The test is isNull and not isEmpty on purpose: an empty text is legitimate, as for the unit
    // of an absorbance, whereas a null QString is a cell that was never given a text.
    for (const QString& cellule : ligne) EXPECT_FALSE(cellule.isNull());
  }
}

// ---- Locale ----------------------------------------------------------------------------------

class LocaleVirgule : public ::testing::Test {
 protected:
  // Two process-wide settings are changed, Qt's default locale and the program's own
  // SeparateurDecimal. Both are saved before either is replaced, so that TearDown can restore them
  // for the tests that follow in the same process.
  void SetUp() override {
    ancienneLocale_ = QLocale();
    ancienSeparateur_ = SeparateurDecimal;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SeparateurDecimal = QLatin1Char(',');
  }
  // The framework runs this even when an ASSERT ended the test body early, so a failure here does
  // not leave a comma locale behind for later tests.
  void TearDown() override {
    QLocale::setDefault(ancienneLocale_);
    SeparateurDecimal = ancienSeparateur_;
  }

 private:
  QLocale ancienneLocale_;
  QChar ancienSeparateur_;
};

TEST_F(LocaleVirgule, TheStoredTableReadsTheSameInACommaLocale) {
  // Precondition: if the French locale were not in force, the rest of the test would pass without
  // proving anything about commas.
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  // The separator of the stored text is given explicitly as a point, so the reading must not
  // consult the default locale, which now expects a comma.
  const TTableCapteursQL7 table(ql7::TexteTableCapteursQL7(), QLatin1Char('.'));
  EXPECT_EQ(table.cellulesIllisibles(), 0);
  TGrandeurCapteurQL7 g;
  ASSERT_TRUE(table.Grandeur(0, 1, g));
  EXPECT_DOUBLE_EQ(g.resolution, 0.0001);
  ExpectMemesValeurs(table, TTableCapteursQL7::Integree());
}

TEST_F(LocaleVirgule, TurningPointsIntoTheLocaleSeparatorGivesTheSameValues) {
  const QChar separateur = QLocale().decimalPoint().front();
  const auto adaptee = ql7::AvecSeparateur(ql7::TexteTableCapteursQL7(), separateur);
  const auto& stockee = ql7::TexteTableCapteursQL7();
  ASSERT_EQ(adaptee.size(), 70u);
  // The locale's own number reading of every adapted numeric cell gives the table's values.
  const TTableCapteursQL7& reference = TTableCapteursQL7::Integree();
  // These columns are in the same order as the values gathered in the loop below; index k pairs a
  // cell with its number. Reordering one array without the other would compare unrelated
  // quantities.
  const int colonnes[] = {ql7::kColResolution, ql7::kColGain,    ql7::kColOffset,
                          ql7::kColMinimum,    ql7::kColMaximum, ql7::kColIncertitude};
  for (int code = 0; code < 70; ++code) {
    for (int partie = 1; partie <= 2; ++partie) {
      TGrandeurCapteurQL7 g;
      ASSERT_TRUE(reference.Grandeur(code, partie, g));
      const double valeurs[] = {g.resolution, g.gain,    g.offset,
                                g.minimum,    g.maximum, g.incertitude};
      for (int k = 0; k < 6; ++k) {
        QString partieCellule;
        // A cell can hold one text for both quantities or two variants, so the part for this
        // quantity is cut out before it is parsed; a whole two-variant cell is not a number.
        ExtraitVariante(
            adaptee[static_cast<std::size_t>(code)][static_cast<std::size_t>(colonnes[k])], partie,
            partieCellule);
        EXPECT_FALSE(partieCellule.contains(QLatin1Char('.'))) << code;
        bool ok = false;
        EXPECT_EQ(QLocale().toDouble(partieCellule, &ok), valeurs[k]) << code << " " << k;
        EXPECT_TRUE(ok) << partieCellule.toStdString();
      }
    }
  }
  // The text columns keep their points.
  EXPECT_EQ(adaptee[32][ql7::kColUnite], QStringLiteral("S.m(-1)|S"));
  EXPECT_EQ(adaptee[38][ql7::kColSymbole], stockee[38][ql7::kColSymbole]);
  // Makes the comparison above meaningful: the symbol "i[±0.1A]" really contains a point that a
  // replacement applied to every column would have changed.
  EXPECT_TRUE(adaptee[38][ql7::kColSymbole].contains(QLatin1Char('.')));
  EXPECT_EQ(adaptee[0][ql7::kColResolution], QStringLiteral("0,0001"));
  // The adapted table read with its separator is the table.
  const TTableCapteursQL7 lue(adaptee, separateur);
  EXPECT_EQ(lue.cellulesIllisibles(), 0);
  ExpectMemesValeurs(lue, reference);
  // Read with the wrong separator, its cells are refused rather than misread.
  EXPECT_GT(TTableCapteursQL7(adaptee, QLatin1Char('.')).cellulesIllisibles(), 0);
}

// Replacing a point by a point has to be the identity, so adaptation can be applied whatever the
// locale's separator is.
TEST(TableCapteursQL7, AdaptingToThePointLeavesTheTableAsItIs) {
  EXPECT_EQ(ql7::AvecSeparateur(ql7::TexteTableCapteursQL7(), QLatin1Char('.')),
            ql7::TexteTableCapteursQL7());
}

struct CasCellule {
  const char* texte;
  char separateur;
  bool lu;
  // Also checked when the text is refused, in which case 0 is expected.
  double valeur;
};

// The framework finds this overload through the namespace of the type, so it must stay beside the
// struct. It makes a failing case show its fields instead of raw bytes.
void PrintTo(const CasCellule& c, std::ostream* os) {
  testing_support::PrintFields(os, "texte", c.texte, "separateur", c.separateur, "lu", c.lu,
                               "valeur", c.valeur);
}

class CelluleNumerique : public ::testing::TestWithParam<CasCellule> {};

TEST_P(CelluleNumerique, ReadsOnlyNumbersWrittenWithTheSeparator) {
  const CasCellule cas = GetParam();
  // The start value is neither a result nor the 0 expected on refusal. It proves that the function
  // writes its output in both cases, unlike Grandeur, which leaves it alone when it fails.
  double valeur = -123.0;
  EXPECT_EQ(
      ql7::LitNombreCellule(QString::fromLatin1(cas.texte), QLatin1Char(cas.separateur), valeur),
      cas.lu);
  EXPECT_EQ(valeur, cas.valeur);
}

// The refused texts include forms that C's strtod would accept in full, namely "inf", "nan" and
// "0x10", as well as a grouped "1 000" and a lone sign. A leading plus, a bare ".5" and an
// exponent remain valid.
INSTANTIATE_TEST_SUITE_P(
    Cas, CelluleNumerique,
    ::testing::Values(CasCellule{"0.0001", '.', true, 0.0001}, CasCellule{"+125", '.', true, 125.0},
                      CasCellule{"-0.1", '.', true, -0.1}, CasCellule{"1e-5", '.', true, 1e-5},
                      CasCellule{"0.030", '.', true, 0.03}, CasCellule{".5", '.', true, 0.5},
                      CasCellule{"0,0001", ',', true, 0.0001}, CasCellule{"2,5", ',', true, 2.5},
                      CasCellule{"0,5", '.', false, 0.0}, CasCellule{"0.5", ',', false, 0.0},
                      CasCellule{"", '.', false, 0.0}, CasCellule{"abc", '.', false, 0.0},
                      CasCellule{"inf", '.', false, 0.0}, CasCellule{"nan", '.', false, 0.0},
                      CasCellule{"1 000", '.', false, 0.0}, CasCellule{"0x10", '.', false, 0.0},
                      CasCellule{"1.2.3", '.', false, 0.0}, CasCellule{"-", '.', false, 0.0}));

// ---- Sensitivity lists ---------------------------------------------------------------------

TEST(ListesSensibs, SensorsWithListsOfTheirOwn) {
  struct Cas {
    int code;
    float premiere;
    const char* premierTexte;
    float derniere;
    const char* dernierTexte;
  };
  const Cas cas[] = {{33, 10, "10 V", 0.02f, "20 mV"},
                     {38, 0.05f, "50 mA", 0.0001f, "0.1 mA"},
                     {39, 5, "5 A", 0.01f, "10 mA"},
                     {66, 50000, "50000 Lx", 100, "100 Lx"}};
  for (const Cas& c : cas) {
    const ql7::TListeSensibsCapteur* liste = ql7::ListeSensibsPropre(c.code);
    // This must be an ASSERT, since the pointer is dereferenced on the next lines.
    ASSERT_NE(liste, nullptr) << c.code;
    EXPECT_FLOAT_EQ(liste->valeurs[0], c.premiere);
    EXPECT_STREQ(liste->textes[0], c.premierTexte);
    EXPECT_FLOAT_EQ(liste->valeurs[8], c.derniere);
    EXPECT_STREQ(liste->textes[8], c.dernierTexte);
    EXPECT_FALSE(ql7::UtiliseListeStandard(c.code));
  }
  // The text is not always scaled to a whole number: 0.0005 A is written "0.5 mA", whereas 0.5 V
  // in the voltmeter's list is written "500 mV".
  EXPECT_STREQ(ql7::ListeSensibsPropre(38)->textes[6], "0.5 mA");
  EXPECT_STREQ(ql7::ListeSensibsPropre(33)->textes[4], "500 mV");
  for (int code : {0, 43, 45}) {
    EXPECT_EQ(ql7::ListeSensibsPropre(code), nullptr);
    EXPECT_TRUE(ql7::UtiliseListeStandard(code));
  }
  // These codes have neither a list of their own nor the standard one, so a false answer from
  // UtiliseListeStandard does not promise a non-null list. Codes outside the table get the same
  // answer.
  for (int code : {1, 16, 18, 32, 41, 69, 70, 255, -1}) {
    EXPECT_EQ(ql7::ListeSensibsPropre(code), nullptr);
    EXPECT_FALSE(ql7::UtiliseListeStandard(code));
  }
}

struct CasListe {
  int code;
  std::array<float, 9> valeurs;
  std::array<const char*, 9> textes;
};

void PrintTo(const CasListe& c, std::ostream* os) {
  testing_support::PrintFields(os, "code", c.code, "valeurs", c.valeurs, "textes", c.textes);
}

class ListeComplete : public ::testing::TestWithParam<CasListe> {};

TEST_P(ListeComplete, EveryEntryOfTheSensorsOwnList) {
  const CasListe cas = GetParam();
  const ql7::TListeSensibsCapteur* liste = ql7::ListeSensibsPropre(cas.code);
  ASSERT_NE(liste, nullptr);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(liste->valeurs[i], cas.valeurs[i]) << cas.code << " " << i;
    // Both sides are turned into QString so that contents are compared; comparing the char
    // pointers would only compare addresses.
    EXPECT_EQ(U(liste->textes[i]), U(cas.textes[i])) << cas.code << " " << i;
  }
}

// Each list holds nine entries falling in 1-2-5 steps from the least to the most sensitive
// setting. The value is in the base unit while the text may use a submultiple: 0.02f stands beside
// "20 mV".
INSTANTIATE_TEST_SUITE_P(
    Listes, ListeComplete,
    ::testing::Values(
        CasListe{33,
                 {10, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f},
                 {"10 V", "5 V", "2 V", "1 V", "500 mV", "200 mV", "100 mV", "50 mV", "20 mV"}},
        CasListe{38,
                 {0.05f, 0.02f, 0.01f, 0.005f, 0.002f, 0.001f, 0.0005f, 0.0002f, 0.0001f},
                 {"50 mA", "20 mA", "10 mA", "5 mA", "2 mA", "1 mA", "0.5 mA", "0.2 mA", "0.1 mA"}},
        CasListe{39,
                 {5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f},
                 {"5 A", "2 A", "1 A", "500 mA", "200 mA", "100 mA", "50 mA", "20 mA", "10 mA"}},
        CasListe{66,
                 {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100},
                 {"50000 Lx", "20000 Lx", "10000 Lx", "5000 Lx", "2000 Lx", "1000 Lx", "500 Lx",
                  "200 Lx", "100 Lx"}}));

}  // namespace
