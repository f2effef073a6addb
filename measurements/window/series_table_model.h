#pragma once
// The table of stored series beside the graph (SGExp): its layout for the general mode of the
// record (columns, rows, header and unit cells, column widths, time and frequency units), the
// headers kept unique and measured, and the reset of the stored series. Values are never stored:
// a virtual Qt model asks TTableauSeries for the text of a cell when the view shows it.
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/canvas/colour.h"
#include "scope/acquisition/measurement_record.h"

namespace platform {
class TCanvas;
}

// The header of a series as shown and compared: its four-character label prefix ("NM//",
// "EM//") removed once. A header without such a prefix is returned whole, so that a name that
// itself holds a '/' ("U/I") keeps it.
QString EnteteSansPrefixe(const QString& entete);
// The same without the square brackets of the scientific-text markup.
QString EnteteTexteSimple(const QString& entete);

// The time unit of the table for a duration: factor from seconds and text.
struct TUniteTemps {
  float mult = 1;
  QString texte;
};
// `toutesSeries`: the all-series spectrum layout, whose thresholds are a little tighter.
TUniteTemps UniteTempsTableau(double duree, bool toutesSeries = false);
// The frequency unit of the spectrum layouts for a frequency step: factor from hertz and text.
struct TUniteFrequence {
  long double mult = 1;
  QString texte;
};
TUniteFrequence UniteFrequenceTableau(double pas);

// True when laying out the record's table shows the hourglass: sweep and XY beyond 3000 cells,
// every other mode with data.
bool AvecSablier(const TDonnees& dm);

// Rows beyond this many cannot be shown by the grid; a longer record is shown up to it.
inline constexpr std::int64_t kLignesMaxTableau = 2147483647;

class TTableauSeries {
 public:
  explicit TTableauSeries(TDonnees& dm) : dm_(dm) {}

  // Lays the grid out for dm.modeGeneral unless MAJTableauFaite; the canvas measures the
  // headers (its font becomes "ms serif" -12 bold). False when nothing was laid out (already
  // done, or the mode has no data).
  bool MAJTableau(platform::TCanvas& mesure);
  // The width of the table panel: round(min(largeurPanneau - 250, larColsSG + 20)), never
  // below the panel's minimum of 30.
  int LargeurPanneau(int largeurPanelEcranTab) const;
  // Shown headers of series numV1 onward made unique against the older series.
  void MAJEntetesX(int numV1);
  // Longest header (maxEntetesX, EntPlusLongue, sMaxEntete) measured on the image canvas.
  void MAJLongEntetes(platform::TCanvas& canvasImage);
  // Empties the stored sweep and XY series (0, 1) or spectra (2); the grid becomes outdated.
  void RAZDM(int mg1);

  // The text of a value cell (row >= fixed rows, or any row of the Bode and impedance tables
  // below their header rows), computed from the record; "" where no value is shown.
  QString TexteValeur(int colonne, std::int64_t ligne) const;
  // The text held by a header or unit cell ("" when none).
  QString TexteCellule(int colonne, int ligne) const;
  void setTexteCellule(int colonne, int ligne, const QString& texte) { textes_[{colonne, ligne}] = texte; }

  // Layout of the grid.
  int nbColonnes = 0;
  std::int64_t nbLignes = 0;  // capped to kLignesMaxTableau
  int lignesFixes = 2;
  int colonnesFixes = 1;
  int hauteurLigneDefaut = 18;
  std::map<int, int> hauteursLignes;  // the rows that differ from the default height
  std::vector<int> largeurs;          // width of every column
  int largeurColonneDefaut = 40;
  bool sablier = false;               // the layout showed the hourglass

  bool MAJTableauFaite = false;
  float multTExp = 1;
  QString sUniteTExp = QStringLiteral("s");
  long double multFSG = 1;
  long double arrFreqSG = 1;
  int nbChiffresSG = 0;
  int larColsSG = 0;
  std::vector<int> largsSG;
  QString sMaxEntete;
  platform::TColor clfdSG = platform::clWhite;
  // The table's time interval (sweep and XY), set by the graph's time cursors.
  float t0 = 0;
  long double tFin = 0;

  // Text of the corner cell.
  static QString TexteCoin();

  TDonnees& dm() const { return dm_; }

 private:
  void DisposeBalayage(platform::TCanvas& c);
  void DisposeSpectre(platform::TCanvas& c);
  void DisposeBodeZ(platform::TCanvas& c, bool bode);
  // Widens the column that writes a series' name in row 0 to the name's width.
  void ElargitPourEntete(platform::TCanvas& c, int colonne);
  void PlusGrandesComposantes();

  TDonnees& dm_;
  std::map<std::pair<int, int>, QString> textes_;
};

// The Qt model over the table: one row per grid row, texts made when asked. Painting and the
// pointer belong to the cells' painter and the table's actions.
class TModeleTableauSeries : public QAbstractTableModel {
 public:
  explicit TModeleTableauSeries(TTableauSeries& tableau, QObject* parent = nullptr)
      : QAbstractTableModel(parent), tableau_(tableau) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The grid laid out again: the views take the new counts.
  void Reinitialise();
  // Whether a cell may be selected (the current-cell rule of each mode).
  std::function<bool(int colonne, int ligne)> selectionnable;

 private:
  TTableauSeries& tableau_;
};
