/*
 * Tests a point against rectangle bounds; a NaN coordinate gives false.
 */
#include "foundation/geometry.h"

bool PointDansRectReel(float x, float y, float x1, float y1, float x2, float y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool PointDansRect(const TRect& rectangle, float x, float y) {
  // Compared as doubles, since float cannot hold every 32-bit edge: 16777217 would become
  // 16777216.
  return static_cast<double>(rectangle.Left) <= x && x <= static_cast<double>(rectangle.Right) &&
         static_cast<double>(rectangle.Top) <= y && y <= static_cast<double>(rectangle.Bottom);
}
