#include "shell/WaylandSaver.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "platform/backend/Backend.h"
#include "platform/win/SingleInstance.h"
#include "shell/EachMonitor.h"

namespace {

// The channel's name: not a window class of the program's, so a saver and the program
// never take each other for the same instance.
constexpr const char* SaverChannel = "Quorbits Wayland saver";

// How long an accepted connection may take to say what it wants; the saver waits for
// nothing else meanwhile.
constexpr int RequestWaitMs = 500;

bool CompositorGone(MonitorWatch* watch) {
  if (!watch) return true;
  pollfd p{watch->Fd(), POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR));
}

}  // namespace

int RunWaylandSaver(const std::vector<std::string>& args, bool seedEach) {
  if (IsOtherInstanceRunning(SaverChannel)) return 0;
  const int channel = ListenOnInstanceChannel(SaverChannel);
  // Two started at once: the one that got the channel is the saver.
  if (channel < 0 && IsOtherInstanceRunning(SaverChannel)) return 0;

  HostPlacement placement;
  placement.kind = HostPlacement::Kind::Saver;
  std::string why;
  const std::vector<std::string> outputs = MonitorsForEachCopy(placement, &why);
  if (outputs.empty()) {
    CloseInstanceChannel(SaverChannel, channel);
    std::fprintf(stderr, "quorbs44: --saver: %s\n", why.empty() ? "the compositor has no output" : why.c_str());
    return 1;
  }
  std::vector<TMonitorCopy> copies;
  for (const std::string& o : outputs) copies.push_back(TMonitorCopy{o, false, {}});
  std::unique_ptr<MonitorWatch> watch = WatchWaylandMonitors();

  std::vector<int> stoppers;  // asked to stop: answered once every copy has ended
  TCopyEnding ending;
  ending.stopFd = channel;
  ending.stopAsked = [&] {
    bool stop = false;
    int c;
    while ((c = accept4(channel, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
      if (ReadStopRequest(c, RequestWaitMs)) {
        stoppers.push_back(c);
        stop = true;
      } else {
        close(c);  // a second --saver looking, or not one of ours
      }
    }
    return stop;
  };
  const int code = RunCopies("/proc/self/exe", args, copies, seedEach, watch.get(), &ending);
  // The channel goes first: a saver started the moment the stop is answered runs.
  CloseInstanceChannel(SaverChannel, channel);
  for (int c : stoppers) {
    AnswerStopRequest(c);
    close(c);
  }
  if (code != 0 && CompositorGone(watch.get())) {
    std::fprintf(stderr, "quorbs44: --saver: the compositor went away\n");
    return 1;
  }
  return code;
}

int StopWaylandSaver() {
  AskOtherInstanceToStop(SaverChannel);
  return 0;
}
