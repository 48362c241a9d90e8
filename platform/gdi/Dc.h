// Device contexts: where drawing goes and with what. A window or screen DC draws on a
// Surface (see SurfaceDC.h, made by the window layer); a memory DC draws on the bitmap
// selected into it (Bitmap.h). Every DC starts with the stock black pen, the white brush,
// the system font, the default palette, an opaque white background and black text.
//
//   HDC mem = CreateCompatibleDC(dc); HBITMAP old = SelectObject(mem, bitmap);
//   ... SelectObject(mem, old); DeleteDC(mem);
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SurfaceDC.h"

// A surface DC draws on its Surface until DeleteSurfaceDC: the surface must outlive it
// (it may change size meanwhile; the DC clips to its current size).

// A DC for a whole screen surface (what GetDC(0) hands out): origin (0,0), clipped to the
// surface whatever its size. Release it with DeleteSurfaceDC. 0 for a null surface.
HDC CreateScreenDC(Surface* screen);

// A memory DC, drawing on a 1 x 1 default bitmap until a bitmap is selected. `dc` may be
// 0 (compatible with the screen) or any live DC; 0 for a stale one.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory DC (its bitmap is released, not deleted); false for a stale handle or
// a window/screen DC (those are released with DeleteSurfaceDC by the window layer).
bool DeleteDC(HDC dc);

// Select a pen or brush; the object it replaces, or 0 (and no change) for a stale DC or
// object.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);

// Background mode (OPAQUE, TRANSPARENT) and colours; each returns the previous value, or
// 0 / CLR_INVALID for a stale DC or a bad mode.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);

// The DC's clip rectangle in its own (client) coordinates; false for a stale DC.
bool GetClipBox(HDC dc, RECT* rect);
// Narrows the DC's clip to a rectangle in client coordinates; false for a stale DC.
bool IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
