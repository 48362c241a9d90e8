// Internal to the drawing layer (platform/gdi and platform/text): the objects behind the
// handles, the device contexts, and the one table of each. Callers above the platform use
// the handle operations of Objects.h, Dc.h, Lines.h, ... instead.
//
// A DC names its selected objects by handle. Deleting an object puts every DC that has it
// selected back to the stock default, so no DC ever names a deleted object.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Types.h"
#include "platform/gdi/Surface.h"

struct Pen {
  int Style = 0;  // PS_SOLID, PS_DOT or PS_NULL
  COLORREF Colour = 0;
  std::uint8_t Index = 0;  // the palette index it draws
  bool Stock = false;
};

struct Brush {
  COLORREF Colour = 0;
  std::uint8_t Index = 0;
  bool Null = false;  // NULL_BRUSH: fills nothing
  bool Stock = false;
};

struct Bitmap {
  Surface Pixels;
  HDC SelectedInto;    // the memory DC it is the surface of, or 0
  bool Stock = false;  // the 1 x 1 bitmap every memory DC starts with
};

struct LogicalPalette {
  std::vector<PALETTEENTRY> Entries;
  bool Stock = false;  // DEFAULT_PALETTE: realizing it changes nothing
};

struct DeviceContext {
  bool Memory = false;        // made by CreateCompatibleDC: draws on its selected bitmap
  Surface* Target = nullptr;  // a window or screen DC's surface (not owned)
  int OriginX = 0, OriginY = 0;
  RECT Clip;  // surface coordinates
  HPEN Pen;
  HBRUSH Brush;
  HBITMAP Bitmap;  // memory DCs only
  HPALETTE Palette;
  HFONT Font;      // 0: the system font
  int BkMode = 2;  // OPAQUE
  COLORREF BkColour = 0x00FFFFFF;
  std::uint8_t BkIndex = 255;
  COLORREF TextColour = 0;
  std::uint8_t TextIndex = 0;
  int CurrentX = 0, CurrentY = 0;  // MoveTo / LineTo position, client coordinates
  std::uint32_t LinePhase = 0;     // dot pattern position after the last LineTo
};

struct GdiState {
  HandleTable<HPEN, Pen> Pens;
  HandleTable<HBRUSH, Brush> Brushes;
  HandleTable<HBITMAP, Bitmap> Bitmaps;
  HandleTable<HPALETTE, LogicalPalette> Palettes;
  HandleTable<HDC, DeviceContext> Dcs;
  std::vector<HDC> LiveDcs;  // every DC in Dcs, for the resets on DeleteObject

  HPEN BlackPen, WhitePen, NullPen;
  HBRUSH WhiteBrush, LtGrayBrush, GrayBrush, DkGrayBrush, BlackBrush, NullBrush;
  HBITMAP DefaultBitmap;
  HPALETTE DefaultPalette;
  HPALETTE Realized;  // the palette whose entries the hardware palette holds, or 0

  GdiState();
};

// The process-wide drawing state, with its stock objects made on first use.
GdiState& Gdi();

// Where a DC draws: its surface, its clip (surface coordinates, within the surface, right
// and bottom exclusive; empty when nothing can be drawn) and its origin.
struct DrawTarget {
  Surface* S = nullptr;
  RECT Clip;
  int OriginX = 0, OriginY = 0;
  bool Empty() const { return Clip.left >= Clip.right || Clip.top >= Clip.bottom; }
};

// The DC a handle names, or null.
DeviceContext* LookupDc(HDC dc);
// The drawing target of a DC; false (and nothing to draw) for a stale handle.
bool ResolveTarget(HDC dc, DrawTarget& target);
DrawTarget TargetOf(DeviceContext& dc);
