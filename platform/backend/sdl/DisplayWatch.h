// Noticing that the display went away under the SDL host (the X server ended or dropped
// the connection). Xlib's own answer to a broken connection is to end the process from
// deep inside whatever call found it, after which shutting SDL down waits forever on the
// dead connection. The watch takes that answer over: it notes the loss and lets the call
// return, so the host can stop talking to the display and the window layer can end the
// program in order.
#pragma once

#include <SDL.h>

// Called once SDL video has started: takes over Xlib's handling of a broken connection
// (nothing happens on other video drivers).
void WatchDisplay();
// Called when the host window exists: lets calls on its display return after the loss
// instead of ending the process.
void WatchDisplayOf(SDL_Window* window);
// True once the display was found gone. Nothing may be asked of SDL's video side after.
bool DisplayLost();
// On while the host gives its window and SDL back: a loss found then ends the process at
// once with the display-lost status (1). SDL's teardown waits for the window's unmapping
// in a loop that never ends on a dead connection, and the program was ending anyway (at a
// logout the signal and the server's end come together).
void EndAtOnceOnLoss(bool on);
