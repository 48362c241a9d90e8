// Xlib is reached through the symbols SDL's X11 driver loaded (see DisplayWatch.cpp).
#include "platform/backend/sdl/HostWait.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>

namespace {

using ConnectionNumber = int (*)(Display*);

// The X connection's descriptor for the window's display, or -1 (no window, not X11).
int ConnectionFd(SDL_Window* window) {
  if (!window) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  static auto number = reinterpret_cast<ConnectionNumber>(dlsym(RTLD_DEFAULT, "XConnectionNumber"));
  return number ? number(info.info.x11.display) : -1;
}

// Slices of SDL's own wait where no descriptor can be watched, so a signal still ends
// the wait soon.
constexpr int FallbackSliceMs = 100;

std::vector<pollfd> ReadablePolls(const std::vector<int>& fds) {
  std::vector<pollfd> polls;
  for (int fd : fds)
    if (fd >= 0) polls.push_back(pollfd{fd, POLLIN, 0});
  return polls;
}

}  // namespace

void WaitForHostInput(SDL_Window* window, int timeoutMs, const std::vector<int>& wakeFds) {
  // Reads whatever the connection holds, Xlib's queue included: afterwards only new
  // input makes the descriptor readable.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  std::vector<pollfd> fds = ReadablePolls(wakeFds);
  const int xfd = ConnectionFd(window);
  if (xfd < 0) {
    if (!fds.empty() && poll(fds.data(), fds.size(), 0) > 0) return;
    const int slice = timeoutMs < 0 ? FallbackSliceMs : std::min(timeoutMs, FallbackSliceMs);
    SDL_WaitEventTimeout(nullptr, slice);
    return;
  }
  fds.push_back(pollfd{xfd, POLLIN, 0});
  poll(fds.data(), fds.size(), timeoutMs < 0 ? -1 : timeoutMs);  // EINTR: a signal came; the caller looks
}

void WaitForWakeFds(int timeoutMs, const std::vector<int>& wakeFds) {
  std::vector<pollfd> fds = ReadablePolls(wakeFds);
  poll(fds.data(), fds.size(), timeoutMs < 0 ? -1 : timeoutMs);
}
