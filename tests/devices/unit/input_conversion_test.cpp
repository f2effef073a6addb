// The conversion of an input's codes into volts that a unit hands out for a whole read: each
// form gives, bit for bit, what its formula gives when worked out code by code.
#include "devices/unit/input_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "tests/support/fake_time.h"

namespace {

using testing_support::FakeTimeGuard;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

const std::vector<int> kCodes = {0, 1, 2, 7, 1023, 2047, 2048, 2049, 3000, 4094, 4095, -5, 70000};

struct CasForme {
  std::string nom;
  TConversionEntree conversion;
  std::function<double(int)> formule;
};

void PrintTo(const CasForme& c, std::ostream* os) { *os << c.nom; }

class FormesDeConversion : public ::testing::TestWithParam<CasForme> {};

TEST_P(FormesDeConversion, GiveTheirFormulaBitForBit) {
  const CasForme& cas = GetParam();
  for (int code : kCodes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Bits(cas.conversion(code)), Bits(cas.formule(code)));
  }
}

// Gains and offsets with long fractions, so that a change of precision or of the order of the
// operations shows in the last bits.
constexpr double kGain = 0.0048851705;
constexpr double kOffset = -10.0071234567;
constexpr float kGainF = 0.0048851705f;
constexpr float kOffsetF = -10.0071234567f;

INSTANTIATE_TEST_SUITE_P(
    Formes, FormesDeConversion,
    ::testing::Values(
        CasForme{"Nulle", TConversionEntree::Nulle(), [](int) { return 0.0; }},
        CasForme{"ParDefaut", TConversionEntree(), [](int) { return 0.0; }},
        CasForme{"Affine", TConversionEntree::Affine(kGain, kOffset),
                 [](int code) { return code * kGain + kOffset; }},
        // A calibre of ±5 V: the codes near both ends of the scale reach beyond it.
        CasForme{"Bornee", TConversionEntree::Bornee(kGain, kOffset, 5.0),
                 [](int code) { return std::clamp(code * kGain + kOffset, -5.0, 5.0); }},
        CasForme{"BorneeLarge", TConversionEntree::Bornee(kGain, kOffset, 1e9),
                 [](int code) { return code * kGain + kOffset; }},
        CasForme{"Simple", TConversionEntree::Simple(kGainF, kOffsetF),
                 [](int code) {
                   const float v = static_cast<float>(code) * kGainF + kOffsetF;
                   return static_cast<double>(v);
                 }},
        CasForme{"Etendue", TConversionEntree::Etendue(kGainF, kOffsetF),
                 [](int code) {
                   const long double v = static_cast<long double>(code) * static_cast<long double>(kGainF) +
                                         static_cast<long double>(kOffsetF);
                   return static_cast<double>(v);
                 }}),
    [](const auto& info) { return info.param.nom; });

TEST(FormesDeConversion, SinglePrecisionIsNotTheDoubleLaw) {
  // The forms are not interchangeable: the single-precision one keeps the rounding of the
  // unit it stands for.
  const auto affine = TConversionEntree::Affine(kGainF, kOffsetF);
  const auto simple = TConversionEntree::Simple(kGainF, kOffsetF);
  int differents = 0;
  for (int code = 0; code < 4096; ++code) differents += Bits(simple(code)) != Bits(affine(code)) ? 1 : 0;
  EXPECT_GT(differents, 0);
}

// A unit with its own Ux and no conversion of its own: the volts are asked of it code by code.
class UniteAUx : public TCentrale {
 public:
  UniteAUx() : TCentrale(QString(), 0) {}
  double Ux(int voieX, int vNum) override {
    entrees.push_back(voieX);
    return voieX * 1000.0 + vNum * 0.25;
  }
  std::vector<int> entrees;
};

TEST(ConversionParLUnite, AsksTheUnitsUxForEachCode) {
  FakeTimeGuard temps;
  UniteAUx unite;
  const TConversionEntree conversion = unite.ConversionEntree(3);
  for (int code : kCodes) EXPECT_EQ(Bits(conversion(code)), Bits(3 * 1000.0 + code * 0.25)) << code;
  EXPECT_EQ(unite.entrees, std::vector<int>(kCodes.size(), 3));
}

TEST(ConversionParLUnite, ABareUnitGivesZero) {
  FakeTimeGuard temps;
  class Nue : public TCentrale {
   public:
    Nue() : TCentrale(QString(), 0) {}
  } unite;
  for (int code : kCodes) EXPECT_EQ(Bits(unite.ConversionEntree(0)(code)), Bits(0.0));
}

}  // namespace
