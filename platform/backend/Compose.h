// Composition on the CPU: stacking a scene's surfaces into one screen of palette indices,
// and turning indices into colours through the palette. The headless backend and the SDL
// backend's CPU presenter use it; the GL presenter does the same on the GPU.
#pragma once

#include <cstddef>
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
void IndicesToColours(const std::vector<std::uint8_t>& indices, const std::uint32_t* table, std::uint32_t* out);

// The whole CPU presentation step: compose, then look every pixel up (0xAARRGGBB).
void ComposeToColours(const Scene& scene, ColourTable& colours, std::vector<std::uint8_t>& indices,
                      std::vector<std::uint32_t>& pixels);

// Where a layer lies and what it is: a change of any of these re-composes the screen.
struct LayerPlacement {
  const Surface* surface;
  int x, y, w, h;
  std::uint16_t id;
  bool operator==(const LayerPlacement&) const = default;
};
std::vector<LayerPlacement> PlacementOf(const Scene& scene);

// The union of the layers' dirty rectangles on a width x height screen (empty: none).
RECT DirtyRegion(const Scene& scene, int width, int height);
// The topmost layer that covers all of `region` on a width x height screen (nothing below
// it shows there), or -1.
int TopCoveringLayer(const Scene& scene, const RECT& region, int width, int height);
// The composed indices of screen row y, columns x0..x1-1, starting at layer `from` (pixels
// no layer covers are 0). Points into the layer itself when one layer alone shows there,
// else into `scratch` (at least x1 - x0 bytes).
const std::uint8_t* ComposeRowSpan(const Scene& scene, int from, int y, int x0, int x1, std::uint8_t* scratch);

// A screen of palette indices kept composed from frame to frame, so that a frame
// recomposes only what changed: the layers' dirty rectangles, or the whole screen when
// the screen size or the set, order, place or size of the layers changed. Exact: after
// each Update the indices equal ComposeIndices of the scene.
class ScreenComposer {
 public:
  // Brings the screen up to date and takes every layer's dirty rectangle (ClearDirty).
  // Returns the part of the screen recomposed (empty when nothing changed).
  RECT Update(Scene& scene);
  // Forgets what is composed: the next Update recomposes everything.
  void Invalidate() {
    seen_.clear();
    width_ = -1;
  }

  const std::vector<std::uint8_t>& Indices() const { return indices_; }
  int Width() const { return width_ < 0 ? 0 : width_; }
  int Height() const { return height_; }

 private:
  void Recompose(const Scene& scene, RECT region);
  std::vector<LayerPlacement> seen_;
  std::vector<std::uint8_t> indices_, scratch_;
  int width_ = -1, height_ = 0;
};

// True when anything in the scene (a layer's dirty rows, the set or position of layers,
// the palette) changed since the previous scene that `tracker` saw; it takes the dirty
// rows (ClearDirty) of every layer.
class SceneTracker {
 public:
  bool Changed(Scene& scene);

 private:
  std::vector<LayerPlacement> seen_;
  std::uint32_t paletteVersion_ = 0;
  bool first_ = true;
};
