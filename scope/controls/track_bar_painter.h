#pragma once
// The look of the scope window's track bars in the styles 1 to 3 of the control bar: a
// background in the colour of the panel under the bar, a narrow hollow, and a thumb picture
// prepared in two cells (enabled, disabled). Style 0 keeps the platform's own look.
#include <QImage>
#include <QRect>

#include "platform/canvas/colour.h"

class TTrackBarWidget;

// What the painter reads of a track bar.
struct TEtatTrackBar {
  int ClientWidth = 0, ClientHeight = 0;
  bool horizontal = true;
  bool graduations = false;  // the bar shows tick marks
  bool Enabled = true;
  int ThumbLength = 20;
  int Min = 0, Max = 10, Position = 0;
};

// Places of the painting, as GDI rectangles (right and bottom edges excluded).
struct TGeometrieTrackBar {
  QRect zonePeinte;  // the part of the bar painted over the platform's drawing
  QRect creux;       // the hollow
  QRect curseur;     // the thumb cell's place
  int centre = 0;    // thumb centre along the bar
  int marge = 0;     // margin g: the centre at Min is g pixels from the start
  int demiCreux = 2; // hollow half-width used (at least 2)
};

// The geometry for a hollow half-width larCreux. A bar whose Max equals its Min has its thumb
// at the margin.
TGeometrieTrackBar GeometrieTrackBar(const TEtatTrackBar& tb, int larCreux);

// The run of the thumb cell: from its place at Min to its place at Max along the bar, across
// the whole bar. The platform's slider maps the pointer on this run to a position, so that a
// drag keeps the pointer on the drawn thumb. A bar without range runs over its one place.
QRect CourseCurseurTB(const TEtatTrackBar& tb);

// Paints the bar into `image` (the bar's picture as the platform drew it, client size): in
// styles 1 to 3, the painted area in clEfface, the hollow in clCreux (outlined in style 2,
// bevelled sunken in style 3) and thumb cell 0 (enabled) or 1 (disabled) of bmCurs. Pixels
// outside the painted area are left alone; style 0 changes nothing.
void dessineTB(QImage& image, const TEtatTrackBar& tb, platform::TColor clEfface,
               platform::TColor clCreux, int larCreux, int style, const QImage& bmCurs);

// Hollow colour of a style: white in styles 1 and 2, 0x969696 in style 3.
platform::TColor CouleurCreuxTB(int style);

// The size of a thumb bitmap: horizontal bar 4·max(2, TL div 4) x TL, vertical bar
// 2·max(2, TL) x 2·(TL div 4); and its relief ratio (0.15 horizontal, 0.3 vertical).
QSize TailleCurseurTB(bool horizontal, int thumbLength);
float ReliefCurseurTB(bool horizontal);

// The two thumb cells painted with GDI (styles 1 and 2) into bmCurs, whose size the caller
// has set: a shaded bar in L(clCurseurActif, 30) for cell 0 and clCurseurInactif for cell 1,
// with highlight lines; style 2 outlines both cells.
void PrepareBmCurseurTB(QImage& bmCurs, platform::TColor clCurseurActif,
                        platform::TColor clCurseurInactif, platform::TColor clPlus, int style);

// Makes the bar paint itself with dessineTB (background fond, the hollow of the style, the
// thumb cells of *bmCurs, thumb length TL) and answer the mouse where that thumb is drawn. An
// upright bar has its Min at the top. bmCurs must outlive the bar's painting.
void InstallePeintureTB(TTrackBarWidget& tb, const QImage* bmCurs, platform::TColor fond, int style,
                        int larCreux, int TL);
