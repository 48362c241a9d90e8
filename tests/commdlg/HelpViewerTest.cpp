// The help viewer: opening a help file, scrolling it by keys, raising it again, closing
// it, and a clear message for a file that is not there.
#include <string>

#include "platform/commdlg/HelpText.h"
#include "platform/commdlg/WinHelp.h"
#include "platform/Keys.h"
#include "tests/commdlg/CommDlgFixture.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HelpTextTest, LinesSplitOnEveryLineEndAndTabsExpand) {
  // "\r\n" counts as one line end, and a lone "\n" or "\r" as one each. The tab after "four"
  // becomes four spaces and the control character \x01 one space. The hex escape stops before "y",
  // which is no hex digit.
  auto lines = helptext::SplitLines("one\r\ntwo\nthree\rfour\tx\x01y");
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four    x y"}));
  EXPECT_TRUE(helptext::SplitLines("").empty());
  // A line end closes a line and does not open another: two of them give two empty lines, not
  // three.
  EXPECT_EQ(helptext::SplitLines("\n\n").size(), 2u);
}

class HelpViewerTest : public CommDlgTest {
 protected:
  void SetUp() override {
    CommDlgTest::SetUp();
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Line " + std::to_string(i) + "\n";
    folder.Write("test.hlp", text);
    file = folder / "test.hlp";
  }
  void TearDown() override {
    // The viewer is closed while its owner and the window system still exist, so this has to come
    // before the base class's TearDown.
    WinHelp(owner, nullptr, HELP_QUIT, 0);
    CommDlgTest::TearDown();
  }
  // Sent straight to the viewer, so the key needs no focus and has been handled on return. The
  // window is looked up anew at each call.
  void Key(std::uint16_t vk) { SendMessage(HelpViewerWindow(), WM_KEYDOWN, vk, 0); }

  TempFolder folder;
  std::string file;
};

TEST_F(HelpViewerTest, OpensAtTheStartAndScrollsByKeys) {
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  HWND viewer = HelpViewerWindow();
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(IsWindowVisible(viewer));
  char caption[64];
  GetWindowText(viewer, caption, sizeof caption);
  EXPECT_STREQ(caption, "Help: test.hlp");
  EXPECT_EQ(HelpViewerTopLine(), 0);
  Key(VK_DOWN);
  EXPECT_EQ(HelpViewerTopLine(), 1);
  Key(VK_NEXT);
  int paged = HelpViewerTopLine();
  EXPECT_GT(paged, 2);
  Key(VK_END);
  int last = HelpViewerTopLine();
  EXPECT_GT(last, paged);
  EXPECT_LT(last, 200);
  Key(VK_DOWN);
  EXPECT_EQ(HelpViewerTopLine(), last);  // no scrolling past the end
  Key(VK_HOME);
  EXPECT_EQ(HelpViewerTopLine(), 0);
  Key(VK_UP);
  EXPECT_EQ(HelpViewerTopLine(), 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(HelpViewerWindow());
}

// The top line goes 0, 6, 3, 6, 0: two notches down are six lines, one up takes back three, one
// down adds three. Five notches up would reach -9 and stop at 0. Negative notches scroll down. The
// event carries a screen position, the middle of the window under test.
TEST_F(HelpViewerTest, TheWheelScrollsThreeLinesANotchOverTheTextItsBarAndButton) {
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  HWND viewer = HelpViewerWindow();
  auto turn = [this](HWND over, int notches) {
    RECT r;
    GetWindowRect(over, &r);
    HostEvent e;
    e.kind = HostEvent::Kind::Wheel;
    e.x = (r.left + r.right) / 2;
    e.y = (r.top + r.bottom) / 2;
    e.wheel = notches * WHEEL_DELTA;
    host_->Inject(e);
    Pump();
  };
  turn(viewer, -2);
  EXPECT_EQ(HelpViewerTopLine(), 6);
  turn(GetDlgItem(viewer, 100), 1);  // its scroll bar
  EXPECT_EQ(HelpViewerTopLine(), 3);
  turn(GetDlgItem(viewer, IDCANCEL), -1);  // the Close button
  EXPECT_EQ(HelpViewerTopLine(), 6);
  turn(viewer, 5);
  EXPECT_EQ(HelpViewerTopLine(), 0);
}

TEST_F(HelpViewerTest, AskingAgainRaisesTheOpenViewerAtTheStart) {
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  HWND viewer = HelpViewerWindow();
  Key(VK_NEXT);
  // The owner is made active first, otherwise the last check would hold without the viewer being
  // raised.
  SetActiveWindow(owner);
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  // The same handle shows that the open viewer was used again and no second one made.
  EXPECT_EQ(HelpViewerWindow(), viewer);
  EXPECT_EQ(HelpViewerTopLine(), 0);
  EXPECT_EQ(GetActiveWindow(), viewer);
}

TEST_F(HelpViewerTest, CloseButtonAndHelpQuitCloseIt) {
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  ClickOn(GetDlgItem(HelpViewerWindow(), IDCANCEL));
  Pump();
  EXPECT_FALSE(HelpViewerWindow());
  ASSERT_TRUE(WinHelp(owner, file.c_str(), HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(owner, file.c_str(), HELP_QUIT, 0));
  EXPECT_FALSE(HelpViewerWindow());
}

TEST_F(HelpViewerTest, MissingFileGetsAMessageAndNoViewer) {
  // This box belongs to the script's own window, so its idle message runs a step and no hook is
  // involved. The step passes the box on to be read and dismissed.
  script.Steps = {[&](HWND box) { script.Box(box); }};
  EXPECT_FALSE(WinHelp(owner, (folder / "Quorbs44.hlp").c_str(), HELP_INDEX, 0));
  EXPECT_FALSE(HelpViewerWindow());
  ASSERT_EQ(script.Boxes.size(), 1u);
  EXPECT_NE(script.Boxes[0].find("Cannot open the help file"), std::string::npos) << script.Boxes[0];
}

}  // namespace
