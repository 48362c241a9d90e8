// Where the SDL host's full-screen window goes: one display, every display or a resizable
// window (HostPlacement.h; a screen saver's window is OpenForeignWindow's), and the size
// changes of a resizable or foreign window.
#include <cerrno>  // program_invocation_short_name: messages name the program that runs
#include <cstdio>
#include <cstdlib>

#include "platform/backend/HostPlacement.h"
#include "platform/backend/sdl/DisplayWatch.h"
#include "platform/backend/sdl/Displays.h"
#include "platform/backend/sdl/ForeignWindow.h"
#include "platform/backend/sdl/SdlBackend.h"

int SdlBackend::WantedDisplay() const {
  const HostPlacement& p = RequestedHostPlacement();
  if (p.displayName.empty()) return p.display;
  DisplayByName named = FindDisplayByName(SdlDisplayNames(), p.displayName);
  if (!named.error.empty()) {
    std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, named.error.c_str(), p.usage.c_str());
    std::exit(2);
  }
  return named.index;
}

bool SdlBackend::OpenPlacedHost() {
  const HostPlacement& p = RequestedHostPlacement();
  const bool spanAll = p.kind == HostPlacement::Kind::AllDisplays;
  DisplayChoice choice = ChooseSdlDisplays(WantedDisplay(), spanAll);
  if (!choice.error.empty()) {
    // A display number that is not there is a bad value on the command line.
    std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, choice.error.c_str(), p.usage.c_str());
    std::exit(2);
  }
  if (p.kind == HostPlacement::Kind::Window) {
    // A window opens in the middle of the chosen display (the pointer's by default).
    width_ = p.width;
    height_ = p.height;
    if (!OpenWindow(width_, height_, p.title, SDL_WINDOW_RESIZABLE, SDL_WINDOWPOS_CENTERED_DISPLAY(choice.index),
                    SDL_WINDOWPOS_CENTERED_DISPLAY(choice.index)))
      return false;
    if (p.minWidth > 0 && p.minHeight > 0) SDL_SetWindowMinimumSize(window_, p.minWidth, p.minHeight);
    SDL_GetWindowSize(window_, &width_, &height_);
    centre_ = DisplayRect{0, 0, width_, height_};
    return true;
  }
  SDL_DisplayMode dm{};
  if (SDL_GetDesktopDisplayMode(choice.index, &dm) == 0 && dm.refresh_rate > 0) refreshHz_ = dm.refresh_rate;
  if (p.maxFps > 0 && p.maxFps < refreshHz_) refreshHz_ = p.maxFps;
  width_ = choice.area.w;
  height_ = choice.area.h;
  bool opened = spanAll ? OpenWindow(width_, height_, "", SDL_WINDOW_BORDERLESS, choice.area.x, choice.area.y)
                        : OpenWindow(width_, height_, "", SDL_WINDOW_FULLSCREEN_DESKTOP,
                                     SDL_WINDOWPOS_CENTERED_DISPLAY(choice.index),
                                     SDL_WINDOWPOS_CENTERED_DISPLAY(choice.index));
  centre_ = choice.centre;
  return opened;
}

DisplayRect SdlBackend::ForeignPart() const {
  const DisplayChoice choice = ChooseSdlDisplays(WantedDisplay(), false);
  if (!choice.error.empty()) {
    std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, choice.error.c_str(),
                 RequestedHostPlacement().usage.c_str());
    std::exit(2);
  }
  const std::optional<DisplayRect> window = ForeignWindowOnDesktop(ForeignWindowId());
  return window ? PartOnDisplay(*window, choice.area) : DisplayRect{};
}

void SdlBackend::NoteResize(std::vector<HostEvent>& out) {
  if (!window_ || !(IsForeign() || PlacementResizes(RequestedHostPlacement()))) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (foreignPart_.w > 0) {
    // One monitor's part of the window: it changes when the window changes size over the
    // monitor (a part that is gone keeps the last one); the presenter is made again for it.
    const DisplayRect part = ForeignPart();
    if (part.w > 0 && part != foreignPart_) {
      foreignPart_ = part;
      presenter_.reset();
      UseCpu("the window is not ours, so it gets no GL");
    }
    w = foreignPart_.w;
    h = foreignPart_.h;
  }
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
  width_ = w;
  height_ = h;
  centre_ = DisplayRect{0, 0, w, h};
  HostEvent e;
  e.kind = HostEvent::Kind::Resized;
  e.x = w;
  e.y = h;
  out.push_back(e);
}

bool SdlBackend::IsForeign() const {
  return source_.foreignWindow != 0 || RequestedHostPlacement().kind == HostPlacement::Kind::Foreign;
}

void SdlBackend::ToggleFullScreen() {
  if (!window_ || DisplayLost() || RequestedHostPlacement().kind != HostPlacement::Kind::Window) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
