// The X11 shared-memory presenter (platform/backend/x11/ShmPresenter.h) for an SDL window
// on SDL's X11 driver: the display and the window id come from SDL_GetWindowWMInfo.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/DisplayChoice.h"
#include "platform/backend/Presenter.h"

// Null, with the reason in `why`, off X11 or where the presenter cannot be made.
// `kind` is set to what the server reads ("pixmap" or "image"). part: the rectangle of
// the window drawn on (w 0: all of it).
std::unique_ptr<Presenter> MakeX11Presenter(SDL_Window* window, std::string& why, std::string& kind,
                                            DisplayRect part = {});
