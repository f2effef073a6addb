#pragma once
// What the program's speed buttons hold of their look: size, radio group and the glyph with
// its layout. The widget that shows a button reads these: the glyph is NumGlyphs images side by
// side (up, disabled, clicked, down), drawn with Spacing pixels to the caption and Margin pixels
// from the edge (-1: centred). Buttons with the same non-zero GroupIndex under one parent form a
// radio group.
#include <QImage>

struct TSpeedButton {
  int Width = 0;
  int Height = 0;
  int GroupIndex = 0;
  int NumGlyphs = 1;
  int Spacing = 4;
  int Margin = -1;
  QImage Glyph;
};
