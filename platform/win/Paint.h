// Painting: the update area of each window, WM_PAINT / WM_ERASEBKGND, and the DCs that
// draw into a window's client area (on its top-level window's surface).
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

struct PAINTSTRUCT {
  HDC hdc;
  bool fErase = false;  // true when the background still needs erasing
  RECT rcPaint;         // the area to paint, client coordinates
};

// A DC for the client area of a window, clipped to it and to its parents; GetDC(0) draws
// on the whole screen's background (the desktop, beneath every window). Release it with
// ReleaseDC; a DC still out when its top-level window goes is released then and refused
// afterwards. A DC held across a resize stays valid and draws clipped to the new size.
HDC GetDC(HWND hwnd);
// Returns 1 when released, 0 for a DC that is not this window's.
int ReleaseDC(HWND hwnd, HDC dc);

// Adds an area (client coordinates; null: the whole client area) to the window's update
// area and to that of the visible children it covers. With `erase`, BeginPaint erases it
// first. Window 0 invalidates every top-level window.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
// The update area's bounds; false when there is nothing to paint.
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase);

// For a WM_PAINT answer: erases when asked (WM_ERASEBKGND), validates the update area and
// returns a DC clipped to it. EndPaint releases that DC.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// Sends WM_PAINT at once when the window has something to paint.
void UpdateWindow(HWND hwnd);

// For the queue: the next visible window (parents before children, lower siblings first)
// that has an update area; draws pending frames (WM_NCPAINT) on the way. 0 when none.
HWND NextWindowToPaint(HWND filter);
