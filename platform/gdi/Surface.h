// An 8-bit indexed surface: what every top-level window draws into. Pixels are palette
// indices; the hardware palette turns them into colours only when a frame is presented,
// so changing a palette entry recolours what is already drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct Surface {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;  // Height rows of Width bytes, row 0 at the top
  // The rectangle changed since the presenter last took it: rows DirtyTop..DirtyBottom
  // and columns DirtyLeft..DirtyRight, inclusive (DirtyTop > DirtyBottom: none), and
  // within it, one bit per tile of TileWidth x TileHeight pixels (row-major, tile (0, 0)
  // at the top left) for the tiles that changed. A ring frame's lines reach across most
  // of the screen, but touch few of its tiles: the tiles are what a presenter compares.
  int DirtyTop = 1, DirtyBottom = 0;
  int DirtyLeft = 1, DirtyRight = 0;
  // A tile row is one cache line of a row (64 pixels); lines mark tiles by these shifts.
  static constexpr int TileWidthShift = 6, TileHeightShift = 3;
  static constexpr int TileWidth = 1 << TileWidthShift, TileHeight = 1 << TileHeightShift;
  std::vector<std::uint64_t> DirtyTiles;  // sized on first use

  Surface() = default;
  Surface(int w, int h, std::uint8_t fill = 0) : Width(w), Height(h), Pixels(static_cast<std::size_t>(w) * h, fill) {
    MarkAllDirty();
  }

  std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
  const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
  std::uint8_t At(int x, int y) const { return Row(y)[x]; }

  void Resize(int w, int h, std::uint8_t fill = 0) {
    Width = w;
    Height = h;
    DirtyTiles.clear();
    Pixels.assign(static_cast<std::size_t>(w) * h, fill);
    MarkAllDirty();
  }

  // Records that columns left..right of rows top..bottom (all inclusive) changed; the
  // part outside the surface is dropped.
  void MarkDirtyRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    right = std::min(right, Width - 1);
    top = std::max(top, 0);
    bottom = std::min(bottom, Height - 1);
    if (left > right || top > bottom) return;
    GrowDirtyBox(left, top, right, bottom);
    for (int row = top / TileHeight; row <= bottom / TileHeight; ++row)
      for (int column = left / TileWidth; column <= right / TileWidth; ++column) MarkTile(column, row);
  }
  // Only the bounding rectangle, for a caller that marks the tiles itself (a line marks
  // the tiles it passes through). The rectangle must lie inside the surface.
  void GrowDirtyBox(int left, int top, int right, int bottom) {
    if (!IsDirty()) {
      DirtyLeft = left;
      DirtyTop = top;
      DirtyRight = right;
      DirtyBottom = bottom;
      return;
    }
    DirtyLeft = std::min(DirtyLeft, left);
    DirtyRight = std::max(DirtyRight, right);
    DirtyTop = std::min(DirtyTop, top);
    DirtyBottom = std::max(DirtyBottom, bottom);
  }
  int TileColumns() const { return (Width + TileWidth - 1) / TileWidth; }
  int TileRows() const { return (Height + TileHeight - 1) / TileHeight; }
  // Marks one tile (inside the surface) as changed; the dirty box is the caller's.
  void MarkTile(int column, int row) {
    const std::size_t bit = static_cast<std::size_t>(row) * TileColumns() + column;
    TileBits()[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  // The dirty tile bits, sized for the surface (for a caller that sets them itself).
  std::uint64_t* TileBits() {
    const std::size_t words = (static_cast<std::size_t>(TileColumns()) * TileRows() + 63) / 64;
    if (DirtyTiles.size() != words) DirtyTiles.resize(words, 0);
    return DirtyTiles.data();
  }
  bool TileDirty(int column, int row) const {
    const std::size_t bit = static_cast<std::size_t>(row) * TileColumns() + column;
    return bit / 64 < DirtyTiles.size() && ((DirtyTiles[bit / 64] >> (bit % 64)) & 1) != 0;
  }
  // Records that whole rows top..bottom (inclusive) changed.
  void MarkDirty(int top, int bottom) { MarkDirtyRect(0, top, Width - 1, bottom); }
  void MarkAllDirty() { MarkDirtyRect(0, 0, Width - 1, Height - 1); }
  bool IsDirty() const { return DirtyTop <= DirtyBottom; }
  void ClearDirty() {
    if (IsDirty()) std::fill(DirtyTiles.begin(), DirtyTiles.end(), 0);
    DirtyTop = 1;
    DirtyBottom = 0;
    DirtyLeft = 1;
    DirtyRight = 0;
  }
};
