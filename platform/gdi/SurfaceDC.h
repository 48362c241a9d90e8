// The bridge between windows and drawing: the window layer makes a drawing surface (DC)
// for a window's client area on the window's top-level Surface; the drawing operations
// then work through the DC in client coordinates, clipped to `clip`.
#pragma once

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

// Makes a DC that draws on `target` with client (0,0) at surface point (originX, originY),
// clipped to `clip` (surface coordinates, intersected with the surface). 0 on failure.
HDC CreateSurfaceDC(Surface* target, int originX, int originY, RECT clip);
// Releases a DC made by CreateSurfaceDC; false for a stale or foreign handle.
bool DeleteSurfaceDC(HDC dc);
