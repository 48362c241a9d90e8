// Paths shortened from the left keep their last names whole and never split a letter.
#include <gtest/gtest.h>

#include "platform/text/ShortPath.h"

namespace {

// One pixel per letter (a UTF-8 sequence counts once), so widths read as letter counts.
int Letters(std::string_view s) {
  int n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(ShortPath, KeepsTheLastNamesThatFitAndCutsOnlyFromTheLeft) {
  const std::string sav = "/home/ann/quorbits/run/Quorbs44.sav";  // 35 letters
  struct Case {
    std::string path;
    int width;
    std::string shown;
  } cases[] = {
      {sav, 35, sav},                                  // fits exactly: as it is
      {sav, 34, ".../ann/quorbits/run/Quorbs44.sav"},  // the first folder gives way
      {sav, 29, ".../quorbits/run/Quorbs44.sav"},      // as many last names as fit
      {sav, 28, ".../run/Quorbs44.sav"},
      {sav, 20, ".../run/Quorbs44.sav"},
      {sav, 19, ".../Quorbs44.sav"},
      {sav, 15, "...Quorbs44.sav"},  // the last name whole, without its slash
      {sav, 12, "...rbs44.sav"},     // the last name alone is too wide: its end
      {sav, 3, "..."},
      {sav, 0, "..."},
      {"/a/bbbbbbbb/cc/", 8, ".../cc/"},  // a folder's trailing slash stays
      {"relative/folder/name", 12, ".../name"},
      {"/x/\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", 6, "...\xC3\xA9t\xC3\xA9"},  // whole letters only
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortenPathFromLeft(c.path, c.width, Letters), c.shown) << c.path << " in " << c.width;
}

}  // namespace
