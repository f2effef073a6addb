#pragma once
// The measurement window's controls: the strip of buttons at the top (the tool bar's place,
// the panels of the XY abscissa, the spectrum, the Bode and impedance views and the information
// panel) and under it the graph panel (graph image, vertical bar, zoom strip), the splitter and
// the table panel. The controls are named after their fields so that the program's inventory
// lists them; their sizes are set by the window's resize handlers, not by layouts.
#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QScrollBar;
class QSlider;
class QSplitter;
class QTableView;
class QToolButton;

// The graph image iGrapheE: shows its bitmap, which always has the image's size.
class TImageGraphe : public QWidget {
 public:
  explicit TImageGraphe(QWidget* parent);
  // The image and its bitmap take that size (the bitmap is cleared to `fond` when it changes).
  void Dimensionne(QSize taille, QColor fond);
  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage bitmap_;
};

struct TControlesFenetreMesures {
  explicit TControlesFenetreMesures(QWidget* fiche);

  // The tool bar of the window goes at the left of the strip of buttons.
  void PlaceBarreOutils(QWidget* barre);
  QWidget* BarreOutils() const { return barreOutils; }

  QWidget* PBoutons;
  QWidget* PBXY;
  QLabel* LVoieEnAbscisse;
  QComboBox* CBVoieAbscisse;
  QWidget* PBSpectre;
  QCheckBox* CBCourbeX;
  QWidget* PBBode;
  QWidget* PBZ;
  QWidget* PBInfo;
  QLineEdit* EditMessageA;
  QProgressBar* GTransfertA;

  QWidget* PanelEcranTab;
  QSplitter* Splitter1X;
  QWidget* PEcran;
  TImageGraphe* iGrapheE;
  QWidget* PanelSBV;
  QScrollBar* SBVert;
  QWidget* PanelSBH;
  QScrollBar* SBHor;
  QSlider* TBZoomExp;
  QLabel* LZOOM;
  QToolButton* BitBtnZoomHMoins;
  QToolButton* BitBtnZoomHplus;
  QWidget* PTableau;
  QTableView* SGExp;  // the series table, a view over the record
  QPlainTextEdit* DonneesPPExcel;

  QWidget* barreOutils = nullptr;
};
