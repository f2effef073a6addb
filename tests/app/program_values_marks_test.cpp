// The real program on the simulated QL7, read off its screen: the values that the channel
// legends show for the simulator's 1 V, 200 Hz sine on EA2 (the four value displays on in the
// settings store), after a single shot and during the continuous sweep, and the trigger marks
// (level line, pretrigger ruler) where the trigger on EA2 puts them, before and after the level
// moves: by its buttons, by a level typed into its box during the sweep, and back by the
// previous settings.
//
// The legend's texts are read by drawing the texts the program may show with its own canvas
// and number formatter and matching them with the screen's pixels; the marks by finding the
// grid, EA2's zero line and the marks' pixels on the screen.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "platform/settings_store.h"
#include "scope/display/colour_sets.h"
#include "tests/app/legend_values_on_screen.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace programme_valeurs_marques {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kLectureMs = 30000;  // a frame and its values on the screen

bool Attends(const std::function<bool()>& condition, int maxMs) {
  return testing_support::AttendsEnTempsReel(condition, maxMs, 100);
}

using namespace testing_support::legendes;

// ---- The screen's grid and marks ------------------------------------------------------------

struct TGrille {
  int haut = 0, bas = 0, gauche = 0, droite = 0;
  int nbDivV = 0, nbDivH = 0;
  double ppdV() const { return static_cast<double>(bas - haut) / nbDivV; }
  double ppdH() const { return static_cast<double>(droite - gauche) / nbDivH; }
};

// The lines of one colour that cross most of the screen's middle, along rows (or columns): the
// grid's colour is the one whose lines, evenly spaced, span the most.
struct TLignes {
  int premiere = 0, derniere = 0, nbDivisions = 0;
};

std::optional<TLignes> LignesDeGrille(const QImage& ecran, bool lignes) {
  const int longueur = lignes ? ecran.width() : ecran.height();
  const int nombre = lignes ? ecran.height() : ecran.width();
  std::map<QRgb, std::vector<int>> positions;
  for (int i = 0; i < nombre; ++i) {
    std::map<QRgb, int> comptes;
    for (int j = longueur / 4; j < longueur * 3 / 4; ++j)
      ++comptes[Opaque(lignes ? ecran.pixel(j, i) : ecran.pixel(i, j))];
    const auto dominante =
        std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (dominante->second * 100 >= (longueur / 2) * 85) positions[dominante->first].push_back(i);
  }
  std::optional<TLignes> meilleure;
  for (auto& [couleur, ps] : positions) {
    // One line per run of neighbouring rows.
    std::vector<int> debuts;
    for (std::size_t k = 0; k < ps.size(); ++k)
      if (k == 0 || ps[k] != ps[k - 1] + 1) debuts.push_back(ps[k]);
    if (debuts.size() < 5) continue;
    std::vector<int> ecarts;
    for (std::size_t k = 1; k < debuts.size(); ++k) ecarts.push_back(debuts[k] - debuts[k - 1]);
    std::sort(ecarts.begin(), ecarts.end());
    const double pas = ecarts[ecarts.size() / 2];
    if (pas < 10) continue;
    TLignes l{debuts.front(), debuts.back(),
              static_cast<int>(std::lround((debuts.back() - debuts.front()) / pas))};
    if (!meilleure || l.derniere - l.premiere > meilleure->derniere - meilleure->premiere) meilleure = l;
  }
  return meilleure;
}

std::optional<TGrille> Grille(const QImage& ecran) {
  const auto h = LignesDeGrille(ecran, true);
  const auto v = LignesDeGrille(ecran, false);
  if (!h || !v || h->nbDivisions <= 0 || v->nbDivisions <= 0) return std::nullopt;
  return TGrille{h->premiere, h->derniere, v->premiere, v->derniere, h->nbDivisions, v->nbDivisions};
}

// The colour that fills most of a row of the grid besides the grid's own lines and background.
std::optional<QRgb> CouleurDominante(const QImage& ecran, int y, const TGrille& g, const std::vector<QRgb>& exclues) {
  std::map<QRgb, int> comptes;
  for (int x = g.gauche + 1; x < g.droite; ++x) {
    const QRgb c = Opaque(ecran.pixel(x, y));
    if (std::find(exclues.begin(), exclues.end(), c) == exclues.end()) ++comptes[c];
  }
  if (comptes.empty()) return std::nullopt;
  return std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The row (or column) near `attendu` that a colour fills most over a span; its share.
std::pair<int, double> Meilleure(const QImage& ecran, QRgb couleur, bool ligne, int attendu, int marge, int debut, int fin) {
  int meilleure = -1;
  double part = 0.0;
  for (int i = attendu - marge; i <= attendu + marge; ++i) {
    int n = 0;
    for (int j = debut; j <= fin; ++j) n += Opaque(ligne ? ecran.pixel(j, i) : ecran.pixel(i, j)) == couleur;
    const double p = static_cast<double>(n) / (fin - debut + 1);
    if (p > part) {
      part = p;
      meilleure = i;
    }
  }
  return {meilleure, part};
}

// The scope window as the test acts on it: the places of its controls taken once from the
// inventory, clicks at those places, and waits for what a click changes on the screen.
class ProgrammeQL7 {
 public:
  explicit ProgrammeQL7(TSessionProgramme& s) : s_(s) { Releve(); }

  // Where the controls are now.
  void Releve() { inventaire_ = s_.Inventaire(); }
  QRect Place(const QString& nom) const {
    const TWidgetProgramme* w = inventaire_.Visible(nom);
    EXPECT_NE(w, nullptr) << nom.toStdString();
    return w != nullptr ? w->rect : QRect();
  }
  // An edit's text, as the program lists it now.
  QString Texte(const QString& nom) {
    Releve();
    const TWidgetProgramme* w = inventaire_.Visible(nom);
    return w != nullptr ? w->texte.simplified() : QString();
  }

  // Clicks at a point and waits until the zone shows something else; false when it does not
  // change within the time.
  bool CliqueEtAttendsChangement(QPoint point, const QRect& zone, int maxMs) {
    const QImage avant = s_.Zone(zone);
    s_.X().Clique(point);
    return Attends([&] { return s_.Zone(zone) != avant; }, maxMs);
  }

  // Clicks a button n times, each click once its edit has shown the last one's effect.
  bool CliqueNFois(const QString& bouton, const QString& edit, int n) {
    for (int k = 0; k < n; ++k)
      if (!CliqueEtAttendsChangement(Place(bouton).center(), Place(edit), kLectureMs)) return false;
    return true;
  }

  // The pretrigger through clicks on its track bar at the wanted share of its length, until
  // its edit stops changing; the per cent it then reads.
  int Pretrig(int pourcent) {
    const QRect tb = Place(QStringLiteral("TBPretrig"));
    const QPoint point(tb.left() + tb.width() * pourcent / 100, tb.center().y());
    for (int k = 0; k < 12; ++k)
      if (!CliqueEtAttendsChangement(point, Place(QStringLiteral("EditPreTrig")), 1500)) break;
    return Texte(QStringLiteral("EditPreTrig")).remove(QLatin1Char('%')).trimmed().toInt();
  }

 private:
  TSessionProgramme& s_;
  TInventaire inventaire_;
};

// The four value displays, as the options would set them. The program's key that this makes
// would otherwise read as a first start on this computer, which turns OpenGL drawing on: the
// first start's style, with the screen drawn by the window itself, as the marks are read here.
// saisieManuelle: the level is typed into its box too.
void ReglagesValeursAffichees(platform::SettingsStore& s, bool saisieManuelle) {
  testing_support::ValeursAffichees(s);
  testing_support::ChoixDEcran(s, false);
  ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax"), true));
  s.writeInteger(QStringLiteral("Style"), 3);
  if (saisieManuelle) s.writeBool(QStringLiteral("SaisieManuelle"), true);
  s.closeKey();
}

// The test's decimal separator while it lives: the one of the texts that the program under test
// writes, which the test draws to read them.
class TSeparateur {
 public:
  explicit TSeparateur(QChar c) : ancien_(SeparateurDecimal) { SeparateurDecimal = c; }
  ~TSeparateur() { SeparateurDecimal = ancien_; }
  TSeparateur(const TSeparateur&) = delete;
  TSeparateur& operator=(const TSeparateur&) = delete;

 private:
  QChar ancien_;
};

// The simulated QL7 chosen at start-up, its start-up sweep stopped, and output 1 on from its
// window.
void ArreteEtSortieUnEnMarche(TSessionProgramme& session) {
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  session.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; }, kAttenteMs));
  if (session.FaceAffichee(QStringLiteral("SBtMarcheArret")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, kAttenteMs);
}

struct TValeurs {
  std::optional<QString> efficace, moyenne, phase, frequence;
};

TEST(ProgrammeValeursEtMarques, LesValeursEtLesMarquesDeLaQL7SimuleeSeLisentSurLEcran) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& s) { ReglagesValeursAffichees(s, /*saisieManuelle=*/true); };
  // The program runs in the C locale: its numbers have a decimal point.
  const TSeparateur separateur(QLatin1Char('.'));
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);

  // The start-up sweep waits for its trigger on EA0 (a generator output, flat): stopped, then
  // EA2 on at 500 mV a division, the trigger on EA2 at 300 mV with 50 % pretrigger.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), TFace::Bas, kAttenteMs);
  ProgrammeQL7 p(session);
  // EA0 and EA1 carry the generator outputs, which start off: their flat traces at 0 V would
  // cover EA2's zero line on the middle row. Two divisions down, away from the marks.
  for (int v = 0; v < 2; ++v)
    ASSERT_TRUE(p.CliqueNFois(QStringLiteral("bbPos1DB[%1]").arg(v), QStringLiteral("TBPosition[%1]").arg(v), 2))
        << "EA" << v << " did not move down";
  QString sens500;
  const TInventaire inventaire = session.Inventaire();
  if (const TWidgetProgramme* w = inventaire.VisibleDeTexte(QStringLiteral("sbSens[2]["), QStringLiteral("500 mV")))
    sens500 = w->nom;
  ASSERT_FALSE(sens500.isEmpty()) << "no 500 mV button on EA2";
  session.CliqueEtAttendsFace(sens500, TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesSynchro[2]"), TFace::Bas, kAttenteMs);
  // Six tenths of a division up.
  ASSERT_TRUE(p.CliqueNFois(QStringLiteral("bbSeuil01DPlus"), QStringLiteral("EditUSeuilDecl"), 6));
  ASSERT_EQ(p.Texte(QStringLiteral("EditUSeuilDecl")), QStringLiteral("300 mV"));
  const int pretrig = p.Pretrig(50);
  ASSERT_NEAR(pretrig, 50, 2) << "the pretrigger reads " << p.Texte(QStringLiteral("EditPreTrig")).toStdString();

  const QRect legende = p.Place(QStringLiteral("iLegendes[2]"));
  const QRect ecranW = p.Place(QStringLiteral("iEcran"));
  TLecteurLegende lecteur(JeuCouleurs(0).JCLTexteDown);
  const auto candidatsEfficace = Candidats(0.6, 0.8, 3, QStringLiteral("V"));
  const auto candidatsMoyenne = Candidats(-0.03, 0.03, 3, QStringLiteral("V"));
  const auto candidatsFrequence = Candidats(190.0, 210.0, 4, QStringLiteral("Hz"));
  auto litValeurs = [&] {
    TValeurs v;
    const std::vector<TBoite> boites = Boites(session.Zone(legende));
    if (boites.size() != 4) return v;
    v.frequence = lecteur.Lit(boites[3], candidatsFrequence);
    v.efficace = lecteur.Lit(boites[0], candidatsEfficace);
    v.moyenne = lecteur.Lit(boites[1], candidatsMoyenne);
    v.phase = lecteur.Lit(boites[2], {QStringLiteral("N.D."), QStringLiteral("0 (REF)")});
    return v;
  };
  auto verifieValeurs = [&](const char* quand) {
    TValeurs v;
    ASSERT_TRUE(Attends([&] { v = litValeurs(); return v.efficace && v.moyenne && v.frequence && v.phase; }, kLectureMs))
        << quand << ": the values could not be read off EA2's legend";
    const double efficace = ValeurDuTexte(*v.efficace, QStringLiteral("V"));
    const double moyenne = ValeurDuTexte(*v.moyenne, QStringLiteral("V"));
    const double frequence = ValeurDuTexte(*v.frequence, QStringLiteral("Hz"));
    EXPECT_NEAR(efficace, 1.0 / std::sqrt(2.0), 0.01 / std::sqrt(2.0)) << quand << ": RMS " << v.efficace->toStdString();
    EXPECT_NEAR(moyenne, 0.0, 0.02) << quand << ": mean " << v.moyenne->toStdString();
    EXPECT_NEAR(frequence, 200.0, 1.0) << quand << ": frequency " << v.frequence->toStdString();
    // The phases are taken against EA0, whose flat signal has no period.
    EXPECT_EQ(*v.phase, QStringLiteral("N.D.")) << quand;
  };

  // Before any frame the four rows are there, empty.
  {
    const std::vector<TBoite> boites = Boites(session.Zone(legende));
    ASSERT_EQ(boites.size(), 4u) << "four value rows in EA2's legend";
    for (const TBoite& b : boites) EXPECT_TRUE(b.texte.vide()) << "a value before any frame";
  }

  // The marks on the screen: the level line at the level on EA2's scale (its zero line, the
  // grid's divisions, 500 mV a division) in EA2's colour, from the ruler over three quarters of
  // a division; the ruler at the pretrigger's share of the sweep, in EA2's colour dimmed.
  struct TMarques {
    bool grille = false;
    int xRegle = 0, xRegleAttendu = 0, yNiveau = 0, yNiveauAttendu = 0;
    double partRegle = 0, partNiveau = 0;
    bool enPlace() const {
      return grille && std::abs(xRegle - xRegleAttendu) <= 2 && partRegle > 0.9 &&
             std::abs(yNiveau - yNiveauAttendu) <= 1 && partNiveau > 0.85;
    }
  };
  auto litMarques = [&](double niveau) {
    TMarques m;
    const QImage ecran = session.Zone(ecranW);
    const auto g = Grille(ecran);
    if (!g) return m;
    m.grille = true;
    const QRgb fond = Opaque(ecran.pixel((g->gauche + g->droite) / 2 + 3, g->haut + 5));
    const QRgb couleurGrille = Opaque(ecran.pixel((g->gauche + g->droite) / 2 + 3, g->haut));
    // EA2's zero: its dashed centring line in its colour, on the middle row of the grid.
    const int yZero = (g->haut + g->bas) / 2;
    const auto ea2 = CouleurDominante(ecran, yZero, *g, {fond, couleurGrille});
    if (!ea2) return m;
    m.xRegleAttendu = g->gauche + static_cast<int>(std::lround(pretrig / 100.0 * (g->droite - g->gauche)));
    const platform::TColor clRegle =
        MelangeCouleurs(platform::RGBColor(qRed(*ea2), qGreen(*ea2), qBlue(*ea2)), 0x02090909, 70);
    const QRgb regle = qRgb(RougeDe(clRegle), VertDe(clRegle), BleuDe(clRegle));
    std::tie(m.xRegle, m.partRegle) = Meilleure(ecran, regle, false, m.xRegleAttendu, 12, g->haut + 2, g->bas - 2);
    m.yNiveauAttendu = yZero - static_cast<int>(std::lround(niveau / 0.5 * g->ppdV()));
    const int xFin = m.xRegle + static_cast<int>(0.75 * g->ppdH());
    std::tie(m.yNiveau, m.partNiveau) = Meilleure(ecran, *ea2, true, m.yNiveauAttendu, 12, m.xRegle + 3, xFin - 3);
    return m;
  };
  auto verifieMarques = [&](double niveau, const char* quand) {
    TMarques m;
    Attends([&] { m = litMarques(niveau); return m.enPlace(); }, kLectureMs);
    ASSERT_TRUE(m.grille) << quand << ": no grid on the screen";
    EXPECT_NEAR(m.xRegle, m.xRegleAttendu, 2) << quand << ": pretrigger ruler";
    EXPECT_GT(m.partRegle, 0.9) << quand << ": pretrigger ruler";
    EXPECT_NEAR(m.yNiveau, m.yNiveauAttendu, 1) << quand << ": level line";
    EXPECT_GT(m.partNiveau, 0.85) << quand << ": level line";
  };

  // One frame: the values appear, the marks where the trigger puts them.
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
  verifieValeurs("after a single shot");
  verifieMarques(0.3, "after a single shot");
  session.Capture(QStringLiteral("program_values_marks_single_shot.png"));

  // The continuous sweep; the level one division up moves the line.
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  // One division up.
  ASSERT_TRUE(p.CliqueNFois(QStringLiteral("bbSeuil10DPlus"), QStringLiteral("EditUSeuilDecl"), 1));
  ASSERT_EQ(p.Texte(QStringLiteral("EditUSeuilDecl")), QStringLiteral("800 mV"));
  verifieMarques(0.8, "during the continuous sweep");
  verifieValeurs("during the continuous sweep");
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas) << "the sweep still runs";
  session.Capture(QStringLiteral("program_values_marks_continuous.png"));

  // A level typed during the sweep: "500m" and Enter in the level's box move the line there;
  // the previous settings then bring the level before it back.
  const QRect editSeuil = p.Place(QStringLiteral("EditUSeuilDecl"));
  ASSERT_TRUE(session.CliqueEtAttendsClavier(editSeuil.center(), QStringLiteral("EditUSeuilDecl"), kLectureMs))
      << "the level's box did not take the click";
  session.X().Touche(QStringLiteral("ctrl+a"));
  for (const char* touche : {"5", "0", "0", "m"}) session.X().Touche(QString::fromLatin1(touche));
  ASSERT_TRUE(Attends([&] { return p.Texte(QStringLiteral("EditUSeuilDecl")) == QStringLiteral("500 mV"); }, kLectureMs))
      << "the box reads " << p.Texte(QStringLiteral("EditUSeuilDecl")).toStdString();
  session.X().Touche(QStringLiteral("Return"));
  verifieMarques(0.5, "after the typed level");
  EXPECT_EQ(p.Texte(QStringLiteral("EditUSeuilDecl")), QStringLiteral("500 mV"));
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas) << "the sweep still runs";
  session.Capture(QStringLiteral("program_values_marks_typed_level.png"));
  ASSERT_TRUE(Attends([&] {
    const TInventaire inventaire = session.Inventaire();
    const TWidgetProgramme* w = inventaire.Visible(QStringLiteral("SBReglagePrecedent"));
    return w != nullptr && w->actif;
  }, kLectureMs)) << "the typed level was not memorised";
  session.X().Clique(p.Place(QStringLiteral("SBReglagePrecedent")).center());
  ASSERT_TRUE(Attends([&] { return p.Texte(QStringLiteral("EditUSeuilDecl")) == QStringLiteral("800 mV"); }, kLectureMs))
      << "after previous the box reads " << p.Texte(QStringLiteral("EditUSeuilDecl")).toStdString();
  verifieMarques(0.8, "after the previous settings");
  session.Capture(QStringLiteral("program_values_marks_previous_level.png"));

  // Stopped, the last frame and its values stay; another time base empties the record: its
  // traces go, and its values with them.
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(Attends([&] { return testing_support::LumiereAffichee(session, session.Inventaire()) ==
                                   testing_support::TLumiereEcran::Eteinte; }, kLectureMs))
      << "the acquisition did not end";
  verifieValeurs("after the stop");
  QString deuxMs;
  const TInventaire bases = session.Inventaire();
  if (const TWidgetProgramme* w = bases.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("2 ms")))
    deuxMs = w->nom;
  ASSERT_FALSE(deuxMs.isEmpty()) << "no 2 ms button";
  session.CliqueEtAttendsFace(deuxMs, TFace::Bas, kAttenteMs);
  const auto vides = [&] {
    const std::vector<TBoite> boites = Boites(session.Zone(legende));
    return boites.size() == 4 &&
           std::all_of(boites.begin(), boites.end(), [](const TBoite& b) { return b.texte.vide(); });
  };
  EXPECT_TRUE(Attends(vides, kLectureMs)) << "the value rows kept the values of the record erased by the time base";
  session.Capture(QStringLiteral("program_values_time_base_while_stopped.png"));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// Output 1's 500 Hz, 2 V sine on EA0 at 2 ms a division, one period a division: after a single
// shot and during the continuous sweep EA0's legend reads 500.0 Hz and, as the reference of the
// phases, "0 (REF)". EA1 carries output 1 through the simulated low-pass (1 kΩ, 100 nF), which
// lags by atan(2π × 500 Hz × 0.1 ms) = 0.3046 rad: its phase, "-305 mrad", is read whole in its
// box, at the start-up size and with the window 1400 pixels wide, where the legends are narrower.
// A click on EA1's legend during the sweep makes EA1 the reference: "0 (REF)", and EA0 "305 mrad".
TEST(ProgrammeValeursEtMarques, LaSortieUnAProposDeDeuxMillisecondesParDivisionLitCinqCentsHertz) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& s) { ReglagesValeursAffichees(s, /*saisieManuelle=*/false); };
  options.environnement = {{QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("passe-bas 1000 1e-7")}};
  const TSeparateur separateur(QLatin1Char('.'));
  TSessionProgramme session(options);
  // Output 1 on from its window (beside the bar, off EA0's legend).
  ASSERT_NO_FATAL_FAILURE(ArreteEtSortieUnEnMarche(session));

  // EA0 on and triggering, 2 ms a division.
  const TInventaire inventaire = session.Inventaire();
  QString base;
  if (const TWidgetProgramme* w = inventaire.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("2 ms")))
    base = w->nom;
  ASSERT_FALSE(base.isEmpty()) << "no 2 ms button";
  for (const QString& nom : {QStringLiteral("SBVoiesActives[0]"), QStringLiteral("SBVoiesSynchro[0]"), base})
    if (session.FaceAffichee(nom) != TFace::Bas) session.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteMs);

  ProgrammeQL7 p(session);
  const QRect legende = p.Place(QStringLiteral("iLegendes[0]"));
  TLecteurLegende lecteur(JeuCouleurs(0).JCLTexteDown);
  const auto candidatsFrequence = Candidats(480.0, 520.0, 4, QStringLiteral("Hz"));
  auto verifie = [&](const char* quand) {
    std::optional<QString> frequence, phase;
    const bool lues = Attends(
        [&] {
          const std::vector<TBoite> boites = Boites(session.Zone(legende));
          if (boites.size() != 4) return false;
          frequence = lecteur.Lit(boites[3], candidatsFrequence);
          if (!frequence) frequence = lecteur.Lit(boites[3], {QStringLiteral("N.D.")});
          phase = lecteur.Lit(boites[2], {QStringLiteral("N.D."), QStringLiteral("0 (REF)")});
          return frequence.has_value() && phase.has_value();
        },
        kLectureMs);
    ASSERT_TRUE(lues) << quand << ": EA0's frequency and phase could not be read off its legend";
    EXPECT_NE(*frequence, QStringLiteral("N.D.")) << quand;
    if (*frequence != QStringLiteral("N.D."))
      EXPECT_NEAR(ValeurDuTexte(*frequence, QStringLiteral("Hz")), 500.0, 0.5) << quand << ": " << frequence->toStdString();
    EXPECT_EQ(*phase, QStringLiteral("0 (REF)")) << quand;
  };
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
  verifie("after a single shot");
  session.Capture(QStringLiteral("program_values_500hz_2ms_single_shot.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  verifie("during the continuous sweep");
  session.Capture(QStringLiteral("program_values_500hz_2ms_continuous.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);

  // EA1's phase after a single shot, whole in its box.
  if (session.FaceAffichee(QStringLiteral("SBVoiesActives[1]")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[1]"), TFace::Bas, kAttenteMs);
  const auto candidatsPhase = Candidats(-0.36, -0.25, 3, QStringLiteral("rad"));
  auto verifiePhase = [&](const char* quand, const QString& capture) {
    session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
    p.Releve();
    const QRect legende1 = p.Place(QStringLiteral("iLegendes[1]"));
    std::optional<QString> phase;
    TBoite boite;
    const bool lue = Attends(
        [&] {
          const std::vector<TBoite> boites = Boites(session.Zone(legende1));
          if (boites.size() != 4) return false;
          boite = boites[2];
          // The height is found anew: a value too wide for the rows' height is written smaller.
          TLecteurLegende lecteurPhase(JeuCouleurs(0).JCLTexteDown);
          phase = lecteurPhase.Lit(boite, candidatsPhase);
          return phase.has_value();
        },
        kLectureMs);
    session.Capture(capture);
    ASSERT_TRUE(lue) << quand << ": EA1's phase could not be read whole off its legend";
    EXPECT_NEAR(ValeurDuTexte(*phase, QStringLiteral("rad")), -0.3046, 0.01) << quand << ": " << phase->toStdString();
    // Its ink clear of the box's edges.
    EXPECT_GE(boite.texte.coin.x(), 1) << quand;
    EXPECT_LE(boite.texte.coin.x() + boite.texte.image.width(), boite.interieur.width() - 1) << quand;
  };
  verifiePhase("at the start-up size", QStringLiteral("program_values_phase_start_up_size.png"));
  // The window 1400 pixels wide, as a window manager makes it.
  const TInventaire avant = session.Inventaire();
  const TWidgetProgramme* oscillo = avant.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(oscillo, nullptr);
  const unsigned long id = session.X().FenetreDeTitre(oscillo->texte);
  ASSERT_NE(id, 0UL) << "no X window for the scope window";
  const QSize taille(1400, 1000);
  session.X().Redimensionne(id, taille);
  const int largeurAvant = avant.Visible(QStringLiteral("iLegendes[1]"))->rect.width();
  ASSERT_TRUE(session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* f = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
        const TWidgetProgramme* l = i.Visible(QStringLiteral("iLegendes[1]"));
        return f != nullptr && l != nullptr && f->rect.size() == taille && l->rect.width() < largeurAvant;
      },
      kAttenteMs))
      << "the window was not laid out again at 1400 x 1000";
  verifiePhase("with the window 1400 pixels wide", QStringLiteral("program_values_phase_1400x1000.png"));

  // During the continuous sweep a click on EA1's legend makes EA1 the reference of the phases:
  // its box reads "0 (REF)", and EA0's phase, measured against EA1 now, leads by the low-pass's
  // 0.3046 rad.
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  p.Releve();
  const QRect legendeEA0 = p.Place(QStringLiteral("iLegendes[0]"));
  const QRect legendeEA1 = p.Place(QStringLiteral("iLegendes[1]"));
  session.X().Clique(legendeEA1.center());
  const auto candidatsPhaseEA0 = Candidats(0.25, 0.36, 3, QStringLiteral("rad"));
  std::optional<QString> referenceEA1, phaseEA0;
  const bool lues = Attends(
      [&] {
        const std::vector<TBoite> boites1 = Boites(session.Zone(legendeEA1));
        const std::vector<TBoite> boites0 = Boites(session.Zone(legendeEA0));
        if (boites1.size() != 4 || boites0.size() != 4) return false;
        referenceEA1 = TLecteurLegende(JeuCouleurs(0).JCLTexteDown).Lit(boites1[2], {QStringLiteral("0 (REF)")});
        phaseEA0 = TLecteurLegende(JeuCouleurs(0).JCLTexteDown).Lit(boites0[2], candidatsPhaseEA0);
        return referenceEA1.has_value() && phaseEA0.has_value();
      },
      kLectureMs);
  session.Capture(QStringLiteral("program_values_phase_reference_ea1.png"));
  EXPECT_TRUE(session.FaceAffichee(QStringLiteral("SBModePermanent")) == TFace::Bas) << "the sweep stopped";
  ASSERT_TRUE(lues) << "after the click on EA1's legend: EA1 "
                    << (referenceEA1 ? referenceEA1->toStdString() : std::string("not the reference")) << ", EA0 "
                    << (phaseEA0 ? phaseEA0->toStdString() : std::string("no phase of 0.25 to 0.36 rad"));
  EXPECT_NEAR(ValeurDuTexte(*phaseEA0, QStringLiteral("rad")), 0.3046, 0.01) << phaseEA0->toStdString();
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// Output 1's 500 Hz square of 2 V on EA0, watched at 100 ms a division with the time base's
// vernier at the end of its bar and the fewest points ("Nombre de points" 1): a frame of
// 0.64 s in about 2,780 samples, 8.7 samples a period, untriggered (a frame moved onto its
// trigger instant is read between its samples, which leaves a value between the levels at each
// edge). Over so few samples a period, read on the straight line between samples, its RMS
// fell to 1,66 to 1,84 V; summed on the samples themselves, EA0's legend reads the square's
// 2,00 V (the French interface, its decimal comma), after a single shot and during the
// continuous sweep, with its 500,0 Hz.
TEST(ProgrammeValeursEtMarques, LeCarreDeCinqCentsHertzSurPeuDEchantillonsLitDeuxVoltsEfficaces) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;  // the slow sweeps, not the pace of real time
  options.environnement = {{QStringLiteral("LC_ALL"), QString()},
                           {QStringLiteral("LC_NUMERIC"), QString()},
                           {QStringLiteral("LC_MESSAGES"), QString()},
                           {QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")}};
  options.reglages = [](platform::SettingsStore& s) {
    ReglagesValeursAffichees(s, /*saisieManuelle=*/false);
    ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax\\SIMULATION QL7\\Oscilloscope"), true));
    s.writeDouble(QStringLiteral("Nombre de points"), 1.0);
    s.closeKey();
  };
  const TSeparateur separateur(QLatin1Char(','));
  TSessionProgramme session(options);
  // Output 1 on, a square (its 500 Hz and 2 V as it starts).
  ASSERT_NO_FATAL_FAILURE(ArreteEtSortieUnEnMarche(session));
  session.CliqueEtAttendsFace(QStringLiteral("SBSignalCreneaux"), TFace::Bas, kAttenteMs);
  session.Clique(QStringLiteral("SBCacherGBF1"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheGBF_QL7")) == nullptr; }, kAttenteMs));

  // EA0 on, 100 ms a division, the vernier on and at the end of its bar, no trigger.
  const TInventaire inventaire = session.Inventaire();
  QString base;
  if (const TWidgetProgramme* w = inventaire.VisibleDeTexte(QStringLiteral("SBBals1["), QStringLiteral("100 ms")))
    base = w->nom;
  ASSERT_FALSE(base.isEmpty()) << "no 100 ms button";
  for (const QString& nom : {QStringLiteral("SBVoiesActives[0]"), base, QStringLiteral("SBDecalBal")})
    if (session.FaceAffichee(nom) != TFace::Bas) session.CliqueEtAttendsFace(nom, TFace::Bas, kAttenteMs);
  if (session.FaceAffichee(QStringLiteral("SBSynchroSeuil")) == TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBSynchroSeuil"), TFace::Haut, kAttenteMs);
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* barre = i.Visible(QStringLiteral("TBDecalBAL"));
    ASSERT_NE(barre, nullptr);
    const QPoint bout(barre->rect.right() - 4, barre->rect.center().y());
    for (int k = 0; k < 20; ++k) {
      session.X().Clique(bout);
      testing_support::AttendsEnTempsReel([] { return false; }, 100, 100);
    }
  }

  ProgrammeQL7 p(session);
  const QRect legende = p.Place(QStringLiteral("iLegendes[0]"));
  TLecteurLegende lecteur(JeuCouleurs(0).JCLTexteDown);
  const auto candidatsEfficace = Candidats(1.7, 2.1, 3, QStringLiteral("V"));
  const auto candidatsFrequence = Candidats(490.0, 510.0, 4, QStringLiteral("Hz"));
  auto verifie = [&](const char* quand) {
    std::optional<QString> efficace, frequence;
    const bool lues = Attends(
        [&] {
          const std::vector<TBoite> boites = Boites(session.Zone(legende));
          if (boites.size() != 4) return false;
          efficace = lecteur.Lit(boites[0], candidatsEfficace);
          frequence = lecteur.Lit(boites[3], candidatsFrequence);
          return efficace.has_value() && frequence.has_value();
        },
        kLectureMs);
    ASSERT_TRUE(lues) << quand << ": EA0's RMS and frequency could not be read off its legend";
    EXPECT_EQ(*efficace, QStringLiteral("2,00 V")) << quand;
    EXPECT_NEAR(ValeurDuTexte(*frequence, QStringLiteral("Hz")), 500.0, 0.5) << quand << ": " << frequence->toStdString();
  };
  session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs);
  verifie("after a single shot");
  session.Capture(QStringLiteral("program_values_square_few_samples_single_shot.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  verifie("during the continuous sweep");
  session.Capture(QStringLiteral("program_values_square_few_samples_continuous.png"));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace programme_valeurs_marques
