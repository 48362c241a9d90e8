#include "gif/FrameDelta.h"

#include <algorithm>

namespace {

// Opaque, so never equal to the "nothing shown yet" of 0.
std::uint32_t Pack(const TGifColour& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
}

}  // namespace

TFrameDelta::TFrameDelta(int width, int height)
    : width_(width), height_(height), shown_(static_cast<std::size_t>(width) * height, 0) {}

TDeltaFrame& TFrameDelta::Next(const std::uint8_t* indices, const TGifPalette& palette) {
  std::uint32_t colour[256];
  for (int k = 0; k < 256; ++k) colour[k] = Pack(palette[k]);
  TDeltaFrame& f = frame_;

  // The rectangle of changed colours: each row looked at from both ends.
  int left = width_, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * width_;
    const std::uint32_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_;
    int first = 0;
    while (first < width_ && colour[row[first]] == shown[first]) ++first;
    if (first == width_) continue;
    int last = width_ - 1;
    while (colour[row[last]] == shown[last]) --last;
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
  std::uint8_t before = indices[static_cast<std::size_t>(top) * width_ + left];
  bool beforeKept = false;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * width_ + left;
    std::uint32_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_ + left;
    const std::size_t at = static_cast<std::size_t>(y - top) * f.Width;
    for (int x = 0; x < f.Width; ++x) {
      const std::uint8_t v = row[x];
      const std::uint32_t c = colour[v];
      const bool stayed = c == shown[x];
      kept_[at + x] = stayed;
      drawn[v] |= stayed ? 2 : 1;
      shown[x] = c;
      // The transparent index is one no changed pixel needs, so it differs from theirs.
      ownChanges += v != before;
      clearChanges += stayed ? !beforeKept : (beforeKept || v != before);
      before = v;
      beforeKept = stayed;
    }
    std::copy(row, row + f.Width, f.Pixels.data() + at);
  }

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
