// The session helper itself, on the real program: it starts on its own X server, the unit is
// chosen at start-up as a user chooses it, the inventory lists the scope window's controls at
// their places on the screen, and the faces read off the screen follow the clicks. A program
// of the desktop speaking the programs' bus (the stand-in Fenra) sees it come and go. Then the
// control bar's tools as a new user tries them: the advice page of a first start, the mosaic on
// and off, the scope hidden and shown again while tiled, full screen in and out, the bar dragged
// by its caption, a hint bubble near the screen's corner, and quitting with "Non" then "Oui".
#include <gtest/gtest.h>

#include <QThread>
#include <cstdlib>

#include "tests/shell/bus_fixture.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::TFace;
using testing_support::TSessionProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

using testing_support::TInventaire;
using testing_support::TWidgetProgramme;

QRect Rect(const TInventaire& i, const char* nom) {
  const TWidgetProgramme* w = i.Visible(QString::fromLatin1(nom));
  return w != nullptr ? w->rect : QRect();
}

// The advice page of a first start, in the middle of the work area; "Fermer" puts it away.
void PageConseils(TSessionProgramme& session) {
  // The advice page of a first start, in the middle of the work area; "Fermer" puts it away.
  const auto conseils = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BFermerConseils")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(conseils.has_value()) << "no advice page at the first start";
  const TWidgetProgramme* texte = conseils->Visible(QStringLiteral("LConseils"));
  ASSERT_NE(texte, nullptr);
  EXPECT_FALSE(texte->texte.isEmpty());
  session.Capture(QStringLiteral("bar_advice.png"));
  const QRect page = Rect(*conseils, "FicheDialoguesX");
  const QSize ecran = testing_support::TOptionsSession().ecran;
  EXPECT_NEAR(page.center().x(), ecran.width() / 2, 20);
  session.Clique(QStringLiteral("BFermerConseils"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheDialoguesX")) == nullptr; }, kAttenteMs));
}

// The bar's tools, on a scope that does not acquire.
void OutilsDeLaBarre(TSessionProgramme& session) {
  const QSize ecran = testing_support::TOptionsSession().ecran;
  // Both generator windows up, then the mosaic: the scope at the left edge, the generators
  // beside it, one at the top and one at the bottom, none overlapping.
  session.Clique(QStringLiteral("SBVoirGBF1"));
  session.Clique(QStringLiteral("SBVoirGBF2"));
  const auto deux = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheGBF_QL7")) != nullptr && i.Visible(QStringLiteral("FicheGBF_QL7_2")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(deux.has_value()) << "the generator windows did not come up";
  const QRect oscilloAvant = Rect(*deux, "FicheOscillo_QL7_001");
  const QRect gbf1Avant = Rect(*deux, "FicheGBF_QL7");
  session.Clique(QStringLiteral("SBTMosaique"));
  const auto tuiles = session.AttendsInventaire(
      [](const TInventaire& i) {
        const QRect o = Rect(i, "FicheOscillo_QL7_001"), g1 = Rect(i, "FicheGBF_QL7"), g2 = Rect(i, "FicheGBF_QL7_2");
        return !o.isEmpty() && !g1.isEmpty() && !g2.isEmpty() && o.left() <= 1 + 10 && g1.left() >= o.right() - 10 &&
               g2.left() == g1.left() && !g1.intersects(g2);
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_mosaic_on.png"));
  ASSERT_TRUE(tuiles.has_value()) << "the windows were not tiled";
  const QRect gbf1Tuile = Rect(*tuiles, "FicheGBF_QL7");
  const QRect gbf2Tuile = Rect(*tuiles, "FicheGBF_QL7_2");

  // The scope hidden: the generators stay where they are; shown again: tiled with them.
  session.Clique(QStringLiteral("SBCacherOscillo"));
  const auto cache = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr; }, kAttenteMs);
  ASSERT_TRUE(cache.has_value()) << "the scope did not hide";
  session.Capture(QStringLiteral("bar_mosaic_scope_hidden.png"));
  EXPECT_EQ(Rect(*cache, "FicheGBF_QL7"), gbf1Tuile);
  EXPECT_EQ(Rect(*cache, "FicheGBF_QL7_2"), gbf2Tuile);
  session.Clique(QStringLiteral("SBVoirOscillo"));
  const auto revu = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(revu.has_value()) << "the scope did not come back";
  session.Capture(QStringLiteral("bar_mosaic_scope_shown.png"));
  EXPECT_LE(Rect(*revu, "FicheOscillo_QL7_001").left(), 11);

  // The mosaic off: each window back where and as large as it was.
  session.Clique(QStringLiteral("SBTMosaique"));
  const auto rendu = session.AttendsInventaire(
      [&](const TInventaire& i) {
        // The same place; the scope's size laid out again from the same option (its title strip's
        // height, which the layout reads, may differ by a pixel).
        const QRect o = Rect(i, "FicheOscillo_QL7_001");
        return o.topLeft() == oscilloAvant.topLeft() && std::abs(o.width() - oscilloAvant.width()) <= 2 &&
               std::abs(o.height() - oscilloAvant.height()) <= 2 && Rect(i, "FicheGBF_QL7") == gbf1Avant;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_mosaic_off.png"));
  if (!rendu.has_value()) {
    const TInventaire i = session.Inventaire();
    const auto texte = [](QRect r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    ADD_FAILURE() << "the windows did not go back: scope " << texte(Rect(i, "FicheOscillo_QL7_001")) << " (was "
                  << texte(oscilloAvant) << "), generator 1 " << texte(Rect(i, "FicheGBF_QL7")) << " (was "
                  << texte(gbf1Avant) << ")";
  }

  // Full screen in and out.
  session.Clique(QStringLiteral("SBpleinEcran"));
  const auto plein = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = i.Visible(QStringLiteral("iEcran"));
        return e != nullptr && e->rect.size() == ecran && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("bar_full_screen.png"));
  EXPECT_TRUE(plein.has_value()) << "the screen did not cover the display";
  // The bar stays above the full screen, its button showing its down face.
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBpleinEcran"), TFace::Bas, kAttenteMs))
      << "shown: " << testing_support::NomFace(session.FaceAffichee(QStringLiteral("SBpleinEcran")));
  session.Clique(QStringLiteral("SBpleinEcran"));
  EXPECT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; }, kAttenteMs))
      << "the scope window did not come back";
  EXPECT_TRUE(session.AttendsFace(QStringLiteral("SBpleinEcran"), TFace::Haut, kAttenteMs))
      << "shown: " << testing_support::NomFace(session.FaceAffichee(QStringLiteral("SBpleinEcran")));

  // The bar dragged by its caption toward the bottom-right corner.
  const TInventaire avantGlisse = session.Inventaire();
  const QRect barre = Rect(avantGlisse, "Pelmorax");
  const QRect legende = Rect(avantGlisse, "PanneauControle1");
  ASSERT_FALSE(legende.isEmpty());
  const QPoint prise = legende.topLeft() + QPoint(20, legende.height() / 2);
  const QPoint but(ecran.width() - barre.width() - 2, ecran.height() - barre.height() - 2);
  session.X().Glisse(prise, prise + (but - barre.topLeft()), 10);
  const auto glissee = session.AttendsInventaire(
      [&](const TInventaire& i) { return Rect(i, "Pelmorax").topLeft() == but; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_dragged.png"));
  ASSERT_TRUE(glissee.has_value()) << "the bar did not follow its caption";

  // A hint over the quit button, near the screen's bottom-right corner: the bubble stays on the
  // screen.
  const QRect quitter = Rect(*glissee, "SBTQuitter");
  ASSERT_FALSE(quitter.isEmpty());
  session.X().Xdotool({QStringLiteral("mousemove"), QString::number(quitter.center().x()),
                       QString::number(quitter.center().y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                       QStringLiteral("mousemove"), QString::number(quitter.center().x() + 1),
                       QString::number(quitter.center().y())});
  const auto bulle = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("InfoBulle")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_hint_bubble.png"));
  ASSERT_TRUE(bulle.has_value()) << "no hint bubble";
  const QRect b = Rect(*bulle, "InfoBulle");
  EXPECT_TRUE(QRect(QPoint(0, 0), ecran).contains(b)) << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
  EXPECT_GE(b.height(), 41);

  // Quit through the bar: "Non" keeps the program, "Oui" ends it cleanly.
  session.Clique(QStringLiteral("SBTQuitter"));
  const auto question = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BNon")) != nullptr; }, kAttenteMs);
  session.Capture(QStringLiteral("bar_quit_question.png"));
  ASSERT_TRUE(question.has_value()) << "no quit question";
  session.Clique(QStringLiteral("BNon"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BNon")) == nullptr; }, kAttenteMs));
  EXPECT_FALSE(session.Fini());
  session.Clique(QStringLiteral("SBTQuitter"));
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs));
  session.Clique(QStringLiteral("BOui"));
  ASSERT_TRUE(session.Processus().waitForFinished(kAttenteMs)) << "the program did not end";
  EXPECT_EQ(session.Processus().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.Processus().exitCode(), 0) << session.Erreurs().toStdString();
}

TEST(ProgramSession, StartsOnItsOwnScreenListsItsControlsAndReadsTheirFaces) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.garderConseils = true;
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  // Fenra, started beside it with the Telmar unit's driver, lists the program.
  bus_testing::PairFenraExterne fenra(session.Chemin(QStringLiteral("run")),
                                      {QStringLiteral("--bibliotheque"), QStringLiteral("TORVATELMAR.DLL")});
  ASSERT_TRUE(fenra.Demarre());
  EXPECT_TRUE(fenra.AttendsLigne(QStringLiteral("liste 0 : Pelmorax / "), kAttenteMs).endsWith(QLatin1Char('|')));
  PageConseils(session);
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
  // The bar's tools; the program ends through the bar's quit.
  OutilsDeLaBarre(session);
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
