// The SDL host's sleep: until the display connection has something to read, a wake
// descriptor becomes readable, or a timeout passes. SDL's own wait cannot watch a
// descriptor of ours and restarts its sleep when a signal interrupts it, so on X11 the
// host polls the connection itself; elsewhere it falls back to SDL's wait in short
// slices.
#pragma once

#include <SDL.h>

// timeoutMs -1: no limit. wakeFd -1: none.
void WaitForHostInput(SDL_Window* window, int timeoutMs, int wakeFd);
