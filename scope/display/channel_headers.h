#pragma once
// The channel boxes' headers: the title image at the top-left of each box shows the channel's
// title (its input's caption and its role, "EA0 (Y0)" with the 0 set as an index), written in
// the scientific markup on a framed background that marks the grid channel of the cursors.
// The group box itself has no caption: the image is its caption.
#include <QImage>
#include <QString>

#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"

class TFicheOscillo_QL7_001;

// What one header shows.
struct TTitreVoie {
  QString titre;              // marked up; "=====" parts it into two lines (not in Bode, Z)
  platform::TFont police;     // the font of the channel's group box
  bool uneLigne = false;      // Bode and impedance: the whole title on one line
  double coTailleiTitre = 1;  // the unit's title factor (divides the font height, not in Bode, Z)
  int xMin = 1;               // the first line starts at least here (1 sweep, 5 XY and spectrum)
  double coDimV = 1;
  platform::TColor fond = platform::clWhite;
  bool bordClair = false;  // the grid channel: a white line along the right and bottom edges
  platform::TColor clTexte = platform::clBlack;
};

// Draws the header into an image of its size (the image keeps its size).
void DessineTitreVoie(QImage& image, const TTitreVoie& t);

// The header of channel v for the window's present mode, grid channels, cursors and colours.
TTitreVoie TitreVoie(const TFicheOscillo_QL7_001& f, int v);
