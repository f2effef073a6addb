#pragma once
// The floating measurements window TFicheOscillo_QL7_MesuresEcran, shown in the measures
// sub-mode beside the table: an upper panel for the quantity of the vertical cursors and a lower
// one for that of the horizontal cursors, each a title and three or four rows (a scientific-text
// label, and beside it an image in which the value text is drawn). In the sweep, XY and spectrum
// modes the lower panel's third row holds the list CBAxes of the channels the horizontal cursors
// may measure. The window keeps no values: the measurement window pushes the texts.
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "measurements/window/measurement_window_widgets.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/window_placement.h"
#include "platform/canvas/colour.h"
#include "scope/acquisition/measurement_record.h"

class QComboBox;
class QLabel;
class QPushButton;

// Fixed size of the window, colour (red 241, green 247, blue 255), row height.
inline constexpr int kLargeurFenetreMesuresEcran = 320;
inline constexpr int kHauteurFenetreMesuresEcran = 440;
inline constexpr platform::TColor kCouleurFenetreMesuresEcran = 0x00FFF7F1;
inline constexpr int kHauteurRangeeMesures = 25;
// Help topic of the channel list and of the upper label column.
inline constexpr int kAideFenetreMesuresEcran = 4404;

// Titles, labels and row counts of both panels for a general mode and live diagram.
struct TLibellesMesures {
  QString titreX, titreY;
  std::array<QString, 4> s1X, s1Y;
  int nbEditPX = 4, nbEditPY = 4;
  bool combo = true;  // the channel list on the lower panel's third row
};
// Sets l for general mode mg (live diagrams dBode, dZ; scale types of the gain and |Z| axes).
// A gain or |Z| scale type other than 0 or 1 keeps the lower panel's title and labels; an
// unknown diagram keeps every title and label.
void LibellesMesures(TLibellesMesures& l, int mg, int dBode, int dZ, int typeEchBodeGain, int typeEchZZ);

// The rows of a panel: the gap between them and the top of each, from the panel's client height
// and its title's height.
struct TRangeesPanneau {
  int espa = 0, top = 0;
  std::array<int, 4> tops{};
};
TRangeesPanneau DisposeRangees(int hauteurClient, int hauteurTitre, int n, int hEdit = kHauteurRangeeMesures);

// The font height of the XY abscissa channel's name: the largest from 20 down whose text width
// (given by `largeur` for a height) stays under three fifths of the column; 4 at the least.
template <class L>
int HauteurIntituleUx(L largeur, int largeurColonne) {
  int h = 20;
  while (h > 4 && largeur(h) * 5 >= largeurColonne * 3) --h;
  return h;
}

// An item of the channel list: its drawn text (after the first "//") and its height, three
// halves of the text's when it holds a subscript.
QString TexteItemVoie(const QString& item);
int HauteurItemVoie(const QString& item, int hauteurTexte);

// A value row as drawn: white, black outline, two blanks and the text.
QImage DessineRangeeMesure(QSize taille, const QString& texte, int hEdit = kHauteurRangeeMesures);

// What the window asks of the measurement window.
class THoteFenetreMesuresEcran {
 public:
  virtual ~THoteFenetreMesuresEcran() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The user chose item `item` of the channel list.
  virtual void voieChoisie(int item) = 0;
  virtual void aide(int sujet) = 0;
  // The window was hidden by the user (not while bloqueHide is set).
  virtual void fenetreCachee() = 0;
};

class TFicheOscillo_QL7_MesuresEcran : public QWidget, public TFenetreLaterale {
 public:
  explicit TFicheOscillo_QL7_MesuresEcran(QWidget* parent = nullptr);

  void setHote(THoteFenetreMesuresEcran* hote) { hote_ = hote; }
  // Caption and button text from the catalogue.
  void MAJTextes();
  // Titles, rows and labels for the record's general mode and the live diagram.
  void setMode(const TDonnees& dm, int modeSourisBode, int modeSourisZ);
  // The XY abscissa channel's name at the top left of the upper label column.
  void prepareIntituleUx(const TDonnees& dm);
  // The upper label column written again for the record: its row labels and, in XY, the
  // abscissa's name (a series renamed).
  void MAJIntituleUx(const TDonnees& dm);
  void ecritIntitules();
  // Three or four value texts into the rows of each panel (an empty text draws an empty row).
  void afficheMesuresX(const std::vector<QString>& textes);
  void afficheMesuresY(const std::vector<QString>& textes);
  // The channel list: its items and the selected one (-1 none), without running its handler.
  void setVoies(const QStringList& items, int selection);
  void setItemVoie(int selection);

  // TFenetreLaterale.
  bool visible() const override { return isVisible(); }
  void cacher() override { hide(); }
  QSize taille() const override { return TailleAvecCadre(*this, parentWidget()); }
  void montrer(QPoint position) override;
  void setCaption(const QString& texte) override { setWindowTitle(texte); }
  void auPremierPlan() override;
  // Its rows are laid out for the general mode by setMode, when the read-outs change.
  void prepare() override {}

  // The close button: hides the window as the user does.
  void BFermerMesuresSurEcranClick();

  TLibellesMesures libelles;
  std::array<QString, 4> textesX, textesY;  // the texts last drawn in the rows

  QWidget* PanelX;
  QLabel* LabelTitreX;
  TImageGraphe* I1X;
  std::array<TImageGraphe*, 4> editX{};
  QWidget* PanelY;
  QLabel* LabelTitreY;
  TImageGraphe* I1Y;
  std::array<TImageGraphe*, 4> editY{};
  QComboBox* CBAxes;
  QPushButton* BFermerMesuresSurEcran;
  QLabel* Image2;

  int espaPX = 0, espaPY = 0, topX = 0, topY = 0;
  int nbEditPX = 4, nbEditPY = 4;
  int hEditPX = kHauteurRangeeMesures, hEditPY = kHauteurRangeeMesures;
  int xL = 0;

 protected:
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void DisposeRangees();
  void DessineRangees(std::array<TImageGraphe*, 4>& rangees, std::array<QString, 4>& memoire,
                      const std::vector<QString>& textes);

  THoteFenetreMesuresEcran* hote_ = nullptr;
  bool bloqueCombo_ = false;
};
