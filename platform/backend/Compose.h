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

// Looks up `count` indices into 0xAARRGGBB pixels: the tight loop of the CPU path.
void LookUpColours(const std::uint8_t* in, std::uint32_t* out, std::size_t count, const std::uint32_t* table);

// Converts indices to 0xAARRGGBB pixels (same count).
void IndicesToColours(const std::vector<std::uint8_t>& indices, const std::uint32_t* table,
                      std::uint32_t* out);

// The whole CPU presentation step: compose, then look every pixel up (0xAARRGGBB).
void ComposeToColours(const Scene& scene, ColourTable& colours, std::vector<std::uint8_t>& indices,
                      std::vector<std::uint32_t>& pixels);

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
  void Invalidate() { seen_.clear(); width_ = -1; }

  const std::vector<std::uint8_t>& Indices() const { return indices_; }
  int Width() const { return width_ < 0 ? 0 : width_; }
  int Height() const { return height_; }

 private:
  struct Seen { const Surface* surface; int x, y, w, h; std::uint16_t id; };
  void Recompose(const Scene& scene, RECT region);
  std::vector<Seen> seen_;
  std::vector<std::uint8_t> indices_;
  int width_ = -1, height_ = 0;
};

// The CPU presenter's work apart from SDL: the composed screen and its colours, kept
// from frame to frame. A frame recomposes and looks up only the layers' dirty part; when
// the palette moved, only pixels whose entry changed get a new colour, so the black
// background (a fixed system colour) costs a read of its indices and no writes.
class ColourScreen {
 public:
  // Brings indices and colours up to date; returns the part of the screen whose colours
  // may have changed (empty when none).
  RECT Update(Scene& scene, const HardwarePalette& palette);
  // The screen's colours, 0xAARRGGBB, rows of Composer().Width() pixels.
  const std::uint32_t* Colours() const { return colours_.data(); }
  // The next Update recomposes and looks up everything.
  void Invalidate() { composer_.Invalidate(); full_ = true; }
  const ScreenComposer& Composer() const { return composer_; }

 private:
  void LookUp(RECT r);
  RECT Recolour(const std::uint32_t* table);
  ScreenComposer composer_;
  std::vector<std::uint32_t> colours_;
  std::uint32_t table_[256] = {};    // the colours the screen shows now
  std::uint32_t version_ = 0;
  bool full_ = true;
};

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
