/*
 * Checks how a path is shortened to a given width, from a table of paths, rooms and expected
 * texts. Units is passed in as the measuring function, so the results depend on no font.
 */
#include "merge/PathLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One unit a byte, five for a 'W': the label's room is a width, not a count.
int Units(std::string_view s) {
  int n = 0;
  for (char c : s) n += c == 'W' ? 5 : 1;
  return n;
}

TEST(PathLabel, WholeWhenItFitsElseItsEndBehindAnEllipsisWithTheNameWhole) {
  struct Case {
    const char* what;
    std::string path;
    int room;
    std::string shown;
  } cases[] = {
      {"empty", "", 10, ""},
      {"fits", "a.sav", 10, "a.sav"},
      {"fits exactly", "/tmp/Quorbs44.sav", 17, "/tmp/Quorbs44.sav"},
      {"as much of the folders as fits", "/home/ann/quorbits/settings/Quorbs44.sav", 25, ".../settings/Quorbs44.sav"},
      {"a cut inside a folder's name", "/home/ann/quorbits/settings/Quorbs44.sav", 27, "...ts/settings/Quorbs44.sav"},
      {"wide letters take more room", "/WWWW/x.sav", 10, ".../x.sav"},
      {"the name alone when the ellipsis would not fit beside it", "/a/Quorbs44.sav", 12, "Quorbs44.sav"},
      {"a name too long for the label: its end", "/a/Quorbs44-backup.sav", 10, "...kup.sav"},
      {"a name without folders, too long", "Quorbs44-backup.sav", 10, "...kup.sav"},
      {"never from inside a UTF-8 character", "/ab/\xC3\xA9\xC3\xA9/x.sav", 12, "...\xC3\xA9/x.sav"},
      {"no room at all", "/a/b.sav", 0, "..."},
  };
  for (const Case& c : cases) {
    std::string shown = PathLabel(c.path, c.room, Units);
    EXPECT_EQ(shown, c.shown) << c.what;
    // The ellipsis alone takes 3 units and is shown even with no room, so the limit can't hold
    // below that.
    if (c.room >= 3) {
      EXPECT_LE(Units(shown), c.room) << c.what;
    }
  }
}

}  // namespace
