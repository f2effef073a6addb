#pragma once
// Shades derived from a base colour: lighter and darker faces of buttons, halos, mixed
// backgrounds, and the grey level used to choose a contrasting text colour.
//
// A colour is a 32-bit value with red in bits 0-7, green in bits 8-15 and blue in bits 16-23.
// The operations read only those three bytes and return a colour whose top byte is 0.
// Percentages are brought into 0..100 first (below 0 counts as 0, above 100 as 100, NaN as 0).
#include "platform/canvas/colour.h"

using platform::TColor;

// The three channels of a colour, and the colour of three channels (red in the lowest byte).
constexpr TColor CouleurRVB(int rouge, int vert, int bleu) {
  return platform::RGBColor(rouge, vert, bleu);
}
constexpr int RougeDe(TColor c) { return platform::RedOf(c); }
constexpr int VertDe(TColor c) { return platform::GreenOf(c); }
constexpr int BleuDe(TColor c) { return platform::BlueOf(c); }

// round((red + green + blue) / 3), halves to even.
int NiveauGris(TColor couleur);
// Each channel moves toward 255 by p percent of its distance; the result is truncated, so a
// channel reaches 255 only at 100 %.
TColor EclaircitCouleur(TColor couleur, float pourcentage);
// Colour a moved toward colour b by p percent, rounded (halves to even).
TColor MelangeCouleurs(TColor a, TColor b, float pourcentage);
// Each channel moves toward 0 by p percent, rounded (halves to even).
TColor AssombritCouleur(TColor couleur, float pourcentage);
