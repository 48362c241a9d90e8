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

}  // namespace

void WaitForHostInput(SDL_Window* window, int timeoutMs, int wakeFd) {
  // Reads whatever the connection holds, Xlib's queue included: afterwards only new
  // input makes the descriptor readable.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  pollfd fds[2];
  nfds_t n = 0;
  const int xfd = ConnectionFd(window);
  if (xfd >= 0) fds[n++] = pollfd{xfd, POLLIN, 0};
  if (wakeFd >= 0) fds[n++] = pollfd{wakeFd, POLLIN, 0};
  if (xfd < 0) {
    if (wakeFd >= 0 && poll(fds, n, 0) > 0) return;
    const int slice = timeoutMs < 0 ? FallbackSliceMs : std::min(timeoutMs, FallbackSliceMs);
    SDL_WaitEventTimeout(nullptr, slice);
    return;
  }
  poll(fds, n, timeoutMs < 0 ? -1 : timeoutMs);  // EINTR: a signal came; the caller looks
}
