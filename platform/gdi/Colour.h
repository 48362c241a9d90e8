// The colour model: how a COLORREF becomes a palette index, and an index a colour.
// PALETTEINDEX(n) draws index n (one palette is realized at a time, so logical and
// hardware indices are the same); an RGB value draws the nearest of the 20 fixed system
// colours; black, RGB 0, is index 0.
#pragma once

#include <cstdint>

#include "platform/Types.h"

// The palette index a colour draws with. PALETTEINDEX beyond 255 draws index 0.
std::uint8_t ColourToIndex(COLORREF colour);

// The system colour (hardware index 0-9 or 246-255) nearest to an RGB value; on a tie the
// lower index wins.
std::uint8_t NearestSystemIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The RGB value that hardware palette entry `index` shows now.
COLORREF IndexToRgb(std::uint8_t index);

// The hardware index of system colour n (0..19): 0-9 stay, 10-19 become 246-255.
constexpr std::uint8_t SystemColourIndex(int n) { return static_cast<std::uint8_t>(n < 10 ? n : n + 236); }

// The hardware index of each of the 16 classic colours of a 4-bit picture (black, dark
// red, dark green, dark yellow, dark blue, dark magenta, dark cyan, light grey, grey, red,
// green, yellow, blue, magenta, cyan, white), for pictures stored in 16 colours.
constexpr std::uint8_t Colour16Index[16] = {0, 1, 2, 3, 4, 5, 6, 7, 248, 249, 250, 251, 252, 253, 254, 255};
