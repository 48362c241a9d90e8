// Our own Wayland host for --background: a background-layer surface (zwlr_layer_shell_v1)
// anchored to every edge of one output, taking no input and no exclusive zone, at the
// output's device pixels: a whole scale through wl_surface.set_buffer_scale, a fractional
// one through wp_fractional_scale_v1 and wp_viewporter where the compositor offers them
// (the same rule as the window host's, WindowSize). The colours are written straight into
// wl_shm buffers (ShmFrames), each frame's changed rectangles sent as damage; a frame is
// drawn only after the compositor's frame callback says the previous one was shown, so a
// hidden or disabled output costs nothing. The output may go (the surface goes with it,
// and drawing stops until it is back) or change size (HostEvent::Resized).
// As the screen saver (HostPlacement::Kind::Saver) the surface lies on the overlay layer,
// takes the keyboard and the pointer (showing no cursor), and the first sign of the user
// (SaverSeat) is reported as HostEvent::Close. A broken connection is said in one line
// (CompositorWait; a saver's copy leaves a compositor that went to the saver to say).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/Compose.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/PresentLog.h"
#include "platform/backend/wayland/CompositorWait.h"
#include "platform/backend/wayland/SaverSeat.h"
#include "platform/backend/wayland/ShmFrames.h"
#include "platform/backend/wayland/WaylandGlobals.h"

struct wl_surface;
struct wl_callback;
struct zwlr_layer_surface_v1;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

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

  // Layer-surface, scale and frame-callback events (public for the C listeners).
  void Configured(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
  void SurfaceClosed() { closed_ = true; }
  void PreferredScale(std::uint32_t scale120);
  void FrameShown();

 private:
  // The output the placement names (by name or number), or the first there is.
  WaylandOutput* WantedOutput() const;
  bool OpenSurface(WaylandOutput& output);
  void CloseSurface();
  // After the outputs changed: drops a surface whose output went, opens one on the
  // wanted output when there is none.
  void FollowOutputs();
  // Works out the screen in pixels from the size configured (in units) and the scale; a
  // change is reported as Resized.
  void Apply();
  // Waits up to timeoutMs (-1: no limit) for the compositor or a wake descriptor, then
  // handles what came; woken too once the saver's user is here.
  CompositorWaitResult Wait(int timeoutMs);
  // Marks the connection broken and says why, once.
  void Lose();

  WaylandGlobals globals_;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractions_ = nullptr;
  // The output the surface is on, by its registry name: the output may go at any event.
  WaylandOutput* CurrentOutput() const;
  std::uint32_t outputName_ = 0;
  unsigned outputChanges_ = 0;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fraction_ = nullptr;
  wl_callback* frameCallback_ = nullptr;
  bool configured_ = false, closed_ = false;
  int configuredWidth_ = 0, configuredHeight_ = 0;  // the last configure, in units
  std::uint32_t preferred120_ = 0;  // the fractional scale preferred, 0 until told
  std::uint32_t scale120_ = 120;    // pixels per unit, in 120ths
  int unitWidth_ = 0, unitHeight_ = 0;  // the surface in units
  bool scaleToSend_ = true;         // buffer scale or viewport, with the next commit
  int width_ = 0, height_ = 0;      // the screen in pixels: the buffers' size
  bool resizeToReport_ = false, lost_ = false, lossReported_ = false;
  ShmFrames frames_;
  SceneTracker tracker_;
  FramePacer pacer_;
  PresentLog presentLog_;
  bool forceRedraw_ = true;
  std::vector<int> wakeFds_;
  bool saver_ = false;
  std::unique_ptr<SaverSeat> seat_;  // the saver's input
  bool closeReported_ = false;
};
