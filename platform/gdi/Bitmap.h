// Bitmaps: 8-bit pictures of palette indices, rows top to bottom, each row exactly
// `width` bytes (no padding). Selected into a memory DC, a bitmap is that DC's drawing
// surface; BitBlt copies rectangles between DCs.
//
//   HBITMAP frame = CreateBitmap(256, 192, 1, 8, nullptr);
//   HBITMAP old = SelectObject(memDC, frame);
//   SetBitmapBits(frame, 256 * 192, pixels);
//   BitBlt(windowDC, 0, 0, 256, 192, memDC, 0, 0, SRCCOPY);
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// A width x height bitmap with 1 plane of 8 bits per pixel, filled from `bits`
// (width * height bytes) or with index 0 when `bits` is null. 0 for other planes or
// depths, sizes below 1 or above 32767 (or 64 M pixels), or when no handle is free.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap from picture data: width x height palette indices (for a picture stored in
// system colours, the indices of Colour.h's SystemColourIndex or Colour16Index).
HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint8_t* pixels);
// Deletes a bitmap; a memory DC that had it selected draws on its 1 x 1 default bitmap
// again. False for a stale handle; the stock default bitmap is not deleted (true).
bool DeleteObject(HBITMAP bitmap);

// Copy up to `count` bytes into / out of the bitmap's pixels (from the top-left, row after
// row). Return the number of bytes copied; 0 for a stale handle or null bits.
long SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
long GetBitmapBits(HBITMAP bitmap, long count, void* bits);
// The bitmap's size in pixels; false for a stale handle.
bool GetBitmapSize(HBITMAP bitmap, SIZE* size);

// Makes a bitmap the drawing surface of a memory DC; returns the bitmap it replaces (at
// first the DC's default bitmap). 0 (and no change) for a stale handle, a window DC, or a
// bitmap already selected into another DC.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

// Copies the w x h rectangle at (sx, sy) of `src` to (x, y) of `dst`, each in its DC's
// own coordinates, clipped to the destination's clip and to the source's clip and size.
// Only SRCCOPY is supported. False for a stale DC, another operation or a negative size.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// Copies the sw x sh rectangle at (sx, sy) of `src` onto the w x h rectangle at (x, y) of
// `dst`, each destination pixel taking the nearest source pixel (a whole factor repeats
// every pixel exactly). Clipped as BitBlt; source and destination must be two surfaces.
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
