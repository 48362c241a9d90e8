// A window made by another program that we only draw into: a screen saver's window or a
// preview in its settings program, given by X window id, or the root window. We never
// take its input (the saver reads the keyboard and mouse), and when it goes away under us
// the host is told to close instead of Xlib ending the process.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/backend/DisplayChoice.h"

// SDL's window for the X window `id` (0: the root window of the display), with only
// exposure and size changes selected. Null (with a message on standard error) when the
// window cannot be had, also outside X11.
SDL_Window* AdoptForeignWindow(std::uint64_t id);

// Where the X window `id` (0: the root window) lies on the desktop (its rectangle in the
// root window's coordinates, as SDL's display bounds are), asked on a connection of our
// own; none when it is not there or X11 is not in use.
std::optional<DisplayRect> ForeignWindowOnDesktop(std::uint64_t id);

// True once the X server said that the adopted window is no more.
bool ForeignWindowGone();
