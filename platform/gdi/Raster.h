// Internal to the drawing layer: the clipped pixel loops that every drawing operation
// ends in. Coordinates here are surface coordinates (client + DC origin), as 64-bit values
// so that no client coordinate, however large, can overflow on the way. Everything is
// clipped to the target's clip rectangle and marks the rows it changed dirty.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiState.h"

// The dotted pen's pattern: runs of DotRun pixels drawn, then DotRun pixels of gap.
constexpr int DotRun = 2;

struct LineInk {
  std::uint8_t Colour = 0;
  bool Dotted = false;
  bool FillGaps = false;  // OPAQUE background: gaps are painted in GapColour
  std::uint8_t GapColour = 0;
  int Width = 1;  // pixels across: copies of the line side by side along its minor axis
};

// The ink of a DC's selected pen and background; false for a null pen (nothing to draw).
bool PenInk(const DeviceContext& dc, LineInk& ink);

// The pixels of the line from (x0,y0) to (x1,y1), leaving out (x1,y1): step i (0 <= i <
// n, n = the larger of |dx| and |dy|) lies i steps along the major axis and
// floor((2 i |dminor| + n) / (2 n)) along the minor one (the midpoint rule, ties rounded
// away from the start). `phase` is the pattern position of step 0. Returns n. A line of
// Width w > 1 is w such lines, moved by -(w-1)/2 .. w/2 pixels along the minor axis
// (rows for a line more wide than tall, columns otherwise), each clipped alone.
long long RasterLine(const DrawTarget& t, long long x0, long long y0, long long x1, long long y1, const LineInk& ink,
                     std::uint64_t phase);

// One pixel; false when it lies outside the clip.
bool RasterPixel(const DrawTarget& t, long long x, long long y, std::uint8_t index);

// Fills the rectangle [left, right) x [top, bottom) with one index.
void RasterFill(const DrawTarget& t, long long left, long long top, long long right, long long bottom,
                std::uint8_t index);

// Inverts (index XOR 255: the system colours are laid out so that this gives the
// opposite colour) the rectangle; with `everyOther`, only pixels where x + y is even.
void RasterInvert(const DrawTarget& t, long long left, long long top, long long right, long long bottom,
                  bool everyOther = false);

// Converts a client point of a target to surface coordinates.
inline long long SurfaceX(const DrawTarget& t, long long x) { return x + t.OriginX; }
inline long long SurfaceY(const DrawTarget& t, long long y) { return y + t.OriginY; }
