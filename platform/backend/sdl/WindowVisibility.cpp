// Xlib is reached through the symbols SDL's X11 driver loaded (see DisplayWatch.cpp).
#include "platform/backend/sdl/WindowVisibility.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace {

using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
using SelectInput = int (*)(Display*, Window, long);

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads the version to know which struct layout the caller was built with, so it must be set
  // before the query.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

GetAttributes AttributesCall() {
  // Looked up on the first call only and kept; null when the symbol was not found then, which both
  // callers check.
  static auto get = reinterpret_cast<GetAttributes>(dlsym(RTLD_DEFAULT, "XGetWindowAttributes"));
  return get;
}

}  // namespace

void ProbeWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info) || !AttributesCall()) return;
  XWindowAttributes a{};
  AttributesCall()(info.info.x11.display, info.info.x11.window, &a);
}

void WatchWindowVisibility(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  auto get = AttributesCall();
  static auto select = reinterpret_cast<SelectInput>(dlsym(RTLD_DEFAULT, "XSelectInput"));
  if (!get || !select) return;
  XWindowAttributes a{};
  if (!get(info.info.x11.display, info.info.x11.window, &a)) return;
  // XSelectInput replaces this client's whole event mask on the window, so the bits SDL had
  // already selected are read first and kept. With VisibilityChangeMask alone, SDL would lose its
  // own key, pointer and resize events.
  select(info.info.x11.display, info.info.x11.window, a.your_event_mask | VisibilityChangeMask);
  // SDL drops system events by default; without this no VisibilityNotify would reach
  // VisibilityChange.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> VisibilityChange(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED: return false;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED: return true;
      default: return std::nullopt;
    }
  }
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // A partly covered window still counts as seen; only a fully obscured one gives false.
    if (x.type == VisibilityNotify) return x.xvisibility.state != VisibilityFullyObscured;
  }
  return std::nullopt;
}
