// Enlarging two-colour pixel art by whole factors with its diagonals smoothed (the classic
// Scale2x / Scale3x rules): a staircase edge becomes a finer staircase instead of big
// blocks, straight edges and single pixels stay as plain enlargement would draw them, and
// no in-between colour is made, so the result stays crisp.
#pragma once

#include <vector>

// A width x height mask of set / clear pixels, rows top to bottom.
struct PixelMask {
  int Width = 0, Height = 0;
  std::vector<bool> Bits;

  bool At(int x, int y) const {  // outside counts as clear
    return x >= 0 && y >= 0 && x < Width && y < Height && Bits[static_cast<std::size_t>(y * Width + x)];
  }
};

// The mask `factor` times as large: by 2 and 3 with smoothed diagonals (chained for 4, 6,
// 8, 9, ...), by plain enlargement for what is left of the factor.
PixelMask ScalePixelArt(const PixelMask& mask, int factor);
