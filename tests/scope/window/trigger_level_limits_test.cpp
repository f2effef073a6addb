// The trigger level held within the trigger channel's limits in the scope window over the
// simulated QL7: a new trigger channel or a new sensitivity of the trigger channel brings the
// level within 0.9 of the channel's screen span (and of its input's range), the unit is given
// that level, the level's edit and track bar show it, and a level typed afterwards is held
// within the same limits; a stored setting brings its trigger channel back with its own level.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <string>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_settings_text.h"
#include "scope/window/trigger_settings.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::FenetreOscilloTest;

class NiveauSurLaVoie : public FenetreOscilloTest {
 protected:
  // The sweep, idle, channels 0 and 1 on, the threshold trigger on channel 0.
  TFicheOscillo_QL7_001& Prete() {
    barre.registre.optionSaisieManuelle = true;
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    f.ModePermanent = false;
    f.SBModePermanent->setDown(false);
    if (f.DM1.modeGeneral != mgBalayage) f.SBBalayage->Click();
    for (int c = 0; c < 2; ++c) Clic(f, f.SBVoiesActives[static_cast<std::size_t>(c)], true);
    Clic(f, f.SBSynchroSeuil, true);
    Clic(f, f.SBVoiesSynchro[0], true);
    EXPECT_EQ(f.TypeDecl, kDeclSeuil);
    EXPECT_EQ(f.declenchement.canalSynchro, 0);
    return f;
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  // Channel c's sensitivity button of s volts a division.
  static void Sensibilite(TFicheOscillo_QL7_001& f, int c, float s) {
    const auto& liste = f.QL7->SensibsUt[static_cast<std::size_t>(c)];
    const auto i = std::find_if(liste.begin(), liste.end(), [s](float v) { return std::fabs(v - s) < 1e-6f * s; });
    ASSERT_NE(i, liste.end()) << s;
    Clic(f, f.sbSens[static_cast<std::size_t>(c)][static_cast<std::size_t>(i - liste.begin())], true);
    ASSERT_FLOAT_EQ(f.sensX[static_cast<std::size_t>(c)], s);
  }
  // The level's limit on channel c: 0.9 of its screen span, at most 0.9 of its input's range.
  static float Limite(TFicheOscillo_QL7_001& f, int c) {
    const TCentrale& u = *f.QL7;
    const float calibre = u.VoiesX[static_cast<std::size_t>(u.VoiesRDesCanaux[static_cast<std::size_t>(c)])].calibreR;
    return std::min(f.sensX[static_cast<std::size_t>(c)] * 0.9f * f.EcranO->nbDivVO, 0.9f * calibre);
  }
  // The level as the unit holds it, as its edit and track bar show it.
  static void NiveauMontre(TFicheOscillo_QL7_001& f, float niveau) {
    EXPECT_FLOAT_EQ(f.QL7->USeuilDecl, niveau);
    EXPECT_FLOAT_EQ(f.QL7->vSeuilDecl, niveau);
    EXPECT_EQ(f.EditUSeuilDecl->text(), TexteSeuil(*f.QL7));
    EXPECT_EQ(f.TBUSeuilX->Position(),
              PositionDepuisSeuil(niveau, f.TBUSeuilX->Min(), f.TBUSeuilX->Max(), f.declenchement.uSeuilDeclMax));
  }
  static void TapeNiveau(TFicheOscillo_QL7_001& f, const QString& texte) {
    QLineEdit* e = f.EditUSeuilDecl;
    e->setText(texte);
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent k(t, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(e, &k);
    }
  }
};

TEST_F(NiveauSurLaVoie, ANewTriggerChannelHoldsTheLevelWithinItsLimits) {
  TFicheOscillo_QL7_001& f = Prete();
  Sensibilite(f, 0, 1.0f);
  Sensibilite(f, 1, 0.05f);
  f.changeUSeuil(3.0f, true);
  ASSERT_FLOAT_EQ(f.QL7->USeuilDecl, 3.0f);
  // EA1 at 50 mV a division: 3 V is far beyond its screen.
  const float limite = Limite(f, 1);
  ASSERT_LT(limite, 0.5f);
  Clic(f, f.SBVoiesSynchro[1], true);
  ASSERT_EQ(f.declenchement.canalSynchro, 1);
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, limite);
  NiveauMontre(f, limite);
  EXPECT_EQ(f.TBUSeuilX->Position(), f.TBUSeuilX->Min()) << "the bar at its top";
  // A level typed now is held within EA1's limits too.
  TapeNiveau(f, QStringLiteral("2"));
  NiveauMontre(f, limite);
  TapeNiveau(f, QStringLiteral("-0") + SeparateurDecimal + QStringLiteral("1"));
  NiveauMontre(f, -0.1f);
  // Back on EA0, whose limits hold it, the level stays.
  Clic(f, f.SBVoiesSynchro[0], true);
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, Limite(f, 0));
  NiveauMontre(f, -0.1f);
}

TEST_F(NiveauSurLaVoie, AFinerSensitivityOfTheTriggerChannelHoldsTheLevelWithinItsScreen) {
  TFicheOscillo_QL7_001& f = Prete();
  Sensibilite(f, 0, 1.0f);
  f.changeUSeuil(-3.0f, true);
  ASSERT_FLOAT_EQ(f.QL7->USeuilDecl, -3.0f);
  Sensibilite(f, 0, 0.2f);
  const float limite = Limite(f, 0);
  ASSERT_LT(limite, 3.0f);
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, limite);
  NiveauMontre(f, -limite);
  // Another channel's sensitivity leaves the level and its limits.
  Sensibilite(f, 1, 0.05f);
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, limite);
  NiveauMontre(f, -limite);
  // A coarser one keeps the level and places the bar again on the wider span.
  Sensibilite(f, 0, 1.0f);
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, Limite(f, 0));
  NiveauMontre(f, -limite);
}

// A stored setting brings back its trigger channel with the level stored on it, in the window
// and in the unit's threshold register, whichever way it is applied: the previous-setting button
// or its settings text (a named configuration, the start-up settings). The setting left was on a
// channel whose narrower limits had held the level.
struct TCasReglageRappele {
  const char* nom;
  void (*applique)(TFicheOscillo_QL7_001& f, const TReglagesO& stocke);
};
void PrintTo(const TCasReglageRappele& c, std::ostream* os) { *os << c.nom; }

class ReglageRappele : public NiveauSurLaVoie, public ::testing::WithParamInterface<TCasReglageRappele> {};

TEST_P(ReglageRappele, BringsBackItsTriggerChannelWithItsLevel) {
  testing_support::SimulateurQL7 sim;
  ASSERT_TRUE(sim.Charge()) << sim.erreur;
  TFicheOscillo_QL7_001& f = Prete();
  Sensibilite(f, 0, 1.0f);
  Sensibilite(f, 1, 0.05f);
  TapeNiveau(f, QStringLiteral("2"));
  ASSERT_FLOAT_EQ(f.QL7->USeuilDecl, 2.0f);
  TReglagesO stocke;
  f.memoriseUnReglageO(stocke);
  Clic(f, f.SBVoiesSynchro[1], true);
  ASSERT_EQ(f.declenchement.canalSynchro, 1);
  ASSERT_FLOAT_EQ(f.QL7->USeuilDecl, Limite(f, 1));

  GetParam().applique(f, stocke);
  EXPECT_EQ(f.declenchement.canalSynchro, 0);
  EXPECT_EQ(f.QL7->voieSynchro, 0);
  EXPECT_TRUE(f.SBVoiesSynchro[0]->Down());
  EXPECT_FLOAT_EQ(f.declenchement.uSeuilDeclMax, Limite(f, 0));
  NiveauMontre(f, 2.0f);
  // The unit's threshold register holds the code of 2 V on EA0.
  const int code = sim.LireRegistre(0x1E) | sim.LireRegistre(0x1F) << 8;
  EXPECT_EQ(code, f.QL7->ValUx(0, 2.0f) & 0xFFFF);
  EXPECT_EQ(sim.LireRegistre(0x1D) >> 4, 0) << "the trigger input";
}

INSTANTIATE_TEST_SUITE_P(
    Reglages, ReglageRappele,
    ::testing::Values(TCasReglageRappele{"PreviousSettingButton",
                                         [](TFicheOscillo_QL7_001& f, const TReglagesO&) {
                                           f.SBReglagePrecedent->Click();
                                         }},
                      TCasReglageRappele{"SettingsText",
                                         [](TFicheOscillo_QL7_001& f, const TReglagesO& stocke) {
                                           QString texte;
                                           ASSERT_EQ(TRVersS(stocke, f.UniteTexteReglages(), texte), 0);
                                           f.reglageOscillo(texte);
                                         }}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
