// Waiting for a message on a host that really sleeps: the wait ends only for a message
// (a wake that finds none sleeps again, with no idle step and no frame), it sleeps no
// longer than the next timer, and a termination signal wakes it through its self-pipe.
#include <poll.h>

#include <csignal>
#include <functional>

#include "platform/win/ModalLoop.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Timer.h"
#include "tests/platform/WinFixture.h"

namespace {

// A headless host whose WaitEvents stands for a sleep: each call is recorded and may do
// something (inject input, raise a signal).
class SleepingHost : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  bool CanWait() const override { return true; }
  bool NeedsRedraw() const override { return uncovered; }
  bool Frame(Scene& scene) override {
    uncovered = false;
    return HeadlessBackend::Frame(scene);
  }
  bool uncovered = false;
  void WakeOn(int fd) override { wakeFd = fd; }
  void WaitEvents(int timeoutMs) override {
    HeadlessBackend::WaitEvents(timeoutMs);
    timeouts.push_back(timeoutMs);
    if (onWait) onWait(static_cast<int>(timeouts.size()));
  }
  std::vector<int> timeouts;
  std::function<void(int)> onWait;
  int wakeFd = -1;
};

class MessageWaitTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    auto host = std::make_unique<SleepingHost>(ScreenW, ScreenH);
    sleeping_ = host.get();
    UseBackend(std::move(host));
    host_ = sleeping_;
    WNDCLASS wc;
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "probe";
    RegisterClass(wc);
  }
  SleepingHost* sleeping_ = nullptr;
};

TEST_F(MessageWaitTest, WakesThatBringNoMessageRunNoIdleStepAndNoFrame) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  sleeping_->onWait = [&](int call) {
    if (call == 3) PostMessage(w, WM_USER, 0, 0);  // the third wake brings a message
  };
  int idles = 0;
  int framesAtSecondIdle = -1;
  int code = RunMessageLoop([&] {
    if (++idles == 2) {
      framesAtSecondIdle = sleeping_->Frames();
      PostQuitMessage(3);
    }
    return false;
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(idles, 2);  // not one per wake
  EXPECT_EQ(framesAtSecondIdle, 1);
  EXPECT_EQ(Got(w, WM_USER).size(), 1u);
  ASSERT_EQ(sleeping_->timeouts.size(), 3u);
  for (int t : sleeping_->timeouts) EXPECT_GE(t, 1000);  // no timer: only the listeners' slow look
}

TEST_F(MessageWaitTest, SleepsNoLongerThanTheNextTimer) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  SetTimer(w, 1, 40);
  MSG m;
  while (!PeekMessage(&m, HWND(), 0, 0, PM_NOREMOVE) || m.message != WM_TIMER) {
    if (m.message == WM_PAINT) Pump();
    WaitMessage();
  }
  ASSERT_FALSE(sleeping_->timeouts.empty());
  for (int t : sleeping_->timeouts) EXPECT_LE(t, 40);
}

TEST_F(MessageWaitTest, ATerminationSignalWakesTheWaitThroughItsPipe) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  ProbeOf(w).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_CLOSE) return std::nullopt;
    DestroyWindow(h);
    return 0;
  };
  bool readable = false;
  sleeping_->onWait = [&](int call) {
    if (call != 2) return;
    std::raise(SIGTERM);
    pollfd p{sleeping_->wakeFd, POLLIN, 0};
    readable = poll(&p, 1, 0) == 1;  // what a real host's poll would have woken for
  };
  int code = RunMessageLoop([] { return false; });
  EXPECT_EQ(code, 128 + SIGTERM);
  EXPECT_GE(sleeping_->wakeFd, 0);
  EXPECT_EQ(sleeping_->wakeFd, TerminationWakeFd());
  EXPECT_TRUE(readable);
  pollfd p{TerminationWakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0);  // taking the signal emptied the pipe
  EXPECT_EQ(sleeping_->timeouts.size(), 2u);
}

// The host window was uncovered while the program slept: it is shown again at once, not
// when the next message happens to come.
TEST_F(MessageWaitTest, AnUncoveredHostIsShownAgainBeforeTheWaitSleepsOn) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  int framesAtThirdWait = -1;
  sleeping_->onWait = [&](int call) {
    if (call == 1) sleeping_->uncovered = true;  // an expose arrives during the first sleep
    if (call == 3) {
      framesAtThirdWait = sleeping_->Frames();
      PostMessage(w, WM_USER, 0, 0);
    }
  };
  Pump();  // the new window's paint
  const int before = sleeping_->Frames();
  WaitMessage();
  EXPECT_EQ(framesAtThirdWait - before, 1);  // one frame, before the second sleep
  EXPECT_FALSE(sleeping_->uncovered);
}

}  // namespace
