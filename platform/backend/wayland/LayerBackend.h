// Our own Wayland host for --background: a background-layer surface (zwlr_layer_shell_v1)
// anchored to every edge of one output, taking no input and no exclusive zone, at the
// output's size in pixels (its logical size times its scale). The CPU presentation
// (ColourScreen) writes the colours straight into a free wl_shm buffer (the compositor
// keeps the one shown until the next arrives, so the buffers take turns, each brought up
// to date with what the others showed since), and each frame's changed rectangles are
// sent as damage; a frame is drawn only after the
// compositor's frame callback says the previous one was shown, so a hidden or disabled
// output costs nothing. The output may go (the surface goes with it, and drawing stops
// until it is back) or change size (HostEvent::Resized).
// As the screen saver (HostPlacement::Kind::Saver) the surface lies on the overlay layer,
// takes the keyboard and the pointer (showing no cursor), and the first sign of the user
// (SaverSeat) is reported as HostEvent::Close. A protocol error is said in one line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/ColourScreen.h"
#include "platform/backend/Compose.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/PresentLog.h"
#include "platform/backend/wayland/SaverSeat.h"
#include "platform/backend/wayland/ShmBuffer.h"
#include "platform/backend/wayland/WaylandGlobals.h"

struct wl_surface;
struct wl_callback;
struct zwlr_layer_surface_v1;

class LayerBackend : public Backend {
 public:
  ~LayerBackend() override;

  bool Start(HostMode mode) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void FitHostWindow(int, int, const std::string&) override {}
  void SetHostTitle(const std::string&) override {}
  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitEvents(int timeoutMs) override;
  void WakeOn(const std::vector<int>& fds) override { wakeFds_ = fds; }
  bool Frame(Scene& scene) override;
  void SetCursor(const CursorImage*) override {}  // a background takes no pointer
  void AllowScreenSaver(bool) override {}
  void RaiseHost() override {}

  // Layer-surface and frame-callback events (public for the C listeners).
  void Configured(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
  void SurfaceClosed() { closed_ = true; }
  void FrameShown();

 private:
  // The output the placement names (by name or number), or the first there is.
  WaylandOutput* WantedOutput() const;
  bool OpenSurface(WaylandOutput& output);
  void CloseSurface();
  // After the outputs changed: drops a surface whose output went, opens one on the
  // wanted output when there is none.
  void FollowOutputs();
  // Waits up to timeoutMs (-1: no limit) for the compositor or a wake descriptor, then
  // handles what came. False once the connection is broken.
  bool Wait(int timeoutMs);
  // A buffer of the surface's size that the compositor does not read, made if needed.
  ShmBuffer* FreeBuffer();
  // Commits the buffer just written, with the frame's changed rectangles as damage.
  void Show(ShmBuffer& buffer, const std::vector<RECT>& changed);
  // One line on standard error (once) when the connection ended with a protocol error;
  // false when it ended otherwise (the compositor went).
  bool SayProtocolError();

  WaylandGlobals globals_;
  // The output the surface is on, by its registry name: the output may go at any event.
  WaylandOutput* CurrentOutput() const;
  std::uint32_t outputName_ = 0;
  unsigned outputChanges_ = 0;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  wl_callback* frameCallback_ = nullptr;
  bool configured_ = false, closed_ = false;
  int scale_ = 1;
  int width_ = 0, height_ = 0;          // the screen, in pixels
  int surfaceWidth_ = 0, surfaceHeight_ = 0;  // the surface's pixels as last configured
  bool resizeToReport_ = false, lost_ = false, lossReported_ = false;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ColourScreen screen_;
  SceneTracker tracker_;
  FramePacer pacer_;
  PresentLog presentLog_;
  bool forceRedraw_ = true;
  bool woken_ = false;  // a wake descriptor was readable in the last Wait
  std::vector<int> wakeFds_;
  bool saver_ = false;
  std::unique_ptr<SaverSeat> seat_;  // the saver's input
  bool closeReported_ = false;
  bool protocolErrorSaid_ = false;
};
