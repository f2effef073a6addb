/*
 * Builds the widgets of the measurement window and the bitmap-backed image that shows its graph.
 * One constructor creates the whole tree under the window, and Qt's parent links then own it;
 * sizes inside the strip and the graph panel come from elsewhere, while the splitter and the table
 * panel arrange themselves. The graph image keeps its picture between paints, so drawing code
 * writes into the bitmap and then asks for a repaint. The tool bar comes later and is adopted by
 * the strip of buttons.
 */
#include "measurements/window/measurement_window_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The parent goes last in the constructor call, so that leading arguments such as an orientation
// or a splitter direction can come before it. The parent owns the result.
template <typename T, typename... A>
T* Cree(QWidget* parent, const char* nom, A&&... args) {
  T* w = new T(std::forward<A>(args)..., parent);
  w->setObjectName(QString::fromLatin1(nom));
  return w;
}
}  // namespace

TImageGraphe::TImageGraphe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("iGrapheE"));
  // Qt then skips erasing the background. This relies on paintEvent covering the whole rectangle,
  // which needs a bitmap from Dimensionne.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageGraphe::Dimensionne(QSize taille, QColor fond) {
  // An empty size would give a null QImage that no painter can open, so 0 x 40 becomes 1 x 40.
  taille = taille.expandedTo(QSize(1, 1));
  resize(taille);
  if (bitmap_.size() == taille) return;
  // Like a picture given a new size: what was drawn stays, the new part takes the background.
  QImage nouveau(taille, QImage::Format_RGB32);
  nouveau.fill(fond);
  // Going from 200 x 100 to 150 x 120 keeps the left 150 columns and leaves 20 new rows in the
  // background colour. The painter must end before the image is moved.
  if (!bitmap_.isNull()) {
    QPainter p(&nouveau);
    p.drawImage(QPoint(0, 0), bitmap_);
  }
  bitmap_ = std::move(nouveau);
}

// Drawing through Bitmap() doesn't schedule a paint: the caller follows it with update() or
// repaint().
void TImageGraphe::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture is stretched over the image, which has its size but for the moment of a resize.
  p.drawImage(rect(), bitmap_);
}

TControlesFenetreMesures::TControlesFenetreMesures(QWidget* fiche) {
  PBoutons = Cree<QWidget>(fiche, "PBoutons");
  PBoutons->setAutoFillBackground(true);
  PBXY = Cree<QWidget>(PBoutons, "PBXY");
  LVoieEnAbscisse = Cree<QLabel>(PBXY, "LVoieEnAbscisse");
  CBVoieAbscisse = Cree<QComboBox>(PBXY, "CBVoieAbscisse");
  PBSpectre = Cree<QWidget>(PBoutons, "PBSpectre");
  CBCourbeX = Cree<QCheckBox>(PBSpectre, "CBCourbeX");
  PBBode = Cree<QWidget>(PBoutons, "PBBode");
  PBZ = Cree<QWidget>(PBoutons, "PBZ");
  PBInfo = Cree<QWidget>(PBoutons, "PBInfo");
  EditMessageA = Cree<QLineEdit>(PBInfo, "EditMessageA");
  EditMessageA->setReadOnly(true);
  GTransfertA = Cree<QProgressBar>(PBInfo, "GTransfertA");
  GTransfertA->setTextVisible(false);
  GTransfertA->hide();
  for (QWidget* w : {PBXY, PBSpectre, PBBode, PBZ, PBInfo}) w->setAutoFillBackground(true);

  PanelEcranTab = Cree<QWidget>(fiche, "PanelEcranTab");
  // A widget created with the splitter as parent becomes its next pane, so PEcran must be created
  // before PTableau to be pane 0. As panes can't collapse, the minimum widths hold: 300 + 10 for
  // the handle + 80 = 390 pixels.
  Splitter1X = Cree<QSplitter>(PanelEcranTab, "Splitter1X", Qt::Horizontal);
  Splitter1X->setHandleWidth(10);
  Splitter1X->setChildrenCollapsible(false);
  Splitter1X->setOpaqueResize(true);
  PEcran = Cree<QWidget>(Splitter1X, "PEcran");
  PEcran->setAutoFillBackground(true);
  PEcran->setMinimumSize(300, 150);
  iGrapheE = new TImageGraphe(PEcran);
  PanelSBV = Cree<QWidget>(PEcran, "PanelSBV");
  PanelSBV->setAutoFillBackground(true);
  SBVert = Cree<QScrollBar>(PanelSBV, "SBVert", Qt::Vertical);
  PanelSBH = Cree<QWidget>(PEcran, "PanelSBH");
  PanelSBH->setAutoFillBackground(true);
  SBHor = Cree<QScrollBar>(PanelSBH, "SBHor", Qt::Horizontal);
  TBZoomExp = Cree<QSlider>(PanelSBH, "TBZoomExp", Qt::Horizontal);
  TBZoomExp->setTickPosition(QSlider::TicksAbove);
  TBZoomExp->setTickInterval(100);
  LZOOM = Cree<QLabel>(PanelSBH, "LZOOM");
  // The label's 29 pixels hold "500 %" in a small font.
  QFont petite = LZOOM->font();
  petite.setPixelSize(9);
  LZOOM->setFont(petite);
  BitBtnZoomHMoins = Cree<QToolButton>(PanelSBH, "BitBtnZoomHMoins");
  BitBtnZoomHMoins->setText(QStringLiteral("-"));
  BitBtnZoomHplus = Cree<QToolButton>(PanelSBH, "BitBtnZoomHplus");
  BitBtnZoomHplus->setText(QStringLiteral("+"));
  PTableau = Cree<QWidget>(Splitter1X, "PTableau");
  PTableau->setMinimumWidth(80);  // the splitter's smallest pane
  SGExp = Cree<QTableView>(PTableau, "SGExp");
  // The grid fills its panel.
  auto* disposition = new QVBoxLayout(PTableau);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(SGExp);
  DonneesPPExcel = Cree<QPlainTextEdit>(PTableau, "DonneesPPExcel");
  DonneesPPExcel->hide();
  // The graph takes the width gained when the window grows; the table keeps its own.
  Splitter1X->setStretchFactor(0, 1);
  Splitter1X->setStretchFactor(1, 0);
}

void TControlesFenetreMesures::PlaceBarreOutils(QWidget* barre) {
  barreOutils = barre;
  if (barre == nullptr) return;
  barre->setParent(PBoutons);
  // Lowered so that the strip's panels stay above it where they overlap. The show() is needed
  // because setParent hides a widget.
  barre->lower();
  barre->show();
}
