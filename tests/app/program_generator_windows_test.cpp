// The generator windows in the real program, as a new user meets them: the bar's buttons bring
// both windows of the simulated QL7 up beside the scope in their colours, a drag on the title
// moves window 1, and
// the system's close command minimises it (it stays, with its short caption).
#include <gtest/gtest.h>

#include <QThread>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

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

// A point of the title panel away from its text: near its right end.
QPoint SurLeTitre(const TWidgetProgramme& titre) {
  return QPoint(titre.rect.right() - 12, titre.rect.center().y());
}

TEST(ProgramGeneratorWindows, BothWindowsOpenBesideTheScopeAndWindowOneMovesAndMinimises) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteGBFMs);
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

}  // namespace
