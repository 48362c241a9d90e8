// The least that any presenter writing colours on the CPU must do for a ring frame, apart
// from the drawing: eight pixels stored for every group of eight that the drawing marked
// or that holds a ring (the rotating palette moves every lit pixel's colour), with only a
// 64-bit read of each marked group's indices to learn whether it is lit. No lookup (one
// colour), no compare, no rectangles.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/Surface.h"

struct FloorStore {
  explicit FloorStore(const Surface& s)
      : lit(s.GroupWords() * static_cast<std::size_t>(s.Height), 0),
        written(lit.size(), 0),
        out(static_cast<std::size_t>(s.Width) * s.Height + 16, 0) {}

  std::vector<std::uint64_t> lit;      // per group: holds a ring
  std::vector<std::uint64_t> written;  // per group: stored by the last Store
  std::vector<std::uint32_t> out;      // the colours, rows of the surface's width

  // Stores the frame the surface's marks describe in `colour` and clears the marks;
  // returns the pixels stored.
  long long Store(Surface& s, std::uint32_t colour) {
    const std::size_t words = s.GroupWords();
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    long long stored = 0;
    for (int y = 0; y < s.Height; ++y) {
      const std::uint64_t* marked = s.GroupRow(y);
      std::uint64_t* rowLit = lit.data() + static_cast<std::size_t>(y) * words;
      std::uint64_t* rowWritten = written.data() + static_cast<std::size_t>(y) * words;
      const std::uint8_t* in = s.Row(y);
      std::uint32_t* row = out.data() + static_cast<std::size_t>(y) * s.Width;
      for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t m = marked && y >= s.DirtyTop && y <= s.DirtyBottom ? marked[w] : 0;
        std::uint64_t now = rowLit[w] & ~m;
        for (std::uint64_t bits = m; bits; bits &= bits - 1) {
          const std::size_t x = 512 * w + 8 * static_cast<std::size_t>(__builtin_ctzll(bits));
          std::uint64_t v = 0;
          std::memcpy(&v, in + x, std::min<std::size_t>(8, static_cast<std::size_t>(s.Width) - x));
          now |= std::uint64_t{v != 0} << __builtin_ctzll(bits);
        }
        const std::uint64_t write = m | rowLit[w];
        rowLit[w] = now;
        rowWritten[w] = write;
        for (std::uint64_t bits = write; bits; bits &= bits - 1) {
          const std::size_t x = 512 * w + 8 * static_cast<std::size_t>(__builtin_ctzll(bits));
          if (x + 8 <= static_cast<std::size_t>(s.Width)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), four);
          }
          stored += 8;
        }
      }
    }
    s.ClearDirty();
    return stored;
  }
};
