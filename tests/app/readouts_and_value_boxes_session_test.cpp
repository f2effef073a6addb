// The cursors' read-out panels and the front panel's value boxes as a user meets them on the
// simulated QL7: in English on the classic screen with a high-pass filter wired, in French on the
// OpenGL screen with a low-pass filter. At the layout's base size 1020 x 708 and at 900 x 650 a
// trigger level typed in shows whole in its box ("-950 mV", "950 mV"). The read-out panels cover
// none of the screen's texts and, where a diagram leaves room, none of its curves: on the
// spectrum beside its dense signal, on the impedance screen, on the Bode screen while a sweep
// writes its progress at the top of the gain diagram and once the high-pass curve is there, and
// on the OpenGL Bode screen with its four diagrams and the cursors taken into the Nyquist
// diagram, where each line of the panels stands on one base line, its "Δ" beside what follows.
// What lies under a panel is read with the cursors off; a panel on the OpenGL screen is what
// the cursors' button changes over a wide rectangle. Screenshots go to
// build/ci/test-output/readouts_<case>_*.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <cstdint>
#include <vector>

#include "platform/canvas/font_mapping.h"
#include "platform/settings_store.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/app/gl_readouts_on_screen.h"
#include "tests/app/readout_panels_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"

namespace session_lectures_boites {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using testing_support::PanneauxDegages;
using testing_support::Stable;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

struct CasLectures {
  const char* nom;
  const char* lang;     // the session's locale: the program's language and decimal separator
  bool gl;              // the OpenGL screen
  const char* circuit;  // the simulator's circuit from output 1 to EA1
};
void PrintTo(const CasLectures& c, std::ostream* os) { *os << c.nom; }

testing_support::TOptionsSession Options(const CasLectures& c) {
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the sweeps, not the pace of real time
  options.environnement = {{QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LC_NUMERIC"), QString()},
                           {QStringLiteral("LC_MESSAGES"), QString()},
                           {QStringLiteral("LANG"), QString::fromLatin1(c.lang)},
                           {QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QString::fromLatin1(c.circuit)}};
  const bool gl = c.gl;
  // The screen chosen, and the values typed into the boxes taken (the preferences' manual entry).
  options.reglages = [gl](platform::SettingsStore& r) {
    testing_support::ChoixDEcran(r, gl);
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Pelmorax"), true));
    r.writeBool(QStringLiteral("SaisieManuelle"), true);
    r.closeKey();
  };
  return options;
}

bool Attends(const std::function<bool()>& condition, int maxMs = kAttenteMs) {
  return testing_support::AttendsEnTempsReel(condition, maxMs, 150);
}

// ---- Value boxes --------------------------------------------------------------------------

// The dark ink inside a box's frame, in the box's picture.
QRect EncreBoite(const QImage& boite) {
  QRect r;
  for (int y = 2; y < boite.height() - 2; ++y)
    for (int x = 2; x < boite.width() - 2; ++x)
      if (qGray(boite.pixel(x, y)) < 110) r |= QRect(x, y, 1, 1);
  return r;
}

// The box shows the whole text: its ink starts clear of the frame (a box scrolled to its text's
// end cuts the text at its left edge) and has the size of the whole text at some font height of
// the faces the program may draw it in.
std::optional<std::string> TexteCoupe(const QImage& boite, const QString& texte) {
  const QRect encre = EncreBoite(boite);
  if (encre.isEmpty()) return "no text in the box";
  if (encre.left() < 4) return "the text starts at the box's edge, column " + std::to_string(encre.left());
  for (const QString& face : {QApplication::font().family(), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")})
    for (int h = 6; h <= 24; ++h) {
      QFont police(face);
      police.setPixelSize(h);
      const QRect r = QFontMetrics(police).tightBoundingRect(texte);
      if (std::abs(r.width() - encre.width()) <= 1 && std::abs(r.height() - encre.height()) <= 1) return std::nullopt;
    }
  return "ink of " + std::to_string(encre.width()) + " x " + std::to_string(encre.height()) + " is not \"" + texte.toStdString() +
         "\" whole";
}

// The scope window given a size, as a window manager gives it; the layout done.
void DonneTaille(TSessionProgramme& s, QSize taille) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* o = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(o, nullptr);
  const unsigned long id = s.X().FenetreDeTitre(o->texte);
  ASSERT_NE(id, 0UL);
  s.X().Redimensionne(id, taille);
  ASSERT_TRUE(s.AttendsInventaire(
                   [&](const TInventaire& v) {
                     const TWidgetProgramme* f = v.Visible(QStringLiteral("FicheOscillo_QL7_001"));
                     const TWidgetProgramme* m = v.Visible(QStringLiteral("SBCurseurs"));
                     return f != nullptr && m != nullptr && f->rect.size() == taille && f->rect.contains(m->rect);
                   },
                   kAttenteMs)
                  .has_value())
      << "the window was not laid out at " << taille.width() << " x " << taille.height();
}

// A trigger level typed in the level box, as a user types it (a click, everything selected, the
// number, Enter); the box once it shows the level, and its picture.
void TapeNiveau(TSessionProgramme& s, const QString& tape, const QString& montre, const QString& capture) {
  SCOPED_TRACE(tape.toStdString());
  std::optional<TInventaire> lu;
  for (int essai = 0; essai < 3 && !lu; ++essai) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* w = i.Visible(QStringLiteral("EditUSeuilDecl"));
    ASSERT_NE(w, nullptr);
    if (!s.CliqueEtAttendsClavier(w->rect.center(), QStringLiteral("EditUSeuilDecl"), 8000)) continue;
    s.X().Touche(QStringLiteral("ctrl+a"));
    s.X().Tape(tape, 60);
    s.X().Touche(QStringLiteral("Return"));
    lu = s.AttendsInventaire(
        [&](const TInventaire& v) {
          const TWidgetProgramme* e = v.Visible(QStringLiteral("EditUSeuilDecl"));
          return e != nullptr && e->texte.trimmed() == montre && v.Focus() != e;
        },
        8000);
  }
  ASSERT_TRUE(lu.has_value()) << "the level box shows \""
                              << lu.value_or(s.Inventaire()).Visible(QStringLiteral("EditUSeuilDecl"))->texte.toStdString()
                              << "\", not \"" << montre.toStdString() << "\"";
  const TWidgetProgramme* e = lu->Visible(QStringLiteral("EditUSeuilDecl"));
  std::optional<std::string> coupe;
  Attends([&] { return !(coupe = TexteCoupe(s.Zone(*e), montre)).has_value(); }, 5000);
  s.Capture(capture);
  s.Zone(*e).scaled(e->rect.size() * 6).save(s.Chemin(QStringLiteral("level_box.png")));
  EXPECT_FALSE(coupe.has_value()) << "the level box at " << e->rect.width() << " x " << e->rect.height() << ": " << *coupe;
}


// ---- The run's information text ---------------------------------------------------------------

// While the sweep draws, the panels keep off its progress text, written in white at the top of
// the gain diagram beside the front: no white point of the screen's upper third lies just
// outside a panel (a text running under a panel shows there, cut by its edge). The number of
// pictures read, and of those where the text runs under a panel.
struct TPendantBalayage {
  int images = 0, sousUnPanneau = 0;
};
TPendantBalayage SuitLeBalayage(TSessionProgramme& s, const QString& capture) {
  TPendantBalayage r;
  QImage derniere;
  testing_support::AttendsPendantLeBalayage(
      s,
      [&] {
        const TInventaire i = s.Inventaire();
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        if (e == nullptr) return false;
        std::vector<QRect> panneaux;
        for (const char* nom : {"FichePanneauX", "FichePanneauY"})
          if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom))) panneaux.push_back(p->rect.translated(-e->rect.topLeft()));
        const QImage vue = s.Zone(*e);
        if (vue == derniere) return s.FaceAffichee(QStringLiteral("SBMonocoup")) == TFace::Haut;
        derniere = vue;
        ++r.images;
        // The ring of two pixels around each panel, in the upper third.
        bool sous = false;
        const QRect tiers(0, 0, vue.width(), vue.height() / 3);
        for (const QRect& q : panneaux) {
          const QRect anneau = q.adjusted(-2, -2, 2, 2).intersected(tiers);
          for (int y = anneau.top(); y <= anneau.bottom() && !sous; ++y)
            for (int x = anneau.left(); x <= anneau.right() && !sous; ++x) {
              if (q.contains(x, y)) continue;
              const QRgb c = vue.pixel(x, y);
              sous = std::min({qRed(c), qGreen(c), qBlue(c)}) >= 200;
            }
        }
        if (sous) {
          if (r.sousUnPanneau++ == 0) s.Capture(capture);
        }
        return s.FaceAffichee(QStringLiteral("SBMonocoup")) == TFace::Haut;
      },
      QStringLiteral("iEcran"), kAttenteMs);
  return r;
}

// ---- The lines of the OpenGL panels ----------------------------------------------------------

// The last line of a panel of the OpenGL screen, its first two glyphs ("Δ" and what follows):
// their boxes, from the white points of the panel's inside.
std::vector<QRect> DebutDerniereLigne(const QImage& ecran, const QRect& panneau) {
  const QRect dedans = panneau.adjusted(3, 3, -3, -3).intersected(ecran.rect());
  int bas = -1;
  for (int y = dedans.bottom(); y >= dedans.top() && bas < 0; --y)
    for (int x = dedans.left(); x <= dedans.right(); ++x)
      if (testing_support::BlancGL(ecran.pixel(x, y))) {
        bas = y;
        break;
      }
  if (bas < 0) return {};
  // The line's rows: up from its lowest white point to a row without any.
  int haut = bas;
  const auto rangeeVide = [&](int y) {
    for (int x = dedans.left(); x <= dedans.right(); ++x)
      if (testing_support::BlancGL(ecran.pixel(x, y))) return false;
    return true;
  };
  while (haut > dedans.top() && !rangeeVide(haut - 1)) --haut;
  // Its glyphs: the runs of columns with white points, left to right.
  std::vector<QRect> glyphes;
  QRect courant;
  for (int x = dedans.left(); x <= dedans.right() + 1 && glyphes.size() < 2; ++x) {
    QRect colonne;
    if (x <= dedans.right())
      for (int y = haut; y <= bas; ++y)
        if (testing_support::BlancGL(ecran.pixel(x, y))) colonne |= QRect(x, y, 1, 1);
    if (!colonne.isEmpty()) {
      courant |= colonne;
    } else if (!courant.isEmpty()) {
      glyphes.push_back(courant);
      courant = QRect();
    }
  }
  return glyphes;
}

}  // namespace session_lectures_boites

namespace session_lectures_boites {

class LecturesEtBoites : public ::testing::TestWithParam<CasLectures> {};

TEST_P(LecturesEtBoites, ValueBoxesWholeAndReadOutPanelsClearOfTextsAndCurves) {
  const CasLectures& c = GetParam();
  testing_support::qtApp();
  TSessionProgramme s(Options(c));
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  const QString images = QStringLiteral("readouts_") + QString::fromLatin1(c.nom);
  const QString sep = std::string(c.lang).rfind("fr", 0) == 0 ? QStringLiteral(",") : QStringLiteral(".");

  // ---- The trigger level, at the layout's base size and at 900 x 650.
  const QSize premiere = s.Inventaire().Visible(QStringLiteral("FicheOscillo_QL7_001"))->rect.size();
  DonneTaille(s, QSize(1020, 708));
  TapeNiveau(s, QStringLiteral("-0") + sep + QStringLiteral("95"), QStringLiteral("-950 mV"), images + QStringLiteral("_level_1020x708.png"));
  DonneTaille(s, QSize(900, 650));
  TapeNiveau(s, QStringLiteral("0") + sep + QStringLiteral("95"), QStringLiteral("950 mV"), images + QStringLiteral("_level_900x650.png"));
  // The screens at the window's first size, where the diagrams leave the panels room beside
  // the curves.
  DonneTaille(s, premiere);
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);

  if (!c.gl) {
    // ---- The spectrum beside its signal: a single shot of EA0's 500 Hz at 20 ms a division.
    s.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBSpectreSignaux[0]"), TFace::Bas, kAttenteMs)) << "EA0's signal is not shown";
    const QImage avant = Stable(s, QStringLiteral("iEcran"), kAttenteMs);
    s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
    ASSERT_TRUE(Attends([&] { return testing_support::PixelsDifferents(Stable(s, QStringLiteral("iEcran"), kAttenteMs), avant) > 1000; }))
        << "the single shot drew nothing";
    PanneauxDegages(s, false, true, "spectrum", images + QStringLiteral("_spectrum.png"), kAttenteMs);
    // Before the user places them, the lower amplitude cursor stands on the spectrum's zero: its
    // read-out is a zero in its uncertainty's prefix ("u1 = 0.00 mV ± 50.0 mV").
    {
      const TInventaire i = s.Inventaire();
      const TWidgetProgramme* y = i.Visible(QStringLiteral("FichePanneauY"));
      ASSERT_NE(y, nullptr);
      std::optional<testing_support::TLecture> u1;
      std::string pourquoi;
      Attends([&] {
        const QImage zone = s.Zone(*y);
        const QRgb fond = testing_support::CouleurFond(zone);
        const std::vector<QRect> bandes = testing_support::BandesLignes(zone, fond);
        if (bandes.size() != 4) return false;
        u1 = testing_support::LitLigneValeur(zone, bandes[1], fond, QStringLiteral("u[1] = "), QStringLiteral("V"), 0, 0.05, 4, 0, 1,
                                             &pourquoi);
        return u1.has_value();
      }, 30000);
      EXPECT_TRUE(u1.has_value()) << pourquoi;
      if (u1) EXPECT_TRUE(u1->valeur == 0 && QRegularExpression(QStringLiteral("^u\\[1\\] = 0[.,]00 mV")).match(u1->texte).hasMatch()) << u1->texte.toStdString();
    }

    // ---- The impedance screen with the cursors.
    s.CliqueEtAttendsFace(QStringLiteral("SBZ"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("iMontageZ")) != nullptr; }, kAttenteMs)
                    .has_value());
    PanneauxDegages(s, false, false, "impedance", images + QStringLiteral("_impedance.png"), kAttenteMs);

    // ---- The Bode screen while the high-pass filter is swept, then with its curve.
    s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; }, kAttenteMs)
                    .has_value());
    s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
    const TPendantBalayage balayage = SuitLeBalayage(s, images + QStringLiteral("_bode_text_under_a_panel.png"));
    ASSERT_EQ(s.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Haut) << "the sweep stalled";
    EXPECT_GE(balayage.images, 5) << "too few pictures of the sweep read";
    EXPECT_EQ(balayage.sousUnPanneau, 0) << "the progress text ran under a panel in " << balayage.sousUnPanneau << " of "
                                         << balayage.images << " pictures";
    PanneauxDegages(s, false, true, "Bode high-pass", images + QStringLiteral("_bode.png"), kAttenteMs);
  } else {
    // ---- The OpenGL Bode screen with its four diagrams, the low-pass filter swept.
    s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; }, kAttenteMs)
                    .has_value());
    for (const char* b : {"SBBodePhase", "SBBodeNyquist", "SBBodeBlack"}) s.CliqueEtAttendsFace(QString::fromLatin1(b), TFace::Bas, kAttenteMs);
    s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(testing_support::AttendsFinDuBalayage(s, QStringLiteral("SBMonocoup"), QStringLiteral("conteneurGLEcran"), kAttenteMs))
        << "the sweep stalled";
    s.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteMs);
    // The cursors taken into the Nyquist diagram (the upper right one), by a press where no panel is.
    const TWidgetProgramme hote = *s.Inventaire().Visible(QStringLiteral("conteneurGLEcran"));
    const QImage avecGain = Stable(s, QStringLiteral("conteneurGLEcran"), kAttenteMs);
    s.X().Clique(hote.rect.topLeft() + QPoint(hote.rect.width() * 13 / 16, hote.rect.height() * 3 / 8));
    ASSERT_TRUE(Attends([&] { return testing_support::PixelsDifferents(Stable(s, QStringLiteral("conteneurGLEcran"), kAttenteMs), avecGain) > 500; }))
        << "the press in the Nyquist diagram changed nothing";
    const std::vector<QRect> panneaux = PanneauxDegages(s, true, true, "OpenGL Bode, cursors in the Nyquist diagram",
                                                        images + QStringLiteral("_bode_nyquist.png"), kAttenteMs);
    // Each panel's last line, "ΔIm[H] = ..." and "ΔRe[H] = ...": the delta on the base line of
    // the letter after it, and beside it.
    const QImage ecran = Stable(s, QStringLiteral("conteneurGLEcran"), kAttenteMs);
    for (const QRect& p : panneaux) {
      const std::vector<QRect> g = DebutDerniereLigne(ecran, p);
      ASSERT_EQ(g.size(), 2u) << "no line read in the panel at " << p.x() << "," << p.y();
      EXPECT_LE(std::abs(g[0].bottom() - g[1].bottom()), 1)
          << "the delta stands " << g[1].bottom() - g[0].bottom() << " pixels above the letter after it";
      EXPECT_LE(g[1].left() - g[0].right(), 6) << "the letter after the delta stands " << g[1].left() - g[0].right() << " pixels apart";
    }
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, LecturesEtBoites,
                         ::testing::Values(CasLectures{"English_GDI", "en_US.UTF-8", false, "passe-haut 1000 1.5915494e-7"},
                                           CasLectures{"French_OpenGL", "fr_FR.UTF-8", true, "passe-bas 1000 1.5915494e-7"}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace session_lectures_boites
