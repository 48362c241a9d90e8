#include "platform/backend/ColourLookup.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUORBS_WIDE_LOOKUP 1
#endif

void ColourLookup::Set(const std::uint32_t* colours) {
  std::memcpy(table, colours, sizeof table);
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k) planes[k][i] = static_cast<std::uint8_t>(table[i] >> (8 * k));
}

namespace {

// Eight pixels from one 64-bit load: eight independent table loads.
inline void LookUpEight(std::uint64_t v, std::uint32_t* out, const std::uint32_t* table) {
  out[0] = table[v & 0xFF];
  out[1] = table[(v >> 8) & 0xFF];
  out[2] = table[(v >> 16) & 0xFF];
  out[3] = table[(v >> 24) & 0xFF];
  out[4] = table[(v >> 32) & 0xFF];
  out[5] = table[(v >> 40) & 0xFF];
  out[6] = table[(v >> 48) & 0xFF];
  out[7] = table[v >> 56];
}

// The groups asked for of the 64 pixels at `in`, of which `count` exist; returns which of
// them hold anything but index 0. Only their pixels are read.
std::uint8_t PlainGroups(const std::uint8_t* in, std::uint32_t* out, unsigned groups, int count,
                         const ColourLookup& lookup) {
  std::uint8_t lit = 0;
  const int whole = count / 8;
  for (int g = 0; g < whole; ++g) {
    if (!((groups >> g) & 1)) continue;
    std::uint64_t v;
    std::memcpy(&v, in + 8 * g, 8);
    lit |= static_cast<std::uint8_t>((v != 0) << g);
    LookUpEight(v, out + 8 * g, lookup.table);
  }
  if (whole < 8 && count > 8 * whole && ((groups >> whole) & 1)) {  // the row's last, narrower group
    bool any = false;
    for (int x = 8 * whole; x < count; ++x) any |= in[x] != 0;
    lit |= static_cast<std::uint8_t>(any << whole);
    for (int x = 8 * whole; x < count; ++x) out[x] = lookup.table[in[x]];
  }
  return lit;
}

// Sets the lit bits of the eight groups at `pixel` (a multiple of 64): one byte of `lit`.
inline void SetLitByte(std::uint64_t* lit, std::size_t pixel, std::uint64_t bits) {
  const std::size_t bit = pixel / 8;
  lit[bit / 64] = (lit[bit / 64] & ~(std::uint64_t{0xFF} << (bit % 64))) | (bits << (bit % 64));
}

// Bits of `lit` where `changed` is set become those of `now`.
inline void Renew(std::uint64_t& lit, std::uint64_t changed, std::uint64_t now) {
  lit = (lit & ~changed) | (now & changed);
}

void PlainRow(const std::uint8_t* in, std::uint32_t* out, int width, const std::uint64_t* groups, std::uint64_t* lit,
              const ColourLookup& lookup) {
  const int words = (width + 511) / 512;
  for (int w = 0; w < words; ++w) {
    const std::uint64_t bits = groups[w];
    if (!bits) continue;
    std::uint64_t now = 0;
    for (int b = 0; b < 8; ++b) {
      const unsigned asked = static_cast<unsigned>(bits >> (8 * b)) & 0xFF;
      if (!asked) continue;
      const int x = 512 * w + 64 * b;
      now |= std::uint64_t{PlainGroups(in + x, out + x, asked, std::min(64, width - x), lookup)} << (8 * b);
    }
    Renew(lit[w], bits, now);
  }
}

#ifdef QUORBS_WIDE_LOOKUP

// 64 pixels at once: each of the table's byte planes is looked up with two two-register
// byte permutes (128 entries each) and a blend on the index's top bit, and the four planes
// are interleaved into pixels. The indices' dwords are transposed first, so that the
// interleave (which works within 128-bit lanes) leaves the pixels in order.
struct Wide {
  __m512i plane[4][4];
  __attribute__((target("avx512f,avx512bw,avx512vbmi"))) explicit Wide(const ColourLookup& l) {
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j) plane[k][j] = _mm512_loadu_si512(l.planes[k] + 64 * j);
  }
  // out[r]: pixels 16r .. 16r + 15.
  __attribute__((target("avx512f,avx512bw,avx512vbmi"))) void Pixels(__m512i idx, __m512i out[4]) const {
    const __m512i transpose = _mm512_set_epi32(15, 11, 7, 3, 14, 10, 6, 2, 13, 9, 5, 1, 12, 8, 4, 0);
    // With a mask of all ones: GCC 12 warns of an undefined value in the unmasked form.
    const __m512i t = _mm512_maskz_permutexvar_epi32(0xFFFF, transpose, idx);
    const __mmask64 high = _mm512_movepi8_mask(t);
    __m512i b[4];
    for (int k = 0; k < 4; ++k)
      b[k] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(plane[k][0], t, plane[k][1]),
                                    _mm512_permutex2var_epi8(plane[k][2], t, plane[k][3]));
    const __m512i lo01 = _mm512_unpacklo_epi8(b[0], b[1]), hi01 = _mm512_unpackhi_epi8(b[0], b[1]);
    const __m512i lo23 = _mm512_unpacklo_epi8(b[2], b[3]), hi23 = _mm512_unpackhi_epi8(b[2], b[3]);
    out[0] = _mm512_unpacklo_epi16(lo01, lo23);
    out[1] = _mm512_unpackhi_epi16(lo01, lo23);
    out[2] = _mm512_unpacklo_epi16(hi01, hi23);
    out[3] = _mm512_unpackhi_epi16(hi01, hi23);
  }
};

// Which of 16 pixels two groups' bits ask for.
inline __mmask16 PairMask(unsigned groups) {
  return static_cast<__mmask16>(((groups & 1) ? 0x00FFu : 0u) | ((groups & 2) ? 0xFF00u : 0u));
}

// Stores the groups of 16 pixels that `pair` (two bits) asks for, of which `exist` exist:
// plain stores of one or both groups (a masked store is slow on some processors), a
// masked one only at the row's end.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void StorePair(std::uint32_t* out, __m512i pixels,
                                                                             unsigned pair, __mmask16 exist) {
  pair &= 3;
  if (!pair) return;
  if (exist != 0xFFFF) {
    if (const __mmask16 m = PairMask(pair) & exist) _mm512_mask_storeu_epi32(out, m, pixels);
  } else if (pair == 3) {
    _mm512_storeu_si512(out, pixels);
  } else if (pair == 1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_maskz_extracti64x4_epi64(0xF, pixels, 0));
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm512_maskz_extracti64x4_epi64(0xF, pixels, 1));
  }
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void WideRow(const std::uint8_t* in, std::uint32_t* out,
                                                                         int width, const std::uint64_t* groups,
                                                                         std::uint64_t* lit,
                                                                         const ColourLookup& lookup) {
  const Wide wide(lookup);
  const int words = (width + 511) / 512;
  for (int w = 0; w < words; ++w) {
    const std::uint64_t bits = groups[w];
    if (!bits) continue;
    std::uint64_t now = 0;
    for (int b = 0; b < 8; ++b) {
      const unsigned asked = static_cast<unsigned>(bits >> (8 * b)) & 0xFF;
      if (!asked) continue;
      const int x = 512 * w + 64 * b, count = std::min(64, width - x);
      if (!(asked & (asked - 1))) {  // one group: eight plain lookups cost less
        now |= std::uint64_t{PlainGroups(in + x, out + x, asked, count, lookup)} << (8 * b);
        continue;
      }
      const __mmask64 exist = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
      // A masked load only at the row's end: it is slower, and the line is read anyway.
      const __m512i idx = count == 64 ? _mm512_loadu_si512(in + x) : _mm512_maskz_loadu_epi8(exist, in + x);
      now |= std::uint64_t{_mm512_test_epi64_mask(idx, idx) & asked} << (8 * b);
      __m512i pixels[4];
      wide.Pixels(idx, pixels);
      for (int r = 0; r < 4; ++r)
        StorePair(out + x + 16 * r, pixels[r], asked >> (2 * r), static_cast<__mmask16>(exist >> (16 * r)));
    }
    Renew(lit[w], bits, now);
  }
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void WideSpan(const std::uint8_t* in, std::uint32_t* out,
                                                                     std::size_t count, const ColourLookup& lookup,
                                                                     std::uint64_t* lit, bool stream) {
  auto exist = [](std::size_t n) { return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1; };
  if (lit)
    for (std::size_t i = 0; i < count; i += 64) {
      const __m512i idx = _mm512_maskz_loadu_epi8(exist(count - i), in + i);
      SetLitByte(lit, i, _mm512_test_epi64_mask(idx, idx));
    }
  // A store that crosses a cache line costs two: the pixels before the first line edge
  // are looked up alone, so that the rest is stored in whole lines.
  std::size_t i = std::min(count, (64 - reinterpret_cast<std::uintptr_t>(out) % 64) % 64 / 4);
  for (std::size_t k = 0; k < i; ++k) out[k] = lookup.table[in[k]];
  const Wide wide(lookup);
  for (; i < count; i += 64) {
    const __mmask64 e = exist(count - i);
    __m512i pixels[4];
    wide.Pixels(_mm512_maskz_loadu_epi8(e, in + i), pixels);
    if (count - i >= 64 && stream) {
      for (int r = 0; r < 4; ++r) _mm512_stream_si512(reinterpret_cast<__m512i*>(out + i + 16 * r), pixels[r]);
    } else if (count - i >= 64) {
      for (int r = 0; r < 4; ++r) _mm512_storeu_si512(out + i + 16 * r, pixels[r]);
    } else {
      for (int r = 0; r < 4; ++r) {
        const __mmask16 m = static_cast<__mmask16>(e >> (16 * r));
        if (m) _mm512_mask_storeu_epi32(out + i + 16 * r, m, pixels[r]);
      }
    }
  }
  if (stream) _mm_sfence();
}

#endif

}  // namespace

bool LookUpRuns(LookUpKind kind) {
  if (kind == LookUpKind::Plain) return true;
#ifdef QUORBS_WIDE_LOOKUP
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
#else
  return false;
#endif
}

namespace {

LookUpKind& Current() {
  static LookUpKind kind = LookUpRuns(LookUpKind::Wide) ? LookUpKind::Wide : LookUpKind::Plain;
  return kind;
}

}  // namespace

LookUpKind CurrentLookUp() { return Current(); }

void UseLookUp(LookUpKind kind) { Current() = LookUpRuns(kind) ? kind : LookUpKind::Plain; }

void LookUpRowGroups(const std::uint8_t* in, std::uint32_t* out, int width, const std::uint64_t* groups,
                     std::uint64_t* lit, const ColourLookup& lookup) {
#ifdef QUORBS_WIDE_LOOKUP
  if (Current() == LookUpKind::Wide) return WideRow(in, out, width, groups, lit, lookup);
#endif
  PlainRow(in, out, width, groups, lit, lookup);
}

void LookUpSpan(const std::uint8_t* in, std::uint32_t* out, std::size_t count, const ColourLookup& lookup,
                std::uint64_t* lit, bool stream) {
#ifdef QUORBS_WIDE_LOOKUP
  if (Current() == LookUpKind::Wide && count >= 64) return WideSpan(in, out, count, lookup, lit, stream);
#endif
  for (std::size_t i = 0; i < count; i += 64) {
    const int n = static_cast<int>(std::min<std::size_t>(64, count - i));
    const std::uint64_t bits = PlainGroups(in + i, out + i, 0xFF, n, lookup);
    if (lit) SetLitByte(lit, i, bits);
  }
}
