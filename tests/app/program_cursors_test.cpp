// The measuring cursors in the real program, as a new user tries them: the continuous sweep of
// the simulated QL7 on the classic screen, the cursor button pressed. The four cursor lines are
// found on the screen by their colour; their places are judged against the grid that their own
// extents mark out and that its lines draw; after a sensitivity change the lines stay on their
// pixels; the left time cursor dragged with the mouse follows it and the time panel changes; a
// right click on the screen opens its menu under the pointer. Then the control bar's full-screen button spreads the
// screen over the display with the read-out panels scaled, a panel dragged past the display's
// edge stops at it, and a second press docks the screen again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "scope/display/scope_display.h"
#include "scope/window/read_out_panel.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/app/screen_menu_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"
#include "tests/support/screen_trace.h"

// A namespace of its own: the folder's tests are compiled in unity batches.
namespace programme_curseurs {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using testing_support::Accord;
using testing_support::Brillant;
using testing_support::CouleurFond;
using testing_support::Encre;
using testing_support::TEncre;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kLectureMs = 30000;  // a read-out already shown: its text only has to settle

using Ligne = testing_support::LigneCurseur;
using testing_support::LignesCurseur;

struct Curseurs {
  std::vector<Ligne> verticales, horizontales;
  bool Complets() const { return verticales.size() == 2 && horizontales.size() == 2; }
};

Curseurs LitCurseurs(const QImage& ecran) { return {LignesCurseur(ecran, true), LignesCurseur(ecran, false)}; }

// Polls the screen until the condition holds on the zone of the widget. The condition reads the
// zone alone: a zone the same as the last one read is not read again.
std::optional<QImage> AttendsZone(TSessionProgramme& s, const TWidgetProgramme& w,
                                  const std::function<bool(const QImage&)>& condition, int maxMs) {
  QElapsedTimer t;
  t.start();
  QImage dejaLue;
  while (t.elapsed() < maxMs) {
    const QImage zone = s.Zone(w);
    if (zone != dejaLue) {
      if (condition(zone)) return zone;
      dejaLue = zone;
    }
    QThread::msleep(150);
  }
  return std::nullopt;
}

// ---- The read-out of the upper horizontal cursor, read off the Y panel ----------------------

using testing_support::BandesLignes;
using testing_support::TLecture;

// Reads the line "u[k] = ..." of the panel among the values within four pixels' worth of the
// expected one, with the uncertainties of one digit at a pixel's worth's decade.
std::optional<TLecture> LitTension(const QImage& panneau, const QRect& bande, QRgb fond, const QString& prefixe,
                                   double attendue, double pixel) {
  return testing_support::LitLigneValeur(panneau, bande, fond, prefixe, QStringLiteral("V"), attendue, pixel);
}

// A sensitivity as its button writes it ("2 V", "500 mV"), in volts.
double Sensibilite(const QString& legende) {
  const QString t = legende.trimmed();
  const double milli = t.endsWith(QStringLiteral("mV")) ? 1e-3 : 1.0;
  return t.left(t.indexOf(QLatin1Char(' '))).toDouble() * milli;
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

  // The inputs carry no signal: the automatic trigger keeps the frames coming.
  session.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kAttenteMs);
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
  // one pixel inside its right edge (their last dots' gaps included).
  const Ligne& gauche = c.verticales[0];
  const Ligne& droite = c.verticales[1];
  const Ligne& haut = c.horizontales[0];
  const Ligne& bas = c.horizontales[1];
  const double xG = std::min(haut.debut, bas.debut) - 1, xD = std::max(haut.fin, bas.fin) + 1;
  const double yH = std::min(gauche.debut, droite.debut) - 1, yB = std::max(gauche.fin, droite.fin);
  // The grid as its own lines draw it (the read-out panels hide its top lines): evenly spaced,
  // square divisions, a whole number of them between the edges that the cursor lines mark.
  const testing_support::TGrilleEcran grille = testing_support::LitGrille(session.Zone(*ecran));
  ASSERT_TRUE(grille.valide) << "the grid's lines were not found";
  const double division = grille.pxParDivV;
  EXPECT_NEAR(grille.pxParDivH, division, 0.5) << "the divisions are not square";
  const double divisionsH = std::round((xD - xG) / grille.pxParDivH), divisionsV = std::round((yB - yH) / grille.pxParDivV);
  EXPECT_GE(divisionsH, 4);
  EXPECT_GE(divisionsV, 4);
  EXPECT_NEAR(xD - xG, divisionsH * grille.pxParDivH, 2.0) << "not a whole number of divisions across";
  EXPECT_NEAR(yB - yH, divisionsV * grille.pxParDivV, 2.0) << "not a whole number of divisions up";
  // A third of a division inside each edge, on all four sides (the place taken to a whole pixel,
  // the edges read to one).
  for (double retrait : {gauche.place - xG, xD - droite.place, haut.place - yH, yB - bas.place})
    EXPECT_NEAR(retrait, division / 3, 1.5);

  // The lower cursor's voltage in the Y panel: where the grid's middle (the graduated channel's
  // zero, at its centred position) and the sensitivity put it.
  const testing_support::TInventaire inventaire = session.Inventaire();
  const TWidgetProgramme* panneauY = inventaire.Visible(QStringLiteral("FichePanneauY"));
  ASSERT_NE(panneauY, nullptr);
  const auto boutons = inventaire.VisiblesCommencantPar(QStringLiteral("sbSens[0]["));
  ASSERT_GE(boutons.size(), 2u);
  const TWidgetProgramme* enfonce = nullptr;
  const TWidgetProgramme* autre = nullptr;
  for (const TWidgetProgramme* b : boutons) {
    const TFace face = session.FaceAffichee(b->nom);
    if (face == TFace::Bas) enfonce = b;
    if (b->actif && face == TFace::Haut) autre = b;
  }
  ASSERT_NE(enfonce, nullptr);
  ASSERT_NE(autre, nullptr);
  const double ppd = (yB - yH) / divisionsV, milieu = (yH + yB) / 2;
  const auto attendue = [&](double sens) { return (milieu - bas.place) / ppd * sens; };
  const double sensAvant = Sensibilite(enfonce->texte), sensApres = Sensibilite(autre->texte);
  ASSERT_GT(sensAvant, 0) << enfonce->texte.toStdString();
  ASSERT_GT(sensApres, 0) << autre->texte.toStdString();
  const auto litU1 = [&](const QImage& zone, double sens) -> std::optional<TLecture> {
    const QRgb fond = CouleurFond(zone);
    const std::vector<QRect> bandes = BandesLignes(zone, fond);
    if (bandes.size() != 4) return std::nullopt;  // the title and three lines
    return LitTension(zone, bandes[1], fond, QStringLiteral("u[1] = "), attendue(sens), sens / ppd);
  };
  const QImage zoneAvant = session.Zone(*panneauY);
  const std::optional<TLecture> avantLu = litU1(zoneAvant, sensAvant);
  ASSERT_TRUE(avantLu.has_value()) << "the Y panel's first value was not read";
  EXPECT_NEAR(avantLu->valeur, attendue(sensAvant), 2 * sensAvant / ppd) << avantLu->texte.toStdString();

  // Another sensitivity on the graduated channel: the cursors keep their pixels, and the
  // read-out changes.
  session.CliqueEtAttendsFace(autre->nom, TFace::Bas, kAttenteMs);
  const std::optional<QImage> apresVue =
      AttendsZone(session, *ecran, [](const QImage& z) { return LitCurseurs(z).Complets(); }, kAttenteMs);
  ASSERT_TRUE(apresVue.has_value());
  const Curseurs apres = LitCurseurs(*apresVue);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(apres.verticales[i].place, c.verticales[i].place);
    EXPECT_EQ(apres.horizontales[i].place, c.horizontales[i].place);
  }
  const std::optional<QImage> zoneApres =
      AttendsZone(session, *panneauY, [&](const QImage& z) { return z != zoneAvant; }, kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_sensitivity.png"));
  ASSERT_TRUE(zoneApres.has_value()) << "the Y panel did not change with the sensitivity";
  // The first line's text is another one.
  const auto encreU1 = [](const QImage& zone) {
    const QRgb fond = CouleurFond(zone);
    const std::vector<QRect> bandes = BandesLignes(zone, fond);
    return bandes.size() == 4 ? Encre(zone, fond, bandes[1]) : TEncre{};
  };
  const TEncre u1Avant = encreU1(zoneAvant), u1Apres = encreU1(*zoneApres);
  ASSERT_FALSE(u1Apres.vide());
  EXPECT_LT(Accord(u1Avant, u1Apres), 0.97) << "the first value's text stayed " << avantLu->texte.toStdString();
  // The new value, read once the panel shows it whole: the same pixel at the new sensitivity.
  std::optional<TLecture> apresLu = litU1(*zoneApres, sensApres);
  if (!apresLu)
    AttendsZone(
        session, *panneauY,
        [&](const QImage& z) {
          apresLu = litU1(z, sensApres);
          return apresLu.has_value();
        },
        kLectureMs);
  ASSERT_TRUE(apresLu.has_value()) << "the Y panel's value after the change was not read";
  EXPECT_NEAR(apresLu->valeur, attendue(sensApres), 2 * sensApres / ppd) << apresLu->texte.toStdString();

  // The left time cursor dragged 50 pixels to the right with the mouse (below the panels): its
  // line follows the pointer and the time panel shows other times.
  const TWidgetProgramme* panneauX = inventaire.Visible(QStringLiteral("FichePanneauX"));
  ASSERT_NE(panneauX, nullptr);
  const QImage tempsAvant = session.Zone(*panneauX);
  const Ligne& g0 = apres.verticales[0];
  const QPoint depart = ecran->rect.topLeft() + QPoint(g0.place, g0.debut + (g0.fin - g0.debut) * 3 / 4);
  session.X().Glisse(depart, depart + QPoint(50, 0));
  const auto tire = [&](const QImage& z) {
    const Curseurs k = LitCurseurs(z);
    return k.Complets() && std::abs(k.verticales[0].place - (g0.place + 50)) <= 1 &&
           k.verticales[1].place == apres.verticales[1].place;
  };
  const std::optional<QImage> glisse = AttendsZone(session, *ecran, tire, kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_drag.png"));
  ASSERT_TRUE(glisse.has_value()) << "the left time cursor did not follow the pointer";
  const std::optional<QImage> tempsApres =
      AttendsZone(session, *panneauX, [&](const QImage& z) { return z != tempsAvant; }, kAttenteMs);
  EXPECT_TRUE(tempsApres.has_value()) << "the time panel did not change with the drag";

  // A right click on the running screen opens the screen's menu under the pointer; Escape
  // closes it.
  testing_support::VerifieMenuEcran(session, ecran->rect.topLeft() + QPoint(ecran->rect.width() / 3, ecran->rect.height() / 3),
                                    true, QStringLiteral("program_cursors_menu.png"), kAttenteMs);

  // Full screen: the screen image covers the whole display, the scope window is put away, and
  // the read-out panels come with it, larger by the screen's scale.
  const QRect affichage(QPoint(0, 0), testing_support::TOptionsSession().ecran);
  const QRect docke = ecran->rect;
  const QRect panneauXDocke = panneauX->rect, panneauYDocke = panneauY->rect;
  session.Clique(QStringLiteral("SBpleinEcran"));
  const auto pleinEcran = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        return e != nullptr && e->rect == affichage && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr &&
               i.Visible(QStringLiteral("FichePanneauX")) != nullptr && i.Visible(QStringLiteral("FichePanneauY")) != nullptr;
      },
      kAttenteMs);
  if (!pleinEcran.has_value()) session.Capture(QStringLiteral("program_full_screen_gdi.png"));
  ASSERT_TRUE(pleinEcran.has_value()) << "the screen did not cover the display";
  // The bar's mosaic button is out of reach while the screen covers the display.
  const TWidgetProgramme* mosaique = pleinEcran->Trouve(QStringLiteral("SBTMosaique"));
  ASSERT_NE(mosaique, nullptr);
  EXPECT_FALSE(mosaique->actif);
  // The screen's drawing area, docked and in full screen: where its background colour fills at
  // least a third of a column, or of a row's middle fifth (the panels lie at the corners).
  const auto zoneFond = [](const QImage& z) {
    const QRgb fond = CouleurFond(z);
    const auto pleine = [&](bool colonne, int i) {
      const int debut = colonne ? 0 : z.width() * 2 / 5, fin = colonne ? z.height() : z.width() * 3 / 5;
      int compte = 0;
      for (int j = debut; j < fin; j += 2) compte += ((colonne ? z.pixel(i, j) : z.pixel(j, i)) & 0xFFFFFF) == fond;
      return 2 * compte * 3 > fin - debut;
    };
    int g = 0, d = z.width() - 1, h = 0, b = z.height() - 1;
    while (g < d && !pleine(true, g)) ++g;
    while (d > g && !pleine(true, d)) --d;
    while (h < b && !pleine(false, h)) ++h;
    while (b > h && !pleine(false, b)) --b;
    return QRect(QPoint(g, h), QPoint(d, b));
  };
  // The full-screen picture once drawn at its size (the docked picture does not reach as far).
  const std::optional<QImage> vuePleinEcran = AttendsZone(
      session, *pleinEcran->Visible(QStringLiteral("iEcran")),
      [&](const QImage& z) { return LitCurseurs(z).Complets() && zoneFond(z).right() > docke.width(); }, kAttenteMs);
  session.Capture(QStringLiteral("program_full_screen_gdi.png"));
  EXPECT_TRUE(vuePleinEcran.has_value()) << "the four cursor lines did not show in full screen";
  ASSERT_TRUE(vuePleinEcran.has_value());
  const double echelle = static_cast<double>(affichage.height()) / docke.height();
  const TWidgetProgramme grandX = *pleinEcran->Visible(QStringLiteral("FichePanneauX"));
  const TWidgetProgramme grandY = *pleinEcran->Visible(QStringLiteral("FichePanneauY"));
  const QRect fondDocke = zoneFond(*apresVue), fondPlein = zoneFond(*vuePleinEcran);
  for (const auto& [grand, petit] : {std::pair{grandX, panneauXDocke}, std::pair{grandY, panneauYDocke}}) {
    SCOPED_TRACE(grand.nom.toStdString());
    EXPECT_NEAR(grand.rect.width(), petit.width() * echelle, 2.0);
    EXPECT_NEAR(grand.rect.height(), petit.height() * echelle, 2.0);
    EXPECT_TRUE(affichage.contains(grand.rect));
    // The same place relative to the grid, scaled: from its top edge, and from its left edge
    // (the X panel) or its right edge (the Y panel).
    const QPoint decalageDocke = petit.topLeft() - docke.topLeft() - fondDocke.topLeft();
    const QPoint decalagePlein = grand.rect.topLeft() - fondPlein.topLeft();
    // Never above the drawing area's top edge, where the X panel starts.
    const double hautZone = grandX.rect.top() - fondPlein.top();
    EXPECT_NEAR(decalagePlein.y(), std::max(decalageDocke.y() * echelle, hautZone), 3.0);
    if (grand.nom == QStringLiteral("FichePanneauX"))
      EXPECT_NEAR(decalagePlein.x(), decalageDocke.x() * echelle, 3.0);
    else  // against the right edge, as docked (the scaled offset would pass it)
      EXPECT_NEAR(fondPlein.right() - grand.rect.right(), fondDocke.right() - (petit.right() - docke.left()), 4.0);
  }
  EXPECT_FALSE(grandX.rect.intersects(grandY.rect));

  // The Y panel dragged with the mouse past the display's right edge: it stops at the edge.
  const QPoint prise = grandY.rect.center();
  session.X().Glisse(prise, QPoint(affichage.right(), prise.y() + 40), 12);
  const auto aLaBordure = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* p = i.Visible(QStringLiteral("FichePanneauY"));
        return p != nullptr && p->rect.top() == grandY.rect.top() + 40;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("program_full_screen_gdi_drag.png"));
  ASSERT_TRUE(aLaBordure.has_value()) << "the Y panel did not follow the pointer";
  EXPECT_EQ(aLaBordure->Visible(QStringLiteral("FichePanneauY"))->rect.right(), affichage.right());

  // A second press: the scope window again, with its screen where it was.
  session.Clique(QStringLiteral("SBpleinEcran"));
  const auto retour = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        return e != nullptr && e->rect == docke && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(retour.has_value()) << "the screen did not come back into the scope window";
  ASSERT_NE(retour->Trouve(QStringLiteral("SBTMosaique")), nullptr);
  EXPECT_TRUE(retour->Trouve(QStringLiteral("SBTMosaique"))->actif);
  const std::optional<QImage> vueRetour = AttendsZone(
      session, *retour->Visible(QStringLiteral("iEcran")), [](const QImage& z) { return LitCurseurs(z).Complets(); },
      kAttenteMs);
  session.Capture(QStringLiteral("program_full_screen_gdi_back.png"));
  EXPECT_TRUE(vueRetour.has_value()) << "the docked screen did not show its cursors again";
  for (const QString& nom : {QStringLiteral("FichePanneauX"), QStringLiteral("FichePanneauY")}) {
    const TWidgetProgramme* p = retour->Visible(nom);
    ASSERT_NE(p, nullptr) << nom.toStdString();
    EXPECT_EQ(p->rect.size(), panneauXDocke.size());
    EXPECT_TRUE(docke.contains(p->rect));
  }
  EXPECT_EQ(retour->Visible(QStringLiteral("FichePanneauX"))->rect.topLeft(), panneauXDocke.topLeft());

  // The previous-setting button, twice: the sensitivity before, then the setting before the
  // cursor button. The cursors go from the screen, their read-out panels with them.
  session.Clique(QStringLiteral("SBReglagePrecedent"));
  ASSERT_TRUE(session.AttendsFace(enfonce->nom, TFace::Bas, kAttenteMs)) << "the previous sensitivity was not applied";
  session.Clique(QStringLiteral("SBReglagePrecedent"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, kAttenteMs)) << "the previous setting was not applied";
  const auto sansPanneaux = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FichePanneauX")) == nullptr && i.Visible(QStringLiteral("FichePanneauY")) == nullptr;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("program_cursors_setting_back.png"));
  EXPECT_TRUE(sansPanneaux.has_value()) << "the read-out panels stayed without their cursors";
  EXPECT_TRUE(AttendsZone(session, *retour->Visible(QStringLiteral("iEcran")),
                          [](const QImage& z) { return LitCurseurs(z).verticales.empty() && LitCurseurs(z).horizontales.empty(); },
                          kAttenteMs)
                  .has_value())
      << "the cursor lines stayed on the screen";
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace programme_curseurs
