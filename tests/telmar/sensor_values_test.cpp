// Conversions of sensor values: raw code to sensor value, sensor value to physical value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "telmar/smart_sensors.h"
#include "tests/support/case_printers.h"

namespace {

using telmar::TCapteur;

struct CasFormatage {
  int identifiant;
  double valeur;
  double attendu;
};

void PrintTo(const CasFormatage& c, std::ostream* os) {
  testing_support::PrintFields(os, "identifiant", c.identifiant, "valeur", c.valeur,
                               "attendu", c.attendu);
}

class FormateValeurCapteurTest : public ::testing::TestWithParam<CasFormatage> {};

TEST_P(FormateValeurCapteurTest, GivesThePhysicalValue) {
  const CasFormatage& cas = GetParam();
  EXPECT_NEAR(TCapteur::FormateValeurCapteur(cas.identifiant, cas.valeur), cas.attendu,
              1e-9 * std::max(1.0, std::fabs(cas.attendu)));
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, FormateValeurCapteurTest,
    ::testing::Values(
        // Conductimeter, both modes: fifth-degree polynomial.
        CasFormatage{801, 0.0, -0.162760416666951}, CasFormatage{801, 1.0, 1.6471435512980257},
        CasFormatage{1057, 2.0, 3.9724577649946795},
        // Ethanol in water: a power of ten, never above 20.
        CasFormatage{823, 0.0, 2.0558905959841362e-23}, CasFormatage{823, 3.0, 0.6063173557052346},
        CasFormatage{823, 5.0, 20.0},
        // CO2: polynomial without constant term.
        CasFormatage{826, 0.0, 0.0}, CasFormatage{826, 1.0, 0.16892134343884574},
        CasFormatage{826, 3.0, 0.9839796229872941},
        // Flow rate: signed square root.
        CasFormatage{827, 2.0, 4.166666666666667}, CasFormatage{827, -0.5, -2.0833333333333335},
        CasFormatage{827, 0.0, 0.0},
        // pH on raw codes.
        CasFormatage{851, 4'095.0, 14.0}, CasFormatage{851, 0.0, 0.0},
        // Sound levels: the value is floored at 0.0012 before the logarithm.
        CasFormatage{1349, 5.0, 120.0}, CasFormatage{1349, 0.0012, 47.60422483423211},
        CasFormatage{1349, 0.0, 47.60422483423211}, CasFormatage{1349, -3.0, 47.60422483423211},
        CasFormatage{1605, 0.5, 70.0},
        // Everything else is its own value.
        CasFormatage{1065, 3.25, 3.25}, CasFormatage{-1, -7.5, -7.5}, CasFormatage{852, 1e6, 1e6}));

TEST(ConversionInverseTest, UndoesThePHScaleOnly) {
  EXPECT_DOUBLE_EQ(TCapteur::CalculeFonctionConversionInverse(851, 14.0), 4'095.0);
  EXPECT_DOUBLE_EQ(TCapteur::CalculeFonctionConversionInverse(851, 7.0), 2'047.5);
  EXPECT_DOUBLE_EQ(
      TCapteur::FormateValeurCapteur(851, TCapteur::CalculeFonctionConversionInverse(851, 3.3)),
      3.3);
  // No inverse for the others, the sound levels included.
  EXPECT_DOUBLE_EQ(TCapteur::CalculeFonctionConversionInverse(1349, 60.0), 60.0);
  EXPECT_DOUBLE_EQ(TCapteur::CalculeFonctionConversionInverse(827, -2.0), -2.0);
}

TEST(ConvertitValeurNumeriqueTest, AppliesGainThenOffset) {
  EXPECT_DOUBLE_EQ(TCapteur::ConvertitValeurNumeriqueEnAnalogique(100.0, 0.5f, -3.0f), 47.0);
  EXPECT_DOUBLE_EQ(TCapteur::ConvertitValeurNumeriqueEnAnalogique(4'095.0, -1.0f, 0.0f), -4'095.0);
  EXPECT_DOUBLE_EQ(TCapteur::ConvertitValeurNumeriqueEnAnalogique(0.0, 2.0f, 0.25f), 0.25);
}

}  // namespace
