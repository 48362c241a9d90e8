// The GL presenter (OpenGL 3.3 core): one 8-bit integer texture per top-level surface,
// updated by its dirty tiles only (see GlUpload.h) or reading the surface's own memory
// (SharedSurface), the palette as a 256 x 1 texture, and a fragment shader that looks
// every pixel's colour up with texelFetch: no filtering, no scaling, no sRGB conversion,
// so palette entry (r, g, b) shows as exactly (r, g, b). Nothing on the main thread waits
// for the GPU but the swap itself, and with shared memory the frame's end after it.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlDamage.h"
#include "platform/backend/sdl/GlSubBuffer.h"
#include "platform/backend/sdl/GlUpload.h"
#include "platform/backend/Presenter.h"

class GlPresenter : public Presenter {
 public:
  // Makes a 3.3 core context on the window (made with SDL_WINDOW_OPENGL); null when none
  // can be had or the shaders do not build. `vsync` asks for a swap interval of 1; without
  // it, `copyChanged` copies only the changed part where the driver can (GlSubBuffer.h).
  static std::unique_ptr<GlPresenter> Create(SDL_Window* window, bool vsync, GlUploadPath upload = GlUploadPath::Auto,
                                             bool copyChanged = true);
  ~GlPresenter() override;

  void Present(Scene& scene) override;
  void Invalidate() override { invalid_ = true; }
  bool SyncsToRefresh() const override { return vsync_; }
  // The GL_RENDERER string of the context ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
  std::string Renderer() const;
  // Present without swapping, then wait for the GPU (for benchmarks and tests; the window
  // is not updated, so a Present after it must follow an Invalidate to show everything).
  void DrawAndFinish(Scene& scene);
  // The drawn frame's pixels as 0xAARRGGBB, rows from the top (after DrawAndFinish).
  std::vector<std::uint32_t> ReadPixels();
  // Whether changed pixels go through the mapped ring.
  bool UploadsMapped() const { return ring_.Running(); }
  // Whether the shader reads the surfaces' own memory (nothing uploaded).
  bool SharesMemory() const { return shared_; }
  // Whether frames are copied to the window, the changed part only, instead of swapped.
  bool CopiesChanged() const { return sub_.Running(); }

  using Gl = GlFunctions;  // the entry points, loaded through SDL

 private:
  GlPresenter() = default;
  void Draw(Scene& scene);
  // Brings every layer's texture up to date with its surface and takes its dirty tiles.
  void UploadChanged(Scene& scene);
  // Follows every layer's memory with its shared texture; false (and none shared from
  // now on) when the driver refuses one.
  bool FollowShared(Scene& scene);

  struct LayerTexture {
    unsigned name = 0;
    int w = 0, h = 0;
    bool used = false;
    SharedSurface shared;
  };
  // A linked shader pair and its uniforms: one reads 2D textures, one buffer textures.
  struct Program {
    unsigned name = 0;
    int uLayer = -1, uScreen = -1, uSurface = -1, uPalette = -1;
  };
  bool Build(Program& program, bool shared);
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<Gl> gl_;
  Program textures_, buffers_;
  unsigned vao_ = 0, paletteTexture_ = 0;
  bool shared_ = false;
  std::uint32_t paletteVersion_ = 0;
  std::map<std::uint16_t, LayerTexture> layers_;
  // This frame's runs of all layers (kept for their capacity); a layer's runs end where
  // the next layer's begin.
  std::vector<UploadRun> runs_;
  struct LayerRuns {
    const SceneLayer* layer;
    std::size_t end;
  };
  std::vector<LayerRuns> runLayers_;
  GlUploadRing ring_;
  GlSubBuffer sub_;  // running: frames are copied, the back buffer keeps the last one
  ScreenDamage damage_;
  std::vector<RECT> changed_;  // this frame's rectangles drawn (and copied)
  bool vsync_ = false;
  bool invalid_ = true;
};
