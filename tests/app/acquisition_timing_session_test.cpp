// The timing of the acquisition on the scope's screen, as a user sees it: while the start-up's
// continuous sweep runs on the simulated QL7, each frame shows the times of the acquisition
// before it in three lines of white text in the grid's last division row, from two divisions
// before its right edge.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/screen_trace.h"

namespace {

using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

// The white pixels (the letters, smoothed: every component above 200) of the grid's corner where
// the timing is written: its last two divisions across, its last division up (-1 when the grid
// cannot be read). The traces' colours all have a component below that.
int BlancsDuCoinDesTemps(const QImage& ecran) {
  const testing_support::TGrilleEcran grille = testing_support::LitGrille(ecran);
  const std::size_t nx = grille.colonnes.size(), ny = grille.lignes.size();
  if (!grille.valide || nx < 3 || ny < 2) return -1;
  int n = 0;
  for (int y = grille.lignes[ny - 2]; y < grille.lignes[ny - 1]; ++y)
    for (int x = grille.colonnes[nx - 3]; x < grille.colonnes[nx - 1]; ++x)
      n += std::min({qRed(ecran.pixel(x, y)), qGreen(ecran.pixel(x, y)), qBlue(ecran.pixel(x, y))}) > 200;
  return n;
}

// The largest count of white pixels in the timing's corner that the screen shows within maxMs,
// as soon as it reaches `assez`.
int AttendsBlancs(TSessionProgramme& session, int assez, int maxMs) {
  QElapsedTimer chrono;
  chrono.start();
  int plus = -1;
  do {
    const TWidgetProgramme* ecran = session.Inventaire().Visible(QStringLiteral("iEcran"));
    if (ecran != nullptr) plus = std::max(plus, BlancsDuCoinDesTemps(session.Zone(*ecran)));
    if (plus >= assez) break;
    QThread::msleep(100);
  } while (chrono.elapsed() < maxMs);
  return plus;
}

TEST(AcquisitionTimingSession, TheSweepShowsTheTimingOfTheAcquisitionBefore) {
  TSessionProgramme session;
  ASSERT_NO_FATAL_FAILURE(session.Demarre());
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), testing_support::kDemarrageSessionMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::EnMarche(), testing_support::kEtatAfficheMs),
            testing_support::EnMarche())
      << "the continuous sweep does not run";
  // Three lines of text of some twenty letters.
  const int blancs = AttendsBlancs(session, 120, testing_support::kEtatAfficheMs);
  session.Capture(QStringLiteral("sweep_acquisition_timing.png"));
  EXPECT_GE(blancs, 120) << "no timing on the screen";

  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), testing_support::TFace::Haut,
                              testing_support::kEtatAfficheMs);
  ASSERT_EQ(testing_support::AttendsEtat(session, testing_support::Arrete(), testing_support::kEtatAfficheMs),
            testing_support::Arrete());
  // The stopped screen keeps the last frame as it was drawn, its timing included when that frame
  // ended after the stop was asked for: nothing to read there but the capture.
  session.Capture(QStringLiteral("sweep_acquisition_timing_stopped.png"));
  EXPECT_EQ(session.Termine(testing_support::kEtatAfficheMs), 0);
}

}  // namespace
