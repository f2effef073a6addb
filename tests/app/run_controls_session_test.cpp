// What the controls do while a run is under way, on the real program and the simulated QL7, read
// off the screen: during a Bode sweep of the simulator's RC low-pass the differential input and
// the bar's tools that would change the sweep are off (the full screen and quit stay) and come
// back with the start button; a general mode chosen while the sweep's generator settles, and
// again while the unit acquires a point, is reached at that one click, the continuous sweep
// going on with generator output 1 as it was before the analyser; during a slow single shot the
// memorise button is off until the frame is complete.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>
#include <optional>

#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace session_controles_run {

using testing_support::TexteDeWidget;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = testing_support::kDemarrageSessionMs;

// EA0's trace colour on the screen (entry 0 of the channel colour table): generator output 1's
// loop-back.
constexpr QRgb kCouleurEA0 = 0xFFFFFFAA;

testing_support::TOptionsSession OptionsPasseBas() {
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1.5915494e-7")}};
  // The screen drawn by the window itself (its traces read off it), values typed into the edits.
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  return options;
}

bool Actif(const TInventaire& i, const QString& nom) {
  const TWidgetProgramme* w = i.Visible(nom);
  return w != nullptr && w->actif;
}

// The Bode mode entered with the mode's button, its panel shown.
void EntreEnBode(TSessionProgramme& s) {
  s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                  kAttenteMs)
                  .has_value())
      << "no Bode panel";
}

// A sweep started with the start button; the button's caption during the sweep (it reads the stop
// caption then), empty when it never changed.
QString DemarreLeBalayage(TSessionProgramme& s, const QString& demarrer) {
  s.Clique(QStringLiteral("SBMonocoup"));
  const auto pendant = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const QString t = TexteDeWidget(i, QStringLiteral("SBMonocoup"));
        return !t.isEmpty() && t != demarrer;
      },
      kAttenteMs);
  return pendant ? TexteDeWidget(*pendant, QStringLiteral("SBMonocoup")) : QString();
}

// EA0's trace on the scope screen once a whole frame of it is drawn.
std::optional<testing_support::TMesureTrace> TraceEA0(TSessionProgramme& s) {
  std::optional<testing_support::TMesureTrace> vue;
  testing_support::AttendsEnTempsReel(
      [&] {
        const TInventaire i = s.Inventaire();
        const TWidgetProgramme* ecran = i.Visible(QStringLiteral("iEcran"));
        if (ecran == nullptr) return false;
        const QImage image = s.Zone(*ecran);
        const testing_support::TGrilleEcran grille = testing_support::LitGrille(image);
        if (!grille.valide) return false;
        const testing_support::TMesureTrace t = testing_support::MesureTrace(image, grille, kCouleurEA0);
        if (!t.complete() || t.montees < 2) return false;
        vue = t;
        return true;
      },
      kAttenteMs, 200);
  return vue;
}

// ---- Point 1: the controls a sweep takes away ----------------------------------------------------

TEST(ProgramRunControls, TheDifferentialInputAndTheBarsToolsAreOffDuringABodeSweep) {
  testing_support::qtApp();
  TSessionProgramme session(OptionsPasseBas());
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  ASSERT_NO_FATAL_FAILURE(EntreEnBode(session));
  const QStringList ote{QStringLiteral("SBModeDiff[1]"), QStringLiteral("EditBodeFreqMin"), QStringLiteral("SBTNouveau"),
                        QStringLiteral("SBTConfig"),     QStringLiteral("SBTOptions"),      QStringLiteral("SBVoirOscillo")};
  const QStringList laisse{QStringLiteral("SBpleinEcran"), QStringLiteral("SBTQuitter"), QStringLiteral("SBTCaptureEcran")};
  const auto avant = session.AttendsInventaire(
      [&](const TInventaire& i) {
        for (const QStringList* l : {&ote, &laisse})
          for (const QString& n : *l)
            if (!Actif(i, n)) return false;
        return true;
      },
      kAttenteMs);
  ASSERT_TRUE(avant.has_value()) << "a control off before the sweep";
  const QString demarrer = TexteDeWidget(*avant, QStringLiteral("SBMonocoup"));

  const QString arreter = DemarreLeBalayage(session, demarrer);
  ASSERT_FALSE(arreter.isEmpty()) << "the sweep did not start";
  const TInventaire pendant = session.Inventaire();
  session.Capture(QStringLiteral("run_controls_bode_sweep.png"));
  for (const QString& n : ote) EXPECT_FALSE(Actif(pendant, n)) << n.toStdString() << " on during the sweep";
  for (const QString& n : laisse) EXPECT_TRUE(Actif(pendant, n)) << n.toStdString() << " off during the sweep";
  // Pressed anyway, the differential button and the bar's start-up settings change nothing: the
  // sweep goes on, EA1 stays single-ended.
  session.Clique(QStringLiteral("SBModeDiff[1]"));
  session.Clique(QStringLiteral("SBTNouveau"));
  QThread::msleep(1500);
  const TInventaire apresClics = session.Inventaire();
  EXPECT_EQ(TexteDeWidget(apresClics, QStringLiteral("SBMonocoup")), arreter) << "the sweep ended";
  EXPECT_NE(session.FaceAffichee(QStringLiteral("SBModeDiff[1]")), TFace::Bas) << "EA1 made differential";
  EXPECT_NE(apresClics.Visible(QStringLiteral("PanelBode")), nullptr) << "the start-up settings left the Bode mode";

  // The start button stops the sweep; every control is back.
  session.Clique(QStringLiteral("SBMonocoup"));
  const auto apres = session.AttendsInventaire(
      [&](const TInventaire& i) {
        if (TexteDeWidget(i, QStringLiteral("SBMonocoup")) != demarrer) return false;
        for (const QString& n : ote)
          if (!Actif(i, n)) return false;
        return true;
      },
      kAttenteMs);
  EXPECT_TRUE(apres.has_value()) << "a control still off after the sweep";
  session.Capture(QStringLiteral("run_controls_after_bode_sweep.png"));
}

// ---- Point 2: a general mode chosen during a sweep -----------------------------------------------

// The Bode range typed into its two edits.
void TapeLaPlage(TSessionProgramme& s, const QString& fMin, const QString& fMax) {
  for (const auto& [edit, texte] : {std::pair{QStringLiteral("EditBodeFreqMin"), fMin}, std::pair{QStringLiteral("EditBodeFreqmax"), fMax}}) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* w = i.Visible(edit);
    ASSERT_NE(w, nullptr) << edit.toStdString();
    ASSERT_TRUE(s.CliqueEtAttendsClavier(w->rect.center(), edit, kAttenteMs)) << edit.toStdString() << " took no keys";
    s.X().Touche(QStringLiteral("ctrl+a"));
    s.X().Tape(texte, 60);
    s.X().Touche(QStringLiteral("Return"));
  }
  const auto plage = s.AttendsInventaire(
      [&](const TInventaire& i) {
        return testing_support::FrequenceEdit(TexteDeWidget(i, QStringLiteral("EditBodeFreqMin"))) < 11 &&
               testing_support::FrequenceEdit(TexteDeWidget(i, QStringLiteral("EditBodeFreqmax"))) < 110;
      },
      kAttenteMs);
  ASSERT_TRUE(plage.has_value()) << "the range reads " << TexteDeWidget(s.Inventaire(), QStringLiteral("EditBodeFreqMin")).toStdString()
                                 << " .. " << TexteDeWidget(s.Inventaire(), QStringLiteral("EditBodeFreqmax")).toStdString();
}

// The mode's button clicked once, `apresMs` after the sweep started: the window shows that mode at
// that click, its acquisition running continuously again with the single-shot button's caption.
void ChoisitPendantLeBalayage(TSessionProgramme& s, const QString& demarrer, const QString& monocoup,
                              const QString& bouton, int apresMs, const char* quand) {
  SCOPED_TRACE(quand);
  ASSERT_FALSE(DemarreLeBalayage(s, demarrer).isEmpty()) << "the sweep did not start";
  QThread::msleep(static_cast<unsigned long>(apresMs));
  s.Clique(bouton);
  const auto atteint = s.AttendsInventaire(
      [&](const TInventaire& i) {
        return i.Visible(QStringLiteral("PanelBode")) == nullptr && TexteDeWidget(i, QStringLiteral("SBMonocoup")) == monocoup;
      },
      kAttenteMs);
  ASSERT_TRUE(atteint.has_value()) << "the mode was not reached at the first click; the start button reads "
                                   << TexteDeWidget(s.Inventaire(), QStringLiteral("SBMonocoup")).toStdString();
  EXPECT_EQ(s.FaceAffichee(bouton), TFace::Bas);
  EXPECT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs)) << "continuous mode not back";
}

TEST(ProgramRunControls, AModeChosenWhileTheSweepSettlesOrAcquiresIsReachedAtTheFirstClick) {
  testing_support::qtApp();
  TSessionProgramme session(OptionsPasseBas());
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  // Generator output 1 (looped back on EA0) in the continuous sweep, before the analyser.
  const std::optional<testing_support::TMesureTrace> avant = TraceEA0(session);
  ASSERT_TRUE(avant.has_value()) << "no frame of EA0 in the start-up sweep";
  const QString monocoup = TexteDeWidget(session.Inventaire(), QStringLiteral("SBMonocoup"));

  // The Bode mode from the running sweep, 10 to 100 Hz: each point settles for 13 of its periods
  // (1.3 s at 10 Hz), then is acquired over as many.
  ASSERT_NO_FATAL_FAILURE(EntreEnBode(session));
  ASSERT_NO_FATAL_FAILURE(TapeLaPlage(session, QStringLiteral("10"), QStringLiteral("100")));
  const QString demarrer = TexteDeWidget(session.Inventaire(), QStringLiteral("SBMonocoup"));

  // The sweep mode while the first point settles.
  ASSERT_NO_FATAL_FAILURE(ChoisitPendantLeBalayage(session, demarrer, monocoup, QStringLiteral("SBBalayage"), 300,
                                                   "while the generator settles"));
  session.Capture(QStringLiteral("run_controls_sweep_after_settling_click.png"));
  // No generator output left as the run drove it: EA0 shows generator output 1 as before.
  const std::optional<testing_support::TMesureTrace> apres1 = TraceEA0(session);
  ASSERT_TRUE(apres1.has_value()) << "no frame of EA0 after the sweep mode was reached";
  EXPECT_NEAR(apres1->crete, avant->crete, 0.1 * avant->crete) << "EA0's amplitude differs from before the analyser";
  EXPECT_NEAR(apres1->periode, avant->periode, 0.1 * avant->periode) << "EA0's period differs from before the analyser";

  // Again, the XY mode while the first point is acquired (past its 1.3 s of settling).
  ASSERT_NO_FATAL_FAILURE(EntreEnBode(session));
  ASSERT_NO_FATAL_FAILURE(ChoisitPendantLeBalayage(session, demarrer, monocoup, QStringLiteral("SBXY"), 2000,
                                                   "while the unit acquires"));
  session.Capture(QStringLiteral("run_controls_xy_after_acquiring_click.png"));
  // Back to the sweep: EA0 as before.
  session.CliqueEtAttendsFace(QStringLiteral("SBBalayage"), TFace::Bas, kAttenteMs);
  const std::optional<testing_support::TMesureTrace> apres2 = TraceEA0(session);
  ASSERT_TRUE(apres2.has_value()) << "no frame of EA0 after the XY mode";
  EXPECT_NEAR(apres2->crete, avant->crete, 0.1 * avant->crete);
  EXPECT_NEAR(apres2->periode, avant->periode, 0.1 * avant->periode);
}

// ---- Point 3: memorising during a slow single shot -----------------------------------------------

TEST(ProgramRunControls, MemoriseIsOffWhileASlowSingleShotIsDrawn) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "no frame swept";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* base = i.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("500 ms"));
    ASSERT_NE(base, nullptr) << "no 500 ms time base button";
    const QString nom = base->nom;
    session.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteMs);
  }
  // A first slow single shot (five seconds), then a second one: its trace grows from the left.
  for (int coup = 0; coup < 2; ++coup) {
    session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
    if (coup == 1) break;
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs)) << "the first single shot did not end";
  }
  QThread::msleep(1500);
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Bas) << "the single shot ended already";
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBMemoriser")), TFace::Desactive) << "memorise offered while the frame is drawn";
  session.Capture(QStringLiteral("run_controls_slow_single_shot.png"));
  // Once the frame is complete the button is offered, and stores the frame.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs)) << "the single shot did not end";
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "memorise not offered after the frame";
  session.Clique(QStringLiteral("SBMemoriser"));
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs)) << "nothing memorised";
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));
}

}  // namespace session_controles_run
