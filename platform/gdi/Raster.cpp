#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gdi/GdiTypes.h"

namespace {

__extension__ typedef __int128 Wide;  // for 2 i |dminor| with coordinates up to 2^33

// Up to this length along the major axis 2 i |dminor| + |dmajor| fits 64 bits (i and
// |dminor| are at most |dmajor|), which is every line on a screen.
constexpr long long NarrowLimit = 1LL << 30;

// Minor-axis offset of step i.
long long MinorOffset(long long i, long long aMajor, long long aMinor) {
  if (aMajor <= NarrowLimit) return (2 * i * aMinor + aMajor) / (2 * aMajor);
  return static_cast<long long>((Wide(2) * i * aMinor + aMajor) / (Wide(2) * aMajor));
}

// The midpoint error term of step i, in [0, 2 |dmajor|).
long long ErrorTerm(long long i, long long aMajor, long long aMinor) {
  if (aMajor <= NarrowLimit) return (2 * i * aMinor + aMajor) % (2 * aMajor);
  return static_cast<long long>((Wide(2) * i * aMinor + aMajor) % (Wide(2) * aMajor));
}

// The pixel walk of one line: one pointer step along the major axis per pixel, one along
// the minor axis when the midpoint error term says so, taken without a branch (the error
// term's sign makes a mask), as a line's slope makes that choice unpredictable. `e` is
// the error term of the first pixel, in [0, twoMajor). paint(pointer, k) for k = 0 ..
// count - 1; the walk's state lives in locals, as a pixel store may alias anything
// reachable through memory.
template <class Paint>
void WalkPixels(std::uint8_t* q, long long e, long long twoMajor, long long twoMinor, std::ptrdiff_t stepMajor,
                std::ptrdiff_t stepMinor, long long count, Paint paint) {
  e -= twoMajor;  // a minor step is due when e reaches 0
  for (long long k = 0;;) {
    paint(q, k);
    if (++k == count) return;
    e += twoMinor;
    const long long due = ~(e >> 63);  // all ones when e >= 0
    q += stepMajor + (stepMinor & due);
    e -= twoMajor & due;
  }
}

// The same walk with the minor offset as a 32.32 fixed-point accumulator, for a line
// short enough that it is exact: the offset k steps on is floor((e + k twoMinor) /
// twoMajor); the accumulator rounds both its start and its step up, so it runs ahead of
// the exact value by less than (k + 1) / 2^32, which stays below the 1 / twoMajor that
// separates that value from the next whole number while count * twoMajor <= 2^32. Each
// pixel's address depends on its own k alone, not on the one before, so the pixels do
// not wait on each other.
constexpr long long FixedLimit = 1LL << 32;

// The accumulator's start (from the first pixel's error term) and step, rounded up.
std::uint64_t FixedUp(long long numerator, long long twoMajor) {
  const std::uint64_t d = static_cast<std::uint64_t>(twoMajor);
  return ((static_cast<std::uint64_t>(numerator) << 32) + d - 1) / d;
}

// Where a solid line's walk marks the groups of eight pixels it paints (Surface.h): the
// group bits of its first pixel's row, the words from one row's bits to the next along
// the line's row axis (negative upwards), and its first pixel's column.
struct GroupMarks {
  std::uint64_t* row;
  std::ptrdiff_t rowStep;
  long long x;
};

inline void MarkGroup(std::uint64_t* row, long long group) { row[group >> 6] |= std::uint64_t{1} << (group & 63); }

// The fixed-point walk for a solid pen, which marks its groups as it paints: marking in a
// walk of its own cost more than the painting. Every pixel's address comes from the
// round's start (its own multiple of the steps), so the stores neither wait on each other
// nor on a loop counter. A line more tall than wide steps a row per pixel and a column
// (by the sign SMinor) when the accumulator says so, four rows a round: the four share
// one group column but where the line crosses a group's edge, so they usually take one
// bit. A wide one steps a column per pixel and a row (stepMinor) when the accumulator
// says so, a group at a time: the group's pixels take its bit in the rows between its
// first and last pixel's, usually one.
template <int SMinor>
void SolidTall(std::uint8_t* q, std::uint64_t acc, std::uint64_t step, std::ptrdiff_t stepMajor, long long count,
               std::uint8_t c, GroupMarks m) {
  const auto offset = [&](unsigned j) { return static_cast<std::ptrdiff_t>((acc + j * step) >> 32); };
  const auto group = [&](std::ptrdiff_t off) { return (m.x + SMinor * off) >> Surface::GroupShift; };
  for (; count >= 4; count -= 4, q += 4 * stepMajor, acc += 4 * step, m.row += 4 * m.rowStep) {
    const std::ptrdiff_t o0 = offset(0), o1 = offset(1), o2 = offset(2), o3 = offset(3);
    q[SMinor * o0] = c;
    q[stepMajor + SMinor * o1] = c;
    q[2 * stepMajor + SMinor * o2] = c;
    q[3 * stepMajor + SMinor * o3] = c;
    const long long g0 = group(o0), g3 = group(o3);
    if (g0 == g3) {
      std::uint64_t* w = m.row + (g0 >> 6);
      const std::uint64_t bit = std::uint64_t{1} << (g0 & 63);
      w[0] |= bit;
      w[m.rowStep] |= bit;
      w[2 * m.rowStep] |= bit;
      w[3 * m.rowStep] |= bit;
    } else {
      MarkGroup(m.row, g0);
      MarkGroup(m.row + m.rowStep, group(o1));
      MarkGroup(m.row + 2 * m.rowStep, group(o2));
      MarkGroup(m.row + 3 * m.rowStep, g3);
    }
  }
  for (unsigned j = 0; j < count; ++j) {
    q[j * stepMajor + SMinor * offset(j)] = c;
    MarkGroup(m.row + j * m.rowStep, group(offset(j)));
  }
}

template <int SMajor>
void SolidWide(std::uint8_t* q, std::uint64_t acc, std::uint64_t step, std::ptrdiff_t stepMinor, long long count,
               std::uint8_t c, GroupMarks m) {
  const auto at = [&](unsigned j) {
    return q + SMajor * static_cast<std::ptrdiff_t>(j) + static_cast<std::ptrdiff_t>((acc + j * step) >> 32) * stepMinor;
  };
  while (count > 0) {
    const long long within = m.x & (Surface::GroupWidth - 1);
    const long long n = std::min(count, SMajor > 0 ? Surface::GroupWidth - within : within + 1);
    if (n == Surface::GroupWidth) {  // the usual chunk, with a count the compiler unrolls
      for (unsigned j = 0; j < Surface::GroupWidth; ++j) *at(j) = c;
    } else {
      for (unsigned j = 0; j < n; ++j) *at(j) = c;
    }
    const long long group = m.x >> Surface::GroupShift;
    const std::uint64_t bit = std::uint64_t{1} << (group & 63);
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(acc >> 32);
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>((acc + static_cast<std::uint64_t>(n - 1) * step) >> 32);
    std::uint64_t* w = m.row + (group >> 6) + first * m.rowStep;
    for (std::ptrdiff_t o = first; o <= last; ++o, w += m.rowStep) *w |= bit;
    q += SMajor * n;
    acc += static_cast<std::uint64_t>(n) * step;
    m.x += SMajor * n;
    count -= n;
  }
}

// A solid line the fixed-point walk may paint (count * twoMajor <= FixedLimit), marked in
// the surface's group bits (`words` 64-bit words a row) as it goes.
void SolidFixed(std::uint8_t* q, long long e, long long twoMajor, long long twoMinor, bool xMajor, int sMajor,
                int sMinor, std::ptrdiff_t width, long long count, std::uint8_t c, std::uint64_t* firstRow,
                std::ptrdiff_t words, long long x) {
  const std::uint64_t step = FixedUp(twoMinor, twoMajor), acc = FixedUp(e, twoMajor);
  if (xMajor) {
    const std::ptrdiff_t stepMinor = sMinor * width;
    const GroupMarks m{firstRow, sMinor * words, x};
    if (sMajor > 0)
      SolidWide<1>(q, acc, step, stepMinor, count, c, m);
    else
      SolidWide<-1>(q, acc, step, stepMinor, count, c, m);
  } else {
    const std::ptrdiff_t stepMajor = sMajor * width;
    const GroupMarks m{firstRow, sMajor * words, x};
    if (sMinor > 0)
      SolidTall<1>(q, acc, step, stepMajor, count, c, m);
    else
      SolidTall<-1>(q, acc, step, stepMajor, count, c, m);
  }
}

template <class Paint>
void WalkPixelsFixed(std::uint8_t* q, long long e, long long twoMajor, long long twoMinor, std::ptrdiff_t stepMajor,
                     std::ptrdiff_t stepMinor, long long count, Paint paint) {
  const std::uint64_t step = FixedUp(twoMinor, twoMajor);
  std::uint64_t acc = FixedUp(e, twoMajor);
  for (long long k = 0; k < count; ++k, q += stepMajor, acc += step)
    paint(q + static_cast<std::ptrdiff_t>(acc >> 32) * stepMinor, k);
}

// Marks the groups of eight pixels (Surface.h) the visible steps of a line paint in, from
// the line's geometry and not per pixel: the steps go in chunks that share one group span
// along the major axis (a group's width for a line more wide than tall, one row
// otherwise); a chunk's pixels cover every row (or group) between its first and last
// pixel along the minor axis. The minor offsets of the chunk ends come from the error
// term stepped a whole chunk at a time, or, for a line the fixed-point walk paints, from
// that walk's accumulator. For the lines whose walk does not mark as it paints: dotted
// ones, and those too long for the fixed-point walk.
struct LineGroups {
  bool xMajor;
  long long major0, minor0;
  int sMajor, sMinor;
  long long twoMajor, twoMinor;

  int MajorShift() const { return xMajor ? Surface::GroupShift : 0; }
  int MinorShift() const { return xMajor ? 0 : Surface::GroupShift; }
  // The steps of the first chunk: up to the first group edge along the major axis.
  long long FirstChunk(long long first, long long count) const {
    const long long chunk = 1LL << MajorShift();
    const long long within = (major0 + sMajor * first) & (chunk - 1);  // >= 0: on the surface
    return std::min(count, sMajor > 0 ? chunk - within : within + 1);
  }
  // Marks the groups of one chunk: for a wide line, the major-axis group in each row
  // between the minor offsets of its first and last step; for a tall one, the groups of
  // its row between them.
  void MarkChunk(std::uint64_t* bits, std::size_t perRow, long long major, long long mStart, long long mEnd) const {
    const int minorShift = MinorShift();
    long long lo = (minor0 + sMinor * mStart) >> minorShift, hi = (minor0 + sMinor * mEnd) >> minorShift;
    if (lo > hi) std::swap(lo, hi);
    if (xMajor) {
      const std::uint64_t mask = std::uint64_t{1} << (major % 64);
      std::uint64_t* word = bits + static_cast<std::size_t>(lo) * (perRow / 64) + static_cast<std::size_t>(major / 64);
      for (long long row = lo; row <= hi; ++row, word += perRow / 64) *word |= mask;
    } else {
      const std::size_t base = static_cast<std::size_t>(major) * perRow;
      Surface::SetBits(bits, base + static_cast<std::size_t>(lo), base + static_cast<std::size_t>(hi));
    }
  }

  void Mark(Surface& s, long long first, long long count, long long minorFirst, long long err) const {
    const long long chunk = 1LL << MajorShift();
    const long long chunkRise = chunk * twoMinor / twoMajor, chunkRest = chunk * twoMinor % twoMajor;
    std::uint64_t* bits = s.GroupBits();
    const std::size_t perRow = s.GroupWords() * 64;
    long long n = FirstChunk(first, count);
    long long major = (major0 + sMajor * first) >> MajorShift();
    long long mStart = minorFirst;
    long long eEnd = err + (n - 1) * twoMinor;  // the error term of the chunk's last step
    long long mEnd = mStart + eEnd / twoMajor;
    eEnd %= twoMajor;
    for (long long done = n;;) {
      MarkChunk(bits, perRow, major, mStart, mEnd);
      if (done == count) return;
      mStart = mEnd + (eEnd + twoMinor >= twoMajor ? 1 : 0);  // one step on
      n = std::min(chunk, count - done);
      if (n == chunk) {
        eEnd += chunkRest;
        mEnd += chunkRise;
        if (eEnd >= twoMajor) {
          eEnd -= twoMajor;
          ++mEnd;
        }
      } else {  // the last, shorter chunk
        eEnd += n * twoMinor;
        mEnd += eEnd / twoMajor;
        eEnd %= twoMajor;
      }
      done += n;
      major += sMajor;
    }
  }

  // The same for a line the fixed-point walk paints: the chunk ends' minor offsets are
  // read off the walk's own accumulator, with no carry to decide per chunk. A tall line's
  // chunk is one step: its group is the only bit to set.
  void MarkFixed(Surface& s, long long first, long long count, long long minorFirst, long long err) const {
    const std::uint64_t step = FixedUp(twoMinor, twoMajor);
    std::uint64_t acc = FixedUp(err, twoMajor);  // at the chunk's first step
    std::uint64_t* bits = s.GroupBits();
    const std::size_t perRow = s.GroupWords() * 64;
    if (!xMajor) {
      const long long x0 = minor0 + sMinor * minorFirst;
      std::size_t rowBit = static_cast<std::size_t>(major0 + sMajor * first) * perRow;
      const std::ptrdiff_t rowStep = sMajor * static_cast<std::ptrdiff_t>(perRow);
      for (long long k = 0; k < count; ++k, acc += step, rowBit += static_cast<std::size_t>(rowStep)) {
        const std::size_t bit = rowBit + static_cast<std::size_t>((x0 + sMinor * static_cast<long long>(acc >> 32)) >>
                                                                  Surface::GroupShift);
        bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
      }
      return;
    }
    const long long chunk = 1LL << MajorShift();
    long long major = (major0 + sMajor * first) >> MajorShift();
    for (long long done = 0, n = FirstChunk(first, count); done < count;
         done += n, n = std::min(chunk, count - done), major += sMajor) {
      const std::uint64_t last = acc + static_cast<std::uint64_t>(n - 1) * step;
      MarkChunk(bits, perRow, major, minorFirst + static_cast<long long>(acc >> 32),
                minorFirst + static_cast<long long>(last >> 32));
      acc = last + step;
    }
  }
};

// Narrows the steps first..last to those whose minor offset lies in offLo..offHi (the
// offset never decreases with the step); false when none does.
bool ClipMinor(long long& first, long long& last, long long aMajor, long long aMinor, long long offLo,
               long long offHi) {
  if (MinorOffset(last, aMajor, aMinor) < offLo || MinorOffset(first, aMajor, aMinor) > offHi) return false;
  if (MinorOffset(first, aMajor, aMinor) < offLo) {  // first step with offset >= offLo
    long long lo = first, hi = last;
    while (lo < hi) {
      long long mid = lo + (hi - lo) / 2;
      if (MinorOffset(mid, aMajor, aMinor) >= offLo)
        hi = mid;
      else
        lo = mid + 1;
    }
    first = lo;
  }
  if (MinorOffset(last, aMajor, aMinor) > offHi) {  // last step with offset <= offHi
    long long lo = first, hi = last;
    while (lo < hi) {
      long long mid = hi - (hi - lo) / 2;
      if (MinorOffset(mid, aMajor, aMinor) <= offHi)
        lo = mid;
      else
        hi = mid - 1;
    }
    last = lo;
  }
  return first <= last;
}

// One line of width 1.
long long ThinLine(const DrawTarget& t, long long x0, long long y0, long long x1, long long y1, const LineInk& ink,
                   std::uint64_t phase) {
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
  // ...and along the minor one, whose offset never decreases with the step (0 at the
  // start, at most |dminor|): searched only where the line leaves the clip across it.
  const long long offLo = sMinor > 0 ? minorLo - minor0 : minor0 - minorHi;
  const long long offHi = sMinor > 0 ? minorHi - minor0 : minor0 - minorLo;
  if ((offLo > 0 || aMinor > offHi) && !ClipMinor(first, last, aMajor, aMinor, offLo, offHi)) return aMajor;

  // Walk the visible steps from the midpoint error term of the first.
  const long long minorFirst = first == 0 ? 0 : MinorOffset(first, aMajor, aMinor);
  const long long minorLast = MinorOffset(last, aMajor, aMinor);
  const long long twoMajor = 2 * aMajor, twoMinor = 2 * aMinor;
  const long long err = first == 0 ? aMajor : ErrorTerm(first, aMajor, aMinor);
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
  const bool fixed = count <= FixedLimit / twoMajor;
  if (!ink.Dotted && fixed) {  // the usual line
    const std::ptrdiff_t words = static_cast<std::ptrdiff_t>(t.S->GroupWords());
    SolidFixed(p, err, twoMajor, twoMinor, xMajor, sMajor, sMinor, width, count, ink.Colour,
               t.S->GroupBits() + yFirst * words, words, xFirst);
    return aMajor;
  }
  const LineGroups groups{xMajor, major0, minor0, sMajor, sMinor, twoMajor, twoMinor};
  if (fixed)
    groups.MarkFixed(*t.S, first, count, minorFirst, err);
  else
    groups.Mark(*t.S, first, count, minorFirst, err);
  const auto walk = [&](auto paint) {
    if (fixed)
      WalkPixelsFixed(p, err, twoMajor, twoMinor, stepMajor, stepMinor, count, paint);
    else
      WalkPixels(p, err, twoMajor, twoMinor, stepMajor, stepMinor, count, paint);
  };
  if (!ink.Dotted) {
    const std::uint8_t c = ink.Colour;
    walk([c](std::uint8_t* q, long long) { *q = c; });
  } else {
    const std::uint64_t base = phase + static_cast<std::uint64_t>(first);
    walk([&ink, base](std::uint8_t* q, long long k) {
      if (((base + static_cast<std::uint64_t>(k)) / DotRun) % 2 == 0)
        *q = ink.Colour;
      else if (ink.FillGaps)
        *q = ink.GapColour;
    });
  }
  return aMajor;
}

}  // namespace

long long RasterLine(const DrawTarget& t, long long x0, long long y0, long long x1, long long y1, const LineInk& ink,
                     std::uint64_t phase) {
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
