// The session helper itself, on the real program: it starts on its own X server, the unit is
// chosen at start-up as a user chooses it, the inventory lists the scope window's controls at
// their places on the screen, and the faces read off the screen follow the clicks. A program
// of the desktop speaking the programs' bus (the stand-in Fenra) sees it come and go.
#include <gtest/gtest.h>

#include "tests/shell/bus_fixture.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::TFace;
using testing_support::TSessionProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

TEST(ProgramSession, StartsOnItsOwnScreenListsItsControlsAndReadsTheirFaces) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  // Fenra, started beside it with the Telmar unit's driver, lists the program.
  bus_testing::PairFenraExterne fenra(session.Chemin(QStringLiteral("run")),
                                      {QStringLiteral("--bibliotheque"), QStringLiteral("TORVATELMAR.DLL")});
  ASSERT_TRUE(fenra.Demarre());
  EXPECT_TRUE(fenra.AttendsLigne(QStringLiteral("liste 0 : Pelmorax / "), kAttenteMs).endsWith(QLatin1Char('|')));
  const testing_support::TInventaire inventaire = session.Inventaire();
  const testing_support::TWidgetProgramme* fenetre = inventaire.Visible(QStringLiteral("FicheOscillo_QL7_001"));
  ASSERT_NE(fenetre, nullptr);
  const testing_support::TWidgetProgramme* bouton = inventaire.Visible(QStringLiteral("SBModePermanent"));
  ASSERT_NE(bouton, nullptr);
  EXPECT_TRUE(fenetre->rect.contains(bouton->rect));
  EXPECT_EQ(bouton->texte, QStringLiteral("Continuous mode"));
  // The control bar, on top, covers nothing of the scope window but the top of its title strip,
  // and leaves the rest of the strip to the right of it.
  const testing_support::TWidgetProgramme* barre = inventaire.Visible(QStringLiteral("Pelmorax"));
  const testing_support::TWidgetProgramme* titre = inventaire.Visible(QStringLiteral("PanelTitreOscilloX"));
  ASSERT_NE(barre, nullptr);
  ASSERT_NE(titre, nullptr);
  const QRect couvert = barre->rect.intersected(fenetre->rect);
  EXPECT_TRUE(couvert.isEmpty() || titre->rect.contains(couvert))
      << "the bar covers the scope window beyond its title strip: " << couvert.y() << " to " << couvert.bottom();
  EXPECT_LT(couvert.height(), titre->rect.height());
  EXPECT_LT(barre->rect.right(), titre->rect.right());
  session.Capture(QStringLiteral("program_session_start.png"));

  // The start-up runs the continuous mode: its button down, the single shot disabled; a click
  // stops it and offers the single shot.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBMonocoup")), TFace::Desactive);
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBMonocoup"), TFace::Haut, kAttenteMs));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
  // The program said goodbye: Fenra's list is empty again. It drives another unit than Fenra's,
  // so Fenra was never asked to release its unit; at the end it is told it may take it back.
  EXPECT_TRUE(bus_testing::AttendsQue([&] { return fenra.Lignes().contains(QStringLiteral("liste ")); }, kAttenteMs));
  const QStringList lignes = fenra.Lignes();
  QStringList listes, donnees;
  for (const QString& l : lignes) {
    if (l.startsWith(QStringLiteral("liste "))) listes << l;
    if (l.startsWith(QStringLiteral("donnees "))) donnees << l.section(QLatin1Char(' '), 0, 2);
  }
  ASSERT_FALSE(listes.isEmpty());
  EXPECT_EQ(listes.last(), QStringLiteral("liste "));
  EXPECT_EQ(donnees, QStringList{"donnees 2 Pelmorax"});
  EXPECT_TRUE(fenra.Termine());
}

}  // namespace
