/*
 * Checks that a name list keeps texts in the order added, cuts them at a zero byte, and can be
 * found by a numeric handle while it lives. A handle kept past its list's lifetime must find
 * nothing, even after many new lists.
 */
#include "objects/TNameList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

TEST(NameList, KeepsTheOrderTextsWereAdded) {
  TNameList list(32, 32);
  for (const char* s : {"b", "a", "c"}) list.Add(s);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Text(0), "b");
  EXPECT_EQ(list.Text(1), "a");
  EXPECT_EQ(list.Text(2), "c");
  EXPECT_EQ(list.Text(3), "");
  EXPECT_EQ(list.Text(-1), "");
}

TEST(NameList, TextsEndAtTheirFirstZeroByte) {
  TNameList list;
  // The literal holds a zero after "00" and the view spans all 32 bytes, so the list must do the
  // cutting.
  const char field[32] = "Preset 00\0    ";
  list.Add(std::string_view(field, sizeof field));
  EXPECT_EQ(*list.At(0), "Preset 00");
}

TEST(NameList, HandlesNameLiveListsOnly) {
  EXPECT_EQ(NameListFromHandle(0), nullptr);
  std::set<std::uint32_t> seen;
  std::uint32_t gone;
  {
    TNameList a, b;
    EXPECT_NE(a.Handle(), 0u);
    EXPECT_NE(a.Handle(), b.Handle());
    EXPECT_EQ(NameListFromHandle(a.Handle()), &a);
    EXPECT_EQ(NameListFromHandle(b.Handle()), &b);
    gone = a.Handle();
    seen = {a.Handle(), b.Handle()};
  }
  EXPECT_EQ(NameListFromHandle(gone), nullptr);
  // Lists made later never take over a handle of a list that has gone.
  for (int i = 0; i < 100; ++i) {
    // Each list dies at the end of its turn, giving the next one every chance to reuse a handle.
    auto later = std::make_unique<TNameList>();
    EXPECT_FALSE(seen.count(later->Handle()));
    seen.insert(later->Handle());
  }
  EXPECT_EQ(NameListFromHandle(gone), nullptr);
}

}  // namespace
