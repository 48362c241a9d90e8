/*
 * Creates and deletes device contexts and changes the drawing state they carry. Both kinds of DC
 * pass through AddDc and RemoveDc, which keep the handle table and LiveDcs in step, while the
 * Memory flag decides which public delete function accepts a handle. The setters look the DC up,
 * store the new value and return the old one, so a caller can put it back afterwards. Clips are
 * held in surface coordinates and converted to and from client coordinates with the DC's origin.
 */
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/gdi/Colour.h"
#include "platform/gdi/GdiState.h"

namespace {

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
  GdiState& g = Gdi();
  dc->Pen = g.BlackPen;
  dc->Brush = g.WhiteBrush;
  dc->Palette = g.DefaultPalette;
  // The indices are derived from the colours here and again in SetBkColor and SetTextColor; code
  // that changes a colour must refresh its index too.
  dc->BkIndex = ColourToIndex(dc->BkColour);
  dc->TextIndex = ColourToIndex(dc->TextColour);
  HDC h = g.Dcs.Add(std::move(dc));
  // A failed Add gives a null handle, which must stay out of the list.
  if (h) g.LiveDcs.push_back(h);
  return h;
}

bool RemoveDc(HDC h) {
  GdiState& g = Gdi();
  DeviceContext* dc = g.Dcs.Get(h);
  if (!dc) return false;
  // Clearing SelectedInto frees the bitmap to be selected into another DC; the bitmap itself lives
  // on.
  if (Bitmap* b = g.Bitmaps.Get(dc->Bitmap); b && b->SelectedInto == h) b->SelectedInto = HDC();
  // The erase relies on the handle being in the list, which AddDc ensures for every DC it adds.
  g.LiveDcs.erase(std::find(g.LiveDcs.begin(), g.LiveDcs.end(), h));
  return g.Dcs.Remove(h);
}

}  // namespace

HDC CreateSurfaceDC(Surface* target, int originX, int originY, RECT clip) {
  if (!target) return HDC();
  auto dc = std::make_unique<DeviceContext>();
  dc->Target = target;
  dc->OriginX = originX;
  dc->OriginY = originY;
  dc->Clip = clip;
  return AddDc(std::move(dc));
}

bool DeleteSurfaceDC(HDC h) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || dc->Memory) return false;
  return RemoveDc(h);
}

// The oversized clip is cut to the surface's current size each time TargetOf runs, so it still
// fits after a resize.
HDC CreateScreenDC(Surface* screen) { return CreateSurfaceDC(screen, 0, 0, RECT{0, 0, INT_MAX, INT_MAX}); }

HDC CreateCompatibleDC(HDC h) {
  // The handle is only checked; nothing is copied from that DC into the new one.
  if (h && !LookupDc(h)) return HDC();
  auto dc = std::make_unique<DeviceContext>();
  dc->Memory = true;
  dc->Bitmap = Gdi().DefaultBitmap;
  dc->Clip = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};  // the bitmap's bounds clip it
  return AddDc(std::move(dc));
}

bool DeleteDC(HDC h) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || !dc->Memory) return false;
  return RemoveDc(h);
}

HPEN SelectObject(HDC h, HPEN pen) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || !Gdi().Pens.Get(pen)) return HPEN();
  HPEN old = dc->Pen;
  dc->Pen = pen;
  return old;
}

HBRUSH SelectObject(HDC h, HBRUSH brush) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || !Gdi().Brushes.Get(brush)) return HBRUSH();
  HBRUSH old = dc->Brush;
  dc->Brush = brush;
  return old;
}

int SetBkMode(HDC h, int mode) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int old = dc->BkMode;
  dc->BkMode = mode;
  return old;
}

int GetBkMode(HDC h) {
  DeviceContext* dc = LookupDc(h);
  return dc ? dc->BkMode : 0;
}

COLORREF SetBkColor(HDC h, COLORREF colour) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->BkColour;
  dc->BkColour = colour;
  dc->BkIndex = ColourToIndex(colour);
  return old;
}

COLORREF GetBkColor(HDC h) {
  DeviceContext* dc = LookupDc(h);
  return dc ? dc->BkColour : CLR_INVALID;
}

COLORREF SetTextColor(HDC h, COLORREF colour) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->TextColour;
  dc->TextColour = colour;
  dc->TextIndex = ColourToIndex(colour);
  return old;
}

COLORREF GetTextColor(HDC h) {
  DeviceContext* dc = LookupDc(h);
  return dc ? dc->TextColour : CLR_INVALID;
}

bool GetClipBox(HDC h, RECT* rect) {
  DrawTarget t;
  if (!rect || !ResolveTarget(h, t)) return false;
  // An empty clip may have its edges crossed, so it is reported as a plain zero rectangle.
  if (t.Empty()) {
    *rect = RECT{};
    return true;
  }
  *rect = RECT{t.Clip.left - t.OriginX, t.Clip.top - t.OriginY, t.Clip.right - t.OriginX, t.Clip.bottom - t.OriginY};
  return true;
}

bool IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDc(h);
  if (!dc) return false;
  // Adds in 64 bits and clamps, so a caller's INT_MAX as "no limit" plus an origin of 10 stays
  // INT_MAX and does not overflow.
  auto add = [](int a, int b) {
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
  };
  // Taking the larger left and the smaller right means the clip can only shrink: with origin 10, a
  // left of 5 becomes 15 and counts only if the clip began before that. Rectangles that do not
  // meet leave left beyond right, which DrawTarget::Empty treats as nothing to draw.
  dc->Clip.left = std::max(dc->Clip.left, add(left, dc->OriginX));
  dc->Clip.top = std::max(dc->Clip.top, add(top, dc->OriginY));
  dc->Clip.right = std::min(dc->Clip.right, add(right, dc->OriginX));
  dc->Clip.bottom = std::min(dc->Clip.bottom, add(bottom, dc->OriginY));
  return true;
}
