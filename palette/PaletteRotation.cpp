/*
 * Expresses a palette rotation as two block copies and turns a fractional speed into whole shifts.
 * Both copies read from a saved palette, which is why RotateEntries copies all 256 entries before
 * writing.
 */
#include "palette/PaletteRotation.h"

#include <algorithm>

namespace {
constexpr int FirstAnimated = 10;
constexpr int MaxAnimated = 236;
}  // namespace

TRotationPlan PlanRotation(int numColours, std::int32_t shift) {
  TRotationPlan plan;
  const int n = std::clamp(numColours, 0, MaxAnimated);
  if (n == 0 || shift == 0) return plan;
  // Widened first, because negating the smallest 32-bit value would overflow.
  std::int64_t s = shift < 0 ? -std::int64_t{shift} : shift;
  if (s > n) s = (s - 1) % n + 1;  // 1..n: same rotation as s mod n
  const auto u = [](std::int64_t v) { return static_cast<std::uint16_t>(v); };
  if (shift > 0) {
    // With n = 236 and s = 3, entries 10..242 take 13..245, then 243..245 take 10..12.
    plan.Calls[0] = {u(FirstAnimated), u(n - s), u(FirstAnimated + s)};
    plan.Calls[1] = {u(FirstAnimated + n - s), u(s), u(FirstAnimated)};
  } else {
    plan.Calls[0] = {u(FirstAnimated + s), u(n - s), u(FirstAnimated)};
    plan.Calls[1] = {u(FirstAnimated), u(s), u(FirstAnimated + n - s)};
  }
  return plan;
}

void RotateEntries(std::span<PALETTEENTRY, 256> entries, int numColours, std::int32_t shift) {
  std::array<PALETTEENTRY, 256> saved;
  std::copy(entries.begin(), entries.end(), saved.begin());
  for (const TAnimateCall& call : PlanRotation(numColours, shift).Calls)
    std::copy_n(saved.begin() + call.Source, call.Count, entries.begin() + call.Start);
}

std::int32_t AdvanceCycle(std::int32_t& accumulator, std::int32_t increment) {
  const std::int64_t sum = std::int64_t{accumulator} + increment;
  // Division truncates towards zero, so negative sums are rounded separately: from 0, an increment
  // of -5000 returns -1 and leaves 60536.
  const std::int64_t whole = sum >= 0 ? sum / 65536 : -((-sum + 65535) / 65536);  // floor
  accumulator = static_cast<std::int32_t>(sum - whole * 65536);
  return static_cast<std::int32_t>(whole);
}
