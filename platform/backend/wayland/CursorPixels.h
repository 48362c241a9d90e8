// Our monochrome cursors as the 32-bit pixels (ARGB8888, premultiplied) of a Wayland
// cursor surface. Wayland has no inverting pixel: those are drawn black, which shows on
// the light grey of the dialogs and on the figure's colours alike.
#pragma once

#include <array>
#include <cstdint>

#include "platform/backend/Backend.h"

inline std::array<std::uint32_t, CursorImage::Size * CursorImage::Size> CursorPixels(const CursorImage& c) {
  std::array<std::uint32_t, CursorImage::Size * CursorImage::Size> out{};
  for (int i = 0; i < CursorImage::Size * CursorImage::Size; ++i) {
    const int bit = 7 - i % 8;
    const bool andBit = (c.andMask[i / 8] >> bit) & 1, xorBit = (c.xorMask[i / 8] >> bit) & 1;
    if (andBit && !xorBit) out[i] = 0;                                 // transparent
    else if (!andBit && xorBit) out[i] = 0xFFFFFFFFu;                  // white
    else out[i] = 0xFF000000u;                                         // black, and inverted
  }
  return out;
}
