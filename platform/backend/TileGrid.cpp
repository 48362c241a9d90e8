/*
 * Keeps one flag per screen tile and turns the flagged tiles into a short list of pixel
 * rectangles. Reset sizes the grid and must come before any flagging; the flags then stay set
 * until Clear, Unflag or another Reset. AppendRects only reads them, so it can be called again
 * with the same result.
 */
#include "platform/backend/TileGrid.h"

#include <algorithm>

void TileGrid::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up, so a part tile at the right or bottom edge still has a flag; TileRect cuts it back
  // to the screen.
  columns_ = (width_ + TileWidth - 1) / TileWidth;
  rows_ = (height_ + TileHeight - 1) / TileHeight;
  flags_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

void TileGrid::Clear() { std::fill(flags_.begin(), flags_.end(), 0); }

void TileGrid::FlagAll() { std::fill(flags_.begin(), flags_.end(), 1); }

void TileGrid::FlagRect(const RECT& r) {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, width_), bottom = std::min(r.bottom, height_);
  // Right and bottom are exclusive, so the last tile touched is found from right - 1 and bottom -
  // 1. An empty or wholly off-screen rectangle stops here, before those could give a wrong range.
  if (left >= right || top >= bottom) return;
  for (int row = top / TileHeight; row <= (bottom - 1) / TileHeight; ++row)
    std::fill_n(flags_.begin() + static_cast<std::ptrdiff_t>(row) * columns_ + left / TileWidth,
                (right - 1) / TileWidth - left / TileWidth + 1, 1);
}

RECT TileGrid::TileRect(int column, int row) const {
  return RECT{column * TileWidth, row * TileHeight, std::min((column + 1) * TileWidth, width_),
              std::min((row + 1) * TileHeight, height_)};
}

void TileGrid::AppendRects(std::vector<RECT>& out) const {
  // The rectangles that end on the tile row above, by left edge: a span of this row with
  // the same edges makes one of them taller instead of starting a new one.
  std::vector<std::size_t> above, here;
  for (int row = 0; row < rows_; ++row) {
    const std::uint8_t* f = flags_.data() + static_cast<std::size_t>(row) * columns_;
    const int top = row * TileHeight, bottom = std::min(top + TileHeight, height_);
    here.clear();
    // Spans come left to right and above is sorted by left edge, so this cursor only moves forward
    // within a row.
    std::size_t a = 0;
    for (int c = 0; c < columns_;) {
      if (!f[c]) {
        ++c;
        continue;
      }
      // With a BridgedGap of 2, flags at columns 3 and 6 join into one span (4 and 5 lie between),
      // while 3 and 7 stay apart.
      int last = c;  // the last flagged tile of the span
      for (int k = c + 1; k < columns_ && k <= last + BridgedGap + 1; ++k)
        if (f[k]) last = k;
      const int left = c * TileWidth, right = std::min((last + 1) * TileWidth, width_);
      while (a < above.size() && out[above[a]].left < left) ++a;
      if (a < above.size() && out[above[a]].left == left && out[above[a]].right == right) {
        out[above[a]].bottom = bottom;
        here.push_back(above[a++]);
      } else {
        out.push_back(RECT{left, top, right, bottom});
        here.push_back(out.size() - 1);
      }
      c = last + 1;
    }
    // A row without spans leaves above empty, so no rectangle grows across a blank row.
    std::swap(above, here);
  }
}
