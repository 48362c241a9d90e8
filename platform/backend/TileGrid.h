// The screen cut into tiles, one flag each: which parts of the screen a frame changed (or
// which hold anything but the black background). A frame sends the flagged tiles as few
// rectangles: neighbouring tiles of a tile row, with small gaps bridged, and then rows of
// the same span stacked.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class TileGrid {
 public:
  // The surfaces' own dirty tiles, so that a full-screen layer's tile is a screen tile.
  static constexpr int TileWidth = Surface::TileWidth, TileHeight = Surface::TileHeight;
  // Unflagged tiles left between two flagged ones of a row before they become one rectangle.
  static constexpr int BridgedGap = 2;

  // Covers a screen of width x height pixels, nothing flagged.
  void Reset(int width, int height);
  void Clear();
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  void Flag(int column, int row) { flags_[static_cast<std::size_t>(row) * columns_ + column] = 1; }
  void Unflag(int column, int row) { flags_[static_cast<std::size_t>(row) * columns_ + column] = 0; }
  bool Flagged(int column, int row) const { return flags_[static_cast<std::size_t>(row) * columns_ + column] != 0; }
  // Flags every tile that the pixel rectangle touches.
  void FlagRect(const RECT& r);
  void FlagAll();
  // The tile's pixels, clipped to the screen.
  RECT TileRect(int column, int row) const;
  // Appends the flagged tiles as rectangles (clipped to the screen); together they cover
  // every flagged tile.
  void AppendRects(std::vector<RECT>& out) const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> flags_;
};
