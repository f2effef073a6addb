// The sound card comes back while the OpenGL slow sweep is stopped, as a user meets it: the
// program on the sound card with the OpenGL screen, a slow time base (a frame of eight seconds,
// drawn as its samples come, with the sweep's front, a grey band, at the last point drawn), the
// continuous sweep stopped by the user with the front well inside the screen, the general mode
// changed there and back (so that the unit coming back is prepared again rather than restarted),
// the microphone unplugged (the program says the unit is gone) and plugged back (the message
// goes). The front is drawn only while the unit acquires: the stopped screen shows none, before
// and after the unit's return. Continuous mode again: the front is first seen at the screen's
// start, not where the sweep was stopped, and moves on from there.
//
// The front is read off the screen's pixels: a band a fifth of a division wide across the grid's
// height, whose translucent grey lightens the background under it. Screenshots go to
// build/ci/test-output/front_gl_*.png.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/settings_store.h"
#include "tests/app/gl_grid_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace session_front_gl {

using testing_support::GrilleGL;
using testing_support::TFace;
using testing_support::TGrilleGL;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteFrontMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// One simulated microphone: a slow sine of a quarter of the full scale (1 V), within a division
// of the screen's middle at 500 mV a division.
const QString kMicrophoneLent = QStringLiteral("sine:2:0.25");
// Half a second a division: eight seconds a frame, far above the sound card's 0.169 s of
// persistence, so the sweep is the progressive one.
const QString kBaseLente = QStringLiteral("500 ms");

// The microphones plugged in now, written whole at once for the program to read.
void EcritLesMicrophones(const QString& fichier, const QString& entrees) {
  QSaveFile f(fichier);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(entrees.toUtf8());
  ASSERT_TRUE(f.commit());
}

QString BoutonDeLaBase(TSessionProgramme& s, const QString& legende) {
  const TInventaire i = s.Inventaire();
  for (const TWidgetProgramme* w : i.VisiblesCommencantPar(QStringLiteral("SBBals1[")))
    if (w->texte.simplified() == legende) return w->nom;
  return QString();
}

// The sweep's front on the screen: the middle column of the band, and its width.
struct TFront {
  double colonne = 0;
  int largeur = 0;
};

// The rows read are those half-way between the grid's lines, away from the trace (within a
// division of the middle); a column belongs to the band where nearly all of them are lighter
// than their row's usual colour (the background's, the median over the grid), red most (the
// grey over the blue background). The grid's vertical lines stand out too, over two pixels: the
// band is the run of such columns of at least an eighth of a division.
std::optional<TFront> FrontSurLEcran(const QImage& e, const TGrilleGL& g) {
  std::vector<int> lignes;
  for (int k = 0; k < g.nbDivV; ++k) {
    const double milieu = k + 0.5;
    if (std::abs(milieu - g.nbDivV / 2.0) < 1.5) continue;
    lignes.push_back(g.haut + static_cast<int>(milieu * g.ppdV()));
  }
  const int gauche = g.gauche + 3, droite = g.droite - 3;
  if (lignes.empty() || droite <= gauche) return std::nullopt;
  std::vector<std::pair<int, int>> habituel;  // the row's median red and green
  for (int y : lignes) {
    std::vector<int> rouges, verts;
    for (int x = gauche; x <= droite; ++x) {
      rouges.push_back(qRed(e.pixel(x, y)));
      verts.push_back(qGreen(e.pixel(x, y)));
    }
    std::nth_element(rouges.begin(), rouges.begin() + rouges.size() / 2, rouges.end());
    std::nth_element(verts.begin(), verts.begin() + verts.size() / 2, verts.end());
    habituel.emplace_back(rouges[rouges.size() / 2], verts[verts.size() / 2]);
  }
  const auto dansLaBande = [&](int x) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
      const QRgb p = e.pixel(x, lignes[k]);
      n += qRed(p) - habituel[k].first >= 9 && qGreen(p) - habituel[k].second >= 4;
    }
    return n * 5 >= lignes.size() * 4;
  };
  std::optional<TFront> front;
  int debut = -1;
  for (int x = gauche; x <= droite + 1; ++x) {
    const bool dedans = x <= droite && dansLaBande(x);
    if (dedans && debut < 0) debut = x;
    if (!dedans && debut >= 0) {
      const int largeur = x - debut;
      if (largeur * 8 >= g.ppdH() && (!front || largeur > front->largeur))
        front = TFront{(debut + x - 1) / 2.0, largeur};
      debut = -1;
    }
  }
  return front;
}

// The screen once two pictures in a row are alike.
QImage EcranImmobile(TSessionProgramme& s, const TWidgetProgramme& ecran) {
  QImage avant = s.Zone(ecran), image;
  testing_support::AttendsEnTempsReel(
      [&] {
        image = s.Zone(ecran);
        const bool pareil = testing_support::PixelsDifferents(image, avant) == 0;
        avant = image;
        return pareil;
      },
      kAttenteFrontMs, 300);
  return image;
}

TEST(SessionFrontGL, TheSoundCardBackWhileTheSlowSweepIsStoppedTheSweepGoesOnFromTheScreensStart) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  const QString micros = dossier.filePath(QStringLiteral("microphones"));
  EcritLesMicrophones(micros, kMicrophoneLent);
  testing_support::TOptionsSession options;
  options.microphones = QLatin1Char('@') + micros;
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true); };
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("AUDIO"), kAttenteFrontMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteFrontMs))
      << "the continuous sweep of the start-up did not start";
  const auto inv = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")) != nullptr; }, kAttenteFrontMs);
  ASSERT_TRUE(inv.has_value()) << "no OpenGL screen; " << s.Erreurs().toStdString();
  const TWidgetProgramme ecran = *inv->Visible(QStringLiteral("conteneurGLEcran"));
  const QString base = BoutonDeLaBase(s, kBaseLente);
  ASSERT_FALSE(base.isEmpty()) << "no time base " << kBaseLente.toStdString();
  s.CliqueEtAttendsFace(base, TFace::Bas, kAttenteFrontMs);
  std::optional<TGrilleGL> grille;
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return (grille = GrilleGL(s.Zone(ecran))).has_value(); },
                                                  kAttenteFrontMs, 200))
      << "no grid on the OpenGL screen";
  const double largeurGrille = grille->droite - grille->gauche;
  const double ppd = grille->ppdH();

  // The front well inside the screen (past the middle, before the last sixth), then the sweep
  // stopped by the user.
  std::optional<TFront> front;
  QImage courant;
  const bool auMilieu = testing_support::AttendsEnTempsReel(
      [&] {
        courant = s.Zone(ecran);
        front = FrontSurLEcran(courant, *grille);
        return front && front->colonne > grille->gauche + 0.55 * largeurGrille &&
               front->colonne < grille->gauche + 0.85 * largeurGrille;
      },
      kAttenteFrontMs, 50);
  courant.save(testing_support::DossierSortiesTests() + QStringLiteral("/front_gl_running.png"));
  ASSERT_TRUE(auMilieu) << "the sweep's front was not seen inside the screen";
  // The band is the front's: a fifth of a division wide.
  EXPECT_NEAR(front->largeur, 0.2 * ppd, 0.08 * ppd);
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteFrontMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteFrontMs)) << "the sweep did not stop";
  const QImage arrete = EcranImmobile(s, ecran);
  arrete.save(testing_support::DossierSortiesTests() + QStringLiteral("/front_gl_stopped.png"));
  // Where the loop stopped: the last front drawn before the screen kept still.
  ASSERT_TRUE(front.has_value());
  const double colonneArret = front->colonne;
  EXPECT_FALSE(FrontSurLEcran(arrete, *grille).has_value()) << "a front on the stopped screen";

  // The general mode changed there and back while stopped, then the unit taken away and given
  // back.
  s.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kAttenteFrontMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBBalayage"), TFace::Bas, kAttenteFrontMs);
  EcritLesMicrophones(micros, QStringLiteral("unplugged"));
  ASSERT_TRUE(s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheMessageNonConnexion")) != nullptr; },
      kAttenteFrontMs))
      << "no message when the microphone was unplugged";
  s.Capture(QStringLiteral("front_gl_unplugged.png"));
  EcritLesMicrophones(micros, kMicrophoneLent);
  ASSERT_TRUE(s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheMessageNonConnexion")) == nullptr; },
      kAttenteFrontMs))
      << "the message stayed when the microphone was plugged back";
  // Prepared again, not restarted: the scope stays stopped, without a front.
  EXPECT_TRUE(s.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteFrontMs));
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Haut);
  const QImage revenue = EcranImmobile(s, ecran);
  s.Capture(QStringLiteral("front_gl_plugged_back.png"));
  EXPECT_FALSE(FrontSurLEcran(revenue, *grille).has_value()) << "a front on the stopped screen after the unit's return";

  // Continuous mode again: the first front seen stands in the screen's first half, from its
  // start (t = 0, the grid's left line) on, well before the column where the sweep was stopped
  // (the first samples read after the start may cover a while on a loaded machine), and moves on
  // to the right.
  s.Clique(QStringLiteral("SBModePermanent"));
  std::optional<TFront> premier;
  QImage premiere;
  ASSERT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        premiere = s.Zone(ecran);
        return (premier = FrontSurLEcran(premiere, *grille)).has_value();
      },
      kAttenteFrontMs, 20))
      << "no front after continuous mode was pressed again";
  premiere.save(testing_support::DossierSortiesTests() + QStringLiteral("/front_gl_restarted.png"));
  std::printf("front stopped at %.1f divisions; first seen again at %.1f divisions\n",
              (colonneArret - grille->gauche) / ppd, (premier->colonne - grille->gauche) / ppd);
  EXPECT_LT(premier->colonne - grille->gauche, 0.5 * largeurGrille)
      << "the front did not start again at the screen's start";
  EXPECT_LT(premier->colonne, colonneArret - ppd) << "the front went on from where the sweep was stopped";
  std::optional<TFront> suivant;
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        suivant = FrontSurLEcran(s.Zone(ecran), *grille);
        return suivant && suivant->colonne > premier->colonne + ppd / 2;
      },
      kAttenteFrontMs, 50))
      << "the front did not move on";
  EXPECT_EQ(s.Termine(kAttenteFrontMs), 0) << s.Erreurs().toStdString();
}

}  // namespace session_front_gl
