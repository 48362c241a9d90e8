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
  // within it, one bit per group of eight pixels of a row that changed. A ring frame's
  // lines reach across most of the screen but touch few of its groups: the groups are
  // what a presenter reads.
  int DirtyTop = 1, DirtyBottom = 0;
  int DirtyLeft = 1, DirtyRight = 0;
  // A group: GroupWidth pixels of one row. Each row's bits start a 64-bit word (bit k of
  // word w is the group at x = 8 (64 w + k)), so a byte of a row's bits is 64 pixels.
  static constexpr int GroupShift = 3, GroupWidth = 1 << GroupShift;
  std::vector<std::uint64_t> DirtyGroups;  // sized on first use
  // The coarse view, for a presenter that uploads whole tiles: a tile of TileWidth x
  // TileHeight pixels changed when any of its groups did. A tile row of one pixel row is
  // one cache line (64 pixels), and one byte of the row's group bits.
  static constexpr int TileWidthShift = 6, TileHeightShift = 3;
  static constexpr int TileWidth = 1 << TileWidthShift, TileHeight = 1 << TileHeightShift;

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
    DirtyGroups.clear();
    DirtyTop = 1;
    DirtyBottom = 0;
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
    std::uint64_t* bits = GroupBits();
    const std::size_t perRow = GroupWords() * std::size_t{64};
    for (int y = top; y <= bottom; ++y)
      SetBits(bits, y * perRow + static_cast<std::size_t>(left >> GroupShift),
              y * perRow + static_cast<std::size_t>(right >> GroupShift));
  }
  // Only the bounding rectangle, for a caller that marks the groups itself (a line marks
  // the groups it passes through). The rectangle must lie inside the surface.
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
  // 64-bit words of group bits per row.
  std::size_t GroupWords() const { return (static_cast<std::size_t>(std::max(Width, 0)) + 511) / 512; }
  // The dirty group bits, sized for the surface (for a caller that sets them itself).
  std::uint64_t* GroupBits() {
    const std::size_t words = GroupWords() * static_cast<std::size_t>(std::max(Height, 0));
    if (DirtyGroups.size() != words) DirtyGroups.assign(words, 0);
    return DirtyGroups.data();
  }
  // Row y's group bits (GroupWords() words), or null when nothing was ever marked.
  const std::uint64_t* GroupRow(int y) const {
    return DirtyGroups.empty() ? nullptr : DirtyGroups.data() + static_cast<std::size_t>(y) * GroupWords();
  }
  bool GroupDirty(int x, int y) const {
    const std::uint64_t* row = GroupRow(y);
    return row && ((row[x >> 9] >> ((x >> GroupShift) & 63)) & 1) != 0;
  }
  // Sets bits first..last (inclusive) of a bitmap, a word at a time.
  static void SetBits(std::uint64_t* bits, std::size_t first, std::size_t last) {
    const std::uint64_t all = ~std::uint64_t{0};
    std::size_t w = first / 64;
    const std::size_t lastWord = last / 64;
    if (w == lastWord) {  // the usual case
      bits[w] |= (all >> (63 - (last - first))) << (first % 64);
      return;
    }
    std::uint64_t mask = all << (first % 64);
    for (; w < lastWord; ++w, mask = all) bits[w] |= mask;
    bits[w] |= mask & (all >> (63 - last % 64));
  }

  int TileColumns() const { return (Width + TileWidth - 1) / TileWidth; }
  int TileRows() const { return (Height + TileHeight - 1) / TileHeight; }
  // Word `word` of tile row `row`'s group bits, its rows or'ed together: byte k is not 0
  // when tile 8 word + k of the row changed.
  std::uint64_t TileRowWord(int row, std::size_t word) const {
    if (DirtyGroups.empty()) return 0;
    std::uint64_t v = 0;
    for (int y = row * TileHeight, end = std::min(y + TileHeight, Height); y < end; ++y) v |= GroupRow(y)[word];
    return v;
  }
  bool TileDirty(int column, int row) const {
    return ((TileRowWord(row, static_cast<std::size_t>(column) / 8) >> (8 * (column % 8))) & 0xFF) != 0;
  }
  // Records that whole rows top..bottom (inclusive) changed.
  void MarkDirty(int top, int bottom) { MarkDirtyRect(0, top, Width - 1, bottom); }
  void MarkAllDirty() { MarkDirtyRect(0, 0, Width - 1, Height - 1); }
  bool IsDirty() const { return DirtyTop <= DirtyBottom; }
  void ClearDirty() {
    if (IsDirty() && !DirtyGroups.empty()) {
      const std::size_t perRow = GroupWords();
      std::fill(DirtyGroups.begin() + static_cast<std::ptrdiff_t>(DirtyTop * perRow),
                DirtyGroups.begin() + static_cast<std::ptrdiff_t>((DirtyBottom + 1) * perRow), 0);
    }
    DirtyTop = 1;
    DirtyBottom = 0;
    DirtyLeft = 1;
    DirtyRight = 0;
  }
};
