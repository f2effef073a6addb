// The Bode and impedance runs of the scope window over the simulated QL7: the control bar's
// screen capture asked for while a run goes on (its page, then the picture, and the run going
// on), the Nyquist diagram of a pure load, whose other part is only noise, the run's front and
// spot on the GDI screen, the display ranges a run that adds its series starts from, and the
// capture's copy of the screen during a run.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "devices/ql7/simulator/ql7_simulator_exports.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/bode_z_window_analysis.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/message_window.h"
#include "shell/screen_capture.h"
#include "tests/scope/window/running_window_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using testing_support::FenetreEnMarcheTest;

// The run's state as the window keeps it.
const analyse_bodez::TEtatBalayageBodeZ& EtatRun(TFicheOscillo_QL7_001& f) {
  return static_cast<TAnalyseBodeZFenetre&>(*f.analyseBodeZ).hote.balayage;
}

// The scope window ready for a run of the analyser `mode` on the simulator's circuit wired on
// EA1 (EA0 the loop-back of output 1): the RC low-pass for Bode, the capacitor behind its 100 Ω
// reference resistor for the impedance.
class RunsBodeZ : public FenetreEnMarcheTest {
 protected:
  TFicheOscillo_QL7_001& PrepareRun(int mode) {
    TFicheOscillo_QL7_001& f = Prepare();
    EntreAnalyseur(f, mode);
    return f;
  }
  // A run started with the start button: `action` once it measures its frequency k, then the
  // stop. False when the run ended before that frequency.
  bool ALaFrequence(TFicheOscillo_QL7_001& f, int k, const std::function<void()>& action) {
    const auto& run = EtatRun(f);
    bool vu = false;
    std::function<void()> sonde = [&] {
      if (!f.aec) return;
      if (run.numFrequenceBodeZ < k) {
        temps.clock.after(20, sonde);
        return;
      }
      vu = true;
      action();
      f.SBMonocoupClick(f.SBMonocoup);  // the stop
    };
    temps.clock.after(20, sonde);
    Secours(f, 600000);
    f.SBMonocoupClick(f.SBMonocoup);
    return vu;
  }
  // The scope window on the low-pass circuit (1 kΩ, 159 nF) of output 1: the Bode mode chosen
  // while the continuous sweep runs, then the continuous button pressed there.
  TFicheOscillo_QL7_001& BodeChoisiPendantLeBalayage() {
    TFicheOscillo_QL7_001& f = Prepare();
    EXPECT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_PASSE_BAS, 1, 1000.0, 1.5915494e-7), 1);
    f.acquisitionX->ActiveLogiciel(true, false);
    temps.clock.after(1000, [&f] { f.SBBode->Click(); });
    Secours(f, 8000);
    Clic(f, f.SBModePermanent, true);
    return f;
  }
};

// ---- The bar's capture during a run -------------------------------------------------------------

struct TCasCaptureRun {
  const char* nom;
  int mode;
};
void PrintTo(const TCasCaptureRun& c, std::ostream* os) { *os << c.nom; }

class CaptureDuringARun : public RunsBodeZ, public ::testing::WithParamInterface<TCasCaptureRun> {
 protected:
  void SetUp() override {
    RunsBodeZ::SetUp();
    Programme().FicheMessageNonConnexion = &message;
    fabrique.Declare(4, true);
  }
  void TearDown() override {
    FicheDialoguesX() = nullptr;
    dialogues.reset();
    barre.reset();
    RunsBodeZ::TearDown();
  }
  // The control bar over the program's scope windows, its capture page answered by the test.
  void CreeLaBarre() {
    barre = std::make_unique<TPelmorax>(TContexteBarre{
        *store, fabrique, {dossierBarre.filePath(QStringLiteral("a")), dossierBarre.filePath(QStringLiteral("b"))}, *fenetres_,
        dossierBarre.filePath(QStringLiteral("bus"))});
    TFicheDialoguesX::TServices d;
    d.choisitFichier = [this](const QString&, const QString&, const QString&) { return fichierChoisi; };
    d.confirme = [](const QString&) { return true; };
    dialogues = std::make_unique<TFicheDialoguesX>(d);
    dialogues->dossierEnregistrements = dossierBarre.path();
    FicheDialoguesX() = dialogues.get();
  }

  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossierBarre;
  shell_testing::FabriqueFactice fabrique;
  TFicheMessageNonConnexion message;
  std::unique_ptr<TPelmorax> barre;
  std::unique_ptr<TFicheDialoguesX> dialogues;
  QString fichierChoisi;
};

// The capture button clicked at the fifth frequency of a run: the page asks for the window and
// the destination while the run waits, the scope's screen goes to the BMP file named, and the run
// goes on with the next frequencies until it is stopped; it keeps the points measured.
TEST_P(CaptureDuringARun, ThePageComesTheScreenIsSavedAndTheRunGoesOn) {
  const TCasCaptureRun cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareRun(cas.mode);
  CreeLaBarre();
  fichierChoisi = dossierBarre.filePath(QStringLiteral("pendant.bmp"));
  const QString fichier = dossierBarre.filePath(QStringLiteral("pendant.bmp"));
  const auto& run = EtatRun(f);
  bool clique = false, pageEnRun = false;
  int kPage = -1, kApres = -1;
  QSize tailleEcran;
  bool enCoursApres = false;
  const auto clic = [&] {
    if (clique || run.numFrequenceBodeZ < 4) return false;
    clique = true;
    shell_testing::DesQuePossible(dialogues.get(), [&] {
      pageEnRun = dialogues->isVisible() && dialogues->modeDLG == 1 && (run.AcquisitionBodeEnCours || run.AcquisitionZEnCours);
      kPage = run.numFrequenceBodeZ;
      tailleEcran = f.iEcran->Picture.size();
      if (!dialogues->isVisible()) return;
      dialogues->RGCaptureEcranAppareilX->button(capture::kEcranOscillo)->click();
      dialogues->RGCaptureEcranDestination->button(capture::kFichierBMP)->click();
      dialogues->BOKCapture->click();
    });
    barre->SBTGererMesuresXClick(barre->SBTCaptureEcran);
    return true;
  };
  // Every 50 ms: the click once the fifth frequency is reached, then, two frequencies later (or
  // after a minute), the run's state, then the stop.
  std::function<void(int)> sonde = [&](int t) {
    if (!f.aec) return;
    if (!clique) {
      clic();
    } else if (kPage >= 0 && kApres < 0 && (run.numFrequenceBodeZ >= kPage + 2 || t > 60000)) {
      kApres = run.numFrequenceBodeZ;
      enCoursApres = run.AcquisitionBodeEnCours || run.AcquisitionZEnCours;
      f.SBMonocoupClick(f.SBMonocoup);  // the stop
      return;
    }
    temps.clock.after(50, [&sonde, t] { sonde(t + 50); });
  };
  temps.clock.after(50, [&] { sonde(50); });
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  ASSERT_TRUE(clique) << "the run ended before its fifth frequency";
  EXPECT_TRUE(pageEnRun) << "no capture page during the run";
  const QImage image(fichier);
  ASSERT_FALSE(image.isNull()) << "no capture file";
  EXPECT_EQ(image.size(), tailleEcran);
  EXPECT_TRUE(enCoursApres) << "the run did not go on after the capture";
  EXPECT_GT(kApres, kPage) << "no frequency measured after the capture";
  EXPECT_FALSE(f.aec);
  const int nbFreqDo = cas.mode == mgBode ? f.DM1.nbFreqBodeDo : f.DM1.nbFreqZDo;
  EXPECT_GE(nbFreqDo, kPage) << "the points measured were lost";
}

INSTANTIATE_TEST_SUITE_P(Analysers, CaptureDuringARun,
                         ::testing::Values(TCasCaptureRun{"Bode", mgBode}, TCasCaptureRun{"Impedance", mgZ}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The impedance's Nyquist diagram -----------------------------------------------------------

// A sweep of a capacitor (Z = -j/(2πfC)) behind the 1 kΩ reference resistor, from 2 to 2.5 kHz,
// 50 Hz apart: the real part's axis, the measurement's noise, is as wide as half the imaginary
// one (the points on a line down the diagram, not a zig-zag over all of it), both axes keep 0,
// and the screen draws the diagram on these ranges. (The resistor's case, the imaginary part as
// the noise, is the same rule the other way.)
TEST_F(RunsBodeZ, TheNyquistRealAxisOfACapacitorIsNoNarrowerThanHalfTheImaginaryOne) {
  TFicheOscillo_QL7_001& f = Prepare();
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_BANC_C, 1, 1000.0, 1e-6), 1);
  f.SBZ->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgZ);
  f.RModeZ = 1000.0f;
  f.analyseBodeZ->setBodeZEtendueFreq(2000.0f, 2500.0f);
  f.intMinFreq = 50.0f;
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  const TDonnees& d = f.DM1;
  ASSERT_GE(d.nbFreqZDo, 5) << "too few points for the ranges to narrow";
  const float re = d.ZReMax - d.ZReMin, im = d.ZImMax - d.ZImMin;
  EXPECT_GE(re, 0.5f * im * 0.9999f) << "Re " << d.ZReMin << " .. " << d.ZReMax << ", Im " << d.ZImMin << " .. " << d.ZImMax;
  EXPECT_LE(d.ZReMin, 0.0f);
  EXPECT_GE(d.ZReMax, 0.0f);
  EXPECT_LE(d.ZImMin, 0.0f);
  EXPECT_GE(d.ZImMax, 0.0f);
  // The noise takes a small share of its axis; the imaginary part fills its own.
  EXPECT_LT(d.ReZMax1 - d.ReZMin1, 0.05f * re) << "the noise spreads over its axis";
  EXPECT_GT(d.ImZMax1 - d.ImZMin1, 0.1f * im) << "the imaginary part is lost in its axis";
  const TEcranOscillo& e = *f.EcranO;
  EXPECT_FLOAT_EQ(e.ReNyqZ1Ut, d.ZReMin);
  EXPECT_FLOAT_EQ(e.ReNyqZ2Ut, d.ZReMax);
  EXPECT_FLOAT_EQ(e.ImNyqZ1Ut, d.ZImMin);
  EXPECT_FLOAT_EQ(e.ImNyqZ2Ut, d.ZImMax);
}

}  // namespace

// ---- The front and the spot of a run on the GDI screen ------------------------------------------

namespace {

struct TCasFrontRun {
  const char* nom;
  int mode;
  std::array<bool, 5> diagrammes;  // Bode: gain, phase, Nyquist, Black; impedance: Re, Im, |Z|, phase, Nyquist
  bool front;                      // a diagram against frequency is shown: the front is drawn
};
void PrintTo(const TCasFrontRun& c, std::ostream* os) { *os << c.nom; }

}  // namespace

class FrontOfARun : public RunsBodeZ, public ::testing::WithParamInterface<TCasFrontRun> {};

// During a run the front marks the frequency measured on the diagrams against frequency only: with
// only the Nyquist (or Black) diagram shown no front line crosses it. The screen is drawn at the
// third frequency with and without the front: the pictures differ exactly when the front belongs.
// In the impedance mode the spot of the current point goes on the Nyquist diagram only: with that
// diagram hidden, the spot's place changes nothing on the screen.
TEST_P(FrontOfARun, IsDrawnOnlyOnTheDiagramsAgainstFrequency) {
  const TCasFrontRun cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareRun(cas.mode);
  const bool bode = cas.mode == mgBode;
  // The diagrams of the case: the wanted ones pressed first, so that one is always shown.
  const std::array<TSpeedButtonWidget*, 5> boutons =
      bode ? std::array<TSpeedButtonWidget*, 5>{f.SBBodeGain, f.SBBodePhase, f.SBBodeNyquist, f.SBBodeBlack, nullptr}
           : std::array<TSpeedButtonWidget*, 5>{f.SBZReZ, f.SBZImZ, f.SBZModZ, f.SBZPhiZ, f.SBZNyquist};
  for (std::size_t k = 0; k < boutons.size(); ++k)
    if (boutons[k] != nullptr && cas.diagrammes[k]) Clic(f, boutons[k], true);
  for (std::size_t k = 0; k < boutons.size(); ++k)
    if (boutons[k] != nullptr && !cas.diagrammes[k]) Clic(f, boutons[k], false);
  for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(bode ? f.DM1.ModesBode[k] : f.DM1.ModesZ[k], cas.diagrammes[k]);
  ASSERT_FALSE(EcranEnOpenGL(f));
  const auto ecran = [&] {
    if (bode) f.analyseBodeZ->dessineBode();
    else f.analyseBodeZ->DessineZ();
    return f.iEcran->Picture.copy();
  };
  bool differe = false, spotSansEffet = true;
  const bool vu = ALaFrequence(f, 2, [&] {
    f.frontBodeZ_ = true;
    const QImage avec = ecran();
    f.frontBodeZ_ = false;
    const QImage sans = ecran();
    f.frontBodeZ_ = true;
    differe = avec != sans;
    if (!bode && !cas.diagrammes[4]) {
      TEtatOscillo& e = f.rafraichissementO->affichage.etat;
      e.xeSpotZ = f.iEcran->Picture.width() / 2;
      e.yeSpotZ = f.iEcran->Picture.height() / 2;
      const QImage auMilieu = ecran();
      e.xeSpotZ = e.yeSpotZ = -1000;
      spotSansEffet = auMilieu == ecran();
    }
  });
  ASSERT_TRUE(vu) << "the run ended before its third frequency";
  EXPECT_EQ(differe, cas.front);
  EXPECT_TRUE(spotSansEffet) << "a spot drawn without the Nyquist diagram";
}

INSTANTIATE_TEST_SUITE_P(
    Diagrams, FrontOfARun,
    ::testing::Values(TCasFrontRun{"BodeGain", mgBode, {true, false, false, false, false}, true},
                      TCasFrontRun{"BodePhaseAndNyquist", mgBode, {false, true, true, false, false}, true},
                      TCasFrontRun{"BodeNyquistOnly", mgBode, {false, false, true, false, false}, false},
                      TCasFrontRun{"BodeBlackOnly", mgBode, {false, false, false, true, false}, false},
                      TCasFrontRun{"ImpedanceModulusAndNyquist", mgZ, {false, false, true, false, true}, true},
                      TCasFrontRun{"ImpedancePhaseOnly", mgZ, {false, false, false, true, false}, true},
                      TCasFrontRun{"ImpedanceNyquistOnly", mgZ, {false, false, false, false, true}, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- The controls after a run --------------------------------------------------------------------

class ControlsAfterARun : public RunsBodeZ, public ::testing::WithParamInterface<TCasCaptureRun> {};

// A first run of one analyser, stopped after four frequencies: the erase buttons of the other
// analyser, which has no series of its own yet, are still off afterwards, as they were before
// (the end of a run turned on every control it had taken away, those of the other panel too);
// those of the analyser that ran come on, its run having kept series to erase.
TEST_P(ControlsAfterARun, LeaveTheOtherAnalysersEraseButtonsAsTheyWere) {
  const TCasCaptureRun cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareRun(cas.mode);
  const bool bode = cas.mode == mgBode;
  const std::array<TSpeedButtonWidget*, 2> autres =
      bode ? std::array{f.SBZEffDernAcq, f.SBZEffToutesAcq} : std::array{f.SBBodeEffDernAcq, f.SBBodeEffToutesAcq};
  const std::array<TSpeedButtonWidget*, 2> siens =
      bode ? std::array{f.SBBodeEffDernAcq, f.SBBodeEffToutesAcq} : std::array{f.SBZEffDernAcq, f.SBZEffToutesAcq};
  for (TSpeedButtonWidget* b : autres) ASSERT_FALSE(b->isEnabled());
  bool pendant = true;
  ALaFrequence(f, 4, [&] {
    for (TSpeedButtonWidget* b : autres) pendant = pendant && !b->isEnabled();
  });
  ASSERT_GE(bode ? f.DM1.nbFreqBodeDo : f.DM1.nbFreqZDo, 3) << "the run kept no series";
  EXPECT_TRUE(pendant);
  for (TSpeedButtonWidget* b : autres) EXPECT_FALSE(b->isEnabled()) << "the other analyser's erase button turned on";
  for (TSpeedButtonWidget* b : siens) EXPECT_TRUE(b->isEnabled()) << "an erase button off with series stored";
}

INSTANTIATE_TEST_SUITE_P(Analysers, ControlsAfterARun,
                         ::testing::Values(TCasCaptureRun{"Bode", mgBode}, TCasCaptureRun{"Impedance", mgZ}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The display ranges a run starts from --------------------------------------------------------

// A run that adds its series starts from the Bode display's targets set before every run (small
// ranges around a unit gain, no phase), which its points then widen: not from those the previous
// run reached. Read when the run measures its first frequency, before any point is stored.
TEST_F(RunsBodeZ, ARunThatAddsItsSeriesStartsFromTheRangesSetBeforeEveryRun) {
  TFicheOscillo_QL7_001& f = PrepareRun(mgBode);
  const auto& run = EtatRun(f);
  // The first run, stopped at its sixth frequency: its targets follow its points.
  ALaFrequence(f, 5, [] {});
  ASSERT_GE(f.DM1.nbFreqBodeDo, 4) << "the first run kept no series";
  const std::array<float, 10> apresPremier{f.DM1.GGMax2, f.DM1.GGMin2, f.DM1.TrMax2, f.DM1.TrMin2,
                                           f.DM1.phiMax2, f.DM1.PhiMin2, f.DM1.ReNyqMax2, f.DM1.ReNyqMin2,
                                           f.DM1.ImagNyqMax2, f.DM1.ImagNyqMin2};
  // The second run adds its series (neither erase button down).
  Clic(f, f.SBBodeEffToutesAcq, false);
  Clic(f, f.SBBodeEffDernAcq, false);
  ASSERT_EQ(f.EffacementAcqsBode, 2);
  std::array<float, 10> depart{}, cibles{};
  bool lu = false, lance = false;
  std::function<void()> sonde = [&] {
    // (The clock may move on before the start button has started the run.)
    if (!f.aec) {
      if (!lance) temps.clock.after(1, sonde);
      return;
    }
    lance = true;
    // The run prepared (its count of points measured set back to none) and at its first
    // frequency; past it, the moment was missed.
    const bool premiere = run.AcquisitionBodeEnCours && run.numFrequenceBodeZ == 0 && f.DM1.nbFreqBodeDo == 0;
    if (!premiere && run.numFrequenceBodeZ < 1) {
      temps.clock.after(1, sonde);
      return;
    }
    lu = premiere;
    const TDonnees& d = f.DM1;
    depart = {d.GGMax1, d.GGmin1, d.TrMax1, d.TrMin1, d.phiMax1, d.PhiMin1, d.ReNyqMax1, d.ReNyqMin1, d.ImagNyqMax1, d.ImagNyqMin1};
    cibles = {d.GGMax2, d.GGMin2, d.TrMax2, d.TrMin2, d.phiMax2, d.PhiMin2, d.ReNyqMax2, d.ReNyqMin2, d.ImagNyqMax2, d.ImagNyqMin2};
    f.SBMonocoupClick(f.SBMonocoup);  // the stop
  };
  temps.clock.after(1, sonde);
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  ASSERT_TRUE(lu) << "the second run was not seen before its first point";
  ASSERT_GT(f.numPremCMB, 0) << "the second run's series were not added";
  const std::array<float, 10> avantRun{1.0f, -1.0f, 1.2f, 0.8f, 0.15707964f, -0.15707964f, 0.05f, -0.05f, 0.05f, -0.05f};
  EXPECT_NE(apresPremier, avantRun) << "the case needs a first run that moved the targets";
  EXPECT_EQ(cibles, avantRun);
  EXPECT_EQ(depart, avantRun);
}

// ---- The capture's copy of the screen during a run -----------------------------------------------

class CaptureCopyDuringARun : public RunsBodeZ, public ::testing::WithParamInterface<TCasCaptureRun> {};

// Each drawing of the GDI screen during a run leaves the screen capture a copy of the finished
// screen: at the third frequency the capture has its copy, and it is the screen shown.
TEST_P(CaptureCopyDuringARun, IsTheFinishedScreen) {
  TFicheOscillo_QL7_001& f = PrepareRun(GetParam().mode);
  ASSERT_FALSE(EcranEnOpenGL(f));
  bool dispo = false;
  QImage copie, ecran;
  const bool vu = ALaFrequence(f, 2, [&] {
    dispo = fenetres_->CaptureDispo();
    copie = fenetres_->bmCapEcran().convertToFormat(QImage::Format_RGB888);
    ecran = f.iEcran->Picture.convertToFormat(QImage::Format_RGB888);
  });
  ASSERT_TRUE(vu) << "the run ended before its third frequency";
  EXPECT_TRUE(dispo) << "no copy of the screen for the capture";
  EXPECT_TRUE(copie == ecran) << "the copy is not the screen shown";
}

INSTANTIATE_TEST_SUITE_P(Analysers, CaptureCopyDuringARun,
                         ::testing::Values(TCasCaptureRun{"Bode", mgBode}, TCasCaptureRun{"Impedance", mgZ}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The cursors turned on during a run ----------------------------------------------------------

// The RC high-pass (1 kHz) swept upwards from 100 Hz, gain in dB: once the first points have
// narrowed the record's gain range to what they measure (below -10 dB), the axis drawn still
// spans far above it. The cursors turned on then read, in the gain diagram, the gain where their
// lines are drawn: the upper line, at the top of the axis, well above the highest gain measured.
TEST_F(RunsBodeZ, CursorsTurnedOnDuringARunReadTheGainWhereTheirLinesAreDrawn) {
  TFicheOscillo_QL7_001& f = Prepare();
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_PASSE_HAUT, 1, 1000.0, 1.5915494e-7), 1);
  f.SBBode->Click();
  Clic(f, f.SBVoiesActives[1], true);
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  f.analyseBodeZ->setBodeZEtendueFreq(100.0f, 10000.0f);
  ASSERT_FALSE(EcranEnOpenGL(f));
  ASSERT_EQ(f.DM1.typeEchBodeGain, 1);
  const auto& run = EtatRun(f);
  bool vu = false;
  int resserree = -1;
  long double haut = 0, bas = 0, ligneHaute = 0, ligneBasse = 0;
  float dbMax = 0;
  std::function<void()> sonde = [&] {
    if (!f.aec) return;
    if (resserree < 0 && f.DM1.dbMax < 0) resserree = run.numFrequenceBodeZ;
    if (resserree < 0 || run.numFrequenceBodeZ < resserree + 1) {
      temps.clock.after(20, sonde);
      return;
    }
    vu = true;
    f.DM1.modeSourisBode = 0;
    f.SBCurseurs->Click();
    haut = f.dBMaxBodeOGain;
    bas = f.dBMinBodeOGain;
    ligneHaute = ggBodeDB(f.yCurHMax[mgBode], 0, *f.EcranO, f.DM1);
    ligneBasse = ggBodeDB(f.yCurHMin[mgBode], 0, *f.EcranO, f.DM1);
    dbMax = f.DM1.dbMax;
    f.SBMonocoupClick(f.SBMonocoup);  // the stop
  };
  temps.clock.after(20, sonde);
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  ASSERT_TRUE(vu) << "the record's gain range never narrowed below 0 dB during the run";
  ASSERT_GT(ligneHaute, dbMax + 1) << "the upper line stands within the gains measured";
  EXPECT_NEAR(static_cast<double>(haut), static_cast<double>(ligneHaute), 1e-3);
  EXPECT_NEAR(static_cast<double>(bas), static_cast<double>(ligneBasse), 1e-3);
}

// ---- Back to the sweep after a run ------------------------------------------------------------------

// The Bode mode chosen while the continuous sweep runs, a run made there to its end, then the
// sweep chosen again: the continuous mode comes back with the sweep, which starts again.
TEST_F(RunsBodeZ, BackToTheSweepAfterARunTheContinuousSweepStartsAgain) {
  TFicheOscillo_QL7_001& f = BodeChoisiPendantLeBalayage();
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(f.aec);
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  Clic(f, f.SBVoiesActives[1], true);
  f.analyseBodeZ->setBodeZEtendueFreq(1000.0f, 10000.0f);
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  ASSERT_FALSE(f.aec) << "the run did not end";
  ASSERT_GT(f.DM1.nbFreqBodeDo, 2) << "the run measured nothing";
  bool enMarche = false, permanent = false, boutonBas = false;
  int mode = -1;
  temps.clock.after(3000, [&] {
    enMarche = f.aec;
    mode = f.DM1.modeGeneral;
    permanent = f.ModePermanent;
    boutonBas = f.SBModePermanent->Down();
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 10000);
  f.SBBalayage->Click();
  EXPECT_TRUE(enMarche) << "the sweep stayed stopped";
  EXPECT_EQ(mode, mgBalayage);
  EXPECT_TRUE(permanent);
  EXPECT_TRUE(boutonBas);
  EXPECT_FALSE(f.aec);
}

// ---- A unit change asked during a run, then abandoned ----------------------------------------------

// The Bode mode chosen while the continuous sweep runs, a run started there: another unit asked
// for at its fourth frequency ends the run with the points measured. The change abandoned, the
// acquisition timer's tick leaves the analyser stopped: no new run starts from the first
// frequency, and the run's points stay as they were.
TEST_F(RunsBodeZ, AUnitChangeAbandonedDuringARunLeavesTheRunEndedWithItsPoints) {
  TFicheOscillo_QL7_001& f = BodeChoisiPendantLeBalayage();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  Clic(f, f.SBVoiesActives[1], true);
  f.analyseBodeZ->setBodeZEtendueFreq(1000.0f, 10000.0f);
  const auto& run = EtatRun(f);
  bool parLaBoucle = false;
  std::function<void()> sonde = [&] {
    if (!f.aec) return;
    if (run.numFrequenceBodeZ < 4) {
      temps.clock.after(20, sonde);
      return;
    }
    // What the control bar does for a click on another unit.
    parLaBoucle = fenetres_->DemandeChangementCentrale();
  };
  temps.clock.after(20, sonde);
  Secours(f, 600000);
  f.SBMonocoupClick(f.SBMonocoup);
  ASSERT_TRUE(parLaBoucle) << "the run ended before its fourth frequency";
  ASSERT_FALSE(f.aec);
  const int points = f.DM1.nbFreqBodeDo;
  ASSERT_GE(points, 3);

  // "Abandonner": the bar gives the scope its mode back and starts its acquisition timer.
  fenetres_->SuspendMinuteriesOscillo(true);
  fenetres_->SuspendMinuteriesOscillo(false);
  fenetres_->RestaureModePermanent();
  EXPECT_FALSE(fenetres_->ModePermanentOscillo());
  fenetres_->DemarreAcquisitionOscillo();
  Secours(f, 600000);
  f.acquisitionX->surMinuterie(TMinuterie::AcquisitionX);
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(f.DM1.modeGeneral, mgBode);
  EXPECT_EQ(f.DM1.nbFreqBodeDo, points) << "a new run measured the range again";
  EXPECT_FALSE(f.SBMonocoup->Down());
}
