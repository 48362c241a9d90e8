// The CPU presenters' work apart from SDL: the scene composed into palette indices and
// their colours written into a 32-bit pixel buffer (the window's own pixels), kept from
// frame to frame, with the parts of the screen a frame changed handed back as small
// rectangles to send to the display.
//
// A frame costs what it changes. Where one full-screen surface is the whole scene (the
// main program's frame), its pixels are the indices: the groups of eight pixels its
// drawing marked (Surface.h) are looked up straight from it, with nothing composed or
// compared. Where several layers show (a dialog over the frame), the layers' dirty tiles
// are composed and compared with a copy of the indices shown, eight pixels at a time, and
// only groups that differ are stored and looked up. One bit per group says whether it
// holds anything but index 0 (the black background), so when palette entries move only
// those groups are read, and rewritten when they hold a moved entry. The tiles written
// are what Update returns.
//
//   ColourScreen screen;
//   for (const RECT& r : screen.Update(scene, palette, ColourTarget{pixels, pitch})) Send(r);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/ColourLookup.h"
#include "platform/backend/Compose.h"
#include "platform/backend/TileGrid.h"

// The buffer the colours go to: rows of `pitch` pixels of 32 bits, at least as many and
// as wide as the scene. Null pixels: the screen's own buffer (see Colours()).
// A target that takes turns with others (a compositor's buffers, each held until the next
// is shown) says in `lacking` which groups of eight pixels it misses besides what this
// frame changes: those written into the others since it was last written (bits as in
// WrittenGroups(), none past the screen's width). Without it, a target other than the
// last one is written whole.
struct ColourTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  const std::vector<std::uint64_t>* lacking = nullptr;
};

// How (r, g, b) packs into a pixel: each channel shifted into place, `fixedBits` (an
// opaque alpha) or'ed in.
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t fixedBits = 0xFF000000u;
  bool operator==(const PixelLayout&) const = default;
};

class ColourScreen {
 public:
  // Brings indices and colours up to date, takes the layers' dirty rectangles, and returns
  // the parts of the screen whose pixels were written (none when nothing changed). A new
  // target, size, layout or stacking of layers writes everything.
  const std::vector<RECT>& Update(Scene& scene, const HardwarePalette& palette, ColourTarget target = {});
  // The next Update writes and returns the whole screen.
  void Invalidate() { full_ = true; }
  void SetLayout(const PixelLayout& layout);

  // The screen's own colour buffer (used when Update gets no target): rows of Width().
  const std::uint32_t* Colours() const { return ownStart_; }
  // The groups of eight pixels the last Update wrote (marked or compared and changed,
  // recoloured, or all of them): one bit per group, rows of GroupsPerRow() bits, a
  // multiple of 64 (see GroupRects.h; the bits past the screen's width are never set).
  const std::vector<std::uint64_t>& WrittenGroups() const { return fresh_; }
  int GroupsPerRow() const { return rowWords_ * 64; }
  // True when the last Update wrote the whole screen.
  bool WroteAll() const { return wroteAll_; }
  // True when the last Update read a single full-screen surface's pixels (no copy of the
  // indices is kept then).
  bool ReadsOneSurface() const { return direct_ != nullptr; }
  // The pixels of the groups the last Update wrote.
  long long WrittenPixels() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void WriteAll(const Scene& scene);
  // The single surface's marked groups, looked up straight from it.
  void WriteMarked();
  // Whole rows are written past the cache when the screen's colours are larger than it.
  bool Streamed() const { return static_cast<long long>(width_) * height_ * 4 > (16 << 20); }
  // True when a row's marked groups are all of the row.
  bool WholeRow(const std::uint64_t* marked) const;
  // Looks up the groups a target that takes turns lacks, and this frame did not write.
  void WriteLacking(const std::vector<std::uint64_t>& lacking);
  // Compares and rewrites the layers' dirty tiles.
  void WriteChanged(const Scene& scene);
  void WriteRect(const Scene& scene, RECT r);
  // Asks for the first rows of a rectangle's pixels and indices to be fetched.
  void Prefetch(const Scene& scene, const RECT& r) const;
  // Writes the colours of the changed groups (bit k: the group at x + 8k of row y; `lit`:
  // which hold anything but the background) and flags the tiles they are in.
  void WriteRuns(std::uint64_t changed, std::uint64_t lit, int x, int y);
  void Recolour(const bool* moved);
  // The group of eight pixels at (x, y), x a multiple of 8, was written this frame with the
  // new colours: its lit bit is set anew and the palette step passes it over.
  void SetWritten(int x, int y, bool lit) {
    const std::size_t bit = static_cast<std::size_t>(y) * GroupsPerRow() + static_cast<std::size_t>(x / 8);
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    lit_[bit / 64] = lit ? (lit_[bit / 64] | mask) : (lit_[bit / 64] & ~mask);
    fresh_[bit / 64] |= mask;
  }
  std::uint32_t* TargetRow(int y) const { return target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch; }
  // The indices shown on row y: the single surface's own, or the copy.
  const std::uint8_t* IndexRow(int y) const {
    return direct_ ? direct_->Row(y) : indices_.data() + static_cast<std::size_t>(y) * width_;
  }

  PixelLayout layout_;
  ColourTarget target_;
  std::vector<LayerPlacement> seen_;
  const Surface* direct_ = nullptr;              // the one surface read, or null: the copy
  std::vector<std::uint8_t> indices_, scratch_;  // the copy of the indices shown
  std::vector<std::uint32_t> own_;
  std::uint32_t* ownStart_ = nullptr;  // in own_, on a cache line: wide stores stay within lines
  TileGrid written_;                   // tiles written this frame
  std::vector<std::uint64_t> lit_;     // per group of eight pixels: anything but index 0
  std::vector<std::uint64_t> fresh_;   // per group of eight pixels: written this frame (recoloured too)
  int rowWords_ = 0;                   // words of group bits per row
  std::vector<RECT> rects_;
  std::vector<RECT> changed_;              // the dirty tiles' rectangles of a frame
  std::vector<std::uint64_t> tileWords_;   // a layer's tile row, 8 tiles a word
  std::vector<std::uint64_t> lackingRow_;  // a row's groups a target that takes turns lacks
  struct PendingRuns {                     // a compared chunk's changed groups, for WriteRuns
    std::uint64_t changed, lit;
    int x, y;
  };
  std::vector<PendingRuns> pending_;
  ColourLookup lookup_;  // the colours the screen shows now
  int width_ = 0, height_ = 0;
  bool full_ = true;
  bool wroteAll_ = false;
};
