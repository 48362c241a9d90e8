// Our cursor masks in the form SDL_CreateCursor takes: per pixel, data 1 mask 1 black,
// data 0 mask 1 white, data 0 mask 0 transparent, data 1 mask 0 inverted.
#pragma once

#include <cstdint>

#include "platform/backend/Backend.h"

struct SdlCursorBits {
  std::uint8_t data[CursorImage::Size * CursorImage::Size / 8];
  std::uint8_t mask[CursorImage::Size * CursorImage::Size / 8];
};

// data = NOT (AND xor XOR), mask = NOT AND.
inline SdlCursorBits ToSdlCursorBits(const CursorImage& c) {
  SdlCursorBits b{};
  for (std::size_t i = 0; i < sizeof b.data; ++i) {
    b.data[i] = static_cast<std::uint8_t>(~(c.andMask[i] ^ c.xorMask[i]));
    b.mask[i] = static_cast<std::uint8_t>(~c.andMask[i]);
  }
  return b;
}
