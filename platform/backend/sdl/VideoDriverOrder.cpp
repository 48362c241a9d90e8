#include "platform/backend/sdl/VideoDriverOrder.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/backend/Backend.h"

namespace {

bool Set(const char* text) { return text && *text; }

}  // namespace

bool NoWaylandToFind(const WaylandSources& s) {
  if (Set(s.waylandDisplay) || Set(s.waylandSocket)) return false;
  // The client library looks for its default socket only under an absolute runtime folder.
  return !Set(s.runtimeDir) || s.runtimeDir[0] != '/';
}

std::string DriversWithoutWayland(const std::vector<std::string>& drivers) {
  std::string list;
  for (const std::string& d : drivers) {
    if (d == "wayland") continue;
    if (!list.empty()) list += ',';
    list += d;
  }
  return list;
}

void LeaveOutAnUnreachableWayland() {
  // A list of ours from an earlier start is not the user's choice: it is made anew.
  static bool ours = false;
  if (ours) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  ours = false;
  if (Set(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;  // the user's choice (the variable is read as the hint)
  WaylandSources s;
  s.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  s.waylandSocket = std::getenv("WAYLAND_SOCKET");
  s.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  // --x11 means X11: SDL's Wayland driver is not to be tried either.
  if (!NoWaylandToFind(s) && !X11HostAsked()) return;
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (const char* name = SDL_GetVideoDriver(i)) drivers.emplace_back(name);
  const std::string list = DriversWithoutWayland(drivers);
  if (!list.empty()) ours = SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str()) == SDL_TRUE;
}
