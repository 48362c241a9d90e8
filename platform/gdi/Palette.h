// The palette manager. A logical palette (up to 256 entries) is selected into a DC and
// realized: its entries 10..245 go into the one hardware palette (the system colours at
// 0-9 and 246-255 stay fixed). Pixels keep their indices, so changing the hardware palette
// recolours what is on screen at the next present, with no redraw. Only one palette is
// realized at a time; PALETTEINDEX(n) always draws index n.
//
//   HPALETTE pal = CreatePalette(&logPalette);
//   SelectPalette(dc, pal, false); RealizePalette(dc);
//   AnimatePalette(pal, 10, 236, rotated);   // PC_RESERVED entries change on screen at once
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// A palette from a record of version 0x300 with 1..256 entries; 0 for another version or
// count, a null record, or when no handle is free.
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// Deletes a palette; DCs that had it selected get the default palette back, and it stops
// being the realized palette (the hardware palette keeps its colours). False for a stale
// handle; the stock default palette is not deleted (true).
bool DeleteObject(HPALETTE palette);

// Selects a palette into a DC for the next RealizePalette; returns the one it replaces,
// or 0 for a stale DC or palette. `background` is accepted and has no effect.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Puts the DC's palette entries 10..245 into the hardware palette and makes it the
// realized palette (what AnimatePalette shows at once). Returns the number of hardware
// entries whose colour changed; the hardware Version moves only when that is not 0.
// Realizing the default palette changes nothing. 0 for a stale DC.
UINT RealizePalette(HDC dc);

// Copy entries first..first+count-1 out of / into a palette; return the number copied
// (only entries the palette has). With null `entries`, GetPaletteEntries returns the
// palette's size. SetPaletteEntries changes the logical palette only: the screen follows
// at the next RealizePalette.
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries);
// Replaces the colours of the entries first..first+count-1 whose flags in the palette
// hold PC_RESERVED (the others, and the flags, stay). When it is the realized palette the
// hardware palette changes at once. False for a stale palette or null entries.
bool AnimatePalette(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries);

// Copies hardware palette entries: the fixed system colours at 0-9 and 246-255, whatever
// is realized or animated elsewhere. Returns the number copied; 256 with null `entries`;
// 0 for a stale DC.
UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries);
// The index of the palette entry nearest to an RGB colour (a PALETTEINDEX gives its own
// index when the palette has it); on a tie the lower index. 0xFFFF for a stale palette.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
