// Starting and stopping the window system, choosing its backend, and handing frames to it.
// The window system is process-wide on purpose: a process talks to one display, as a
// program of the old window system had one, so its state is not an object callers pass
// around (tests start from nothing with ShutdownWindowSystem).
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

// Chooses the backend before the window system starts (tests: a HeadlessBackend). Without
// a call, the first use picks one by QUORBS_BACKEND ("headless" or "sdl", the default).
// A call after the start shuts the window system down first.
void UseBackend(std::unique_ptr<Backend> backend);
// Full-screen host (the default) or a normal host window; set before the start.
void SetHostMode(HostMode mode);
// The backend in use (starting the window system if needed).
Backend& Host();
// True once the backend has started (the host window may be open). Asking whether
// another instance runs, finding its window and raising it do not start it, so a second
// instance can end without opening a host window.
bool HostStarted();

// Destroys every window, forgets classes, timers, queued messages and cursors, closes
// the single-instance listeners and drops the backend: the next use starts afresh.
void ShutdownWindowSystem();

// The scene of the moment: the desktop and the visible top-level windows, bottom first.
Scene BuildScene();
// One frame: paints nothing itself; gives the scene to the backend, which presents it
// if anything changed and paces the call. Returns true when it presented.
bool PresentFrame();
