#include "palette/PaletteRotation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A palette whose entry i is (i, 0, 0), so a moved entry tells where it came from.
std::array<PALETTEENTRY, 256> Numbered() {
  std::array<PALETTEENTRY, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0, 0, PC_RESERVED};
  return p;
}

int From(const std::array<PALETTEENTRY, 256>& p, int i) { return p[static_cast<std::size_t>(i)].peRed; }

TEST(PaletteRotation, ExamplesOfMovedEntries) {
  auto p = Numbered();
  RotateEntries(p, 236, 1);
  EXPECT_EQ(From(p, 10), 11);
  EXPECT_EQ(From(p, 244), 245);
  EXPECT_EQ(From(p, 245), 10);

  p = Numbered();
  RotateEntries(p, 100, -3);
  for (int i = 13; i <= 109; ++i) EXPECT_EQ(From(p, i), i - 3);
  EXPECT_EQ(From(p, 10), 107);
  EXPECT_EQ(From(p, 11), 108);
  EXPECT_EQ(From(p, 12), 109);
}

TEST(PaletteRotation, ShiftOfTheWholeCountWritesEverythingBack) {
  TRotationPlan plan = PlanRotation(2, 2);
  EXPECT_EQ(plan.Calls[0].Count, 0);
  EXPECT_EQ(plan.Calls[1], (TAnimateCall{10, 2, 10}));
  auto p = Numbered();
  RotateEntries(p, 2, 2);
  EXPECT_EQ(p, Numbered());
}

TEST(PaletteRotation, NothingMovesWithoutColoursOrShift) {
  for (auto [n, shift] : {std::pair{0, 5}, {100, 0}, {-3, 1}}) {
    TRotationPlan plan = PlanRotation(n, shift);
    EXPECT_EQ(plan.Calls[0].Count + plan.Calls[1].Count, 0) << n << " " << shift;
  }
}

// Every count and a wide range of shifts, larger than the count too, against the rule
// new 10 + k = old 10 + ((k + shift) mod N); nothing outside 10 .. 9 + N moves, and the
// two calls always stay inside the animated entries.
TEST(PaletteRotation, EveryCountAndShiftFollowsTheModuloRule) {
  const auto original = Numbered();
  std::vector<int> shifts;
  for (int s = -25; s <= 25; ++s) shifts.push_back(s);
  for (int s : {-32768, -1000, -237, -236, -235, 235, 236, 237, 1000, 32767}) shifts.push_back(s);
  for (int n = 1; n <= 236; ++n) {
    for (int shift : shifts) {
      for (const TAnimateCall& c : PlanRotation(n, shift).Calls) {
        if (c.Count == 0) continue;
        ASSERT_GE(c.Start, 10);
        ASSERT_LE(c.Start + c.Count, 10 + n);
        ASSERT_LE(c.Source + c.Count, 10 + n);
      }
      auto p = original;
      RotateEntries(p, n, shift);
      for (int i = 0; i < 256; ++i) {
        int want = i;
        if (i >= 10 && i < 10 + n) want = 10 + (((i - 10 + shift) % n) + n) % n;
        ASSERT_EQ(From(p, i), want) << "n " << n << " shift " << shift << " entry " << i;
      }
    }
  }
}

TEST(PaletteRotation, ShiftLargerThanTheCountKeepsEveryColour) {
  auto p = Numbered();
  RotateEntries(p, 3, 7);  // 7 mod 3 = 1
  EXPECT_EQ(From(p, 10), 11);
  EXPECT_EQ(From(p, 11), 12);
  EXPECT_EQ(From(p, 12), 10);
  p = Numbered();
  RotateEntries(p, 1, 10);  // one colour: nothing to rotate, nothing lost
  EXPECT_EQ(p, Numbered());
}

TEST(PaletteCycle, ShiftsPerStepFromAResetAccumulator) {
  struct Case {
    std::int16_t position;
    std::vector<int> shifts;  // of steps 1, 2, ...
  } cases[] = {
      {20, {1, 2, 1, 2, 1, 2}},
      {128, {9, 10, 10, 10, 9, 10}},
      {-128, {-10, -10, -10, -10, -9, -10}},
      {0, std::vector<int>(30, 0)},
  };
  for (const Case& c : cases) {
    std::int32_t acc = 0;
    for (std::size_t step = 0; step < c.shifts.size(); ++step) {
      EXPECT_EQ(AdvanceCycle(acc, CycleIncrementFor(c.position)), c.shifts[step]) << c.position << " step " << step + 1;
      EXPECT_GE(acc, 0);
      EXPECT_LT(acc, 65536);
    }
  }
}

TEST(PaletteCycle, SlowSpeedsShiftEveryThirteenSteps) {
  for (std::int16_t position : {1, -1}) {
    std::int32_t acc = 0;
    std::vector<int> moving;
    for (int step = 1; step <= 40; ++step)
      if (int shift = AdvanceCycle(acc, CycleIncrementFor(position)); shift != 0) {
        EXPECT_EQ(shift, position);
        moving.push_back(step);
      }
    EXPECT_EQ(moving, position > 0 ? (std::vector<int>{14, 27, 40}) : (std::vector<int>{1, 14, 27, 40}));
  }
}

// Between steps the accumulator holds 0..65535 and the dialog's speeds give 257
// increments: over that whole domain the step is the floor and remainder of the sum by
// 65536, written here as a shift and a mask.
TEST(PaletteCycle, EveryAccumulatorAndSpeedFollowsTheFloorFormula) {
  long mismatches = 0;
  for (int position = -128; position <= 128; ++position) {
    const std::int32_t increment = CycleIncrementFor(static_cast<std::int16_t>(position));
    for (std::int32_t start = 0; start < 65536; ++start) {
      const std::int64_t sum = std::int64_t{start} + increment;
      std::int32_t acc = start;
      const std::int32_t shift = AdvanceCycle(acc, increment);
      if (shift != static_cast<std::int32_t>(sum >> 16) || acc != static_cast<std::int32_t>(sum & 0xFFFF)) {
        if (++mismatches <= 3)
          ADD_FAILURE() << "accumulator " << start << ", position " << position << ": shift " << shift
                        << ", remainder " << acc << ", expected " << (sum >> 16) << ", " << (sum & 0xFFFF);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PaletteCycle, ExtremeIncrementsDoNotOverflow) {
  std::int32_t acc = 65535;
  EXPECT_EQ(AdvanceCycle(acc, 2147483647), 32768);
  EXPECT_EQ(acc, 65534);
  acc = 0;
  EXPECT_EQ(AdvanceCycle(acc, -2147483647 - 1), -32768);
  EXPECT_EQ(acc, 0);
}

}  // namespace
