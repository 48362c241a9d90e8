// Composition on the CPU: stacking a scene's surfaces into one screen of palette indices,
// and turning indices into colours through the palette. The headless backend and the SDL
// backend's CPU presenter use it; the GL presenter does the same on the GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/Backend.h"

// Fills `out` (width x height indices, row 0 at the top) with the scene's layers, bottom
// first, each clipped to the screen. Pixels no layer covers are 0.
void ComposeIndices(const Scene& scene, std::vector<std::uint8_t>& out);

// A 256-entry lookup from palette index to a packed colour, rebuilt only when the
// palette's Version moved.
class ColourTable {
 public:
  // 0xAARRGGBB with alpha 0xFF.
  const std::uint32_t* For(const HardwarePalette& palette);
  bool Current(const HardwarePalette& palette) const { return valid_ && version_ == palette.Version; }

 private:
  std::uint32_t colours_[256] = {};
  std::uint32_t version_ = 0;
  bool valid_ = false;
};

// Converts indices to 0xAARRGGBB pixels (same count).
void IndicesToColours(const std::vector<std::uint8_t>& indices, const std::uint32_t* table,
                      std::uint32_t* out);

// The whole CPU presentation step: compose, then look every pixel up (0xAARRGGBB).
void ComposeToColours(const Scene& scene, ColourTable& colours, std::vector<std::uint8_t>& indices,
                      std::vector<std::uint32_t>& pixels);

// True when anything in the scene (a layer's dirty rows, the set or position of layers,
// the palette) changed since the previous scene that `tracker` saw; it takes the dirty
// rows (ClearDirty) of every layer.
class SceneTracker {
 public:
  bool Changed(Scene& scene);

 private:
  struct Seen { const Surface* surface; int x, y, w, h; std::uint16_t id; };
  std::vector<Seen> seen_;
  std::uint32_t paletteVersion_ = 0;
  bool first_ = true;
};
