// The generator settings text: the writer's fields (single precision shows, "." under any
// separator), what the reader accepts and refuses, the default start-up texts, and what a
// failure leaves of the record.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>

#include "foundation/numbers.h"
#include "generator/generator_settings_text.h"
#include "shell/options_file.h"

namespace {

// Runs a test under the program separator given, then puts the previous one back.
class SeparateurTest : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { SeparateurDecimal = QLatin1Char(GetParam()); }
  void TearDown() override { SeparateurDecimal = avant_; }

 private:
  QChar avant_ = SeparateurDecimal;
};

// A record whose every field differs from the defaults and from any text of the tests.
TReglagesGBF RecordTemoin() {
  TReglagesGBF r;
  r.R_Marche = true;
  r.R_ModeEmission = 4;
  r.R_MarcheGBFBis = true;
  r.R_Forme = 2;
  r.R_Freq = 123.25f;
  r.R_Ampl = 7.5f;
  r.R_Phi = 1.25f;
  r.R_CC = -3.5f;
  r.R_RC = 0.75f;
  r.R_nbH = 3;
  r.R_A = {0.5f, 0.25f, 0.125f};
  r.R_phiH = {0.0f, 1.5f, 3.0f};
  r.R_FreqSalve = 1500.0f;
  r.R_DureeSalve = 0.5f;
  r.R_PeriodeSalve = 2.0f;
  r.R_AmplSalve = 3.25f;
  r.R_FreqPor = 2500.0f;
  r.R_AmplPor = 6.5f;
  r.R_ExcursionMFX = 250.0f;
  r.R_ModSurGBFBis = true;
  r.R_uContinue = -1.75f;
  r.R_FreqImp = 50.0f;
  r.R_NiveauImp = 4.5f;
  r.R_DureeImp = 0.25f;
  return r;
}

QStringList Champs(const QString& s) {
  QStringList l = s.split(QLatin1Char('|'));
  EXPECT_EQ(l.last(), QString()) << "every field ends with |";
  l.removeLast();
  return l;
}

// The place of each single field in the text of a record with nbH harmonics.
constexpr int kRangFreq = 4, kRangRC = 8, kRangNbH = 9;
constexpr int RangApresHarmoniques(int nbH, int k) { return 10 + 2 * nbH + k; }

TEST_P(SeparateurTest, TheWriterShowsSinglePrecisionWithAPointAlways) {
  struct Cas {
    float valeur;
    const char* texte;
  };
  // The single's value widened and written with 15 significant digits.
  const Cas cas[] = {{0.5f, "0.5"},
                     {500.0f, "500"},
                     {0.1f, "0.100000001490116"},
                     {0.0025f, "0.00249999994412065"},
                     {1E-6f, "9.99999997475243E-7"},
                     {-2.5f, "-2.5"}};
  for (const Cas& c : cas) {
    TReglagesGBF r = RecordTemoin();
    r.R_Freq = c.valeur;
    r.R_DureeImp = c.valeur;
    QString s;
    ASSERT_EQ(TRVersS(r, s), 0);
    const QStringList l = Champs(s);
    ASSERT_EQ(l.size(), NbChampsTexteGBF(r.R_nbH));
    EXPECT_EQ(l[kRangFreq], QString::fromLatin1(c.texte)) << c.texte;
    EXPECT_EQ(l.last(), QString::fromLatin1(c.texte)) << c.texte;
    EXPECT_FALSE(s.contains(QLatin1Char(','))) << s.toStdString();
  }
}

TEST_P(SeparateurTest, IntegersAndBooleansAreWrittenAsTheyStand) {
  TReglagesGBF r = RecordTemoin();
  r.R_ModeEmission = -1;
  r.R_Marche = false;
  QString s;
  ASSERT_EQ(TRVersS(r, s), 0);
  const QStringList l = Champs(s);
  EXPECT_EQ(l[0], QStringLiteral("FALSE"));
  EXPECT_EQ(l[1], QStringLiteral("-1"));
  EXPECT_EQ(l[2], QStringLiteral("TRUE"));
  EXPECT_EQ(l[kRangNbH], QString::number(r.R_nbH));
  EXPECT_EQ(l[kRangRC], QStringLiteral("0.75"));
  // The harmonic pairs come interleaved after the count.
  for (int i = 0; i < r.R_nbH; ++i) {
    EXPECT_EQ(l[kRangNbH + 1 + 2 * i].toFloat(), r.R_A[static_cast<std::size_t>(i)]);
    EXPECT_EQ(l[kRangNbH + 2 + 2 * i].toFloat(), r.R_phiH[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(l[RangApresHarmoniques(r.R_nbH, 7)], QStringLiteral("TRUE"));  // R_ModSurGBFBis
}

TEST_P(SeparateurTest, TheReaderAcceptsLongAndExponentForms) {
  struct Cas {
    const char* texte;
    float valeur;
  };
  const Cas cas[] = {{"0.00250000000", 0.0025f}, {"2.5000", 2.5f}, {"1.0E-6", 1E-6f},
                     {"1.00000E-6", 1E-6f},       {"-0.5", -0.5f}, {"40000", 40000.0f}};
  for (const Cas& c : cas) {
    TReglagesGBF r = RecordTemoin();
    QString s;
    ASSERT_EQ(TRVersS(r, s), 0);
    QStringList l = Champs(s);
    l[RangApresHarmoniques(r.R_nbH, 1)] = QString::fromLatin1(c.texte);  // R_DureeSalve
    TReglagesGBF lu = RecordTemoin();
    EXPECT_EQ(SVersTR(l.join(QLatin1Char('|')) + QLatin1Char('|'), lu), 0) << c.texte;
    EXPECT_EQ(lu.R_DureeSalve, c.valeur) << c.texte;
  }
}

TEST_P(SeparateurTest, EveryRecordComesBackFromItsText) {
  TReglagesGBF r = RecordTemoin();
  r.R_Freq = 0.1f;
  r.R_DureeImp = 1E-6f;
  r.R_Phi = static_cast<float>(M_PI);
  QString s;
  ASSERT_EQ(TRVersS(r, s), 0);
  TReglagesGBF lu;
  ASSERT_EQ(SVersTR(s, lu), 0);
  EXPECT_EQ(lu, r);
}

INSTANTIATE_TEST_SUITE_P(Separateurs, SeparateurTest, ::testing::Values('.', ','));

TEST(TexteReglagesGBF, OnlyUpperCaseTrueIsTrue) {
  for (const auto& [texte, attendu] :
       {std::pair{"TRUE", true}, {"true", false}, {"True", false}, {"", false}, {"1", false}}) {
    TReglagesGBF r = RecordTemoin();
    QString s;
    ASSERT_EQ(TRVersS(r, s), 0);
    QStringList l = Champs(s);
    l[0] = QString::fromLatin1(texte);
    EXPECT_EQ(SVersTR(l.join(QLatin1Char('|')), r), 0) << texte;
    EXPECT_EQ(r.R_Marche, attendu) << texte;
  }
}

TEST(TexteReglagesGBF, BothDefaultTextsHold42FieldsAndTheirSettings) {
  for (int sortie = 1; sortie <= 2; ++sortie) {
    const QString texte = sortie == 1 ? TexteGBF1Defaut(4) : TexteGBF2Defaut(4);
    EXPECT_EQ(texte.count(QLatin1Char('|')), 42);
    TReglagesGBF r = RecordTemoin();
    ASSERT_EQ(SVersTR(texte, r), 0) << sortie;
    EXPECT_EQ(r.R_Marche, sortie == 1);
    EXPECT_EQ(r.R_ModeEmission, sortie == 1 ? 1 : -1);
    EXPECT_FALSE(r.R_MarcheGBFBis);
    EXPECT_EQ(r.R_Forme, 0);
    EXPECT_EQ(r.R_Freq, 500.0f);
    EXPECT_EQ(r.R_Ampl, 2.0f);
    EXPECT_EQ(r.R_Phi, 0.0f);
    EXPECT_EQ(r.R_CC, 0.0f);
    EXPECT_EQ(r.R_RC, 0.5f);
    ASSERT_EQ(r.R_nbH, 10);
    EXPECT_EQ(r.R_A, (std::vector<float>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.R_phiH, std::vector<float>(10, 0.0f));
    EXPECT_EQ(r.R_FreqSalve, 40000.0f);
    EXPECT_EQ(r.R_DureeSalve, 0.0025f);
    EXPECT_EQ(r.R_PeriodeSalve, 0.01f);
    EXPECT_EQ(r.R_AmplSalve, 2.0f);
    EXPECT_EQ(r.R_FreqPor, 10000.0f);
    EXPECT_EQ(r.R_AmplPor, 4.0f);
    EXPECT_EQ(r.R_ExcursionMFX, 500.0f);
    EXPECT_FALSE(r.R_ModSurGBFBis);
    EXPECT_EQ(r.R_uContinue, 2.5f);
    EXPECT_EQ(r.R_FreqImp, 100.0f);
    EXPECT_EQ(r.R_NiveauImp, 10.0f);
    EXPECT_EQ(r.R_DureeImp, 1E-6f);
  }
}

TEST(TexteReglagesGBF, ATextWithoutItsFinalBarReadsNormally) {
  QString texte = TexteGBF1Defaut(4);
  TReglagesGBF complet, sansBarre = RecordTemoin();
  ASSERT_EQ(SVersTR(texte, complet), 0);
  texte.chop(1);
  ASSERT_EQ(SVersTR(texte, sansBarre), 0);
  EXPECT_EQ(sansBarre, complet);
}

// Where a reading fails: the field of the failure and the fields after it keep the witness's
// values, those before it take the text's.
struct CasEchec {
  const char* nom;
  int rang;         // field replaced (-1: the text is cut after `garder` fields)
  const char* par;  // its new text
  int garder;       // fields kept when the text is cut
  int echec;        // index of the first field that keeps its old value
};

// Under the point as the program's separator (the program starts with the comma), whatever
// the tests before left.
class EchecLecture : public ::testing::TestWithParam<CasEchec> {
 protected:
  void SetUp() override { SeparateurDecimal = QLatin1Char('.'); }
  void TearDown() override { SeparateurDecimal = avant_; }

 private:
  QChar avant_ = SeparateurDecimal;
};

// The values of the record's leading fields, as comparable numbers.
std::vector<double> Tete(const TReglagesGBF& r) {
  return {double(r.R_Marche), double(r.R_ModeEmission), double(r.R_MarcheGBFBis), double(r.R_Forme),
          r.R_Freq, r.R_Ampl, r.R_Phi, r.R_CC, r.R_RC, double(r.R_nbH)};
}

TEST_P(EchecLecture, KeepsWhatWasReadAndTheOldValuesAfter) {
  const CasEchec& c = GetParam();
  QStringList l = Champs(TexteGBF1Defaut(4));
  if (c.rang >= 0) {
    l[c.rang] = QString::fromLatin1(c.par);
  } else {
    l = l.mid(0, c.garder);
  }
  const QString texte = l.join(QLatin1Char('|')) + QLatin1Char('|');
  TReglagesGBF defaut;
  ASSERT_EQ(SVersTR(TexteGBF1Defaut(4), defaut), 0);
  TReglagesGBF r = RecordTemoin();
  const TReglagesGBF temoin = r;
  EXPECT_EQ(SVersTR(texte, r), 1) << texte.toStdString();
  const std::vector<double> lu = Tete(r), avant = Tete(temoin), attendu = Tete(defaut);
  for (int k = 0; k < static_cast<int>(lu.size()); ++k)
    EXPECT_EQ(lu[k], k < c.echec ? attendu[k] : avant[k]) << "field " << k;
  // Everything after the count keeps the witness's values.
  EXPECT_EQ(r.R_FreqSalve, temoin.R_FreqSalve);
  EXPECT_EQ(r.R_DureeImp, temoin.R_DureeImp);
  if (c.echec <= kRangNbH) {
    EXPECT_EQ(r.R_A, temoin.R_A);  // no array sized before the count was accepted
  }
}

INSTANTIATE_TEST_SUITE_P(
    Champs, EchecLecture,
    ::testing::Values(CasEchec{"EmptyMode", 1, "", 0, 1}, CasEchec{"MalformedMode", 1, "1x", 0, 1},
                      CasEchec{"ModeBeyondPulses", 1, "6", 0, 1},
                      CasEchec{"ModeBelowOff", 1, "-2", 0, 1},
                      CasEchec{"ShapeBeyondComposed", 3, "4", 0, 3},
                      CasEchec{"Infinity", 4, "inf", 0, 4}, CasEchec{"NotANumber", 5, "nan", 0, 5},
                      CasEchec{"Hexadecimal", 6, "0x1p3", 0, 6}, CasEchec{"Comma", 7, "0,5", 0, 7},
                      CasEchec{"BeyondSingle", 8, "1E39", 0, 8},
                      CasEchec{"NegativeCount", kRangNbH, "-1", 0, kRangNbH},
                      CasEchec{"HugeCount", kRangNbH, "2000000000", 0, kRangNbH},
                      CasEchec{"CountBeyondThePairs", kRangNbH, "30", 0, kRangNbH},
                      // Five fields: the sixth is missing, not the fifth read again.
                      CasEchec{"TextRunsOut", -1, "", 5, 5}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(TexteReglagesGBF, EmptyAndNothingStoredSwitchTheOutputOffOnly) {
  for (const char* texte : {"", "RNM|", "RNM"}) {
    TReglagesGBF r = RecordTemoin();
    const TReglagesGBF temoin = r;
    EXPECT_EQ(SVersTR(QString::fromLatin1(texte), r), 1) << texte;
    TReglagesGBF attendu = temoin;
    attendu.R_Marche = false;
    EXPECT_EQ(r, attendu) << texte;
  }
}

TEST(TexteReglagesGBF, ARecordThatCannotBeWrittenGivesAnEmptyText) {
  TReglagesGBF r = RecordTemoin();
  r.R_A.pop_back();  // fewer amplitudes than harmonics
  QString s = QStringLiteral("old");
  EXPECT_EQ(TRVersS(r, s), 1);
  EXPECT_TRUE(s.isEmpty());
  r = RecordTemoin();
  r.R_nbH = -1;
  s = QStringLiteral("old");
  EXPECT_EQ(TRVersS(r, s), 1);
  EXPECT_TRUE(s.isEmpty());
}

}  // namespace
