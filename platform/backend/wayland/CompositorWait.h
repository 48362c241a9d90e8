// The wait of our Wayland hosts: until the compositor sends something, a wake descriptor
// (a signal's self-pipe, a second instance) becomes readable, or the time is up; what the
// compositor sent is then handled.
#pragma once

#include <string>
#include <vector>

struct wl_display;

struct CompositorWaitResult {
  bool connected = true;  // false once the connection is broken
  bool woken = false;     // a wake descriptor was readable
};

// timeoutMs -1: no limit.
CompositorWaitResult WaitForCompositor(wl_display* display, const std::vector<int>& wakeFds, int timeoutMs);

// The line for a connection that broke: the protocol error and the interface it names, or
// the system error; "" while the connection is sound.
std::string CompositorFailure(wl_display* display);
