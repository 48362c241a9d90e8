// The lookup of indices into pixels, in every way this processor runs it: the colours of
// the groups asked for and nothing else, their lit bits renewed and the others kept,
// at any row width, target alignment and span length.
#include "platform/backend/ColourLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/platform/LookUpKinds.h"

namespace {

// Fills the output beforehand, so that a write to a pixel nobody asked for shows up.
constexpr std::uint32_t Untouched = 0xDEADBEEFu;

// Entry 0 gets a random colour like the others, so a lookup that skipped zero indices instead of
// writing their colour would be noticed.
ColourLookup RandomLookup(std::mt19937& random) {
  std::uint32_t table[256];
  for (std::uint32_t& c : table) c = static_cast<std::uint32_t>(random());
  ColourLookup l;
  l.Set(table);
  return l;
}

TEST(ColourLookup, RowGroupsWriteWhatIsAskedAndRenewItsLitBits) {
  for (LookUpKind kind : LookUpKindsHere()) {
    SCOPED_TRACE(NameOf(kind));
    const UsingLookUp use(kind);
    std::mt19937 random(17);
    const ColourLookup lookup = RandomLookup(random);
    for (int width : {1, 7, 8, 63, 64, 65, 117, 512, 513, 1100}) {
      SCOPED_TRACE(testing::Message() << "width " << width);
      // One bit stands for a group of 8 pixels and one word for 64 groups, or 512 pixels. Width
      // 513 therefore needs 2 words and 65 groups, the last a single pixel wide.
      const int words = (width + 511) / 512, groups = (width + 7) / 8;
      for (int round = 0; round < 40; ++round) {
        std::vector<std::uint8_t> in(static_cast<std::size_t>(width));
        for (std::uint8_t& p : in) p = random() % 3 ? 0 : static_cast<std::uint8_t>(random());
        // Setting the low three bits picks the last pixel of a group, and the minimum keeps it in
        // the row: at width 65, 64 | 7 = 71 becomes 64.
        if (round % 4 == 0)  // a group with its last index only
          in[std::min<std::size_t>(random() % width | 7, width - 1)] = 200;
        std::vector<std::uint64_t> asked(static_cast<std::size_t>(words), 0), lit(asked.size());
        for (int g = 0; g < groups; ++g)
          if (round % 5 == 0 || random() % 4 == 0) asked[g / 64] |= std::uint64_t{1} << (g % 64);
        // Random bits beforehand mean that an asked group may have to set its bit or clear it,
        // while the bit of a group not asked for must survive either way.
        for (std::uint64_t& w : lit) w = (std::uint64_t{random()} << 32) | random();
        const std::vector<std::uint64_t> litBefore = lit;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(width), Untouched);
        LookUpRowGroups(in.data(), out.data(), width, asked.data(), lit.data(), lookup);
        for (int g = 0; g < groups; ++g) {
          const bool isAsked = (asked[g / 64] >> (g % 64)) & 1;
          bool any = false;
          for (int x = 8 * g; x < std::min(8 * g + 8, width); ++x) {
            ASSERT_EQ(out[x], isAsked ? lookup.table[in[x]] : Untouched) << "pixel " << x;
            any |= in[x] != 0;
          }
          const bool litNow = (lit[g / 64] >> (g % 64)) & 1, litWas = (litBefore[g / 64] >> (g % 64)) & 1;
          // An asked group is lit exactly when one of its indices is not 0, whatever colour entry
          // 0 has.
          ASSERT_EQ(litNow, isAsked ? any : litWas) << "group " << g;
        }
      }
    }
  }
}

TEST(ColourLookup, SpansAtAnyAlignmentAndLength) {
  for (LookUpKind kind : LookUpKindsHere()) {
    SCOPED_TRACE(NameOf(kind));
    const UsingLookUp use(kind);
    std::mt19937 random(23);
    const ColourLookup lookup = RandomLookup(random);
    for (bool stream : {false, true})
      for (int offset = 0; offset < 17; ++offset)
        for (std::size_t count : {1u, 8u, 15u, 64u, 100u, 511u, 1030u}) {
          SCOPED_TRACE(testing::Message() << "offset " << offset << ", count " << count << ", stream " << stream);
          std::vector<std::uint8_t> in(count);
          for (std::uint8_t& p : in) p = random() % 2 ? 0 : static_cast<std::uint8_t>(random());
          // At the largest offset, 16, there are still 24 spare pixels behind the span to catch
          // writes past its end.
          std::vector<std::uint32_t> out(count + 40, Untouched);
          // All bits start set, so a group of zeros passes only if its bit was really cleared.
          std::vector<std::uint64_t> lit((count / 8 + 64) / 64 + 1, ~std::uint64_t{0});
          LookUpSpan(in.data(), out.data() + offset, count, lookup, lit.data(), stream);
          for (std::size_t i = 0; i < out.size(); ++i) {
            const bool inside = i >= static_cast<std::size_t>(offset) && i < offset + count;
            ASSERT_EQ(out[i], inside ? lookup.table[in[i - offset]] : Untouched) << "pixel " << i;
          }
          // Groups count from the start of the span, not from the target's alignment. With count
          // 100, group 12 covers just pixels 96 to 99.
          for (std::size_t g = 0; g < (count + 7) / 8; ++g) {
            bool any = false;
            for (std::size_t x = 8 * g; x < std::min(8 * g + 8, count); ++x) any |= in[x] != 0;
            ASSERT_EQ(((lit[g / 64] >> (g % 64)) & 1) != 0, any) << "group " << g;
          }
        }
  }
}

}  // namespace
