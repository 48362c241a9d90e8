// A small scene for the composition tests: a desktop, a full-screen window over it and a
// dialog near the bottom right corner, with a palette whose entries all differ.
#pragma once

#include <cstring>
#include <vector>

#include "platform/backend/Compose.h"

struct Layers {
  Surface desktop{120, 90, 0}, window{120, 90, 0}, dialog{50, 40, 7};
  HardwarePalette palette;
  Scene scene;
  Layers() {
    for (int i = 0; i < 256; ++i)
      palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 3, 0};
    scene.width = 120;
    scene.height = 90;
    scene.palette = &palette;
    scene.layers = {SceneLayer{&desktop, 0, 0, 1}, SceneLayer{&window, 0, 0, 2}, SceneLayer{&dialog, 90, 70, 3}};
  }
  std::vector<std::uint8_t> FromScratch() const {
    std::vector<std::uint8_t> out;
    ComposeIndices(scene, out);
    return out;
  }
  std::uint32_t Colour(std::uint8_t index) const {
    const PALETTEENTRY& e = palette.Entries[index];
    return 0xFF000000u | (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
  }
};

// Fills a rectangle of a surface with one index and marks it dirty.
inline void Fill(Surface& s, RECT r, std::uint8_t index) {
  for (int y = r.top; y < r.bottom; ++y) std::memset(s.Row(y) + r.left, index, static_cast<std::size_t>(r.Width()));
  s.MarkDirtyRect(r.left, r.top, r.right - 1, r.bottom - 1);
}
