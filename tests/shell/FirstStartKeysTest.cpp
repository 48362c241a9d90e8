// The keys of a first start: the "Making default file" box comes up before the main
// window exists; Enter ends it, and the keys after it reach the main window at once,
// however the Enter's release and the next keys fall around the window's making; a
// termination signal while it is up ends it, and the program, and makes no file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "platform/Keys.h"
#include "platform/controls/MessageBox.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"
#include "settings/SettingsDialog.h"
#include "tests/shell/ShellFixture.h"

namespace {

HostEvent KeyEvent(HostEvent::Kind kind, std::uint16_t key, bool repeat = false) {
  HostEvent e;
  e.kind = kind;
  e.key = key;
  e.repeat = repeat;
  return e;
}

HostEvent Down(std::uint16_t key, bool repeat = false) { return KeyEvent(HostEvent::Kind::KeyDown, key, repeat); }
HostEvent Up(std::uint16_t key) { return KeyEvent(HostEvent::Kind::KeyUp, key); }

HostEvent PointerAt(int x, int y) {
  HostEvent e;
  e.kind = HostEvent::Kind::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

struct KeyOrder {
  const char* Name;
  std::vector<HostEvent> WhileTheBoxIsUp;  // arrive while the box runs
  std::vector<HostEvent> AfterTheWindow;   // arrive once the main window is shown
};

void PrintTo(const KeyOrder& c, std::ostream* os) { *os << c.Name; }

class FirstStartKeysTest : public ShellTest, public ::testing::WithParamInterface<KeyOrder> {
 protected:
  // The messages are shown as real boxes, each given the keys of its moment.
  void ShowBoxesWith(const std::vector<HostEvent>& events) {
    SetMessageSink([this, events](const TFileMessage& m) {
      messages_.push_back(m);
      for (const HostEvent& e : events) host_->Inject(e);
      MessageBox(HWND(), m.Text.c_str(), m.Caption.c_str(), MB_OK);
    });
  }
};

TEST_P(FirstStartKeysTest, EnterEndsTheBoxAndEscapeThenQuitsAtOnce) {
  const KeyOrder& c = GetParam();
  int dialogs = 0;
  RunSettingsDialog = [&dialogs](HWND, TSettings&) {
    ++dialogs;
    return IDCANCEL;
  };
  ShowBoxesWith(c.WhileTheBoxIsUp);
  TRingsWindow& w = MakeWindow();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Text, "Could not find Quorbs44.sav\rMaking default file");
  // The main window has the focus and is the active window before any pointer event.
  EXPECT_EQ(GetActiveWindow(), w.HWindow);
  EXPECT_EQ(GetFocus(), w.HWindow);
  for (const HostEvent& e : c.AfterTheWindow) host_->Inject(e);
  EXPECT_TRUE(PumpSawQuit()) << "Escape after the first-start box did not quit";
  EXPECT_EQ(dialogs, 0) << "the Enter that ended the box opened the settings too";
}

// Enter on the box's OK: its release, a held Enter's repeats and Escape land before or
// after the main window is made, with or without the pointer over the box.
INSTANTIATE_TEST_SUITE_P(
    Orders, FirstStartKeysTest,
    ::testing::Values(
        KeyOrder{"ReleasedInTheBox", {Down(VK_RETURN), Up(VK_RETURN)}, {Down(VK_ESCAPE), Up(VK_ESCAPE)}},
        KeyOrder{"ReleasedAfterTheWindow", {Down(VK_RETURN)}, {Up(VK_RETURN), Down(VK_ESCAPE), Up(VK_ESCAPE)}},
        KeyOrder{"HeldAcrossTheWindow",
                 {Down(VK_RETURN), Down(VK_RETURN, true)},
                 {Down(VK_RETURN, true), Up(VK_RETURN), Down(VK_ESCAPE), Up(VK_ESCAPE)}},
        KeyOrder{"EscapeTypedAhead", {Down(VK_RETURN), Up(VK_RETURN), Down(VK_ESCAPE), Up(VK_ESCAPE)}, {}},
        KeyOrder{"EscapeDownBeforeTheReturnIsUp", {Down(VK_RETURN), Down(VK_ESCAPE)}, {Up(VK_RETURN), Up(VK_ESCAPE)}},
        KeyOrder{"PointerOverTheBox",
                 {PointerAt(320, 240), Down(VK_RETURN), Up(VK_RETURN)},
                 {Down(VK_ESCAPE), Up(VK_ESCAPE)}}),
    [](const ::testing::TestParamInfo<KeyOrder>& p) { return std::string(p.param.Name); });

// SIGTERM, Ctrl+C or a hang-up while the box is up end the box without an answer, and
// the program: only an answer makes the default file.
class FirstStartSignalTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstStartSignalTest, EndsTheBoxAndTheProgramWithoutMakingTheFile) {
  const int signal = GetParam();
  SetMessageSink([&](const TFileMessage& m) {
    messages_.push_back(m);
    MSG msg;
    PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE);  // the window system is up: the signal is caught
    std::raise(signal);                            // and waits for the box's loop, which it ends
    MessageBox(HWND(), m.Text.c_str(), m.Caption.c_str(), MB_OK);
  });
  MakeWindow();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("Quorbs44.sav"));
  EXPECT_TRUE(SettingsFile->MemoryOnly());
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE) && msg.message != WM_QUIT) DispatchMessage(&msg);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 128 + signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, FirstStartSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(sigabbrev_np(p.param)); });

}  // namespace
