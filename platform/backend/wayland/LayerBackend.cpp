#include "platform/backend/wayland/LayerBackend.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/wayland/OutputByPlacement.h"
#include "platform/backend/wayland/SurfaceScale.h"
#include "platform/backend/wayland/WindowSize.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace {

LayerBackend* HostOf(void* data) { return static_cast<LayerBackend*>(data); }

void LayerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height) {
  HostOf(data)->Configured(serial, width, height);
}
void LayerClosed(void* data, zwlr_layer_surface_v1*) { HostOf(data)->SurfaceClosed(); }
const zwlr_layer_surface_v1_listener LayerListener{LayerConfigure, LayerClosed};

void Preferred(void* data, wp_fractional_scale_v1*, uint32_t scale) { HostOf(data)->PreferredScale(scale); }
const wp_fractional_scale_v1_listener FractionListener{Preferred};

void FrameDone(void* data, wl_callback*, uint32_t) { HostOf(data)->FrameShown(); }
const wl_callback_listener FrameListener{FrameDone};

}  // namespace

LayerBackend::~LayerBackend() {
  CloseSurface();
  if (fractions_) wp_fractional_scale_manager_v1_destroy(fractions_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
}

bool LayerBackend::Start(HostMode) {
  if (!globals_.Connect()) {
    std::fprintf(stderr, "%s: no Wayland compositor to connect to (is WAYLAND_DISPLAY set?)\n",
                 program_invocation_short_name);
    std::exit(1);
  }
  if (!globals_.LayerShell() || !globals_.Compositor() || !globals_.Shm()) {
    std::fprintf(stderr, "%s: the compositor offers no layer shell (zwlr_layer_shell_v1)\n",
                 program_invocation_short_name);
    std::exit(1);
  }
  // libwayland's own report of a protocol error is left out: ours names the interface in
  // the program's words, once.
  wl_log_set_handler_client([](const char*, va_list) {});
  viewporter_ = static_cast<wp_viewporter*>(globals_.BindOther(&wp_viewporter_interface, 1));
  fractions_ = static_cast<wp_fractional_scale_manager_v1*>(
      globals_.BindOther(&wp_fractional_scale_manager_v1_interface, 1));
  const HostPlacement& p = RequestedHostPlacement();
  pacer_.SetMaxFps(p.maxFps);
  saver_ = p.kind == HostPlacement::Kind::Saver;
  if (saver_) seat_ = std::make_unique<SaverSeat>(globals_.Display());
  outputChanges_ = globals_.OutputChanges();
  const OutputAsked wanted = OutputByPlacement(globals_, p);
  if (wanted.asked && !wanted.output) {
    std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, wanted.error.c_str(),
                 p.usage.c_str());
    std::exit(2);
  }
  WaylandOutput* o = WantedOutput();
  if (!o) {
    std::fprintf(stderr, "%s: the compositor has no output\n", program_invocation_short_name);
    std::exit(1);
  }
  if (!OpenSurface(*o)) {
    if (lost_) std::exit(1);  // said above
    return false;
  }
  if (width_ <= 0 || height_ <= 0) {
    std::fprintf(stderr, "%s: the compositor gave the background no size\n",
                 program_invocation_short_name);
    std::exit(1);
  }
  resizeToReport_ = false;  // the size found at the start is the first, not a change
  return true;
}

WaylandOutput* LayerBackend::WantedOutput() const {
  const OutputAsked wanted = OutputByPlacement(globals_, RequestedHostPlacement());
  if (wanted.asked) return wanted.output;
  return globals_.Outputs().empty() ? nullptr : globals_.Outputs().front().get();
}

WaylandOutput* LayerBackend::CurrentOutput() const {
  for (const auto& o : globals_.Outputs())
    if (o->registryName == outputName_) return o.get();
  return nullptr;
}

bool LayerBackend::OpenSurface(WaylandOutput& output) {
  outputName_ = output.registryName;
  surface_ = wl_compositor_create_surface(globals_.Compositor());
  if (!saver_) {
    // An empty input region: clicks and keys go to whatever the desktop has there.
    wl_region* none = wl_compositor_create_region(globals_.Compositor());
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
  }
  preferred120_ = 0;
  if (viewporter_ && fractions_) {
    viewport_ = wp_viewporter_get_viewport(viewporter_, surface_);
    fraction_ = wp_fractional_scale_manager_v1_get_fractional_scale(fractions_, surface_);
    wp_fractional_scale_v1_add_listener(fraction_, &FractionListener, this);
  }
  // A saver lies over everything, panels too, and takes the keyboard while it is there.
  layer_ = zwlr_layer_shell_v1_get_layer_surface(
      globals_.LayerShell(), surface_, output.output,
      saver_ ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND,
      saver_ ? "screensaver" : "wallpaper");
  zwlr_layer_surface_v1_add_listener(layer_, &LayerListener, this);
  zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);  // under panels too, moving nothing
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, saver_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                                                  : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  configured_ = closed_ = false;
  configuredWidth_ = configuredHeight_ = 0;
  scaleToSend_ = true;
  wl_surface_commit(surface_);
  while (!configured_ && !closed_)
    if (!globals_.Roundtrip()) {
      Lose();
      return false;
    }
  // The preferred scale may follow the configure: the first buffers are to have it.
  if (fraction_ && preferred120_ == 0 && !globals_.Roundtrip()) {
    Lose();
    return false;
  }
  frames_.Reset();
  forceRedraw_ = true;
  pacer_.SetShown(true);
  return configured_;
}

void LayerBackend::CloseSurface() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
  frames_.Reset();
  if (fraction_) wp_fractional_scale_v1_destroy(fraction_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (surface_) wl_surface_destroy(surface_);
  fraction_ = nullptr;
  viewport_ = nullptr;
  layer_ = nullptr;
  surface_ = nullptr;
  outputName_ = 0;
  configured_ = false;
  pacer_.SetShown(false);  // nothing to draw on until an output is back
}

void LayerBackend::Configured(std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(layer_, serial);
  // 0 on an anchored axis leaves the size to us: the output's.
  configuredWidth_ = static_cast<int>(std::min<std::uint32_t>(width, 16384));
  configuredHeight_ = static_cast<int>(std::min<std::uint32_t>(height, 16384));
  configured_ = true;
  Apply();
}

void LayerBackend::PreferredScale(std::uint32_t scale120) {
  preferred120_ = scale120;
  Apply();
}

void LayerBackend::Apply() {
  const WaylandOutput* o = CurrentOutput();
  WindowSizeInput in;
  in.configuredWidth = configuredWidth_;
  in.configuredHeight = configuredHeight_;
  in.fractional = viewport_ && preferred120_ > 0;
  in.scale120 = scale120_;
  if (o) {
    const int s = std::max(1, o->info.scale);
    in.outputWidth = o->info.width > 0 ? o->info.width : o->info.pixelWidth / s;
    in.outputHeight = o->info.height > 0 ? o->info.height : o->info.pixelHeight / s;
    // A new whole scale comes with a new logical size: the pixels stay the output's.
    in.scale120 = static_cast<std::uint32_t>(s) * 120;
  }
  if (in.fractional) in.scale120 = preferred120_;
  const WindowSize size = SizeOfWindow(in);
  if (size.scale120 != scale120_ || size.unitWidth != unitWidth_ || size.unitHeight != unitHeight_) {
    scaleToSend_ = true;
    forceRedraw_ = true;  // a frame carries the new scale
  }
  scale120_ = size.scale120;
  unitWidth_ = size.unitWidth;
  unitHeight_ = size.unitHeight;
  if (size.pixelWidth <= 0 || size.pixelHeight <= 0) return;  // no size: keep the last
  if (size.pixelWidth == width_ && size.pixelHeight == height_) return;
  width_ = size.pixelWidth;
  height_ = size.pixelHeight;
  resizeToReport_ = true;
  frames_.Reset();
  forceRedraw_ = true;
}

void LayerBackend::FrameShown() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
  pacer_.SetShown(surface_ != nullptr);
}

void LayerBackend::FollowOutputs() {
  if (closed_ && surface_) CloseSurface();
  if (globals_.OutputChanges() == outputChanges_) return;
  outputChanges_ = globals_.OutputChanges();
  if (surface_) {
    if (CurrentOutput()) return;
    CloseSurface();
  }
  // An output came: the details arrive with the next round trip.
  if (!globals_.Roundtrip()) return;
  if (WaylandOutput* o = WantedOutput()) OpenSurface(*o);
}

void LayerBackend::Lose() {
  if (lost_) return;
  lost_ = true;
  // A saver's copy leaves a compositor that went to the saver to say.
  SayCompositorLost(globals_.Display(), saver_);
}

void LayerBackend::PollEvents(std::vector<HostEvent>& out) {
  if (!lost_ && !globals_.Dispatch()) Lose();
  if (!lost_) FollowOutputs();
  if (seat_ && seat_->UserHere() && !closeReported_) {
    // The saver's work is done: the program closes as if the user had closed it.
    closeReported_ = true;
    HostEvent e;
    e.kind = HostEvent::Kind::Close;
    out.push_back(e);
    return;
  }
  if (lost_) {
    if (!lossReported_) {
      lossReported_ = true;
      HostEvent e;
      e.kind = HostEvent::Kind::HostLost;
      out.push_back(e);
    }
    return;
  }
  if (resizeToReport_ && surface_) {
    resizeToReport_ = false;
    HostEvent e;
    e.kind = HostEvent::Kind::Resized;
    e.x = width_;
    e.y = height_;
    out.push_back(e);
  }
}

CompositorWaitResult LayerBackend::Wait(int timeoutMs) {
  if (lost_) return CompositorWaitResult{false, WaitForWake(wakeFds_, timeoutMs)};
  CompositorWaitResult r = WaitForCompositor(globals_.Display(), wakeFds_, timeoutMs);
  if (!r.connected) Lose();
  if (seat_ && seat_->UserHere()) r.woken = true;  // the saver ends now, not after the frame
  return r;
}

void LayerBackend::WaitEvents(int timeoutMs) { Wait(timeoutMs); }

bool LayerBackend::Frame(Scene& scene) {
  if (lost_) return false;
  // Nothing is drawn until the compositor says the last frame was shown: a hidden output
  // sends no callback, and this sleeps. Other events (a buffer released) do not end the
  // sleep, so the program steps once per frame shown; a signal, a second instance or the
  // saver's user does.
  const bool turn = WaitForFrameTurn(pacer_, [this](int ms) {
    const CompositorWaitResult r = Wait(ms);
    return r.connected && !r.woken;
  });
  if (!turn) return false;
  const auto now = FramePacer::Clock::now();
  if (!surface_ || !configured_ || scene.width != width_ || scene.height != height_) return false;
  // A buffer the compositor does not hold; while it holds them all, the changes wait in
  // the surfaces' marks, and a release ends the wait. Nothing new: a frame's time passes
  // rather than a spin.
  ShmBuffer* b = frames_.Free(globals_.Shm(), width_, height_);
  if (!b || !(tracker_.Changed(scene) || forceRedraw_)) {
    Wait(16);
    return false;
  }
  if (forceRedraw_) frames_.Invalidate();
  forceRedraw_ = false;
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  const std::vector<RECT>& rects = frames_.Write(scene, palette, *b);
  if (rects.empty()) return false;  // what the buffer lacked is written; nothing to show
  if (scaleToSend_) {
    scaleToSend_ = false;
    SendSurfaceScale(surface_, viewport_, preferred120_ > 0, scale120_, unitWidth_, unitHeight_);
  }
  frameCallback_ = frames_.Show(globals_.Display(), surface_, *b, rects, &FrameListener, this);
  pacer_.SetShown(false);  // until the callback says this frame was shown
  pacer_.Presented(now);
  presentLog_.Note(frames_.Counts());
  return true;
}
