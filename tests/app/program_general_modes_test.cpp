// The general modes of the scope as a new user tries them, on the real program and the
// simulated QL7: the five mode buttons clicked in turn, each mode's panel on the screen (a
// screenshot of each), and the trigger level and pretrigger set in the sweep found as they were
// after a visit to the Bode analyser.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteModesMs = 90000;  // the sanitizer build starts slowly on a loaded machine

QString TexteWidget(const TInventaire& inventaire, const QString& nom) {
  const TWidgetProgramme* w = inventaire.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

bool EstVisible(const TInventaire& inventaire, const QString& nom) { return inventaire.Visible(nom) != nullptr; }

TEST(ProgramGeneralModes, ANewUserClicksThroughTheModesAndFindsTheTriggerAsSheLeftIt) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteModesMs);
  // The scope starts sweeping continuously; she stops it to set the trigger at rest.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteModesMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteModesMs);

  // The trigger level one division up, the pretrigger moved by a click on its bar.
  const TInventaire debut = session.Inventaire();
  ASSERT_TRUE(EstVisible(debut, QStringLiteral("bbSeuil10DPlus")));
  const QString niveau0 = TexteWidget(debut, QStringLiteral("EditUSeuilDecl"));
  const QString pretrig0 = TexteWidget(debut, QStringLiteral("EditPreTrig"));
  session.Clique(QStringLiteral("bbSeuil10DPlus"));
  const TWidgetProgramme* barre = debut.Visible(QStringLiteral("TBPretrig"));
  ASSERT_NE(barre, nullptr);
  ASSERT_TRUE(barre->actif);
  const QImage barreAvant = session.Zone(*barre);
  session.X().Clique(QPoint(barre->rect.left() + barre->rect.width() * 9 / 10, barre->rect.center().y()));
  const auto reglage = session.AttendsInventaire(
      [&](const TInventaire& i) {
        return TexteWidget(i, QStringLiteral("EditUSeuilDecl")) != niveau0 &&
               TexteWidget(i, QStringLiteral("EditPreTrig")) != pretrig0;
      },
      kAttenteModesMs);
  if (!reglage.has_value()) {
    const TInventaire maintenant = session.Inventaire();
    FAIL() << "the level went from " << niveau0.toStdString() << " to "
           << TexteWidget(maintenant, QStringLiteral("EditUSeuilDecl")).toStdString() << ", the pretrigger from "
           << pretrig0.toStdString() << " to " << TexteWidget(maintenant, QStringLiteral("EditPreTrig")).toStdString();
  }
  const QString niveau = TexteWidget(*reglage, QStringLiteral("EditUSeuilDecl"));
  const QString pretrig = TexteWidget(*reglage, QStringLiteral("EditPreTrig"));
  const TWidgetProgramme* barreReglee = reglage->Visible(QStringLiteral("TBPretrig"));
  ASSERT_NE(barreReglee, nullptr);
  const QImage imageBarre = session.Zone(*barreReglee);
  ASSERT_NE(imageBarre, barreAvant) << "the pretrigger bar did not move";

  // Each mode: its button down on the screen, its own panel shown.
  struct Mode {
    const char* bouton;
    const char* panneau;
    const char* capture;
  };
  const Mode modes[] = {{"SBXY", "PanelTemps_", "general_modes_xy.png"},
                        {"SBSpectre", "PanelSpectre_", "general_modes_spectrum.png"},
                        {"SBBode", "PanelBode", "general_modes_bode.png"},
                        {"SBZ", "PanelZ", "general_modes_impedance.png"},
                        {"SBBalayage", "PanelTemps_", "general_modes_sweep.png"}};
  const QStringList panneaux{QStringLiteral("PanelSpectre_"), QStringLiteral("PanelBode"), QStringLiteral("PanelZ")};
  for (const Mode& m : modes) {
    const QString bouton = QString::fromUtf8(m.bouton), panneau = QString::fromUtf8(m.panneau);
    session.CliqueEtAttendsFace(bouton, TFace::Bas, kAttenteModesMs);
    const auto montre = session.AttendsInventaire([&](const TInventaire& i) { return EstVisible(i, panneau); }, kAttenteModesMs);
    ASSERT_TRUE(montre.has_value()) << m.bouton << ": " << m.panneau << " is not shown";
    for (const QString& autre : panneaux) {
      if (autre != panneau) {
        EXPECT_FALSE(EstVisible(*montre, autre)) << m.bouton << ": " << autre.toStdString();
      }
    }
    // Every control of the mode's panel is whole on the screen, none cut by the panel's edge.
    const TWidgetProgramme* cadre = montre->Visible(panneau);
    for (const TWidgetProgramme& w : montre->Widgets()) {
      if (w.visible && w.parent == panneau) {
        EXPECT_TRUE(cadre->rect.contains(w.rect)) << m.bouton << ": " << w.nom.toStdString() << " '"
                                                  << w.texte.toStdString() << "' outside its panel";
      }
    }
    // The trigger panel belongs to the sweep, XY and spectrum.
    const bool analyseur = panneau == QStringLiteral("PanelBode") || panneau == QStringLiteral("PanelZ");
    EXPECT_EQ(EstVisible(*montre, QStringLiteral("PanelDeclenchement")), !analyseur) << m.bouton;
    session.Capture(QString::fromUtf8(m.capture));
  }

  // Back in the sweep after Bode and impedance: the level and the pretrigger as she set them,
  // on the screen's edits and on the pretrigger bar.
  const TInventaire fin = session.Inventaire();
  EXPECT_EQ(TexteWidget(fin, QStringLiteral("EditUSeuilDecl")), niveau);
  EXPECT_EQ(TexteWidget(fin, QStringLiteral("EditPreTrig")), pretrig);
  EXPECT_TRUE(EstVisible(fin, QStringLiteral("EditUSeuilDecl")));
  const TWidgetProgramme* barreFin = fin.Visible(QStringLiteral("TBPretrig"));
  ASSERT_NE(barreFin, nullptr);
  EXPECT_EQ(barreFin->rect, barreReglee->rect);
  EXPECT_EQ(session.Zone(*barreFin), imageBarre) << "the pretrigger bar is not drawn where she left it";
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBSynchroSeuil")), TFace::Bas);
  EXPECT_EQ(session.Termine(kAttenteModesMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
