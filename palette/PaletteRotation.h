// Palette cycling arithmetic: which entries move for a shift, and the fixed-point
// accumulator that turns the cycling speed into a whole shift per step. Pure functions;
// the main window applies them with the palette calls:
//
//   std::int32_t shift = AdvanceCycle(CycleAccumulator, CycleIncrement);
//   if (shift != 0) {
//     GetPaletteEntries(pal, 10, NumColours, &CycleBuffer[10]);
//     for (const TAnimateCall& c : PlanRotation(NumColours, shift).Calls)
//       AnimatePalette(pal, c.Start, c.Count, &CycleBuffer[c.Source]);
//   }
//
// Only entries 10 .. 9 + NumColours move: afterwards entry 10 + k holds the old entry
// 10 + ((k + shift) mod NumColours). A positive shift moves colours towards lower
// indices. A shift larger than the count rotates by the shift modulo the count, so every
// colour stays present exactly once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Types.h"

// One palette animation call: entries Start .. Start + Count - 1 take the saved entries
// Source .. Source + Count - 1 (the saved copy is indexed like the palette).
struct TAnimateCall {
  std::uint16_t Start = 0;
  std::uint16_t Count = 0;
  std::uint16_t Source = 0;
  friend bool operator==(const TAnimateCall&, const TAnimateCall&) = default;
};

struct TRotationPlan {
  std::array<TAnimateCall, 2> Calls{};
};

// The two calls that rotate entries 10 .. 9 + numColours by shift. numColours is taken
// as at most 236; with 0 colours or a shift of 0 both calls cover nothing. A shift of
// exactly +-numColours keeps its two calls (the first covers nothing, the second writes
// every entry back where it was).
TRotationPlan PlanRotation(int numColours, std::int32_t shift);

// Rotates the entries of a whole 256-entry palette in place, as the calls of PlanRotation
// would on the display's palette.
void RotateEntries(std::span<PALETTEENTRY, 256> entries, int numColours, std::int32_t shift);

// The accumulator's advance per step for a "Palette cycling" position (-128..128 in the
// dialog): position x 5000, a 16.16 fixed-point number of entries.
constexpr std::int32_t CycleIncrementFor(std::int16_t position) { return std::int32_t{position} * 5000; }

// Adds increment to the accumulator and takes off its whole part: returns the floor of
// the sum / 65536 and leaves the remainder 0..65535 in accumulator.
std::int32_t AdvanceCycle(std::int32_t& accumulator, std::int32_t increment);
