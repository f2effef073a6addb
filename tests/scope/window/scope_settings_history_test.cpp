// The memorised settings in the real window over the simulated QL7: a captured record applied
// back restores the settings and hands them to the unit, a settings text is applied over the
// settings just memorised, malformed texts change nothing they should not, and the history
// follows the user's actions and the previous and next buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_instrument_windows.h"
#include "foundation/catalogue.h"
#include "scope/window/scope_settings_text.h"
#include "shell/options_file.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

class ReglagesMemorises : public FenetreOscilloTest {
 protected:
  // The window reset, idle: the continuous mode is off.
  TFicheOscillo_QL7_001& Prete() {
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    f.ModePermanent = false;
    f.SBModePermanent->setDown(false);
    return f;
  }
  // The user releases a button that stays down.
  static void Relache(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b) {
    b->setDown(false);
    f.Changements(b);
  }
  // A second set of settings, through the window's setters.
  static void Change(TFicheOscillo_QL7_001& f) {
    f.setBalayageX(14);
    f.changeSensibiliteX(0, 1);
    f.activationCanalX(1, false);
    f.activationCanalX(2, true);
    f.changePretrig(80);
    f.changeSensDecl(1);
    f.changeUSeuil(-0.75f, true);
    f.inversion[0] = -1;
    f.posVertX[0] = 1.5f;
    f.DecalBalActif = true;
    f.decalBal = 2;
    f.zoomEchFIBZ = 3;
    f.posFIBZ = 7;
    f.DM1.ModesBode = {false, true, true, false};
  }
};

TEST_F(ReglagesMemorises, ARecordAppliedBackRestoresTheSettingsAndTheUnit) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setBalayageX(10);
  f.changeSensibiliteX(0, 3);
  f.changePretrig(25);
  f.changeUSeuil(0.5f, true);
  f.zoomEchFIBZ = 1.5f;
  f.posFIBZ = 2;
  TReglagesO a;
  f.memoriseUnReglageO(a);
  const double dtA = f.QL7->dt0X;
  const float sensA = f.sensX[0];
  EXPECT_EQ(a.RIdxBalayageDo, 10);
  EXPECT_EQ(a.RIdxSensVAOsc[0], 3);
  EXPECT_TRUE(a.RVAOscX[1]);
  EXPECT_FALSE(a.RVAOscX[2]);
  EXPECT_FLOAT_EQ(a.RZoomEchFIBZ, 1.5f);

  Change(f);
  TReglagesO b;
  f.memoriseUnReglageO(b);
  ASSERT_NE(b, a);
  ASSERT_TRUE(f.QL7->VoiesX[2].active);
  ASSERT_NE(f.QL7->dt0X, dtA);

  f.reglageOscillo(a);
  TReglagesO relu;
  f.memoriseUnReglageO(relu);
  EXPECT_EQ(relu, a);
  EXPECT_FALSE(f.reglagesEnCours);
  EXPECT_FALSE(f.acquisitionX->dispatcheur.reglagesEnCours);
  // The unit and the window's derived state follow.
  EXPECT_EQ(f.QL7->dt0X, dtA);
  EXPECT_FLOAT_EQ(f.sensX[0], sensA);
  EXPECT_TRUE(f.QL7->VoiesX[1].active);
  EXPECT_FALSE(f.QL7->VoiesX[2].active);
  EXPECT_EQ(f.nbCnxActifsBalXY, 2);
  EXPECT_EQ(f.CnxActifsBalXY, (std::array<int, 4>{0, 1, -1, -1}));
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.5f);
  EXPECT_FLOAT_EQ(f.zoomEchFIBZ, 1.5f);
  EXPECT_FLOAT_EQ(f.posFIBZ, 2.0f);
  EXPECT_EQ(f.inversion[0], 1);
  EXPECT_FALSE(f.SBInversion[0]->Down());
  EXPECT_TRUE(f.SBBals1[10]->Down());
  EXPECT_TRUE(f.sbSens[0][3]->Down());
  EXPECT_FALSE(f.SBVoiesActives[2]->Down());
  EXPECT_EQ(f.TBPretrig->Position(), 25);

  // The text of b, applied: memorised first, then read over the settings just memorised.
  QString texte;
  ASSERT_EQ(TRVersS(b, f.UniteTexteReglages(), texte), 0);
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  f.reglageOscillo(texte);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
  EXPECT_EQ(f.historiqueO.reglagesO[0], b);
  f.memoriseUnReglageO(relu);
  EXPECT_EQ(relu, b);
  EXPECT_TRUE(f.QL7->VoiesX[2].active);
  EXPECT_TRUE(f.SBInversion[0]->Down());
}

struct TexteApplique {
  const char* nom;
  const char* texte;
};

TEST_F(ReglagesMemorises, MalformedTextsLeaveTheWindowWorking) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setBalayageX(10);
  TReglagesO a;
  f.memoriseUnReglageO(a);
  const TexteApplique cas[] = {
      {"Empty", ""},
      {"Garbage", "\x01zz|||"},
      // A mode, a time base, a sensitivity, a trigger channel outside their tables.
      {"IndexesOutOfRange",
       "9|FALSE|TRUE|0|77|1|FALSE|0|1|FALSE|TRUE|0|-4|1|FALSE|0|1|FALSE|FALSE|0|1|1|FALSE|0|1|FALSE|"
       "FALSE|0|1|1|FALSE|0|1|FALSE|12|99|1|FALSE|0|1|0|-8|0|FALSE|6|-3|"},
      {"NotNumbers", "x|y|z|w|v|u|t|s|r|q|p|o|n|m|l|k|"},
  };
  for (const TexteApplique& c : cas) {
    SCOPED_TRACE(c.nom);
    f.reglageOscillo(QString::fromLatin1(c.texte));
    EXPECT_FALSE(f.reglagesEnCours);
    EXPECT_GE(f.DM1.modeGeneral, 0);
    EXPECT_LE(f.DM1.modeGeneral, 4);
    EXPECT_GE(f.DM1.idxBalayageDo, 0);
    EXPECT_LE(f.DM1.idxBalayageDo, 20);
    EXPECT_GE(f.declenchement.canalSynchro, 0);
    EXPECT_LT(f.declenchement.canalSynchro, 4);
    for (int c2 = 0; c2 < 4; ++c2) {
      const int s = f.idxSensCAOsc[static_cast<std::size_t>(c2)];
      EXPECT_GE(s, 0);
      EXPECT_LT(static_cast<std::size_t>(s), f.QL7->SensibsUt[static_cast<std::size_t>(c2)].size());
    }
  }
  // The out-of-range indexes kept the settings they would have replaced.
  EXPECT_EQ(f.DM1.idxBalayageDo, 10);
  EXPECT_EQ(f.DM1.modeGeneral, 0);
  // An empty text re-applies the settings memorised just before.
  f.reglageOscillo(a);
  f.reglageOscillo(QString());
  TReglagesO relu;
  f.memoriseUnReglageO(relu);
  EXPECT_EQ(relu, a);
}

TEST_F(ReglagesMemorises, AnOldConfigurationsTextIsConvertedAndApplied) {
  TFicheOscillo_QL7_001& f = Prete();
  // An older text: the mode and continuous flag, the four channels' blocks (n = -20 puts
  // channel 0 one division up), the trigger, time base and spectrum fields, the spectrum zooms,
  // then the expansions and the logarithmic scale.
  const QString v1 = QStringLiteral(
      "0|FALSE|"
      "-20|3|1|-1|FALSE|TRUE|0|" "0|2|1|1|FALSE|TRUE|0|" "0|2|1|1|FALSE|FALSE|0|" "0|2|1|1|FALSE|FALSE|0|"
      "1|1|0.25|0|20|FALSE|0|0|12|0|0|0|0|0|0|2|5|3|"
      "50|50|50|50|"
      "1.5|TRUE|1|1|1|1|FALSE|FALSE|FALSE|FALSE|0|2|1|");
  const QString texte = f.conversionConfigV1V2(v1);
  ASSERT_EQ(texte.count(QLatin1Char('|')), NbChampsTexteReglages(f.QL7->typeCentrale));
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  f.reglageOscillo(texte);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant + 1);
  EXPECT_EQ(f.DM1.modeGeneral, 0);
  EXPECT_EQ(f.DM1.idxBalayageDo, 12);
  EXPECT_TRUE(f.SBBals1[12]->Down());
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.25f);
  EXPECT_FLOAT_EQ(f.tauxPretrigApp, 20);
  EXPECT_EQ(f.declenchement.sensDecl, 1);
  EXPECT_FLOAT_EQ(f.posVertX[0], 1.0f);
  EXPECT_EQ(f.idxSensCAOsc[0], 3);
  EXPECT_EQ(f.inversion[0], -1);
  EXPECT_TRUE(f.SBInversion[0]->Down());
  EXPECT_TRUE(f.CAOsc[0] && f.CAOsc[1]);
  EXPECT_FALSE(f.CAOsc[2] || f.CAOsc[3]);
  EXPECT_FLOAT_EQ(f.decalBal, 1.5f);
  EXPECT_TRUE(f.DecalBalActif);
  // The analysers take their defaults.
  EXPECT_FLOAT_EQ(f.DM1.fBMin, 100);
  EXPECT_FLOAT_EQ(f.DM1.fBMax, f.QL7->fbMaxAbs > 0 ? std::min(10000.0f, f.QL7->fbMaxAbs) : 10000.0f);
  EXPECT_FLOAT_EQ(f.RModeZ, 100);
  EXPECT_FLOAT_EQ(f.UeMaxBodeZ, 9.8f);
}

TEST_F(ReglagesMemorises, TheUsersActionsFillTheHistoryAndTheButtonsWalkIt) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_EQ(f.historiqueO.nbReglagesMemorisesO, 0);
  // The falling edge, through its button: the first entry.
  f.SBDescendant->Click();
  ASSERT_EQ(f.declenchement.sensDecl, 1);
  ASSERT_EQ(f.historiqueO.nbReglagesMemorisesO, 1);
  EXPECT_FALSE(f.SBReglagePrecedent->isEnabled());
  EXPECT_FALSE(f.SBReglageSuivant->isEnabled());
  const int sens0 = f.idxSensCAOsc[0];
  const int base0 = f.DM1.idxBalayageDo;

  // A sensitivity button memorises; dragging a position track bar does not.
  const int sens1 = sens0 == 2 ? 3 : 2;
  f.sbSens[0][static_cast<std::size_t>(sens1)]->Click();
  ASSERT_EQ(f.idxSensCAOsc[0], sens1);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 2);
  f.TBPosition[0]->setPosition(-40);
  ASSERT_FLOAT_EQ(f.posVertX[0], 2.0f);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 2);
  // A time-base button memorises too.
  const int base2 = base0 == 12 ? 13 : 12;
  f.SBBals1[static_cast<std::size_t>(base2)]->Click();
  ASSERT_EQ(f.DM1.idxBalayageDo, base2);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 3);
  EXPECT_EQ(f.historiqueO.idxReglagesCourantsO, 0);
  EXPECT_TRUE(f.SBReglagePrecedent->isEnabled());
  EXPECT_FALSE(f.SBReglageSuivant->isEnabled());

  // Previous: the time base goes back, the drag memorised with the sensitivity stays.
  f.SBReglagePrecedent->Click();
  EXPECT_EQ(f.historiqueO.idxReglagesCourantsO, 1);
  EXPECT_EQ(f.DM1.idxBalayageDo, base0);
  EXPECT_EQ(f.idxSensCAOsc[0], sens1);
  EXPECT_TRUE(f.SBReglagePrecedent->isEnabled());
  EXPECT_TRUE(f.SBReglageSuivant->isEnabled());
  // Previous again: the first entry, the sensitivity goes back.
  f.SBReglagePrecedent->Click();
  EXPECT_EQ(f.historiqueO.idxReglagesCourantsO, 2);
  EXPECT_EQ(f.idxSensCAOsc[0], sens0);
  EXPECT_FLOAT_EQ(f.sensX[0], f.QL7->SensibsUt[0][static_cast<std::size_t>(sens0)]);
  EXPECT_FALSE(f.SBReglagePrecedent->isEnabled());
  EXPECT_TRUE(f.SBReglageSuivant->isEnabled());
  EXPECT_FALSE(f.ModePermanent);
  EXPECT_FALSE(f.aec);
  // Next: forward to the second entry.
  f.SBReglageSuivant->Click();
  EXPECT_EQ(f.historiqueO.idxReglagesCourantsO, 1);
  EXPECT_EQ(f.idxSensCAOsc[0], sens1);
  EXPECT_EQ(f.DM1.idxBalayageDo, base0);
  // A new action after stepping back: the newer entry is dropped, the applied one follows the
  // new one.
  f.SBBals1[static_cast<std::size_t>(base2 + 1)]->Click();
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 3);
  EXPECT_EQ(f.historiqueO.idxReglagesCourantsO, 0);
  EXPECT_EQ(f.historiqueO.reglagesO[0].RIdxBalayageDo, base2 + 1);
  EXPECT_EQ(f.historiqueO.reglagesO[1].RIdxBalayageDo, base0);
  EXPECT_EQ(f.historiqueO.reglagesO[1].RIdxSensVAOsc[0], sens1);
  EXPECT_EQ(f.historiqueO.reglagesO[2].RIdxSensVAOsc[0], sens0);
  EXPECT_FALSE(f.SBReglageSuivant->isEnabled());
  EXPECT_EQ(f.nbReglagesMemorisesO, 3);
  EXPECT_EQ(f.acquisitionX->dispatcheur.nbReglagesMemorisesO, 3);
}

TEST_F(ReglagesMemorises, PreviousAndNextDuringTheContinuousSweepAreServedByTheLoop) {
  TFicheOscillo_QL7_001& f = Cree();
  f.RAZ();
  f.ModePermanent = true;
  f.setBalayageX(10);
  f.MemoriserReglages();
  const double dt10 = f.QL7->dt0X;
  f.setBalayageX(12);
  f.MemoriserReglages();
  const double dt12 = f.QL7->dt0X;
  ASSERT_NE(dt10, dt12);
  ASSERT_EQ(f.historiqueO.nbReglagesMemorisesO, 2);

  int baseApresPrecedent = -1, baseApresSuivant = -1;
  double dtApresPrecedent = 0, dtApresSuivant = 0;
  bool suivantActif = false, precedentActif = true, enCours = false;
  // The buttons 200 ms of the fake clock apart: whole frames of 0.5 ms/div run in between.
  temps.clock.after(200, [&] {
    enCours = f.aec;
    f.SBReglagePrecedent->Click();  // ReglagePrecedent
  });
  temps.clock.after(400, [&] {
    baseApresPrecedent = f.DM1.idxBalayageDo;
    dtApresPrecedent = f.QL7->dt0X;
    suivantActif = f.SBReglageSuivant->isEnabled();
    precedentActif = f.SBReglagePrecedent->isEnabled();
    f.SBReglageSuivant->Click();  // ReglageSuivant
  });
  int indexApres = -1, entree0 = -1, entree1 = -1, nbApres = -1;
  temps.clock.after(600, [&] {
    baseApresSuivant = f.DM1.idxBalayageDo;
    dtApresSuivant = f.QL7->dt0X;
    indexApres = f.historiqueO.idxReglagesCourantsO;
    nbApres = f.historiqueO.nbReglagesMemorisesO;
    entree0 = f.historiqueO.reglagesO[0].RIdxBalayageDo;
    entree1 = f.historiqueO.reglagesO[1].RIdxBalayageDo;
    Relache(f, f.SBModePermanent);  // the sweep ends
  });
  temps.clock.after(4000, [&] {
    f.acquisitionX->moteur.ModePermanent = false;
    f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
  });
  f.acquisition();

  EXPECT_TRUE(enCours);
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(baseApresPrecedent, 10);
  EXPECT_EQ(dtApresPrecedent, dt10);
  EXPECT_TRUE(suivantActif);
  EXPECT_FALSE(precedentActif);
  EXPECT_EQ(baseApresSuivant, 12);
  EXPECT_EQ(dtApresSuivant, dt12);
  EXPECT_EQ(indexApres, 0);
  // Serving the codes memorised nothing.
  EXPECT_EQ(nbApres, 2);
  EXPECT_EQ(entree0, 12);
  EXPECT_EQ(entree1, 10);
}

}  // namespace

namespace {

TEST_F(ReglagesMemorises, TheShellsStartUpTextOrResetStartsTheHistory) {
  CreeQL7();
  TFenetresOscillo fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  TFicheOscillo_QL7_001& f = *fenetres.Oscilloscope();
  fenetres.RAZOscillo();
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 1);
  f.setBalayageX(3);
  f.MemoriserReglages();
  ASSERT_EQ(f.historiqueO.nbReglagesMemorisesO, 2);
  // The default start-up text: a new history whose one entry is the text's settings.
  fenetres.AppliqueReglageOscillo(TexteOscilloDefaut(unite->typeCentrale));
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, 1);
  EXPECT_FALSE(f.SBReglagePrecedent->isEnabled());
  EXPECT_EQ(f.DM1.modeGeneral, 0);
  EXPECT_EQ(f.DM1.idxBalayageDo, 9);
  EXPECT_TRUE(f.CAOsc[0]);
  EXPECT_TRUE(f.CAOsc[1]);
  EXPECT_FALSE(f.CAOsc[2]);
  EXPECT_TRUE(f.ModePermanent);
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(f.historiqueO.reglagesO[0].RIdxBalayageDo, 9);
  fenetres.LibereOscilloscope();
}

}  // namespace

namespace {

// The Bode diagrams of a setting stepped back to are laid out as their buttons lay them out:
// the gain cursors keep the values they read (they kept their rows on the half-height gain
// diagram and read other gains).
TEST_F(ReglagesMemorises, ABodeSettingSteppedBackToKeepsTheCursorsOnTheirValues) {
  TFicheOscillo_QL7_001& f = Prete();
  f.SBBode->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  ASSERT_EQ(f.DM1.ModesBode, (std::array<bool, 4>{true, false, false, false}));
  f.SBCurseurs->Click();
  ASSERT_TRUE(f.curseursVisibles);
  f.dBMinBodeOGain = -30;
  f.dBMaxBodeOGain = 20;
  f.MAJCurseurs(1);
  f.MemoriserReglages();
  const long double bas = f.dBMinBodeOGain, haut = f.dBMaxBodeOGain;
  ASSERT_NEAR(static_cast<double>(bas), -30, 1.0);
  ASSERT_NEAR(static_cast<double>(haut), 20, 1.0);
  // The phase diagram shown: the gain diagram halves, the cursors keep their values.
  f.SBBodePhase->Click();
  ASSERT_EQ(f.DM1.ModesBode, (std::array<bool, 4>{true, true, false, false}));
  ASSERT_NEAR(static_cast<double>(f.dBMinBodeOGain), static_cast<double>(bas), 1.0);
  // Back to the gain alone through the history: the same values, within a pixel's worth.
  ASSERT_TRUE(f.SBReglagePrecedent->isEnabled());
  f.SBReglagePrecedent->Click();
  EXPECT_EQ(f.DM1.ModesBode, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_NEAR(static_cast<double>(f.dBMinBodeOGain), static_cast<double>(bas), 1.0);
  EXPECT_NEAR(static_cast<double>(f.dBMaxBodeOGain), static_cast<double>(haut), 1.0);
  EXPECT_TRUE(f.SBBodeGain->Down());
  EXPECT_FALSE(f.SBBodePhase->Down());
}

}  // namespace
namespace {

// The cursors of a setting stepped back to are shown or hidden as their button shows or hides
// them: a setting without cursors takes the read-out panels away (they stayed on the screen,
// reading cursors that were no longer there).
TEST_F(ReglagesMemorises, ASettingSteppedBackToShowsOrHidesTheCursorsWithTheirPanels) {
  TFicheOscillo_QL7_001& f = Prete();
  f.show();
  f.SBBals1[9]->Click();
  ASSERT_FALSE(f.curseursVisibles);
  f.SBCurseurs->Click();
  ASSERT_TRUE(f.curseursVisibles);
  ASSERT_TRUE(f.FichePanneauX->isVisible());
  ASSERT_TRUE(f.FichePanneauY->isVisible());
  // Back to the setting without cursors.
  f.SBReglagePrecedent->Click();
  EXPECT_FALSE(f.curseursVisibles);
  EXPECT_FALSE(f.SBCurseurs->Down());
  EXPECT_FALSE(f.FichePanneauX->isVisible());
  EXPECT_FALSE(f.FichePanneauY->isVisible());
  EXPECT_EQ(f.MICCurseurs->text(), TextesUI[145]);
  // Forward again: the cursors and both panels are back.
  f.SBReglageSuivant->Click();
  EXPECT_TRUE(f.curseursVisibles);
  EXPECT_TRUE(f.SBCurseurs->Down());
  EXPECT_TRUE(f.FichePanneauX->isVisible());
  EXPECT_TRUE(f.FichePanneauY->isVisible());
  EXPECT_EQ(f.MICCurseurs->text(), TextesUI[144]);
}

}  // namespace
