/*
 * Sleeps until the Wayland connection or another descriptor has something to say, words the
 * connection's failures, and holds a frame back until its pacer lets it go. The waits are bounded
 * by the caller's timeout or, for a frame, by HiddenFrameWaitMs.
 */
#include "platform/backend/wayland/CompositorWait.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstring>

CompositorWaitResult WaitForCompositor(wl_display* d, const std::vector<int>& wakeFds, int timeoutMs) {
  CompositorWaitResult result;
  // Preparing fails while events are still queued, so these are dispatched first. Once it
  // succeeds, the read must be either carried out or cancelled, as the two branches below do.
  while (wl_display_prepare_read(d) != 0)
    if (wl_display_dispatch_pending(d) < 0) return CompositorWaitResult{false, false};
  // Requests still in our buffer must leave before we sleep, or we could wait for the answer to
  // something never sent.
  wl_display_flush(d);
  std::vector<pollfd> fds{pollfd{wl_display_get_fd(d), POLLIN, 0}};
  for (int fd : wakeFds) fds.push_back(pollfd{fd, POLLIN, 0});
  const int n = poll(fds.data(), fds.size(), timeoutMs);
  // Slot 0 is the compositor, so the callers' descriptors start at 1.
  for (std::size_t i = 1; i < fds.size(); ++i)
    if (fds[i].revents & POLLIN) result.woken = true;
  // A hang-up or error also goes to the read, which then reports the lost connection.
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    if (wl_display_read_events(d) < 0) return CompositorWaitResult{false, result.woken};
  } else {
    wl_display_cancel_read(d);
  }
  // Reading only queues the events; their listeners run here.
  result.connected = wl_display_dispatch_pending(d) >= 0;
  return result;
}

std::string CompositorFailure(wl_display* d) {
  const int error = wl_display_get_error(d);
  if (error == 0) return "";
  if (error == EPROTO) {
    // Stays null when the object is not known, hence the fallback text.
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(d, &interface, &id);
    return std::string("protocol error ") + std::to_string(code) + " on " + (interface ? interface->name : "an object");
  }
  return std::string("the compositor went away (") + std::strerror(error) + ")";
}

void SayCompositorLost(wl_display* d, bool quietWhenGone) {
  // Quiet covers a compositor that went away, not a protocol error, which is still printed.
  if (quietWhenGone && wl_display_get_error(d) != EPROTO) return;
  const std::string why = CompositorFailure(d);
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name,
               why.empty() ? "the Wayland compositor went away" : why.c_str());
}

bool WaitForWake(const std::vector<int>& wakeFds, int timeoutMs) {
  std::vector<pollfd> fds;
  for (int fd : wakeFds) fds.push_back(pollfd{fd, POLLIN, 0});
  // A timeout and an interrupted poll both count as not woken; with no descriptors this is a plain
  // sleep.
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  for (const pollfd& p : fds)
    if (p.revents & POLLIN) return true;
  return false;
}

bool WaitForFrameTurn(const FramePacer& pacer, const std::function<bool(int)>& wait) {
  auto now = FramePacer::Clock::now();
  const auto deadline = now + std::chrono::milliseconds(HiddenFrameWaitMs);
  while (!pacer.MayPresent(now)) {
    // Rounded up, so that 0.4 ms left waits 1 ms instead of ending early.
    const int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    if (left <= 0) return false;
    const int ms = pacer.WaitMs(now);
    // With 5 ms left, a pacer asking for 16 waits 5; a negative answer waits for all that is left.
    // The wait may end early, so the clock is read and the pacer asked again.
    if (!wait(ms < 0 ? left : std::min(ms, left))) return false;
    now = FramePacer::Clock::now();
  }
  return true;
}
