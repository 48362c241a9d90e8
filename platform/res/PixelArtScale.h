// Enlarging pixel art by whole factors with its diagonals smoothed (the classic Scale2x /
// Scale3x rules): a staircase edge becomes a finer staircase instead of big blocks, and
// no in-between colour is made, so the result stays crisp. Pictures shown at a UI scale
// above 1 are drawn so (icons, glyphs, the logo's letters).
#pragma once

#include <vector>

#include "platform/res/Resources.h"

// A grid of colours (any ints), rows top to bottom; `Outside` is what lies beyond it.
struct PixelGrid {
  int Width = 0, Height = 0;
  std::vector<int> Cells;
  int Outside = 0;

  int At(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height ? Cells[static_cast<std::size_t>(y * Width + x)] : Outside;
  }
};

// The grid `factor` times as large: by 2 and 3 with smoothed diagonals (chained for 4, 6,
// 8, 9, ...), by plain enlargement for what is left of the factor.
PixelGrid ScalePixelArt(const PixelGrid& grid, int factor);

// A masked picture enlarged so, its transparent pixels taken as one more colour.
MaskedPicture ScaleMaskedPicture(const MaskedPicture& picture, int factor);
