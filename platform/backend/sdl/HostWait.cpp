// Xlib is reached through the symbols SDL's X11 driver loaded (see DisplayWatch.cpp).
#include "platform/backend/sdl/HostWait.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>

namespace {

using ConnectionNumber = int (*)(Display*);
using EventsQueued = int (*)(Display*, int);

// The window's X display, or null (no window, not X11).
Display* X11Display(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// The X connection's descriptor, or -1.
int ConnectionFd(Display* display) {
  static auto number = reinterpret_cast<ConnectionNumber>(dlsym(RTLD_DEFAULT, "XConnectionNumber"));
  return display && number ? number(display) : -1;
}

// Events already read from the connection that nobody has taken yet. SDL's pump can leave
// some: what arrives during a round trip it makes after its read loop (the key map it asks
// for when the focus comes) stays queued in the client, and the descriptor then shows
// nothing until more input comes, such as the pointer moving. Asked without blocking.
bool EventsAlreadyRead(Display* display) {
  static auto queued = reinterpret_cast<EventsQueued>(dlsym(RTLD_DEFAULT, "XEventsQueued"));
  return display && queued && queued(display, QueuedAfterReading) > 0;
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
  // input makes the descriptor readable, unless the pump left events queued in the client.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  Display* display = X11Display(window);
  if (EventsAlreadyRead(display)) return;  // the next poll of the host takes them
  std::vector<pollfd> fds = ReadablePolls(wakeFds);
  const int xfd = ConnectionFd(display);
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
