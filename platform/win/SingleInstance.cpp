#include "platform/win/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/TerminalText.h"
#include "platform/backend/Backend.h"
#include "platform/win/InstanceConnections.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

namespace {

constexpr const char* RaiseRequest = "RAISE\n";

struct Listener {
  int fd = -1;
  std::string path;
  int windows = 0;       // top-level windows of the class alive in this process
  pid_t owner = 0;       // the process that bound the socket (a forked child must not unlink it)
  bool starved = false;  // the last accept failed for want of descriptors or memory
};

// While a listener cannot accept for want of descriptors, its socket stays readable: the
// wait leaves it out (it would wake again at once) and looks at it this often instead.
constexpr std::uint64_t StarvedListenerLookMs = 1000;

std::map<std::string, Listener>& Listeners() {  // key: class name as given
  static std::map<std::string, Listener> listeners;
  return listeners;
}

bool SafeFolder(const std::string& dir, bool mustBePrivate) {
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  return !mustBePrivate || (st.st_mode & 0777) == 0700;
}

// A private folder at dir, made when missing (its parent too, as an ordinary folder);
// one of ours that others may enter is closed to them. False when it cannot be had.
bool MakePrivateFolder(const std::string& dir) {
  std::size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string parent = dir.substr(0, slash);
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (SafeFolder(dir, false) && !SafeFolder(dir, true)) chmod(dir.c_str(), 0700);
  return SafeFolder(dir, true);
}

// The folder of our own to use when the shared fallback in /tmp is not ours and private:
// $XDG_CACHE_HOME/quorbs, else ~/.cache/quorbs.
std::optional<std::string> CacheFolder() {
  std::string base;
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/')
    base = x;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    base = std::string(home) + "/.cache";
  if (base.empty() || !MakePrivateFolder(base + "/quorbs")) return std::nullopt;
  return base + "/quorbs";
}

// Said once per process, however often the folder is looked for.
void WarnOnce(const std::string& text) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  std::fprintf(stderr, "%s\n", PrintableText(text).c_str());
}

std::optional<std::string> RuntimeFolder() {
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && x[0] == '/' && SafeFolder(x, false)) {
    struct stat st {};
    lstat(x, &st);
    if (!(st.st_mode & 022)) return std::string(x);
  }
  std::string dir = "/tmp/quorbs-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) == 0 || SafeFolder(dir, true)) return dir;
  // Someone else's, a link, or open to others: it could switch the check off or fake
  // an instance. A folder of our own is used instead.
  auto own = CacheFolder();
  WarnOnce("quorbs: " + dir + " is not a private folder of ours; " +
           (own ? "the single-instance check uses " + *own + " instead" : "no single-instance check"));
  return own;
}

// The user id of the process at the other end of a connected socket, or -1.
long PeerUid(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
  return static_cast<long>(cred.uid);
}

// The display this process shows on: one instance per display.
std::string DisplayName() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return w;
  return {};
}

sockaddr_un Address(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  return a;
}

// A connected socket to the listener of `path`, or -1 (errno tells why). Non-blocking:
// a listener that has stopped answering with a full backlog gives EAGAIN at once instead
// of hanging the caller.
// A listener of another user is not an instance of ours: refused as if none listened.
int Connect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un a = Address(path);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    int e = errno;
    close(fd);
    errno = e;
    return -1;
  }
  if (!IsPeerOurUser(fd)) {
    close(fd);
    errno = ECONNREFUSED;
    return -1;
  }
  return fd;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 1;
}

// A socket listening at path, a stale one there cleared first; -1 when an instance of
// ours listens there already, or the socket cannot be had.
int BindListener(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un a = Address(path);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    bool stale = false;
    if (errno == EADDRINUSE) {
      int probe = Connect(path);
      if (probe >= 0)
        close(probe);  // an earlier instance listens: it keeps the socket
      else if (errno == ECONNREFUSED)
        stale = true;
    }
    // What is left at the path in our private folder (a crashed instance's socket, a
    // stray file) goes; a live listener of ours stays.
    struct stat st {};
    if (stale && lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
      unlink(path.c_str());
      stale = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    } else {
      stale = false;
    }
    if (!stale) {
      close(fd);
      return -1;
    }
  }
  if (listen(fd, 4) != 0) {
    close(fd);
    unlink(path.c_str());
    return -1;
  }
  return fd;
}

void Listen(const std::string& className) {
  auto path = InstanceChannelPath(className.c_str());
  if (!path) return;
  const int fd = BindListener(*path);
  if (fd < 0) return;
  Listener& l = Listeners()[className];
  l.fd = fd;
  l.path = *path;
  l.owner = getpid();
}

void StopListening(Listener& l) {
  if (l.fd < 0) return;
  close(l.fd);
  if (l.owner == getpid()) unlink(l.path.c_str());
  l.fd = -1;
}

// This instance's first top-level window of the class (any case) and, unless title is
// null, that caption; none when there is none or the window system has not started.
HWND FindOwnWindow(const char* className, const char* title) {
  Window* d = Ws().started ? Find(Ws().desktop) : nullptr;
  if (!d) return HWND();
  for (HWND t : d->children) {
    Window* w = Find(t);
    if (w && w->cls && strcasecmp(w->cls->name.c_str(), className) == 0 && (!title || w->text == title)) return t;
  }
  return HWND();
}

void RaiseClassWindow(const std::string& className) {
  if (HWND t = FindOwnWindow(className.c_str(), nullptr)) {
    BringWindowToTop(t);
    Host().RaiseHost();
  }
}

}  // namespace

std::optional<std::string> InstanceChannelPath(const char* className) {
  if (!className || !*className) return std::nullopt;
  auto dir = RuntimeFolder();
  if (!dir) return std::nullopt;
  // A readable part of the name, and a hash of all of it and the display so that
  // names, and instances on other displays, stay apart.
  std::string tag;
  std::uint32_t hash = 2166136261u;
  for (const char* p = className; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(*p)));
    hash = (hash ^ c) * 16777619u;
    if (tag.size() < 40) tag += std::isalnum(c) ? static_cast<char>(c) : '_';
  }
  for (unsigned char c : "@" + DisplayName()) hash = (hash ^ c) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  std::string path = *dir + "/quorbs-" + tag + "-" + hex + ".sock";
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
  return path;
}

bool IsOtherInstanceRunning(const char* className) {
  auto path = InstanceChannelPath(className);
  if (!path) return false;
  if (auto it = Listeners().find(className); it != Listeners().end() && it->second.fd >= 0) return false;
  int fd = Connect(*path);
  if (fd < 0 && errno == EAGAIN) {
    // A listener is there, only too busy to take us; ours if the socket is.
    struct stat st {};
    return lstat(path->c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
  }
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool IsPeerOurUser(int fd) { return PeerUid(fd) == static_cast<long>(getuid()); }

namespace {

// True when a peer of ours sent `request` within waitMs; a peer of another user is told no.
bool ReadRequest(int fd, int waitMs, const char* request) {
  if (!IsPeerOurUser(fd)) {
    (void)!send(fd, "NO\n", 3, MSG_NOSIGNAL);  // a gone peer must not kill us with SIGPIPE
    return false;
  }
  char buf[16] = {};
  if (!WaitReadable(fd, waitMs)) return false;
  ssize_t n = read(fd, buf, sizeof buf - 1);
  return n > 0 && std::strncmp(buf, request, std::strlen(request)) == 0;
}

// Sends `request` to the instance listening at the class's socket and waits up to
// replyMs for its yes. False when none listens.
bool AskOtherInstance(const std::string& className, const char* request, int replyMs) {
  auto path = InstanceChannelPath(className.c_str());
  if (!path) return false;
  int fd = Connect(*path);
  if (fd < 0) return false;
  bool ok = false;
  if (send(fd, request, std::strlen(request), MSG_NOSIGNAL) == static_cast<ssize_t>(std::strlen(request)) &&
      WaitReadable(fd, replyMs)) {
    char buf[4] = {};
    ok = read(fd, buf, 3) == 3 && std::strcmp(buf, "OK\n") == 0;
  }
  close(fd);
  return ok;
}

constexpr const char* StopRequest = "STOP\n";

}  // namespace

bool ServeInstanceConnection(int fd, int waitMs) {
  if (!ReadRequest(fd, waitMs, RaiseRequest)) return false;
  (void)!send(fd, "OK\n", 3, MSG_NOSIGNAL);
  return true;
}

bool AskOtherInstanceToRaise(const std::string& className) {
  return AskOtherInstance(className, RaiseRequest, InstanceReplyTimeoutMs);
}

int ListenOnInstanceChannel(const char* name) {
  auto path = InstanceChannelPath(name);
  return path ? BindListener(*path) : -1;
}

void CloseInstanceChannel(const char* name, int fd) {
  if (fd < 0) return;
  close(fd);
  if (auto path = InstanceChannelPath(name)) unlink(path->c_str());
}

bool ReadStopRequest(int fd, int waitMs) { return ReadRequest(fd, waitMs, StopRequest); }

void AnswerStopRequest(int fd) { (void)!send(fd, "OK\n", 3, MSG_NOSIGNAL); }

bool AskOtherInstanceToStop(const char* name) { return AskOtherInstance(name, StopRequest, StopReplyTimeoutMs); }

void ClassWindowCreated(const std::string& className) {
  Listener& l = Listeners()[className];
  if (l.windows++ == 0 && l.fd < 0) Listen(className);
}

void ClassWindowDestroyed(const std::string& className) {
  auto it = Listeners().find(className);
  if (it == Listeners().end()) return;
  if (--it->second.windows <= 0) {
    StopListening(it->second);
    Listeners().erase(it);
  }
}

void PollInstanceListeners() {
  std::vector<std::string> raise;
  ServeKeptInstanceConnections(raise);
  for (auto& [name, l] : Listeners()) {
    if (l.fd < 0) continue;
    int c;
    while ((c = accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) TakeInstanceConnection(c, name, raise);
    l.starved = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
  }
  for (const std::string& name : raise) RaiseClassWindow(name);
}

void AppendInstanceWakeFds(std::vector<int>& fds) {
  for (const auto& [name, l] : Listeners())
    if (l.fd >= 0 && !l.starved) fds.push_back(l.fd);
  AppendKeptInstanceConnectionFds(fds);
}

std::optional<std::uint64_t> MsUntilInstanceTimeout() {
  std::optional<std::uint64_t> due = MsUntilKeptInstanceConnectionTimesOut();
  for (const auto& [name, l] : Listeners())
    if (l.fd >= 0 && l.starved) due = std::min(due.value_or(StarvedListenerLookMs), StarvedListenerLookMs);
  return due;
}

void CloseInstanceListeners() {
  CloseKeptInstanceConnections();
  for (auto& [name, l] : Listeners()) StopListening(l);
  Listeners().clear();
}

HWND FindWindow(const char* className, const char* title) {
  if (!className) return HWND();
  if (HWND own = FindOwnWindow(className, title)) return own;
  if (!IsOtherInstanceRunning(className)) return HWND();
  HWND existing;
  Ws().windows.ForEach([&](HWND h, const Window& w) {
    if (w.remote && strcasecmp(w.text.c_str(), className) == 0) existing = h;
  });
  if (existing) return existing;
  auto stand = std::make_unique<Window>();
  stand->remote = true;
  stand->text = className;
  Window* raw = stand.get();
  HWND h = Ws().windows.Add(std::move(stand));
  raw->self = h;
  return h;
}
