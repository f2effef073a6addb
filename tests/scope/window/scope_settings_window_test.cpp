// The settings handlers in the real window over the simulated QL7: time base, trigger,
// channels, positions and the per-channel controls idle and during an acquisition.
#include <gtest/gtest.h>

#include <string>

#include "devices/unit/acquisition_unit.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

// Most tests here run no acquisition loop: they set fields such as aec by hand so that a handler
// takes its acquisition branch, then read what it left for the loop, namely the exit code in
// typeSortieMP, the flag sortieBoucleX and the pending values.
class ReglagesFenetre : public FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prete() {
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    return f;
  }
  // A frame of the fast sweep being recorded.
  static void EnregistrementRapide(TFicheOscillo_QL7_001& f) {
    // The exit code and the loop flag are cleared along with the rest, so a code or an exit seen
    // after the next click comes from that click. The deferred-change flags are not touched here;
    // a test that reuses this helper must clear them itself.
    f.aec = true;
    f.baseTemps.modeBalayage = 1;
    f.QL7->attenteDeclenchement = false;
    f.typeSortieMP = TCodeSortie::Aucun;
    f.sortieBoucleX = false;
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool bas) {
    // The button state is set before the dispatch because ChangementsVoie receives only the
    // identified control, not the state wanted.
    b->setDown(bas);
    // A fatal assertion in a helper returns from the helper only, so the calling test goes on
    // after a refused click.
    ASSERT_TRUE(f.ChangementsVoie(f.IdentifieControle(b)));
  }
};

TEST_F(ReglagesFenetre, TheResetLeavesTwoChannelsAndAConsistentTimeBase) {
  TFicheOscillo_QL7_001& f = Prete();
  EXPECT_EQ(f.nbCnxActifsBalXY, 2);
  // Active channels are packed at the front, and the free slots hold -1.
  EXPECT_EQ(f.CnxActifsBalXY, (std::array<int, 4>{0, 1, -1, -1}));
  ASSERT_EQ(f.DM1.VM.size(), 2u);
  EXPECT_EQ(f.DM1.VM[0].tvA[0].size(), static_cast<std::size_t>(f.DM1.nbPtsDo[0] + 1));
  EXPECT_EQ(f.DM1.VM[1].tvA[1].size(), f.DM1.VM[1].tvA[0].size());
  EXPECT_TRUE(f.baseTemps.TrameAcquerable());
  EXPECT_GE(f.QL7->NbPtsFifo, 5);
  EXPECT_LE(f.QL7->NbPtsFifo, 256);
}

TEST_F(ReglagesFenetre, TheTimeBaseReachesTheUnit) {
  TFicheOscillo_QL7_001& f = Prete();
  // A higher index is a faster sweep: 4 is the slow mode 0, and 12 the fast mode 1.
  f.setBalayageX(4);  // 0.05 s/div: slow
  EXPECT_EQ(f.baseTemps.modeBalayage, 0);
  const double dtLent = f.QL7->dt0X;
  f.setBalayageX(12);  // 0.1 ms/div: fast
  EXPECT_EQ(f.baseTemps.modeBalayage, 1);
  EXPECT_LT(f.QL7->dt0X, dtLent);
  EXPECT_EQ(f.QL7->modeRecuperation, 1);
  EXPECT_EQ(f.DM1.VM[0].tvA[0].size(), static_cast<std::size_t>(f.DM1.nbPtsDo[0] + 1));
}

TEST_F(ReglagesFenetre, NoChannelLeftGivesNoFrameAndEndsTheAcquisition) {
  TFicheOscillo_QL7_001& f = Prete();
  f.aec = true;
  f.activationCanalX(0, false);
  // One channel is still on, so switching the first off asks for no exit; only the loss of the
  // last one ends the acquisition.
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Aucun);
  f.activationCanalX(1, false);
  EXPECT_EQ(f.nbCnxActifsBalXY, 0);
  EXPECT_TRUE(f.DM1.VM.empty());
  EXPECT_TRUE(f.sortieBoucleX);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::ArretPermanent);
  // A new time base must not make a frame possible again while no channel is active.
  f.setBalayageX(12);
  EXPECT_FALSE(f.baseTemps.TrameAcquerable());
}

TEST_F(ReglagesFenetre, ThresholdTrackBarAndAutomaticTrigger) {
  TFicheOscillo_QL7_001& f = Prete();
  f.TBUSeuilX->setMin(-100);
  f.TBUSeuilX->setMax(100);
  f.declenchement.uSeuilDeclMax = 5.0f;
  // The bar runs opposite to the voltage: with a range of -100 to 100 and a maximum of 5 V, -50
  // gives 50 / 100 * 5 = 2.5 V.
  f.changeUSeuil(-50, true, true);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 2.5f);
  EXPECT_FLOAT_EQ(f.QL7->vSeuilDecl, 2.5f);
  EXPECT_EQ(f.TBUSeuilX->Position(), -50);
  EXPECT_TRUE(f.EditUSeuilDecl->text().startsWith(QStringLiteral("  2")));
  EXPECT_FALSE(f.bloqueChangeEdit);
  // Type 3 forces the threshold to 0 and locks its bar, but keeps the slope and the pretrigger
  // adjustable. Type 0 below disables those two as well.
  f.changeTypeDecl(3);
  EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, 0.0f);
  EXPECT_EQ(f.TBUSeuilX->Position(), 0);
  EXPECT_FALSE(f.TBUSeuilX->isEnabled());
  EXPECT_TRUE(f.SBMontant->isEnabled());
  EXPECT_TRUE(f.TBPretrig->isEnabled());
  f.changeTypeDecl(0);
  EXPECT_FALSE(f.SBMontant->isEnabled());
  EXPECT_FALSE(f.TBPretrig->isEnabled());
}

TEST_F(ReglagesFenetre, PretriggerIsClampedAndShown) {
  TFicheOscillo_QL7_001& f = Prete();
  f.changePretrig(150.0f);
  EXPECT_FLOAT_EQ(f.tauxPretrigApp, 100.0f);
  // The bar may have a maximum below 100, so its position is limited by its own range while the
  // stored rate is not.
  EXPECT_EQ(f.TBPretrig->Position(), std::min(100, f.TBPretrig->Max()));
  EXPECT_EQ(f.EditPreTrig->text(), QStringLiteral("  100 %"));
  f.changePretrig(-5.0f);
  EXPECT_EQ(f.EditPreTrig->text(), QStringLiteral("  0 %"));
}

TEST_F(ReglagesFenetre, SensitivityIsDeferredInTheFastSweepAndLeavesOtherwise) {
  TFicheOscillo_QL7_001& f = Prete();
  const float avant = f.sensX[0];
  EnregistrementRapide(f);
  Clic(f, f.sbSens[0][0], true);
  EXPECT_TRUE(f.ChangeSensibiliteEFDT);
  EXPECT_FALSE(f.sortieBoucleX);
  EXPECT_EQ(f.ValeursEnAttente().MPSensibilite, 0);
  EXPECT_FLOAT_EQ(f.sensX[0], avant);
  // Waiting for the trigger: the exit code Sensibilite at once.
  EnregistrementRapide(f);
  // Cleared by hand, since the first click set it and the helper leaves it; otherwise the check
  // below would see the old request.
  f.ChangeSensibiliteEFDT = false;
  // This must follow the helper, which sets the wait to false.
  f.QL7->attenteDeclenchement = true;
  Clic(f, f.sbSens[0][0], true);
  EXPECT_FALSE(f.ChangeSensibiliteEFDT);
  EXPECT_TRUE(f.sortieBoucleX);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Sensibilite);
  // Idle: applied at once, on the record too.
  f.aec = false;
  Clic(f, f.sbSens[0][0], true);
  EXPECT_FLOAT_EQ(f.sensX[0], f.QL7->SensibsUt[0][0]);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].sensVM, f.QL7->SensibsUt[0][0]);
}

TEST_F(ReglagesFenetre, APositionButtonThatCannotMoveUsesItsOwnPosition) {
  TFicheOscillo_QL7_001& f = Prete();
  TTrackBarWidget& tb = *f.TBPosition[1];
  // At its minimum the bar cannot go further up the screen, so the click below changes no
  // position.
  tb.setPosition(tb.Min());
  f.changePositionVert(1, tb.Min());
  // Another channel's position change left its value pending.
  f.ValeursEnAttente().MPPositionVert = 40;
  f.aec = true;
  f.baseTemps.modeBalayage = 0;  // slow sweep: applied at once
  Clic(f, f.bbPos1DH[1], false);
  EXPECT_EQ(f.ValeursEnAttente().MPPositionVert, tb.Min());
  EXPECT_FLOAT_EQ(f.posVertX[1], -static_cast<float>(tb.Min()) / 20.0f);
  EXPECT_FALSE(f.sortieBoucleX);
}

TEST_F(ReglagesFenetre, PositionStepsAndTheVernier) {
  TFicheOscillo_QL7_001& f = Prete();
  f.TBPosition[0]->setPosition(0);
  f.changePositionVert(0, 0);
  Clic(f, f.bbPos1DH[0], false);
  // Twenty bar units make one division, and the sign is reversed: -20 is one division up.
  EXPECT_EQ(f.TBPosition[0]->Position(), -20);
  EXPECT_FLOAT_EQ(f.posVertX[0], 1.0f);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].posVertVM, 1.0f);
  // Four units back down, a fifth of a division: -20 becomes -16, hence the 0.8 checked at the
  // end.
  Clic(f, f.bbPos02DB[0], false);
  EXPECT_EQ(f.TBPosition[0]->Position(), -16);
  // Vernier at 150: factor 2 on the record; off again: factor 1, position kept.
  f.decalSens_[0] = 2.0f;
  // The factor is (350 - 150) / 100 = 2.
  f.changeDecalBal(0, 150);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].decalVM, 2.0f);
  Clic(f, f.SBDecal[0], false);
  EXPECT_FLOAT_EQ(f.coDecalSens[0], 1.0f);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].decalVM, 1.0f);
  EXPECT_FLOAT_EQ(f.posVertX[0], 0.8f);
}

TEST_F(ReglagesFenetre, InversionFlipsTheCurrentFrame) {
  TFicheOscillo_QL7_001& f = Prete();
  const int t = f.DM1.trame;
  f.DM1.VM[0].tvA[static_cast<std::size_t>(t)][0] = 1.5f;
  f.DM1.VM[0].tvA[static_cast<std::size_t>(t)][1] = -0.5f;
  // Declares just the two samples written above as the recorded part of the frame.
  f.DM1.nbPtsTrame1[static_cast<std::size_t>(t)] = 2;
  f.dernCC[0] = 0.25f;
  Clic(f, f.SBInversion[0], true);
  EXPECT_EQ(f.inversion[0], -1);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].tvA[static_cast<std::size_t>(t)][0], -1.5f);
  EXPECT_FLOAT_EQ(f.DM1.VM[0].tvA[static_cast<std::size_t>(t)][1], 0.5f);
  // This per-channel value follows the sign of the samples, so it is negated with them.
  EXPECT_FLOAT_EQ(f.dernCC[0], -0.25f);
  // In the fast sweep while recording it waits for the end of the frame.
  EnregistrementRapide(f);
  Clic(f, f.SBInversion[0], false);
  EXPECT_TRUE(f.changeInversionEFDT);
  // The old sign stays in force until the deferred change is applied, so one frame never mixes
  // both signs.
  EXPECT_EQ(f.inversion[0], -1);
}

TEST_F(ReglagesFenetre, FiltersTakeTheirTimeConstantsOnceAndLeaveTheLoop) {
  TFicheOscillo_QL7_001& f = Prete();
  // A non-zero value is planted so that the zero below proves the filter change resets it. Channel
  // 2 is off after the reset, yet its filter settings are still taken.
  f.dernCC[2] = 0.7f;
  Clic(f, f.SBFiltre[2][1], true);
  EXPECT_EQ(f.filtre[2], 1);
  EXPECT_FLOAT_EQ(f.rc1[2], 0.03183099f);
  EXPECT_FLOAT_EQ(f.dernCC[2], 0.0f);
  f.aec = true;
  f.sortieBoucleX = false;
  // Choosing the filter already in use must not interrupt the acquisition; a different one does,
  // with its index left pending.
  Clic(f, f.SBFiltre[2][1], true);
  EXPECT_FALSE(f.sortieBoucleX);
  Clic(f, f.SBFiltre[2][2], true);
  EXPECT_TRUE(f.sortieBoucleX);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Filtre);
  EXPECT_EQ(f.ValeursEnAttente().MPFiltre, 2);
}

TEST_F(ReglagesFenetre, ChannelButtonsDuringAnAcquisitionLeaveWithTheirCode) {
  TFicheOscillo_QL7_001& f = Prete();
  EnregistrementRapide(f);
  Clic(f, f.SBVoiesActives[2], true);
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::ActivationVoie);
  EXPECT_TRUE(f.ValeursEnAttente().MPCanalActivf);
  EXPECT_EQ(f.ValeursEnAttente().MPVoie, 2);
  EXPECT_FALSE(f.CAOsc[2]);  // the loop applies it
  // Idle, continuous mode off (down, it would start the sweep): the channel is on, with its
  // record and headers.
  f.aec = false;
  f.SBModePermanent->setDown(false);
  Clic(f, f.SBVoiesActives[2], true);
  EXPECT_TRUE(f.CAOsc[2]);
  EXPECT_EQ(f.DM1.VM.size(), 3u);
  // Maps a channel to its slot in the records; here channel 2 lands in slot 2 because channels 0
  // and 1 are on.
  EXPECT_EQ(f.CnxDansVM[2], 2);
  EXPECT_FALSE(f.entetesVoies.titres[2].isEmpty());
}

// ---- The vernier on every number of vertical divisions ------------------------------------------

struct CasDivisions {
  const char* nom;
  // The index given to setNbDivEcran; nbDivVO is the number of vertical divisions it must produce.
  int idxNbDivEcran;
  int nbDivVO;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the struct;
// without it a failure would print the raw bytes of the parameter.
void PrintTo(const CasDivisions& c, std::ostream* os) { *os << c.nom; }

class PositionSurLesDivisions : public ReglagesFenetre, public ::testing::WithParamInterface<CasDivisions> {};

// A trace two divisions up stays there, and its position bar with it, while its vernier is
// switched on, moved again and again, and switched off.
TEST_P(PositionSurLesDivisions, TheVernierKeepsTheTraceWhereItIs) {
  const CasDivisions cas = GetParam();
  TFicheOscillo_QL7_001& f = Prete();
  f.setNbDivEcran(cas.idxNbDivEcran, 0, 0);
  ASSERT_EQ(f.EcranO->nbDivVO, cas.nbDivVO);
  TTrackBarWidget& position = *f.TBPosition[0];
  // Only the bar is moved: posVertX must follow through the bar's own change handling, giving 40 /
  // 20 = 2 divisions.
  position.setPosition(-40);
  ASSERT_FLOAT_EQ(f.posVertX[0], 2.0f);
  const auto enPlace = [&f, &position](const char* quand) {
    SCOPED_TRACE(quand);
    EXPECT_FLOAT_EQ(f.posVertX[0], 2.0f);
    // The record is reached through CnxDansVM because a slot number need not equal the channel
    // number.
    EXPECT_FLOAT_EQ(f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[0])].posVertVM, 2.0f);
    EXPECT_EQ(position.Position(), -40);
  };
  Clic(f, f.SBDecal[0], true);
  enPlace("vernier on");
  // The factors run 1.5, 2, 2.3, 2, 1 and 2.5, so they rise and fall, and pass through 1 with the
  // vernier still on. Ending on 2.5 makes the switch-off a real change of factor.
  for (int p : {200, 150, 120, 150, 250, 100}) {
    f.TBdecal[0]->setPosition(p);
    // Checked before the position, so that a trace that stays put is not merely a vernier that did
    // nothing.
    ASSERT_FLOAT_EQ(f.coDecalSens[0], (350.0f - static_cast<float>(p)) / 100.0f);
    enPlace("vernier moved");
  }
  Clic(f, f.SBDecal[0], false);
  enPlace("vernier off");
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Divisions, PositionSurLesDivisions,
                         ::testing::Values(CasDivisions{"Eight", 0, 8}, CasDivisions{"Ten", 1, 10},
                                           CasDivisions{"Sixteen", 2, 16}, CasDivisions{"Twenty", 3, 20}),
                         [](const ::testing::TestParamInfo<CasDivisions>& i) { return std::string(i.param.nom); });

}  // namespace
