#include "foundation/number_parsing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "foundation/numbers.h"

namespace {

constexpr long double kIntact = -777.0L;  // what the value holds before the call

struct Cas {
  const char* texte;
  const char* unite;
  int code;
  long double attendu;  // the value after the call (kIntact when it must not be touched)
};

std::ostream& operator<<(std::ostream& os, const Cas& c) {
  return os << '"' << c.texte << "\" unit \"" << c.unite << '"';
}

// Sets the decimal separator for one test and puts the previous one back.
class SeparateurTemporaire {
 public:
  explicit SeparateurTemporaire(char c) : ancien_(SeparateurDecimal) {
    SeparateurDecimal = QLatin1Char(c);
  }
  ~SeparateurTemporaire() { SeparateurDecimal = ancien_; }

 private:
  QChar ancien_;
};

void verifie(const Cas& c) {
  long double valeur = kIntact;
  const int code = ChaineVersNombre(QString::fromUtf8(c.texte), valeur, QString::fromUtf8(c.unite));
  EXPECT_EQ(code, c.code);
  if (c.attendu == kIntact) {
    EXPECT_EQ(valeur, kIntact);
  } else {
    // Within a few units in the last place of a double.
    EXPECT_DOUBLE_EQ(static_cast<double>(valeur), static_cast<double>(c.attendu));
  }
}

class VirguleDecimale : public ::testing::TestWithParam<Cas> {
  SeparateurTemporaire sep_{','};
};
TEST_P(VirguleDecimale, Reads) { verifie(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    ChaineVersNombre, VirguleDecimale,
    ::testing::Values(
        // Read (code 0).
        Cas{"12,5 mV", "", 0, 0.0125L}, Cas{"2,5.10-3 m", "", 0, 2.5e-6L},
        Cas{"2x10-3", "", 0, 0.002L}, Cas{"3E2 k", "", 0, 300000.0L},
        Cas{"1,5 kHz", "", 0, 1500.0L}, Cas{"1,105", "", 0, 1.105L}, Cas{"1.105", "", 0, 1e5L},
        Cas{"1.5", "", 0, 1.5L}, Cas{"-0,25", "", 0, -0.25L}, Cas{"1e-3", "", 0, 0.001L},
        Cas{"1E+3", "", 0, 1000.0L}, Cas{"12 V", "", 0, 12.0L}, Cas{"7 nF", "", 0, 7e-9L},
        Cas{"4 µs", "", 0, 4e-6L}, Cas{"2 f", "", 0, 2e-15L}, Cas{"1,5e", "", 0, 1.5L},
        Cas{"0", "", 0, 0.0L},
        // "," is the decimal separator here, whatever follows it.
        Cas{"1,000", "", 0, 1.0L}, Cas{"12,345", "", 0, 12.345L},
        Cas{"123456789012345678901234", "", 0, 1.23456789012345678901234e23L},
        Cas{"", "", 0, kIntact},
        // Code 2: nothing after the exponent marker.
        Cas{"1.10", "", 2, kIntact}, Cas{"2x10", "", 2, kIntact},
        // Code 3: exponent not a whole number.
        Cas{"1e2,5", "", 3, kIntact}, Cas{"1e2E3", "", 3, kIntact}, Cas{"1e--2", "", 3, kIntact},
        // Code 4: mantissa not a number; "inf" and hexadecimal are not numbers here.
        Cas{"V", "", 4, kIntact}, Cas{"e5", "", 4, kIntact}, Cas{"-", "", 4, kIntact},
        Cas{"1,2,3", "", 4, kIntact}, Cas{"inf", "", 4, kIntact}, Cas{"--5", "", 4, kIntact},
        // Code 5: nothing left once the prefix goes.
        Cas{"k", "", 5, kIntact}, Cas{"nan", "", 5, kIntact}));

// The unit is removed before the prefix is looked for: a unit that is also a prefix letter, or
// that contains one, is never read as a prefix.
class UniteConnue : public ::testing::TestWithParam<Cas> {
  SeparateurTemporaire sep_{','};
};
TEST_P(UniteConnue, IsNotTakenForAPrefix) { verifie(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    ChaineVersNombre, UniteConnue,
    ::testing::Values(Cas{"5 p", "p", 0, 5.0L}, Cas{"5 pp", "p", 0, 5e-12L},
                      Cas{"3 Pa", "Pa", 0, 3.0L}, Cas{"3 kPa", "Pa", 0, 3000.0L},
                      Cas{"2 mT", "T", 0, 0.002L}, Cas{"2 T", "T", 0, 2.0L},
                      Cas{"-1,5E-3 µV", "V", 0, -1.5e-9L}, Cas{"5 lux", "lux", 0, 5.0L},
                      Cas{"2 mlux", "lux", 0, 0.002L}, Cas{"12 V3", "V", 4, kIntact},
                      Cas{"45", "Hz", 0, 45.0L}, Cas{"p", "p", 5, kIntact}));

// With "." as the decimal separator ".10" is a decimal part, "x10" still an exponent; a ","
// followed by exactly three digits and then the end, a ".", an exponent, a prefix or another
// such "," separates thousands; without a ".", another "," is the decimal separator.
class PointDecimal : public ::testing::TestWithParam<Cas> {
  SeparateurTemporaire sep_{'.'};
};
TEST_P(PointDecimal, Reads) { verifie(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ChaineVersNombre, PointDecimal,
                         ::testing::Values(Cas{"1.105", "", 0, 1.105L}, Cas{"1.10", "", 0, 1.1L},
                                           Cas{"12.5 mV", "", 0, 0.0125L},
                                           Cas{"2x10-3", "", 0, 0.002L}, Cas{"2,5", "", 0, 2.5L},
                                           Cas{"3.2E2 k", "", 0, 320000.0L},
                                           Cas{"2x10", "", 2, kIntact},
                                           // Thousands.
                                           Cas{"1,000", "", 0, 1000.0L}, Cas{"1,000 Hz", "Hz", 0, 1000.0L},
                                           Cas{"12,345.6", "", 0, 12345.6L}, Cas{"1,000,000", "", 0, 1e6L},
                                           Cas{"1,000 k", "", 0, 1e6L}, Cas{"1,000E3", "", 0, 1e6L},
                                           Cas{"-1,000", "", 0, -1000.0L},
                                           // Decimals.
                                           Cas{"1,5", "", 0, 1.5L}, Cas{"1,00", "", 0, 1.0L},
                                           Cas{"1,2345", "", 0, 1.2345L}, Cas{"1,000,5", "", 4, kIntact}));

// The exponent's power of ten is computed directly: a huge exponent is refused at once.
TEST(ChaineVersNombre, HugeExponentIsOutOfRangeAndFast) {
  SeparateurTemporaire sep(',');
  const auto debut = std::chrono::steady_clock::now();
  for (const char* texte : {"1e999999999", "1e-999999999", "1e99999999999999999999", "1e5000",
                            "1e-5000", "9e4932", "0e999999999"}) {
    long double valeur = kIntact;
    EXPECT_EQ(ChaineVersNombre(QString::fromLatin1(texte), valeur), 3) << texte;
    EXPECT_EQ(valeur, kIntact) << texte;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
}

TEST(ChaineVersNombre, LargeExponentsWithinTheExtendedRangeAreRead) {
  SeparateurTemporaire sep(',');
  long double valeur = 0;
  ASSERT_EQ(ChaineVersNombre(QStringLiteral("2e4000"), valeur), 0);
  EXPECT_NEAR(static_cast<double>(std::log10(valeur)), 4000.30103, 1e-5);
  ASSERT_EQ(ChaineVersNombre(QStringLiteral("2e-4000"), valeur), 0);
  EXPECT_NEAR(static_cast<double>(std::log10(valeur)), -3999.69897, 1e-5);
  ASSERT_EQ(ChaineVersNombre(QStringLiteral("0e300"), valeur), 0);
  EXPECT_EQ(valeur, 0.0L);
}

}  // namespace
