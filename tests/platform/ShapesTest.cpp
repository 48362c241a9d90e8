/*
 * Checks clipping, filling, framing and inverting by drawing into small in-memory surfaces and
 * reading the palette indices back. Tests that need their own origin, clip or size build a surface
 * and a DC and delete the DC themselves; the others draw through the fixture's dc onto its
 * surface. Drawing calls take client coordinates, which the DC's origin shifts onto the surface,
 * while At reads in surface coordinates.
 */
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/GdiFixture.h"

namespace {

class Shapes : public GdiFixture {};

// FillRect paints exactly the part of the rectangle inside the DC's clip, for
// rectangles in and across every edge, empty and reversed ones, and huge ones, through a
// DC with an origin offset and a clip smaller than the surface.
TEST(FillRectClipping, PaintsExactlyTheVisiblePart) {
  struct Case {
    RECT r;
  } cases[] = {{{2, 3, 10, 9}},
               {{-5, -5, 4, 4}},
               {{20, 20, 100, 100}},
               {{-100, 5, 100, 6}},
               {{5, 5, 5, 9}},
               {{9, 9, 5, 5}},
               {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
               {{-32768, -32768, 32767, 32767}},
               {{INT_MAX - 1, 0, INT_MAX, 10}}};
  // The clip is in surface coordinates. With the origin 7,-3 the rectangle {20, 20, 100, 100}
  // lands at {27, 17, 107, 97}, and the clip {4, 6, 30, 20} leaves 3 by 3 pixels of it.
  struct Dc {
    int originX, originY;
    RECT clip;
  } dcs[] = {{0, 0, {0, 0, 64, 48}}, {7, -3, {4, 6, 30, 20}}};
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(33));
  for (const Dc& d : dcs)
    for (const Case& c : cases) {
      Surface s(64, 48, BlankIndex);
      HDC dc = CreateSurfaceDC(&s, d.originX, d.originY, d.clip);
      ASSERT_TRUE(FillRect(dc, &c.r, brush));
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
          // Taking the pixel back to client coordinates leaves the rectangle's edges untouched;
          // adding the origin 7 to an edge of INT_MAX would overflow an int.
          long long cx = static_cast<long long>(x) - d.originX, cy = static_cast<long long>(y) - d.originY;
          // Right and bottom are exclusive, so an empty or reversed rectangle such as {9, 9, 5, 5}
          // contains no pixel.
          bool inside = d.clip.Contains(x, y) && cx >= c.r.left && cx < c.r.right && cy >= c.r.top && cy < c.r.bottom;
          ASSERT_EQ(s.At(x, y), inside ? 33 : BlankIndex)
              << x << "," << y << " rect " << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        }
      DeleteSurfaceDC(dc);
    }
  DeleteObject(brush);
}

TEST(DcClip, IntersectClipRectNarrowsTheClipInClientCoordinates) {
  Surface s(64, 48, BlankIndex);
  HDC dc = CreateSurfaceDC(&s, 10, 5, RECT{10, 5, 50, 40});
  RECT box;
  ASSERT_TRUE(GetClipBox(dc, &box));
  // The surface clip {10, 5, 50, 40} less the origin 10,5.
  EXPECT_EQ(box, (RECT{0, 0, 40, 35}));
  ASSERT_TRUE(IntersectClipRect(dc, 2, 3, 100, 7));
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{2, 3, 40, 7}));
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, GetStockBrush(BLACK_BRUSH));
  int painted = 0;
  for (std::uint8_t p : s.Pixels) painted += p == 0;
  // The fill covers the whole surface, so the count shows the narrowed clip alone: 40 - 2 columns
  // by 7 - 3 rows.
  EXPECT_EQ(painted, 38 * 4);
  EXPECT_EQ(s.At(12, 8), 0);
  EXPECT_TRUE(IntersectClipRect(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));  // no overflow, no change
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{2, 3, 40, 7}));
  EXPECT_FALSE(GetClipBox(HDC(60000), &box));
  DeleteSurfaceDC(dc);
}

TEST(DcClip, AScreenDcFollowsItsSurfaceSize) {
  Surface screen(20, 10, BlankIndex);
  HDC dc = CreateScreenDC(&screen);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
  // The clip is not fixed when the DC is made: after the resize the same DC reaches column 29, and
  // column 30 is the first one outside.
  screen.Resize(30, 12, BlankIndex);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 30, 12}));
  EXPECT_NE(SetPixel(dc, 29, 11, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 30, 11, 0), CLR_INVALID);
  EXPECT_TRUE(DeleteSurfaceDC(dc));
  EXPECT_EQ(CreateScreenDC(nullptr), HDC());
}

TEST_F(Shapes, FillRectRefusesBadArgumentsAndNullBrushFillsNothing) {
  RECT r{0, 0, 10, 10};
  EXPECT_FALSE(FillRect(dc, nullptr, GetStockBrush(BLACK_BRUSH)));
  // A null handle is an error, while the stock NULL_BRUSH below is a valid brush that succeeds
  // without painting.
  EXPECT_FALSE(FillRect(dc, &r, HBRUSH()));
  EXPECT_TRUE(FillRect(dc, &r, GetStockBrush(NULL_BRUSH)));
  EXPECT_TRUE(Painted().empty());
  HBRUSH rgb = CreateSolidBrush(RGB(250, 250, 0));  // nearest system colour: yellow
  FillRect(dc, &r, rgb);
  EXPECT_EQ(CountIndex(251), 100);
  DeleteObject(rgb);
}

TEST_F(Shapes, RectangleDrawsTheBorderWithThePenAndFillsWithTheBrush) {
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(20));
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(21));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  ASSERT_TRUE(Rectangle(dc, 2, 3, 8, 7));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // Right 8 and bottom 7 are exclusive, so the border's last column is 7 and its last row is
      // 6.
      bool in = x >= 2 && x < 8 && y >= 3 && y < 7;
      bool border = in && (x == 2 || x == 7 || y == 3 || y == 6);
      EXPECT_EQ(surface.At(x, y), border ? 20 : in ? 21 : Blank) << x << "," << y;
    }
  // A null brush leaves the inside; a one-pixel-high rectangle is a line.
  surface.Resize(64, 48, Blank);
  SelectObject(dc, GetStockBrush(NULL_BRUSH));
  Rectangle(dc, 2, 3, 8, 7);
  EXPECT_EQ(surface.At(4, 4), Blank);
  // The outline is 6 by 4: two rows of 6 and two columns of the 2 pixels between them.
  EXPECT_EQ(CountIndex(20), 16);
  surface.Resize(64, 48, Blank);
  Rectangle(dc, 0, 0, 5, 1);
  EXPECT_EQ(CountIndex(20), 5);
  // The pen is still selected here, and GDI objects must be out of the DC before they are deleted.
  SelectObject(dc, GetStockPen(BLACK_PEN));
  SelectObject(dc, GetStockBrush(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(Shapes, FrameRectPaintsOnlyTheBorder) {
  RECT r{1, 1, 6, 5};
  ASSERT_TRUE(FrameRect(dc, &r, GetStockBrush(BLACK_BRUSH)));
  // The frame is 5 wide and 4 high, and its corners count once.
  EXPECT_EQ(CountIndex(0), 2 * 5 + 2 * 2);
  EXPECT_EQ(surface.At(3, 3), Blank);
  EXPECT_EQ(surface.At(5, 4), 0);
}

TEST_F(Shapes, InvertingTwiceRestoresThePixels) {
  RECT all{0, 0, 64, 48};
  FillRect(dc, &all, GetStockBrush(LTGRAY_BRUSH));
  RECT r{3, 3, 20, 12};
  ASSERT_TRUE(InvertRect(dc, &r));
  // Inverting takes index 7 to 255 - 7, so a second pass brings 7 back.
  EXPECT_EQ(surface.At(3, 3), 248);  // light grey <-> dark grey
  InvertRect(dc, &r);
  EXPECT_EQ(CountIndex(7), 64 * 48);
  ASSERT_TRUE(DrawFocusRect(dc, &r));
  EXPECT_EQ(surface.At(3, 3), 248);
  EXPECT_EQ(surface.At(4, 3), 7);  // every other pixel
  EXPECT_EQ(surface.At(8, 8), 7);  // the inside stays
  // The focus rectangle inverts its dots too, so drawing it again at the same place erases it.
  DrawFocusRect(dc, &r);
  EXPECT_EQ(CountIndex(7), 64 * 48);
}

}  // namespace
