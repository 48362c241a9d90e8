// The direct presenter, where the X11 presenter cannot be had (off X11, a remote server,
// a window whose pixels are not 32-bit true colour), for software GL or none: the
// colours are written straight into the window's own pixels (SDL's window surface, with
// SDL's texture framebuffer turned off, so no intermediate texture and no second copy),
// and the display is sent only the rectangles that changed
// (SDL_UpdateWindowSurfaceRects). A window that changed size gets a new surface; the
// next frame notices and writes and sends everything. On a window that spans several
// monitors, one copy of the program per monitor draws only its part (`part`): the screen
// goes there, and nothing outside it is written or sent.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/DisplayChoice.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/Presenter.h"

class SurfacePresenter : public Presenter {
 public:
  // Null when the window has no surface of 32-bit pixels. part: the rectangle of the
  // window drawn on (w 0: all of it).
  static std::unique_ptr<SurfacePresenter> Create(SDL_Window* window, DisplayRect part = {});

  void Present(Scene& scene) override;
  void Invalidate() override { screen_.Invalidate(); }
  bool SyncsToRefresh() const override { return false; }
  PresentCounts LastCounts() const override { return counts_; }

 private:
  SurfacePresenter(SDL_Window* window, DisplayRect part) : window_(window), part_(part) {}
  // The window's surface as it is now (re-fetched after a size change), or null.
  SDL_Surface* CurrentSurface();

  SDL_Window* window_;
  DisplayRect part_;
  SDL_Surface* surface_ = nullptr;
  ColourScreen screen_;
  std::vector<SDL_Rect> rects_;
  PresentCounts counts_;
};
