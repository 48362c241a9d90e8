// Host input to window messages.
#include "platform/win/Input.h"

#include <algorithm>

#include "platform/win/Cursor.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

namespace {

LPARAM ScreenParam(int x, int y) { return MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)); }

struct Hit {
  Window* window = nullptr;
  LRESULT code = HTNOWHERE;
};

// The topmost window under a point among `list`, skipping windows that answer
// HTTRANSPARENT (group frames, shades), and then down into its children.
Hit HitAmong(const std::vector<HWND>& list, int x, int y) {
  std::vector<HWND> candidates = list;
  for (HWND c : candidates) {
    Window* w = Find(c);
    if (!w || !(w->style & WS_VISIBLE) || !WindowRectOnScreen(w).Contains(x, y)) continue;
    LRESULT code = SendMessage(c, WM_NCHITTEST, 0, ScreenParam(x, y));
    if (code == HTTRANSPARENT) continue;
    if (!(w = Find(c))) continue;
    if (code == HTCLIENT) {
      Hit inner = HitAmong(w->children, x, y);
      if (inner.window) return inner;
    }
    return Hit{w, code};
  }
  return Hit{};
}

Hit HitTest(int x, int y) {
  Window* d = Find(Ws().desktop);
  return d ? HitAmong(d->children, x, y) : Hit{};
}

// The window that may take input for `w`: none when its top-level window is disabled or
// shut out by a system-modal window; a disabled child hands input to its parent.
Window* Receiver(Window* w) {
  if (!w) return nullptr;
  Window* t = TopLevelOf(w);
  if (!t || (t->style & WS_DISABLED) || !PassesSysModal(t)) return nullptr;
  while (w && (w->style & WS_DISABLED)) w = Find(w->parent);
  return w;
}

// The MK_ flags as they stand once `change` (a button of this very message) is made.
WPARAM MouseKeys(KeyChange change) {
  auto down = [&](int vk) { return ((vk == change.key ? change.state : Ws().keyDown[vk]) & 0x80) != 0; };
  WPARAM f = 0;
  if (down(VK_LBUTTON)) f |= MK_LBUTTON;
  if (down(VK_RBUTTON)) f |= MK_RBUTTON;
  if (down(VK_SHIFT)) f |= MK_SHIFT;
  if (down(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

void PostMouse(Window* w, UINT message, int x, int y, KeyChange change = {}) {
  POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  ScreenToClient(w->self, &p);
  PostInputMessage(w->self, message, MouseKeys(change),
                   MAKELPARAM(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y)), change);
}

// A key or button change that no message reports takes effect at once.
void Apply(KeyChange change) {
  if (change.key >= 0 && change.key < 256) Ws().keyDown[change.key] = change.state;
}

// The program's main window: the lowest visible top-level window that nobody owns.
HWND MainWindow() {
  WindowSystem& ws = Ws();
  if (Find(ws.hostWindow)) return ws.hostWindow;
  Window* d = Find(ws.desktop);
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it)
    if (Window* w = Find(*it); w && (w->style & WS_VISIBLE) && !w->owner) return *it;
  return HWND();
}

// The host window's close: WM_CLOSE to the main window, or the quit when there is none.
void AskMainWindowToClose() {
  if (HWND m = MainWindow())
    PostMessage(m, WM_CLOSE, 0, 0);
  else
    PostQuitMessage(0);
}

void MouseMove(const HostEvent& e) {
  WindowSystem& ws = Ws();
  if (Window* d = Find(ws.dragging)) {
    SetWindowPos(d->self, HWND_TOP, e.x - ws.dragOffset.x, e.y - ws.dragOffset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (Window* c = Find(ws.capture)) {
    PostMouse(c, WM_MOUSEMOVE, e.x, e.y);
    return;
  }
  Hit hit = HitTest(e.x, e.y);
  ws.hover = hit.window ? hit.window->self : HWND();
  if (!hit.window) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));  // the bare desktop
    return;
  }
  SendMessage(hit.window->self, WM_SETCURSOR, hit.window->self.value,
              MAKELPARAM(static_cast<std::uint16_t>(hit.code), WM_MOUSEMOVE));
  Window* r = Receiver(Find(ws.hover));
  if (r && hit.code == HTCLIENT) PostMouse(r, WM_MOUSEMOVE, e.x, e.y);
}

void MouseButton(const HostEvent& e, bool down) {
  WindowSystem& ws = Ws();
  int vk = e.button == 2 ? VK_RBUTTON : e.button == 3 ? VK_MBUTTON : VK_LBUTTON;
  KeyChange change{vk, static_cast<std::uint8_t>(down ? 0x80 : 0)};
  const std::uint8_t before = ws.keyDown[vk];
  Apply(change);              // taken back below when a message carries it
  if (e.button == 3) return;  // the middle button means nothing to our windows
  bool left = e.button == 1;
  if (!down && Find(ws.dragging)) {
    if (left) ws.dragging = HWND();
    return;
  }
  Window* target = Find(ws.capture);
  LRESULT code = HTCLIENT;
  if (!target) {
    Hit hit = HitTest(e.x, e.y);
    target = Receiver(hit.window);
    code = hit.code;
    if (!target) return;
    if (down) {
      Window* t = TopLevelOf(target);
      HWND receiver = target->self;
      if (ws.active != t->self) BringWindowToTop(t->self);
      if (!(target = Find(receiver))) return;
      if (left && code == HTCAPTION && IsTopLevel(target)) {
        ws.dragging = target->self;
        ws.dragOffset = POINT{static_cast<std::int16_t>(e.x - target->rect.left),
                              static_cast<std::int16_t>(e.y - target->rect.top)};
        return;
      }
    }
    if (code != HTCLIENT) return;
  }
  UINT message;
  bool dbl = down && e.clicks >= 2 && target->cls && (target->cls->info.style & CS_DBLCLKS);
  if (left)
    message = !down ? WM_LBUTTONUP : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  else
    message = !down ? WM_RBUTTONUP : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  // The button's state reaches GetKeyState with its message.
  ws.keyDown[vk] = before;
  PostMouse(target, message, e.x, e.y, change);
}

// The wheel: to the capture window, else to the window under the pointer, as desktops
// do (not to the focus window), in any part of it.
void Wheel(const HostEvent& e) {
  static_assert(WHEEL_DELTA == WheelNotch);
  WindowSystem& ws = Ws();
  if (e.wheel == 0 || Find(ws.dragging)) return;
  Window* target = Find(ws.capture);
  if (!target) target = Receiver(HitTest(e.x, e.y).window);
  if (!target) return;
  auto turn = static_cast<std::int16_t>(std::clamp(e.wheel, -32768, 32767));
  PostInputMessage(target->self, WM_MOUSEWHEEL, static_cast<WPARAM>(turn), ScreenParam(e.x, e.y));
}

void Key(const HostEvent& e, UINT message) {
  WindowSystem& ws = Ws();
  KeyChange change;
  if (e.key < 256 && message != WM_CHAR) {
    std::uint8_t s = ws.keyDown[e.key];
    if (message == WM_KEYDOWN) {
      if (!(s & 0x80)) s ^= 1;  // toggle bit
      s |= 0x80;
    } else {
      s &= ~0x80;
    }
    change = KeyChange{e.key, s};
  }
  // The focus of this moment: every message before this key's has been taken.
  Window* target = Find(GetFocus());
  if (!target) target = Find(ws.active);
  target = Receiver(target);
  if (!target || !PassesSysModal(target)) {
    Apply(change);
    return;
  }
  if (message == WM_CHAR) {
    PostInputMessage(target->self, WM_CHAR, e.ch, 1);
    return;
  }
  LPARAM info = 1;  // repeat count
  if (e.repeat) info |= 1 << 30;
  if (message == WM_KEYUP) info |= static_cast<LPARAM>(3u << 30);
  PostInputMessage(target->self, message, e.key, info, change);
}

}  // namespace

void RouteHostEvent(const HostEvent& e) {
  EnsureStarted();
  switch (e.kind) {
    case HostEvent::Kind::MouseMove:
    case HostEvent::Kind::MouseDown:
    case HostEvent::Kind::MouseUp:
    case HostEvent::Kind::Wheel:
      Ws().pointer = POINT{static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y)};
      if (e.kind == HostEvent::Kind::MouseMove)
        MouseMove(e);
      else if (e.kind == HostEvent::Kind::Wheel)
        Wheel(e);
      else
        MouseButton(e, e.kind == HostEvent::Kind::MouseDown);
      break;
    case HostEvent::Kind::KeyDown: Key(e, WM_KEYDOWN); break;
    case HostEvent::Kind::KeyUp: Key(e, WM_KEYUP); break;
    case HostEvent::Kind::Char: Key(e, WM_CHAR); break;
    case HostEvent::Kind::Close: AskMainWindowToClose(); break;
    case HostEvent::Kind::HostLost: CloseMainWindowAndEndLoops(1); break;
    case HostEvent::Kind::Exposed: break;
    case HostEvent::Kind::Resized: ResizeScreen(e.x, e.y); break;
  }
}

void CloseMainWindowAndEndLoops(int exitCode) {
  // The program may still tidy up on WM_CLOSE, but it must end: every loop ends, a
  // message box's too, whatever the main window answers.
  AskMainWindowToClose();
  EndMessageLoops(exitCode);
}

std::int16_t GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  std::uint8_t s = Ws().keyDown[vk];
  return static_cast<std::int16_t>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

bool GetCursorPos(POINT* p) {
  if (!p) return false;
  *p = Ws().pointer;
  return true;
}
