// What follows a change of a channel, in the real program on the simulated QL7 with its RC
// low-pass (200 Hz) wired from generator output 1 to EA1, read off the screen: the trigger level
// held within a new trigger channel's limits, and the sweep triggering there; the XY cursors'
// read-outs on a new abscissa's scale after the screen's refreshes; a Bode sweep measured against
// the input channel chosen before it; a trace kept two divisions up while its vernier is
// switched and moved on 8, 16 and 20 divisions. Screenshots of each step go into the build
// tree's test output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/app/cursor_readouts_on_screen.h"
#include "tests/app/front_panel_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_ink.h"
#include "tests/support/screen_trace.h"

// A namespace of its own: the folder's test files are compiled together.
namespace suivis_des_voies {

using testing_support::ChoisitSensibilite;
using testing_support::MetFace;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kDemarrageMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 30000;   // a state the program shows after an action
// EA0's trace colour on the classic screen (entry 0 of the channel colour table).
constexpr QRgb kCouleurEA0 = 0xFFFFFFAA;

double Niveau(TSessionProgramme& s) {
  return testing_support::NombreDeLEdit(testing_support::TexteDeWidget(s.Inventaire(), QStringLiteral("EditUSeuilDecl")));
}

// ---- The trigger light ---------------------------------------------------------------------------

// The light of the trigger: green once a frame has triggered, red while the sweep waits for its
// trigger.
enum class TLumiere { Verte, Rouge, Autre };

TLumiere Lumiere(TSessionProgramme& s) {
  const QImage led = s.Zone(QStringLiteral("ILedTrig"));
  if (led.width() < 4) return TLumiere::Autre;
  const QColor c = led.pixelColor(led.width() / 2, led.height() / 2);
  if (c.green() > 150 && c.red() < 120) return TLumiere::Verte;
  if (c.red() > 150 && c.green() < 120) return TLumiere::Rouge;
  return TLumiere::Autre;
}

// Whether the light shows that colour at some moment within maxMs.
bool VoitLaLumiere(TSessionProgramme& s, TLumiere l, int maxMs) {
  return testing_support::AttendsEnTempsReel([&] { return Lumiere(s) == l; }, maxMs, 40);
}

// ---- EA0's trace against the grid ----------------------------------------------------------------

struct TVue {
  testing_support::TGrilleEcran grille;
  testing_support::TMesureTrace trace;
  // Divisions of the grid up, and the trace's middle in divisions above the grid's middle line.
  int divisions() const {
    return grille.lignes.size() < 2 ? 0
                                    : static_cast<int>(std::lround((grille.lignes.back() - grille.lignes.front()) / grille.pxParDivV));
  }
  double hauteur() const { return (grille.ligneMilieu - trace.milieu) / grille.pxParDivV; }
};

TVue Regarde(TSessionProgramme& s) {
  TVue v;
  const QImage ecran = s.Zone(QStringLiteral("iEcran"));
  v.grille = testing_support::LitGrille(ecran);
  if (v.grille.valide) v.trace = testing_support::MesureTrace(ecran, v.grille, kCouleurEA0);
  return v;
}

// The first view of a whole frame of EA0 on a grid that fits the condition, within maxMs.
std::optional<TVue> AttendsVue(TSessionProgramme& s, const std::function<bool(const TVue&)>& condition, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < maxMs && !s.Fini()) {
    const TVue v = Regarde(s);
    if (v.grille.valide && v.trace.complete() && condition(v)) return v;
    QThread::msleep(100);
  }
  return std::nullopt;
}

// Every whole frame of EA0 seen over ms (at least three) stands two divisions up.
void DeuxDivisionsEnHaut(TSessionProgramme& s, int divisions, int ms, const char* quand) {
  SCOPED_TRACE(quand);
  QElapsedTimer t;
  t.start();
  int vues = 0;
  while (t.elapsed() < ms || vues < 3) {
    const TVue v = Regarde(s);
    if (v.grille.valide && v.trace.complete() && v.divisions() == divisions) {
      ++vues;
      ASSERT_NEAR(v.hauteur(), 2.0, 0.1) << "the trace stands " << v.hauteur() << " divisions up on " << divisions;
    }
    ASSERT_LT(t.elapsed(), kReactionMs) << "no whole frame of EA0 on " << divisions << " divisions";
    QThread::msleep(100);
  }
}

// The number of vertical divisions chosen in the preferences (display page), applied; whether
// the preferences took it and closed.
bool ChoisitLesDivisions(TSessionProgramme& s, int index) {
  s.Clique(QStringLiteral("SBTOptions"));
  const auto options = s.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kReactionMs);
  if (!options) return false;
  const TWidgetProgramme* onglets = options->Visible(QStringLiteral("qt_tabwidget_tabbar"));
  if (onglets == nullptr) return false;
  // The display page: the first tab taken, then six tabs to the right with the keyboard.
  if (!s.CliqueEtAttendsClavier(QPoint(onglets->rect.left() + 12, onglets->rect.center().y()),
                                QStringLiteral("qt_tabwidget_tabbar"), kReactionMs))
    return false;
  for (int k = 0; k < 6; ++k) s.X().Touche(QStringLiteral("Right"));
  const QString radio = QStringLiteral("RBNbDiv[%1]").arg(10 + index);
  const auto page = s.AttendsInventaire([&](const TInventaire& i) { return i.Visible(radio) != nullptr; }, kReactionMs);
  if (!page) return false;
  // A radio button answers on its mark, at its left.
  const QRect r = page->Visible(radio)->rect;
  s.X().Clique(QPoint(r.left() + 8, r.center().y()));
  s.Clique(QStringLiteral("BAppliquerOptions"));
  return s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; },
                             kReactionMs)
      .has_value();
}

// ---- The Bode gain curve -------------------------------------------------------------------------

// The column where the curve (the commonest colour within the diagram other than the background
// and the grid's) crosses the row y, either way, interpolated between the curve's mean rows of
// two columns.
std::optional<double> CroisementCourbeGain(const QImage& ecran, const testing_support::TDiagrammeFrequence& d, double y) {
  const QRgb fond = testing_support::CouleurFond(ecran);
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
    if (precedent && (*precedent - y) * (m - y) <= 0 && m != *precedent) return x - 1 + (y - *precedent) / (m - *precedent);
    precedent = m;
  }
  return std::nullopt;
}

// ---- The steps of the session ----------------------------------------------------------------

// The trigger level on a new trigger channel. EA0 (output 1's 2 V, 500 Hz sine) at 1 V a
// division, its level three divisions up, at 3 V: the sweep waits.
void NiveauSurUneNouvelleVoie(TSessionProgramme& s) {
  ASSERT_TRUE(ChoisitSensibilite(s, 0, QStringLiteral("1 V")));
  ASSERT_TRUE(ChoisitSensibilite(s, 1, QStringLiteral("50 mV")));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBSynchroSeuil"), TFace::Bas));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBVoiesSynchro[0]"), TFace::Bas));
  const double niveau0 = Niveau(s);
  for (int k = 0; k < 3; ++k) s.Clique(QStringLiteral("bbSeuil10DPlus"));
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return std::abs(Niveau(s) - (niveau0 + 3)) < 0.01; }, kReactionMs))
      << "the level reads " << Niveau(s) << " V after three divisions up from " << niveau0;
  ASSERT_GT(Niveau(s), 2.1);
  EXPECT_FALSE(VoitLaLumiere(s, TLumiere::Verte, 2000)) << "the sweep triggered above EA0's sine";
  // Stopped, EA1 (the low-pass's 0.74 V sine, within its 1 V range at 50 mV a division) made the
  // trigger channel: the level comes within 0.9 of its screen, 450 mV; started again, the sweep
  // triggers on EA1 (a level beyond the range would never be reached).
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kReactionMs);
  s.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[1]"), TFace::Bas, kReactionMs);
  EXPECT_TRUE(testing_support::AttendsEnTempsReel([&] { return std::abs(Niveau(s) - 0.45) < 0.002; }, kReactionMs))
      << "the level reads " << Niveau(s) << " V on EA1 at 50 mV a division";
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kReactionMs);
  EXPECT_TRUE(VoitLaLumiere(s, TLumiere::Verte, kReactionMs)) << "the sweep never triggered on EA1";
  s.Capture(QStringLiteral("channel_follow_ups_level.png"));
}

// The XY cursors on a new abscissa. EA0 at 1 V, EA1 at 100 mV a division, the cursors shown,
// EA1 made the abscissa: after the screen's refreshes the X panel reads the cursors' columns on
// EA1's scale.
void CurseursSurUneNouvelleAbscisse(TSessionProgramme& s) {
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBXY"), TFace::Bas));
  ASSERT_TRUE(ChoisitSensibilite(s, 1, QStringLiteral("100 mV")));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBVoiesAbs_[0]"), TFace::Bas));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBCurseurs"), TFace::Bas));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBVoiesAbs_[1]"), TFace::Bas));
  const auto litX = [&s](const char* quand) {
    SCOPED_TRACE(quand);
    const QImage ecran = s.Zone(QStringLiteral("iEcran"));
    const testing_support::TGrilleEcran grille = testing_support::LitGrille(ecran);
    ASSERT_TRUE(grille.valide) << "no XY grid";
    std::vector<testing_support::LigneCurseur> lignes = testing_support::LignesCurseur(ecran, true);
    ASSERT_EQ(lignes.size(), 2u) << "the two X cursor lines";
    const double milieu = (grille.colonnes.front() + grille.colonnes.back()) / 2.0, ppd = grille.pxParDivH;
    const double sens = 0.1, pixel = sens / ppd;
    const double u[2] = {(lignes[0].place - milieu) / ppd * sens, (lignes[1].place - milieu) / ppd * sens};
    const QImage panneau = s.Zone(QStringLiteral("FichePanneauX"));
    const QRgb fond = testing_support::CouleurFond(panneau);
    const std::vector<QRect> bandes = testing_support::BandesLignes(panneau, fond);
    ASSERT_EQ(bandes.size(), 4u) << "the X panel's title and three lines";
    // u[1] and u[2] are the two lines' values, either way round; Δu their difference.
    std::vector<double> lus;
    for (int k = 1; k <= 2; ++k) {
      const QString prefixe = QStringLiteral("u[%1] = ").arg(k);
      std::optional<testing_support::TLecture> l;
      for (double attendu : u)
        if (!l) l = testing_support::LitLigneValeur(panneau, bandes[static_cast<std::size_t>(k)], fond, prefixe,
                                                    QStringLiteral("V"), attendu, pixel, 2);
      ASSERT_TRUE(l.has_value()) << "u[" << k << "] not read at " << u[0] << " V or " << u[1] << " V on EA1's scale";
      lus.push_back(l->valeur);
    }
    EXPECT_NE(lus[0], lus[1]);
    const auto delta = testing_support::LitLigneValeur(panneau, bandes[3], fond, QStringLiteral("//2D//1u = "),
                                                       QStringLiteral("V"), lus[1] - lus[0], pixel, 2);
    EXPECT_TRUE(delta.has_value()) << "Δu not read at " << lus[1] - lus[0] << " V";
  };
  QThread::msleep(1500);
  litX("after the refreshes of the running XY screen");
  s.Capture(QStringLiteral("channel_follow_ups_xy.png"));
  QThread::msleep(1500);
  litX("still so a moment later");
  s.CliqueEtAttendsFace(QStringLiteral("SBCurseurs"), TFace::Haut, kReactionMs);
}

// The Bode sweep against the input chosen before it: EA0 and EA1 on, EA1's input button pressed,
// single shot. Measured against the low-pass's output, the gain is the low-pass's inverse: it
// rises, +3 dB at 200 Hz.
void BodeContreLEntreeChoisie(TSessionProgramme& s) {
  s.CliqueEtAttendsFace(QStringLiteral("SBBode"), TFace::Bas, kReactionMs);
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PanelBode")) != nullptr; },
                                  kReactionMs)
                  .has_value());
  for (int k = 0; k < 4; ++k)
    ASSERT_TRUE(MetFace(s, QStringLiteral("SBVoiesActives[%1]").arg(k), k < 2 ? TFace::Bas : TFace::Haut));
  EXPECT_TRUE(MetFace(s, QStringLiteral("SBBodeVoiesEn[1]"), TFace::Bas)) << "EA1 not kept as the input";
  s.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kReactionMs);
  ASSERT_TRUE(testing_support::AttendsFinDuBalayage(s, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kReactionMs))
      << "the sweep stalled";
  const QImage bode = s.Zone(QStringLiteral("iEcran"));
  s.Capture(QStringLiteral("channel_follow_ups_bode.png"));
  {
    const TInventaire fin = s.Inventaire();
    const double F1 = testing_support::FrequenceEdit(testing_support::TexteDeWidget(fin, QStringLiteral("EditBodeFreqMin")));
    const double F2 = testing_support::FrequenceEdit(testing_support::TexteDeWidget(fin, QStringLiteral("EditBodeFreqmax")));
    EXPECT_TRUE(F1 < 200 && 200 < F2) << F1 << " .. " << F2;
    std::string pourquoi;
    // The gain labels, positive ones with their sign ("+20", "0", "-20").
    std::vector<testing_support::TEtiquettePossible> etiquettes;
    for (int v = -60; v <= 60; ++v)
      etiquettes.push_back({(v > 0 ? QStringLiteral("+") : QString()) + QString::number(v), static_cast<double>(v)});
    const auto d = testing_support::LitDiagrammeFrequence(bode, F1, F2, etiquettes, pourquoi);
    EXPECT_TRUE(d.has_value()) << pourquoi;
    if (d) {
      const double y3dB = d->Y(10 * std::log10(2.0));
      const std::optional<double> x = CroisementCourbeGain(bode, *d, y3dB);
      EXPECT_TRUE(x.has_value()) << "the gain curve does not cross +3 dB";
      if (x) EXPECT_NEAR(*x, d->X(200, F1, F2), 2.0) << "the gain crosses +3 dB elsewhere than at 200 Hz";
    }
  }
}

// EA0's trace two divisions up, its vernier switched on, moved and off, on 8, 16 and 20 divisions:
// it stays two divisions up.
void PositionSurLesDivisions(TSessionProgramme& s) {
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBBalayage"), TFace::Bas));
  ASSERT_TRUE(MetFace(s, QStringLiteral("SBModePermanent"), TFace::Bas));
  ASSERT_TRUE(ChoisitSensibilite(s, 0, QStringLiteral("2 V")));
  for (int k = 0; k < 2; ++k) {
    s.Clique(QStringLiteral("bbPos1DH[0]"));
    QThread::msleep(300);
  }
  ASSERT_TRUE(AttendsVue(s, [](const TVue& v) { return std::abs(v.hauteur() - 2) < 0.1; }, kReactionMs).has_value())
      << "EA0's trace did not go two divisions up: " << Regarde(s).hauteur();
  const struct {
    int index, divisions;
  } ecrans[] = {{0, 8}, {2, 16}, {3, 20}};
  for (const auto& e : ecrans) {
    SCOPED_TRACE(testing::Message() << e.divisions << " divisions");
    ASSERT_TRUE(ChoisitLesDivisions(s, e.index)) << "the preferences did not take the divisions";
    const auto vue = AttendsVue(s, [&](const TVue& v) { return v.divisions() == e.divisions; }, kReactionMs);
    ASSERT_TRUE(vue.has_value()) << "the screen did not take " << e.divisions << " divisions";
    const double crete = vue->trace.crete;
    DeuxDivisionsEnHaut(s, e.divisions, 1000, "the divisions chosen");
    s.CliqueEtAttendsFace(QStringLiteral("SBDecal[0]"), TFace::Bas, kReactionMs);
    DeuxDivisionsEnHaut(s, e.divisions, 1500, "the vernier switched on");
    // Two clicks in the vernier's groove above its thumb: twice a quarter more.
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme* barre = i.Visible(QStringLiteral("TBdecal[0]"));
    ASSERT_NE(barre, nullptr);
    for (int k = 0; k < 2; ++k) s.X().Clique(QPoint(barre->rect.center().x(), barre->rect.top() + 4));
    ASSERT_TRUE(AttendsVue(s, [&](const TVue& v) { return v.trace.crete > 1.3 * crete; }, kReactionMs).has_value())
        << "the vernier did not grow the trace";
    DeuxDivisionsEnHaut(s, e.divisions, 1000, "the vernier moved");
    s.Capture(QStringLiteral("channel_follow_ups_position_%1_divisions.png").arg(e.divisions));
    s.CliqueEtAttendsFace(QStringLiteral("SBDecal[0]"), TFace::Haut, kReactionMs);
    ASSERT_TRUE(AttendsVue(s, [&](const TVue& v) { return std::abs(v.trace.crete - crete) < 0.1 * crete + 2; }, kReactionMs)
                    .has_value())
        << "the vernier switched off did not give the trace its size back";
    DeuxDivisionsEnHaut(s, e.divisions, 1000, "the vernier switched off");
  }
}

// ---- The session -----------------------------------------------------------------------------------

TEST(ChannelFollowUpsSession, LevelXYCursorsBodeInputAndPositionFollowTheirChannels) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the frames and the sweep, not the pace of real time
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, false); };
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 7.9577472e-7")}};
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kDemarrageMs);
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kDemarrageMs));

  NiveauSurUneNouvelleVoie(s);
  CurseursSurUneNouvelleAbscisse(s);
  BodeContreLEntreeChoisie(s);
  PositionSurLesDivisions(s);

  EXPECT_EQ(s.Termine(kDemarrageMs), 0) << s.Erreurs().toStdString();
}

}  // namespace suivis_des_voies
