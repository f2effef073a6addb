// The measuring cursors in the real program, as a new user tries them: the continuous sweep of
// the simulated QL7 on the classic screen, the cursor button pressed. The four cursor lines are
// found on the screen by their colour; their places are judged against the grid that their own
// extents mark out; the read-out panels show; after a sensitivity change the lines stay on
// their pixels and the voltage read-out changes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/display/scope_display.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::TFace;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// One cursor line on the screen: its place across and its extent along.
struct Ligne {
  int place = 0, debut = 0, fin = 0;
};

// The cursor lines of one direction in a picture: the columns (or rows) where the cursor colour
// covers at least a fifth of the picture's height (or width); the lines are dotted.
std::vector<Ligne> LignesCurseur(const QImage& image, bool verticales) {
  const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  const int n = verticales ? image.width() : image.height();
  const int long_ = verticales ? image.height() : image.width();
  std::vector<Ligne> lignes;
  for (int i = 0; i < n; ++i) {
    int compte = 0, debut = -1, fin = -1;
    for (int j = 0; j < long_; ++j) {
      const QRgb p = (verticales ? image.pixel(i, j) : image.pixel(j, i)) & 0xFFFFFF;
      if (p != couleur) continue;
      ++compte;
      if (debut < 0) debut = j;
      fin = j;
    }
    if (compte * 5 >= long_) lignes.push_back({i, debut, fin});
  }
  return lignes;
}

struct Curseurs {
  std::vector<Ligne> verticales, horizontales;
  bool Complets() const { return verticales.size() == 2 && horizontales.size() == 2; }
};

Curseurs LitCurseurs(const QImage& ecran) { return {LignesCurseur(ecran, true), LignesCurseur(ecran, false)}; }

// Polls the screen until the condition holds on the zone of the widget.
std::optional<QImage> AttendsZone(TSessionProgramme& s, const TWidgetProgramme& w,
                                  const std::function<bool(const QImage&)>& condition, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < maxMs) {
    const QImage zone = s.Zone(w);
    if (condition(zone)) return zone;
    QThread::msleep(150);
  }
  return std::nullopt;
}

int NombreDeCouleurs(const QImage& image) {
  std::set<QRgb> couleurs;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) couleurs.insert(image.pixel(x, y));
  return static_cast<int>(couleurs.size());
}

TEST(ProgramCursors, TheCursorButtonShowsFourCursorsAThirdOfADivisionInsideTheGrid) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  const testing_support::TInventaire avant = session.Inventaire();
  const TWidgetProgramme* ecran = avant.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  EXPECT_FALSE(LitCurseurs(session.Zone(*ecran)).Complets());  // no cursors before the button

  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteMs);
  const std::optional<QImage> vue =
      AttendsZone(session, *ecran, [](const QImage& z) { return LitCurseurs(z).Complets(); }, kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_sweep.png"));
  ASSERT_TRUE(vue.has_value()) << "four cursor lines never showed on the screen";
  const Curseurs c = LitCurseurs(*vue);
  // The grid as the lines mark it: the vertical lines run from just below its top edge to its
  // bottom edge, the horizontal ones (their handle first) from just inside its left edge to one
  // pixel inside its right edge.
  const Ligne& gauche = c.verticales[0];
  const Ligne& droite = c.verticales[1];
  const Ligne& haut = c.horizontales[0];
  const Ligne& bas = c.horizontales[1];
  const double xG = haut.debut - 1, xD = haut.fin + 1, yH = gauche.debut - 1, yB = gauche.fin;
  // A third of a division inside each edge, the same on all four sides (square divisions).
  const double tiers = gauche.place - xG;
  EXPECT_GT(tiers, 5);
  for (double retrait : {xD - droite.place, haut.place - yH, yB - bas.place}) EXPECT_NEAR(retrait, tiers, 2.0);
  // Three of those insets make one division: the grid holds whole numbers of divisions.
  for (double cote : {xD - xG, yB - yH}) {
    const double divisions = cote / (3 * tiers);
    EXPECT_NEAR(divisions, std::round(divisions), 0.25) << cote;
    EXPECT_GE(std::round(divisions), 4);
  }

  // The read-out panels show beside the screen, written (more than a background and a frame).
  const std::optional<testing_support::TInventaire> avecPanneaux = session.AttendsInventaire(
      [](const testing_support::TInventaire& i) {
        return i.Visible(QStringLiteral("FichePanneauX")) != nullptr && i.Visible(QStringLiteral("FichePanneauY")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(avecPanneaux.has_value()) << "the read-out panels did not show";
  const TWidgetProgramme panneauX = *avecPanneaux->Visible(QStringLiteral("FichePanneauX"));
  const TWidgetProgramme panneauY = *avecPanneaux->Visible(QStringLiteral("FichePanneauY"));
  ASSERT_TRUE(AttendsZone(session, panneauY, [](const QImage& z) { return NombreDeCouleurs(z) > 4; }, kAttenteMs));
  ASSERT_TRUE(AttendsZone(session, panneauX, [](const QImage& z) { return NombreDeCouleurs(z) > 4; }, kAttenteMs));
  const QImage tensionsAvant = session.Zone(panneauY);
  const QImage tempsAvant = session.Zone(panneauX);

  // Another sensitivity on channel 1 (the graduated one): the cursors keep their pixels, the
  // voltages they read change.
  const auto boutons = avecPanneaux->VisiblesCommencantPar(QStringLiteral("sbSens[0]["));
  ASSERT_GE(boutons.size(), 2u);
  const TWidgetProgramme* autre = nullptr;
  for (const TWidgetProgramme* b : boutons)
    if (b->actif && session.FaceAffichee(b->nom) == TFace::Haut) autre = b;
  ASSERT_NE(autre, nullptr);
  session.CliqueEtAttendsFace(autre->nom, TFace::Bas, kAttenteMs);
  const std::optional<QImage> tensionsApres =
      AttendsZone(session, panneauY, [&](const QImage& z) { return z != tensionsAvant; }, kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_sensitivity.png"));
  ASSERT_TRUE(tensionsApres.has_value()) << "the voltage read-out did not change";
  const Curseurs apres = LitCurseurs(session.Zone(*ecran));
  ASSERT_TRUE(apres.Complets());
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(apres.verticales[i].place, c.verticales[i].place);
    EXPECT_EQ(apres.horizontales[i].place, c.horizontales[i].place);
  }
  EXPECT_EQ(session.Zone(panneauX), tempsAvant);  // the times did not move
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
