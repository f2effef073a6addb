// The controlled-options file: the current form, the older form's conversion, the defaults,
// the repair of malformed files and the write-back.
#include "shell/options_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <tuple>

#include "generator/generator_settings_text.h"
#include "platform/windows1252.h"
#include "tests/support/qt_printers.h"

namespace {

// Builds a run of n separators. Put after one character it gives a text with exactly n separators
// that ends in one, so n is also the number of fields: "x" + Barres(98) holds 98 fields, 97 of
// them empty.
QString Barres(int n) { return QString(n, QLatin1Char('|')); }

// The count matters: 119 separators with a final one is a form controleOpt leaves alone, so the
// tests can expect this text back unchanged even where the QL7's repair runs over it.
const QString kOscilloA = QStringLiteral("A|") + Barres(118);  // 119 separators
// Short generator texts that are neither empty nor "RNM", the two values that Lecture replaces by
// the defaults. Being told apart by their prefix, they also reveal an exchange of the two
// generators.
const QString kGbf1A = QStringLiteral("G1A|");
const QString kGbf2A = QStringLiteral("G2A|");

// Googletest builds a new fixture for each test, so each one starts with its own empty folder and
// no options file in it. A test therefore has to write the file it wants read, under the current
// or the older name.
class OptionsFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dossier;
  // Writes a header line and then the given lines. The header is not kept in SLOptionsControlees,
  // so lignes[i] here is list entry i after a reading that changes nothing. Opening with WriteOnly
  // truncates, so a second call with the same name replaces the file. An empty list still yields
  // one empty line after the header. A failed assertion here leaves only this helper, not the
  // calling test.
  void Ecrit(const QString& nom, const QStringList& lignes) {
    QFile f(QDir(dossier.path()).filePath(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::toWindows1252(QStringLiteral("entete\r\n") + lignes.join(QStringLiteral("\r\n")) +
                                   QStringLiteral("\r\n")));
  }
  // Returns the lines of the file under its current name, header included, so callers drop the
  // first one before comparing with the list. The checks are EXPECT because the ASSERT macros
  // return without a value and cannot be used in a function that returns one.
  QStringList Relit() {
    QFile f(QDir(dossier.path()).filePath(kNomFichierOptions));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString texte = platform::fromWindows1252(f.readAll());
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\r\n")));
    QStringList lignes = texte.split(QStringLiteral("\r\n"));
    // The text ends in a line break, so the split leaves an empty last piece: "a\r\nb\r\n" gives
    // "a", "b" and "". Without this removal each comparison would see one line too many.
    lignes.removeLast();
    return lignes;
  }
};

// Each text here ends with its final separator, except the one with no separator at all, so the
// count alone selects the branch of the repair.
TEST(ControleOptTest, RepairsByTheCountOfSeparators) {
  const struct {
    int barres;
    // The return value is not simply "the text changed": completing from the tail or taking the
    // default gives 1, but adding the one separator that turns 113 into 114 gives 0.
    int resultat;
    int barresApres;
    bool estDefaut;
  } cas[] = {{98, 1, 119, false},  {99, 1, 119, false},  {113, 0, 114, false}, {114, 0, 114, false},
             {119, 0, 119, false}, {121, 0, 121, false}, {81, 0, 81, false},   {100, 1, 119, true},
             {0, 1, 119, true},    {120, 1, 119, true}};
  for (const auto& c : cas) {
    QString texte = QStringLiteral("x") + Barres(c.barres);
    EXPECT_EQ(controleOpt(texte), c.resultat) << c.barres;
    EXPECT_EQ(texte.count(QLatin1Char('|')), c.barresApres) << c.barres;
    // Tells a completed text from a replaced one. Both end with 119 separators, so the count alone
    // could not show that the 98 and 99 cases kept the user's fields.
    EXPECT_EQ(texte == TexteOscilloDefaut(1), c.estDefaut) << c.barres;
  }
  // Checks the content of the tail and not just its length: a 98-field text must end in the last
  // six fields of the older texts' tail.
  QString court = QStringLiteral("x") + Barres(98);
  controleOpt(court);
  EXPECT_TRUE(court.endsWith(QStringLiteral("|9.80000019073486|0|1|1|0|")));
}

// The repair of a start text, by its count of "|" (with and without the final one), against
// the rule: a text without its final "|" gets it first; then 98 and 99 fields are completed to
// 119 from the tail of the older texts, 113 gets a final "|", the counts written by the program
// (81, 114, 119, 121) stay, anything else becomes the default. The repaired text keeps the
// user's fields, and a second call changes nothing.
struct CasControleOpt {
  // Counts the separators in the text before repair. The number of fields is the same only when
  // the text ends with a separator; otherwise it is one more.
  int barres;
  bool barreFinale;
};

class ControleOptIdempotent : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(ControleOptIdempotent, RepairsOnceThenChangesNothing) {
  // The parameter is a plain tuple because Combine produces tuples; it is unpacked into named
  // fields here.
  const CasControleOpt c{std::get<0>(GetParam()), std::get<1>(GetParam())};
  QStringList champs;
  // Numbers the fields so that a lost or moved one shows in the comparison. With 98 separators and
  // a final one there are 98 fields; without a final one, 98 separators part 99 fields, c1 to c99.
  for (int i = 1; i <= c.barres + (c.barreFinale ? 0 : 1); ++i) champs << QStringLiteral("c%1").arg(i);
  const QString original = champs.join(QLatin1Char('|')) + (c.barreFinale ? QStringLiteral("|") : QString());
  // Guards the construction itself: if the built text did not hold the wanted count, the
  // expectations below would be about another case.
  ASSERT_EQ(original.count(QLatin1Char('|')), c.barres);

  // The expectation, from the rule.
  const QStringList queue = QStringLiteral(
      "TRUE|TRUE|TRUE|TRUE|TRUE|0|100.00|0|1|0|1|1|2|0|FALSE|0|9.80000019073486|0|1|1|0")
                                .split(QLatin1Char('|'));
  // The tail's length ties the two counts together: 98 fields plus these 21 make 119.
  ASSERT_EQ(queue.size(), 21);
  // Once closed by its final separator the text has exactly n separators, n being the number of
  // fields. That is why the branches below test n and not c.barres.
  const QString termine = champs.join(QLatin1Char('|')) + QStringLiteral("|");
  const int n = static_cast<int>(champs.size());
  QString attendu;
  int resultatAttendu = 0;
  if (n == 98 || n == 99) {
    // Skips the part of the tail the text already has. For n = 98 the tail is taken from index 0,
    // 21 fields; for n = 99 from index 1, 20 fields. Both reach 119.
    attendu = termine + queue.mid(n - 98).join(QLatin1Char('|')) + QStringLiteral("|");
    resultatAttendu = 1;
  } else if (n == 113) {
    // The text now ends in "||", that is, with an empty 114th field. The expected result stays 0
    // although the text has changed.
    attendu = termine + QStringLiteral("|");
  } else if (n == 114 || n == 119 || n == 121) {
    // Also covers a text that lacked only its final separator: 113 separators without a final one
    // are 114 fields, so the text is closed, kept, and reported with 0.
    attendu = termine;
  } else {
    // The user's fields are given up here. For example 119 separators without a final one make 120
    // fields, a count outside the rule, so the default replaces them.
    attendu = TexteOscilloDefaut(1);
    resultatAttendu = 1;
  }

  QString texte = original;
  EXPECT_EQ(controleOpt(texte), resultatAttendu);
  EXPECT_EQ(texte, attendu);
  const qsizetype apres = texte.count(QLatin1Char('|'));
  // Whatever the start, the result must be one of the counts a later call leaves alone. 81 is
  // missing from the list because the parameters start at 97.
  EXPECT_TRUE(apres == 114 || apres == 119 || apres == 121) << apres;
  EXPECT_TRUE(texte.endsWith(QLatin1Char('|')));

  // The second call works on the repaired text. If it changed anything, the stored settings would
  // drift a little at each start of the program.
  const QString repare = texte;
  EXPECT_EQ(controleOpt(texte), 0);
  EXPECT_EQ(texte, repare);
}

// Range excludes its upper end, so the counts run from 97 to 122, each with and without the final
// separator: 52 cases that enclose the accepted counts 98, 99, 113, 114, 119 and 121 from both
// sides.
INSTANTIATE_TEST_SUITE_P(De97A122, ControleOptIdempotent,
                         ::testing::Combine(::testing::Range(97, 123), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ, so the name is made of the count and a word for the final
                           // separator, as in 98WithFinalBar.
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "WithFinalBar" : "WithoutFinalBar");
                         });

// Compares whole texts, where the table above checks only their counts, so a repair that rewrote
// fields while keeping 81 or 121 separators would be caught here.
TEST(ControleOptTest, TheTextsOfTheSettingsWriterStay) {
  for (const int barres : {81, 121}) {
    QString texte = QStringLiteral("x") + Barres(barres);
    const QString avant = texte;
    EXPECT_EQ(controleOpt(texte), 0) << barres;
    EXPECT_EQ(texte, avant) << barres;
  }
}

TEST(DefaultTextsTest, HoldTheirFieldCounts) {
  // The default has to satisfy controleOpt's own rule. With another count the repair would replace
  // the default by itself and report a change at each reading.
  EXPECT_EQ(TexteOscilloDefaut(1).count(QLatin1Char('|')), 119);
  EXPECT_EQ(TexteGBF1Defaut(1).count(QLatin1Char('|')), 42);
  EXPECT_TRUE(TexteGBF1Defaut(1).startsWith(QStringLiteral("TRUE|1|")));
  EXPECT_TRUE(TexteGBF2Defaut(4).startsWith(QStringLiteral("FALSE|-1|")));
  // Type 5 has no generator text, so its default is the empty string and not a set of fields.
  EXPECT_TRUE(TexteGBF1Defaut(5).isEmpty());
}

// The K4's default bursts lie inside its burst ranges, whose top is its highest generator
// frequency, 10000 / (active inputs + 1) Hz, at its lowest with its three inputs on; the rest of
// its texts is every unit's.
TEST(DefaultTextsTest, TheK4sBurstsLieInsideItsRangesWhicheverInputsAreOn) {
  constexpr int kK4 = 2;
  // With three active inputs the top is 10000 / 4 = 2500 Hz, the lowest it can be. A burst
  // frequency at or under it fits with fewer inputs as well.
  const float hautLePlusBas = 10000.0f / (3 + 1);
  // The two functions share a signature, so the same checks run over both generators through a
  // function pointer.
  for (const auto defaut : {&TexteGBF1Defaut, &TexteGBF2Defaut}) {
    TReglagesGBF k4, autre;
    // SVersTR fills the record from the text and returns 0 on success. The ASSERT stops the test
    // before unfilled fields are compared.
    ASSERT_EQ(SVersTR(defaut(kK4), k4), 0);
    ASSERT_EQ(SVersTR(defaut(1), autre), 0);
    EXPECT_GT(k4.R_FreqSalve, 0.0f);
    EXPECT_LE(k4.R_FreqSalve, hautLePlusBas);
    // Shows that the K4 really needs its own value: the other default lies above 2500 * 1.05 =
    // 2625 Hz, clearly outside the K4's lowest range.
    EXPECT_GT(autre.R_FreqSalve, hautLePlusBas * 1.05f);
    // Levels the one field that may differ, then writes both records back as text. Equal texts
    // prove that the remaining written fields agree, without naming them one by one.
    autre.R_FreqSalve = k4.R_FreqSalve;
    QString texteK4, texteAutre;
    ASSERT_EQ(TRVersS(k4, texteK4), 0);
    ASSERT_EQ(TRVersS(autre, texteAutre), 0);
    EXPECT_EQ(texteK4, texteAutre);
  }
  // Of types 1 to 4 only the K4, type 2, has a first-generator text of its own.
  for (int type : {1, 3, 4}) EXPECT_EQ(TexteGBF1Defaut(type), TexteGBF1Defaut(1)) << type;
}

TEST_F(OptionsFileTest, NoFileGivesTheDefaultListForTheActiveType) {
  TOptionsControlees o;
  o.Lecture(dossier.path(), 4);
  // The default list has a single block, for the type passed to Lecture: three head lines
  // (control, "*", number of blocks), the unit code with its three texts, then the configurations'
  // place and the Regressi line.
  EXPECT_EQ(o.SLOptionsControlees,
            (QStringList{"0", "*", "1", "4", TexteOscilloDefaut(4), TexteGBF1Defaut(4),
                         TexteGBF2Defaut(4), "1", kEchecRegressi}));
  EXPECT_EQ(o.optionConfigurations_, 1);
  EXPECT_EQ(o.optionModeSpectre2, 1);
  // ocDispo follows the blocks of the list: only type 4 has one here, so type 1 stays unavailable.
  EXPECT_TRUE(o.optionsCtrleesCentrales[4].ocDispo);
  EXPECT_FALSE(o.optionsCtrleesCentrales[1].ocDispo);
  EXPECT_EQ(o.srOscillo_DEM_, TexteOscilloDefaut(4));
}

TEST_F(OptionsFileTest, CurrentFormGivesTheActiveTypesTextsAndKeepsTheOthers) {
  // Two blocks of four lines, types 2 and 4, with the active type second. A reader that took the
  // first block's texts instead of searching for the code would return "K4|".
  Ecrit(kNomFichierOptions, {"0", "*", "2", "2", "K4|", "RNM", "", "4", kOscilloA, kGbf1A, kGbf2A,
                             "0", "/nulle/part"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 4);
  EXPECT_EQ(o.srOscillo_DEM_, kOscilloA);
  EXPECT_EQ(o.sRGBF1_DEM, kGbf1A);
  EXPECT_EQ(o.sRGBF2_DEM, kGbf2A);
  EXPECT_EQ(o.optionConfigurations_, 0);
  EXPECT_EQ(o.cheminREGRESSI, QString());  // no Regressi.exe there
  EXPECT_EQ(o.nbCentralesDansOptionsCtrlees, 2);
  // The K4 block: "RNM" and empty keep the defaults.
  EXPECT_TRUE(o.optionsCtrleesCentrales[2].ocDispo);
  // The block of a type that is not active keeps its scope text as read, though one separator is
  // far from the accepted counts.
  EXPECT_EQ(o.optionsCtrleesCentrales[2].ocReglageOscillo, QStringLiteral("K4|"));
  EXPECT_EQ(o.optionsCtrleesCentrales[2].ocReglageGBF1, TexteGBF1Defaut(2));
  EXPECT_EQ(o.optionsCtrleesCentrales[2].ocReglageGBF2, TexteGBF2Defaut(2));
  // Three head lines, two blocks of four and two closing lines: 3 + 8 + 2 = 13. No block was
  // added, since the active type already had one.
  EXPECT_EQ(o.SLOptionsControlees.size(), 13);
}

// The start text of the active type as its block holds it: only the QL7's is repaired by its
// count of separators; any other gets its final separator and nothing more.
struct CasTexteDemarrage {
  const char* nom;
  // Used both as the unit code in the file and as the argument of Lecture, so the block is always
  // found and none is appended.
  int typeActif;
  QString ligne;  // the scope line of the active type's block
  QString attendu;
};

// OptionsFileTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class StartTextOfTheActiveTypeTest : public OptionsFileTest,
                                     public ::testing::WithParamInterface<CasTexteDemarrage> {};

// Googletest finds this overload through the parameter's namespace, so it must stay beside the
// type. It makes failures show the case's name in place of the raw bytes of the structure.
void PrintTo(const CasTexteDemarrage& c, std::ostream* os) { *os << c.nom; }

TEST_P(StartTextOfTheActiveTypeTest, IsTakenFromItsBlock) {
  const CasTexteDemarrage& c = GetParam();
  const QString code = QString::number(c.typeActif);
  Ecrit(kNomFichierOptions, {"0", "*", "1", code, c.ligne, "RNM", "RNM", "0", "-----ECHEC"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), c.typeActif);
  EXPECT_EQ(o.srOscillo_DEM_, c.attendu);
  EXPECT_TRUE(o.optionsCtrleesCentrales[c.typeActif].ocDispo);
  EXPECT_EQ(o.nbCentralesDansOptionsCtrlees, 1);
  // Entry 3 is the first block's unit code. value() returns an empty string for a missing entry,
  // so a short list fails the comparison instead of stopping the program.
  EXPECT_EQ(o.SLOptionsControlees.value(3), code);
}

// Both texts end up with one separator, a count that controleOpt would replace by the default of
// 119. Getting them back proves that the count-based repair did not run for types 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTextOfTheActiveTypeTest,
    ::testing::Values(
        CasTexteDemarrage{"SoundCardKeepsItsText", 5, QStringLiteral("S5|"), QStringLiteral("S5|")},
        CasTexteDemarrage{"SimulatedQL7GetsItsFinalSeparator", 4, QStringLiteral("K4"),
                          QStringLiteral("K4|")}),
    [](const ::testing::TestParamInfo<CasTexteDemarrage>& info) {
      return std::string(info.param.nom);
    });

TEST_F(OptionsFileTest, AMissingBlockIsAppendedBeforeTheConfigurationsLine) {
  Ecrit(kNomFichierOptions, {"0", "*", "1", "2", "K4|", "RNM", "RNM", "0", "-----ECHEC"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  // The number of blocks goes from "1" to "2" together with the insertion. The two must change
  // together, because the count tells where the closing lines start: 4 * 2 + 3 = 11 for the
  // configurations.
  EXPECT_EQ(o.SLOptionsControlees,
            (QStringList{"0", "*", "2", "2", "K4|", "RNM", "RNM", "1", TexteOscilloDefaut(1),
                         TexteGBF1Defaut(1), TexteGBF2Defaut(1), "0", "-----ECHEC"}));
  EXPECT_EQ(o.srOscillo_DEM_, TexteOscilloDefaut(1));
  EXPECT_EQ(o.optionConfigurations_, 0);
  EXPECT_EQ(o.cheminREGRESSI, QString());
}

TEST_F(OptionsFileTest, StartTextOfTheQL7IsRepairedAndWrittenBack) {
  // Both blocks hold texts that matter: the QL7's with 98 separators, to be completed, and type
  // 4's with 121, to be kept. Which one is treated as the start text depends on the type given to
  // Lecture.
  const QString court = QStringLiteral("x") + Barres(98);
  const QString ecrit121 = QStringLiteral("y") + Barres(121);
  Ecrit(kNomFichierOptions, {"0", "*", "2", "1", court, "RNM", "RNM", "4", ecrit121, "RNM", "RNM",
                             "1", "-----ECHEC"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  EXPECT_EQ(o.srOscillo_DEM_.count(QLatin1Char('|')), 119);
  // Entry 4 is the scope line of the first block. The repaired text must be in the list too,
  // because the list is what a later write-back saves.
  EXPECT_EQ(o.SLOptionsControlees[4], o.srOscillo_DEM_);
  // A 121-field text, as the settings writer writes it, is kept.
  TOptionsControlees simulation;
  simulation.Lecture(dossier.path(), 4);
  EXPECT_EQ(simulation.srOscillo_DEM_, ecrit121);
}

TEST_F(OptionsFileTest, OlderFormIsConvertedForTheQL7) {
  // Only the older name exists in the folder. This layout has neither a number of blocks nor a
  // unit code: three head lines, the three texts, the configurations' place and the Regressi line.
  Ecrit(kNomFichierOptionsAncien, {"0", "x", "y", kOscilloA, kGbf1A, "RNM", "0", "/r"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  // The second and third lines, "x" and "y", give way to "*" and a count of "1", and the code "1"
  // is inserted before the texts. "RNM" becomes the default, as in the current form.
  EXPECT_EQ(o.SLOptionsControlees,
            (QStringList{"0", "*", "1", "1", kOscilloA, kGbf1A, TexteGBF2Defaut(1), "0", "/r"}));
  EXPECT_EQ(o.srOscillo_DEM_, kOscilloA);
  EXPECT_EQ(o.sRGBF2_DEM, TexteGBF2Defaut(1));
  EXPECT_EQ(o.optionConfigurations_, 0);
}

TEST_F(OptionsFileTest, OlderFormWithTheK4ActiveHoldsTwoBlocksAndIsWrittenInTheCurrentForm) {
  Ecrit(kNomFichierOptionsAncien, {"0", "x", "y", kOscilloA, kGbf1A, kGbf2A, "1", "-----ECHEC"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 2);
  // The older texts belong to type 1 even when another unit is active, so they make the first
  // block, and the K4 gets a second one filled with its defaults.
  const QStringList attendu{"0",  "*",  "2", "1", kOscilloA, kGbf1A, kGbf2A, "2",
                            TexteOscilloDefaut(2), TexteGBF1Defaut(2), TexteGBF2Defaut(2), "1",
                            "-----ECHEC"};
  EXPECT_EQ(o.SLOptionsControlees, attendu);
  EXPECT_EQ(o.srOscillo_DEM_, TexteOscilloDefaut(2));
  EXPECT_EQ(o.nbCentralesDansOptionsCtrlees, 2);
  // Relit opens the file under its current name, so this also shows that Ecriture creates that
  // file when only the older one was read.
  ASSERT_TRUE(o.Ecriture(dossier.path(), QStringLiteral("Pelmorax - Version 1.2.3.4")));
  QStringList relu = Relit();
  // takeFirst checks the header and removes it in one step, so the rest compares directly with the
  // list, which has no header.
  EXPECT_EQ(relu.takeFirst(), QStringLiteral("Pelmorax - Version 1.2.3.4 Options contrôlées ") +
                                  kGuidPelmorax);
  EXPECT_EQ(relu, attendu);
  // Read again, the file gives the same.
  TOptionsControlees encore;
  encore.Lecture(dossier.path(), 2);
  EXPECT_EQ(encore.SLOptionsControlees, attendu);
}

// An older file read, written back and read again gives the same options whoever controls
// them: the write-back is in the current layout, so that the next start reads the
// configurations' place and the Regressi folder from their own lines.
class OlderFormRoundTrip : public OptionsFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(OlderFormRoundTrip, ReadWriteReadGivesTheSameOptions) {
  const QString controle = QString::number(GetParam());
  // Nine lines: the header, the control, two unused lines, the three texts of unit type 1, the
  // configurations kept per user (0), the Regressi folder.
  Ecrit(kNomFichierOptionsAncien, {controle, "*", "1", kOscilloA, kGbf1A, kGbf2A, "0", "/regressi"});
  // In this one-block layout the configurations' place is entry 4 * 1 + 3 = 7 and the Regressi
  // folder entry 8. In the older one they were entries 6 and 7, so a mix-up of the layouts would
  // shift both.
  const QStringList actuelle{controle, "*", "1", "1", kOscilloA, kGbf1A, kGbf2A, "0", "/regressi"};

  TOptionsControlees premiere;
  premiere.Lecture(dossier.path(), 1);
  EXPECT_EQ(premiere.optionControleOptions, GetParam());
  EXPECT_EQ(premiere.optionConfigurations_, 0);
  EXPECT_EQ(premiere.SLOptionsControlees, actuelle);

  ASSERT_TRUE(premiere.Ecriture(dossier.path(), QStringLiteral("T")));
  QStringList relu = Relit();
  relu.removeFirst();
  EXPECT_EQ(relu, actuelle);

  TOptionsControlees seconde;
  seconde.Lecture(dossier.path(), 1);
  EXPECT_EQ(seconde.optionControleOptions, premiere.optionControleOptions);
  EXPECT_EQ(seconde.optionConfigurations_, premiere.optionConfigurations_);
  EXPECT_EQ(seconde.SLOptionsControlees, premiere.SLOptionsControlees);
  // Checks the folder by its place and against a literal: comparing the two lists alone would also
  // pass if both readings had lost it in the same way.
  EXPECT_EQ(seconde.SLOptionsControlees.value(8), QStringLiteral("/regressi"));
}

INSTANTIATE_TEST_SUITE_P(Control, OlderFormRoundTrip, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? std::string("EveryUser") : std::string("Administrators");
                         });

// The two flags of an older file out of their range are read as 0 or 1, whoever controls the
// options.
struct CasDrapeauxAnciens {
  const char* nom;
  const char* controle;
  const char* configurations;
  // Expected values after clamping: anything above 1 becomes 1 and anything below 0 becomes 0, for
  // each flag on its own.
  int controleLu, configurationsLues;
};
void PrintTo(const CasDrapeauxAnciens& c, std::ostream* os) { *os << c.nom; }

class OlderFormFlags : public OptionsFileTest, public ::testing::WithParamInterface<CasDrapeauxAnciens> {};

TEST_P(OlderFormFlags, AreClampedToZeroOrOne) {
  const CasDrapeauxAnciens& c = GetParam();
  // Only the two flags vary; the texts are valid ones, so no repair of a text can influence the
  // result.
  Ecrit(kNomFichierOptionsAncien, {c.controle, "*", "1", kOscilloA, kGbf1A, kGbf2A, c.configurations, "/r"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  EXPECT_EQ(o.optionControleOptions, c.controleLu);
  EXPECT_EQ(o.optionConfigurations_, c.configurationsLues);
}

// The out-of-range configurations value appears under both control values, since the clamp must
// not depend on who controls the options. "7" gives 1 and "-4" gives 0 in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, OlderFormFlags,
    ::testing::Values(CasDrapeauxAnciens{"ControlOfThree", "3", "0", 1, 0},
                      CasDrapeauxAnciens{"ControlBelowZero", "-2", "1", 0, 1},
                      CasDrapeauxAnciens{"ConfigurationsOfSeven", "0", "7", 0, 1},
                      CasDrapeauxAnciens{"ConfigurationsBelowZero", "0", "-4", 0, 0},
                      CasDrapeauxAnciens{"ConfigurationsOfSevenForEveryUser", "1", "7", 1, 1},
                      CasDrapeauxAnciens{"ConfigurationsBelowZeroForEveryUser", "1", "-4", 1, 0}),
    [](const ::testing::TestParamInfo<CasDrapeauxAnciens>& info) { return std::string(info.param.nom); });

// A start text of 99 fields is completed once; written back and read again it stays, and the
// user's fields with it.
TEST_F(OptionsFileTest, ARepairedStartTextStaysAcrossStarts) {
  QString texte;
  // 99 numbered fields with a final separator. The repair must append the 20 missing ones behind
  // them, 99 + 20 = 119, so the text stays a prefix of the result.
  for (int i = 1; i <= 99; ++i) texte += QStringLiteral("u%1|").arg(i);
  Ecrit(kNomFichierOptions, {"0", "*", "1", "1", texte, "RNM", "RNM", "0", "-----ECHEC"});
  TOptionsControlees premiere;
  premiere.Lecture(dossier.path(), 1);
  EXPECT_TRUE(premiere.srOscillo_DEM_.startsWith(texte));
  EXPECT_EQ(premiere.srOscillo_DEM_.count(QLatin1Char('|')), 119);
  EXPECT_EQ(premiere.SLOptionsControlees[4], premiere.srOscillo_DEM_);
  ASSERT_TRUE(premiere.Ecriture(dossier.path(), QStringLiteral("T")));
  TOptionsControlees seconde;
  seconde.Lecture(dossier.path(), 1);
  // A second completion would lengthen the text or turn it into the default. Equality shows that
  // the written text is already in an accepted form.
  EXPECT_EQ(seconde.srOscillo_DEM_, premiere.srOscillo_DEM_);
  EXPECT_EQ(seconde.SLOptionsControlees, premiere.SLOptionsControlees);
}

TEST_F(OptionsFileTest, ControlByEveryUserTakesOnlyTheConfigurationsPlace) {
  Ecrit(kNomFichierOptions, {"1", "*", "1", "1", kOscilloA, "RNM", "RNM", "0", "-----ECHEC"});
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  EXPECT_EQ(o.optionControleOptions, 1);
  EXPECT_EQ(o.optionConfigurations_, 0);
  // Control by every user leaves the spectrum mode at 0, where the default list read without a
  // file gives 1.
  EXPECT_EQ(o.optionModeSpectre2, 0);
  // A control value above 1 counts as 1.
  Ecrit(kNomFichierOptions, {"2", "*", "1", "1", kOscilloA, "RNM", "RNM", "0", "-----ECHEC"});
  TOptionsControlees deux;
  deux.Lecture(dossier.path(), 1);
  EXPECT_EQ(deux.optionControleOptions, 1);
  EXPECT_EQ(deux.optionConfigurations_, 0);
  // Nine blocks are announced but the file stops at the first unit code, so the configurations'
  // line cannot be found and its default, 1, applies.
  Ecrit(kNomFichierOptions, {"1", "*", "9", "1"});
  TOptionsControlees mauvais;
  mauvais.Lecture(dossier.path(), 1);
  EXPECT_EQ(mauvais.optionConfigurations_, 1);
}

// Malformed files load without a crash and are rewritten soundly: after reading, the list has
// the current layout (three head lines, N blocks with unit codes 1..5, configurations, Regressi).
struct CasMalforme {
  const char* nom;
  QStringList lignes;
  // Counts the blocks after loading, with the active type's block included, whether it was read or
  // had to be added.
  int blocsAttendus;
  int configurationsAttendue;
};

class MalformedOptionsTest : public OptionsFileTest,
                             public ::testing::WithParamInterface<CasMalforme> {};

void PrintTo(const CasMalforme& c, std::ostream* os) { *os << c.nom; }

TEST_P(MalformedOptionsTest, LoadsAndIsRewrittenSoundly) {
  const CasMalforme& c = GetParam();
  Ecrit(kNomFichierOptions, c.lignes);
  TOptionsControlees o;
  o.Lecture(dossier.path(), 1);
  // A reference into o, so it shows the list as it is at each use and is valid only while o
  // exists.
  const QStringList& l = o.SLOptionsControlees;
  bool ok = false;
  const int N = l.value(2).toInt(&ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(N, c.blocsAttendus);
  // Three head lines, four per block and two closing lines make 4N + 5. It is an ASSERT because
  // the checks below index the list directly and would run past its end if it were shorter.
  ASSERT_EQ(l.size(), 4 * N + 5);
  EXPECT_TRUE(l[0] == QStringLiteral("0") || l[0] == QStringLiteral("1"));
  // Lecture was called for type 1, so a block with code 1 must exist in each case, even when the
  // file held none.
  bool actifTrouve = false;
  for (int k = 0; k < N; ++k) {
    const int code = l[3 + 4 * k].toInt(&ok);
    EXPECT_TRUE(ok && code >= 1 && code <= 5) << l[3 + 4 * k].toStdString();
    actifTrouve = actifTrouve || code == 1;
  }
  EXPECT_TRUE(actifTrouve);
  EXPECT_EQ(o.optionConfigurations_, c.configurationsAttendue);
  EXPECT_EQ(l[4 * N + 3], QString::number(c.configurationsAttendue));
  // The files give type 1 either the text "o|" or nothing usable, and both lead to the default
  // with its 119 separators.
  EXPECT_EQ(o.srOscillo_DEM_.count(QLatin1Char('|')), 119);
  // Written and read again, the file is stable.
  ASSERT_TRUE(o.Ecriture(dossier.path(), QStringLiteral("T")));
  TOptionsControlees encore;
  encore.Lecture(dossier.path(), 1);
  EXPECT_EQ(encore.SLOptionsControlees, l);
}

// Blocks with an unusable code are dropped and the active type's block is added if absent. In
// CodeX the "x" block goes, type 2 stays and type 1 is added, which makes 2; in CodeZero type 1 is
// already there, which makes 1. Where the count or the tail is unusable the configurations' place
// falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedOptionsTest,
    ::testing::Values(
        CasMalforme{"ControlNotAnInteger", {"abc", "*", "1", "1", "o|", "RNM", "RNM", "0", "/r"}, 1, 0},
        CasMalforme{"CountNotAnInteger", {"0", "*", "deux", "1", "o|", "RNM", "RNM", "0", "/r"}, 1, 1},
        CasMalforme{"FewerLinesThanAnnounced", {"0", "*", "3", "1", "o|", "RNM"}, 1, 1},
        CasMalforme{"CountOfABillion", {"0", "*", "1000000000", "1", "o|", "a", "b", "0", "/r"}, 1, 1},
        CasMalforme{"NegativeCount", {"0", "*", "-2", "1", "o|"}, 1, 1},
        CasMalforme{"CodeZero", {"0", "*", "2", "0", "o|", "a", "b", "1", "o|", "c", "d", "0", "/r"}, 1, 0},
        CasMalforme{"CodeNine", {"0", "*", "2", "9", "o|", "a", "b", "1", "o|", "c", "d", "0", "/r"}, 1, 0},
        CasMalforme{"CodeX", {"0", "*", "2", "x", "o|", "a", "b", "2", "o|", "c", "d", "0", "/r"}, 2, 0},
        CasMalforme{"ConfigurationsNotAnInteger", {"0", "*", "1", "1", "o|", "RNM", "RNM", "oui", "/r"}, 1, 1},
        CasMalforme{"MissingTail", {"0", "*", "1", "1", "o|", "RNM", "RNM"}, 1, 1},
        CasMalforme{"OnlyHeader", {}, 1, 1}),
    [](const ::testing::TestParamInfo<CasMalforme>& info) { return std::string(info.param.nom); });

}  // namespace
