/*
 * Keeps logical palettes in a handle table and copies their colours into the one hardware palette.
 * A palette is created, selected into a DC and then realized; only RealizePalette and
 * AnimatePalette write hardware entries, both through ToHardware. The state's Realized handle
 * links the two steps: AnimatePalette reaches the hardware only for the palette it names. Each of
 * the two raises Version at most once a call, and only after a visible change.
 */
#include "platform/gdi/Palette.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/GdiState.h"
#include "platform/gdi/HardwarePalette.h"

namespace {

constexpr int FirstFree = 10, LastFree = 245;  // the entries a palette may set

// Entries [begin, end) of a palette that [first, first + count) covers.
void Span(const LogicalPalette& p, UINT first, UINT count, int& begin, int& end) {
  // Both ends are cut to the palette's size: with 16 entries, first 10 and count 20 give [10, 16),
  // while first 20 and count 5 give the empty [16, 16).
  begin = std::min<int>(first, static_cast<int>(p.Entries.size()));
  end = std::min<int>(static_cast<int>(first) + count, static_cast<int>(p.Entries.size()));
}

bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// Puts palette entry i into the hardware palette; true when its colour changed there.
bool ToHardware(const PALETTEENTRY& e, int i) {
  PALETTEENTRY& hw = TheHardwarePalette().Entries[i];
  // Flags are left out of the comparison, so an entry that differs only in them does not count as
  // a change and causes no Version step.
  if (SameColour(hw, e)) return false;
  hw = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
  return true;
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palVersion != 0x300 || lp->palNumEntries < 1 || lp->palNumEntries > 256) return HPALETTE();
  auto p = std::make_unique<LogicalPalette>();
  p->Entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return Gdi().Palettes.Add(std::move(p));
}

bool DeleteObject(HPALETTE palette) {
  GdiState& g = Gdi();
  LogicalPalette* p = g.Palettes.Get(palette);
  if (!p) return false;
  if (p->Stock) return true;
  for (HDC h : g.LiveDcs)
    if (DeviceContext* dc = g.Dcs.Get(h); dc && dc->Palette == palette) dc->Palette = g.DefaultPalette;
  if (g.Realized == palette) g.Realized = HPALETTE();
  return g.Palettes.Remove(palette);
}

HPALETTE SelectPalette(HDC h, HPALETTE palette, BOOL) {
  DeviceContext* dc = LookupDc(h);
  // Both handles are checked before the DC is touched, so a failed call keeps the old selection.
  if (!dc || !Gdi().Palettes.Get(palette)) return HPALETTE();
  HPALETTE old = dc->Palette;
  dc->Palette = palette;
  return old;
}

UINT RealizePalette(HDC h) {
  GdiState& g = Gdi();
  DeviceContext* dc = LookupDc(h);
  if (!dc) return 0;
  LogicalPalette* p = g.Palettes.Get(dc->Palette);
  // The stock palette returns before Realized is set, so the palette realized earlier stays the
  // one AnimatePalette shows.
  if (!p || p->Stock) return 0;
  g.Realized = dc->Palette;
  UINT changed = 0;
  // A short palette sets only what it has: with 100 entries the loop covers 10 to 99, and hardware
  // entries 100 to 245 keep their earlier colours.
  int end = std::min<int>(LastFree + 1, static_cast<int>(p->Entries.size()));
  for (int i = FirstFree; i < end; ++i) changed += ToHardware(p->Entries[i], i);
  if (changed) ++TheHardwarePalette().Version;
  return changed;
}

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries) {
  const LogicalPalette* p = Gdi().Palettes.Get(palette);
  if (!p) return 0;
  if (!entries) return static_cast<UINT>(p->Entries.size());
  int begin, end;
  Span(*p, first, count, begin, end);
  std::copy(p->Entries.begin() + begin, p->Entries.begin() + end, entries);
  return static_cast<UINT>(end - begin);
}

UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries) {
  LogicalPalette* p = Gdi().Palettes.Get(palette);
  if (!p || !entries || p->Stock) return 0;
  int begin, end;
  Span(*p, first, count, begin, end);
  std::copy(entries, entries + (end - begin), p->Entries.begin() + begin);
  return static_cast<UINT>(end - begin);
}

bool AnimatePalette(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries) {
  GdiState& g = Gdi();
  LogicalPalette* p = g.Palettes.Get(palette);
  if (!p || !entries) return false;
  int begin, end;
  Span(*p, first, count, begin, end);
  bool realized = g.Realized == palette, changed = false;
  for (int i = begin; i < end; ++i) {
    PALETTEENTRY& e = p->Entries[i];
    if (!(e.peFlags & PC_RESERVED)) continue;
    // The source array lines up with the range, not with the reserved entries alone, so a skipped
    // entry still uses up its place in it.
    const PALETTEENTRY& n = entries[i - begin];
    // The palette's own flags are kept, so the entry stays reserved for the next animation step.
    e = PALETTEENTRY{n.peRed, n.peGreen, n.peBlue, e.peFlags};
    if (realized && i >= FirstFree && i <= LastFree) changed |= ToHardware(e, i);
  }
  if (changed) ++TheHardwarePalette().Version;
  return true;
}

UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries) {
  if (!LookupDc(dc)) return 0;
  if (!entries) return 256;
  const auto& hw = TheHardwarePalette().Entries;
  // Cut at 256 as Span does for a logical palette: first 250 and count 10 copy 6 entries.
  int begin = std::min<int>(first, 256), end = std::min<int>(static_cast<int>(first) + count, 256);
  std::copy(hw.begin() + begin, hw.begin() + end, entries);
  return static_cast<UINT>(end - begin);
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
  const LogicalPalette* p = Gdi().Palettes.Get(palette);
  if (!p) return 0xFFFF;
  if (IsPaletteIndex(colour)) {
    UINT n = colour & 0xFFFF;
    return n < p->Entries.size() ? n : 0;
  }
  int r = colour & 0xFF, gr = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  UINT best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < p->Entries.size(); ++i) {
    const PALETTEENTRY& e = p->Entries[i];
    long dr = e.peRed - r, dg = e.peGreen - gr, db = e.peBlue - b;
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie, and -1 lets the first entry in. For
    // red 200 with no green or blue, (128, 0, 0) is at 72 * 72 = 5184 and (255, 0, 0) at 55 * 55 =
    // 3025, so the second wins.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<UINT>(i);
    }
  }
  return best;
}
