/*
 * Puts the same points to two point-in-rectangle functions, one taking four separate edges and one
 * taking a TRect, so that both must agree. The parameter table covers the middle, the edges and
 * points 0.01 outside each side; the plain tests cover swapped corners and integer edges too large
 * for a float.
 */
#include "foundation/geometry.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

namespace {

struct CasPoint {
  float x, y;
  bool dedans;
};

void PrintTo(const CasPoint& c, std::ostream* os) {
  testing_support::PrintFields(os, "x", c.x, "y", c.y, "dedans", c.dedans);
}

class DansRect : public ::testing::TestWithParam<CasPoint> {};

// Rectangle (10, 20) - (30, 40).
TEST_P(DansRect, BoundsCountAsInside) {
  const CasPoint& c = GetParam();
  EXPECT_EQ(PointDansRectReel(c.x, c.y, 10, 20, 30, 40), c.dedans);
  EXPECT_EQ(PointDansRect(TRect{10, 20, 30, 40}, c.x, c.y), c.dedans);
}

INSTANTIATE_TEST_SUITE_P(Geometrie, DansRect,
                         ::testing::Values(CasPoint{20, 30, true}, CasPoint{10, 20, true},
                                           CasPoint{30, 40, true}, CasPoint{10, 40, true},
                                           CasPoint{9.99f, 30, false}, CasPoint{30.01f, 30, false},
                                           CasPoint{20, 19.99f, false},
                                           CasPoint{20, 40.01f, false}));

// The point (20, 30) lies between the given edges in each call, so sorting them first would give
// true. Taken as given, a left edge of 30 already excludes x = 20.
TEST(Geometrie, CornersAreNotReordered) {
  EXPECT_FALSE(PointDansRectReel(20, 30, 30, 20, 10, 40));
  EXPECT_FALSE(PointDansRect(TRect{30, 20, 10, 40}, 20, 30));
  EXPECT_FALSE(PointDansRect(TRect{10, 40, 30, 20}, 20, 30));
}

TEST(Geometrie, LargeIntegerEdgesAreComparedExactly) {
  // 16777217 is not a single; compared as a single edge it would equal 16777216.
  EXPECT_FALSE(PointDansRect(TRect{16'777'217, 0, 16'777'300, 10}, 16'777'216.0f, 5));
}

}  // namespace
