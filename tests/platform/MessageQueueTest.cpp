/*
 * Checks the message queue from the caller's side: the order of sent, posted, paint and quit
 * messages, timers, refusal of dead window handles and old pointer tokens, and the idle steps of
 * the application loop. The tests make a probe window through the fixture, feed it with
 * PostMessage, SendMessage or SetTimer, and drain the queue with Pump, PeekMessage or
 * RunMessageLoop. What reached the window is read from log_ or Got, while what merely left the
 * queue is read from the MSG.
 */
#include "platform/win/ModalLoop.h"
#include "platform/win/Timer.h"
#include "tests/platform/WinFixture.h"

#include <thread>

namespace {

class MessageQueueTest : public WinTest {};

// Each step either sends or posts WM_USER + n; `expected` is the order the window sees them.
struct OrderCase {
  const char* name;
  std::vector<std::pair<bool, int>> steps;  // (post?, n)
  std::vector<int> expected;
};

// In the third case 1 and 3 are queued while 2 goes straight to the window, so the log holds 2
// before Pump runs and 2, 1, 3 after it.
TEST_F(MessageQueueTest, SendIsImmediateAndPostWaitsForTheLoopInOrder) {
  const OrderCase cases[] = {
      {"sends only", {{false, 1}, {false, 2}}, {1, 2}},
      {"posts keep their order", {{true, 1}, {true, 2}, {true, 3}}, {1, 2, 3}},
      {"a send overtakes earlier posts", {{true, 1}, {false, 2}, {true, 3}}, {2, 1, 3}},
  };
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  for (const OrderCase& c : cases) {
    // All cases share one window and one log, so what the case before left must go first.
    log_.clear();
    for (auto [post, n] : c.steps) {
      if (post)
        EXPECT_TRUE(PostMessage(w, WM_USER + n, 0, 0));
      else
        SendMessage(w, WM_USER + n, 0, 0);
    }
    Pump();
    std::vector<int> got;
    // Messages below WM_USER are the window system's own and are dropped; subtracting WM_USER
    // gives back the step's n.
    for (const Seen& s : log_)
      if (s.message >= WM_USER) got.push_back(s.message - WM_USER);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(MessageQueueTest, SendReturnsTheAnswer) {
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  // The probe answers WM_USER alone; the empty optional gives no answer of its own for any other
  // message.
  ProbeOf(w).answer = [](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (m == WM_USER) return wp + lp;
    return std::nullopt;
  };
  EXPECT_EQ(SendMessage(w, WM_USER, 40, 2), 42);
}

TEST_F(MessageQueueTest, PaintComesOnlyWhenNothingElseWaits) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  // Takes the new window's first paint out of the way, so that the WM_PAINT seen below comes from
  // InvalidateRect.
  Pump();
  log_.clear();
  InvalidateRect(w, nullptr, false);
  PostMessage(w, WM_USER + 1, 0, 0);
  PostMessage(w, WM_USER + 2, 0, 0);
  MSG m;
  std::vector<UINT> order;
  while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    // The loop ends only because the paint is dispatched: a WM_PAINT that is merely taken out
    // comes back at the next peek.
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
  // Painted (by DefWindowProc): no second WM_PAINT.
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PaintStaysUntilTheWindowIsPaintedAndNoRemoveLeavesMessages) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  MSG m;
  PostMessage(w, WM_USER, 7, 0);
  // PM_NOREMOVE leaves the message queued, so the next peek finds the same one, with its wParam of
  // 7.
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 7);
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);  // not dispatched: still there
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  RECT r;
  // Taking WM_PAINT out twice has not touched the update area: it is still the whole 50 by 50
  // window, and only ValidateRect empties it.
  EXPECT_TRUE(GetUpdateRect(w, &r, false));
  EXPECT_EQ(r, (RECT{0, 0, 50, 50}));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterWhatWasPostedBeforeAndEndsGetMessage) {
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  PostMessage(w, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  // GetMessage returns false for WM_QUIT but still fills in the message, whose wParam carries the
  // exit code given to PostQuitMessage.
  EXPECT_FALSE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
}

TEST_F(MessageQueueTest, StaleAndForgedWindowsAreRefused) {
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  PostMessage(w, WM_USER, 0, 0);  // queued before the window goes
  ASSERT_TRUE(DestroyWindow(w));
  // One handle was valid until DestroyWindow, the other is a made-up number; both must fail in the
  // same way in each call.
  for (HWND bad : {w, HWND(54321)}) {
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
    // Recognisable values, to show that the refused calls leave the caller's rectangle as it was.
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(bad, &r));
    EXPECT_FALSE(GetClientRect(bad, &r));
    EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(bad, HWND_TOP, 0, 0, 1, 1, 0));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(GetDC(bad));
    EXPECT_EQ(SetFocus(bad), HWND());
    EXPECT_EQ(GetWindowUserData(bad), nullptr);
    EXPECT_FALSE(CreateWindow("probe", "", WS_CHILD, 0, 0, 1, 1, bad, 1));
    EXPECT_EQ(SetTimer(bad, 1, 10), 0);
  }
  log_.clear();
  Pump();  // the message queued for the gone window reaches nobody
  EXPECT_TRUE(log_.empty());
}

TEST_F(MessageQueueTest, PointerTokensAreRefusedOnceTheRingHasMovedOn) {
  int x = 5;
  LPARAM t = PtrParam(&x);
  EXPECT_EQ(ParamPtrAs<int>(t), &x);
  EXPECT_EQ(ParamPtr(0), nullptr);
  EXPECT_EQ(ParamPtr(t ^ (1 << 12)), nullptr);  // another generation
  // Enough new tokens to push the first out of the ring. It must then give null although x itself
  // is still alive.
  for (int i = 0; i < 2000; ++i) PtrParam(&x);
  EXPECT_EQ(ParamPtr(t), nullptr);
}

// On a clock moved by hand: a timer is due exactly when its interval has passed, not a
// millisecond later, and a late one fires once and is due an interval after it fired.
TEST_F(MessageQueueTest, ATimerIsDueTheMomentItsIntervalHasPassed) {
  // Static, so that the clock lambda can read it without a capture; the assignment below sets it
  // again if the test is repeated in one process.
  static std::uint64_t now = 1000;
  now = 1000;
  SetTimerClock([] { return now; });
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  ASSERT_EQ(SetTimer(w, 4, 100), 4);
  MSG m;
  // Set at 1000 with an interval of 100, the timer is due at 1100, so one millisecond is left.
  now = 1099;
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(MsUntilNextTimer(), 1u);
  now = 1100;
  EXPECT_EQ(MsUntilNextTimer(), 0u);
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 4);
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));  // next due at 1200
  // The times 1200, 1300 and 1400 have gone by, yet one message comes. The next is counted from
  // the firing, 1450 + 100 = 1550, and not from the old grid at 1500.
  now = 1450;  // late by more than two intervals
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  now = 1549;
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  now = 1550;
  EXPECT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  // The next test sleeps in real time, so the clock moved by hand must not stay in place.
  SetTimerClock(nullptr);
}

TEST_F(MessageQueueTest, TimersFireWhenDueAndStopWhenKilled) {
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  EXPECT_EQ(SetTimer(w, 9, 5), 9);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.hwnd, w);
  EXPECT_EQ(m.wParam, 9);
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));  // rescheduled, not due yet
  EXPECT_TRUE(KillTimer(w, 9));
  EXPECT_FALSE(KillTimer(w, 9));
  // Twice the interval, so a timer that had survived KillTimer would show up in the peek.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
}

// Steps 1 and 2 return true and the loop runs straight on; from step 3 on it waits whenever the
// queue is empty. Nothing is posted after steps 3 and 4, so reaching step 5 relies on the
// fixture's host returning from a wait without a message.
TEST_F(MessageQueueTest, AppLoopRunsIdleUntilItReturnsFalseAndEndsOnQuit) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  int idles = 0;
  int code = RunMessageLoop([&] {
    ++idles;
    if (idles == 5) PostMessage(w, WM_USER, 0, 0);
    if (idles == 6) PostQuitMessage(4);
    return idles < 3;  // after the third step the loop waits between messages
  });
  EXPECT_EQ(code, 4);
  EXPECT_EQ(idles, 6);
  EXPECT_EQ(Got(w, WM_USER).size(), 1u);
  EXPECT_EQ(host_->Waits(), 2);   // after steps 3 and 4; at 5 and 6 a message waited
  EXPECT_EQ(host_->Frames(), 6);  // one frame per idle step
}

TEST_F(MessageQueueTest, AppLoopPaintsBeforeItsFirstIdleStep) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  std::size_t paintsAtFirstIdle = 0;
  int idles = 0;
  RunMessageLoop([&] {
    // Counted inside the first step, because a count taken after the loop could not tell whether
    // the paint came before it.
    if (idles++ == 0) paintsAtFirstIdle = Got(w, WM_PAINT).size();
    PostQuitMessage(0);
    return true;
  });
  EXPECT_EQ(paintsAtFirstIdle, 1u);
}

}  // namespace
