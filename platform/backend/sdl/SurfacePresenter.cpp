#include "platform/backend/sdl/SurfacePresenter.h"

#include <algorithm>
#include <cstddef>

namespace {

// Call before the window's surface is first asked for: the surface is then the window's
// own pixels rather than a texture that SDL copies on every update.
void AskForTheWindowsOwnPixels() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE); }

PixelLayout LayoutOf(const SDL_PixelFormat& f) { return PixelLayout{f.Rshift, f.Gshift, f.Bshift, f.Amask}; }

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::Create(SDL_Window* window, DisplayRect part) {
  AskForTheWindowsOwnPixels();
  std::unique_ptr<SurfacePresenter> p(new SurfacePresenter(window, part));
  if (!p->CurrentSurface()) return nullptr;
  return p;
}

SDL_Surface* SurfacePresenter::CurrentSurface() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s || s->format->BytesPerPixel != 4 || (s->pitch % 4) != 0) return nullptr;
  if (s != surface_) {
    surface_ = s;
    screen_.SetLayout(LayoutOf(*s->format));
    screen_.Invalidate();
  }
  return s;
}

void SurfacePresenter::Present(Scene& scene) {
  counts_ = {};
  SDL_Surface* s = CurrentSurface();
  if (!s) return;
  // The part drawn on, kept within the window's pixels; what lies beyond them (a foreign
  // window smaller than the screen) is left out.
  const DisplayRect all{0, 0, s->w, s->h};
  const DisplayRect part = part_.w > 0 ? PartOnDisplay(all, part_) : all;
  Scene fitted = scene;
  fitted.width = std::min(scene.width, part.w);
  fitted.height = std::min(scene.height, part.h);
  if (fitted.width <= 0 || fitted.height <= 0) return;
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const int pitch = s->pitch / 4;
  std::uint32_t* origin = static_cast<std::uint32_t*>(s->pixels) + static_cast<std::ptrdiff_t>(part.y) * pitch + part.x;
  const std::vector<RECT>& changed = screen_.Update(fitted, palette, ColourTarget{origin, pitch});
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (changed.empty()) return;
  rects_.clear();
  for (const RECT& r : changed)
    rects_.push_back(SDL_Rect{part.x + r.left, part.y + r.top, r.right - r.left, r.bottom - r.top});
  counts_ = PresentCounts{screen_.WrittenPixels(), PixelsIn(changed)};
  if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) screen_.Invalidate();
}
