// The groups of eight pixels a frame wrote (ColourScreen::WrittenGroups), as rectangles to
// send: blocks of `across` groups by `rows` rows, a block sent when any of its groups was
// written, runs of sent blocks in a block row joined, gaps of up to `bridged` blocks sent
// too. Each block row is one band of rectangles sorted by x, so the list is in the
// YX-banded order X clip lists may declare.
//
// The block is a trade between a rectangle's overhead and the unchanged pixels it carries
// (what the display server charges for each is measured by tools/x11-charge).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

struct GroupBlock {
  int across = 1;   // groups of eight pixels
  int rows = 1;     // pixel rows
  int bridged = 0;  // unsent blocks between two sent ones that are sent with them
};

// `groups`: one bit per group of eight pixels, rows of `groupsPerRow` bits one after
// another (bit i of the bitmap is bit i % 64 of word i / 64). Appends the rectangles,
// clipped to width x height, to `out`.
void AppendGroupRects(const std::vector<std::uint64_t>& groups, int groupsPerRow, int width, int height,
                      const GroupBlock& block, std::vector<RECT>& out);

// The number of pixels the rectangles cover (they do not overlap).
long long PixelsIn(const std::vector<RECT>& rects);
