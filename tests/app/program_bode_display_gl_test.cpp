// The Bode and impedance analysers on the OpenGL screen, as a new user meets them on the real
// program and the simulated QL7: a sweep of the simulator's RC low-pass (1 kHz), the measuring
// cursors dragged in the gain diagram with the mouse onto the -3 dB point and a decade further,
// and their read-outs read off the OpenGL panels: the cut-off frequency and the gain, the
// frequency difference in hertz and in decades. Then the impedance of a resistor behind the
// reference resistor, a frequency cursor and a modulus cursor dragged in the |Z| diagram and
// read. And the cursors taken into the Nyquist diagram, each read-out against the value of its
// line on the diagram's axis numbers. A screenshot after each step.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tests/app/bode_session_on_screen.h"
#include "tests/app/gl_readouts_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace session_bode_gl {

using testing_support::FrequenceColonne;
using testing_support::FrequenceEdit;
using testing_support::GainRC;
using testing_support::LigneCurseur;
using testing_support::LignesDesCurseurs;
using testing_support::PixelFrequence;
using testing_support::PixelsDifferents;
using testing_support::TexteDeWidget;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TLecture;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteBodeGLMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// A session with the control bar's OpenGL choice stored, the mode changes without animation,
// and a circuit wired on the simulator's EA1, in simulated time.
testing_support::TOptionsSession OptionsGL(const QString& circuit) {
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the sweep, not the pace of real time
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), circuit}};
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true); };
  return options;
}

// The OpenGL screen of the session: its pictures, the cursor lines on them (against a picture
// taken without the cursors), drags of the lines and reads of the panels.
class EcranBodeGL {
 public:
  EcranBodeGL(TSessionProgramme& s, const TWidgetProgramme& ecran) : s_(s), ecran_(ecran) {}
  QImage Image() const { return s_.Zone(ecran_); }
  // The picture once two in a row are alike.
  QImage Stable() const {
    QImage avant = Image(), image;
    testing_support::AttendsEnTempsReel(
        [&] {
          image = Image();
          const bool pareil = PixelsDifferents(image, avant) == 0;
          avant = image;
          return pareil;
        },
        kAttenteBodeGLMs, 300);
    return image;
  }
  void SansCurseurs(const QImage& image) { sansCurseurs_ = image; }
  // A cursor line shows over at least a twentieth of the screen (it is dotted, a diagram may
  // take a quarter of the screen, and a panel may cover half of the line).
  LignesDesCurseurs Lignes(const QImage& image) const {
    return {testing_support::LignesCurseurGL(image, sansCurseurs_, true, image.height() / 20),
            testing_support::LignesCurseurGL(image, sansCurseurs_, false, image.width() / 20)};
  }
  std::optional<LignesDesCurseurs> AttendsLignes(const std::function<bool(const LignesDesCurseurs&)>& condition) const {
    std::optional<LignesDesCurseurs> lues;
    testing_support::AttendsEnTempsReel(
        [&] {
          const LignesDesCurseurs c = Lignes(Image());
          if (!c.Completes() || !condition(c)) return false;
          lues = c;
          return true;
        },
        kAttenteBodeGLMs, 200);
    return lues;
  }
  // Drags a line with the mouse to a column (row) of the screen, from a point where it shows
  // outside the panels (a press on a panel takes the panel) as far as can be from the lines
  // across it (a press near one of them may take it), from the line's ends and from the edges of
  // the panels that hide it (a press at the very end of a line may fall beside its diagram); the
  // lines once the dragged one stands there and the screen has settled.
  std::optional<LignesDesCurseurs> GlisseCurseur(const LigneCurseur& l, bool verticale, int cible) {
    const QImage image = Image();
    const LignesDesCurseurs maintenant = Lignes(image);
    const std::vector<LigneCurseur>& travers = verticale ? maintenant.h : maintenant.v;
    const std::vector<int> points = testing_support::PointsDeLigneGL(image, sansCurseurs_, verticale, l.place);
    // The ends of the stretches where the line shows: a gap longer than a dash is a panel.
    constexpr int kTrouPanneau = 20;
    std::vector<int> bouts;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k == 0 || points[k] - points[k - 1] > kTrouPanneau) bouts.push_back(points[k]);
      if (k + 1 == points.size() || points[k + 1] - points[k] > kTrouPanneau) bouts.push_back(points[k]);
    }
    std::optional<int> point;
    int meilleur = -1;
    for (const int j : points) {
      int ecart = 1 << 20;
      for (const LigneCurseur& t : travers) ecart = std::min(ecart, std::abs(t.place - j));
      for (const int b : bouts) ecart = std::min(ecart, std::abs(b - j));
      if (ecart > meilleur) meilleur = ecart, point = j;
    }
    EXPECT_TRUE(point.has_value()) << "the line at " << l.place << " shows nowhere outside the panels";
    if (!point) return std::nullopt;
    const QPoint depart = ecran_.rect.topLeft() + (verticale ? QPoint(l.place, *point) : QPoint(*point, l.place));
    const int d = cible - l.place;
    s_.X().Glisse(depart, depart + (verticale ? QPoint(d, 0) : QPoint(0, d)), 12);
    const auto enPlace = [&](const LignesDesCurseurs& c) {
      const auto& lignes = verticale ? c.v : c.h;
      return std::any_of(lignes.begin(), lignes.end(), [&](const LigneCurseur& k) { return std::abs(k.place - cible) <= 1; });
    };
    if (!AttendsLignes(enPlace)) return std::nullopt;
    const LignesDesCurseurs c = Lignes(Stable());
    if (!c.Completes() || !enPlace(c)) return std::nullopt;
    return c;
  }
  // A read-out line, found on the screen by its text (the panel and the line's number name it
  // for the messages only), once the screen shows it.
  std::optional<TLecture> LitPanneau(const QString& panneau, int k, const QString& prefixe, const QString& unite, double attendue,
                                     double pixel, double incertitudeMin = 0) {
    std::optional<TLecture> lu;
    std::string pourquoi;
    testing_support::AttendsEnTempsReel(
        [&] {
          lu = testing_support::LitLigneGL(Image(), prefixe, unite, attendue, pixel, 4, incertitudeMin, &pourquoi);
          return lu.has_value();
        },
        30000, 500);
    EXPECT_TRUE(lu.has_value()) << panneau.toStdString() << " line " << k << ": " << pourquoi;
    return lu;
  }

 private:
  TSessionProgramme& s_;
  TWidgetProgramme ecran_;
  QImage sansCurseurs_;
};

// The OpenGL screen host, once the program shows it.
std::optional<TWidgetProgramme> HoteGL(TSessionProgramme& session) {
  const auto i = session.AttendsInventaire(
      [](const TInventaire& v) { return v.Visible(QStringLiteral("conteneurGLEcran")) != nullptr; }, kAttenteBodeGLMs);
  if (!i) return std::nullopt;
  return *i->Visible(QStringLiteral("conteneurGLEcran"));
}

// The curves of the analysers are yellow: their points are far less blue than red and green.
bool PointDeCourbe(QRgb p) { return qBlue(p) < std::min(qRed(p), qGreen(p)) - 30; }

// A curve of a diagram: the mean row, column by column, of its points within the diagram's
// rectangle (another diagram beside it has curves of its own).
struct TCourbe {
  int premiere = -1;
  std::vector<double> rangees;  // from the column premiere; NaN where the curve has no point
  int derniere() const { return premiere + static_cast<int>(rangees.size()) - 1; }
  double at(int x) const {
    return x < premiere || x > derniere() ? std::nan("") : rangees[static_cast<std::size_t>(x - premiere)];
  }
  // The column where the curve crosses the row y, interpolated between two columns.
  std::optional<double> Croisement(double y) const {
    for (int x = premiere; x < derniere(); ++x) {
      const double a = at(x), b = at(x + 1);
      if (std::isfinite(a) && std::isfinite(b) && (a - y) * (b - y) <= 0 && a != b) return x + (y - a) / (b - a);
    }
    return std::nullopt;
  }
};

// The rectangle of the diagram that holds the cursors: the frequency lines span its height, the
// lines across its width.
QRect Diagramme(const LignesDesCurseurs& c) {
  return QRect(QPoint(std::min(c.h[0].debut, c.h[1].debut), std::min(c.v[0].debut, c.v[1].debut)),
               QPoint(std::max(c.h[0].fin, c.h[1].fin), std::max(c.v[0].fin, c.v[1].fin)));
}

TCourbe CourbeDans(const QImage& image, const QRect& diagramme) {
  TCourbe c;
  std::vector<double> rangees(static_cast<std::size_t>(std::max(diagramme.left(), 0)), std::nan(""));
  const int haut = diagramme.top(), bas = diagramme.bottom();
  for (int x = std::max(diagramme.left(), 0); x <= std::min(diagramme.right(), image.width() - 1); ++x) {
    double somme = 0;
    int n = 0;
    for (int y = std::max(haut, 0); y <= std::min(bas, image.height() - 1); ++y)
      if (PointDeCourbe(image.pixel(x, y))) somme += y, ++n;
    rangees.push_back(n > 0 ? somme / n : std::nan(""));
  }
  int g = 0, d = static_cast<int>(rangees.size()) - 1;
  while (g <= d && !std::isfinite(rangees[static_cast<std::size_t>(g)])) ++g;
  while (d >= g && !std::isfinite(rangees[static_cast<std::size_t>(d)])) --d;
  if (g > d) return c;
  c.premiere = g;
  c.rangees.assign(rangees.begin() + g, rangees.begin() + d + 1);
  return c;
}

// The rows of a diagram that the curves' points fill most, best first, each at least `ecart`
// rows from the better ones.
std::vector<int> RangeesDeCourbes(const QImage& image, const QRect& diagramme, int ecart) {
  std::vector<std::pair<int, int>> comptes;
  const QRect r = diagramme.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x) n += PointDeCourbe(image.pixel(x, y));
    comptes.push_back({n, y});
  }
  std::sort(comptes.rbegin(), comptes.rend());
  std::vector<int> rangees;
  for (const auto& compte : comptes) {
    const int y = compte.second;
    if (compte.first > 0 && std::none_of(rangees.begin(), rangees.end(), [&](int r) { return std::abs(r - y) < ecart; }))
      rangees.push_back(y);
  }
  return rangees;
}

// The steps before the cursors: the scope stopped, the analyser's mode chosen, a single sweep
// run to its end; the OpenGL screen and its pictures before and after the sweep.
struct TApresBalayage {
  std::optional<TWidgetProgramme> hote;
  QImage vide, balaye;
};

TApresBalayage Balaye(TSessionProgramme& session, const QString& mode, const QString& panneau, const QString& capture) {
  TApresBalayage r;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteBodeGLMs);
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteBodeGLMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteBodeGLMs);
  r.hote = HoteGL(session);
  if (!r.hote) return r;
  EcranBodeGL ecran(session, *r.hote);
  const QImage balayage = ecran.Stable();
  session.CliqueEtAttendsFace(mode, TFace::Bas, kAttenteBodeGLMs);
  EXPECT_TRUE(session.AttendsInventaire([&](const TInventaire& i) { return i.Visible(panneau) != nullptr; }, kAttenteBodeGLMs));
  // The analyser's own screen at once, before any run, not the last picture of the sweep.
  EXPECT_TRUE(testing_support::AttendsEnTempsReel(
      [&] { return PixelsDifferents(ecran.Image(), balayage) > 1000; }, kAttenteBodeGLMs))
      << "the sweep's screen stayed when " << mode.toStdString() << " was entered";
  r.vide = ecran.Stable();
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteBodeGLMs);
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, 4 * kAttenteBodeGLMs)) << "the sweep did not end";
  r.balaye = ecran.Stable();
  session.Capture(capture);
  return r;
}

// The phase unit on the OpenGL screen: with the phase diagram shown after a sweep, the degree
// button redraws it at once in degrees (nothing else is done before the screen changes), and
// the radian button brings the radian picture back.
TEST(ProgramBodeDisplayGL, ThePhaseUnitButtonsRedrawTheOpenGLPhaseDiagramAtOnce) {
  testing_support::qtApp();
  TSessionProgramme session(OptionsGL(QStringLiteral("passe-bas 1000 1.5915494e-7")));
  const TApresBalayage b =
      Balaye(session, QStringLiteral("SBBode"), QStringLiteral("PanelBode"), QStringLiteral("bode_gl_phase_sweep_done.png"));
  ASSERT_TRUE(b.hote.has_value()) << "the OpenGL screen did not show";
  EcranBodeGL ecran(session, *b.hote);
  for (const char* bouton : {"SBBodePhase", "SBBodePhaseRadian"})
    if (session.FaceAffichee(QString::fromLatin1(bouton)) != TFace::Bas)
      session.CliqueEtAttendsFace(QString::fromLatin1(bouton), TFace::Bas, kAttenteBodeGLMs);
  const QImage radians = ecran.Stable();
  session.Capture(QStringLiteral("bode_gl_phase_radians.png"));
  // A unit button's picture: the screen once it differs from `avant`, within a few seconds.
  const auto apres = [&](const char* bouton, const QImage& avant) -> std::optional<QImage> {
    session.CliqueEtAttendsFace(QString::fromLatin1(bouton), TFace::Bas, kAttenteBodeGLMs);
    QImage image;
    if (!testing_support::AttendsEnTempsReel(
            [&] {
              image = ecran.Image();
              return PixelsDifferents(image, avant) > 20;
            },
            10000))
      return std::nullopt;
    return ecran.Stable();
  };
  const std::optional<QImage> degres = apres("SBBodePhaseDegre", radians);
  session.Capture(QStringLiteral("bode_gl_phase_degrees.png"));
  ASSERT_TRUE(degres.has_value()) << "the OpenGL screen still shows the phase in radians";
  const std::optional<QImage> retour = apres("SBBodePhaseRadian", *degres);
  ASSERT_TRUE(retour.has_value()) << "the OpenGL screen still shows the phase in degrees";
  EXPECT_LT(PixelsDifferents(*retour, radians), PixelsDifferents(*degres, radians))
      << "the radian button did not bring the radian picture back";
}

TEST(ProgramBodeDisplayGL, TheGainCursorsDraggedOnTheOpenGLScreenReadTheCutOffAndTheDecades) {
  testing_support::qtApp();
  TSessionProgramme session(OptionsGL(QStringLiteral("passe-bas 1000 1.5915494e-7")));
  const TApresBalayage b =
      Balaye(session, QStringLiteral("SBBode"), QStringLiteral("PanelBode"), QStringLiteral("bode_gl_sweep_done.png"));
  ASSERT_TRUE(b.hote.has_value()) << "the OpenGL screen did not show";
  ASSERT_GT(PixelsDifferents(b.balaye, b.vide), 200) << "no curve after the sweep";
  const TInventaire fin = session.Inventaire();
  const double F1 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqMin")));
  const double F2 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(F1 < 300 && 5000 < F2) << F1 << " .. " << F2;

  // The cursors on: four lines in the gain diagram, whose frequency lines span its height.
  EcranBodeGL ecran(session, *b.hote);
  ecran.SansCurseurs(b.balaye);
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteBodeGLMs);
  std::optional<LignesDesCurseurs> c = ecran.AttendsLignes([](const LignesDesCurseurs&) { return true; });
  session.Capture(QStringLiteral("bode_gl_cursors.png"));
  ASSERT_TRUE(c.has_value()) << "four cursor lines never showed on the OpenGL gain diagram";
  c = ecran.Lignes(ecran.Stable());
  ASSERT_TRUE(c->Completes());
  const QRect diagramme = Diagramme(*c);

  // The gain curve within the diagram: its ends are the range's ends, the low-frequency one
  // the higher; the circuit's gains at two columns near them give the gain axis.
  const TCourbe courbe = CourbeDans(b.balaye, diagramme);
  ASSERT_GT(courbe.derniere() - courbe.premiere, 100) << "no gain curve in the diagram";
  const bool croissante = courbe.at(courbe.premiere + 2) < courbe.at(courbe.derniere() - 2);
  const double xF1 = croissante ? courbe.premiere : courbe.derniere(), xF2 = croissante ? courbe.derniere() : courbe.premiere;
  const auto frequence = [&](double x) { return FrequenceColonne(x, xF1, xF2, F1, F2); };
  const int xA = static_cast<int>(std::lround(xF1 + (xF2 - xF1) / 10)), xB = static_cast<int>(std::lround(xF2 - (xF2 - xF1) / 10));
  const double gA = GainRC(frequence(xA), 1000), gB = GainRC(frequence(xB), 1000);
  const double yA = courbe.at(xA), yB = courbe.at(xB);
  ASSERT_TRUE(std::isfinite(yA) && std::isfinite(yB) && std::abs(yB - yA) > 20) << yA << " " << yB;
  const double dBParRangee = (gB - gA) / (yB - yA);
  const auto gain = [&](double y) { return gA + (y - yA) * dBParRangee; };
  const double dBParPixel = std::abs(dBParRangee);

  // She drags the upper gain cursor onto the -3 dB row, then the left frequency cursor onto the
  // column where the curve crosses that row, and reads the gain and the cut-off frequency.
  const int ligne3dB = static_cast<int>(std::lround(yA + (10 * std::log10(0.5) - gA) / dBParRangee));
  const std::optional<double> x3dB = courbe.Croisement(ligne3dB);
  ASSERT_TRUE(x3dB.has_value()) << "the curve does not cross the row " << ligne3dB;
  const int colonne3dB = static_cast<int>(std::lround(*x3dB));
  const std::optional<LignesDesCurseurs> auPoint = testing_support::GlisseCurseurs(
      ecran, *c, {{false, 0, ligne3dB, "the upper gain cursor"}, {true, 0, colonne3dB, "the left frequency cursor"}});
  session.Capture(QStringLiteral("bode_gl_cursors_at_cut_off.png"));
  ASSERT_TRUE(auPoint.has_value());
  // The frequency axis as the grid draws it, read on the picture without the cursors near the
  // columns the curve's ends put its lines: a read-out is the frequency of the drawn column,
  // within half a pixel of its centre (half a pixel more for the fit of the grid's columns and
  // the text's last digit) and within the uncertainty it states.
  const int marge = diagramme.height() / 8;
  const std::optional<testing_support::TAxeDeGrille> axe = testing_support::AxeDeGrille(
      b.balaye, diagramme.top() + marge, diagramme.bottom() - marge, diagramme.left(), diagramme.right(), xF1, xF2, F1, F2);
  ASSERT_TRUE(axe.has_value()) << "the frequency lines of the grid were not found";
  const auto dansSonIncertitude = [](const TLecture& lu, double f, int colonne) {
    const std::optional<double> u = testing_support::IncertitudeLue(lu.texte);
    ASSERT_TRUE(u.has_value()) << lu.texte.toStdString();
    EXPECT_NEAR(lu.valeur, f, *u) << lu.texte.toStdString() << ": the drawn column " << colonne;
  };
  const double fColonne = axe->Frequence(auPoint->v[0].place + 0.5), fPixel = axe->Pixel(fColonne);
  const auto lus = testing_support::LitEtVerifie(
      ecran, {{QStringLiteral("X"), 0, QStringLiteral("f[1] = "), QStringLiteral("Hz"), fColonne, fPixel, 1},
              {QStringLiteral("Y"), 1, QStringLiteral("G[2] = "), QStringLiteral("dB"), gain(auPoint->h[0].place), dBParPixel}});
  session.Capture(QStringLiteral("bode_gl_cut_off_read.png"));
  ASSERT_TRUE(lus.has_value()) << "the cut-off frequency and the gain were not read";
  const TLecture& f1 = (*lus)[0];
  const TLecture& g2 = (*lus)[1];
  dansSonIncertitude(f1, fColonne, auPoint->v[0].place);
  EXPECT_NEAR(f1.valeur, 1000, 3 * fPixel) << "the cut-off read " << f1.texte.toStdString();
  EXPECT_NEAR(g2.valeur, 10 * std::log10(0.5), 2 * dBParPixel) << g2.texte.toStdString();

  // The right frequency cursor five times as high as the left one (0.7 decade): the difference
  // in hertz, and in decades on the line that only the OpenGL panel has.
  const double x5 = testing_support::ColonneFrequence(5 * f1.valeur, xF1, xF2, F1, F2);
  const std::optional<LignesDesCurseurs> ecartes = testing_support::GlisseCurseurs(
      ecran, *auPoint, {{true, 1, static_cast<int>(std::lround(x5)), "the right frequency cursor"}});
  session.Capture(QStringLiteral("bode_gl_cursors_apart.png"));
  ASSERT_TRUE(ecartes.has_value());
  const double fD = axe->Frequence(ecartes->v[1].place + 0.5), pD = axe->Pixel(fD);
  const auto f2 = testing_support::LitEtVerifie(ecran, {{QStringLiteral("X"), 1, QStringLiteral("f[2] = "), QStringLiteral("Hz"), fD, pD, 1}});
  ASSERT_TRUE(f2.has_value()) << "the right frequency was not read";
  dansSonIncertitude((*f2)[0], fD, ecartes->v[1].place);
  const double ecartHz = (*f2)[0].valeur - f1.valeur;
  const auto ecart = testing_support::LitEtVerifie(
      ecran, {{QStringLiteral("X"), 2, QStringLiteral("//2D//1f = "), QStringLiteral("Hz"), ecartHz, fPixel + pD}});
  ASSERT_TRUE(ecart.has_value()) << "the difference in hertz was not read";
  // Decades: one pixel is log10(F2/F1)/width; the uncertainty, both cursors' relative
  // uncertainties (ln 10 pixels' worth each) divided by ln 10, two pixels' worth.
  const double decadeParPixel = std::log10(F2 / F1) / std::abs(xF2 - xF1);
  const double decades = std::log10((*f2)[0].valeur / f1.valeur);
  const std::optional<TLecture> lues =
      ecran.LitPanneau(QStringLiteral("X"), 3, QStringLiteral("//2D//1f = "), QStringLiteral("dec."), decades, decadeParPixel,
                       2 * decadeParPixel);
  session.Capture(QStringLiteral("bode_gl_decades_read.png"));
  ASSERT_TRUE(lues.has_value()) << "the difference in decades was not read";
  EXPECT_NEAR(lues->valeur, std::log10(5.0), 3 * decadeParPixel) << lues->texte.toStdString();
  EXPECT_NEAR(lues->valeur, decades, 2 * decadeParPixel) << lues->texte.toStdString();
  EXPECT_EQ(session.Termine(kAttenteBodeGLMs), 0) << session.Erreurs().toStdString();
}

// A 470-ohm resistor behind the program's 100-ohm reference resistor: the |Z| (and Re Z) curve
// lies flat on 470 ohms, Im Z on 0. She drags the left frequency cursor onto 1 kHz and the upper
// modulus cursor onto the |Z| curve and reads both in the OpenGL panels.
TEST(ProgramBodeDisplayGL, TheModulusCursorsDraggedOnTheOpenGLScreenReadTheLoad) {
  testing_support::qtApp();
  constexpr double kCharge = 470;
  TSessionProgramme session(OptionsGL(QStringLiteral("banc-R 100 470")));
  const TApresBalayage b =
      Balaye(session, QStringLiteral("SBZ"), QStringLiteral("PanelZ"), QStringLiteral("impedance_gl_sweep_done.png"));
  ASSERT_TRUE(b.hote.has_value()) << "the OpenGL screen did not show";
  const TInventaire fin = session.Inventaire();
  ASSERT_EQ(TexteDeWidget(fin, QStringLiteral("EditZResA")).trimmed(), QStringLiteral("100")) << "the reference resistor";
  const double F1 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqMin")));
  const double F2 = FrequenceEdit(TexteDeWidget(fin, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(F1 < 500 && 2000 < F2) << F1 << " .. " << F2;

  EcranBodeGL ecran(session, *b.hote);
  ecran.SansCurseurs(b.balaye);
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteBodeGLMs);
  std::optional<LignesDesCurseurs> c = ecran.AttendsLignes([](const LignesDesCurseurs&) { return true; });
  session.Capture(QStringLiteral("impedance_gl_cursors.png"));
  ASSERT_TRUE(c.has_value()) << "four cursor lines never showed on the OpenGL |Z| diagram";
  c = ecran.Lignes(ecran.Stable());
  ASSERT_TRUE(c->Completes());
  // The |Z| diagram holds the cursors; its curves span its frequency range's columns, the load's
  // row filled most (|Z| and Re Z on it), then Im Z's zero.
  const QRect diagramme = Diagramme(*c);
  const TCourbe courbe = CourbeDans(b.balaye, diagramme);
  ASSERT_GT(courbe.derniere() - courbe.premiere, 100) << "no curve in the |Z| diagram";
  const double xF1 = courbe.premiere, xF2 = courbe.derniere();
  const std::vector<int> rangees = RangeesDeCourbes(b.balaye, diagramme, 10);
  ASSERT_GE(rangees.size(), 2u) << "the load's and the zero's rows";
  const int rangeeCharge = rangees[0], rangeeZero = rangees[1];
  ASSERT_LT(rangeeCharge, rangeeZero) << "the load's row lies under the zero's";
  const double ohmsParRangee = kCharge / (rangeeZero - rangeeCharge);

  // The frequency axis as the grid draws it, read on the picture without the cursors near the
  // columns the curves' ends put its lines.
  const int marge = diagramme.height() / 8;
  const std::optional<testing_support::TAxeDeGrille> axe = testing_support::AxeDeGrille(
      b.balaye, diagramme.top() + marge, diagramme.bottom() - marge, diagramme.left(), diagramme.right(), xF1, xF2, F1, F2);
  ASSERT_TRUE(axe.has_value()) << "the frequency lines of the grid were not found";
  const int colonne1k = static_cast<int>(std::floor(axe->origine + axe->pente * 3));
  const std::optional<LignesDesCurseurs> places = testing_support::GlisseCurseurs(
      ecran, *c, {{true, 0, colonne1k, "the left frequency cursor"}, {false, 0, rangeeCharge, "the upper modulus cursor"}});
  session.Capture(QStringLiteral("impedance_gl_cursors_dragged.png"));
  ASSERT_TRUE(places.has_value());
  // The read-out is the frequency of the drawn column: within half a pixel of its centre on the
  // grid's axis (half a pixel more for the fit of the grid's columns and the text's last digit),
  // and within the uncertainty it states.
  const double f = axe->Frequence(places->v[0].place + 0.5), fPixel = axe->Pixel(f);
  const double z = kCharge + (rangeeCharge - places->h[0].place) * ohmsParRangee;  // rows grow downwards
  const auto lus = testing_support::LitEtVerifie(
      ecran, {{QStringLiteral("X"), 0, QStringLiteral("f[1] = "), QStringLiteral("Hz"), f, fPixel, 1},
              {QStringLiteral("Y"), 1, QStringLiteral("Z[2] = "), QStringLiteral("//2W//1"), z, ohmsParRangee}});
  session.Capture(QStringLiteral("impedance_gl_read.png"));
  ASSERT_TRUE(lus.has_value()) << "the frequency and the modulus were not read";
  const std::optional<double> incertitude = testing_support::IncertitudeLue((*lus)[0].texte);
  ASSERT_TRUE(incertitude.has_value()) << (*lus)[0].texte.toStdString();
  EXPECT_NEAR((*lus)[0].valeur, f, *incertitude) << (*lus)[0].texte.toStdString() << ": the drawn column " << places->v[0].place;
  // The line stands within a pixel of the 1 kHz column it was dragged to.
  EXPECT_NEAR((*lus)[0].valeur, 1000, 2 * fPixel) << (*lus)[0].texte.toStdString();
  EXPECT_NEAR((*lus)[1].valeur, kCharge, 2 * ohmsParRangee + kCharge / 100) << (*lus)[1].texte.toStdString();
  EXPECT_EQ(session.Termine(kAttenteBodeGLMs), 0) << session.Erreurs().toStdString();
}

// The RC low-pass (1 kHz, 100 nF) swept with the gain, phase, Nyquist and Black diagrams on the
// OpenGL screen. The cursors on, one click in the Nyquist diagram takes them there; each of the
// four read-outs is the value of the row or column where the program draws its line, read on the
// diagram's own axis numbers.
TEST(ProgramBodeDisplayGL, TheNyquistCursorsOnTheOpenGLScreenReadTheValuesOfTheirLinesOnTheAxes) {
  testing_support::qtApp();
  TSessionProgramme session(OptionsGL(QStringLiteral("passe-bas 1000 1e-7")));
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteBodeGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteBodeGLMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteBodeGLMs);
  const std::optional<TWidgetProgramme> hote = HoteGL(session);
  ASSERT_TRUE(hote.has_value()) << "the OpenGL screen did not show";
  session.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kAttenteBodeGLMs);
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                        kAttenteBodeGLMs));
  for (const char* b : {"SBBodePhase", "SBBodeNyquist", "SBBodeBlack"})
    if (session.FaceAffichee(QString::fromLatin1(b)) != TFace::Bas)
      session.CliqueEtAttendsFace(QString::fromLatin1(b), TFace::Bas, kAttenteBodeGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteBodeGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, 4 * kAttenteBodeGLMs)) << "the sweep did not end";
  EcranBodeGL ecran(session, *hote);
  const QImage balaye = ecran.Stable();
  session.Capture(QStringLiteral("bode_gl_nyquist_sweep_done.png"));
  ecran.SansCurseurs(balaye);
  session.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Bas, kAttenteBodeGLMs);
  const QImage avecGain = ecran.Stable();
  session.X().Clique(hote->rect.topLeft() + QPoint(hote->rect.width() * 13 / 16, hote->rect.height() * 3 / 8));
  const std::optional<LignesDesCurseurs> c = ecran.AttendsLignes([&](const LignesDesCurseurs& l) {
    return std::all_of(l.h.begin(), l.h.end(), [&](const LigneCurseur& k) { return k.debut >= balaye.width() / 2 - 10; });
  });
  session.Capture(QStringLiteral("bode_gl_nyquist_cursors.png"));
  ASSERT_TRUE(c.has_value()) << "the cursors did not come into the Nyquist diagram";
  ASSERT_GT(PixelsDifferents(ecran.Image(), avecGain), 500) << "the cursors stayed in the gain diagram";
  // The values of the rows and columns, from the numbers of the diagram's axes around the
  // plot that the lines span.
  const QRect graphe = Diagramme(*c);
  std::string pourquoi;
  const auto [im, re] = testing_support::AxesLusGL(balaye, graphe, &pourquoi);
  ASSERT_TRUE(im.has_value() && re.has_value()) << "the axis numbers were not read: " << pourquoi;
  ASSERT_LT(im->pente, 0) << "Im[H] grows upwards";
  ASSERT_GT(re->pente, 0) << "Re[H] grows to the right";
  // Each read-out, 1 for the lower value, is the value of its line's row (column), within a
  // pixel and a half's worth.
  struct TLigneLue {
    const char* prefixe;
    const testing_support::TAxeLuGL& axe;
    int place;
  };
  const auto [dessus, dessous] = std::minmax(c->h[0].place, c->h[1].place);
  const auto [gauche, droite] = std::minmax(c->v[0].place, c->v[1].place);
  for (const TLigneLue& l : {TLigneLue{"Im[[H]][1] = ", *im, dessous}, TLigneLue{"Im[[H]][2] = ", *im, dessus},
                             TLigneLue{"Re[[H]][1] = ", *re, gauche}, TLigneLue{"Re[[H]][2] = ", *re, droite}}) {
    const double attendue = l.axe.Valeur(l.place), pixel = l.axe.Pixel();
    std::optional<TLecture> lu;
    testing_support::AttendsEnTempsReel(
        [&] {
          lu = testing_support::LitLigneGL(ecran.Image(), QString::fromLatin1(l.prefixe), QString(), attendue, pixel, 8, 0, &pourquoi);
          return lu.has_value();
        },
        30000, 500);
    if (!lu) {
      ADD_FAILURE() << l.prefixe << " does not read about " << attendue << ", the value of its line at " << l.place << ": "
                    << pourquoi;
      continue;
    }
    EXPECT_NEAR(lu->valeur, attendue, 1.5 * pixel) << lu->texte.toStdString() << ": its line at " << l.place;
  }
  session.Capture(QStringLiteral("bode_gl_nyquist_read.png"));
  EXPECT_EQ(session.Termine(kAttenteBodeGLMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_bode_gl
