// The Bode analyser entered from the running continuous sweep in the real program on the
// simulated QL7 (the RC low-pass wired on EA1), as a user meets it: back to the sweep once a run
// has ended, the continuous sweep runs again and draws EA0's sine.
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

}  // namespace session_runs_analyseur
