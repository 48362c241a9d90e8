// Every drawing operation marks exactly the rectangle it changed: the presenters upload
// and recompose only that, so a box too small loses pixels and one too large costs time.
#include <functional>
#include <string>

#include "tests/platform/GdiFixture.h"

namespace {

struct DirtyCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold nothing
  // but letters, digits and underscores, as GoogleTest requires.
  std::string name;
  std::function<void(HDC)> draw;
};

// GdiFixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DirtyRect : public GdiFixture, public ::testing::WithParamInterface<DirtyCase> {};

// The bounding box of the pixels that differ from Blank, inclusive; empty when none.
RECT PaintedBox(const Surface& s) {
  // Starts inside out, so the first differing pixel sets all four sides. If none differs, right
  // stays -1, which is what the test looks for.
  RECT r{s.Width, s.Height, -1, -1};
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      if (s.At(x, y) != BlankIndex)
        r = RECT{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
  return r;
}

void Line(HDC dc, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
  POINT p[2] = {{x0, y0}, {x1, y1}};
  Polyline(dc, p, 2);
}

TEST_P(DirtyRect, MarksTheBoxOfWhatItPainted) {
  // Marks merge into the box already there, so the comparison needs a surface that is all
  // BlankIndex with an empty dirty box at this point. A case must also paint in some other index,
  // or PaintedBox cannot see its pixels.
  GetParam().draw(dc);
  const RECT painted = PaintedBox(surface);
  // Stops a case that drew nothing before its inside-out box is compared with the surface's.
  ASSERT_GE(painted.right, 0) << "nothing was painted";
  EXPECT_EQ(surface.DirtyLeft, painted.left);
  EXPECT_EQ(surface.DirtyTop, painted.top);
  EXPECT_EQ(surface.DirtyRight, painted.right);
  EXPECT_EQ(surface.DirtyBottom, painted.bottom);
}

INSTANTIATE_TEST_SUITE_P(Ops, DirtyRect,
                         ::testing::Values(DirtyCase{"LineDownRight",
                                                     [](HDC dc) {
                                                       SelectObject(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(12)));
                                                       Line(dc, 3, 4, 40, 20);
                                                     }},
                                           DirtyCase{"LineUpLeftSteep",
                                                     [](HDC dc) {
                                                       SelectObject(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(12)));
                                                       // Runs from the larger coordinates to the smaller
                                                       // and covers 38 rows but 5 columns, so the box has
                                                       // to be put in order whichever way the line was
                                                       // walked.
                                                       Line(dc, 30, 40, 25, 2);
                                                     }},
                                           DirtyCase{"LineClippedAtTwoEdges",
                                                     [](HDC dc) {
                                                       SelectObject(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(12)));
                                                       // The line enters at x = 0 near y = 19 (10 + 20 * 50
                                                       // / 110), not at its start's y of 10. Clipping the
                                                       // box of the two end points would therefore mark
                                                       // rows above the line that were not painted.
                                                       Line(dc, -20, 10, 90, 60);
                                                     }},
                                           DirtyCase{"PolylineRing",
                                                     [](HDC dc) {
                                                       SelectObject(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(12)));
                                                       // Each side of the box comes from a different
                                                       // vertex: left 8, top 5, right 50 and bottom 40. A
                                                       // box built from one segment, or from the shared
                                                       // start and end point, would be too small.
                                                       POINT ring[5] = {{10, 5}, {50, 12}, {44, 40}, {8, 30}, {10, 5}};
                                                       Polyline(dc, ring, 5);
                                                     }},
                                           DirtyCase{"DottedWithPaintedGaps",
                                                     [](HDC dc) {
                                                       SelectObject(dc, CreatePen(PS_DOT, 1, PALETTEINDEX(12)));
                                                       // In OPAQUE mode the gaps are filled with the
                                                       // background colour, so they count as painted and
                                                       // the box must cover them as well as the dots.
                                                       SetBkMode(dc, OPAQUE);
                                                       SetBkColor(dc, RGB(0, 0, 0));
                                                       Line(dc, 5, 30, 60, 9);
                                                     }},
                                           DirtyCase{"Pixel", [](HDC dc) { SetPixel(dc, 17, 23, PALETTEINDEX(12)); }},
                                           DirtyCase{"Fill",
                                                     [](HDC dc) {
                                                       // FillRect leaves out the right and bottom edges,
                                                       // while the dirty box includes its own: this fill
                                                       // covers x 5 to 20 and y 6 to 8.
                                                       RECT r{5, 6, 21, 9};
                                                       FillRect(dc, &r, CreateSolidBrush(PALETTEINDEX(12)));
                                                     }},
                                           DirtyCase{"FillPastTheEdge",
                                                     [](HDC dc) {
                                                       // The rows above the surface are cut off, so the box
                                                       // starts at y = 0 and ends at y = 6.
                                                       RECT r{50, -5, 200, 7};
                                                       FillRect(dc, &r, CreateSolidBrush(PALETTEINDEX(12)));
                                                     }},
                                           DirtyCase{"Invert",
                                                     [](HDC dc) {
                                                       RECT r{2, 30, 9, 44};
                                                       InvertRect(dc, &r);
                                                     }},
                                           DirtyCase{"BlitFromAMemoryDC",
                                                     [](HDC dc) {
                                                       HBITMAP b = CreateBitmap(8, 6, 1, 8, nullptr);  // all index 0
                                                       HDC mem = CreateCompatibleDC(dc);
                                                       SelectObject(mem, b);
                                                       // The 8 by 6 block lands on x 40 to 47 and y 3 to 8
                                                       // of the destination, the surface whose box is
                                                       // checked.
                                                       BitBlt(dc, 40, 3, 8, 6, mem, 0, 0, SRCCOPY);
                                                       // The DC goes first because the bitmap is still
                                                       // selected into it.
                                                       DeleteDC(mem);
                                                       DeleteObject(b);
                                                     }}),
                         [](const ::testing::TestParamInfo<DirtyCase>& p) { return p.param.name; });

TEST(DirtyRectUnion, SeveralOperationsMergeIntoOneBoxAndClearingEmptiesIt) {
  Surface s(100, 80, 0);
  // Begins from an empty box, so that the unions below come from these marks alone.
  s.ClearDirty();
  s.MarkDirtyRect(10, 20, 15, 22);
  s.MarkDirtyRect(40, 5, 41, 6);
  // Sides are merged one by one: left and right from 10 and 41, top and bottom from 5 and 22. The
  // box also covers pixels that neither rectangle touched.
  EXPECT_EQ((RECT{s.DirtyLeft, s.DirtyTop, s.DirtyRight, s.DirtyBottom}), (RECT{10, 5, 41, 22}));
  s.MarkDirtyRect(-50, 70, 500, 900);  // clipped to the surface
  // The mark is cut to x 0 to 99 and y 70 to 79 before merging, so the top stays 5 from the
  // earlier marks.
  EXPECT_EQ((RECT{s.DirtyLeft, s.DirtyTop, s.DirtyRight, s.DirtyBottom}), (RECT{0, 5, 99, 79}));
  s.ClearDirty();
  // Must be dropped, not clamped: pulling 200 and 300 back to the last column would mark a strip
  // at x = 99.
  s.MarkDirtyRect(200, 10, 300, 12);  // wholly outside: nothing
  EXPECT_FALSE(s.IsDirty());
  s.MarkDirty(3, 4);  // whole rows
  // Both row numbers are inclusive and the width is the full 0 to 99. A trace of the dropped
  // rectangle would show here as a bottom of 12.
  EXPECT_EQ((RECT{s.DirtyLeft, s.DirtyTop, s.DirtyRight, s.DirtyBottom}), (RECT{0, 3, 99, 4}));
}

}  // namespace
