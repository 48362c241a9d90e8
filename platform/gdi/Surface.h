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
  // Rows changed since the presenter last took them (DirtyTop > DirtyBottom: none).
  int DirtyTop = 1, DirtyBottom = 0;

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

  // Records that rows top..bottom (inclusive) changed.
  void MarkDirty(int top, int bottom) {
    top = std::max(top, 0); bottom = std::min(bottom, Height - 1);
    if (top > bottom) return;
    if (!IsDirty()) { DirtyTop = top; DirtyBottom = bottom; return; }
    DirtyTop = std::min(DirtyTop, top); DirtyBottom = std::max(DirtyBottom, bottom);
  }
  void MarkAllDirty() { if (Height > 0) { DirtyTop = 0; DirtyBottom = Height - 1; } }
  bool IsDirty() const { return DirtyTop <= DirtyBottom; }
  void ClearDirty() { DirtyTop = 1; DirtyBottom = 0; }
};
