/*
 * Takes the X display and window id out of an SDL window and builds the shared-memory presenter on
 * them.
 */
#include "platform/backend/sdl/X11Presenter.h"

#include <SDL_syswm.h>

#include "platform/backend/x11/ShmPresenter.h"

std::unique_ptr<Presenter> MakeX11Presenter(SDL_Window* window, std::string& why, std::string& kind,
                                            DisplayRect part) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    why = "not on X11";
    return nullptr;
  }
  auto p = ShmPresenter::Create(info.info.x11.display, info.info.x11.window, why, true, part.w, part.h);
  if (p) kind = p->Kind();
  // The presenter was made at the part's size; this moves it to the part's corner. With w 0 it is
  // not placed.
  if (p && part.w > 0) p->PlaceAt(part.x, part.y);
  return p;
}
