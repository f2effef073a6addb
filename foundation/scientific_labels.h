#pragma once
// Short marked-up labels drawn or measured with the canvas's own font: superscripts and
// subscripts drawn at three quarters of the size (three fifths for EcritFormule), brackets
// coded as in scientific_text.h. Greek letters are not supported here: the font switches
// "//1" and "//2" are never drawn as characters.
//
// Colours of -1000 or below (kSansCouleur) mean "none"; callers pass -1002.
#include <QString>

#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"

// Draws a label at (x, y).
//   alignement 0, 3: (x, y) is the top-left corner;     1: the bottom-right corner;
//              2:    the top-right corner;              4: the bottom-left corner;
//              5:    centred between x and limiteDroite.
//   limiteDroite > 0 keeps the label left of it (and, with limiteBas > 0, its top at least two
//   margins above limiteBas); limiteBas > 0 then keeps x and y at 0 or more, even if the label
//   crosses the right limit. A limit of 0 or less is no limit.
//   effet 0 none, 1 halo in clContour, 2 embossed.
// The margin is a quarter of the height of "Tp"; the box (when clFond is a colour) holds the
// label and its margins. The canvas's brush style and font height come back afterwards; the
// pen is left clear after a box, and the font colour is that of the last writing.
void EcritEtiquette(platform::TCanvas& canvas, int x, int y, int limiteDroite, int limiteBas,
                    int alignement, int effet, platform::TColor clTexte, platform::TColor clFond,
                    platform::TColor clContour, const QString& texte);

// The width that EcritEtiquette gives the label, margins included (twice the width of "w"
// around the text). Only the brackets are coded here.
int LargeurTexteScientifique(platform::TCanvas& canvas, const QString& texte);

// Draws a label in the given font (button faces): the canvas's font becomes a copy of it and
// stays so, as does the brush; the pen is left solid.
void EcritFormule(platform::TCanvas& canvas, int x, int y, int limiteDroite, int limiteBas,
                  const platform::TFont& police, platform::TColor clFond, const QString& texte);
