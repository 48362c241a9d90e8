// Xlib is reached through the symbols SDL's own X11 driver has loaded, so the build needs
// no X11 library of its own and a host without X11 simply has nothing to watch.
#include "platform/backend/sdl/DisplayWatch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<bool> lost{false};
std::atomic<bool> ending{false};

using IoErrorHandler = int (*)(Display*);
using IoErrorExitHandler = void (*)(Display*, void*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using SetIoErrorExitHandler = void (*)(Display*, IoErrorExitHandler, void*);

// Called by Xlib when the connection broke, from inside the call that found it.
int NoteLoss(Display*) {
  if (!lost.exchange(true)) std::fprintf(stderr, "quorbs: the display went away\n");
  if (ending.load()) {
    std::fflush(nullptr);
    _exit(1);
  }
  return 0;
}

// Called by Xlib after NoteLoss; returning lets the Xlib call return (newer Xlib only:
// older ones end the process here, and the host's shutdown then skips the display).
void KeepRunning(Display*, void*) {}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

void WatchDisplay() {
  if (!OnX11()) return;
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"))) set(NoteLoss);
}

void WatchDisplayOf(SDL_Window* window) {
  if (!window || !OnX11()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (auto set = reinterpret_cast<SetIoErrorExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler")))
    set(info.info.x11.display, KeepRunning, nullptr);
}

bool DisplayLost() { return lost.load(); }

void EndAtOnceOnLoss(bool on) { ending.store(on); }
