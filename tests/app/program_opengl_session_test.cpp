// The real program with the control bar's OpenGL option on, as a user would try it: the scope
// screen is rendered by OpenGL on the simulated QL7, the continuous sweep moves on the screen,
// the trigger marks (pretrigger ruler, level line) stand where the trigger on EA2 puts them
// before and after the level moves, the left time cursor follows the mouse and the Right arrow,
// a right click opens the screen's menu, the control bar's full-screen button spreads the
// OpenGL screen over the display and a second press docks it again, and the XY and spectrum
// modes slide in with the animation, the spectrum with its frequency labels. The bar's capture
// button puts the scope window with its OpenGL screen on the clipboard. Beside the OpenGL screen,
// the classic (GDI) screen answers the same way where both have the behaviour: the time cursors
// read the doubled time base on each unit, and the spectrum's amplitude cursors follow their
// channel's position bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QPoint>

#include "platform/settings_store.h"
#include "platform/time_seam.h"
#include "tests/app/capture_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/app/gl_readouts_on_screen.h"
#include "tests/app/screen_menu_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"
#include "tests/support/screen_trace.h"

namespace {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;

constexpr int kAttenteGLMs = 90000;  // the sanitizer build starts slowly on a loaded machine

using testing_support::PixelsDifferents;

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

int Ecart(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// ---- The grid and the marks on the OpenGL screen ---------------------------------------------
// The scene is lit: a colour varies a little over the screen, and the grid's lines are smoothed
// over two pixels. A grid line is a column (row) whose pixels stand out from those three pixels
// away on both sides over most of the screen's middle half (the frame's bevel does too, and the
// grid's outer lines run into it); the grid is the longest evenly spaced run of such lines.

struct TGrilleGL {
  int gauche = 0, droite = 0, haut = 0, bas = 0, nbDivH = 0, nbDivV = 0;
  double ppdH() const { return static_cast<double>(droite - gauche) / nbDivH; }
  double ppdV() const { return static_cast<double>(bas - haut) / nbDivV; }
};

struct TLignesGL {
  int premiere = 0, derniere = 0, nbDivisions = 0;
};

std::optional<TLignesGL> LignesGL(const QImage& e, bool colonnes) {
  const int n = colonnes ? e.width() : e.height(), l = colonnes ? e.height() : e.width();
  auto pixel = [&](int i, int j) { return colonnes ? e.pixel(i, j) : e.pixel(j, i); };
  std::vector<int> lignes;
  int debut = -1;
  for (int i = 3; i <= n - 3; ++i) {
    bool saillante = false;
    if (i < n - 3) {
      int k = 0, total = 0;
      for (int j = l / 4; j < l * 3 / 4; ++j, ++total)
        k += Ecart(pixel(i, j), pixel(i - 3, j)) > 12 && Ecart(pixel(i, j), pixel(i + 3, j)) > 12;
      saillante = k * 100 >= total * 85;
    }
    if (saillante && debut < 0) debut = i;
    if (!saillante && debut >= 0) {
      // A long run is the frame's bevel with the grid's outer line on its inner side.
      const bool bord = i - debut > 3;
      lignes.push_back(bord && debut < n / 2 ? i - 1 : debut);
      debut = -1;
    }
  }
  if (lignes.size() < 5) return std::nullopt;
  std::vector<int> ecarts;
  for (std::size_t k = 1; k < lignes.size(); ++k) ecarts.push_back(lignes[k] - lignes[k - 1]);
  std::vector<int> tries = ecarts;
  std::sort(tries.begin(), tries.end());
  const int pas = tries[tries.size() / 2];
  if (pas < 10) return std::nullopt;
  std::optional<TLignesGL> meilleure;
  for (std::size_t a = 0; a < lignes.size(); ++a) {
    std::size_t b = a;
    while (b + 1 < lignes.size() && std::abs(lignes[b + 1] - lignes[b] - pas) <= 3) ++b;
    if (!meilleure || static_cast<int>(b - a) > meilleure->nbDivisions)
      meilleure = TLignesGL{lignes[a], lignes[b], static_cast<int>(b - a)};
  }
  if (!meilleure || meilleure->nbDivisions < 4) return std::nullopt;
  return meilleure;
}

std::optional<TGrilleGL> GrilleGL(const QImage& e) {
  const auto h = LignesGL(e, false), v = LignesGL(e, true);
  if (!h || !v) return std::nullopt;
  return TGrilleGL{v->premiere, v->derniere, h->premiere, h->derniere, v->nbDivisions, h->nbDivisions};
}

// The pixels whose colour comes within `tolerance` of c.
bool Comme(QRgb p, QRgb c, int tolerance = 45) { return Ecart(p, c) <= tolerance; }

// The row (or column) near `attendu` that pixels like c fill most over a span; its share.
std::pair<int, double> Meilleure(const QImage& e, QRgb c, bool ligne, int attendu, int marge, int debut, int fin) {
  int meilleure = -1;
  double part = 0.0;
  for (int i = attendu - marge; i <= attendu + marge; ++i) {
    int k = 0;
    for (int j = debut; j <= fin; ++j) k += Comme(ligne ? e.pixel(j, i) : e.pixel(i, j), c);
    const double p = static_cast<double>(k) / (fin - debut + 1);
    if (p > part) {
      part = p;
      meilleure = i;
    }
  }
  return {meilleure, part};
}

// The glyph pixels (white) of the texts written in the bottom eighth of a screen: rows where
// white lies sparse (the frame's rows are white all along).
int PixelsDeTexteEnBas(const QImage& e) {
  int n = 0;
  for (int y = e.height() * 7 / 8; y < e.height(); ++y) {
    int k = 0;
    for (int x = e.width() / 20; x < e.width() * 19 / 20; ++x) {
      const QRgb p = e.pixel(x, y);
      k += std::min({qRed(p), qGreen(p), qBlue(p)}) >= 200;
    }
    if (k * 2 < e.width() * 9 / 10) n += k;
  }
  return n;
}

TEST(ProgramOpenGL, TheScopeRunsInOpenGLAndSlidesIntoXYAndSpectrum) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  // The control bar's stored choice: OpenGL drawing with the animated change of mode.
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true, true); };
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

  // The trigger marks, read off the screen's pixels: the trigger on EA2 (2 V a division, at
  // the grid's middle), the pretrigger at half the track bar; the level three tenths of a
  // division up, then six down. The ruler stands at the pretrigger's share of the grid's width
  // over its whole height, the level line on EA2's scale from the ruler over three quarters of a
  // division, both in EA2's colour: the colour of its trace on this screen.
  const TInventaire commandes = session.Inventaire();
  auto place = [&](const char* nom) {
    const testing_support::TWidgetProgramme* w = commandes.Visible(QString::fromLatin1(nom));
    EXPECT_NE(w, nullptr) << nom;
    return w != nullptr ? w->rect : QRect();
  };
  auto texte = [&](const char* nom) {
    const TInventaire i = session.Inventaire();
    const testing_support::TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
    return w != nullptr ? w->texte.simplified() : QString();
  };
  // A click, then the wait until the edit it changes shows something else.
  auto cliqueEtAttends = [&](const QPoint& point, const char* edit, int maxMs) {
    const QImage avant = session.Zone(place(edit));
    session.X().Clique(point);
    return testing_support::AttendsEnTempsReel([&] { return session.Zone(place(edit)) != avant; }, maxMs);
  };
  // Page steps toward the track bar's middle, each one waited for on its edit, until the edit
  // reads the middle (a step never passes the point clicked).
  const QRect tb = place("TBPretrig");
  const auto pretrigLu = [&] { return texte("EditPreTrig").remove(QLatin1Char('%')).trimmed().toInt(); };
  for (int k = 0; k < 12 && std::abs(pretrigLu() - 50) > 2; ++k)
    ASSERT_TRUE(cliqueEtAttends(QPoint(tb.left() + tb.width() / 2, tb.center().y()), "EditPreTrig", kAttenteGLMs))
        << "the pretrigger edit stays at " << texte("EditPreTrig").toStdString();
  const int pretrig = pretrigLu();
  ASSERT_NEAR(pretrig, 50, 2) << texte("EditPreTrig").toStdString();

  struct TMarques {
    bool grille = false, trace = false;
    int xRegle = 0, xRegleAttendu = 0, yNiveau = 0, yNiveauAttendu = 0;
    double partRegle = 0, partNiveau = 0;
    bool enPlace() const {
      return grille && trace && std::abs(xRegle - xRegleAttendu) <= 2 && partRegle > 0.9 &&
             std::abs(yNiveau - yNiveauAttendu) <= 1 && partNiveau > 0.85;
    }
  };
  auto litMarques = [&](double niveau) {
    TMarques m;
    const QImage image = session.Zone(ecran);
    const auto g = GrilleGL(image);
    if (!g) return m;
    m.grille = true;
    const int yZero = (g->haut + g->bas) / 2;
    m.xRegleAttendu = g->gauche + static_cast<int>(std::lround(pretrig / 100.0 * (g->droite - g->gauche)));
    m.yNiveauAttendu = yZero - static_cast<int>(std::lround(niveau / 2.0 * g->ppdV()));
    // EA2's colour: its trace's bright pixels, away from the zero row (EA1 lies flat
    // there) and from the marks.
    std::vector<int> r, v, b;
    for (int y = g->haut + 3; y < g->bas - 3; ++y) {
      if (std::abs(y - yZero) <= 3 || std::abs(y - m.yNiveauAttendu) <= 14) continue;
      for (int x = g->gauche + 3; x < g->droite - 3; ++x) {
        if (std::abs(x - m.xRegleAttendu) <= 14) continue;
        const QRgb p = image.pixel(x, y);
        if (qRed(p) + qGreen(p) + qBlue(p) < 450) continue;
        r.push_back(qRed(p));
        v.push_back(qGreen(p));
        b.push_back(qBlue(p));
      }
    }
    if (r.size() < 100) return m;
    m.trace = true;
    auto mediane = [](std::vector<int>& c) {
      std::nth_element(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(c.size() / 2), c.end());
      return c[c.size() / 2];
    };
    const QRgb ea2 = qRgb(mediane(r), mediane(v), mediane(b));
    std::tie(m.xRegle, m.partRegle) = Meilleure(image, ea2, false, m.xRegleAttendu, 12, g->haut + 2, g->bas - 2);
    const int xFin = m.xRegle + static_cast<int>(0.75 * g->ppdH());
    std::tie(m.yNiveau, m.partNiveau) = Meilleure(image, ea2, true, m.yNiveauAttendu, 12, m.xRegle + 3, xFin - 3);
    return m;
  };
  auto verifieMarques = [&](double niveau, const char* quand) {
    TMarques m;
    testing_support::AttendsEnTempsReel([&] { m = litMarques(niveau); return m.enPlace(); }, kAttenteGLMs, 200);
    ASSERT_TRUE(m.grille) << quand << ": no grid on the screen";
    ASSERT_TRUE(m.trace) << quand << ": no trace of EA2 on the screen";
    EXPECT_NEAR(m.xRegle, m.xRegleAttendu, 2) << quand << ": pretrigger ruler";
    EXPECT_GT(m.partRegle, 0.9) << quand << ": pretrigger ruler";
    EXPECT_NEAR(m.yNiveau, m.yNiveauAttendu, 1) << quand << ": level line";
    EXPECT_GT(m.partNiveau, 0.85) << quand << ": level line";
  };
  // EA0 carries generator output 1's start-up sine: it is put away while the marks are read, so
  // that EA2's trace is the only one off the zero row, and brought back afterwards.
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[0]"), TFace::Haut, kAttenteGLMs);
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(cliqueEtAttends(place("bbSeuil01DPlus").center(), "EditUSeuilDecl", kAttenteGLMs));
  // The loop and the window both write the edit: it settles on the one form.
  const auto editSeuil = [&](const QString& attendu) {
    QString lu;
    testing_support::AttendsEnTempsReel([&] { return (lu = texte("EditUSeuilDecl")) == attendu; }, kAttenteGLMs, 200);
    return lu;
  };
  ASSERT_EQ(editSeuil(QStringLiteral("600 mV")), QStringLiteral("600 mV"));
  verifieMarques(0.6, "level 600 mV");
  session.Capture(QStringLiteral("program_opengl_marks_1.png"));
  for (int k = 0; k < 6; ++k)
    ASSERT_TRUE(cliqueEtAttends(place("bbSeuil01DMoins").center(), "EditUSeuilDecl", kAttenteGLMs));
  ASSERT_EQ(editSeuil(QStringLiteral("-600 mV")), QStringLiteral("-600 mV"));
  verifieMarques(-0.6, "level -600 mV");
  session.Capture(QStringLiteral("program_opengl_marks_2.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[0]"), TFace::Bas, kAttenteGLMs);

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
  // Where the drag leaves the line once the screen has settled (the last pointer moves may still
  // be rendered after the first picture within a pixel of the goal).
  lignes = LignesVerticales(Stable(session, ecran), sansCurseurs);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_LE(std::abs(lignes[0] - (gauche + 50)), 1);
  const int apresGlisse = lignes[0];
  // One pixel a release: after each, the line stands exactly one pixel further (the screen is
  // read until it does) before the next key goes. Keys sent at once may reach a busy program in
  // one batch, where a release and the next press of the same key look like an auto-repeat.
  // The keys go to the OpenGL view, a window of its own inside the scope window, once the program
  // has given it the input focus for the drag's press.
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return session.X().ZoneDuFocus() == ecran.rect; }, kAttenteGLMs, 100))
      << "the OpenGL view did not take the keyboard with the drag";
  int pas = 0;
  while (pas < 3) {
    session.X().Touche(QStringLiteral("Right"));
    if (!aPlace(apresGlisse + pas + 1, 0)) break;
    ++pas;
  }
  session.Capture(QStringLiteral("program_opengl_cursor_keys.png"));
  EXPECT_EQ(pas, 3) << "a Right-arrow release did not move the cursor one pixel";
  // A right click on the OpenGL screen opens the screen's menu under the pointer; Escape closes
  // it.
  testing_support::VerifieMenuEcran(session, ecran.rect.topLeft() + QPoint(ecran.rect.width() / 3, ecran.rect.height() / 3),
                                    true, QStringLiteral("program_opengl_menu.png"), kAttenteGLMs);

  // Full screen: the OpenGL screen covers the display with the cursors and their read-out
  // panels drawn at the display's scale; the scope window is put away. A second press docks it.
  {
    const QRect affichage(QPoint(0, 0), testing_support::TOptionsSession().ecran);
    const QImage avantPleinEcran = Stable(session, ecran);
    session.Clique(QStringLiteral("SBpleinEcran"));
    const auto plein = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const testing_support::TWidgetProgramme* e = i.Visible(QStringLiteral("conteneurGLEcran"));
          return e != nullptr && e->rect == affichage && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr;
        },
        kAttenteGLMs);
    // The scene drawn at the new size: the screen's picture reaches across the display (the
    // grid from side to side), and the docked picture is not what shows.
    QImage vue;
    const bool dessine = testing_support::AttendsEnTempsReel(
        [&] {
          vue = session.Zone(affichage);
          std::set<QRgb> gauche, droite;
          for (int y = 0; y < vue.height(); y += 4) {
            for (int x = 0; x < vue.width() / 8; x += 2) gauche.insert(vue.pixel(x + vue.width() / 8, y) & 0xFFFFFF);
            for (int x = 0; x < vue.width() / 8; x += 2) droite.insert(vue.pixel(x + vue.width() * 3 / 4, y) & 0xFFFFFF);
          }
          return gauche.size() > 3 && droite.size() > 3;
        },
        kAttenteGLMs);
    session.Capture(QStringLiteral("program_full_screen_opengl.png"));
    ASSERT_TRUE(plein.has_value()) << "the OpenGL screen did not cover the display";
    EXPECT_TRUE(dessine) << "the full-screen picture does not reach across the display";
    session.Clique(QStringLiteral("SBpleinEcran"));
    const auto retour = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const testing_support::TWidgetProgramme* e = i.Visible(QStringLiteral("conteneurGLEcran"));
          return e != nullptr && e->rect == ecran.rect && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
        },
        kAttenteGLMs);
    // Docked again, the stopped sweep's screen as it was, cursors and panels included (the
    // cursors are placed again from their values: a line may move by the pixel of rounding).
    // The host window's deactivation forgets the active cursor: all lines come back in the
    // colour of the inactive ones, at their places.
    const std::vector<int> lignesAvant = LignesVerticales(avantPleinEcran, sansCurseurs);
    std::vector<int> lignesApres;
    int ecart = 0;
    const bool enPlace = testing_support::AttendsEnTempsReel(
        [&] {
          const QImage apres = session.Zone(ecran);
          ecart = PixelsDifferents(apres, avantPleinEcran);
          lignesApres = LignesVerticales(apres, sansCurseurs);
          bool lignes = lignesApres.size() == lignesAvant.size();
          for (std::size_t k = 0; lignes && k < lignesAvant.size(); ++k)
            lignes = std::abs(lignesApres[k] - lignesAvant[k]) <= 1;
          return lignes && ecart < avantPleinEcran.width() * avantPleinEcran.height() / 100;
        },
        kAttenteGLMs);
    session.Capture(QStringLiteral("program_full_screen_opengl_back.png"));
    ASSERT_TRUE(retour.has_value()) << "the OpenGL screen did not come back into the scope window";
    EXPECT_EQ(lignesAvant.size(), 2u);
    EXPECT_TRUE(enPlace) << "the docked screen differs from before the full screen in " << ecart << " pixels; "
                         << lignesApres.size() << " cursor lines found of " << lignesAvant.size();
  }
  // The capture button: the scope window on the clipboard holds the OpenGL screen, cursors and
  // read-outs included, where the screen is in the window (the window's own picture has no
  // OpenGL drawing in it).
  {
    const TInventaire i = session.Inventaire();
    const testing_support::TWidgetProgramme* fenetre = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
    ASSERT_NE(fenetre, nullptr);
    const QImage affiche = Stable(session, ecran);
    testing_support::PageDeCapture(session, "RGCaptureEcranDestination[0]", kAttenteGLMs);
    const QImage presse = testing_support::AttendsPressePapiers(session, kAttenteGLMs);
    ASSERT_FALSE(presse.isNull()) << "nothing on the clipboard";
    presse.save(testing_support::DossierSortiesTests() + QStringLiteral("/program_opengl_capture.png"));
    EXPECT_EQ(presse.size(), fenetre->rect.size());
    const QImage dansLaCapture =
        presse.copy(ecran.rect.translated(-fenetre->rect.topLeft())).convertToFormat(QImage::Format_RGB32);
    // The view is centred in its host; around it the display shows the OpenGL clear colour
    // (black), and so does the capture: the whole host is compared.
    ASSERT_EQ(dansLaCapture.size(), affiche.size());
    int ecart = 0, vue = 0;
    for (int y = 0; y < affiche.height(); ++y)
      for (int x = 0; x < affiche.width(); ++x) {
        vue += (affiche.pixel(x, y) & 0xFFFFFF) != 0;
        ecart += (affiche.pixel(x, y) & 0xFFFFFF) != (dansLaCapture.pixel(x, y) & 0xFFFFFF);
      }
    EXPECT_GT(vue, affiche.width() * affiche.height() * 9 / 10);
    EXPECT_EQ(ecart, 0) << "the captured screen differs in " << ecart << " pixels";
  }
  // The cursors put away again: their lines and panels are not part of the traces read below.
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs);

  // 100 ms a division: the slow sweep draws its trace read by read on the OpenGL screen. Two
  // pictures a moment apart differ only in a band of columns (where the trace grew meanwhile),
  // not over the whole screen as a redrawn frame would.
  {
    const TInventaire inventaire = session.Inventaire();
    const testing_support::TWidgetProgramme* bouton100ms =
        inventaire.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("100 ms"));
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
  // The spectrum's frequency labels are written under its grid.
  EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return PixelsDeTexteEnBas(session.Zone(ecran)) > 100; },
                                                  kAttenteGLMs, 200))
      << "no frequency labels under the spectrum";

  // Back in the sweep, a frame taken and the sweep stopped; then the Bode analyser: its own
  // screen at once, without the sweep's trace, before any run.
  // The trace is told by its colours, absent from the first picture: the screen may still show
  // the spectrum's when the sweep is started, and the sweep's empty grid replacing it is no trace.
  const auto pixelsDeTrace = [&](const QImage& image) {
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (couleursPremiere.count(image.pixel(x, y) & 0xFFFFFF) == 0) points.emplace_back(x, y);
    return points;
  };
  session.CliqueEtAttendsFace(QStringLiteral("SBBalayage"), TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs);
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] { return pixelsDeTrace(session.Zone(ecran)).size() > 200; }, kAttenteGLMs))
      << "no trace in the sweep";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  const QImage balayage = Stable(session, ecran);
  const std::vector<QPoint> traceBalayage = pixelsDeTrace(balayage);
  session.Capture(QStringLiteral("program_opengl_sweep_again_stopped.png"));
  ASSERT_GT(traceBalayage.size(), 100u) << "no trace on the stopped sweep";
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteGLMs);
  QImage bode;
  std::size_t restantsBode = traceBalayage.size();
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        bode = session.Zone(ecran);
        restantsBode = 0;
        for (const QPoint& p : traceBalayage)
          restantsBode += (bode.pixel(p) & 0xFFFFFF) == (balayage.pixel(p) & 0xFFFFFF);
        return PixelsDifferents(bode, balayage) > 1000 && restantsBode < traceBalayage.size() / 5;
      },
      kAttenteGLMs));
  session.Capture(QStringLiteral("program_opengl_bode_entered.png"));
  EXPECT_LT(restantsBode, traceBalayage.size() / 5) << "the sweep's trace is still on the Bode screen";
  EXPECT_EQ(session.Termine(kAttenteGLMs), 0) << session.Erreurs().toStdString();
}

// The horizontal cursor lines of the OpenGL screen: the rows drawn in the cursors' light green
// over an eighth of the screen's width at least (the read-out panels hide part of a line) and
// not on the screen without cursors (a channel's zero mark may be green too).
std::vector<testing_support::LigneCurseur> HorizontalesGL(const QImage& image, const QImage& sansCurseurs) {
  const auto verts = [](const QImage& i, int y) {
    int n = 0;
    for (int x = 0; x < i.width(); ++x) {
      const QRgb p = i.pixel(x, y);
      n += qGreen(p) > 180 && qGreen(p) > qRed(p) + 20 && qGreen(p) > qBlue(p) + 40;
    }
    return n;
  };
  std::vector<testing_support::LigneCurseur> h;
  if (image.size() != sansCurseurs.size()) return h;
  int derniere = -10;
  for (int y = 0; y < image.height(); ++y) {
    if (8 * verts(image, y) < image.width() || 16 * verts(sansCurseurs, y) >= image.width()) continue;
    if (y - derniere > 1) h.push_back({y, 0, image.width()});
    derniere = y;
  }
  return h;
}

// A time-base button by its caption.
QString BoutonDeBase(TSessionProgramme& session, const QString& texte) {
  const TInventaire i = session.Inventaire();
  const testing_support::TWidgetProgramme* w = i.VisibleDeTexte(QStringLiteral("SBBals1["), texte);
  return w != nullptr ? w->nom : QString();
}

// ---- The time cursors left in place while the time base doubles, on either screen -------------
// A screen as a session reads its time cursors: the widget that shows it, the columns of the
// two cursor lines, the pixels of a division across (read on the screen without cursors) and
// the Δt line of the time read-out: drawn in the OpenGL scene, or the GDI screen's X panel.
struct TEcranTemps {
  const char* nom;
  const char* images;  // the screenshots' names start with it
  std::vector<int> (*lignes)(const QImage& image, const QImage& sansCurseurs);
  std::optional<double> (*pixelsParDivision)(const QImage& sansCurseurs);
  std::optional<testing_support::TLecture> (*litDelta)(TSessionProgramme& s, const testing_support::TWidgetProgramme& ecran,
                                                       double attendue, double pixel, std::string* pourquoi);
};

const TEcranTemps kEcranTempsGL{
    "OpenGL", "program_opengl_follow", LignesVerticales,
    [](const QImage& sansCurseurs) -> std::optional<double> {
      const auto g = GrilleGL(sansCurseurs);
      if (!g) return std::nullopt;
      return g->ppdH();
    },
    [](TSessionProgramme& s, const testing_support::TWidgetProgramme& ecran, double attendue, double pixel, std::string* pourquoi) {
      return testing_support::LitLigneGL(s.Zone(ecran), QStringLiteral("t = "), QStringLiteral("s"), attendue, pixel, 4, 0,
                                         pourquoi);
    }};

const TEcranTemps kEcranTempsGDI{
    "GDI", "program_gdi_follow",
    [](const QImage& image, const QImage&) {
      std::vector<int> places;
      for (const testing_support::LigneCurseur& l : testing_support::LignesCurseur(image, true)) places.push_back(l.place);
      return places;
    },
    [](const QImage& sansCurseurs) -> std::optional<double> {
      const testing_support::TGrilleEcran g = testing_support::LitGrille(sansCurseurs);
      if (!g.valide) return std::nullopt;
      return g.pxParDivH;
    },
    // The X panel's third line: "Δt = " (the Δ in the symbol font) and the value.
    [](TSessionProgramme& s, const testing_support::TWidgetProgramme&, double attendue, double pixel,
       std::string* pourquoi) -> std::optional<testing_support::TLecture> {
      const TInventaire i = s.Inventaire();
      const testing_support::TWidgetProgramme* panneau = i.Visible(QStringLiteral("FichePanneauX"));
      if (panneau == nullptr) {
        *pourquoi = "no X panel";
        return std::nullopt;
      }
      const QImage zone = s.Zone(*panneau);
      const QRgb fond = testing_support::CouleurFond(zone);
      const std::vector<QRect> bandes = testing_support::BandesLignes(zone, fond);
      if (bandes.size() != 4) {
        *pourquoi = std::to_string(bandes.size()) + " lines in the X panel";
        return std::nullopt;
      }
      return testing_support::LitLigneValeur(zone, bandes[2], fond, QStringLiteral("//2D//1t = "), QStringLiteral("s"), attendue,
                                             pixel, 4, 0, 1, pourquoi);
    }};

// The sweep stopped at `base` seconds a division: the cursor button shows the two time cursors,
// whose Δt reads what their columns make of the grid; a click on the button of twice that base
// leaves them on their columns and Δt reads twice as much.
void VerifieLeTempsDoubleAvecLaBase(TSessionProgramme& session, const TEcranTemps& e,
                                    const testing_support::TWidgetProgramme& ecran, const QImage& sansCurseurs,
                                    const QString& boutonDouble, double base = 1e-3) {
  SCOPED_TRACE(e.nom);
  const std::optional<double> ppdH = e.pixelsParDivision(sansCurseurs);
  ASSERT_TRUE(ppdH.has_value()) << "no grid on the screen";
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteGLMs);
  std::vector<int> lignes;
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] {
        lignes = e.lignes(session.Zone(ecran), sansCurseurs);
        return lignes.size() == 2;
      },
      kAttenteGLMs));
  ASSERT_EQ(lignes.size(), 2u) << "the two time cursors were not found";
  const auto litDelta = [&](double attendue, double pixel) {
    std::optional<testing_support::TLecture> lu;
    std::string pourquoi;
    testing_support::AttendsEnTempsReel(
        [&] {
          lu = e.litDelta(session, ecran, attendue, pixel, &pourquoi);
          return lu.has_value();
        },
        30000, 500);
    EXPECT_TRUE(lu.has_value()) << pourquoi;
    return lu;
  };
  const double pixel1ms = base / *ppdH;
  const auto delta1 = litDelta((lignes[1] - lignes[0]) * pixel1ms, pixel1ms);
  session.Capture(QString::fromLatin1(e.images) + QStringLiteral("_1ms.png"));
  ASSERT_TRUE(delta1.has_value());
  session.CliqueEtAttendsFace(boutonDouble, TFace::Bas, kAttenteGLMs);
  const auto delta2 = litDelta(2 * delta1->valeur, 2 * pixel1ms);
  session.Capture(QString::fromLatin1(e.images) + QStringLiteral("_2ms.png"));
  ASSERT_TRUE(delta2.has_value()) << "Δt is not twice " << delta1->texte.toStdString();
  EXPECT_NEAR(delta2->valeur, 2 * delta1->valeur, 2 * pixel1ms);
  const std::vector<int> lignes2ms = e.lignes(session.Zone(ecran), sansCurseurs);
  ASSERT_EQ(lignes2ms.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) EXPECT_LE(std::abs(lignes2ms[k] - lignes[k]), 1) << "a time cursor moved";
}

// The OpenGL screen follows the settings made while the sweep is stopped, as a user makes them:
// the time cursors left in place read twice the time after 1 ms → 2 ms a division; the
// horizontal cursors move with their channel moved one division up; the options' 8 divisions
// are drawn; after a single shot of the spectrum, its lines (not only its labels) follow the
// frequency-position bar and a frequency-scale button.
TEST(ProgramOpenGL, TheScreenFollowsTheTimeBaseTheChannelTheDivisionsAndTheSpectrumSettings) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true); };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs));
  const auto inv = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")) != nullptr; }, kAttenteGLMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  const testing_support::TWidgetProgramme ecran = *inv->Visible(QStringLiteral("conteneurGLEcran"));
  const QString bouton1ms = BoutonDeBase(session, QStringLiteral("1 ms"));
  const QString bouton2ms = BoutonDeBase(session, QStringLiteral("2 ms"));
  ASSERT_FALSE(bouton1ms.isEmpty());
  ASSERT_FALSE(bouton2ms.isEmpty());
  session.CliqueEtAttendsFace(bouton1ms, TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  const QImage sansCurseurs = Stable(session, ecran);
  const auto grille = GrilleGL(sansCurseurs);
  ASSERT_TRUE(grille.has_value()) << "no grid on the screen";

  // ---- Time cursors: 1 ms → 2 ms a division, the cursors left in place.
  ASSERT_NO_FATAL_FAILURE(VerifieLeTempsDoubleAvecLaBase(session, kEcranTempsGL, ecran, sansCurseurs, bouton2ms));

  // ---- The grid channel (EA0) one division up: its horizontal cursors go up with it.
  // The rows drawn in the cursors' light green over an eighth of the screen's width at least
  // (the read-out panels hide part of a line) and not on the screen without cursors (a channel's
  // zero mark may be green too).
  const auto horizontales = [&](const QImage& image) { return HorizontalesGL(image, sansCurseurs); };
  std::vector<testing_support::LigneCurseur> avant;
  testing_support::AttendsEnTempsReel([&] { return (avant = horizontales(Stable(session, ecran))).size() == 2; },
                                      kAttenteGLMs, 300);
  ASSERT_EQ(avant.size(), 2u) << "the two horizontal cursors were not found";
  session.Clique(QStringLiteral("bbPos1DH[0]"));
  std::vector<testing_support::LigneCurseur> apres;
  const bool montees = testing_support::AttendsEnTempsReel(
      [&] {
        apres = horizontales(session.Zone(ecran));
        // The lower one a division higher; the upper one too, or stopped at the grid's top.
        return apres.size() == 2 && std::abs(avant[1].place - apres[1].place - grille->ppdV()) <= 2 &&
               (std::abs(avant[0].place - apres[0].place - grille->ppdV()) <= 2 ||
                (apres[0].place < avant[0].place && apres[0].place <= grille->haut + 2));
      },
      kAttenteGLMs, 300);
  session.Capture(QStringLiteral("program_opengl_follow_channel.png"));
  EXPECT_TRUE(montees) << "the horizontal cursors did not go one division up with their channel: rows "
                       << (apres.size() == 2 ? apres[0].place : -1) << ", " << (apres.size() == 2 ? apres[1].place : -1)
                       << " from " << avant[0].place << ", " << avant[1].place;

  // ---- Options, display page: 8 divisions, applied. The cursors are put away first.
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, kAttenteGLMs);
  session.Clique(QStringLiteral("SBTOptions"));
  const auto dialogue = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteGLMs);
  ASSERT_TRUE(dialogue.has_value()) << "no preferences";
  const testing_support::TWidgetProgramme* onglets = dialogue->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  ASSERT_NE(onglets, nullptr);
  ASSERT_TRUE(session.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                             QStringLiteral("qt_tabwidget_tabbar"), kAttenteGLMs));
  std::optional<TInventaire> page;
  for (int k = 0; k < 8 && !page; ++k) {
    if (k > 0) session.X().Touche(QStringLiteral("Right"));
    page = session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("RBNbDiv[10]")) != nullptr; },
                                     3000);
  }
  ASSERT_TRUE(page.has_value()) << "no page with the divisions";
  // The radio button's circle clicked, and waited for until it shows the choice.
  const QRect radio = page->Visible(QStringLiteral("RBNbDiv[10]"))->rect;
  const QRect cercle(radio.left(), radio.top(), std::min(radio.width(), 20), radio.height());
  const QImage cercleAvant = session.Zone(cercle);
  session.X().Clique(QPoint(radio.left() + 8, radio.center().y()));
  EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return session.Zone(cercle) != cercleAvant; }, kAttenteGLMs, 200))
      << "the 8 divisions' button did not take the click";
  session.Capture(QStringLiteral("program_opengl_follow_options.png"));
  session.Clique(QStringLiteral("BAppliquerOptions"));
  ASSERT_TRUE(session.AttendsInventaire(
                     [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; }, kAttenteGLMs)
                  .has_value());
  std::optional<TGrilleGL> huit;
  const bool huitDivisions = testing_support::AttendsEnTempsReel(
      [&] {
        huit = GrilleGL(session.Zone(ecran));
        return huit.has_value() && huit->nbDivV == 8;
      },
      kAttenteGLMs, 500);
  session.Capture(QStringLiteral("program_opengl_follow_8_divisions.png"));
  EXPECT_TRUE(huitDivisions) << "the grid shows " << (huit ? huit->nbDivV : -1) << " divisions up";

  // ---- Spectrum, one single shot; then the frequency window's bar and a frequency scale: the
  // picture changes inside the grid (the lines), not only under it (the labels).
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteGLMs)) << "the single shot did not end";
  // The spectrum's peak: the column of the lower part (below the signal, above the labels)
  // with the most bright points.
  const auto pic = [&](const QImage& a) {
    int meilleure = -1, plus = 0;
    for (int x = a.width() * 8 / 100; x < a.width() * 92 / 100; ++x) {
      int n = 0;
      for (int y = a.height() * 6 / 10; y < a.height() * 94 / 100; ++y) {
        // Bright against the dark screen (the frame's bevel lies outside the columns read).
        const QRgb p = a.pixel(x, y);
        n += qRed(p) + qGreen(p) + qBlue(p) > 400;
      }
      if (n > plus) plus = n, meilleure = x;
    }
    return plus >= 10 ? meilleure : -1;
  };
  const QImage spectre = Stable(session, ecran);
  const int picAvant = pic(spectre);
  ASSERT_GE(picAvant, 0) << "no spectrum line after the single shot";
  session.Capture(QStringLiteral("program_opengl_follow_spectrum.png"));
  const TInventaire commandes = session.Inventaire();
  const testing_support::TWidgetProgramme* barre = commandes.Visible(QStringLiteral("TBPosFreqSPEC"));
  ASSERT_NE(barre, nullptr);
  ASSERT_TRUE(barre->actif) << "the frequency window covers the whole axis";
  session.X().Clique(QPoint(barre->rect.right() - 4, barre->rect.center().y()));
  int picDeplace = -1;
  const bool lignesSuivent = testing_support::AttendsEnTempsReel(
      [&] {
        picDeplace = pic(Stable(session, ecran));
        return picDeplace >= 0 && picAvant - picDeplace > 20;
      },
      kAttenteGLMs, 500);
  session.Capture(QStringLiteral("program_opengl_follow_spectrum_position.png"));
  EXPECT_TRUE(lignesSuivent) << "the spectrum's line stayed at column " << picDeplace << " (" << picAvant
                             << " before the position bar moved)";
  QString echelle;
  {
    const TInventaire i = session.Inventaire();
    for (const testing_support::TWidgetProgramme* w : i.VisiblesCommencantPar(QStringLiteral("SBEchFreqSpecLin[")))
      if (echelle.isEmpty() && w->actif && session.FaceAffichee(w->nom) == TFace::Haut) echelle = w->nom;
  }
  ASSERT_FALSE(echelle.isEmpty()) << "no other frequency scale offered";
  session.CliqueEtAttendsFace(echelle, TFace::Bas, kAttenteGLMs);
  int picEchelle = -1;
  const bool echelleSuivie = testing_support::AttendsEnTempsReel(
      [&] {
        picEchelle = pic(Stable(session, ecran));
        return picEchelle >= 0 && std::abs(picEchelle - picDeplace) > 20;
      },
      kAttenteGLMs, 500);
  session.Capture(QStringLiteral("program_opengl_follow_spectrum_scale.png"));
  EXPECT_TRUE(echelleSuivie) << "the spectrum's line stayed at column " << picEchelle << " after the scale changed";
  EXPECT_EQ(session.Termine(kAttenteGLMs), 0) << session.Erreurs().toStdString();
}

// The classic (GDI) screen on each unit: the time cursors left in place read twice the time
// after 1 ms → 2 ms a division (the K4, slower, 100 ms → 200 ms), as on the OpenGL screen above.
struct CasUniteTemps {
  const char* nom;
  const char* legende;  // the unit's button at start-up
  const char* base;     // the first time base's caption
  double secondes;      // its seconds a division
  const char* double_;  // the caption of twice that base
};
void PrintTo(const CasUniteTemps& c, std::ostream* os) { *os << c.nom; }
class TempsSurEcranGDI : public ::testing::TestWithParam<CasUniteTemps> {};

TEST_P(TempsSurEcranGDI, TheTimeCursorsLeftInPlaceReadTwiceTheTimeWhenTheTimeBaseDoubles) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, false); };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QString::fromLatin1(GetParam().legende), kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs));
  const auto inv = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("iEcran")) != nullptr; }, kAttenteGLMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  const testing_support::TWidgetProgramme ecran = *inv->Visible(QStringLiteral("iEcran"));
  const QString boutonBase = BoutonDeBase(session, QString::fromUtf8(GetParam().base));
  const QString boutonDouble = BoutonDeBase(session, QString::fromUtf8(GetParam().double_));
  const auto legendes = [&] {
    std::string l;
    const TInventaire i = session.Inventaire();
    for (const testing_support::TWidgetProgramme* w : i.VisiblesCommencantPar(QStringLiteral("SBBals1[")))
      l += w->nom.toStdString() + " \"" + w->texte.simplified().toStdString() + "\" ";
    return l;
  };
  ASSERT_FALSE(boutonBase.isEmpty()) << legendes();
  ASSERT_FALSE(boutonDouble.isEmpty()) << legendes();
  session.CliqueEtAttendsFace(boutonBase, TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  const QImage sansCurseurs = Stable(session, ecran);
  VerifieLeTempsDoubleAvecLaBase(session, kEcranTempsGDI, ecran, sansCurseurs, boutonDouble, GetParam().secondes);
  EXPECT_EQ(session.Termine(kAttenteGLMs), 0) << session.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Unites, TempsSurEcranGDI,
                         ::testing::Values(CasUniteTemps{"QL7", "SIMULATION QL7", "1 ms", 1e-3, "2 ms"},
                                           CasUniteTemps{"K4", "TORVA K4", "100 ms", 0.1, "200 ms"},
                                           CasUniteTemps{"Telmar", "TORVA TELMAR", "1 ms", 1e-3, "2 ms"}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The spectrum's cursors follow their channel's position bar, on either screen -------------

// A screen as a session reads the spectrum's horizontal cursors: the widget that shows it, the
// cursor lines (from the screen without cursors) and the amplitude read-outs u1 (lower) and u2
// (upper): drawn in the OpenGL scene, or the GDI screen's Y panel.
struct CasSpectreCurseurs {
  const char* nom;
  const char* unite;  // the unit's button at start-up
  bool gl;
  const char* ecran;
  std::vector<testing_support::LigneCurseur> (*horizontales)(const QImage& image, const QImage& sansCurseurs);
  std::optional<testing_support::TLecture> (*litU)(TSessionProgramme& s, const testing_support::TWidgetProgramme& ecran, int k,
                                                   double attendue, double pixel, std::string* pourquoi);
};
void PrintTo(const CasSpectreCurseurs& c, std::ostream* os) { *os << c.nom; }
class CurseursDuSpectre : public ::testing::TestWithParam<CasSpectreCurseurs> {};

// The GDI screen's horizontal cursor lines, by their colour.
std::vector<testing_support::LigneCurseur> HorizontalesGDI(const QImage& image, const QImage&) {
  return testing_support::LignesCurseur(image, false);
}

// The GDI screen's Y panel: its title, then "u[1] = ", "u[2] = " and "Δu = ".
std::optional<testing_support::TLecture> LitUGDI(TSessionProgramme& s, const testing_support::TWidgetProgramme&, int k,
                                                 double attendue, double pixel, std::string* pourquoi) {
  const TInventaire i = s.Inventaire();
  const testing_support::TWidgetProgramme* panneau = i.Visible(QStringLiteral("FichePanneauY"));
  if (panneau == nullptr) {
    *pourquoi = "no Y panel";
    return std::nullopt;
  }
  const QImage zone = s.Zone(*panneau);
  const QRgb fond = testing_support::CouleurFond(zone);
  const std::vector<QRect> bandes = testing_support::BandesLignes(zone, fond);
  if (bandes.size() != 4) {
    *pourquoi = std::to_string(bandes.size()) + " lines in the Y panel";
    return std::nullopt;
  }
  return testing_support::LitLigneValeur(zone, bandes[static_cast<std::size_t>(k)], fond,
                                         QStringLiteral("u[") + QString::number(k) + QStringLiteral("] = "), QStringLiteral("V"),
                                         attendue, pixel, 4, 0, 1, pourquoi);
}

// A read-out, once the screen shows it.
std::optional<testing_support::TLecture> AttendsLecture(const std::function<std::optional<testing_support::TLecture>(std::string*)>& lis) {
  std::optional<testing_support::TLecture> lu;
  std::string pourquoi;
  testing_support::AttendsEnTempsReel(
      [&] {
        lu = lis(&pourquoi);
        return lu.has_value();
      },
      30000, 500);
  EXPECT_TRUE(lu.has_value()) << pourquoi;
  return lu;
}

// The spectrum of EA0 and EA1 with their signals shown, stopped, the cursors shown: the lower
// cursor on the grid's bottom line (EA0's zero: EA0 is the spectrum's grid channel), the upper
// one on its top line. Two clicks in the groove of EA0's position bar above its thumb move EA0
// up half a division each: the lower cursor goes up with it and keeps its amplitude; the upper
// one stays on the grid's top line and reads the amplitude there.
TEST_P(CurseursDuSpectre, TheAmplitudeCursorsFollowTheGridChannelsPositionBar) {
  const CasSpectreCurseurs& c = GetParam();
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [gl = c.gl](platform::SettingsStore& r) {
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Pelmorax"), true));
    r.writeBool(QStringLiteral("Affichage OPENGL"), gl);
    r.writeBool(QStringLiteral("StyleOGLTeste"), true);
    r.closeKey();
  };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QString::fromLatin1(c.unite), kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGLMs));
  const QString nomEcran = QString::fromLatin1(c.ecran);
  const auto inv = session.AttendsInventaire([&](const TInventaire& i) { return i.Visible(nomEcran) != nullptr; }, kAttenteGLMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  const testing_support::TWidgetProgramme ecran = *inv->Visible(nomEcran);
  const QString images = QStringLiteral("program_spectrum_cursors_") + QString::fromLatin1(c.nom);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[1]"), TFace::Bas, kAttenteGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBSpectreSignaux[0]"), TFace::Bas, kAttenteGLMs)) << "EA0's signal is not shown";
  // EA0's sensitivity: its pressed button's caption ("2 V", "500 mV").
  double sens = 0;
  {
    const TInventaire i = session.Inventaire();
    for (const testing_support::TWidgetProgramme* b : i.VisiblesCommencantPar(QStringLiteral("sbSens[0][")))
      if (session.FaceAffichee(b->nom) == TFace::Bas) {
        const QString t = b->texte.simplified();
        sens = t.left(t.indexOf(QLatin1Char(' '))).toDouble() * (t.endsWith(QStringLiteral("mV")) ? 1e-3 : 1.0);
      }
  }
  ASSERT_GT(sens, 0) << "no sensitivity pressed for EA0";
  const QImage sansCurseurs = Stable(session, ecran);
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteGLMs);
  std::vector<testing_support::LigneCurseur> avant;
  testing_support::AttendsEnTempsReel([&] { return (avant = c.horizontales(Stable(session, ecran), sansCurseurs)).size() == 2; },
                                      kAttenteGLMs, 300);
  session.Capture(images + QStringLiteral("_shown.png"));
  ASSERT_EQ(avant.size(), 2u) << "the two horizontal cursors were not found";
  // The spectrum's grid between the two cursors: its row lines and their spacing.
  const int haut = std::max(0, avant[0].place - 4), bas = std::min(sansCurseurs.height(), avant[1].place + 5);
  const auto lignesGrille = LignesGL(sansCurseurs.copy(0, haut, sansCurseurs.width(), bas - haut), false);
  ASSERT_TRUE(lignesGrille.has_value()) << "no spectrum grid between the cursors";
  const double ppd = static_cast<double>(lignesGrille->derniere - lignesGrille->premiere) / lignesGrille->nbDivisions;
  const int fondGrille = haut + lignesGrille->derniere, hautGrille = haut + lignesGrille->premiere;
  ASSERT_LE(std::abs(avant[1].place - fondGrille), 2) << "the lower cursor is not on the grid's bottom line";
  ASSERT_LE(std::abs(avant[0].place - hautGrille), 2) << "the upper cursor is not on the grid's top line";
  const double pixel = sens / ppd;
  const auto litU = [&](int k, double attendue) {
    return AttendsLecture([&](std::string* pourquoi) { return c.litU(session, ecran, k, attendue, pixel, pourquoi); });
  };
  const auto u1 = litU(1, (fondGrille - avant[1].place) * pixel);
  ASSERT_TRUE(u1.has_value());

  const TInventaire commandes = session.Inventaire();
  const testing_support::TWidgetProgramme* barre = commandes.Visible(QStringLiteral("TBPosition[0]"));
  ASSERT_NE(barre, nullptr);
  ASSERT_TRUE(barre->actif) << "EA0's position bar is off";
  std::vector<testing_support::LigneCurseur> precedentes = avant;
  for (int clic = 1; clic <= 2; ++clic) {
    SCOPED_TRACE(clic);
    session.X().Clique(QPoint(barre->rect.center().x(), barre->rect.top() + 3));
    std::vector<testing_support::LigneCurseur> apres;
    const bool montee = testing_support::AttendsEnTempsReel(
        [&] {
          apres = c.horizontales(Stable(session, ecran), sansCurseurs);
          return apres.size() == 2 && apres[1].place < precedentes[1].place;
        },
        kAttenteGLMs, 300);
    session.Capture(images + QStringLiteral("_page_") + QString::number(clic) + QStringLiteral(".png"));
    ASSERT_TRUE(montee) << "the lower cursor did not go up: rows " << (apres.size() == 2 ? apres[0].place : -1) << ", "
                        << (apres.size() == 2 ? apres[1].place : -1) << " from " << precedentes[0].place << ", "
                        << precedentes[1].place;
    EXPECT_NEAR(precedentes[1].place - apres[1].place, ppd / 2, 2) << "the lower cursor did not go up half a division";
    EXPECT_LE(std::abs(apres[0].place - hautGrille), 2) << "the upper cursor left the grid's top line";
    // The lower cursor keeps its amplitude; the upper one reads the grid's top on EA0's scale,
    // now half a division lower.
    const auto u1Apres = litU(1, u1->valeur);
    ASSERT_TRUE(u1Apres.has_value());
    EXPECT_NEAR(u1Apres->valeur, u1->valeur, 1.5 * pixel) << u1Apres->texte.toStdString();
    const double attendue2 = (fondGrille - hautGrille - clic * ppd / 2) * pixel;
    const auto u2 = litU(2, attendue2);
    ASSERT_TRUE(u2.has_value());
    EXPECT_NEAR(u2->valeur, attendue2, 2 * pixel) << u2->texte.toStdString();
    precedentes = apres;
  }
  EXPECT_EQ(session.Termine(kAttenteGLMs), 0) << session.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, CurseursDuSpectre,
    ::testing::Values(
        CasSpectreCurseurs{"OpenGL", "SIMULATION QL7", true, "conteneurGLEcran", HorizontalesGL,
                           [](TSessionProgramme& s, const testing_support::TWidgetProgramme& ecran, int, double attendue,
                              double pixel, std::string* pourquoi) {
                             return testing_support::LitLigneGL(s.Zone(ecran), QStringLiteral("u = "), QStringLiteral("V"),
                                                                attendue, pixel, 4, 0, pourquoi);
                           }},
        CasSpectreCurseurs{"GDI", "SIMULATION QL7", false, "iEcran", HorizontalesGDI, LitUGDI}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
