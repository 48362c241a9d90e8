// Which of SDL's video drivers the SDL host lets SDL try. Without a Wayland display to
// find (no WAYLAND_DISPLAY or WAYLAND_SOCKET, and no usable XDG_RUNTIME_DIR, where the
// default socket would be), probing SDL's Wayland driver can only fail, and the Wayland
// client library then prints an error of its own ("XDG_RUNTIME_DIR is invalid or not set
// ...") ahead of the programs' clear "no display" message. So the Wayland driver is left
// out there, and where --x11 asked for X11; everywhere else, and whenever the user names
// drivers, SDL chooses as usual.
#pragma once

#include <string>
#include <vector>

// The environment the choice is made from. Null texts are variables that are not set.
struct WaylandSources {
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* waylandSocket = nullptr;   // WAYLAND_SOCKET: a connection handed down
  const char* runtimeDir = nullptr;      // XDG_RUNTIME_DIR
};

// True when SDL's Wayland driver has no compositor it could reach.
bool NoWaylandToFind(const WaylandSources& sources);

// SDL's drivers in SDL's order without "wayland", as a list for SDL_VIDEODRIVER
// ("x11,kmsdrm,offscreen").
std::string DriversWithoutWayland(const std::vector<std::string>& drivers);

// Before SDL's video starts: leaves SDL's Wayland driver out when there is no Wayland to
// find or --x11 was given, and neither SDL_VIDEODRIVER nor its hint names the drivers
// already.
void LeaveOutAnUnreachableWayland();
