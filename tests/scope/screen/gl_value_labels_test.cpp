// Value labels of the OpenGL Bode and impedance axes.
#include "scope/screen/gl_value_labels.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

class LabelsValeurGL : public ::testing::Test {
 protected:
  void SetUp() override {
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override { SeparateurDecimal = sauve_; }
  static std::vector<QString> Axe(int i1, int i2, double pas) {
    std::vector<QString> t;
    for (int i = i1; i <= i2; ++i) t.push_back(TexteValeurGL(i * pas));
    CompleteTextesGL(t);
    return t;
  }
  QChar sauve_;
};

TEST_F(LabelsValeurGL, DecibelsFromMinusTwentyToZero) {
  const auto t = Axe(-4, 0, 5);
  ASSERT_EQ(t.size(), 5u);
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    EXPECT_TRUE(t[i].startsWith(QLatin1Char('-'))) << t[i].toStdString();
  EXPECT_EQ(t.back(), QStringLiteral("0"));
  EXPECT_EQ(t[0].trimmed().left(3), QStringLiteral("-20"));
}

TEST_F(LabelsValeurGL, TransmittanceLabelsArePaddedWithZeros) {
  const auto t = Axe(0, 6, 0.2);
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[0], QStringLiteral("0"));
  for (std::size_t i = 1; i < t.size(); ++i) {
    EXPECT_TRUE(t[i].startsWith(QLatin1Char('+'))) << t[i].toStdString();
    EXPECT_EQ(t[i].size(), t[1].size()) << t[i].toStdString();
  }
  EXPECT_EQ(t[5], QStringLiteral("+1.0"));
  EXPECT_EQ(t[6], QStringLiteral("+1.2"));
}

TEST_F(LabelsValeurGL, LabelsFarFromZeroAreComputedPerGraduation) {
  // Graduations 100 .. 104 of a step 0.5: far outside any fixed table of graduation numbers.
  const auto t = Axe(100, 104, 0.5);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], QStringLiteral("+50.0"));
  EXPECT_EQ(t[1], QStringLiteral("+50.5"));
  EXPECT_EQ(t[4], QStringLiteral("+52.0"));
}

// Every label of an axis in the prefix of its largest value: "-0.5 k" beside "-1.0 k", never
// "-500.0" beside "-1.0 k"; an axis whose values stay below a thousand keeps no prefix, and one
// whose small values would each take their own ("2.0 m") keeps the plain numbers.
TEST_F(LabelsValeurGL, OneUnitPrefixForTheWholeAxis) {
  struct Cas {
    const char* nom;
    int premier, dernier;
    double pas;
    std::vector<QString> attendus;
  };
  const std::vector<Cas> cas = {
      {"impedance -1.5 k .. 1.5 k", -3, 3, 500, {"-1.5 k", "-1.0 k", "-0.5 k", "0", "+0.5 k", "+1.0 k", "+1.5 k"}},
      {"Nyquist -1.4 k .. 0", -7, 0, 200, {"-1.4 k", "-1.2 k", "-1.0 k", "-0.8 k", "-0.6 k", "-0.4 k", "-0.2 k", "0"}},
      {"Nyquist -400 .. 400", -2, 2, 200, {"-400", "-200", "0", "+200", "+400"}},
      {"small values", 0, 5, 0.002, {"0", "+0.002", "+0.004", "+0.006", "+0.008", "+0.010"}},
      {"mega-ohms", 1, 4, 500000, {"+0.5 M", "+1.0 M", "+1.5 M", "+2.0 M"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(TextesAxeValeurs(c.premier, c.dernier, c.pas, 1), c.attendus);
  }
  // The shown value is the stored one times the axis' factor (degrees of a phase in radians).
  EXPECT_EQ(TextesAxeValeurs(-2, 0, 0.5, 1000), (std::vector<QString>{"-1.0 k", "-0.5 k", "0"}));
}

}  // namespace
