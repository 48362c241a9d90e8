#include "platform/backend/ColourScreen.h"

#include <algorithm>
#include <cstring>

namespace {

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

std::uint64_t Eight(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

}  // namespace

void ColourScreen::SetLayout(const PixelLayout& layout) {
  if (layout == layout_) return;
  layout_ = layout;
  full_ = true;
}

const std::vector<RECT>& ColourScreen::Update(Scene& scene, const HardwarePalette& palette, ColourTarget target) {
  const int w = std::max(scene.width, 0), h = std::max(scene.height, 0);
  std::vector<LayerPlacement> now = PlacementOf(scene);
  if (!target.pixels) {
    if (own_.size() != static_cast<std::size_t>(w) * h) own_.assign(static_cast<std::size_t>(w) * h, 0);
    target = ColourTarget{own_.data(), w};
  }
  if (w != width_ || h != height_ || now != seen_ || target.pixels != target_.pixels || target.pitch != target_.pitch)
    full_ = true;
  seen_ = std::move(now);
  target_ = target;

  std::uint32_t table[256];
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = palette.Entries[i];
    table[i] = layout_.fixedBits | (std::uint32_t{e.peRed} << layout_.redShift) |
               (std::uint32_t{e.peGreen} << layout_.greenShift) | (std::uint32_t{e.peBlue} << layout_.blueShift);
  }
  bool moved[256];
  bool anyMoved = false;
  for (int i = 0; i < 256; ++i) anyMoved |= (moved[i] = table[i] != table_[i]);
  std::memcpy(table_, table, sizeof table_);

  rects_.clear();
  if (full_) {
    width_ = w;
    height_ = h;
    written_.Reset(w, h);
    lit_.Reset(w, h);
    WriteAll(scene);
    written_.FlagAll();
    full_ = false;
  } else {
    written_.Clear();
    const RECT region = DirtyRegion(scene, w, h);
    if (!Empty(region)) WriteChanged(scene, region);
    if (anyMoved) Recolour(moved);
  }
  for (SceneLayer& l : scene.layers)
    if (l.surface) const_cast<Surface*>(l.surface)->ClearDirty();
  written_.AppendRects(rects_);
  return rects_;
}

void ColourScreen::WriteAll(const Scene& scene) {
  ComposeIndices(scene, indices_);
  for (int y = 0; y < height_; ++y)
    LookUpColours(indices_.data() + static_cast<std::size_t>(y) * width_, TargetRow(y),
                  static_cast<std::size_t>(width_), table_);
  for (int row = 0; row < lit_.Rows(); ++row)
    for (int column = 0; column < lit_.Columns(); ++column) {
      const RECT t = lit_.TileRect(column, row);
      bool any = false;
      for (int y = t.top; y < t.bottom && !any; ++y) {
        const std::uint8_t* p = indices_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = t.left; x < t.right && !any; ++x) any = p[x] != 0;
      }
      if (any) lit_.Flag(column, row);
    }
}

void ColourScreen::WriteChanged(const Scene& scene, const RECT& region) {
  const int from = TopCoveringLayer(scene, region, width_, height_);
  scratch_.resize(static_cast<std::size_t>(region.right - region.left));
  constexpr int TW = TileGrid::TileWidth, TH = TileGrid::TileHeight;
  for (int y = region.top; y < region.bottom; ++y) {
    const std::uint8_t* src = ComposeRowSpan(scene, from, y, region.left, region.right, scratch_.data()) - region.left;
    std::uint8_t* dst = indices_.data() + static_cast<std::size_t>(y) * width_;
    std::uint32_t* out = TargetRow(y);
    const int row = y / TH;
    int x = region.left;
    // Eight pixels at a time; a group that differs is stored, looked up and its tiles
    // flagged (a group may straddle two tiles).
    for (; x + 8 <= region.right; x += 8) {
      const std::uint64_t now = Eight(src + x);
      if (now == Eight(dst + x)) continue;
      std::memcpy(dst + x, src + x, 8);
      LookUpColours(dst + x, out + x, 8, table_);
      written_.Flag(x / TW, row);
      written_.Flag((x + 7) / TW, row);
      if (now) {
        lit_.Flag(x / TW, row);
        lit_.Flag((x + 7) / TW, row);
      }
    }
    for (; x < region.right; ++x) {
      if (src[x] == dst[x]) continue;
      dst[x] = src[x];
      out[x] = table_[dst[x]];
      written_.Flag(x / TW, row);
      if (dst[x]) lit_.Flag(x / TW, row);
    }
  }
}

void ColourScreen::Recolour(const bool* moved) {
  // Only tiles with something other than the background can hold a moved entry, unless
  // the background's own entry moved.
  const bool zeroMoved = moved[0];
  for (int row = 0; row < lit_.Rows(); ++row)
    for (int column = 0; column < lit_.Columns(); ++column) {
      if (!zeroMoved && !lit_.Flagged(column, row)) continue;
      const RECT t = lit_.TileRect(column, row);
      bool wrote = false, any = false;
      for (int y = t.top; y < t.bottom; ++y) {
        const std::uint8_t* in = indices_.data() + static_cast<std::size_t>(y) * width_;
        std::uint32_t* out = TargetRow(y);
        int x = t.left;
        for (; x + 8 <= t.right; x += 8) {
          if (!zeroMoved && Eight(in + x) == 0) continue;  // the background: nothing to do
          for (int k = x; k < x + 8; ++k) {
            any |= in[k] != 0;
            if (moved[in[k]]) {
              out[k] = table_[in[k]];
              wrote = true;
            }
          }
        }
        for (; x < t.right; ++x) {
          any |= in[x] != 0;
          if (moved[in[x]]) {
            out[x] = table_[in[x]];
            wrote = true;
          }
        }
      }
      if (!any) lit_.Unflag(column, row);
      if (wrote) written_.Flag(column, row);
    }
}
