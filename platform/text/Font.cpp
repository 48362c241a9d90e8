/*
 * Keeps the fonts in one handle table and ties them to device contexts. CreateFont and the stock
 * fonts both open their faces through FontFace::Open; the handle given out is what SelectObject
 * stores in a DC. FaceOf turns a DC back into a face and falls back to the system font, so a DC
 * whose font handle is 0 can still draw.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/HandleTable.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/Objects.h"
#include "platform/text/FontFace.h"

namespace {

struct FontTable {
  HandleTable<HFONT, FontObject> Fonts;
  HFONT System, Fixed;
  bool StockTried = false;
};

FontTable& Table() {
  static FontTable table;
  return table;
}

// Makes the stock fonts on first use; their handles stay 0 when no font exists.
void EnsureStock() {
  FontTable& t = Table();
  if (t.StockTried) return;
  // Set before the faces are opened, so a failed open is not repeated on each later call.
  t.StockTried = true;
  if (auto face = FontFace::Open("System", -13, FW_NORMAL))
    t.System = t.Fonts.Add(std::make_unique<FontObject>(FontObject{std::move(face), true}));
  if (auto face = FontFace::Open("Courier", -13, FW_NORMAL))
    t.Fixed = t.Fonts.Add(std::make_unique<FontObject>(FontObject{std::move(face), true}));
}

}  // namespace

HFONT GetStockFont(int id) {
  EnsureStock();
  switch (id) {
    case SYSTEM_FONT:
    case ANSI_VAR_FONT: return Table().System;
    case ANSI_FIXED_FONT: return Table().Fixed;
    default: return HFONT();
  }
}

HFONT CreateFont(int height, int weight, const char* faceName) {
  auto face = FontFace::Open(faceName ? faceName : "", height, weight);
  if (!face) return HFONT();
  return Table().Fonts.Add(std::make_unique<FontObject>(FontObject{std::move(face), false}));
}

bool DeleteObject(HFONT font) {
  FontTable& t = Table();
  FontObject* f = t.Fonts.Get(font);
  if (!f) return false;
  if (f->Stock) return true;
  GdiState& g = Gdi();
  // DCs hold only the handle; zeroing it sends them back to the system font in FaceOf.
  for (HDC h : g.LiveDcs)
    if (DeviceContext* dc = g.Dcs.Get(h); dc && dc->Font == font) dc->Font = HFONT();
  return t.Fonts.Remove(font);
}

HFONT SelectObject(HDC h, HFONT font) {
  DeviceContext* dc = LookupDc(h);
  if (!dc || !Table().Fonts.Get(font)) return HFONT();
  // A DC with handle 0 reports the system font, so the caller has a real handle to select back.
  HFONT old = dc->Font ? dc->Font : GetStockFont(SYSTEM_FONT);
  dc->Font = font;
  return old;
}

FontFace* FaceOf(const DeviceContext& dc) {
  if (FontObject* f = Table().Fonts.Get(dc.Font)) return f->Face.get();
  if (FontObject* f = Table().Fonts.Get(GetStockFont(SYSTEM_FONT))) return f->Face.get();
  return nullptr;
}

int GetTextFace(HDC h, int count, char* faceName) {
  DeviceContext* dc = LookupDc(h);
  FontFace* face = dc ? FaceOf(*dc) : nullptr;
  if (!face || !faceName || count < 1) return 0;
  // One byte is kept for the terminator: count 8 with "Liberation Sans" copies the 7 bytes
  // "Liberat".
  int n = std::min<int>(count - 1, static_cast<int>(face->Family().size()));
  std::memcpy(faceName, face->Family().data(), static_cast<std::size_t>(n));
  faceName[n] = 0;
  return n;
}
