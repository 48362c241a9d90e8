#include "platform/backend/sdl/OffscreenGl.h"

#include <SDL.h>

#include "platform/backend/sdl/GlPresenter.h"

struct OffscreenGl::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<GlPresenter> gl;
  ~Impl() {
    gl.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

OffscreenGl::OffscreenGl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenGl::~OffscreenGl() = default;

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, GlUploadPath upload) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!impl->window) return nullptr;
  impl->gl = GlPresenter::Create(impl->window, false, upload);
  if (!impl->gl) return nullptr;
  return std::unique_ptr<OffscreenGl>(new OffscreenGl(std::move(impl)));
}

void OffscreenGl::DrawAndFinish(Scene& scene) { impl_->gl->DrawAndFinish(scene); }
void OffscreenGl::Present(Scene& scene) { impl_->gl->Present(scene); }
std::vector<std::uint32_t> OffscreenGl::ReadPixels() { return impl_->gl->ReadPixels(); }
bool OffscreenGl::UploadsMapped() const { return impl_->gl->UploadsMapped(); }
bool OffscreenGl::SharesMemory() const { return impl_->gl->SharesMemory(); }
