// The measuring cursors in the real program, as a new user tries them: the continuous sweep of
// the simulated QL7 on the classic screen, the cursor button pressed. The four cursor lines are
// found on the screen by their colour; their places are judged against the grid that their own
// extents mark out; after a sensitivity change the lines stay on their pixels; the left time
// cursor dragged with the mouse follows it and the time panel changes; a right click on the
// screen opens its menu under the pointer. Then the control bar's full-screen button spreads the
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
#include "tests/app/screen_menu_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"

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

// One cursor line on the screen: its place across and its extent along.
struct Ligne {
  int place = 0, debut = 0, fin = 0;
};

int Ecart(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A cursor pixel as it shows under a read-out panel: the panel's background (the screen's) over
// it at 200/255.
QRgb SousPanneau(QRgb curseur, QRgb fond) {
  auto m = [](int p, int d) { return (p * 200 + d * 55 + 127) / 255; };
  return qRgb(m(qRed(fond), qRed(curseur)), m(qGreen(fond), qGreen(curseur)), m(qBlue(fond), qBlue(curseur)));
}

// The gap between two dots of a dotted pen, in pixels.
constexpr int kTrouPointille = 3;

// The cursor lines of one direction in a picture: the columns (or rows) where the cursor colour
// covers at least a fifth of the picture's height (or width); the lines are dotted, and show
// through the read-out panels, dimmed. A line starts with its handle; where it ends, its last
// dot may fall up to a gap short of the end: the gap's background pixels count as the line's.
std::vector<Ligne> LignesCurseur(const QImage& image, bool verticales) {
  const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  const QRgb fond = CouleurFond(image);
  const QRgb attenuee = SousPanneau(couleur, fond);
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
    for (int k = 0; k < kTrouPointille && fin + 1 < long_; ++k) {
      const QRgb p = (verticales ? image.pixel(i, fin + 1) : image.pixel(fin + 1, i)) & 0xFFFFFF;
      if (p != fond) break;
      ++fin;
    }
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

// ---- The read-out of the upper horizontal cursor, read off the Y panel ----------------------
//
// The panel's lines are told apart by the bright ink of their text; a line is read by drawing
// the texts it may hold with the program's own scientific-text writer, in the read-outs' colour
// and showing through the panel as the program shows it, and matching their ink with the
// screen's.

// The ink of a picture: where it is far brighter than the background, cut to its box.
// A read-out line as the panel shows it over the screen's background: the program's writer
// (main and symbol fonts of one height), the read-outs' colour, then the panel's see-through.
TEncre EncreLigne(const QString& texte, int hauteurPolice, QRgb fond) {
  QImage image(hauteurPolice * static_cast<int>(texte.size() + 4), hauteurPolice * 3, QImage::Format_RGB32);
  image.fill(fond);
  {
    platform::TCanvas canvas(&image);
    TTexteScientifique tsc;
    tsc.setParametres(0, 1, EclaircitCouleur(kClCurseur, 70), -2001, platform::clBlack, QStringLiteral("arial"),
                      QStringLiteral("symbol"), hauteurPolice, hauteurPolice);
    tsc.ecritFormuleG(canvas, hauteurPolice, hauteurPolice / 2, texte);
  }
  QImage vu(image.size(), QImage::Format_RGB32);
  vu.fill(fond);
  {
    QPainter p(&vu);
    p.drawImage(0, 0, ImageVisiblePanneau(image));
  }
  return Encre(vu, fond);
}

// The lines of a panel on the screen, top to bottom: the bands of rows holding bright ink, at
// least 5 rows high (the frame and the title's separator are left out).
std::vector<QRect> BandesLignes(const QImage& panneau, QRgb fond) {
  const QRect dedans = panneau.rect().adjusted(4, 4, -4, -4);
  std::vector<QRect> bandes;
  int debut = -1;
  for (int y = dedans.top(); y <= dedans.bottom() + 1; ++y) {
    int n = 0;
    if (y <= dedans.bottom())
      for (int x = dedans.left(); x <= dedans.right(); ++x) n += Brillant(panneau.pixel(x, y), fond);
    const bool encre = n > 0 && n < dedans.width() * 3 / 4;  // not a line across the panel
    if (encre && debut < 0) debut = y;
    if (!encre && debut >= 0) {
      if (y - debut >= 5) bandes.push_back(QRect(dedans.left(), debut, dedans.width(), y - debut));
      debut = -1;
    }
  }
  return bandes;
}

// One read of a voltage line: its text and value.
struct TLecture {
  QString texte;
  double valeur = 0;
};

// Reads the line "u[k] = ..." of the panel among the values within four pixels' worth of the
// expected one, with the uncertainties of one digit at a pixel's worth's decade.
std::optional<TLecture> LitTension(const QImage& panneau, const QRect& bande, QRgb fond, const QString& prefixe,
                                   double attendue, double pixel) {
  const TEncre ecran = Encre(panneau, fond, bande);
  if (ecran.vide()) return std::nullopt;
  const int e = static_cast<int>(std::floor(std::log10(pixel)));
  const double pas = std::pow(10.0, e);
  // The font height whose ink has the line's size.
  const QString forme = prefixe + FormateValeurIncertitude(QStringLiteral("V"), attendue, static_cast<float>(pas));
  int hauteur = 0;
  for (int h = 8; h <= 48 && hauteur == 0; ++h) {
    const TEncre t = EncreLigne(forme, h, fond);
    if (std::abs(t.hauteur - ecran.hauteur) <= 1 && std::abs(t.largeur - ecran.largeur) <= 2 * h) hauteur = h;
  }
  if (hauteur == 0) return std::nullopt;
  std::map<QString, double> candidats;
  std::vector<double> incertitudes;
  for (int d = 1; d <= 9; ++d) incertitudes.push_back(d * pas);
  incertitudes.push_back(10 * pas);
  for (const double u : incertitudes) {
    const double p = u < 10 * pas ? pas : 10 * pas;
    const long long k0 = std::llround(attendue / p);
    const long long etendue = static_cast<long long>(std::ceil(4 * pixel / p));
    for (long long k = k0 - etendue; k <= k0 + etendue; ++k)
      candidats.emplace(prefixe + FormateValeurIncertitude(QStringLiteral("V"), k * p, static_cast<float>(u)), k * p);
  }
  double meilleur = 0;
  std::optional<TLecture> lu;
  for (int h = hauteur; h <= hauteur + 2; ++h)
    for (const auto& [texte, valeur] : candidats) {
      const double a = Accord(ecran, EncreLigne(texte, h, fond));
      if (a > meilleur) meilleur = a, lu = TLecture{texte, valeur};
    }
  if (meilleur < 0.97) return std::nullopt;
  return lu;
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
  const double divisionsV = std::round((yB - yH) / (3 * tiers));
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
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace programme_curseurs
