#pragma once
// The pen of a canvas: the outline of shapes and the lines.
//
// As on the platform the drawings were written for, a pen of width 0 or 1 is a one-pixel pen
// whose lines leave out their end point and whose dash patterns step pixel by pixel; a wider
// pen has round ends and joins and always draws solid (dash styles apply to one-pixel pens
// only).
#include "platform/canvas/colour.h"

namespace platform {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

}  // namespace platform
