// Where a full-screen host puts itself, chosen from the command line before the window
// system starts: one display (the pointer's by default), a window spanning every display,
// a normal resizable window, or a window someone else made (a screen saver's) that we
// only draw into. The window layer sees all of them as a full-screen host whose screen is
// the host window; the last two change size, and the host then reports HostEvent::Resized.
//
//   SetHostPlacement({HostPlacement::Kind::Window, -1, 640, 480, 0, "Quorbits from Far-Away"});
#pragma once

#include <cstdint>
#include <string>

struct HostPlacement {
  // Background: a layer-shell surface below the windows of a Wayland desktop (our own
  // host, platform/backend/wayland/), on the display chosen like Display's. Saver: the same
  // host on the overlay layer, over the panels, taking the keyboard; the first sign of the
  // user (a key, a click, a touch, the pointer moved) closes it.
  enum class Kind { Display, AllDisplays, Window, Foreign, Background, Saver };
  Kind kind = Kind::Display;
  int display = -1;                 // Display: the display's index; -1 the one the pointer is on
  std::string displayName;          // Display, Window: the display by its name, when not empty
  int width = 800, height = 600;    // Window: the first size
  int minWidth = 0, minHeight = 0;  // Window: the smallest size the user may make it
  std::uint64_t foreignWindow = 0;  // Foreign: the X window id; 0 the root window
  std::string title;                // Window: the caption
  int maxFps = 0;                   // presents at most this often; 0: the display's rate
  std::string usage;                // printed after the line about a display that is not there,
                                    // as after any usage error ("Try ... --help")
};

void SetHostPlacement(const HostPlacement& placement);
const HostPlacement& RequestedHostPlacement();

// True for a placement whose size the user or the saver may change while it runs.
inline bool PlacementResizes(const HostPlacement& p) {
  return p.kind == HostPlacement::Kind::Window || p.kind == HostPlacement::Kind::Foreign ||
         p.kind == HostPlacement::Kind::Background || p.kind == HostPlacement::Kind::Saver;
}
