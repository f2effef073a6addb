// The control bar's window buttons in the real program on the simulated QL7, as a user uses
// them: the scope hidden and shown again with the OpenGL display comes back with its screen
// drawn (after its fade-in); the generator window of the output that the start-up switches on
// comes up at the end of the start-up in front of the scope, its mode buttons in sight;
// with the mosaic on, generator 1's emission modes chosen in its window tile the windows again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <set>

#include "platform/settings_store.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace fenetres_barre {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The colours of a picture, read every other pixel.
std::size_t Couleurs(const QImage& image) {
  std::set<QRgb> c;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) c.insert(image.pixel(x, y) & 0xFFFFFF);
  return c.size();
}

TEST(FenetresDeLaBarre, TheScopeShownAgainInOpenGLShowsItsScreen) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true); };
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const auto ecranGL = [](const TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")); };
  ASSERT_TRUE(s.AttendsInventaire([&](const TInventaire& i) { return ecranGL(i) != nullptr; }, kAttenteMs).has_value())
      << "the OpenGL screen never showed";
  // The continuous sweep stopped: nothing but the show itself draws the screen again.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);

  s.Clique(QStringLiteral("SBCacherOscillo"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr; },
                   kAttenteMs)
                  .has_value())
      << "the scope window was not hidden";
  s.Clique(QStringLiteral("SBVoirOscillo"));
  std::optional<TInventaire> montre = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = ecranGL(i);
        return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && e != nullptr && Couleurs(s.Zone(*e)) > 10;
      },
      kAttenteMs);
  s.Capture(QStringLiteral("bar_windows_scope_shown_again_gl.png"));
  ASSERT_TRUE(montre.has_value()) << "the scope came back without its OpenGL screen drawn";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The trace colour of EA0, which the simulated unit loops from generator output 1.
constexpr QRgb kTraceEA0 = qRgb(0xFF, 0xFF, 0xAA);

// The place of a program window on the screen (empty when it is not shown).
QRect Place(const TInventaire& i, const char* nom) {
  const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
  return w != nullptr ? w->rect : QRect();
}

// The visible widget of that name inside the window of that name.
const TWidgetProgramme* DansLaFenetre(const TInventaire& i, const QString& fenetre, const QString& nom) {
  for (const TWidgetProgramme& w : i.Widgets())
    if (w.visible && w.fenetre == fenetre && w.nom == nom) return &w;
  return nullptr;
}

// The scope's mode buttons, which a generator window must leave in sight.
const char* const kBoutonsDeMode[] = {"SBBalayage", "SBXY", "SBSpectre", "SBBode", "SBZ", "SBModePermanent"};

// The start-up switches output 1 on: its window comes up at the end of the start-up in front of
// the scope, at the screen's left edge just under the bar, clear of the scope's mode buttons;
// EA0's frames are drawn on the part of the screen beside it.
TEST(FenetresDeLaBarre, TheStartUpBringsGeneratorWindow1UpInFrontOfTheScope) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.garderGenerateurs = true;
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const auto montree = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr; }, kAttenteMs);
  s.Capture(QStringLiteral("bar_windows_startup_generator1.png"));
  ASSERT_TRUE(montree.has_value()) << "generator window 1 did not come up at the end of the start-up";
  EXPECT_EQ(montree->Visible(QStringLiteral("FicheGBF_QL7_2")), nullptr) << "output 2 is off: its window stays hidden";
  EXPECT_TRUE(s.DevantDe(QStringLiteral("FicheGBF_QL7"), QStringLiteral("FicheOscillo_QL7_001")))
      << "generator window 1 is behind the scope";

  const QRect g1 = Place(*montree, "FicheGBF_QL7");
  const QRect barre = Place(*montree, "Pelmorax");
  EXPECT_EQ(g1.left(), 0);
  EXPECT_EQ(g1.top(), barre.bottom() + 1 + 10);
  for (const char* nom : kBoutonsDeMode) {
    const QRect b = Place(*montree, nom);
    ASSERT_FALSE(b.isEmpty()) << nom;
    EXPECT_FALSE(g1.intersects(b)) << nom << " covered";
  }
  const TWidgetProgramme* iEcran = montree->Visible(QStringLiteral("iEcran"));
  ASSERT_NE(iEcran, nullptr);
  QRect vu = iEcran->rect;
  if (g1.intersects(vu)) vu.setLeft(g1.right() + 8);
  ASSERT_GT(vu.width(), iEcran->rect.width() / 2);

  // EA0's frames across the part of the screen in sight.
  QElapsedTimer chrono;
  chrono.start();
  bool complete = false;
  while (!(complete = testing_support::MesureTrace(s.Zone(vu), testing_support::LitGrille(s.Zone(vu)), kTraceEA0)
                          .complete()) &&
         chrono.elapsed() < kAttenteMs / 3)
    QThread::msleep(150);
  s.Capture(QStringLiteral("bar_windows_startup_generator1_trace.png"));
  EXPECT_TRUE(complete) << "no frame of EA0 on the screen beside generator window 1";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// Both generator windows up and the mosaic on: generator 1's emission mode chosen in its window
// (bursts, then pulses) lays the windows out again for the window's new width: the scope at the
// left edge under the bar, window 1 beside it just under the bar, window 2 under window 1 on the
// screen's bottom edge, none over another nor under the bar nor past the screen's edge.
TEST(FenetresDeLaBarre, AGeneratorsNewEmissionModeTilesTheMosaicAgain) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  const int basEcran = testing_support::TOptionsSession().ecran.height() - 1;
  s.Clique(QStringLiteral("SBVoirGBF1"));
  s.Clique(QStringLiteral("SBVoirGBF2"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) {
                     return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr &&
                            i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr;
                   },
                   kAttenteMs)
                  .has_value())
      << "the generator windows did not come up";

  // Tiled: the relations the tiling gives, whatever the sizes.
  std::string pourquoi;
  const auto tuilees = [&](const TInventaire& i) {
    const QRect o = Place(i, "FicheOscillo_QL7_001"), g1 = Place(i, "FicheGBF_QL7"), g2 = Place(i, "FicheGBF_QL7_2"),
                barre = Place(i, "Pelmorax");
    if (o.isEmpty() || g1.isEmpty() || g2.isEmpty() || barre.isEmpty()) return (pourquoi = "a window is not shown"), false;
    if (o.left() != 1 || g1.left() != o.right() + 1) return (pourquoi = "window 1 is not beside the scope"), false;
    if (g1.top() != barre.bottom() + 2) return (pourquoi = "window 1 is not just under the bar"), false;
    if (g2.left() != g1.left() || g2.bottom() != basEcran) return (pourquoi = "window 2 is not under window 1 at the bottom"), false;
    for (const QRect& r : {o, g1, g2})
      if (r.intersects(barre)) return (pourquoi = "a window lies under the bar"), false;
    // Every window inside the screen, window 1 in pulses mode too (wider than its mode's nominal
    // width).
    const QRect ecran(QPoint(0, 0), testing_support::TOptionsSession().ecran);
    for (const QRect& r : {o, g1, g2})
      if (!ecran.contains(r)) return (pourquoi = "a window runs past the screen's edge"), false;
    if (o.intersects(g1) || o.intersects(g2) || g1.intersects(g2)) return (pourquoi = "windows overlap"), false;
    return true;
  };
  // And drawn on the screen where the inventory places them.
  const auto peintes = [&](const TInventaire& i) {
    for (const char* nom : {"FicheOscillo_QL7_001", "FicheGBF_QL7", "FicheGBF_QL7_2"})
      if (Couleurs(s.Zone(Place(i, nom).intersected(QRect(QPoint(0, 0), testing_support::TOptionsSession().ecran)))) <= 10)
        return (pourquoi = std::string(nom) + " is not drawn"), false;
    return true;
  };
  s.Clique(QStringLiteral("SBTMosaique"));
  std::optional<TInventaire> avant =
      s.AttendsInventaire([&](const TInventaire& i) { return tuilees(i) && peintes(i); }, kAttenteMs);
  s.Capture(QStringLiteral("bar_windows_mosaic_periodic.png"));
  ASSERT_TRUE(avant.has_value()) << "the windows were not tiled: " << pourquoi;

  for (const char* mode : {"SBSalves", "SBImpulsions"}) {
    SCOPED_TRACE(mode);
    const QString bouton = QString::fromLatin1(mode);
    const QRect g1Avant = Place(*avant, "FicheGBF_QL7");
    const QRect oAvant = Place(*avant, "FicheOscillo_QL7_001");
    // The mode button of window 1, brought into the part of its scroller in sight.
    QRect cible;
    for (int crans : {0, -3, 3, -6}) {
      const TInventaire i = s.Inventaire();
      const TWidgetProgramme* zone = DansLaFenetre(i, QStringLiteral("FicheGBF_QL7"), QStringLiteral("PSCFonctionGBF"));
      ASSERT_NE(zone, nullptr);
      if (crans != 0) s.X().Molette(zone->rect.center(), crans);
      const auto vu = s.AttendsInventaire(
          [&](const TInventaire& j) {
            const TWidgetProgramme* b = DansLaFenetre(j, QStringLiteral("FicheGBF_QL7"), bouton);
            const TWidgetProgramme* z = DansLaFenetre(j, QStringLiteral("FicheGBF_QL7"), QStringLiteral("PSCFonctionGBF"));
            if (b == nullptr || z == nullptr) return false;
            const QRect r = b->rect.intersected(z->rect);
            if (r.height() * 4 < b->rect.height() * 3) return false;
            cible = r;
            return true;
          },
          3000);
      if (vu.has_value()) break;
    }
    ASSERT_FALSE(cible.isNull()) << "the mode button never shows in window 1's scroller";
    s.X().Clique(cible.center());
    // Tiled again for the window's new width: window 1 and the scope change width together.
    std::optional<TInventaire> apres = s.AttendsInventaire(
        [&](const TInventaire& i) {
          return tuilees(i) && Place(i, "FicheGBF_QL7").width() != g1Avant.width() && peintes(i);
        },
        kAttenteMs);
    s.Capture(QStringLiteral("bar_windows_mosaic_%1.png").arg(bouton));
    ASSERT_TRUE(apres.has_value()) << "not tiled again for the new mode: " << pourquoi;
    EXPECT_NE(Place(*apres, "FicheOscillo_QL7_001").width(), oAvant.width()) << "the scope kept its width";
    avant = apres;
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace fenetres_barre
