// A stored setting recalled in the real program on the simulated QL7, read off the screen: the
// previous-setting button brings back the trigger channel with the level stored on it, although
// the channel left had held the level within its narrower limits, and the unit triggers there.
// Screenshots of each step go into the build tree's test output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <cmath>
#include <optional>

#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/front_panel_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

// A namespace of its own: the folder's test files are compiled together.
namespace rappel_reglages {

using testing_support::ChoisitSensibilite;
using testing_support::MetFace;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kReactionMs = 30000;  // a state the program shows after an action
// EA0's trace colour on the classic screen (entry 0 of the channel colour table).
constexpr QRgb kCouleurEA0 = 0xFFFFFFAA;

double Valeur(TSessionProgramme& s, const QString& edit) {
  return testing_support::NombreDeLEdit(testing_support::TexteDeWidget(s.Inventaire(), edit));
}

// Whether the level's box comes to read this level (volts) within the reaction time.
bool NiveauLu(TSessionProgramme& s, double niveau) {
  return testing_support::AttendsEnTempsReel(
      [&] { return std::abs(Valeur(s, QStringLiteral("EditUSeuilDecl")) - niveau) < 0.005; }, kReactionMs);
}

// The level typed in its box, Enter.
bool TapeNiveau(TSessionProgramme& s, const QString& texte) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* edit = i.Visible(QStringLiteral("EditUSeuilDecl"));
  if (edit == nullptr ||
      !s.CliqueEtAttendsClavier(edit->rect.center(), QStringLiteral("EditUSeuilDecl"), kReactionMs))
    return false;
  s.X().Touche(QStringLiteral("ctrl+a"));
  s.X().Tape(texte, 60);
  s.X().Touche(QStringLiteral("Return"));
  return true;
}

// EA0's value (volts, at a division's sensitivity and position 0) where the frame drawn on the
// screen triggered: the pretrigger's share of the grid's width from its left; nothing when no
// whole frame of EA0 is drawn.
std::optional<double> ValeurAuDeclenchement(const QImage& ecran, double pretrig, double sensibilite) {
  const testing_support::TGrilleEcran grille = testing_support::LitGrille(ecran);
  if (!grille.valide) return std::nullopt;
  const testing_support::TMesureTrace trace = testing_support::MesureTrace(ecran, grille, kCouleurEA0);
  if (!trace.complete()) return std::nullopt;
  const int x0 = grille.colonnes.front(), x1 = grille.colonnes.back();
  const int x = x0 + static_cast<int>(std::lround((x1 - x0) * pretrig / 100.0));
  // The trace's rows in the trigger's column and the next one (a rising edge spans a few rows;
  // the level marks at the grid's edges are not in these columns).
  double somme = 0;
  int n = 0;
  for (int colonne = x; colonne <= x + 1; ++colonne)
    for (int y = grille.lignes.front(); y <= grille.lignes.back(); ++y)
      if ((ecran.pixel(colonne, y) | 0xFF000000u) == kCouleurEA0) somme += y, ++n;
  if (n == 0) return std::nullopt;
  return (grille.ligneMilieu - somme / n) / grille.pxParDivV * sensibilite;
}

// Sweep stopped, EA0 (output 1's 2 V, 500 Hz sine) at 1 V a division triggering at 2 V, EA1 at
// 50 mV a division. EA1 made the trigger channel holds the level within 0.9 of its screen,
// 450 mV; the previous setting gives back EA0 with 2 V, on the screen and in the unit: a single
// shot then triggers on EA0 at 2 V, at the top of its sine, or keeps waiting for it there (it
// would trigger at once at 450 mV).
TEST(SettingsRecallSession, PreviousSettingGivesBackTheTriggerChannelWithItsLevel) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the frames, not the pace of real time
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, testing_support::kDemarrageSessionMs));
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kReactionMs);

  ASSERT_TRUE(ChoisitSensibilite(s, 0, QStringLiteral("1 V")));
  ASSERT_TRUE(ChoisitSensibilite(s, 1, QStringLiteral("50 mV")));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBSynchroSeuil"), TFace::Bas));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBVoiesSynchro[0]"), TFace::Bas));
  ASSERT_TRUE(TapeNiveau(s, QStringLiteral("2"))) << "the level's box did not take the keyboard";
  ASSERT_TRUE(NiveauLu(s, 2.0)) << "the level reads " << Valeur(s, QStringLiteral("EditUSeuilDecl")) << " V";
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, kReactionMs);
  ASSERT_TRUE(NiveauLu(s, 0.45)) << "the level reads " << Valeur(s, QStringLiteral("EditUSeuilDecl"))
                                 << " V on EA1 at 50 mV a division";
  s.Capture(QStringLiteral("settings_recall_on_ea1.png"));

  s.Clique(QStringLiteral("SBReglagePrecedent"));
  EXPECT_TRUE(s.AttendsFace(QStringLiteral("SBVoiesSynchro[0]"), TFace::Bas, kReactionMs)) << "EA0 not given back";
  EXPECT_TRUE(NiveauLu(s, 2.0)) << "the level reads " << Valeur(s, QStringLiteral("EditUSeuilDecl"))
                                << " V after the previous setting";
  s.Capture(QStringLiteral("settings_recall_previous.png"));

  // The unit's level: a single shot.
  const double pretrig = Valeur(s, QStringLiteral("EditPreTrig"));
  ASSERT_FALSE(std::isnan(pretrig));
  s.Clique(QStringLiteral("SBMonocoup"));
  const testing_support::TEtatMarche vu =
      testing_support::AttendsEtat(s, testing_support::Arrete(), 5000);
  s.Capture(QStringLiteral("settings_recall_single_shot.png"));
  if (vu == testing_support::Arrete()) {
    const std::optional<double> u = ValeurAuDeclenchement(s.Zone(QStringLiteral("iEcran")), pretrig, 1.0);
    ASSERT_TRUE(u.has_value()) << "the single shot drew no whole frame of EA0";
    EXPECT_GT(*u, 1.6) << "the single shot triggered at " << *u << " V on EA0";
  } else {
    EXPECT_EQ(vu, (testing_support::TEtatMarche{TFace::Desactive, TFace::Bas, testing_support::TLumiereEcran::Allumee}))
        << "neither a frame nor a single shot waiting for its trigger: " << testing_support::Decrit(vu);
    s.Clique(QStringLiteral("SBMonocoup"));
    EXPECT_EQ(testing_support::AttendsEtat(s, testing_support::Arrete(), kReactionMs), testing_support::Arrete());
  }

  EXPECT_EQ(s.Termine(testing_support::kDemarrageSessionMs), 0) << s.Erreurs().toStdString();
}

}  // namespace rappel_reglages
