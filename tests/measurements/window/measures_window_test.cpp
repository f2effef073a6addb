// The floating measurements window: its titles, rows and labels per general mode and live
// diagram, its layout, the drawing of rows and channel-list items, help, and its closing; with
// the measurement window around it, the read-out push and the channel choice.
#include "measurements/window/measures_window.h"

#include <gtest/gtest.h>

#include <array>

#include "shell/dialogs_window.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemDelegate>
#include <QStyleOptionComboBox>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <QPushButton>
#include <QMessageBox>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "measurements/render/image_geometry.h"
#include "foundation/scientific_labels.h"
#include "foundation/catalogue_annex.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/measurement_window_widgets.h"
#include "measurements/window/series_table_widget.h"
#include "measurements/window/window_tool_hosts.h"
#include "measurements/window/window_tools.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/measures_window_base.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/side_window_base.h"

namespace {

struct HoteFenetre : testing_support::HoteFenetreMesuresEcranVide {
  void voieChoisie(int item) override { items.push_back(item); }
  void aide(int sujet) override { aides.push_back(sujet); }
  void fenetreCachee() override { ++cachee; }
  std::vector<int> items, aides;
  int cachee = 0;
};

struct CasLibelles {
  const char* nom;
  int mg, dBode, dZ, gain, zz;
  int nbX, nbY;
  bool combo;
  int titreX, titreY;
  QString troisiemeY;
};

TEST(LibellesFenetreMesures, TitlesRowsAndLabelsPerModeAndDiagram) {
  const CasLibelles cas[] = {
      {"sweep", mgBalayage, 0, 0, 0, 0, 4, 4, true, 424, 426, "Série : "},
      {"xy", mgXY, 0, 0, 0, 0, 3, 4, true, 425, 426, "Série : "},
      {"spectrum", mgSpectre, 0, 0, 0, 0, 3, 4, true, 423, 426, "Série : "},
      {"bode_gain_linear", mgBode, 0, 0, 0, 0, 4, 3, false, 423, 826, "|H[2]|/|H[1]| = "},
      {"bode_gain_db", mgBode, 0, 0, 1, 0, 4, 3, false, 423, 825, "//2D//1G = "},
      {"bode_phase", mgBode, 1, 0, 0, 0, 4, 3, false, 423, 740, "//2Df//1[[H]] = "},
      {"bode_nyquist", mgBode, 2, 0, 0, 0, 3, 3, false, 827, 828, "//2D//1Im[[H]] = "},
      {"bode_black", mgBode, 3, 0, 0, 0, 3, 3, false, 740, 825, "//2D//1G = "},
      {"z_linear", mgZ, 0, 0, 0, 0, 4, 3, false, 423, 829, "Z[2]/Z[1] = "},
      {"z_log", mgZ, 0, 0, 0, 1, 4, 3, false, 423, 830, "//2D//1Log[[|Z|]] = "},
      {"z_phase", mgZ, 0, 3, 0, 0, 4, 3, false, 423, 833, "//2Df//1[[Z]] = "},
      {"z_nyquist", mgZ, 0, 4, 0, 0, 3, 3, false, 831, 832, "//2D//1Im[[Z]] = "},
  };
  for (const CasLibelles& c : cas) {
    TLibellesMesures l;
    LibellesMesures(l, c.mg, c.dBode, c.dZ, c.gain, c.zz);
    EXPECT_EQ(l.nbEditPX, c.nbX) << c.nom;
    EXPECT_EQ(l.nbEditPY, c.nbY) << c.nom;
    EXPECT_EQ(l.combo, c.combo) << c.nom;
    EXPECT_EQ(l.titreX, TextesUI[c.titreX]) << c.nom;
    EXPECT_EQ(l.titreY, TextesUI[c.titreY]) << c.nom;
    EXPECT_EQ(l.s1Y[2], c.troisiemeY) << c.nom;
  }
  // A gain scale other than 0 or 1 keeps the lower panel; an unknown diagram keeps everything.
  TLibellesMesures l;
  LibellesMesures(l, mgBode, 1, 0, 0, 0);
  LibellesMesures(l, mgBode, 0, 0, 2, 0);
  EXPECT_EQ(l.titreY, TextesUI[740]);
  EXPECT_EQ(l.s1X[0], QStringLiteral("f[1] = "));
  LibellesMesures(l, mgBode, 7, 0, 0, 0);
  EXPECT_EQ(l.titreY, TextesUI[740]);
}

TEST(DispositionFenetreMesures, RowsSpreadEvenlyBelowTheTitle) {
  for (int n : {3, 4}) {
    const TRangeesPanneau r = DisposeRangees(175, 22, n);
    EXPECT_EQ(r.espa, (175 - 22 - n * 25) / (n + 1)) << n;
    EXPECT_EQ(r.top, r.espa + 22);
    for (int i = 1; i < n; ++i) EXPECT_EQ(r.tops[static_cast<std::size_t>(i)] - r.tops[static_cast<std::size_t>(i - 1)], r.espa + 25);
    EXPECT_LE(r.tops[static_cast<std::size_t>(n - 1)] + 25, 175);
  }
}

TEST(DispositionFenetreMesures, AbscissaNameHeightFitsThreeFifthsOfTheColumn) {
  struct Cas {
    int parPixel, colonne, attendu;
  };
  // Width = parPixel x height; the height is the largest from 20 down under 3/5 of the column.
  for (const Cas& c : {Cas{10, 200, 11}, Cas{1, 200, 20}, Cas{6, 100, 9}, Cas{100, 10, 4}}) {
    EXPECT_EQ(HauteurIntituleUx([&](int h) { return c.parPixel * h; }, c.colonne), c.attendu)
        << c.parPixel << " " << c.colonne;
  }
}

TEST(DispositionFenetreMesures, SubscriptedItemsTakeThreeHalvesOfTheirHeight) {
  EXPECT_EQ(HauteurItemVoie(QStringLiteral("U[1] voie 1"), 16), 24);
  EXPECT_EQ(HauteurItemVoie(QStringLiteral("Voie 2"), 16), 16);
  EXPECT_EQ(TexteItemVoie(QStringLiteral("NM//U[2]")), QStringLiteral("U[2]"));
  EXPECT_EQ(TexteItemVoie(QStringLiteral("Voie 3")), QStringLiteral("Voie 3"));
}

TEST(FenetreMesuresEcran, RowsDrawTheirTextInAnOutlinedWhiteBox) {
  testing_support::qtApp();
  const QImage vide = DessineRangeeMesure(QSize(176, 25), QString());
  const QImage pleine = DessineRangeeMesure(QSize(176, 25), QStringLiteral("1,25 ms ± 0,01 ms"));
  EXPECT_EQ(QColor(vide.pixel(0, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(vide.pixel(175, 24)), QColor(Qt::black));
  EXPECT_EQ(QColor(vide.pixel(80, 12)), QColor(Qt::white));
  int encre = 0;
  for (int x = 2; x < 174; ++x)
    for (int y = 2; y < 23; ++y) {
      EXPECT_EQ(vide.pixel(x, y), QColor(Qt::white).rgb());
      if (pleine.pixel(x, y) != QColor(Qt::white).rgb()) ++encre;
    }
  EXPECT_GT(encre, 50);
  EXPECT_NE(DessineRangeeMesure(QSize(176, 25), QStringLiteral("2,00 ms")), pleine);
}

TEST(FenetreMesuresEcran, FixedSizeOnTopAndRowsPerMode) {
  testing_support::qtApp();
  TFicheOscillo_QL7_MesuresEcran f;
  EXPECT_EQ(f.size(), QSize(320, 440));
  EXPECT_EQ(f.minimumSize(), QSize(320, 440));
  EXPECT_EQ(f.maximumSize(), QSize(320, 440));
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  TDonnees dm;
  dm.modeGeneral = mgBalayage;
  f.setMode(dm, 0, 0);
  EXPECT_EQ(f.LabelTitreX->text(), TextesUI[424]);
  EXPECT_TRUE(f.editX[3]->isVisibleTo(&f));
  EXPECT_TRUE(f.editY[3]->isVisibleTo(&f));
  EXPECT_TRUE(f.CBAxes->isVisibleTo(&f));
  EXPECT_EQ(f.CBAxes->y(), f.LabelTitreY->height() + 3 * f.espaPY + 2 * f.hEditPY);
  EXPECT_EQ(f.editY[3]->y(), f.topY + 3 * (f.espaPY + 25));
  dm.modeGeneral = mgSpectre;
  f.setMode(dm, 0, 0);
  EXPECT_FALSE(f.editX[3]->isVisibleTo(&f));
  dm.modeGeneral = mgBode;
  f.setMode(dm, 0, 0);
  EXPECT_TRUE(f.editX[3]->isVisibleTo(&f));
  EXPECT_FALSE(f.editY[3]->isVisibleTo(&f));
  EXPECT_FALSE(f.CBAxes->isVisibleTo(&f));
  // The texts drawn are those pushed.
  f.afficheMesuresX({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  EXPECT_EQ(f.textesX[2], QStringLiteral("c"));
  EXPECT_EQ(f.editX[2]->Bitmap(), DessineRangeeMesure(f.editX[2]->size(), QStringLiteral("c")));
}

// The rows of a picture's part that hold dark ink (the list's black text), top and bottom.
std::pair<int, int> LignesEncre(const QImage& image, const QRect& zone) {
  int haut = -1, bas = -1;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (haut < 0) haut = y;
        bas = y;
        break;
      }
  return {haut, bas};
}

// The channel list shows each name whole, a subscripted one too: on its face, the text keeps
// clear of the edges of the field; in the open list, each item is as high as its text.
TEST(FenetreMesuresEcran, TheChannelListShowsSubscriptedNamesWhole) {
  testing_support::qtApp();
  TFicheOscillo_QL7_MesuresEcran f;
  TDonnees dm;
  dm.modeGeneral = mgBalayage;
  f.setMode(dm, 0, 0);
  const QStringList items{QStringLiteral("u[EA1_M] - 2.000 V/div"), QStringLiteral("Vx - 2.000 V/div")};
  f.setVoies(items, 0);
  for (int i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].toStdString());
    f.CBAxes->setCurrentIndex(i);
    QStyleOptionComboBox option;
    option.initFrom(f.CBAxes);
    option.editable = false;
    const QRect champ = f.CBAxes->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, f.CBAxes);
    const QImage face = f.CBAxes->grab().toImage();
    const auto [haut, bas] = LignesEncre(face, champ);
    ASSERT_GE(haut, 0) << "no text on the list's face";
    EXPECT_GT(haut, champ.top()) << "the text is cut at the top of the field";
    EXPECT_LT(bas, champ.bottom()) << "the text is cut at the bottom of the field";

    // In the open list: the item drawn in a tall cell, and the height the list gives it.
    QAbstractItemDelegate* d = f.CBAxes->itemDelegate();
    const QModelIndex index = f.CBAxes->model()->index(i, 0);
    QStyleOptionViewItem vue;
    vue.rect = QRect(0, 0, f.CBAxes->width(), 80);
    vue.palette = f.CBAxes->palette();
    vue.state = QStyle::State_Enabled;
    QImage grand(vue.rect.size(), QImage::Format_RGB32);
    {
      QPainter p(&grand);
      d->paint(&p, vue, index);
    }
    const auto [hautGrand, basGrand] = LignesEncre(grand, grand.rect());
    ASSERT_GE(hautGrand, 0);
    EXPECT_GE(d->sizeHint(vue, index).height(), basGrand - hautGrand + 3) << "the open list cuts the item";
  }
}

TEST(FenetreMesuresEcran, RightClickHelpAndTheUsersHide) {
  testing_support::qtApp();
  TFicheOscillo_QL7_MesuresEcran f;
  HoteFenetre hote;
  f.setHote(&hote);
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    for (QWidget* w : {static_cast<QWidget*>(f.CBAxes), static_cast<QWidget*>(f.I1X)}) {
      QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), b, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
  }
  EXPECT_EQ(hote.aides, (std::vector<int>{kAideFenetreMesuresEcran, kAideFenetreMesuresEcran}));
  // A hide by the measurement window (bloqueHide set) changes nothing; the close button does.
  f.show();
  f.bloqueHide = true;
  f.cacher();
  EXPECT_EQ(hote.cachee, 0);
  f.bloqueHide = false;
  f.show();
  f.BFermerMesuresSurEcranClick();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(hote.cachee, 1);
  // Choosing an item reaches the host; filling the list by program does not.
  f.setVoies({QStringLiteral("U1"), QStringLiteral("U2")}, 0);
  EXPECT_TRUE(hote.items.empty());
  f.CBAxes->setCurrentIndex(1);
  EXPECT_EQ(hote.items, std::vector<int>{1});
}

// The measurement window with its floating measurements window, created as the program does.
class FenetreMesuresEcranGestion : public testing::Test {
 protected:
  void SetUp() override {
    // The program's dialogs window, made before the measurement window as the start-up does.
    FicheDialoguesX() = new TFicheDialoguesX({});
    fenetres.CreeFenetresSecondaires();
    fenetres.CreeFenetresMesuresEtImage();
  }
  void TearDown() override {
    fenetres.LibereFenetresSecondaires();
    delete FicheDialoguesX();
    FicheDialoguesX() = nullptr;
  }

  // Four channels V0 to V3 in the window's record, channel 1 not drawn (a gap in VD), each with
  // its sensitivity and offset.
  TDonnees& QuatreVoiesSansLaVoie1(const std::array<float, 4>& sens, const std::array<float, 4>& decal) {
    TDonnees& dm = fenetres.Mesures()->DM2;
    dm.BalXYDispoDo = true;
    dm.VM.resize(4);
    dm.nbVM = 4;
    dm.VD = {0, 2, 3};
    dm.nbVD = 3;
    for (std::size_t c = 0; c < 4; ++c) {
      TVoieMesuree& v = dm.VM[c];
      v.sEnteteVMX = QStringLiteral("NM//V%1").arg(c);
      v.sensVM = sens[c];
      v.decalVM = decal[c];
      v.dessinee = c != 1;
    }
    for (std::size_t i = 0; i < dm.VD.size(); ++i) dm.VM[static_cast<std::size_t>(dm.VD[i])].posVD = static_cast<int>(i);
    dm.VM[1].posVD = -1;
    return dm;
  }

  QApplication& application = testing_support::qtApp();
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  TFenetresMesures fenetres{reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax")};
};

// With the measurement window: the measures sub-mode shows the floating window with the read-outs
// of the cursors, its close button returns to the table, and an XY channel choice measures the
// channel after the abscissa.
TEST_F(FenetreMesuresEcranGestion, MeasurementWindowPushesReadOutsAndTakesTheChannel) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheOscillo_QL7_MesuresEcran* f = g.FenetreMesuresEcran();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parentWidget(), &g);
  TDonnees& dm = g.DM2;
  dm.modeGeneral = mgXY;
  dm.VM.resize(3);
  dm.nbVM = 3;
  dm.VD = {0, 1, 2};
  dm.nbVD = 3;
  for (int c = 0; c < 3; ++c) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
    v.sEnteteVMX = QStringLiteral("NM//U%1").arg(c + 1);
    v.sensVM = 0.5f * static_cast<float>(c + 1);
    v.decalVM = 2;
  }
  dm.VoieAbsDo = 0;
  dm.voieQuadrilleeXY = 1;
  g.ecranOExp.setModeGeneralE(mgXY);
  g.Redispose();
  g.show();
  g.outils->modesGeneraux.setModeGeneral(mgXY, 0);
  g.outils->sousModes.setModeExp(meMesures);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), TextesUI[470]);
  g.MAJCurseursExp(0);
  g.afficheMesures();
  EXPECT_EQ(f->textesX[0], g.curseurs.l.sUMinXExp);
  EXPECT_EQ(f->textesY[3], g.curseurs.l.sDeltaUYExp);
  EXPECT_FALSE(f->textesY[3].isEmpty());
  ASSERT_EQ(f->CBAxes->count(), 2);
  EXPECT_EQ(f->CBAxes->itemText(1), QStringLiteral("U3 - ") + FormateNombre(4, 4, 1.5f / 2) + QStringLiteral("V/div"));
  f->CBAxes->setCurrentIndex(1);
  EXPECT_EQ(dm.voieQuadrilleeXY, 2);
  // The close button returns to the table sub-mode; a switch by the window keeps it quiet.
  f->BFermerMesuresSurEcranClick();
  EXPECT_EQ(g.modeExpGeneral(), meTableau);
  g.outils->sousModes.setModeExp(meMesures);
  EXPECT_TRUE(f->isVisible());
  g.outils->sousModes.setModeExp(meImage);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(g.modeExpGeneral(), meImage);
  g.hide();
}

// The list of the floating window is the one the table's events make (MAJCbAxes): each drawn
// channel with its sensitivity per division; an item names its channel through that list even
// where the drawn channels leave gaps in VD and the XY abscissa is left out.
TEST_F(FenetreMesuresEcranGestion, TheGraduatedAxisListIsTheTablesWithSensitivitiesAndItemsNameTheirChannel) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheOscillo_QL7_MesuresEcran* f = g.FenetreMesuresEcran();
  ASSERT_NE(f, nullptr);
  TDonnees& dm = QuatreVoiesSansLaVoie1({1, 2, 3, 4}, {1, 1, 1, 4});
  auto item = [](const QString& nom, float sens) {
    return nom + QStringLiteral(" - ") + FormateNombre(4, 4, sens) + QStringLiteral("V/div");
  };
  auto items = [&] {
    std::vector<QString> r;
    for (int i = 0; i < f->CBAxes->count(); ++i) r.push_back(f->CBAxes->itemText(i));
    return r;
  };

  // Sweep: every drawn channel, the graduated one selected.
  dm.voieQuadrilleeBal = 2;
  g.outils->modesGeneraux.setModeGeneral(mgBalayage, 0);
  EXPECT_EQ(items(), (std::vector<QString>{item(QStringLiteral("V0"), 1), item(QStringLiteral("V2"), 3),
                                           item(QStringLiteral("V3"), 1)}));
  EXPECT_EQ(f->CBAxes->currentIndex(), 1);
  f->CBAxes->setCurrentIndex(2);
  EXPECT_EQ(dm.voieQuadrilleeBal, 3);

  // XY with channel 2 as abscissa: V0 and V3; the second item is channel 3, not the abscissa.
  dm.VoieAbsDo = 2;
  dm.voieQuadrilleeXY = 0;
  g.outils->modesGeneraux.setModeGeneral(mgXY, 0);
  EXPECT_EQ(items(), (std::vector<QString>{item(QStringLiteral("V0"), 1), item(QStringLiteral("V3"), 1)}));
  f->CBAxes->setCurrentIndex(1);
  EXPECT_EQ(dm.voieQuadrilleeXY, 3);
  EXPECT_EQ(f->CBAxes->currentIndex(), 1) << "the graduated channel's item";

  // Bode: no item.
  dm.modeGeneral = mgBode;
  g.hotesOutils.MAJCbAxes();
  EXPECT_EQ(f->CBAxes->count(), 0);
}


// An XY record of three channels, the first as abscissa, shown in the measurement window.
void EnregistrementXY(TFicheOscillo_QL7_GestionMesures& g) {
  TDonnees& dm = g.DM2;
  dm.modeGeneral = mgXY;
  dm.BalXYDispoDo = true;
  dm.VM.resize(3);
  dm.nbVM = 3;
  dm.VD = {0, 1, 2};
  dm.nbVD = 3;
  for (int c = 0; c < 3; ++c) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
    v.sEnteteVMX = QStringLiteral("NM//U%1").arg(c + 1);
    v.sensVM = 0.5f * static_cast<float>(c + 1);
    v.decalVM = 1;
    v.posVD = c;
  }
  dm.VoieAbsDo = 0;
  dm.voieQuadrilleeXY = 1;
  g.ecranOExp.setModeGeneralE(mgXY);
  g.Redispose();
  g.show();
  g.outils->modesGeneraux.setModeGeneral(mgXY, 0);
}

// A series renamed from the table (the header dialog answered with `nom`) while the floating
// window waits hidden: its upper label column names the abscissa by its new name, as a fresh
// layout of the window would.
TEST_F(FenetreMesuresEcranGestion, ARenamedAbscissaIsNamedAgainOnTheFloatingWindow) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheOscillo_QL7_MesuresEcran* f = g.FenetreMesuresEcran();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(g.series, nullptr);
  EnregistrementXY(g);
  g.outils->sousModes.setModeExp(meMesures);
  const QImage avant = f->I1X->Bitmap().copy();
  g.outils->sousModes.setModeExp(meTableau);

  QTimer::singleShot(0, [] {
    QWidget* dialogue = QApplication::activeModalWidget();
    if (dialogue == nullptr) return;
    dialogue->findChild<QLineEdit*>(QStringLiteral("EditNE"))->setText(QStringLiteral("Vx"));
    dialogue->findChild<QPushButton*>(QStringLiteral("BAppliquerEntete"))->click();
  });
  // The release on the abscissa's name in the table's first row.
  g.series->actions.SGExpMouseUp(false, 2, 0, QRect(0, 0, 80, 20), QPoint(40, 10), meTableau, g.series->Largeurs());
  ASSERT_EQ(g.DM2.VM[0].sEnteteVMX, QStringLiteral("EM//Vx"));
  const QImage renomme = f->I1X->Bitmap().copy();
  EXPECT_NE(renomme, avant) << "the old name stays on the floating window";
  f->setMode(g.DM2, 0, 0);
  EXPECT_EQ(renomme, f->I1X->Bitmap()) << "not the column a layout gives the new name";
  g.hide();
}

// A series renamed from the table, in the sweep and the XY modes: the floating window's list of
// channels names it by its new name, and the chosen item stays chosen.
TEST_F(FenetreMesuresEcranGestion, ARenamedSeriesIsNamedAgainInTheChannelList) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheOscillo_QL7_MesuresEcran* f = g.FenetreMesuresEcran();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(g.series, nullptr);
  EnregistrementXY(g);
  for (const int mode : {mgBalayage, mgXY}) {
    SCOPED_TRACE(mode);
    g.outils->modesGeneraux.setModeGeneral(mode, 0);
    g.outils->sousModes.setModeExp(meTableau);
    const int choisi = f->CBAxes->currentIndex();
    const QString nouveau = QStringLiteral("Vy%1").arg(mode);
    QTimer::singleShot(0, [nouveau] {
      QWidget* dialogue = QApplication::activeModalWidget();
      if (dialogue == nullptr) return;
      dialogue->findChild<QLineEdit*>(QStringLiteral("EditNE"))->setText(nouveau);
      dialogue->findChild<QPushButton*>(QStringLiteral("BAppliquerEntete"))->click();
    });
    // The release on the second series' name in the table's first row.
    g.series->actions.SGExpMouseUp(false, 3, 0, QRect(0, 0, 80, 20), QPoint(40, 10), meTableau, g.series->Largeurs());
    ASSERT_EQ(g.DM2.VM[1].sEnteteVMX, QStringLiteral("EM//") + nouveau);
    QStringList items;
    for (int i = 0; i < f->CBAxes->count(); ++i) items << TexteItemVoie(f->CBAxes->itemText(i));
    EXPECT_EQ(items.filter(nouveau + QStringLiteral(" - ")).size(), 1) << items.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(items.filter(QStringLiteral("U2 - ")).isEmpty()) << "the old name stays in the list";
    EXPECT_EQ(f->CBAxes->currentIndex(), choisi);
  }
  g.hide();
}

// A series renamed from the table through the dialogs window: a header that another series of
// the record has is refused with its message, the window stays open with the old text and the
// series keeps its header; the series' own header is no conflict.
TEST_F(FenetreMesuresEcranGestion, AHeaderAnotherSeriesHasIsRefusedAndTheOldHeaderStays) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  ASSERT_NE(g.series, nullptr);
  EnregistrementXY(g);
  g.outils->sousModes.setModeExp(meTableau);
  TFicheDialoguesX* d = FicheDialoguesX();
  const QString ancien = g.DM2.VM[0].sEnteteVMX;
  const auto renomme = [&](const QString& tape, bool annule) {
    QString message;
    bool ouverteApres = false;
    QString texteApres;
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget() != d) return;
      EXPECT_EQ(d->modeDLG, 5);
      d->EditNE->setText(tape);
      QTimer::singleShot(0, [&] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          message = boite->text();
          boite->accept();
        }
      });
      d->findChild<QPushButton*>(QStringLiteral("BAppliquerEntete"))->click();
      ouverteApres = d->isVisible();
      texteApres = d->EditNE->text();
      if (annule && d->isVisible()) d->findChild<QPushButton*>(QStringLiteral("BAnnulerEntete"))->click();
    });
    // The release on the first series' name in the table's first row.
    g.series->actions.SGExpMouseUp(false, 2, 0, QRect(0, 0, 80, 20), QPoint(40, 10), meTableau, g.series->Largeurs());
    return std::make_tuple(message, ouverteApres, texteApres);
  };
  // "U2" is the second series' header.
  const auto [message, ouverte, texte] = renomme(QStringLiteral("U2"), true);
  EXPECT_EQ(message, TextesUI[322]);
  EXPECT_TRUE(ouverte) << "the window closed on a header in use";
  EXPECT_EQ(texte, EnteteSansPrefixe(ancien));
  EXPECT_EQ(g.DM2.VM[0].sEnteteVMX, ancien);
  EXPECT_FALSE(d->isVisible());
  // Its own header typed again: no message, the window closes and the header is the typed one.
  const auto [messagePropre, ouvertePropre, textePropre] = renomme(EnteteSansPrefixe(ancien), false);
  EXPECT_TRUE(messagePropre.isEmpty());
  EXPECT_FALSE(ouvertePropre);
  EXPECT_EQ(g.DM2.VM[0].sEnteteVMX, QStringLiteral("EM//") + EnteteSansPrefixe(ancien));
  g.hide();
}

// The spreadsheet transfers ask where the sheet goes on the dialogs window's pages: OK waits for
// a choice, the choice stays for the next showing, and cancelling answers "no transfer".
TEST_F(FenetreMesuresEcranGestion, TheTransferChoicesAreTheDialogsWindowsAndStayFromOneShowingToTheNext) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheDialoguesX* d = FicheDialoguesX();
  for (const bool classeur : {true, false}) {
    SCOPED_TRACE(classeur ? "Excel" : "Calc");
    const std::size_t t = classeur ? 0 : 1;
    const int mode = classeur ? 2 : 3;
    bool okAttendLeChoix = false;
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget() != d || d->modeDLG != mode) return;
      okAttendLeChoix = !d->BOKTransfert[t]->isEnabled();
      d->choixTransfert[t]->button(1)->click();
      d->BOKTransfert[t]->click();
    });
    EXPECT_EQ(g.hoteTableur.choixCible(classeur), 1);
    EXPECT_TRUE(okAttendLeChoix);
    // Shown again: the choice is still there and OK takes it at once.
    bool garde = false;
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget() != d || d->modeDLG != mode) return;
      garde = d->choixTransfert[t]->checkedId() == 1 && d->BOKTransfert[t]->isEnabled();
      d->BOKTransfert[t]->click();
    });
    EXPECT_EQ(g.hoteTableur.choixCible(classeur), 1);
    EXPECT_TRUE(garde);
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget() != d) return;
      d->choixTransfert[t]->button(0)->click();
      d->reject();
    });
    EXPECT_EQ(g.hoteTableur.choixCible(classeur), -1);
  }
}

// The gridded channel the record names is selected in the floating window's list whenever the
// window asks for it (after the record's channels change): the channel's item in sweep and XY (the
// abscissa left out), none for a channel not in the list, and no change in Bode.
TEST_F(FenetreMesuresEcranGestion, TheRecordsGriddedChannelIsSelectedInTheList) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  TFicheOscillo_QL7_MesuresEcran* f = g.FenetreMesuresEcran();
  ASSERT_NE(f, nullptr);
  TDonnees& dm = QuatreVoiesSansLaVoie1({1, 1, 1, 1}, {1, 1, 1, 1});
  THoteModesGeneraux& hote = g.hotesOutils;
  struct Cas {
    const char* nom;
    int mode, abscisse, quadrillee, item;
  };
  for (const Cas& c : {Cas{"sweep, the last channel", mgBalayage, -1, 3, 2}, Cas{"sweep, a channel not drawn", mgBalayage, -1, 1, -1},
                       Cas{"XY, after the abscissa", mgXY, 2, 3, 1}, Cas{"XY, before the abscissa", mgXY, 2, 0, 0}}) {
    SCOPED_TRACE(c.nom);
    dm.VoieAbsDo = c.abscisse;
    dm.voieQuadrilleeBal = 0;
    dm.voieQuadrilleeXY = 0;
    g.outils->modesGeneraux.setModeGeneral(c.mode, 0);
    ASSERT_EQ(f->CBAxes->currentIndex(), 0);
    (c.mode == mgBalayage ? dm.voieQuadrilleeBal : dm.voieQuadrilleeXY) = c.quadrillee;
    f->setItemVoie(c.item == 1 ? 0 : 1);  // another item shown first
    hote.OscilloMAJVoieQuadrillee();
    EXPECT_EQ(f->CBAxes->currentIndex(), c.item);
  }
  // Bode: the list keeps its selection.
  f->CBAxes->setCurrentIndex(1);
  dm.modeGeneral = mgBode;
  hote.OscilloMAJVoieQuadrillee();
  EXPECT_EQ(f->CBAxes->currentIndex(), 1);
}

// A side window that counts the times it is brought to the front.
class FenetreLateraleComptee final : public testing_support::FenetreLateraleVide {
 public:
  bool visible() const override { return true; }
  void cacher() override {}
  QSize taille() const override { return {100, 100}; }
  void montrer(QPoint) override {}
  void auPremierPlan() override { ++fois; }
  int fois = 0;
};

// The side window of the sub-mode comes to the front on a press on the window's free area, when
// the abscissa list takes the focus, when the abscissa changes and when the general mode changes;
// in the table sub-mode nothing does.
TEST_F(FenetreMesuresEcranGestion, TheSubModesSideWindowComesToTheFront) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  EnregistrementXY(g);
  FenetreLateraleComptee laterale;
  TSousModes& sousModes = g.outils->sousModes;
  TFenetreLaterale* floatante = sousModes.fenetre(meMesures);
  sousModes.setModeExp(meMesures);
  sousModes.setFenetre(meMesures, &laterale);
  struct Cas {
    const char* nom;
    std::function<void()> action;
  };
  const Cas cas[] = {
      {"press on the free area", [&] { QTest::mousePress(&g, Qt::LeftButton, {}, QPoint(g.width() - 2, g.height() - 2)); }},
      {"press on the tool bar's free area",
       [&] { QTest::mousePress(g.c.PBoutons, Qt::LeftButton, {}, QPoint(g.c.PBoutons->width() - 2, 2)); }},
      {"focus on the abscissa list",
       [&] {
         QFocusEvent entree(QEvent::FocusIn, Qt::MouseFocusReason);
         QApplication::sendEvent(g.c.CBVoieAbscisse, &entree);
       }},
      {"abscissa chosen", [&] { g.outils->modesGeneraux.CBVoieAbscisseChange(1); }},
      {"general mode", [&] { g.outils->modesGeneraux.setModeGeneral(mgXY, 0); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    sousModes.modeExpGeneral = meMesures;
    laterale.fois = 0;
    c.action();
    EXPECT_GE(laterale.fois, 1);
    sousModes.modeExpGeneral = meTableau;
    laterale.fois = 0;
    c.action();
    EXPECT_EQ(laterale.fois, 0);
  }
  sousModes.setFenetre(meMesures, floatante);
  g.hide();
}


// The graph of a sweep read from a file: above the screen, where the time cursors' labels stand,
// the outer border in the preset's colour, brushed (each column lightened by 0 to 30 %); the
// strips that neither the screen nor its border cover (below and beside them) show the window's
// background, not black.
TEST_F(FenetreMesuresEcranGestion, TheGraphsOuterBorderKeepsItsColourOnTheWindowsBackground) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  g.resize(1000, 700);
  g.show();
  static_cast<THoteCommandes&>(g.hotesOutils)
      .LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"));
  ASSERT_EQ(g.DM2.modeGeneral, mgBalayage);
  g.Dessine();
  const QImage image = g.c.iGrapheE->Bitmap();
  image.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("measurement_graph_background.png")));
  const TEcranOscillo& e = g.ecranOExp;
  ASSERT_GT(e.posYO + e.mSupO - e.eBordO, 20) << "no room above the screen";
  const QRgb fond = platform::ToQColor(kCouleurFenetreMesures).rgb() & 0xFFFFFF;
  const platform::TColor bordure = g.dessin.affichage.pdOX.couleur(kClDBEntourage);
  ASSERT_NE(platform::ToQColor(bordure).rgb() & 0xFFFFFF, fond) << "the border colour cannot be told from the background";
  const QColor sombre = platform::ToQColor(bordure), clair = platform::ToQColor(EclaircitCouleur(bordure, 30));
  auto brossee = [&](QRgb c) {
    auto entre = [](int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1; };
    return entre(qRed(c), sombre.red(), clair.red()) && entre(qGreen(c), sombre.green(), clair.green()) &&
           entre(qBlue(c), sombre.blue(), clair.blue());
  };
  // The top rows above the screen's frame, across the border's columns (the cursors' marks and
  // labels stand lower, near the screen).
  int bordees = 0, toutes = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = e.posXO; x < std::min(e.posXO + e.larTO, image.width()); ++x) {
      bordees += brossee(image.pixel(x, y));
      ++toutes;
    }
  EXPECT_EQ(bordees, toutes) << "pixels of the outer border in another colour";
  // Below the screen and its border, and left of them: the window's background.
  int autres = 0;
  for (int y = e.posYO + e.hauTO + 1; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) autres += (image.pixel(x, y) & 0xFFFFFF) != fond;
  for (int y = 0; y < e.posYO + e.hauTO; ++y)
    for (int x = 0; x < e.posXO; ++x) autres += (image.pixel(x, y) & 0xFFFFFF) != fond;
  EXPECT_EQ(autres, 0) << "unpainted strips not in the window's background";
  g.hide();
}


// A right click on the window's zoom buttons, its XY abscissa list and its spectrum check box
// asks for their help topic through the tool bar, as its own buttons do; a left click asks for
// none.
TEST_F(FenetreMesuresEcranGestion, ARightClickOnTheWindowsOwnControlsAsksForTheirHelp) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  testing_support::FakeTimeGuard temps;
  g.resize(1000, 700);
  g.show();
  // The panels come back once the deferred layout after the resize has run.
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  g.redim.minuterie().Verifie();
  ASSERT_NE(g.outils, nullptr);
  struct Cas {
    const char* fichier;
    QWidget* controle;
    int sujet;
  };
  const Cas cas[] = {
      {"sweep.PMR", g.c.BitBtnZoomHplus, 4015},
      {"sweep.PMR", g.c.BitBtnZoomHMoins, 4015},
      {"xy.PMR", g.c.CBVoieAbscisse, 4120},
      {"spectrum_fft.PMR", g.c.CBCourbeX, 4221},
  };
  std::vector<int> sujets;
  QObject::connect(g.outils->barre, &TBarreOutilsMesures::aide, &g, [&](int sujet) { sujets.push_back(sujet); });
  // The window's host, the notice of the series that stay from the files before taken down.
  struct THoteSansAvis : THotesOutilsFenetre {
    using THotesOutilsFenetre::THotesOutilsFenetre;
    void information(const QString&) override {}
  } hote(g);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.controle->objectName().toStdString());
    hote.LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/") + QString::fromUtf8(c.fichier));
    QCoreApplication::processEvents();
    // The zoom buttons are enabled by the zoom reached; help is asked of them either way.
    c.controle->setEnabled(true);
    ASSERT_TRUE(c.controle->isVisible());
    sujets.clear();
    QTest::mouseClick(c.controle, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sujets.empty());
    QTest::mouseClick(c.controle, Qt::RightButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(sujets, std::vector<int>{c.sujet});
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  // A control without a topic of its own (the graph's panel) asks for none.
  sujets.clear();
  QTest::mouseClick(g.c.PEcran, Qt::RightButton, {}, QPoint(4, 4));
  EXPECT_TRUE(sujets.empty());
  g.hide();
}


// The choice of a spreadsheet transfer's target says, under "new sheets in the previous file",
// what becomes of a previous file that the spreadsheet program has open; for the workbook and for
// the sheet alike.
TEST_F(FenetreMesuresEcranGestion, TheTransfersTargetChoiceSaysWhatBecomesOfAnOpenFile) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  g.show();
  for (const bool classeur : {true, false}) {
    SCOPED_TRACE(classeur ? "workbook" : "sheet");
    QString texte;
    bool sousLeChoix = false;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      const auto* l = d->findChild<QLabel*>(QStringLiteral("LPrecedentOuvert"));
      const auto* precedent = d->findChild<QWidget*>(classeur ? QStringLiteral("RBNouvelleFeuilleCTPX")
                                                              : QStringLiteral("RBNouvelleFeuilleOOCTPX"));
      if (l != nullptr && l->isVisible()) texte = l->text();
      sousLeChoix = l != nullptr && precedent != nullptr && l->geometry().top() >= precedent->geometry().bottom();
      d->close();
    });
    EXPECT_EQ(g.hoteTableur.choixCible(classeur), -1);
    EXPECT_EQ(texte, TexteAnnexe(TAnnexe::PrecedentOuvert));
    EXPECT_FALSE(texte.isEmpty());
    EXPECT_TRUE(sousLeChoix);
  }
  g.hide();
}

// The widest sweep header is measured in the image's font at the print preview's text height (it
// sets the width of the printed page's centring band): two headers whose order of width depends on
// the font and its size are told apart as that font tells them.
TEST_F(FenetreMesuresEcranGestion, TheWidestHeaderIsMeasuredInTheImageFontAtThePreviewsHeight) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  static_cast<THoteCommandes&>(g.hotesOutils)
      .LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"));
  ASSERT_EQ(g.DM2.VM.size(), 2u);
  ASSERT_NE(g.series, nullptr);
  // A print preview of 60 pixels a division: a text height unlike a screen font's.
  g.ecranImpAp.ppdOv = 60;
  QImage brouillon(1, 1, QImage::Format_RGB32);
  auto largeur = [&](const platform::TFont& police, const QString& texte) {
    platform::TCanvas c(&brouillon);
    c.Font = police;
    return LargeurTexteScientifique(c, texte);
  };
  platform::TFont image = g.dessinPage.fontEnrOscX;
  image.Height = HauteurPolicePage(g.ecranImpAp.ppdOv, g.dessinPage.fzEnrOsc);
  platform::TFont ecran;
  ecran.Name = QStringLiteral("Arial");
  ecran.Height = -12;
  // Two headers, narrow letters against wide ones, that the image font and a screen font order
  // differently.
  QString etroit, large;
  for (int b = 4; b <= 20 && etroit.isEmpty(); ++b)
    for (int a = b; a <= 6 * b && etroit.isEmpty(); ++a) {
      const QString i(a, QLatin1Char('i')), m(b, QLatin1Char('m'));
      if ((largeur(image, i) > largeur(image, m)) != (largeur(ecran, i) > largeur(ecran, m)) &&
          largeur(image, i) != largeur(image, m))
        etroit = i, large = m;
    }
  ASSERT_FALSE(etroit.isEmpty()) << "no headers that the two fonts order differently";
  const bool etroitPlusLarge = largeur(image, etroit) > largeur(image, large);
  g.DM2.VM[0].sEnteteVMX = QStringLiteral("NM//") + large;
  g.DM2.VM[1].sEnteteVMX = QStringLiteral("NM//") + etroit;
  g.hotesOutils.MAJLongEntetes();
  EXPECT_EQ(g.DM2.EntPlusLongue, etroitPlusLarge ? 1 : 0);
  EXPECT_EQ(g.series->tableau.sMaxEntete, etroitPlusLarge ? etroit : large);
}

// The window's first save dialog opens in the Documents folder it was given, not at the root.
TEST_F(FenetreMesuresEcranGestion, TheFirstSaveDialogOpensInTheDocumentsFolder) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  g.show();
  static_cast<THoteCommandes&>(g.hotesOutils)
      .LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"));
  QString dossierDialogue, nomPropose;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (d == nullptr) return;
    dossierDialogue = d->directory().absolutePath();
    nomPropose = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) != nullptr
                     ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text()
                     : QString();
    d->reject();
  });
  g.outils->commandes.SBEnregistrerRW3Click(SBEnregistrerPm);
  EXPECT_EQ(dossierDialogue, QDir(dossier.path()).absolutePath());
  EXPECT_EQ(nomPropose, QStringLiteral("Pelmorax 001"));
  g.hide();
}


// The text table's save dialog names its two filters with a blank before each pattern, the CSV
// one included, whose text has none.
TEST_F(FenetreMesuresEcranGestion, TheTextSaveDialogShowsABlankBeforeEachPattern) {
  InitialiseTextesUI();
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  g.show();
  static_cast<THoteCommandes&>(g.hotesOutils)
      .LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"));
  QStringList filtres;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (d == nullptr) return;
    filtres = d->nameFilters();
    d->reject();
  });
  g.outils->commandes.SBEnregistrerRW3Click(SBEnregistrerTXT);
  EXPECT_EQ(filtres, (QStringList{QStringLiteral("Fichier texte (*.txt)"), QStringLiteral("Fichier CSV - séparateur ';' (*.csv)")}));
  g.hide();
}


// An account without a Documents folder yet: the first save dialog of a measurement file and of a
// text table opens in that folder, made for it, or in the home folder when it cannot be made; not
// in the program's working folder.
TEST(PremierDialogueEnregistrement, OpensInTheDocumentsFolderMadeWhenTheAccountHasNone) {
  testing_support::qtApp();
  struct Cas {
    TBoutonOutil bouton;
    const char* documents;  // within the test's folder, which holds a file named "fichier"
    bool fait;
  };
  for (const Cas& c : {Cas{SBEnregistrerPm, "Documents", true}, Cas{SBEnregistrerTXT, "Documents", true},
                       Cas{SBEnregistrerPm, "fichier/Documents", false}, Cas{SBEnregistrerTXT, "fichier/Documents", false}}) {
    const TBoutonOutil bouton = c.bouton;
    SCOPED_TRACE(::testing::Message() << bouton << " " << c.documents);
    QTemporaryDir dossier;
    {
      QFile f(dossier.filePath(QStringLiteral("fichier")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString documents = dossier.filePath(QString::fromLatin1(c.documents));
    platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
    TFicheOscillo_QL7_GestionMesures g(reglages, documents, QStringLiteral("/usr/bin/pelmorax"));
    g.show();
    static_cast<THoteCommandes&>(g.hotesOutils)
        .LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"));
    QString dossierDialogue;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      dossierDialogue = d->directory().absolutePath();
      d->reject();
    });
    g.outils->commandes.SBEnregistrerRW3Click(bouton);
    EXPECT_EQ(dossierDialogue, c.fait ? documents : QDir::homePath());
    EXPECT_EQ(QFileInfo(documents).isDir(), c.fait);
    g.hide();
  }
}

// The impedance file of the reader's tests with five valid points of a 100 Ω resistor in series
// with 1 µF in place of its point, drawn in red, only its phase diagram shown.
bool EcritFichierImpedance(const QString& chemin) {
  QFile modele(testing_support::CheminSources("/tests/measurements/files/goldens/impedance.PMR"));
  if (!modele.open(QIODevice::ReadOnly)) return false;
  QByteArray points;
  for (double f : {100.0, 300.0, 1000.0, 3000.0, 10000.0}) {
    const double x = 1 / (2 * 3.14159265358979 * f * 1e-6);
    points += QByteArray::number(f, 'g', 9) + ' ' + QByteArray::number(std::sqrt(100.0 * 100.0 + x * x), 'g', 9) + ' ' +
              QByteArray::number(-std::atan(x / 100), 'g', 9) + " 0\r\n";
  }
  QByteArray texte;
  for (const QByteArray& l : modele.readAll().split('\n')) {
    if (l.startsWith("DIAGRAMMES ")) texte += "DIAGRAMMES FALSE FALSE FALSE TRUE FALSE\r\n";
    else if (l.startsWith("NBVZ ")) texte += "NBVZ 5\r\n";
    else if (l.startsWith("NBVZCORR ")) texte += "NBVZCORR 5\r\n";
    else if (l.startsWith("NB_FREQ_Z ")) texte += "NB_FREQ_Z 5\r\n";
    else if (l.startsWith("FREQ_MAX ") || l.startsWith("FR_MAX_VM ")) texte += l.left(l.indexOf(' ')) + "  1.00000000000000E+0004\r\n";
    else if (l.startsWith("PHIZ_MIN ") || l.startsWith("PHIZ_MIN_VM ")) texte += l.left(l.indexOf(' ')) + " -1.60000000000000E+0000\r\n";
    else if (l.startsWith("PHIZ_MAX ") || l.startsWith("PHIZ_MAX_VM ")) texte += l.left(l.indexOf(' ')) + " -1.00000000000000E-0001\r\n";
    else if (l.startsWith("CLCMBO ")) texte += "CLCMBO 255\r\n";
    else if (l.startsWith("DESSINEE ")) texte += "DESSINEE TRUE\r\n";
    else if (l.startsWith("100 ")) texte += points;
    else if (!l.isEmpty()) texte += l + '\n';
  }
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// An impedance measurement read from a file draws its phase curve, as a Bode one does.
TEST_F(FenetreMesuresEcranGestion, AnImpedanceFileDrawsItsPhaseCurve) {
  TFicheOscillo_QL7_GestionMesures& g = *fenetres.Mesures();
  g.resize(1000, 700);
  g.show();
  const QString fichier = dossier.filePath(QStringLiteral("z.PMR"));
  ASSERT_TRUE(EcritFichierImpedance(fichier));
  static_cast<THoteCommandes&>(g.hotesOutils).LectureFichierPm(fichier);
  ASSERT_EQ(g.DM2.modeGeneral, mgZ);
  ASSERT_EQ(g.DM2.CMZ.size(), 1u);
  EXPECT_TRUE(g.DM2.CMZ[0].CourbePhaseDessinee);
  g.Dessine();
  const QImage image = g.c.iGrapheE->Bitmap();
  int rouges = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      rouges += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
    }
  image.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("measurement_graph_impedance_phase.png")));
  EXPECT_GT(rouges, 50) << "no red phase curve";
  g.hide();
}

}  // namespace
