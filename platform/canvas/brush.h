#pragma once
// The brush of a canvas: the inside of rectangles and ellipses, FillRect, the background of
// text and of the gaps of dashed one-pixel lines (a clear brush leaves them untouched).
#include "platform/canvas/colour.h"

namespace platform {

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
 public:
  TColor Color() const { return color_; }
  // Giving a clear brush a colour makes it solid again, as the drawing code expects.
  void SetColor(TColor color) {
    color_ = color;
    if (style_ == bsClear) style_ = bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style) { style_ = style; }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

}  // namespace platform
