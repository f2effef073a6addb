// The measurement window as a new user tries it, on the real program and the simulated QL7: two
// frames memorised, the window opened from the scope, its table and graph on the screen, a
// wheel notch over the graph zooming it, a screenshot of the table and of the measures
// sub-mode chosen on its tool bar, and the window closed back to the scope.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace session_fenetre_mesures {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
const QString kFenetre = QStringLiteral("FicheOscillo_QL7_GestionMesures");

QString TexteWidget(const TInventaire& inventaire, const QString& nom) {
  const TWidgetProgramme* w = inventaire.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

// Colours of a picture, counted once each.
std::set<QRgb> Couleurs(const QImage& image) {
  std::set<QRgb> c;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) c.insert(image.pixel(x, y) & 0xFFFFFF);
  return c;
}

TEST(ProgramMeasurementWindow, TwoFramesMemorisedShownInTheTableAndGraphAndZoomedWithTheWheel) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  // The scope sweeps continuously; she stops it and memorises the frame on the screen (the
  // button is then disabled until a new frame comes), takes a single shot and memorises it too.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  for (int trame = 0; trame < 2; ++trame) {
    if (trame > 0) session.Clique(QStringLiteral("SBMonocoup"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "frame " << trame;
    session.Clique(QStringLiteral("SBMemoriser"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs))
        << "frame " << trame << " was not memorised";
  }
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));

  // The window opens over the scope with the graph and the table.
  session.Clique(QStringLiteral("SBGererMesures"));
  const auto ouverte = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetre) != nullptr && i.Visible(QStringLiteral("iGrapheE")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open";
  const TWidgetProgramme* fenetre = ouverte->Visible(kFenetre);
  const TWidgetProgramme* graphe = ouverte->Visible(QStringLiteral("iGrapheE"));
  const TWidgetProgramme* tableau = ouverte->Visible(QStringLiteral("SGExp"));
  ASSERT_NE(tableau, nullptr);
  EXPECT_TRUE(fenetre->rect.contains(graphe->rect));
  EXPECT_TRUE(fenetre->rect.contains(tableau->rect));
  EXPECT_LT(graphe->rect.right(), tableau->rect.left()) << "the graph is left of the table";
  EXPECT_EQ(ouverte->Visible(QStringLiteral("FicheOscillo_QL7_001")), nullptr) << "the scope window hides meanwhile";
  EXPECT_EQ(TexteWidget(*ouverte, QStringLiteral("LZOOM")), QStringLiteral("100 %"));

  // The graph on the screen: the grid and the memorised curves, in several colours.
  const auto dessine = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(dessine.has_value()) << "the graph image shows no graph";
  graphe = dessine->Visible(QStringLiteral("iGrapheE"));
  const QImage vue = session.Zone(*graphe);
  session.Capture(QStringLiteral("measurement_window_table.png"));

  // One wheel notch over the middle of the curves zooms in by 6 %.
  session.X().Molette(graphe->rect.center(), 1);
  const auto zoome = session.AttendsInventaire(
      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("LZOOM")) == QStringLiteral("106 %"); }, kAttenteMs);
  ASSERT_TRUE(zoome.has_value()) << "the wheel did not zoom; the label reads "
                                 << TexteWidget(session.Inventaire(), QStringLiteral("LZOOM")).toStdString();
  const TWidgetProgramme* barre = zoome->Visible(QStringLiteral("SBHor"));
  ASSERT_NE(barre, nullptr);
  EXPECT_TRUE(barre->actif) << "the horizontal bar scrolls the zoomed graph";
  EXPECT_NE(session.Zone(*zoome->Visible(QStringLiteral("iGrapheE"))), vue) << "the graph was not drawn again";

  // The measures button of the tool bar: the graph is laid out again without the band of the
  // time labels.
  const QImage zoomee = session.Zone(*zoome->Visible(QStringLiteral("iGrapheE")));
  ASSERT_NE(zoome->Visible(QStringLiteral("SBMesuresEcran")), nullptr);
  session.Clique(QStringLiteral("SBMesuresEcran"));
  const auto mesures = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && session.Zone(*g) != zoomee;
      },
      kAttenteMs);
  EXPECT_TRUE(mesures.has_value()) << "the graph did not change for the measures";
  session.Capture(QStringLiteral("measurement_window_measures.png"));

  // Closed, the window gives the screen back to the scope.
  ASSERT_TRUE(session.X().DemandeFermeture(fenetre->rect.center()));
  const auto fermee = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(kFenetre) == nullptr && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
      },
      kAttenteMs);
  EXPECT_TRUE(fermee.has_value()) << "the scope did not come back";
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_fenetre_mesures
