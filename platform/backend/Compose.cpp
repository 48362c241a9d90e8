/*
 * Copies the layers' rows of palette indices over one another, bottom first, and looks the result
 * up as colours. The copies are opaque: index 0 in an upper layer hides what lies below it.
 * ComposeIndices rebuilds the whole screen each time, while ScreenComposer::Update picks a region
 * from the dirty rectangles or a changed placement and lets Recompose fetch each row through
 * ComposeRowSpan. Update clears the dirty rectangles it has read, so other code that wants them
 * must look first.
 */
#include "platform/backend/Compose.h"

#include <algorithm>
#include <cstring>

void ComposeIndices(const Scene& scene, std::vector<std::uint8_t>& out) {
  const int w = scene.width, h = scene.height;
  // Zeroing first gives uncovered pixels their 0. A negative size becomes 0, and the clipping
  // below then skips every layer.
  out.assign(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), 0);
  for (const SceneLayer& layer : scene.layers) {
    const Surface* s = layer.surface;
    if (!s) continue;
    // A layer at x = -3, 10 wide, on a screen 100 wide gives x0 = 0 and x1 = 7; the copy then
    // starts at the layer's column 3.
    int x0 = std::max(layer.x, 0), x1 = std::min(layer.x + s->Width, w);
    int y0 = std::max(layer.y, 0), y1 = std::min(layer.y + s->Height, h);
    if (x0 >= x1 || y0 >= y1) continue;
    for (int y = y0; y < y1; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * w + x0, s->Row(y - layer.y) + (x0 - layer.x),
                  static_cast<std::size_t>(x1 - x0));
  }
}

const std::uint32_t* ColourTable::For(const HardwarePalette& palette) {
  // Only Version is compared, so entries altered without moving it keep their old colours here.
  // The returned pointer is into this object, and a later rebuild changes what it points at.
  if (!Current(palette)) {
    for (int i = 0; i < 256; ++i) {
      const PALETTEENTRY& e = palette.Entries[i];
      colours_[i] = 0xFF000000u | (static_cast<std::uint32_t>(e.peRed) << 16) |
                    (static_cast<std::uint32_t>(e.peGreen) << 8) | e.peBlue;
    }
    version_ = palette.Version;
    valid_ = true;
  }
  return colours_;
}

void IndicesToColours(const std::vector<std::uint8_t>& indices, const std::uint32_t* table, std::uint32_t* out) {
  const std::size_t n = indices.size();
  const std::uint8_t* in = indices.data();
  for (std::size_t i = 0; i < n; ++i) out[i] = table[in[i]];
}

void ComposeToColours(const Scene& scene, ColourTable& colours, std::vector<std::uint8_t>& indices,
                      std::vector<std::uint32_t>& pixels) {
  ComposeIndices(scene, indices);
  // IndicesToColours writes one pixel per index without a bounds check, so the buffer must have
  // its size first.
  pixels.resize(indices.size());
  const HardwarePalette& p = scene.palette ? *scene.palette : TheHardwarePalette();
  IndicesToColours(indices, colours.For(p), pixels.data());
}

bool SceneTracker::Changed(Scene& scene) {
  bool changed = first_;
  first_ = false;
  if (scene.palette && scene.palette->Version != paletteVersion_) {
    paletteVersion_ = scene.palette->Version;
    changed = true;
  }
  for (const SceneLayer& l : scene.layers)
    if (l.surface && l.surface->IsDirty()) changed = true;
  std::vector<LayerPlacement> now = PlacementOf(scene);
  if (now != seen_) changed = true;
  seen_ = std::move(now);
  return changed;
}

namespace {

RECT ScreenRectOf(const SceneLayer& l, int w, int h) {
  return RECT{std::max(l.x, 0), std::max(l.y, 0), std::min(l.x + l.surface->Width, w),
              std::min(l.y + l.surface->Height, h)};
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

std::vector<LayerPlacement> PlacementOf(const Scene& scene) {
  std::vector<LayerPlacement> out;
  out.reserve(scene.layers.size());
  for (const SceneLayer& l : scene.layers)
    if (l.surface) out.push_back(LayerPlacement{l.surface, l.x, l.y, l.surface->Width, l.surface->Height, l.id});
  return out;
}

RECT DirtyRegion(const Scene& scene, int w, int h) {
  RECT region{0, 0, 0, 0};
  for (const SceneLayer& l : scene.layers) {
    const Surface* s = l.surface;
    if (!s || !s->IsDirty()) continue;
    // The dirty bounds are inclusive and RECT's right and bottom are not, hence the + 1: a layer
    // at x = 10 dirty in columns 0 to 7 gives 10 to 18.
    RECT d{std::max(l.x + s->DirtyLeft, 0), std::max(l.y + s->DirtyTop, 0), std::min(l.x + s->DirtyRight + 1, w),
           std::min(l.y + s->DirtyBottom + 1, h)};
    if (Empty(d)) continue;
    // This is a bounding box, not an exact union: 8 x 8 corners at (0, 0) and (92, 92) yield the
    // full 100 x 100.
    region = Empty(region) ? d
                           : RECT{std::min(region.left, d.left), std::min(region.top, d.top),
                                  std::max(region.right, d.right), std::max(region.bottom, d.bottom)};
  }
  return region;
}

int TopCoveringLayer(const Scene& scene, const RECT& region, int w, int h) {
  for (std::size_t i = scene.layers.size(); i-- > 0;) {
    const SceneLayer& l = scene.layers[i];
    if (l.surface && Contains(ScreenRectOf(l, w, h), region)) return static_cast<int>(i);
  }
  return -1;
}

// A `from` of 0 or more must name a layer that covers the whole span, since scratch is not zeroed
// in that case. The result may point into a surface, so it is to be read before that surface
// changes.
const std::uint8_t* ComposeRowSpan(const Scene& scene, int from, int y, int x0, int x1, std::uint8_t* scratch) {
  if (from >= 0) {
    // One layer covers the span; if none above it reaches into the span, it alone shows.
    bool alone = true;
    for (std::size_t i = static_cast<std::size_t>(from) + 1; alone && i < scene.layers.size(); ++i) {
      const SceneLayer& l = scene.layers[i];
      // Tested per row: a dialog over rows 50 to 99 leaves row 49 readable straight from the layer
      // below.
      alone = !l.surface || y < l.y || y >= l.y + l.surface->Height || l.x >= x1 || l.x + l.surface->Width <= x0;
    }
    const SceneLayer& base = scene.layers[static_cast<std::size_t>(from)];
    if (alone) return base.surface->Row(y - base.y) + (x0 - base.x);
  } else {
    std::memset(scratch, 0, static_cast<std::size_t>(x1 - x0));
  }
  for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < scene.layers.size(); ++i) {
    const SceneLayer& l = scene.layers[i];
    if (!l.surface || y < l.y || y >= l.y + l.surface->Height) continue;
    const int a = std::max(x0, l.x), b = std::min(x1, l.x + l.surface->Width);
    if (a >= b) continue;
    std::memcpy(scratch + (a - x0), l.surface->Row(y - l.y) + (a - l.x), static_cast<std::size_t>(b - a));
  }
  return scratch;
}

RECT ScreenComposer::Update(Scene& scene) {
  const int w = std::max(scene.width, 0), h = std::max(scene.height, 0);
  std::vector<LayerPlacement> now = PlacementOf(scene);
  RECT region{0, 0, 0, 0};
  // Invalidate sets width_ to -1, which w can never equal, so it forces this branch even for an
  // empty scene.
  if (w != width_ || h != height_ || now != seen_) {
    width_ = w;
    height_ = h;
    indices_.assign(static_cast<std::size_t>(w) * h, 0);
    region = RECT{0, 0, w, h};
  } else {
    region = DirtyRegion(scene, w, h);
  }
  seen_ = std::move(now);
  if (!Empty(region)) Recompose(scene, region);
  // Cleared only after DirtyRegion and Recompose are done, and also when the region is empty, so
  // that dirt lying off the screen does not linger.
  for (SceneLayer& l : scene.layers)
    if (l.surface) const_cast<Surface*>(l.surface)->ClearDirty();
  return Empty(region) ? RECT{0, 0, 0, 0} : region;
}

void ScreenComposer::Recompose(const Scene& scene, RECT region) {
  // Start at the topmost layer that covers the whole region: nothing below it shows there.
  const int from = TopCoveringLayer(scene, region, width_, height_);
  const std::size_t n = static_cast<std::size_t>(region.right - region.left);
  // ComposeRowSpan may fill as many bytes as the region is wide, so scratch must hold n before its
  // pointer is passed.
  scratch_.resize(n);
  for (int y = region.top; y < region.bottom; ++y) {
    std::uint8_t* dst = indices_.data() + static_cast<std::size_t>(y) * width_ + region.left;
    const std::uint8_t* src = ComposeRowSpan(scene, from, y, region.left, region.right, scratch_.data());
    if (src != dst) std::memcpy(dst, src, n);
  }
}
