// Palette cycling on the real palette: the rotation position and the rotation itself.
// The animated entries change on screen at once (they are PC_RESERVED), so nothing is
// redrawn for it.
//
//   ResetCycle(settings.PaletteCycling.Position);      // at start and after the dialog
//   std::int32_t shift = AdvanceCycle(CycleAccumulator, CycleIncrement);  // every idle step
//   if (shift != 0) RotatePalette(shift);
#pragma once

#include <array>
#include <cstdint>

#include "engine/FixedMath.h"
#include "platform/Types.h"

extern Fixed CycleAccumulator;                     // the rotation position; only its fraction between steps
extern Fixed CycleIncrement;                       // the advance per idle step: PaletteCycling.Position x 5000
extern std::array<PALETTEENTRY, 256> CycleBuffer;  // scratch, indexed like the palette

// CycleAccumulator := 0; CycleIncrement := position x 5000.
void ResetCycle(std::int16_t position);

// Rotates entries 10 .. 10 + LastColour (the loaded file's colours) of PaletteHandle by shift places (a positive shift
// moves colours towards lower indices). A shift beyond the count rotates by the shift
// modulo the count, so every colour stays present exactly once.
void RotatePalette(std::int32_t shift);
