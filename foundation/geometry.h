#pragma once
// Whether a point lies in a rectangle, for the mouse handling of the scope screen and the
// measurement graph. Bounds count as inside; the corners are not reordered, so a rectangle
// whose first corner lies right of or below the second contains no point.
#include <cstdint>

// A rectangle by its edges, in the platform's layout (right and bottom are edges, not sizes).
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// x1 <= x <= x2 and y1 <= y <= y2.
bool PointDansRectReel(float x, float y, float x1, float y1, float x2, float y2);
// Left <= x <= Right and Top <= y <= Bottom.
bool PointDansRect(const TRect& rectangle, float x, float y);
