#include "platform/backend/sdl/Displays.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/ForeignWindow.h"
#include "platform/backend/sdl/VideoDriverOrder.h"
#include "platform/backend/wayland/WaylandGlobals.h"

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
  // SDL's Wayland driver names a display by its model ("Headless output 2"), not by the
  // output's name: the compositor's own list gives that, matched by place and size.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::vector<WaylandOutputInfo> outputs;
  if (driver && std::strcmp(driver, "wayland") == 0) outputs = ListWaylandOutputs();
  std::vector<std::string> names;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    names.emplace_back(name ? name : "");
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    for (const WaylandOutputInfo& o : outputs)
      if (o.x == r.x && o.y == r.y && o.width == r.w && o.height == r.h) names.back() = o.name;
  }
  return names;
}

std::vector<std::string> MonitorsForEachCopy(const HostPlacement& placement, std::string* why) {
  std::vector<std::string> list;
  auto say = [why](std::string text) {
    if (why) *why = std::move(text);
  };
  const HostKind host = HostKindFor(placement);
  if (host == HostKind::WaylandLayer || host == HostKind::WaylandWindow) {
    // The saver asks for a Wayland desktop: none named, none tried (not the default socket).
    const bool named = std::getenv("WAYLAND_DISPLAY") || std::getenv("WAYLAND_SOCKET");
    const WaylandOutputList found =
        placement.kind == HostPlacement::Kind::Saver && !named ? WaylandOutputList{} : ReadWaylandOutputs();
    if (!found.connected) {
      say(placement.kind == HostPlacement::Kind::Saver
              ? "no Wayland compositor to connect to (is WAYLAND_DISPLAY set?); under X11 a saver daemon runs the hack with -root"
              : "no Wayland compositor to connect to (is WAYLAND_DISPLAY set?)");
      return list;
    }
    if (host == HostKind::WaylandLayer && !found.layerShell) {
      say("the compositor offers no layer shell (zwlr_layer_shell_v1), which a saver needs (GNOME's has none)");
      return list;
    }
    if (found.outputs.empty()) say("the compositor has no output");
    // An output without a name (a compositor without xdg-output) goes by its number.
    const std::vector<WaylandOutputInfo>& outputs = found.outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i)
      list.push_back(outputs[i].name.empty() ? std::to_string(i) : outputs[i].name);
    return list;
  }
  LeaveOutAnUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    say(std::string("no display could be opened: ") + SDL_GetError());
    return list;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "wayland") == 0) {
    list = SdlDisplayNames();
  } else {
    // X11 displays by number (SDL's names for them are the monitors' models), mirrors
    // once; for a saver's window or the root window, those it has a part on.
    const std::vector<DisplayRect> bounds = SdlDisplayBounds();
    std::optional<DisplayRect> window = ChooseDisplays(bounds, 0, 0, 0, true).area;
    if (placement.kind == HostPlacement::Kind::Foreign) window = ForeignWindowOnDesktop(placement.foreignWindow);
    if (window && !bounds.empty())
      for (int i : DisplaysUnder(bounds, *window)) list.push_back(std::to_string(i));
    char text[160];
    if (placement.kind == HostPlacement::Kind::Foreign && !window) {
      std::snprintf(text, sizeof text, "there is no window 0x%llx on this display",
                    static_cast<unsigned long long>(placement.foreignWindow));
      say(text);
    } else if (window && list.empty() && !bounds.empty()) {
      std::snprintf(text, sizeof text, "the window (%dx%d+%d+%d) lies on no monitor", window->w, window->h, window->x,
                    window->y);
      say(text);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return list;
}

DisplayChoice ChooseSdlDisplays(int wanted, bool spanAll) {
  int x = 0, y = 0;
  // The global state asks the window system where the pointer is, without a window of ours.
  SDL_GetGlobalMouseState(&x, &y);
  return ChooseDisplays(SdlDisplayBounds(), wanted, x, y, spanAll);
}
