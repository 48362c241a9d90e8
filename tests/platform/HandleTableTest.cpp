/*
 * Checks that a handle table refuses handles that are null, made up or already removed, and that
 * it takes 65535 entries before it is full.
 */
#include "platform/HandleTable.h"

#include <gtest/gtest.h>

#include "platform/Types.h"

namespace {

TEST(HandleTable, GivesNonZeroHandlesAndRefusesStaleOnes) {
  HandleTable<HPEN, int> table;
  HPEN a = table.Add(std::make_unique<int>(1));
  HPEN b = table.Add(std::make_unique<int>(2));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  EXPECT_EQ(*table.Get(a), 1);
  EXPECT_TRUE(table.Remove(a));
  EXPECT_EQ(table.Get(a), nullptr);           // stale
  EXPECT_FALSE(table.Remove(a));              // twice
  EXPECT_EQ(table.Get(HPEN()), nullptr);      // none
  EXPECT_EQ(table.Get(HPEN(4321)), nullptr);  // forged
  HPEN c = table.Add(std::make_unique<int>(3));
  EXPECT_NE(c, a);  // a freed value is not handed out again at once
  EXPECT_EQ(table.Count(), 2u);
}

TEST(HandleTable, FullTableRefusesAndWrapsAroundFreedValues) {
  HandleTable<HPEN, int> table;
  HPEN first;
  // 65535 is the number of non-zero 16-bit values, so one more Add is refused. With first removed,
  // its value is the one free, and the search has to come round to it again.
  for (int i = 0; i < 65535; ++i) {
    HPEN h = table.Add(std::make_unique<int>(i));
    ASSERT_TRUE(h);
    if (i == 0) first = h;
  }
  EXPECT_FALSE(table.Add(std::make_unique<int>(0)));
  table.Remove(first);
  EXPECT_EQ(table.Add(std::make_unique<int>(7)), first);
}

}  // namespace
