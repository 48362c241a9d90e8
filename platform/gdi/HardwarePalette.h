// The one 256-entry hardware palette of the display: 20 fixed system colours at 0-9 and
// 246-255, 236 entries between that realized logical palettes fill and AnimatePalette
// changes. The presenter reads it; Version moves whenever an entry changes, so whatever
// caches a colour lookup rebuilds it only then. There is one per process on purpose, as
// there is one display (tests start from the fresh one with ResetHardwarePalette).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Types.h"

struct HardwarePalette {
  std::array<PALETTEENTRY, 256> Entries{};
  std::uint32_t Version = 1;
};

// The process-wide hardware palette (system colours set by the palette manager).
HardwarePalette& TheHardwarePalette();
// Puts the start colours back (system colours, black between). Version moves on rather
// than back, so a cache of the colours before is never mistaken for current.
void ResetHardwarePalette();
