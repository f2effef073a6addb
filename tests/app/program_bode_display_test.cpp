// The Bode and impedance screens as a new user tries them, on the real program and the simulated
// QL7: the Bode diagrams turned on and off, the gain axis in dB and linear, the critical point,
// the frequency range dragged on its slider (each end, then the whole range) with the two
// frequency edits following, and the impedance screen with Re Z, |Z| and the Nyquist diagram of
// Z beside the circuit sketch; a sweep, its front on the gain diagram and none beside the Nyquist
// and Black diagrams alone, the impedance panel's erase buttons still off after it. A screenshot
// after each step.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/canvas/brush.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/bode_session_on_screen.h"
#include "tests/app/capture_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"

namespace session_bode_affichage {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using testing_support::CouleurFond;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The slider's track on a picture w pixels wide at zoom 1: from 10 Hz at w div 15 to 500 kHz.
int XDeFrequence(int w, double f) {
  const int x01 = w / 15, x02 = w - x01 + 1;
  const double parDecade = (x02 - x01 - 1) / (std::log10(500000.0) - 1);
  return static_cast<int>(std::lround((std::log10(f) - 1) * parDecade)) + x01;
}

// ---- The gain diagram read off the screen ----------------------------------------------------

using DiagrammeGain = testing_support::TDiagrammeFrequence;
using testing_support::ColonnesFrequence;
using testing_support::FrequenceEdit;
using testing_support::PixelsDifferents;
using testing_support::TexteDeWidget;

// The column where the curve (the commonest colour within the diagram other than the background
// and the colours of the range's first column, its line and shadow) crosses the row y, interpolated between the curve's mean rows of two columns.
std::optional<double> CroisementCourbe(const QImage& ecran, const DiagrammeGain& d, double y) {
  const QRgb fond = CouleurFond(ecran);
  const int yHaut = std::min(d.y1, d.y2), yBas = std::max(d.y1, d.y2);
  std::map<QRgb, int> grille;
  for (int yy = yHaut; yy <= yBas; ++yy) ++grille[ecran.pixel(d.xF1, yy) & 0xFFFFFF], ++grille[ecran.pixel(d.xF1 + 1, yy) & 0xFFFFFF];
  std::map<QRgb, int> comptes;
  for (int yy = yHaut; yy <= yBas; ++yy)
    for (int x = d.xF1 + 2; x < d.xF2; ++x) {
      const QRgb p = ecran.pixel(x, yy) & 0xFFFFFF;
      if (p != fond && grille[p] * 4 < yBas - yHaut) ++comptes[p];
    }
  if (comptes.empty()) return std::nullopt;
  const QRgb courbe = std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  std::optional<double> precedent;
  for (int x = d.xF1; x <= d.xF2; ++x) {
    double somme = 0;
    int n = 0;
    for (int yy = 0; yy < ecran.height(); ++yy)
      if ((ecran.pixel(x, yy) & 0xFFFFFF) == courbe) somme += yy, ++n;
    if (n == 0) continue;
    const double m = somme / n;
    if (precedent && *precedent < y && m >= y) return x - 1 + (y - *precedent) / (m - *precedent);
    precedent = m;
  }
  return std::nullopt;
}


// ---- A sweep's front read off the screen --------------------------------------------------------

// The column of a sweep's front on the GDI screen: a line of the screen's colour lightened, with
// darker lines beside it on its left, each of one colour over at least half the screen's height
// (the grid's lines and texts, drawn over the front, cross it; the grey bezel's shaded sides
// aside). Empty when no such column is shown.
std::optional<int> ColonneDuFront(const QImage& ecran) {
  struct TTrait {
    QRgb c = 0;
    int n = 0;
  };
  const int w = ecran.width(), h = ecran.height();
  std::vector<TTrait> traits(static_cast<std::size_t>(std::max(w, 0)));
  for (int x = 0; x < w; ++x) {
    QHash<QRgb, int> compte;
    for (int y = 0; y < h; ++y) ++compte[ecran.pixel(x, y) & 0xFFFFFF];
    TTrait& t = traits[static_cast<std::size_t>(x)];
    for (auto it = compte.cbegin(); it != compte.cend(); ++it)
      if (it.value() > t.n) t = {it.key(), it.value()};
  }
  const auto teinte = [](QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 10;
  };
  const auto plusSombre = [](QRgb a, QRgb b) {
    return qRed(a) <= qRed(b) && qGreen(a) <= qGreen(b) && qBlue(a) <= qBlue(b) &&
           qRed(a) + qGreen(a) + qBlue(a) < qRed(b) + qGreen(b) + qBlue(b);
  };
  for (int x = 2; x < w; ++x) {
    const TTrait& t0 = traits[static_cast<std::size_t>(x)];
    const TTrait& t1 = traits[static_cast<std::size_t>(x - 1)];
    const TTrait& t2 = traits[static_cast<std::size_t>(x - 2)];
    if (2 * std::min({t0.n, t1.n, t2.n}) >= h && teinte(t0.c) && plusSombre(t1.c, t0.c) && plusSombre(t2.c, t1.c))
      return x;
  }
  return std::nullopt;
}

// ---- The cursors of the Bode diagrams read off the screen ------------------------------------

using testing_support::LigneCurseur;
using testing_support::LignesCurseur;
using testing_support::TLecture;
using testing_support::LignesDesCurseurs;
using testing_support::TexteDeWidget;
using testing_support::FrequenceEdit;
using testing_support::PixelsDifferents;
using testing_support::FrequenceColonne;
using testing_support::PixelFrequence;
using testing_support::GainRC;
using testing_support::PenteGainRC;

// The lines of a diagram that shares the screen with another cover a tenth of its height.
LignesDesCurseurs LitLignesCurseurs(const QImage& ecran) {
  return {LignesCurseur(ecran, true, 10), LignesCurseur(ecran, false, 10)};
}

class SessionBode {
 public:
  explicit SessionBode(TSessionProgramme& s) : s_(s) {}
  // Clicks a button and waits for its face; the screen's picture once it has changed.
  QImage Bascule(const QString& bouton, TFace face, const QImage& avant) {
    s_.CliqueEtAttendsFace(bouton, face, kAttenteMs);
    return AttendsEcranChange(avant);
  }
  // The same where the screen may stay as it was (a curve choice within one diagram).
  QImage BasculeSansAttente(const QString& bouton, TFace face) {
    s_.CliqueEtAttendsFace(bouton, face, kAttenteMs);
    return Ecran();
  }
  QImage Ecran() {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
    return e != nullptr ? s_.Zone(*e) : QImage();
  }
  QImage AttendsEcranChange(const QImage& avant) {
    QImage maintenant;
    s_.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
          if (e == nullptr) return false;
          maintenant = s_.Zone(*e);
          return PixelsDifferents(maintenant, avant) > 50;
        },
        kAttenteMs);
    return maintenant;
  }
  // The screen's picture with the frames of the read-out panels that lie over it blotted out in
  // the screen's background: they are drawn in the cursors' colour. The cursor lines show
  // through the panels' insides, dimmed.
  QImage EcranSansPanneaux() {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
    if (e == nullptr) return QImage();
    QImage vue = s_.Zone(*e);
    const QRgb fond = CouleurFond(vue);
    const auto efface = [&](const QRect& zone) {
      const QRect r = zone.intersected(vue.rect());
      for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(vue.scanLine(y));
        std::fill(ligne + r.left(), ligne + r.right() + 1, fond | 0xFF000000u);
      }
    };
    for (const char* nom : {"FichePanneauX", "FichePanneauY"})
      if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom))) {
        const QRect r = p->rect.translated(-e->rect.topLeft());
        constexpr int b = 3;  // each side of an edge
        efface(QRect(r.left() - b, r.top() - b, r.width() + 2 * b, 2 * b + 1));
        efface(QRect(r.left() - b, r.bottom() - b, r.width() + 2 * b, 2 * b + 1));
        efface(QRect(r.left() - b, r.top() - b, 2 * b + 1, r.height() + 2 * b));
        efface(QRect(r.right() - b, r.top() - b, 2 * b + 1, r.height() + 2 * b));
      }
    return vue;
  }
  // The screen's picture, without the panels, once the condition holds on it. The condition
  // reads the picture alone: a picture the same as the last one read is not read again.
  std::optional<QImage> AttendsEcran(const std::function<bool(const QImage&)>& condition) {
    QImage vue, dejaLue;
    const bool ok = testing_support::AttendsEnTempsReel(
        [&] {
          vue = EcranSansPanneaux();
          if (vue.isNull() || vue == dejaLue) return false;
          dejaLue = vue;
          return condition(vue);
        },
        kAttenteMs, 150);
    if (!ok) return std::nullopt;
    return vue;
  }
  // The read-out panels lying over the screen, in the screen's picture, with their frames (the
  // three pixels each side of an edge that EcranSansPanneaux blots out).
  std::vector<QRect> Panneaux() {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
    std::vector<QRect> panneaux;
    if (e == nullptr) return panneaux;
    for (const char* nom : {"FichePanneauX", "FichePanneauY"})
      if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom)))
        panneaux.push_back(p->rect.translated(-e->rect.topLeft()).adjusted(-3, -3, 3, 3));
    return panneaux;
  }
  // A point of a cursor line (screen coordinates) outside the read-out panels, which lie over
  // the screen and take the presses made on them, and away from the cursor lines across it,
  // which a press there might take instead.
  std::optional<QPoint> PointDeLigne(const LigneCurseur& l, bool verticale) {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
    if (e == nullptr) return std::nullopt;
    const std::vector<QRect> panneaux = Panneaux();
    const LignesDesCurseurs lignes = LitLignesCurseurs(EcranSansPanneaux());
    const std::vector<LigneCurseur>& travers = verticale ? lignes.h : lignes.v;
    for (int k = l.fin - 6; k >= l.debut + 6; k -= 3) {
      if (std::any_of(travers.begin(), travers.end(), [&](const LigneCurseur& t) { return std::abs(t.place - k) < 12; })) continue;
      const QPoint p = verticale ? QPoint(l.place, k) : QPoint(k, l.place);
      if (std::none_of(panneaux.begin(), panneaux.end(), [&](const QRect& r) { return r.contains(p); })) return e->rect.topLeft() + p;
    }
    return std::nullopt;
  }
  // Drags a cursor line to another place across (a column or a row of the screen) with the
  // mouse; the lines once the dragged one stands there.
  std::optional<LignesDesCurseurs> GlisseCurseur(const LigneCurseur& l, bool verticale, int cible) {
    const std::optional<QPoint> depart = PointDeLigne(l, verticale);
    EXPECT_TRUE(depart.has_value()) << "every point of the line lies under a panel";
    if (!depart) return std::nullopt;
    const int d = cible - l.place;
    s_.X().Glisse(*depart, *depart + (verticale ? QPoint(d, 0) : QPoint(0, d)), 12);
    std::optional<LignesDesCurseurs> lues;
    AttendsEcran([&](const QImage& e) {
      const LignesDesCurseurs c = LitLignesCurseurs(e);
      const auto& lignes = verticale ? c.v : c.h;
      if (!c.Completes() || std::none_of(lignes.begin(), lignes.end(), [&](const LigneCurseur& k) { return k.place == cible; }))
        return false;
      lues = c;
      return true;
    });
    return lues;
  }
  // Line k of a read-out panel (0 the first), read among the values near the expected one, once
  // the panel shows it. The frequency and gain panels write their symbols 22/16 as high as their
  // text.
  static constexpr double kRapportSymboleBode = 22.0 / 16.0;
  std::optional<TLecture> LitPanneau(const QString& nom, int k, const QString& prefixe, const QString& unite, double attendue,
                                     double pixel) {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* w = i.Visible(nom);
    EXPECT_NE(w, nullptr) << nom.toStdString();
    if (w == nullptr) return std::nullopt;
    std::optional<TLecture> lu;
    std::string pourquoi;
    QImage dejaLue;  // a panel the same as the last one read is not read again
    testing_support::AttendsEnTempsReel(
        [&] {
          const QImage zone = s_.Zone(*w);
          if (zone == dejaLue) return false;
          dejaLue = zone;
          const QRgb fond = CouleurFond(zone);
          const std::vector<QRect> bandes = testing_support::BandesLignes(zone, fond);
          if (static_cast<int>(bandes.size()) <= k) return false;
          lu = testing_support::LitLigneValeur(zone, bandes[static_cast<std::size_t>(k)], fond, prefixe, unite, attendue, pixel, 4,
                                               0, kRapportSymboleBode, &pourquoi);
          return lu.has_value();
        },
        30000, 200);
    EXPECT_TRUE(lu.has_value()) << nom.toStdString() << " line " << k << ": " << pourquoi;
    return lu;
  }

  // The read-out panels cover none of the screen's texts ("Gain(dB)", the axis numbers) and
  // stay within the columns of the frequency range of the range F1..F2 (clear of the value
  // labels on their left and of the Nyquist and Black diagrams on their right): she turns the
  // cursors off, the screen then shows what lies under the panels, and on again. The texts'
  // colour is the brightest ink left of the range, where the value labels are.
  void PanneauxSansTexte(double F1, double F2, const char* quoi) {
    SCOPED_TRACE(quoi);
    s_.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, kAttenteMs);
    ASSERT_TRUE(s_.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("FichePanneauX")) == nullptr; },
                                     kAttenteMs)
                    .has_value())
        << "the panels stay with the cursors off";
    const std::optional<QImage> dessous = AttendsEcran([](const QImage& e) { return LitLignesCurseurs(e).v.empty(); });
    ASSERT_TRUE(dessous.has_value()) << "the cursor lines stay with the cursors off";
    std::string pourquoi;
    const std::optional<std::pair<int, int>> colonnes = ColonnesFrequence(*dessous, F1, F2, 0, dessous->height() - 1, pourquoi);
    ASSERT_TRUE(colonnes.has_value()) << pourquoi;
    const auto [xF1, xF2] = *colonnes;
    QRgb texte = CouleurFond(*dessous);
    for (int y = 0; y < dessous->height(); ++y)
      for (int x = std::max(xF1 - 50, 0); x < xF1 - 4; ++x)
        if (qGray(dessous->pixel(x, y)) > qGray(texte)) texte = dessous->pixel(x, y);
    const auto pixelsTexte = [&](const QRect& zone) {
      int n = 0;
      const QRect r = zone.intersected(dessous->rect());
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          const QRgb p = dessous->pixel(x, y);
          n += std::max({std::abs(qRed(p) - qRed(texte)), std::abs(qGreen(p) - qGreen(texte)), std::abs(qBlue(p) - qBlue(texte))}) <= 24;
        }
      return n;
    };
    ASSERT_GT(pixelsTexte(dessous->rect()), 100) << "no text read on the screen";
    s_.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteMs);
    const auto montres = s_.AttendsInventaire(
        [](const TInventaire& i) {
          return i.Visible(QStringLiteral("FichePanneauX")) != nullptr && i.Visible(QStringLiteral("FichePanneauY")) != nullptr;
        },
        kAttenteMs);
    ASSERT_TRUE(montres.has_value()) << "the panels did not come back with the cursors";
    const TWidgetProgramme* e = montres->Visible(QStringLiteral("iEcran"));
    ASSERT_NE(e, nullptr);
    std::vector<QRect> panneaux;
    for (const char* nom : {"FichePanneauX", "FichePanneauY"}) {
      const QRect r = montres->Visible(QString::fromLatin1(nom))->rect.translated(-e->rect.topLeft());
      EXPECT_EQ(pixelsTexte(r), 0) << nom << " covers texts at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      EXPECT_GE(r.left(), xF1) << nom << " over the value labels";
      EXPECT_LE(r.right(), xF2) << nom << " beyond the frequency range, over the diagram beside it";
      panneaux.push_back(r);
    }
    EXPECT_FALSE(panneaux[0].intersects(panneaux[1])) << "the panels overlap";
  }

  // Drags on the slider from one x of its picture to another; the edits once they changed.
  std::pair<double, double> Glisse(int x1, int x2) {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* curseur = i.Visible(QStringLiteral("IPosFreqBode"));
    EXPECT_NE(curseur, nullptr);
    if (curseur == nullptr) return {0, 0};
    const QString min0 = TexteDeWidget(i, QStringLiteral("EditBodeFreqMin"));
    const QString max0 = TexteDeWidget(i, QStringLiteral("EditBodeFreqmax"));
    const int y = curseur->rect.top() + curseur->rect.height() / 2;
    s_.X().Glisse(QPoint(curseur->rect.left() + x1, y), QPoint(curseur->rect.left() + x2, y), 12);
    const auto apres = s_.AttendsInventaire(
        [&](const TInventaire& j) {
          return TexteDeWidget(j, QStringLiteral("EditBodeFreqMin")) != min0 ||
                 TexteDeWidget(j, QStringLiteral("EditBodeFreqmax")) != max0;
        },
        kAttenteMs);
    EXPECT_TRUE(apres.has_value()) << "the edits did not change: " << min0.toStdString() << " " << max0.toStdString();
    const TInventaire fin = s_.Inventaire();
    return {FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqMin"))),
            FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqmax")))};
  }

 private:
  TSessionProgramme& s_;
};

TEST(ProgramBodeDisplay, ANewUserShapesTheBodeScreenDragsTheRangeAndSeesTheCircuitSketch) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  SessionBode bode(session);

  // The scope starts sweeping continuously; she stops it before she turns to the analyser.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  const QImage balayage = bode.Ecran();
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                        kAttenteMs)
                  .has_value());
  // The sweep's screen gives way to the Bode quadrants.
  QImage ecran = bode.AttendsEcranChange(balayage);
  ASSERT_GT(PixelsDifferents(ecran, balayage), 50) << "the screen still shows the sweep";
  session.Capture(QStringLiteral("bode_display_start.png"));

  // Each diagram on and off: its button's face and the screen follow.
  for (const char* nom : {"SBBodeNyquist", "SBBodeBlack", "SBBodePhase", "SBBodeGain"}) {
    const QString bouton = QString::fromUtf8(nom);
    const TFace avant = session.FaceAffichee(bouton);
    ASSERT_TRUE(avant == TFace::Bas || avant == TFace::Haut) << nom;
    const TFace autre = avant == TFace::Bas ? TFace::Haut : TFace::Bas;
    ecran = bode.Bascule(bouton, autre, ecran);
    session.Capture(QStringLiteral("bode_display_%1_%2.png").arg(bouton, autre == TFace::Bas ? QStringLiteral("on") : QStringLiteral("off")));
    // Back as it was, except the Nyquist and the gain diagrams, which she keeps on.
    const bool garde = bouton == QStringLiteral("SBBodeNyquist") || bouton == QStringLiteral("SBBodeGain");
    if (!(garde && autre == TFace::Bas)) {
      const TFace voulue = garde ? TFace::Bas : avant;
      if (voulue != autre) ecran = bode.Bascule(bouton, voulue, ecran);
    }
  }

  // The gain axis linear, then in dB again; the critical point shown on the Nyquist diagram.
  ecran = bode.Bascule(QStringLiteral("SBBodeGainT"), TFace::Bas, ecran);
  session.Capture(QStringLiteral("bode_display_gain_linear.png"));
  ecran = bode.Bascule(QStringLiteral("SBBodeGaindB"), TFace::Bas, ecran);
  session.Capture(QStringLiteral("bode_display_gain_db.png"));
  if (session.FaceAffichee(QStringLiteral("SBBodeNyquistPtCritique")) == TFace::Bas)
    bode.BasculeSansAttente(QStringLiteral("SBBodeNyquistPtCritique"), TFace::Haut);
  ecran = bode.BasculeSansAttente(QStringLiteral("SBBodeNyquistPtCritique"), TFace::Bas);
  session.Capture(QStringLiteral("bode_display_critical_point.png"));

  // The range: the upper end out to 100 kHz and the lower end down to 20 Hz, then the range
  // from 100 Hz to 10 kHz; each end read on its edit, within a pixel and the rounding.
  const TInventaire avantGlisse = session.Inventaire();
  const TWidgetProgramme* curseur = avantGlisse.Visible(QStringLiteral("IPosFreqBode"));
  ASSERT_NE(curseur, nullptr);
  const int w = curseur->rect.width();
  double fMin = FrequenceEdit(TexteDeWidget(avantGlisse, QStringLiteral("EditBodeFreqMin")));
  double fMax = FrequenceEdit(TexteDeWidget(avantGlisse, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(std::isfinite(fMin) && std::isfinite(fMax))
      << TexteDeWidget(avantGlisse, QStringLiteral("EditBodeFreqMin")).toStdString();
  const double tolerance = 0.12;  // decades: a pixel each way and the rounding to a tenth of a decade
  struct Glissement {
    bool haut;
    double cible, autreCible;  // autreCible when the end is there already
    const char* capture;
  };
  for (const Glissement& g : {Glissement{true, 100000, 50000, "bode_display_upper_end_out.png"},
                              Glissement{false, 20, 30, "bode_display_lower_end_out.png"},
                              Glissement{false, 100, 100, "bode_display_lower_end.png"},
                              Glissement{true, 10000, 10000, "bode_display_upper_end.png"}}) {
    const double depart = g.haut ? fMax : fMin;
    const double cible = std::abs(std::log10(depart / g.cible)) < 0.15 ? g.autreCible : g.cible;
    std::tie(fMin, fMax) = bode.Glisse(XDeFrequence(w, depart), XDeFrequence(w, cible));
    EXPECT_NEAR(std::log10(g.haut ? fMax : fMin), std::log10(cible), tolerance)
        << (g.haut ? "upper end " : "lower end ") << fMin << " .. " << fMax;
    session.Capture(QString::fromUtf8(g.capture));
  }
  // The whole range a decade up: both ends move, the span stays.
  const double ratio = fMax / fMin;
  const int milieu = (XDeFrequence(w, fMin) + XDeFrequence(w, fMax)) / 2;
  const auto [fMin2, fMax2] = bode.Glisse(milieu, milieu + (XDeFrequence(w, 1000) - XDeFrequence(w, 100)));
  // One decade up, rounded down to one digit.
  EXPECT_GT(fMin2, fMin * 3) << fMin2;
  EXPECT_NEAR(std::log10(fMax2 / fMin2), std::log10(ratio), 0.35) << fMin2 << " .. " << fMax2;
  session.Capture(QStringLiteral("bode_display_whole_range.png"));

  // The range's zoom: "+" reads 1.5 and draws the strip at that scale at once; "-" brings the
  // first drawing back.
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* bande = i.Visible(QStringLiteral("IPosFreqBode"));
    ASSERT_NE(bande, nullptr);
    const QRect zone = bande->rect;
    const auto strip = [&] { return session.Zone(zone); };
    const QImage zoom1 = strip();
    const QString texte1 = TexteDeWidget(i, QStringLiteral("EditZoomFreq"));
    session.Clique(QStringLiteral("SBZoomFreqBodeZPlus"));
    const auto zoome = session.AttendsInventaire(
        [&](const TInventaire& j) { return TexteDeWidget(j, QStringLiteral("EditZoomFreq")) != texte1; }, kAttenteMs);
    ASSERT_TRUE(zoome.has_value()) << "the zoom edit still reads " << texte1.toStdString();
    QString texte = TexteDeWidget(*zoome, QStringLiteral("EditZoomFreq")).simplified();
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(texte, QStringLiteral("1.5"));
    const bool redessinee = testing_support::AttendsEnTempsReel([&] { return PixelsDifferents(strip(), zoom1) > 10; }, 10000, 150);
    session.Capture(QStringLiteral("bode_display_range_zoomed.png"));
    EXPECT_TRUE(redessinee) << "the strip kept its drawing of zoom 1";
    session.Clique(QStringLiteral("SBZoomFreqBodeZMoins"));
    const bool revenue = testing_support::AttendsEnTempsReel([&] { return PixelsDifferents(strip(), zoom1) == 0; }, 10000, 150);
    EXPECT_TRUE(revenue) << "the strip did not come back to its drawing of zoom 1";
  }

  // The impedance screen: Re Z, |Z| and the Nyquist diagram of Z, beside the circuit sketch.
  session.CliqueEtAttendsFace(QStringLiteral("SBZ"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("iMontageZ")) != nullptr; },
                                        kAttenteMs)
                  .has_value());
  ecran = bode.Ecran();
  const QStringList voulus{QStringLiteral("SBZReZ"), QStringLiteral("SBZModZ"), QStringLiteral("SBZNyquist")};
  for (const char* nom : {"SBZReZ", "SBZImZ", "SBZModZ", "SBZPhiZ", "SBZNyquist"}) {
    const QString bouton = QString::fromUtf8(nom);
    const TFace voulue = voulus.contains(bouton) ? TFace::Bas : TFace::Haut;
    if (session.FaceAffichee(bouton) != voulue) ecran = bode.BasculeSansAttente(bouton, voulue);
  }
  for (const char* nom : {"SBZReZ", "SBZImZ", "SBZModZ", "SBZPhiZ", "SBZNyquist"}) {
    const QString bouton = QString::fromUtf8(nom);
    EXPECT_EQ(session.FaceAffichee(bouton), voulus.contains(bouton) ? TFace::Bas : TFace::Haut) << nom;
  }
  // The sketch: black lines on white on a light panel, white on black on a dark one, with
  // background and lines in good measure.
  const TInventaire z = session.Inventaire();
  const TWidgetProgramme* montage = z.Visible(QStringLiteral("iMontageZ"));
  const TWidgetProgramme* panneau = z.Visible(QStringLiteral("PanelMontageZ"));
  ASSERT_NE(montage, nullptr);
  ASSERT_NE(panneau, nullptr);
  const bool clair = qGray(session.Zone(*panneau).pixel(2, 2)) >= 127;
  const QImage croquis = session.Zone(*montage);
  int fond = 0, traits = 0;
  for (int y = 0; y < croquis.height(); ++y)
    for (int x = 0; x < croquis.width(); ++x) {
      const int g = qGray(croquis.pixel(x, y));
      const bool blanc = g > 245, noir = g < 10;
      fond += (clair ? blanc : noir) ? 1 : 0;
      traits += (clair ? noir : blanc) ? 1 : 0;
    }
  const int total = croquis.width() * croquis.height();
  EXPECT_GT(fond, total * 2 / 5) << "the sketch's background";
  EXPECT_GT(traits, total / 100) << "the sketch's lines";
  session.Capture(QStringLiteral("bode_display_impedance.png"));

  // The input-limit option, in the preferences' Bode page, turned on: the wiring sketch moves
  // right for the impedance's limit controls, and in the Bode panel the limit controls come
  // between the input buttons and "previous acquisitions", none over another.
  const QRect croquisSans = z.Visible(QStringLiteral("iMontageZ"))->rect;
  session.Clique(QStringLiteral("SBTOptions"));
  const auto options = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(options.has_value()) << "no preferences";
  const TWidgetProgramme* onglets = options->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  ASSERT_NE(onglets, nullptr);
  ASSERT_TRUE(session.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                             QStringLiteral("qt_tabwidget_tabbar"), kAttenteMs));
  session.X().Touche(QStringLiteral("Right"));
  session.X().Touche(QStringLiteral("Right"));
  const auto pageBode = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("CBLimitationUe")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(pageBode.has_value()) << "no Bode page";
  const TWidgetProgramme* limite = pageBode->Visible(QStringLiteral("CBLimitationUe"));
  session.X().Clique(QPoint(limite->rect.left() + 8, limite->rect.center().y()));
  session.Capture(QStringLiteral("bode_display_limit_option.png"));
  session.Clique(QStringLiteral("BAppliquerOptions"));
  const auto zAvecLimite = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("PCPreferences")) == nullptr && i.Visible(QStringLiteral("TBLimitationUeZ")) != nullptr;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bode_display_impedance_limit.png"));
  ASSERT_TRUE(zAvecLimite.has_value()) << "the impedance's limit controls did not come";
  EXPECT_GT(zAvecLimite->Visible(QStringLiteral("iMontageZ"))->rect.left(), croquisSans.left())
      << "the wiring sketch stayed where the limit controls go";
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  const auto bodeAvecLimite = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("TBLimitationUe")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("bode_display_bode_limit.png"));
  ASSERT_TRUE(bodeAvecLimite.has_value()) << "the Bode limit controls did not come";
  std::vector<const TWidgetProgramme*> controles;
  for (const char* nom : {"LLImitationUe", "EditLimitationUe", "TBLimitationUe", "LBodeAcqsPrecedentes", "SBBodeEffDernAcq",
                          "SBBodeEffToutesAcq", "SBBodeBranchements", "SBBodeVoiesEn[0]", "SBBodeVoiesEn[3]"}) {
    const TWidgetProgramme* w = bodeAvecLimite->Visible(QString::fromLatin1(nom));
    ASSERT_NE(w, nullptr) << nom;
    controles.push_back(w);
  }
  for (std::size_t a = 0; a < controles.size(); ++a)
    for (std::size_t b = a + 1; b < controles.size(); ++b)
      EXPECT_FALSE(controles[a]->rect.intersects(controles[b]->rect))
          << controles[a]->nom.toStdString() << " over " << controles[b]->nom.toStdString();
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The sweep as a new user tries it: the simulator's RC low-pass (1 kHz) wired on EA1, the Bode
// mode, single shot; screenshots while it sweeps (front, information text, slider progress) and
// after it, where the gain curve crosses -3 dB at 1 kHz on the axes read off the screen; then a second sweep stopped by a second press, which keeps the points measured.
TEST(ProgramBodeDisplay, ANewUserSweepsTheRCLowPassAndStopsASecondSweep) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the sweep, not the pace of real time
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1.5915494e-7")}};
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  SessionBode bode(session);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  // 1 ms a division, a fast sweep's time base, before the analyser.
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* base = i.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("1 ms"));
    ASSERT_NE(base, nullptr) << "no 1 ms time base button";
    const QString nom = base->nom;
    if (session.FaceAffichee(nom) != TFace::Bas) session.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteMs);
  }
  const QImage balayage = bode.Ecran();
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                        kAttenteMs)
                  .has_value());
  const QImage vide = bode.AttendsEcranChange(balayage);
  const TInventaire avant = session.Inventaire();
  const TWidgetProgramme* curseur = avant.Visible(QStringLiteral("IPosFreqBode"));
  ASSERT_NE(curseur, nullptr);
  const QImage curseurAvant = session.Zone(*curseur);

  // Single shot: the sweep starts, its front and text move over the diagrams, the slider shows
  // its progress; the start button has become the sweep's stop button (the program speaks
  // English here: "Start", "Stop").
  const QString demarrer = TexteDeWidget(session.Inventaire(), QStringLiteral("SBMonocoup"));
  EXPECT_EQ(demarrer, QStringLiteral("Start"));
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  EXPECT_TRUE(session.AttendsInventaire(
                  [](const TInventaire& i) { return TexteDeWidget(i, QStringLiteral("SBMonocoup")) == QStringLiteral("Stop"); },
                  kAttenteMs)
                  .has_value())
      << "the start button reads " << TexteDeWidget(session.Inventaire(), QStringLiteral("SBMonocoup")).toStdString()
      << " during the sweep";
  const QImage pendant = bode.AttendsEcranChange(vide);
  EXPECT_GT(PixelsDifferents(pendant, vide), 50) << "nothing drawn during the sweep";
  EXPECT_TRUE(ColonneDuFront(pendant).has_value()) << "no front on the gain diagram during the sweep";
  session.Capture(QStringLiteral("bode_sweep_running.png"));
  const auto progression = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* c = i.Visible(QStringLiteral("IPosFreqBode"));
        return c != nullptr && PixelsDifferents(session.Zone(*c), curseurAvant) > 10;
      },
      kAttenteMs);
  EXPECT_TRUE(progression.has_value()) << "the slider shows no progress";
  // She captures the screen with the bar's button during the sweep: its page comes while the
  // sweep waits, the screen as it stands goes to the clipboard, and the sweep goes on (below, it
  // ends by itself).
  {
    const std::optional<TInventaire> page = testing_support::OuvreLaPageDeCapture(session, kAttenteMs);
    session.Capture(QStringLiteral("bode_sweep_capture_page.png"));
    ASSERT_TRUE(page.has_value()) << "no capture page during the sweep";
    EXPECT_EQ(TexteDeWidget(*page, QStringLiteral("SBMonocoup")), QStringLiteral("Stop")) << "the sweep ended before the page";
    const TWidgetProgramme* ecran = page->Visible(QStringLiteral("iEcran"));
    ASSERT_NE(ecran, nullptr);
    const QImage ecranPendant = session.Zone(*ecran);
    ASSERT_NO_FATAL_FAILURE(testing_support::ValideLaPageDeCapture(session, *page, "RGCaptureEcranDestination[0]",
                                                                   "RGCaptureEcranAppareilX[1]"));
    const QImage presse = testing_support::AttendsPressePapiers(session, kAttenteMs);
    ASSERT_FALSE(presse.isNull()) << "nothing on the clipboard";
    EXPECT_EQ(presse.size(), ecranPendant.size());
    // The same pixels as the screen showed, but where the page lay over it.
    const TWidgetProgramme* fiche = page->Visible(QStringLiteral("FicheDialoguesX"));
    ASSERT_NE(fiche, nullptr);
    const QRect sousLaPage = fiche->rect.translated(-ecran->rect.topLeft()).adjusted(-2, -2, 2, 2);
    int autres = 0;
    for (int y = 0; y < std::min(presse.height(), ecranPendant.height()); ++y)
      for (int x = 0; x < std::min(presse.width(), ecranPendant.width()); ++x)
        autres += !sousLaPage.contains(x, y) && (presse.pixel(x, y) & 0xFFFFFF) != (ecranPendant.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(autres, 0) << "the clipboard does not hold the screen of the sweep";
    EXPECT_GT(PixelsDifferents(presse, vide), 50) << "the picture shows no sweep";
  }
  // The sweep ends by itself: the button comes up, the curves stay.
  ASSERT_TRUE(testing_support::AttendsFinDuBalayage(session, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kAttenteMs))
      << "the sweep stalled";
  EXPECT_TRUE(session.AttendsInventaire(
                  [&](const TInventaire& i) { return TexteDeWidget(i, QStringLiteral("SBMonocoup")) == demarrer; }, kAttenteMs)
                  .has_value())
      << "the start button reads " << TexteDeWidget(session.Inventaire(), QStringLiteral("SBMonocoup")).toStdString()
      << " after the sweep";
  const QImage apres = bode.Ecran();
  EXPECT_GT(PixelsDifferents(apres, vide), 200) << "no curve after the sweep";
  session.Capture(QStringLiteral("bode_sweep_done.png"));

  // The gain curve crosses -3 dB at the cut-off frequency, 1 kHz, within 2 pixels: the axes
  // read off the screen, the range from its edits.
  const TInventaire fin = session.Inventaire();
  const double F1 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqMin")));
  const double F2 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(F1 < 1000 && 1000 < F2) << F1 << " .. " << F2;
  std::string pourquoi;
  const std::optional<DiagrammeGain> d = testing_support::LitDiagrammeFrequence(apres, F1, F2, testing_support::EtiquettesEntieres(-120, 40), pourquoi);
  ASSERT_TRUE(d.has_value()) << pourquoi;
  const double y3dB = d->Y(10 * std::log10(0.5));
  const std::optional<double> x3dB = CroisementCourbe(apres, *d, y3dB);
  ASSERT_TRUE(x3dB.has_value()) << "the curve does not cross -3 dB";
  EXPECT_NEAR(*x3dB, d->X(1000, F1, F2), 2.0) << "gain rows " << d->y1 << "/" << d->v1 << " " << d->y2 << "/" << d->v2
                                              << ", range columns " << d->xF1 << " " << d->xF2;

  // The cursors on the gain diagram: she drags the upper gain cursor onto the -3 dB row and the
  // left frequency cursor onto the column where the curve crosses it, and reads the cut-off
  // frequency and the gain in the panels. The values read agree with the column and the row
  // they stand on, and with the circuit: the gain read is the RC's gain at the frequency read,
  // within two pixels' worth of each axis.
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteMs);
  std::optional<QImage> avecCurseurs = bode.AttendsEcran([](const QImage& e) { return LitLignesCurseurs(e).Completes(); });
  session.Capture(QStringLiteral("bode_cursors_gain.png"));
  ASSERT_TRUE(avecCurseurs.has_value()) << "four cursor lines never showed on the gain diagram";
  LignesDesCurseurs c = LitLignesCurseurs(*avecCurseurs);
  const double dBParPixel = std::abs((d->v2 - d->v1) / (d->y2 - d->y1));
  const int ligne3dB = static_cast<int>(std::lround(y3dB));
  ASSERT_LT(c.h[0].place, ligne3dB) << "the upper gain cursor starts below -3 dB";
  const int colonne3dB = static_cast<int>(std::lround(*x3dB));
  const std::optional<LignesDesCurseurs> apresGlisse = testing_support::GlisseCurseurs(
      bode, c, {{false, 0, ligne3dB, "the upper gain cursor"}, {true, 0, colonne3dB, "the left frequency cursor"}});
  session.Capture(QStringLiteral("bode_cursors_gain_dragged.png"));
  ASSERT_TRUE(apresGlisse.has_value());
  const double fColonne = FrequenceColonne(colonne3dB, d->xF1, d->xF2, F1, F2);
  const double fPixel = PixelFrequence(fColonne, d->xF1, d->xF2, F1, F2);
  const double gRangee = d->v1 + (ligne3dB - d->y1) * (d->v2 - d->v1) / (d->y2 - d->y1);
  const auto lus = testing_support::LitEtVerifie(
      bode, {{QStringLiteral("FichePanneauX"), 0, QStringLiteral("f[1] = "), QStringLiteral("Hz"), fColonne, fPixel},
             {QStringLiteral("FichePanneauY"), 1, QStringLiteral("G[2] = "), QStringLiteral("dB"), gRangee, dBParPixel}});
  session.Capture(QStringLiteral("bode_cursors_gain_read.png"));
  ASSERT_TRUE(lus.has_value()) << "the cut-off frequency and the gain were not read";
  bode.PanneauxSansTexte(F1, F2, "gain diagram alone");
  const TLecture& f1 = (*lus)[0];
  const TLecture& g2 = (*lus)[1];
  EXPECT_NEAR(f1.valeur, 1000, 2 * fPixel) << "the cut-off read " << f1.texte.toStdString();
  const double decadeParPixel = std::log10(F2 / F1) / (d->xF2 - d->xF1);
  EXPECT_NEAR(g2.valeur, GainRC(f1.valeur, 1000),
              2 * dBParPixel + 2 * std::abs(PenteGainRC(f1.valeur, 1000)) * decadeParPixel)
      << f1.texte.toStdString() << " " << g2.texte.toStdString();

  // The phase diagram shown, then the setting before it taken back with the previous-setting
  // button: the gain diagram alone again, and the upper gain cursor reads the gain it read.
  {
    const QImage avecPhase = bode.Bascule(QStringLiteral("SBBodePhase"), TFace::Bas, bode.Ecran());
    session.Clique(QStringLiteral("SBReglagePrecedent"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBBodePhase"), TFace::Haut, kAttenteMs)) << "the previous setting was not applied";
    bode.AttendsEcranChange(avecPhase);
    session.Capture(QStringLiteral("bode_cursors_gain_stepped_back.png"));
    EXPECT_TRUE(testing_support::LitEtVerifie(
                    bode, {{QStringLiteral("FichePanneauY"), 1, QStringLiteral("G[2] = "), QStringLiteral("dB"), g2.valeur, dBParPixel}})
                    .has_value())
        << "the gain read after stepping back";
  }

  // The phase diagram under the gain diagram: a press in it takes the four cursors there and
  // none of them; she drags both frequency cursors there, to 1 kHz and 5 kHz, and reads the two
  // frequencies and their difference, each where its column puts it within a pixel and a half.
  QImage ecran = bode.Bascule(QStringLiteral("SBBodePhase"), TFace::Bas, bode.Ecran());
  avecCurseurs = bode.AttendsEcran([](const QImage& e) { return LitLignesCurseurs(e).Completes(); });
  session.Capture(QStringLiteral("bode_cursors_gain_and_phase.png"));
  ASSERT_TRUE(avecCurseurs.has_value()) << "the cursors did not show with the phase diagram";
  c = LitLignesCurseurs(*avecCurseurs);
  const int basGain = std::max(c.v[0].fin, c.v[1].fin);
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
    ASSERT_NE(e, nullptr);
    const TWidgetProgramme* panneauY = i.Visible(QStringLiteral("FichePanneauY"));
    ASSERT_NE(panneauY, nullptr);
    // Midway between the frequency cursors' columns, or left of it where a read-out panel stands
    // in the phase diagram (a press on a panel takes the panel).
    const int yPresse = (basGain + e->rect.height()) / 2;
    int xPresse = (c.v[0].place + c.v[1].place) / 2;
    const auto surUnPanneau = [&](int x) {
      for (const char* nom : {"FichePanneauX", "FichePanneauY"})
        if (const TWidgetProgramme* p = i.Visible(QString::fromLatin1(nom));
            p != nullptr && p->rect.adjusted(-8, -8, 8, 8).contains(e->rect.topLeft() + QPoint(x, yPresse)))
          return true;
      return false;
    };
    while (xPresse > 0 && (surUnPanneau(xPresse) || std::abs(xPresse - c.v[0].place) <= 8)) xPresse -= 4;
    ASSERT_FALSE(surUnPanneau(xPresse)) << "the panels cover the phase diagram's middle row";
    const QImage lecturesGain = session.Zone(*panneauY);
    session.X().Clique(e->rect.topLeft() + QPoint(xPresse, yPresse));
    avecCurseurs = bode.AttendsEcran([&](const QImage& v) {
      const LignesDesCurseurs k = LitLignesCurseurs(v);
      return k.Completes() && k.v[0].debut > basGain && k.v[1].debut > basGain;
    });
    session.Capture(QStringLiteral("bode_cursors_phase.png"));
    ASSERT_TRUE(avecCurseurs.has_value()) << "the press in the phase diagram did not take the cursors there";
    c = LitLignesCurseurs(*avecCurseurs);
    for (const LigneCurseur& l : c.v) EXPECT_GT(std::abs(l.place - xPresse), 5) << "the press took a cursor";
    // The ordinate panel gives the gain's read-outs up for the phase's.
    EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return session.Zone(*panneauY) != lecturesGain; }, kAttenteMs, 150))
        << "the ordinate panel still reads the gain";
  }
  // The grid read where it shows: the panels standing in the phase diagram dim the lines under them.
  const std::optional<std::pair<int, int>> axe = ColonnesFrequence(
      *avecCurseurs, F1, F2, std::min(c.v[0].debut, c.v[1].debut), std::max(c.v[0].fin, c.v[1].fin), pourquoi, bode.Panneaux());
  ASSERT_TRUE(axe.has_value()) << "the phase diagram's frequency axis: " << pourquoi;
  const auto [xP1, xP2] = *axe;
  const int colonne1k = static_cast<int>(std::lround(DiagrammeGain{xP1, xP2}.X(1000, F1, F2)));
  const int colonne5k = static_cast<int>(std::lround(DiagrammeGain{xP1, xP2}.X(5000, F1, F2)));
  const std::optional<LignesDesCurseurs> dansLaPhase = testing_support::GlisseCurseurs(
      bode, c,
      {{true, 1, colonne5k, "the right frequency cursor in the phase diagram"},
       {true, 0, colonne1k, "the left frequency cursor in the phase diagram"}});
  session.Capture(QStringLiteral("bode_cursors_phase_dragged.png"));
  ASSERT_TRUE(dansLaPhase.has_value());
  const double fG = FrequenceColonne(colonne1k, xP1, xP2, F1, F2), fD = FrequenceColonne(colonne5k, xP1, xP2, F1, F2);
  const double pG = PixelFrequence(fG, xP1, xP2, F1, F2), pD = PixelFrequence(fD, xP1, xP2, F1, F2);
  const QString x = QStringLiteral("FichePanneauX"), hz = QStringLiteral("Hz");
  const auto frequences = testing_support::LitEtVerifie(bode, {{x, 0, QStringLiteral("f[1] = "), hz, fG, pG},
                                                               {x, 1, QStringLiteral("f[2] = "), hz, fD, pD},
                                                               {x, 2, QStringLiteral("//2D//1f = "), hz, fD - fG, pG + pD}});
  ASSERT_TRUE(frequences.has_value()) << "the frequencies were not read";
  EXPECT_NEAR((*frequences)[2].valeur, (*frequences)[1].valeur - (*frequences)[0].valeur, pG + pD) << (*frequences)[2].texte.toStdString();
  bode.PanneauxSansTexte(F1, F2, "gain and phase diagrams");

  // The gain diagram beside the Nyquist and Black diagrams: she drags the right frequency
  // cursor onto 2 kHz, reads it, and the panels cover no text there either.
  ecran = bode.Bascule(QStringLiteral("SBBodePhase"), TFace::Haut, bode.Ecran());
  ecran = bode.Bascule(QStringLiteral("SBBodeNyquist"), TFace::Bas, ecran);
  ecran = bode.Bascule(QStringLiteral("SBBodeBlack"), TFace::Bas, ecran);
  avecCurseurs = bode.AttendsEcran([](const QImage& e) { return LitLignesCurseurs(e).Completes(); });
  ASSERT_TRUE(avecCurseurs.has_value()) << "the cursors did not show beside the Nyquist and Black diagrams";
  c = LitLignesCurseurs(*avecCurseurs);
  const std::optional<std::pair<int, int>> axeGain = ColonnesFrequence(
      *avecCurseurs, F1, F2, std::min(c.v[0].debut, c.v[1].debut), std::max(c.v[0].fin, c.v[1].fin), pourquoi, bode.Panneaux());
  ASSERT_TRUE(axeGain.has_value()) << "the gain diagram's frequency axis beside the others: " << pourquoi;
  const auto [xN1, xN2] = *axeGain;
  const int colonne2k = static_cast<int>(std::lround(DiagrammeGain{xN1, xN2}.X(2000, F1, F2)));
  ASSERT_TRUE(testing_support::GlisseCurseurs(bode, c, {{true, 1, colonne2k, "the right frequency cursor beside the Nyquist diagram"}})
                  .has_value());
  const double f2k = FrequenceColonne(colonne2k, xN1, xN2, F1, F2);
  ASSERT_TRUE(testing_support::LitEtVerifie(bode, {{x, 1, QStringLiteral("f[2] = "), hz, f2k, PixelFrequence(f2k, xN1, xN2, F1, F2)}})
                  .has_value());
  session.Capture(QStringLiteral("bode_cursors_gain_nyquist_black.png"));
  bode.PanneauxSansTexte(F1, F2, "gain, Nyquist and Black diagrams");
  session.Capture(QStringLiteral("bode_cursors_gain_nyquist_black_again.png"));
  ecran = bode.Ecran();

  // A second sweep, during which she hides the gain diagram: beside the Nyquist and Black
  // diagrams alone no front line runs down the screen, while the sweep goes on drawing. Stopped
  // by a second press once it has drawn: the button comes up at once and the screen keeps curves.
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  ecran = bode.AttendsEcranChange(ecran);
  EXPECT_TRUE(ColonneDuFront(ecran).has_value()) << "no front on the gain diagram during the second sweep";
  ecran = bode.Bascule(QStringLiteral("SBBodeGain"), TFace::Haut, ecran);
  for (int k = 0; k < 3; ++k) {
    const std::optional<int> front = ColonneDuFront(ecran);
    EXPECT_FALSE(front.has_value()) << "a front at column " << front.value_or(-1) << " beside the Nyquist and Black diagrams";
    if (k < 2) ecran = bode.AttendsEcranChange(ecran);
  }
  session.Capture(QStringLiteral("bode_sweep_nyquist_black.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
  const QImage arrete = bode.Ecran();
  EXPECT_GT(PixelsDifferents(arrete, vide), 200) << "the stopped sweep left no curve";
  session.Capture(QStringLiteral("bode_sweep_stopped.png"));

  // The impedance panel after the Bode sweeps: no impedance series yet, so its erase buttons
  // are still off.
  session.CliqueEtAttendsFace(QStringLiteral("SBZ"), TFace::Bas, kAttenteMs);
  const std::optional<TInventaire> z = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PanelZ")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(z.has_value()) << "no impedance panel";
  for (const char* nom : {"SBZEffDernAcq", "SBZEffToutesAcq"}) {
    const TWidgetProgramme* b = z->Visible(QString::fromLatin1(nom));
    ASSERT_NE(b, nullptr) << nom;
    EXPECT_FALSE(b->actif) << nom << " on without an impedance series";
  }
  session.Capture(QStringLiteral("bode_sweep_then_impedance.png"));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_bode_affichage
