// The scope window's reset, its quit and measurement actions, its destruction and the timers'
// standby.
#include <gtest/gtest.h>

#include "tests/scope/acquisition/recording_measurement_window.h"

#include "devices/unit/acquisition_unit.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

// A unit of n channels that counts its resets and records the settings it is given.
class CentraleComptee : public TCentrale {
 public:
  // Fills in by hand what a driver would supply. The limits agree with each other: 0.001 is -60 dB
  // and 100 is 40 dB. The sensitivity tables have four rows even for a two-channel unit, each with
  // the three entries that nbMaxDeSensibs announces; index 1 is 2 V, the value the reset tests
  // expect.
  explicit CentraleComptee(int n) : TCentrale(0) {
    typeCentrale = 4;
    nomCentrale = QStringLiteral("UNITE TEST");
    VersionPmMax = 2;
    BodeZPossible = true;
    CentraleInstallee = true;
    nbCanauxUt = n;
    nbMaxDeSensibs = 3;
    nbMAxDeBals = 20;
    FeAcq = 1e6;
    trMinAbs = 0.001f;
    trMaxAbs = 100;
    dBMinAbs = -60;
    dBMaxAbs = 40;
    idxEchantillonSpectreMAX = 4;
    unitevSeuil = QStringLiteral("V");
    SensibsUt.assign(4, {5.0f, 2.0f, 1.0f});
    sSensibsUt.assign(4, {QStringLiteral("5 V"), QStringLiteral("2 V"), QStringLiteral("1 V")});
  }
  void Reset() override { ++resets; }
  // Channels are recorded in the order of the calls, repeats included, so a test can check which
  // ones came first.
  void activeVoieA(std::uint8_t numV, bool) override { actives.push_back(numV); }
  void desactiveVoieA(std::uint8_t numV, bool) override { inactives.push_back(numV); }
  // Returning the requested channel tells the caller that it was accepted unchanged.
  int setVoieSynchro(int voie1, bool) override {
    voieSynchro = voie1;
    return voie1;
  }
  // This override would hide the other setPretrig overloads of the base class; the using
  // declaration that follows makes them callable again.
  void setPretrig(int idx, bool) override { pretrigIdx = idx; }
  using TCentrale::setPretrig;
  void setSensDeclSeuil(int s, bool) override { sensDeclSeuil = s; }
  int resets = 0;
  // Starts at -1, an index the reset does not send, so reading 0 afterwards proves that the call
  // was made.
  int pretrigIdx = -1;
  std::vector<int> actives, inactives;
};

class VieOscillo : public FenetreOscilloTest {
 protected:
  // Call it before Cree(), which would otherwise make a simulated QL7. The fixture frees the unit
  // in TearDown, after the window, so the returned reference stays valid even once a test has
  // destroyed the window.
  CentraleComptee& Unite(int n) {
    auto* c = new CentraleComptee(n);
    unite = c;
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    return *c;
  }
};

TEST_F(VieOscillo, ResetOfATwoChannelUnitTouchesOnlyChannelsZeroAndOne) {
  CentraleComptee& u = Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  // Marks on every entry that the reset must leave alone.
  f.CAOsc = {false, false, true, true};
  // The marks differ from what a reset writes: 2 against index 1, 3 against filter 0, and 9 is not
  // in the sensitivity table. An entry written by mistake would therefore show up.
  f.idxSensCASpectre = {0, 0, 2, 2};
  f.idxSensCAOsc = {0, 0, 2, 2};
  f.filtre = {3, 3, 3, 3};
  f.sensX = {9, 9, 9, 9};
  u.USeuilDecl = 1.5f;
  u.vSeuilDecl = 1.5f;
  // These states are set opposite to what the reset must leave, so the checks below cannot pass on
  // values left by the construction.
  f.ModePermanent = false;
  f.DM1.BodeDispoDo = f.DM1.ZDispoDo = f.DM1.spectreDispoDo = true;
  f.AGererMesures->setEnabled(true);
  f.sbSens[2][2]->setDown(true);
  f.SBFiltre[2][3]->setDown(true);

  f.RAZ();

  EXPECT_FALSE(f.AGererMesures->isEnabled());
  // An assertion, because the loop at the end of the test reads the first two measured channels.
  ASSERT_EQ(f.DM1.nbVM, 2);
  EXPECT_FALSE(f.DM1.spectreDispoDo);
  EXPECT_FALSE(f.DM1.fourierDispoDo);
  EXPECT_EQ(f.DM1.idxResSpectreDo, 3);
  EXPECT_EQ(f.DM1.idxEchFreqSPEC_LIN_Do, 2);
  EXPECT_FLOAT_EQ(f.DM1.FreqParDivSPEC_LIN_Do, 200);
  EXPECT_EQ(f.DM1.idxEchFreqSPEC_LOG_Do, 3);
  EXPECT_FLOAT_EQ(f.DM1.nbDecadesFreqSPEC_ACC_Do_, 4);
  EXPECT_EQ(f.CAOsc, (std::array<bool, 4>{true, true, true, true}));  // 2 and 3 untouched
  EXPECT_EQ(f.idxSensCASpectre, (std::array<int, 4>{1, 1, 2, 2}));
  EXPECT_EQ(f.idxSensCAOsc, (std::array<int, 4>{1, 1, 2, 2}));
  // The reset selects index 1, which the table turns into 2 V. Channel 2 keeps the index 0 it had
  // from the construction and the mark 9 as its sensitivity.
  EXPECT_EQ(f.idxSensibX[0], 1);
  EXPECT_EQ(f.idxSensibX[1], 1);
  EXPECT_EQ(f.idxSensibX[2], 0);
  EXPECT_FLOAT_EQ(f.sensX[0], 2.0f);
  EXPECT_FLOAT_EQ(f.sensX[1], 2.0f);
  EXPECT_FLOAT_EQ(f.sensX[2], 9.0f);
  EXPECT_TRUE(f.sbSens[0][1]->Down());
  EXPECT_FALSE(f.sbSens[0][0]->Down());
  EXPECT_TRUE(f.sbSens[2][2]->Down());
  EXPECT_EQ(f.filtre, (std::array<int, 4>{0, 0, 3, 3}));
  EXPECT_TRUE(f.SBFiltre[1][0]->Down());
  EXPECT_TRUE(f.SBFiltre[2][3]->Down());
  EXPECT_EQ(f.CanalAbsPhys, 0);
  EXPECT_EQ(f.DM1.VoieAbsDo, 0);
  EXPECT_TRUE(f.SBVoiesAbs_[0]->Down());
  // Trigger.
  EXPECT_EQ(f.TypeDecl, 1);
  EXPECT_TRUE(f.SBSynchroSeuil->Down());
  EXPECT_FLOAT_EQ(u.USeuilDecl, 0);
  EXPECT_FLOAT_EQ(u.vSeuilDecl, 0);
  // The edit field must show the threshold that was just cleared, with the unit's own "V" after
  // the number.
  EXPECT_EQ(f.EditUSeuilDecl->text(), QStringLiteral("  ") + FormateNombre(3, 4, 0) + QStringLiteral("V"));
  EXPECT_EQ(u.sensDeclSeuil, 0);
  EXPECT_TRUE(f.SBMontant->Down());
  EXPECT_EQ(u.voieSynchro, 0);
  EXPECT_EQ(u.pretrigIdx, 0);
  EXPECT_FLOAT_EQ(f.tauxPretrigApp, 0);
  EXPECT_EQ(f.EditPreTrig->text(), QStringLiteral("  0 %"));
  EXPECT_FALSE(f.DM1.BodeDispoDo);
  EXPECT_FALSE(f.DM1.ZDispoDo);
  // Continuous acquisition.
  EXPECT_TRUE(f.ModePermanent);
  EXPECT_FALSE(f.SBMonocoup->isEnabled());
  EXPECT_TRUE(f.SBModePermanent->Down());
  EXPECT_TRUE(u.acquisitionUtilisateur);
  // Channels 0 and 1 switched on first, and no channel beyond the unit's switched off by the
  // reset's own step; the sweep's activation then goes over the four channels.
  EXPECT_TRUE(f.SBVoiesActives[0]->Down());
  EXPECT_TRUE(f.SBVoiesActives[1]->Down());
  // At least two calls are needed before the range of two elements is taken from the vector. Later
  // calls from the sweep are left out of the comparison.
  ASSERT_GE(u.actives.size(), 2u);
  EXPECT_EQ(std::vector<int>(u.actives.begin(), u.actives.begin() + 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(f.nbCnxActifsBalXY, 2);
  // Time base and mode.
  EXPECT_EQ(f.DM1.idxBalayageDo, 7);
  EXPECT_EQ(f.DM1.modeGeneral, 0);
  // The time-base index 7 must be pressed in both rows of buttons, the sweep's and the XY mode's,
  // so that they agree with the index stored above.
  EXPECT_TRUE(f.SBBals1[7]->Down());
  EXPECT_TRUE(f.SBDureesXY[7]->Down());
  EXPECT_TRUE(f.SBBalayage->Down());
  EXPECT_EQ(f.TBPosition[0]->Position(), 0);
  // The measured channels of the sweep.
  for (int c = 0; c < 2; ++c) {
    const TVoieMesuree& vm = f.DM1.VM[static_cast<std::size_t>(c)];
    EXPECT_TRUE(vm.dessinee);
    EXPECT_FLOAT_EQ(vm.sensVM, 2.0f);
    // The two colours of a measured channel come from the same channel colour, one as it is and
    // one darkened by 25.
    EXPECT_EQ(vm.clVMO, f.clsV[static_cast<std::size_t>(c)]);
    EXPECT_EQ(vm.clVMG, AssombritCouleur(f.clsV[static_cast<std::size_t>(c)], 25));
    EXPECT_EQ(vm.idxClVM, c);
  }
}

// Compare with the two-channel case: on a four-channel unit the reset writes all four entries, so
// channels 2 and 3 become false and receive sensitivity index 1 and filter 0.
TEST_F(VieOscillo, ResetOfAFourChannelUnitSwitchesTheLastTwoOff) {
  CentraleComptee& u = Unite(4);
  TFicheOscillo_QL7_001& f = Cree();
  f.RAZ();
  EXPECT_EQ(f.CAOsc, (std::array<bool, 4>{true, true, false, false}));
  // The reset switches them off first; the sweep's activation follows.
  ASSERT_GE(u.inactives.size(), 2u);
  EXPECT_EQ(std::vector<int>(u.inactives.begin(), u.inactives.begin() + 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(f.idxSensibX, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(f.filtre, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(VieOscillo, NewActionResets) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  // The construction leaves continuous mode on, so it is switched off first to show that the
  // action brings it back through the reset.
  f.ModePermanent = false;
  f.ANouveau->trigger();
  EXPECT_TRUE(f.ModePermanent);
  EXPECT_EQ(f.DM1.nbVM, 2);
}

TEST_F(VieOscillo, MeasurementActionWhileAcquiringStopsTheLoopWithCode22) {
  Unite(2);
  std::vector<bool> barreDown;
  TLienBarreOscillo l = Lien();
  // The bar's button is replaced by a callback that records each state it is given. It has to be
  // in the link before the window is built, hence no call to Cree().
  l.boutonGererMesuresBarre = [&](bool d) { barreDown.push_back(d); };
  fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, l);
  TFicheOscillo_QL7_001& f = *fenetre;
  // No loop runs here: the flag alone makes the window behave as during an acquisition. The action
  // may then only ask the loop to stop and leave a code saying why.
  f.aec = true;
  f.ModePermanent = true;
  f.AModepermanent = false;
  f.SBGererMesures->setDown(true);
  f.aQuitterExecute(f.AGererMesures);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::GestionMesures);
  EXPECT_TRUE(f.sortieBoucleX);
  // The continuous mode that was running is kept in this field, which started as false.
  EXPECT_TRUE(f.AModepermanent);
  EXPECT_FALSE(f.SBGererMesures->Down());
  // The bar's button is released exactly once, in step with the window's own button.
  EXPECT_EQ(barreDown, (std::vector<bool>{false}));
  EXPECT_FALSE(f.fenetreMesuresVisible);  // the loop opens it
}

TEST_F(VieOscillo, MeasurementActionOutsideAnAcquisitionOpensTheWindow) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  TFenetreMesuresEnregistreuse mesures;
  LieFenetreMesures(&mesures);
  f.aec = false;
  f.show();
  bool ouverte = false;
  // This runs while the measurement window is modal, inside the outer call below. The nested call
  // must close the window with result 1 instead of opening a second one.
  mesures.pendantModal = [&] {
    ouverte = f.fenetreMesuresVisible;
    EXPECT_FALSE(f.isVisible());
    // A second time closes it, as with OK.
    f.aQuitterExecute(f.AGererMesures);
  };
  f.aQuitterExecute(f.AGererMesures);
  // The recording window is a local object, so the link to it is cut before it goes out of scope.
  LieFenetreMesures(nullptr);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_FALSE(f.sortieBoucleX);
  // Also proves that the callback ran; without it, the checks inside would have been skipped
  // unnoticed.
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(mesures.appels.contains("fermeAvecResultat(1)"));
  EXPECT_FALSE(f.fenetreMesuresVisible);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.SBGererMesures->Down());
}

TEST_F(VieOscillo, QuitActionDoesNothing) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  // Set as during an acquisition, where the measurement action does request an exit, to show that
  // the quit action leaves no code and no request.
  f.aec = true;
  f.aQuitterExecute(f.aQuitter);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_FALSE(f.sortieBoucleX);
}

TEST_F(VieOscillo, DestructionWritesTheSettingsOfAnInstalledUnitAndResetsIt) {
  CentraleComptee& u = Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  // The colour set is changed in memory alone; finding 6 in the store afterwards shows that the
  // destructor wrote it.
  f.reglages.idxJeuCl = 6;
  // Counted after the construction, so that just the resets made by the destruction are measured.
  const int avant = u.resets;
  fenetre.reset();
  EXPECT_EQ(u.resets, avant + 1);
  ASSERT_TRUE(store->openKey(CleOscilloCentrale(u.nomCentrale), false));
  EXPECT_EQ(store->readInteger(QStringLiteral("Jeu de couleurs")), 6);
}

TEST_F(VieOscillo, DestructionWithoutInstalledUnitWritesNothingButStillResets) {
  CentraleComptee& u = Unite(2);
  // Cleared before the window is created, so the unit counts as not installed during the window's
  // whole life.
  u.CentraleInstallee = false;
  Cree();
  const int avant = u.resets;
  fenetre.reset();
  EXPECT_EQ(u.resets, avant + 1);
  EXPECT_FALSE(store->keyExists(CleOscilloCentrale(u.nomCentrale)));
}

// ---- Timers' standby -------------------------------------------------------------------------

TEST_F(VieOscillo, StandbyRestoresTheStatesKeptAtSuspension) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  // One timer runs and one is stopped, so the restore must bring back each state and not simply
  // start everything.
  f.TimerPresenceQL7X.Demarre();
  f.TimerAcquisitionX.Arrete();
  f.StandByTimers(true);
  EXPECT_TRUE(f.TimersEnStandBy);
  EXPECT_FALSE(f.TimerPresenceQL7X.Actif());
  f.StandByTimers(false);
  EXPECT_FALSE(f.TimersEnStandBy);
  EXPECT_TRUE(f.TimerPresenceQL7X.Actif());
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
}

TEST_F(VieOscillo, NestedStandbyRestoresTheOutermostStates) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  f.TimerPresenceQL7X.Demarre();
  f.TimerAcquisitionX.Demarre();
  f.StandByTimers(true);
  // The second suspension finds the timers already stopped. Keeping their states again here would
  // lose the running ones, so the states of the first suspension must survive until the last
  // matching restore.
  f.StandByTimers(true);  // a modal dialog inside a long run
  f.StandByTimers(false);
  EXPECT_TRUE(f.TimersEnStandBy);  // still inside the outer suspension
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
  f.StandByTimers(false);
  EXPECT_FALSE(f.TimersEnStandBy);
  EXPECT_TRUE(f.TimerPresenceQL7X.Actif());
  EXPECT_TRUE(f.TimerAcquisitionX.Actif());
  // This timer was not started before the suspension, so the restore must leave it stopped.
  EXPECT_FALSE(f.TimerCapteurs.Actif());
}

TEST_F(VieOscillo, RestoreWithoutSuspensionChangesNothing) {
  Unite(2);
  TFicheOscillo_QL7_001& f = Cree();
  f.TimerCapteurs.Demarre();
  // With no suspension open there are no kept states to apply, and a running timer must not be
  // stopped by stale ones.
  f.StandByTimers(false);
  EXPECT_TRUE(f.TimerCapteurs.Actif());
  EXPECT_FALSE(f.TimersEnStandBy);
}

}  // namespace
