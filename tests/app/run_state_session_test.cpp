// The continuous and single-shot buttons and the trigger light of the real program always show
// what its acquisition loop does, read off the screen: after a stop while the sweep waits for
// its trigger, after the previous and next stored settings during a sweep, and after a single
// shot. The simulated unit loops generator output 1 (on at start-up) onto EA0 and output 2 (off)
// onto EA1: a sweep triggered on EA1 waits.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace {

// EA2's trace colour on the screen (entry 2 of the channel colour table).
constexpr QRgb kCouleurEA2 = 0xFFFFC385;

using testing_support::Arrete;
using testing_support::Decrit;
using testing_support::EnMarche;
using testing_support::TEtatMarche;
using testing_support::TFace;
using testing_support::TLumiereEcran;
using testing_support::TSessionProgramme;


// The visible sensitivity button of channel c that shows this caption.
QString BoutonSensibilite(TSessionProgramme& s, int c, const QString& legende) {
  const testing_support::TInventaire inventaire = s.Inventaire();
  const testing_support::TWidgetProgramme* w = inventaire.VisibleDeTexte(QStringLiteral("sbSens[%1][").arg(c), legende);
  return w != nullptr ? w->nom : QString();
}

// The scope screen's pixels now.
QImage EcranOscillo(TSessionProgramme& s) {
  const testing_support::TInventaire inventaire = s.Inventaire();
  const testing_support::TWidgetProgramme* ecran = inventaire.Visible(QStringLiteral("iEcran"));
  return ecran != nullptr ? s.Zone(*ecran) : QImage();
}

void AttendsLEtat(TSessionProgramme& s, const TEtatMarche& attendu, const char* quand) {
  const TEtatMarche vu = testing_support::AttendsEtat(s, attendu, testing_support::kEtatAfficheMs);
  EXPECT_EQ(vu, attendu) << quand << ": shows " << Decrit(vu) << ", expected " << Decrit(attendu);
}

TEST(ProgramRunState, ButtonsAndTriggerLightFollowTheLoop) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);

  // The start-up sweep, its trigger moved to EA1, which carries nothing; stopped while it waits,
  // the light goes out and the single shot is offered.
  AttendsLEtat(session, EnMarche(), "the start-up sweep");
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, testing_support::kEtatAfficheMs);
  AttendsLEtat(session, EnMarche(), "the start-up sweep waiting on EA1");
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, testing_support::kEtatAfficheMs);
  AttendsLEtat(session, Arrete(), "after a stop while waiting for the trigger");
  session.Capture(QStringLiteral("run_state_stopped_while_waiting.png"));

  // EA2's sine, triggering on EA2: each step is stored while the scope is stopped.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  session.CliqueEtAttendsFace(QStringLiteral("sbSens[2][3]"), TFace::Bas, testing_support::kEtatAfficheMs);

  // Continuous mode on (stored running), then a sensitivity changed during the sweep (stored
  // running too).
  session.Clique(QStringLiteral("SBModePermanent"));
  AttendsLEtat(session, EnMarche(), "the sweep of EA2");
  session.CliqueEtAttendsFace(QStringLiteral("sbSens[2][2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  AttendsLEtat(session, EnMarche(), "after a sensitivity changed during the sweep");

  // Previous and next during the sweep: both entries were stored running, the sweep goes on.
  session.Clique(QStringLiteral("SBReglagePrecedent"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("sbSens[2][3]"), TFace::Bas, testing_support::kEtatAfficheMs)) << "previous settings applied";
  AttendsLEtat(session, EnMarche(), "after the previous settings during the sweep");
  session.Clique(QStringLiteral("SBReglageSuivant"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("sbSens[2][2]"), TFace::Bas, testing_support::kEtatAfficheMs)) << "next settings applied";
  AttendsLEtat(session, EnMarche(), "after the next settings during the sweep");
  session.Capture(QStringLiteral("run_state_after_next_settings.png"));

  // Two steps back reach the settings stored while stopped: the sweep ends, and shows it.
  session.Clique(QStringLiteral("SBReglagePrecedent"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("sbSens[2][3]"), TFace::Bas, testing_support::kEtatAfficheMs));
  session.Clique(QStringLiteral("SBReglagePrecedent"));
  AttendsLEtat(session, Arrete(), "after settings stored while stopped, applied during the sweep");

  // A single shot waits for its trigger on EA1 (its button down, continuous mode not offered,
  // the light lit); its button stops it.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, testing_support::kEtatAfficheMs);
  session.Clique(QStringLiteral("SBMonocoup"));
  AttendsLEtat(session, TEtatMarche{TFace::Desactive, TFace::Bas, TLumiereEcran::Allumee},
               "a single shot waiting for its trigger");
  session.Clique(QStringLiteral("SBMonocoup"));
  AttendsLEtat(session, Arrete(), "after a single shot stopped while waiting for its trigger");

  // Triggered on EA2, a single shot takes its frame (EA2's sine on the screen), then everything
  // is up and the light out.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, testing_support::kEtatAfficheMs);
  session.Clique(QStringLiteral("SBMonocoup"));
  QElapsedTimer chrono;
  chrono.start();
  int trace = 0;
  do {
    QThread::msleep(100);
    const testing_support::TWidgetProgramme* ecran = session.Inventaire().Visible(QStringLiteral("iEcran"));
    trace = ecran != nullptr ? testing_support::PixelsDeCouleur(session.Zone(*ecran), kCouleurEA2) : 0;
  } while (trace < 300 && chrono.elapsed() < testing_support::kEtatAfficheMs);
  EXPECT_GE(trace, 300) << "the single shot drew no frame of EA2";
  AttendsLEtat(session, Arrete(), "after a single shot");
  session.Capture(QStringLiteral("run_state_after_single_shot.png"));

  // The sweep of EA2 at 500 mV a division, then its trigger moved to EA1, which carries nothing:
  // the sweep waits, its last frame on the screen. A sensitivity chosen now takes effect at
  // once (that frame, drawn at the old sensitivity, leaves the screen), and once EA2 triggers
  // again the sine's 1 V is one division at 1 V a division.
  const QString sens500 = BoutonSensibilite(session, 2, QStringLiteral("500 mV"));
  const QString sens1 = BoutonSensibilite(session, 2, QStringLiteral("1 V"));
  ASSERT_FALSE(sens500.isEmpty());
  ASSERT_FALSE(sens1.isEmpty());
  session.CliqueEtAttendsFace(sens500, TFace::Bas, testing_support::kEtatAfficheMs);
  session.Clique(QStringLiteral("SBModePermanent"));
  AttendsLEtat(session, EnMarche(), "the sweep of EA2 at 500 mV a division");
  const auto traceEA2 = [&session] {
    const QImage image = EcranOscillo(session);
    const auto grille = testing_support::LitGrille(image);
    return std::make_pair(grille, testing_support::MesureTrace(image, grille, kCouleurEA2));
  };
  chrono.restart();
  while (!traceEA2().second.complete() && chrono.elapsed() < testing_support::kEtatAfficheMs) QThread::msleep(100);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, testing_support::kEtatAfficheMs);
  QThread::msleep(300);  // the frame under way ends; the next one waits on EA1
  // Columns of the grid where EA2's trace is drawn (its centring marks across the grid are not).
  const int avant = traceEA2().second.colonnes;
  EXPECT_TRUE(traceEA2().second.complete()) << "EA2's last frame is on the screen while the sweep waits";
  session.CliqueEtAttendsFace(sens1, TFace::Bas, testing_support::kEtatAfficheMs);
  chrono.restart();
  int apres = avant;
  do {
    QThread::msleep(100);
    apres = traceEA2().second.colonnes;
  } while (apres * 3 >= avant && chrono.elapsed() < testing_support::kEtatAfficheMs);
  EXPECT_LT(apres * 3, avant) << "the frame drawn at 500 mV a division stays on the screen (" << apres
                              << " of " << avant << " columns)";
  AttendsLEtat(session, EnMarche(), "the sweep waiting on EA1 after the sensitivity changed");
  session.Capture(QStringLiteral("run_state_sensitivity_while_waiting.png"));
  session.Clique(QStringLiteral("SBVoiesSynchro[2]"));
  chrono.restart();
  auto vue = traceEA2();
  while ((!vue.first.valide || !vue.second.complete()) && chrono.elapsed() < testing_support::kEtatAfficheMs) {
    QThread::msleep(100);
    vue = traceEA2();
  }
  ASSERT_TRUE(vue.first.valide);
  ASSERT_TRUE(vue.second.complete()) << "no whole frame of EA2 once it triggers again";
  const double voltsParDiv = 1.0;
  const double amplitude = vue.second.crete / 2 / vue.first.pxParDivV * voltsParDiv;
  EXPECT_NEAR(amplitude, 1.0, 0.03 + voltsParDiv / vue.first.pxParDivV) << "EA2's amplitude read at 1 V a division";
  session.Capture(QStringLiteral("run_state_sensitivity_after_the_trigger.png"));
  session.Clique(QStringLiteral("SBModePermanent"));
  AttendsLEtat(session, Arrete(), "after the sweep at the new sensitivity");
  EXPECT_EQ(session.Termine(testing_support::kDemarrageSessionMs), 0) << session.Erreurs().toStdString();
}

// How often the light shows lit over a while of the running sweep (a tenth of a second apart).
int FoisAllumee(TSessionProgramme& s, int maxMs, int assez) {
  QElapsedTimer chrono;
  chrono.start();
  int allumee = 0;
  while (chrono.elapsed() < maxMs && allumee < assez && !s.Fini()) {
    allumee += testing_support::LumiereAffichee(s, s.Inventaire()) == TLumiereEcran::Allumee ? 1 : 0;
    QThread::msleep(100);
  }
  return allumee;
}

// The K4 triggers only while its generator output is free: with output 1 in use its frames
// carry the output's samples and no trigger, so the light of a Level trigger stays out during
// the sweep; with the output switched off the unit waits for the level, and the light lights.
TEST(ProgramRunState, TheK4sTriggerLightSaysWhetherItsFramesAreTriggered) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("TORVA K4"), testing_support::kDemarrageSessionMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, testing_support::kEtatAfficheMs));
  // The start-up settings run output 1: the unit cannot trigger, and its trigger buttons are off.
  ASSERT_EQ(session.FaceAffichee(QStringLiteral("SBSynchroSeuil")), TFace::Desactive)
      << "the trigger buttons are on while output 1 takes the trigger's place";
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
                       [](const testing_support::TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; },
                       testing_support::kEtatAfficheMs)
                  .has_value());
  // Output 1 in use (switched on when it is not): the sweep runs untriggered, its light out.
  if (session.FaceAffichee(QStringLiteral("SBtMarcheArret")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, testing_support::kEtatAfficheMs);
  session.Clique(QStringLiteral("SBCacherGBF1"));
  QThread::msleep(1000);  // the frame under way ends
  EXPECT_EQ(FoisAllumee(session, 4000, 1), 0) << "the light says triggered while the output takes the trigger's place";
  session.Capture(QStringLiteral("run_state_K4_output_on.png"));
  // Output 1 off: the frames trigger on the level, and the light says so.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
                       [](const testing_support::TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; },
                       testing_support::kEtatAfficheMs)
                  .has_value());
  session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Haut, testing_support::kEtatAfficheMs);
  session.Clique(QStringLiteral("SBCacherGBF1"));
  const int allumee = FoisAllumee(session, testing_support::kEtatAfficheMs, 3);
  session.Capture(QStringLiteral("run_state_K4_output_off.png"));
  EXPECT_GE(allumee, 3) << "the light stays out on a Level trigger with the output free";
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBSynchroSeuil")), TFace::Bas)
      << "the start-up trigger is not Level once the output is free";
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas);
  EXPECT_EQ(session.Termine(testing_support::kDemarrageSessionMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
