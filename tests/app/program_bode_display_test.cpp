// The Bode and impedance screens as a new user tries them, on the real program and the simulated
// QL7: the Bode diagrams turned on and off, the gain axis in dB and linear, the critical point,
// the frequency range dragged on its slider (each end, then the whole range) with the two
// frequency edits following, and the impedance screen with Re Z, |Z| and the Nyquist diagram of
// Z beside the circuit sketch. A screenshot after each step.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <tuple>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace session_bode_affichage {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

QString TexteWidget(const TInventaire& inventaire, const QString& nom) {
  const TWidgetProgramme* w = inventaire.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

// The frequency an edit shows ("   1,20kHz"): number, decimal comma, SI prefix, "Hz".
double FrequenceEdit(const QString& texte) {
  static const QRegularExpression forme(QStringLiteral("([0-9]+(?:[.,][0-9]*)?)\\s*([kM]?)Hz"));
  const QRegularExpressionMatch m = forme.match(texte);
  if (!m.hasMatch()) return std::nan("");
  QString nombre = m.captured(1);
  nombre.replace(QLatin1Char(','), QLatin1Char('.'));
  const double prefixe = m.captured(2) == QStringLiteral("k") ? 1e3 : m.captured(2) == QStringLiteral("M") ? 1e6 : 1;
  return nombre.toDouble() * prefixe;
}

// The slider's track on a picture w pixels wide at zoom 1: from 10 Hz at w div 15 to 500 kHz.
int XDeFrequence(int w, double f) {
  const int x01 = w / 15, x02 = w - x01 + 1;
  const double parDecade = (x02 - x01 - 1) / (std::log10(500000.0) - 1);
  return static_cast<int>(std::lround((std::log10(f) - 1) * parDecade)) + x01;
}

// The number of pixels that differ between two pictures of the same size.
int PixelsDifferents(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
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
  // Drags on the slider from one x of its picture to another; the edits once they changed.
  std::pair<double, double> Glisse(int x1, int x2) {
    const TInventaire i = s_.Inventaire();
    const TWidgetProgramme* curseur = i.Visible(QStringLiteral("IPosFreqBode"));
    EXPECT_NE(curseur, nullptr);
    if (curseur == nullptr) return {0, 0};
    const QString min0 = TexteWidget(i, QStringLiteral("EditBodeFreqMin"));
    const QString max0 = TexteWidget(i, QStringLiteral("EditBodeFreqmax"));
    const int y = curseur->rect.top() + curseur->rect.height() / 2;
    s_.X().Glisse(QPoint(curseur->rect.left() + x1, y), QPoint(curseur->rect.left() + x2, y), 12);
    const auto apres = s_.AttendsInventaire(
        [&](const TInventaire& j) {
          return TexteWidget(j, QStringLiteral("EditBodeFreqMin")) != min0 ||
                 TexteWidget(j, QStringLiteral("EditBodeFreqmax")) != max0;
        },
        kAttenteMs);
    EXPECT_TRUE(apres.has_value()) << "the edits did not change: " << min0.toStdString() << " " << max0.toStdString();
    const TInventaire fin = s_.Inventaire();
    return {FrequenceEdit(TexteWidget(fin, QStringLiteral("EditBodeFreqMin"))),
            FrequenceEdit(TexteWidget(fin, QStringLiteral("EditBodeFreqmax")))};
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
  double fMin = FrequenceEdit(TexteWidget(avantGlisse, QStringLiteral("EditBodeFreqMin")));
  double fMax = FrequenceEdit(TexteWidget(avantGlisse, QStringLiteral("EditBodeFreqmax")));
  ASSERT_TRUE(std::isfinite(fMin) && std::isfinite(fMax))
      << TexteWidget(avantGlisse, QStringLiteral("EditBodeFreqMin")).toStdString();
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
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The sweep as a new user tries it: the simulator's RC low-pass (1 kHz) wired on EA1, the Bode
// mode, single shot; screenshots while it sweeps (front, information text, slider progress) and
// after it; then a second sweep stopped by a second press, which keeps the points measured.
TEST(ProgramBodeDisplay, ANewUserSweepsTheRCLowPassAndStopsASecondSweep) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1.5915494e-7")}};
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  SessionBode bode(session);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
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
  // its progress.
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  const QImage pendant = bode.AttendsEcranChange(vide);
  EXPECT_GT(PixelsDifferents(pendant, vide), 50) << "nothing drawn during the sweep";
  session.Capture(QStringLiteral("bode_sweep_running.png"));
  const auto progression = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* c = i.Visible(QStringLiteral("IPosFreqBode"));
        return c != nullptr && PixelsDifferents(session.Zone(*c), curseurAvant) > 10;
      },
      kAttenteMs);
  EXPECT_TRUE(progression.has_value()) << "the slider shows no progress";
  // The sweep ends by itself: the button comes up, the curves stay.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, 4 * kAttenteMs));
  const QImage apres = bode.Ecran();
  EXPECT_GT(PixelsDifferents(apres, vide), 200) << "no curve after the sweep";
  session.Capture(QStringLiteral("bode_sweep_done.png"));

  // A second sweep, stopped by a second press once it has drawn: the button comes up at once
  // and the screen keeps curves.
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
  bode.AttendsEcranChange(apres);
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
  const QImage arrete = bode.Ecran();
  EXPECT_GT(PixelsDifferents(arrete, vide), 200) << "the stopped sweep left no curve";
  session.Capture(QStringLiteral("bode_sweep_stopped.png"));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_bode_affichage
