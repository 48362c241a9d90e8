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

void LookUpColours(const std::uint8_t* in, std::uint32_t* out, std::size_t count, const std::uint32_t* table) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {  // four independent loads per round
    std::uint32_t four;
    std::memcpy(&four, in + i, 4);
    out[i] = table[four & 0xFF];
    out[i + 1] = table[(four >> 8) & 0xFF];
    out[i + 2] = table[(four >> 16) & 0xFF];
    out[i + 3] = table[four >> 24];
  }
  for (; i < count; ++i) out[i] = table[in[i]];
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

RECT ScreenComposer::Update(Scene& scene) {
  const int w = std::max(scene.width, 0), h = std::max(scene.height, 0);
  std::vector<Seen> now;
  now.reserve(scene.layers.size());
  for (const SceneLayer& l : scene.layers)
    if (l.surface) now.push_back(Seen{l.surface, l.x, l.y, l.surface->Width, l.surface->Height, l.id});
  bool same = w == width_ && h == height_ && now.size() == seen_.size();
  for (std::size_t i = 0; same && i < now.size(); ++i) {
    const Seen &a = now[i], &b = seen_[i];
    same = a.surface == b.surface && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.id == b.id;
  }
  RECT region{0, 0, 0, 0};
  if (!same) {
    width_ = w;
    height_ = h;
    indices_.assign(static_cast<std::size_t>(w) * h, 0);
    region = RECT{0, 0, w, h};
  } else {
    for (const SceneLayer& l : scene.layers) {
      const Surface* s = l.surface;
      if (!s || !s->IsDirty()) continue;
      RECT d{std::max(l.x + s->DirtyLeft, 0), std::max(l.y + s->DirtyTop, 0),
             std::min(l.x + s->DirtyRight + 1, w), std::min(l.y + s->DirtyBottom + 1, h)};
      if (Empty(d)) continue;
      region = Empty(region) ? d
                             : RECT{std::min(region.left, d.left), std::min(region.top, d.top),
                                    std::max(region.right, d.right), std::max(region.bottom, d.bottom)};
    }
  }
  seen_ = std::move(now);
  if (!Empty(region)) Recompose(scene, region);
  for (SceneLayer& l : scene.layers)
    if (l.surface) const_cast<Surface*>(l.surface)->ClearDirty();
  return Empty(region) ? RECT{0, 0, 0, 0} : region;
}

void ScreenComposer::Recompose(const Scene& scene, RECT region) {
  // Start at the topmost layer that covers the whole region: nothing below it shows there.
  std::size_t start = 0;
  bool covered = false;
  for (std::size_t i = scene.layers.size(); i-- > 0;) {
    const SceneLayer& l = scene.layers[i];
    if (l.surface && Contains(ScreenRectOf(l, width_, height_), region)) {
      start = i;
      covered = true;
      break;
    }
  }
  const std::size_t rowBytes = static_cast<std::size_t>(region.right - region.left);
  if (!covered)
    for (int y = region.top; y < region.bottom; ++y)
      std::memset(indices_.data() + static_cast<std::size_t>(y) * width_ + region.left, 0, rowBytes);
  for (std::size_t i = start; i < scene.layers.size(); ++i) {
    const SceneLayer& l = scene.layers[i];
    if (!l.surface) continue;
    RECT r = ScreenRectOf(l, width_, height_);
    r = RECT{std::max(r.left, region.left), std::max(r.top, region.top), std::min(r.right, region.right),
             std::min(r.bottom, region.bottom)};
    if (Empty(r)) continue;
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(indices_.data() + static_cast<std::size_t>(y) * width_ + r.left,
                  l.surface->Row(y - l.y) + (r.left - l.x), static_cast<std::size_t>(r.right - r.left));
  }
}

namespace {

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

std::uint32_t Packed(const PALETTEENTRY& e) {
  return 0xFF000000u | (static_cast<std::uint32_t>(e.peRed) << 16) | (static_cast<std::uint32_t>(e.peGreen) << 8) |
         e.peBlue;
}

}  // namespace

RECT ColourScreen::Update(Scene& scene, const HardwarePalette& palette) {
  RECT changed = composer_.Update(scene);
  const int w = composer_.Width(), h = composer_.Height();
  const RECT all{0, 0, w, h};
  if (colours_.size() != static_cast<std::size_t>(w) * h) {
    colours_.assign(static_cast<std::size_t>(w) * h, 0);
    full_ = true;
  }
  if (full_ || version_ != palette.Version) {
    std::uint32_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = Packed(palette.Entries[i]);
    RECT recoloured = full_ ? all : Recolour(table);
    std::memcpy(table_, table, sizeof table_);
    version_ = palette.Version;
    if (full_) changed = all;
    full_ = false;
    LookUp(changed);  // the recomposed part needs every pixel, whatever its entry
    return Union(changed, recoloured);
  }
  LookUp(changed);
  return changed;
}

void ColourScreen::LookUp(RECT r) {
  if (Empty(r)) return;
  const int w = composer_.Width();
  const std::uint8_t* in = composer_.Indices().data();
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * w + r.left;
    LookUpColours(in + at, colours_.data() + at, static_cast<std::size_t>(r.right - r.left), table_);
  }
}

RECT ColourScreen::Recolour(const std::uint32_t* table) {
  bool moved[256];
  bool any = false;
  for (int i = 0; i < 256; ++i) any |= (moved[i] = table[i] != table_[i]);
  if (!any) return RECT{0, 0, 0, 0};
  const int w = composer_.Width(), h = composer_.Height();
  const std::uint8_t* in = composer_.Indices().data();
  std::uint32_t* out = colours_.data();
  const bool zeroStays = !moved[0];
  int top = h, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = in + static_cast<std::size_t>(y) * w;
    std::uint32_t* dst = out + static_cast<std::size_t>(y) * w;
    int first = w, last = -1;
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, row + x, 8);
      if (eight == 0 && zeroStays) continue;  // the background: nothing to do
      for (int k = x; k < x + 8; ++k)
        if (moved[row[k]]) {
          dst[k] = table[row[k]];
          first = std::min(first, k);
          last = k;
        }
    }
    for (; x < w; ++x)
      if (moved[row[x]]) {
        dst[x] = table[row[x]];
        first = std::min(first, x);
        last = x;
      }
    if (last >= 0) {
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, first);
      right = std::max(right, last);
    }
  }
  return bottom < 0 ? RECT{0, 0, 0, 0} : RECT{left, top, right + 1, bottom + 1};
}
