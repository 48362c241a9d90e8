// Constants and small records of the drawing layer, with their classic values.
#pragma once

#include <cstdint>

#include "platform/Types.h"

using DWORD = std::uint32_t;
using BOOL = int;

struct SIZE {
  int cx = 0, cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Background modes: how the gaps of dotted lines and the cells of text are treated.
constexpr int TRANSPARENT = 1;  // left as they are
constexpr int OPAQUE = 2;       // painted in the background colour

// Pen styles (width 0 or 1 only).
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Stock objects (GetStockObject and the typed GetStockPen / GetStockBrush / ...).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;

// Raster operation of BitBlt (the only one supported).
constexpr DWORD SRCCOPY = 0x00CC0020;

// What colour functions return when there is nothing to report (outside the clip, bad DC).
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Font weights.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// DrawText formats.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;  // with DT_SINGLELINE: see platform/text/ShortPath.h
