/*
 * Turns a whole-entry shift into palette animation calls by copying the live entries to
 * CycleBuffer and having PlanRotation say which saved ranges go where.
 */
#include "palette/PaletteCycle.h"

#include "palette/PaletteFile.h"
#include "palette/PaletteRotation.h"
#include "palette/PaletteState.h"
#include "platform/gdi/Gdi.h"

Fixed CycleAccumulator = 0;
Fixed CycleIncrement = 0;
std::array<PALETTEENTRY, 256> CycleBuffer{};

void ResetCycle(std::int16_t position) {
  CycleAccumulator = 0;
  CycleIncrement = CycleIncrementFor(position);
}

void RotatePalette(std::int32_t shift) {
  const int colours = LastColour + 1;
  const int count = colours > MaxPaletteColours ? MaxPaletteColours : colours;
  if (!PaletteHandle || count == 0 || shift == 0) return;
  // The snapshot comes first, since the first AnimatePalette call can overwrite entries the second
  // one needs.
  GetPaletteEntries(PaletteHandle, 10, static_cast<UINT>(count), &CycleBuffer[10]);
  for (const TAnimateCall& call : PlanRotation(count, shift).Calls)
    if (call.Count > 0) AnimatePalette(PaletteHandle, call.Start, call.Count, &CycleBuffer[call.Source]);
}
