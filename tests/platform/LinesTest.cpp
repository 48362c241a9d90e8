#include "platform/gdi/Lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>

#include "tests/platform/GdiFixture.h"

namespace {

using Pixels = std::set<std::pair<long long, long long>>;

// The pixels of a line by its definition: step i of n along the major axis,
// floor((2 i |dminor| + n) / (2 n)) along the minor one, the end point left out.
Pixels LinePixels(long long x0, long long y0, long long x1, long long y1,
                  RECT within = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}) {
  Pixels out;
  auto add = [&](long long x, long long y) {
    if (x >= within.left && x < within.right && y >= within.top && y < within.bottom) out.insert({x, y});
  };
  long long dx = x1 - x0, dy = y1 - y0, n = std::max(std::llabs(dx), std::llabs(dy));
  for (long long i = 0; i < n; ++i) {
    long long minor = (2 * i * std::min(std::llabs(dx), std::llabs(dy)) + n) / (2 * n);
    long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (std::llabs(dx) >= std::llabs(dy))
      add(x0 + sx * i, y0 + sy * minor);
    else
      add(x0 + sx * minor, y0 + sy * i);
  }
  return out;
}

Pixels PaintedSet(const Surface& s, std::uint8_t blank) {
  Pixels out;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      if (s.At(x, y) != blank) out.insert({x, y});
  return out;
}

POINT P(int x, int y) { return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// The presenters read only marked groups of eight pixels (and a coarse reader, dirty
// tiles): a group or tile a line paints in but does not mark would keep showing what was
// there, one marked but not painted costs time. Both must be exactly those of `painted`.
void ExpectMarksExactly(const Surface& s, const Pixels& painted) {
  std::set<std::pair<int, int>> wantTiles, gotTiles, wantGroups, gotGroups;
  for (auto [x, y] : painted) {
    wantTiles.insert({static_cast<int>(x) / Surface::TileWidth, static_cast<int>(y) / Surface::TileHeight});
    wantGroups.insert({static_cast<int>(x) / Surface::GroupWidth, static_cast<int>(y)});
  }
  for (int row = 0; row < s.TileRows(); ++row)
    for (int column = 0; column < s.TileColumns(); ++column)
      if (s.TileDirty(column, row)) gotTiles.insert({column, row});
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; x += Surface::GroupWidth)
      if (s.GroupDirty(x, y)) gotGroups.insert({x / Surface::GroupWidth, y});
  EXPECT_EQ(gotTiles, wantTiles);
  EXPECT_EQ(gotGroups, wantGroups);
}

class Lines : public GdiFixture {};

TEST_F(Lines, EveryOctantStartsAtTheFirstPointAndLeavesOutTheLast) {
  struct Case {
    int x1, y1;
  } cases[] = {{13, 10}, {10, 13}, {6, 13}, {3, 10}, {3, 6}, {6, 3}, {10, 3}, {13, 6},  // one per octant
               {20, 8},  {8, 20},  {0, 8},  {8, 0},                                     // axes
               {13, 13}, {3, 3},   {13, 3}, {3, 13},                                    // diagonals
               {9, 8},   {8, 9},   {7, 7}};                                             // one pixel
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.x1 << "," << c.y1);
    surface.Resize(64, 48, Blank);
    POINT line[2] = {P(8, 8), P(c.x1, c.y1)};
    ASSERT_TRUE(Polyline(dc, line, 2));
    Pixels painted = PaintedSet(surface, Blank);
    EXPECT_EQ(painted, LinePixels(8, 8, c.x1, c.y1));
    EXPECT_TRUE(painted.count({8, 8}));
    EXPECT_FALSE(painted.count({c.x1, c.y1}));
    EXPECT_EQ(painted.size(), std::max<std::size_t>(std::abs(c.x1 - 8), std::abs(c.y1 - 8)));
  }
}

TEST_F(Lines, AZeroLengthLineDrawsNothingAndShortArraysAreRefused) {
  POINT same[2] = {P(5, 5), P(5, 5)};
  EXPECT_TRUE(Polyline(dc, same, 2));
  EXPECT_FALSE(Polyline(dc, same, 1));
  EXPECT_FALSE(Polyline(dc, nullptr, 2));
  EXPECT_TRUE(Painted().empty());
}

TEST_F(Lines, PolylineSegmentsShareTheirVertexWithoutPaintingItTwice) {
  // With an inverting check: draw a closed triangle and count pixels; every vertex once.
  POINT ring[4] = {P(10, 10), P(40, 12), P(25, 40), P(10, 10)};
  ASSERT_TRUE(Polyline(dc, ring, 4));
  Pixels expected;
  for (int i = 0; i < 3; ++i) {
    Pixels seg = LinePixels(ring[i].x, ring[i].y, ring[i + 1].x, ring[i + 1].y);
    for (auto p : seg) EXPECT_TRUE(expected.insert(p).second) << "pixel painted by two segments";
  }
  EXPECT_EQ(PaintedSet(surface, Blank), expected);
}

TEST_F(Lines, LineToContinuesFromTheCurrentPosition) {
  MoveTo(dc, 2, 2);
  LineTo(dc, 12, 2);
  LineTo(dc, 12, 9);
  POINT previous;
  MoveToEx(dc, 0, 0, &previous);
  EXPECT_EQ(previous, P(12, 9));
  Pixels expected = LinePixels(2, 2, 12, 2);
  for (auto p : LinePixels(12, 2, 12, 9)) expected.insert(p);
  EXPECT_EQ(PaintedSet(surface, Blank), expected);
}

TEST_F(Lines, DrawsInThePenColourAndANullPenDrawsNothing) {
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(77));
  HPEN old = SelectObject(dc, pen);
  EXPECT_EQ(old, GetStockPen(BLACK_PEN));  // a DC starts with the black pen
  POINT line[2] = {P(0, 0), P(10, 0)};
  Polyline(dc, line, 2);
  EXPECT_EQ(CountIndex(77), 10);
  SelectObject(dc, GetStockPen(NULL_PEN));
  POINT other[2] = {P(0, 5), P(10, 5)};
  Polyline(dc, other, 2);
  EXPECT_EQ(Painted().size(), 10u);
  DeleteObject(pen);
}

// The dot pattern: runs of 2 on, 2 off, continuing along the polyline.
TEST_F(Lines, DottedPenPaintsGapsInTheBackgroundOnlyWhenOpaque) {
  struct Case {
    int mode;
    bool gapsPainted;
  } cases[] = {{OPAQUE, true}, {TRANSPARENT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    surface.Resize(64, 48, Blank);
    HPEN pen = CreatePen(PS_DOT, 1, PALETTEINDEX(50));
    SelectObject(dc, pen);
    SetBkMode(dc, c.mode);
    SetBkColor(dc, RGB(0, 0, 0));
    POINT path[3] = {P(0, 0), P(5, 0), P(5, 6)};  // 5 steps, then 6
    Polyline(dc, path, 3);
    const char* expectedRow0 = "##..#";   // steps 0..4
    const char* expectedCol5 = "#..##.";  // steps 5..10
    for (int i = 0; i < 5; ++i) {
      std::uint8_t want = expectedRow0[i] == '#' ? 50 : (c.gapsPainted ? 0 : Blank);
      EXPECT_EQ(surface.At(i, 0), want) << "x " << i;
    }
    for (int i = 0; i < 6; ++i) {
      std::uint8_t want = expectedCol5[i] == '#' ? 50 : (c.gapsPainted ? 0 : Blank);
      EXPECT_EQ(surface.At(5, i), want) << "y " << i;
    }
    SelectObject(dc, GetStockPen(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST_F(Lines, LineToCarriesTheDotPatternLikeAPolyline) {
  HPEN pen = CreatePen(PS_DOT, 1, PALETTEINDEX(50));
  SelectObject(dc, pen);
  SetBkMode(dc, TRANSPARENT);
  POINT path[5] = {P(1, 1), P(4, 1), P(4, 6), P(20, 9), P(1, 1)};
  Polyline(dc, path, 5);
  std::vector<std::uint8_t> byPolyline = surface.Pixels;
  surface.Resize(64, 48, Blank);
  MoveTo(dc, 1, 1);
  for (int i = 1; i < 5; ++i) LineTo(dc, path[i].x, path[i].y);
  EXPECT_EQ(surface.Pixels, byPolyline);
  // MoveTo starts the pattern again.
  surface.Resize(64, 48, Blank);
  MoveTo(dc, 0, 10);
  LineTo(dc, 3, 10);
  MoveTo(dc, 0, 11);
  LineTo(dc, 3, 11);
  EXPECT_EQ(surface.At(0, 11), 50);
  EXPECT_EQ(surface.At(2, 11), Blank);
  SelectObject(dc, GetStockPen(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(Lines, DotPatternDoesNotDependOnClipping) {
  HPEN pen = CreatePen(PS_DOT, 1, PALETTEINDEX(50));
  SelectObject(dc, pen);
  SetBkMode(dc, TRANSPARENT);
  POINT line[2] = {P(-1000, 20), P(1000, 21)};
  Polyline(dc, line, 2);
  // Step i lies at x = -1000 + i: visible x = 0 is step 1000, which starts a run.
  for (int x = 0; x < 64; ++x) EXPECT_EQ(surface.At(x, 20) == 50 || surface.At(x, 21) == 50, (x / 2) % 2 == 0) << x;
  SelectObject(dc, GetStockPen(BLACK_PEN));
  DeleteObject(pen);
}

// Clipped drawing paints exactly the part of the unclipped line inside the clip, for
// random lines well outside the surface, a clip smaller than the surface, an origin
// offset, and INT16 extremes.
TEST(LineClipping, PaintsExactlyTheVisiblePartOfTheLine) {
  struct Case {
    RECT clip;
    int originX, originY;
  } cases[] = {{{0, 0, 64, 48}, 0, 0}, {{5, 7, 40, 30}, 0, 0}, {{5, 7, 40, 30}, 13, -9}, {{-50, -50, 500, 500}, 3, 4}};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> near(-200, 260), far(-32768, 32767);
  for (const Case& c : cases) {
    for (int n = 0; n < 400; ++n) {
      auto& dist = n % 3 == 0 ? far : near;
      int x0 = dist(random), y0 = dist(random), x1 = dist(random), y1 = dist(random);
      if (n % 50 == 0) {
        x0 = -32768;
        y0 = 32767;
      }
      if (n % 50 == 1) {
        x0 = -32768;
        y0 = -32768;
        x1 = 32767;
        y1 = 32767;
      }
      SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
      Surface s(64, 48, BlankIndex);
      HDC h = CreateSurfaceDC(&s, c.originX, c.originY, c.clip);
      POINT line[2] = {P(x0, y0), P(x1, y1)};
      Polyline(h, line, 2);
      DeleteSurfaceDC(h);
      RECT visible{std::max(c.clip.left, 0), std::max(c.clip.top, 0), std::min(c.clip.right, 64),
                   std::min(c.clip.bottom, 48)};
      ASSERT_EQ(PaintedSet(s, BlankIndex),
                LinePixels(x0 + c.originX, y0 + c.originY, x1 + c.originX, y1 + c.originY, visible));
    }
  }
}

TEST(LineClipping, HugeLineToCoordinatesStayInside) {
  Surface s(64, 48, BlankIndex);
  HDC h = CreateSurfaceDC(&s, 10, 10, RECT{0, 0, 64, 48});
  MoveTo(h, INT_MIN, INT_MIN);
  EXPECT_TRUE(LineTo(h, INT_MAX, INT_MAX));
  MoveTo(h, INT_MAX, INT_MIN);
  EXPECT_TRUE(LineTo(h, INT_MIN, INT_MAX));
  MoveTo(h, 20, INT_MIN);
  EXPECT_TRUE(LineTo(h, 20, INT_MAX));
  EXPECT_GT(PaintedSet(s, BlankIndex).size(), 40u);
  DeleteSurfaceDC(h);
}

// Lines tens of thousands of pixels long, near and past the length up to which the walk
// keeps its position in fixed point: every pixel and every tile still follow the rule.
TEST(LongLines, FollowTheRuleExactlyInPixelsAndTiles) {
  struct Case {
    long long x0, y0, x1, y1;
    bool tall;  // the same lines turned on their side
  } cases[] = {
      {0, 0, 46000, 2, false}, {45999, 3, 0, 0, false}, {0, 0, 70000, 3, false}, {69999, 3, 0, 1, false},
      {7, 0, 69000, 1, false}, {0, 0, 46000, 2, true},  {69999, 3, 0, 1, true},
  };
  for (Case c : cases) {
    int w = 70000, h = 4;
    if (c.tall) {
      std::swap(w, h);
      std::swap(c.x0, c.y0);
      std::swap(c.x1, c.y1);
    }
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    Surface s(w, h, BlankIndex);
    s.ClearDirty();
    HDC dc = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, w, h});
    MoveTo(dc, static_cast<int>(c.x0), static_cast<int>(c.y0));
    LineTo(dc, static_cast<int>(c.x1), static_cast<int>(c.y1));
    DeleteSurfaceDC(dc);
    const Pixels want = LinePixels(c.x0, c.y0, c.x1, c.y1, RECT{0, 0, w, h});
    ASSERT_EQ(PaintedSet(s, BlankIndex), want);
    ExpectMarksExactly(s, want);
  }
}

// A wide line is the thin line repeated across its minor axis: rows for a line wider than
// tall, columns otherwise; an even width puts the extra copy below or to the right.
TEST_F(Lines, AWideLineCoversABandAcrossItsMinorAxis) {
  struct Case {
    const char* what;
    int width;
    POINT a, b;
    int shift;
  } cases[] = {
      {"horizontal, width 3", 3, P(5, 10), P(40, 10), 0},
      {"vertical, width 3", 3, P(20, 5), P(20, 40), 1},
      {"shallow diagonal, width 3", 3, P(5, 5), P(50, 30), 0},
      {"steep diagonal, width 4", 4, P(30, 2), P(10, 45), 1},
      {"clipped at the surface's edge", 5, P(-10, 1), P(70, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface.Resize(64, 48, Blank);
    SetLineWidth(c.width);
    POINT line[2] = {c.a, c.b};
    Polyline(dc, line, 2);
    SetLineWidth(1);
    Pixels want;
    for (int k = -(c.width - 1) / 2; k <= c.width / 2; ++k) {
      const int dx = c.shift ? k : 0, dy = c.shift ? 0 : k;
      Pixels copy = LinePixels(c.a.x + dx, c.a.y + dy, c.b.x + dx, c.b.y + dy, RECT{0, 0, 64, 48});
      want.insert(copy.begin(), copy.end());
    }
    EXPECT_EQ(PaintedSet(surface, Blank), want);
  }
}

TEST_F(Lines, LineWidthIsClampedAndWidthOneDrawsTheThinLine) {
  struct Case {
    int asked, got;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {16, 16}, {17, 16}, {1000, 16}};
  for (const Case& c : cases) {
    SetLineWidth(c.asked);
    EXPECT_EQ(LineWidth(), c.got) << c.asked;
  }
  SetLineWidth(1);
  POINT line[2] = {P(3, 4), P(50, 20)};
  Polyline(dc, line, 2);
  EXPECT_EQ(PaintedSet(surface, Blank), LinePixels(3, 4, 50, 20));
}

TEST_F(Lines, AWideDottedLineKeepsItsPatternInEveryCopy) {
  HPEN pen = CreatePen(PS_DOT, 1, PALETTEINDEX(50));
  SelectObject(dc, pen);
  SetBkMode(dc, TRANSPARENT);
  SetLineWidth(2);
  POINT line[2] = {P(0, 10), P(8, 10)};
  Polyline(dc, line, 2);
  SetLineWidth(1);
  for (int y : {10, 11})
    for (int x = 0; x < 8; ++x) EXPECT_EQ(surface.At(x, y), (x / 2) % 2 == 0 ? 50 : Blank) << x << "," << y;
  SelectObject(dc, GetStockPen(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(Lines, DrawingMarksTheChangedRowsDirty) {
  POINT line[2] = {P(3, 30), P(20, 12)};
  Polyline(dc, line, 2);
  EXPECT_EQ(surface.DirtyTop, 13);  // (20,12) itself is left out
  EXPECT_EQ(surface.DirtyBottom, 30);
  surface.ClearDirty();
  POINT outside[2] = {P(-10, -10), P(-5, 30)};
  Polyline(dc, outside, 2);
  EXPECT_FALSE(surface.IsDirty());
}

// A line marks exactly the groups and tiles it paints in, in every direction, with its
// steps crossing group, tile and bit-word edges.
TEST(LineTiles, ALineMarksExactlyTheGroupsAndTilesItPaints) {
  struct Case {
    const char* what;
    long long x0, y0, x1, y1;
  } cases[] = {
      {"shallow, rightwards", 3, 5, 300, 40},
      {"shallow, leftwards", 290, 90, 1, 70},
      {"steep, downwards", 70, 2, 130, 95},
      {"steep, upwards", 200, 95, 140, 0},
      {"diagonal", 0, 0, 99, 99},
      {"vertical across tile rows", 64, 3, 64, 90},
      {"horizontal across tile columns", 5, 17, 250, 17},
      {"clipped at both ends", -40, -30, 400, 150},
      {"one pixel", 130, 50, 131, 50},
      {"steep, across a word of group bits", 505, 0, 520, 99},
      {"shallow, across a word of group bits", 480, 10, 700, 30},
      {"steep, near the last, narrower group", 705, 3, 710, 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(711, 100, 0);
    s.ClearDirty();
    HDC dc = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 711, 100});
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(7));
    SelectObject(dc, pen);
    POINT line[2] = {POINT{static_cast<std::int16_t>(c.x0), static_cast<std::int16_t>(c.y0)},
                     POINT{static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1)}};
    Polyline(dc, line, 2);
    ExpectMarksExactly(s, LinePixels(c.x0, c.y0, c.x1, c.y1, RECT{0, 0, 711, 100}));
    SelectObject(dc, GetStockPen(BLACK_PEN));
    DeleteObject(pen);
    DeleteSurfaceDC(dc);
  }
}

// The walk marks its groups as it paints, four rows or one group at a time: lines of every
// slope, direction, length and phase against the group edges, some leaving the surface,
// must still mark exactly what they paint.
TEST(LineTiles, RandomLinesMarkExactlyTheGroupsTheyPaint) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-60, 770);
  Surface s(711, 100, 0);
  HDC dc = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 711, 100});
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(7));
  SelectObject(dc, pen);
  for (int i = 0; i < 400; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random) % 160 - 30;
    const int x1 = i % 2 ? x0 + coordinate(random) % 40 - 20 : coordinate(random);  // half of them short
    const int y1 = i % 3 ? coordinate(random) % 160 - 30 : y0 + coordinate(random) % 30 - 15;
    SCOPED_TRACE(testing::Message() << "line " << x0 << "," << y0 << " to " << x1 << "," << y1);
    std::fill(s.Pixels.begin(), s.Pixels.end(), 0);
    s.ClearDirty();
    const POINT line[2] = {P(x0, y0), P(x1, y1)};
    Polyline(dc, line, 2);
    const Pixels painted = PaintedSet(s, 0);
    ASSERT_EQ(painted, LinePixels(x0, y0, x1, y1, RECT{0, 0, 711, 100}));
    ExpectMarksExactly(s, painted);
    if (testing::Test::HasFailure()) break;
  }
  SelectObject(dc, GetStockPen(BLACK_PEN));
  DeleteObject(pen);
  DeleteSurfaceDC(dc);
}

TEST_F(Lines, SetPixelPaintsInsideTheClipAndRefusesOutside) {
  EXPECT_EQ(SetPixel(dc, 3, 4, PALETTEINDEX(0)), RGB(0, 0, 0));
  EXPECT_EQ(surface.At(3, 4), 0);
  EXPECT_EQ(SetPixel(dc, 5, 6, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(surface.At(5, 6), 255);
  EXPECT_EQ(GetPixel(dc, 5, 6), RGB(255, 255, 255));
  struct Case {
    int x, y;
  } outside[] = {{-1, 0}, {0, -1}, {64, 0}, {0, 48}, {INT_MAX, INT_MAX}, {INT_MIN, 5}, {-32768, 32767}};
  for (const Case& c : outside) {
    EXPECT_EQ(SetPixel(dc, c.x, c.y, PALETTEINDEX(7)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, c.x, c.y), CLR_INVALID);
  }
  EXPECT_EQ(Painted().size(), 2u);
}

TEST(PixelClipping, OriginAndClipApplyToPixels) {
  Surface s(64, 48, BlankIndex);
  HDC h = CreateSurfaceDC(&s, 10, 20, RECT{10, 20, 30, 30});
  EXPECT_NE(SetPixel(h, 0, 0, PALETTEINDEX(5)), CLR_INVALID);
  EXPECT_EQ(s.At(10, 20), 5);
  EXPECT_EQ(SetPixel(h, 20, 0, PALETTEINDEX(5)), CLR_INVALID);  // surface x 30: outside the clip
  EXPECT_EQ(SetPixel(h, -1, 0, PALETTEINDEX(5)), CLR_INVALID);
  EXPECT_EQ(SetPixel(h, 0, 10, PALETTEINDEX(5)), CLR_INVALID);
  DeleteSurfaceDC(h);
}

}  // namespace
