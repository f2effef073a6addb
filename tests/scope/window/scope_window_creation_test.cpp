// The creation of the scope window: the size rule, the scale fields, the full initial state of
// the Bode and impedance analysers, the level-1 and sound-card differences, and the window
// built for every unit type and shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <numbers>

#include "devices/audio/soundcard_unit.h"
#include "foundation/numbers.h"
#include "devices/k4/k4_driver.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/simulated_units_setup.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

using testing_support::FenetreOscilloTest;

// One row of the size table: the screen, the height of the bar and the size option go in, and W by
// H is the size expected back. The name becomes the suffix of the test's name, so it has to be
// unique in the table and hold nothing but letters, digits and underscores.
struct CasTaille {
  const char* nom;
  int larScr, hauScr, barre, taille;
  int W, H;
};

class TailleFenetreOscillo : public ::testing::TestWithParam<CasTaille> {};

// The size rule is called on the class itself, so these cases need neither a window nor a unit.
TEST_P(TailleFenetreOscillo, FollowsTheScreenTheBarAndTheSizeOption) {
  const CasTaille& c = GetParam();
  const QSize s = TFicheOscillo_QL7_001::TailleFenetre(c.larScr, c.hauScr, c.barre, c.taille);
  EXPECT_EQ(s.width(), c.W);
  EXPECT_EQ(s.height(), c.H);
}

// In the first row the bar leaves 1080 - 60 = 1020 pixels of height, and 1.8 × 1020 = 1836 fits in
// the 1920 of the screen. The 5000 pixel screen gives the same size because the height decides
// there too. In the last row 1540 pixels of height are free, but 996 / 1.25 = 796.8 rounds to 797.
INSTANTIATE_TEST_SUITE_P(
    Table, TailleFenetreOscillo,
    ::testing::Values(CasTaille{"FullHdFull", 1920, 1080, 60, 100, 1836, 1020},
                      CasTaille{"SizeZero", 1920, 1080, 60, 0, 576, 403},
                      // A very wide screen: the width is held to 1.8 × the height.
                      CasTaille{"VeryWide", 5000, 1080, 60, 100, 1836, 1020},
                      // A tall screen: the height is held to the width / 1.25.
                      CasTaille{"Tall", 1000, 1600, 60, 100, 996, 797}),
    [](const ::testing::TestParamInfo<CasTaille>& info) { return std::string(info.param.nom); });

// Tests on this fixture build their own window, since they choose the link or the unit's state
// before the construction, or change the window afterwards.
class CreationOscillo : public FenetreOscilloTest {};
// The initial state, read from one freshly created window.
class EtatInitialOscillo : public testing_support::FenetreOscilloPartagee {};

// The link carries the screen size and the bar height into the constructor, so they are set before
// the window is built. That is why this test does not use Cree(), which takes the fixture's link
// as it is.
TEST_F(CreationOscillo, ScaleFieldsFollowTheWindowSize) {
  CreeQL7();
  TLienBarreOscillo l = Lien();
  l.larScr = 1920;
  l.hauScr = 1080;
  // Below a bar of 36 pixels the window has 1044 of the screen's 1080.
  l.hauteurBarre = 36;
  fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
  TFicheOscillo_QL7_001& f = *fenetre;
  // The layout gives the title panel t(25V); the size does not depend on it.
  ASSERT_EQ(f.PanelTitreOscilloX->height(), disposition::t(25 * f.coDimV));
  // The width is 1.8 × 1044 = 1879.2, cut to 1879. The scale factors divide the real size by a
  // 1020 × 708 reference: about 1.842 across and 1.475 down, and codimMax takes the larger one.
  EXPECT_EQ(f.width(), 1879);
  EXPECT_EQ(f.height(), 1044);
  EXPECT_FLOAT_EQ(f.coDimH, 1879.0f / 1020);
  EXPECT_FLOAT_EQ(f.coDimV, 1044.0f / 708);
  EXPECT_FLOAT_EQ(f.codimMax, 1879.0f / 1020);
  EXPECT_EQ(f.rlfB3, 5);
  EXPECT_EQ(f.rlfB4, 7);
  EXPECT_EQ(f.rlfB5, 7);
  EXPECT_EQ(f.wiLed, 25);
  EXPECT_EQ(f.larPann_, 442);
  EXPECT_EQ(f.hauPann_, 140);
  EXPECT_EQ(f.larPannPE, 442);
  EXPECT_EQ(f.hauPannUt, 140);
  EXPECT_FLOAT_EQ(f.coChTaille, 1.0f);
  EXPECT_FLOAT_EQ(f.CoPE, 1.0f);
  EXPECT_EQ(f.ILedTrig->width(), 25);
  // The picture is six times as wide as the control that shows it, so both have to follow the same
  // scaled LED width.
  EXPECT_EQ(f.ILedTrig->Picture.width(), 6 * 25);
  // The window starts right under the bar: 60 - 24 is the 36 pixels given to the link above.
  EXPECT_EQ(f.y(), 60 - 24);
}

// The shared window is read through a const reference, because a change made here would be seen by
// the other tests that read it.
TEST_F(EtatInitialOscillo, GeneralStateChannelsAndSpectrum) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  const TCentrale* unite = &Unite();
  EXPECT_FALSE(f.aec);
  EXPECT_TRUE(f.apd);
  EXPECT_FALSE(f.bloqueChange);
  EXPECT_FALSE(f.bloqueRedimX);
  EXPECT_EQ(f.EcranO->optionCL, 2);
  EXPECT_EQ(f.DM1.ancModeGeneral, -1);
  EXPECT_EQ(f.optionAffAmplSpec, 1);
  for (std::size_t i = 0; i < 4; ++i) {
    // Each channel starts on the first entry of the unit's own sensitivity table, so the
    // expectation holds whatever that table contains.
    EXPECT_FLOAT_EQ(f.sensX[i], unite->SensibsUt[i][0]);
    EXPECT_FLOAT_EQ(f.decalSens_[i], 1);
    EXPECT_FALSE(f.decalSensActif[i]);
    EXPECT_EQ(f.inversion[i], 1);
    EXPECT_FLOAT_EQ(f.zoomOSpec[i], 1);
    // The value is about 0.0318; the tolerance absorbs the rounding from double to float.
    EXPECT_NEAR(f.rc1[i], 1 / (10 * std::numbers::pi), 1e-7);
    EXPECT_TRUE(f.SignauxAffSpec[i]);
  }
  EXPECT_EQ(f.CASpectre, (std::array<bool, 4>{true, false, false, false}));
  // At creation the displayed channels map to themselves, entry i holding channel i, and nbVD has
  // to agree with the length of that list.
  EXPECT_EQ(f.DM1.CDS, (TArrayOfInteger{0, 1, 2, 3}));
  EXPECT_EQ(f.DM1.VD, (TArrayOfInteger{0, 1, 2, 3}));
  EXPECT_EQ(f.DM1.nbVD, 4);
  EXPECT_EQ(f.idxNouvResSpectre, -1);
  // The spectrum can reach half the sampling rate, the Nyquist limit.
  EXPECT_DOUBLE_EQ(f.FeMaxSpectreDeLaCentrale, unite->FeAcq / 2);
  EXPECT_EQ(f.nbBals, unite->nbMAxDeBals);
  EXPECT_EQ(f.nbResSpec, 12);
  EXPECT_EQ(f.idxTRemanence, 16);
  // 20 / 8 × 10 gives 25; the division is done in float, as integers would give 20.
  EXPECT_FLOAT_EQ(f.dOeilX, 20.0f / 8 * 10);  // 10 divisions by default
  EXPECT_EQ(f.clsV[0], 0x02AAFFFF);
  EXPECT_EQ(f.clsBode[6], 0x02D1D1D1);
  EXPECT_EQ(f.clPretrig, 0x02EEEEEE);
  EXPECT_TRUE(f.ModePermanent);
  EXPECT_TRUE(f.aecAuDeb_);
  EXPECT_TRUE(f.SBMemoriser->isEnabled());
  EXPECT_FALSE(f.AGererMesures->isEnabled());
  EXPECT_EQ(f.nbReglagesMemorisesO, 1);
  EXPECT_TRUE(f.premierCalcul);
  EXPECT_FALSE(f.MICAide->isEnabled());  // no help file
  EXPECT_EQ(unite->SABodeUtilisee, 1);
  // Construction starts none of these timers; whatever needs one has to start it later.
  for (const TMinuterieSeam* t : {&f.TimerAcquisitionX, &f.TimerPresenceQL7X, &f.TimerCapteurs, &f.TimerAB})
    EXPECT_FALSE(t->Actif());
}

TEST_F(EtatInitialOscillo, FullInitialBodeState) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  const TCentrale* unite = &Unite();
  const TDonnees& d = f.DM1;
  EXPECT_EQ(f.optionLimitationUe, 0);
  EXPECT_FLOAT_EQ(f.UeMaxBodeZ, 9.8f);
  EXPECT_FLOAT_EQ(f.fbMinAbs, 10);
  // The upper Bode limit is a twentieth of the unit's sampling rate, so it is compared with the
  // unit and not with a constant. At 1 MHz it would be 50 kHz.
  EXPECT_FLOAT_EQ(unite->fbMaxAbs, static_cast<float>(unite->FeAcq / 20));
  EXPECT_EQ(d.UnitePhase, 0);
  EXPECT_TRUE(d.voirPointCritiqueX);
  EXPECT_EQ(f.optionIntMinFreq, 1);
  EXPECT_FLOAT_EQ(f.intMinFreq, 1.0f);
  EXPECT_FALSE(f.PremierCalibrageNyqFait);
  // The frequency range is set again once the controls exist: 100 Hz over two decades.
  EXPECT_FLOAT_EQ(f.deltaLogFB_, 2);
  EXPECT_FLOAT_EQ(d.fBMin, 100);
  // Two decades above 100 Hz is 10000 Hz, but the range may not pass the unit's own limit: with a
  // limit of 5000 Hz the maximum would be 5000. The impedance range below has to match the Bode
  // range.
  EXPECT_FLOAT_EQ(d.fBMax, std::min(10000.0f, unite->fbMaxAbs));
  EXPECT_FLOAT_EQ(d.fZMin, d.fBMin);
  EXPECT_FLOAT_EQ(d.fZMax, d.fBMax);
  EXPECT_EQ(f.EditBodeFreqMin->text(), QStringLiteral("   ") + FormateNombre(3, 4, 100) + QStringLiteral("Hz"));
  EXPECT_FLOAT_EQ(d.trMin, unite->trMinAbs);
  EXPECT_FLOAT_EQ(d.trMax, unite->trMaxAbs);
  // The top of the decibel scale is derived from the largest transmittance: a ratio of 100 gives
  // 20 × log10(100) = 40 dB.
  EXPECT_FLOAT_EQ(d.dbMax, static_cast<float>(20 * std::log10(double(unite->trMaxAbs))));
  // The limits lie just beyond ±π (about 3.14), so a phase of half a turn still falls inside the
  // plot.
  EXPECT_FLOAT_EQ(d.phaseMax, 3.5f);
  EXPECT_FLOAT_EQ(d.phaseMin, -3.5f);
  EXPECT_FLOAT_EQ(d.ImagNyqMax, 1);
  EXPECT_FLOAT_EQ(d.ImagNyqMin, -1);
  EXPECT_FLOAT_EQ(d.ReNyqMax, 1);
  // Going down to -1.1 keeps the critical point -1 of the Nyquist plot inside the axis rather than
  // on its edge.
  EXPECT_FLOAT_EQ(d.ReNyqMin, -1.1f);
  EXPECT_EQ(d.ModesBode, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(d.typeEchBodeZFreq, 1);
  EXPECT_EQ(d.typeEchBodeGain, 1);
  EXPECT_EQ(f.voieEntreeBode_Phys, 0);
  EXPECT_EQ(f.CanalQuadrilleeBODEPhys, 1);
  EXPECT_EQ(d.voieQuadrilleeBODE_X, 1);
  EXPECT_EQ(f.VABode, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(f.nbVoiesActivesBODE, 2);
  EXPECT_EQ(f.EffacementAcqsBode, 2);
  EXPECT_FALSE(d.NyquistOrtho);
  EXPECT_FLOAT_EQ(f.zoomEchFIBZ, 1);
  EXPECT_FLOAT_EQ(f.fMinBodeOGain, 10);  // copied before the range was set again
  EXPECT_FLOAT_EQ(f.fMaxBodeOGain, 500000);
  EXPECT_FLOAT_EQ(f.PhaseMinBodeOPhase, -3.5f);
  EXPECT_FLOAT_EQ(f.ReMinBodeO, -1.1f);
  EXPECT_FLOAT_EQ(f.ImMaxBodeO, 1);
  EXPECT_EQ(f.optionDecades, 0);
  EXPECT_EQ(d.nbCDB, 3);
  // nbCDB counts the entries of CDB, so the two must change together.
  EXPECT_EQ(d.CDB, (TArrayOfInteger{0, 1, 2}));
  EXPECT_EQ(d.modeSpectre2, 1);
  // The screen's frequency axis runs from the low to the high end.
  EXPECT_TRUE(f.EcranO->voirPointCritiqueE);
}

TEST_F(EtatInitialOscillo, FullInitialImpedanceState) {
  const TFicheOscillo_QL7_001& f = Fenetre();
  const TDonnees& d = f.DM1;
  constexpr float pi = std::numbers::pi_v<float>;
  EXPECT_EQ(d.ModesZ, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_FLOAT_EQ(f.EcranO->fraclpReZ, 0.4f);
  EXPECT_FLOAT_EQ(f.EcranO->fraclpImZ, 0.65f);
  EXPECT_FLOAT_EQ(f.margeIBZ, 0);
  EXPECT_FLOAT_EQ(d.ZReMin, -1);
  EXPECT_FLOAT_EQ(d.ZImMax, 1);
  EXPECT_FLOAT_EQ(d.ZModMin, 0);
  EXPECT_FLOAT_EQ(d.ZUtMin, -1);
  EXPECT_FLOAT_EQ(d.LogZUtMax, 1);
  // The starting phase range is narrow, ±π/20 or about ±0.157 rad, whereas the cursor range
  // checked further down is 1.05 × π, a little more than half a turn each way.
  EXPECT_FLOAT_EQ(d.PhiZMin, -pi / 20);
  EXPECT_FLOAT_EQ(d.PhiZMax, pi / 20);
  EXPECT_FLOAT_EQ(f.ZZMax1, 1);
  EXPECT_FLOAT_EQ(f.ReZMin2, -1);
  EXPECT_FLOAT_EQ(f.ZZUtMax1, 1);
  EXPECT_FLOAT_EQ(f.ZZUtMin2, -1);
  EXPECT_FLOAT_EQ(f.LogAbsImZMax2, 1);
  EXPECT_FLOAT_EQ(f.LogZUtMin1, 0);
  EXPECT_FLOAT_EQ(f.PhiZMin2, -pi / 20);
  // The cursor's frequency range keeps the wide limits of 10 Hz to 500 kHz, not the 100 Hz start
  // that the displayed range receives later.
  EXPECT_FLOAT_EQ(f.fMinZZCur, 10);
  EXPECT_FLOAT_EQ(f.fMaxZZCur, 500000);
  EXPECT_FLOAT_EQ(f.ZZMinZZCur, -1);
  EXPECT_FLOAT_EQ(f.LogZMaxZZCur, 1);
  EXPECT_FLOAT_EQ(f.PhaseMinZPhiCur, -1.05f * pi);
  EXPECT_FLOAT_EQ(f.phaseMaxZPhiCur, 1.05f * pi);
  // The cursor ranges of Re and Im follow the screen's ranges once the quadrants are set.
  EXPECT_FLOAT_EQ(f.ReMinZCur, -1);
  EXPECT_FLOAT_EQ(f.ImMinZCur, -1);
  EXPECT_EQ(f.VoieZZR, 0);
  EXPECT_EQ(f.VoieZR, 1);
  EXPECT_EQ(f.VoieZSA_, 1);
  EXPECT_EQ(f.EffacementAcqsZ, 2);
  EXPECT_EQ(f.VAZ, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(f.nbVoiesActivesZ, 2);
  EXPECT_EQ(d.typeEchZZ, 1);
  EXPECT_FALSE(d.ZNyquistOrtho);
  EXPECT_EQ(f.idxZResA, 0);
  EXPECT_EQ(f.idxZResMult, 1);
  EXPECT_FLOAT_EQ(f.RModeZ, 100);
  EXPECT_EQ(f.numPremCMZ, -1);
  EXPECT_FALSE(f.SignauxBodeZVisibles);
  EXPECT_FLOAT_EQ(f.EcranO->ReZ1, -1);
  EXPECT_FLOAT_EQ(f.EcranO->ImZ2, 1);
}

TEST_F(CreationOscillo, WithoutInstalledUnitTheFrontPanelIsDisabled) {
  CreeQL7();
  // The flag is cleared between the creation of the unit and that of the window, because the
  // constructor reads it. Cree() finds a unit already there and keeps it.
  unite->CentraleInstallee = false;
  TFicheOscillo_QL7_001& f = Cree();
  EXPECT_FALSE(f.ModePermanent);
  EXPECT_FALSE(f.SBMemoriser->isEnabled());
  EXPECT_FALSE(f.PanelMode->isEnabled());
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
}

// ---- Other unit types --------------------------------------------------------------------

class CreationOscilloK4 : public FenetreOscilloTest {
 protected:
  // The variable is set just around the call that plugs in the simulated units, so it does not
  // leak into later tests. The unit is made after the plugging. If the assertion fails, the test
  // body is skipped and the unit pointer stays null, which the base TearDown accepts.
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    qputenv("PELMORAX_SIMULATED_UNITS", "1");
    branchees = BrancheUnitesSimulees(testing_support::CheminConstruction("/bin/libftd2xx-k4.so"));
    qunsetenv("PELMORAX_SIMULATED_UNITS");
    ASSERT_NE(branchees, nullptr);
    unite = new TTORVAK4(testing_support::CheminConstruction("/bin/libftd2xx-k4.so"), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
  }
  // The base class goes first: it destroys the window, then frees the unit. The simulated units
  // are released last, so they are still plugged in while the unit closes.
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    branchees.reset();
  }
  std::unique_ptr<TUnitesSimulees> branchees;
};

// The bar asks for the second spectrum mode, yet a level-1 unit must end with 0. The zeros below
// mean that the Bode and impedance defaults were not applied, in contrast with the values checked
// on the QL7.
TEST_F(CreationOscilloK4, LevelOneSetsNoBodeStateAndHidesTheAnalysers) {
  ASSERT_EQ(unite->VersionPmMax, 1);
  barre.options.optionModeSpectre2 = 1;
  TFicheOscillo_QL7_001& f = Cree();
  EXPECT_EQ(f.DM1.modeSpectre2, 0);
  EXPECT_FLOAT_EQ(f.UeMaxBodeZ, 0);  // no Bode default
  EXPECT_EQ(f.EffacementAcqsBode, 0);
  EXPECT_FLOAT_EQ(f.RModeZ, 0);
  EXPECT_EQ(f.DM1.nbCDB, 0);
  EXPECT_TRUE(f.SBBode->isHidden());
  EXPECT_TRUE(f.SBZ->isHidden());
  // Two outcomes are told apart here: the per-channel buttons are not created at all and stay
  // null, while the single buttons in the loop below exist but are hidden. Code that serves a
  // level-1 unit must test the arrays for null.
  EXPECT_EQ(f.SBBodeVoiesEn[0], nullptr);
  EXPECT_EQ(f.SBZEAiZ[0], nullptr);
  EXPECT_EQ(f.SBSpectreSignaux[0], nullptr);
  for (TSpeedButtonWidget* b : {f.SBBodeGain, f.SBBodePhase, f.SBBodeNyquist, f.SBBodeBlack,
                                f.SBSpecEtCourbeX, f.SBNormeCOM, f.SBSpectreMonoVoieBarres,
                                f.SBSpectreMonoVoieCourbe, f.SBRecherchePeriode, f.SBZReZ,
                                f.SBZImZ, f.SBZModZ, f.SBZPhiZ, f.SBZNyquist}) {
    EXPECT_TRUE(b->isHidden());
  }
  EXPECT_EQ(f.SBBodeGain->Tag, 0);  // not wired
  EXPECT_EQ(f.SBSpecEtCourbeX->Tag, 202200000);  // configured at level 1 only
  EXPECT_EQ(f.SBSpectreMonoVoieCourbe->Tag, 202400000);
  EXPECT_EQ(f.sbSens[0].size(), static_cast<std::size_t>(unite->nbMaxDeSensibs));
}

class CreationOscilloCarteSon : public FenetreOscilloTest {
 protected:
  // The scripted microphone is installed before the sound-card unit is built, and it stays in
  // place until the unit has been freed in TearDown.
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    micros = std::make_unique<testing_support::MicrophonesSimulesGuard>(
        testing_support::MicrophonesScriptes(1));
    unite = new TPmAUDIO(QString(), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
  }
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    micros.reset();
  }
  std::unique_ptr<testing_support::MicrophonesSimulesGuard> micros;
};

// The unit is of level 2, so it is its type, 5, that hides the analysers here, not the level as on
// the K4. The spectrum signal buttons do exist, unlike on the K4.
TEST_F(CreationOscilloCarteSon, AnalysersHiddenAndInputChoiceButtonsCreated) {
  ASSERT_EQ(unite->typeCentrale, 5);
  ASSERT_EQ(unite->VersionPmMax, 2);
  TFicheOscillo_QL7_001& f = Cree();
  EXPECT_TRUE(f.SBBode->isHidden());
  EXPECT_TRUE(f.SBZ->isHidden());
  EXPECT_FALSE(f.SBBode->isEnabled());
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(f.SBChangerSourceAudio[i], nullptr);
    // The tag carries the channel, 477000 to 477003, and each button has a group number of its
    // own, 1324 to 1327.
    EXPECT_EQ(f.SBChangerSourceAudio[i]->Tag, 477000 + i);
    EXPECT_EQ(f.SBChangerSourceAudio[i]->GroupIndex, 1324 + i);
    ASSERT_NE(f.SBSpectreSignaux[i], nullptr);
  }
  EXPECT_EQ(f.SBNormeCOM->Tag, 202600000);
}

TEST_F(CreationOscillo, QL7HasNoInputChoiceButtons) {
  TFicheOscillo_QL7_001& f = Cree();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.SBChangerSourceAudio[i], nullptr);
  EXPECT_FALSE(f.SBBode->isHidden());
  EXPECT_TRUE(f.SBBode->isEnabled());
}

// ---- Shown ---------------------------------------------------------------------------------

TEST_F(CreationOscillo, ShownOnTheScreenWithItsFrontPanel) {
  CreeQL7();
  TLienBarreOscillo l = Lien();
  // On this smaller screen the bar of 40 leaves 760 pixels, and 1.8 × 760 = 1368 exceeds the 1280
  // available, so the width of the screen comes into play.
  l.larScr = 1280;
  l.hauScr = 800;
  fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
  TFicheOscillo_QL7_001& f = *fenetre;
  // The reset comes before the picture is taken, since it presses the sensitivity button whose
  // face is compared below.
  f.RAZ();
  f.show();
  // Qt delivers the show and layout events through its queue, so they are processed before the
  // window is grabbed.
  QApplication::processEvents();
  const QImage image = f.grab().toImage();
  const QString chemin = QDir(testing_support::DossierConstruction()).filePath(QStringLiteral("scope_window_offscreen.png"));
  image.save(chemin);
  // The points below are in window coordinates and would miss their targets in an image of another
  // size, so a mismatch ends the test here.
  ASSERT_EQ(image.width(), f.width());
  // The title strip has its colour ($897B6B: red 6B, green 7B, blue 89).
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0x6B, 0x7B, 0x89));
  // A sensitivity button pressed by the reset shows its down face, another one its up face.
  TSpeedButtonWidget* bas = f.sbSens[0][1];
  TSpeedButtonWidget* haut = f.sbSens[0][2];
  // The centre of each button is translated from its own coordinates to those of the window, as
  // the image covers the whole window.
  const QPoint pb = bas->mapTo(&f, bas->rect().center());
  const QPoint ph = haut->mapTo(&f, haut->rect().center());
  EXPECT_NE(image.pixelColor(pb), image.pixelColor(ph));
  EXPECT_TRUE(bas->isVisibleTo(&f));
}

}  // namespace

namespace {

// Here the window belongs to the TFenetresOscillo object, not to the fixture's pointer. It is
// freed inside the test, before TearDown frees the unit it works on.
TEST_F(CreationOscillo, TheShellsInstrumentWindowsBuildShowAndFreeTheScope) {
  CreeQL7();
  TFenetresOscillo fenetres(*store);
  EXPECT_FALSE(fenetres.OscilloscopeExiste());
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  ASSERT_TRUE(fenetres.OscilloscopeExiste());
  // The global pointer must follow the window's life: equal to it while it exists, and null again
  // once it is freed.
  EXPECT_EQ(FicheOscillo_QL7_001, fenetres.Oscilloscope());
  fenetres.RAZOscillo();
  EXPECT_TRUE(fenetres.Oscilloscope()->ModePermanent);
  fenetres.Oscilloscope()->barre().registre.modeGL = false;  // the classic screen: no X display needed
  fenetres.MontreOscilloscope();
  EXPECT_TRUE(fenetres.Oscilloscope()->isVisible());
  fenetres.ActiveFenetres(false);
  EXPECT_FALSE(fenetres.Oscilloscope()->isEnabled());
  fenetres.LibereOscilloscope();
  EXPECT_FALSE(fenetres.OscilloscopeExiste());
  EXPECT_EQ(FicheOscillo_QL7_001, nullptr);
  // The unit was installed: its preferences were written.
  EXPECT_TRUE(store->keyExists(CleOscilloCentrale(unite->nomCentrale)));
}

}  // namespace
