#include "platform/backend/ColourScreen.h"

#include <algorithm>
#include <cstring>

namespace {

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The surface that alone makes a width x height scene: the top layer, at the screen's
// corner, as wide as the screen and at least as tall; else null.
const Surface* SingleSurface(const Scene& scene, int width, int height) {
  for (std::size_t i = scene.layers.size(); i-- > 0;) {
    const SceneLayer& l = scene.layers[i];
    if (!l.surface) continue;
    const Surface& s = *l.surface;
    return l.x == 0 && l.y == 0 && s.Width == width && s.Height >= height && width > 0 && height > 0 ? &s : nullptr;
  }
  return nullptr;
}

}  // namespace

void ColourScreen::SetLayout(const PixelLayout& layout) {
  if (layout == layout_) return;
  layout_ = layout;
  full_ = true;
}

const std::vector<RECT>& ColourScreen::Update(Scene& scene, const HardwarePalette& palette, ColourTarget target) {
  const int w = std::max(scene.width, 0), h = std::max(scene.height, 0);
  std::vector<LayerPlacement> now = PlacementOf(scene);
  if (!target.pixels) {
    const std::size_t pixels = static_cast<std::size_t>(w) * h + 16;
    if (own_.size() != pixels) {
      own_.assign(pixels, 0);
      const auto at = reinterpret_cast<std::uintptr_t>(own_.data());
      ownStart_ = own_.data() + ((64 - at % 64) % 64) / 4;
    }
    target = ColourTarget{ownStart_, w};
  }
  const bool takesTurns = target.lacking && target.lacking->size() == lit_.size() && w == width_ && h == height_;
  if (w != width_ || h != height_ || now != seen_ || target.pitch != target_.pitch ||
      (target.pixels != target_.pixels && !takesTurns))
    full_ = true;
  seen_ = std::move(now);
  target_ = target;

  std::uint32_t table[256];
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = palette.Entries[i];
    table[i] = layout_.fixedBits | (std::uint32_t{e.peRed} << layout_.redShift) |
               (std::uint32_t{e.peGreen} << layout_.greenShift) | (std::uint32_t{e.peBlue} << layout_.blueShift);
  }
  bool moved[256];
  bool anyMoved = false;
  for (int i = 0; i < 256; ++i) anyMoved |= (moved[i] = table[i] != lookup_.table[i]);
  if (anyMoved) lookup_.Set(table);

  rects_.clear();
  wroteAll_ = full_ || moved[0];
  if (full_) {
    width_ = w;
    height_ = h;
    // The mode follows the layers' placement, so it changes only here.
    direct_ = SingleSurface(scene, w, h);
    if (direct_) std::vector<std::uint8_t>().swap(indices_);  // no copy kept
    written_.Reset(w, h);
    rowWords_ = (w + 511) / 512;
    lit_.assign(static_cast<std::size_t>(rowWords_) * h, 0);
    fresh_.assign(lit_.size(), 0);
    WriteAll(scene);
    written_.FlagAll();
    full_ = false;
  } else {
    written_.Clear();
    std::fill(fresh_.begin(), fresh_.end(), 0);
    if (direct_)
      WriteMarked();
    else
      WriteChanged(scene);
    if (moved[0]) {  // the background's own entry: every pixel may show it
      WriteAll(scene);
      written_.FlagAll();
    } else if (anyMoved) {
      Recolour(moved);
    }
    if (takesTurns && !wroteAll_) WriteLacking(*target.lacking);
  }
  for (SceneLayer& l : scene.layers)
    if (l.surface) const_cast<Surface*>(l.surface)->ClearDirty();
  written_.AppendRects(rects_);
  return rects_;
}

namespace {

// The set bits of a bitmap. The baseline x86-64 build has no popcount instruction, and
// the library's stand-in costs a call a word: where the processor has one, it is used.
// Inlined into each caller, so that it is compiled for the caller's instruction set.
__attribute__((always_inline)) inline long long CountBitsPlain(const std::vector<std::uint64_t>& words) {
  long long n = 0;
  for (std::uint64_t word : words) n += __builtin_popcountll(word);
  return n;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("popcnt"))) long long CountBitsFast(const std::vector<std::uint64_t>& words) {
  return CountBitsPlain(words);
}

long long CountBits(const std::vector<std::uint64_t>& words) {
  static const bool fast = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
  }();
  return fast ? CountBitsFast(words) : CountBitsPlain(words);
}
#else
long long CountBits(const std::vector<std::uint64_t>& words) { return CountBitsPlain(words); }
#endif

}  // namespace

long long ColourScreen::WrittenPixels() const {
  if (wroteAll_) return static_cast<long long>(width_) * height_;
  return CountBits(fresh_) * 8;
}

void ColourScreen::WriteAll(const Scene& scene) {
  if (!direct_) ComposeIndices(scene, indices_);
  const std::size_t groups = static_cast<std::size_t>(width_ + 7) / 8;
  for (int y = 0; y < height_; ++y) {
    std::uint64_t* fresh = fresh_.data() + static_cast<std::size_t>(y) * rowWords_;
    LookUpSpan(IndexRow(y), TargetRow(y), static_cast<std::size_t>(width_), lookup_,
               lit_.data() + static_cast<std::size_t>(y) * rowWords_, Streamed());
    Surface::SetBits(fresh, 0, groups - 1);
  }
}

bool ColourScreen::WholeRow(const std::uint64_t* marked) const {
  const int groups = (width_ + 7) / 8;
  for (int w = 0; w < groups / 64; ++w)
    if (~marked[w]) return false;
  return groups % 64 == 0 || marked[groups / 64] == (std::uint64_t{1} << (groups % 64)) - 1;
}

void ColourScreen::WriteMarked() {
  const Surface& s = *direct_;
  if (!s.IsDirty() || !s.GroupRow(0)) return;
  const std::size_t words = static_cast<std::size_t>(rowWords_);
  const int top = std::max(s.DirtyTop, 0), end = std::min(s.DirtyBottom, height_ - 1);
  for (int y = top; y <= end; ++y) {
    const std::uint64_t* marked = s.GroupRow(y);
    std::uint64_t* fresh = fresh_.data() + static_cast<std::size_t>(y) * words;
    if (WholeRow(marked)) {  // all of it: the fastest store of a span
      std::copy_n(marked, words, fresh);
      written_.FlagRect(RECT{0, y, width_, y + 1});
      LookUpSpan(s.Row(y), TargetRow(y), static_cast<std::size_t>(width_), lookup_, lit_.data() + y * words,
                 Streamed());
      continue;
    }
    bool any = false;
    for (std::size_t w = 0; w < words; ++w) {
      const std::uint64_t bits = marked[w];
      if (!bits) continue;
      any = true;
      fresh[w] |= bits;
      for (int b = 0; b < 8; ++b)  // a byte of a row's bits is a tile's row
        if ((bits >> (8 * b)) & 0xFF) written_.Flag(static_cast<int>(8 * w) + b, y / TileGrid::TileHeight);
    }
    if (any) LookUpRowGroups(s.Row(y), TargetRow(y), width_, marked, lit_.data() + y * words, lookup_);
  }
}

void ColourScreen::WriteLacking(const std::vector<std::uint64_t>& lacking) {
  const std::size_t words = static_cast<std::size_t>(rowWords_);
  std::vector<std::uint64_t>& row = lackingRow_;
  row.resize(words);
  for (int y = 0; y < height_; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * words;
    bool any = false;
    for (std::size_t w = 0; w < words; ++w) any |= (row[w] = lacking[first + w] & ~fresh_[first + w]) != 0;
    if (any) LookUpRowGroups(IndexRow(y), TargetRow(y), width_, row.data(), lit_.data() + first, lookup_);
  }
}

void ColourScreen::WriteChanged(const Scene& scene) {
  // Per tile row of each dirty layer, runs of neighbouring dirty tiles are one rectangle.
  changed_.clear();
  std::vector<std::uint64_t>& tiles = tileWords_;
  for (const SceneLayer& l : scene.layers) {
    const Surface* s = l.surface;
    if (!s || !s->IsDirty()) continue;
    const int columns = s->TileColumns();
    tiles.resize(s->GroupWords());
    auto dirty = [&](int c) { return ((tiles[static_cast<std::size_t>(c) / 8] >> (8 * (c % 8))) & 0xFF) != 0; };
    for (int row = s->DirtyTop / Surface::TileHeight; row <= s->DirtyBottom / Surface::TileHeight; ++row) {
      for (std::size_t w = 0; w < tiles.size(); ++w) tiles[w] = s->TileRowWord(row, w);
      for (int c = s->DirtyLeft / Surface::TileWidth; c <= s->DirtyRight / Surface::TileWidth;) {
        if (!dirty(c)) {
          ++c;
          continue;
        }
        int end = c + 1;
        while (end < columns && dirty(end)) ++end;
        const int x = c * Surface::TileWidth + l.x, y = row * Surface::TileHeight + l.y;
        const RECT r{std::max(x, 0), std::max(y, 0), std::min({end * Surface::TileWidth + l.x, l.x + s->Width, width_}),
                     std::min({y + Surface::TileHeight, l.y + s->Height, height_})};
        if (!Empty(r)) changed_.push_back(r);
        c = end;
      }
    }
  }
  // Between frames the rows leave the cache: the next rectangle's first rows are asked for
  // while this one is compared.
  for (std::size_t i = 0; i < changed_.size(); ++i) {
    if (i + 1 < changed_.size()) Prefetch(scene, changed_[i + 1]);
    WriteRect(scene, changed_[i]);
  }
}

namespace {

// Asks for columns left..right of a row of composed pixels (`src`, to be read) and of shown
// indices (`dst`, to be written), a cache line at a time.
inline void PrefetchRow(const std::uint8_t* src, const std::uint8_t* dst, int left, int right) {
  for (int x = left; x < right; x += 64) {
    __builtin_prefetch(src + x);
    __builtin_prefetch(dst + x, 1);
  }
}

}  // namespace

void ColourScreen::Prefetch(const Scene& scene, const RECT& r) const {
  const int from = TopCoveringLayer(scene, r, width_, height_);
  if (from < 0) return;
  const SceneLayer& base = scene.layers[static_cast<std::size_t>(from)];
  constexpr int Lines = 32;  // about what the processor keeps in flight
  const int perRow = std::max(1, (r.right - r.left + 63) / 64);
  for (int y = r.top, asked = 0; y < r.bottom && asked < Lines; ++y, asked += perRow)
    PrefetchRow(base.surface->Row(y - base.y) - base.x, indices_.data() + static_cast<std::size_t>(y) * width_, r.left,
                r.right);
}

namespace {

// Bits [bit, bit + count) of a bitmap (count at most 64): set to `value`'s low bits, or
// or'ed with them.
std::uint64_t LowBits(int count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

void AssignBits(std::vector<std::uint64_t>& bits, std::size_t bit, int count, std::uint64_t value) {
  const std::size_t word = bit / 64;
  const int off = static_cast<int>(bit % 64);
  const std::uint64_t mask = LowBits(count);
  bits[word] = (bits[word] & ~(mask << off)) | (value << off);
  if (off + count > 64) bits[word + 1] = (bits[word + 1] & ~(mask >> (64 - off))) | (value >> (64 - off));
}

void OrBits(std::vector<std::uint64_t>& bits, std::size_t bit, int count, std::uint64_t value) {
  const std::size_t word = bit / 64;
  const int off = static_cast<int>(bit % 64);
  bits[word] |= value << off;
  if (off + count > 64) bits[word + 1] |= value >> (64 - off);
}

}  // namespace

void ColourScreen::WriteRect(const Scene& scene, RECT r) {
  // Whole groups of eight, so that each group's lit bit is known.
  r.left &= ~7;
  r.right = std::min((r.right + 7) & ~7, width_);
  const int from = TopCoveringLayer(scene, r, width_, height_);
  scratch_.resize(static_cast<std::size_t>(r.right - r.left));
  const int whole = r.left + ((r.right - r.left) & ~7);  // where the whole groups end
  pending_.clear();
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* src = ComposeRowSpan(scene, from, y, r.left, r.right, scratch_.data()) - r.left;
    std::uint8_t* dst = indices_.data() + static_cast<std::size_t>(y) * width_;
    std::uint32_t* out = TargetRow(y);
    const std::size_t rowBit = static_cast<std::size_t>(y) * GroupsPerRow();
    if (from >= 0 && y + 1 < r.bottom) {  // between frames the rows leave the cache: ask for the next early
      const SceneLayer& base = scene.layers[static_cast<std::size_t>(from)];
      PrefetchRow(base.surface->Row(y + 1 - base.y) - base.x, dst + width_, r.left, r.right);
    }
    // Up to 64 groups at a time: which changed and which are lit are gathered as bit masks
    // with no branch per group; the changed ones are written after the last row.
    for (int x = r.left; x < whole; x += 64 * 8) {
      const int count = std::min(64, (whole - x) / 8);
      std::uint64_t changed = 0, lit = 0;
      for (int g = 0; g < count; ++g) {
        std::uint64_t now, was;
        std::memcpy(&now, src + x + 8 * g, 8);
        std::memcpy(&was, dst + x + 8 * g, 8);
        std::memcpy(dst + x + 8 * g, &now, 8);
        changed |= std::uint64_t{now != was} << g;
        lit |= std::uint64_t{now != 0} << g;
      }
      if (!changed) continue;  // unchanged groups keep their lit bits
      const std::size_t bit = rowBit + static_cast<std::size_t>(x / 8);
      AssignBits(lit_, bit, count, lit);
      OrBits(fresh_, bit, count, changed);
      // The colours are written once the whole rectangle is compared, so that the
      // display's pixels they go to can be fetched meanwhile.
      for (std::uint64_t m = changed; m; m &= m - 1) __builtin_prefetch(out + x + 8 * __builtin_ctzll(m), 1);
      pending_.push_back(PendingRuns{changed, lit, x, y});
    }
    if (whole < r.right) {  // the screen's last, narrower group
      const int x = whole;
      const std::size_t n = static_cast<std::size_t>(r.right - x);
      if (std::memcmp(src + x, dst + x, n) != 0) {
        std::memcpy(dst + x, src + x, n);
        LookUpSpan(dst + x, out + x, n, lookup_);
        bool any = false;
        for (std::size_t k = 0; k < n; ++k) any |= dst[x + k] != 0;
        SetWritten(x, y, any);
        written_.Flag(x / TileGrid::TileWidth, y / TileGrid::TileHeight);
      }
    }
  }
  for (const PendingRuns& p : pending_) WriteRuns(p.changed, p.lit, p.x, p.y);
}

namespace {

// Calls f(first, count) for each run of set bits of the mask.
template <class F>
void ForRuns(std::uint64_t mask, F f) {
  while (mask) {
    const int start = __builtin_ctzll(mask);
    const std::uint64_t rest = ~(mask >> start);
    const int length = rest ? __builtin_ctzll(rest) : 64 - start;
    f(start, length);
    mask &= ~(LowBits(length) << start);
  }
}

}  // namespace

void ColourScreen::WriteRuns(std::uint64_t changed, std::uint64_t lit, int x, int y) {
  const int row = y / TileGrid::TileHeight;
  if (x % TileGrid::TileWidth == 0) {  // each tile's groups are one byte of the mask
    for (int k = 0; k < 64; k += 8)
      if ((changed >> k) & 0xFF) written_.Flag((x + 8 * k) / TileGrid::TileWidth, row);
  } else {
    for (std::uint64_t m = changed; m; m &= m - 1)
      written_.Flag((x + 8 * __builtin_ctzll(m)) / TileGrid::TileWidth, row);
  }
  // Groups that turned all black are filled with the background's colour; the others
  // are looked up.
  const std::uint8_t* in = indices_.data() + static_cast<std::size_t>(y) * width_ + x;
  std::uint32_t* out = TargetRow(y) + x;
  const std::uint32_t black = lookup_.table[0];
  ForRuns(changed & ~lit, [&](int first, int count) { std::fill_n(out + 8 * first, 8 * count, black); });
  ForRuns(changed & lit, [&](int first, int count) {
    LookUpSpan(in + 8 * first, out + 8 * first, static_cast<std::size_t>(8 * count), lookup_);
  });
}

void ColourScreen::Recolour(const bool* moved) {
  // Only groups holding something other than the background can show a moved entry (the
  // background's own entry moving is handled by the caller), and those written this frame
  // show the new colours already. A word of group bits is 512 pixels of one row.
  const std::size_t words = static_cast<std::size_t>(rowWords_);
  for (int y = 0; y < height_; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * words;
    const std::uint8_t* in = IndexRow(y);
    std::uint32_t* out = TargetRow(y);
    for (std::size_t w = 0; w < words; ++w) {
      const std::uint64_t candidates = lit_[first + w] & ~fresh_[first + w];
      if (!candidates) continue;
      // The word's groups are asked for first, then looked at: their rows are out of
      // the cache when the colours move.
      const std::size_t x0 = 512 * w;
      for (std::uint64_t bits = candidates; bits; bits &= bits - 1) {
        __builtin_prefetch(in + x0 + 8 * __builtin_ctzll(bits));
        __builtin_prefetch(out + x0 + 8 * __builtin_ctzll(bits), 1);
      }
      std::uint64_t recoloured = 0;
      for (std::uint64_t bits = candidates; bits; bits &= bits - 1) {
        const int g = __builtin_ctzll(bits);
        const std::size_t x = x0 + 8 * static_cast<std::size_t>(g);
        const std::size_t end = std::min(x + 8, static_cast<std::size_t>(width_));
        bool shows = false;
        for (std::size_t k = x; k < end; ++k) shows |= moved[in[k]];
        if (!shows) continue;
        // Looked up at once, while the group's indices are at hand.
        for (std::size_t k = x; k < end; ++k) out[k] = lookup_.table[in[k]];
        recoloured |= std::uint64_t{1} << g;
      }
      fresh_[first + w] |= recoloured;
      for (int b = 0; b < 8; ++b)
        if ((recoloured >> (8 * b)) & 0xFF) written_.Flag(static_cast<int>(8 * w) + b, y / TileGrid::TileHeight);
    }
  }
}
