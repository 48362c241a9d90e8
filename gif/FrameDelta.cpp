#include "gif/FrameDelta.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Pack(const TGifColour& c) {
  return static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
}

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

constexpr std::uint64_t EveryByte = 0x0101010101010101ull;

}  // namespace

TFrameDelta::TFrameDelta(int width, int height)
    : width_(width), height_(height), before_(static_cast<std::size_t>(width) * height, 0) {}

// Eight pixels at once where they are one index that was there before and kept its
// colour: the background, mostly.
bool TFrameDelta::SameEight(const std::uint8_t* now, const std::uint8_t* before) const {
  const std::uint64_t word = Load8(now);
  return word == Load8(before) && word == (word & 0xFF) * EveryByte && !moved_[word & 0xFF];
}

TDeltaFrame& TFrameDelta::Next(const std::uint8_t* indices, const TGifPalette& palette) {
  // What a decoder shows after a frame is that frame's colour of its index, everywhere:
  // each pixel that changed was drawn, each other one kept the same colour. So the last
  // frame's indices and colours say what is shown.
  const bool shown = !first_;
  std::uint32_t colour[256], colourBefore[256];
  for (int k = 0; k < 256; ++k) {
    colour[k] = Pack(palette[k]);
    colourBefore[k] = colourBefore_[k];
    moved_[k] = !shown || colour[k] != colourBefore[k];
  }
  const auto stayed = [&](std::uint8_t now, std::uint8_t before) {
    return shown && (now == before ? !moved_[now] : colour[now] == colourBefore[before]);
  };
  TDeltaFrame& f = frame_;

  // The rectangle of changed colours: each row looked at from both ends.
  int left = width_, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * width_;
    const std::uint8_t* was = before_.data() + static_cast<std::size_t>(y) * width_;
    int first = 0;
    while (first + 8 <= width_ && SameEight(row + first, was + first)) first += 8;
    while (first < width_ && stayed(row[first], was[first])) ++first;
    if (first == width_) continue;
    int last = width_ - 1;
    while (last - 8 >= first && SameEight(row + last - 7, was + last - 7)) last -= 8;
    while (stayed(row[last], was[last])) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) {
    f.Left = f.Top = 0;
    f.Width = f.Height = 1;
    f.Pixels.assign(1, 0);
    f.Transparent = 0;
    f.Used.fill(false);
    Remember(indices, colour);
    return f;
  }

  // Inside it: each pixel's own index, whether its colour stayed, which indices the
  // changed ones need, and how often the value changes along the rows when the pixels
  // that stayed show their own index, or when they all show the transparent one.
  f.Left = left;
  f.Top = top;
  f.Width = right - left + 1;
  f.Height = bottom - top + 1;
  const std::size_t count = static_cast<std::size_t>(f.Width) * f.Height;
  f.Pixels.resize(count);
  kept_.resize(count);
  std::uint8_t drawn[256] = {};  // per index: bit 0 some changed pixel has it, bit 1 some kept one
  std::size_t ownChanges = 0, clearChanges = 0;
  // The first pixel opens a stretch of its own, whatever it is.
  std::uint8_t before = static_cast<std::uint8_t>(~indices[static_cast<std::size_t>(top) * width_ + left]);
  bool beforeKept = false;
  const auto stretch = [&](std::uint8_t v, bool kept) {
    drawn[v] |= kept ? 2 : 1;
    ownChanges += v != before;
    // Transparent pixels all show one value, one no changed pixel has.
    clearChanges += kept ? !beforeKept : 1;
    before = v;
    beforeKept = kept;
  };
  const int width = f.Width;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t from = static_cast<std::size_t>(y) * width_ + left;
    const std::uint8_t* row = indices + from;
    const std::uint8_t* was = before_.data() + from;
    std::uint8_t* kept = kept_.data() + static_cast<std::size_t>(y - top) * width;
    int x = 0;
    while (x < width) {
      if (x + 8 <= width && SameEight(row + x, was + x)) {
        std::memset(kept + x, 1, 8);
        if (row[x] != before || !beforeKept) stretch(row[x], true);
        x += 8;
        continue;
      }
      for (const int end = std::min(x + 8, width); x < end; ++x) {
        const std::uint8_t v = row[x];
        const bool keep = stayed(v, was[x]);
        kept[x] = keep;
        if (v != before || keep != beforeKept) stretch(v, keep);
      }
    }
    std::copy(row, row + width, f.Pixels.data() + static_cast<std::size_t>(y - top) * width);
  }
  Remember(indices, colour);

  // Any index no changed pixel needs can stand for "unchanged"; the highest one is taken.
  // The pixels that stayed show it when that gives fewer runs of one value, which is what
  // LZW codes cheaply: when the palette moved, the colours that stayed are mostly the
  // background's, as long a run with their own index; when it stood still, whole rings
  // stayed, and vanish into the transparent runs.
  int transparent = -1;
  for (int k = 255; k >= 0 && transparent < 0; --k)
    if (!(drawn[k] & 1)) transparent = k;
  f.Transparent = -1;
  if (transparent >= 0 && clearChanges < ownChanges) {
    f.Transparent = transparent;
    for (std::size_t k = 0; k < count; ++k)
      if (kept_[k]) f.Pixels[k] = static_cast<std::uint8_t>(transparent);
  }
  // Kept pixels that show their own index need their colour in the frame's table too.
  for (int k = 0; k < 256; ++k) f.Used[k] = f.Transparent >= 0 ? (drawn[k] & 1) != 0 : drawn[k] != 0;
  return f;
}

void TFrameDelta::Remember(const std::uint8_t* indices, const std::uint32_t* colour) {
  std::copy(indices, indices + before_.size(), before_.begin());
  std::copy(colour, colour + 256, colourBefore_.begin());
  first_ = false;
}
