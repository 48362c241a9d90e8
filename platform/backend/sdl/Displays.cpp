#include "platform/backend/sdl/Displays.h"

#include <SDL.h>

std::vector<DisplayRect> SdlDisplayBounds() {
  std::vector<DisplayRect> list;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0) list.push_back(DisplayRect{r.x, r.y, r.w, r.h});
  }
  return list;
}

std::vector<std::string> SdlDisplayNames() {
  std::vector<std::string> names;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    names.emplace_back(name ? name : "");
  }
  return names;
}

DisplayChoice ChooseSdlDisplays(int wanted, bool spanAll) {
  int x = 0, y = 0;
  // The global state asks the window system where the pointer is, without a window of ours.
  SDL_GetGlobalMouseState(&x, &y);
  return ChooseDisplays(SdlDisplayBounds(), wanted, x, y, spanAll);
}
