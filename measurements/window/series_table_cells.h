#pragma once
// The painter of the series table's cells: title cells, value cells computed from the record
// when they are painted, the delete mark and tick boxes of each series, the highlight of the
// table's time interval and of alternate series, and the emphasis of a spectrum's main lines.
// A Qt delegate hands each visible cell of the view to it.
#include <QImage>
#include <QRect>
#include <QStyledItemDelegate>
#include <cstdint>
#include <vector>

#include "measurements/window/series_table_model.h"
#include "platform/canvas/colour.h"

namespace platform {
class TCanvas;
}

// The pictures of the series' controls: delete mark 18 × 17, tick boxes 13 × 13.
struct TImagesTableau {
  QImage iSupprimerSerie, iCaseCochee, iCaseNonCochee;
  static const TImagesTableau& Standard();
};

// Colours of the cells.
inline constexpr platform::TColor kGrisBordCellule = 0xA0A0A0;
inline constexpr platform::TColor kGrisClairSerieFourier = 0xF0F0F0;

// True when spectral line i of `ampl` is shown in bold red: above 1 % of the largest line and
// above its neighbours (line 1: above line 2); line 0 and the last two lines never are.
bool RaiePrincipale(const std::vector<double>& ampl, std::int64_t i, float amplMax);

// Where the series' controls are drawn in a cell (and where the pointer acts on them); an
// empty rectangle where the cell has none.
class TGeometrieCellules {
 public:
  explicit TGeometrieCellules(const TImagesTableau& images) : images_(images) {}
  QRect Suppression(const TDonnees& dm, int colonne, std::int64_t ligne, const QRect& cellule) const;
  QRect Coche(const TDonnees& dm, int colonne, std::int64_t ligne, const QRect& cellule) const;
  QRect CocheSignal(const TDonnees& dm, int colonne, std::int64_t ligne, const QRect& cellule) const;

 private:
  const TImagesTableau& images_;
};

class TPeintreCellules {
 public:
  TPeintreCellules(const TTableauSeries& tableau, const TImagesTableau& images = TImagesTableau::Standard())
      : tableau_(tableau), images_(images), geometrie_(images) {}

  // Paints cell (colonne, ligne) into the rectangle (right and bottom edges excluded as a
  // grid's rectangle: QRect's right() + 1); `focus` draws the focus rectangle of a value cell.
  void SGExpDrawCell(platform::TCanvas& c, int colonne, std::int64_t ligne, const QRect& rect, bool focus) const;

  // The background a value cell gets (before its lines and text).
  platform::TColor FondValeur(int colonne, std::int64_t ligne) const;

  platform::TColor clfdSGTitre = 0xD9D9D9;
  platform::TColor clfdSGSelT = 0xF0F0F0;

 private:
  void Balayage(platform::TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const;
  void Spectre(platform::TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const;
  void BodeZ(platform::TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const;
  void CelluleTitre(platform::TCanvas& c, int L, int T, int R, int B) const;
  void CelluleValeur(platform::TCanvas& c, platform::TColor couleur, int L, int T, int R, int B) const;
  void BandeEntete(platform::TCanvas& c, int L, int T, int R, int B, bool premiere, bool derniere) const;
  void EtiquetteEntete(platform::TCanvas& c, const QString& texte, int L, int T, int R, int B) const;
  void Image(platform::TCanvas& c, const QImage& image, const QRect& place) const;

  const TTableauSeries& tableau_;
  const TImagesTableau& images_;
  TGeometrieCellules geometrie_;
};

// The Qt delegate that paints each cell of the view with the painter.
class TDelegueCellules : public QStyledItemDelegate {
 public:
  TDelegueCellules(const TPeintreCellules& peintre, QObject* parent) : QStyledItemDelegate(parent), peintre_(peintre) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const TPeintreCellules& peintre_;
};
