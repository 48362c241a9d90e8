#include "platform/win/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "tests/platform/WinFixture.h"

namespace {

// The fixture gives each test its own runtime folder (mode 0700).
class SingleInstanceTest : public WinTest {
 protected:
  // Runs `second` in a child process (a second instance with a fresh window system) while
  // this process keeps its message loop going; returns the child's exit code.
  int RunSecondInstance(const std::function<bool()>& second) {
    pid_t pid = fork();
    if (pid == 0) {
      ShutdownWindowSystem();
      UseBackend(std::make_unique<HeadlessBackend>());
      _exit(second() ? 0 : 1);
    }
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      Pump();
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

constexpr const char* MainClass = "Quorbits from Far-Away";

TEST_F(SingleInstanceTest, ASecondInstanceRaisesTheFirstWindowAndEnds) {
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = MainClass;
  ASSERT_TRUE(RegisterClass(wc));
  HWND main = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240}, HWND(), 0, MainClass);
  HWND other = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Pump();
  ASSERT_EQ(GetActiveWindow(), other);
  EXPECT_FALSE(IsOtherInstanceRunning(MainClass));  // our own listener does not count
  int code = RunSecondInstance([] {
    if (!IsOtherInstanceRunning(MainClass)) return false;
    HWND found = FindWindow(MainClass, nullptr);
    // ... and the second instance never opened a host of its own.
    return IsWindow(found) && BringWindowToTop(found) && !HostStarted();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(host_->Raises(), 1);
  EXPECT_EQ(GetActiveWindow(), main);
  // The window gone, the class no longer answers.
  DestroyWindow(main);
  EXPECT_EQ(RunSecondInstance([] { return !IsOtherInstanceRunning(MainClass); }), 0);
}

TEST_F(SingleInstanceTest, NoListenerMeansNoOtherInstanceAndNoWindow) {
  EXPECT_FALSE(IsOtherInstanceRunning("dlg_merge"));
  EXPECT_FALSE(FindWindow("dlg_merge", nullptr));
}

// What a crash or a stray program leaves at the socket's path does not switch the check
// off: the next instance clears it and listens.
TEST_F(SingleInstanceTest, WhatIsLeftAtTheSocketPathIsCleared) {
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = "dlg_merge";
  ASSERT_TRUE(RegisterClass(wc));
  struct Case {
    const char* what;
    std::function<void(const std::string&)> leave;
  } cases[] = {
      {"a socket bound and abandoned",
       [](const std::string& path) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::strcpy(a.sun_path, path.c_str());
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
         close(fd);
       }},
      {"a plain file", [](const std::string& path) { std::ofstream(path) << "stray"; }},
  };
  for (const Case& c : cases) {
    auto path = InstanceChannelPath("dlg_merge");
    ASSERT_TRUE(path);
    c.leave(*path);
    EXPECT_FALSE(IsOtherInstanceRunning("dlg_merge")) << c.what;
    HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, HWND(), 0, "dlg_merge");
    EXPECT_EQ(RunSecondInstance([] { return IsOtherInstanceRunning("dlg_merge"); }), 0) << c.what;
    DestroyWindow(w);
  }
}

// The connecting side checks the listener's user id: another user's program listening
// at our socket's path is no instance of ours.
TEST_F(SingleInstanceTest, AListenerOfAnotherUserIsNoInstance) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  auto path = InstanceChannelPath("dlg_merge");
  ASSERT_TRUE(path);
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path->c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The listening end's credentials are taken at listen(): another user's.
    if (setgid(65534) != 0 || setuid(65534) != 0 || listen(listener, 4) != 0) _exit(2);
    (void)!write(ready[1], "x", 1);
    for (;;) {
      int c = accept(listener, nullptr, nullptr);
      (void)!send(c, "OK\n", 3, MSG_NOSIGNAL);
      close(c);
    }
  }
  char x;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  EXPECT_FALSE(IsOtherInstanceRunning("dlg_merge"));
  EXPECT_FALSE(FindWindow("dlg_merge", nullptr));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(listener);
  close(ready[0]);
  close(ready[1]);
}

// A /tmp fallback that another user made first is not used: the program says so once and
// keeps the check in a private folder of its own.
TEST_F(SingleInstanceTest, AFallbackFolderNotOursGivesWayToAPrivateOne) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to play another user";
  const uid_t user = 65534;
  const std::string shared = "/tmp/quorbs-" + std::to_string(user);
  struct stat st {};
  if (lstat(shared.c_str(), &st) == 0) GTEST_SKIP() << shared << " exists already";
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);  // made by root, not by the user
  const std::string cache = runtimeDir_ + "/cache";
  ASSERT_EQ(mkdir(cache.c_str(), 0700), 0);
  ASSERT_EQ(chown(cache.c_str(), user, user), 0);
  chmod(runtimeDir_.c_str(), 0711);
  const std::string errors = runtimeDir_ + "/errors";
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 2);
    if (setgid(user) != 0 || setuid(user) != 0) _exit(2);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    for (int i = 0; i < 3; ++i) {
      auto path = InstanceChannelPath("dlg_merge");
      if (!path || path->rfind(cache + "/quorbs/", 0) != 0) _exit(3);
    }
    struct stat own {};
    _exit(lstat((cache + "/quorbs").c_str(), &own) == 0 && (own.st_mode & 0777) == 0700 ? 0 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rmdir(shared.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(errors);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "quorbs: " + shared + " is not a private folder of ours; the single-instance check uses " + cache +
                     "/quorbs instead\n");
}

TEST_F(SingleInstanceTest, InstancesOnOtherDisplaysStayApart) {
  const char* old = std::getenv("DISPLAY");
  const std::string saved = old ? old : "";
  setenv("DISPLAY", ":7", 1);
  auto seven = InstanceChannelPath("dlg_merge");
  setenv("DISPLAY", ":8", 1);
  auto eight = InstanceChannelPath("dlg_merge");
  if (old)
    setenv("DISPLAY", saved.c_str(), 1);
  else
    unsetenv("DISPLAY");
  ASSERT_TRUE(seven && eight);
  EXPECT_NE(*seven, *eight);
}

// A first instance that hangs with its queue of connections full must not hang the
// second start: it still counts as running, and asking it to raise gives up at once.
TEST_F(SingleInstanceTest, AListenerThatStoppedAnsweringDoesNotHangTheSecondStart) {
  auto path = InstanceChannelPath("dlg_merge");
  ASSERT_TRUE(path);
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path->c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> queued;  // fill the backlog; nobody accepts
  for (int i = 0; i < 64; ++i) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd);
      break;
    }
    queued.push_back(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(IsOtherInstanceRunning("dlg_merge"));
  BringWindowToTop(FindWindow("dlg_merge", nullptr));  // the raise request cannot get through
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  for (int fd : queued) close(fd);
  close(listener);
}

TEST_F(SingleInstanceTest, ChannelPathsStayInAPrivateFolderAndApartPerClass) {
  auto a = InstanceChannelPath("dlg_merge");
  auto b = InstanceChannelPath("DLG_MERGE");
  auto c = InstanceChannelPath("dlg merge");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->rfind(runtimeDir_ + "/", 0), 0u);
  EXPECT_EQ(*a, *b);  // class names compare without case
  EXPECT_NE(*a, *c);
  EXPECT_FALSE(InstanceChannelPath(""));
  // A runtime folder others may write to is not used.
  chmod(runtimeDir_.c_str(), 0777);
  auto d = InstanceChannelPath("dlg_merge");
  chmod(runtimeDir_.c_str(), 0700);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->rfind("/tmp/quorbs-" + std::to_string(getuid()) + "/", 0), 0u);
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  // A listener in a folder that the other user may reach (the real channel's folder is
  // private, so the other user could not even connect to it).
  char tmpl[] = "/tmp/quorbs-open-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string open = tmpl;
  chmod(open.c_str(), 0777);
  std::string path = open + "/s.sock";
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  chmod(path.c_str(), 0777);
  ASSERT_EQ(listen(listener, 1), 0);
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(3);
    (void)!send(fd, "RAISE\n", 6, MSG_NOSIGNAL);
    char reply[4] = {};
    (void)!read(fd, reply, 3);
    _exit(std::strcmp(reply, "NO\n") == 0 ? 0 : 4);
  }
  pollfd p{listener, POLLIN, 0};
  if (poll(&p, 1, 5000) == 1) {
    int c = accept(listener, nullptr, nullptr);
    EXPECT_FALSE(ServeInstanceConnection(c));
    close(c);
  } else {
    ADD_FAILURE() << "the other user's connection did not come";
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(listener);
  std::filesystem::remove_all(open);
}

TEST_F(SingleInstanceTest, OurOwnPeerIsServedOnceAndOtherRequestsAreNot) {
  struct Case {
    const char* request;
    bool served;
  };
  for (Case c : {Case{"RAISE\n", true}, Case{"HELLO\n", false}, Case{"STOP\n", false}, Case{"", false}}) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    if (*c.request) (void)!write(pair[1], c.request, std::strlen(c.request));
    shutdown(pair[1], SHUT_WR);
    EXPECT_EQ(ServeInstanceConnection(pair[0]), c.served) << c.request;
    close(pair[0]);
    close(pair[1]);
  }
}

// The channel of a process without windows (the Wayland saver): one listener at a time;
// a later start asks it to stop and is answered once it has; only a stop request counts;
// closed, the channel answers no one.
TEST_F(SingleInstanceTest, AWindowlessInstanceIsAskedToStop) {
  constexpr const char* Name = "Quorbits Wayland saver";
  const int listener = ListenOnInstanceChannel(Name);
  ASSERT_GE(listener, 0);
  EXPECT_EQ(ListenOnInstanceChannel(Name), -1);
  EXPECT_TRUE(IsOtherInstanceRunning(Name));
  pid_t pid = fork();
  if (pid == 0) _exit(AskOtherInstanceToStop(Name) ? 0 : 1);
  // The looks above (the second listener's, IsOtherInstanceRunning's) asked for nothing;
  // the child's request is the one stop.
  int looks = 0, stops = 0;
  for (pollfd p{listener, POLLIN, 0}; stops == 0 && poll(&p, 1, 5000) == 1;) {
    const int c = accept(listener, nullptr, nullptr);
    if (ReadStopRequest(c)) {
      ++stops;
      AnswerStopRequest(c);
    } else {
      ++looks;
    }
    close(c);
  }
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(looks, 2);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the asking side did not hear that it stopped";
  for (const char* request : {"RAISE\n", "STOPPED?\n", ""}) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    if (*request) (void)!write(pair[1], request, std::strlen(request));
    shutdown(pair[1], SHUT_WR);
    EXPECT_FALSE(ReadStopRequest(pair[0])) << request;
    close(pair[0]);
    close(pair[1]);
  }
  CloseInstanceChannel(Name, listener);
  EXPECT_FALSE(IsOtherInstanceRunning(Name));
  EXPECT_FALSE(AskOtherInstanceToStop(Name));
}

}  // namespace
