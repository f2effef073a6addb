// The continuous and single-shot buttons and the trigger light of the real program always show
// what its acquisition loop does, read off the screen: after a stop while the sweep waits for
// its trigger, after the previous and next stored settings during a sweep, and after a single
// shot.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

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


void AttendsLEtat(TSessionProgramme& s, const TEtatMarche& attendu, const char* quand) {
  const TEtatMarche vu = testing_support::AttendsEtat(s, attendu, testing_support::kEtatAfficheMs);
  EXPECT_EQ(vu, attendu) << quand << ": shows " << Decrit(vu) << ", expected " << Decrit(attendu);
}

TEST(ProgramRunState, ButtonsAndTriggerLightFollowTheLoop) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);

  // The start-up sweep waits for a trigger on EA0, which carries nothing; stopped while it
  // waits, the light goes out and the single shot is offered.
  AttendsLEtat(session, EnMarche(), "the start-up sweep");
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

  // A single shot waits for its trigger on EA0 (its button down, continuous mode not offered,
  // the light lit); its button stops it.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[0]"), TFace::Bas, testing_support::kEtatAfficheMs);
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
  EXPECT_EQ(session.Termine(testing_support::kDemarrageSessionMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
