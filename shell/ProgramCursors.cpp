/*
 * Packs two cursor resources into one-bit masks and registers them by name; CursorFor loads them
 * by the same names, so registration has to come first.
 */
#include "shell/ProgramCursors.h"

#include <algorithm>

#include "platform/res/Resources.h"
#include "platform/win/Cursor.h"

namespace {

// A resource cursor in the window layer's 32 x 32 form (larger ones are cut).
CursorImage ImageOf(const CursorData& data) {
  CursorImage image;
  // AND 1 with XOR 0 leaves the screen unchanged, so the area beyond a smaller cursor stays
  // transparent.
  image.andMask.fill(0xFF);
  image.xorMask.fill(0x00);
  const int rows = std::min(data.Height, CursorImage::Size);
  const int cols = std::min(data.Width, CursorImage::Size);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      // A row takes 4 bytes, leftmost pixel in the high bit: x = 10, y = 2 gives byte 9, bit 0x20.
      const auto at = static_cast<std::size_t>(y * (CursorImage::Size / 8) + x / 8);
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (!data.AndBit(x, y)) image.andMask[at] &= static_cast<std::uint8_t>(~bit);
      if (data.XorBit(x, y)) image.xorMask[at] |= bit;
    }
  image.hotX = data.HotX;
  image.hotY = data.HotY;
  return image;
}

bool RegisterOne(const char* name) {
  const CursorData* data = FindCursor(name);
  return data && RegisterCursorResource(name, ImageOf(*data));
}

}  // namespace

bool RegisterProgramCursors() {
  // Separate statements, so that a missing first cursor does not keep the second from being
  // registered.
  bool visible = RegisterOne(VisibleCursorName);
  bool hidden = RegisterOne(HiddenCursorName);
  return visible && hidden;
}

HCURSOR CursorFor(bool hideCursor) {
  return LoadCursor(ProgramInstance(), hideCursor ? HiddenCursorName : VisibleCursorName);
}
