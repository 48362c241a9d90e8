// The GL presenter on a hidden window of its own, for measuring presentation without a
// visible host (benchmarks). SDL stays behind this header.
//
//   if (auto gl = OffscreenGl::Create(1920, 1080)) gl->DrawAndFinish(scene);
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

class OffscreenGl {
 public:
  // Null when no display or no OpenGL 3.3 core context can be had.
  static std::unique_ptr<OffscreenGl> Create(int width, int height);
  ~OffscreenGl();
  // Draws the scene as a present would (uploading dirty rows and a moved palette) and
  // waits for the GPU to finish, without swapping.
  void DrawAndFinish(Scene& scene);

 private:
  struct Impl;
  explicit OffscreenGl(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
