#include "platform/backend/Compose.h"

#include <algorithm>
#include <cstring>

void ComposeIndices(const Scene& scene, std::vector<std::uint8_t>& out) {
  const int w = scene.width, h = scene.height;
  out.assign(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), 0);
  for (const SceneLayer& layer : scene.layers) {
    const Surface* s = layer.surface;
    if (!s) continue;
    int x0 = std::max(layer.x, 0), x1 = std::min(layer.x + s->Width, w);
    int y0 = std::max(layer.y, 0), y1 = std::min(layer.y + s->Height, h);
    if (x0 >= x1 || y0 >= y1) continue;
    for (int y = y0; y < y1; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * w + x0,
                  s->Row(y - layer.y) + (x0 - layer.x), static_cast<std::size_t>(x1 - x0));
  }
}

const std::uint32_t* ColourTable::For(const HardwarePalette& palette) {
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

void IndicesToColours(const std::vector<std::uint8_t>& indices, const std::uint32_t* table,
                      std::uint32_t* out) {
  const std::size_t n = indices.size();
  const std::uint8_t* in = indices.data();
  for (std::size_t i = 0; i < n; ++i) out[i] = table[in[i]];
}

void ComposeToColours(const Scene& scene, ColourTable& colours, std::vector<std::uint8_t>& indices,
                      std::vector<std::uint32_t>& pixels) {
  ComposeIndices(scene, indices);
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
  std::vector<Seen> now;
  now.reserve(scene.layers.size());
  for (SceneLayer& l : scene.layers) {
    if (!l.surface) continue;
    now.push_back(Seen{l.surface, l.x, l.y, l.surface->Width, l.surface->Height, l.id});
    if (l.surface->IsDirty()) changed = true;
  }
  if (now.size() != seen_.size()) changed = true;
  else
    for (std::size_t i = 0; i < now.size() && !changed; ++i) {
      const Seen &a = now[i], &b = seen_[i];
      changed = a.surface != b.surface || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || a.id != b.id;
    }
  seen_ = std::move(now);
  return changed;
}
