// Which host a start gets from QUORBS_BACKEND, WAYLAND_DISPLAY, the placement and --x11.
#include <gtest/gtest.h>

#include "platform/backend/Backend.h"

namespace {

// The rows pin which input wins: "headless" beats even a Background placement, Background beats
// x11 and a missing Wayland display, and a Foreign placement gets Sdl even when the variable says
// "wayland".
TEST(HostKind, WaylandDesktopsGetOurHostExceptForAnX11WindowOrWhenX11IsAsked) {
  using P = HostPlacement::Kind;
  struct Case {
    // Null stands for an unset environment variable. "wayland" with a null display still expects
    // WaylandWindow, so an explicit choice does not depend on the display being set.
    const char *variable, *wayland;
    P placement;
    // Turns the same Display start on "wayland-1" from WaylandWindow to Sdl, but leaves the
    // Background and "headless" rows unchanged.
    bool x11;
    HostKind host;
  } cases[] = {
      {nullptr, nullptr, P::Display, false, HostKind::Sdl},            // X11 only
      {nullptr, "", P::Display, false, HostKind::Sdl},                 // set but empty is not set
      {nullptr, "wayland-1", P::Display, false, HostKind::WaylandWindow},
      {nullptr, "wayland-1", P::Window, false, HostKind::WaylandWindow},
      {nullptr, "wayland-1", P::AllDisplays, false, HostKind::WaylandWindow},
      {nullptr, "wayland-1", P::Foreign, false, HostKind::Sdl},        // -root, -window-id
      {nullptr, "wayland-1", P::Display, true, HostKind::Sdl},         // --x11
      {"sdl", "wayland-1", P::Window, false, HostKind::Sdl},
      {"wayland", nullptr, P::Window, false, HostKind::WaylandWindow},
      {"wayland", "wayland-1", P::Foreign, false, HostKind::Sdl},
      {nullptr, "wayland-1", P::Background, true, HostKind::WaylandLayer},  // SDL has no layer shell
      {nullptr, nullptr, P::Background, false, HostKind::WaylandLayer},
      {"headless", "wayland-1", P::Background, false, HostKind::Headless},
      {"headless", nullptr, P::Display, true, HostKind::Headless},
  };
  // A failure prints the row's inputs, with "-" for null, because streaming a null char pointer is
  // undefined.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseHostKind(c.variable, c.wayland, c.placement, c.x11), c.host)
        << (c.variable ? c.variable : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << static_cast<int>(c.placement) << " " << c.x11;
}

}  // namespace
