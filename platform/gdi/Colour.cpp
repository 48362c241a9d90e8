#include "platform/gdi/Colour.h"

#include "platform/gdi/HardwarePalette.h"

std::uint8_t NearestSystemIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // The system entries never change (realizing and animating leave them), so the
  // hardware palette is the table of system colours.
  const HardwarePalette& hw = TheHardwarePalette();
  std::uint8_t best = 0;
  long bestDistance = -1;
  for (int n = 0; n < 20; ++n) {
    std::uint8_t index = SystemColourIndex(n);
    const PALETTEENTRY& e = hw.Entries[index];
    long dr = long(e.peRed) - r, dg = long(e.peGreen) - g, db = long(e.peBlue) - b;
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  return best;
}

std::uint8_t ColourToIndex(COLORREF colour) {
  if (IsPaletteIndex(colour)) {
    std::uint32_t n = colour & 0xFFFF;
    return n < 256 ? static_cast<std::uint8_t>(n) : 0;
  }
  if ((colour & 0x00FFFFFFu) == 0) return 0;  // black, the common case
  return NearestSystemIndex(static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                            static_cast<std::uint8_t>(colour >> 16));
}

COLORREF IndexToRgb(std::uint8_t index) {
  const PALETTEENTRY& e = TheHardwarePalette().Entries[index];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}
