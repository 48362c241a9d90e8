// Waiting for a message on a host that really sleeps: the wait ends only for a message
// (a wake that finds none sleeps again, with no idle step and no frame), it sleeps no
// longer than the next timer and without a limit when none is set, and a termination
// signal wakes it through its self-pipe.
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/win/ModalLoop.h"
#include "platform/win/SingleInstance.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Timer.h"
#include "platform/win/WindowState.h"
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
  void WakeOn(const std::vector<int>& fds) override { wakeFds = fds; }
  void WaitEvents(int timeoutMs) override {
    HeadlessBackend::WaitEvents(timeoutMs);
    timeouts.push_back(timeoutMs);
    if (onWait) onWait(static_cast<int>(timeouts.size()));
  }
  std::vector<int> timeouts;
  std::function<void(int)> onWait;
  std::vector<int> wakeFds;  // as given before the last wait
};

// True when a real host's poll on these descriptors would wake now.
bool AnyReadable(const std::vector<int>& fds) {
  std::vector<pollfd> polls;
  for (int fd : fds) polls.push_back(pollfd{fd, POLLIN, 0});
  return poll(polls.data(), polls.size(), 0) > 0;
}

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
  for (int t : sleeping_->timeouts) EXPECT_EQ(t, -1);  // no timer: nothing but a message wakes it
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
    EXPECT_FALSE(AnyReadable(sleeping_->wakeFds));
    std::raise(SIGTERM);
    readable = AnyReadable(sleeping_->wakeFds);  // what a real host's poll would have woken for
  };
  int code = RunMessageLoop([] { return false; });
  EXPECT_EQ(code, 128 + SIGTERM);
  ASSERT_GE(TerminationWakeFd(), 0);
  EXPECT_NE(std::find(sleeping_->wakeFds.begin(), sleeping_->wakeFds.end(), TerminationWakeFd()),
            sleeping_->wakeFds.end());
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

// A second instance on a single-instance listener. The wait watches the listener and any
// connection accepted before its request came, with no timeout of its own but a waiting
// connection's time; each test's window listens for the probe class.
class InstanceWakeTest : public MessageWaitTest {
 protected:
  void SetUp() override {
    MessageWaitTest::SetUp();
    window_ = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    Pump();
    AppendInstanceWakeFds(listening_);
    ASSERT_EQ(listening_.size(), 1u);
  }
  void TearDown() override {
    for (int fd : peers_) close(fd);
    MessageWaitTest::TearDown();
  }
  // A peer connected to the probe class's listener, as a second instance connects.
  int Connect() {
    auto path = InstanceChannelPath("probe");
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path->c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    peers_.push_back(fd);
    return fd;
  }
  static void Send(int fd) { ASSERT_EQ(send(fd, "RAISE\n", 6, MSG_NOSIGNAL), 6); }
  // What the listener answered: "OK\n", or "" when it closed without a word.
  static std::string Reply(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2 * InstanceReplyTimeoutMs) != 1) return "(no answer)";
    char buf[8] = {};
    ssize_t n = read(fd, buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, n) : "";
  }
  static std::vector<int> WakeFds() {
    std::vector<int> fds;
    AppendInstanceWakeFds(fds);
    return fds;
  }
  HWND window_;
  std::vector<int> listening_;
  std::vector<int> peers_;
};

TEST_F(InstanceWakeTest, ASecondInstanceWakesTheWaitAndIsRaised) {
  int peer = -1;
  bool readableBefore = true, readableAfter = false;
  sleeping_->onWait = [&](int call) {
    if (call == 1) {
      readableBefore = AnyReadable(sleeping_->wakeFds);
      peer = Connect();
      Send(peer);
      readableAfter = AnyReadable(sleeping_->wakeFds);  // a real host's poll wakes for it
    } else {
      PostMessage(window_, WM_USER, 0, 0);
    }
  };
  WaitMessage();
  EXPECT_FALSE(readableBefore);
  EXPECT_TRUE(readableAfter);
  EXPECT_NE(std::find(sleeping_->wakeFds.begin(), sleeping_->wakeFds.end(), listening_[0]), sleeping_->wakeFds.end());
  EXPECT_EQ(host_->Raises(), 1);
  EXPECT_EQ(Reply(peer), "OK\n");
  for (int t : sleeping_->timeouts) EXPECT_EQ(t, -1);
  EXPECT_EQ(WakeFds(), listening_);
}

// A peer that connects first and sends later: its connection is watched until the
// request comes, and the program goes on meanwhile.
TEST_F(InstanceWakeTest, AConnectionStillToBeReadIsWatchedUntilItsRequestComes) {
  int peer = Connect();
  Pump();
  const std::vector<int> watched = WakeFds();
  ASSERT_EQ(watched.size(), 2u);
  auto left = MsUntilInstanceTimeout();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, static_cast<std::uint64_t>(InstanceReplyTimeoutMs));
  EXPECT_EQ(host_->Raises(), 0);
  sleeping_->onWait = [&](int call) {
    if (call == 1) {
      EXPECT_FALSE(AnyReadable(sleeping_->wakeFds));
      Send(peer);
      EXPECT_TRUE(AnyReadable(sleeping_->wakeFds));
    } else {
      PostMessage(window_, WM_USER, 0, 0);
    }
  };
  WaitMessage();
  ASSERT_FALSE(sleeping_->timeouts.empty());
  EXPECT_GT(sleeping_->timeouts[0], 0);  // the connection's time, no longer
  EXPECT_LE(sleeping_->timeouts[0], InstanceReplyTimeoutMs);
  EXPECT_EQ(host_->Raises(), 1);
  EXPECT_EQ(Reply(peer), "OK\n");
  EXPECT_EQ(WakeFds(), listening_);
  EXPECT_FALSE(MsUntilInstanceTimeout());
}

// A peer that never sends is closed once its time is up, unserved; many such peers at
// once are held only up to a handful, the rest closed at once.
TEST_F(InstanceWakeTest, APeerThatSendsNothingIsClosedInTime) {
  int silent = Connect();
  sleeping_->onWait = [&](int call) {
    if (call == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(sleeping_->timeouts[0] + 20));  // the sleep itself
    } else {
      PostMessage(window_, WM_USER, 0, 0);
    }
  };
  WaitMessage();
  ASSERT_GE(sleeping_->timeouts.size(), 2u);
  EXPECT_EQ(sleeping_->timeouts[1], -1);
  EXPECT_EQ(host_->Raises(), 0);
  EXPECT_EQ(Reply(silent), "");
  EXPECT_EQ(WakeFds(), listening_);

  std::vector<int> flood;
  for (int i = 0; i < 12; ++i) {
    flood.push_back(Connect());
    Pump();  // the listener's backlog is short: each is accepted before the next comes
  }
  const std::size_t kept = WakeFds().size() - listening_.size();
  EXPECT_GE(kept, 1u);
  EXPECT_LT(kept, flood.size());
  int closed = 0;
  for (int fd : flood) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) == 1) ++closed;
  }
  EXPECT_EQ(static_cast<std::size_t>(closed), flood.size() - kept);
}

// A listener that cannot accept for want of descriptors stays readable: the wait leaves
// it out, or it would wake at once again and again, and looks at it now and then.
TEST_F(InstanceWakeTest, AListenerOutOfDescriptorsIsLookedAtNowAndThenInsteadOfWatched) {
  Connect();
  pid_t pid = fork();
  if (pid == 0) {
    const int lowestFree = dup(0);  // every descriptor below it is in use
    close(lowestFree);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
    Pump();
    const std::vector<int> fds = WakeFds();
    if (std::find(fds.begin(), fds.end(), listening_[0]) != fds.end()) _exit(3);
    const auto look = MsUntilInstanceTimeout();
    _exit(look && *look > 0 && *look <= 1000 ? 0 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  Pump();  // with descriptors to spare the connection is taken
  EXPECT_EQ(WakeFds().size(), 2u);
}

}  // namespace
