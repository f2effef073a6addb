#pragma once
// Operations on the 24-bit work bitmaps of the button and track-bar pictures.
#include <QImage>

#include "platform/canvas/colour.h"

// Reduces `source` into `dest` (already sized): each pixel of dest is the average of the box of
// source pixels it covers (boxes of source width / dest width by source height / dest height,
// the last boxes taking the remainder).
void ReductionMoyenne(const QImage& source, QImage& dest);

// Replaces the 4-connected region around (x, y) that has the colour of that pixel by `couleur`
// (a surface flood fill). Nothing outside the image.
void RemplissageSurface(QImage& image, int x, int y, platform::TColor couleur);

// The four corners flood-filled with `couleur`: top-left, top-right, bottom-left, bottom-right,
// each replacing the region that has the corner's colour at that moment.
void RemplitCoins(QImage& image, platform::TColor couleur);

// The colour value of a pixel (red in the low byte).
platform::TColor CouleurPixel(const QImage& image, int x, int y);
// A 24-bit image of w x h filled with `couleur`.
QImage Bitmap24(int w, int h, platform::TColor couleur);

// Gives `destination` the size of `source` and fills it with the 3 x 3 smoothing of `source` as a
// 24-bit bitmap: weight 1 for the pixel, `poids` for each of its neighbours inside the image, each
// byte rounded halves to even.
void lisseBitmap(const QImage& source, QImage& destination, float poids);
