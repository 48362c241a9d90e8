#include "gif/FrameDelta.h"

#include <algorithm>

namespace {

// Opaque, so never equal to the "nothing shown yet" of 0.
std::uint32_t Pack(const TGifColour& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
}

// Decides which kept pixels (kept[k] != 0) of pixels become `transparent`, so that the
// pixels, read as one stream, change value as seldom as possible: the fewest runs, which
// is what LZW codes cheaply. A kept pixel may show its own index or the transparent one;
// a changed pixel must show its own. Exact, by one pass forward over the two choices and
// one back (ties keep the pixel's own index). Returns whether any pixel became transparent.
bool ChooseTransparent(std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t>& kept, std::uint8_t transparent) {
  constexpr std::int32_t Never = 1 << 30;
  const std::size_t count = pixels.size();
  // Per pixel, which choice of the pixel before leads to each of its own: bit 0 for
  // showing its own index, bit 1 for showing the transparent one (set: the transparent).
  std::vector<std::uint8_t>& from = kept;  // read before it is overwritten
  std::int32_t ownRuns = 1, clearRuns = kept[0] ? 1 : Never;
  from[0] = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const std::uint8_t before = pixels[k - 1], value = pixels[k];
    const std::int32_t ownFromOwn = ownRuns + (before != value), ownFromClear = clearRuns + (transparent != value);
    const std::int32_t nextOwn = std::min(ownFromOwn, ownFromClear);
    std::int32_t nextClear = Never;
    std::uint8_t bits = ownFromClear < ownFromOwn ? 1 : 0;
    if (kept[k]) {
      const std::int32_t clearFromOwn = ownRuns + (before != transparent);
      nextClear = std::min(clearFromOwn, clearRuns);
      if (clearRuns < clearFromOwn) bits |= 2;
    }
    from[k] = bits;
    ownRuns = nextOwn;
    clearRuns = nextClear;
  }
  bool clear = clearRuns < ownRuns, any = false;
  for (std::size_t k = count; k-- > 0;) {
    const std::uint8_t bits = from[k];
    if (clear) {
      pixels[k] = transparent;
      any = true;
    }
    clear = (bits >> (clear ? 1 : 0)) & 1;
  }
  return any;
}

}  // namespace

TFrameDelta::TFrameDelta(int width, int height)
    : width_(width), height_(height), shown_(static_cast<std::size_t>(width) * height, 0) {}

TDeltaFrame& TFrameDelta::Next(const std::uint8_t* indices, const TGifPalette& palette) {
  std::uint32_t colour[256];
  for (int k = 0; k < 256; ++k) colour[k] = Pack(palette[k]);
  TDeltaFrame& f = frame_;
  f.Used.fill(false);

  // The rectangle of changed colours, and the indices they are drawn with.
  int left = width_, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * width_;
    const std::uint32_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_;
    int first = -1, last = -1;
    for (int x = 0; x < width_; ++x) {
      if (colour[row[x]] == shown[x]) continue;
      f.Used[row[x]] = true;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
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
    return f;
  }

  // Any index no changed pixel needs can stand for "unchanged"; the highest one is taken.
  int transparent = -1;
  for (int k = 255; k >= 0 && transparent < 0; --k)
    if (!f.Used[k]) transparent = k;

  f.Left = left;
  f.Top = top;
  f.Width = right - left + 1;
  f.Height = bottom - top + 1;
  const std::size_t count = static_cast<std::size_t>(f.Width) * f.Height;
  f.Pixels.resize(count);
  kept_.resize(count);
  std::uint8_t* own = f.Pixels.data();
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * width_ + left;
    std::uint32_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_ + left;
    std::uint8_t* kept = kept_.data() + static_cast<std::size_t>(y - top) * f.Width;
    for (int x = 0; x < f.Width; ++x) {
      const std::uint32_t c = colour[row[x]];
      kept[x] = c == shown[x];
      shown[x] = c;
    }
    std::copy(row, row + f.Width, own + static_cast<std::size_t>(y - top) * f.Width);
  }
  f.Transparent = transparent >= 0 && ChooseTransparent(f.Pixels, kept_, static_cast<std::uint8_t>(transparent))
                      ? transparent
                      : -1;
  // Kept pixels that show their own index need their colour in the frame's table too.
  f.Used.fill(false);
  for (std::uint8_t v : f.Pixels) f.Used[v] = true;
  if (f.Transparent >= 0) f.Used[f.Transparent] = false;
  return f;
}
