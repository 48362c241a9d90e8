#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gdi/GdiTypes.h"

namespace {

__extension__ typedef __int128 Wide;  // for 2 i |dminor| with coordinates up to 2^33

// Minor-axis offset of step i.
long long MinorOffset(long long i, long long aMajor, long long aMinor) {
  return static_cast<long long>((Wide(2) * i * aMinor + aMajor) / (Wide(2) * aMajor));
}

// The pixel walk of one line: one pointer step along the major axis per pixel, one along
// the minor axis when the midpoint error term says so. The walk goes in pieces, one per
// tile span along the major axis (a tile's width for a line more wide than tall, its
// height otherwise); a piece covers every tile between its two ends along the minor axis,
// so marking those tiles marks exactly the tiles the line passes through.
struct LineWalk {
  std::uint8_t* p;
  long long err;
  const long long twoMajor, twoMinor;
  const std::ptrdiff_t stepMajor, stepMinor;
  const bool xMajor;
  const long long major0, minor0;
  const int sMajor, sMinor;
  std::uint64_t* tiles;  // the surface's dirty tile bits, sized
  const int tileColumns;

  void Mark(long long column, long long row) const {
    const std::size_t bit = static_cast<std::size_t>(row) * static_cast<std::size_t>(tileColumns) +
                            static_cast<std::size_t>(column);
    tiles[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  // Paints `count` pixels from step `first` (minor offset `minorOff`) on; paint(pointer,
  // k) for k = 0 .. count - 1. The walk's state lives in locals: a pixel store may alias
  // anything reachable through memory, so state kept there would be reloaded per pixel.
  template <class Paint>
  void Run(long long first, long long minorOff, long long count, Paint paint) const {
    static_assert(Surface::TileWidth == 64 && Surface::TileHeight == 8, "the shifts below");
    const int majorShift = xMajor ? 6 : 3, minorShift = xMajor ? 3 : 6;
    const long long majorSize = 1LL << majorShift;
    std::uint8_t* q = p;
    long long e = err;
    for (long long k = 0;;) {
      const long long major = major0 + sMajor * (first + k);  // >= 0: the pixel is on the surface
      const long long within = major & (majorSize - 1);
      const long long end = std::min(count, k + (sMajor > 0 ? majorSize - within : within + 1));
      const long long pieceMinor = minorOff;
      for (;;) {
        paint(q, k);
        if (++k == end) break;
        q += stepMajor;
        e += twoMinor;
        if (e >= twoMajor) {
          e -= twoMajor;
          q += stepMinor;
          ++minorOff;
        }
      }
      // The piece lies in one tile span along the major axis and covers every tile
      // between its ends along the minor one.
      long long lo = (minor0 + sMinor * pieceMinor) >> minorShift, hi = (minor0 + sMinor * minorOff) >> minorShift;
      if (lo > hi) std::swap(lo, hi);
      for (long long m = lo; m <= hi; ++m) xMajor ? Mark(major >> majorShift, m) : Mark(m, major >> majorShift);
      if (k == count) return;
      q += stepMajor;
      e += twoMinor;
      if (e >= twoMajor) {
        e -= twoMajor;
        q += stepMinor;
        ++minorOff;
      }
    }
  }
};

// One line of width 1.
long long ThinLine(const DrawTarget& t, long long x0, long long y0, long long x1, long long y1,
                   const LineInk& ink, std::uint64_t phase) {
  long long dx = x1 - x0, dy = y1 - y0;
  long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  bool xMajor = adx >= ady;
  long long aMajor = xMajor ? adx : ady, aMinor = xMajor ? ady : adx;
  if (aMajor == 0 || t.Empty()) return aMajor;
  int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  long long majorLo = xMajor ? t.Clip.left : t.Clip.top, majorHi = (xMajor ? t.Clip.right : t.Clip.bottom) - 1;
  long long minorLo = xMajor ? t.Clip.top : t.Clip.left, minorHi = (xMajor ? t.Clip.bottom : t.Clip.right) - 1;

  // Steps inside the clip along the major axis...
  long long first = 0, last = aMajor - 1;
  if (sMajor > 0) {
    first = std::max(first, majorLo - major0);
    last = std::min(last, majorHi - major0);
  } else {
    first = std::max(first, major0 - majorHi);
    last = std::min(last, major0 - majorLo);
  }
  if (first > last) return aMajor;
  // ...and along the minor one, whose offset never decreases with the step.
  long long offLo = sMinor > 0 ? minorLo - minor0 : minor0 - minorHi;
  long long offHi = sMinor > 0 ? minorHi - minor0 : minor0 - minorLo;
  if (MinorOffset(last, aMajor, aMinor) < offLo || MinorOffset(first, aMajor, aMinor) > offHi) return aMajor;
  if (MinorOffset(first, aMajor, aMinor) < offLo) {  // first step with offset >= offLo
    long long lo = first, hi = last;
    while (lo < hi) {
      long long mid = lo + (hi - lo) / 2;
      if (MinorOffset(mid, aMajor, aMinor) >= offLo) hi = mid; else lo = mid + 1;
    }
    first = lo;
  }
  if (MinorOffset(last, aMajor, aMinor) > offHi) {  // last step with offset <= offHi
    long long lo = first, hi = last;
    while (lo < hi) {
      long long mid = hi - (hi - lo) / 2;
      if (MinorOffset(mid, aMajor, aMinor) <= offHi) lo = mid; else hi = mid - 1;
    }
    last = lo;
  }
  if (first > last) return aMajor;

  // Walk the visible steps with the midpoint error term, one pointer step per pixel.
  const long long minorFirst = MinorOffset(first, aMajor, aMinor), minorLast = MinorOffset(last, aMajor, aMinor);
  const long long twoMajor = 2 * aMajor, twoMinor = 2 * aMinor;
  long long err = static_cast<long long>((Wide(2) * first * aMinor + aMajor) % twoMajor);
  const long long xFirst = xMajor ? major0 + sMajor * first : minor0 + sMinor * minorFirst;
  const long long yFirst = xMajor ? minor0 + sMinor * minorFirst : major0 + sMajor * first;
  const long long xLast = xMajor ? major0 + sMajor * last : minor0 + sMinor * minorLast;
  const long long yLast = xMajor ? minor0 + sMinor * minorLast : major0 + sMajor * last;
  const std::ptrdiff_t width = t.S->Width;
  std::uint8_t* p = t.S->Pixels.data() + yFirst * width + xFirst;
  const std::ptrdiff_t stepMajor = xMajor ? sMajor : sMajor * width;
  const std::ptrdiff_t stepMinor = xMajor ? sMinor * width : sMinor;
  const long long count = last - first + 1;
  // Both coordinates move monotonically along a line, so its ends bound what it painted.
  t.S->GrowDirtyBox(static_cast<int>(std::min(xFirst, xLast)), static_cast<int>(std::min(yFirst, yLast)),
                    static_cast<int>(std::max(xFirst, xLast)), static_cast<int>(std::max(yFirst, yLast)));
  if (!ink.Dotted && aMinor == 0 && xMajor) {  // a horizontal run: one fill
    std::memset(sMajor > 0 ? p : p - (count - 1), ink.Colour, static_cast<std::size_t>(count));
    t.S->MarkDirtyRect(static_cast<int>(std::min(xFirst, xLast)), static_cast<int>(yFirst),
                       static_cast<int>(std::max(xFirst, xLast)), static_cast<int>(yFirst));
    return aMajor;
  }
  LineWalk walk{p,      err,    twoMajor, twoMinor,       stepMajor,         stepMinor, xMajor,
                major0, minor0, sMajor,   sMinor,         t.S->TileBits(), t.S->TileColumns()};
  if (!ink.Dotted) {
    const std::uint8_t c = ink.Colour;
    walk.Run(first, minorFirst, count, [c](std::uint8_t* q, long long) { *q = c; });
  } else {
    const std::uint64_t base = phase + static_cast<std::uint64_t>(first);
    walk.Run(first, minorFirst, count, [&ink, base](std::uint8_t* q, long long k) {
      if (((base + static_cast<std::uint64_t>(k)) / DotRun) % 2 == 0) *q = ink.Colour;
      else if (ink.FillGaps) *q = ink.GapColour;
    });
  }
  return aMajor;
}

}  // namespace

long long RasterLine(const DrawTarget& t, long long x0, long long y0, long long x1, long long y1,
                   const LineInk& ink, std::uint64_t phase) {
  if (ink.Width <= 1) return ThinLine(t, x0, y0, x1, y1, ink, phase);
  const long long dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  long long n = 0;
  for (long long k = -(ink.Width - 1) / 2; k <= ink.Width / 2; ++k)
    n = xMajor ? ThinLine(t, x0, y0 + k, x1, y1 + k, ink, phase) : ThinLine(t, x0 + k, y0, x1 + k, y1, ink, phase);
  return n;
}

bool PenInk(const DeviceContext& dc, LineInk& ink) {
  const Pen* pen = Gdi().Pens.Get(dc.Pen);
  if (!pen) pen = Gdi().Pens.Get(Gdi().BlackPen);
  if (pen->Style == PS_NULL) return false;
  ink.Colour = pen->Index;
  ink.Dotted = pen->Style == PS_DOT;
  ink.FillGaps = dc.BkMode == OPAQUE;
  ink.GapColour = dc.BkIndex;
  return true;
}

bool RasterPixel(const DrawTarget& t, long long x, long long y, std::uint8_t index) {
  if (x < t.Clip.left || x >= t.Clip.right || y < t.Clip.top || y >= t.Clip.bottom) return false;
  t.S->Row(static_cast<int>(y))[x] = index;
  t.S->MarkDirtyRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y));
  return true;
}

namespace {

// Intersects [left, right) x [top, bottom) with the clip; false when nothing is left.
bool ClipRect(const DrawTarget& t, long long& left, long long& top, long long& right, long long& bottom) {
  left = std::max<long long>(left, t.Clip.left);
  top = std::max<long long>(top, t.Clip.top);
  right = std::min<long long>(right, t.Clip.right);
  bottom = std::min<long long>(bottom, t.Clip.bottom);
  return left < right && top < bottom;
}

}  // namespace

void RasterFill(const DrawTarget& t, long long left, long long top, long long right, long long bottom,
                std::uint8_t index) {
  if (!ClipRect(t, left, top, right, bottom)) return;
  for (long long y = top; y < bottom; ++y)
    std::memset(t.S->Row(static_cast<int>(y)) + left, index, static_cast<std::size_t>(right - left));
  t.S->MarkDirtyRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - 1),
                     static_cast<int>(bottom - 1));
}

void RasterInvert(const DrawTarget& t, long long left, long long top, long long right, long long bottom,
                  bool everyOther) {
  if (!ClipRect(t, left, top, right, bottom)) return;
  for (long long y = top; y < bottom; ++y) {
    std::uint8_t* row = t.S->Row(static_cast<int>(y));
    long long x = left;
    if (everyOther && ((x + y) & 1)) ++x;
    for (; x < right; x += everyOther ? 2 : 1) row[x] ^= 0xFF;
  }
  t.S->MarkDirtyRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - 1),
                     static_cast<int>(bottom - 1));
}
