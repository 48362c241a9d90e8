// Which displays a full-screen host covers: the pointer's by default, one by number,
// all of them spanned with the rings' centre on the first.
#include <gtest/gtest.h>

#include "platform/backend/DisplayChoice.h"

namespace {

// Two heads side by side, the second one smaller and lower, and a third above the first.
const std::vector<DisplayRect> Heads{{0, 0, 1024, 768}, {1024, 100, 800, 600}, {0, -480, 640, 480}};

struct ChoiceCase {
  int wanted, pointerX, pointerY;
  int index;
  DisplayRect area;
};

class DisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoiceTest, OneDisplayIsTheOneAskedForOrThePointers) {
  const ChoiceCase& c = GetParam();
  DisplayChoice choice = ChooseDisplays(Heads, c.wanted, c.pointerX, c.pointerY, false);
  ASSERT_TRUE(choice.error.empty()) << choice.error;
  EXPECT_EQ(choice.index, c.index);
  EXPECT_EQ(choice.area, c.area);
  EXPECT_EQ(choice.centre, (DisplayRect{0, 0, c.area.w, c.area.h}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayChoiceTest,
                         ::testing::Values(ChoiceCase{-1, 10, 10, 0, Heads[0]}, ChoiceCase{-1, 1500, 300, 1, Heads[1]},
                                           ChoiceCase{-1, 1024, 100, 1, Heads[1]},  // its top-left pixel
                                           ChoiceCase{-1, 1023, 767, 0, Heads[0]},  // the first's last pixel
                                           ChoiceCase{-1, 100, -10, 2, Heads[2]},
                                           ChoiceCase{-1, 1500, 50, 0, Heads[0]},  // on no display
                                           ChoiceCase{1, 10, 10, 1, Heads[1]},     // the number wins
                                           ChoiceCase{2, 1500, 300, 2, Heads[2]}));

TEST(DisplayChoiceSpanTest, SpanningCoversEveryDisplayAndCentresOnTheFirst) {
  DisplayChoice c = ChooseDisplays(Heads, 1, 1500, 300, true);
  ASSERT_TRUE(c.error.empty());
  EXPECT_EQ(c.area, (DisplayRect{0, -480, 1824, 1248}));
  EXPECT_EQ(c.centre, (DisplayRect{0, 480, 1024, 768}));  // the first, within the area
  DisplayChoice one = ChooseDisplays({Heads[1]}, -1, 0, 0, true);
  EXPECT_EQ(one.area, Heads[1]);
  EXPECT_EQ(one.centre, (DisplayRect{0, 0, 800, 600}));
}

TEST(DisplayChoiceSpanTest, ADisplayThatIsNotThereIsAnErrorNamingTheRange) {
  DisplayChoice c = ChooseDisplays(Heads, 3, 0, 0, false);
  EXPECT_EQ(c.index, -1);
  EXPECT_NE(c.error.find("0 to 2"), std::string::npos) << c.error;
  EXPECT_FALSE(ChooseDisplays({}, -1, 0, 0, false).error.empty());
}

TEST(DisplayByNameTest, ANameIsFoundExactlyAndAMissingOneListsTheNames) {
  const std::vector<std::string> names{"HEADLESS-1", "HEADLESS-2", "DP-1"};
  EXPECT_EQ(FindDisplayByName(names, "HEADLESS-2").index, 1);
  EXPECT_EQ(FindDisplayByName(names, "DP-1").index, 2);
  for (const char* missing : {"headless-2", "HEADLESS", "DP-10", ""}) {
    DisplayByName d = FindDisplayByName(names, missing);
    EXPECT_EQ(d.index, -1) << missing;
    EXPECT_NE(d.error.find("HEADLESS-1, HEADLESS-2, DP-1"), std::string::npos) << d.error;
  }
  EXPECT_NE(FindDisplayByName({}, "DP-1").error.find("no display has a name"), std::string::npos);
}

// A window spanning monitors (the root window, a saver's) is drawn on per monitor: each
// copy takes the part on its monitor, in the window's coordinates.
struct PartCase {
  DisplayRect window;
  int display;
  DisplayRect part;
};

class PartOnDisplayTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartOnDisplayTest, ThePartOfAWindowOnADisplayIsInTheWindowsCoordinates) {
  const PartCase& c = GetParam();
  EXPECT_EQ(PartOnDisplay(c.window, Heads[c.display]), c.part);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartOnDisplayTest,
    ::testing::Values(
        // The root window of the three heads: each head is its own rectangle, moved by the
        // window's origin (-480 above).
        PartCase{{0, -480, 1824, 1248}, 0, {0, 480, 1024, 768}}, PartCase{{0, -480, 1824, 1248}, 1, {1024, 580, 800, 600}},
        PartCase{{0, -480, 1824, 1248}, 2, {0, 0, 640, 480}},
        // A saver's window on exactly one head, a preview inside one, a window over the seam.
        PartCase{{1024, 100, 800, 600}, 1, {0, 0, 800, 600}}, PartCase{{1100, 200, 320, 240}, 1, {0, 0, 320, 240}},
        PartCase{{900, 0, 300, 200}, 0, {0, 0, 124, 200}}, PartCase{{900, 0, 300, 200}, 1, {124, 100, 176, 100}},
        // Touching is not covering: nothing of the window is on the head beside it.
        PartCase{{1024, 100, 800, 600}, 0, {}}, PartCase{{0, 0, 1024, 768}, 2, {}}));

TEST(PartOnDisplayTest, TheDisplaysUnderAWindowAreThoseItHasAPartOn) {
  EXPECT_EQ(DisplaysUnder(Heads, {0, -480, 1824, 1248}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(DisplaysUnder(Heads, {1100, 200, 320, 240}), (std::vector<int>{1}));
  EXPECT_EQ(DisplaysUnder(Heads, {900, 0, 300, 200}), (std::vector<int>{0, 1}));
  EXPECT_TRUE(DisplaysUnder(Heads, {3000, 0, 10, 10}).empty());
  // A mirror (a projector showing the first head) gets no figure of its own.
  EXPECT_EQ(DisplaysUnder({Heads[0], Heads[1], Heads[0]}, {0, 0, 1824, 768}), (std::vector<int>{0, 1}));
}

}  // namespace
