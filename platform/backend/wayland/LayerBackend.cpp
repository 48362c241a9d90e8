#include "platform/backend/wayland/LayerBackend.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/DisplayChoice.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/HostPlacement.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace {

// A frame callback that does not come (the output is off) is waited for this long before
// the program's idle step runs again; nothing is drawn meanwhile.
constexpr int HiddenWaitMs = 1000;

void LayerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height) {
  static_cast<LayerBackend*>(data)->Configured(serial, width, height);
}
void LayerClosed(void* data, zwlr_layer_surface_v1*) { static_cast<LayerBackend*>(data)->SurfaceClosed(); }
const zwlr_layer_surface_v1_listener LayerListener{LayerConfigure, LayerClosed};

void FrameDone(void* data, wl_callback*, uint32_t) { static_cast<LayerBackend*>(data)->FrameShown(); }
const wl_callback_listener FrameListener{FrameDone};

}  // namespace

LayerBackend::~LayerBackend() { CloseSurface(); }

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
  pacer_.SetMaxFps(RequestedHostPlacement().maxFps);
  saver_ = RequestedHostPlacement().kind == HostPlacement::Kind::Saver;
  if (saver_) seat_ = std::make_unique<SaverSeat>(globals_.Display());
  outputChanges_ = globals_.OutputChanges();
  WaylandOutput* o = WantedOutput();
  if (!o) {
    const HostPlacement& p = RequestedHostPlacement();
    if (!p.displayName.empty() || p.display >= 0) {
      std::vector<std::string> names;
      for (const auto& each : globals_.Outputs()) names.push_back(each->info.name);
      std::string why = !p.displayName.empty() ? FindDisplayByName(names, p.displayName).error
                                               : "there is no output " + std::to_string(p.display);
      std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, why.c_str(), p.usage.c_str());
      std::exit(2);
    }
    std::fprintf(stderr, "%s: the compositor has no output\n", program_invocation_short_name);
    std::exit(1);
  }
  if (!OpenSurface(*o)) {
    if (lost_) std::exit(1);  // said above
    return false;
  }
  if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) {
    std::fprintf(stderr, "%s: the compositor gave the background no size\n",
                 program_invocation_short_name);
    std::exit(1);
  }
  width_ = surfaceWidth_;
  height_ = surfaceHeight_;
  resizeToReport_ = false;
  return true;
}

WaylandOutput* LayerBackend::WantedOutput() const {
  const HostPlacement& p = RequestedHostPlacement();
  const auto& outputs = globals_.Outputs();
  if (!p.displayName.empty()) {
    for (const auto& o : outputs)
      if (o->info.name == p.displayName) return o.get();
    return nullptr;
  }
  if (p.display >= 0) return p.display < static_cast<int>(outputs.size()) ? outputs[p.display].get() : nullptr;
  return outputs.empty() ? nullptr : outputs.front().get();
}

WaylandOutput* LayerBackend::CurrentOutput() const {
  for (const auto& o : globals_.Outputs())
    if (o->registryName == outputName_) return o.get();
  return nullptr;
}

bool LayerBackend::OpenSurface(WaylandOutput& output) {
  outputName_ = output.registryName;
  scale_ = std::max(1, output.info.scale);
  surface_ = wl_compositor_create_surface(globals_.Compositor());
  if (!saver_) {
    // An empty input region: clicks and keys go to whatever the desktop has there.
    wl_region* none = wl_compositor_create_region(globals_.Compositor());
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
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
  wl_surface_set_buffer_scale(surface_, scale_);
  configured_ = closed_ = false;
  wl_surface_commit(surface_);
  while (!configured_ && !closed_)
    if (!globals_.Roundtrip()) {
      lost_ = true;
      // A saver's copy leaves a compositor that went to the saver to say.
      if (!SayProtocolError() && !saver_)
        std::fprintf(stderr, "%s: the compositor went away\n", program_invocation_short_name);
      return false;
    }
  buffers_.clear();
  screen_.Invalidate();
  forceRedraw_ = true;
  pacer_.SetShown(true);
  return configured_;
}

void LayerBackend::CloseSurface() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
  buffers_.clear();
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (surface_) wl_surface_destroy(surface_);
  layer_ = nullptr;
  surface_ = nullptr;
  outputName_ = 0;
  configured_ = false;
  pacer_.SetShown(false);  // nothing to draw on until an output is back
}

void LayerBackend::Configured(std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(layer_, serial);
  if (const WaylandOutput* o = CurrentOutput()) {
    // 0 on an anchored axis leaves the size to us: the output's.
    if (width == 0) width = static_cast<std::uint32_t>(std::max(0, o->info.width));
    if (height == 0) height = static_cast<std::uint32_t>(std::max(0, o->info.height));
    // A new scale comes with a new logical size: the pixels stay the output's.
    if (o->info.scale != scale_ && o->info.scale >= 1) {
      scale_ = o->info.scale;
      wl_surface_set_buffer_scale(surface_, scale_);
      forceRedraw_ = true;
    }
  }
  const int w = static_cast<int>(std::min<std::uint32_t>(width, 16384)) * scale_;
  const int h = static_cast<int>(std::min<std::uint32_t>(height, 16384)) * scale_;
  configured_ = true;
  if (w <= 0 || h <= 0 || (w == surfaceWidth_ && h == surfaceHeight_)) return;  // no size: keep the last
  surfaceWidth_ = w;
  surfaceHeight_ = h;
  resizeToReport_ = true;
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

void LayerBackend::PollEvents(std::vector<HostEvent>& out) {
  if (!lost_ && !globals_.Dispatch()) lost_ = true;
  if (!lost_) FollowOutputs();
  if (seat_ && seat_->UserHere() && !closeReported_) {
    // The saver's work is done: the program closes as if the user had closed it.
    closeReported_ = true;
    HostEvent e;
    e.kind = HostEvent::Kind::Close;
    out.push_back(e);
    return;
  }
  if (lost_ && !lossReported_) {
    lossReported_ = true;
    SayProtocolError();
    HostEvent e;
    e.kind = HostEvent::Kind::HostLost;
    out.push_back(e);
    return;
  }
  if (resizeToReport_ && surface_) {
    resizeToReport_ = false;
    if (surfaceWidth_ != width_ || surfaceHeight_ != height_) {
      width_ = surfaceWidth_;
      height_ = surfaceHeight_;
      HostEvent e;
      e.kind = HostEvent::Kind::Resized;
      e.x = width_;
      e.y = height_;
      out.push_back(e);
    }
  }
}

bool LayerBackend::Wait(int timeoutMs) {
  if (lost_) {
    std::vector<pollfd> fds;
    for (int fd : wakeFds_) fds.push_back(pollfd{fd, POLLIN, 0});
    poll(fds.data(), fds.size(), timeoutMs);
    return false;
  }
  wl_display* d = globals_.Display();
  while (wl_display_prepare_read(d) != 0)
    if (wl_display_dispatch_pending(d) < 0) return false;
  wl_display_flush(d);
  std::vector<pollfd> fds{pollfd{wl_display_get_fd(d), POLLIN, 0}};
  for (int fd : wakeFds_) fds.push_back(pollfd{fd, POLLIN, 0});
  const int n = poll(fds.data(), fds.size(), timeoutMs);
  for (std::size_t i = 1; i < fds.size(); ++i)
    if (fds[i].revents & POLLIN) woken_ = true;
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    if (wl_display_read_events(d) < 0) return false;
  } else {
    wl_display_cancel_read(d);
  }
  const bool fine = wl_display_dispatch_pending(d) >= 0;
  if (seat_ && seat_->UserHere()) woken_ = true;  // the saver ends now, not after the frame
  return fine;
}

bool LayerBackend::SayProtocolError() {
  wl_display* d = globals_.Display();
  if (!d || wl_display_get_error(d) != EPROTO) return false;  // a compositor that went: the caller says so
  if (!protocolErrorSaid_) {
    protocolErrorSaid_ = true;
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(d, &interface, &id);
    std::fprintf(stderr, "%s: the compositor refused our %s (protocol error %u)\n", program_invocation_short_name,
                 interface ? interface->name : "requests", code);
  }
  return true;
}

void LayerBackend::WaitEvents(int timeoutMs) {
  if (!Wait(timeoutMs)) lost_ = true;
}

ShmBuffer* LayerBackend::FreeBuffer() {
  for (auto& b : buffers_)
    if (!b->Busy()) return b.get();
  if (buffers_.size() >= 3) return nullptr;  // the compositor holds them all: skip a frame
  auto b = ShmBuffer::Create(globals_.Shm(), surfaceWidth_, surfaceHeight_);
  if (!b) return nullptr;
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

bool LayerBackend::Frame(Scene& scene) {
  if (lost_) return false;
  auto now = FramePacer::Clock::now();
  // Nothing is drawn until the compositor says the last frame was shown (and a cap allows
  // the next): a hidden output sends no callback, and this sleeps. Other events (a
  // buffer released) do not end the sleep, so the program steps once per frame shown;
  // a signal or a second instance does.
  const auto deadline = now + std::chrono::milliseconds(HiddenWaitMs);
  while (!pacer_.MayPresent(now)) {
    const int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    if (left <= 0) return false;
    const int wait = pacer_.WaitMs(now);
    woken_ = false;
    if (!Wait(wait < 0 ? left : std::min(wait, left))) {
      lost_ = true;
      return false;
    }
    if (woken_) return false;
    now = FramePacer::Clock::now();
  }
  if (!surface_ || !configured_ || scene.width != surfaceWidth_ || scene.height != surfaceHeight_) return false;
  if (!buffers_.empty() && (buffers_.front()->Width() != surfaceWidth_ || buffers_.front()->Height() != surfaceHeight_)) {
    buffers_.clear();  // resized: new buffers, written whole
    forceRedraw_ = true;
  }
  // A buffer the compositor does not hold; while it holds them all, the changes wait in
  // the surfaces' marks, and a release ends the wait.
  ShmBuffer* b = FreeBuffer();
  if (!b) {
    Wait(16);
    return false;
  }
  const bool changed = tracker_.Changed(scene) || forceRedraw_;
  if (!changed) {
    // Nothing new: sleep a frame's time rather than spin (a display at 60 Hz).
    Wait(16);
    return false;
  }
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  if (forceRedraw_) screen_.Invalidate();
  const std::vector<RECT>& rects = screen_.Update(scene, palette, b->turns.Target(b->Pixels(), surfaceWidth_));
  forceRedraw_ = false;
  Show(*b, rects);
  pacer_.Presented(now);
  return !rects.empty();
}

void LayerBackend::Show(ShmBuffer& b, const std::vector<RECT>& changed) {
  // This buffer is up to date; the others now lack what this frame wrote.
  for (auto& other : buffers_) other->turns.AfterUpdate(screen_, other.get() == &b);
  if (changed.empty()) return;  // what it lacked is written; nothing to show
  wl_surface_attach(surface_, b.Buffer(), 0, 0);
  b.Attached();
  for (const RECT& r : changed) wl_surface_damage_buffer(surface_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  const PresentCounts counts{screen_.WrittenPixels(), PixelsIn(changed)};
  frameCallback_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frameCallback_, &FrameListener, this);
  pacer_.SetShown(false);  // until the callback says this frame was shown
  wl_surface_commit(surface_);
  wl_display_flush(globals_.Display());
  presentLog_.Note(counts);
}
