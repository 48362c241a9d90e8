/*
 * Checks an owning list of string pointers by comparing its contents, read through ForEach, with
 * what a series of calls should leave behind. Growth, refused positions and lookup by pointer are
 * tried on plain collections. A subclass that logs each freed item shows which removals destroy an
 * item and in what order.
 */
#include "objects/TCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what FreeItem was handed, to see that removals go through it.
struct TRecordingCollection : TCollection<std::string> {
  using TCollection::TCollection;
  // The base destructor could no longer reach this class's FreeItem, so the items are freed here,
  // while Freed still exists.
  ~TRecordingCollection() override { FreeAll(); }
  std::vector<std::string> Freed;

 protected:
  // Logs a copy of the text, since the item itself dies with the pointer on return.
  void FreeItem(std::unique_ptr<std::string> item) override { Freed.push_back(*item); }
};

std::vector<std::string> Contents(const TCollection<std::string>& c) {
  std::vector<std::string> out;
  c.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

std::unique_ptr<std::string> Text(const char* s) { return std::make_unique<std::string>(s); }

TEST(Collection, KeepsInsertionOrderAndInsertsAtAPosition) {
  TCollection<std::string> c(2, 2);
  EXPECT_TRUE(c.Insert(Text("b")));
  EXPECT_TRUE(c.Insert(Text("a")));
  EXPECT_TRUE(c.Insert(Text("c")));  // grows past the first limit
  EXPECT_TRUE(c.AtInsert(0, Text("first")));
  // Position 2 of first, b, a, c puts the new item before "a".
  EXPECT_TRUE(c.AtInsert(2, Text("middle")));
  EXPECT_TRUE(c.AtInsert(c.Count(), Text("last")));
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"first", "b", "middle", "a", "c", "last"}));
  EXPECT_GE(c.Limit, c.Count());
}

TEST(Collection, RefusesBadIndices) {
  TCollection<std::string> c;
  c.Insert(Text("x"));
  EXPECT_EQ(c.At(-1), nullptr);
  EXPECT_EQ(c.At(1), nullptr);
  EXPECT_FALSE(c.AtInsert(-1, Text("y")));
  // With one item, 0 and 1 are valid insert positions; 2 would leave a gap.
  EXPECT_FALSE(c.AtInsert(2, Text("y")));
  EXPECT_FALSE(c.AtFree(1));
  EXPECT_EQ(c.AtRemove(-1), nullptr);
  EXPECT_EQ(Contents(c), std::vector<std::string>{"x"});
}

TEST(Collection, FixedSizeCollectionRefusesWhenFull) {
  // A growth step of 0 makes the first limit final.
  TCollection<std::string> c(2, 0);
  EXPECT_TRUE(c.Insert(Text("a")));
  EXPECT_TRUE(c.Insert(Text("b")));
  EXPECT_FALSE(c.Insert(Text("c")));
  EXPECT_EQ(c.Count(), 2);
}

TEST(Collection, FindsByIdentityAndByTest) {
  TCollection<std::string> c;
  c.Insert(Text("same"));
  c.Insert(Text("same"));
  std::string* second = c.At(1);
  EXPECT_EQ(c.IndexOf(second), 1);  // identity, not equal text
  std::string stranger = "same";
  EXPECT_EQ(c.IndexOf(&stranger), -1);
  EXPECT_EQ(c.FirstThat([](const std::string& s) { return s == "same"; }), c.At(0));
  EXPECT_EQ(c.FirstThat([](const std::string& s) { return s.empty(); }), nullptr);
}

TEST(Collection, RemovalsGoThroughFreeItem) {
  TRecordingCollection c;
  c.Insert(Text("a"));
  c.Insert(Text("b"));
  c.Insert(Text("c"));
  EXPECT_TRUE(c.AtFree(1));
  std::unique_ptr<std::string> taken = c.AtRemove(0);  // taken out, not freed
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, "a");
  EXPECT_EQ(c.Freed, std::vector<std::string>{"b"});
  c.Insert(Text("d"));
  c.FreeAll();
  // After the removals c and d remain, and FreeAll frees from the end, so d comes before c.
  EXPECT_EQ(c.Freed, (std::vector<std::string>{"b", "d", "c"}));
  EXPECT_EQ(c.Count(), 0);
}

}  // namespace
