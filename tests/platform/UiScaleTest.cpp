// The UI scale chosen from the environment, the desktop's Xft.dpi and the display's size.
#include "platform/win/UiScale.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/DesktopScale.h"

namespace {

// One row of the table: the settings found, then the scale expected from them. A null string is a
// variable that is not set.
struct ScaleCase {
  const char* what;
  const char* quorbs;
  const char* gdk;
  const char* qt;
  // A dpi of 0 means that the desktop gives none, so the choice passes on to the display's size.
  int dpi, width, height;
  int scale;
  // Expected only for a bad value in quorbs; bad gdk or qt values are passed over without a
  // message.
  bool problem;
};

// By size alone both sides must be large enough: 3840 by 2160 gives 2, but 3840 by 1080 stays at
// 1. A dpi is divided by 96 and rounded, so 144 is 1.5 and becomes 2, while 120 is 1.25 and
// becomes 1. A desktop scale is lowered to what the display can hold, as 3 becomes 2 on 1920 by
// 1080. The user's own setting is not lowered: 3 stays 3 on that same display.
TEST(UiScale, ChosenFromOwnSettingThenDesktopThenDisplaySize) {
  const ScaleCase cases[] = {
      // By the display's size alone.
      {"small screen", nullptr, nullptr, nullptr, 0, 1280, 800, 1, false},
      {"full HD", nullptr, nullptr, nullptr, 0, 1920, 1080, 1, false},
      {"QHD laptop by size", nullptr, nullptr, nullptr, 0, 2560, 1440, 1, false},
      {"4K", nullptr, nullptr, nullptr, 0, 3840, 2160, 2, false},
      {"wide but low", nullptr, nullptr, nullptr, 0, 3840, 1080, 1, false},
      {"8K", nullptr, nullptr, nullptr, 0, 7680, 4320, 4, false},
      {"beyond 8K stays at the largest step", nullptr, nullptr, nullptr, 0, 15360, 8640, 4, false},
      // The desktop's scale, in order GDK_SCALE, QT_SCALE_FACTOR, Xft.dpi.
      {"Xft.dpi 192", nullptr, nullptr, nullptr, 192, 2560, 1440, 2, false},
      {"Xft.dpi 96 on 4K", nullptr, nullptr, nullptr, 96, 3840, 2160, 1, false},
      {"Xft.dpi 144 rounds up", nullptr, nullptr, nullptr, 144, 2880, 1800, 2, false},
      {"Xft.dpi 120 rounds down", nullptr, nullptr, nullptr, 120, 3000, 2000, 1, false},
      {"Xft.dpi 288", nullptr, nullptr, nullptr, 288, 3840, 2160, 3, false},
      {"QT 1.5 rounds", nullptr, nullptr, "1.5", 96, 3000, 2000, 2, false},
      {"QT 1.25 rounds", nullptr, nullptr, "1.25", 192, 3000, 2000, 1, false},
      {"GDK before QT and dpi", nullptr, "2", "1", 96, 2560, 1440, 2, false},
      {"GDK 1 on 4K", nullptr, "1", nullptr, 0, 3840, 2160, 1, false},
      {"bad GDK falls to QT", nullptr, "two", "2", 0, 2560, 1440, 2, false},
      {"bad QT falls to dpi", nullptr, nullptr, "-1", 192, 2560, 1440, 2, false},
      {"empty variables count as unset", "", "", "", 0, 3840, 2160, 2, false},
      {"desktop scale kept to what fits", nullptr, "3", nullptr, 0, 1920, 1080, 2, false},
      {"desktop scale on a small screen", nullptr, "2", nullptr, 0, 1366, 768, 1, false},
      // QUORBS_SCALE first, whatever the desktop says; a bad one is reported and skipped.
      {"own scale", "3", "1", nullptr, 96, 1920, 1080, 3, false},
      {"own scale 1 on 4K", "1", nullptr, nullptr, 0, 3840, 2160, 1, false},
      {"own scale too large", "9", nullptr, nullptr, 192, 2560, 1440, 2, true},
      {"own scale zero", "0", nullptr, nullptr, 0, 3840, 2160, 2, true},
      {"own scale not whole", "1.5", nullptr, nullptr, 0, 1920, 1080, 1, true},
      {"own scale not a number", "big", "2", nullptr, 0, 2560, 1440, 2, true},
  };
  for (const ScaleCase& c : cases) {
    // Names the row in a failure message, as all rows share the same checks.
    SCOPED_TRACE(c.what);
    // Filled by position, so the order here must match the fields of ScaleSources.
    ScaleSources s{c.quorbs, c.gdk, c.qt, c.dpi, c.width, c.height};
    ScaleChoice choice = ChooseUiScale(s);
    EXPECT_EQ(choice.scale, c.scale);
    EXPECT_EQ(!choice.problem.empty(), c.problem) << choice.problem;
    // The message has to name the variable, so that the user knows which setting was skipped. Rows
    // without a problem have an empty message and would fail this search.
    if (c.problem) {
      EXPECT_NE(choice.problem.find("QUORBS_SCALE"), std::string::npos);
    }
  }
}

// The resource name must match in full, so neither "Xft.dpix" nor the wildcard "*dpi" counts,
// while blanks around the name and the value are ignored. A fraction is accepted, as 120.4 gives
// 120. Values that are missing, not numbers, zero, negative or huge like 1e9 all give 0, the same
// value the scale table uses for no dpi.
TEST(UiScale, XftDpiIsReadFromTheResourceDatabase) {
  const struct {
    const char* text;
    int dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120.4", 120},
      {"  Xft.dpi :\t96\r\n", 96},
      {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},  // the last one wins
      {"", 0},
      {"Xft.antialias:\t1\n", 0},
      {"Xft.dpix:\t192\n", 0},
      {"*dpi:\t192\n", 0},
      {"Xft.dpi:\tlarge\n", 0},
      {"Xft.dpi:\t0\n", 0},
      {"Xft.dpi:\t-192\n", 0},
      {"Xft.dpi:\t\n", 0},
      {"Xft.dpi:\t1e9\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(XftDpiFromResources(c.text), c.dpi) << c.text;
}

}  // namespace
