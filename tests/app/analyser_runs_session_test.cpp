// The Bode analyser entered from the running continuous sweep in the real program on the
// simulated QL7 (the RC low-pass wired on EA1), as a user meets it: back to the sweep once a run
// has ended, the continuous sweep runs again and draws EA0's sine; another unit asked for during
// a run and the change abandoned, the run stays ended with what it drew, and no new run starts.
// Screenshots of each step go into the tests' output folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>
#include <algorithm>
#include <optional>
#include <string>

#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the test folder is compiled in unity batches.
namespace session_runs_analyseur {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// EA0's colour on the classic screen: a light warm yellow (the grid is blue-grey, the labels white).
bool CouleurEA0(QRgb c) { return qRed(c) > 170 && qGreen(c) > 150 && qRed(c) > qBlue(c) + 40; }

// The columns of the screen's picture that hold EA0's colour.
int ColonnesEA0(const QImage& vue) {
  const QImage image = vue.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (CouleurEA0(image.pixel(x, y))) {
        ++n;
        break;
      }
  return n;
}

// The program on the simulated QL7, its continuous sweep running, then the Bode mode with EA1.
void EntreEnBode(TSessionProgramme& s) {
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  s.AttendsLOscilloscope(kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs)) << "the sweep does not run";
  s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(
      s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; }, kAttenteMs).has_value());
  // EA1 on, where the circuit's output is wired (a click given while the window still settles
  // into the mode is not taken: it is given again).
  const QString ea1 = QStringLiteral("SBVoiesActives[1]");
  for (int essai = 0; essai < 3 && s.FaceAffichee(ea1) != TFace::Bas; ++essai) {
    s.Clique(ea1);
    s.AttendsFace(ea1, TFace::Bas, 20000);
  }
  ASSERT_EQ(s.FaceAffichee(ea1), TFace::Bas) << "EA1 did not turn on";
}

TEST(ProgramAnalyserRuns, BackToTheSweepAfterARunTheContinuousSweepRunsAgain) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1e-7")}};
  TSessionProgramme s(options);
  ASSERT_NO_FATAL_FAILURE(EntreEnBode(s));
  s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, 4 * kAttenteMs)) << "the run did not end";
  s.Capture(QStringLiteral("analyser_run_done.png"));

  s.CliqueEtAttendsFace(QStringLiteral("SBBalayage"), TFace::Bas, kAttenteMs);
  const bool enMarche = s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  const TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* ecran = inventaire.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  const QRect zone = ecran->rect;
  // EA0's sine drawn across the screen by the frames that come.
  const bool trace = testing_support::AttendsEnTempsReel([&] { return ColonnesEA0(s.Zone(zone)) * 10 >= zone.width() * 8; }, 60000, 300);
  s.Capture(QStringLiteral("analyser_back_to_the_sweep.png"));
  EXPECT_TRUE(enMarche) << "continuous mode stayed off after the run (the button shows "
                        << testing_support::NomFace(s.FaceAffichee(QStringLiteral("SBModePermanent"))) << ")";
  EXPECT_TRUE(trace) << "no sine of EA0 across the screen: " << ColonnesEA0(s.Zone(zone)) << " of " << zone.width() << " columns";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

TEST(ProgramAnalyserRuns, AUnitChangeAbandonedDuringARunLeavesTheRunEndedWithWhatItDrew) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1e-7")}};
  TSessionProgramme s(options);
  ASSERT_NO_FATAL_FAILURE(EntreEnBode(s));
  const TInventaire inventaire = s.Inventaire();
  const TWidgetProgramme* ecran = inventaire.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  const QRect zone = ecran->rect;
  const QImage avant = s.Zone(zone);
  s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  // A few points of the run drawn, then another unit asked for on the bar.
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return testing_support::PixelsDifferents(s.Zone(zone), avant) > 400; }, kAttenteMs,
                                                  300))
      << "the run drew nothing";
  QThread::msleep(2000);
  {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* k4 = nullptr;
    for (const TWidgetProgramme& w : i.Widgets())
      if (w.visible && w.parent == QStringLiteral("POutils") && w.texte.simplified() == QStringLiteral("TORVA K4")) k4 = &w;
    ASSERT_NE(k4, nullptr) << "no TORVA K4 button on the bar";
    s.X().Clique(k4->rect.center());
  }
  const std::optional<TInventaire> confirmation =
      s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("BAbandonner")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(confirmation.has_value()) << "no confirmation of the change";
  s.Capture(QStringLiteral("analyser_unit_change_asked.png"));
  s.X().Clique(confirmation->Visible(QStringLiteral("BAbandonner"))->rect.center());
  ASSERT_TRUE(
      s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("BAbandonner")) == nullptr; }, kAttenteMs).has_value());
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs)) << "the run goes on";

  // For eight seconds the start button stays up and the screen keeps what the run drew: a new
  // run would press it and draw its points again from the first frequency.
  QImage premiere = s.Zone(zone);
  bool relance = false;
  int changes = 0;
  for (int k = 0; k < 16 && !relance; ++k) {
    QThread::msleep(500);
    relance = s.FaceAffichee(QStringLiteral("SBMonocoup")) == TFace::Bas;
    changes = std::max(changes, testing_support::PixelsDifferents(s.Zone(zone), premiere));
  }
  s.Capture(QStringLiteral("analyser_unit_change_abandoned.png"));
  EXPECT_FALSE(relance) << "a new run started after the change was abandoned";
  EXPECT_LT(changes, 50) << "the screen changed after the change was abandoned";
  EXPECT_GT(testing_support::PixelsDifferents(s.Zone(zone), avant), 400) << "the run's points are gone from the screen";
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBBode")), TFace::Bas);
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace session_runs_analyseur
