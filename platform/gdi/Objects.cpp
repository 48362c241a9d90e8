/*
 * Creates pens and brushes in the handle tables of the shared GDI state, hands out its stock
 * handles, and deletes objects after taking them out of the DCs that use them.
 */
#include "platform/gdi/Objects.h"

#include <memory>

#include "platform/gdi/Colour.h"
#include "platform/gdi/GdiState.h"

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_DOT && style != PS_NULL) return HPEN();
  if (width < 0 || width > 1) return HPEN();
  // The colour is matched to an index once, here, and PenInk later reads that stored index;
  // realizing another palette does not make an existing pen choose a new one.
  return Gdi().Pens.Add(std::make_unique<Pen>(Pen{style, colour, ColourToIndex(colour), false}));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return Gdi().Brushes.Add(std::make_unique<Brush>(Brush{colour, ColourToIndex(colour), false, false}));
}

HPEN GetStockPen(int id) {
  GdiState& g = Gdi();
  switch (id) {
    case WHITE_PEN: return g.WhitePen;
    case BLACK_PEN: return g.BlackPen;
    case NULL_PEN: return g.NullPen;
    // The empty handle for other ids is what makes a StockObject of the wrong kind convert to 0.
    default: return HPEN();
  }
}

HBRUSH GetStockBrush(int id) {
  GdiState& g = Gdi();
  switch (id) {
    case WHITE_BRUSH: return g.WhiteBrush;
    case LTGRAY_BRUSH: return g.LtGrayBrush;
    case GRAY_BRUSH: return g.GrayBrush;
    case DKGRAY_BRUSH: return g.DkGrayBrush;
    case BLACK_BRUSH: return g.BlackBrush;
    case NULL_BRUSH: return g.NullBrush;
    default: return HBRUSH();
  }
}

HPALETTE GetStockPalette(int id) { return id == DEFAULT_PALETTE ? Gdi().DefaultPalette : HPALETTE(); }

bool DeleteObject(HPEN pen) {
  GdiState& g = Gdi();
  Pen* p = g.Pens.Get(pen);
  if (!p) return false;
  if (p->Stock) return true;
  // DCs are switched to the stock pen before the removal, so none is left holding a dead handle.
  for (HDC h : g.LiveDcs)
    if (DeviceContext* dc = g.Dcs.Get(h); dc && dc->Pen == pen) dc->Pen = g.BlackPen;
  return g.Pens.Remove(pen);
}

bool DeleteObject(HBRUSH brush) {
  GdiState& g = Gdi();
  Brush* b = g.Brushes.Get(brush);
  if (!b) return false;
  if (b->Stock) return true;
  for (HDC h : g.LiveDcs)
    if (DeviceContext* dc = g.Dcs.Get(h); dc && dc->Brush == brush) dc->Brush = g.WhiteBrush;
  return g.Brushes.Remove(brush);
}
