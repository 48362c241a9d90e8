// Where windows are and whether they show: showing, moving, sizing, z-order and the
// conversions between client, window and screen coordinates.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
const HWND HWND_TOP = HWND(0);
const HWND HWND_BOTTOM = HWND(1);  // the desktop's own handle, which is never anyone's sibling

// Shows or hides (WM_SHOWWINDOW); SW_SHOWMAXIMIZED makes a top-level window cover the
// screen. Showing a top-level window without *NOACTIVATE brings it to the top and
// activates it. Returns whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
// Moves and sizes (window rectangle in parent client coordinates, screen for top-level).
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
// Moves, sizes and restacks: `insertAfter` is HWND_TOP, HWND_BOTTOM or the sibling to go
// below; flags as above.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Puts a window (its top-level window for a child) at the top of the z-order and
// activates it. For the stand-in of another instance's window (FindWindow) it asks that
// instance to raise its window.
bool BringWindowToTop(HWND hwnd);
// The host's screen became width x height (a resizable or foreign host): the desktop
// takes that size and every top-level window gets WM_DISPLAYCHANGE.
void ResizeScreen(int width, int height);
bool IsWindowVisible(HWND hwnd);  // the window and all its parents are shown

// The window rectangle in screen coordinates.
bool GetWindowRect(HWND hwnd, RECT* rect);
// The client rectangle: (0, 0) to the client size.
bool GetClientRect(HWND hwnd, RECT* rect);
bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);
// Converts points from `from`'s client coordinates to `to`'s (0 = the screen).
void MapWindowPoints(HWND from, HWND to, POINT* points, int count);

// The deepest visible window at a screen point (disabled children included), or 0.
HWND WindowFromPoint(POINT screen);

// Activation: the active top-level window gets the keyboard and its answer to the
// screen-save command decides whether the system screen saver may start.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// While a system-modal window is set, only it, its children and the windows it owns get
// input. 0 clears it. Returns the previous one.
HWND SetSysModalWindow(HWND hwnd);
HWND GetSysModalWindow();
