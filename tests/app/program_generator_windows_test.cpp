// The generator windows in the real program, as a new user meets them: output 1 of the
// simulated QL7, looped back onto EA0, is switched off and on with its window's button and
// shows on the running scope as the window sets it (the start-up 500 Hz 2 V sine, then a
// released frequency change, then flat again when switched off); the bar's buttons bring both
// windows up beside the scope in their colours, a drag on the title moves window 1, and the
// system's close command minimises it (it stays, with its short caption). Bursts dragged to half
// their period on the sketch show so on the scope; with manual entry on, a frequency typed into
// window 1 shows on the scope, and so do pulses of a given width. On each unit, in French and in
// English, what window 1 shows is read off the screen: every range caption whole in every mode,
// the start-up frequencies inside their top ranges, the burst period's caption whole, the burst
// sketch drawn again when a higher frequency brings the period down, and the pulse mode reached
// from the DC mode's short window with the mode scroller's arrow; the forms typed in English
// ("1,5", "2,5.10-1", "123456") read as the user means them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "platform/settings_store.h"
#include "tests/app/generator_window_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace {

using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteGBFMs = 90000;
const QColor kTitreGBF(0x6B, 0x7B, 0x89);  // the title panel of every generator window

const TWidgetProgramme* EnfantGBFDe(const TInventaire& inv, const QString& nom, const QString& parent) {
  for (const TWidgetProgramme& w : inv.Widgets())
    if (w.nom == nom && w.parent == parent && w.visible) return &w;
  return nullptr;
}

using testing_support::TFace;

// The curve colour of channel 0 in the scope's default colour set.
constexpr QRgb kCouleurVoie0 = qRgb(0xFF, 0xFF, 0xAA);

using testing_support::CliqueBoutonDeMode;
using testing_support::NombreDeLEdit;

// A point of the title panel away from its text: near its right end.
QPoint SurLeTitre(const TWidgetProgramme& titre) {
  return QPoint(titre.rect.right() - 12, titre.rect.center().y());
}

// The scope's screen and the trace of EA0 on it.
struct TVueEcran {
  QImage image;
  testing_support::TGrilleEcran grille;
  testing_support::TMesureTrace trace;
};

TVueEcran Regarde(TSessionProgramme& s, const QRect& ecran) {
  TVueEcran v;
  v.image = s.Zone(ecran);
  v.grille = testing_support::LitGrille(v.image);
  v.trace = testing_support::MesureTrace(v.image, v.grille, kCouleurVoie0);
  return v;
}

// EA0 flat: every pixel of its colour inside the grid lies within two rows of one row, which
// holds the colour over most of the grid's width (a flat trace reads as a level line, which the
// trace measure leaves out).
bool TracePlate(const TVueEcran& v) {
  const testing_support::TGrilleEcran& g = v.grille;
  if (!g.valide) return false;
  std::map<int, int> rangees;
  for (int y = g.lignes.front(); y <= g.lignes.back(); ++y)
    for (int x = g.colonnes.front(); x <= g.colonnes.back(); ++x)
      if ((v.image.pixel(x, y) & 0xFFFFFF) == (kCouleurVoie0 & 0xFFFFFF)) ++rangees[y];
  if (rangees.empty()) return false;
  const auto plein = std::max_element(rangees.begin(), rangees.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
  if (plein->second * 2 < g.colonnes.back() - g.colonnes.front()) return false;
  return std::all_of(rangees.begin(), rangees.end(),
                     [&](const auto& r) { return std::abs(r.first - plein->first) <= 2; });
}

// Waits for a whole frame of the screen that satisfies the condition.
std::optional<TVueEcran> AttendsEcran(TSessionProgramme& s, const QRect& ecran,
                                      const std::function<bool(const TVueEcran&)>& condition) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < kAttenteGBFMs && !s.Fini()) {
    TVueEcran v = Regarde(s, ecran);
    if (v.grille.valide && condition(v)) return v;
    QThread::msleep(150);
  }
  return std::nullopt;
}

// Window 1 brought up and its on/off button clicked until it shows `face`.
void BasculeSortie1(TSessionProgramme& s, TFace face) {
  s.Clique(QStringLiteral("SBVoirGBF1"));
  const auto inv = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; }, kAttenteGBFMs);
  ASSERT_TRUE(inv.has_value());
  if (s.FaceAffichee(QStringLiteral("SBtMarcheArret")) != face)
    s.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), face, kAttenteGBFMs);
}

// What output 1 emits, read on the running scope: EA0 at 1 V per division and 1 ms per division.
void VerifieLaSortie1(TSessionProgramme& s) {
  const double voltsParDiv = 1.0, secondesParDiv = 1e-3;
  // The continuous sweep of the start-up is stopped to set channel 0 up.
  if (s.FaceAffichee(QStringLiteral("SBModePermanent")) == TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteGBFMs);
  const TInventaire i = s.Inventaire();
  const auto bouton = [&i](const QString& prefixe, const QString& legende) -> QString {
    const TWidgetProgramme* w = i.VisibleDeTexte(prefixe, legende);
    return w != nullptr ? w->nom : QString();
  };
  const QString sens = bouton(QStringLiteral("sbSens[0]["), QStringLiteral("1 V"));
  const QString base = bouton(QStringLiteral("SBBals1["), QStringLiteral("1 ms"));
  ASSERT_FALSE(sens.isEmpty());
  ASSERT_FALSE(base.isEmpty());
  for (const QString& nom : {QStringLiteral("SBVoiesActives[0]"), QStringLiteral("SBVoiesSynchro[0]"), sens, base})
    if (s.FaceAffichee(nom) != TFace::Bas) s.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteGBFMs);
  // EA1 (output 2, off) away, so that its flat line does not cover EA0's.
  for (int voie = 1; voie <= 3; ++voie) {
    const QString nom = QStringLiteral("SBVoiesActives[%1]").arg(voie);
    if (s.FaceAffichee(nom) == TFace::Bas) s.CliqueEtAttendsFace(nom, TFace::Haut, kAttenteGBFMs);
  }
  const TWidgetProgramme* iEcran = i.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(iEcran, nullptr);
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteGBFMs);

  // Off: EA0 flat at 0 V.
  BasculeSortie1(s, TFace::Haut);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // The screen is read where window 1, which stays up beside it, does not cover it.
  const TInventaire avecFenetre = s.Inventaire();
  const TWidgetProgramme* fenetre1 = avecFenetre.Visible(QStringLiteral("FicheGBF_QL7"));
  ASSERT_NE(fenetre1, nullptr);
  QRect ecran = iEcran->rect;
  if (fenetre1->rect.intersects(ecran)) ecran.setLeft(fenetre1->rect.right() + 8);
  ASSERT_GT(ecran.width(), iEcran->rect.width() / 2);
  const auto plat = AttendsEcran(s, ecran, TracePlate);
  s.Capture(QStringLiteral("generator_output1_off.png"));
  ASSERT_TRUE(plat.has_value()) << "EA0 does not go flat with output 1 off: " << Regarde(s, ecran).trace.crete
                                << " px peak to peak, " << Regarde(s, ecran).trace.colonnes << " columns";

  // On: the start-up sine, as the window shows it.
  BasculeSortie1(s, TFace::Bas);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  TInventaire w = s.Inventaire();
  ASSERT_NE(w.Visible(QStringLiteral("EditFreq")), nullptr);
  double frequence = NombreDeLEdit(w.Visible(QStringLiteral("EditFreq"))->texte);
  const double amplitude = NombreDeLEdit(w.Visible(QStringLiteral("EditAmpl"))->texte);
  EXPECT_NEAR(frequence, 500, 0.5);
  EXPECT_NEAR(amplitude, 2, 0.01);
  const TWidgetProgramme barreFreq = *w.Visible(QStringLiteral("TBFreqGros"));
  const auto lit = [&](const TVueEcran& v, double f) {
    const double a = v.trace.crete / 2 / v.grille.pxParDivV * voltsParDiv;
    const double p = v.trace.periode / v.grille.pxParDivH * secondesParDiv;
    return v.trace.complete() && v.trace.montees >= 2 && std::abs(a / amplitude - 1) < 0.01 && std::abs(p * f - 1) < 0.01;
  };
  const auto sinus = AttendsEcran(s, ecran, [&](const TVueEcran& v) { return lit(v, frequence); });
  s.Capture(QStringLiteral("generator_output1_on.png"));
  ASSERT_TRUE(sinus.has_value()) << "the " << frequence << " Hz " << amplitude << " V sine is not on the screen: "
                                 << Regarde(s, ecran).trace.periode << " px period, "
                                 << Regarde(s, ecran).trace.crete << " px peak to peak";

  // A click on the coarse frequency bar above its thumb: the frequency moves by a page once the
  // button is released, and the running scope shows it after the loop has served it.
  s.X().Clique(QPoint(barreFreq.rect.center().x(), barreFreq.rect.top() + 6));
  const auto change = s.AttendsInventaire(
      [frequence](const TInventaire& j) {
        const TWidgetProgramme* e = j.Visible(QStringLiteral("EditFreq"));
        return e != nullptr && std::abs(NombreDeLEdit(e->texte) - frequence) > 1;
      },
      kAttenteGBFMs);
  ASSERT_TRUE(change.has_value()) << "the frequency did not change";
  frequence = NombreDeLEdit(change->Visible(QStringLiteral("EditFreq"))->texte);
  const auto nouveau = AttendsEcran(s, ecran, [&](const TVueEcran& v) { return lit(v, frequence); });
  s.Capture(QStringLiteral("generator_output1_frequency.png"));
  ASSERT_TRUE(nouveau.has_value()) << "the " << frequence << " Hz sine is not on the screen";

  // Off again: flat after the frame.
  BasculeSortie1(s, TFace::Haut);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(AttendsEcran(s, ecran, TracePlate).has_value())
      << "EA0 does not go flat once output 1 is off";
  // Output 1 on again for the rest of the session, the window as the start left it.
  BasculeSortie1(s, TFace::Bas);
}

// Bursts on output 1, as a new user tries them: the burst button, then the sketch's handle
// dragged to the middle of the sketch; the running scope (EA0 at 1 ms per division) then shows
// bursts half a period long. Output 1 goes back to its periodic signal at the end.
// EA0's colour, also where the dense carrier's lines blend into one another (the blue part
// between the curve colour's and white's).
bool TeinteVoie0(QRgb p) {
  return qRed(p) == qRed(kCouleurVoie0) && qGreen(p) == qGreen(kCouleurVoie0) &&
         qBlue(p) >= qBlue(kCouleurVoie0) - 8 && qBlue(p) <= 0xD0;
}

void EssaieLesSalves(TSessionProgramme& s) {
  const double secondesParDiv = 1e-3;
  s.Clique(QStringLiteral("SBSalves"));
  const auto inv = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("IReglageSalve")) != nullptr; }, kAttenteGBFMs);
  ASSERT_TRUE(inv.has_value()) << "the burst panel does not show";
  const TWidgetProgramme esquisse = *inv->Visible(QStringLiteral("IReglageSalve"));
  const TWidgetProgramme* editPeriode = inv->Visible(QStringLiteral("EditPerSalveX"));
  ASSERT_NE(editPeriode, nullptr);
  const double periode = NombreDeLEdit(editPeriode->texte);
  ASSERT_GT(periode, 0) << editPeriode->texte.toStdString();
  const TWidgetProgramme* iEcran = inv->Visible(QStringLiteral("iEcran"));
  const TWidgetProgramme* fenetre1 = inv->Visible(QStringLiteral("FicheGBF_QL7"));
  ASSERT_NE(iEcran, nullptr);
  ASSERT_NE(fenetre1, nullptr);
  QRect ecran = iEcran->rect;
  if (fenetre1->rect.intersects(ecran)) ecran.setLeft(fenetre1->rect.right() + 8);

  // The handle on the screen: the only black between the burst arrow and the axis.
  const int hau = esquisse.rect.height(), axe = 2 * hau / 3;
  QImage vue;
  int gauche = -1, droite = -1;
  for (int essai = 0; essai < 100 && gauche < 0; ++essai) {
    vue = s.Zone(esquisse.rect);
    for (int y = hau / 3 + 9; y < axe - 1; ++y)
      for (int x = 0; x < vue.width(); ++x)
        if ((vue.pixel(x, y) & 0xFFFFFF) == 0) {
          gauche = gauche < 0 ? x : std::min(gauche, x);
          droite = std::max(droite, x);
        }
    if (gauche < 0) QThread::msleep(100);
  }
  ASSERT_GE(gauche, 0) << "no handle on the sketch";
  s.Capture(QStringLiteral("generator_bursts_before.png"));
  const int poignee = (gauche + droite) / 2;
  const QPoint depart = esquisse.rect.topLeft() + QPoint(poignee, axe);
  const QPoint arrivee = esquisse.rect.topLeft() + QPoint(esquisse.rect.width() / 2, axe);
  s.X().Glisse(depart, arrivee);

  // Columns of the grid where EA0 swings (the carrier) against those where it lies flat.
  const auto salves = [&](const TVueEcran& v) -> std::vector<std::pair<int, int>> {
    const testing_support::TGrilleEcran& g = v.grille;
    std::vector<std::pair<int, int>> runs;
    int debut = -1;
    for (int x = g.colonnes.front(); x <= g.colonnes.back() + 1; ++x) {
      int haut = INT_MAX, bas = -1;
      if (x <= g.colonnes.back())
        for (int y = g.lignes.front(); y <= g.lignes.back(); ++y)
          if (TeinteVoie0(v.image.pixel(x, y))) {
            haut = std::min(haut, y);
            bas = std::max(bas, y);
          }
      const bool actif = bas >= 0 && bas - haut >= 6;
      if (actif && debut < 0) debut = x;
      if (!actif && debut >= 0) {
        runs.emplace_back(debut, x - 1);
        debut = -1;
      }
    }
    // The sampled carrier is drawn as lines with dark columns between them: gaps shorter than
    // a quarter of a division belong to the burst.
    std::vector<std::pair<int, int>> salvesVues;
    for (const auto& r : runs) {
      if (!salvesVues.empty() && r.first - salvesVues.back().second - 1 <= g.pxParDivH / 4)
        salvesVues.back().second = r.second;
      else
        salvesVues.push_back(r);
    }
    return salvesVues;
  };
  // A burst wholly inside the grid lasts half the period.
  double mesure = 0;
  const auto moitie = [&](const TVueEcran& v) {
    const testing_support::TGrilleEcran& g = v.grille;
    for (const auto& [a, b] : salves(v)) {
      if (a <= g.colonnes.front() + 1 || b >= g.colonnes.back() - 1) continue;
      mesure = (b - a + 1) / g.pxParDivH * secondesParDiv;
      if (std::abs(mesure / (periode / 2) - 1) < 0.04) return true;
    }
    return false;
  };
  const auto vu = AttendsEcran(s, ecran, moitie);
  s.Capture(QStringLiteral("generator_bursts_half.png"));
  ASSERT_TRUE(vu.has_value()) << "no burst of " << periode / 2 << " s on the screen (last " << mesure << " s)";

  // Back to the periodic signal for the rest of the session.
  s.Clique(QStringLiteral("SBUPer"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("EditFreq")) != nullptr; }, kAttenteGBFMs)
                  .has_value());
}

// The time a caption of a time-base button names ("1 ms", "100 µs", "0,1 ms"), in seconds.
double DureeDeLaLegende(const QString& legende) {
  static const QRegularExpression forme(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]+)?)\\s*([mµun]?)s\\s*$"));
  const auto m = forme.match(legende);
  if (!m.hasMatch()) return std::nan("");
  double v = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  const QString p = m.captured(2);
  if (p == QStringLiteral("m")) v *= 1e-3;
  if (p == QStringLiteral("µ") || p == QStringLiteral("u")) v *= 1e-6;
  if (p == QStringLiteral("n")) v *= 1e-9;
  return v;
}

// The sweep's time per division chosen with its button, the one that names `secondes`.
void ChoisisBalayage(TSessionProgramme& s, double secondes) {
  QString nom;
  const TInventaire inventaire = s.Inventaire();
  for (const TWidgetProgramme* w : inventaire.VisiblesCommencantPar(QStringLiteral("SBBals1[")))
    if (std::abs(DureeDeLaLegende(w->texte.simplified()) / secondes - 1) < 1e-3) nom = w->nom;
  ASSERT_FALSE(nom.isEmpty()) << "no time base of " << secondes << " s";
  if (s.FaceAffichee(nom) != TFace::Bas) s.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteGBFMs);
}

// Why a typing is tried again, for the record: where the keyboard focus and the active window are.
void RacontePourquoi(TSessionProgramme& s, const QString& edit, const char* pourquoi) {
  const TInventaire i = s.Inventaire();
  std::fprintf(stderr, "typing into %s again (%s): the focus on %s, the active window %s\n", qPrintable(edit), pourquoi,
               i.Focus() != nullptr ? qPrintable(i.Focus()->nom) : "nothing",
               i.FenetreActive() != nullptr ? qPrintable(i.FenetreActive()->nom) : "none");
}

// Types a text into an edit of window 1 as a user does (a click into it, everything selected,
// the text, Enter) and waits for the edit to show the value the test expects. Before Enter the
// edit shows the text typed (a "." as the locale's separator), or `tape` when given (the form
// the edit cleans the typed text into).
void TapeDansLEdit(TSessionProgramme& s, const QString& edit, const QString& texte,
                   const std::function<bool(const QString&)>& montre, const QString& tape = QString()) {
  // The edit where the window has settled (a new panel resizes it).
  QRect place;
  const auto pose = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* w = i.Visible(edit);
        const QRect r = w != nullptr ? w->rect : QRect();
        const bool stable = !r.isNull() && r == place;
        place = r;
        if (!stable) QThread::msleep(200);
        return stable;
      },
      kAttenteGBFMs);
  ASSERT_TRUE(pose.has_value()) << edit.toStdString();
  // The edit is clicked and the text typed again until the edit shows it, then Enter until the
  // edit shows the value read.
  const auto tapeVu = [&edit, &texte, &tape](const TInventaire& i) {
    const TWidgetProgramme* w = i.Visible(edit);
    // A "." typed shows as the locale's separator.
    const QString vu = QString(w != nullptr ? w->texte : QString()).remove(QLatin1Char(' '));
    if (w != nullptr && !tape.isEmpty()) return vu.startsWith(tape);
    return w != nullptr && (vu.startsWith(texte) || vu.startsWith(QString(texte).replace(QLatin1Char('.'), QLatin1Char(','))));
  };
  const auto valeurVue = [&edit, &montre](const TInventaire& i) {
    const TWidgetProgramme* w = i.Visible(edit);
    return w != nullptr && montre(w->texte);
  };
  std::optional<TInventaire> lu;
  for (int essai = 0; essai < 4 && !lu.has_value(); ++essai) {
    // The edit takes the keyboard first (CliqueEtAttendsClavier).
    if (!s.CliqueEtAttendsClavier(place.center(), edit, 8000)) {
      RacontePourquoi(s, edit, "the click did not give the edit the keyboard");
      continue;
    }
    s.X().Touche(QStringLiteral("ctrl+a"));
    s.X().Tape(texte, 60);
    if (!s.AttendsInventaire(tapeVu, 4000).has_value()) {
      RacontePourquoi(s, edit, "the typed text is not shown");
      continue;
    }
    s.X().Touche(QStringLiteral("Return"));
    lu = s.AttendsInventaire(valeurVue, 8000);
  }
  const TInventaire apres = s.Inventaire();
  const TWidgetProgramme* w = apres.Visible(edit);
  if (!lu.has_value()) s.Capture(QStringLiteral("generator_typing_") + edit + QStringLiteral(".png"));
  ASSERT_TRUE(lu.has_value()) << edit.toStdString() << " does not show what \"" << texte.toStdString()
                              << "\" gives: " << (w != nullptr ? w->texte.toStdString() : std::string("(hidden)"));
  // After Enter the keyboard stays with the generator window (no control of it holds the focus):
  // keys typed at once go nowhere else, and the window keeps the activation and the X input focus.
  const auto autresEdits = [&w](const TInventaire& i) {
    std::map<QString, QString> textes;
    for (const TWidgetProgramme& x : i.Widgets())
      if (x.visible && x.fenetre != w->fenetre && x.classe.contains(QStringLiteral("Edit"))) textes[x.fenetre + x.nom] = x.texte;
    return textes;
  };
  const std::map<QString, QString> avantTouches = autresEdits(*lu);
  s.X().Tape(QStringLiteral("71"));
  const TInventaire touches = s.Inventaire();
  const TWidgetProgramme* active = touches.FenetreActive();
  EXPECT_TRUE(active != nullptr && active->nom == w->fenetre)
      << "after Enter in " << edit.toStdString() << " the active window is " << (active ? active->nom.toStdString() : "none");
  const TWidgetProgramme* fenetreGBF = touches.Visible(w->fenetre);
  ASSERT_NE(fenetreGBF, nullptr);
  EXPECT_EQ(s.X().FenetreDuFocus(), fenetreGBF->rect) << "the X input focus left the generator window";
  EXPECT_EQ(autresEdits(touches), avantTouches) << "keys typed after Enter reached another window's edit";
}

// ---- What the window shows: range captions, the burst sketch ------------------------------------

// The range buttons of window 1 shown now all show their captions whole on the screen (at least
// `auMoins` of them read).
void LegendesEntieres(TSessionProgramme& s, const char* ou, int auMoins) {
  int vus = 0;
  const std::vector<std::string> coupees = testing_support::LegendesCoupeesGBF(s, &vus);
  std::string liste;
  for (const std::string& c : coupees) liste += "\n  " + c;
  if (!coupees.empty()) s.Capture(QStringLiteral("generator_captions_cut_%1.png").arg(QString::fromLatin1(ou)));
  EXPECT_TRUE(coupees.empty()) << ou << ": captions cut on the screen:" << liste;
  EXPECT_GE(vus, auMoins) << ou << ": range buttons read";
}

// The burst amplitude's box shows each amplitude typed in it whole, beside its bar and not under
// it: the box lies clear of the bar, and the text's ink stops short of both sides of the box.
void AmplitudesDeSalveEntieres(TSessionProgramme& s, const char* unite) {
  struct Cas {
    const char* tape;
    double volts;
  };
  for (const Cas& c : {Cas{"10", 10.0}, Cas{"50m", 0.05}, Cas{"2", 2.0}}) {
    TapeDansLEdit(s, QStringLiteral("EditAmplSalve"), QString::fromLatin1(c.tape),
                  [c](const QString& t) { return std::abs(NombreDeLEdit(t) / c.volts - 1) < 0.01; });
    ASSERT_FALSE(testing::Test::HasFatalFailure()) << unite << " " << c.tape;
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* boite = i.Visible(QStringLiteral("EditAmplSalve"));
    const TWidgetProgramme* barre = i.Visible(QStringLiteral("TBAmplSalve"));
    ASSERT_TRUE(boite != nullptr && barre != nullptr) << unite;
    EXPECT_FALSE(boite->rect.intersects(barre->rect))
        << unite << " " << c.tape << ": the box " << boite->rect.x() << ".." << boite->rect.right() << " under the bar from "
        << barre->rect.x();
    // Inside the box's frame: white, with the text's ink and blank columns on each side of it.
    const QImage vue = s.Zone(boite->rect.adjusted(3, 3, -3, -3));
    const testing_support::TColonnesEncre encre = testing_support::ColonnesEncre(vue, 0, vue.height());
    int gauche = -1, droite = -1;
    for (int x = 0; x < vue.width(); ++x)
      if (encre.encre[static_cast<std::size_t>(x)]) {
        if (gauche < 0) gauche = x;
        droite = x;
      }
    const bool entiere = gauche >= 1 && droite >= 0 && droite <= vue.width() - 2;
    if (!entiere) s.Capture(QStringLiteral("generator_burst_amplitude_cut_%1.png").arg(QString::fromLatin1(unite)));
    EXPECT_TRUE(entiere) << unite << ": \"" << boite->texte.toStdString() << "\" cut in its box, ink " << gauche << ".."
                         << droite << " of " << vue.width();
  }
}

// The value an edit of window 1 shows lies in the top range that its range buttons (names
// starting with `boutons`) name; their captions have three significant digits.
void DansLaGammeHaute(TSessionProgramme& s, const char* edit, const char* boutons) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* e = i.Visible(QString::fromLatin1(edit));
  ASSERT_NE(e, nullptr) << edit;
  double haut = 0;
  QString legende;
  for (const TWidgetProgramme* b : i.VisiblesCommencantPar(QString::fromLatin1(boutons)))
    if (b->fenetre == QStringLiteral("FicheGBF_QL7") && NombreDeLEdit(b->texte) > haut) {
      haut = NombreDeLEdit(b->texte);
      legende = b->texte;
    }
  ASSERT_GT(haut, 0) << "no range button " << boutons;
  EXPECT_LE(NombreDeLEdit(e->texte), haut * 1.005)
      << edit << " shows " << e->texte.toStdString() << ", above the top range " << legende.toStdString();
}

// The range buttons of window 1 (names starting with `boutons`) from the lowest to the highest
// caption.
std::vector<TWidgetProgramme> BoutonsDeGamme(const TInventaire& i, const char* boutons) {
  std::vector<TWidgetProgramme> v;
  for (const TWidgetProgramme* b : i.VisiblesCommencantPar(QString::fromLatin1(boutons)))
    if (b->fenetre == QStringLiteral("FicheGBF_QL7")) v.push_back(*b);
  std::sort(v.begin(), v.end(),
            [](const TWidgetProgramme& a, const TWidgetProgramme& b) { return NombreDeLEdit(a.texte) < NombreDeLEdit(b.texte); });
  return v;
}

// The multiplier buttons scale what the bars show: the range next to the one that holds the value
// of `edit` (the first whose top reaches it: the one below, or the one above for the lowest) gives
// it times the ratio of their tops, and the range's own button gives it back (the K4's bursts and
// carrier gave 40 times more, their scale's factor left out).
void LesGammesEchelonnentLaValeur(TSessionProgramme& s, const char* edit, const char* boutons) {
  const TInventaire i = s.Inventaire();
  const std::vector<TWidgetProgramme> b = BoutonsDeGamme(i, boutons);
  ASSERT_GE(b.size(), 2u) << boutons;
  const double depart = NombreDeLEdit(i.Visible(QString::fromLatin1(edit))->texte);
  std::size_t k = 0;
  while (k + 1 < b.size() && NombreDeLEdit(b[k].texte) * 1.005 < depart) ++k;
  const std::size_t j = k > 0 ? k - 1 : k + 1;
  const double autre = depart * NombreDeLEdit(b[j].texte) / NombreDeLEdit(b[k].texte);
  const auto vaut = [&](double attendu) {
    return [edit, attendu](const TInventaire& x) {
      const TWidgetProgramme* e = x.Visible(QString::fromLatin1(edit));
      return e != nullptr && std::abs(NombreDeLEdit(e->texte) / attendu - 1) < 0.002;
    };
  };
  s.X().Clique(b[j].rect.center());
  const auto change = s.AttendsInventaire(vaut(autre), 5000);
  EXPECT_TRUE(change.has_value()) << edit << ": the range " << b[j].texte.toStdString() << " after " << depart
                                  << " in the range " << b[k].texte.toStdString() << " shows "
                                  << s.Inventaire().Visible(QString::fromLatin1(edit))->texte.toStdString() << ", not "
                                  << autre;
  s.X().Clique(b[k].rect.center());
  const auto retour = s.AttendsInventaire(vaut(depart), 5000);
  EXPECT_TRUE(retour.has_value()) << edit << ": the range " << b[k].texte.toStdString() << " again shows "
                                  << s.Inventaire().Visible(QString::fromLatin1(edit))->texte.toStdString() << ", not "
                                  << depart;
}

// One click on a bar of window 1 near its top, a page up: the value its edit shows then (NaN when
// it did not change).
double UnePageVersLeHaut(TSessionProgramme& s, const QString& barre, const QString& edit) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* b = i.Visible(barre);
  const TWidgetProgramme* e = i.Visible(edit);
  if (b == nullptr || e == nullptr) return std::nan("");
  const QString avant = e->texte;
  s.X().Clique(QPoint(b->rect.center().x(), b->rect.top() + 4));
  const auto apres = s.AttendsInventaire(
      [&](const TInventaire& j) {
        const TWidgetProgramme* x = j.Visible(edit);
        return x != nullptr && x->texte != avant;
      },
      3000);
  return apres.has_value() ? NombreDeLEdit(apres->Visible(edit)->texte) : std::nan("");
}

// The burst sketch as the screen shows it, once two looks 300 ms apart agree.
QImage EsquisseStable(TSessionProgramme& s) {
  QImage avant;
  for (int essai = 0; essai < 40; ++essai) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* e = i.Visible(QStringLiteral("IReglageSalve"));
    const QImage vue = e != nullptr ? s.Zone(e->rect) : QImage();
    if (!vue.isNull() && vue == avant) return vue;
    avant = vue;
    QThread::msleep(300);
  }
  return QImage();
}

// The sketch's words: the rows above the burst's arrow.
QImage MotsDeLEsquisse(const QImage& esquisse) {
  return esquisse.copy(0, 0, esquisse.width(), std::max(esquisse.height() / 3 - 3, 1));
}

// Bursts of window 1: a period typed, then the carrier's frequency raised a page by a click on its
// coarse bar, which brings the period's longest value below it: the period comes down to it, and
// the sketch at once reads the burst length that the period now gives (its words change), as the
// burst page does when the user comes back to it.
void LEsquisseSuitLaFrequence(TSessionProgramme& s, const QString& periode) {
  const double tapee = NombreDeLEdit(periode);
  TapeDansLEdit(s, QStringLiteral("EditPerSalveX"), periode,
                [tapee](const QString& t) { return std::abs(NombreDeLEdit(t) / tapee - 1) < 0.01; });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const QImage avant = EsquisseStable(s);
  ASSERT_FALSE(avant.isNull()) << "the sketch does not settle";
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme barre = *i.Visible(QStringLiteral("TBFreqSalveGros"));
  const QString frequence = i.Visible(QStringLiteral("EditFreqSalve"))->texte;
  const double periodeAvant = NombreDeLEdit(i.Visible(QStringLiteral("EditPerSalveX"))->texte);
  s.X().Clique(QPoint(barre.rect.center().x(), barre.rect.top() + 6));
  const auto apres = s.AttendsInventaire(
      [&](const TInventaire& j) {
        const TWidgetProgramme* f = j.Visible(QStringLiteral("EditFreqSalve"));
        const TWidgetProgramme* p = j.Visible(QStringLiteral("EditPerSalveX"));
        return f != nullptr && p != nullptr && f->texte != frequence && NombreDeLEdit(p->texte) < periodeAvant * 0.999;
      },
      kAttenteGBFMs / 3);
  ASSERT_TRUE(apres.has_value()) << "the period " << periodeAvant << " s was not brought down by the frequency after "
                                 << frequence.toStdString();
  const QImage maintenant = EsquisseStable(s);
  s.Capture(QStringLiteral("generator_burst_sketch_after_frequency.png"));
  ASSERT_FALSE(maintenant.isNull()) << "the sketch does not settle";
  EXPECT_NE(MotsDeLEsquisse(maintenant), MotsDeLEsquisse(avant))
      << "the sketch still reads the burst length of the period " << periodeAvant << " s, now "
      << apres->Visible(QStringLiteral("EditPerSalveX"))->texte.toStdString();
  // The burst page left and shown again draws the sketch afresh: the same.
  CliqueBoutonDeMode(s, QStringLiteral("SBUPer"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreq")) != nullptr; },
                                  kAttenteGBFMs)
                  .has_value());
  CliqueBoutonDeMode(s, QStringLiteral("SBSalves"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("IReglageSalve")) != nullptr; }, kAttenteGBFMs)
                  .has_value());
  const QImage retour = EsquisseStable(s);
  EXPECT_EQ(retour, maintenant) << "the sketch drawn afresh differs from the one shown after the frequency";
}

// Window 1 through its modes as a user reads it: in the periodic, burst, AM, pulse and DC modes
// every range button's caption whole on the screen, and the burst and carrier frequencies, as the
// start-up left them, inside their top ranges; on the burst page the period's caption whole, the
// amplitudes typed whole in their box (the unit `unite` named in the messages) and the sketch
// following the frequency (`periodeSalves` typed, or the longest period when empty);
// last, from the DC mode's short window, the pulse mode reached with the mode scroller's arrow.
void ModesGammesEtSalves(TSessionProgramme& s, const QString& periodeSalves, const char* unite) {
  using testing_support::MontreLaBarre;
  ASSERT_TRUE(MontreLaBarre(s, {"TBFreqGros", "EditFreq", "SBUPer", true}, kAttenteGBFMs));
  LegendesEntieres(s, "periodic", 9);

  CliqueBoutonDeMode(s, QStringLiteral("SBSalves"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("IReglageSalve")) != nullptr; }, kAttenteGBFMs)
                  .has_value());
  LegendesEntieres(s, "bursts", 4);
  DansLaGammeHaute(s, "EditFreqSalve", "SBMultFreqSalve[");
  LesGammesEchelonnentLaValeur(s, "EditFreqSalve", "SBMultFreqSalve[");
  EXPECT_TRUE(testing_support::EtiquetteEntiereGBF(s, QStringLiteral("LPeriodeSalves")))
      << "the burst period's caption is cut: " << s.Inventaire().Visible(QStringLiteral("LPeriodeSalves"))->texte.toStdString();
  s.Capture(QStringLiteral("generator_burst_page.png"));
  AmplitudesDeSalveEntieres(s, unite);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  QString periode = periodeSalves;
  if (periode.isEmpty()) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* max = i.Visible(QStringLiteral("LabelMaxPerSalve"));
    ASSERT_NE(max, nullptr);
    periode = QString::number(NombreDeLEdit(max->texte) * 1000, 'f', 1) + QStringLiteral("m");
  }
  LEsquisseSuitLaFrequence(s, periode);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  CliqueBoutonDeMode(s, QStringLiteral("SBModAmp"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreqPor")) != nullptr; }, kAttenteGBFMs)
                  .has_value());
  LegendesEntieres(s, "AM", 12);
  DansLaGammeHaute(s, "EditFreqPor", "SBMultFreqPor[");
  LesGammesEchelonnentLaValeur(s, "EditFreqPor", "SBMultFreqPor[");

  CliqueBoutonDeMode(s, QStringLiteral("SBImpulsions"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreqImpulsions")) != nullptr; },
                   kAttenteGBFMs)
                  .has_value());
  LegendesEntieres(s, "pulses", 9);

  CliqueBoutonDeMode(s, QStringLiteral("SBUContinue"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditUContinue")) != nullptr; }, kAttenteGBFMs)
                  .has_value());
  LegendesEntieres(s, "DC", 3);
  s.Capture(QStringLiteral("generator_dc_mode.png"));
  testing_support::CliqueBoutonDeModeParLaFleche(s, QStringLiteral("SBImpulsions"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreqImpulsions")) != nullptr; },
                   kAttenteGBFMs)
                  .has_value())
      << "the pulse button, reached with the scroller's arrow, did not bring the pulse panel";
  // The periodic signal again, as the window started. The window still growing from the DC
  // mode's height when the button is found may take the click elsewhere: a click that brings no
  // periodic panel is given again where the button then stands.
  bool periodique = false;
  for (int essai = 0; essai < 3 && !periodique; ++essai) {
    CliqueBoutonDeMode(s, QStringLiteral("SBUPer"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    periodique = s.AttendsInventaire([](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreq")) != nullptr; },
                                     kAttenteGBFMs / 3)
                     .has_value();
  }
  ASSERT_TRUE(periodique) << "the periodic button did not bring the periodic panel";
}

// The widest run of columns where EA0 stands at its high level (above half of `hautPx`
// over its lowest row) and which starts and ends inside the grid: the width of one pulse.
int LargeurImpulsionPx(const TVueEcran& v, double hautPx) {
  const testing_support::TGrilleEcran& g = v.grille;
  const int x0 = g.colonnes.front() + 1, x1 = g.colonnes.back() - 1;
  std::vector<int> haut(static_cast<std::size_t>(x1 - x0 + 1), -1);
  int bas = -1;
  for (int x = x0; x <= x1; ++x)
    for (int y = g.lignes.front(); y <= g.lignes.back(); ++y)
      if ((v.image.pixel(x, y) & 0xFFFFFF) == (kCouleurVoie0 & 0xFFFFFF)) {
        if (haut[static_cast<std::size_t>(x - x0)] < 0) haut[static_cast<std::size_t>(x - x0)] = y;
        bas = std::max(bas, y);
      }
  if (bas < 0) return 0;
  int meilleure = 0, debut = -1;
  for (int x = x0; x <= x1; ++x) {
    const int y = haut[static_cast<std::size_t>(x - x0)];
    const bool enHaut = y >= 0 && bas - y > hautPx / 2;
    if (enHaut && debut < 0) debut = x;
    if (!enHaut && debut >= 0) {
      if (debut > x0) meilleure = std::max(meilleure, x - debut);
      debut = -1;
    }
  }
  return meilleure;
}

// With manual entry on, typed values reach the running scope: "1.5k" and Enter in the
// frequency edit shows a 1.5 kHz sine on EA0; then pulses at 1 kHz lasting 50 µs show that width. Window 1 is left on its periodic signal at 1 ms per division.
void VerifieLesValeursTapeesEtLesImpulsions(TSessionProgramme& s) {
  const double voltsParDiv = 1.0;
  if (s.Inventaire().Visible(QStringLiteral("EditFreq")) == nullptr) {
    s.Clique(QStringLiteral("SBVoirGBF1"));
    ASSERT_TRUE(s.AttendsInventaire(
                     [](const TInventaire& i) { return i.Visible(QStringLiteral("EditFreq")) != nullptr; },
                     kAttenteGBFMs)
                    .has_value());
  }
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* iEcran = i.Visible(QStringLiteral("iEcran"));
  const TWidgetProgramme* fenetre1 = i.Visible(QStringLiteral("FicheGBF_QL7"));
  ASSERT_NE(iEcran, nullptr);
  ASSERT_NE(fenetre1, nullptr);
  QRect ecran = iEcran->rect;
  if (fenetre1->rect.intersects(ecran)) ecran.setLeft(fenetre1->rect.right() + 8);

  // "1.5k" typed: 1500 Hz in the edit, and a 1.5 kHz sine on the screen at 1 ms per division.
  TapeDansLEdit(s, QStringLiteral("EditFreq"), QStringLiteral("1.5k"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 1500) < 0.5; });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const TInventaire apresFrequence = s.Inventaire();
  ASSERT_NE(apresFrequence.Visible(QStringLiteral("EditAmpl")), nullptr);
  const double amplitude = NombreDeLEdit(apresFrequence.Visible(QStringLiteral("EditAmpl"))->texte);
  const auto sinus = AttendsEcran(s, ecran, [&](const TVueEcran& v) {
    const double a = v.trace.crete / 2 / v.grille.pxParDivV * voltsParDiv;
    const double p = v.trace.periode / v.grille.pxParDivH * 1e-3;
    return v.trace.complete() && v.trace.montees >= 5 && std::abs(a / amplitude - 1) < 0.03 &&
           std::abs(p * 1500 - 1) < 0.015;
  });
  s.Capture(QStringLiteral("generator_typed_frequency.png"));
  ASSERT_TRUE(sinus.has_value()) << "no 1.5 kHz sine on the screen: " << Regarde(s, ecran).trace.periode
                                 << " px period";

  // Pulses: the mode button, then their frequency, level and duration typed.
  CliqueBoutonDeMode(s, QStringLiteral("SBImpulsions"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreqImpulsions")) != nullptr; },
                   kAttenteGBFMs)
                  .has_value());
  // 1 kHz: the ×10 multiplier over the start-up 100 Hz; the 10 V pulses read at 5 V per
  // division; the duration typed.
  s.Clique(QStringLiteral("SBMultFreqImpulsions[3]"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) {
                     const TWidgetProgramme* e = j.Visible(QStringLiteral("EditFreqImpulsions"));
                     return e != nullptr && std::abs(NombreDeLEdit(e->texte) - 1000) < 0.5;
                   },
                   kAttenteGBFMs)
                  .has_value());
  const TInventaire avecImpulsions = s.Inventaire();
  ASSERT_NE(avecImpulsions.Visible(QStringLiteral("EditNiveauImpulsions")), nullptr);
  const double niveau = NombreDeLEdit(avecImpulsions.Visible(QStringLiteral("EditNiveauImpulsions"))->texte);
  ASSERT_NEAR(niveau, 10, 0.01);
  QString cinqVolts;
  if (const TWidgetProgramme* w = avecImpulsions.VisibleDeTexte(QStringLiteral("sbSens[0]["), QStringLiteral("5 V")))
    cinqVolts = w->nom;
  ASSERT_FALSE(cinqVolts.isEmpty());
  s.CliqueEtAttendsFace(cinqVolts, TFace::Bas, kAttenteGBFMs);
  // The duration bar clicked at its long end (the top), a page at a time, up to the longest
  // pulse the period allows: 5 % of 1 ms.
  const TWidgetProgramme* barreDuree = avecImpulsions.Visible(QStringLiteral("TBDureeImpulsions"));
  ASSERT_NE(barreDuree, nullptr);
  const auto cinquante = [](const TInventaire& j) {
    const TWidgetProgramme* e = j.Visible(QStringLiteral("EditDureeImpulsions"));
    return e != nullptr && e->texte.simplified() == QStringLiteral("50 µs");
  };
  bool duree = false;
  for (int clic = 0; clic < 10 && !duree; ++clic) {
    s.X().Clique(QPoint(barreDuree->rect.center().x(), barreDuree->rect.top() + 4));
    duree = s.AttendsInventaire(cinquante, 3000).has_value();
  }
  ASSERT_TRUE(duree) << "the pulses never last 50 µs";
  const double secondesParDiv = 1e-4;
  ChoisisBalayage(s, secondesParDiv);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // The trigger a division up, halfway up the pulses (EA0 rests at 0 V between them).
  const double voltsParDivImpulsions = 5.0;
  const auto seuil = [&s](const QString& bouton, double volts) {
    s.Clique(bouton);
    return s.AttendsInventaire(
        [volts](const TInventaire& j) {
          const TWidgetProgramme* e = j.Visible(QStringLiteral("EditUSeuilDecl"));
          return e != nullptr && std::abs(NombreDeLEdit(e->texte) - volts) < 0.05;
        },
        kAttenteGBFMs);
  };
  ASSERT_TRUE(seuil(QStringLiteral("bbSeuil10DPlus"), voltsParDivImpulsions).has_value())
      << "the trigger level does not go a division up";
  // The width read where EA0 stands 2 V high: 50 µs within a pixel and a tenth.
  double largeur = 0;
  const auto impulsion = AttendsEcran(s, ecran, [&](const TVueEcran& v) {
    const double hautPx = niveau / voltsParDivImpulsions * v.grille.pxParDivV;
    largeur = LargeurImpulsionPx(v, hautPx) / v.grille.pxParDivH * secondesParDiv;
    return std::abs(largeur - 50e-6) < 0.1 * 50e-6 + secondesParDiv / v.grille.pxParDivH;
  });
  s.Capture(QStringLiteral("generator_pulses.png"));
  ASSERT_TRUE(impulsion.has_value()) << "no 50 µs pulse on the screen: " << largeur * 1e6 << " µs";
  ASSERT_TRUE(seuil(QStringLiteral("bbSeuil10DMoins"), 0.0).has_value()) << "the trigger level does not go back to 0 V";
  QString unVolt;
  const TInventaire apresImpulsions = s.Inventaire();
  if (const TWidgetProgramme* w = apresImpulsions.VisibleDeTexte(QStringLiteral("sbSens[0]["), QStringLiteral("1 V")))
    unVolt = w->nom;
  ASSERT_FALSE(unVolt.isEmpty());
  s.CliqueEtAttendsFace(unVolt, TFace::Bas, kAttenteGBFMs);

  // Back to the periodic signal at 1 ms per division.
  CliqueBoutonDeMode(s, QStringLiteral("SBUPer"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreq")) != nullptr; },
                   kAttenteGBFMs)
                  .has_value());
  ChoisisBalayage(s, 1e-3);
}

// How the user selects the whole text of an edit before typing over it.
enum class TSelection { TripleClic, Glisse, MajFin };

// "-1.5" (with a prefix letter when given) typed over the selected text of an edit of window 1,
// then Enter: the edit shows the value `attendu` (the sign refused by an edit of positive values
// only, the number kept).
void TapeSurLaSelection(TSessionProgramme& s, const QString& edit, TSelection selection, const QString& texte,
                        double attendu) {
  const auto montre = [&](const TInventaire& i) {
    const TWidgetProgramme* w = i.Visible(edit);
    return w != nullptr && std::abs(NombreDeLEdit(w->texte) - attendu) <= std::abs(attendu) * 1e-3;
  };
  const QString chiffres = QString(texte).remove(QLatin1Char('-'));
  const auto tapeVu = [&](const TInventaire& i) {
    const TWidgetProgramme* w = i.Visible(edit);
    return w != nullptr && QString(w->texte).remove(QLatin1Char(' ')).contains(chiffres);
  };
  std::optional<TInventaire> lu;
  QString vu;
  for (int essai = 0; essai < 3 && !lu.has_value(); ++essai) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* w = i.Visible(edit);
    ASSERT_NE(w, nullptr) << edit.toStdString();
    const QRect r = w->rect;
    const QPoint centre = r.center();
    switch (selection) {
      case TSelection::TripleClic:
        s.X().Clique(centre, 1, 3, 80);
        break;
      case TSelection::Glisse:
        s.X().Clique(centre);
        s.X().Glisse(QPoint(r.right() - 2, centre.y()), QPoint(r.left() + 1, centre.y()));
        break;
      case TSelection::MajFin:
        s.X().Clique(QPoint(r.right() - 2, centre.y()));
        break;
    }
    // The keys go once the edit has taken the clicks.
    if (!s.AttendsClavier(edit, 8000)) {
      vu = QStringLiteral("(the edit did not take the keyboard)");
      continue;
    }
    if (selection == TSelection::MajFin) {
      s.X().Touche(QStringLiteral("End"));
      s.X().Touche(QStringLiteral("shift+Home"));
    }
    s.X().Tape(texte, 60);
    const auto tape = s.AttendsInventaire(tapeVu, 4000);
    if (!tape.has_value()) {
      const TInventaire maintenant = s.Inventaire();
      const TWidgetProgramme* apres = maintenant.Visible(edit);
      vu = apres != nullptr ? apres->texte : QString();
      continue;
    }
    s.X().Touche(QStringLiteral("Return"));
    lu = s.AttendsInventaire(montre, 8000);
  }
  if (!lu.has_value()) s.Capture(QStringLiteral("generator_typed_over_selection_") + edit + QStringLiteral(".png"));
  ASSERT_TRUE(lu.has_value()) << edit.toStdString() << ": \"" << texte.toStdString()
                              << "\" typed over the selection shows \"" << vu.toStdString() << "\"";
}

// The forms an English user types, as the edits clean and read them: "1,5" is 1.5 V (a comma
// that three digits do not follow is the other language's separator; at the number's end it
// waits as typed, since "1,500" would be thousands), "2,5.10-1" is 0.25 V (the power of ten as the program writes it), and
// "123456" keeps its sixth digit: 123.5 kHz, not a tenth of it.
void TapeLesFormesDesDeuxLangues(TSessionProgramme& s) {
  if (s.Inventaire().Visible(QStringLiteral("EditAmpl")) == nullptr) {
    s.Clique(QStringLiteral("SBVoirGBF1"));
    ASSERT_TRUE(s.AttendsInventaire(
                     [](const TInventaire& i) { return i.Visible(QStringLiteral("EditAmpl")) != nullptr; }, kAttenteGBFMs)
                    .has_value());
  }
  TapeDansLEdit(s, QStringLiteral("EditAmpl"), QStringLiteral("1,5"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 1.5) < 0.005; }, QStringLiteral("1,5V"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  TapeDansLEdit(s, QStringLiteral("EditAmpl"), QStringLiteral("2,5.10-1"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 0.25) < 0.001; }, QStringLiteral("2.5E-1V"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  TapeDansLEdit(s, QStringLiteral("EditFreq"), QStringLiteral("123456"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 123456) < 100; }, QStringLiteral("123456Hz"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  s.Capture(QStringLiteral("generator_typed_forms_english.png"));
}

// The periodic panel's amplitude, offset and frequency, each selected a user's way and typed
// over with "-1.5": the offset takes it, the others keep the number without its sign.
void TapeMoinsUnEtDemiSurLesSelections(TSessionProgramme& s) {
  if (s.Inventaire().Visible(QStringLiteral("EditAmpl")) == nullptr) {
    s.Clique(QStringLiteral("SBVoirGBF1"));
    ASSERT_TRUE(s.AttendsInventaire(
                     [](const TInventaire& i) { return i.Visible(QStringLiteral("EditAmpl")) != nullptr; }, kAttenteGBFMs)
                    .has_value());
  }
  TapeSurLaSelection(s, QStringLiteral("EditAmpl"), TSelection::TripleClic, QStringLiteral("-1.5"), 1.5);
  TapeSurLaSelection(s, QStringLiteral("EditFreq"), TSelection::MajFin, QStringLiteral("-1.5k"), 1500);
  s.Capture(QStringLiteral("generator_typed_over_selections.png"));
  // The offset, on the periodic panel's second tab.
  std::optional<TInventaire> onglet;
  for (const int quart : {3, 2}) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* barre = nullptr;
    for (const TWidgetProgramme& w : i.Widgets())
      if (w.visible && w.fenetre == QStringLiteral("FicheGBF_QL7") && w.texte.contains(QStringLiteral("DC COMPONENT")))
        barre = &w;
    ASSERT_NE(barre, nullptr) << "no tab of the offset";
    s.X().Clique(QPoint(barre->rect.left() + barre->rect.width() * quart / 4, barre->rect.center().y()));
    onglet = s.AttendsInventaire([](const TInventaire& j) { return j.Visible(QStringLiteral("EditCC")) != nullptr; },
                                 kAttenteGBFMs / 4);
    if (onglet.has_value()) break;
  }
  ASSERT_TRUE(onglet.has_value()) << "the offset's tab did not come";
  TapeSurLaSelection(s, QStringLiteral("EditCC"), TSelection::Glisse, QStringLiteral("-1.5"), -1.5);
  s.Capture(QStringLiteral("generator_typed_offset_over_selection.png"));
}

TEST(ProgramGeneratorWindows, BothWindowsOpenBesideTheScopeAndWindowOneMovesAndMinimises) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  // The scope screen drawn by the window itself, where its trace is read.
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteGBFMs);
  VerifieLaSortie1(session);
  ASSERT_FALSE(HasFatalFailure());
  EssaieLesSalves(session);
  ASSERT_FALSE(HasFatalFailure());
  VerifieLesValeursTapeesEtLesImpulsions(session);
  ASSERT_FALSE(HasFatalFailure());
  TapeLesFormesDesDeuxLangues(session);
  ASSERT_FALSE(HasFatalFailure());
  TapeMoinsUnEtDemiSurLesSelections(session);
  ASSERT_FALSE(HasFatalFailure());
  ModesGammesEtSalves(session, QStringLiteral("20m"), "QL7");
  ASSERT_FALSE(HasFatalFailure());
  // The bar's buttons bring the two windows up.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  session.Clique(QStringLiteral("SBVoirGBF2"));
  const auto inv = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr &&
               i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr;
      },
      kAttenteGBFMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  const TWidgetProgramme* un = inv->Visible(QStringLiteral("FicheGBF_QL7"));
  const TWidgetProgramme* deux = inv->Visible(QStringLiteral("FicheGBF_QL7_2"));
  const TWidgetProgramme* barre = inv->Visible(QStringLiteral("Pelmorax"));
  ASSERT_NE(barre, nullptr);
  // Window 1 at the screen's left edge, window 2 at the right with a 20-pixel margin, both
  // below the bar (10 and 20 pixels) unless the screen's bottom pushes them up.
  // (placed on the client width that creation first gives the periodic panel at 100 %).
  const int largeurPlacement = 156 + 2 + 294 + 2;
  EXPECT_EQ(un->rect.left(), 0);
  EXPECT_EQ(deux->rect.left(), 1600 - 20 - largeurPlacement);
  const int basBarre = barre->rect.bottom() + 1;
  EXPECT_EQ(un->rect.top(), std::min(basBarre + 10, 1200 - un->rect.height()));
  EXPECT_EQ(deux->rect.top(), std::min(basBarre + 20, 1200 - deux->rect.height()));
  EXPECT_EQ(un->rect.size(), deux->rect.size());

  // On the screen: both title panels in their colour once the fade-in is over.
  const TWidgetProgramme* titre1 = EnfantGBFDe(*inv, QStringLiteral("PanelTitreGBF"), QStringLiteral("FicheGBF_QL7"));
  const TWidgetProgramme* titre2 = EnfantGBFDe(*inv, QStringLiteral("PanelTitreGBF"), QStringLiteral("FicheGBF_QL7_2"));
  ASSERT_NE(titre1, nullptr);
  ASSERT_NE(titre2, nullptr);
  QImage ecran;
  for (int essai = 0; essai < 100; ++essai) {
    ecran = session.Ecran();
    if (ecran.pixelColor(SurLeTitre(*titre1)) == kTitreGBF && ecran.pixelColor(SurLeTitre(*titre2)) == kTitreGBF) break;
    QThread::msleep(100);
  }
  EXPECT_EQ(ecran.pixelColor(SurLeTitre(*titre1)), kTitreGBF);
  EXPECT_EQ(ecran.pixelColor(SurLeTitre(*titre2)), kTitreGBF);
  session.Capture(QStringLiteral("generator_windows_start.png"));

  // A drag on the title panel moves window 1 with the pointer.
  const QPoint depart = SurLeTitre(*titre1), delta(90, 70);
  session.X().Glisse(depart, depart + delta);
  const QRect attendu = un->rect.translated(delta);
  const auto deplace = session.AttendsInventaire(
      [&attendu](const TInventaire& i) {
        const TWidgetProgramme* w = i.Visible(QStringLiteral("FicheGBF_QL7"));
        return w != nullptr && w->rect == attendu;
      },
      kAttenteGBFMs);
  ASSERT_TRUE(deplace.has_value());
  ecran = session.Ecran();
  EXPECT_EQ(ecran.pixelColor(depart + delta), kTitreGBF);
  session.Capture(QStringLiteral("generator_windows_dragged.png"));

  // The system's close command: the window is minimised, not freed, with its short caption.
  ASSERT_TRUE(session.X().DemandeFermeture(attendu.center()));
  const auto ferme = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* w = i.Trouve(QStringLiteral("FicheGBF_QL7"));
        return w != nullptr && w->texte == QStringLiteral("GBF - SA1");
      },
      kAttenteGBFMs);
  ASSERT_TRUE(ferme.has_value());
  EXPECT_NE(ferme->Trouve(QStringLiteral("FicheGBF_QL7_2")), nullptr);
  session.Capture(QStringLiteral("generator_windows_closed.png"));
  EXPECT_EQ(session.Termine(kAttenteGBFMs), 0) << session.Erreurs().toStdString();
}

// A bar of window 1 taken to one end as a user takes it there: the mouse held on the bar near that
// end, so that the bar pages towards it on its own, until the value its edit shows stays put;
// then clicked there until a click no longer changes it; that value.
double ValeurAuBout(TSessionProgramme& s, const QString& barre, const QString& edit, bool haut) {
  {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* b = i.Visible(barre);
    const TWidgetProgramme* e = i.Visible(edit);
    if (b == nullptr || e == nullptr) return std::nan("");
    s.X().Deplace(QPoint(b->rect.center().x(), haut ? b->rect.top() + 4 : b->rect.bottom() - 4));
    s.X().Bouton(1, true);
    QString vu = e->texte;
    QElapsedTimer immobile, tenu;
    immobile.start();
    tenu.start();
    while (immobile.elapsed() < 800 && tenu.elapsed() < 30000) {
      QThread::msleep(100);
      const TInventaire j = s.Inventaire();
      const TWidgetProgramme* x = j.Visible(edit);
      if (x == nullptr) break;
      if (x->texte != vu) {
        vu = x->texte;
        immobile.restart();
      }
    }
    s.X().Bouton(1, false);
  }
  double valeur = std::nan("");
  for (int clic = 0; clic < 60; ++clic) {
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* b = i.Visible(barre);
    const TWidgetProgramme* e = i.Visible(edit);
    if (b == nullptr || e == nullptr) return std::nan("");
    const double avant = NombreDeLEdit(e->texte);
    if (clic > 0 && avant == valeur) break;
    valeur = avant;
    s.X().Clique(QPoint(b->rect.center().x(), haut ? b->rect.top() + 4 : b->rect.bottom() - 4));
    s.AttendsInventaire(
        [&](const TInventaire& j) {
          const TWidgetProgramme* x = j.Visible(edit);
          return x != nullptr && NombreDeLEdit(x->texte) != avant;
        },
        1500);
  }
  return valeur;
}

// A French user on window 1 of a unit: "2.5k" typed from the keypad gives 2.5 kHz written with a
// comma, and (on the QL7) "2,5.10-1" 0,25 V; the amplitude, coarse frequency, DC offset, phase,
// pulse level and DC voltage bars (where the unit's generator has them) give higher values at their
// top than at their bottom; the pulse panel's boxes take typing. Window 1 is left in the DC mode.
void DecimaleBarresEtImpulsions(TSessionProgramme& s, const char* nom) {
  TapeDansLEdit(s, QStringLiteral("EditFreq"), QStringLiteral("2.5k"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 2500) < 0.5 && t.contains(QLatin1Char(',')); });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  s.Capture(QStringLiteral("generator_french_dot_") + QString::fromLatin1(nom) + QStringLiteral(".png"));

  // Each bar where the unit's generator has it (every one on the QL7).
  const bool ql7 = std::string(nom) == "QL7";
  // The power of ten as the program writes it: "2,5.10-1" is 0,25 V, not 2,51 V.
  if (ql7) {
    TapeDansLEdit(s, QStringLiteral("EditAmpl"), QStringLiteral("2,5.10-1"),
                  [](const QString& t) { return std::abs(NombreDeLEdit(t) - 0.25) < 0.001; }, QStringLiteral("2,5E-1V"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
  }
  std::map<std::string, double> hauts;
  const auto verifieBarres = [&](std::initializer_list<testing_support::TBarreGBF> barres) {
    for (const testing_support::TBarreGBF& b : barres) {
      if (!testing_support::MontreLaBarre(s, b, kAttenteGBFMs)) {
        EXPECT_FALSE(ql7) << b.barre << " is not shown on the QL7";
        continue;
      }
      const double bas = ValeurAuBout(s, QString::fromLatin1(b.barre), QString::fromLatin1(b.edit), false);
      const double haut = ValeurAuBout(s, QString::fromLatin1(b.barre), QString::fromLatin1(b.edit), true);
      EXPECT_GT(haut, bas) << b.barre;
      hauts[b.barre] = haut;
    }
  };
  verifieBarres({{"TBAmplX", "EditAmpl", "SBUPer", true}, {"TBFreqGros", "EditFreq", "SBUPer", true}});
  // The frequency bars at their top give at most 5 % above the unit's highest frequency, which a
  // frequency typed far above it brings up (the QL7's 210 kHz for 200 kHz; the K4's bars reached
  // 5.25 kHz whatever the inputs brought its highest frequency down to).
  double plusHaute = 0;
  TapeDansLEdit(s, QStringLiteral("EditFreq"), QStringLiteral("999k"), [&plusHaute](const QString& t) {
    plusHaute = NombreDeLEdit(t);
    return plusHaute > 0 && plusHaute < 900000;
  });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  EXPECT_LE(hauts["TBFreqGros"], 1.05 * plusHaute * 1.001)
      << "the frequency bars reach " << hauts["TBFreqGros"] << " Hz, the unit's highest frequency is " << plusHaute << " Hz";
  verifieBarres({{"TBCCX", "EditCC", "SBUPer", true},
                 {"TBPhase", "EditPhase", "SBUPer", true}});

  CliqueBoutonDeMode(s, QStringLiteral("SBImpulsions"));
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& j) { return j.Visible(QStringLiteral("EditFreqImpulsions")) != nullptr; },
                   kAttenteGBFMs)
                  .has_value());
  TapeDansLEdit(s, QStringLiteral("EditFreqImpulsions"), QStringLiteral("2.5k"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 2500) < 0.5; });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // The typed frequency stands on the bars' scale: a page of the fine bar moves it a little (on
  // the K4 the bars were placed without its scale's factor: 62.5 Hz after the click).
  const double unePage = UnePageVersLeHaut(s, QStringLiteral("TBFreqImpulsionsFin"), QStringLiteral("EditFreqImpulsions"));
  EXPECT_NEAR(unePage, 2500, 2500 * 0.05) << "a page of the pulses' fine bar after 2.5 kHz typed";
  TapeDansLEdit(s, QStringLiteral("EditNiveauImpulsions"), QStringLiteral("2.5"),
                [](const QString& t) { return std::abs(NombreDeLEdit(t) - 2.5) < 0.01; });
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  verifieBarres({{"TBNiveauImpulsionsX", "EditNiveauImpulsions", "SBImpulsions", false}});
  s.Capture(QStringLiteral("generator_french_pulses_") + QString::fromLatin1(nom) + QStringLiteral(".png"));
  verifieBarres({{"TBUContinue", "EditUContinue", "SBUContinue", false}});
  s.Capture(QStringLiteral("generator_french_dc_") + QString::fromLatin1(nom) + QStringLiteral(".png"));
}

// Each unit's generator 1 in a French session with manual entry, as a French user tries it (and
// the K4's in an English one): the start-up frequency inside the top range; in French the keypad's
// dot, the bars and the pulse boxes (DecimaleBarresEtImpulsions); then every mode's range captions
// whole on the screen, the start-up frequencies inside the top ranges, the burst sketch following
// the frequency, and the pulse mode reached from the DC mode with the scroller's arrow.
struct CasUniteGBF {
  const char* nom;
  const char* legende;
  bool francais = true;
};

class ProgramGeneratorWindowsOnEachUnit : public ::testing::TestWithParam<CasUniteGBF> {};

TEST_P(ProgramGeneratorWindowsOnEachUnit, WindowOneReadAndDrivenInEachMode) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = testing_support::EcranClassiqueEtValeursTapees;
  // English: the sessions' own locale.
  const bool francais = GetParam().francais;
  if (francais)
    options.environnement = {{QStringLiteral("LC_ALL"), QString()},
                             {QStringLiteral("LC_NUMERIC"), QString()},
                             {QStringLiteral("LC_MESSAGES"), QString()},
                             {QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")}};
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QString::fromLatin1(GetParam().legende), kAttenteGBFMs);
  ASSERT_FALSE(HasFatalFailure());
  BasculeSortie1(s, TFace::Bas);
  ASSERT_FALSE(HasFatalFailure());
  // The start-up frequency inside the top range.
  DansLaGammeHaute(s, "EditFreq", "SBMultFreq[");

  // The French session's keypad dot, bars and pulse boxes.
  if (francais) {
    DecimaleBarresEtImpulsions(s, GetParam().nom);
    ASSERT_FALSE(HasFatalFailure());
  }
  ModesGammesEtSalves(s, QString(), GetParam().nom);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.Termine(kAttenteGBFMs), 0) << s.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Units, ProgramGeneratorWindowsOnEachUnit,
                         ::testing::Values(CasUniteGBF{"QL7", "SIMULATION QL7"}, CasUniteGBF{"K4", "TORVA K4"},
                                           CasUniteGBF{"Telmar", "TORVA TELMAR"},
                                           CasUniteGBF{"K4_English", "TORVA K4", false}),
                         [](const ::testing::TestParamInfo<CasUniteGBF>& i) { return std::string(i.param.nom); });

}  // namespace
