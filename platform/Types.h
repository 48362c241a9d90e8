// The basic types of our window-system layer: message parameters, points, rectangles,
// colours, palette entries and typed handles. Every platform module and every program
// module above it speaks in these.
#pragma once

#include <cstdint>

using WPARAM = std::uint16_t;  // 16 bits, as the programs expect
using LPARAM = std::int32_t;   // 32 bits: often two 16-bit halves
using LRESULT = std::int32_t;
using UINT = std::uint16_t;  // message numbers, control ids
using COLORREF = std::uint32_t;

constexpr std::uint16_t LOWORD(LPARAM l) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(l) & 0xFFFF); }
constexpr std::uint16_t HIWORD(LPARAM l) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(l) >> 16); }
constexpr LPARAM MAKELPARAM(std::uint16_t lo, std::uint16_t hi) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));
}

struct POINT {
  std::int16_t x = 0, y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

// Right and bottom are exclusive, as in the classic rectangle.
struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

// A colour is either a palette index (PALETTEINDEX) or an RGB value that maps to the
// nearest fixed system colour; black is RGB 0.
constexpr COLORREF PALETTEINDEX(std::uint16_t n) { return 0x01000000u | n; }
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr bool IsPaletteIndex(COLORREF c) { return (c & 0xFF000000u) == 0x01000000u; }

constexpr std::uint8_t PC_RESERVED = 1;

struct PALETTEENTRY {
  std::uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
  friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};

// The logical palette record: version 0x300, 256 entries (1028 bytes).
struct LOGPALETTE {
  std::uint16_t palVersion = 0x300;
  std::uint16_t palNumEntries = 256;
  PALETTEENTRY palPalEntry[256] = {};
};
static_assert(sizeof(LOGPALETTE) == 1028);

// A handle is a small non-zero 16-bit number naming an entry of one table. Handles of
// different kinds do not mix; 0 is "none". A handle may be made from the low word of a
// message parameter (explicitly), and is checked against its table on every use.
template <class Tag>
struct Handle {
  std::uint16_t value = 0;
  constexpr Handle() = default;
  constexpr explicit Handle(std::uint16_t v) : value(v) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

using HWND = Handle<struct WindowTag>;
using HDC = Handle<struct DcTag>;
using HPEN = Handle<struct PenTag>;
using HBRUSH = Handle<struct BrushTag>;
using HBITMAP = Handle<struct BitmapTag>;
using HPALETTE = Handle<struct PaletteTag>;
using HFONT = Handle<struct FontTag>;
using HCURSOR = Handle<struct CursorTag>;
using HICON = Handle<struct IconTag>;
