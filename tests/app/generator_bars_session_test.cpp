// The generator window's upright bars in the real program, dragged as a user drags them: on the
// simulated QL7, whose output 1 is looped back onto EA0, the thumb of each bar is taken with the
// mouse and dragged towards the top of its bar; what EA0's legend reads then (its RMS value, its
// mean or its frequency) is higher than before, and so is the value the window's box shows.
//
// The legend's values are read off the screen by drawing the texts the program may show with its
// own canvas and number formatter; the thumb is found on the screen as the rows of the bar that
// its picture fills across.
//
// A bar's value reaches the output when the bar is let go, between two frames of the running
// sweep; the frames drawn until then, and their values, are those of the output before. A value is
// therefore read only from frames drawn after the program has handled the drag, and is taken once
// two of them agree: a short pulse covers a few samples of a frame, and its values differ by some
// percent from one frame to the next.
//
// Last, the sweep stopped and output 1 switched off: the frame it erases takes its values with it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/numbers.h"
#include "platform/settings_store.h"
#include "scope/display/colour_sets.h"
#include "tests/app/generator_window_on_screen.h"
#include "tests/app/legend_values_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/screen_trace.h"

namespace barres_generateur {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;
using namespace testing_support::legendes;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kLectureMs = 30000;  // a frame and its values on the screen

// The value rows of EA0's legend that the bars move.
enum class TMesure { Efficace = 0, Moyenne = 1, Frequence = 3 };

const char* NomMesure(TMesure m) {
  switch (m) {
    case TMesure::Efficace: return "RMS value";
    case TMesure::Moyenne: return "mean";
    case TMesure::Frequence: return "frequency";
  }
  return "";
}

// The value displays on, and the screen drawn by the window itself (its pixels are read).
void ReglagesValeursAffichees(platform::SettingsStore& s) {
  testing_support::ValeursAffichees(s);
  testing_support::ChoixDEcran(s, false);
  ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax"), true));
  s.writeInteger(QStringLiteral("Style"), 3);
  s.closeKey();
}

// The frames that the sweep draws, seen on the screen: each frame writes the times of its
// acquisition in white in the corner of the grid's last division row and its last two divisions
// across, and these times (and any trace there) change from one frame to the next. A change of the
// corner's picture is at least one drawing of the screen: a frame, or the screen cleared when a
// setting of the output is applied.
class TTramesEcran {
 public:
  TTramesEcran(TSessionProgramme& s, const QRect& coin) : s_(s), coin_(coin) {}

  // The corner of the screen of that place (nothing when its grid cannot be read).
  static std::optional<QRect> Coin(TSessionProgramme& s, const QRect& ecran) {
    const testing_support::TGrilleEcran g = testing_support::LitGrille(s.Zone(ecran));
    const std::size_t nx = g.colonnes.size(), ny = g.lignes.size();
    if (!g.valide || nx < 3 || ny < 2) return std::nullopt;
    return QRect(QPoint(g.colonnes[nx - 3], g.lignes[ny - 2]), QPoint(g.colonnes[nx - 1], g.lignes[ny - 1]))
        .translated(ecran.topLeft());
  }

  // Waits until the corner has changed n times; false when the changes do not come in time.
  bool Attends(int n, int maxMs) {
    QImage vue = s_.Zone(coin_);
    int changements = 0;
    return testing_support::AttendsEnTempsReel(
        [&] {
          QImage nouvelle = s_.Zone(coin_);
          if (nouvelle != vue) {
            ++changements;
            vue = std::move(nouvelle);
          }
          return changements >= n;
        },
        maxMs, 20);
  }

  // The input sent so far handled by the program (an inventory asked for after it and answered),
  // then the frames drawn after it until one acquired after what it applied shows with its values:
  // the frame under way may still end and the screen is cleared when the setting is applied, two
  // more drawings are two frames acquired afterwards.
  bool AttendsApresLeReglage(int maxMs) {
    s_.Inventaire();
    return Attends(4, maxMs);
  }

 private:
  TSessionProgramme& s_;
  QRect coin_;
};

// EA0's legend read off the screen: one reader for its rows' height, the texts each row may show.
class TLegendeEA0 {
 public:
  TLegendeEA0(TSessionProgramme& s, const QRect& place, TTramesEcran& trames) : s_(s), place_(place), trames_(trames) {}

  // The value of a row now, or nothing when it cannot be read.
  std::optional<double> Lit(TMesure m) {
    const std::vector<TBoite> boites = Boites(s_.Zone(place_));
    if (boites.size() != 4) return std::nullopt;
    const auto k = static_cast<std::size_t>(m);
    const QString unite = m == TMesure::Frequence ? QStringLiteral("Hz") : QStringLiteral("V");
    const std::optional<QString> texte = lecteur_.Lit(boites[k], Candidats(m));
    if (!texte.has_value()) return std::nullopt;
    return ValeurDuTexte(*texte, unite);
  }

  // The value once two frames in a row agree on it, or nothing when none comes in time. Two
  // drawings of the screen come between the readings, so that each one shows the values of a
  // frame of its own.
  std::optional<double> LitStable(TMesure m) {
    std::optional<double> precedente, lue;
    const bool stable = testing_support::AttendsEnTempsReel(
        [&] {
          if (precedente.has_value() && !trames_.Attends(2, kLectureMs)) return false;
          lue = Lit(m);
          const bool ok = lue.has_value() && precedente.has_value() && Proches(*lue, *precedente);
          precedente = lue;
          return ok;
        },
        kLectureMs, 0);
    return stable ? lue : std::nullopt;
  }

  // Two readings of one value: within a hundredth of the larger (and 20 mV around zero).
  static bool Proches(double a, double b) {
    return std::abs(a - b) <= std::max(0.01 * std::max(std::abs(a), std::abs(b)), 0.02);
  }

 private:
  const std::vector<QString>& Candidats(TMesure m) {
    std::vector<QString>& c = candidats_[static_cast<std::size_t>(m)];
    if (c.empty()) {
      if (m == TMesure::Efficace) c = testing_support::legendes::Candidats(0.001, 10.0, 3, QStringLiteral("V"));
      if (m == TMesure::Moyenne) c = testing_support::legendes::Candidats(-10.0, 10.0, 3, QStringLiteral("V"));
      if (m == TMesure::Frequence) c = testing_support::legendes::Candidats(1.0, 99999.0, 4, QStringLiteral("Hz"));
    }
    return c;
  }

  TSessionProgramme& s_;
  QRect place_;
  TTramesEcran& trames_;
  TLecteurLegende lecteur_{JeuCouleurs(0).JCLTexteDown};
  std::vector<QString> candidats_[4];
};

// The thumb of an upright bar on the screen: the longest run of rows where more of the bar
// differs from its background (its corner's colour) than along the hollow (the commonest count of
// a row), and the columns where those rows differ.
std::optional<QRect> Curseur(const QImage& barre) {
  const QImage image = barre.convertToFormat(QImage::Format_RGB32);
  const QRgb fond = image.pixel(0, 0);
  std::vector<int> n(static_cast<std::size_t>(image.height()), 0);
  std::map<int, int> frequences;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n[static_cast<std::size_t>(y)] += Ecart(image.pixel(x, y), fond) > 30;
    ++frequences[n[static_cast<std::size_t>(y)]];
  }
  if (frequences.empty()) return std::nullopt;
  const int creux = std::max_element(frequences.begin(), frequences.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  int meilleurDebut = -1, meilleureLongueur = 0, debut = -1;
  for (int y = 0; y <= image.height(); ++y) {
    const bool plein = y < image.height() && n[static_cast<std::size_t>(y)] >= creux + 4;
    if (plein && debut < 0) debut = y;
    if (!plein && debut >= 0) {
      if (y - debut > meilleureLongueur) {
        meilleureLongueur = y - debut;
        meilleurDebut = debut;
      }
      debut = -1;
    }
  }
  if (meilleureLongueur < 3) return std::nullopt;
  int gauche = image.width(), droite = -1;
  for (int y = meilleurDebut; y < meilleurDebut + meilleureLongueur; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ecart(image.pixel(x, y), fond) > 30) {
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
  return QRect(gauche, meilleurDebut, droite - gauche + 1, meilleureLongueur);
}

// A bar of generator window 1 and the row of EA0's legend it moves.
struct CasBarre {
  const char* nom;
  testing_support::TBarreGBF barre;
  TMesure mesure;
};

// Generator window 1 shown, output 1 on.
void Sortie1EnMarche(TSessionProgramme& s) {
  s.Clique(QStringLiteral("SBVoirGBF1"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SBtMarcheArret")) != nullptr; },
                                  kAttenteMs)
                  .has_value())
      << "no generator window";
  if (s.FaceAffichee(QStringLiteral("SBtMarcheArret")) != TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Bas, kAttenteMs);
}

TEST(ProgramGeneratorBars, EachBarDraggedTowardsItsTopRaisesWhatEA0Measures) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = ReglagesValeursAffichees;
  // The program runs in the C locale: its numbers have a decimal point.
  struct TSeparateur {
    QChar ancien = SeparateurDecimal;
    TSeparateur() { SeparateurDecimal = QLatin1Char('.'); }
    ~TSeparateur() { SeparateurDecimal = ancien; }
  } separateur;
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  // The sweep runs free: a DC level or pulses on EA0 are measured as a sine is.
  s.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kAttenteMs);
  ASSERT_NO_FATAL_FAILURE(Sortie1EnMarche(s));
  const TInventaire depart = s.Inventaire();
  const TWidgetProgramme* legende = depart.Visible(QStringLiteral("iLegendes[0]"));
  const TWidgetProgramme* fenetre = depart.Visible(QStringLiteral("FicheGBF_QL7"));
  ASSERT_TRUE(legende != nullptr && fenetre != nullptr);
  ASSERT_FALSE(fenetre->rect.intersects(legende->rect)) << "generator window 1 covers EA0's legend";
  const TWidgetProgramme* ecran = depart.Visible(QStringLiteral("iEcran"));
  ASSERT_NE(ecran, nullptr);
  const std::optional<QRect> coin = TTramesEcran::Coin(s, ecran->rect);
  ASSERT_TRUE(coin.has_value()) << "the scope screen's grid cannot be read";
  ASSERT_FALSE(fenetre->rect.intersects(*coin)) << "generator window 1 covers the corner of the acquisition times";
  TTramesEcran trames(s, *coin);
  TLegendeEA0 ea0(s, legende->rect, trames);
  // The edit's text, once it differs from `texte`.
  const auto attendsLeTexte = [&s](const QString& edit, const QString& texte) {
    return s.AttendsInventaire([&](const TInventaire& j) { return j.Visible(edit) != nullptr && j.Visible(edit)->texte != texte; },
                               kAttenteMs).has_value();
  };

  const CasBarre barres[] = {
      {"amplitude", {"TBAmplX", "EditAmpl", "SBUPer", true}, TMesure::Efficace},
      {"coarse frequency", {"TBFreqGros", "EditFreq", "SBUPer", true}, TMesure::Frequence},
      {"fine frequency", {"TBFreqFin", "EditFreq", "SBUPer", true}, TMesure::Frequence},
      {"DC offset", {"TBCCX", "EditCC", "SBUPer", true}, TMesure::Moyenne},
      // The start-up pulses are too short to show on EA0: their duration first. The level then shows
      // best in the RMS value, which goes with the level (the mean with the level and the duty).
      {"pulse duration", {"TBDureeImpulsions", "EditDureeImpulsions", "SBImpulsions", false}, TMesure::Moyenne},
      {"pulse level", {"TBNiveauImpulsionsX", "EditNiveauImpulsions", "SBImpulsions", false}, TMesure::Efficace},
      {"DC voltage", {"TBUContinue", "EditUContinue", "SBUContinue", false}, TMesure::Moyenne},
  };
  for (const CasBarre& c : barres) {
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(testing_support::MontreLaBarre(s, c.barre, kAttenteMs)) << c.barre.barre << " is not shown";
    const TInventaire i = s.Inventaire();
    const TWidgetProgramme barre = *i.Visible(QString::fromLatin1(c.barre.barre));
    const QString edit = QString::fromLatin1(c.barre.edit);
    std::optional<QRect> curseur = Curseur(s.Zone(barre));
    ASSERT_TRUE(curseur.has_value()) << "no thumb on " << c.barre.barre;
    // The mode's button may have changed what the output emits.
    ASSERT_TRUE(trames.AttendsApresLeReglage(kLectureMs)) << "no frame drawn after the bar showed";
    // A thumb near the top is first taken a quarter of the bar down, to leave it room to rise.
    if (curseur->center().y() < barre.rect.height() / 4) {
      const QPoint p = barre.rect.topLeft() + curseur->center();
      s.X().Glisse(p, p + QPoint(0, barre.rect.height() / 4));
      ASSERT_TRUE(attendsLeTexte(edit, i.Visible(edit)->texte)) << c.barre.barre << " did not go down";
      curseur = Curseur(s.Zone(barre));
      ASSERT_TRUE(curseur.has_value()) << "no thumb on " << c.barre.barre;
      ASSERT_TRUE(trames.AttendsApresLeReglage(kLectureMs)) << "no frame drawn after the drag down";
    }
    const std::optional<double> avant = ea0.LitStable(c.mesure);
    const QString texteAvant = s.Inventaire().Visible(edit)->texte;
    const double boiteAvant = testing_support::NombreDeLEdit(texteAvant);
    ASSERT_TRUE(avant.has_value()) << "EA0's " << NomMesure(c.mesure) << " cannot be read before the drag";
    s.Zone(barre).save(testing_support::DossierSortiesTests() + QStringLiteral("/generator_bar_%1.png").arg(barre.nom));
    // The thumb taken by its middle and dragged a fifth of the bar up (to the top when nearer).
    const QPoint prise = barre.rect.topLeft() + curseur->center();
    const int montee = std::min(barre.rect.height() / 5, curseur->center().y());
    ASSERT_GT(montee, 4) << c.barre.barre << "'s thumb is at the top already";
    s.X().Glisse(prise, prise - QPoint(0, montee));
    ASSERT_TRUE(attendsLeTexte(edit, texteAvant)) << c.barre.edit << " did not change";
    ASSERT_TRUE(trames.AttendsApresLeReglage(kLectureMs)) << "no frame drawn after the drag up";
    const std::optional<double> apres = ea0.LitStable(c.mesure);
    s.Capture(QStringLiteral("generator_bar_dragged_%1.png").arg(barre.nom));
    ASSERT_TRUE(apres.has_value()) << "EA0's " << NomMesure(c.mesure) << " cannot be read after the drag";
    // Higher, and by more than two readings taken as agreeing may differ.
    EXPECT_TRUE(*apres > *avant && !TLegendeEA0::Proches(*apres, *avant))
        << "EA0's " << NomMesure(c.mesure) << ": " << *avant << " before, " << *apres << " after";
    const TInventaire j = s.Inventaire();
    const double boiteApres = testing_support::NombreDeLEdit(j.Visible(edit)->texte);
    EXPECT_GT(boiteApres, boiteAvant) << c.barre.edit << " shows " << j.Visible(edit)->texte.toStdString();
  }

  // The sweep stopped on its last frame, whose values EA0's legend shows; output 1 switched off
  // then erases that frame, and its values go with it: every value box of EA0 is left blank.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  const auto encres = [&s, &legende] {
    int n = 0;
    const std::vector<TBoite> boites = Boites(s.Zone(legende->rect));
    for (const TBoite& b : boites) n += !b.texte.vide();
    return std::pair{static_cast<int>(boites.size()), n};
  };
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return encres().second > 0; }, kLectureMs))
      << "EA0's legend shows no value on the stopped sweep's last frame";
  s.CliqueEtAttendsFace(QStringLiteral("SBtMarcheArret"), TFace::Haut, kAttenteMs);
  const bool vides = testing_support::AttendsEnTempsReel(
      [&] {
        const auto [boites, remplies] = encres();
        return boites == 4 && remplies == 0;
      },
      kLectureMs);
  s.Capture(QStringLiteral("generator_bars_output_off_values.png"));
  EXPECT_TRUE(vides) << "EA0's legend still shows " << encres().second << " value(s) of the erased frame";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// Output 1 turned from its sine to a DC level while the sweep runs on the level (0 V, rising,
// EA0), on either screen: the frame the screen erases takes its values with it, and the DC level,
// which never crosses the trigger level, gives no new frame to fill them.
class ProgramGeneratorMode : public testing::TestWithParam<bool> {};

TEST_P(ProgramGeneratorMode, ANewModeWhileTheSweepRunsBlanksTheValueRowsWithTheFrameItErases) {
  const bool openGL = GetParam();
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [openGL](platform::SettingsStore& s) {
    ReglagesValeursAffichees(s);
    testing_support::ChoixDEcran(s, openGL);
  };
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  if (s.FaceAffichee(QStringLiteral("SBSynchroSeuil")) != TFace::Bas)
    s.CliqueEtAttendsFace(QStringLiteral("SBSynchroSeuil"), TFace::Bas, kAttenteMs);
  ASSERT_NO_FATAL_FAILURE(Sortie1EnMarche(s));
  const TInventaire depart = s.Inventaire();
  const TWidgetProgramme* legende = depart.Visible(QStringLiteral("iLegendes[0]"));
  ASSERT_NE(legende, nullptr);
  const QRect zone = legende->rect;
  const auto remplies = [&s, &zone] {
    int n = 0;
    const std::vector<TBoite> boites = Boites(s.Zone(zone));
    for (const TBoite& b : boites) n += !b.texte.vide();
    return std::pair{static_cast<int>(boites.size()), n};
  };
  ASSERT_TRUE(testing_support::AttendsEnTempsReel([&] { return remplies().second > 0; }, kLectureMs))
      << "EA0's legend shows no value of the sine's frames";
  s.Capture(QStringLiteral("generator_mode_%1_sine_values.png").arg(openGL ? "gl" : "classic"));
  ASSERT_TRUE(s.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SBUContinue")) != nullptr; },
                                  kAttenteMs).has_value());
  s.CliqueEtAttendsFace(QStringLiteral("SBUContinue"), TFace::Bas, kAttenteMs);
  const bool vides = testing_support::AttendsEnTempsReel(
      [&] {
        const auto [boites, n] = remplies();
        return boites == 4 && n == 0;
      },
      kLectureMs);
  s.Capture(QStringLiteral("generator_mode_%1_dc_values.png").arg(openGL ? "gl" : "classic"));
  EXPECT_TRUE(vides) << "EA0's legend still shows " << remplies().second << " value(s) of the erased frame";
  EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas) << "the sweep stopped";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ProgramGeneratorMode, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "OpenGL" : "Classic"); });

}  // namespace barres_generateur
