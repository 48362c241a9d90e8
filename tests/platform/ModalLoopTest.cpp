#include <csignal>

#include "platform/win/ModalLoop.h"
#include "tests/platform/WinFixture.h"

namespace {

constexpr int TerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

class ModalLoopTest : public WinTest {
 protected:
  // Restarts the window system with the three termination signals at `handler` (it reads
  // them when it starts: under `nohup make test` SIGHUP comes in ignored); TearDown puts
  // them back as they were.
  void StartWithSignals(void (*handler)(int)) {
    WinTest::TearDown();
    for (int i = 0; i < 3; ++i) {
      struct sigaction a = {};
      a.sa_handler = handler;
      sigemptyset(&a.sa_mask);
      sigaction(TerminationSignals[i], &a, &before_[i]);
    }
    changed_ = true;
    WinTest::SetUp();
  }
  void TearDown() override {
    WinTest::TearDown();
    if (changed_)
      for (int i = 0; i < 3; ++i) sigaction(TerminationSignals[i], &before_[i], nullptr);
  }

 private:
  bool changed_ = false;
  struct sigaction before_[3];
};

TEST_F(ModalLoopTest, OwnerGetsEnterIdleWithTheDialogAndIsDisabledMeanwhile) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 150, 150}, owner);
  bool ended = false;
  int idles = 0;
  bool ownerEnabledDuring = true;
  ProbeOf(owner).answer = [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m != WM_ENTERIDLE) return std::nullopt;
    EXPECT_EQ(w, MSGF_DIALOGBOX);
    EXPECT_EQ(HWND(LOWORD(l)), dialog);
    ownerEnabledDuring = IsWindowEnabled(owner);
    if (++idles == 3)
      ended = true;
    else
      PostMessage(dialog, WM_NULL, 0, 0);  // something to do, then dry again
    return 0;
  };
  EXPECT_TRUE(RunModalLoop(dialog, owner, ended));
  EXPECT_EQ(idles, 3);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(Got(owner, WM_ENABLE).size(), 2u);
}

// The frame chain of an animated dialog: the owner answers each WM_ENTERIDLE with
// WM_TIMER to the dialog, which renders and posts WM_NULL to itself.
TEST_F(ModalLoopTest, EnterIdleDrivesAFrameChainWithOnePresentPerFrame) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, owner);
  bool ended = false;
  int frames = 0;
  ProbeOf(owner).answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_ENTERIDLE) SendMessage(HWND(LOWORD(l)), WM_TIMER, 0, 0);
    return std::nullopt;
  };
  ProbeOf(dialog).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_TIMER) return std::nullopt;
    if (++frames == 10) ended = true;
    PostMessage(h, WM_NULL, 0, 0);
    return 0;
  };
  int before = host_->Frames();
  RunModalLoop(dialog, owner, ended);
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(host_->Frames() - before, 10);
}

TEST_F(ModalLoopTest, QuitLeavesTheLoopAndReachesTheOuterLoop) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, owner);
  bool ended = false;
  PostQuitMessage(0);
  EXPECT_FALSE(RunModalLoop(dialog, owner, ended));
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(ModalLoopTest, DestroyingTheDialogEndsTheLoopAndAnOwnerDisabledBeforeStaysDisabled) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, owner);
  EnableWindow(owner, false);
  bool ended = false;
  PostMessage(dialog, WM_CLOSE, 0, 0);  // DefWindowProc destroys it
  EXPECT_TRUE(RunModalLoop(dialog, owner, ended));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(ModalLoopTest, AFilterTakesMessagesBeforeDispatch) {
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
  bool ended = false;
  PostMessage(dialog, WM_USER, 0, 0);
  PostMessage(dialog, WM_USER + 1, 0, 0);
  int filtered = 0;
  RunModalLoop(dialog, HWND(), ended, [&](MSG& m) {
    if (m.message == WM_USER) {
      ++filtered;
      return true;
    }
    if (m.message == WM_USER + 1) ended = true;
    return false;
  });
  EXPECT_EQ(filtered, 1);
  EXPECT_TRUE(Got(dialog, WM_USER).empty());
  EXPECT_EQ(Got(dialog, WM_USER + 1).size(), 1u);
}

TEST_F(ModalLoopTest, SystemModalDialogShutsOutOtherWindowsWhileItRuns) {
  HWND other = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND owner = Make(WS_POPUP | WS_VISIBLE, {100, 0, 320, 240});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE | DS_SYSMODAL, {150, 50, 250, 150}, owner);
  bool ended = false;
  ProbeOf(dialog).answer = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      EXPECT_EQ(GetSysModalWindow(), dialog);
      Mouse(HostEvent::Kind::MouseDown, 10, 10);  // on `other`
      Mouse(HostEvent::Kind::MouseUp, 10, 10);
      Mouse(HostEvent::Kind::MouseDown, 160, 60);  // on the dialog
    }
    if (m == WM_LBUTTONDOWN) ended = true;
    return std::nullopt;
  };
  PostMessage(dialog, WM_USER, 0, 0);
  RunModalLoop(dialog, owner, ended);
  EXPECT_TRUE(Got(other, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(Got(dialog, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(GetSysModalWindow(), HWND());
}

// The display goes away while a modal dialog runs inside the application's loop: the
// main window is asked to close, the nested loop gives way, and the application's loop
// ends with a failure code even when the main window quits with 0 or refuses to close.
TEST_F(ModalLoopTest, ALostDisplayEndsNestedLoopsAndTheProgramWithAFailureCode) {
  struct Case {
    const char* name;
    bool mainCloses;  // WM_CLOSE destroys the main window and posts quit 0, or is refused
  };
  for (const Case& c : {Case{"main window closes", true}, Case{"main window refuses", false}}) {
    SCOPED_TRACE(c.name);
    HWND main = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
    HWND box = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SYSMODAL, {50, 50, 150, 150});
    ProbeOf(main).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_CLOSE) return std::nullopt;
      if (c.mainCloses) {
        DestroyWindow(h);
        PostQuitMessage(0);
      }
      return 0;
    };
    bool ended = false, modalDone = false, modalResult = true;
    int idles = 0;
    int code = RunMessageLoop([&] {
      if (++idles > 1000) {
        PostQuitMessage(99);
        return false;
      }  // the loss did not get through
      if (!modalDone) {
        HostEvent e;
        e.kind = HostEvent::Kind::HostLost;
        host_->Inject(e);
        modalResult = RunModalLoop(box, HWND(), ended);
        modalDone = true;
      }
      return true;
    });
    EXPECT_FALSE(modalResult);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Got(main, WM_CLOSE).size(), 1u);
    EXPECT_EQ(IsWindow(main), !c.mainCloses);
    TearDown();  // a fresh window system for the next case: the failure code stays set
    SetUp();
    log_.clear();
  }
}

// A termination signal arrives while a modal dialog runs inside the application's loop:
// the main window is asked to close, the nested loop gives way, and the application's
// loop ends with 128 + the signal. A second signal would act as without the window system.
TEST_F(ModalLoopTest, ATerminationSignalEndsNestedLoopsInOrder) {
  StartWithSignals(SIG_DFL);
  for (int signal : TerminationSignals) {
    SCOPED_TRACE(signal);
    HWND main = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
    HWND box = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SYSMODAL, {50, 50, 150, 150});
    ProbeOf(main).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_CLOSE) return std::nullopt;
      DestroyWindow(h);
      PostQuitMessage(0);
      return 0;
    };
    bool ended = false, modalDone = false, modalResult = true;
    int idles = 0;
    ProbeOf(box).answer = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_USER) std::raise(signal);  // handled inside the nested loop
      return std::nullopt;
    };
    int code = RunMessageLoop([&] {
      if (++idles > 1000) {
        PostQuitMessage(99);
        return false;
      }  // the signal did not get through
      if (!modalDone) {
        PostMessage(box, WM_USER, 0, 0);
        modalResult = RunModalLoop(box, main, ended);
        modalDone = true;
      }
      return true;
    });
    EXPECT_FALSE(modalResult);
    EXPECT_EQ(code, 128 + signal);
    EXPECT_EQ(Got(main, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(main));
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    WinTest::TearDown();
    WinTest::SetUp();
    log_.clear();
  }
}

TEST_F(ModalLoopTest, ASignalIgnoredAtStartStaysIgnored) {
  StartWithSignals(SIG_IGN);
  HWND main = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  for (int signal : TerminationSignals) {
    SCOPED_TRACE(signal);
    std::raise(signal);  // would end the test program if it were not ignored
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  EXPECT_TRUE(Got(main, WM_CLOSE).empty());
  EXPECT_TRUE(IsWindow(main));
}

}  // namespace
