#pragma once
// Box-average reductions and resampling of 24-bit bitmaps (QImage::Format_RGB888); the 3 x 3
// smoothing is lisseBitmap (scope/controls/bitmap_operations.h). The reductions and the resampling are long loops on the user-interface
// thread: they let events through and stop after the row in progress when `redessinerApercu` or
// `abandonApercu` is set (by a newer request, a sub-mode change, a resize, a close).
#include <QImage>
#include <QRect>

#include "measurements/render/preview_flags.h"

// A box of source columns (or rows) lo..hi, both included, never empty.
struct TBoite {
  int lo = 0;
  int hi = 0;
  int largeur() const { return hi - lo + 1; }
  friend bool operator==(const TBoite&, const TBoite&) = default;
};

// The box of destination column (or row) i in a reduction by `facteur` of a source of `taille`
// columns: trunc(i f) .. trunc((i + 1) f - 1), kept inside the source and never empty.
TBoite BoiteReduction(int i, float facteur, int taille);
// The box of destination column (or row) i in a resampling of ratio `rapport` (source size /
// destination size): the same with the bounds rounded (halves to even) instead of truncated.
TBoite BoiteRedimensionnement(int i, float rapport, int taille);

// Size of the reduction of `taille` source pixels by `facteur`: trunc(taille / f x 0.999999) + 1.
int TailleReduction(int taille, float facteur);
// Size of the progressive reduction: trunc(taille / f).
int TailleReductionProgressive(int taille, float facteur);

// Sizes `destination` and fills it with the box-average reduction of `source` by `facteur`
// (below 1 the source is enlarged). Events are let through every 10 rows; rows not reached
// after a stop are black.
void reduitBitmap(const QImage& source, QImage& destination, float facteur,
                  TDrapeauxApercu& drapeaux = DrapeauxApercu());

// The same reduction, sized trunc(W / f) x trunc(H / f), that copies each finished band of 15
// rows into `affichage` inside `zone` (stretched when the widths differ), so the display shows the
// reduction growing from the top. A stop clears `apercuEnCours`.
void reduitBitmapProgressif(const QImage& source, QImage& destination, QImage& affichage,
                            const QRect& zone, float facteur,
                            TDrapeauxApercu& drapeaux = DrapeauxApercu());

// Fills `destination`, at its current size, with the box-average resampling of `source`. A stop
// clears `apercuEnCours` and lets events through once.
void redimensionneBitmap(const QImage& source, QImage& destination,
                         TDrapeauxApercu& drapeaux = DrapeauxApercu());
