// Whether anybody sees the SDL host's window: not while it is unmapped or minimised
// (SDL's window events), nor while an X11 window is fully covered (VisibilityNotify,
// which SDL does not report: the window's event mask asks for it, and the raw X events
// come through SDL's system events). The host presents nothing while it is unseen.
#pragma once

#include <SDL.h>

#include <optional>

// Called when the host window exists: asks X11 for the window's visibility changes
// (nothing happens on other video drivers).
void WatchWindowVisibility(SDL_Window* window);
// Asks the X server about the window (a round trip), so that a window that went away is
// noticed by the error handler while nothing is drawn into it (see ForeignWindow.h).
void ProbeWindow(SDL_Window* window);
// For one SDL event: true when the window became seen, false when it became unseen, none
// when the event says nothing of that.
std::optional<bool> VisibilityChange(const SDL_Event& event);
