#include "platform/backend/sdl/CpuPresenter.h"

std::unique_ptr<CpuPresenter> CpuPresenter::Create(SDL_Window* window) {
  std::unique_ptr<CpuPresenter> p(new CpuPresenter());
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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void CpuPresenter::Present(Scene& scene) {
  if (scene.width <= 0 || scene.height <= 0) return;
  if (!texture_ || textureW_ != scene.width || textureH_ != scene.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 scene.width, scene.height);
    textureW_ = scene.width;
    textureH_ = scene.height;
    if (!texture_) return;
  }
  ComposeToColours(scene, colours_, indices_, pixels_);
  for (SceneLayer& l : scene.layers)
    if (l.surface) const_cast<Surface*>(l.surface)->ClearDirty();
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), scene.width * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{0, 0, scene.width, scene.height};  // 1:1, never scaled
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}
