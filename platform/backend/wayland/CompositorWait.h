// The waits of our Wayland hosts: until the compositor sends something, a wake descriptor
// (a signal's self-pipe, a second instance) becomes readable, or the time is up, what the
// compositor sent then handled; and until a frame's turn comes. And the end of a host's
// connection: the line that says why, and the waits after it, which nothing from the
// compositor can end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/FramePacer.h"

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

// A frame callback that does not come (a hidden workspace, an output off) is waited for
// this long before the program's idle step runs again; nothing is drawn meanwhile.
constexpr int HiddenFrameWaitMs = 1000;

// Waits until the pacer lets a frame be presented (the compositor said the last one was
// shown, and a cap allows the next), through `wait`: the host's own wait, given the
// longest it may sleep, false when something else is to be done first (input, a signal,
// a lost connection). False too once HiddenFrameWaitMs have passed.
bool WaitForFrameTurn(const FramePacer& pacer, const std::function<bool(int timeoutMs)>& wait);

// Says in one line on standard error why the connection broke. quietWhenGone: a
// compositor that went is said by another process (a saver's copies leave it to the
// saver); a protocol error is said all the same.
void SayCompositorLost(wl_display* display, bool quietWhenGone = false);

// Once the connection is broken: sleeps until a wake descriptor is readable or the time
// is up (-1: no limit). True when a wake descriptor was readable.
bool WaitForWake(const std::vector<int>& wakeFds, int timeoutMs);
