#include "platform/gdi/HardwarePalette.h"

namespace {

// The 20 fixed colours of a 256-colour display: the first ten at 0-9, the last ten at 246-255.
constexpr PALETTEENTRY LowSystemColours[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0}};
constexpr PALETTEENTRY HighSystemColours[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0}, {255, 255, 255, 0}};

HardwarePalette MakeStartPalette() {
  HardwarePalette p;
  for (int i = 0; i < 10; ++i) {
    p.Entries[i] = LowSystemColours[i];
    p.Entries[246 + i] = HighSystemColours[i];
  }
  return p;  // entries 10-245 start black until a palette is realized
}

}  // namespace

HardwarePalette& TheHardwarePalette() {
  static HardwarePalette palette = MakeStartPalette();
  return palette;
}

void ResetHardwarePalette() {
  HardwarePalette& palette = TheHardwarePalette();
  const std::uint32_t version = palette.Version;
  palette = MakeStartPalette();
  palette.Version = version + 1;
}
