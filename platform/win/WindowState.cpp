// The one WindowSystem record, start-up, and geometry helpers shared by the win modules.
#include "platform/win/WindowState.h"

#include <algorithm>
#include <chrono>

#include "platform/backend/Backend.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Host.h"
#include "platform/win/NonClient.h"
#include "platform/win/TerminationSignals.h"

namespace {

// The record is made on first use and held by pointer so that a reset can replace it. References
// from Ws() must not be kept across a reset.
std::unique_ptr<WindowSystem>& Slot() {
  static std::unique_ptr<WindowSystem> ws = std::make_unique<WindowSystem>();
  return ws;
}

const auto StartTime = std::chrono::steady_clock::now();

LRESULT DesktopProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CLOSE) return 0;  // the desktop is never closed
  return DefWindowProc(h, m, w, l);
}

}  // namespace

WindowSystem& Ws() { return *Slot(); }

void ResetWindowSystemState() {
  // The DCs are deleted while the windows still list them; afterwards their handles would be lost.
  Slot()->windows.ForEach([](HWND, Window& w) {
    for (HDC dc : w.dcs) DeleteSurfaceDC(dc);
    w.dcs.clear();
  });
  Slot() = std::make_unique<WindowSystem>();
}

Window* Find(HWND h) {
  if (!h) return nullptr;
  Window* w = Ws().windows.Get(h);
  return w && !w->remote ? w : nullptr;
}

// Counts from program start on the steady clock, so changing the system time does not make it
// jump.
std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime).count());
}

void EnsureStarted() {
  WindowSystem& ws = Ws();
  if (ws.started) return;
  // Set before the work below, so a call that comes back here during start-up returns at once.
  ws.started = true;
  CatchTerminationSignals();  // before the host starts, so the host's library leaves them to us
  Backend& host = Host();
  // This class is not put into the class map, so it cannot be found or unregistered by name.
  auto cls = std::make_shared<ClassRecord>();
  cls->name = "#desktop";
  cls->info.lpfnWndProc = DesktopProc;
  cls->info.hbrBackground = GetStockBrush(BLACK_BRUSH);  // what the desktop repaints with
  auto rec = std::make_unique<Window>();
  rec->cls = cls;
  rec->proc = DesktopProc;
  rec->style = WS_POPUP | WS_VISIBLE;
  rec->rect = RECT{0, 0, host.ScreenWidth(), host.ScreenHeight()};
  rec->surface = std::make_unique<Surface>(rec->rect.Width(), rec->rect.Height(), ColourBlack);
  // Kept apart from the desktop's rectangle, which FitHostTo and ResizeScreen may change later.
  ws.displayWidth = rec->rect.Width();
  ws.displayHeight = rec->rect.Height();
  Window* raw = rec.get();
  ws.desktop = ws.windows.Add(std::move(rec));
  raw->self = ws.desktop;
}

// The desktop has no parent and so does not count as top-level itself.
bool IsTopLevel(const Window* w) { return w && w->parent && w->parent == Ws().desktop; }

Window* TopLevelOf(Window* w) {
  while (w && (w->style & WS_CHILD)) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w;
}

// A child's rectangle is relative to its parent's client area, so this recurses up the tree. If
// the parent's client corner is at (104, 73), a child at (10, 10) lies at (114, 83).
RECT WindowRectOnScreen(const Window* w) {
  if (!w || !(w->style & WS_CHILD)) return w ? w->rect : RECT{};
  RECT pc = ClientRectOnScreen(Find(w->parent));
  return RECT{pc.left + w->rect.left, pc.top + w->rect.top, pc.left + w->rect.right, pc.top + w->rect.bottom};
}

RECT ClientRectOnScreen(const Window* w) {
  if (!w) return RECT{};
  return ClientRectFor(WindowRectOnScreen(w), w->style);
}

// A surface starts at the outer corner of its top-level window, frame included. With that window
// at (100, 50), screen position (114, 83) becomes (14, 33). w must not be null.
RECT WindowRectInSurface(Window* w) {
  Window* t = TopLevelOf(w);
  RECT r = WindowRectOnScreen(w);
  return RECT{r.left - t->rect.left, r.top - t->rect.top, r.right - t->rect.left, r.bottom - t->rect.top};
}

RECT ClientRectInSurface(Window* w) { return ClientRectFor(WindowRectInSurface(w), w->style); }

RECT Intersect(RECT a, RECT b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that only touch, such as 0 to 10 and 10 to 20, share nothing and give the zero
  // rectangle.
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

bool IsEmpty(RECT r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(RECT a, RECT b) {
  // Without this an empty rectangle at (0, 0) would stretch the result to the origin.
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void ReleaseSurfaceDCs(Window* w) {
  if (!w) return;
  for (HDC dc : w->dcs) DeleteSurfaceDC(dc);
  // Emptied so that a second call does not delete the same DCs again.
  w->dcs.clear();
}
