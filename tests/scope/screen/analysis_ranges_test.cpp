// Axis ranges of the spectrum, Bode and impedance quadrants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "foundation/numbers.h"
#include "scope/screen/scope_screen.h"
#include "scope/screen/step_table.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PasTable125, RoundingUpFromOne) {
  EXPECT_EQ(TablePas125.size(), 36u);
  EXPECT_EQ(TablePas125[kIndexPas1], 1.0);
  EXPECT_EQ(TablePas125[kIndexPas5em4], 0.0005);
  // A value between two steps goes up to the next one (990 to 1000, 400 to 500), while a value
  // already on a step stays there.
  EXPECT_EQ(ArrondiPasSuperieur125(990), 1000);
  EXPECT_EQ(ArrondiPasSuperieur125(400), 500);
  EXPECT_EQ(ArrondiPasSuperieur125(1000), 1000);
  // The result is bounded at both ends: 0.3 gives 1 although the table holds smaller steps, and
  // 3e7 gives 1e7, which is below the input.
  EXPECT_EQ(ArrondiPasSuperieur125(0.3), 1);
  EXPECT_EQ(ArrondiPasSuperieur125(3e7), 1e7);
}

// One frequency range and the axis expected from it: its length in decades, the whole decades
// inside it, the graduations per decade, the start of the first whole decade, the linear step and
// the drawing mode.
struct BodeZVCase {
  const char* nom;
  float fb1, fb2;
  float decades;
  int entieres, grad;
  float premiere, pasLin;
  int mode;
};
class QuadBodeZV : public ::testing::TestWithParam<BodeZVCase> {};

TEST_P(QuadBodeZV, FrequencyAxis) {
  const BodeZVCase& c = GetParam();
  TEcranOscillo e;
  // The linear step is the span over these ten divisions, rounded up in the 1-2-5 series. For 150
  // .. 15000 that is 14850 / 10 = 1485, hence 2000.
  e.nbDivHO = 10;
  e.PrepareQuadBodeZV(c.fb1, c.fb2);
  EXPECT_FLOAT_EQ(e.fg1BodeZ, c.fb1);
  EXPECT_FLOAT_EQ(e.fg2BodeZ, c.fb2);
  EXPECT_NEAR(e.nbDecadesBodeZ, c.decades, 1e-4);
  EXPECT_EQ(e.nbDecadesEntBodeZ, c.entieres);
  EXPECT_EQ(e.nbGradParDecadeBodeZ, c.grad);
  EXPECT_FLOAT_EQ(e.f1DecEntBodeZ, c.premiere);
  EXPECT_FLOAT_EQ(e.dfDivLinBodeZ, c.pasLin);
  EXPECT_EQ(e.modeDessinDecadesBodeZ, c.mode);
  // In mode 1 the range is too short for decades, so the logarithmic axis is graduated with the
  // linear step as well.
  if (c.mode == 1) {
    EXPECT_FLOAT_EQ(e.dfDivLogBodeZ, c.pasLin);
  }
}

// The range 150 .. 15000 is two decades long but contains just one whole decade, 1000 .. 10000. In
// 0.5 .. 50 the decade 1 .. 10 is not counted: the first decade reported starts at 10 Hz. Five
// decades bring the graduations down from 9 to 6 per decade.
INSTANTIATE_TEST_SUITE_P(
    Cas, QuadBodeZV,
    ::testing::Values(BodeZVCase{"twoDecades", 100, 10000, 2, 2, 9, 100, 1000, 0},
                      BodeZVCase{"offDecades", 150, 15000, 2, 1, 9, 1000, 2000, 0},
                      BodeZVCase{"underADecade", 1000, 5000, 0.69897f, 0, 9, 1000, 500, 1},
                      // 0.991 decade: from 0.98 decade on, the axis draws decades.
                      BodeZVCase{"justUnderADecade", 1000, 9800, 0.991226f, 0, 9, 1000, 1000, 0},
                      BodeZVCase{"fiveDecades", 10, 1e6f, 5, 5, 6, 10, 100000, 0},
                      BodeZVCase{"belowTenHertz", 0.5f, 50, 2, 0, 9, 10, 5, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(QuadBodeZVGarde, UnusableFrequencyEndsKeepThePreviousRange) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.larBodeGainPhaseZ = 500;
  e.PrepareQuadBodeZV(100, 10000);
  // 500 units of width over two decades give 250 per decade. This scale must survive the refused
  // calls along with the ends.
  const float ech = e.echBodeZFreqLog;
  EXPECT_FLOAT_EQ(ech, 250.0f);
  // Zero and negative ends have no logarithm, and equal or reversed ends give no positive span.
  // NaN is tried at each end because every ordered comparison with it is false, so a plain f2 <=
  // f1 test would not catch it.
  for (const auto& [a, b] :
       {std::pair{0.0f, 1000.0f}, std::pair{-10.0f, 1000.0f}, std::pair{500.0f, 500.0f},
        std::pair{kNaN, 1000.0f}, std::pair{10.0f, kNaN}, std::pair{1000.0f, 10.0f}}) {
    e.PrepareQuadBodeZV(a, b);
    EXPECT_FLOAT_EQ(e.fg1BodeZ, 100) << a << ".." << b;
    EXPECT_FLOAT_EQ(e.fg2BodeZ, 10000) << a << ".." << b;
    EXPECT_FLOAT_EQ(e.echBodeZFreqLog, ech);
    EXPECT_TRUE(std::isfinite(e.nbDecadesBodeZ));
  }
}

TEST(QuadBodeZVEchelles, ScalesFromTheCurrentWidths) {
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.larBodeGainPhaseZ = 600;
  e.mGauBodeGain = 40;
  e.mDroBodeGain = 10;
  e.larBodeZGLGainPhase = 9;
  e.mGauBodeGLGain = 0.5f;
  e.mDroBodeGLGain = 0.5f;
  // The widths and margins must be set before this call, which derives the scales from them. The
  // pixel width left is 600 - 40 - 10 = 550, or 275 per decade over two decades; the GL width is 9
  // - 0.5 - 0.5 = 8, or 4 per decade. The linear scales divide the same widths by 10000 - 100 =
  // 9900 Hz.
  e.PrepareQuadBodeZV(100, 10000);
  EXPECT_FLOAT_EQ(e.echBodeZFreqLog, 275.0f);
  EXPECT_FLOAT_EQ(e.echBodeZFreqLin, 550.0f / 9900);
  EXPECT_FLOAT_EQ(e.echBodeZFreqLogGL, 4.0f);
  EXPECT_FLOAT_EQ(e.echBodeZFreqLinGL, 8.0f / 9900);
}

struct SpecCase {
  const char* nom;
  float fb1, fb2;
  int entieres;
  float premiere;
};
class QuadSpec : public ::testing::TestWithParam<SpecCase> {};

TEST_P(QuadSpec, LogarithmicAxis) {
  const SpecCase& c = GetParam();
  TEcranOscillo e;
  e.nbDivHO = 10;
  e.dimensionnementSpectreGL(1);  // logarithmic graph margin 0.4 division
  e.larGSpec = 540;
  e.PrepareQuadSPECV(c.fb1, c.fb2, 1);
  EXPECT_FLOAT_EQ(e.fg1SPECLog, c.fb1);
  EXPECT_FLOAT_EQ(e.fg2SPECLog, c.fb2);
  EXPECT_EQ(e.nbDecadesEntSPEC, c.entieres);
  EXPECT_FLOAT_EQ(e.f1DecEntSPEC, c.premiere);
  EXPECT_EQ(e.nbGradParDecadeSPEC, 9);
  // For 20 .. 20000, three decades, this is 180 pixels per decade. The GL width below is 10
  // divisions less the 0.4 margin, so 9.6 / 3 = 3.2 per decade.
  EXPECT_NEAR(e.echSPECFreqLog, 540 / std::log10(c.fb2 / c.fb1), 1e-3);
  EXPECT_NEAR(e.echSPECFreqLogGL, 9.6 / std::log10(c.fb2 / c.fb1), 1e-5);
}

// Ends very close to a power of ten count as that power. 9999.5 falls short of 10000, yet 99.99 ..
// 9999.5 still yields two whole decades where a strict count would find one. In 20 .. 20000 the
// whole decades run from 100 to 10000.
INSTANTIATE_TEST_SUITE_P(Cas, QuadSpec,
                         ::testing::Values(SpecCase{"audio", 20, 20000, 2, 100},
                                           SpecCase{"wholeDecades", 100, 10000, 2, 100},
                                           SpecCase{"nearlyWhole", 99.99f, 10000.5f, 2, 100},
                                           SpecCase{"nearlyWholeBelow", 99.99f, 9999.5f, 2, 100}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(QuadSpecLineaire, LinearRangeOnlyAndGuards) {
  TEcranOscillo e;
  // Type 0 writes the linear range and type 1 the logarithmic one, each leaving the other alone. A
  // start at 0 is valid here but refused for type 1.
  e.PrepareQuadSPECV(0, 5000, 0);
  EXPECT_FLOAT_EQ(e.fg1SPECLin, 0);
  EXPECT_FLOAT_EQ(e.fg2SPECLin, 5000);
  EXPECT_FLOAT_EQ(e.fg1SPECLog, 0);  // untouched
  e.PrepareQuadSPECV(300, 300, 0);
  EXPECT_FLOAT_EQ(e.fg2SPECLin, 5000);
  e.PrepareQuadSPECV(20, 20000, 1);
  e.PrepareQuadSPECV(0, 20000, 1);  // no logarithm of 0
  EXPECT_FLOAT_EQ(e.fg1SPECLog, 20);
  e.PrepareQuadSPECV(10, 100, 2);  // unknown type: nothing
  EXPECT_FLOAT_EQ(e.fg1SPECLog, 20);
  EXPECT_FLOAT_EQ(e.fg1SPECLin, 0);
}

// Gain ranges read the limits of the active unit.
class TCentraleBode : public TCentrale {
 public:
  using TCentrale::TCentrale;
};

// Publishes a unit with known limits for the duration of a test, so that the expected ranges can
// be worked out from -60 dB, 40 dB and a smallest transmittance of 0.00123.
class QuadBodeGain : public ::testing::Test {
 protected:
  void SetUp() override {
    unite_ = std::make_unique<TCentraleBode>(QStringLiteral("/opt/unit/driver.so"), 1);
    unite_->trMinAbs = 0.00123f;
    unite_->dBMinAbs = -60;
    unite_->dBMaxAbs = 40;
    champ_ = unite_.get();
    // The address of the pointer is handed over, not the unit itself, so the pointer has to be a
    // member that outlives SetUp.
    PublieReferenceCentraleActive(&champ_);
  }
  void TearDown() override {
    // The reference is withdrawn before the unit is destroyed; otherwise a later test could reach
    // a deleted unit.
    PublieReferenceCentraleActive(nullptr);
    unite_.reset();
  }
  testing_support::FakeTimeGuard temps_;
  std::unique_ptr<TCentraleBode> unite_;
  TCentrale* champ_ = nullptr;
  TEcranOscillo e;
};

TEST_F(QuadBodeGain, TransmittanceExtremesInDecibels) {
  // Ends are rounded outwards to two significant digits, so the data stay inside the axis: 1.234
  // becomes 1.3 and -1.234 becomes -1.3. The decibel ends are taken from the rounded
  // transmittances, about -6.02 and 2.28 dB.
  e.PrepareQuadBodeHTrGain(0.5f, 1.234f, -1.234f, 0.5f, 0.5f, 1);
  EXPECT_EQ(e.typeEchBodeGainE, 1);
  EXPECT_FLOAT_EQ(e.propGainPhase, 0.5f);
  EXPECT_FLOAT_EQ(e.Trg1, 0.0012f);  // the unit's smallest transmittance, two digits down
  EXPECT_FLOAT_EQ(e.Trg2, 1.3f);
  EXPECT_NEAR(e.gg1, 20 * std::log10(0.5), 1e-4);
  EXPECT_NEAR(e.gg2, 20 * std::log10(1.3), 1e-4);
  EXPECT_NEAR(e.phaseG1, -1.3f, 1e-6);
  EXPECT_NEAR(e.phaseG2, 0.5f, 1e-6);
}

TEST_F(QuadBodeGain, TheUnitLimitsTheLowerGain) {
  // 20 log 1e-5 is -100 dB, which the unit's minimum raises to -60.
  e.PrepareQuadBodeHTrGain(1e-5f, 0.5f, -1, 0, 0.5f, 1);
  EXPECT_FLOAT_EQ(e.gg1, -60);
  EXPECT_FLOAT_EQ(e.gg2, 0);                             // 20 log 0.5 < 0, zero included
  e.PrepareQuadBodeHTrGain(0.0f, 0.5f, -1, 0, 0.5f, 1);  // no logarithm of 0
  EXPECT_FLOAT_EQ(e.gg1, -60);
}

TEST_F(QuadBodeGain, LinearScaleStartsAtZero) {
  // On scale type 0 the lower transmittance is 0 and not the unit's smallest value, which applies
  // to type 1.
  e.PrepareQuadBodeHTrGain(0.5f, 2.0f, -1, 0, 0.5f, 0);
  EXPECT_FLOAT_EQ(e.Trg1, 0);
  EXPECT_FLOAT_EQ(e.Trg2, 2);
}

struct ZeroCase {
  const char* nom;
  float g1, g2, attendu1, attendu2;
};
// QuadBodeGain already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class QuadBodeGainZero : public QuadBodeGain, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(QuadBodeGainZero, DecibelRangeIncludesZero) {
  const ZeroCase& c = GetParam();
  // This longer form receives the decibel ends as arguments instead of deriving them from the
  // transmittances 0.1 and 2.
  e.PrepareQuadBodeHTrGain(0.1f, 2.0f, c.g1, c.g2, -1, 1, 0.5f, 1);
  EXPECT_FLOAT_EQ(e.gg1, c.attendu1);
  EXPECT_FLOAT_EQ(e.gg2, c.attendu2);
  EXPECT_FLOAT_EQ(e.Trg1, 0.00123f);  // unrounded in this form
  EXPECT_FLOAT_EQ(e.Trg2, 2.0f);
}

// The range is stretched to reach 0 dB when both ends lie on one side of it: -12 .. -3 becomes -12
// .. 0, and 2 .. 8 becomes 0 .. 8. Ends beyond the unit are cut, -90 to -60 and 70 to 40.
INSTANTIATE_TEST_SUITE_P(Cas, QuadBodeGainZero,
                         ::testing::Values(ZeroCase{"below", -12, -3, -12, 0},
                                           ZeroCase{"above", 2, 8, 0, 8},
                                           ZeroCase{"across", -5, 5, -5, 5},
                                           ZeroCase{"unitLimits", -90, 70, -60, 40}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(QuadBodeGain, UnusableExtremesKeepThePreviousRanges) {
  // A valid call first, so that there are known ranges to keep; the refused calls below use the
  // shorter form, which writes the same fields.
  e.PrepareQuadBodeHTrGain(0.1f, 2.0f, -20, 6, -1.5f, 0.2f, 0.5f, 1);
  const float g1 = e.gg1, g2 = e.gg2, t2 = e.Trg2, p1 = e.phaseG1, p2 = e.phaseG2;
  // A transmittance of 0 or below, NaN, equal phase ends.
  e.PrepareQuadBodeHTrGain(0.1f, 0.0f, 0, 0, 0.5f, 1);
  // Here one phase end is NaN, so the gain and the phase are unusable for separate reasons.
  e.PrepareQuadBodeHTrGain(0.1f, -2.0f, kNaN, 0.3f, 0.5f, 1);
  e.PrepareQuadBodeHTrGain(0.1f, kNaN, 0, 0, 0.5f, 1);
  EXPECT_FLOAT_EQ(e.gg1, g1);
  EXPECT_FLOAT_EQ(e.gg2, g2);
  EXPECT_FLOAT_EQ(e.Trg2, t2);
  EXPECT_FLOAT_EQ(e.phaseG1, p1);
  EXPECT_FLOAT_EQ(e.phaseG2, p2);
  // Equal gain ends (1 .. 1 gives 0 .. 0 dB).
  e.PrepareQuadBodeHTrGain(1.0f, 1.0f, -1, 0, 0.5f, 1);
  EXPECT_FLOAT_EQ(e.gg1, g1);
  EXPECT_FLOAT_EQ(e.gg2, g2);
}

TEST(QuadBodeGainSansCentrale, NoActiveUnitMeansNoLimit) {
  TEcranOscillo e;
  // Without a unit 20 log 0.01 = -40 dB is kept as computed, and the lower transmittance falls
  // back to 0. The test needs no unit to be published when it starts.
  e.PrepareQuadBodeHTrGain(0.01f, 1.0f, -1, 1, 0.5f, 1);
  EXPECT_NEAR(e.gg1, -40, 1e-4);
  EXPECT_FLOAT_EQ(e.gg2, 0);
  EXPECT_FLOAT_EQ(e.Trg1, 0);
}

TEST(QuadZ, ImpedanceRangesClampedToTwoMegohms) {
  TEcranOscillo e;
  // The arguments are pairs of ends for the value, its logarithm and the phase. The phase is
  // rounded outwards like the Bode one, 1.571 to 1.6.
  e.PrepareQuadZHorZ(-3e6f, 5e6f, 1.2f, 6.3f, -1.571f, 1.571f, 0.5f, 1);
  EXPECT_FLOAT_EQ(e.Z1Ut, -2e6f);
  EXPECT_FLOAT_EQ(e.Z2Ut, 2e6f);
  EXPECT_FLOAT_EQ(e.LogZ1Ut, 0);  // zero included
  EXPECT_FLOAT_EQ(e.LogZ2Ut, 6.3f);
  EXPECT_NEAR(e.PhiZ1, -1.6f, 1e-6);
  EXPECT_NEAR(e.PhiZ2, 1.6f, 1e-6);
  EXPECT_EQ(e.typeEchZZE, 1);
  EXPECT_FLOAT_EQ(e.propZZ_Phase, 0.5f);

  // 123 is rounded down to 120 before zero is included, and 4567 up to 4600. The phase start of
  // 0.1 is likewise pulled to 0.
  e.PrepareQuadZHorZ(123, 4567, 2.1f, 3.7f, 0.1f, 0.7f, 0.5f, 0);
  EXPECT_FLOAT_EQ(e.Z1Ut, 0);  // 120, then zero included
  EXPECT_FLOAT_EQ(e.Z2Ut, 4600);
  EXPECT_NEAR(e.PhiZ1, 0, 1e-9);
  EXPECT_NEAR(e.PhiZ2, 0.7f, 1e-6);

  // Each pair fails in its own way: two NaN, one NaN, equal ends. The values expected are those of
  // the call just before, so the order of these calls matters.
  e.PrepareQuadZHorZ(kNaN, kNaN, kNaN, 3, 0, 0, 0.5f, 0);  // nothing usable
  EXPECT_FLOAT_EQ(e.Z2Ut, 4600);
  EXPECT_FLOAT_EQ(e.LogZ2Ut, 3.7f);
  EXPECT_NEAR(e.PhiZ2, 0.7f, 1e-6);
}

TEST(QuadNyquist, RangesStoredUnchangedUnlessUnusable) {
  TEcranOscillo e;
  // Unlike the gain and impedance ranges, these are neither rounded nor extended: 0.25 stays 0.25.
  e.prepareQuadBodeNyquist(-1.5f, 0.25f, -0.7f, 0.1f);
  EXPECT_FLOAT_EQ(e.ReNyqG1, -1.5f);
  EXPECT_FLOAT_EQ(e.ReNyqG2, 0.25f);
  EXPECT_FLOAT_EQ(e.ImagNyqG1, -0.7f);
  EXPECT_FLOAT_EQ(e.ImagNyqG2, 0.1f);
  e.prepareQuadBodeNyquist(2, 2, kNaN, 1);
  EXPECT_FLOAT_EQ(e.ReNyqG1, -1.5f);
  EXPECT_FLOAT_EQ(e.ImagNyqG2, 0.1f);

  // The impedance ends are stored twice, as the given range and as the Ut range, and both copies
  // must agree.
  e.prepareQuadZNyq(0, 500, -300, 20);
  EXPECT_FLOAT_EQ(e.ReZ2, 500);
  EXPECT_FLOAT_EQ(e.ReNyqZ2Ut, 500);
  EXPECT_FLOAT_EQ(e.ImZ1, -300);
  EXPECT_FLOAT_EQ(e.ImNyqZ1Ut, -300);
}

struct TexteFreq {
  float v;
  const char* attendu;
};
class PrepChS3Texte : public ::testing::TestWithParam<TexteFreq> {
 protected:
  // The decimal separator is a global shared with other tests, so it is saved here and put back in
  // TearDown.
  void SetUp() override { sauve_ = SeparateurDecimal; }
  void TearDown() override { SeparateurDecimal = sauve_; }
  QChar sauve_;
};

TEST_P(PrepChS3Texte, FrequencyLabel) {
  SeparateurDecimal = QLatin1Char('.');
  EXPECT_EQ(TEcranOscillo::PrepChS3(GetParam().v), QString::fromUtf8(GetParam().attendu));
}

// The unit changes exactly at 1000 and 1000000. At most two decimals are kept and trailing zeros
// dropped: 123456 gives 123.46 kHz, 1500 gives 1.5 kHz. 0.0005 rounds to a bare 0.
INSTANTIATE_TEST_SUITE_P(Cas, PrepChS3Texte,
                         ::testing::Values(TexteFreq{0.0005f, "0 Hz"}, TexteFreq{1000000, "1 MHz"},
                                           TexteFreq{1000, "1 kHz"}, TexteFreq{999, "999 Hz"},
                                           TexteFreq{0.5f, "0.5 Hz"}, TexteFreq{1500, "1.5 kHz"},
                                           TexteFreq{20, "20 Hz"}, TexteFreq{2500000, "2.5 MHz"},
                                           TexteFreq{123456, "123.46 kHz"}, TexteFreq{0, "0 Hz"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(PrepChS3Separateur, LocaleSeparator) {
  const QChar sauve = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  // EXPECT and not ASSERT: a failing ASSERT would return before the separator is restored.
  EXPECT_EQ(TEcranOscillo::PrepChS3(1500), QStringLiteral("1,5 kHz"));
  SeparateurDecimal = sauve;
}

}  // namespace
