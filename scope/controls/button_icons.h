#pragma once
// The symbols the scope window draws on its buttons itself: the ground symbol of the coupling
// buttons, the centring ring and the arrows of the position and threshold buttons, the table
// icon of the measurement-management button and the arrows of the settings-history buttons;
// and which colour sets have light section titles.
#include <QImage>

#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"

// Colours of the four faces of a glyph.
struct TCouleursFaces {
  platform::TColor clFd2 = 0, clBoutonDesactive = 0, clBoutonDown = 0;
  platform::TColor texteActif = 0, texteInactif = 0, texteDown = 0;
};

// The ground symbol over each of the four faces of a glyph (face width = glyph width div 4).
void DessineSymboleMasse(QImage& glyphe, const TCouleursFaces& c);

enum class TSymbolePosition { Centre, FlecheHaut, FlecheBas };

// A position or threshold icon of four square cells of side H (up, disabled, pressed, down),
// drawn at 80 x 80 per cell and reduced. Background: the 3-D strip `fond3D` stretched over the
// cells in style 3, otherwise the button faces of the style with relief Round(80·rlfB3 / H) in
// style 0 and 5 in styles 1 and 2.
QImage IconePosition(TSymbolePosition symbole, int H, int style, const TCouleursFaces& c,
                     int rlfB3, const platform::TFont& police, const QImage& fond3D);

// The table icon over the four faces of the glyph of a W x H button (pitch W + 3).
void DessineIconeTableau(QImage& glyphe, int W, int H, int rlfB4);

// Colour sets 3, 4, 7, 9, 10 and 11 have light titles on a dark background: their section
// titles are in the normal style, those of the others in bold.
bool JeuTitresClairs(int idxJeuCl);

// The picture of the settings-history arrows: 640 x 160, row 0 dark arrows and row 80 light
// arrows, cells of 80 x 80: x = 80k the previous (left) arrow, x = 320 + 80k the next (right)
// arrow, k = face; the pixel (1, row + 1) is the transparent colour.
const QImage& ImageFlechesHistorique();

// The glyph of a settings-history button of side W (styles 0 to 2): four faces of the style,
// each with the arrow of `suivant` (next) or not (previous) copied with its transparent pixels
// in the face's brush colour. In style 3, `fond3D` is the strip rendered for W x W.
QImage GlypheHistorique(bool suivant, int W, int style, int idxJeuCl, float coDimH, int rlfB3,
                        const TCouleursFaces& c, const platform::TFont& police,
                        const QImage& fond3D);

// The strip of LED pictures, squares of side `cote` side by side: square k + 1 shows the trigger
// LED's state k (0 off, 1 green, 2 red, 3 yellow); square 5 is an unlit red LED.
QImage BandeLED(int cote);
