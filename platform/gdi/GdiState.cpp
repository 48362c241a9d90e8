/*
 * Holds the single GdiState and turns a DC handle into the place its drawing lands. The
 * constructor fills the tables with the stock objects that new DCs start from, taking their
 * colours from the hardware palette. Drawing code then calls ResolveTarget, which looks up the DC
 * and has TargetOf work out surface, origin and clip afresh.
 */
#include "platform/gdi/GdiState.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/Colour.h"
#include "platform/gdi/HardwarePalette.h"

namespace {

HPEN AddStockPen(GdiState& g, int style, COLORREF colour) {
  return g.Pens.Add(std::make_unique<Pen>(Pen{style, colour, ColourToIndex(colour), true}));
}

HBRUSH AddStockBrush(GdiState& g, std::uint8_t index, bool null = false) {
  return g.Brushes.Add(std::make_unique<Brush>(Brush{PALETTEINDEX(index), index, null, true}));
}

}  // namespace

GdiState::GdiState() {
  // The helpers take the state as an argument because calling Gdi() from here would re-enter the
  // initialisation of its static.
  BlackPen = AddStockPen(*this, 0, RGB(0, 0, 0));
  WhitePen = AddStockPen(*this, 0, RGB(255, 255, 255));
  NullPen = AddStockPen(*this, 5, RGB(0, 0, 0));
  WhiteBrush = AddStockBrush(*this, 255);
  LtGrayBrush = AddStockBrush(*this, 7);    // 192, 192, 192
  GrayBrush = AddStockBrush(*this, 248);    // 128, 128, 128
  DkGrayBrush = AddStockBrush(*this, 248);  // no darker grey among the system colours
  BlackBrush = AddStockBrush(*this, 0);
  // Shares index 0 with the black brush; only the Null flag tells them apart.
  NullBrush = AddStockBrush(*this, 0, true);

  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Pixels.Resize(1, 1);
  bitmap->Stock = true;
  DefaultBitmap = Bitmaps.Add(std::move(bitmap));

  // The default palette holds the 20 system colours.
  auto palette = std::make_unique<LogicalPalette>();
  const HardwarePalette& hw = TheHardwarePalette();
  for (int n = 0; n < 20; ++n) palette->Entries.push_back(hw.Entries[SystemColourIndex(n)]);
  palette->Stock = true;
  DefaultPalette = Palettes.Add(std::move(palette));
}

GdiState& Gdi() {
  static GdiState state;
  return state;
}

DeviceContext* LookupDc(HDC dc) { return Gdi().Dcs.Get(dc); }

DrawTarget TargetOf(DeviceContext& dc) {
  DrawTarget t;
  if (dc.Memory) {
    Bitmap* b = Gdi().Bitmaps.Get(dc.Bitmap);
    // The stock bitmap stands in for a handle that no longer resolves, so a memory DC still has a
    // surface.
    if (!b) b = Gdi().Bitmaps.Get(Gdi().DefaultBitmap);
    t.S = &b->Pixels;
  } else {
    t.S = dc.Target;
    t.OriginX = dc.OriginX;
    t.OriginY = dc.OriginY;
  }
  // Cuts the DC's clip to the surface as it is now: a memory DC's unbounded clip on a 256 x 192
  // bitmap becomes 0, 0, 256, 192.
  t.Clip = {std::max(dc.Clip.left, 0), std::max(dc.Clip.top, 0), std::min(dc.Clip.right, t.S->Width),
            std::min(dc.Clip.bottom, t.S->Height)};
  return t;
}

bool ResolveTarget(HDC dc, DrawTarget& target) {
  DeviceContext* d = LookupDc(dc);
  if (!d) return false;
  target = TargetOf(*d);
  return true;
}
