// The one-line text form of the scope settings: every field written and read back in its place,
// the unit types' layouts, the decimal separator, and texts that are short or malformed.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <string>

#include "foundation/numbers.h"
#include "scope/window/scope_settings_text.h"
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
  switch (g) {
    case 'i': return QString::number(pos * 7 - 300);
    case 'b': return pos % 3 == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
      if (pos == 4) return QStringLiteral("0.0001220703125");    // 2^-13: still fixed
      if (pos == 37) return QStringLiteral("9.5367431640625E-7");  // 2^-20: the exponent form
      return (pos % 2 == 0 ? QStringLiteral("-") : QString()) + QString::number(pos) + QStringLiteral(".25");
  }
}

QStringList ChampsDistincts(int n) {
  QStringList l;
  for (int p = 1; p <= n; ++p) l << ValeurDistincte(p, kGenres[p - 1]);
  return l;
}

QString Texte(const QStringList& champs) { return champs.join(QLatin1Char('|')) + QLatin1Char('|'); }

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
  explicit SeparateurGuard(QChar s) : ancien_(SeparateurDecimal) { SeparateurDecimal = s; }
  ~SeparateurGuard() { SeparateurDecimal = ancien_; }
  SeparateurGuard(const SeparateurGuard&) = delete;
  SeparateurGuard& operator=(const SeparateurGuard&) = delete;

 private:
  QChar ancien_;
};

TEST(TexteReglages, EveryFieldIsReadIntoItsPlaceAndWrittenBackTheSame) {
  ASSERT_EQ(std::string(kGenres).size(), 121u);
  EXPECT_EQ(NbChampsTexteReglages(1), 121);
  EXPECT_EQ(NbChampsTexteReglages(3), 121);
  EXPECT_EQ(NbChampsTexteReglages(4), 121);
  EXPECT_EQ(NbChampsTexteReglages(2), 81);
  EXPECT_EQ(NbChampsTexteReglages(5), 0);
  const QString texte = Texte(ChampsDistincts(121));
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(texte, r, Unite(4)), 0);
  // Fields whose place is easy to get wrong.
  EXPECT_EQ(r.RModeGeneral, 1 * 7 - 300);
  EXPECT_FLOAT_EQ(r.RPosVertX[0], 0.0001220703125f);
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
  ASSERT_EQ(SVersTRV2(relu, encore, Unite(1)), 0);
  EXPECT_EQ(encore, r);
}

TEST(TexteReglages, TheK4WritesEightyOneFieldsAndFixedFieldsForTheChannelsItLacks) {
  TReglagesO r;
  ASSERT_EQ(SVersTRV2(Texte(ChampsDistincts(121)), r, Unite(4)), 0);
  QString texte;
  ASSERT_EQ(TRVersS(r, Unite(2, 2), texte), 0);
  const QStringList champs = texte.split(QLatin1Char('|'));
  ASSERT_EQ(champs.size(), 82);  // 81 fields, each followed by "|"
  EXPECT_TRUE(champs.last().isEmpty());
  const QStringList fixes{"FALSE", "0", "0", "1", "FALSE", "0", "1", "FALSE"};
  EXPECT_EQ(champs.mid(18, 8), fixes);  // channel 2
  EXPECT_EQ(champs.mid(26, 8), fixes);  // channel 3
  EXPECT_EQ(champs.mid(2, 8), ChampsDistincts(121).mid(2, 8));  // channel 0 as it is
  // The two logarithmic spectrum fields end the text, with no Bode or impedance field before.
  EXPECT_EQ(champs[79], QString::number(120 * 7 - 300));
  EXPECT_EQ(champs[80], QString::number(121 * 7 - 300));
  // Read back, the analysers' fields are not touched.
  TReglagesO k4;
  k4.RfBMax = 1234;
  ASSERT_EQ(SVersTRV2(texte, k4, Unite(2, 2)), 0);
  EXPECT_FLOAT_EQ(k4.RfBMax, 1234);
  EXPECT_EQ(k4.RPosDivFreqDoLOG, r.RPosDivFreqDoLOG);
  EXPECT_EQ(k4.RNbSSD, r.RNbSSD);
  EXPECT_EQ(k4.RInversion[3], 1);
}

TEST(TexteReglages, TheSoundCardHasNoText) {
  TReglagesO r;
  r.RModeGeneral = 2;
  QString texte = QStringLiteral("ancien");
  EXPECT_EQ(TRVersS(r, Unite(5), texte), 0);
  EXPECT_TRUE(texte.isEmpty());
  TReglagesO lu = r;
  EXPECT_EQ(SVersTRV2(Texte(ChampsDistincts(121)), lu, Unite(5)), 0);
  EXPECT_EQ(lu, r);
}

TEST(TexteReglages, RealsAreWrittenWithFifteenDigitsAndAPointUnderAnyLocale) {
  TReglagesO r;
  r.RUeMaxBodeZ = 9.8f;
  r.RDecalBal = 2.5f;
  for (QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SeparateurGuard garde(separateur);
    QString texte;
    ASSERT_EQ(TRVersS(r, Unite(4), texte), 0);
    const QStringList champs = texte.split(QLatin1Char('|'));
    EXPECT_EQ(champs[114], QStringLiteral("9.80000019073486")) << QString(separateur).toStdString();
    EXPECT_EQ(champs[36], QStringLiteral("2.5")) << QString(separateur).toStdString();
    EXPECT_FALSE(texte.contains(QLatin1Char(','))) << QString(separateur).toStdString();
    TReglagesO lu;
    ASSERT_EQ(SVersTRV2(texte, lu, Unite(4)), 0);
    EXPECT_EQ(lu, r) << QString(separateur).toStdString();
  }
}

TEST(TexteReglages, AShorterTextLeavesTheFieldsItDoesNotReach) {
  TReglagesO r;
  r.RPosDivFreqDoLOG = 5;
  r.RIdxEchFreqSpecDoLOG = 6;
  ASSERT_EQ(SVersTRV2(Texte(ChampsDistincts(119)), r, Unite(4)), 0);
  EXPECT_EQ(r.RPosFIBZ, 119 * 7 - 300);
  EXPECT_EQ(r.RPosDivFreqDoLOG, 5);
  EXPECT_EQ(r.RIdxEchFreqSpecDoLOG, 6);
}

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
  std::function<QString()> texte;
  // What must hold of the record read over `avant` (a record read from the distinct text).
  std::function<void(const TReglagesO& avant, const TReglagesO& lu)> attendu;
};

void PrintTo(const CasMalforme& c, std::ostream* os) { *os << c.nom; }

QString Remplace(int pos, const QString& valeur) {
  QStringList champs = ChampsDistincts(121);
  champs[pos - 1] = valeur;
  return Texte(champs);
}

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

TEST_P(TexteMalforme, GivesAClearOutcome) {
  const CasMalforme& c = GetParam();
  SeparateurGuard garde(QLatin1Char('.'));
  const TReglagesO avant = Base();
  TReglagesO lu = avant;
  EXPECT_EQ(SVersTRV2(c.texte(), lu, Unite(4, 4, 100000)), 0);
  c.attendu(avant, lu);
}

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
       EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo);
       EXPECT_EQ(l.RTypeDecl, 40 * 7 - 300);
     }},
    {"IntBeyondThirtyTwoBits", [] { return Remplace(36, QStringLiteral("99999999999")); },
     [](const TReglagesO& a, const TReglagesO& l) { EXPECT_EQ(l.RIdxBalayageDo, a.RIdxBalayageDo); }},
    {"EmptyIntField", [] { return Remplace(119, QString()); },
     [](const TReglagesO& a, const TReglagesO& l) {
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
       EXPECT_EQ(l.RModeGeneral, a.RModeGeneral);
       EXPECT_FLOAT_EQ(l.RDecalBal, a.RDecalBal);
       EXPECT_FALSE(l.RModePermanent);  // a bool is TRUE or false
     }},
    {"ExtraFieldsAfterTheLast", [] { return Texte(ChampsDistincts(121)) + QStringLiteral("7|8|TRUE|"); },
     [](const TReglagesO&, const TReglagesO& l) { EXPECT_EQ(l.RIdxEchFreqSpecDoLOG, 121 * 7 - 300); }},
    {"ControlCharactersAndNoBars", [] { return QString::fromUtf8("\x01\x02 \xc3\xa9\t\n"); },
     [](const TReglagesO& a, const TReglagesO& l) {
       EXPECT_EQ(l.RModeGeneral, a.RModeGeneral);
       // The first field took the whole text: nothing is left for the others.
       EXPECT_TRUE(l.RModePermanent);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cas, TexteMalforme, ::testing::ValuesIn(kCasMalformes),
                         [](const ::testing::TestParamInfo<CasMalforme>& i) { return std::string(i.param.nom); });

}  // namespace
