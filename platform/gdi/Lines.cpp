/*
 * Paints lines and pixels through a DC, after turning client coordinates into surface ones.
 * MoveToEx and LineTo share the position and dot phase stored in the DC, while Polyline counts a
 * phase of its own and leaves both alone. The line width is one value for the process, added to
 * the ink taken from the pen.
 */
#include "platform/gdi/Lines.h"

#include <algorithm>

#include "platform/gdi/Colour.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/Raster.h"
namespace {

int lineWidth = 1;

// The DC's pen ink at the process's line width.
bool LineInkOf(const DeviceContext& dc, LineInk& ink) {
  if (!PenInk(dc, ink)) return false;
  ink.Width = lineWidth;
  return true;
}

}  // namespace

void SetLineWidth(int pixels) { lineWidth = std::clamp(pixels, 1, 16); }

int LineWidth() { return lineWidth; }

bool MoveToEx(HDC h, int x, int y, POINT* previous) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return false;
  // The old position is cut to 16 bits on the way out, so 40000 reads back as -25536.
  if (previous) *previous = POINT{static_cast<std::int16_t>(dc->CurrentX), static_cast<std::int16_t>(dc->CurrentY)};
  dc->CurrentX = x;
  dc->CurrentY = y;
  dc->LinePhase = 0;
  return true;
}

bool MoveTo(HDC dc, int x, int y) { return MoveToEx(dc, x, y, nullptr); }

bool LineTo(HDC h, int x, int y) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return false;
  DrawTarget t = TargetOf(*dc);
  LineInk ink;
  long long x0 = SurfaceX(t, dc->CurrentX), y0 = SurfaceY(t, dc->CurrentY);
  long long x1 = SurfaceX(t, x), y1 = SurfaceY(t, y);
  long long steps = 0;
  if (LineInkOf(*dc, ink)) {
    steps = RasterLine(t, x0, y0, x1, y1, ink, dc->LinePhase);
  } else {
    // A null pen still counts the steps RasterLine would return, the longer of the two distances,
    // so the phase advances as for a visible line: (0, 0) to (5, 3) is 5 steps.
    long long dx = x1 - x0, dy = y1 - y0;
    steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  }
  // Only the position within one pattern period matters.
  dc->LinePhase = static_cast<std::uint32_t>((dc->LinePhase + steps % (2 * DotRun)) % (2 * DotRun));
  dc->CurrentX = x;
  dc->CurrentY = y;
  return true;
}

bool Polyline(HDC h, const POINT* points, int count) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || !points || count < 2) return false;
  DrawTarget t = TargetOf(*dc);
  LineInk ink;
  if (!LineInkOf(*dc, ink)) return true;
  std::uint64_t phase = 0;
  for (int i = 0; i + 1 < count; ++i) {
    long long steps = RasterLine(t, SurfaceX(t, points[i].x), SurfaceY(t, points[i].y), SurfaceX(t, points[i + 1].x),
                                 SurfaceY(t, points[i + 1].y), ink, phase);
    // RasterLine returns the full length even where the clip hides pixels, so clipping never
    // shifts the dots of later segments.
    phase += static_cast<std::uint64_t>(steps);
  }
  return true;
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF colour) {
  DrawTarget t;
  if (!ResolveTarget(h, t)) return CLR_INVALID;
  std::uint8_t index = ColourToIndex(colour);
  if (!RasterPixel(t, SurfaceX(t, x), SurfaceY(t, y), index)) return CLR_INVALID;
  return IndexToRgb(index);
}

COLORREF GetPixel(HDC h, int x, int y) {
  DrawTarget t;
  if (!ResolveTarget(h, t)) return CLR_INVALID;
  long long sx = SurfaceX(t, x), sy = SurfaceY(t, y);
  // Tested before the narrowing to int, so At is reached only with coordinates inside the clip.
  if (sx < t.Clip.left || sx >= t.Clip.right || sy < t.Clip.top || sy >= t.Clip.bottom) return CLR_INVALID;
  return IndexToRgb(t.S->At(static_cast<int>(sx), static_cast<int>(sy)));
}
