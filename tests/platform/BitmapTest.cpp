/*
 * Checks bitmap creation, raw bit access, selection into device contexts and the two block copies
 * against values worked out in plain loops or by hand. The tests that copy out of a bitmap share
 * one path: Ramp pixels become a bitmap, a memory DC selects it, and a blit carries it into a
 * Surface through a surface DC, whose pixels are then read with At. They end in the reverse order:
 * the previous bitmap is selected back, then the bitmap and the memory DC are deleted. The overlap
 * test needs no bitmap, as one surface DC is both source and target.
 */
#include "platform/gdi/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

#include "tests/platform/GdiFixture.h"

namespace {

// Values run from 1 to 97 and start again, so no pixel is 0. The period of 97 is no multiple of
// the row widths used here, so a copy that slips by a whole row meets different values: in rows of
// 20, pixel 0 is 1 and the one below it is 21.
std::vector<std::uint8_t> Ramp(int n) {
  std::vector<std::uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i % 97 + 1);
  return v;
}

TEST(Bitmaps, CreateBitmapAcceptsOnly8BitSinglePlanePictures) {
  struct Case {
    int w, h;
    UINT planes, bits;
    bool made;
  } cases[] = {{256, 192, 1, 8, true}, {1, 1, 1, 8, true},    {256, 192, 1, 4, false}, {256, 192, 2, 8, false},
               {0, 10, 1, 8, false},   {10, -1, 1, 8, false}, {40000, 1, 1, 8, false}, {32767, 32767, 1, 8, false}};
  // 40000 x 1 has few pixels, so its refusal rests on the side, not the area; 32767 x 32767 would
  // take 1,073,676,289 bytes.
  for (const Case& c : cases) {
    HBITMAP b = CreateBitmap(c.w, c.h, c.planes, c.bits, nullptr);
    EXPECT_EQ(static_cast<bool>(b), c.made) << c.w << "x" << c.h << " " << c.planes << "/" << c.bits;
    DeleteObject(b);
  }
}

TEST(Bitmaps, BitsGoInAndOutRowAfterRow) {
  auto pixels = Ramp(6 * 4);
  HBITMAP b = CreateBitmapFromPixels(6, 4, pixels.data());
  // Six bytes more than the bitmap holds, so a result of 24 (6 x 4) shows that the count returned
  // is what was copied, not what was asked for.
  std::vector<std::uint8_t> out(30, 0);
  EXPECT_EQ(GetBitmapBits(b, 30, out.data()), 24);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), out.begin()));
  std::vector<std::uint8_t> fresh(100, 7);
  EXPECT_EQ(SetBitmapBits(b, 100, fresh.data()), 24);  // cut to the bitmap
  EXPECT_EQ(SetBitmapBits(b, 3, pixels.data()), 3);
  // The bitmap now starts 1, 2, 3, 7, 7. The first read left 4 in out[3], so finding 7 there
  // proves that the short write stopped after three bytes.
  EXPECT_EQ(GetBitmapBits(b, 5, out.data()), 5);
  EXPECT_EQ(out[2], pixels[2]);
  EXPECT_EQ(out[3], 7);
  SIZE size;
  EXPECT_TRUE(GetBitmapSize(b, &size));
  EXPECT_EQ(size, (SIZE{6, 4}));
  EXPECT_TRUE(DeleteObject(b));
  // A deleted handle stays harmless to use: a second delete, the bit calls and the size query all
  // report failure.
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_EQ(SetBitmapBits(b, 3, pixels.data()), 0);
  EXPECT_EQ(GetBitmapBits(b, 3, out.data()), 0);
  EXPECT_FALSE(GetBitmapSize(b, &size));
}

TEST(Bitmaps, AMemoryDcDrawsOnItsSelectedBitmap) {
  HDC mem = CreateCompatibleDC(HDC());
  HBITMAP b = CreateBitmap(8, 8, 1, 8, nullptr);
  HBITMAP old = SelectObject(mem, b);
  EXPECT_TRUE(old);  // the default bitmap
  EXPECT_NE(SetPixel(mem, 3, 2, PALETTEINDEX(60)), CLR_INVALID);
  EXPECT_EQ(SetPixel(mem, 8, 2, PALETTEINDEX(60)), CLR_INVALID);  // beyond the bitmap
  std::vector<std::uint8_t> out(64);
  GetBitmapBits(b, 64, out.data());
  EXPECT_EQ(out[2 * 8 + 3], 60);
  // A sum of 60 means that every other pixel is 0: a bitmap made without bits starts cleared, and
  // the refused pixel (8, 2) did not spill into (0, 3), the next byte in memory.
  EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0), 60);

  // One bitmap, one DC at a time; window DCs take no bitmap.
  HDC other = CreateCompatibleDC(mem);
  EXPECT_EQ(SelectObject(other, b), HBITMAP());
  Surface s(4, 4);
  HDC window = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 4, 4});
  EXPECT_EQ(SelectObject(window, b), HBITMAP());
  EXPECT_EQ(SelectObject(mem, old), b);
  // The previous bitmap of the second DC equals that of the first, so both report the same default
  // handle.
  EXPECT_EQ(SelectObject(other, b), old);  // free again
  // Deleting a selected bitmap leaves the DC on its default bitmap, still usable.
  EXPECT_TRUE(DeleteObject(b));
  // (3, 3) lay inside the deleted 8 x 8 bitmap but is beyond the default one, where (0, 0) still
  // exists.
  EXPECT_EQ(SetPixel(other, 3, 3, 0), CLR_INVALID);
  EXPECT_NE(SetPixel(other, 0, 0, 0), CLR_INVALID);
  DeleteSurfaceDC(window);
  DeleteDC(other);
  DeleteDC(mem);
}

// Expected result of a blit by its definition: a destination pixel inside the clip takes
// the source pixel at the same offset when that lies in the block and inside the source.
void ExpectBlit(const Surface& before, const Surface& after, const Surface& src, RECT dclip, long long dx, long long dy,
                int w, int h, long long sx, long long sy) {
  for (int y = 0; y < after.Height; ++y)
    for (int x = 0; x < after.Width; ++x) {
      // Worked in long long because the extreme cases overflow int. For x = INT_MIN, column 0
      // gives u = 2147483648, one more than w = INT_MAX, so nothing is copied.
      long long u = x - dx, v = y - dy;
      bool copied = dclip.Contains(x, y) && u >= 0 && u < w && v >= 0 && v < h && sx + u >= 0 && sx + u < src.Width &&
                    sy + v >= 0 && sy + v < src.Height;
      std::uint8_t want = copied ? src.At(int(sx + u), int(sy + v)) : before.At(x, y);
      // A failed ASSERT returns from this helper only; the calling loop goes on to its next case.
      ASSERT_EQ(after.At(x, y), want) << "at " << x << "," << y;
    }
}

TEST(Bitmaps, BitBltIsClippedOnBothSides) {
  const int sw = 20, sh = 15;
  auto pixels = Ramp(sw * sh);
  HBITMAP b = CreateBitmapFromPixels(sw, sh, pixels.data());
  HDC mem = CreateCompatibleDC(HDC());
  HBITMAP old = SelectObject(mem, b);
  // The same pixels as the bitmap, held as a Surface so that ExpectBlit can read them with At.
  Surface src(sw, sh);
  src.Pixels = pixels;
  struct Case {
    int x, y, w, h, sx, sy;
    RECT clip;
  } cases[] = {{2, 3, 10, 8, 0, 0, {0, 0, 32, 24}},     // inside
               {-5, -4, 20, 15, 0, 0, {0, 0, 32, 24}},  // off the top left
               {25, 18, 20, 15, 0, 0, {0, 0, 32, 24}},  // off the bottom right
               {0, 0, 30, 30, 5, 6, {0, 0, 32, 24}},    // source runs out
               {4, 4, 10, 10, -3, -2, {0, 0, 32, 24}},  // source starts outside
               {0, 0, 20, 15, 0, 0, {3, 2, 9, 7}},      // small destination clip
               {1, 1, 256, 192, 0, 0, {0, 0, 32, 24}},  // larger than both
               {INT_MAX, INT_MAX, 10, 10, 0, 0, {0, 0, 32, 24}},
               {INT_MIN, 0, INT_MAX, 10, INT_MIN, 0, {0, 0, 32, 24}},
               {0, 0, 10, 10, INT_MAX, INT_MAX, {0, 0, 32, 24}},
               {3, 3, 0, 5, 0, 0, {0, 0, 32, 24}}};  // empty
  // In the top left case, for example, target (0, 0) takes source (5, 4), which is pixels[85] =
  // 86.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                    << c.sy);
    Surface s(32, 24, BlankIndex);
    HDC dst = CreateSurfaceDC(&s, 0, 0, c.clip);
    Surface before = s;
    // Success is expected even when nothing is visible or the width is 0; only the pixels tell
    // whether anything was copied.
    ASSERT_TRUE(BitBlt(dst, c.x, c.y, c.w, c.h, mem, c.sx, c.sy, SRCCOPY));
    RECT visible{std::max(c.clip.left, 0), std::max(c.clip.top, 0), std::min(c.clip.right, 32),
                 std::min(c.clip.bottom, 24)};
    ExpectBlit(before, s, src, visible, c.x, c.y, c.w, c.h, c.sx, c.sy);
    DeleteSurfaceDC(dst);
  }
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
}

TEST(Bitmaps, BitBltHonoursTheDestinationOriginAndRefusesOtherOperations) {
  auto pixels = Ramp(4 * 4);
  HBITMAP b = CreateBitmapFromPixels(4, 4, pixels.data());
  HDC mem = CreateCompatibleDC(HDC());
  HBITMAP old = SelectObject(mem, b);
  Surface s(16, 16, BlankIndex);
  s.ClearDirty();
  // The clip is in surface coordinates while the blit's are relative to the origin, so the fourth
  // row and column of the block fall outside.
  HDC dst = CreateSurfaceDC(&s, 10, 10, RECT{10, 10, 13, 13});  // a 3 x 3 child window
  EXPECT_TRUE(BitBlt(dst, 0, 0, 4, 4, mem, 0, 0, SRCCOPY));
  EXPECT_EQ(s.At(10, 10), pixels[0]);
  // Surface (12, 12) less the origin is source (2, 2), so pixels[10] = 11.
  EXPECT_EQ(s.At(12, 12), pixels[2 * 4 + 2]);
  EXPECT_EQ(s.At(13, 13), BlankIndex);
  EXPECT_EQ(s.DirtyTop, 10);
  // DirtyBottom is the last changed row itself, and the clipped fourth row is not counted.
  EXPECT_EQ(s.DirtyBottom, 12);
  EXPECT_FALSE(BitBlt(dst, 0, 0, 4, 4, mem, 0, 0, 0x00EE0086));
  // A negative width is refused, unlike the zero width accepted in the clipping test.
  EXPECT_FALSE(BitBlt(dst, 0, 0, -4, 4, mem, 0, 0, SRCCOPY));
  DeleteSurfaceDC(dst);
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
}

TEST(Bitmaps, StretchBltRepeatsEachPixelByAWholeFactorWithinTheClip) {
  auto pixels = Ramp(4 * 3);
  HBITMAP b = CreateBitmapFromPixels(4, 3, pixels.data());
  HDC mem = CreateCompatibleDC(HDC());
  HBITMAP old = SelectObject(mem, b);
  struct Case {
    int x, y, factor;
    RECT clip;
  } cases[] = {{0, 0, 2, {0, 0, 32, 24}},   {5, 4, 3, {0, 0, 32, 24}},    // inside
               {-3, -2, 2, {0, 0, 32, 24}}, {28, 21, 4, {0, 0, 32, 24}},  // off the edges
               {0, 0, 4, {2, 3, 9, 7}},                                   // a small clip
               {0, 0, 1, {0, 0, 32, 24}}};                                // same size: a plain copy
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " x" << c.factor);
    Surface s(32, 24, BlankIndex);
    HDC dst = CreateSurfaceDC(&s, 0, 0, c.clip);
    ASSERT_TRUE(StretchBlt(dst, c.x, c.y, 4 * c.factor, 3 * c.factor, mem, 0, 0, 4, 3, SRCCOPY));
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 32; ++x) {
        const int fx = x - c.x, fy = y - c.y;
        const bool inside = fx >= 0 && fy >= 0 && fx < 4 * c.factor && fy < 3 * c.factor && x >= c.clip.left &&
                            x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
        // The divisions are reached only when fx and fy are not negative, since they would round
        // towards zero. With the block at (-3, -2) and factor 2, target (0, 0) has fx = 3, fy = 2
        // and takes pixels[1 * 4 + 1] = 6.
        const std::uint8_t want = inside ? pixels[(fy / c.factor) * 4 + fx / c.factor] : BlankIndex;
        ASSERT_EQ(s.At(x, y), want) << x << "," << y;
      }
    DeleteSurfaceDC(dst);
  }
  Surface s(8, 8, BlankIndex);
  HDC dst = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 8, 8});
  EXPECT_FALSE(StretchBlt(dst, 0, 0, 8, 6, mem, 0, 0, 0, 3, SRCCOPY));   // no source
  EXPECT_FALSE(StretchBlt(dst, 0, 0, -8, 6, mem, 0, 0, 4, 3, SRCCOPY));  // negative size
  EXPECT_FALSE(StretchBlt(dst, 0, 0, 8, 6, mem, 0, 0, 4, 3, 0x00EE0086));
  EXPECT_FALSE(StretchBlt(dst, 0, 0, 8, 6, dst, 0, 0, 4, 3, SRCCOPY));  // onto itself
  EXPECT_EQ(s.At(0, 0), BlankIndex);
  DeleteSurfaceDC(dst);
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
}

TEST(Bitmaps, BitBltWithinOneSurfaceCopiesOverlappingBlocksIntact) {
  struct Case {
    int dx, dy;
  } moves[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {2, 3}, {-3, -2}};
  // No single copying order suits all the moves. With dy = 1, going from the top down would
  // overwrite row 4 before it is read; with dx = 1 the same happens to columns within a row.
  for (const Case& m : moves) {
    Surface s(12, 12);
    s.Pixels = Ramp(144);
    // The move overwrites part of its own source, so the expected pixels must come from a copy
    // taken before it.
    Surface original = s;
    HDC dc = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 12, 12});
    ASSERT_TRUE(BitBlt(dc, 3 + m.dx, 3 + m.dy, 6, 6, dc, 3, 3, SRCCOPY));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(s.At(3 + m.dx + x, 3 + m.dy + y), original.At(3 + x, 3 + y)) << m.dx << "," << m.dy;
    DeleteSurfaceDC(dc);
  }
}

}  // namespace
