#include "engine/Drawing.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Ring.h"

namespace {

class DrawingTest : public EngineFixture {
 protected:
  // A ring of the given sides around (100, 100) with radius 20 and colour c.
  TRing Ring(std::uint16_t sides, int colour) {
    return TRing(FromInt(100), FromInt(100), sides, FromInt(colour), FromInt(20), 0, 0, FixedOne, FixedOne);
  }
};

struct FigureCase {
  std::uint16_t sides;
  bool vertices;  // JustVertices on
  int pixels;     // how many pixels the figure paints
};

TEST_F(DrawingTest, FiguresOfEachSideCountAndStyle) {
  const FigureCase cases[] = {
      {0, false, 1},  {0, true, 0},  // no sides: one pixel with lines, nothing as vertices
      {1, false, 1},  {1, true, 1},  // one side: one pixel either way
      {2, false, 40}, {2, true, 2},  // a diameter (last pixel left out), or its two ends
      {6, true, 6},
  };
  for (const FigureCase& c : cases) {
    surface.Pixels.assign(surface.Pixels.size(), Blank);
    engine.LiveSettings.JustVertices = c.vertices;
    const TRing ring = Ring(c.sides, 7);
    DrawRing(engine, ring);
    EXPECT_EQ(Count(17), c.pixels) << c.sides << (c.vertices ? " vertices" : " lines");
    EXPECT_EQ(Count(Blank) + c.pixels, 640 * 480) << c.sides;
    if (c.pixels > 0 && c.sides <= 1) {
      EXPECT_EQ(surface.At(ring.Points[0].x, ring.Points[0].y), 17);
    }
  }
}

TEST_F(DrawingTest, ClosedPolygonAndEraseInBlack) {
  const TRing ring = Ring(4, 0);
  DrawRing(engine, ring);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(surface.At(ring.Points[k].x, ring.Points[k].y), 10) << k;
  const int drawn = Count(10);
  EXPECT_EQ(drawn, 4 * 20);  // four diagonal edges of 20 steps
  EraseRing(engine, ring);
  EXPECT_EQ(Count(10), 0);
  EXPECT_EQ(Count(0), drawn);  // the very same pixels, now black

  engine.LiveSettings.JustVertices = 1;
  surface.Pixels.assign(surface.Pixels.size(), Blank);
  DrawRing(engine, ring);
  EraseRing(engine, ring);
  EXPECT_EQ(Count(0), 4);
}

TEST_F(DrawingTest, UncolouredRingIsDrawnInIndexZero) {
  DrawRing(engine, Ring(5, -10));
  EXPECT_GT(Count(0), 0);
}

TEST_F(DrawingTest, DottedPensLeaveGapsInTheBackgroundColour) {
  MakePens(PS_DOT);
  SetBkMode(engine.CurrentDC, OPAQUE);
  SetBkColor(engine.CurrentDC, 0);
  DrawRing(engine, Ring(2, 3));  // a 40-pixel diameter
  EXPECT_GT(Count(13), 0);
  EXPECT_GT(Count(0), 0);
  EXPECT_EQ(Count(13) + Count(0), 40);
}

TEST_F(DrawingTest, RedrawDrawsRingsBehindTheHeadAndRestoresCurrentDc) {
  auto set = Build();
  Surface other(640, 480, Blank);
  const HDC otherDc = CreateSurfaceDC(&other, 0, 0, RECT{0, 0, 640, 480});
  const HDC before = engine.CurrentDC;
  set->Head->Colour = FromInt(50);
  for (TRing& ring : set->Rings) ring.Colour = FromInt(50);
  set->Head->Sides = 3;  // would be visible if the head were drawn
  set->Redraw(otherDc);
  EXPECT_EQ(engine.CurrentDC, before);
  EXPECT_EQ(Count(Blank), 640 * 480);  // nothing went to the old surface
  int drawn = 0;
  for (std::uint8_t p : other.Pixels) drawn += p == 60;
  EXPECT_GT(drawn, 0);

  engine.LiveSettings.MaxRings.Position = 1;
  set = Build();
  set->LastIndex = 0;  // a set with the head alone draws nothing
  other.Pixels.assign(other.Pixels.size(), Blank);
  set->Redraw(otherDc);
  for (std::uint8_t p : other.Pixels) ASSERT_EQ(p, Blank);
  EXPECT_EQ(engine.CurrentDC, before);
  DeleteSurfaceDC(otherDc);
}

}  // namespace
