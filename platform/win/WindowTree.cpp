// Creating and destroying windows and walking the tree.
#include "platform/win/Window.h"

#include <algorithm>
#include <cstring>

#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

namespace {

// The desktop has no parent, so for it the lookup fails and nothing is changed.
void Unlink(Window* w) {
  if (Window* p = Find(w->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->self), c.end());
  }
}

// WM_DESTROY to the children (deepest first), then to the window itself. Nothing is freed
// until every window of the subtree has had its WM_DESTROY, so a parent's answer may
// still read its children.
void SendDestroy(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  // Works on a copy, because a WM_DESTROY handler may create or destroy windows and so change the
  // child list during the walk.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) SendDestroy(k);
  // Looks the handle up again: a handler run for a child may already have removed this window.
  if (Find(h)) SendMessage(h, WM_DESTROY, 0, 0);
}

// Removes the records of a subtree, children before parent. Each child unlinks itself from this
// window's list as it goes, so the loop needs its own copy of that list. DestroyWindow calls this
// only after SendDestroy has finished with the whole subtree.
void Free(HWND h) {
  Window* w = Find(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) Free(k);
  w = Find(h);
  if (!w) return;
  ForgetInputState(h);
  ForgetTimers(h);
  ReleaseSurfaceDCs(w);
  // These two values are read now because Remove ends the life of the record they come from.
  bool topLevel = IsTopLevel(w);
  std::string className = w->cls ? w->cls->name : std::string();
  Unlink(w);
  Ws().windows.Remove(h);
  if (topLevel && !className.empty()) ClassWindowDestroyed(className);
}

}  // namespace

// Returns a 0 handle for an unknown class, a parent that is not found, a child without a parent, a
// full refusal by WM_CREATE (-1), or a window that its own WM_CREATE handler destroyed.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, UINT id, void* userData) {
  EnsureStarted();
  auto cls = FindClassRecord(className);
  if (!cls) return HWND();
  WindowSystem& ws = Ws();
  Window* parentRec = Find(parent);
  // A child of the desktop is a top-level window like any other.
  if ((style & WS_CHILD) && parent == ws.desktop) style = (style & ~WS_CHILD) | WS_POPUP;
  bool child = (style & WS_CHILD) != 0;
  if (parent && !parentRec) return HWND();  // a stale or forged parent
  if (child && !parentRec) return HWND();

  auto rec = std::make_unique<Window>();
  rec->cls = cls;
  rec->proc = cls->info.lpfnWndProc;
  rec->text = title ? title : "";
  // Visibility is held back until WM_CREATE has been accepted; ShowWindow at the end then does the
  // showing.
  rec->style = style & ~WS_VISIBLE;
  rec->id = child ? id : 0;
  rec->userData = userData;
  if (child) {
    rec->parent = parent;
  } else {
    rec->parent = ws.desktop;
    if (parentRec && parent != ws.desktop) rec->owner = GetTopLevelWindow(parent);
  }
  // A default x also sets y to 0, and a default width also replaces the height, so whatever was
  // passed for y or height is ignored. Child windows get no such defaults.
  if (!child && (x == CW_USEDEFAULT || width == CW_USEDEFAULT)) {
    Window* d = Find(ws.desktop);
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      width = d->rect.Width();
      height = d->rect.Height();
    }
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  rec->rect = RECT{x, y, x + width, y + height};
  if (!child) rec->surface = std::make_unique<Surface>(width, height, ColourBlack);

  Window* raw = rec.get();
  // The table takes over the record here; raw still points at it, but may be used only once the
  // handle proves non-zero.
  HWND h = ws.windows.Add(std::move(rec));
  if (!h) return HWND();
  raw->self = h;
  Window* p = Find(raw->parent);
  if (child)
    p->children.push_back(h);  // below the siblings made before
  else
    p->children.insert(p->children.begin(), h);  // top-level: on top
  if (!child) ClassWindowCreated(cls->name);

  // The handle, parent link and surface are in place before this message, so the handler can
  // already use the window and make children in it.
  if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return HWND();
  }
  if (!Find(h)) return HWND();
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  return h;
}

// The destroying flag makes a nested call for the same window, say from its WM_DESTROY handler,
// return false instead of starting over.
bool DestroyWindow(HWND h) {
  Window* w = Find(h);
  if (!w || h == Ws().desktop || w->destroying) {
    if (!w) {
      // A stand-in for another instance's window is dropped quietly.
      if (Ws().windows.Get(h) && Ws().windows.Get(h)->remote) return Ws().windows.Remove(h);
    }
    return false;
  }
  w->destroying = true;
  ShowWindow(h, SW_HIDE);
  // Owned windows go first, as they belong to this one.
  std::vector<HWND> owned;
  // Handles are gathered first and destroyed afterwards, since destroying removes entries from the
  // table being walked.
  Ws().windows.ForEach([&](HWND o, const Window& r) {
    if (r.owner == h) owned.push_back(o);
  });
  for (HWND o : owned) DestroyWindow(o);
  SendDestroy(h);
  bool wasActive = Ws().active == h;
  // The owner must be fetched before Free drops the record; the window may even be gone already,
  // hence the lookup.
  HWND owner = Find(h) ? Find(h)->owner : HWND();
  Free(h);
  if (wasActive) ActivateNext(owner);
  return true;
}

bool IsWindow(HWND h) {
  if (Find(h)) return true;
  Window* r = h ? Ws().windows.Get(h) : nullptr;
  return r && r->remote;
}

HWND GetDesktopWindow() {
  EnsureStarted();
  return Ws().desktop;
}

// A top-level window answers with its owner, so one without an owner gives 0 and not the desktop.
HWND GetParent(HWND h) {
  Window* w = Find(h);
  if (!w) return HWND();
  if (w->style & WS_CHILD) return w->parent;
  return w->owner;
}

// Searches direct children only, topmost first, so with duplicate ids the one highest in z-order
// wins.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (!w) return HWND();
  for (HWND c : w->children)
    if (Window* k = Find(c); k && static_cast<int>(k->id) == id) return c;
  return HWND();
}

int GetDlgCtrlID(HWND h) {
  Window* w = Find(h);
  return w ? w->id : 0;
}

// Climbs only through WS_CHILD windows: an owned popup is not a child of its owner, and no window
// is a child of itself.
bool IsChild(HWND parent, HWND child) {
  Window* w = Find(child);
  while (w && w->style & WS_CHILD) {
    if (w->parent == parent) return true;
    w = Find(w->parent);
  }
  return false;
}

HWND GetTopLevelWindow(HWND h) {
  Window* w = Find(h);
  return w ? TopLevelOf(w)->self : HWND();
}

HWND GetWindow(HWND h, int relation) {
  Window* w = Find(h);
  if (!w) return HWND();
  if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  // The remaining relations are read from the parent's z-ordered list, so the desktop, having no
  // parent, gets 0.
  Window* p = Find(w->parent);
  if (!p) return HWND();
  const auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), h);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return it + 1 < sib.end() ? *(it + 1) : HWND();
    case GW_HWNDPREV: return it > sib.begin() ? *(it - 1) : HWND();
    default: return HWND();
  }
}

DWORD GetWindowStyle(HWND h) {
  Window* w = Find(h);
  if (!w) return 0;
  DWORD s = w->style;
  return s;
}

void SetWindowStyle(HWND h, DWORD style) {
  Window* w = Find(h);
  if (!w) return;
  // These bits survive whatever the caller passes: style 0 leaves a visible child visible and a
  // child. WS_DISABLED changes through EnableWindow, which also tells the window.
  const DWORD kept = WS_VISIBLE | WS_DISABLED | WS_CHILD;
  w->style = (w->style & kept) | (style & ~kept);
  w->frameDirty = true;
  InvalidateClient(w, RECT{0, 0, 1 << 15, 1 << 15}, true);
}

void* GetWindowUserData(HWND h) {
  Window* w = Find(h);
  return w ? w->userData : nullptr;
}

void SetWindowUserData(HWND h, void* data) {
  if (Window* w = Find(h)) w->userData = data;
}

// Hands back the previous procedure so that the new one can pass messages on to it; a null
// procedure is refused and the current one stays.
WNDPROC SetWindowProc(HWND h, WNDPROC proc) {
  Window* w = Find(h);
  if (!w || !proc) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}

WNDPROC GetWindowProc(HWND h) {
  Window* w = Find(h);
  return w ? w->proc : nullptr;
}

void SetWindowText(HWND h, const char* text) {
  if (Find(h)) SendMessage(h, WM_SETTEXT, 0, PtrParam(text ? text : ""));
}

int GetWindowText(HWND h, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Leaves an empty string if the window is not found or its procedure writes nothing.
  buffer[0] = 0;
  if (!Find(h)) return 0;
  return SendMessage(h, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), PtrParam(buffer));
}

int GetWindowTextLength(HWND h) { return Find(h) ? SendMessage(h, WM_GETTEXTLENGTH, 0, 0) : 0; }

// The result is the earlier disabled state, not success: enabling a disabled window returns true.
// When the state already matches, no message is sent.
bool EnableWindow(HWND h, bool enable) {
  Window* w = Find(h);
  if (!w) return false;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  if (!enable) {
    WindowSystem& ws = Ws();
    // Focus and capture are taken from the window and its descendants before WM_ENABLE goes out,
    // so its handler already sees them cleared.
    if (ws.focus && (ws.focus == h || IsChild(h, ws.focus))) ws.focus = HWND();
    if (ws.capture && (ws.capture == h || IsChild(h, ws.capture))) ws.capture = HWND();
  }
  SendMessage(h, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

// One disabled ancestor is enough to make a child count as disabled. The climb ends at the
// top-level window, so a disabled owner has no effect.
bool IsWindowEnabled(HWND h) {
  Window* w = Find(h);
  if (!w) return false;
  for (; w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr)
    if (w->style & WS_DISABLED) return false;
  return true;
}
