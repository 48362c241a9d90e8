/*
 * Manages bitmaps by handle and copies pixels between the surfaces of two device contexts. A
 * bitmap and the memory DC it is selected into point at each other, through SelectedInto and the
 * DC's Bitmap, so SelectObject and DeleteObject update both sides together. BitBlt does not look
 * at bitmaps itself: ResolveTarget turns each DC into a surface, a clip and an origin, and the
 * copy works on those.
 */
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/GdiState.h"

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || bitsPerPixel != 8) return HBITMAP();
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return HBITMAP();
  // Two sides that pass alone can still be too large together: 8192 x 8192 is exactly the limit
  // and passes, 32767 x 32767 does not.
  if (static_cast<long long>(width) * height > 64ll * 1024 * 1024) return HBITMAP();
  auto b = std::make_unique<Bitmap>();
  b->Pixels.Resize(width, height, 0);
  if (bits) std::memcpy(b->Pixels.Pixels.data(), bits, b->Pixels.Pixels.size());
  return Gdi().Bitmaps.Add(std::move(b));
}

HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint8_t* pixels) {
  return CreateBitmap(width, height, 1, 8, pixels);
}

bool DeleteObject(HBITMAP bitmap) {
  GdiState& g = Gdi();
  Bitmap* b = g.Bitmaps.Get(bitmap);
  if (!b) return false;
  if (b->Stock) return true;
  // The DC must let go of the handle before the bitmap is removed, or it would name a deleted
  // object.
  if (DeviceContext* dc = g.Dcs.Get(b->SelectedInto); dc && dc->Bitmap == bitmap) dc->Bitmap = g.DefaultBitmap;
  return g.Bitmaps.Remove(bitmap);
}

long SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  Bitmap* b = Gdi().Bitmaps.Get(bitmap);
  if (!b || !bits || b->Stock) return 0;
  std::size_t n = std::min<std::size_t>(count, b->Pixels.Pixels.size());
  std::memcpy(b->Pixels.Pixels.data(), bits, n);
  // Rows are marked, not bytes, and the last one is inclusive: 300 bytes into a bitmap 256 wide
  // touch rows 0 to 299 / 256 = 1. With n = 0 the subtraction would wrap, hence the test.
  if (n) b->Pixels.MarkDirty(0, static_cast<int>((n - 1) / b->Pixels.Width));
  return static_cast<long>(n);
}

long GetBitmapBits(HBITMAP bitmap, long count, void* bits) {
  const Bitmap* b = Gdi().Bitmaps.Get(bitmap);
  if (!b || !bits || count <= 0) return 0;
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), b->Pixels.Pixels.size());
  std::memcpy(bits, b->Pixels.Pixels.data(), n);
  return static_cast<long>(n);
}

bool GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  const Bitmap* b = Gdi().Bitmaps.Get(bitmap);
  if (!b || !size) return false;
  *size = SIZE{b->Pixels.Width, b->Pixels.Height};
  return true;
}

HBITMAP SelectObject(HDC h, HBITMAP bitmap) {
  GdiState& g = Gdi();
  DeviceContext* dc = LookupDc(h);
  Bitmap* b = g.Bitmaps.Get(bitmap);
  if (!dc || !dc->Memory || !b) return HBITMAP();
  // The stock bitmap is exempt, since all memory DCs start on it and its SelectedInto stays 0.
  if (!b->Stock && b->SelectedInto && b->SelectedInto != h) return HBITMAP();
  HBITMAP old = dc->Bitmap;
  // The old link is cleared before the new one is set; selecting the bitmap that is already
  // selected would otherwise end with SelectedInto at 0.
  if (Bitmap* ob = g.Bitmaps.Get(old); ob && !ob->Stock) ob->SelectedInto = HDC();
  if (!b->Stock) b->SelectedInto = h;
  dc->Bitmap = bitmap;
  return old;
}

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  DrawTarget d, s;
  if (rop != SRCCOPY || w < 0 || h < 0 || !ResolveTarget(dst, d) || !ResolveTarget(src, s)) return false;
  long long dx = static_cast<long long>(x) + d.OriginX, dy = static_cast<long long>(y) + d.OriginY;
  long long srcX = static_cast<long long>(sx) + s.OriginX, srcY = static_cast<long long>(sy) + s.OriginY;
  // The part [lo, hi) of the w x h block that both ends can take.
  long long loX = std::max({0ll, d.Clip.left - dx, s.Clip.left - srcX});
  // Offsets count from the block's own corner. With w = 20 and dx = 90 on a target clipped at 100,
  // hiX is 10; with dx = -5, loX is 5.
  long long hiX = std::min({static_cast<long long>(w), d.Clip.right - dx, s.Clip.right - srcX});
  long long loY = std::max({0ll, d.Clip.top - dy, s.Clip.top - srcY});
  long long hiY = std::min({static_cast<long long>(h), d.Clip.bottom - dy, s.Clip.bottom - srcY});
  if (loX >= hiX || loY >= hiY) return true;
  std::size_t width = static_cast<std::size_t>(hiX - loX);
  // Rows go bottom-up when copying downwards within one surface, so that no source row
  // is overwritten before it is read.
  bool upwards = d.S == s.S && dy > srcY;
  for (long long k = 0; k < hiY - loY; ++k) {
    long long row = upwards ? hiY - 1 - k : loY + k;
    // Within one row of the same surface the two spans may overlap sideways, which memmove allows
    // and memcpy does not.
    std::memmove(d.S->Row(static_cast<int>(dy + row)) + dx + loX, s.S->Row(static_cast<int>(srcY + row)) + srcX + loX,
                 width);
  }
  d.S->MarkDirtyRect(static_cast<int>(dx + loX), static_cast<int>(dy + loY), static_cast<int>(dx + hiX - 1),
                     static_cast<int>(dy + hiY - 1));
  return true;
}
