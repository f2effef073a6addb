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

}  // namespace
