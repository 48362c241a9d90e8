/*
 * Checks PathLabel against a table of paths: up to 27 characters come back whole, longer paths as
 * their last 27, and no result may exceed PathLabelChars.
 */
#include "merge/PathLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathLabel, ShortPathsWholeLongOnesByTheirLast27Characters) {
  const std::string p27 = "/tmp/abcdefghij/Quorbs4.sav";                                  // 27 characters
  const std::string p30 = "/x/y" + std::string("/tmp/abcdefghij/Quorbs4.sav").substr(1);  // 30
  ASSERT_EQ(p27.size(), 27u);
  ASSERT_EQ(p30.size(), 30u);
  // In the last case /Quorbs44.sav takes 13 characters, which leaves room for 14 of the 300 d's.
  struct Case {
    std::string path, shown;
  } cases[] = {
      {"", ""},
      {"a.sav", "a.sav"},
      {p27, p27},
      {"/" + p27, p27},
      {p30, p30.substr(3)},
      {std::string(300, 'd') + "/Quorbs44.sav", std::string(14, 'd') + "/Quorbs44.sav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathLabel(c.path), c.shown) << c.path;
    EXPECT_LE(PathLabel(c.path).size(), PathLabelChars);
  }
}

}  // namespace
