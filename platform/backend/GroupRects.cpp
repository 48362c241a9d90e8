/*
 * Turns a bitmap of written groups into rectangles, one band of rows at a time. AppendGroupRects
 * ors a band's rows into one row of words, walks its runs of set bits, widens them to whole blocks
 * and joins near ones before appending them. It adds to the caller's list without clearing it.
 */
#include "platform/backend/GroupRects.h"

#include <algorithm>

namespace {

// `count` bits (at most 64) of the bitmap from bit `at`, bit 0 first.
std::uint64_t BitsAt(const std::vector<std::uint64_t>& bits, std::size_t at, int count) {
  const std::size_t word = at / 64;
  const int off = static_cast<int>(at % 64);
  std::uint64_t v = bits[word] >> off;
  // From bit 60, 8 bits take 4 from this word and 4 from the next, shifted up by 4. At off 0 that
  // shift would be by 64, which is undefined.
  if (off && off + count > 64 && word + 1 < bits.size()) v |= bits[word + 1] << (64 - off);
  return count >= 64 ? v : v & ((std::uint64_t{1} << count) - 1);
}

}  // namespace

void AppendGroupRects(const std::vector<std::uint64_t>& groups, int groupsPerRow, int width, int height,
                      const GroupBlock& block, std::vector<RECT>& out) {
  const int across = std::max(block.across, 1), rows = std::max(block.rows, 1);
  const int bridged = std::max(block.bridged, 0);
  if (groupsPerRow <= 0 || width <= 0 || height <= 0 ||
      groups.size() * 64 < static_cast<std::size_t>(groupsPerRow) * static_cast<std::size_t>(height))
    return;
  const int words = (groupsPerRow + 63) / 64;
  std::vector<std::uint64_t> band(static_cast<std::size_t>(words));
  for (int top = 0; top < height; top += rows) {
    const int bottom = std::min(top + rows, height);
    // The band's rows or'ed together: a group is sent when any of its rows wrote it.
    std::fill(band.begin(), band.end(), 0);
    bool any = false;
    for (int y = top; y < bottom; ++y) {
      const std::size_t rowBit = static_cast<std::size_t>(y) * static_cast<std::size_t>(groupsPerRow);
      for (int w = 0; w < words; ++w) {
        // The last word takes only the bits left in the row, 36 of 100 after the first 64, so the
        // next row's groups don't leak in.
        const std::uint64_t v = BitsAt(groups, rowBit + 64 * static_cast<std::size_t>(w), std::min(64, groupsPerRow - 64 * w));
        band[static_cast<std::size_t>(w)] |= v;
        any |= v != 0;
      }
    }
    if (!any) continue;
    // Runs of written groups, widened to whole blocks and joined across small gaps.
    int runStart = -1, runEnd = -1;  // in blocks
    auto flush = [&] {
      if (runStart < 0) return;
      out.push_back(RECT{runStart * across * 8, top, std::min(runEnd * across * 8, width), bottom});
    };
    for (int w = 0; w < words; ++w) {
      for (std::uint64_t m = band[static_cast<std::size_t>(w)]; m;) {
        const int start = __builtin_ctzll(m);
        // For m = 0110 in binary, start is 1 and length 2. rest is 0 only when all 64 bits are
        // set, and __builtin_ctzll is undefined for 0.
        const std::uint64_t rest = ~(m >> start);
        const int length = rest ? __builtin_ctzll(rest) : 64 - start;
        m = length + start >= 64 ? 0 : m & ~(((std::uint64_t{1} << length) - 1) << start);
        const int g0 = 64 * w + start, g1 = g0 + length;
        // Rounds outwards: with 4 groups across, groups 3 to 5 become blocks 0 and 1 (b0 = 0, b1 =
        // 2).
        const int b0 = g0 / across, b1 = (g1 + across - 1) / across;
        // Also joins runs that share a block or continue across a word boundary, so the rectangles
        // never overlap.
        if (runStart >= 0 && b0 <= runEnd + bridged) {
          runEnd = std::max(runEnd, b1);
        } else {
          flush();
          runStart = b0;
          runEnd = b1;
        }
      }
    }
    flush();
  }
}

long long PixelsIn(const std::vector<RECT>& rects) {
  long long n = 0;
  for (const RECT& r : rects) n += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  return n;
}
