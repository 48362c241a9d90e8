#include "platform/win/InstanceConnections.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/win/SingleInstance.h"
#include "platform/win/WindowState.h"

namespace {

// Peers that connect and send nothing cannot take every descriptor we have: past this
// many kept, a new connection is served (so refused and closed) at once.
constexpr std::size_t MaxKept = 8;

struct Kept {
  int fd = -1;
  std::string className;
  std::uint64_t deadlineMs = 0;  // NowMs() after which the peer has had its time
};

std::vector<Kept>& KeptConnections() {
  static std::vector<Kept> kept;
  return kept;
}

// Something to read: the request, or the peer's end.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

void ServeAndClose(int fd, const std::string& className, std::vector<std::string>& raise) {
  if (ServeInstanceConnection(fd, 0)) raise.push_back(className);
  close(fd);
}

}  // namespace

void TakeInstanceConnection(int fd, const std::string& className, std::vector<std::string>& raise) {
  if (Readable(fd) || !IsPeerOurUser(fd) || KeptConnections().size() >= MaxKept) {
    ServeAndClose(fd, className, raise);
    return;
  }
  KeptConnections().push_back(Kept{fd, className, NowMs() + InstanceReplyTimeoutMs});
}

void ServeKeptInstanceConnections(std::vector<std::string>& raise) {
  auto& kept = KeptConnections();
  if (kept.empty()) return;
  const std::uint64_t now = NowMs();
  std::erase_if(kept, [&](const Kept& k) {
    if (!Readable(k.fd) && now < k.deadlineMs) return false;
    ServeAndClose(k.fd, k.className, raise);  // past its time: nothing to read, not served
    return true;
  });
}

void AppendKeptInstanceConnectionFds(std::vector<int>& fds) {
  for (const Kept& k : KeptConnections()) fds.push_back(k.fd);
}

std::optional<std::uint64_t> MsUntilKeptInstanceConnectionTimesOut() {
  const auto& kept = KeptConnections();
  if (kept.empty()) return std::nullopt;
  const std::uint64_t now = NowMs();
  std::uint64_t first = kept.front().deadlineMs;
  for (const Kept& k : kept) first = std::min(first, k.deadlineMs);
  return first > now ? first - now : 0;
}

void CloseKeptInstanceConnections() {
  for (const Kept& k : KeptConnections()) close(k.fd);
  KeptConnections().clear();
}
