#pragma once
// Reading a scope screen off a screenshot as a user reads it: the grid (its lines, the pixels of
// a division across and up, its middle row) and a trace of one colour measured against it (its
// peak-to-peak height, its middle, its period in pixels).
//
// The scope's GDI screen draws its grid lines and its curves with one-pixel lines in flat
// colours, on a background of one colour; a line of the grid is a column (or a row) of the grid's
// colour over most of the screen's height (or width), one to three pixels wide. A line hidden
// under a flat curve, or an outer one that touches the bezel, is put back from the spacing of the
// others.
#include <QImage>
#include <QRgb>
#include <vector>

namespace testing_support {

struct TGrilleEcran {
  std::vector<int> colonnes;  // x of each upright line, left to right
  std::vector<int> lignes;    // y of each level line, top to bottom
  double pxParDivH = 0;       // pixels of a division across
  double pxParDivV = 0;       // pixels of a division up
  double ligneMilieu = 0;     // y of the middle line (0 V of a channel at position 0)
  bool valide = false;        // at least three lines each way, evenly spaced
};

// The grid of a picture of the scope screen (the screen image's pixels).
TGrilleEcran LitGrille(const QImage& ecran);

struct TMesureTrace {
  int colonnes = 0;           // columns of the grid's width where the trace is drawn (gaps
                              // of at most a quarter of a division, where the grid hides it,
                              // count as drawn)
  int colonnesGrille = 0;     // columns between the first and last upright lines
  double crete = 0;           // peak-to-peak height, pixels
  double milieu = 0;          // y halfway between its highest and lowest pixel
  double periode = 0;         // mean distance between rising crossings of its middle, pixels
  int montees = 0;            // rising crossings found
  // The whole width of the grid is drawn (a frame is complete).
  bool complete() const { return colonnesGrille > 0 && colonnes * 100 >= colonnesGrille * 97; }
};

// The trace of that colour inside the grid. Rows where the colour runs over more than half of
// the grid's width (a level mark of the same colour) are not part of the trace.
TMesureTrace MesureTrace(const QImage& ecran, const TGrilleEcran& grille, QRgb couleur);

// Pixels of that colour inside the grid.
int PixelsDeCouleur(const QImage& ecran, const TGrilleEcran& grille, QRgb couleur);

}  // namespace testing_support
