// The real program with the control bar's OpenGL option on, as a user would try it: the scope
// screen is rendered by OpenGL on the simulated QL7, the continuous sweep moves on the screen,
// the left time cursor follows the mouse and the Right arrow, and the XY and spectrum modes slide
// in with the animation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/settings_store.h"
#include "platform/time_seam.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;

constexpr int kAttenteGLMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// Pixels that differ between two pictures of the same size.
int PixelsDifferents(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

// The screen once two pictures in a row are alike.
QImage Stable(TSessionProgramme& session, const testing_support::TWidgetProgramme& ecran) {
  QImage avant = session.Zone(ecran), image;
  testing_support::AttendsEnTempsReel(
      [&] {
        image = session.Zone(ecran);
        const bool pareil = PixelsDifferents(image, avant) == 0;
        avant = image;
        return pareil;
      },
      kAttenteGLMs, 300);
  return image;
}

// The vertical cursor lines: the left column of each run of columns where more than half of the
// picture's height differs from the picture without cursors (a horizontal cursor or a read-out
// panel changes far fewer rows of a column).
std::vector<int> LignesVerticales(const QImage& image, const QImage& sansCurseurs) {
  std::vector<int> lignes;
  if (image.size() != sansCurseurs.size()) return lignes;
  int precedente = -10;
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) != (sansCurseurs.pixel(x, y) & 0xFFFFFF);
    if (2 * n <= image.height()) continue;
    if (x - precedente > 1) lignes.push_back(x);
    precedente = x;
  }
  return lignes;
}

TEST(ProgramOpenGL, TheScopeRunsInOpenGLAndSlidesIntoXYAndSpectrum) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  // The control bar's stored choice: OpenGL drawing with the animated change of mode.
  options.reglages = [](platform::SettingsStore& r) {
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Pelmorax"), true));
    r.writeBool(QStringLiteral("Affichage OPENGL"), true);
    r.writeBool(QStringLiteral("Effets Passages OPENGL"), true);
    r.writeBool(QStringLiteral("StyleOGLTeste"), true);
    r.closeKey();
  };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs));

  // The OpenGL screen host is shown where the GDI screen was; the GDI screen image is hidden.
  const auto inv = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")) != nullptr; }, kAttenteGLMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  EXPECT_EQ(inv->Visible(QStringLiteral("iEcran")), nullptr);
  const testing_support::TWidgetProgramme ecran = *inv->Visible(QStringLiteral("conteneurGLEcran"));
  ASSERT_GT(ecran.rect.width(), 100);

  // The continuous sweep runs on the OpenGL screen: a first picture, then the channel with the
  // simulated QL7's signal (EA2) switched on and the sweep triggered on it; the picture changes.
  const QImage premiere = session.Zone(ecran);
  session.Capture(QStringLiteral("program_opengl_sweep_1.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kAttenteGLMs);
  QImage seconde;
  const bool bouge = testing_support::AttendsEnTempsReel(
      [&] {
        seconde = session.Zone(ecran);
        return PixelsDifferents(premiere, seconde) > 200;
      },
      kAttenteGLMs);
  session.Capture(QStringLiteral("program_opengl_sweep_2.png"));
  EXPECT_TRUE(bouge) << "the OpenGL screen did not change";
  // Something is drawn besides the background: the screen has many colours.
  std::set<QRgb> couleurs;
  for (int y = 0; y < seconde.height(); y += 2)
    for (int x = 0; x < seconde.width(); x += 2) couleurs.insert(seconde.pixel(x, y) & 0xFFFFFF);
  EXPECT_GT(couleurs.size(), 20u);

  // The measuring cursors on the stopped sweep: the left time cursor dragged 50 pixels to the
  // right with the mouse, then moved three pixels by three releases of the Right arrow.
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  const QImage sansCurseurs = Stable(session, ecran);
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteGLMs);
  std::vector<int> lignes;
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        lignes = LignesVerticales(session.Zone(ecran), sansCurseurs);
        return lignes.size() == 2;
      },
      kAttenteGLMs));
  session.Capture(QStringLiteral("program_opengl_cursors.png"));
  ASSERT_EQ(lignes.size(), 2u) << "the two time cursors were not found on the screen";
  const int gauche = lignes[0], droite = lignes[1];
  const QPoint depart = ecran.rect.topLeft() + QPoint(gauche, ecran.rect.height() * 3 / 4);
  session.X().Glisse(depart, depart + QPoint(50, 0));
  const auto aPlace = [&](int attendue, int tolerance) {
    return testing_support::AttendsEnTempsReel(
        [&] {
          lignes = LignesVerticales(session.Zone(ecran), sansCurseurs);
          return lignes.size() == 2 && std::abs(lignes[0] - attendue) <= tolerance && lignes[1] == droite;
        },
        kAttenteGLMs);
  };
  const bool glisse = aPlace(gauche + 50, 1);
  session.Capture(QStringLiteral("program_opengl_cursor_drag.png"));
  ASSERT_TRUE(glisse) << "the left time cursor did not follow the pointer";
  const int apresGlisse = lignes[0];
  for (int i = 0; i < 3; ++i) session.X().Touche(QStringLiteral("Right"));
  // One pixel a release: the line lands exactly three pixels further (the screen is read until
  // it does, the steps being rendered one after the other).
  const bool fleches = aPlace(apresGlisse + 3, 0);
  session.Capture(QStringLiteral("program_opengl_cursor_keys.png"));
  EXPECT_TRUE(fleches) << "three Right-arrow releases did not move the cursor three pixels";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs);

  // XY, then spectrum, each slid in; the last picture shows the spectrum's own screen.
  session.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kAttenteGLMs);
  QImage xy;
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        xy = session.Zone(ecran);
        return PixelsDifferents(xy, seconde) > 500;
      },
      kAttenteGLMs));
  session.Capture(QStringLiteral("program_opengl_xy.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteGLMs);
  QImage spectre;
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        spectre = session.Zone(ecran);
        return PixelsDifferents(spectre, xy) > 1000;
      },
      kAttenteGLMs));
  session.Capture(QStringLiteral("program_opengl_spectrum.png"));
  EXPECT_EQ(session.Termine(kAttenteGLMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
