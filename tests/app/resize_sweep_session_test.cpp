// The scope window given other sizes during the continuous sweep, as a window manager (or the
// user) gives them: `xdotool windowsize` to 1000 x 700, 1200 x 900 and back to its first size,
// on the GDI and the OpenGL screen, on the simulated QL7 and the simulated K4. After each size
// the sweep goes on: the trace keeps moving (two screenshots half a second apart differ on the
// screen), the value rows of the channels' legends show values from the new layout on and keep
// being written (where the frames differ), and the front panel still shows the sweep running; at
// each size the frequency rows read the simulated signals within 0.5 %. Stopped and started
// again, the last frame
// ends where the signal is (no drop to 0 V at its end).
//
// The simulated signals, swept without trigger so that each frame starts elsewhere on them: on
// the QL7, generator output 1 on EA0 (500 Hz) and the simulator's 200 Hz sine on EA2; on the K4,
// the simulated 10 Hz sine on its first input at 50 ms a division (a slow sweep, drawn as the
// samples come). Screenshots go to build/ci/test-output/resize_sweep_<case>_*.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/numbers.h"
#include "platform/settings_store.h"
#include "scope/display/colour_sets.h"
#include "shell/simulated_units_setup.h"
#include "tests/app/legend_values_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace balayage_redimensionne {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using namespace testing_support::legendes;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kLectureMs = 30000;  // frames and their values on the screen after a change
// The legends are drawn again with the new layout, from the last frame's values: they show on the
// screen's next paint, well before the next frame of the K4's slow sweep (half a second and more)
// could write them.
constexpr int kLignesApresDispositionMs = 500;

// One channel whose frequency row is read.
struct TVoieLue {
  int voie;
  double frequence;  // hertz
};

struct CasRedim {
  const char* nom;
  QString unite;  // the unit's caption in the choice window and in its settings key
  bool gl;
  std::vector<TVoieLue> voies;
  QString activer;     // a channel button switched on first (empty: none)
  QString base;        // the caption of the time-base button chosen (empty: the start-up one)
  bool sansDeclenchement;  // the trigger type released: each frame starts anywhere
  // The signals' phases differ from frame to frame, and so do the value rows (the simulated
  // K4's signal starts with each acquisition: its frames are alike).
  bool lignesChangeantes;
};

void PrintTo(const CasRedim& c, std::ostream* os) { *os << c.nom; }

bool Attends(const std::function<bool()>& condition, int maxMs) {
  return testing_support::AttendsEnTempsReel(condition, maxMs, 100);
}

using testing_support::PixelsDifferents;

class BalayageRedimensionne : public ::testing::TestWithParam<CasRedim> {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    // The program runs in the C locale: its numbers have a decimal point.
    ancienSeparateur_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override { SeparateurDecimal = ancienSeparateur_; }

  QString Fichier(const QString& etape) const {
    return QStringLiteral("resize_sweep_%1_%2.png").arg(QString::fromLatin1(GetParam().nom), etape);
  }

  // The frequency that a channel's legend shows now, when it reads as one.
  std::optional<double> Frequence(TSessionProgramme& s, const TInventaire& i, const TVoieLue& v,
                                  TLecteurLegende& lecteur) {
    const TWidgetProgramme* legende = i.Visible(QStringLiteral("iLegendes[%1]").arg(v.voie));
    if (legende == nullptr) return std::nullopt;
    // The four value rows: RMS, mean, phase, frequency.
    const std::vector<TBoite> boites = Boites(s.Zone(*legende));
    if (boites.size() != 4) return std::nullopt;
    const auto candidats = Candidats(v.frequence * 0.8, v.frequence * 1.2, 4, QStringLiteral("Hz"));
    const std::optional<QString> texte = lecteur.Lit(boites[3], candidats);
    if (!texte) return std::nullopt;
    return ValeurDuTexte(*texte, QStringLiteral("Hz"));
  }

  // The sweep goes on at the window's present size: the screen moves, the front panel shows
  // the sweep running, each channel's value rows change, and (lireFrequences) its frequency row
  // reads its signal within 0.5 %.
  void VerifieBalayage(TSessionProgramme& s, const QString& etape, bool lireFrequences) {
    SCOPED_TRACE(etape.toStdString());
    const CasRedim& c = GetParam();
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* ecran = i.Visible(c.gl ? QStringLiteral("ficheEcran") : QStringLiteral("iEcran"));
    ASSERT_NE(ecran, nullptr) << "no screen shown";
    const QRect zone = ecran->rect;
    int differents = 0;
    const bool bouge = Attends(
        [&] {
          const QImage a = s.Zone(zone);
          QThread::msleep(500);
          differents = PixelsDifferents(a, s.Zone(zone));
          return differents >= 50;
        },
        kLectureMs);
    s.Capture(Fichier(etape));
    EXPECT_TRUE(bouge) << "the trace stands still: " << differents << " pixels changed in 0.5 s";
    // Running; the trigger light lit when there is a trigger to wait for.
    const testing_support::TEtatMarche attendu = EnMarche();
    const testing_support::TEtatMarche etat =
        testing_support::AttendsEtat(s, attendu, testing_support::kEtatAfficheMs);
    EXPECT_EQ(etat, attendu) << testing_support::Decrit(etat);
    // The value rows keep being written: the mean of a sine, taken on a frame that starts
    // anywhere, differs from frame to frame.
    for (const TVoieLue& v : c.voies) {
      if (!c.lignesChangeantes) break;
      const TWidgetProgramme* legende = i.Visible(QStringLiteral("iLegendes[%1]").arg(v.voie));
      ASSERT_NE(legende, nullptr) << "channel " << v.voie;
      const QImage premiere = s.Zone(*legende);
      EXPECT_TRUE(Attends([&] { return s.Zone(*legende) != premiere; }, kLectureMs))
          << "the value rows of channel " << v.voie << " stand still";
    }
    if (!lireFrequences) return;
    // The legends' font follows the window's size: its height is found again.
    TLecteurLegende lecteur(JeuCouleurs(0).JCLTexteDown);
    for (const TVoieLue& v : c.voies) {
      std::optional<double> f;
      const bool juste = Attends(
          [&] {
            f = Frequence(s, i, v, lecteur);
            return f && std::abs(*f - v.frequence) <= v.frequence * 0.005;
          },
          kLectureMs);
      if (!juste)
        if (const TWidgetProgramme* l = i.Visible(QStringLiteral("iLegendes[%1]").arg(v.voie)))
          s.Zone(*l).save(QDir(testing_support::DossierSortiesTests())
                              .filePath(Fichier(etape + QStringLiteral("_legend%1").arg(v.voie))));
      EXPECT_TRUE(juste) << "channel " << v.voie << " reads "
                         << (f ? QString::number(*f).toStdString() : std::string("nothing")) << ", not "
                         << v.frequence << " Hz";
    }
  }

  // Right after a new layout, every channel's legend shows its four value rows with a value in
  // each, not empty boxes waiting for the next frame.
  void VerifieLignesEcrites(TSessionProgramme& s, const QString& etape) {
    SCOPED_TRACE(etape.toStdString());
    const TInventaire i = s.Inventaire();
    for (const TVoieLue& v : GetParam().voies) {
      const TWidgetProgramme* legende = i.Visible(QStringLiteral("iLegendes[%1]").arg(v.voie));
      ASSERT_NE(legende, nullptr) << "channel " << v.voie;
      std::size_t rows = 0, written = 0;
      const bool ecrites = Attends(
          [&] {
            const std::vector<TBoite> boites = Boites(s.Zone(*legende));
            rows = boites.size();
            written = static_cast<std::size_t>(
                std::count_if(boites.begin(), boites.end(), [](const TBoite& b) { return !b.texte.vide(); }));
            return rows == 4 && written == 4;
          },
          kLignesApresDispositionMs);
      if (!ecrites) {
        s.Capture(Fichier(etape + QStringLiteral("_rows")));
        s.Zone(*legende).save(QDir(testing_support::DossierSortiesTests())
                                  .filePath(Fichier(etape + QStringLiteral("_rows_legend%1").arg(v.voie))));
      }
      EXPECT_TRUE(ecrites) << "channel " << v.voie << ": " << written << " of " << rows
                           << " value rows written after the new layout";
    }
  }

  // The sweep running as the front panel shows it; without a trigger the light stays off.
  testing_support::TEtatMarche EnMarche() const {
    testing_support::TEtatMarche e = testing_support::EnMarche();
    if (GetParam().sansDeclenchement) e.lumiere = testing_support::TLumiereEcran::Eteinte;
    return e;
  }

  QChar ancienSeparateur_;
};

TEST_P(BalayageRedimensionne, LeBalayageContinueApresChaqueTaille) {
  const CasRedim& c = GetParam();
  testing_support::TOptionsSession options;
  options.reglages = [&](platform::SettingsStore& s) {
    ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax\\%1\\Oscilloscope").arg(c.unite), true));
    for (const char* nom : {"AffichageValeurEfficaces", "AffichageValeursMoyennes", "AffichageValeursPhases",
                            "AffichageValeursFrequences"})
      s.writeBool(QString::fromLatin1(nom), true);
    s.closeKey();
    ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax"), true));
    s.writeBool(QStringLiteral("Affichage OPENGL"), c.gl);
    s.writeBool(QStringLiteral("StyleOGLTeste"), true);
    s.writeInteger(QStringLiteral("Style"), 3);
    s.closeKey();
  };
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(c.unite, kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs)) << "no start-up sweep";
  if (!c.activer.isEmpty()) s.CliqueEtAttendsFace(c.activer, TFace::Bas, kLectureMs);
  if (!c.base.isEmpty()) {
    const TInventaire i = s.Inventaire();
    QString bouton;
    if (const TWidgetProgramme* w = i.VisibleDeTexte(QStringLiteral("SBBals1["), c.base)) bouton = w->nom;
    ASSERT_FALSE(bouton.isEmpty()) << "no time-base button " << c.base.toStdString();
    s.CliqueEtAttendsFace(bouton, TFace::Bas, kLectureMs);
  }
  // The K4, whose start-up settings run its generator output, cannot trigger then: its trigger
  // buttons are off and its frames untriggered already.
  if (c.sansDeclenchement && s.FaceAffichee(QStringLiteral("SBSynchroSeuil")) != TFace::Desactive)
    s.CliqueEtAttendsFace(QStringLiteral("SBSynchroSeuil"), TFace::Haut, kLectureMs);
  VerifieBalayage(s, QStringLiteral("start"), true);

  const TInventaire avant = s.Inventaire();
  const TWidgetProgramme* oscillo = avant.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(oscillo, nullptr);
  const QSize premiere = oscillo->rect.size();
  const unsigned long id = s.X().FenetreDeTitre(oscillo->texte);
  ASSERT_NE(id, 0UL) << "no X window for the scope window";
  // Two rounds of sizes. The first goes on to the next size as soon as the sweep is seen going
  // on, so that each new layout comes while the time base set again for the previous size waits
  // for its first frame: the value rows must show at once all the same. The second round reads
  // the frequency rows at each size.
  for (const bool lecture : {false, true})
  for (const QSize taille : {QSize(1000, 700), QSize(1200, 900), premiere}) {
    const QString etape = QStringLiteral("%1x%2%3")
                              .arg(taille.width())
                              .arg(taille.height())
                              .arg(lecture ? QStringLiteral("_read") : QString());
    s.X().Redimensionne(id, taille);
    const auto apres = s.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* f = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
          const TWidgetProgramme* m = i.Visible(QStringLiteral("SBCurseurs"));
          return f != nullptr && m != nullptr && f->rect.size() == taille && f->rect.contains(m->rect);
        },
        kLectureMs);
    if (!apres) {
      s.Capture(Fichier(etape + QStringLiteral("_layout")));
      s.Processus().waitForFinished(1000);  // an ended program is told so
    }
    ASSERT_TRUE(apres.has_value()) << "the window was not laid out again at " << etape.toStdString() << "; "
                                   << (s.Fini() ? "the program ended with " + std::to_string(s.Processus().exitCode()) +
                                                      (s.Processus().exitStatus() == QProcess::CrashExit ? " (crash)" : "")
                                                : std::string("the program runs"))
                                   << "; " << s.Erreurs().toStdString();
    VerifieLignesEcrites(s, etape);
    VerifieBalayage(s, etape, lecture);
  }

  // Stopped and started again: the sweep goes on, and the frame left on the screen by the
  // next stop ends on the signal.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kLectureMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kLectureMs);
  VerifieBalayage(s, QStringLiteral("restarted"), true);
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Unites, BalayageRedimensionne,
    ::testing::Values(
        CasRedim{"QL7_GDI", QStringLiteral("SIMULATION QL7"), false, {{0, 500.0}, {2, 200.0}},
                 QStringLiteral("SBVoiesActives[2]"), QString(), true, true},
        CasRedim{"QL7_OpenGL", QStringLiteral("SIMULATION QL7"), true, {{0, 500.0}, {2, 200.0}},
                 QStringLiteral("SBVoiesActives[2]"), QString(), true, true},
        CasRedim{"K4_GDI", QStringLiteral("TORVA K4"), false, {{0, kSinusK4Simule.frequence}}, QString(),
                 QStringLiteral("50 ms"), true, false},
        CasRedim{"K4_OpenGL", QStringLiteral("TORVA K4"), true, {{0, kSinusK4Simule.frequence}}, QString(),
                 QStringLiteral("50 ms"), true, false}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace balayage_redimensionne
