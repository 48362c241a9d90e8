// The SDL host's sleep: until the display connection has something to read, one of the
// wake descriptors becomes readable, or a timeout passes. SDL's own wait cannot watch a
// descriptor of ours and restarts its sleep when a signal interrupts it, so on X11 the
// host polls the connection itself; elsewhere it falls back to SDL's wait in short
// slices.
#pragma once

#include <SDL.h>

#include <vector>

// timeoutMs -1: no limit.
void WaitForHostInput(SDL_Window* window, int timeoutMs, const std::vector<int>& wakeFds);
// Sleeps until one of the descriptors becomes readable or the timeout passes (-1: no
// limit); for a host that can no longer read its display.
void WaitForWakeFds(int timeoutMs, const std::vector<int>& wakeFds);
