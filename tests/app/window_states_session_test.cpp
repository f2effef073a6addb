// What the scope window and the control bar show of their state in the real program, on the
// simulated QL7: the scope window lies below the bar at start-up; its title follows the general
// mode (the analysers name it after their diagrams, the other modes give it back its own title);
// after a restart the bar shows again which unit is active and that the scope window is shown
// (their buttons pressed).
#include <gtest/gtest.h>

#include <QThread>

#include "platform/settings_store.h"
#include "tests/app/run_state_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace etats_fenetres {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr int kReactionMs = 30000;

// The bar's button of the active unit, by its caption.
QString BoutonUnite(const TInventaire& i, const QString& legende) {
  const TWidgetProgramme* w = i.VisibleDeTexte(QStringLiteral("SBCentrales["), legende);
  return w != nullptr ? w->nom : QString();
}

// Without a window manager the windows lie where the program puts them: the scope window below
// the control bar, which stays on top, so that nothing of it (its title first) is hidden.
TEST(EtatsDesFenetres, LOscilloscopeEstSousLaBarre) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* barre = i.Visible(QStringLiteral("Pelmorax"));
  const TWidgetProgramme* oscillo = i.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(barre, nullptr);
  ASSERT_NE(oscillo, nullptr);
  s.Capture(QStringLiteral("window_states_below_bar.png"));
  EXPECT_GT(oscillo->rect.top(), barre->rect.bottom())
      << "the bar spans y " << barre->rect.top() << " to " << barre->rect.bottom() << ", the scope starts at "
      << oscillo->rect.top();
  // Whole on the screen.
  EXPECT_LE(oscillo->rect.bottom(), s.X().Taille().height() - 1);
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// The title follows the general mode: a click on the Bode and impedance buttons names the window
// after the analyser's diagram, a click on another mode's button gives it back its own title
// (the session runs in English: "Diagramme Z" reads "Z diagram").
TEST(EtatsDesFenetres, LeTitreDeLOscilloscopeSuitLeMode) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const auto titre = [&](const QString& attendu) {
    const auto i = s.AttendsInventaire(
        [&](const TInventaire& inv) {
          const TWidgetProgramme* f = inv.Visible(QStringLiteral("FicheOscillo_QL7_001"));
          return f != nullptr && f->texte == attendu;
        },
        kReactionMs);
    if (!i) s.Capture(QStringLiteral("window_states_title_%1.png").arg(attendu).replace(QLatin1Char(' '), QLatin1Char('_')));
    const TWidgetProgramme* f = s.Inventaire().Visible(QStringLiteral("FicheOscillo_QL7_001"));
    return ::testing::AssertionResult(i.has_value())
           << "the title reads " << (f != nullptr ? f->texte.toStdString() : std::string("(no window)")) << ", not "
           << attendu.toStdString();
  };
  EXPECT_TRUE(titre(QStringLiteral("Oscilloscope")));
  struct Etape {
    const char* bouton;
    const char* titre;
  };
  for (const Etape e : {Etape{"SBBode", "Bode"}, Etape{"SBBalayage", "Oscilloscope"}, Etape{"SBZ", "Z diagram"},
                        Etape{"SBSpectre", "Oscilloscope"}, Etape{"SBBode", "Bode"}, Etape{"SBXY", "Oscilloscope"}}) {
    SCOPED_TRACE(e.bouton);
    s.CliqueEtAttendsFace(QString::fromLatin1(e.bouton), TFace::Bas, kReactionMs);
    EXPECT_TRUE(titre(QString::fromLatin1(e.titre)));
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

// Started again on the settings the first run stored (the lit button faces of style 3 among
// them): the bar shows the active unit's button and the scope's "Show" pressed, as at the first
// start.
TEST(EtatsDesFenetres, ApresUnRedemarrageLaBarreMontreSesBoutonsEnfonces) {
  testing_support::qtApp();
  TSessionProgramme s;
  s.Demarre();
  for (int demarrage = 1; demarrage <= 2; ++demarrage) {
    SCOPED_TRACE(testing::Message() << "start " << demarrage);
    if (demarrage == 2) {
      ASSERT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
      s.Redemarre();
    }
    s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
    const QString unite = BoutonUnite(s.Inventaire(), QStringLiteral("SIMULATION QL7"));
    ASSERT_FALSE(unite.isEmpty()) << "no unit button SIMULATION QL7 on the bar";
    for (const QString& bouton : {unite, QStringLiteral("SBVoirOscillo")})
      EXPECT_TRUE(s.AttendsFace(bouton, TFace::Bas, kReactionMs))
          << bouton.toStdString() << " shows " << testing_support::NomFace(s.FaceAffichee(bouton));
    // The buttons that are not pressed show so.
    EXPECT_EQ(s.FaceAffichee(QStringLiteral("SBCacherOscillo")), TFace::Haut);
    s.Capture(QStringLiteral("window_states_bar_start%1.png").arg(demarrage));
  }
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace etats_fenetres
