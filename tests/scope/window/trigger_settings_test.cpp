// The trigger: threshold mapping and law, type, edge, channel, pretrigger and the state of the
// trigger controls.
#include "scope/window/trigger_settings.h"

#include <gtest/gtest.h>

#include "scope/acquisition/measurement_record.h"
#include "scope/window/pretrigger_settings.h"
#include "tests/scope/window/recording_unit.h"
#include "tests/support/case_printers.h"

namespace {

using scope_window_testing::UniteEnregistreuse;

// The bar runs from top to bottom, so the smallest position is the highest level. The level is the
// limit times the distance above the middle over half the span: position -50 on -100..100 gives
// 50/100 of 5 V, or 2.5 V.
TEST(DeclenchementSeuil, TrackBarPositionsMapOntoTheThresholdSpan) {
  // -100..100 spans ±5 V, upside down.
  EXPECT_FLOAT_EQ(SeuilDepuisPosition(-50, -100, 100, 5.0f), 2.5f);
  EXPECT_FLOAT_EQ(SeuilDepuisPosition(100, -100, 100, 5.0f), -5.0f);
  EXPECT_EQ(PositionDepuisSeuil(-2.5f, -100, 100, 5.0f), 50);
  EXPECT_EQ(PositionDepuisSeuil(2.5f, -100, 100, 5.0f), -50);
  // Position -37 becomes 1.85 V, which a float cannot hold exactly. The way back has to land on
  // the same position, or the bar would creep by a step each time its level is written back to it.
  EXPECT_EQ(PositionDepuisSeuil(SeuilDepuisPosition(-37, -100, 100, 5.0f), -100, 100, 5.0f), -37);
  // A degenerate span gives the middle rather than a division by zero.
  EXPECT_EQ(PositionDepuisSeuil(1.0f, -100, 100, 0.0f), 0);
  // With minimum and maximum equal the bar has no travel, so the level is 0 V whatever the
  // position.
  EXPECT_FLOAT_EQ(SeuilDepuisPosition(10, 0, 0, 5.0f), 0.0f);
}

// One call sets two levels: USeuilDecl stays in volts at the input, while vSeuilDecl is the
// sensor's value, slope times volts plus offset. Here 2 V gives 20 × 2 - 10 = 30 °C, and the text
// is built from that second value.
TEST(DeclenchementSeuil, TheShownLevelFollowsTheSensorLaw) {
  UniteEnregistreuse u;
  u.voieSynchro = 1;
  u.VoiesX[1].cap.a = {20.0, 20.0};  // 20 °C per volt, offset -10 °C
  u.VoiesX[1].cap.b = {-10.0, -10.0};
  u.unitevSeuil = QStringLiteral("°C");
  AppliqueSeuil(u, 2.0f);
  EXPECT_FLOAT_EQ(u.USeuilDecl, 2.0f);
  EXPECT_FLOAT_EQ(u.vSeuilDecl, 30.0f);
  EXPECT_TRUE(TexteSeuil(u).startsWith(QStringLiteral("  30")));
  EXPECT_TRUE(TexteSeuil(u).endsWith(QStringLiteral("°C")));
  // A plain voltage input shows the volts.
  u.voieSynchro = 0;
  AppliqueSeuil(u, -1.5f);
  EXPECT_FLOAT_EQ(u.vSeuilDecl, -1.5f);
  // No input behind the trigger channel: taken as a plain voltage.
  u.voieSynchro = -1;
  // Channel -1 must not be used as an index into VoiesX; the volts pass through unchanged.
  AppliqueSeuil(u, 0.75f);
  EXPECT_FLOAT_EQ(u.vSeuilDecl, 0.75f);
}

TEST(DeclenchementType, AutomaticRunsUntriggeredWithTheThresholdAtZero) {
  UniteEnregistreuse u;
  TReglagesDeclenchement r;
  // A level of 3 V is set first so that the zero expected below can only come from the change to
  // automatic.
  AppliqueSeuil(u, 3.0f);
  AppliqueTypeDecl(r, u, kDeclAutomatique);
  EXPECT_EQ(r.TypeDecl, kDeclAutomatique);
  EXPECT_TRUE(r.trame0SynchroAuto);
  ASSERT_EQ(u.modesEnvoyes.size(), 1u);
  EXPECT_EQ(u.modesEnvoyes[0], std::make_pair(0, false));
  EXPECT_FLOAT_EQ(u.USeuilDecl, 0.0f);
  EXPECT_EQ(PositionDepuisSeuil(u.USeuilDecl, -100, 100, 5.0f), 0);
  AppliqueTypeDecl(r, u, kDeclSeuil);
  EXPECT_FALSE(r.trame0SynchroAuto);
  // The unit double records each mode sent to it, so the last entry is the one from the return to
  // the threshold type.
  EXPECT_EQ(u.modesEnvoyes.back(), std::make_pair(1, true));
}

TEST(DeclenchementFront, TheEdgeGoesToTheUnitOnlyInItsThresholdOrExternalMode) {
  UniteEnregistreuse u;
  TReglagesDeclenchement r;
  // In these two modes the edge is kept in the settings but nothing is sent to the unit.
  for (int mode : {0, 3}) {
    u.modeDecl = mode;
    AppliqueSensDecl(r, u, 1);
  }
  EXPECT_TRUE(u.frontsSeuil.empty());
  EXPECT_TRUE(u.frontsEchelon.empty());
  EXPECT_EQ(r.sensDecl, 1);
  // Each mode gets a different edge, so the two lists show which path was taken: edge 0 in mode 1
  // reaches only the threshold list, edge 1 in mode 2 only the external one.
  u.modeDecl = 1;
  AppliqueSensDecl(r, u, 0);
  u.modeDecl = 2;
  AppliqueSensDecl(r, u, 1);
  EXPECT_EQ(u.frontsSeuil, std::vector<int>{0});
  EXPECT_EQ(u.frontsEchelon, std::vector<int>{1});
}

TEST(DeclenchementCanal, TheRetainedChannelHasAButtonOnlyWhenItIsADisplayChannel) {
  UniteEnregistreuse u;
  TReglagesDeclenchement r;
  // The return value is the button to press, or -1 for none, while canalSynchro holds the channel
  // the unit actually retained. The two differ when the unit retains something other than the
  // request.
  EXPECT_EQ(AppliqueCanalSynchro(r, u, 2), 2);
  EXPECT_EQ(r.canalSynchro, 2);
  // The unit retains a sensor connector (input 5): no button for it.
  u.voieRetenue = 5;
  EXPECT_EQ(AppliqueCanalSynchro(r, u, 1), -1);
  EXPECT_EQ(r.canalSynchro, 5);
  // The unit retains none.
  u.voieRetenue = -1;
  EXPECT_EQ(AppliqueCanalSynchro(r, u, 1), -1);
  // A request for no channel does not reach the unit's channel map.
  const std::size_t demandes = u.voiesSynchroDemandees.size();
  EXPECT_EQ(AppliqueCanalSynchro(r, u, -1), -1);
  EXPECT_EQ(u.voiesSynchroDemandees.size(), demandes);
  EXPECT_FALSE(CanalSynchroValide(-1, 4));
  // Channel 4 is refused even on a unit of eight, since only channels 0 to 3 have buttons; below,
  // channel 2 is refused on a unit of two because it is past the count.
  EXPECT_FALSE(CanalSynchroValide(4, 8));
  EXPECT_FALSE(CanalSynchroValide(2, 2));
  EXPECT_TRUE(CanalSynchroValide(3, 4));
}

// ---- Pretrigger ----------------------------------------------------------------------------------

struct CasPretrig {
  float demande;
  float applique;
};
void PrintTo(const CasPretrig& c, std::ostream* os) {
  testing_support::PrintFields(os, "demande", c.demande, "applique", c.applique);
}
class DeclenchementPretrig : public ::testing::TestWithParam<CasPretrig> {};

TEST_P(DeclenchementPretrig, IsClampedToZeroToOneHundred) {
  UniteEnregistreuse u;
  u.dt0X = 1e-3;
  u.dureeTotale0X = 0.999;
  u.nbPtsAffX = 1000;
  TDonnees DM1;
  DM1.nbPtsDo = {1000, 1000};
  TPretrigger p;
  AppliquePretrig(p, u, DM1, GetParam().demande, true);
  EXPECT_FLOAT_EQ(p.tauxPretrigApp, GetParam().applique);
  ASSERT_EQ(u.pretrigs.size(), 1u);
  EXPECT_TRUE(u.pretrigs[0].second);
  // The unit is sent the rate worked out again from whole points, not the one asked for. A request
  // of 40 gives Trunc(0.4 × 1000 × 0.99999) = 399 points, and 399 of 999 intervals is about 39.94
  // %.
  EXPECT_FLOAT_EQ(u.pretrigs[0].first, u.tauxPretrig);
}
// NAN needs its own case: every ordering comparison with it is false, so a plain clamp would let
// it through.
INSTANTIATE_TEST_SUITE_P(Cas, DeclenchementPretrig,
                         ::testing::Values(CasPretrig{150, 100}, CasPretrig{-5, 0},
                                           CasPretrig{40, 40}, CasPretrig{NAN, 0}));

TEST(DeclenchementPretrigPoints, TheFastSweepAddsItsHiddenPoints) {
  UniteEnregistreuse u;
  u.dt0X = 1e-4;
  u.nbPtsAffX = 1400;
  u.dureeTotale0X = 1399 * 1e-4;
  TDonnees DM1;
  DM1.nbPtsDo = {1000, 1000};
  TPretrigger p;
  p.epsPC = 0;
  MAJValeursPretrig(p, u, DM1, 1, 50.0f);
  EXPECT_EQ(p.nbPtsPA, 499);  // Trunc(0.5 × 1000 × 0.99999)
  EXPECT_EQ(p.nbPtsPC, 0);
  EXPECT_EQ(u.nbPtsPretrig, 499);
  // With epsPC at 1 the 1400 - 1000 = 400 points outside the displayed record are counted too,
  // giving 499 + 400 = 899.
  p.epsPC = 1;
  MAJValeursPretrig(p, u, DM1, 1, 50.0f);
  EXPECT_EQ(p.nbPtsPC, 400);
  EXPECT_EQ(u.nbPtsPretrig, 899);
  EXPECT_FLOAT_EQ(u.tPretrig, static_cast<float>(899 * 1e-4));
  // The rate is taken over the whole frame, so the 50 % asked for becomes 899/1399, about 64.3 %.
  EXPECT_NEAR(u.tauxPretrig, 899e-4 / (1399e-4) * 100, 1e-3);
  // The spectrum counts its own record's points; the Bode mode has no pretrigger.
  DM1.modeGeneral = 2;
  DM1.nbPtsDoS = 2000;
  MAJTPretrigApp(p, u, DM1, 1, 10.0f);
  // Trunc(0.1 × 2000 × 0.99999) = 199, from nbPtsDoS rather than the 1000 points of nbPtsDo.
  EXPECT_EQ(p.nbPtsPA, 199);
  DM1.modeGeneral = 3;
  MAJTPretrigApp(p, u, DM1, 1, 30.0f);
  // The points stay at the spectrum's 199, where 30 % of a record would have changed them; only
  // the requested rate is retained.
  EXPECT_EQ(p.nbPtsPA, 199);
  EXPECT_FLOAT_EQ(p.tauxPretrigApp, 30.0f);
}

// ---- Trigger controls ----------------------------------------------------------------------------

TEST(DeclenchementComposants, EachTypeEnablesItsControls) {
  const std::array<bool, 4> tous{true, true, true, true};
  struct Ligne {
    int type;
    bool fronts, boutonsSeuil, pretrig;
    TBoutonSynchro bouton;
  };
  // Automatic leaves the channel button as it is, whereas external releases it, so Inchange and
  // Relache are not interchangeable.
  for (const Ligne& l : {Ligne{0, false, false, false, TBoutonSynchro::Inchange},
                         Ligne{1, true, true, true, TBoutonSynchro::Presse},
                         Ligne{2, false, false, true, TBoutonSynchro::Relache},
                         Ligne{3, true, false, true, TBoutonSynchro::Presse}}) {
    SCOPED_TRACE(l.type);
    const auto e = EtatComposantsDeclenchement(l.type, 1, 0, tous, tous, 4, false);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->fronts, l.fronts);
    EXPECT_EQ(e->boutonsSeuil, l.boutonsSeuil);
    EXPECT_EQ(e->editSeuil, l.boutonsSeuil);
    EXPECT_EQ(e->tbSeuil, l.boutonsSeuil);
    EXPECT_EQ(e->ecrireTexteSeuil, l.type == 1);
    EXPECT_EQ(e->pretrig, l.pretrig);
    EXPECT_EQ(e->boutonCanal, l.bouton);
    // All channels are active here, so the type alone decides these buttons.
    for (const auto& v : e->voies) EXPECT_EQ(v, std::optional<bool>(l.type == 1 || l.type == 3));
  }
  // An unknown type gives no state at all, so a caller must test the result before reading it.
  EXPECT_FALSE(EtatComposantsDeclenchement(7, 1, 0, tous, tous, 4, false).has_value());
}

TEST(DeclenchementComposants, ExternalWithAnEdgeChoiceKeepsTheEdgeButtons) {
  const std::array<bool, 4> tous{true, true, true, true};
  EXPECT_TRUE(EtatComposantsDeclenchement(2, 0, 0, tous, tous, 4, true)->fronts);
}

TEST(DeclenchementComposants, ChannelButtonsFollowTheModesActiveChannels) {
  const std::array<bool, 4> osc{true, true, false, false};
  const std::array<bool, 4> spec{true, false, false, false};
  // Channel 1 is active only in the sweep's array, so its button tells which of the two arrays the
  // mode selected.
  const auto spectre = EtatComposantsDeclenchement(1, 0, 2, osc, spec, 4, false);
  EXPECT_EQ(spectre->voies[0], std::optional<bool>(true));
  EXPECT_EQ(spectre->voies[1], std::optional<bool>(false));
  const auto balayage = EtatComposantsDeclenchement(1, 0, 0, osc, spec, 4, false);
  EXPECT_EQ(balayage->voies[1], std::optional<bool>(true));
  // Bode: the buttons keep their state.
  const auto bode = EtatComposantsDeclenchement(1, 0, 3, osc, spec, 4, false);
  for (const auto& v : bode->voies) EXPECT_FALSE(v.has_value());
  // A two-channel unit has two buttons.
  const auto deux = EtatComposantsDeclenchement(3, 0, 0, osc, spec, 2, false);
  // The array keeps four entries whatever the unit; those past its channel count stay empty,
  // meaning no button to set.
  EXPECT_FALSE(deux->voies[2].has_value());
}

TEST(DeclenchementComposants, NoTriggerChannelPressesNoButton) {
  const std::array<bool, 4> tous{true, true, true, true};
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(EtatComposantsDeclenchement(type, -1, 0, tous, tous, 4, false)->boutonCanal,
              TBoutonSynchro::Inchange);
    // A sensor input retained as the trigger channel has no button either.
    EXPECT_EQ(EtatComposantsDeclenchement(type, 5, 0, tous, tous, 8, false)->boutonCanal,
              TBoutonSynchro::Inchange);
  }
}

}  // namespace
