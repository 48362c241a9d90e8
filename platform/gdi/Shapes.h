// Filled and framed rectangles, in client coordinates (right and bottom exclusive),
// clipped to the DC: what the grey 3-D controls paint with.
//
//   RECT r{0, 0, 80, 24}; FillRect(dc, &r, GetStockBrush(LTGRAY_BRUSH));
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// Fills the rectangle with a brush (NULL_BRUSH fills nothing). False for a stale DC or
// brush, or a null rectangle.
bool FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Paints the rectangle's 1-pixel border with a brush.
bool FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Draws the border of [left, right) x [top, bottom) with the selected pen and fills the
// inside with the selected brush.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
// Inverts the colours of the rectangle (index XOR 255: black <-> white, light grey <->
// dark grey, ...). Doing it twice restores the pixels.
bool InvertRect(HDC dc, const RECT* rect);
// Inverts every other pixel of the rectangle's border: the focus frame. Drawing it twice
// removes it.
bool DrawFocusRect(HDC dc, const RECT* rect);
