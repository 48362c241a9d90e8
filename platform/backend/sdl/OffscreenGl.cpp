/*
 * Opens a hidden SDL window, makes a GL presenter on it and hands the drawing calls straight to
 * that presenter. Impl owns both, along with one hold on SDL's video subsystem, so its destructor
 * undoes whatever Create managed to set up. Reading the shown window goes round GL and asks the X
 * server, which needs Show and a Present first.
 */
#include "platform/backend/sdl/OffscreenGl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/backend/sdl/GlPresenter.h"

struct OffscreenGl::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<GlPresenter> gl;
  ~Impl() {
    // The presenter was made on this window, so it goes first; left to member destruction it would
    // outlive the window.
    gl.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

OffscreenGl::OffscreenGl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenGl::~OffscreenGl() = default;

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, GlUploadPath upload, bool copyChanged) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // Made only once SDL video has started: from here a failed step returns null and Impl's
  // destructor gives that start back.
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!impl->window) return nullptr;
  impl->gl = GlPresenter::Create(impl->window, false, upload, copyChanged);
  if (!impl->gl) return nullptr;
  return std::unique_ptr<OffscreenGl>(new OffscreenGl(std::move(impl)));
}

void OffscreenGl::DrawAndFinish(Scene& scene) { impl_->gl->DrawAndFinish(scene); }
void OffscreenGl::Present(Scene& scene) { impl_->gl->Present(scene); }
std::vector<std::uint32_t> OffscreenGl::ReadPixels(bool shown) {
  if (!shown) return impl_->gl->ReadPixels();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(impl_->window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  // The top byte is forced opaque: 0x00123456 from the server is stored as 0xFF123456.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}
void OffscreenGl::Show() {
  SDL_ShowWindow(impl_->window);
  SDL_PumpEvents();
}
bool OffscreenGl::UploadsMapped() const { return impl_->gl->UploadsMapped(); }
bool OffscreenGl::SharesMemory() const { return impl_->gl->SharesMemory(); }
bool OffscreenGl::CopiesChanged() const { return impl_->gl->CopiesChanged(); }
