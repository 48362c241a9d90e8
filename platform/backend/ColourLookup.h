// Palette indices to 32-bit pixels through a 256-entry table: the tight loop of the CPU
// presenters. Each group of eight pixels (Surface.h) is looked up whole; the wide
// instructions that do it fastest are chosen when the program starts, by what the
// processor has (the package is built for baseline x86-64).
#pragma once

#include <cstddef>
#include <cstdint>

// The table, and the same split into its four byte planes for the wide lookup.
struct ColourLookup {
  std::uint32_t table[256] = {};
  alignas(64) std::uint8_t planes[4][256] = {};
  void Set(const std::uint32_t* colours);
};

// How the lookup runs: Plain is any x86-64 (and any other processor); Wide needs
// AVX-512 with byte permutes (VBMI).
enum class LookUpKind { Plain, Wide };
bool LookUpRuns(LookUpKind kind);  // the processor has what `kind` needs
// The kind in use: the fastest that runs, unless a test chose another that runs.
LookUpKind CurrentLookUp();
void UseLookUp(LookUpKind kind);

// For a row of `width` pixels: writes the groups whose bits are set in `groups` (the
// row's (width + 511) / 512 words, bit k of word w the group at x = 8 (64 w + k)), and
// sets their bits in `lit` (same layout) anew; the other groups' lit bits stay.
void LookUpRowGroups(const std::uint8_t* in, std::uint32_t* out, int width, const std::uint64_t* groups,
                     std::uint64_t* lit, const ColourLookup& lookup);

// Looks up `count` pixels, with which of their groups of eight hold anything but index 0
// (bit g of word g / 64 of `lit`, set or cleared) when `lit` is not null. `stream`: the
// pixels bypass the cache where the wide lookup runs (for a write larger than the cache,
// where it measured faster; smaller writes are faster cached, and the display reads them).
void LookUpSpan(const std::uint8_t* in, std::uint32_t* out, std::size_t count, const ColourLookup& lookup,
                std::uint64_t* lit = nullptr, bool stream = false);
