/*
 * Draws filled, framed and inverted rectangles by turning client coordinates into a 64-bit surface
 * box and handing strips of it to the Raster loops, which clip them and mark the changed rows
 * dirty. A DC that cannot be resolved returns false before any pixel is touched. The side strips
 * of a border leave out its top and bottom rows, which matters most for inversion, where a second
 * pass undoes the first.
 */
#include "platform/gdi/Shapes.h"

#include <algorithm>

#include "platform/gdi/GdiState.h"
#include "platform/gdi/Raster.h"

namespace {

// Surface coordinates of a client rectangle.
struct Box {
  long long left, top, right, bottom;
};

Box ToSurface(const DrawTarget& t, const RECT& r) {
  return {SurfaceX(t, r.left), SurfaceY(t, r.top), SurfaceX(t, r.right), SurfaceY(t, r.bottom)};
}

void FillFrame(const DrawTarget& t, Box b, std::uint8_t index) {
  if (b.left >= b.right || b.top >= b.bottom) return;
  RasterFill(t, b.left, b.top, b.right, b.top + 1, index);
  RasterFill(t, b.left, b.bottom - 1, b.right, b.bottom, index);
  RasterFill(t, b.left, b.top + 1, b.left + 1, b.bottom - 1, index);
  RasterFill(t, b.right - 1, b.top + 1, b.right, b.bottom - 1, index);
}

}  // namespace

bool FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DrawTarget t;
  const Brush* b = Gdi().Brushes.Get(brush);
  if (!rect || !b || !ResolveTarget(dc, t)) return false;
  if (b->Null) return true;
  Box box = ToSurface(t, *rect);
  RasterFill(t, box.left, box.top, box.right, box.bottom, b->Index);
  return true;
}

bool FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DrawTarget t;
  const Brush* b = Gdi().Brushes.Get(brush);
  if (!rect || !b || !ResolveTarget(dc, t)) return false;
  if (!b->Null) FillFrame(t, ToSurface(t, *rect), b->Index);
  return true;
}

bool Rectangle(HDC h, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return true;
  DrawTarget t = TargetOf(*dc);
  LineInk ink;
  bool hasBorder = PenInk(*dc, ink);
  Box box = ToSurface(t, RECT{left, top, right, bottom});
  if (const Brush* brush = Gdi().Brushes.Get(dc->Brush); brush && !brush->Null) {
    Box inside = box;
    // The brush keeps off the border pixels, so a dotted pen that leaves its gaps open shows the
    // old surface there, not the brush.
    if (hasBorder) inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    RasterFill(t, inside.left, inside.top, inside.right, inside.bottom, brush->Index);
  }
  if (!hasBorder) return true;
  // A 1 x 1 box would give four lines of length zero, and RasterLine paints nothing for those.
  if (box.right - box.left == 1 || box.bottom - box.top == 1) {  // a line: the outline would miss its end
    FillFrame(t, box, ink.Colour);
    return true;
  }
  // The outline clockwise from the top-left corner, the dot pattern running on.
  long long r = box.right - 1, b = box.bottom - 1;
  // Each line leaves out its end point and the next one starts there, so no corner is drawn twice.
  // A 5 x 4 box gives lengths 4, 3, 4, 3 and starting phases 0, 4, 7, 11.
  std::uint64_t phase = 0;
  phase += RasterLine(t, box.left, box.top, r, box.top, ink, phase);
  phase += RasterLine(t, r, box.top, r, b, ink, phase);
  phase += RasterLine(t, r, b, box.left, b, ink, phase);
  RasterLine(t, box.left, b, box.left, box.top, ink, phase);
  return true;
}

bool InvertRect(HDC dc, const RECT* rect) {
  DrawTarget t;
  if (!rect || !ResolveTarget(dc, t)) return false;
  Box b = ToSurface(t, *rect);
  RasterInvert(t, b.left, b.top, b.right, b.bottom);
  return true;
}

bool DrawFocusRect(HDC dc, const RECT* rect) {
  DrawTarget t;
  if (!rect || !ResolveTarget(dc, t)) return false;
  Box b = ToSurface(t, *rect);
  if (b.left >= b.right || b.top >= b.bottom) return true;
  RasterInvert(t, b.left, b.top, b.right, b.top + 1, true);
  // In a box one row high the bottom row is the top row, and inverting it again would erase it;
  // the right column has the same test.
  if (b.bottom - 1 > b.top) RasterInvert(t, b.left, b.bottom - 1, b.right, b.bottom, true);
  RasterInvert(t, b.left, b.top + 1, b.left + 1, b.bottom - 1, true);
  if (b.right - 1 > b.left) RasterInvert(t, b.right - 1, b.top + 1, b.right, b.bottom - 1, true);
  return true;
}
