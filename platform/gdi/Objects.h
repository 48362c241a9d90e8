// Pens, brushes and stock objects. Objects live in handle tables: a deleted or forged
// handle is refused everywhere. Deleting an object that a DC has selected is allowed; that
// DC goes back to the stock default (black pen, white brush, ...).
//
//   HPEN pen = CreatePen(PS_DOT, 1, PALETTEINDEX(42));
//   HPEN old = SelectObject(dc, pen); ... SelectObject(dc, old); DeleteObject(pen);
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// A pen of style PS_SOLID, PS_DOT or PS_NULL, width 0 or 1, drawing `colour` (see
// Colour.h). 0 for another style or width, or when no handle is free.
HPEN CreatePen(int style, int width, COLORREF colour);
// A brush that fills with `colour`; 0 when no handle is free.
HBRUSH CreateSolidBrush(COLORREF colour);

// The stock objects by kind: GetStockPen(BLACK_PEN), GetStockBrush(LTGRAY_BRUSH),
// GetStockFont(SYSTEM_FONT), GetStockPalette(DEFAULT_PALETTE). 0 for an id of another kind.
HPEN GetStockPen(int id);
HBRUSH GetStockBrush(int id);
HFONT GetStockFont(int id);  // made by the text layer
HPALETTE GetStockPalette(int id);

// The classic untyped form: converts to the handle kind it is assigned to
// (`HBRUSH b = GetStockObject(BLACK_BRUSH);`), giving 0 when the id is of another kind.
struct StockObject {
  int Id;
  operator HPEN() const { return GetStockPen(Id); }
  operator HBRUSH() const { return GetStockBrush(Id); }
  operator HFONT() const { return GetStockFont(Id); }
  operator HPALETTE() const { return GetStockPalette(Id); }
};
inline StockObject GetStockObject(int id) { return StockObject{id}; }

// Deletes a pen or brush; false for 0, a stale or a forged handle. Stock objects are not
// deleted (true, as deleting them is harmless). Bitmaps, palettes and fonts have their
// own overloads in Bitmap.h, Palette.h and text/Font.h.
bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
