// Our own Wayland host for windows: full screen (xdg_toplevel.set_fullscreen on the output
// asked for, or where the compositor likes), the main program's resizable --window, and
// the merge tool's window of a fixed size. The colours are written straight into wl_shm
// buffers (ShmFrames) at the output's device pixels: a whole scale through
// wl_surface.set_buffer_scale, a fractional one through wp_fractional_scale_v1 and
// wp_viewporter where the compositor offers them. A frame is drawn only after the
// compositor's frame callback said the last one was shown, so a window nobody sees
// (a hidden workspace, covered, minimized) costs nothing. Input comes from the seat
// (WaylandSeat); the compositor draws the decorations where it offers to
// (zxdg_decoration_manager_v1), else a window gets libdecor's (ClientDecorations) where it
// is installed, and none where not. Full screen has none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/Compose.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/PresentLog.h"
#include "platform/backend/wayland/ClientDecorations.h"
#include "platform/backend/wayland/ShmFrames.h"
#include "platform/backend/wayland/WaylandGlobals.h"
#include "platform/backend/wayland/WaylandSeat.h"

struct wl_surface;
struct wl_callback;
struct wl_output;
struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;

class ToplevelBackend : public Backend {
 public:
  ~ToplevelBackend() override;

  bool Start(HostMode mode) override;
  std::string StartFailure() const override { return startFailure_; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void FitHostWindow(int width, int height, const std::string& title) override;
  void SetHostTitle(const std::string& title) override;
  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitEvents(int timeoutMs) override;
  void WakeOn(const std::vector<int>& fds) override { wakeFds_ = fds; }
  bool NeedsRedraw() const override { return forceRedraw_; }
  bool Frame(Scene& scene) override;
  void SetCursor(const CursorImage* image) override { seat_.SetCursor(image); }
  void AllowScreenSaver(bool allow) override;
  void RaiseHost() override {}
  int DesktopDpi() const override { return (96 * scale120_ + 60) / 120; }
  void ToggleFullScreen() override;

  // Shell, surface and frame events (public for the C listeners).
  void ToplevelConfigured(int width, int height, bool fullScreen);
  void SurfaceConfigured(std::uint32_t serial);
  void CloseAsked() { closeAsked_ = true; }
  void FrameShown();
  void Entered(wl_output* output, bool entered);
  void PreferredScale(std::uint32_t scale120);
  void Ping(std::uint32_t serial);

 private:
  // The output --monitor names, or null: the compositor's choice (for a window, always).
  WaylandOutput* WantedOutput();
  // Makes the window, commits it empty and waits for its first configure.
  bool OpenToplevel(const std::string& title);
  // The scale the surface is to have now: the preferred fractional one, or the largest
  // whole scale of the outputs it is on (before it is on any, the wanted or first one's).
  std::uint32_t ScaleNow() const;
  // Works out the screen in pixels from the window's size in surface units and the scale
  // (for a window of fixed pixels, the other way round); a change is reported as Resized.
  void Apply();
  bool Wait(int timeoutMs);
  void Lose();
  // The window is open: an xdg_toplevel of ours, or libdecor's.
  bool Opened() const { return toplevel_ || clientDecorations_; }
  // Requests on the window, through libdecor where it owns the toplevel.
  void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
  void SetFullScreen(bool full, wl_output* output);

  WaylandGlobals globals_;
  WaylandSeat seat_;
  HostMode mode_ = HostMode::FullScreen;
  xdg_wm_base* wmBase_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractions_ = nullptr;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  // A window's frame of our own where the compositor draws none; it then owns the toplevel.
  std::unique_ptr<ClientDecorations> clientDecorations_;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fraction_ = nullptr;
  wl_callback* frameCallback_ = nullptr;
  // Holds the compositor's screen saver off while the window is seen, when asked to.
  zwp_idle_inhibit_manager_v1* inhibitors_ = nullptr;
  zwp_idle_inhibitor_v1* inhibitor_ = nullptr;
  bool saverHeldOff_ = false;
  std::uint32_t wantedOutput_ = 0;  // registry name of the output asked for; 0 none
  std::vector<wl_output*> entered_;
  unsigned outputChanges_ = 0;  // globals_.OutputChanges() when last looked at
  std::uint32_t preferred120_ = 0;  // the fractional scale preferred, 0 until told
  // The size configured (surface units; 0 none yet), whether full screen, and what is used.
  int configuredWidth_ = 0, configuredHeight_ = 0;
  bool fullScreen_ = false, configured_ = false, closeAsked_ = false, closeReported_ = false;
  int unitWidth_ = 0, unitHeight_ = 0;  // the window in surface units
  int windowWidth_ = 0, windowHeight_ = 0;  // a --window's last size when not full screen
  bool fixedPixels_ = false;            // the merge tool's window: its pixels are given
  int fixedWidth_ = 0, fixedHeight_ = 0;
  std::uint32_t scale120_ = 120;        // pixels per surface unit, in 120ths
  bool scaleToSend_ = true;             // buffer scale or viewport, with the next commit
  int width_ = 0, height_ = 0;          // the screen in pixels: the buffers' size
  bool resizeToReport_ = false, lost_ = false, lossReported_ = false;
  ShmFrames frames_;
  SceneTracker tracker_;
  FramePacer pacer_;
  PresentLog presentLog_;
  bool forceRedraw_ = true;
  std::vector<int> wakeFds_;
  std::string startFailure_;
};
