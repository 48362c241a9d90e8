// The last fallback presenter, for a window whose own pixels are not 32 bits deep: the
// scene composed on the CPU (ColourScreen) and shown through an SDL streaming texture at
// 1:1 scale, the changed rectangles uploaded.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/Presenter.h"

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
