// Focus, capture and activation (with the screen-saver probe).
#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

namespace {
// Set by the default WM_SYSCOMMAND answer and read by Activate just after its probe.
bool screenSaveAccepted = false;
}

HWND SetFocus(HWND h) {
  WindowSystem& ws = Ws();
  HWND old = ws.focus;
  // A stale or disabled window is refused with 0 and the focus stays; h = 0 passes and takes the
  // focus away.
  if (h && (!Find(h) || !IsWindowEnabled(h))) return HWND();
  if (h == old) return old;
  // Set before the messages, so handlers already see the new focus. If the WM_KILLFOCUS handler
  // moves it elsewhere, the test below keeps h from getting a WM_SETFOCUS that no longer holds.
  ws.focus = h;
  if (Find(old)) SendMessage(old, WM_KILLFOCUS, h.value, 0);
  if (Find(h) && ws.focus == h) SendMessage(h, WM_SETFOCUS, old.value, 0);
  return old;
}

HWND GetFocus() {
  // A handle whose window is gone is cleared on reading, so callers get 0 instead.
  if (!Find(Ws().focus)) Ws().focus = HWND();
  return Ws().focus;
}

HWND SetCapture(HWND h) {
  HWND old = Ws().capture;
  if (Find(h)) Ws().capture = h;
  return old;
}

void ReleaseCapture() { Ws().capture = HWND(); }

HWND GetCapture() {
  if (!Find(Ws().capture)) Ws().capture = HWND();
  return Ws().capture;
}

// Clears just the roles that still name h, so another window's focus or capture survives.
void ForgetInputState(HWND h) {
  WindowSystem& ws = Ws();
  if (ws.focus == h) ws.focus = HWND();
  if (ws.capture == h) ws.capture = HWND();
  if (ws.hover == h) ws.hover = HWND();
  if (ws.dragging == h) ws.dragging = HWND();
  if (ws.sysModal == h) ws.sysModal = HWND();
  if (ws.hostWindow == h) ws.hostWindow = HWND();
}

void NoteScreenSaveAccepted() { screenSaveAccepted = true; }

void Activate(HWND h) {
  WindowSystem& ws = Ws();
  Window* w = Find(h);
  if (!w || !IsTopLevel(w) || ws.active == h) return;
  HWND old = ws.active;
  // Set before any message goes out, so a handler that activates h again returns at once.
  ws.active = h;
  if (Window* o = Find(old)) {
    o->frameDirty = true;
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(h.value, 0));
  }
  // The old window's handler may have destroyed h, so the record is looked up again.
  if (!(w = Find(h))) return;
  w->frameDirty = true;
  SendMessage(h, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old.value, 0));
  // Ask the window whether it would let the screen saver start; a window that swallows
  // the command holds the saver off while it is active.
  screenSaveAccepted = false;
  if (Find(h)) SendMessage(h, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  // A window destroyed during the probe does not hold the saver off.
  bool allow = screenSaveAccepted || !Find(h);
  if (allow != ws.screenSaverAllowed) {
    ws.screenSaverAllowed = allow;
    Host().AllowScreenSaver(allow);
  }
}

void ActivateNext(HWND preferred) {
  // Cleared first, or Activate would return early for a window still recorded as active.
  Ws().active = HWND();
  if (Find(preferred) && IsWindowVisible(preferred)) {
    Activate(preferred);
    return;
  }
  Window* d = Find(Ws().desktop);
  for (HWND t : d->children)
    if (IsWindowVisible(t)) {
      // Returns at once, since the messages sent may change the list being walked.
      Activate(t);
      return;
    }
}

bool PassesSysModal(Window* w) {
  Window* m = Find(GetSysModalWindow());
  if (!m || !w) return true;
  Window* t = TopLevelOf(w);
  // Follows the owners upwards, so a dialog owned by the system-modal window still gets input.
  for (Window* o = t; o; o = Find(o->owner))
    if (o == m) return true;
  return false;
}
