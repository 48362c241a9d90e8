// The clip list of the X11 presenter: written groups of eight pixels become blocks, runs
// of blocks one rectangle per band, small gaps bridged, everything clipped to the screen
// and in YX-banded order (bands top to bottom, each sorted by x, none overlapping).
#include "platform/backend/GroupRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A screen drawn as rows of '#' (written group) and '.', one character per group.
struct Groups {
  std::vector<std::uint64_t> bits;
  int perRow = 0, rows = 0;
  explicit Groups(const std::vector<std::string>& picture)
      : perRow(static_cast<int>(picture[0].size())), rows(static_cast<int>(picture.size())) {
    bits.assign((static_cast<std::size_t>(perRow) * rows + 63) / 64, 0);
    for (int y = 0; y < rows; ++y)
      for (int g = 0; g < perRow; ++g)
        if (picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(g)] == '#') {
          const std::size_t bit = static_cast<std::size_t>(y) * perRow + g;
          bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
  }
};

struct Case {
  const char* what;
  std::vector<std::string> picture;
  int width;  // pixels; groups * 8 or a narrower last group
  GroupBlock block;
  std::vector<RECT> want;
};

TEST(GroupRects, BlocksRunsAndGapsBecomeBandsOfRectangles) {
  const Case cases[] = {
      {"nothing written", {"....", "...."}, 32, {1, 1, 0}, {}},
      {"exact runs per row", {"##.#", ".##."}, 32, {1, 1, 0}, {{0, 0, 16, 1}, {24, 0, 32, 1}, {8, 1, 24, 2}}},
      {"a one-group gap bridged", {"##.#", ".##."}, 32, {1, 1, 1}, {{0, 0, 32, 1}, {8, 1, 24, 2}}},
      {"two rows a band", {"#...", "...#", "....", ".#.."}, 32, {1, 2, 0},
       {{0, 0, 8, 2}, {24, 0, 32, 2}, {8, 2, 16, 4}}},
      {"blocks two groups wide", {".#..#."}, 48, {2, 1, 0}, {{0, 0, 16, 1}, {32, 0, 48, 1}}},
      {"the last band and group clipped", {"...#", "...#", "...#"}, 29, {1, 2, 0}, {{24, 0, 29, 2}, {24, 2, 29, 3}}},
      {"a run across a bit word's end",
       {"...............................................................###......"}, 73 * 8, {1, 1, 0},
       {{63 * 8, 0, 66 * 8, 1}}},
  };
  for (const Case& c : cases) {
    const Groups g(c.picture);
    std::vector<RECT> got;
    AppendGroupRects(g.bits, g.perRow, c.width, g.rows, c.block, got);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i] == c.want[i]) << c.what << ": rectangle " << i << " is " << got[i].left << "," << got[i].top
                                       << "-" << got[i].right << "," << got[i].bottom;
  }
}

// Rows that do not start on a bit word (37 groups a row): every written group is covered
// and nothing else is, at the finest block.
TEST(GroupRects, FinestBlocksCoverExactlyTheWrittenGroups) {
  std::vector<std::string> picture;
  for (int y = 0; y < 9; ++y) {
    std::string row(37, '.');
    for (int g = 0; g < 37; ++g)
      if ((g * 7 + y * 3) % 5 == 0) row[static_cast<std::size_t>(g)] = '#';
    picture.push_back(row);
  }
  const Groups g(picture);
  std::vector<RECT> got;
  AppendGroupRects(g.bits, g.perRow, 37 * 8, g.rows, {1, 1, 0}, got);
  std::vector<std::string> covered(9, std::string(37, '.'));
  for (const RECT& r : got)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; x += 8) covered[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 8)] = '#';
  EXPECT_EQ(covered, picture);
  long long written = 0;
  for (const std::string& row : picture) written += std::count(row.begin(), row.end(), '#');
  EXPECT_EQ(PixelsIn(got), 8 * written);
}

}  // namespace
