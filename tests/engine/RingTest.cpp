/*
 * Checks the fixed-point geometry of TRing: its constructor and ComputeVertices turn centre, size,
 * angle and aspects into a closed list of whole-pixel points. Values are 16.16 fixed point, and
 * the whole part of an angle counts 16384 units to a full turn. The tables must exist before a
 * ring is constructed, because the constructor already computes the vertices. After Sides or Angle
 * is changed by hand the points stay stale until ComputeVertices runs, and CopyState does not
 * refresh them either.
 */
#include "engine/Ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RingTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
  void TearDown() override { FreeTables(); }

  static TRing Make(std::uint16_t sides, int sizePx, Fixed angle = 0, Fixed aspectX = FixedOne,
                    Fixed aspectY = FixedOne) {
    // With the centre at (100, 100), a size of 10 at angle 0 puts vertex 0 at (110, 100), so
    // expected points can be worked out by hand.
    return TRing(FromInt(100), FromInt(100), sides, FromInt(-10), FromInt(sizePx), angle, 0, aspectX, aspectY);
  }
};

TEST_F(RingTest, ConstructorStoresFieldsAndComputesVertices) {
  // Each argument has a different value, so two swapped in the constructor would fail a check
  // below.
  const TRing r(FromInt(5), FromInt(6), 3, FromInt(-10), FromInt(7), FromInt(8), FromInt(9), 1, 2);
  EXPECT_EQ(r.CentreX, FromInt(5));
  EXPECT_EQ(r.CentreY, FromInt(6));
  EXPECT_EQ(r.Sides, 3);
  EXPECT_EQ(r.Colour, FromInt(-10));
  EXPECT_EQ(r.Size, FromInt(7));
  EXPECT_EQ(r.Angle, FromInt(8));
  EXPECT_EQ(r.Spin, FromInt(9));
  EXPECT_EQ(r.AspectX, 1);
  EXPECT_EQ(r.AspectY, 2);
  EXPECT_EQ(r.Moved, 0);
  // Slot 3 follows the three vertices and holds the closing copy, filled without a call to
  // ComputeVertices here.
  EXPECT_EQ(r.Points[3], r.Points[0]);
}

struct VertexCase {
  const char* What;
  std::uint16_t Sides;
  int SizePx;
  Fixed Angle;
  Fixed AspectX, AspectY;
  std::vector<POINT> Points;  // the computed points, including the closing copy
};

TEST_F(RingTest, VertexCases) {
  // A quarter turn is 4096 and y grows downwards, so it moves (110, 100) to (100, 110). Aspects
  // scale each axis: size 10 with one half and two reaches 5 across and 20 down, giving (105, 100)
  // and (100, 120).
  const VertexCase cases[] = {
      {"square", 4, 10, 0, FixedOne, FixedOne, {{110, 100}, {100, 110}, {90, 100}, {100, 90}, {110, 100}}},
      {"diameter", 2, 10, 0, FixedOne, FixedOne, {{110, 100}, {90, 100}, {110, 100}}},
      {"diameter turned a quarter", 2, 10, FromInt(4096), FixedOne, FixedOne, {{100, 110}, {100, 90}, {100, 110}}},
      {"one side: a point on the circle", 1, 10, 0, FixedOne, FixedOne, {{110, 100}}},
      {"no sides: a point", 0, 10, FromInt(8192), FixedOne, FixedOne, {{90, 100}}},
      {"squashed square",
       4,
       10,
       0,
       FixedOne / 2,
       FixedOne * 2,
       {{105, 100}, {100, 120}, {95, 100}, {100, 80}, {105, 100}}},
      {"negative angle wraps",
       4,
       10,
       FromInt(-4096),
       FixedOne,
       FixedOne,
       {{100, 90}, {110, 100}, {100, 110}, {90, 100}, {100, 90}}},
      {"fraction of the angle ignored",
       2,
       10,
       FromInt(4096) + 65535,
       FixedOne,
       FixedOne,
       {{100, 110}, {100, 90}, {100, 110}}},
      {"size zero: all on the centre",
       6,
       0,
       0,
       FixedOne,
       FixedOne,
       {{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}}},
  };
  for (const auto& c : cases) {
    TRing r = Make(c.Sides, c.SizePx, c.Angle, c.AspectX, c.AspectY);
    // Only the listed points are compared, which for 0 and 1 sides is Points[0] alone.
    for (std::size_t k = 0; k < c.Points.size(); ++k) {
      EXPECT_EQ(r.Points[k].x, c.Points[k].x) << c.What << " point " << k;
      EXPECT_EQ(r.Points[k].y, c.Points[k].y) << c.What << " point " << k;
    }
  }
}

// 0 and 1 sides compute Points[0] only; the rest of the list is left alone.
TEST_F(RingTest, PointRingsLeaveTheOtherSlots) {
  TRing r = Make(4, 10);
  const POINT second = r.Points[1];
  r.Sides = 1;
  r.Angle = FromInt(8192);
  r.ComputeVertices();
  EXPECT_EQ(r.Points[0], (POINT{90, 100}));
  EXPECT_EQ(r.Points[1], second);
}

// The last edge of a polygon absorbs the truncated side step: seven steps of 2340 stop
// four short of a full turn, and the closing point is vertex 0 again.
TEST_F(RingTest, PolygonClosesOnItsFirstVertex) {
  for (std::uint16_t sides = 3; sides <= 10; ++sides) {
    TRing r = Make(sides, 200, FromInt(1234));
    EXPECT_EQ(r.Points[sides], r.Points[0]) << sides;
    // The last vertex must stay apart from the first, or a polygon collapsed to one point would
    // pass the closing check too.
    EXPECT_NE(r.Points[sides - 1], r.Points[0]) << sides;
  }
}

TEST_F(RingTest, FloorOfNegativeCoordinates) {
  // Centre at -0.5 px: the integer part is -1 (floor), not 0.
  TRing r(-32768, -32768, 0, 0, 0, 0, 0, FixedOne, FixedOne);
  EXPECT_EQ(r.Points[0], (POINT{-1, -1}));
}

TEST_F(RingTest, OversizedSideCountIsDrawnAsTen) {
  TRing r = Make(10, 50);
  // The ten-sided list is the reference: with Sides at 11, ComputeVertices must produce the same
  // points again.
  const auto ten = r.Points;
  r.Sides = 11;
  r.ComputeVertices();
  EXPECT_EQ(r.Points, ten);
}

TEST_F(RingTest, CopyStateTakesTheTravellingFieldsOnly) {
  TRing from(FromInt(1), FromInt(2), 5, FromInt(3), FromInt(4), FromInt(5), FromInt(6), 7, 8);
  from.Moved = 1;
  TRing to = Make(3, 9);
  const auto points = to.Points;
  to.CopyState(from);
  EXPECT_EQ(to.Colour, from.Colour);
  EXPECT_EQ(to.Spin, from.Spin);
  EXPECT_EQ(to.CentreX, from.CentreX);
  EXPECT_EQ(to.CentreY, from.CentreY);
  EXPECT_EQ(to.Sides, 5);
  EXPECT_EQ(to.Moved, 1);
  EXPECT_EQ(to.AspectX, 7);
  EXPECT_EQ(to.AspectY, 8);
  EXPECT_EQ(to.Size, FromInt(9));
  EXPECT_EQ(to.Angle, 0);
  // Sides is now 5 while the points are still the triangle's, so a ring needs ComputeVertices
  // after CopyState before its points match its state.
  EXPECT_EQ(to.Points, points);
}

}  // namespace
