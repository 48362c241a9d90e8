// Showing, moving, sizing and stacking windows; coordinate conversions.
#include "platform/win/WindowPos.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/win/Icon.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowState.h"

namespace {

// Reaches 1048576 pixels each way, far beyond 16-bit coordinates, yet leaves room in an int for
// adding offsets.
constexpr RECT Everything{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};

POINT ClientOrigin(const Window* w) {
  RECT c = ClientRectOnScreen(w);
  return POINT{static_cast<std::int16_t>(c.left), static_cast<std::int16_t>(c.top)};
}

// Raises a top-level window and then the windows it owns, so a dialog stays above its owner.
void RaiseWithOwned(HWND h) {
  // The desktop's children are the top-level windows, front first.
  Window* d = Find(Ws().desktop);
  auto& z = d->children;
  z.erase(std::remove(z.begin(), z.end(), h), z.end());
  z.insert(z.begin(), h);
  std::vector<HWND> owned;
  // Collected before the recursion, because each nested call reorders z and would spoil the
  // iterators. Going back to front keeps the owned windows' order: from A, D1, D2 with both owned
  // by A, D2 is raised and then D1, giving D1, D2, A.
  for (auto it = z.rbegin(); it != z.rend(); ++it)
    if (Window* o = Find(*it); o && o->owner == h) owned.push_back(*it);
  for (HWND o : owned) RaiseWithOwned(o);
}

// Only a top-level window sent to the top takes its owned windows along; in other cases this
// window moves alone.
void Restack(Window* w, HWND insertAfter) {
  Window* p = Find(w->parent);
  if (!p) return;
  if (IsTopLevel(w) && insertAfter == HWND_TOP) {
    RaiseWithOwned(w->self);
    return;
  }
  auto& z = p->children;
  z.erase(std::remove(z.begin(), z.end(), w->self), z.end());
  if (insertAfter == HWND_TOP)
    z.insert(z.begin(), w->self);
  else if (insertAfter == HWND_BOTTOM)
    z.push_back(w->self);
  else {
    // The window is already out of the list here: moving C below A in A, B, C searches A, B and
    // gives A, C, B. An insertAfter that is not in the list puts the window at the bottom.
    auto it = std::find(z.begin(), z.end(), insertAfter);
    z.insert(it == z.end() ? z.end() : it + 1, w->self);
  }
  // Whatever overlaps the child is painted again, bottom sibling first.
  if (!IsTopLevel(w)) InvalidateUnder(w);
}

// Acts once, for the first top-level window shown on a windowed host; hostFitted then blocks later
// calls.
void FitHostTo(Window* w) {
  WindowSystem& ws = Ws();
  if (ws.hostFitted || !IsTopLevel(w) || w->self == ws.desktop) return;
  if (!HostIsWindowed()) return;
  ws.hostFitted = true;
  ws.hostWindow = w->self;
  // Measured from (0, 0), so c.left and c.top are the frame's thickness. With 4 and 23 the window
  // ends up at (-4, -23), which puts its client corner at (0, 0).
  RECT c = ClientRectFor(RECT{0, 0, w->rect.Width(), w->rect.Height()}, w->style);
  Host().FitHostWindow(c.Width(), c.Height(), w->text);
  if (HICON icon(GetClassWord(w->self, GCW_HICON)); icon) {
    HostIcon image = HostIconOf(icon);
    if (!image.rgba.empty()) Host().SetHostIcon(image);
  }
  // The screen size is read again after the fitting, and the desktop and its surface follow it.
  if (Window* d = Find(ws.desktop)) {
    d->rect = RECT{0, 0, Host().ScreenWidth(), Host().ScreenHeight()};
    d->surface->Resize(d->rect.Width(), d->rect.Height(), ColourBlack);
  }
  // The client area fills the host window; the frame lies just off-screen.
  w->rect = RECT{-c.left, -c.top, -c.left + w->rect.Width(), -c.top + w->rect.Height()};
}

}  // namespace

// The messages sent here run window procedures that may destroy the window, so w is looked up
// again after each of them before it is used.
bool ShowWindow(HWND h, int command) {
  Window* w = Find(h);
  if (!w || h == Ws().desktop) return false;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE) {
    if (!wasVisible) return false;
    // Cleared before the message, so a handler that asks IsWindowVisible already gets false.
    w->style &= ~WS_VISIBLE;
    SendMessage(h, WM_SHOWWINDOW, 0, 0);
    if (!(w = Find(h))) return true;
    WindowSystem& ws = Ws();
    // Focus and capture must not stay inside a hidden window. They are cleared directly in the
    // state; no message is sent from here.
    if (ws.focus && (ws.focus == h || IsChild(h, ws.focus))) ws.focus = HWND();
    if (ws.capture && (ws.capture == h || IsChild(h, ws.capture))) ws.capture = HWND();
    if (IsTopLevel(w))
      RepairDesktopUnder(w);
    else
      InvalidateUnder(w);
    // Comes last, and w is not used afterwards, so nothing here depends on what the activation
    // does to the window.
    if (ws.active == h) ActivateNext(w->owner);
    return true;
  }
  if (command == SW_SHOWMAXIMIZED && IsTopLevel(w)) {
    Window* d = Find(Ws().desktop);
    // The size is set before the window is shown, so FitHostTo below measures the maximized
    // rectangle.
    SetWindowPos(h, HWND_TOP, 0, 0, d->rect.Width(), d->rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = Find(h))) return wasVisible;
  }
  if (!wasVisible) {
    // Must precede WM_SHOWWINDOW, so that the handler finds the window at its final place.
    FitHostTo(w);
    w->style |= WS_VISIBLE;
    SendMessage(h, WM_SHOWWINDOW, 1, 0);
    if (!(w = Find(h))) return false;
    w->frameDirty = true;
    InvalidateClient(w, Everything, true);
  }
  // This part also runs for a window that was visible already, so SW_SHOW brings a covered window
  // to the front.
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (IsTopLevel(w) && activate) {
    RaiseWithOwned(h);
    Activate(h);
  }
  return wasVisible;
}

// HWND_TOP only fills the parameter: it passes the handle check, and SWP_NOZORDER then skips the
// restacking.
bool MoveWindow(HWND h, int x, int y, int width, int height, bool repaint) {
  return SetWindowPos(h, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Works in a fixed order: rectangle, WM_MOVE and WM_SIZE, z-order, showing or hiding, activation.
// A window destroyed by a size or move handler ends the call with true.
bool SetWindowPos(HWND h, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = Find(h);
  if (!w || h == Ws().desktop) return false;
  // Checked before anything changes, and even with SWP_NOZORDER, so a dead handle leaves the
  // window as it was.
  if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM && !Find(insertAfter)) return false;
  RECT old = w->rect;
  RECT r = old;
  if (!(flags & SWP_NOMOVE)) {
    // Moving keeps the size: a window from 10 to 110 moved to x = 30 gets right = 130.
    r.right = x + old.Width();
    r.bottom = y + old.Height();
    r.left = x;
    r.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    // Sizes below zero count as 0, so right and bottom never lie before left and top.
    r.right = r.left + std::max(width, 0);
    r.bottom = r.top + std::max(height, 0);
  }
  bool moved = r.left != old.left || r.top != old.top;
  bool sized = r.Width() != old.Width() || r.Height() != old.Height();
  if (moved || sized) {
    bool visible = (w->style & WS_VISIBLE) != 0;
    // Done while w->rect still holds the old place, so the area being uncovered is what gets
    // repainted.
    if (visible && !IsTopLevel(w)) InvalidateUnder(w);
    if (visible && IsTopLevel(w)) RepairDesktopUnder(w);
    w->rect = r;
    // DCs out on the surface stay valid: drawing clips to the surface's size of the moment.
    if (IsTopLevel(w) && sized && w->surface) w->surface->Resize(r.Width(), r.Height(), ColourBlack);
    // A top-level window that only moved keeps the picture in its own surface. A child is drawn
    // into its top-level window's surface, so it must be painted again at the new place.
    if (sized || !IsTopLevel(w)) {
      w->frameDirty = true;
      InvalidateClient(w, Everything, true);
    }
    RECT c = ClientRectFor(r, w->style);
    if (moved)
      SendMessage(h, WM_MOVE, 0, MAKELPARAM(static_cast<std::uint16_t>(c.left), static_cast<std::uint16_t>(c.top)));
    // The WM_MOVE handler may have destroyed the window.
    if (sized && Find(h))
      SendMessage(h, WM_SIZE, 0,
                  MAKELPARAM(static_cast<std::uint16_t>(c.Width()), static_cast<std::uint16_t>(c.Height())));
    if (!(w = Find(h))) return true;
  }
  if (!(flags & SWP_NOZORDER)) Restack(w, insertAfter);
  if (flags & SWP_SHOWWINDOW) ShowWindow(h, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(h, SW_HIDE);
  // Looked up afresh because ShowWindow sends messages too. A window that is still hidden is not
  // activated.
  if (!(flags & SWP_NOACTIVATE) && Find(h) && IsTopLevel(Find(h)) && IsWindowVisible(h)) Activate(h);
  return true;
}

bool BringWindowToTop(HWND h) {
  // Read straight from the table, because Find answers null for another instance's window.
  Window* r = h ? Ws().windows.Get(h) : nullptr;
  if (r && r->remote) return AskOtherInstanceToRaise(r->text);
  Window* w = Find(h);
  if (!w) return false;
  Window* t = TopLevelOf(w);
  if (t->self == Ws().desktop) return false;
  // A child first goes to the front of its siblings; then its top-level window is raised.
  if (!IsTopLevel(w)) Restack(w, HWND_TOP);
  RaiseWithOwned(t->self);
  if (IsWindowVisible(t->self)) {
    // Activate the topmost of the owned windows, so input reaches an open dialog.
    HWND top = Find(Ws().desktop)->children.front();
    // After RaiseWithOwned the front window is t or one it owns, directly or through others. If
    // that one is hidden, t is activated instead.
    Activate(IsWindowVisible(top) ? top : t->self);
  }
  return true;
}

bool IsWindowVisible(HWND h) {
  Window* w = Find(h);
  if (!w) return false;
  // Climbs through child windows only, so an owned popup can be visible while its owner is hidden.
  for (; w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE) && w->self != Ws().desktop) return false;
  return true;
}

bool GetWindowRect(HWND h, RECT* rect) {
  Window* w = Find(h);
  if (!w || !rect) return false;
  *rect = WindowRectOnScreen(w);
  return true;
}

bool GetClientRect(HWND h, RECT* rect) {
  Window* w = Find(h);
  if (!w || !rect) return false;
  RECT c = ClientRectFor(w->rect, w->style);
  *rect = RECT{0, 0, c.Width(), c.Height()};
  return true;
}

bool ClientToScreen(HWND h, POINT* p) {
  Window* w = Find(h);
  if (!w || !p) return false;
  POINT o = ClientOrigin(w);
  // With the client corner at (100, 50), the point (5, 7) becomes (105, 57). Sums outside 16 bits
  // wrap.
  p->x = static_cast<std::int16_t>(p->x + o.x);
  p->y = static_cast<std::int16_t>(p->y + o.y);
  return true;
}

bool ScreenToClient(HWND h, POINT* p) {
  Window* w = Find(h);
  if (!w || !p) return false;
  POINT o = ClientOrigin(w);
  p->x = static_cast<std::int16_t>(p->x - o.x);
  p->y = static_cast<std::int16_t>(p->y - o.y);
  return true;
}

// A handle of 0 stands for the screen with origin (0, 0), while a dead handle leaves the points
// untouched. With origins (100, 50) and (40, 20), the point (5, 5) becomes (65, 35).
void MapWindowPoints(HWND from, HWND to, POINT* points, int count) {
  if (!points || count <= 0) return;
  Window* f = from ? Find(from) : nullptr;
  Window* t = to ? Find(to) : nullptr;
  if ((from && !f) || (to && !t)) return;
  POINT a = f ? ClientOrigin(f) : POINT{};
  POINT b = t ? ClientOrigin(t) : POINT{};
  for (int i = 0; i < count; ++i) {
    points[i].x = static_cast<std::int16_t>(points[i].x + a.x - b.x);
    points[i].y = static_cast<std::int16_t>(points[i].y + a.y - b.y);
  }
}

// Takes the frontmost visible top-level window at the point, then goes down one level per round.
// Over the bare desktop the answer is 0.
HWND WindowFromPoint(POINT pt) {
  EnsureStarted();
  Window* d = Find(Ws().desktop);
  HWND found;
  for (HWND t : d->children) {
    Window* w = Find(t);
    if (w && (w->style & WS_VISIBLE) && WindowRectOnScreen(w).Contains(pt.x, pt.y)) {
      found = t;
      break;
    }
  }
  // Descend into the topmost visible child containing the point.
  for (Window* w = Find(found); w;) {
    // A point on the frame belongs to the window itself, so its children are not searched.
    if (!ClientRectOnScreen(w).Contains(pt.x, pt.y)) break;
    Window* next = nullptr;
    for (HWND c : w->children) {
      Window* k = Find(c);
      if (k && (k->style & WS_VISIBLE) && WindowRectOnScreen(k).Contains(pt.x, pt.y)) {
        next = k;
        break;
      }
    }
    if (!next) break;
    found = next->self;
    w = next;
  }
  return found;
}

HWND SetActiveWindow(HWND h) {
  HWND old = Ws().active;
  Window* w = Find(h);
  if (!w) return HWND();
  Activate(TopLevelOf(w)->self);
  return old;
}

HWND GetActiveWindow() { return Ws().active; }

HWND SetSysModalWindow(HWND h) {
  HWND old = Ws().sysModal;
  // A dead handle leaves the setting alone; the current window is still returned.
  if (!h || Find(h)) Ws().sysModal = h;
  return old;
}

HWND GetSysModalWindow() {
  // A system-modal window that has since been destroyed is cleared here on the next query, so it
  // does not go on blocking input.
  if (!Find(Ws().sysModal)) Ws().sysModal = HWND();
  return Ws().sysModal;
}

void ResizeScreen(int width, int height) {
  Window* d = Find(Ws().desktop);
  // An unchanged size stops here, so repeated reports send no further WM_DISPLAYCHANGE.
  if (!d || width <= 0 || height <= 0 || (d->rect.Width() == width && d->rect.Height() == height)) return;
  d->rect = RECT{0, 0, width, height};
  d->surface->Resize(width, height, ColourBlack);
  std::vector<HWND> tops = d->children;  // a copy: the answers may make or close windows
  for (HWND h : tops)
    if (Find(h))
      SendMessage(h, WM_DISPLAYCHANGE, 8,
                  MAKELPARAM(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)));
  InvalidateRect(Ws().desktop, nullptr, true);
}
