#include "foundation/numeric_edit_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/number_parsing.h"
#include "foundation/numbers.h"
#include "tests/support/qt_test_app.h"

namespace {

struct CasSaisie {
  const char* saisie;
  const char* prefixes;
  const char* unite;
  int positif;
  const char* attendu;
};

std::ostream& operator<<(std::ostream& os, const CasSaisie& c) {
  return os << '"' << c.saisie << "\" prefixes \"" << c.prefixes << "\" unit \"" << c.unite
            << "\" positive " << c.positif;
}

class FiltreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(',');
    FiltreEnCours = false;
  }
  void TearDown() override { SeparateurDecimal = ancien_; }

  QString filtre(const char* texte, const char* prefixes, const char* unite, int positif) {
    edit.setText(QString::fromUtf8(texte));
    FiltreSaisieNumerique(&edit, 0, 3, 5, positif, QString::fromUtf8(prefixes),
                          QString::fromUtf8(unite));
    return edit.text();
  }

  QApplication& app_ = testing_support::qtApp();  // before any widget
  QLineEdit edit;

 private:
  QChar ancien_;
};

class Transformations : public FiltreTest, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(Transformations, CleanTheBox) {
  const CasSaisie& c = GetParam();
  EXPECT_EQ(filtre(c.saisie, c.prefixes, c.unite, c.positif), QString::fromUtf8(c.attendu));
  EXPECT_FALSE(FiltreEnCours);
}

INSTANTIATE_TEST_SUITE_P(
    FiltreSaisieNumerique, Transformations,
    ::testing::Values(
        CasSaisie{"12,5mv", "mµ", "V", 0, "12,5 mV"}, CasSaisie{"12.5 mV", "mµ", "V", 0, "12,5 mV"},
        // A "." stands for the separator while the number has none yet; after it, it goes, but
        // for the ".10" of a power of ten (while typed, "." and ".1" wait at the end).
        CasSaisie{"2.5k", "kmM", "Hz", 1, "2,5 kHz"}, CasSaisie{".5", "mµ", "V", 0, "0,5 V"},
        CasSaisie{"-1.5", "mµ", "V", 0, "-1,5 V"}, CasSaisie{"1,2.5", "mµ", "V", 0, "1,25 V"},
        CasSaisie{"1.2.5", "mµ", "V", 0, "1,25 V"}, CasSaisie{"1.5E3", "mµ", "V", 0, "1,5E3 V"},
        CasSaisie{"1E3.5", "mµ", "V", 0, "1E35 V"}, CasSaisie{"2,5.10-1", "mµ", "V", 0, "2,5E-1 V"},
        CasSaisie{"2,5.", "mµ", "V", 0, "2,5. V"}, CasSaisie{"2,5.1", "mµ", "V", 0, "2,5.1 V"},
        CasSaisie{"2,5.10", "mµ", "V", 0, "2,5E V"}, CasSaisie{"2,5.2", "mµ", "V", 0, "2,52 V"},
        CasSaisie{"2,5E1.10", "mµ", "V", 0, "2,5E110 V"}, CasSaisie{"2,5.1m", "mµ", "V", 0, "2,51 mV"},
        CasSaisie{",5", "mµ", "V", 0, "0,5 V"}, CasSaisie{"1,2,3", "mµ", "V", 0, "1,23 V"},
        CasSaisie{"--5", "mµ", "V", 0, "-5 V"}, CasSaisie{"5-", "mµ", "V", 0, "5 V"},
        CasSaisie{"1e-3", "mµ", "V", 0, "1E-3 V"}, CasSaisie{"1E3E4", "mµ", "V", 0, "1E34 V"},
        CasSaisie{"1E1234", "mµ", "V", 0, "1E123 V"}, CasSaisie{"1E-1234", "mµ", "V", 0, "1E-123 V"},
        CasSaisie{"1Em", "mµ", "V", 0, "1E V"}, CasSaisie{"1E-m", "mµ", "V", 0, "1E- V"},
        CasSaisie{"123456", "mµ", "V", 0, "123456 V"}, CasSaisie{"0,000123456", "mµ", "V", 0, "0,00012345 V"},
        CasSaisie{"-123456", "mµ", "V", 0, "-123456 V"}, CasSaisie{"123456E3", "mµ", "V", 0, "123456E3 V"},
        // The sign is passed over to find the first significant digit, and takes a place.
        CasSaisie{"-0,0001", "mµ", "V", 0, "-0,0001 V"}, CasSaisie{"-0,000123456", "mµ", "V", 0, "-0,0001234 V"},
        CasSaisie{"-0,5", "mµ", "V", 0, "-0,5 V"},
        CasSaisie{"1,234567", "mµ", "V", 0, "1,2345 V"}, CasSaisie{"123456m", "mµ", "V", 0, "123456 mV"},
        CasSaisie{"1234567,89", "mµ", "V", 0, "1234567, V"},
        CasSaisie{"12 V3", "mµ", "V", 0, "12 V"}, CasSaisie{"", "mµ", "V", 0, "V"}, CasSaisie{"", "mµ", "", 0, ""},
        CasSaisie{"-5", "mµ", "V", 1, "5 V"}, CasSaisie{"1,5E2,3", "mµ", "V", 0, "1,5E23 V"},
        CasSaisie{"4µ", "mµ", "s", 0, "4 µs"}, CasSaisie{"1,5 kHz", "kmM", "Hz", 0, "1,5 kHz"},
        // A "u" stands for micro where micro is allowed (no keyboard has a µ key).
        CasSaisie{"100u", "µm", "s", 0, "100 µs"}, CasSaisie{"-2u", "mµ", "V", 0, "-2 µV"},
        CasSaisie{"100u", "kmM", "Hz", 0, "100 Hz"},
        CasSaisie{"1,5k2Hz", "kmM", "Hz", 0, "1,5 kHz"}, CasSaisie{"12k", "kmM", "", 0, "12 k"},
        CasSaisie{"12kM", "kmM", "", 0, "12 k"},
        // Only the last exponent character (and the prefix after it) goes, so a pasted
        // exponent two digits too long keeps one extra digit.
        CasSaisie{"1E12345", "", "", 0, "1E1234"}, CasSaisie{"1E12345m", "mµ", "V", 0, "1E1234 V"},
        CasSaisie{"1E-12345", "mµ", "V", 0, "1E-1234 V"},
        CasSaisie{"4x", "", "%", 0, "4 %"}));

TEST_F(FiltreTest, CaretGoesBackToItsPlace) {
  edit.setText(QStringLiteral("1,234567"));
  edit.setCursorPosition(3);
  FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QStringLiteral("mµ"), QStringLiteral("V"));
  EXPECT_EQ(edit.text(), QStringLiteral("1,2345 V"));
  EXPECT_EQ(edit.cursorPosition(), 3);
}

// Typed key by key over the whole text selected, the box cleaned after each change: a sign
// that the box refuses goes, the number typed after it stays.
struct CasFrappe {
  const char* avant;
  int positif;
  const char* frappe;
  const char* attendu;
};

std::ostream& operator<<(std::ostream& os, const CasFrappe& c) {
  return os << '"' << c.frappe << "\" over \"" << c.avant << "\" positive " << c.positif;
}

class Frappes : public FiltreTest, public ::testing::WithParamInterface<CasFrappe> {};

TEST_P(Frappes, TypedOverTheSelectionKeepTheNumber) {
  const CasFrappe& c = GetParam();
  edit.setText(QString::fromUtf8(c.avant));
  QObject::connect(&edit, &QLineEdit::textChanged, [this, &c] {
    FiltreSaisieNumerique(&edit, 0, 3, 5, c.positif, QStringLiteral("mµ"), QStringLiteral("V"));
  });
  edit.selectAll();
  for (const QChar touche : QString::fromUtf8(c.frappe)) edit.insert(QString(touche));
  EXPECT_EQ(edit.text(), QString::fromUtf8(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(FiltreSaisieNumerique, Frappes,
                         ::testing::Values(CasFrappe{"1,000 V", 1, "-1,5", "1,5 V"},
                                           CasFrappe{"1,000 V", 0, "-1,5", "-1,5 V"},
                                           CasFrappe{"0 V", 1, "-2m", "2 mV"},
                                           CasFrappe{"0 V", 0, "-2m", "-2 mV"},
                                           CasFrappe{"5 V", 1, "1,5", "1,5 V"}));

// The forms a user types, in French and in English, key by key into a box cleaned after each
// change, then read back: either language's separator is the decimal one, ".10" after the
// decimals is a power of ten as the program writes it, and a sixth digit of the integer part
// stays (a number ten times smaller would be read without a sign).
struct CasLangue {
  char separateur;
  const char* prefixes;
  const char* unite;
  const char* frappe;
  const char* attendu;  // the box's text
  double valeur;        // what it reads
};

std::ostream& operator<<(std::ostream& os, const CasLangue& c) {
  return os << '"' << c.frappe << "\" with '" << c.separateur << "' unit \"" << c.unite << '"';
}

class FormesTapees : public FiltreTest, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(FormesTapees, KeyByKeyThenRead) {
  const CasLangue& c = GetParam();
  SeparateurDecimal = QLatin1Char(c.separateur);
  edit.clear();
  QObject::connect(&edit, &QLineEdit::textChanged, [this, &c] {
    FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QString::fromUtf8(c.prefixes), QString::fromUtf8(c.unite));
  });
  for (const QChar touche : QString::fromUtf8(c.frappe)) edit.insert(QString(touche));
  EXPECT_EQ(edit.text(), QString::fromUtf8(c.attendu));
  // Read as every box reads it at Enter.
  const std::optional<long double> v = ValeurSaisie(edit.text(), QString::fromUtf8(c.unite));
  ASSERT_TRUE(v.has_value());
  EXPECT_NEAR(static_cast<double>(*v), c.valeur, std::abs(c.valeur) * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    FiltreSaisieNumerique, FormesTapees,
    ::testing::Values(CasLangue{',', "kmM", "Hz", "2.5k", "2,5 kHz", 2500}, CasLangue{'.', "kmM", "Hz", "2.5k", "2.5 kHz", 2500},
                      CasLangue{',', "kmM", "Hz", "2,5k", "2,5 kHz", 2500}, CasLangue{'.', "kmM", "Hz", "2,5k", "2.5 kHz", 2500},
                      CasLangue{',', "mµ", "V", "2,5.10-1", "2,5E-1 V", 0.25},
                      CasLangue{'.', "mµ", "V", "2,5.10-1", "2.5E-1 V", 0.25},
                      CasLangue{',', "mµ", "V", "2.5.10-1", "2,5E-1 V", 0.25},
                      CasLangue{'.', "mµ", "V", "2.5.10-1", "2.5E-1 V", 0.25},
                      CasLangue{',', "mµ", "V", "2.5E-1", "2,5E-1 V", 0.25}, CasLangue{'.', "mµ", "V", "2.5E-1", "2.5E-1 V", 0.25},
                      CasLangue{',', "mµ", "V", "-1.5", "-1,5 V", -1.5}, CasLangue{'.', "mµ", "V", "-1.5", "-1.5 V", -1.5},
                      CasLangue{',', "mµ", "V", "1,5", "1,5 V", 1.5}, CasLangue{'.', "mµ", "V", "1,5", "1,5 V", 1.5},
                      CasLangue{',', "mµ", "V", "123456", "123456 V", 123456},
                      CasLangue{'.', "mµ", "V", "123456", "123456 V", 123456},
                      CasLangue{',', "kmM", "Hz", "1.23456k", "1,2345 kHz", 1234.5},
                      CasLangue{'.', "kmM", "Hz", "1,23456k", "1.2345 kHz", 1234.5},
                      // In English a "," followed by three digits and then anything but a digit
                      // separates thousands; at the end of the number it waits as typed, read as
                      // thousands at Enter; in French "," is always the decimal separator.
                      CasLangue{'.', "kmM", "Hz", "1,000", "1,000 Hz", 1000}, CasLangue{',', "kmM", "Hz", "1,000", "1,000 Hz", 1},
                      CasLangue{'.', "kmM", "Hz", "1,000k", "1000 kHz", 1e6}, CasLangue{',', "kmM", "Hz", "1,000k", "1,000 kHz", 1000},
                      CasLangue{'.', "kmM", "Hz", "1,234.5", "1234.5 Hz", 1234.5},
                      CasLangue{'.', "kmM", "Hz", "1,000,000", "1,000,000 Hz", 1e6},
                      CasLangue{'.', "kmM", "Hz", "1,000.5k", "1000.5 kHz", 1000500},
                      CasLangue{'.', "kmM", "Hz", "1,5k", "1.5 kHz", 1500},
                      CasLangue{'.', "kmM", "Hz", "1,2345", "1.2345 Hz", 1.2345},
                      CasLangue{'.', "mµ", "V", "-1,000", "-1,000 V", -1000},
                      // Typed nonsense, one rule in every box: separators after the first go
                      // ("1.2.3" is 1.23), and a number beyond what a value holds is read as the
                      // largest single of its sign, which the box's range then clamps.
                      CasLangue{',', "mµ", "V", "1.2.3", "1,23 V", 1.23}, CasLangue{'.', "mµ", "V", "1.2.3", "1.23 V", 1.23},
                      CasLangue{'.', "mµ", "V", "1,2,3", "1.23 V", 1.23},
                      CasLangue{',', "mµ", "V", "1e999", "1E999 V", std::numeric_limits<float>::max()},
                      CasLangue{'.', "kmM", "Hz", "1e999", "1E999 Hz", std::numeric_limits<float>::max()},
                      CasLangue{',', "mµ", "V", "-1e999", "-1E999 V", -std::numeric_limits<float>::max()}));

// A caret left in the unit is brought back to the number's end; a refused sign with nothing
// after it leaves the caret at the start.
TEST_F(FiltreTest, CaretNeverStaysBehindTheNumber) {
  edit.setText(QStringLiteral("-"));
  edit.setCursorPosition(1);
  FiltreSaisieNumerique(&edit, 0, 3, 5, 1, QStringLiteral("mµ"), QStringLiteral("V"));
  EXPECT_EQ(edit.text(), QStringLiteral("V"));
  EXPECT_EQ(edit.cursorPosition(), 0);
  edit.setText(QStringLiteral("12m"));
  edit.setCursorPosition(3);
  FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QStringLiteral("mµ"), QStringLiteral("V"));
  EXPECT_EQ(edit.text(), QStringLiteral("12 mV"));
  EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST_F(FiltreTest, UnchangedTextIsNotWrittenBack) {
  edit.setText(QStringLiteral("1,5 V"));
  int changements = 0;
  QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changements; });
  FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QStringLiteral("mµ"), QStringLiteral("V"));
  EXPECT_EQ(changements, 0);
  EXPECT_EQ(edit.text(), QStringLiteral("1,5 V"));
}

// Connected to the change event as the windows do: the write-back raises the event again, and
// that nested call leaves the box alone.
TEST_F(FiltreTest, NestedChangeEventDoesNothing) {
  int appels = 0;
  int appelsImbriques = 0;
  QString texteVuParLAppelImbrique;
  QObject::connect(&edit, &QLineEdit::textChanged, [&] {
    ++appels;
    if (FiltreEnCours) {
      ++appelsImbriques;
      texteVuParLAppelImbrique = edit.text();
    }
    FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QStringLiteral("mµ"), QStringLiteral("V"));
  });
  edit.setText(QStringLiteral("12.5mV9"));
  EXPECT_EQ(appels, 2);
  EXPECT_EQ(appelsImbriques, 1);
  EXPECT_EQ(texteVuParLAppelImbrique, QStringLiteral("12,5 mV"));
  EXPECT_EQ(edit.text(), QStringLiteral("12,5 mV"));
  EXPECT_FALSE(FiltreEnCours);
}

TEST_F(FiltreTest, WhileTheFlagIsSetTheBoxIsLeftAlone) {
  edit.setText(QStringLiteral("12.5"));
  FiltreEnCours = true;
  FiltreSaisieNumerique(&edit, 0, 3, 5, 0, QStringLiteral("mµ"), QStringLiteral("V"));
  FiltreEnCours = false;
  EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
}

TEST_F(FiltreTest, NullBoxIsIgnored) {
  FiltreSaisieNumerique(nullptr, 0, 3, 5, 0, QString(), QStringLiteral("V"));
  EXPECT_FALSE(FiltreEnCours);
}

}  // namespace
