// The real program with the control bar's OpenGL option on, as a user would try it: the scope
// screen is rendered by OpenGL on the simulated QL7, the continuous sweep moves on the screen,
// and the XY and spectrum modes slide in with the animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QPoint>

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

  // 100 ms a division: the slow sweep draws its trace read by read on the OpenGL screen. Two
  // pictures a moment apart differ only in a band of columns (where the trace grew meanwhile),
  // not over the whole screen as a redrawn frame would.
  {
    const TInventaire inventaire = session.Inventaire();
    const testing_support::TWidgetProgramme* bouton100ms = nullptr;
    for (const testing_support::TWidgetProgramme* w : inventaire.VisiblesCommencantPar(QStringLiteral("SBBals1[")))
      if (w->texte.simplified() == QStringLiteral("100 ms")) bouton100ms = w;
    ASSERT_NE(bouton100ms, nullptr);
    session.CliqueEtAttendsFace(bouton100ms->nom, TFace::Bas, kAttenteGLMs);
    QImage avant = session.Zone(ecran);
    std::optional<std::pair<QImage, QImage>> croissance;
    testing_support::AttendsEnTempsReel(
        [&] {
          const QImage apres = session.Zone(ecran);
          int gauche = apres.width(), droite = -1, differents = 0;
          for (int y = 0; y < apres.height(); ++y)
            for (int x = 0; x < apres.width(); ++x)
              if ((apres.pixel(x, y) & 0xFFFFFF) != (avant.pixel(x, y) & 0xFFFFFF)) {
                ++differents;
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
              }
          if (differents > 20 && droite - gauche < apres.width() / 2) croissance = std::make_pair(avant, apres);
          avant = apres;
          return croissance.has_value();
        },
        kAttenteGLMs);
    session.Capture(QStringLiteral("program_opengl_slow_sweep.png"));
    ASSERT_TRUE(croissance.has_value()) << "the slow sweep's trace did not grow on the OpenGL screen";
    croissance->first.save(testing_support::DossierSortiesTests() + QStringLiteral("/program_opengl_slow_sweep_1.png"));
    croissance->second.save(testing_support::DossierSortiesTests() + QStringLiteral("/program_opengl_slow_sweep_2.png"));
    seconde = croissance->second;
  }

  // The continuous sweep stopped: the trace stays on the screen. Its pixels are those in the
  // colours the channel switched on brought (absent from the first picture).
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  QImage arrete;
  testing_support::AttendsEnTempsReel(
      [&] {
        const QImage a = session.Zone(ecran);
        const bool stable = !arrete.isNull() && PixelsDifferents(a, arrete) == 0;
        arrete = a;
        return stable;
      },
      kAttenteGLMs);
  std::set<QRgb> couleursPremiere;
  for (int y = 0; y < premiere.height(); ++y)
    for (int x = 0; x < premiere.width(); ++x) couleursPremiere.insert(premiere.pixel(x, y) & 0xFFFFFF);
  std::vector<QPoint> trace;
  for (int y = 0; y < arrete.height(); ++y)
    for (int x = 0; x < arrete.width(); ++x)
      if (couleursPremiere.count(arrete.pixel(x, y) & 0xFFFFFF) == 0) trace.emplace_back(x, y);
  session.Capture(QStringLiteral("program_opengl_sweep_stopped.png"));
  ASSERT_GT(trace.size(), 100u) << "no trace on the stopped sweep";
  seconde = arrete;

  // XY, then spectrum, each slid in; the last picture shows the spectrum's own screen. Idle, the
  // XY screen no longer shows the sweep's trace (the GDI screen is erased there too).
  session.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kAttenteGLMs);
  QImage xy;
  std::size_t restants = trace.size();
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        xy = session.Zone(ecran);
        restants = 0;
        for (const QPoint& p : trace) restants += (xy.pixel(p) & 0xFFFFFF) == (arrete.pixel(p) & 0xFFFFFF);
        return PixelsDifferents(xy, seconde) > 500 && restants < trace.size() / 5;
      },
      kAttenteGLMs));
  session.Capture(QStringLiteral("program_opengl_xy.png"));
  EXPECT_LT(restants, trace.size() / 5) << "the sweep's trace is still on the XY screen";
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
