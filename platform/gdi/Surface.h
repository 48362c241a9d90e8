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
  // and columns DirtyLeft..DirtyRight, inclusive (DirtyTop > DirtyBottom: none). One
  // merged rectangle: a ring frame touches most of its bounding box anyway, and the
  // presenters upload or recompose just this part.
  int DirtyTop = 1, DirtyBottom = 0;
  int DirtyLeft = 1, DirtyRight = 0;

  Surface() = default;
  Surface(int w, int h, std::uint8_t fill = 0)
      : Width(w), Height(h), Pixels(static_cast<std::size_t>(w) * h, fill) { MarkAllDirty(); }

  std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
  const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
  std::uint8_t At(int x, int y) const { return Row(y)[x]; }

  void Resize(int w, int h, std::uint8_t fill = 0) {
    Width = w; Height = h;
    Pixels.assign(static_cast<std::size_t>(w) * h, fill);
    MarkAllDirty();
  }

  // Records that columns left..right of rows top..bottom (all inclusive) changed; the
  // part outside the surface is dropped.
  void MarkDirtyRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0); right = std::min(right, Width - 1);
    top = std::max(top, 0); bottom = std::min(bottom, Height - 1);
    if (left > right || top > bottom) return;
    if (!IsDirty()) {
      DirtyLeft = left; DirtyTop = top; DirtyRight = right; DirtyBottom = bottom;
      return;
    }
    DirtyLeft = std::min(DirtyLeft, left); DirtyRight = std::max(DirtyRight, right);
    DirtyTop = std::min(DirtyTop, top); DirtyBottom = std::max(DirtyBottom, bottom);
  }
  // Records that whole rows top..bottom (inclusive) changed.
  void MarkDirty(int top, int bottom) { MarkDirtyRect(0, top, Width - 1, bottom); }
  void MarkAllDirty() { MarkDirtyRect(0, 0, Width - 1, Height - 1); }
  bool IsDirty() const { return DirtyTop <= DirtyBottom; }
  void ClearDirty() { DirtyTop = 1; DirtyBottom = 0; DirtyLeft = 1; DirtyRight = 0; }
};
