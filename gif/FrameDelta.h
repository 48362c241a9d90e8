// What one frame of an animated GIF must hold so that a decoder shows exactly the colours
// of a screen of palette indices: the rectangle whose shown colours changed since the
// previous frame. The pixels inside it that kept their colour are made transparent, or
// show their own index, whichever gives fewer runs of one value (which LZW codes to
// almost nothing). The screen before the first frame is nothing, so the first frame is
// the whole screen, opaque.
//
//   TFrameDelta delta(640, 480);
//   TDeltaFrame& d = delta.Next(indices, palette);   // d.Pixels: d.Width x d.Height
//
// It works on colours, not indices: a pixel drawn with another index of the same colour
// is unchanged, and one whose index stayed while the palette moved has changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct TGifColour {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TGifColour&) const = default;
};
using TGifPalette = std::array<TGifColour, 256>;

struct TDeltaFrame {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // the rectangle, inside the screen
  std::vector<std::uint8_t> Pixels;              // Width x Height indices, rows top first
  int Transparent = -1;                          // the index that shows what lay beneath; -1: none
  // The indices that some pixel of the rectangle shows in this frame's colours (the
  // transparent one aside): only their colours must be right in the frame's table.
  std::array<bool, 256> Used{};
};

class TFrameDelta {
 public:
  TFrameDelta(int width, int height);

  // The next frame: width x height indices (rows top first) shown through palette. Nothing
  // changed gives one transparent pixel at the top-left, so the frame still holds its time.
  TDeltaFrame& Next(const std::uint8_t* indices, const TGifPalette& palette);

 private:
  bool SameEight(const std::uint8_t* now, const std::uint8_t* before) const;
  void Remember(const std::uint8_t* indices, const std::uint32_t* colour);

  int width_, height_;
  // What a decoder shows: the last frame's indices in the last frame's colours.
  std::vector<std::uint8_t> before_;
  std::array<std::uint32_t, 256> colourBefore_{};
  bool first_ = true;               // nothing is shown yet
  std::array<bool, 256> moved_{};   // this frame's colour of the index differs from the last
  std::vector<std::uint8_t> kept_;  // per pixel of the rectangle: its colour stayed
  TDeltaFrame frame_;
};
