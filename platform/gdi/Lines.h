// Lines and pixels with the selected pen, in client coordinates, clipped to the DC.
// A line leaves out its last pixel, so the segments of a polyline meet without painting
// their shared vertex twice. A dotted pen (PS_DOT) draws runs of 2 pixels and leaves gaps
// of 2; the pattern runs on along a polyline (and along LineTo calls after one MoveTo).
// With an OPAQUE background the gaps are painted in the background colour, with
// TRANSPARENT they are left alone.
//
//   POINT ring[4] = {{10, 10}, {50, 10}, {30, 40}, {10, 10}};
//   Polyline(dc, ring, 4);
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// The width of every line drawn with LineTo and Polyline, in whole pixels (1 to 16; other
// values are clamped), for the whole process; 1 at the start. A wider line is the thin
// line repeated side by side across its minor axis (see RasterLine), so width 1 draws
// exactly the pixels described above.
void SetLineWidth(int pixels);
int LineWidth();

// Sets the current position (and restarts the dot pattern); false for a stale DC.
bool MoveTo(HDC dc, int x, int y);
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position to (x, y), leaving (x, y) out, and moves there.
bool LineTo(HDC dc, int x, int y);
// Joins count points (count >= 2) with the selected pen; the last point is left out.
// Does not use or move the current position. False for a stale DC, a null array or
// count < 2.
bool Polyline(HDC dc, const POINT* points, int count);

// Paints one pixel; returns the colour the pixel shows now (the hardware palette's RGB of
// its index), or CLR_INVALID outside the clip or for a stale DC.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
// The colour a pixel shows (RGB of its palette index), CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);
