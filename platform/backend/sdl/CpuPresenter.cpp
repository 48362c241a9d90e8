/*
 * Shows the scene through an SDL renderer and one streaming texture of the scene's size. Present
 * remakes the texture when that size changes, lets the colour screen work out the changed
 * rectangles, uploads those and then draws the whole texture.
 */
#include "platform/backend/sdl/CpuPresenter.h"

std::unique_ptr<CpuPresenter> CpuPresenter::Create(SDL_Window* window) {
  std::unique_ptr<CpuPresenter> p(new CpuPresenter());
  // A renderer synced to the refresh is tried first; the software one is taken only if that fails,
  // and vsync_ then stays false.
  p->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (p->renderer_) {
    p->vsync_ = true;
  } else {
    p->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!p->renderer_) return nullptr;
  return p;
}

CpuPresenter::~CpuPresenter() {
  // The texture goes first, because destroying the renderer frees its textures too.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void CpuPresenter::Present(Scene& scene) {
  if (scene.width <= 0 || scene.height <= 0) return;
  if (!texture_ || textureW_ != scene.width || textureH_ != scene.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scene.width,
                                 scene.height);
    textureW_ = scene.width;
    textureH_ = scene.height;
    // A new texture holds none of the earlier pixels, so everything must be uploaded again.
    screen_.Invalidate();
    // With texture_ null the next Present tries to create it again.
    if (!texture_) return;
  }
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  const int w = scene.width;
  for (const RECT& r : screen_.Update(scene, palette)) {
    // The source pointer starts at the rectangle's first pixel, yet the pitch is that of a full
    // row: at width 640, left 10 and top 2 start at pixel 1290, with 2560 bytes per row. A failed
    // upload invalidates the screen, so the lost part is sent again later.
    SDL_Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};  // only the changed parts are sent
    if (SDL_UpdateTexture(texture_, &rect, screen_.Colours() + static_cast<std::size_t>(r.top) * w + r.left, w * 4) !=
        0)
      screen_.Invalidate();
  }
  // The texture covers the whole host at 1:1, so the copy leaves nothing to clear first.
  SDL_Rect dst{0, 0, scene.width, scene.height};  // 1:1, never scaled
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}
