// The GL presenter on a hidden window of its own, for measuring presentation without a
// visible host (benchmarks) and for reading back what it drew (tests). SDL stays behind
// this header.
//
//   if (auto gl = OffscreenGl::Create(1920, 1080)) gl->DrawAndFinish(scene);
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/GlUpload.h"

class OffscreenGl {
 public:
  // Null when no display or no OpenGL 3.3 core context can be had. `copyChanged` as
  // GlPresenter::Create's.
  static std::unique_ptr<OffscreenGl> Create(int width, int height, GlUploadPath upload = GlUploadPath::Auto,
                                             bool copyChanged = true);
  ~OffscreenGl();
  // Draws the scene as a present would (uploading dirty rows and a moved palette) and
  // waits for the GPU to finish, without swapping.
  void DrawAndFinish(Scene& scene);
  // Draws and swaps as the real presenter does, waiting for nothing else.
  void Present(Scene& scene);
  // What the last DrawAndFinish drew, 0xAARRGGBB, rows from the top; with `shown`, what
  // the window shows (after Show and Present; on X11 only, else empty).
  std::vector<std::uint32_t> ReadPixels(bool shown = false);
  // Maps the window, so that what is presented to it can be read back.
  void Show();
  bool UploadsMapped() const;
  bool SharesMemory() const;
  bool CopiesChanged() const;

 private:
  struct Impl;
  explicit OffscreenGl(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
