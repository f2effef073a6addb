// The cursors' read-out panels stay inside the diagram whose quantities they read and off its
// curves, as a user meets them on the simulated QL7 with its RC low-pass filter (1 kHz) wired:
// on the classic Bode screen with the gain, phase and Nyquist diagrams after a sweep, the panels
// in the gain diagram, then in the phase diagram and in the Nyquist diagram once the cursors are
// taken there by a press; on the OpenGL XY screen, the filter's ellipse drawn large across the
// grid. The diagram the cursors stand in is read off the screen as the box of their four lines;
// what lies under a panel is read with the cursors off. Screenshots go to
// build/ci/test-output/panels_*.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/app/readout_panels_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace session_panneaux {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

testing_support::TOptionsSession Options(bool gl) {
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the sweeps, not the pace of real time
  options.gestionnaireFenetres = true;  // the scope window framed, as a user sees it
  options.environnement = {{QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LC_NUMERIC"), QString()},
                           {QStringLiteral("LC_MESSAGES"), QString()},
                           {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")},
                           {QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1.5915494e-7")}};
  options.reglages = [gl](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, gl); };
  return options;
}

std::string Texte(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The diagram that holds the classic screen's cursors: the box of their two vertical and two
// horizontal lines, which stand at the edges of its plotting area until they are moved.
QRect DiagrammeDesCurseurs(const QImage& ecran) {
  const std::vector<testing_support::LigneCurseur> v = testing_support::LignesCurseur(ecran, true, 6);
  const std::vector<testing_support::LigneCurseur> h = testing_support::LignesCurseur(ecran, false, 6);
  if (v.size() < 2 || h.size() < 2) return {};
  const auto [gauche, droite] = std::minmax_element(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
  const auto [haut, bas] = std::minmax_element(h.begin(), h.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
  return QRect(QPoint(gauche->place, haut->place), QPoint(droite->place, bas->place));
}

// Whether the diagram has a place of that size over no curve point and no text of the picture
// without the cursors (tried every 4 pixels).
bool PlaceLibre(const QImage& sous, const QRect& diagramme, QSize taille) {
  const int W = sous.width(), H = sous.height();
  // The points of curves and of texts, summed over the rectangles from (0, 0).
  std::vector<int> sommes(static_cast<std::size_t>(W + 1) * (H + 1), 0);
  std::vector<std::uint8_t> texte(static_cast<std::size_t>(W) * H, 0);
  for (const QRect& t : testing_support::BlocsDeTexte(sous))
    for (int y = t.top(); y <= t.bottom(); ++y)
      for (int x = t.left(); x <= t.right(); ++x) texte[static_cast<std::size_t>(y) * W + x] = 1;
  const auto S = [&](int x, int y) -> int& { return sommes[static_cast<std::size_t>(y) * (W + 1) + x]; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      S(x + 1, y + 1) = S(x, y + 1) + S(x + 1, y) - S(x, y) +
                        (testing_support::DeCourbe(sous.pixel(x, y)) || texte[static_cast<std::size_t>(y) * W + x] != 0 ? 1 : 0);
  const QRect dedans = diagramme.intersected(sous.rect());
  for (int y = dedans.top(); y + taille.height() - 1 <= dedans.bottom(); y += 4)
    for (int x = dedans.left(); x + taille.width() - 1 <= dedans.right(); x += 4) {
      const int x2 = x + taille.width(), y2 = y + taille.height();
      if (S(x2, y2) - S(x, y2) - S(x2, y) + S(x, y) == 0) return true;
    }
  return false;
}

// The classic screen's panels clear of the texts and curves, and inside the diagram of the
// cursors (`quoi` names it) wherever it has room for them off its curves: the Y panel, which
// reads the diagram's quantity, where it has room for one; the X panel too where it has room
// for both side by side or one over the other.
void PanneauxDansLeDiagramme(TSessionProgramme& s, const char* quoi, const QString& capture) {
  SCOPED_TRACE(quoi);
  QImage sous;
  const std::vector<QRect> panneaux = testing_support::PanneauxDegages(s, false, true, quoi, capture, kAttenteMs, &sous);
  ASSERT_EQ(panneaux.size(), 2u);
  const QRect diagramme = DiagrammeDesCurseurs(testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs));
  ASSERT_FALSE(diagramme.isEmpty()) << "no cursor lines";
  const QRect x = panneaux[0], y = panneaux[1];
  const QRect large = diagramme.adjusted(-2, -2, 2, 2);
  if (PlaceLibre(sous, diagramme, y.size()))
    EXPECT_TRUE(large.contains(y)) << "the Y panel at " << Texte(y) << " outside the " << quoi << " diagram " << Texte(diagramme);
  if (PlaceLibre(sous, diagramme, QSize(x.width() + y.width() + 8, x.height())) ||
      PlaceLibre(sous, diagramme, QSize(x.width(), x.height() + y.height() + 8)))
    EXPECT_TRUE(large.contains(x)) << "the X panel at " << Texte(x) << " outside the " << quoi << " diagram " << Texte(diagramme);
}

// A press on the screen at that share of its width and height, where no panel is, to take the
// cursors into the diagram there; once the screen has changed.
void PrendLesCurseurs(TSessionProgramme& s, double x, double y) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* ecran = i.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  QPoint p = ecran->rect.topLeft() + QPoint(static_cast<int>(ecran->rect.width() * x), static_cast<int>(ecran->rect.height() * y));
  for (const char* nom : {"FichePanneauX", "FichePanneauY"})
    if (const TWidgetProgramme* panneau = i.Visible(QString::fromLatin1(nom)); panneau != nullptr && panneau->rect.adjusted(-8, -8, 8, 8).contains(p))
      p.setY(panneau->rect.top() > p.y() - 60 ? panneau->rect.bottom() + 12 : panneau->rect.top() - 12);
  const QImage avant = testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs);
  s.X().Clique(p);
  ASSERT_TRUE(testing_support::AttendsEnTempsReel(
      [&] { return testing_support::PixelsDifferents(testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs), avant) > 200; },
      kAttenteMs, 150))
      << "the press changed nothing";
}

// No panel over a cursor's line or grip, as the screen shows them (dimmed under a panel).
void PanneauxHorsDesCurseurs(TSessionProgramme& s) {
  const QImage ecran = testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs);
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(e, nullptr);
  for (const char* nom : {"FichePanneauX", "FichePanneauY"}) {
    const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom));
    ASSERT_NE(p, nullptr) << nom;
    const QRect r = p->rect.translated(-e->rect.topLeft()).adjusted(-1, -1, 1, 1);
    for (const bool verticales : {true, false})
      for (const testing_support::LigneCurseur& l : testing_support::LignesCurseur(ecran, verticales, 6)) {
        const QRect ligne = verticales ? QRect(QPoint(l.place, l.debut), QPoint(l.place, l.fin)) : QRect(QPoint(l.debut, l.place), QPoint(l.fin, l.place));
        EXPECT_FALSE(r.intersects(ligne)) << nom << " at " << Texte(r) << " over the cursor line " << Texte(ligne);
      }
  }
}

// The horizontal cursor next above the Y panel's middle dragged with the mouse from a point of
// its line off the panels down across that middle, and let go there: the panels leave its line.
void LacheUnCurseurSurLePanneauY(TSessionProgramme& s) {
  const QImage ecran = testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs);
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
  const TWidgetProgramme* py = i.Visible(QStringLiteral("FichePanneauY"));
  ASSERT_TRUE(e != nullptr && py != nullptr);
  const int cible = py->rect.center().y() - e->rect.top();
  std::vector<testing_support::LigneCurseur> h = testing_support::LignesCurseur(ecran, false, 6);
  h.erase(std::remove_if(h.begin(), h.end(), [&](const auto& l) { return l.place > cible - 8; }), h.end());
  ASSERT_FALSE(h.empty()) << "no horizontal cursor line above the Y panel's middle";
  const testing_support::LigneCurseur haut = *std::max_element(h.begin(), h.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
  std::vector<QRect> panneaux;
  for (const char* nom : {"FichePanneauX", "FichePanneauY"})
    if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom))) panneaux.push_back(p->rect.translated(-e->rect.topLeft()).adjusted(-3, -3, 3, 3));
  // A point of the line off the panels and away from its ends: where a user takes it.
  std::optional<QPoint> prise;
  for (int x = haut.debut + 20; x <= haut.fin - 20 && !prise; x += 2)
    if (std::none_of(panneaux.begin(), panneaux.end(), [&](const QRect& r) { return r.contains(x, haut.place); })) prise = QPoint(x, haut.place);
  ASSERT_TRUE(prise.has_value()) << "the cursor's line shows nowhere off the panels";
  s.X().Glisse(e->rect.topLeft() + *prise, e->rect.topLeft() + QPoint(prise->x(), cible), 12);
  ASSERT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        const std::vector<testing_support::LigneCurseur> l = testing_support::LignesCurseur(testing_support::Stable(s, QStringLiteral("iEcran"), kAttenteMs), false, 6);
        return std::any_of(l.begin(), l.end(), [&](const auto& k) { return std::abs(k.place - cible) <= 2; });
      },
      kAttenteMs, 150))
      << "the cursor did not follow the pointer to " << cible;
  s.Capture(QStringLiteral("panels_bode_cursor_let_go.png"));
  PanneauxHorsDesCurseurs(s);
}

TEST(PanneauxDansLeurDiagramme, ClassicBodeGainPhaseAndNyquist) {
  testing_support::qtApp();
  TSessionProgramme s(Options(false));
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  for (const char* b : {"SBBodePhase", "SBBodeNyquist"}) s.CliqueEtAttendsFace(QString::fromLatin1(b), TFace::Bas, kAttenteMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(testing_support::AttendsFinDuBalayage(s, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kAttenteMs))
      << "the sweep stalled";
  // The gain diagram on the upper left, the phase diagram under it, the Nyquist diagram right.
  ASSERT_NO_FATAL_FAILURE(PanneauxDansLeDiagramme(s, "gain", QStringLiteral("panels_bode_gain.png")));
  ASSERT_NO_FATAL_FAILURE(PrendLesCurseurs(s, 0.12, 0.62));
  ASSERT_NO_FATAL_FAILURE(PanneauxDansLeDiagramme(s, "phase", QStringLiteral("panels_bode_phase.png")));
  ASSERT_NO_FATAL_FAILURE(PrendLesCurseurs(s, 0.72, 0.9));
  ASSERT_NO_FATAL_FAILURE(PanneauxDansLeDiagramme(s, "Nyquist", QStringLiteral("panels_bode_nyquist.png")));
  ASSERT_NO_FATAL_FAILURE(LacheUnCurseurSurLePanneauY(s));
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The XY figure of the filter at 200 mV a division on both channels: an ellipse across the grid,
// through its corners on one diagonal.
TEST(PanneauxDansLeurDiagramme, OpenGLXYOffTheEllipse) {
  testing_support::qtApp();
  TSessionProgramme s(Options(true));
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  s.CliqueEtAttendsFace(QStringLiteral("SBXY"), TFace::Bas, kAttenteMs);
  const QImage petite = testing_support::Stable(s, QStringLiteral("conteneurGLEcran"), kAttenteMs);
  for (const char* famille : {"sbSens[0][", "sbSens[1]["}) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* b = i.VisibleDeTexte(QString::fromLatin1(famille), QStringLiteral("200 mV"));
    ASSERT_NE(b, nullptr) << famille;
    s.CliqueEtAttendsFace(b->nom, TFace::Bas, kAttenteMs);
  }
  // Stopped once the figure at the new sensitivities is drawn.
  ASSERT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        return testing_support::PixelsDifferents(testing_support::Stable(s, QStringLiteral("conteneurGLEcran"), kAttenteMs), petite) > 3000;
      },
      kAttenteMs, 250))
      << "the figure did not grow";
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  testing_support::PanneauxDegages(s, true, true, "OpenGL XY", QStringLiteral("panels_gl_xy.png"), kAttenteMs);
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace session_panneaux
