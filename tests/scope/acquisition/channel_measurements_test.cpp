#include "scope/acquisition/channel_measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/numbers.h"
#include "tests/scope/measures/known_signals.h"
#include "tests/support/qt_printers.h"

namespace {

using signaux::Forme;
using signaux::Signal;

constexpr double kPi = std::numbers::pi;

// A sweep record of known signals: frame 1 filled (the frame just completed), 1 V per division.
class MesuresBalayage : public ::testing::Test {
 protected:
  void SetUp() override {
    separateur_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(',');
  }
  void TearDown() override { SeparateurDecimal = separateur_; }

  void Prepare(const std::vector<Signal>& signaux, std::int64_t nbPts, double dt = 1e-5,
               std::int64_t nbPtsMax = 50001) {
    dm.modeGeneral = 0;
    dm.trame = 1;
    dm.nbPtsDo = {0, nbPts};
    dm.dtDo = dt;
    dm.dureeTotaleDo = static_cast<double>(nbPts - 1) * dt;
    dm.VM.assign(signaux.size(), TVoieMesuree{});
    dm.nbVM = static_cast<std::int32_t>(signaux.size());
    for (std::size_t i = 0; i < signaux.size(); ++i) {
      TVoieMesuree& v = dm.VM[i];
      v.tvA[1] = signaux::Echantillons(signaux[i], nbPts);
      v.max = *std::max_element(v.tvA[1].begin(), v.tvA[1].end() - 1);
      v.min = *std::min_element(v.tvA[1].begin(), v.tvA[1].end() - 1);
      v.sensVM = 1.0f;
    }
    ctx.nbPts0XMax = nbPtsMax;
    ctx.dt0X = dt;
  }
  void MesureTout() {
    recherchePeriodesVM(dm, ctx);
    calculeMoyenneEtEfficace(dm);
    calculePhasesBrutes(dm, ctx, dm.trame);
    calculePhasesRelatives(dm, ctx);
  }

  TDonnees dm;
  TContexteMesures ctx;
  QChar separateur_;
};

QString Texte(double v, int chiffres, const char* unite) {
  return FormateNombre(chiffres, 4, v) + QString::fromUtf8(unite);
}

// A sine of 2 V at 1 kHz (100 samples of 10 µs per period), 7.5 periods: period 1 ms,
// frequency 1 kHz, mean 0 and RMS 2/√2 V, with their texts.
TEST_F(MesuresBalayage, SineGivesPeriodFrequencyMeanAndRms) {
  Prepare({{Forme::Sinus, 2.0, 0.0, 100.0, 0.0}}, 750);
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_EQ(dm.nbPtsUtPrCalculsVM, 750);
  EXPECT_NEAR(v.perP, 100.0, 0.01);
  EXPECT_NEAR(v.perR, 1e-3, 1e-7);
  EXPECT_EQ(v.sPerR, QStringLiteral("1,000 m"));
  EXPECT_EQ(v.sVCA[3], QStringLiteral("1,000 kHz"));
  EXPECT_GE(v.nbPerEntieresVM, 1);
  EXPECT_NEAR(v.UMoyPer, 0.0, 0.005);
  EXPECT_NEAR(v.Ueff, 2.0 / std::sqrt(2.0), 0.005);
  EXPECT_EQ(v.sVCA[0], QStringLiteral("1,41 V"));
  EXPECT_EQ(v.sVCA[1], Texte(v.UMoyPer, 3, "V"));
  // One channel: no relative phase.
  EXPECT_TRUE(v.sVCA[2].isEmpty());
  EXPECT_FALSE(v.phaseRelConnue);
}

// Offsets move the mean, not the period; the RMS includes the offset.
TEST_F(MesuresBalayage, SineWithOffset) {
  Prepare({{Forme::Sinus, 1.0, 1.5, 80.0, 0.5}}, 1000);
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_NEAR(v.perP, 80.0, 0.1);
  EXPECT_NEAR(v.UMoyPer, 1.5, 0.005);
  EXPECT_NEAR(v.Ueff, std::sqrt(1.5 * 1.5 + 0.5), 0.005);
  EXPECT_EQ(v.sVCA[1], QStringLiteral("1,50 V"));
}

// A square wave 0 / 2 V: mean 1 V, RMS √2 V, its period to one sample. A square's crossings
// fall on whole samples, so the whole periods may miss or take one sample per period: mean and
// RMS within 1/P plus the span's last sample interval, 2 % here.
TEST_F(MesuresBalayage, SquareWave) {
  Prepare({{Forme::Carre, 1.0, 1.0, 125.0, 0.3}}, 1000);
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_NEAR(v.perP, 125.0, 1.0);
  EXPECT_NEAR(v.UMoyPer, 1.0, 0.02);
  EXPECT_NEAR(v.Ueff, std::sqrt(2.0), 0.02);
}

// A ±2 V, 200 Hz square over two periods (1,000 samples of 10 µs) with 10 mV of noise: its
// frequency row reads 200 Hz, or "N.D." where no period shows; never the 26 to 48 kHz that a
// candidate of a few samples of plateau noise gave.
TEST_F(MesuresBalayage, ANoisySquareOfTwoPeriodsNeverReadsKilohertz) {
  int lues = 0;
  for (unsigned graine = 0; graine < 20; ++graine) {
    Prepare({{Forme::Carre, 2.0, 0.0, 500.0, 0.0}}, 1000);
    TVoieMesuree& v = dm.VM[0];
    signaux::AjouteBruit(v.tvA[1], 0.01, 1000, graine);
    v.max = *std::max_element(v.tvA[1].begin(), v.tvA[1].end() - 1);
    v.min = *std::min_element(v.tvA[1].begin(), v.tvA[1].end() - 1);
    MesureTout();
    if (v.ErreurRP != 0) {
      EXPECT_EQ(v.sVCA[3], QStringLiteral("N.D.")) << "seed " << graine;
      continue;
    }
    ++lues;
    EXPECT_EQ(v.sVCA[3], Texte(200.0, 4, "Hz")) << "seed " << graine;
  }
  EXPECT_GE(lues, 15);
}

// DC alone: no period ("P.N.D.", "N.D."), mean and RMS over the whole frame.
TEST_F(MesuresBalayage, DcAloneHasNoPeriodAndItsMean) {
  Prepare({{Forme::Sinus, 0.0, -0.75, 100.0, 0.0}}, 1000);
  dm.VM[0].perR = 0.5f;  // a failed search leaves the previous period in seconds
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  EXPECT_EQ(v.ErreurRP, 10);
  EXPECT_EQ(v.perP, 0.0f);
  EXPECT_EQ(v.nbPerEntieresVM, 0);
  EXPECT_EQ(v.perR, 0.5f);
  EXPECT_EQ(v.sPerR, QStringLiteral("P.N.D."));
  EXPECT_EQ(v.sVCA[3], QStringLiteral("N.D."));
  EXPECT_NEAR(v.UMoyPer, -0.75, 1e-6);
  EXPECT_NEAR(v.Ueff, 0.75, 1e-6);
  EXPECT_EQ(v.sVCA[1], QStringLiteral("-750 mV"));
  EXPECT_EQ(v.sVCA[0], QStringLiteral("750 mV"));
}

struct CasPhase {
  const char* nom;
  double degres;
};

class PhasesBalayage : public MesuresBalayage, public ::testing::WithParamInterface<CasPhase> {};

// Two channels of the same frequency, the second shifted by a known phase: the relative phase
// of the second is the shift (within 0.01 rad), brought into [-π, π]; the reference reads
// "0 (REF)". The frequency is not a whole number of samples per period.
TEST_P(PhasesBalayage, KnownShift) {
  const double decalage = GetParam().degres * kPi / 180.0;
  Prepare({{Forme::Sinus, 2.0, 0.0, 97.3, 0.4}, {Forme::Sinus, 1.5, 0.2, 97.3, 0.4 + decalage}},
          1000);
  MesureTout();
  const TVoieMesuree& ref = dm.VM[0];
  const TVoieMesuree& v = dm.VM[1];
  ASSERT_TRUE(ref.phaseAbsConnue);
  ASSERT_TRUE(v.phaseAbsConnue);
  EXPECT_TRUE(v.PerEgaleRef);
  EXPECT_TRUE(ref.phaseRelConnue);
  EXPECT_EQ(ref.phaseRel, 0.0f);
  EXPECT_EQ(ref.sVCA[2], QStringLiteral("0 (REF)"));
  ASSERT_TRUE(v.phaseRelConnue);
  EXPECT_NEAR(std::remainder(v.phaseRel - decalage, 2 * kPi), 0.0, 0.01);
  EXPECT_GE(v.phaseRel, -kPi);
  EXPECT_LE(v.phaseRel, kPi);
  EXPECT_EQ(v.sVCA[2], Texte(v.phaseRel, 3, "rad"));
}

INSTANTIATE_TEST_SUITE_P(Cas, PhasesBalayage,
                         ::testing::Values(CasPhase{"Plus30", 30}, CasPhase{"Plus90", 90},
                                           CasPhase{"Minus45", -45}, CasPhase{"Opposition", 180}),
                         [](const ::testing::TestParamInfo<CasPhase>& info) {
                           return std::string(info.param.nom);
                         });

// The texts of two safe cases, as the read-out shows them.
TEST_F(MesuresBalayage, PhaseTexts) {
  Prepare({{Forme::Sinus, 2.0, 0.0, 100.0, 0.0}, {Forme::Sinus, 2.0, 0.0, 100.0, kPi / 2}}, 1000);
  MesureTout();
  EXPECT_EQ(dm.VM[1].sVCA[2], QStringLiteral("1,57 rad"));
  Prepare({{Forme::Sinus, 2.0, 0.0, 100.0, 0.0}, {Forme::Sinus, 2.0, 0.0, 100.0, kPi}}, 1000);
  MesureTout();
  // Phase opposition reads ±π, never a value near 0.
  EXPECT_NEAR(std::fabs(dm.VM[1].phaseRel), kPi, 0.01);
}

// A change of reference recomputes the relative phases and texts without a new frame.
TEST_F(MesuresBalayage, ReferenceChangeRecomputesRelativePhases) {
  Prepare({{Forme::Sinus, 2.0, 0.0, 100.0, 0.0}, {Forme::Sinus, 2.0, 0.0, 100.0, 1.0}}, 1000);
  MesureTout();
  EXPECT_NEAR(dm.VM[1].phaseRel, 1.0, 0.01);
  // The samples change, but no measurement runs on them: only the relative phases.
  dm.VM[0].tvA[1].assign(dm.VM[0].tvA[1].size(), 0.0f);
  ctx.canalRefPhaseBalXY = 1;
  calculePhasesRelatives(dm, ctx);
  EXPECT_EQ(dm.VM[1].sVCA[2], QStringLiteral("0 (REF)"));
  EXPECT_NEAR(dm.VM[0].phaseRel, -1.0, 0.01);
  EXPECT_EQ(dm.VM[0].sVCA[2], Texte(dm.VM[0].phaseRel, 3, "rad"));
}

// A channel without period, or of another period, has no phase: "N.D.".
TEST_F(MesuresBalayage, PhaseNotAvailable) {
  Prepare({{Forme::Sinus, 2.0, 0.0, 100.0, 0.0},
           {Forme::Sinus, 0.0, 1.0, 100.0, 0.0},   // DC
           {Forme::Sinus, 2.0, 0.0, 150.0, 0.0}},  // another period
          1000);
  MesureTout();
  EXPECT_EQ(dm.VM[0].sVCA[2], QStringLiteral("0 (REF)"));
  EXPECT_EQ(dm.VM[1].sVCA[2], QStringLiteral("N.D."));
  EXPECT_FALSE(dm.VM[2].PerEgaleRef);
  EXPECT_EQ(dm.VM[2].sVCA[2], QStringLiteral("N.D."));
  // A reference without period: every phase "N.D.".
  ctx.canalRefPhaseBalXY = 1;
  calculePhasesBrutes(dm, ctx, dm.trame);
  calculePhasesRelatives(dm, ctx);
  for (const TVoieMesuree& v : dm.VM) EXPECT_EQ(v.sVCA[2], QStringLiteral("N.D."));
}

// Slow time bases (10 µs up to 10 ms per sample): the period is still found.
TEST_F(MesuresBalayage, SlowTimeBases) {
  for (double dt : {1e-4, 5e-4, 1e-3, 1e-2}) {
    Prepare({{Forme::Sinus, 2.0, 0.0, 200.0, 0.3}}, 1000, dt);
    MesureTout();
    const TVoieMesuree& v = dm.VM[0];
    ASSERT_EQ(v.ErreurRP, 0) << dt;
    EXPECT_NEAR(v.perR, 200.0 * dt, 0.002 * 200.0 * dt);
    EXPECT_EQ(v.sVCA[3], Texte(1.0 / v.perR, 4, "Hz"));
    EXPECT_NEAR(v.Ueff, std::sqrt(2.0), 0.01);
  }
}

// About 8.4 samples per period: the period (within 1 %) and an RMS of A/√2 (within 1 %),
// never 0 V or a division by a zero period.
TEST_F(MesuresBalayage, FewSamplesPerPeriod) {
  for (double phase : {0.0, 0.5, 1.0, 3.0}) {
    Prepare({{Forme::Sinus, 2.0, 0.0, 8.4, phase}}, 5000);
    MesureTout();
    const TVoieMesuree& v = dm.VM[0];
    ASSERT_EQ(v.ErreurRP, 0) << phase;
    EXPECT_NEAR(v.perP, 8.4, 0.084) << phase;
    EXPECT_NEAR(v.Ueff, std::sqrt(2.0), 0.014) << phase;
    EXPECT_NEAR(v.UMoyPer, 0.0, 0.02) << phase;
    EXPECT_EQ(v.sVCA[3], Texte(1.0 / v.perR, 4, "Hz"));
    EXPECT_TRUE(std::isfinite(v.perR) && v.perR > 0);
  }
}

// A 119.05 kHz sine sampled at 1 MHz (8.4 samples per period), the frame holding 239 whole
// periods: the frequency reads within 0.05 %, so its text is that of the sine's frequency give
// or take that much (it read "119,7 kHz", 0.55 % high), and the 239 whole periods are counted.
TEST_F(MesuresBalayage, FrequencyOfASineAtEightSamplesPerPeriod) {
  constexpr double kFrequence = 119.05e3;
  constexpr double kDt = 1e-6;
  const double periode = 1.0 / (kFrequence * kDt);
  constexpr std::int64_t kNbPts = 2010;
  for (double phase : {0.0, 0.7, 1.3, 2.9, 4.4}) {
    SCOPED_TRACE(phase);
    Prepare({{Forme::Sinus, 2.0, 0.0, periode, phase}}, kNbPts, kDt);
    MesureTout();
    const TVoieMesuree& v = dm.VM[0];
    ASSERT_EQ(v.ErreurRP, 0);
    EXPECT_NEAR(1.0 / v.perR, kFrequence, 0.0005 * kFrequence);
    const QString bas = Texte(kFrequence * (1.0 - 0.0005), 4, "Hz");
    const QString haut = Texte(kFrequence * (1.0 + 0.0005), 4, "Hz");
    EXPECT_TRUE(v.sVCA[3] == bas || v.sVCA[3] == haut) << v.sVCA[3].toStdString();
    EXPECT_EQ(v.nbPerEntieresVM, static_cast<int>(std::floor(static_cast<double>(kNbPts - 1) / periode)));
  }
}

// A 7,910.53 Hz tone at 1 MHz over 23 whole periods and a part of one, where the frame starts at
// 3.75 rad: the frequency text is that of the tone ("7,911 kHz"; the period read 7 parts per
// million long gave "7,910 kHz"), and the whole periods are those of the search's crossings
// (21: those after its level less two, not the 23 the frame holds).
TEST_F(MesuresBalayage, FrequencyTextOfATone) {
  constexpr double kFrequence = 7910.53;
  constexpr double kDt = 1e-6;
  const double periode = 1.0 / (kFrequence * kDt);
  constexpr std::int64_t kNbPts = 3000;
  Prepare({{Forme::Sinus, 2.0, 0.0, periode, 3.75}}, kNbPts, kDt);
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_EQ(v.sVCA[3], Texte(kFrequence, 4, "Hz"));
  EXPECT_EQ(v.nbPerEntieresVM, signaux::PeriodesApresLeNiveau(v.tvA[1], kNbPts, periode, 1.0, kDt));
}

// A triangle (whose sampled troughs miss the extremes' band) reads its period, not twice it.
TEST_F(MesuresBalayage, TriangleReadsItsPeriod) {
  for (double periode : {100.3, 77.7, 141.97}) {
    Prepare({{Forme::Triangle, 2.0, 0.0, periode, 0.0}}, 1500);
    MesureTout();
    const TVoieMesuree& v = dm.VM[0];
    ASSERT_EQ(v.ErreurRP, 0) << periode;
    EXPECT_NEAR(v.perP, periode, 0.005 * periode);
    EXPECT_NEAR(v.Ueff, 2.0 / std::sqrt(3.0), 0.01);
  }
}

// The unit's point count cuts the frame so that the first accepted period reaches the end of
// the points used: the whole periods that fit (2) are counted, and the mean and RMS of the
// 0 / 2 V square wave read 1 V and √2 V, not 0 V.
TEST_F(MesuresBalayage, FirstCandidateAtTheEndCountsWholePeriods) {
  Prepare({{Forme::Carre, 1.0, 1.0, 100.0, -kPi / 100.0}}, 1000, 1e-5, 203);
  dm.VM[0].sensVM = 0.25f;
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_EQ(v.nbPerEntieresVM, 2);
  EXPECT_NEAR(v.UMoyPer, 1.0, 0.02);
  EXPECT_NEAR(v.Ueff, std::sqrt(2.0), 0.02);
}

// Noise on a sine (1 % of its amplitude): period, mean and RMS still hold.
TEST_F(MesuresBalayage, SineWithNoise) {
  Prepare({{Forme::Sinus, 2.0, 0.5, 120.0, 0.2}}, 2000);
  signaux::AjouteBruit(dm.VM[0].tvA[1], 0.02, 2000);
  MesureTout();
  const TVoieMesuree& v = dm.VM[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_NEAR(v.perP, 120.0, 0.6);
  EXPECT_NEAR(v.UMoyPer, 0.5, 0.01);
  EXPECT_NEAR(v.Ueff, std::sqrt(0.25 + 2.0 + 0.0004), 0.01);
}

}  // namespace
