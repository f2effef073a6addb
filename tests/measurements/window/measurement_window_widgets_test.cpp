// The measurement window's controls on a real window: their tree and sizes after the deferred
// layout, the zoom strip and the wheel driving the graph area, the drawing hook, the Bode and
// impedance base of the graph, closing, texts and the programs found for the transfers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "measurements/graph/graph_drawing.h"
#include "measurements/render/legend_placement.h"
#include "measurements/render/page_previews.h"
#include "measurements/render/preview_flags.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/window/installed_programs.h"
#include "platform/canvas/canvas.h"
#include "shell/dialogs_window.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/scope_link.h"
#include "measurements/window/series_table_widget.h"
#include "measurements/window/window_texts.h"
#include "tests/measurements/window/stored_series_records.h"
#include "tests/support/fake_time.h"
#include "tests/support/graph_area_base.h"
#include "tests/support/qt_test_app.h"

namespace {

// A shown window of 1100 x 800 over a two-channel sweep record, laid out by its deferred resize.
class FenetreMesuresTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    if (TextesUI[447].isEmpty()) InitialiseTextesUI();
    reglages = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("reglages.ini")));
    fenetre = std::make_unique<TFicheOscillo_QL7_GestionMesures>(*reglages, dossier.path(), QStringLiteral("/opt/p/p"));
    TDonnees& dm = fenetre->DM2;
    dm.modeGeneral = mgBalayage;
    dm.BalXYDispoDo = true;
    dm.nbVM = dm.nbVD = 2;
    dm.VM.resize(2);
    dm.VD = {0, 1};
    constexpr int kPoints = 200;
    dm.nbPtsDo[0] = kPoints;
    dm.nbPtsTrame1[0] = kPoints;
    dm.trameADess = 0;
    dm.dtDo = 5e-5;
    dm.balayageDo = 1e-3;
    dm.dureeTotaleDo = dm.dtDo * (kPoints - 1);
    const platform::TColor couleurs[2] = {platform::clRed, platform::clBlue};
    for (int k = 0; k < 2; ++k) {
      TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
      v.sensVM = 1;
      v.decalVM = 1;
      v.dessinee = true;
      v.posVD = k;
      v.clVMO = couleurs[k];
      v.tvA[0].resize(kPoints);
      for (std::size_t i = 0; i < v.tvA[0].size(); ++i)
        v.tvA[0][i] = static_cast<float>((k + 1) * std::sin(2 * M_PI * static_cast<double>(i) / 100.0));
    }
    dm.voieQuadrilleeBal = 0;
    fenetre->ecranOExp.setModeGeneralE(mgBalayage);
    fenetre->show();
    Redimensionne(QSize(1100, 800));
  }

  // A resize, then the deferred layout once the user stopped.
  void Redimensionne(QSize taille) {
    fenetre->resize(taille);
    temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
    fenetre->redim.minuterie().Verifie();
  }

  // A wheel notch sent where the pointer is over `cible`, at its point `p`.
  void Molette(QWidget* cible, QPoint p, int delta) {
    QWheelEvent e(QPointF(p), QPointF(cible->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &e);
  }

  testing_support::FakeTimeGuard temps;
  // The window's preview flags belong to the program: each test leaves them as it found them.
  void TearDown() override {
    fenetre.reset();
    DrapeauxApercu() = drapeauxAvant_;
  }

  TDrapeauxApercu drapeauxAvant_ = DrapeauxApercu();
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> reglages;
  std::unique_ptr<TFicheOscillo_QL7_GestionMesures> fenetre;
};

TEST_F(FenetreMesuresTest, ControlsNamedInTheirPanelsAndSizedByTheDeferredLayout) {
  const TControlesFenetreMesures& c = fenetre->c;
  struct Cas {
    const char* nom;
    const char* panneau;
  };
  const Cas cas[] = {{"PBXY", "PBoutons"},          {"CBVoieAbscisse", "PBXY"},   {"CBCourbeX", "PBSpectre"},
                     {"PBBode", "PBoutons"},        {"PBZ", "PBoutons"},          {"EditMessageA", "PBInfo"},
                     {"GTransfertA", "PBInfo"},     {"Splitter1X", "PanelEcranTab"}, {"PEcran", "Splitter1X"},
                     {"iGrapheE", "PEcran"},        {"SBVert", "PanelSBV"},       {"SBHor", "PanelSBH"},
                     {"TBZoomExp", "PanelSBH"},     {"LZOOM", "PanelSBH"},        {"BitBtnZoomHplus", "PanelSBH"},
                     {"BitBtnZoomHMoins", "PanelSBH"}, {"PTableau", "Splitter1X"}, {"SGExp", "PTableau"}};
  for (const Cas& k : cas) {
    const QWidget* w = fenetre->findChild<QWidget*>(QString::fromLatin1(k.nom));
    ASSERT_NE(w, nullptr) << k.nom;
    EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(k.panneau)) << k.nom;
  }
  // Button size and strip height from the width over the base layout's 1020 pixels.
  const int larBtn = static_cast<int>(1100 * 26 / 1020), espaBtn = static_cast<int>(1100 * 3 / 1020);
  EXPECT_EQ(fenetre->larBtn, larBtn);
  EXPECT_EQ(fenetre->espaBtn, espaBtn);
  EXPECT_EQ(c.PBoutons->geometry(), QRect(0, 0, 1100, larBtn + 4 * espaBtn));
  EXPECT_EQ(c.PanelEcranTab->geometry(), QRect(0, larBtn + 4 * espaBtn, 1100, 800 - larBtn - 4 * espaBtn));
  // The graph image leaves the bars their strips; its bitmap and the screen have its size.
  const QSize p = c.PEcran->size();
  EXPECT_EQ(c.PEcran->height(), c.PanelEcranTab->height());
  EXPECT_EQ(c.iGrapheE->geometry(), QRect(0, 0, p.width() - 22, p.height() - 18));
  EXPECT_EQ(c.iGrapheE->Bitmap().size(), c.iGrapheE->size());
  EXPECT_EQ(fenetre->ecranOExp.larTO, c.iGrapheE->width());
  EXPECT_EQ(c.SBVert->geometry(), QRect(4, 4, 22 - 8, p.height() - 4 - 18));
  EXPECT_EQ(c.BitBtnZoomHplus->geometry().right() + 1, c.PanelSBH->width());
  EXPECT_EQ(c.SBHor->geometry().left(), 3);
  EXPECT_EQ(c.SBHor->geometry().right() + 1 + 6 - 3, c.LZOOM->geometry().left());
  EXPECT_EQ(c.SGExp->geometry(), c.PTableau->rect()) << "the grid fills the table panel";
  EXPECT_LE(c.LZOOM->fontMetrics().horizontalAdvance(QStringLiteral("500 %")), c.LZOOM->width());
  for (QWidget* w : {c.PBoutons, c.PBInfo, c.PanelEcranTab, static_cast<QWidget*>(c.iGrapheE)})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

  // While the user resizes, the panels are hidden and the graph keeps its old layout.
  fenetre->resize(1000, 760);
  EXPECT_FALSE(c.PanelEcranTab->isVisible());
  EXPECT_EQ(fenetre->ecranOExp.larTO, p.width() - 22);
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  fenetre->redim.minuterie().Verifie();
  EXPECT_TRUE(c.PanelEcranTab->isVisible());
  EXPECT_EQ(c.iGrapheE->size(), c.PEcran->size() - QSize(22, 18));
  EXPECT_EQ(fenetre->ecranOExp.larTO, c.iGrapheE->width());
  EXPECT_FALSE(fenetre->redim.bloqueRedimPEcran);
}

TEST_F(FenetreMesuresTest, TheSpreadsheetButtonsHandTheFilesToTheDesktopAndSayWhenDone) {
  // Without a suite found the sheet button stays in its place, enabled (its file is always
  // written), its hint naming either suite.
  auto* calc = fenetre->findChild<QWidget*>(QStringLiteral("SBTransfertOOLOCalc"));
  ASSERT_NE(calc, nullptr);
  ASSERT_EQ(fenetre->logiciels.officeLibreUtilise, -1);
  EXPECT_TRUE(calc->isVisible());
  EXPECT_TRUE(calc->isEnabled());
  EXPECT_EQ(calc->toolTip(), TexteAnnexe(TAnnexe::TransfertCalc));

  QStringList ouverts;
  fenetre->hoteTableur.ouvreur = [&](const QString& chemin) {
    ouverts << chemin;
    return true;
  };
  fenetre->logiciels.officeLibreUtilise = 1;
  fenetre->zone.t0 = 0;
  fenetre->zone.tFin = fenetre->DM2.dureeTotaleDo;
  struct TCas {
    void (THotesOutilsFenetre::*transfert)();
    const char* extension;
    QString fin;
  };
  const TCas cas[] = {{&THotesOutilsFenetre::TransfertExcelPP, ".xlsx", FormateTexte(TextesUI[517], {QStringLiteral("Excel")})},
                      {&THotesOutilsFenetre::TransfertOOLOCalcPP, ".ods", FormateTexte(TextesUI[517], {QStringLiteral("Libre Office Calc")})}};
  for (const TCas& c : cas) {
    (fenetre->hotesOutils.*c.transfert)();
    ASSERT_FALSE(ouverts.isEmpty());
    EXPECT_TRUE(ouverts.last().endsWith(QLatin1String(c.extension))) << ouverts.last().toStdString();
    EXPECT_TRUE(QFileInfo(ouverts.last()).isFile());
    EXPECT_EQ(QFileInfo(ouverts.last()).absolutePath(), QFileInfo(dossier.path()).absoluteFilePath());
    EXPECT_EQ(fenetre->c.EditMessageA->text(), c.fin);
    EXPECT_FALSE(fenetre->c.GTransfertA->isVisible());
    EXPECT_EQ(fenetre->c.EditMessageA->width(), fenetre->c.PBInfo->width() - 2 * fenetre->espaBtn);
  }
  EXPECT_EQ(ouverts.size(), 2);
}

// No spreadsheet suite found: the sheet button still writes the sheet, for either suite, hands
// it to the desktop, and its messages name both suites.
TEST_F(FenetreMesuresTest, WithoutASuiteFoundTheSheetIsStillWrittenForEitherSuite) {
  ASSERT_EQ(fenetre->logiciels.officeLibreUtilise, -1);
  QStringList ouverts;
  fenetre->hoteTableur.ouvreur = [&](const QString& chemin) {
    ouverts << chemin;
    return true;
  };
  fenetre->zone.t0 = 0;
  fenetre->zone.tFin = fenetre->DM2.dureeTotaleDo;
  fenetre->hotesOutils.TransfertOOLOCalcPP();
  ASSERT_EQ(ouverts.size(), 1);
  EXPECT_TRUE(ouverts.front().endsWith(QLatin1String(".ods"))) << ouverts.front().toStdString();
  EXPECT_TRUE(QFileInfo(ouverts.front()).isFile());
  EXPECT_TRUE(fenetre->c.EditMessageA->text().contains(QStringLiteral("OpenOffice Calc ou Libre Office Calc")))
      << fenetre->c.EditMessageA->text().toStdString();
}

TEST_F(FenetreMesuresTest, GraphPanelResizedByTheWindowStartsNoSecondLayout) {
  // The window's own resize sizes the graph panel with its handler blocked: one timer, mode 1.
  fenetre->resize(1050, 780);
  EXPECT_TRUE(fenetre->redim.bloqueRedimPEcran);
  EXPECT_EQ(fenetre->redim.ModeRedimGM, 1);
  // The splitter moved by the user: the graph panel's handler runs, mode 2.
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  fenetre->redim.minuterie().Verifie();
  fenetre->c.Splitter1X->setSizes({600, 440});
  emit fenetre->c.Splitter1X->splitterMoved(600, 1);
  EXPECT_EQ(fenetre->redim.ModeRedimGM, 2);
  EXPECT_TRUE(fenetre->redim.minuterie().Actif());
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  fenetre->redim.minuterie().Verifie();
  EXPECT_EQ(fenetre->c.iGrapheE->width(), fenetre->c.PEcran->width() - 22);
  EXPECT_EQ(fenetre->ecranOExp.larTO, fenetre->c.iGrapheE->width());
}

TEST_F(FenetreMesuresTest, ZoomButtonsStepTheTrackBarAndTheLabel) {
  TControlesFenetreMesures& c = fenetre->c;
  EXPECT_FALSE(c.SBHor->isEnabled());
  EXPECT_FALSE(c.BitBtnZoomHMoins->isEnabled());
  c.BitBtnZoomHplus->click();
  EXPECT_EQ(c.TBZoomExp->value(), 120);
  EXPECT_EQ(fenetre->ecranOExp.ZoomIndexO, 120);
  EXPECT_EQ(c.LZOOM->text(), QStringLiteral("120 %"));
  EXPECT_TRUE(c.SBHor->isEnabled());
  EXPECT_TRUE(c.BitBtnZoomHMoins->isEnabled());
  for (int i = 0; i < 25; ++i) c.BitBtnZoomHplus->click();
  EXPECT_EQ(c.TBZoomExp->value(), 500);
  EXPECT_EQ(c.LZOOM->text(), QStringLiteral("500 %"));
  EXPECT_FALSE(c.BitBtnZoomHplus->isEnabled());
  EXPECT_EQ(c.SBHor->pageStep(), fenetre->zone.SBHor.LargeChange);
  // The horizontal bar moved by the user scrolls the graph.
  const int avant = fenetre->ecranOExp.xOriO;
  c.SBHor->setValue(1000);
  EXPECT_EQ(fenetre->zone.SBHor.Position, 1000);
  EXPECT_LT(fenetre->ecranOExp.xOriO, avant);
  // The track bar moved by the user zooms back.
  c.TBZoomExp->setValue(100);
  EXPECT_EQ(fenetre->ecranOExp.ZoomIndexO, 100);
  EXPECT_FALSE(c.SBHor->isEnabled());
  EXPECT_EQ(c.LZOOM->text(), QStringLiteral("100 %"));
}

TEST_F(FenetreMesuresTest, WheelZoomsOverTheGraphOnlyAndScrollsNoBar) {
  TControlesFenetreMesures& c = fenetre->c;
  const TEcranOscillo& e = fenetre->ecranOExp;
  const QPoint centre(e.mGauO + e.larGO / 2, e.posYO + e.mSupO + e.hauGO / 2);
  Molette(c.iGrapheE, centre, 120);
  EXPECT_EQ(c.TBZoomExp->value(), 106);
  EXPECT_EQ(e.ZoomIndexO, 106);
  EXPECT_EQ(c.LZOOM->text(), QStringLiteral("106 %"));
  // Over a bar or the track bar, the wheel neither zooms nor moves the control.
  const int sbVert = c.SBVert->value();
  Molette(c.SBVert, QPoint(5, 20), 120);
  Molette(c.TBZoomExp, QPoint(20, 5), -120);
  EXPECT_EQ(c.SBVert->value(), sbVert);
  EXPECT_EQ(c.TBZoomExp->value(), 106);
  EXPECT_EQ(e.ZoomIndexO, 106);
  Molette(c.iGrapheE, centre, -120);
  EXPECT_EQ(e.ZoomIndexO, 100);
}

TEST_F(FenetreMesuresTest, ToolBarInTheStripSwitchesTheGraphsSubModeAndCloses) {
  TControlesFenetreMesures& c = fenetre->c;
  ASSERT_NE(fenetre->outils, nullptr);
  QWidget* barre = fenetre->outils->barre;
  EXPECT_EQ(barre->parentWidget(), c.PBoutons);
  EXPECT_LE(barre->height(), c.PBoutons->height());
  EXPECT_GT(c.PBInfo->geometry().left(), barre->geometry().right());
  EXPECT_EQ(c.PBInfo->geometry().right() + fenetre->espaBtn + 1, c.PBoutons->width());
  // The measures button: the graph shows the measurement cursors, no time cursors.
  auto* mesures = barre->findChild<QAbstractButton*>(QStringLiteral("SBMesuresEcran"));
  ASSERT_NE(mesures, nullptr);
  mesures->click();
  EXPECT_EQ(fenetre->zone.modeExpGeneral, meMesures);
  EXPECT_EQ(fenetre->redim.modeExpGeneral, meMesures);
  EXPECT_EQ(fenetre->ecranOExp.posYO, 0) << "no band for the time labels";
  // The close button closes the window with its result.
  auto* fermer = barre->findChild<QAbstractButton*>(QStringLiteral("SBFermerGestion"));
  ASSERT_NE(fermer, nullptr);
  fermer->click();
  EXPECT_FALSE(fenetre->isVisible());
  EXPECT_EQ(fenetre->ModalResult, 1);
}

// In the Bode and impedance modes the panel of the views follows the tool bar; the message box
// keeps room for its longest messages (a reduced preview, a count of series) at the window's
// size and at the design size.
TEST_F(FenetreMesuresTest, TheMessageBoxBesideTheBodeAndImpedanceViewsHoldsItsMessages) {
  TControlesFenetreMesures& c = fenetre->c;
  const QString messages[] = {MessageApercuEnr(2.5f, 400, 1000), FormateTexte(TextesUI[141], {12})};
  for (const QSize taille : {QSize(1100, 800), QSize(1020, 750), QSize(1280, 960)}) {
    Redimensionne(taille);
    for (const int mode : {mgBode, mgZ}) {
      SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height() << ", mode " << mode);
      fenetre->DM2.modeGeneral = mode;
      fenetre->placePanneauInfo();
      QWidget* vues = mode == mgBode ? c.PBBode : c.PBZ;
      ASSERT_TRUE(vues->isVisibleTo(fenetre.get()));
      EXPECT_GT(c.PBInfo->geometry().left(), vues->geometry().right());
      EXPECT_EQ(c.PBInfo->geometry().right() + fenetre->espaBtn + 1, c.PBoutons->width());
      // Every button of the views lies inside their panel.
      for (const QAbstractButton* b : vues->findChildren<QAbstractButton*>())
        EXPECT_TRUE(vues->rect().contains(b->geometry())) << b->objectName().toStdString();
      const QFontMetrics fm(c.EditMessageA->font());
      for (const QString& m : messages)
        EXPECT_GE(c.EditMessageA->width(), fm.horizontalAdvance(m) + 8) << m.toStdString();
    }
  }
}

TEST_F(FenetreMesuresTest, ButtonsZoomAboutTheCentreAfterAWheelTurnElsewhere) {
  // In the measures sub-mode the buttons keep the time at the centre of the graph.
  fenetre->outils->sousModes.setModeExp(meMesures);
  ASSERT_EQ(fenetre->zone.modeExpGeneral, meMesures);
  const TEcranOscillo& e = fenetre->ecranOExp;
  const TDonnees& dm = fenetre->DM2;
  Molette(fenetre->c.iGrapheE, QPoint(e.mGauO + e.larGO / 5, e.posYO + e.mSupO + e.hauGO / 3), 120);
  ASSERT_EQ(e.ZoomIndexO, 106);
  const int xc = e.mGauO + e.larGO / 2;
  const float tc = trOsc(static_cast<float>(xc), e, dm);
  fenetre->c.BitBtnZoomHplus->click();
  ASSERT_EQ(e.ZoomIndexO, 126);
  EXPECT_LE(std::abs(xeOsc(tc, e, dm) - xc), 1);
}

TEST_F(FenetreMesuresTest, AResizeInTheMeasuresSubModeReadsTheCursorsAgainOnTheNewGraph) {
  fenetre->outils->modesGeneraux.setModeGeneral(mgBalayage, 0);
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  fenetre->redim.minuterie().Verifie();
  auto* mesures = fenetre->outils->barre->findChild<QAbstractButton*>(QStringLiteral("SBMesuresEcran"));
  ASSERT_NE(mesures, nullptr);
  mesures->click();
  ASSERT_EQ(fenetre->zone.modeExpGeneral, meMesures);
  const TEcranOscillo& e = fenetre->ecranOExp;
  const TDessinGraphe& d = fenetre->dessin;
  const TLecturesCurseurs& l = fenetre->curseurs.l;
  ASSERT_EQ(d.yCurVbasExp, e.mSupO + e.hauGO);
  const int hauteurAvant = e.hauGO;
  Redimensionne(QSize(1000, 680));
  ASSERT_LT(e.hauGO, hauteurAvant);
  // The vertical cursors end at the bottom of the lower graph, the horizontal ones at its width.
  EXPECT_EQ(d.yCurVbasExp, e.mSupO + e.hauGO);
  EXPECT_EQ(d.xCurHDroExp, e.mGauO + e.larGO - 1);
  // Each cursor reads the time and the voltage at its new pixel, with the new pixel's
  // uncertainty in its text.
  for (const auto& [x, t] : {std::pair{fenetre->zone.xCurVMinExp, l.t0Exp}, {fenetre->zone.xCurVMaxExp, l.tFinExp}})
    EXPECT_NEAR(static_cast<double>(t), trOsc(x, e, fenetre->DM2), 1e-9);
  const TVoieMesuree& v = fenetre->DM2.VM[0];
  EXPECT_NEAR(static_cast<double>(l.UMaxYExp), U1rOsc(fenetre->zone.yCurHMaxExp, v, e), 1e-6);
  const TLecturesCurseurs avant = l;
  fenetre->curseurs.MAJCurseursExp(2);
  EXPECT_EQ(l.st0Exp, avant.st0Exp);
  EXPECT_EQ(l.sUMaxYExp, avant.sUMaxYExp);
}

TEST_F(FenetreMesuresTest, DrawingHookPaintsTheRecordIntoTheGraphImage) {
  const QImage& bitmap = fenetre->c.iGrapheE->Bitmap();
  ASSERT_EQ(bitmap.size(), fenetre->c.iGrapheE->size());
  // Both channels' curves are drawn in their own colours, inside the plotting area.
  const TEcranOscillo& e = fenetre->ecranOExp;
  const QRect zoneGraphe(e.posXO + e.mGauO, e.posYO + e.mSupO, e.larGO + 1, e.hauGO + 1);
  int rouges = 0, bleus = 0, dehors = 0;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const QRgb p = bitmap.pixel(x, y) & 0xFFFFFF;
      const bool rouge = p == 0xFF0000, bleu = p == 0x0000FF;
      rouges += rouge;
      bleus += bleu;
      if ((rouge || bleu) && !zoneGraphe.contains(x, y)) ++dehors;
    }
  EXPECT_GT(rouges, 100);
  EXPECT_GT(bleus, 100);
  EXPECT_EQ(dehors, 0);
  // The copy without cursors covers the graph with its label band; the time cursors, drawn over
  // it, are the only difference.
  ASSERT_EQ(fenetre->dessin.bmEX.size(), QSize(e.larTO, e.posYO + e.hauTO));
  EXPECT_EQ(e.posYO, 40);
  int differents = 0;
  for (int y = 0; y < fenetre->dessin.bmEX.height(); ++y)
    for (int x = 0; x < fenetre->dessin.bmEX.width(); ++x)
      if (bitmap.pixel(x, y) != fenetre->dessin.bmEX.pixel(x, y)) {
        ++differents;
        const bool curseur = std::abs(x - fenetre->zone.xeCurT0) <= 4 || std::abs(x - fenetre->zone.xeCurTFin) <= 4 ||
                             y < e.posYO + e.mSupO;
        ASSERT_TRUE(curseur) << x << "," << y;
      }
  EXPECT_GT(differents, 0);
}

TEST_F(FenetreMesuresTest, ClosingGivesTheResultAndMarksTheSeriesListed) {
  struct Cas {
    int nbVM, nbVMS, nbBode, nbZ, resultat;
  };
  for (const Cas& k : {Cas{2, 0, 0, 0, 1}, Cas{0, 0, 1, 0, 1}, Cas{0, 0, 0, 0, 20}, Cas{0, 1, 0, 0, 1}}) {
    TDonnees& dm = fenetre->DM2;
    dm.nbVM = dm.nbVD = k.nbVM;
    dm.nbVMS = k.nbVMS;
    dm.nbCourbesBode = k.nbBode;
    dm.nbCourbesZ = k.nbZ;
    fenetre->show();
    EXPECT_TRUE(fenetre->close());
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->ModalResult, k.resultat);
    EXPECT_EQ(dm.dernVMMAJ, k.nbVM - 1);
    EXPECT_EQ(dm.dernVDMAJ, k.nbVM - 1);
  }
}

TEST_F(FenetreMesuresTest, DeletingTheLastSweepSeriesClearsTheUnitsRecordedPoints) {
  ASSERT_NE(fenetre->series, nullptr);
  int effacements = 0;
  fenetre->hotesOutils.effaceNbPointsUnite = [&] { ++effacements; };
  fenetre->series->actions.Supprime(1);
  EXPECT_EQ(effacements, 0) << "a series is left";
  EXPECT_TRUE(fenetre->DM2.BalXYDispoDo);
  fenetre->series->actions.Supprime(0);
  EXPECT_EQ(effacements, 1);
  EXPECT_FALSE(fenetre->DM2.BalXYDispoDo);
}

// Thirty series make the table wider than its panel: scrolled to its right end, the table still
// shows its first column (the units and sample numbers) where it was, and a click there reaches it.
TEST_F(FenetreMesuresTest, TheFirstColumnOfTheSeriesTableStaysOnAHorizontalScroll) {
  ASSERT_NE(fenetre->series, nullptr);
  TDonnees& dm = fenetre->DM2;
  constexpr int kSeries = 30;
  dm.nbVM = dm.nbVD = kSeries;
  dm.VM.resize(kSeries);
  dm.VD.clear();
  for (int k = 0; k < kSeries; ++k) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
    if (k > 0) v = dm.VM[0];
    v.sEnteteVMX = v.sEnteteBase = QStringLiteral("U%1").arg(k);
    v.posVD = k;
    dm.VD.push_back(k);
  }
  fenetre->series->tableau.MAJTableauFaite = false;
  fenetre->series->MAJTableau(true);
  QApplication::processEvents();
  QTableView* grille = fenetre->c.SGExp;
  QScrollBar* barre = grille->horizontalScrollBar();
  ASSERT_GT(barre->maximum(), grille->columnWidth(0)) << "the table is wider than its panel";
  const QRect vue = grille->viewport()->geometry();
  const int largeur0 = grille->columnWidth(0);
  auto bande = [&](const QImage& image, int x0, int x1) { return image.copy(x0, vue.top(), x1 - x0, vue.height()); };
  const QImage avant = grille->grab().toImage();
  barre->setValue(barre->maximum());
  QApplication::processEvents();
  const QImage apres = grille->grab().toImage();
  EXPECT_NE(bande(avant, vue.left() + largeur0, vue.right()), bande(apres, vue.left() + largeur0, vue.right()))
      << "the series columns moved";
  EXPECT_EQ(bande(avant, vue.left(), vue.left() + largeur0), bande(apres, vue.left(), vue.left() + largeur0))
      << "the first column did not";
  // The first column of a value row and of the header rows is where it is drawn.
  for (int ligne : {1, 5}) {
    const QRect r = fenetre->series->RectangleCellule(0, ligne);
    EXPECT_EQ(r.left(), 0) << ligne;
    QWidget* dessous = grille->childAt(vue.topLeft() + r.center());
    ASSERT_NE(dessous, nullptr) << ligne;
    auto* vueDessous = qobject_cast<QTableView*>(dessous->parentWidget());
    ASSERT_NE(vueDessous, nullptr) << ligne;
    EXPECT_EQ(vueDessous->indexAt(dessous->mapFrom(grille, vue.topLeft() + r.center())).column(), 0) << ligne;
  }
}

// A series name as long as a user gives it ("Filtre inversé") shows whole in the table's header
// row in every layout, whether the record came with it or the user renamed the series in the
// header dialog opened from its name: the name's cell holds its ink as wide as the name, clear of
// the cell's right edge, for each of two series.
TEST_F(FenetreMesuresTest, ALongSeriesNameShowsWholeInTheTableHeaderOfEachMode) {
  ASSERT_NE(fenetre->series, nullptr);
  // The program's dialogs window, which holds the header dialog.
  FicheDialoguesX() = new TFicheDialoguesX({});
  const std::unique_ptr<TFicheDialoguesX> dialogues(FicheDialoguesX());
  struct Oubli {
    ~Oubli() { FicheDialoguesX() = nullptr; }
  } oubli;
  const QString noms[2] = {QStringLiteral("Filtre inversé"), QStringLiteral("Entrée du filtre")};
  struct Cas {
    const char* mode;
    TDonnees dm;
    int colonnes[2];  // the column of each series' name, in the header row 0
  };
  std::vector<Cas> cas;
  cas.push_back({"sweep", series_test::Balayage(2, 50, 0.01), {2, 3}});
  cas.push_back({"spectrum, one series", series_test::Spectre(2, 16, 10.0), {2, -1}});
  cas.push_back({"spectrum, all series", series_test::Spectre(2, 16, 10.0, 0, 1), {3, 6}});
  cas.push_back({"Bode", series_test::Bode({20, 20}), {1, 4}});
  cas.push_back({"impedance", series_test::ImpedancesDeCondensateurs(2), {1, 4}});
  // The name's width in the header font, as the table measures it.
  QImage feuille(1, 1, QImage::Format_RGB32);
  platform::TCanvas mesure(&feuille);
  mesure.Font.Name = QStringLiteral("ms serif");
  mesure.Font.Height = -12;
  mesure.Font.Style.Bold = true;
  QTableView* grille = fenetre->c.SGExp;
  const auto nomsEntiers = [&](const Cas& c, const char* comment) {
    Redimensionne(QSize(1100, 800));
    QApplication::processEvents();
    const QImage image = grille->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origine = grille->viewport()->geometry().topLeft();
    for (int k = 0; k < 2; ++k) {
      if (c.colonnes[k] < 0) continue;
      const QRect r = fenetre->series->RectangleCellule(c.colonnes[k], 0).translated(origine);
      ASSERT_TRUE(image.rect().contains(r)) << c.mode << " " << k;
      int gauche = -1, droite = -1;
      for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
          const QRgb p = image.pixel(x, y);
          if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) {
            if (gauche < 0) gauche = x;
            droite = x;
            break;
          }
        }
      const int largeur = mesure.TextWidth(noms[k]);
      EXPECT_GE(droite - gauche + 1, largeur - 3) << c.mode << ", " << comment << ": \"" << noms[k].toStdString()
                                                  << "\" drawn " << droite - gauche + 1 << " px wide of " << largeur
                                                  << " in a cell of " << r.width();
      EXPECT_LT(droite, r.right() - 1) << c.mode << ", " << comment << ": the name runs to the cell's edge";
    }
  };
  for (Cas& c : cas) {
    const int mode = c.dm.modeGeneral;
    // Named when stored.
    TDonnees nommes = c.dm;
    for (int k = 0; k < 2; ++k) {
      const QString nom = QStringLiteral("EM//") + noms[k];
      const auto i = static_cast<std::size_t>(k);
      switch (mode) {
        case mgBalayage: nommes.VM[i].sEnteteVMX = nommes.VM[i].sEnteteBase = nom; break;
        case mgSpectre: nommes.VMS[i].sEnteteVMS = nommes.VMS[i].sEnteteBase = nom; break;
        case mgBode: nommes.CMB[i].sEnteteCMB = nommes.CMB[i].sEnteteBase = nom; break;
        default: nommes.CMZ[i].sEnteteCMZ = nommes.CMZ[i].sEnteteBase = nom; break;
      }
    }
    for (const bool renommes : {false, true}) {
      fenetre->DM2 = renommes ? c.dm : nommes;
      fenetre->ecranOExp.setModeGeneralE(mode);
      fenetre->outils->modesGeneraux.setModeGeneral(mode, 0);
      Redimensionne(QSize(1100, 800));
      if (renommes)
        for (int k = 0; k < 2; ++k) {
          if (c.colonnes[k] < 0) continue;
          // The release on the name, the dialog answered with the new name.
          QTimer::singleShot(0, [nom = noms[k]] {
            QWidget* dialogue = QApplication::activeModalWidget();
            if (dialogue == nullptr) return;
            dialogue->findChild<QLineEdit*>(QStringLiteral("EditNE"))->setText(nom);
            dialogue->findChild<QPushButton*>(QStringLiteral("BAppliquerEntete"))->click();
          });
          const QRect r = fenetre->series->RectangleCellule(c.colonnes[k], 0);
          fenetre->series->actions.SGExpMouseUp(false, c.colonnes[k], 0, r, r.topLeft() + QPoint(4, r.height() / 2),
                                                meTableau, fenetre->series->Largeurs());
        }
      nomsEntiers(c, renommes ? "renamed" : "stored");
    }
  }
}

// A diagram setting of the window reaches the saved image's and the print preview's screens too.
TEST_F(FenetreMesuresTest, DiagramSettingsReachTheImageAndPrintScreens) {
  ASSERT_NE(fenetre->series, nullptr);
  for (const TEcranOscillo* e : {&fenetre->ecranEnrI, &fenetre->ecranImpAp}) ASSERT_NE(e->typeEchBodeFreqE, 1);
  ASSERT_TRUE(fenetre->series->diagrammes.setBodeTypeEchExp(1, 1));
  EXPECT_EQ(fenetre->ecranOExp.typeEchBodeFreqE, 1);
  for (const TEcranOscillo* e : {&fenetre->ecranEnrI, &fenetre->ecranImpAp}) {
    EXPECT_EQ(e->typeEchBodeFreqE, 1);
    EXPECT_EQ(e->typeEchZFreqE, 1);
  }
}

TEST_F(FenetreMesuresTest, ScopeOpensTheWindowModallyThroughItsLink) {
  TLienOscilloMesures lien(*fenetre);
  fenetre->hide();
  // The scope's general mode reaches the record, the graph and the tool bar; the sub-mode stays.
  lien.setModeGeneral(mgXY, 0);
  EXPECT_EQ(fenetre->DM2.modeGeneral, mgXY);
  EXPECT_EQ(fenetre->ecranOExp.modeGeneralE, mgXY);
  EXPECT_EQ(fenetre->zone.modeExpGeneral, 0);
  // The time interval the scope set is the one the switch draws.
  lien.etat().t0 = 0;
  lien.etat().tFin = fenetre->DM2.dureeTotaleDo;
  lien.setModeGeneral(mgBalayage, 0);
  EXPECT_DOUBLE_EQ(fenetre->zone.tFin, fenetre->DM2.dureeTotaleDo);
  EXPECT_EQ(fenetre->zone.xeCurTFin, xeOsc(static_cast<float>(fenetre->DM2.dureeTotaleDo), fenetre->ecranOExp, fenetre->DM2));

  // Shown modally; the user narrows the interval and closes the window.
  fenetre->DM2.nbCourbesBode = 1;
  QMetaObject::invokeMethod(
      fenetre.get(),
      [this] {
        EXPECT_DOUBLE_EQ(fenetre->zone.tFin, fenetre->DM2.dureeTotaleDo);
        fenetre->zone.tFin = 1e-3;
        fenetre->close();
      },
      Qt::QueuedConnection);
  EXPECT_EQ(lien.montreModal(), 1);
  EXPECT_FALSE(fenetre->isVisible());
  EXPECT_DOUBLE_EQ(static_cast<double>(lien.etat().tFin), 1e-3);
  // Closed from the scope with a result.
  QMetaObject::invokeMethod(fenetre.get(), [&lien] { lien.fermeAvecResultat(20); }, Qt::QueuedConnection);
  EXPECT_EQ(lien.montreModal(), 20);
}

TEST_F(FenetreMesuresTest, TextsReachTheControlsAndTheToolBarPlacedLater) {
  TControlesFenetreMesures& c = fenetre->c;
  EXPECT_EQ(c.LVoieEnAbscisse->text(), QStringLiteral("   ") + TextesUI[543]);
  EXPECT_EQ(c.CBCourbeX->text(), TextesUI[544]);
  EXPECT_EQ(c.TBZoomExp->toolTip(), QString(TextesUI[749]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")));
  EXPECT_TRUE(c.TBZoomExp->toolTip().contains(QStringLiteral("\r\n")));
  // A tool bar placed later gets its buttons' hints and its place at the left of the strip.
  auto* barre = new QWidget;
  barre->resize(200, fenetre->larBtn);
  auto* fermer = new QToolButton(barre);
  fermer->setObjectName(QStringLiteral("SBFermerGestion"));
  auto* enregistrer = new QToolButton(barre);
  enregistrer->setObjectName(QStringLiteral("SBEnregistrerRW3"));
  auto* fenra = new QToolButton(barre);
  fenra->setObjectName(QStringLiteral("SBTransfertFENRAPRO"));
  fenetre->PlaceBarreOutils(barre);
  EXPECT_EQ(barre->parentWidget(), c.PBoutons);
  EXPECT_EQ(fermer->toolTip(), TextesUI[447]);
  EXPECT_EQ(enregistrer->toolTip(), QString(TextesUI[444]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")));
  EXPECT_FALSE(fenra->isEnabled());
  EXPECT_GE(c.PBInfo->geometry().left(), barre->geometry().right());
  // The wheel over the tool bar does not zoom.
  Molette(fermer, QPoint(2, 2), 120);
  EXPECT_EQ(fenetre->ecranOExp.ZoomIndexO, 100);
}

// The image preview laid out by hand: the image reduced by 2.5 at (10, 20), the two channels'
// legends in the order (0, 1), their rectangles computed as the page layout does.
void PrepareApercuImage(TFicheOscillo_QL7_GestionMesures& f) {
  TMiseEnPage& p = f.page;
  f.ecranEnrI.dimensionnementOX(8, 10, 40.0f, 40.0f);
  p.coRedEnrOsc = 2.5f;
  p.ep1X = 1;
  p.larEnrOsc = f.ecranEnrI.larTO;
  p.hauEnrOsc = f.ecranEnrI.hauTO;
  p.larDApEnr = platform::Round32(p.larEnrOsc / 2.5);
  p.hauDApEnr = platform::Round32(p.hauEnrOsc / 2.5);
  p.rectDApercu = {10, 20, 10 + p.larDApEnr, 20 + p.hauDApEnr};
  TDonnees& dm = f.DM2;
  dm.LDX = {0, 1};
  dm.nbLDX = 2;
  TPlacementLegendes placement(dm, f.ecranEnrI, f.ecranImpAp, p);
  for (int k = 0; k < 2; ++k) {
    TLegende& l = dm.VM[static_cast<std::size_t>(k)].legende;
    l.twLX = 40;
    l.thL = 12;
    l.xCeOsc = 150 + 200 * k;
    l.yCeOsc = 120;
    l.xFeOsc = l.yFeOsc = 30;
    placement.MAJRectLegEnr(k);
  }
}

TEST_F(FenetreMesuresTest, ImagePreviewLegendTakenWithAnyButtonAndDraggedOnTheGraphImage) {
  fenetre->outils->sousModes.setModeExp(meImage);
  PrepareApercuImage(*fenetre);
  TLegende& l = fenetre->DM2.VM[1].legende;
  TImageGraphe* image = fenetre->c.iGrapheE;
  for (const Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(bouton);
    const int x = l.xCeOsc;
    const QPoint p((l.rectBMAp0.Left + l.rectBMAp0.Right) / 2, (l.rectBMAp0.Top + l.rectBMAp0.Bottom) / 2);
    QTest::mousePress(image, bouton, Qt::NoModifier, p);
    EXPECT_EQ(fenetre->pointeur.modeSourisEXP, kSourisLegendeBal);
    QTest::mouseMove(image, p + QPoint(3, 0));
    QTest::mouseRelease(image, bouton, Qt::NoModifier, p + QPoint(3, 0));
    // 3 preview pixels are 7.5 image pixels, rounded to 8; the rectangles follow the box.
    EXPECT_EQ(l.xCeOsc, x + 8);
    EXPECT_EQ(l.rectBMEI.Left, BoiteLegende(l).Left);
    EXPECT_EQ(fenetre->pointeur.modeSourisEXP, 0);
    EXPECT_EQ(fenetre->DM2.LDX, (TArrayOfInteger{1, 0})) << "the grabbed legend first";
    fenetre->DM2.LDX = {0, 1};
  }
}

TEST_F(FenetreMesuresTest, PrintPreviewGraphDraggedOnTheSheetShowsItsPlace) {
  struct Virgule {
    QChar ancien = SeparateurDecimal;
    Virgule() { SeparateurDecimal = QLatin1Char(','); }
    ~Virgule() { SeparateurDecimal = ancien; }
  } virgule;
  fenetre->outils->sousModes.statutImprimante = kImprimanteUtilisable;
  fenetre->outils->sousModes.setModeExp(meImpression);
  ASSERT_EQ(fenetre->modeExpGeneral(), meImpression);
  TMiseEnPage& p = fenetre->page;
  p.coRedEnrOsc = 2.5f;
  p.larImpBmEIX = 1197;
  p.hauImpBmEIX = 1693;
  p.mGauImm = p.mDroImm = p.mSupImm = p.mInfImm = 4;
  p.larImpOscBmEI = 600;
  p.hauImpOscBmEI = 400;
  p.contourImpApY = {250, 300, 850, 700};
  p.rectDApercu = {20, 10, 20 + 479, 10 + 677};
  p.ajustePage = true;
  TImageGraphe* image = fenetre->c.iGrapheE;
  image->Bitmap().fill(Qt::white);
  const QPoint appui(20 + 200, 10 + 200);  // the graph's middle on the preview
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, appui);
  ASSERT_EQ(fenetre->pointeur.modeSourisEXP, kSourisGrapheImprime);
  QTest::mouseMove(image, appui + QPoint(20, 0));
  // 20 preview pixels are 50 on the sheet: the left edge at 300, 300 / 5.7 / 10 cm from the edge.
  EXPECT_EQ(p.contourImpApY.Left, 300);
  EXPECT_FALSE(p.ajustePage);
  EXPECT_EQ(fenetre->hoteApercu.EditImpMargeGau, QStringLiteral("5,26"));
  EXPECT_EQ(image->Bitmap().pixel(20 + 120, 10 + 200), qRgb(0x80, 0x80, 0x80)) << "the rubber band at 300 / 2.5";
  DrapeauxApercu().abandonApercu = true;
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, appui + QPoint(20, 0));
  EXPECT_EQ(fenetre->pointeur.modeSourisEXP, 0);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu) << "the whole preview is asked for again";
  EXPECT_FLOAT_EQ(p.x1PosI, 300 / p.a - p.mGauImm);
}

// Counts the cursor updates that the drawing asks for.
struct HoteCurseurs : testing_support::HoteZoneGrapheVide {
  void MAJCurseursExp(int option) override { options.push_back(option); }
  std::vector<int> options;
};

TEST(GrapheBodeZ, BaseOfTheModeDrawnThenCopiedWithoutCursors) {
  testing_support::qtApp();
  for (const int mode : {int{mgBode}, int{mgZ}}) {
    TEcranOscillo e;
    TDonnees dm;
    dm.modeGeneral = mode;
    e.nbDivHO = 10;
    e.codivE = 1;
    e.coPhaseE = 1;
    e.setModeGeneralE(mode);
    e.redimensionnementO(800, 600);
    e.PrepareQuadBodeZV(100, 10000);
    e.gg1 = -40;
    e.gg2 = 0;
    e.phaseG1 = -3.2f;
    e.phaseG2 = 0;
    if (mode == mgBode) {
      e.dimensionnementBode(true, true, false, false, 1, 1);
    } else {
      e.fraclpReZ = 0.4f;
      e.fraclpImZ = 0.65f;
      e.PrepareQuadZHorZ(-200, 1500, 1, 3.2f, -1.6f, 1.6f, 0.5f, 0);
      e.dimensionnementZ(true, true, true, false, false, 1, 0);
    }
    HoteCurseurs hote;
    TZoneGraphe zone(e, dm, hote);
    zone.modeExpGeneral = 1;
    zone.xCurVMinExp = zone.xCurVMaxExp = -100;  // out of the graph: arrows only
    TDessinGraphe dessin(e, dm, zone);
    dessin.hote = &hote;
    dessin.PrepareParametres();
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    dessin.OscilloDessine(image);
    EXPECT_EQ(hote.options, std::vector<int>{1}) << mode;

    // The frame and the quadrants as the screen draws them for the mode, with the scope's fonts.
    QImage attendu(800, 600, QImage::Format_RGB32);
    attendu.fill(Qt::white);
    {
      platform::TCanvas canvas(&attendu);
      e.dessineFondCadreBodeZ(canvas, dessin.affichage.pdOX, true);
      e.DessineQuadBodeZ(canvas, dessin.affichage.pdOX, mode, dessin.policeBode, dessin.policeSymbol1, dessin.policeBode);
    }
    int blancs = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) blancs += (attendu.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_LT(blancs, 800 * 600 / 2) << mode;
    EXPECT_EQ(dessin.bmEX, attendu.copy(0, 0, e.larTO, e.posYO + e.hauTO)) << mode;
  }
}

TEST(LogicielsInstalles, CalcAndFenraButtonsFollowWhatIsFound) {
  testing_support::qtApp();
  if (TextesUI[447].isEmpty()) InitialiseTextesUI();
  struct CasOffice {
    bool oo, lo;
    int code;
  };
  for (const CasOffice& k : {CasOffice{false, false, -1}, CasOffice{true, false, 0}, CasOffice{false, true, 1},
                             CasOffice{true, true, 2}})
    EXPECT_EQ(CodeOfficeLibre(k.oo, k.lo), k.code) << k.oo << k.lo;

  auto hint = [](const TLogicielsInstalles& l, const char* nom) {
    for (const TTexteControle& t : TextesFenetreMesures(l, l.msOfficeInstallee))
      if (t.controle == QLatin1String(nom) && t.propriete == TProprieteTexte::Hint) return t.texte;
    return QString();
  };
  const auto formate = [](int n) { return QString(TextesUI[n]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")); };
  struct CasFenra {
    const char* chemin;
    const char* version;
    TEtatFenra etat;
    int entree;
  };
  for (const CasFenra& k : {CasFenra{"", "", TEtatFenra::Absent, 441},
                            CasFenra{"/opt/Fenra/FenraPro/FenraPro.exe", "00004.00000.00000.00139", TEtatFenra::TropAncien, 442},
                            CasFenra{"/opt/Fenra/FenraPro/FenraPro.exe", "00004.00000.00000.00140", TEtatFenra::Utilisable, 443}}) {
    TLogicielsInstalles l;
    l.cheminFenraPro = QString::fromLatin1(k.chemin);
    l.versionFenraPro = QString::fromLatin1(k.version);
    EXPECT_EQ(l.fenra(), k.etat) << k.version;
    EXPECT_EQ(hint(l, "SBTransfertFENRAPRO"), k.etat == TEtatFenra::Utilisable ? TextesUI[k.entree] : formate(k.entree));
  }
  TLogicielsInstalles aucun;
  EXPECT_EQ(hint(aucun, "SBTransfertOOLOCalc"), TexteAnnexe(TAnnexe::TransfertCalc));
  EXPECT_EQ(hint(aucun, "SBTransfertExcel"), formate(440));
  TLogicielsInstalles libre;
  libre.officeLibreUtilise = 1;
  libre.msOfficeInstallee = true;
  EXPECT_EQ(hint(libre, "SBTransfertOOLOCalc"), TextesUI[798]);
  EXPECT_EQ(hint(libre, "SBTransfertExcel"), TextesUI[439]);
  // The print button's hint says what it does, or why it is off.
  const int avant = ParametresImprimante().etatImprimante;
  struct CasImprimante {
    int etat;
    QString hint;
  };
  for (const CasImprimante& k : {CasImprimante{kImprimanteLue, TextesUI[448]}, CasImprimante{kImprimanteAbsente, TextesUI[8]},
                                 CasImprimante{kImprimanteEnErreur, formate(9)}}) {
    ParametresImprimante().etatImprimante = k.etat;
    EXPECT_EQ(hint(libre, "SBImprimer"), k.hint) << k.etat;
  }
  ParametresImprimante().etatImprimante = avant;
  // The workbook transfer is offered whatever the desktop has: it always writes its file.
  const TLogicielsInstalles trouves = DetecteLogicielsInstalles();
  EXPECT_TRUE(trouves.msOfficeInstallee);
}

}  // namespace
