// The QL7 driver's inputs and channels: captions, the sampling step that the active inputs
// impose, calibres and the clamping of the value conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using testing_support::UniteQL7Test;

// ---- Captions ------------------------------------------------------------------------------

struct CasLegende {
  int numV;
  // Bit c makes channel c differential, for c from 0 to 3. Channel c pairs inputs c and c + 4, so
  // 0b0100 pairs inputs 2 and 6.
  int masqueDiff;
  const char* intitule;
  const char* capUInd;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. A failing case then shows its fields instead of raw bytes.
void PrintTo(const CasLegende& c, std::ostream* os) {
  testing_support::PrintFields(os, "numV", c.numV, "masqueDiff", c.masqueDiff,
                               "intitule", c.intitule, "capUInd", c.capUInd);
}

class Legendes : public UniteQL7Test, public ::testing::WithParamInterface<CasLegende> {};

TEST_P(Legendes, CaptionsNameTheInputAndItsReference) {
  const CasLegende cas = GetParam();
  // Sets the mode of all four channels, off as well as on, so a case doesn't depend on the state
  // the fixture leaves. The shift binds tighter than &, hence (mask >> c) & 1.
  for (int c = 0; c < 4; ++c) unite->setModeDiff(c, (cas.masqueDiff >> c & 1) != 0, false);
  const QString intitule = QString::fromUtf8(cas.intitule);
  const QString ind = QString::fromUtf8(cas.capUInd);
  EXPECT_EQ(unite->getIntituleVoie(cas.numV), intitule);
  EXPECT_EQ(unite->getIntituleVoieSimplifie(cas.numV), intitule);
  EXPECT_EQ(unite->getIntituleVoieTresSimplifie(cas.numV), QStringLiteral("EA%1").arg(cas.numV));
  EXPECT_EQ(unite->GetCapUInd(cas.numV), ind);
  // The voltage caption is rebuilt from the index text, so both must change together when a
  // channel turns differential.
  EXPECT_EQ(unite->getCapVM(cas.numV), QStringLiteral("u[") + ind + QStringLiteral("]"));
  EXPECT_EQ(unite->getCapEA(cas.numV), QStringLiteral("EA%1").arg(cas.numV));
  EXPECT_EQ(unite->GetCapU(cas.numV), QStringLiteral("u"));
  EXPECT_EQ(unite->idxAffVoies(cas.numV), cas.numV);
}

// Mask 0b1011 sets the channels other than 2, and input 2 keeps its "_M" caption: just the input's
// own channel counts. Input 5 keeps its single-ended texts although channel 1 is differential,
// because the pair is named on the lower input.
INSTANTIATE_TEST_SUITE_P(Cas, Legendes,
                         ::testing::Values(CasLegende{0, 0, "u[EA0_M]", "0_M"},
                                           CasLegende{2, 0b0100, "u[EA2_EA6]", "2_6"},
                                           CasLegende{2, 0b1011, "u[EA2_M]", "2_M"},
                                           CasLegende{5, 0b0010, "u[EA5]", "5_M"},
                                           CasLegende{7, 0, "u[EA7]", "7_M"},
                                           CasLegende{3, 0b1000, "u[EA3_EA7]", "3_7"}));

// Valid inputs run from 0 to 7. The first number past the end, a negative one and a distant one
// must give an empty text, not an access outside the tables.
TEST_F(UniteQL7Test, CaptionOfAnInputThatDoesNotExistIsEmpty) {
  EXPECT_TRUE(unite->getIntituleVoie(8).isEmpty());
  EXPECT_TRUE(unite->getIntituleVoie(-1).isEmpty());
  EXPECT_TRUE(unite->getIntituleVoieTresSimplifie(12).isEmpty());
}

// ---- Sampling step -------------------------------------------------------------------------

struct CasPas {
  std::vector<int> entrees;
  int masqueDiff;
  // In seconds: 1e-7 for the fast step, paired with modeTe 0, and 2e-6 for the slow one, paired
  // with modeTe 1.
  double tSkipAcq;
  int modeTe;
};

void PrintTo(const CasPas& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "masqueDiff", c.masqueDiff,
                               "tSkipAcq", c.tSkipAcq, "modeTe", c.modeTe);
}

class PasEchantillonnage : public UniteQL7Test, public ::testing::WithParamInterface<CasPas> {};

// The slow step is due as soon as one channel c has inputs c and c + 4 both active while it is
// single-ended. The number of active inputs doesn't matter.
TEST_P(PasEchantillonnage, BothInputsOfASingleEndedChannelNeedTheTwoMicrosecondStep) {
  const CasPas cas = GetParam();
  Entrees(cas.entrees, cas.masqueDiff);
  EXPECT_DOUBLE_EQ(unite->tSkipAcq, cas.tSkipAcq);
  EXPECT_EQ(unite->modeTe, cas.modeTe);
  // The frequency has to follow the step: 2e-6 s gives 500 kHz, 1e-7 s gives 10 MHz.
  EXPECT_DOUBLE_EQ(unite->FeAcq, 1.0 / cas.tSkipAcq);
  // The sweep follows the step at once.
  EXPECT_DOUBLE_EQ(unite->dt0X, static_cast<double>(unite->ndt) * cas.tSkipAcq);
  // A changed selection leaves the unit marked as not ready, so it has to be prepared before an
  // acquisition.
  EXPECT_FALSE(unite->CentralePretePourAcq);
}

// In {1, 2, 5}, inputs 1 and 5 share channel 1, so the step is slow. {3, 7} stays slow with mask
// 0b0001, which concerns channel 0, and turns fast with 0b1000. {0, 5, 2, 7} has four inputs on
// four different channels and keeps the fast step.
INSTANTIATE_TEST_SUITE_P(
    Cas, PasEchantillonnage,
    ::testing::Values(CasPas{{0}, 0, 1e-7, 0}, CasPas{{0, 4}, 0, 2e-6, 1},
                      CasPas{{0, 4}, 0b0001, 1e-7, 0}, CasPas{{1, 2, 5}, 0, 2e-6, 1},
                      CasPas{{3, 7}, 0b0001, 2e-6, 1}, CasPas{{3, 7}, 0b1000, 1e-7, 0},
                      CasPas{{0, 5, 2, 7}, 0, 1e-7, 0}, CasPas{{4, 5, 6, 7}, 0, 1e-7, 0}));

TEST_F(UniteQL7Test, MakingTheChannelDifferentialReturnsToTheFastStep) {
  Entrees({0, 4});
  // Without the slow step as a starting point, the return to the fast one would prove nothing.
  ASSERT_EQ(unite->modeTe, 1);
  // 1001 points span 1000 intervals, so 0.01 s gives a period of 10 µs.
  unite->setDurees(0.01, 1001, false);
  EXPECT_EQ(unite->ndt, 5);  // 10 µs in steps of 2 µs
  unite->setModeDiff(0, true, false);
  EXPECT_DOUBLE_EQ(unite->tSkipAcq, 1e-7);
  EXPECT_EQ(unite->modeTe, 0);
  // The period is kept and the step count recomputed: 10 µs / 0.1 µs = 100. Keeping the old count
  // of 5 would shorten the sweep to 0.5 µs per point.
  EXPECT_EQ(unite->ndt, 100);
  EXPECT_DOUBLE_EQ(unite->dt0X, 1e-5);
  EXPECT_TRUE(unite->SelectionModeDiffPossible(2));
}

// ---- Calibres ------------------------------------------------------------------------------

TEST_F(UniteQL7Test, SetCalLimitsTheIndexAndScalesTheSensorRange) {
  // A reference, so that the checks below read what setCal has just written into the input's
  // sensor.
  TCapteur& cap = unite->VoiesX[1].cap;
  cap.ValMinCapteur = -20.0f;
  cap.ValMaxCapteur = 40.0f;
  cap.calNominal = 1;  // ±5 V
  // Pairs of requested and expected index. A request below 0 becomes 0 and one above 3 becomes 3:
  // -3 gives the ±10 V calibre, 9 the ±0.2 V one.
  const std::array<std::pair<int, int>, 4> cas = {{{2, 2}, {-3, 0}, {9, 3}, {1, 1}}};
  const std::array<float, 4> calibres = {10.0f, 5.0f, 1.0f, 0.2f};
  for (const auto& [demande, attendu] : cas) {
    unite->setCal(1, demande, false);
    const float calibre = calibres[static_cast<std::size_t>(attendu)];
    EXPECT_EQ(unite->VoiesX[1].idxCalibreEA, attendu) << demande;
    // The input's range in volts is the calibre applied.
    EXPECT_FLOAT_EQ(unite->VoiesX[1].calibreR, calibre) << demande;
    // The full span 2 × calibre is divided by 4000, not by the 4096 codes: ±10 V gives 0.005 V,
    // ±0.2 V gives 0.0001 V.
    EXPECT_FLOAT_EQ(cap.ResolutionsCapteur[0], 2.0f * calibre / 4000.0f) << demande;
    // The sensor's bounds hold for its nominal calibre of 5 V and scale with the one applied: at
    // ±10 V, -20 and 40 become -40 and 80; at ±0.2 V, -0.8 and 1.6.
    EXPECT_FLOAT_EQ(cap.ValMinUt, -20.0f * calibre / 5.0f) << demande;
    EXPECT_FLOAT_EQ(cap.ValMaxUt, 40.0f * calibre / 5.0f) << demande;
  }
  // A sensor keeps its own resolution.
  cap.CodeCapteur = 12;
  // Far from the 0.0001 that the formula would give for calibre 3, so an overwrite would show.
  // 0.125 is exact in binary, which allows the strict comparison.
  cap.ResolutionsCapteur[0] = 0.125f;
  unite->setCal(1, 3, false);
  EXPECT_EQ(cap.ResolutionsCapteur[0], 0.125f);
}

struct CasCalibreAdapte {
  // In the sensor's units, not in volts: units = a × volts + b.
  float vmax;
  double a;
  double b;
  int calibre;
};

void PrintTo(const CasCalibreAdapte& c, std::ostream* os) {
  testing_support::PrintFields(os, "vmax", c.vmax, "a", c.a, "b", c.b, "calibre", c.calibre);
}

class CalibreAdapte : public UniteQL7Test,
                      public ::testing::WithParamInterface<CasCalibreAdapte> {};

TEST_P(CalibreAdapte, SmallestCalibreThatHoldsTheValue) {
  const CasCalibreAdapte cas = GetParam();
  unite->VoiesX[6].cap.a[0] = cas.a;
  unite->VoiesX[6].cap.b[0] = cas.b;
  // 3 - n never equals n for an integer n, so the expected index can't be a leftover, and it stays
  // within 0 to 3.
  unite->VoiesX[6].idxCalibreEA = 3 - cas.calibre;  // anything else
  unite->prepareCalibreAdapte(6, cas.vmax);
  EXPECT_EQ(unite->VoiesX[6].idxCalibreEA, cas.calibre);
  EXPECT_FLOAT_EQ(unite->VoiesX[6].calibreR, unite->calibresEAStandard[static_cast<std::size_t>(cas.calibre)]);
  EXPECT_FALSE(unite->CentralePretePourAcq);
}

// The bounds are inclusive: 0.2 still fits calibre 3 and 1.0 calibre 2. A value above 10 V, such
// as 50, gets the widest calibre. With the sensor, 10 units are (10 - 1) / 2 = 4.5 V, hence ±5 V.
INSTANTIATE_TEST_SUITE_P(
    Cas, CalibreAdapte,
    ::testing::Values(CasCalibreAdapte{0.15f, 1, 0, 3}, CasCalibreAdapte{0.2f, 1, 0, 3},
                      CasCalibreAdapte{0.21f, 1, 0, 2}, CasCalibreAdapte{1.0f, 1, 0, 2},
                      CasCalibreAdapte{4.99f, 1, 0, 1}, CasCalibreAdapte{5.01f, 1, 0, 0},
                      CasCalibreAdapte{50.0f, 1, 0, 0},
                      // A sensor: 2 units per volt plus 1, so 1.3 units are 0.15 V.
                      CasCalibreAdapte{1.3f, 2, 1, 3}, CasCalibreAdapte{10.0f, 2, 1, 1},
                      // No sensor gain: no voltage is known, the widest calibre.
                      CasCalibreAdapte{0.1f, 0, 0, 0}));

// ---- Value conversion ------------------------------------------------------------------------

struct CasBornes {
  int voie;
  int calibre;
  float limite;
};

void PrintTo(const CasBornes& c, std::ostream* os) {
  testing_support::PrintFields(os, "voie", c.voie, "calibre", c.calibre, "limite", c.limite);
}

class BornesConversion : public UniteQL7Test, public ::testing::WithParamInterface<CasBornes> {};

TEST_P(BornesConversion, UxStaysWithinTheCalibreAndValUxWithinTwelveBits) {
  const CasBornes cas = GetParam();
  unite->setCal(static_cast<std::uint8_t>(cas.voie), cas.calibre, false);
  // Gains are stored per channel and offsets per input. Input 7 at calibre 3 reads gain 4 × 3 + 3
  // = 15, shared with input 3, but offset 4 × 7 + 3 = 31.
  const auto k = static_cast<std::size_t>(4 * (cas.voie % 4) + cas.calibre);
  const double gain = bloc.Ampli_EA[k];
  const double offset = bloc.Offset_EA[4 * static_cast<std::size_t>(cas.voie) +
                                       static_cast<std::size_t>(cas.calibre)];
  // The calibration of these inputs reaches beyond the calibre at full scale: the clamp acts.
  ASSERT_GT(4095 * gain + offset, cas.limite);
  // Strict equality holds because the clamp returns the bound itself, as a float widened to
  // double. For 0.2f that differs from the double 0.2.
  EXPECT_EQ(unite->Ux(cas.voie, 4095), cas.limite);
  // Just a lower bound: nothing above establishes that the calibration reaches the negative limit
  // at code 0.
  EXPECT_GE(unite->Ux(cas.voie, 0), -cas.limite);
  EXPECT_EQ(unite->Ux(cas.voie, 100000), cas.limite);
  EXPECT_EQ(unite->Ux(cas.voie, -100000), -cas.limite);
  EXPECT_EQ(unite->ValUx(cas.voie, 3.0f * cas.limite), 4095);
  EXPECT_EQ(unite->ValUx(cas.voie, -3.0f * cas.limite), 0);
  // Such a voltage gives a code far beyond the int range, so the limit must be applied before the
  // conversion to an integer.
  EXPECT_EQ(unite->ValUx(cas.voie, 1e30f), 4095);
  EXPECT_EQ(unite->ValUx(cas.voie, -1e30f), 0);
  // Zero volts lies near the middle of 0 to 4095; the margin of 3 codes leaves room for the
  // calibration's offset.
  EXPECT_NEAR(unite->ValUx(cas.voie, 0.0f), 2048, 3);
}

INSTANTIATE_TEST_SUITE_P(Cas, BornesConversion,
                         ::testing::Values(CasBornes{3, 2, 1.0f}, CasBornes{3, 0, 10.0f},
                                           CasBornes{7, 3, 0.2f}, CasBornes{2, 1, 5.0f}));

// The conversion taken once for a read gives what Ux gives code by code, and both give the
// calibration's law: gain × code + offset (the differential offset for a differential
// channel), held within the calibre.
struct CasConversion {
  int voie;
  int calibre;  // -1: none chosen
  int masqueDiff;
};

void PrintTo(const CasConversion& c, std::ostream* os) {
  testing_support::PrintFields(os, "voie", c.voie, "calibre", c.calibre, "masqueDiff", c.masqueDiff);
}

class ConversionDUneLecture : public UniteQL7Test, public ::testing::WithParamInterface<CasConversion> {};

// Comparing bit patterns catches a difference in the last digit and tells +0.0 from -0.0, which
// EXPECT_EQ treats as equal.
TEST_P(ConversionDUneLecture, GivesUxAndTheCalibrationLawBitForBit) {
  const CasConversion cas = GetParam();
  for (int c = 0; c < 4; ++c) unite->setModeDiff(c, (cas.masqueDiff >> c & 1) != 0, false);
  // Inputs 8 and -1 have no entry in VoiesX, so the setup below is skipped for them.
  const bool decrite = cas.voie >= 0 && cas.voie < 8;
  if (decrite) {
    // The index -1 is written directly because setCal would raise it to 0.
    if (cas.calibre >= 0) unite->setCal(static_cast<std::uint8_t>(cas.voie), cas.calibre, false);
    else unite->VoiesX[static_cast<std::size_t>(cas.voie)].idxCalibreEA = -1;
  }
  const auto loi = [&](int code) {
    if (!decrite || cas.calibre < 0) return 0.0;
    const auto v = static_cast<std::size_t>(cas.voie);
    const auto k = static_cast<std::size_t>(cas.calibre);
    // The differential offset applies to inputs 0 to 3. Inputs 5 and 7 keep their own offset even
    // when their channel's bit is set.
    const bool diff = cas.voie < 4 && (cas.masqueDiff >> cas.voie & 1) != 0;
    // The product and sum are computed in double and in this order; regrouping them could change
    // the last bit.
    const double valeur = code * unite->a1[v][k] + (diff ? unite->b1diff[v][k] : unite->b1[v][k]);
    const double calibre = unite->calibresEAStandard[k];
    return std::min(std::max(valeur, -calibre), calibre);
  };
  const TConversionEntree conversion = unite->ConversionEntree(cas.voie);
  // Counts the codes whose expected value sits on a bound. Codes -100000 and 100000 should give at
  // least two, which shows that the clamp was exercised.
  int bornees = 0;
  for (int code : {-100000, 0, 1, 17, 1024, 2047, 2048, 2049, 3071, 4094, 4095, 100000}) {
    SCOPED_TRACE(code);
    const double attendu = loi(code);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(conversion(code)), std::bit_cast<std::uint64_t>(attendu));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(unite->Ux(cas.voie, code)), std::bit_cast<std::uint64_t>(attendu));
    if (decrite && cas.calibre >= 0 &&
        std::abs(attendu) == unite->calibresEAStandard[static_cast<std::size_t>(cas.calibre)])
      ++bornees;
  }
  // A described input with a calibre meets its bound at the codes far outside the scale.
  if (decrite && cas.calibre >= 0) EXPECT_GE(bornees, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ConversionDUneLecture,
    ::testing::Values(CasConversion{0, 0, 0}, CasConversion{0, 0, 0b0001}, CasConversion{1, 2, 0b0010},
                      CasConversion{3, 3, 0b1000}, CasConversion{3, 3, 0}, CasConversion{5, 1, 0b0010},
                      CasConversion{7, 2, 0b1111}, CasConversion{2, -1, 0}, CasConversion{8, 0, 0},
                      CasConversion{-1, 0, 0}));

// 0.1 s over 1000 intervals gives 1e-4 s, so point 250 is at 0.025 s. Negative points give
// negative times. The product is formed in double and rounded to float once.
TEST_F(UniteQL7Test, TxIsThePointTimesThePeriod) {
  unite->setDurees(0.1, 1001, false);
  EXPECT_EQ(unite->tx(0), 0.0f);
  EXPECT_EQ(unite->tx(250), static_cast<float>(250 * 1e-4));
  EXPECT_EQ(unite->tx(-3), static_cast<float>(-3 * 1e-4));
}

}  // namespace
