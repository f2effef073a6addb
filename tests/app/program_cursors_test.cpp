// The measuring cursors in the real program, as a new user tries them: the continuous sweep of
// the simulated QL7 on the classic screen, the cursor button pressed. The four cursor lines are
// found on the screen by their colour; their places are judged against the grid that their own
// extents mark out; after a sensitivity change the lines stay on their pixels.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/display/scope_display.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the folder's tests are compiled in unity batches.
namespace programme_curseurs {

using testing_support::TFace;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// One cursor line on the screen: its place across and its extent along.
struct Ligne {
  int place = 0, debut = 0, fin = 0;
};

int Ecart(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The screen's background: the commonest colour of the picture.
QRgb CouleurFond(const QImage& image) {
  std::map<QRgb, int> comptes;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) ++comptes[image.pixel(x, y) & 0xFFFFFF];
  return std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A cursor pixel as it shows under a read-out panel: the panel's background (the screen's) over
// it at 200/255.
QRgb SousPanneau(QRgb curseur, QRgb fond) {
  auto m = [](int p, int d) { return (p * 200 + d * 55 + 127) / 255; };
  return qRgb(m(qRed(fond), qRed(curseur)), m(qGreen(fond), qGreen(curseur)), m(qBlue(fond), qBlue(curseur)));
}

// The cursor lines of one direction in a picture: the columns (or rows) where the cursor colour
// covers at least a fifth of the picture's height (or width); the lines are dotted, and show
// through the read-out panels, dimmed.
std::vector<Ligne> LignesCurseur(const QImage& image, bool verticales) {
  const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  const QRgb attenuee = SousPanneau(couleur, CouleurFond(image));
  const int n = verticales ? image.width() : image.height();
  const int long_ = verticales ? image.height() : image.width();
  std::vector<Ligne> lignes;
  for (int i = 0; i < n; ++i) {
    // The longest dotted run (gaps of at most 4 pixels): other marks of that colour may lie
    // further along.
    int compte = 0, debut = -1, fin = -1, meilleur = 0, debutRun = -1, dernier = -10, compteRun = 0;
    for (int j = 0; j < long_; ++j) {
      const QRgb p = (verticales ? image.pixel(i, j) : image.pixel(j, i)) & 0xFFFFFF;
      if (p != couleur && Ecart(p, attenuee) > 2) continue;
      ++compte;
      if (j - dernier > 5) debutRun = j, compteRun = 0;
      ++compteRun;
      dernier = j;
      if (compteRun > meilleur) meilleur = compteRun, debut = debutRun, fin = j;
    }
    if (compte * 5 < long_) continue;
    lignes.push_back({i, debut, fin});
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
  // Read again once the screen has settled: two successive reads alike.
  Curseurs c = LitCurseurs(*vue);
  for (int essai = 0; essai < 100; ++essai) {
    QThread::msleep(200);
    const Curseurs encore = LitCurseurs(session.Zone(*ecran));
    const bool pareil = encore.Complets() && encore.verticales[0].place == c.verticales[0].place &&
                        encore.verticales[0].fin == c.verticales[0].fin && encore.horizontales[0].fin == c.horizontales[0].fin;
    c = encore;
    if (pareil) break;
  }
  ASSERT_TRUE(c.Complets());
  // The grid as the lines mark it: the vertical lines run from its top edge (their handles) to
  // its bottom edge, the horizontal ones (their handles first) from just inside its left edge to
  // one pixel inside its right edge. The lines are dotted: their ends may fall a pixel short.
  const Ligne& gauche = c.verticales[0];
  const Ligne& droite = c.verticales[1];
  const Ligne& haut = c.horizontales[0];
  const Ligne& bas = c.horizontales[1];
  const double xG = std::min(haut.debut, bas.debut) - 1, xD = std::max(haut.fin, bas.fin) + 1;
  const double yH = std::min(gauche.debut, droite.debut) - 1, yB = std::max(gauche.fin, droite.fin);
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

  // Another sensitivity on the graduated channel: the cursors keep their pixels.
  const testing_support::TInventaire inventaire = session.Inventaire();
  const auto boutons = inventaire.VisiblesCommencantPar(QStringLiteral("sbSens[0]["));
  ASSERT_GE(boutons.size(), 2u);
  const TWidgetProgramme* autre = nullptr;
  for (const TWidgetProgramme* b : boutons)
    if (b->actif && session.FaceAffichee(b->nom) == TFace::Haut) autre = b;
  ASSERT_NE(autre, nullptr);
  session.CliqueEtAttendsFace(autre->nom, TFace::Bas, kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_sensitivity.png"));
  const std::optional<QImage> apresVue =
      AttendsZone(session, *ecran, [](const QImage& z) { return LitCurseurs(z).Complets(); }, kAttenteMs);
  ASSERT_TRUE(apresVue.has_value());
  const Curseurs apres = LitCurseurs(*apresVue);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(apres.verticales[i].place, c.verticales[i].place);
    EXPECT_EQ(apres.horizontales[i].place, c.horizontales[i].place);
  }
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace programme_curseurs
