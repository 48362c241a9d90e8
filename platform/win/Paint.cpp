/*
 * Keeps the damage of each window as one bounding rectangle and turns it into painting when asked.
 * Invalidation grows `update` and hands the covered part down to visible children;
 * NextWindowToPaint walks the tree for a window whose rectangle is not empty, and BeginPaint
 * empties that rectangle and returns a DC clipped to it. DCs draw on the top-level window's
 * surface and are recorded in its `dcs`, where ReleaseDC looks them up. Messages sent on the way
 * can destroy windows, so a handle is looked up again before the walk or BeginPaint goes on.
 */
#include "platform/win/Paint.h"

#include <algorithm>

#include "platform/gdi/Dc.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

namespace {

RECT ClientArea(Window* w) {
  RECT c = ClientRectFor(w->rect, w->style);
  return RECT{0, 0, c.Width(), c.Height()};
}

// The visible part of a window's client area in its surface: clipped by every parent.
RECT VisibleClientInSurface(Window* w) {
  RECT r = ClientRectInSurface(w);
  for (Window* p = w; p && (p->style & WS_CHILD);) {
    p = Find(p->parent);
    if (p) r = Intersect(r, ClientRectInSurface(p));
  }
  Window* t = TopLevelOf(w);
  return Intersect(r, RECT{0, 0, t->surface->Width, t->surface->Height});
}

HDC MakeDC(Window* w, const RECT* clipClient) {
  Window* t = TopLevelOf(w);
  if (!t || !t->surface) return HDC();
  RECT c = ClientRectInSurface(w);
  RECT clip = VisibleClientInSurface(w);
  // The extra clip comes in client coordinates and is shifted to the surface: with the client area
  // at x 10, a clip from 5 starts at 15.
  if (clipClient)
    clip = Intersect(clip, RECT{c.left + clipClient->left, c.top + clipClient->top, c.left + clipClient->right,
                                c.top + clipClient->bottom});
  HDC dc = CreateSurfaceDC(t->surface.get(), c.left, c.top, clip);
  if (dc) t->dcs.push_back(dc);
  return dc;
}

// Searches depth first. `inside` turns true at the filter window and stays so for its descendants;
// outside it, dirty frames are still drawn but no window is returned.
HWND FindPaint(Window* w, HWND filter, bool inside) {
  if (!w || !(w->style & WS_VISIBLE)) return HWND();
  inside = inside || !filter || w->self == filter;
  if (w->frameDirty) {
    // Cleared before the send, so a frame dirtied again while the message is handled is not lost.
    w->frameDirty = false;
    SendMessage(w->self, WM_NCPAINT, 0, 0);
    if (!(w = Find(w->self))) return HWND();
  }
  if (inside && !IsEmpty(w->update)) return w->self;
  // A copy, because the recursive calls send messages whose handlers may change the child list.
  std::vector<HWND> kids = w->children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (HWND h = FindPaint(Find(*it), filter, inside)) return h;
  return HWND();
}

}  // namespace

void InvalidateClient(Window* w, RECT area, bool erase) {
  if (!w) return;
  RECT r = Intersect(area, ClientArea(w));
  if (IsEmpty(r)) return;
  w->update = Union(w->update, r);
  w->updateErase = w->updateErase || erase;
  for (HWND c : w->children) {
    Window* k = Find(c);
    if (!k || !(k->style & WS_VISIBLE)) continue;
    RECT kc = ClientRectFor(k->rect, k->style);  // in w's client coordinates
    RECT part = Intersect(r, k->rect);
    if (IsEmpty(part)) continue;
    // Set before the recursion, which returns early when only the child's frame is touched and not
    // its client area.
    k->frameDirty = true;
    // Moves the part into the child's client coordinates. If that area starts at x 21 and the part
    // at 20, the result is -1, which the recursive call clips to 0.
    InvalidateClient(k, RECT{part.left - kc.left, part.top - kc.top, part.right - kc.left, part.bottom - kc.top}, true);
  }
}

void InvalidateUnder(Window* w) {
  if (!w || IsTopLevel(w)) return;
  InvalidateClient(Find(w->parent), w->rect, true);
}

void RepairDesktopUnder(Window* w) {
  Window* d = Find(Ws().desktop);
  if (!w || !d || !IsTopLevel(w)) return;
  // Only the desktop itself: the windows above it keep their own surfaces.
  RECT r = Intersect(w->rect, RECT{0, 0, d->rect.Width(), d->rect.Height()});
  if (IsEmpty(r)) return;
  d->update = Union(d->update, r);
  d->updateErase = true;
}

HDC GetDC(HWND h) {
  EnsureStarted();
  if (!h) {
    // The whole screen, following the desktop surface's size.
    Window* d = Find(Ws().desktop);
    HDC dc = CreateScreenDC(d->surface.get());
    if (dc) d->dcs.push_back(dc);
    return dc;
  }
  Window* w = Find(h);
  if (!w) return HDC();
  return MakeDC(w, nullptr);
}

int ReleaseDC(HWND h, HDC dc) {
  Window* w = h ? Find(h) : Find(Ws().desktop);
  if (!w || !dc) return 0;
  Window* t = TopLevelOf(w);
  // A DC missing from the list, such as one already released, gives 0 and is not deleted again.
  auto it = std::find(t->dcs.begin(), t->dcs.end(), dc);
  if (it == t->dcs.end()) return 0;
  t->dcs.erase(it);
  return DeleteSurfaceDC(dc) ? 1 : 0;
}

bool InvalidateRect(HWND h, const RECT* rect, bool erase) {
  EnsureStarted();
  if (!h) {
    for (HWND t : Find(Ws().desktop)->children) InvalidateRect(t, nullptr, erase);
    return true;
  }
  Window* w = Find(h);
  if (!w) return false;
  InvalidateClient(w, rect ? *rect : ClientArea(w), erase);
  return true;
}

bool ValidateRect(HWND h, const RECT* rect) {
  Window* w = Find(h);
  if (!w) return false;
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                rect->bottom >= w->update.bottom)) {
    w->update = RECT{};
    w->updateErase = false;
  }
  return true;  // a partial validation keeps the bounds: they are a rectangle, not a region
}

bool GetUpdateRect(HWND h, RECT* rect, bool) {
  Window* w = Find(h);
  if (!w) return false;
  if (rect) *rect = w->update;
  return !IsEmpty(w->update);
}

HDC BeginPaint(HWND h, PAINTSTRUCT* ps) {
  Window* w = Find(h);
  if (!w || !ps) return HDC();
  if (w->frameDirty) {
    w->frameDirty = false;
    SendMessage(h, WM_NCPAINT, 0, 0);
    if (!(w = Find(h))) return HDC();
  }
  // The area is taken and emptied before WM_ERASEBKGND goes out, so whatever that handler
  // invalidates waits for the next paint instead of being wiped here.
  RECT area = w->update;
  bool erase = w->updateErase;
  w->update = RECT{};
  w->updateErase = false;
  ps->rcPaint = area;
  ps->hdc = IsEmpty(area) ? HDC() : MakeDC(w, &area);
  if (IsEmpty(area)) {
    // Nothing to paint: a DC that draws nowhere, so the caller's drawing stays harmless.
    Window* t = TopLevelOf(w);
    ps->hdc = CreateSurfaceDC(t->surface.get(), 0, 0, RECT{});
    if (ps->hdc) t->dcs.push_back(ps->hdc);
  }
  ps->fErase = erase;
  // A non-zero answer means the handler erased the background, so fErase becomes false.
  if (erase && ps->hdc) ps->fErase = SendMessage(h, WM_ERASEBKGND, ps->hdc.value, 0) == 0;
  return ps->hdc;
}

bool EndPaint(HWND h, const PAINTSTRUCT* ps) {
  if (!ps) return false;
  return ReleaseDC(h, ps->hdc) == 1;
}

void UpdateWindow(HWND h) {
  Window* w = Find(h);
  if (w && (w->style & WS_VISIBLE) && !IsEmpty(w->update)) SendMessage(h, WM_PAINT, 0, 0);
}

HWND NextWindowToPaint(HWND filter) {
  Window* d = Find(Ws().desktop);
  if (!d) return HWND();
  if (HWND h = FindPaint(d, filter, false)) return h;
  return HWND();
}
