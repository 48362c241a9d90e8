// The fallback presenter: the scene composed on the CPU, colours looked up in a table
// rebuilt only when the palette's Version moved, shown through an SDL streaming texture
// at 1:1 scale. Only what changed is recomposed and looked up again: the layers' dirty
// rectangles, or the whole screen when the palette moved (an animating palette recolours
// every pixel, so that lookup is the CPU path's real cost).
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/Compose.h"
#include "platform/backend/sdl/Presenter.h"

class CpuPresenter : public Presenter {
 public:
  // Null when no SDL renderer can be made for the window.
  static std::unique_ptr<CpuPresenter> Create(SDL_Window* window);
  ~CpuPresenter() override;

  void Present(Scene& scene) override;
  void Invalidate() override { screen_.Invalidate(); }
  bool SyncsToRefresh() const override { return vsync_; }

 private:
  CpuPresenter() = default;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  bool vsync_ = false;
  ColourScreen screen_;
};
