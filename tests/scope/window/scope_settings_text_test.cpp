// The one-line text form of the scope settings: every field written and read back in its place,
// the unit types' layouts, the decimal separator, and texts that are short or malformed.
#include <gtest/gtest.h>

#include <limits>

#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "scope/window/scope_settings_text.h"
#include "shell/options_file.h"
#include "tests/support/qt_printers.h"

namespace {

// The kind of every field of the 121-field text: i int, r real, b bool.
const char* const kGenres =
    "ib"                                        // 1, 2
    "briibirb" "briibirb" "briibirb" "briibirb"  // 3 .. 34
    "iirbiirirbii" "iiiiiiiiiiiii"              // 35 .. 59
    "irrbb" "irrbb" "irrbb" "irrbb"             // 60 .. 79
    "bbbbb" "iibirri" "bbbb" "iib" "bbbbb"       // 80 .. 103
    "irii" "iiii" "ib" "irirri" "ii";           // 104 .. 121

// A distinct value for field pos (1-based) of kind g, in the form the writer gives it.
QString ValeurDistincte(int pos, char g) {
  // Each branch ties the value to its position, so a field read from the wrong place shows up as a
  // wrong number. Position 1 gives 7 - 300 = -293; integers stay negative up to position 42 (-6)
  // and turn positive from 43 (1), so both signs are covered.
  switch (g) {
    case 'i': return QString::number(pos * 7 - 300);
    // A flag has two values, so it can't be distinct; TRUE falls on positions divisible by 3. A
    // shift of one or two places shows on some flags, a shift of three does not.
    case 'b': return pos % 3 == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
      // Powers of two are exact in single precision, so these small values come back digit for
      // digit when the record is written again.
      if (pos == 4) return QStringLiteral("0.0001220703125");    // 2^-13: still fixed
      if (pos == 37) return QStringLiteral("9.5367431640625E-7");  // 2^-20: the exponent form
      // A quarter is exact in binary, which lets the text comparison after a round trip be exact.
      // Even positions are negative: 76 gives "-76.25", 117 gives "117.25".
      return (pos % 2 == 0 ? QStringLiteral("-") : QString()) + QString::number(pos) + QStringLiteral(".25");
  }
}

// The field at 1-based position p sits at index p - 1. n must not exceed the 121 letters of
// kGenres; a smaller n gives the beginning of the same text, as an older and shorter one would be.
QStringList ChampsDistincts(int n) {
  QStringList l;
  for (int p = 1; p <= n; ++p) l << ValeurDistincte(p, kGenres[p - 1]);
  return l;
}

// The bar ends a field instead of separating two, so n fields split on "|" give n + 1 pieces, the
// last one empty. An empty list still gives "|", which is one empty field and not an empty text.
QString Texte(const QStringList& champs) { return champs.join(QLatin1Char('|')) + QLatin1Char('|'); }

// Describes the unit a text is read or written for: its type selects the layout and nbCanaux the
// channels that carry real values. nbSensibilites keeps its default here; UniteV1 sets it for the
// V1 reader.
TUniteTexteReglages Unite(int type, int nbCanaux = 4, float fbMaxAbs = 0) {
  TUniteTexteReglages u;
  u.typeCentrale = type;
  u.nbCanauxUt = nbCanaux;
  u.fbMaxAbs = fbMaxAbs;
  return u;
}

// Restores the program's decimal separator.
class SeparateurGuard {
 public:
  // The old separator is saved in the initialiser list, before the body overwrites the global one.
  // Being restored by the destructor, it also comes back when an ASSERT leaves the test early.
  explicit SeparateurGuard(QChar s) : ancien_(SeparateurDecimal) { SeparateurDecimal = s; }
  ~SeparateurGuard() { SeparateurDecimal = ancien_; }
  // A copy would restore the separator a second time, at the end of its own life, possibly over a
  // value set since.
  SeparateurGuard(const SeparateurGuard&) = delete;
  SeparateurGuard& operator=(const SeparateurGuard&) = delete;

 private:
  QChar ancien_;
};

// Reads the distinct text, checks chosen fields, writes the record back and compares the strings.
// Comparing text with text also covers the number formats and the closing bar, which a comparison
// of records would not see.
TEST(TexteReglages, EveryFieldIsReadIntoItsPlaceAndWrittenBackTheSame) {
  // The positions used throughout these tests are counted in kGenres, so one letter too many or
  // too few would shift the expected values after it.
  ASSERT_EQ(std::string(kGenres).size(), 121u);
  EXPECT_EQ(NbChampsTexteReglages(1), 121);
  EXPECT_EQ(NbChampsTexteReglages(3), 121);
  EXPECT_EQ(NbChampsTexteReglages(4), 121);
  EXPECT_EQ(NbChampsTexteReglages(2), 81);
  EXPECT_EQ(NbChampsTexteReglages(5), 0);
  const QString texte = Texte(ChampsDistincts(121));
  TReglagesO r;
  // A return of 0 does not prove that each field was accepted: the malformed texts further down
  // give 0 too. The fields themselves must be checked.
  ASSERT_EQ(SVersTRV2(texte, r, Unite(4)), 0);
  // Fields whose place is easy to get wrong.
  EXPECT_EQ(r.RModeGeneral, 1 * 7 - 300);
  EXPECT_FLOAT_EQ(r.RPosVertX[0], 0.0001220703125f);
  // A channel's eight fields start at position 3 + 8c. For channel 0 the difference flag is field
  // 7 and the filter field 8, so the filter holds 56 - 300 = -244.
  EXPECT_EQ(r.RFiltre[0], 8 * 7 - 300);           // after RCanauxDiff in the text
  EXPECT_FALSE(r.RDecalSensActif[3]);              // position 34
  EXPECT_TRUE(r.RCanauxDiff[1]);                   // position 15
  EXPECT_FLOAT_EQ(r.RDecalBal, 9.5367431640625e-7f);
  EXPECT_EQ(r.RNbSSD, 59 * 7 - 300);
  EXPECT_FLOAT_EQ(r.RZoomOSpec[3], -76.25f);       // position 76
  EXPECT_TRUE(r.RModePhase);                       // position 81
  EXPECT_FLOAT_EQ(r.RfBMax, -90.25f);
  EXPECT_TRUE(r.RVABode[1]);                       // position 93
  EXPECT_FLOAT_EQ(r.RZoomEchFIBZ, 117.25f);        // before RIntMinFreq in the text
  EXPECT_FLOAT_EQ(r.RIntMinFreq, -118.25f);
  EXPECT_EQ(r.RPosFIBZ, 119 * 7 - 300);
  EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, 121 * 7 - 300);

  QString relu;
  ASSERT_EQ(TRVersS(r, Unite(4), relu), 0);
  EXPECT_EQ(relu, texte);
  TReglagesO encore;
  // Type 1 has the same 121-field layout as type 4, so a text written for one must fill the same
  // record when read for the other.
  ASSERT_EQ(SVersTRV2(relu, encore, Unite(1)), 0);
  EXPECT_EQ(encore, r);
}

// Starts from a record filled by the long text, so that a value wrongly carried into the short
// text is recognisable. The unit is of type 2 with two channels, which leaves channels 2 and 3 to
// be written with fixed fields.
TEST(TexteReglages, TheK4WritesEightyOneFieldsAndFixedFieldsForTheChannelsItLacks) {
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(Texte(ChampsDistincts(121)), r, Unite(4)), 0);
  QString texte;
  ASSERT_EQ(TRVersS(r, Unite(2, 2), texte), 0);
  const QStringList champs = texte.split(QLatin1Char('|'));
  ASSERT_EQ(champs.size(), 82);  // 81 fields, each followed by "|"
  EXPECT_TRUE(champs.last().isEmpty());
  // In the layout's order: channel hidden, position 0, sensitivity index 0, inversion 1, no
  // difference mode, filter 0, scale factor 1, scale factor off. The inversion is a sign, so its
  // neutral value is 1 and not 0.
  const QStringList fixes{"FALSE", "0", "0", "1", "FALSE", "0", "1", "FALSE"};
  // Channel c starts at index 2 + 8c of the split list: 18 for channel 2, 26 for channel 3.
  EXPECT_EQ(champs.mid(18, 8), fixes);  // channel 2
  EXPECT_EQ(champs.mid(26, 8), fixes);  // channel 3
  EXPECT_EQ(champs.mid(2, 8), ChampsDistincts(121).mid(2, 8));  // channel 0 as it is
  // The two logarithmic spectrum fields end the text, with no Bode or impedance field before.
  EXPECT_EQ(champs[79], QString::number(120 * 7 - 300));
  // The short text keeps the long one's first 79 fields, then puts the long text's fields 120 and
  // 121 in places 80 and 81. The expected numbers are therefore 540 and 547, computed from the
  // long positions.
  EXPECT_EQ(champs[80], QString::number(121 * 7 - 300));
  // Read back, the analysers' fields are not touched.
  TReglagesO k4;
  // A marker that no field of the text holds: were the reader to use the long layout here, field
  // 90 or a default could replace it.
  k4.RfBMax = 1234;
  ASSERT_EQ(SVersTRV2(texte, k4, Unite(2, 2)), 0);
  EXPECT_FLOAT_EQ(k4.RfBMax, 1234);
  EXPECT_EQ(k4.RPosDivFreqDoLOG, r.RPosDivFreqDoLOG);
  EXPECT_EQ(k4.RNbSSD, r.RNbSSD);
  // The long text gave channel 3's inversion as 30 * 7 - 300 = -90, so a 1 here comes from the
  // fixed fields.
  EXPECT_EQ(k4.RInversion[3], 1);
}

// Type 5 has zero fields. Writing and reading both still return 0, so a caller can't tell this
// case from the return code and must look at the text.
TEST(TexteReglages, TheSoundCardHasNoText) {
  TReglagesO r;
  r.RModeGeneral = 2;
  // Starting from a non-empty string shows that the writer clears its output instead of leaving it
  // as it was.
  QString texte = QStringLiteral("ancien");
  EXPECT_EQ(TRVersS(r, Unite(5), texte), 0);
  EXPECT_TRUE(texte.isEmpty());
  TReglagesO lu = r;
  EXPECT_EQ(SVersTRV2(Texte(ChampsDistincts(121)), lu, Unite(5)), 0);
  EXPECT_EQ(lu, r);
}

// The stored text must not depend on the display separator, or a configuration saved under one
// locale could not be read under another. The separator is changed around both the writing and the
// reading.
TEST(TexteReglages, RealsAreWrittenWithFifteenDigitsAndAPointUnderAnyLocale) {
  TReglagesO r;
  r.RUeMaxBodeZ = 9.8f;
  r.RDecalBal = 2.5f;
  for (QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SeparateurGuard garde(separateur);
    QString texte;
    ASSERT_EQ(TRVersS(r, Unite(4), texte), 0);
    const QStringList champs = texte.split(QLatin1Char('|'));
    // The single nearest to 9.8 is 9.8000001907348633 as a double, and 15 significant digits of it
    // give this text. The long tail is expected, not rounded away to "9.8".
    EXPECT_EQ(champs[114], QStringLiteral("9.80000019073486")) << QString(separateur).toStdString();
    EXPECT_EQ(champs[36], QStringLiteral("2.5")) << QString(separateur).toStdString();
    EXPECT_FALSE(texte.contains(QLatin1Char(','))) << QString(separateur).toStdString();
    TReglagesO lu;
    ASSERT_EQ(SVersTRV2(texte, lu, Unite(4)), 0);
    // Exact equality is reasonable here because 9 significant digits already identify a single,
    // and 15 are written.
    EXPECT_EQ(lu, r) << QString(separateur).toStdString();
  }
}

// The end of the text is not an error: reading returns 0 and the two fields after 119 keep 5 and
// 6. The caller's record thus supplies the values an older text lacks, and has to be filled
// beforehand.
TEST(TexteReglages, AShorterTextLeavesTheFieldsItDoesNotReach) {
  TReglagesO r;
  r.RPosDivFreqDoLOG = 5;
  r.RIdxEchFreqSpecDoLOG = 6;
  ASSERT_EQ(SVersTRV2(Texte(ChampsDistincts(119)), r, Unite(4)), 0);
  EXPECT_EQ(r.RPosFIBZ, 119 * 7 - 300);
  EXPECT_EQ(r.RPosDivFreqDoLOG, 5);
  EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, 6);
}

// The limit is the unit's fbMaxAbs, here 100000. A text value of 250000 is brought down to it,
// while 5000 passes unchanged. Index 89 is field 90.
TEST(TexteReglages, TheHighestBodeFrequencyLimitsTheOneRead) {
  QStringList champs = ChampsDistincts(121);
  champs[89] = QStringLiteral("250000");
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(Texte(champs), r, Unite(1, 4, 100000)), 0);
  EXPECT_FLOAT_EQ(r.RfBMax, 100000);
  champs[89] = QStringLiteral("5000");
  ASSERT_EQ(SVersTRV2(Texte(champs), r, Unite(1, 4, 100000)), 0);
  EXPECT_FLOAT_EQ(r.RfBMax, 5000);
}

// ---- Malformed texts ---------------------------------------------------------------------------

struct CasMalforme {
  const char* nom;
  // A function and not a string, so the table holds no built text at static initialisation; each
  // text is made when its case runs.
  std::function<QString()> texte;
  // What must hold of the record read over `avant` (a record read from the distinct text).
  std::function<void(const TReglagesO& avant, const TReglagesO& lu)> attendu;
};

// Found by GoogleTest through the argument's type; it makes a failure show the case's name instead
// of a dump of the structure's bytes.
void PrintTo(const CasMalforme& c, std::ostream* os) { *os << c.nom; }

// pos is 1-based, as in the layout. Exactly one field changes, so the neighbours can be checked
// against their usual values to show that reading kept its place.
QString Remplace(int pos, const QString& valeur) {
  QStringList champs = ChampsDistincts(121);
  champs[pos - 1] = valeur;
  return Texte(champs);
}

// The values chosen differ from those of the distinct text, so a kept field can't be confused with
// a read one: the time base is 9 here and 36 * 7 - 300 = -48 there, the continuous mode true here
// and FALSE there.
TReglagesO Base() {
  TReglagesO r;
  r.RModeGeneral = 2;
  r.RIdxBalayageDo = 9;
  r.RDecalBal = 3;
  r.RUseuilDEcl = 0.5f;
  r.RModePermanent = true;
  r.RPosFIBZ = 4;
  return r;
}

class TexteMalforme : public ::testing::TestWithParam<CasMalforme> {};

// A bad field is not reported: the result is 0 for each case of the table, and what counts is
// which fields of the record changed.
TEST_P(TexteMalforme, GivesAClearOutcome) {
  const CasMalforme& c = GetParam();
  // The expected refusals, such as that of "1,5", are stated for a decimal point, so the separator
  // is fixed instead of inherited from the program's current state.
  SeparateurGuard garde(QLatin1Char('.'));
  const TReglagesO avant = Base();
  TReglagesO lu = avant;
  EXPECT_EQ(SVersTRV2(c.texte(), lu, Unite(4, 4, 100000)), 0);
  c.attendu(avant, lu);
}

// The replaced positions are 2 for the continuous mode, 36 for the time base index, 41 for the
// trigger level and 119 for the impedance position. A number that can't be read keeps the record's
// value and the next field is still read, while a flag takes false for anything but "TRUE".
const CasMalforme kCasMalformes[] = {
    {"EmptyText", [] { return QString(); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_EQ(l, a); }},
    {"OnlyTheFirstThreeFields", [] { return QStringLiteral("1|FALSE|TRUE|"); },
     [](const TReglagesO& a, const TReglagesO& l) {
       EXPECT_EQ(l.RModeGeneral, 1);
       EXPECT_FALSE(l.RModePermanent);
       EXPECT_TRUE(l.RVAOscX[0]);
       EXPECT_FLOAT_EQ(l.RPosVertX[0], a.RPosVertX[0]);
       EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo);
     }},
    {"LastFieldWithoutBar", [] { return Texte(ChampsDistincts(121)).chopped(1); },
     [](const TReglagesO&, const TReglagesO& l) { EXPECT_EQ(l.RIdxEchFreqSpecDoLOG, 121 * 7 - 300); }},
    {"WordInAnIntField", [] { return Remplace(36, QStringLiteral("abc")); },
     [](const TReglagesO& a, const TReglagesO& l) {
       EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo);
       // The next fields are still read from their own places.
       EXPECT_FLOAT_EQ(l.RDecalBal, 9.5367431640625e-7f);
       EXPECT_EQ(l.RSensDecl, 39 * 7 - 300);
     }},
    {"RealInAnIntField", [] { return Remplace(36, QStringLiteral("2.5")); },
     [](const TReglagesO& a, const TReglagesO& l) {
       // The integer reader refuses the text as a whole; it does not cut 2.5 down to 2, which
       // would have passed for a valid index.
       EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo);
       EXPECT_EQ(l.RTypeDecl, 40 * 7 - 300);
     }},
    {"IntBeyondThirtyTwoBits", [] { return Remplace(36, QStringLiteral("99999999999")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo); }},
    {"EmptyIntField", [] { return Remplace(119, QString()); },
     [](const TReglagesO& a, const TReglagesO& l) {
       // An empty field still occupies its place. Skipping it would move the value of field 120,
       // which is 540, into this one.
       EXPECT_EQ(l.RPosFIBZ, a.RPosFIBZ);
       EXPECT_EQ(l.RPosDivFreqDoLOG, 120 * 7 - 300);
     }},
    {"TwoPointsInARealField", [] { return Remplace(41, QStringLiteral("1.2.3")); },
     [](const TReglagesO& a, const TReglagesO& l) {
       EXPECT_FLOAT_EQ(l.RUseuilDEcl, a.RUseuilDEcl);
       EXPECT_EQ(l.RCanalSynchro, 42 * 7 - 300);
     }},
    {"InfinityInARealField", [] { return Remplace(41, QStringLiteral("INF")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_FLOAT_EQ(l.RUseuilDEcl, a.RUseuilDEcl); }},
    {"NanInARealField", [] { return Remplace(41, QStringLiteral("NAN")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_FLOAT_EQ(l.RUseuilDEcl, a.RUseuilDEcl); }},
    {"RealBeyondSingle", [] { return Remplace(41, QStringLiteral("1E39")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_FLOAT_EQ(l.RUseuilDEcl, a.RUseuilDEcl); }},
    {"CommaInARealField", [] { return Remplace(41, QStringLiteral("1,5")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_FLOAT_EQ(l.RUseuilDEcl, a.RUseuilDEcl); }},
    {"LowerCaseTrueIsFalse", [] { return Remplace(2, QStringLiteral("true")); },
     [](const TReglagesO&, const TReglagesO& l) { EXPECT_FALSE(l.RModePermanent); }},
    {"OnlyBars", [] { return QString(130, QLatin1Char('|')); },
     [](const TReglagesO& a, const TReglagesO& l) {
       // 130 bars make 130 empty fields, more than the layout holds. Numbers keep the record's
       // values, but an empty flag is a flag that was read, hence the change to false.
       EXPECT_EQ(l.RModeGeneral, a.RModeGeneral);
       EXPECT_FLOAT_EQ(l.RDecalBal, a.RDecalBal);
       EXPECT_FALSE(l.RModePermanent);  // a bool is TRUE or false
     }},
    {"ExtraFieldsAfterTheLast", [] { return Texte(ChampsDistincts(121)) + QStringLiteral("7|8|TRUE|"); },
     [](const TReglagesO&, const TReglagesO& l) { EXPECT_EQ(l.RIdxEchFreqSpecDoLOG, 121 * 7 - 300); }},
    {"ControlCharactersAndNoBars", [] { return QString::fromUtf8("\x01\x02 \xc3\xa9\t\n"); },
     [](const TReglagesO& a, const TReglagesO& l) {
       // The opposite of the bars alone: without a bar there is a single field, refused as an
       // integer, and the following flag is never reached. Base set it to true and it stays so.
       EXPECT_EQ(l.RModeGeneral, a.RModeGeneral);
       // The first field took the whole text: nothing is left for the others.
       EXPECT_TRUE(l.RModePermanent);
     }},
};

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cas, TexteMalforme, ::testing::ValuesIn(kCasMalformes),
                         [](const ::testing::TestParamInfo<CasMalforme>& i) { return std::string(i.param.nom); });

// A configuration's scope text is applied only when it can be read as the unit's settings.
TEST(TexteReglages, AReadableTextHoldsAtMostTheUnitsFieldsEachANumberOfItsKind) {
  // A text from the writer itself, for type 2 with three channels, so that the check is also tried
  // on the fixed fields of a channel the unit lacks.
  QString k4;
  ASSERT_EQ(TRVersS(TReglagesO(), Unite(2, 3), k4), 0);
  // This check is stricter than SVersTRV2: "abc", "2.5" or nothing in an integer field is skipped
  // by the reader with a result of 0, but makes the text unreadable here. A shorter text passes
  // both; one with more fields than the type has fails here, as 121 fields do for the 81 of type
  // 2.
  const struct {
    const char* nom;
    QString texte;
    int type;
    QChar separateur;
    bool lisible;
  } cas[] = {
      {"the whole text", Texte(ChampsDistincts(121)), 4, QLatin1Char('.'), true},
      {"under a decimal comma", Texte(ChampsDistincts(121)), 1, QLatin1Char(','), true},
      {"an older, shorter text", Texte(ChampsDistincts(119)), 3, QLatin1Char('.'), true},
      {"without its last bar", Texte(ChampsDistincts(121)).chopped(1), 4, QLatin1Char('.'), true},
      {"the K4's own text", k4, 2, QLatin1Char('.'), true},
      {"more fields than the K4's", Texte(ChampsDistincts(121)), 2, QLatin1Char('.'), false},
      {"a word in an int field", Remplace(36, QStringLiteral("abc")), 4, QLatin1Char('.'), false},
      {"a real in an int field", Remplace(36, QStringLiteral("2.5")), 4, QLatin1Char('.'), false},
      {"a word in a real field", Remplace(4, QStringLiteral("x")), 4, QLatin1Char('.'), false},
      {"an empty int field", Remplace(1, QString()), 4, QLatin1Char('.'), false},
      {"nothing stored", QStringLiteral("RNM"), 4, QLatin1Char('.'), false},
      {"empty", QString(), 4, QLatin1Char('.'), false},
      {"a sentence", QStringLiteral("ceci n'est pas une configuration"), 4, QLatin1Char('.'), false},
      // The sound card's settings have no text: there is nothing to read.
      {"anything on the sound card", QStringLiteral("ceci n'est pas une configuration"), 5, QLatin1Char('.'), true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The check must accept the stored decimal point even when the program displays a comma, so
    // each case runs under its own separator.
    SeparateurGuard garde(c.separateur);
    EXPECT_EQ(TexteReglagesLisible(c.texte, c.type), c.lisible);
  }
}

// ---- The older (V1) text ------------------------------------------------------------------------

// A V1 text whose fields all hold valid, distinct values: the raw texts, and the record they
// describe, worked out field by field from the layout.
struct TexteV1 {
  QStringList champs;
  TReglagesO attendu;
};

// The text and the expected record are built side by side, so the order of the calls is the
// layout's order: moving one call moves the field. Two general fields, 4 * 7 channel fields, 18
// trigger, grid and spectrum fields, 4 zooms and a last block of 13 make 65.
TexteV1 TexteV1Complet() {
  TexteV1 t;
  TReglagesO& r = t.attendu;
  QStringList& l = t.champs;
  const auto entier = [&l](int v, std::int32_t& champ) { l << QString::number(v); champ = v; };
  const auto booleen = [&l](bool v, bool& champ) { l << (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); champ = v; };
  // QString::toFloat reads in the C locale, so the expected value does not depend on the separator
  // the test sets for the program.
  const auto reel = [&l](const char* texte, float& champ) { l << QString::fromLatin1(texte); champ = QString::fromLatin1(texte).toFloat(); };
  entier(1, r.RModeGeneral);
  booleen(true, r.RModePermanent);
  for (std::size_t c = 0; c < 4; ++c) {
    // The V1 text stores the vertical position as an integer n with the sign reversed, in
    // twentieths. n runs through -13, -3, 7 and 17, giving 0.65, 0.15, -0.35 and -0.85, so both
    // signs are tried.
    const int n = 10 * static_cast<int>(c) - 13;
    l << QString::number(n);
    r.RPosVertX[c] = static_cast<float>(-n / 20.0);
    entier(static_cast<int>(c) + 2, r.RIdxSensVAOsc[c]);
    entier(static_cast<int>(c) + 4, r.RIdxSensibVASpec[c]);
    entier(c % 2 == 0 ? -1 : 1, r.RInversion[c]);
    booleen(c == 1, r.RCanauxDiff[c]);
    booleen(c != 2, r.RVAOscX[c]);
    entier(3 - static_cast<int>(c), r.RFiltre[c]);
  }
  entier(1, r.RSensDecl);
  entier(2, r.RTypeDecl);
  reel("-0.75", r.RUseuilDEcl);
  entier(3, r.RCanalSynchro);
  reel("37.5", r.RTauxPretrig);
  booleen(true, r.RCurseursVisibles);
  entier(2, r.RVoieQuadrilleeBALPhys);
  entier(1, r.RVoieQuadrilleeXYPhys);
  entier(17, r.RIdxBalayageDo);
  entier(3, r.RVoieAbsPhys);
  entier(1, r.RModeSpectre);
  entier(2, r.RTypeSpectre);
  entier(6, r.RPosDivFreqDoLIN);
  entier(8, r.RPosDivtSpecDo);
  entier(2, r.RVoieQuadrilleeSpectrePhys);
  // Field 46 sets this index to 4 and field 64 replaces it with 7. A text stopped between the two
  // leaves 4, which the tests of early ends rely on.
  entier(4, r.RIdxEchFreqSpecDoLIN);  // read again in the last block
  entier(11, r.RIdxResSpectreDo);
  entier(15, r.RIdxEchtSpectreDo);
  for (std::size_t c = 0; c < 4; ++c) {
    // The zoom is stored as an integer too, decoded as (60 - n) / 10: 50, 45, 40 and 35 give 1,
    // 1.5, 2 and 2.5.
    const int n = 50 - 5 * static_cast<int>(c);
    l << QString::number(n);
    r.RZoomOSpec[c] = static_cast<float>((60.0 - n) / 10.0);
  }
  // The last block starts here, at field 53, and is handled as a unit: if one of its 13 fields is
  // missing or wrong, the whole block takes defaults.
  reel("2.25", r.RDecalBal);
  booleen(true, r.RDecalBalActif);
  for (std::size_t c = 0; c < 4; ++c) reel(c == 0 ? "1.5" : c == 1 ? "3" : c == 2 ? "0.5" : "2", r.RDecalSens[c]);
  for (std::size_t c = 0; c < 4; ++c) booleen(c >= 2, r.RDecalSensActif[c]);
  entier(9, r.RPosDivFreqDoLOG);
  entier(7, r.RIdxEchFreqSpecDoLIN);
  entier(5, r.RIdxEchFreqSpecDoLOG);
  return t;
}

// The V1 reader checks indexes against the unit's tables, so it needs the number of sensitivities:
// with 12, the accepted indexes are 0 to 11.
TUniteTexteReglages UniteV1(int type = 4) {
  TUniteTexteReglages u = Unite(type, 4, 100000);
  u.nbSensibilites = 12;
  return u;
}

TEST(TexteReglagesV1, EveryFieldIsReadIntoItsPlaceUnderEitherSeparator) {
  const TexteV1 t = TexteV1Complet();
  ASSERT_EQ(t.champs.size(), 65);
  for (QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SCOPED_TRACE(QString(separateur).toStdString());
    SeparateurGuard garde(separateur);
    TReglagesO r;
    ASSERT_EQ(SVersTRV1(Texte(t.champs), r, UniteV1()), 0);
    EXPECT_EQ(r, t.attendu);
  }
  // The layout's conversions, stated once more on their own.
  TReglagesO r;
  // Read again with the separator the program had before the loop, since the guards have gone out
  // of scope.
  ASSERT_EQ(SVersTRV1(Texte(t.champs), r, UniteV1()), 0);
  EXPECT_FLOAT_EQ(r.RPosVertX[0], 0.65f);   // n = -13
  EXPECT_FLOAT_EQ(r.RZoomOSpec[0], 1.0f);   // n = 50
  EXPECT_FLOAT_EQ(r.RZoomOSpec[3], 2.5f);   // n = 35
  EXPECT_EQ(r.RIdxEchFreqSpecDoLIN, 7);     // its second place wins
}

// The smallest 32-bit integer has no positive counterpart, so negating it as an integer would
// overflow. Converted to a real first, -2147483648 becomes 2147483648 / 20, about 107374182.
TEST(TexteReglagesV1, VerticalPositionsAtTheEndsOfTheIntegersAreNegatedAsReals) {
  TexteV1 t = TexteV1Complet();
  // Fields 3 and 10: the first two channels' positions.
  t.champs[2] = QString::number(std::numeric_limits<std::int32_t>::min());
  t.champs[9] = QString::number(std::numeric_limits<std::int32_t>::max());
  t.attendu.RPosVertX[0] = static_cast<float>(2147483648.0 / 20.0);
  t.attendu.RPosVertX[1] = static_cast<float>(-2147483647.0 / 20.0);
  TReglagesO r;
  ASSERT_EQ(SVersTRV1(Texte(t.champs), r, UniteV1()), 0);
  EXPECT_EQ(r, t.attendu);
  EXPECT_GT(r.RPosVertX[0], 0.0f);
}

struct CasFinV1 {
  const char* nom;
  int nbChamps;          // the text keeps its first nbChamps fields
  int remplace;          // 1-based field replaced by "x" (0: none)
  // 0 when the reading gets through field 52, even if the last block then falls back on its
  // defaults; 1 when it stops earlier.
  int resultat;
  int premierNonLu;      // 1-based first field that keeps the record's value (0: all read)
  // Has a meaning only when premierNonLu is 0: it tells the last block's defaults from the values
  // in the text.
  bool dernierBlocParDefaut;
};

void PrintTo(const CasFinV1& c, std::ostream* os) { *os << c.nom; }

class FinTexteV1 : public ::testing::TestWithParam<CasFinV1> {};

// Fields 1..65 of the V1 layout in reading order, as accessors of the record.
std::vector<std::function<std::string(const TReglagesO&)>> ChampsV1() {
  std::vector<std::function<std::string(const TReglagesO&)>> v;
  // Turns any field into a string so that integers, flags and reals fit one vector. The accessor
  // is captured by value because the lambda passed in is a temporary. std::to_string gives reals
  // six decimals, enough to separate the values used here.
  const auto i = [](auto f) { return [f](const TReglagesO& r) { return std::to_string(f(r)); }; };
  v.push_back(i([](const TReglagesO& r) { return r.RModeGeneral; }));
  v.push_back(i([](const TReglagesO& r) { return r.RModePermanent; }));
  // Same order as TexteV1Complet, since the index in this vector plus one is taken as the field's
  // position.
  for (std::size_t c = 0; c < 4; ++c) {
    v.push_back(i([c](const TReglagesO& r) { return r.RPosVertX[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RIdxSensVAOsc[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RIdxSensibVASpec[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RInversion[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RCanauxDiff[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RVAOscX[c]; }));
    v.push_back(i([c](const TReglagesO& r) { return r.RFiltre[c]; }));
  }
  v.push_back(i([](const TReglagesO& r) { return r.RSensDecl; }));
  v.push_back(i([](const TReglagesO& r) { return r.RTypeDecl; }));
  v.push_back(i([](const TReglagesO& r) { return r.RUseuilDEcl; }));
  v.push_back(i([](const TReglagesO& r) { return r.RCanalSynchro; }));
  v.push_back(i([](const TReglagesO& r) { return r.RTauxPretrig; }));
  v.push_back(i([](const TReglagesO& r) { return r.RCurseursVisibles; }));
  v.push_back(i([](const TReglagesO& r) { return r.RVoieQuadrilleeBALPhys; }));
  v.push_back(i([](const TReglagesO& r) { return r.RVoieQuadrilleeXYPhys; }));
  v.push_back(i([](const TReglagesO& r) { return r.RIdxBalayageDo; }));
  v.push_back(i([](const TReglagesO& r) { return r.RVoieAbsPhys; }));
  v.push_back(i([](const TReglagesO& r) { return r.RModeSpectre; }));
  v.push_back(i([](const TReglagesO& r) { return r.RTypeSpectre; }));
  v.push_back(i([](const TReglagesO& r) { return r.RPosDivFreqDoLIN; }));
  v.push_back(i([](const TReglagesO& r) { return r.RPosDivtSpecDo; }));
  v.push_back(i([](const TReglagesO& r) { return r.RVoieQuadrilleeSpectrePhys; }));
  v.push_back(i([](const TReglagesO& r) { return r.RIdxEchFreqSpecDoLIN; }));
  v.push_back(i([](const TReglagesO& r) { return r.RIdxResSpectreDo; }));
  v.push_back(i([](const TReglagesO& r) { return r.RIdxEchtSpectreDo; }));
  for (std::size_t c = 0; c < 4; ++c) v.push_back(i([c](const TReglagesO& r) { return r.RZoomOSpec[c]; }));
  return v;  // the last block is checked as a whole
}

// In the V1 text a field that is not a number ends the reading, whereas SVersTRV2 skips it and
// goes on. Fields before the stop hold the text's values and those from it on keep the record's.
TEST_P(FinTexteV1, StopsOrTakesTheLastBlocksDefaults) {
  const CasFinV1& c = GetParam();
  const TexteV1 t = TexteV1Complet();
  QStringList champs = t.champs.mid(0, c.nbChamps);
  if (c.remplace > 0) champs[c.remplace - 1] = QStringLiteral("x");
  // A record whose every field differs from the text's.
  TReglagesO avant;
  ASSERT_EQ(SVersTRV2(Texte(ChampsDistincts(121)), avant, Unite(4)), 0);
  TReglagesO r = avant;
  // An empty list needs its own case: Texte would turn it into "|", one empty field, and the empty
  // text would never be tried.
  EXPECT_EQ(SVersTRV1(champs.isEmpty() ? QString() : Texte(champs), r, UniteV1()), c.resultat);
  const auto acces = ChampsV1();
  for (std::size_t k = 0; k < acces.size(); ++k) {
    const int pos = static_cast<int>(k) + 1;
    const bool lu = c.premierNonLu == 0 || pos < c.premierNonLu;
    // Its member has two places in the layout, and the expected record holds the second one's
    // value, 7. A text stopped after field 46 leaves 4, so the general comparison does not fit.
    if (pos == 46) continue;  // read again in the last block: below
    EXPECT_EQ(acces[k](r), acces[k](lu ? t.attendu : avant)) << "field " << pos;
  }
  if (c.premierNonLu != 0) {
    // The first place of the linear frequency scale, then the last block not reached.
    EXPECT_EQ(r.RIdxEchFreqSpecDoLIN, c.premierNonLu > 46 ? 4 : avant.RIdxEchFreqSpecDoLIN);
    // A stop before field 53 leaves the last block as the record had it; the defaults are not
    // applied on this path.
    EXPECT_FLOAT_EQ(r.RDecalBal, avant.RDecalBal);
    EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, avant.RIdxEchFreqSpecDoLOG);
  } else if (c.dernierBlocParDefaut) {
    // The defaults replace fields that were valid in the text: with 64 of 65 fields, the 12 good
    // ones of the block are dropped as well. The linear scale also goes to 0, although field 46
    // had already set it to 4.
    EXPECT_FLOAT_EQ(r.RDecalBal, 1.0f);
    EXPECT_FALSE(r.RDecalBalActif);
    EXPECT_EQ(r.RDecalSens, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(r.RDecalSensActif, (std::array<bool, 4>{}));
    EXPECT_EQ(r.RPosDivFreqDoLOG, 0);
    EXPECT_EQ(r.RIdxEchFreqSpecDoLIN, 0);
    EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, 0);
  } else {
    EXPECT_FLOAT_EQ(r.RDecalBal, t.attendu.RDecalBal);
    EXPECT_EQ(r.RDecalBalActif, t.attendu.RDecalBalActif);
    EXPECT_EQ(r.RDecalSens, t.attendu.RDecalSens);
    EXPECT_EQ(r.RDecalSensActif, t.attendu.RDecalSensActif);
    EXPECT_EQ(r.RPosDivFreqDoLOG, t.attendu.RPosDivFreqDoLOG);
    EXPECT_EQ(r.RIdxEchFreqSpecDoLIN, t.attendu.RIdxEchFreqSpecDoLIN);
    EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, t.attendu.RIdxEchFreqSpecDoLOG);
  }
}

// Field 33 is the trigger level, and 11 is channel 1's sensitivity, since a channel starts at 3 +
// 7c. Both stop the reading at their own position. Position 57 lies in the last block, so the same
// "x" there gives the block's defaults and a result of 0.
const CasFinV1 kCasFinV1[] = {
    {"Whole", 65, 0, 0, 0, false},
    {"EndsAfterTheHorizontalExpansionFlag", 54, 0, 0, 0, true},
    {"EndsBeforeTheLastBlock", 52, 0, 0, 0, true},
    {"WordInTheLastBlock", 65, 57, 0, 0, true},
    {"LastFieldMissing", 64, 0, 0, 0, true},
    {"EndsInsideTheSpectrumZooms", 50, 0, 1, 51, false},
    {"WordInTheTriggerLevel", 65, 33, 1, 33, false},
    {"WordInAChannelsSensitivity", 65, 11, 1, 11, false},
    {"EmptyText", 0, 0, 1, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Cas, FinTexteV1, ::testing::ValuesIn(kCasFinV1),
                         [](const ::testing::TestParamInfo<CasFinV1>& i) { return std::string(i.param.nom); });

// An index that is a number but lies outside its table is handled apart from a word: the record
// keeps its value, the reading goes on and the result is 0.
TEST(TexteReglagesV1, IndexesOutsideTheirTablesKeepTheRecordsValues) {
  TexteV1 t = TexteV1Complet();
  struct Hors {
    int pos;  // 1-based field
    const char* valeur;
  };
  // Sensitivity (12 in the table), filter, trigger channel, grid channels, time base (21),
  // abscissa, spectrum scales and resolution, the logarithmic scale.
  const Hors hors[] = {{4, "12"}, {5, "-1"}, {9, "4"}, {34, "4"}, {37, "-2"}, {38, "9"},
                       {39, "21"}, {40, "5"}, {45, "7"}, {46, "10"}, {47, "13"}, {48, "16"},
                       {64, "10"}, {65, "7"}};
  for (const Hors& h : hors) t.champs[h.pos - 1] = QString::fromLatin1(h.valeur);
  // Each value set below differs from the valid V1 text's, for example time base 6 against 17, so
  // a kept index can't be taken for one that was read.
  TReglagesO avant;
  avant.RIdxSensVAOsc[0] = 1;
  avant.RIdxSensibVASpec[0] = 2;
  avant.RFiltre[0] = 1;
  avant.RCanalSynchro = 1;
  avant.RVoieQuadrilleeBALPhys = 3;
  avant.RVoieQuadrilleeXYPhys = 2;
  avant.RIdxBalayageDo = 6;
  avant.RVoieAbsPhys = 1;
  avant.RVoieQuadrilleeSpectrePhys = 1;
  // Both places of this index are out of range in the text, 10 in field 46 and again in field 64,
  // so neither can replace the 3.
  avant.RIdxEchFreqSpecDoLIN = 3;
  avant.RIdxResSpectreDo = 5;
  avant.RIdxEchtSpectreDo = 2;
  avant.RIdxEchFreqSpecDoLOG = 4;
  TReglagesO r = avant;
  ASSERT_EQ(SVersTRV1(Texte(t.champs), r, UniteV1()), 0);
  TReglagesO attendu = t.attendu;
  // Starting from the valid text's record, the refused indexes are put back to their earlier
  // values. Comparing whole records then also shows that the fields between them were still read.
  // Members that are arrays don't fit this list of pointers and follow one by one.
  for (auto champ : {&TReglagesO::RCanalSynchro, &TReglagesO::RVoieQuadrilleeBALPhys,
                     &TReglagesO::RVoieQuadrilleeXYPhys, &TReglagesO::RIdxBalayageDo, &TReglagesO::RVoieAbsPhys,
                     &TReglagesO::RVoieQuadrilleeSpectrePhys, &TReglagesO::RIdxEchFreqSpecDoLIN,
                     &TReglagesO::RIdxResSpectreDo, &TReglagesO::RIdxEchtSpectreDo, &TReglagesO::RIdxEchFreqSpecDoLOG})
    attendu.*champ = avant.*champ;
  attendu.RIdxSensVAOsc[0] = avant.RIdxSensVAOsc[0];
  attendu.RIdxSensibVASpec[0] = avant.RIdxSensibVASpec[0];
  attendu.RFiltre[0] = avant.RFiltre[0];
  EXPECT_EQ(r, attendu);
  // A unit with two channels: channel 2 is outside its table too.
  t = TexteV1Complet();
  r = avant;
  TUniteTexteReglages deux = UniteV1();
  // With two channels the valid indexes are 0 and 1. Trigger channel 3, accepted for four
  // channels, is now refused, while grid channel 1 still passes.
  deux.nbCanauxUt = 2;
  ASSERT_EQ(SVersTRV1(Texte(t.champs), r, deux), 0);
  EXPECT_EQ(r.RCanalSynchro, avant.RCanalSynchro);       // 3 in the text
  EXPECT_EQ(r.RVoieQuadrilleeXYPhys, 1);                 // 1 in the text: kept in the table
}

// ---- Conversion of a V1 text -------------------------------------------------------------------

struct CasConversion {
  const char* nom;
  int niveau;
  int type;
};

void PrintTo(const CasConversion& c, std::ostream* os) { *os << c.nom; }

class ConversionV1 : public ::testing::TestWithParam<CasConversion> {};

// The conversion reads the V1 text over the start-up defaults, applies rules that depend on the
// level and returns a text in the unit's present layout. The test reads that text back and checks
// the record, so it relies on SVersTRV2.
TEST_P(ConversionV1, GivesThePresentTextOfTheFeatureLevel) {
  const CasConversion& c = GetParam();
  const TexteV1 t = TexteV1Complet();
  TContexteConversionV1 contexte;
  contexte.niveauFonctions = c.niveau;
  contexte.optionLimitationUe = 3;
  contexte.texteDefaut = TexteOscilloDefaut(c.type);
  const TUniteTexteReglages unite = UniteV1(c.type);
  const QString texte = conversionConfigV1V2(Texte(t.champs), unite, contexte);
  // One bar ends each field, so the count of bars is the count of fields: 81 for type 2, 121 for
  // the others in the table.
  ASSERT_EQ(texte.count(QLatin1Char('|')), NbChampsTexteReglages(c.type));
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(texte, r, unite), 0);
  // The text reads back into the record it was written from.
  QString encore;
  ASSERT_EQ(TRVersS(r, unite, encore), 0);
  EXPECT_EQ(encore, texte);

  // What the V1 text set.
  EXPECT_EQ(r.RModeGeneral, t.attendu.RModeGeneral);
  EXPECT_EQ(r.RPosVertX, t.attendu.RPosVertX);
  EXPECT_EQ(r.RIdxBalayageDo, t.attendu.RIdxBalayageDo);
  EXPECT_FLOAT_EQ(r.RUseuilDEcl, t.attendu.RUseuilDEcl);
  EXPECT_EQ(r.RDecalSens, t.attendu.RDecalSens);
  // The V1 text names one spectrum channel, here 2; the present record has an index for the single
  // view and one flag per channel.
  const int voieSpectre = t.attendu.RVoieQuadrilleeSpectrePhys;
  EXPECT_EQ(r.RVASPectreMono, voieSpectre);
  // The V1 zooms of 1, 1.5, 2 and 2.5 are not carried over, whatever the level.
  EXPECT_EQ(r.RZoomOSpec, (std::array<float, 4>{1, 1, 1, 1}));
  if (c.niveau >= 2) {
    EXPECT_EQ(r.RModeSpectre, 1);
    EXPECT_EQ(r.RModeSpectre2, 1);
    EXPECT_EQ(r.RModeDessinSpectre, 1);
    EXPECT_EQ(r.RModeNormeCourbe, 0);
    EXPECT_EQ(r.RNbSSD, 1);
    EXPECT_EQ(r.RIdxSensibVASpec, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(r.RPosVertSpec, (std::array<float, 4>{}));
    // From level 2 on, channel 0 is shown although the V1 text named channel 2; that channel
    // survives in RVASPectreMono alone.
    EXPECT_EQ(r.RVASpectre, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(r.RSignauxAffSpec, (std::array<bool, 4>{true, false, false, false}));
  } else {
    // The default start-up text fills what the level-1 rules leave.
    TReglagesO defaut;
    // Read into a fresh record to know what the conversion started from: fields that neither the
    // V1 text nor the level-1 rules set must equal these.
    SVersTRV2(contexte.texteDefaut, defaut, unite);
    EXPECT_EQ(r.RModeSpectre, t.attendu.RModeSpectre);
    EXPECT_EQ(r.RModeSpectre2, 0);
    EXPECT_EQ(r.RModeDessinSpectre, 0);
    EXPECT_EQ(r.RModeNormeCourbe, defaut.RModeNormeCourbe);
    EXPECT_EQ(r.RPosVertSpec, defaut.RPosVertSpec);
    EXPECT_EQ(r.RIdxSensibVASpec, t.attendu.RIdxSensibVASpec);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(r.RVASpectre[k], static_cast<int>(k) == voieSpectre) << k;
      // The text sets the spectrum mode to 1, so the condition holds and the flag is true for
      // channel 2 alone; in another mode no channel would be flagged.
      EXPECT_EQ(r.RSignauxAffSpec[k], t.attendu.RModeSpectre == 1 && static_cast<int>(k) == voieSpectre) << k;
    }
    EXPECT_EQ(r.RNbSSD, t.attendu.RModeSpectre == 1 ? 1 : 0);
  }
  // These fields have no place in the 81-field text, so there is nothing to read back for type 2.
  // For the 121-field types they are the same at both levels.
  if (NbChampsTexteReglages(c.type) == 121) {
    EXPECT_TRUE(r.RModeGain);
    EXPECT_FALSE(r.RModePhase || r.RModeNyquist || r.RModeBlack || r.RAcquisitionBodeEnCours);
    EXPECT_EQ(r.RTypeEchBodeGain, 1);
    EXPECT_EQ(r.RTypeEchBodeFreq, 1);
    EXPECT_FLOAT_EQ(r.RfBMin, 100);
    EXPECT_FLOAT_EQ(r.RfBMax, 10000);
    EXPECT_EQ(r.RVABode, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(r.REffacementAcqsBode, 2);
    EXPECT_EQ(r.RModeSourisBode, -1);
    EXPECT_TRUE(r.RModeZReZ && r.RModeZImZ && r.RModeZModZ && r.RModeZPhiZ && r.RModeZNyquist);
    EXPECT_FLOAT_EQ(r.RRModeZ, 100);
    EXPECT_EQ(r.RIdxZResMult, 1);
    EXPECT_EQ(r.RVoieZR, 1);
    EXPECT_EQ(r.RVoieZSA, 1);
    EXPECT_EQ(r.ROptionLimitationUe, 3);
    EXPECT_FLOAT_EQ(r.RUeMaxBodeZ, 9.8f);
    EXPECT_FLOAT_EQ(r.RZoomEchFIBZ, 1.0f);
    EXPECT_FLOAT_EQ(r.RIntMinFreq, 2.0f);
  }
}

// Level 1 is tried with both layouts, 81 fields for type 2 and 121 for type 1, to separate what
// depends on the level from what depends on the type.
const CasConversion kCasConversion[] = {
    {"Level2SimulatedQL7", 2, 4},
    {"Level2Telmar", 2, 3},
    {"Level1K4", 1, 2},
    {"Level1QL7", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cas, ConversionV1, ::testing::ValuesIn(kCasConversion),
                         [](const ::testing::TestParamInfo<CasConversion>& i) { return std::string(i.param.nom); });

TEST(ConversionV1Texte, AnEarlyEndLeavesTheDefaultTextsFieldsAndTheSoundCardHasNoText) {
  const TexteV1 t = TexteV1Complet();
  TContexteConversionV1 contexte;
  contexte.texteDefaut = TexteOscilloDefaut(4);
  TReglagesO defaut;
  SVersTRV2(contexte.texteDefaut, defaut, UniteV1());
  // The trigger level is not a number: the reading stops there.
  QStringList champs = t.champs;
  // Index 32 is field 33. SVersTRV1 gives 1 for such a text, yet the conversion still returns a
  // complete text made of the fields read so far and the defaults.
  champs[32] = QStringLiteral("x");
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(conversionConfigV1V2(Texte(champs), UniteV1(), contexte), r, UniteV1()), 0);
  EXPECT_EQ(r.RTypeDecl, t.attendu.RTypeDecl);  // read before the failure
  EXPECT_FLOAT_EQ(r.RUseuilDEcl, defaut.RUseuilDEcl);
  EXPECT_EQ(r.RIdxBalayageDo, defaut.RIdxBalayageDo);
  // As the reading stops before field 53, this value comes from the start-up text, not from the
  // defaults the V1 reader has for its last block.
  EXPECT_FLOAT_EQ(r.RDecalBal, defaut.RDecalBal);
  EXPECT_TRUE(conversionConfigV1V2(Texte(t.champs), UniteV1(5), contexte).isEmpty());
}

}  // namespace
