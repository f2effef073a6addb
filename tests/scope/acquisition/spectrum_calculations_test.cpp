#include "scope/acquisition/spectrum_calculations.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "foundation/numbers.h"
#include "platform/library_loader.h"
#include "scope/acquisition/channel_measurements.h"
#include "tests/scope/measures/known_signals.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

using signaux::Forme;
using signaux::Signal;

constexpr int kN = 4096;
constexpr double kDt = 1.0 / 409600.0;  // 100 Hz between bins

// A spectrum record of known signals in frame 0, its window of kN samples.
class MesuresSpectre : public ::testing::Test {
 protected:
  void SetUp() override {
    separateur_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char(',');
  }
  void TearDown() override { SeparateurDecimal = separateur_; }

  void Prepare(const std::vector<Signal>& signaux) {
    dm.modeGeneral = 2;
    dm.trame = 0;
    dm.nbEchDo = kN;
    dm.nbPtsDoS = kN;
    dm.dtDoS = kDt;
    dm.pasTDo = kDt;
    dm.dureeSpecDo_ = static_cast<float>(kN * kDt);
    dm.dureeTotaleDoSX = kN * kDt;
    dm.pasFDo = 1.0 / (kN * kDt);
    dm.freqEchDo = static_cast<float>(1.0 / kDt);
    dm.tDebSpecDo = 0;
    dm.tFinSpecDo = dm.dureeSpecDo_;
    dm.VMS.assign(signaux.size(), TVoieMesureeSpectre{});
    dm.nbVMS = static_cast<std::int32_t>(signaux.size());
    for (std::size_t i = 0; i < signaux.size(); ++i)
      dm.VMS[i].tvA[0] = signaux::Echantillons(signaux[i], kN);
    ctx.nbCnxActifsSpec = dm.nbVMS;
    ctx.nbPts0XMax = 50001;
    ctx.dt0X = kDt;
    ctx.optionAffichageFrequence = true;
  }

  TDonnees dm;
  TContexteMesures ctx;
  QChar separateur_;
};

// A 1.5 V sine on bin 10 (1 kHz): one peak there with amplitude A (1e-5 V, double transform),
// its mirror bin N - 10 too; period 1 ms and frequency 1 kHz with their texts; mean 0 and
// RMS A/√2.
TEST_F(MesuresSpectre, BinExactSine) {
  Prepare({{Forme::Sinus, 1.5, 0.0, kN / 10.0, 0.0}});
  CalculeSpectre(dm, ctx);
  const TVoieMesureeSpectre& v = dm.VMS[0];
  ASSERT_EQ(v.SPAmpl.size(), std::size_t{kN});
  EXPECT_NEAR(v.SPAmpl[10], 1.5, 1e-5);
  EXPECT_NEAR(v.SPAmpl[kN - 10], 1.5, 1e-5);
  EXPECT_NEAR(v.SPAmplMax, 1.5f, 1e-5f);
  ASSERT_EQ(v.nbPics, 1);
  ASSERT_EQ(v.Pics.size(), 1u);
  EXPECT_DOUBLE_EQ(v.Pics[0].FrPic, 1000.0);
  EXPECT_NEAR(v.Pics[0].aPic, 1.5, 1e-5);
  EXPECT_EQ(v.ErreurRP, 0);
  EXPECT_TRUE(v.periodique);
  // The climb maximises the first harmonic over the 9 whole periods the window allows; that
  // maximum lies 0.2 % above the tone for a bin-exact sine: period within 0.3 %.
  EXPECT_NEAR(v.perR, 1e-3, 3e-6);
  EXPECT_EQ(v.sPerR, FormateNombre(4, 4, v.perR).left(8));
  EXPECT_EQ(v.sVCA[3], FormateNombre(4, 4, 1.0 / v.perR) + QStringLiteral("Hz"));
  EXPECT_TRUE(v.sVCA[3].endsWith(QStringLiteral(" kHz")));
  // Decibels relative to the largest amplitude.
  ASSERT_EQ(v.SPAmpldB.size(), std::size_t{kN});
  EXPECT_NEAR(v.SPAmpldB[10], 0.0, 1e-6);
  EXPECT_TRUE(dm.spectreDispoDo);
  EXPECT_FALSE(dm.fourierDispoDo);

  calculeMoyenneEtEfficace(dm);
  EXPECT_NEAR(v.UMoyPer, 0.0, 1e-3);
  EXPECT_NEAR(v.Ueff, 1.5 / std::sqrt(2.0), 2e-3);
  EXPECT_EQ(v.sVCA[0], QStringLiteral("1,06 V"));
}

// DC only: bin 0 holds 2|U|, the sign of the mean; no fundamental, "P.N.D." and an empty
// frequency text; the mean over the window is U.
TEST_F(MesuresSpectre, DcOnly) {
  Prepare({{Forme::Sinus, 0.0, -0.75, 100.0, 0.0}});
  ctx.optionAffichageV_Moy = true;
  CalculeSpectre(dm, ctx);
  const TVoieMesureeSpectre& v = dm.VMS[0];
  EXPECT_NEAR(v.SPAmpl[0], 1.5, 1e-6);
  EXPECT_EQ(v.signeCC, -1);
  EXPECT_EQ(v.ErreurRP, 10);
  EXPECT_FALSE(v.periodique);
  EXPECT_EQ(v.perR, -1.0f);
  EXPECT_EQ(v.perP, -1.0f);
  EXPECT_EQ(v.nbPerEntieresVMS, -1);
  EXPECT_EQ(dm.FreqFond, -1.0f);
  EXPECT_EQ(v.sPerR, QStringLiteral("P.N.D."));
  EXPECT_TRUE(v.sVCA[3].isEmpty());
  EXPECT_EQ(v.nbPics, 0);
  // Bin 0's decibels of a negative mean are not a number, kept as they are.
  EXPECT_TRUE(std::isnan(v.SPAmpldB[0]));
  calculeMoyenneEtEfficace(dm);
  EXPECT_NEAR(v.UMoyPer, -0.75, 1e-5);
  EXPECT_EQ(v.sVCA[1], QStringLiteral("-750 mV"));
}

// A sine with an offset: its period, its mean, and bin 0 = twice the offset.
TEST_F(MesuresSpectre, SineWithOffset) {
  Prepare({{Forme::Sinus, 1.0, 0.4, 123.456, 0.7}});
  ctx.optionAffichageV_Moy = true;
  CalculeSpectre(dm, ctx);
  calculeMoyenneEtEfficace(dm);
  const TVoieMesureeSpectre& v = dm.VMS[0];
  ASSERT_EQ(v.ErreurRP, 0);
  EXPECT_NEAR(v.perP, 123.456, 0.002 * 123.456);
  EXPECT_NEAR(v.UMoyPer, 0.4, 0.005);
  EXPECT_NEAR(v.Ueff, std::sqrt(0.16 + 0.5), 0.005);
  EXPECT_EQ(v.signeCC, 1);
  EXPECT_NEAR(v.SPAmpldB[0], 20 * std::log10(v.SPAmpl[0] / v.SPAmplMax), 1e-9);
}

// Noise alone: no fundamental.
TEST_F(MesuresSpectre, NoiseAloneHasNoFundamental) {
  for (unsigned graine : {1u, 2u, 3u, 4u, 5u}) {
    Prepare({{Forme::Sinus, 0.0, 0.0, 100.0, 0.0}});
    signaux::AjouteBruit(dm.VMS[0].tvA[0], 0.5, kN, graine);
    CalculeSpectre(dm, ctx);
    EXPECT_EQ(dm.VMS[0].ErreurRP, 10) << graine;
    EXPECT_EQ(dm.VMS[0].sPerR, QStringLiteral("P.N.D.")) << graine;
  }
}

// One channel, Fourier series chosen: a 1 V square wave of 1 kHz gives the coefficients
// 4/(πk) for odd k and near 0 for even k (within 1 % of the fundamental), nbF harmonics below
// half the sampling frequency, the mean as harmonic 0 with phase 0, amplFMax = amplF[1].
TEST_F(MesuresSpectre, FourierSeriesOfASquareWave) {
  Prepare({{Forme::Carre, 1.0, 0.0, kN / 10.0, 0.0}});
  ctx.optionTypeSpectre = 1;
  CalculeSpectre(dm, ctx);
  ASSERT_EQ(dm.TypeSpectre, 1);
  EXPECT_TRUE(dm.fourierDispoDo);
  EXPECT_NEAR(dm.FreqFond, 1000.0f, 0.5f);
  EXPECT_NEAR(dm.PerFond, 1e-3f, 1e-6f);
  EXPECT_NEAR(dm.perPts, kN / 10.0, 0.2);
  EXPECT_EQ(dm.nbF, static_cast<int>(dm.freqEchDo / (2.0 * dm.FreqFond)));
  ASSERT_EQ(dm.amplF.size(), static_cast<std::size_t>(dm.nbF) + 1);
  ASSERT_EQ(dm.phiF.size(), dm.amplF.size());
  ASSERT_EQ(dm.amplFdB.size(), dm.amplF.size());
  for (int k = 1; k <= 15; ++k) {
    const double attendu = k % 2 == 1 ? 4.0 / (std::numbers::pi * k) : 0.0;
    EXPECT_NEAR(dm.amplF[static_cast<std::size_t>(k)], attendu, 0.01 * 4.0 / std::numbers::pi) << k;
  }
  EXPECT_NEAR(dm.amplF[0], 0.0, 0.01);
  EXPECT_EQ(dm.phiF[0], 0.0);
  EXPECT_FLOAT_EQ(dm.amplFMax, static_cast<float>(dm.amplF[1]));
  // The fundamental's Fourier amplitude agrees with its FFT bin.
  EXPECT_NEAR(dm.amplF[1], dm.VMS[0].SPAmpl[10], 0.01);
  for (double db : dm.amplFdB) EXPECT_EQ(db, 0.0);  // nothing fills it
}

// The Fourier series is that of the frame: a frame computed as an FFT, or whose fundamental
// is not found, leaves no series to send to a generator.
TEST_F(MesuresSpectre, AFrameWithoutAFourierSeriesLeavesNoneToSend) {
  struct Cas {
    const char* nom;
    int option;
    bool bruit;
  };
  for (const Cas& c : {Cas{"fftChosen", 0, false}, Cas{"noFundamental", 1, true}}) {
    Prepare({{Forme::Carre, 1.0, 0.0, kN / 10.0, 0.0}});
    ctx.optionTypeSpectre = 1;
    CalculeSpectre(dm, ctx);
    ASSERT_TRUE(dm.fourierDispoDo) << c.nom;
    if (c.bruit) {
      dm.VMS[0].tvA[0].assign(static_cast<std::size_t>(kN), 0.0f);
      signaux::AjouteBruit(dm.VMS[0].tvA[0], 0.5, kN, 3u);
    }
    ctx.optionTypeSpectre = c.option;
    CalculeSpectre(dm, ctx);
    EXPECT_EQ(dm.TypeSpectre, 0) << c.nom;
    EXPECT_FALSE(dm.fourierDispoDo) << c.nom;
  }
}

// Two active channels: no Fourier series whatever the option says.
TEST_F(MesuresSpectre, TwoChannelsGiveNoFourierSeries) {
  Prepare({{Forme::Carre, 1.0, 0.0, 200.0, 0.0}, {Forme::Sinus, 1.0, 0.0, 200.0, 0.0}});
  ctx.optionTypeSpectre = 1;
  ctx.optionAffichageFrequence = false;
  CalculeSpectre(dm, ctx);
  EXPECT_EQ(dm.TypeSpectre, 0);
  EXPECT_FALSE(dm.fourierDispoDo);
  EXPECT_TRUE(dm.amplF.empty());
  EXPECT_TRUE(dm.spectreDispoDo);
  ctx.optionAffichageFrequence = true;
  CalculeSpectre(dm, ctx);
  EXPECT_EQ(dm.TypeSpectre, 0);
  EXPECT_FALSE(dm.fourierDispoDo);
  EXPECT_EQ(dm.VMS[1].ErreurRP, 0);
}

// amplFMax is -100 when no harmonic lies below half the sampling frequency.
TEST_F(MesuresSpectre, NoHarmonicGivesAmplFMaxMinus100) {
  Prepare({{Forme::Sinus, 1.0, 0.0, 100.0, 0.0}});
  dm.FreqFond = 0.6f * dm.freqEchDo;
  dm.VMS[0].perP = 100;
  dm.VMS[0].perR = 100 * kDt;
  dm.VMS[0].nbPerEntieresVMS = 10;
  calculeSerieFourier(dm);
  EXPECT_EQ(dm.nbF, 0);
  EXPECT_EQ(dm.amplF.size(), 1u);
  EXPECT_EQ(dm.amplFMax, -100.0f);
}

// An FFT size outside the table leaves the previous spectra in place.
TEST_F(MesuresSpectre, OffSizeLeavesThePreviousSpectra) {
  Prepare({{Forme::Sinus, 1.5, 0.0, kN / 10.0, 0.0}});
  CalculeSpectre(dm, ctx);
  const TArrayOfDouble avant = dm.VMS[0].SPAmpl;
  const TArrayOfDouble phasesAvant = dm.VMS[0].SPPhiX;
  dm.VMS[0].tvA[0] = signaux::Echantillons({Forme::Sinus, 0.5, 0.0, kN / 64.0, 0.0}, kN);
  for (int n : {1000, 0, 3, 262144}) {
    dm.nbEchDo = n;
    AlgoFFTDMVMS(dm);
    EXPECT_EQ(dm.VMS[0].SPAmpl, avant) << n;
    CalculeSpectre(dm, ctx);
    EXPECT_EQ(dm.VMS[0].SPAmpl, avant) << n;
    EXPECT_EQ(dm.VMS[0].SPPhiX, phasesAvant) << n;
  }
  dm.nbEchDo = kN;
  CalculeSpectre(dm, ctx);
  EXPECT_NEAR(dm.VMS[0].SPAmpl[64], 0.5, 1e-5);
}

// A period that no whole period of the window holds reads "N.D." for mean and RMS, never a
// read past the samples or 0/0.
TEST_F(MesuresSpectre, MeanWithoutAWholePeriodReadsNotAvailable) {
  Prepare({{Forme::Sinus, 1.0, 0.0, 100.0, 0.0}});
  TVoieMesureeSpectre& v = dm.VMS[0];
  v.ErreurRP = 0;
  v.perP = 5000;
  v.perR = static_cast<float>(5000 * kDt);
  v.nbPerEntieresVMS = 0;
  calculeMoyenneEtEfficace(dm);
  EXPECT_EQ(v.sVCA[0], QStringLiteral("N.D."));
  EXPECT_EQ(v.sVCA[1], QStringLiteral("N.D."));
  EXPECT_EQ(v.UMoyPer, 0.0f);
}

// Multi-spectrum mode: two channels shifted by 90° with 64 periods in the window (equal periods
// within 1 % of a period over the window); the texts are "0 (REF)" and the formatted
// phase; a channel without fundamental gets an empty text, not "N.D.".
TEST_F(MesuresSpectre, PhasesInTheSpectrumMode) {
  Prepare({{Forme::Sinus, 1.0, 0.0, kN / 64.0, 0.0},
           {Forme::Sinus, 1.0, 0.0, kN / 64.0, std::numbers::pi / 2},
           {Forme::Sinus, 0.0, 0.3, kN / 64.0, 0.0}});
  ctx.optionModeSpectre2 = 1;
  CalculeSpectre(dm, ctx);
  calculePhasesBrutes(dm, ctx, dm.trame);
  calculePhasesRelatives(dm, ctx);
  EXPECT_EQ(dm.VMS[0].sVCA[2], QStringLiteral("0 (REF)"));
  ASSERT_TRUE(dm.VMS[1].PhaseRelConnue) << dm.VMS[0].perP << " " << dm.VMS[1].perP;
  EXPECT_NEAR(dm.VMS[1].phaseRel, std::numbers::pi / 2, 0.01);
  EXPECT_EQ(dm.VMS[1].sVCA[2], QStringLiteral("1,57 rad"));
  EXPECT_FALSE(dm.VMS[2].PhaseRelConnue);
  EXPECT_TRUE(dm.VMS[2].sVCA[2].isEmpty());
  // A change of reference recomputes the relative phases alone.
  ctx.canalRefPhaseSpectre = 1;
  calculePhasesRelatives(dm, ctx);
  EXPECT_EQ(dm.VMS[1].sVCA[2], QStringLiteral("0 (REF)"));
  EXPECT_NEAR(dm.VMS[0].phaseRel, -std::numbers::pi / 2, 0.01);
  // Outside the multi-spectrum mode no absolute phase is computed.
  ctx.optionModeSpectre2 = 0;
  dm.VMS[0].phaseAbsConnue = false;
  calculePhasesBrutes(dm, ctx, dm.trame);
  EXPECT_FALSE(dm.VMS[0].phaseAbsConnue);
}

// The same FFT serves a stored record read from a file (frame 0, no measurement options).
TEST_F(MesuresSpectre, StoredRecordSpectra) {
  Prepare({{Forme::Sinus, 0.8, 0.0, kN / 64.0, 0.0}, {Forme::Sinus, 0.3, 0.0, kN / 128.0, 0.0}});
  AlgoFFTDMVMS(dm);
  EXPECT_NEAR(dm.VMS[0].SPAmpl[64], 0.8, 1e-5);
  EXPECT_NEAR(dm.VMS[1].SPAmpl[128], 0.3, 1e-5);
}

// A silent channel: every amplitude is 0, so its decibels divide zero by zero. A library that
// unmasks the floating-point exceptions while the program loads it (through the program's
// loader, as the drivers are loaded) cannot make that spectrum end the program: it comes with
// NaN decibels. Loaded by a bare dlopen instead, the library makes the same spectrum end the
// process: the calculation does meet the exception.
using MesuresSpectreDeathTest = MesuresSpectre;

TEST_F(MesuresSpectreDeathTest, ALibraryUnmaskingExceptionsCannotMakeASilentChannelsSpectrumACrash) {
  const QString chemin = testing_support::CheminConstruction("/bin/libfpe_fixture.so");
  ASSERT_TRUE(QFileInfo(chemin).isFile()) << chemin.toStdString();
  const QByteArray nom = QFile::encodeName(chemin);
  constexpr int kCalcule = 0, kNonCharge = 2;
  const auto spectreSilencieux = [this] {
    Prepare({{Forme::Sinus, 0.0, 0.0, kN / 10.0, 0.0}});
    ctx.optionAffAmplSpec = 1;
    CalculeSpectre(dm, ctx);
    return dm.spectreDispoDo && std::isnan(dm.VMS[0].SPAmpldB[1]);
  };
  EXPECT_EXIT(
      {
        platform::SharedLibrary bibliotheque;
        if (!bibliotheque.open(chemin)) std::_Exit(kNonCharge);
        std::_Exit(spectreSilencieux() ? kCalcule : 3);
      },
      ::testing::ExitedWithCode(kCalcule), "");
  const auto arreteParLeCalcul = [](int etat) {
    return !(WIFEXITED(etat) && (WEXITSTATUS(etat) == kCalcule || WEXITSTATUS(etat) == kNonCharge));
  };
  EXPECT_EXIT(
      {
        if (dlopen(nom.constData(), RTLD_NOW | RTLD_LOCAL) == nullptr) std::_Exit(kNonCharge);
        spectreSilencieux();
        std::_Exit(kCalcule);
      },
      arreteParLeCalcul, "");
}

}  // namespace
