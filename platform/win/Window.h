// Windows: creating and destroying them, the window tree, text, enabling, the user pointer
// an object layer keeps per window. Every call checks its handle: a stale or forged HWND
// is refused (0, false or nothing happens), never followed.
#pragma once

#include <cstdint>

#include "platform/Styles.h"
#include "platform/Types.h"
#include "platform/win/Messages.h"

constexpr int CW_USEDEFAULT = -32768;

// Makes a window of a registered class and sends it WM_CREATE (an answer of -1 destroys it
// again and gives 0). With WS_CHILD, `parent` is the parent and `id` the control id; a
// top-level window (WS_POPUP or overlapped) made with a parent is owned by it. Position
// and size are the window rectangle in the parent's client coordinates (screen
// coordinates for top-level windows); CW_USEDEFAULT places a top-level window at (0, 0)
// and sizes it to the screen. `userData` is readable from WM_CREATE on
// (GetWindowUserData). WS_VISIBLE shows the window at once.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, UINT id, void* userData = nullptr);

// Destroys a window: hides it, destroys the windows it owns, sends WM_DESTROY to its
// children (deepest first) and then to it, takes away focus and capture held inside, and
// frees the handles once all have had WM_DESTROY. False for a bad handle or the desktop.
bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
HWND GetDesktopWindow();
// The parent of a child window, the owner of an owned top-level window, else 0.
HWND GetParent(HWND hwnd);
// The child of `dialog` with control id `id`, searched among direct children; 0 if none.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// True when `child` lies (at any depth) inside `parent`.
bool IsChild(HWND parent, HWND child);
// The top-level window that `hwnd` lies in (itself when top-level).
HWND GetTopLevelWindow(HWND hwnd);

// Neighbours in the z-order (the order of tab stops in a dialog): GW_CHILD the topmost
// child, GW_HWNDNEXT the sibling below, GW_HWNDPREV above, GW_HWNDFIRST / GW_HWNDLAST the
// ends of the sibling list, GW_OWNER the owner.
constexpr int GW_HWNDFIRST = 0;
constexpr int GW_HWNDLAST = 1;
constexpr int GW_HWNDNEXT = 2;
constexpr int GW_HWNDPREV = 3;
constexpr int GW_OWNER = 4;
constexpr int GW_CHILD = 5;
HWND GetWindow(HWND hwnd, int relation);

DWORD GetWindowStyle(HWND hwnd);
// Replaces the style bits (WS_VISIBLE and WS_DISABLED stay as ShowWindow and
// EnableWindow keep them); the frame is redrawn.
void SetWindowStyle(HWND hwnd, DWORD style);

// The per-window pointer for an object layer.
void* GetWindowUserData(HWND hwnd);
void SetWindowUserData(HWND hwnd, void* data);
// Replaces the window procedure (subclassing); returns the old one, null for a bad handle.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
WNDPROC GetWindowProc(HWND hwnd);

// Through WM_SETTEXT / WM_GETTEXT, so a control can keep its own text.
void SetWindowText(HWND hwnd, const char* text);
// Copies at most size - 1 characters and a zero; returns the count copied.
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);

// Enables or disables input to a window (WM_ENABLE); returns true when it was disabled
// before. Disabling a window that holds the focus or capture inside takes them away.
bool EnableWindow(HWND hwnd, bool enable);
// False when the window or one of its parents is disabled.
bool IsWindowEnabled(HWND hwnd);

// Finds a window by class name (and title when given): a window of this process, else
// the window of another running instance registered for that class (a stand-in handle
// that BringWindowToTop can raise), else 0. Does not start the window system.
HWND FindWindow(const char* className, const char* title);
