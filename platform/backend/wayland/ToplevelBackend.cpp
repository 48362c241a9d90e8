/*
 * Runs one Wayland window from connection to teardown. The C listeners pass compositor events to
 * the object, which mostly stores them and lets Apply work out size and scale from everything
 * known so far. Apply commits nothing: it leaves flags that PollEvents turns into host events and
 * Frame turns into a redraw or a new scale. Frame draws only when the pacer gives it a turn, and
 * FrameShown reopens the pacer after each frame shown. Once the connection is lost, lost_ stays
 * set and drawing stops for good.
 */
#include "platform/backend/wayland/ToplevelBackend.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fractional-scale-v1-client-protocol.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/wayland/CompositorWait.h"
#include "platform/backend/wayland/OutputByPlacement.h"
#include "platform/backend/wayland/SurfaceScale.h"
#include "platform/backend/wayland/WindowSize.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// How long the compositor may take to configure a new window.
constexpr int ConfigureWaitMs = 5000;

// Each listener that uses its data was registered with the backend's `this`, so the cast gives
// back the same object.
ToplevelBackend* HostOf(void* data) { return static_cast<ToplevelBackend*>(data); }

void WmPing(void* data, xdg_wm_base*, uint32_t serial) { HostOf(data)->Ping(serial); }
const xdg_wm_base_listener WmBaseListener{WmPing};

void SurfaceConfigure(void* data, xdg_surface*, uint32_t serial) { HostOf(data)->SurfaceConfigured(serial); }
const xdg_surface_listener XdgSurfaceListener{SurfaceConfigure};

// The array's size is in bytes: 8 bytes hold two states. A configure without the full-screen state
// means the window is not full screen, so the flag starts false each time.
void ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
  bool full = false;
  const auto* s = static_cast<const uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
    if (s[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) full = true;
  HostOf(data)->ToplevelConfigured(width, height, full);
}
void ToplevelClose(void* data, xdg_toplevel*) { HostOf(data)->CloseAsked(); }
// These two events come with versions 4 and 5 of the protocol, and version 5 is asked for. They
// need handlers even though nothing is done with them, because libwayland aborts on an event whose
// listener entry is null.
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener ToplevelListener{ToplevelConfigure, ToplevelClose, ToplevelBounds, ToplevelCapabilities};

void SurfaceEnter(void* data, wl_surface*, wl_output* output) { HostOf(data)->Entered(output, true); }
void SurfaceLeave(void* data, wl_surface*, wl_output* output) { HostOf(data)->Entered(output, false); }
const wl_surface_listener SurfaceListener{SurfaceEnter, SurfaceLeave};

void Preferred(void* data, wp_fractional_scale_v1*, uint32_t scale) { HostOf(data)->PreferredScale(scale); }
const wp_fractional_scale_v1_listener FractionListener{Preferred};

// The mode the compositor chose: its own decorations, or none where it leaves them to us
// (the window then has none).
void DecorationConfigure(void*, zxdg_toplevel_decoration_v1*, uint32_t) {}
const zxdg_toplevel_decoration_v1_listener DecorationListener{DecorationConfigure};

void FrameDone(void* data, wl_callback*, uint32_t) { HostOf(data)->FrameShown(); }
const wl_callback_listener FrameListener{FrameDone};

}  // namespace

// Objects go before those they were made from: the toplevel, then its xdg_surface, then the
// wl_surface, and the managers last. Each pointer is tested because Start may have failed at any
// step, and not every window has every object.
ToplevelBackend::~ToplevelBackend() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  if (inhibitor_) zwp_idle_inhibitor_v1_destroy(inhibitor_);
  if (inhibitors_) zwp_idle_inhibit_manager_v1_destroy(inhibitors_);
  frames_.Reset();
  if (fraction_) wp_fractional_scale_v1_destroy(fraction_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
  clientDecorations_.reset();  // its toplevel and frame go before our surface
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
  if (surface_) wl_surface_destroy(surface_);
  if (fractions_) wp_fractional_scale_manager_v1_destroy(fractions_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
  if (wmBase_) xdg_wm_base_destroy(wmBase_);
}

// In Window mode this only connects and reports a provisional screen size; FitHostWindow opens the
// window later. In the other case the window is open and configured when this returns true. On
// false, startFailure_ holds the reason where one was set here or in OpenToplevel.
bool ToplevelBackend::Start(HostMode mode) {
  mode_ = mode;
  if (!globals_.Connect()) return false;
  wmBase_ = static_cast<xdg_wm_base*>(globals_.BindOther(&xdg_wm_base_interface, 5));
  if (!wmBase_ || !globals_.Compositor() || !globals_.Shm()) {
    startFailure_ = "the Wayland compositor offers no windows (xdg_wm_base)";
    return false;
  }
  xdg_wm_base_add_listener(wmBase_, &WmBaseListener, this);
  // The protocols from here on are optional; their pointers are tested before use.
  decorations_ = static_cast<zxdg_decoration_manager_v1*>(globals_.BindOther(&zxdg_decoration_manager_v1_interface, 1));
  viewporter_ = static_cast<wp_viewporter*>(globals_.BindOther(&wp_viewporter_interface, 1));
  fractions_ = static_cast<wp_fractional_scale_manager_v1*>(
      globals_.BindOther(&wp_fractional_scale_manager_v1_interface, 1));
  inhibitors_ = static_cast<zwp_idle_inhibit_manager_v1*>(
      globals_.BindOther(&zwp_idle_inhibit_manager_v1_interface, 1));
  seat_.Start(globals_);
  const HostPlacement& p = RequestedHostPlacement();
  pacer_.SetMaxFps(p.maxFps);
  if (globals_.Outputs().empty()) {
    startFailure_ = "the Wayland compositor has no output";
    return false;
  }
  const OutputAsked wanted = OutputByPlacement(globals_, p);
  if (wanted.asked && !wanted.output) {
    std::fprintf(stderr, "%s: --monitor: %s\n%s", program_invocation_short_name, wanted.error.c_str(),
                 p.usage.c_str());
    std::exit(2);
  }
  // The registry name is kept instead of a pointer, so once the output is unplugged WantedOutput
  // finds nothing rather than following a dead pointer.
  if (wanted.output) wantedOutput_ = wanted.output->registryName;
  // No surface exists yet, so this is the whole scale of the wanted output or the first one: scale
  // 2 gives 240, which DesktopDpi reports as 192.
  scale120_ = ScaleNow();
  if (mode == HostMode::Window) {
    // The window opens when the first top-level window is shown; until then the screen
    // is the first output's.
    const WaylandOutputInfo& first = globals_.Outputs().front()->info;
    width_ = first.pixelWidth;
    height_ = first.pixelHeight;
    return true;
  }
  if (p.kind == HostPlacement::Kind::AllDisplays)
    std::fprintf(stderr, "%s: --all-monitors: a Wayland window cannot span outputs; full screen on one\n",
                 program_invocation_short_name);
  if (p.kind == HostPlacement::Kind::Window && wanted.asked) {
    std::fprintf(stderr, "%s: --monitor: the compositor places a Wayland window; the window opens where it says\n",
                 program_invocation_short_name);
    wantedOutput_ = 0;
  }
  if (!OpenToplevel(p.title)) return false;
  resizeToReport_ = false;  // the size found at the start is the first, not a change
  return true;
}

// Works once: after the window has opened, or after the connection is lost, a call changes
// nothing. Failing to open ends the program with status 1.
void ToplevelBackend::FitHostWindow(int width, int height, const std::string& title) {
  if (mode_ != HostMode::Window || Opened() || lost_) return;
  // Set before OpenToplevel, which reads these to choose a window over full screen, and whose call
  // to Apply passes the fixed size on.
  fixedPixels_ = true;
  fixedWidth_ = width;
  fixedHeight_ = height;
  if (!OpenToplevel(title)) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, startFailure_.c_str());
    std::exit(1);
  }
  resizeToReport_ = false;
}

void ToplevelBackend::SetHostTitle(const std::string& title) {
  if (!Opened() || lost_ || !fixedPixels_) return;
  if (clientDecorations_)
    clientDecorations_->SetTitle(title);
  else
    xdg_toplevel_set_title(toplevel_, title.c_str());
}

void ToplevelBackend::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
  if (clientDecorations_) {
    clientDecorations_->SetMinSize(minWidth, minHeight);
    clientDecorations_->SetMaxSize(maxWidth, maxHeight);
  } else if (toplevel_) {
    xdg_toplevel_set_min_size(toplevel_, minWidth, minHeight);
    xdg_toplevel_set_max_size(toplevel_, maxWidth, maxHeight);
  }
}

// Only one of clientDecorations_ and toplevel_ is set, so one request is sent. A null output
// leaves the choice to the compositor. fullScreen_ is not touched here; it changes when the
// compositor's configure arrives.
void ToplevelBackend::SetFullScreen(bool full, wl_output* output) {
  if (clientDecorations_ && full) clientDecorations_->SetFullScreen(output);
  if (clientDecorations_ && !full) clientDecorations_->UnsetFullScreen();
  if (toplevel_ && full) xdg_toplevel_set_fullscreen(toplevel_, output);
  if (toplevel_ && !full) xdg_toplevel_unset_fullscreen(toplevel_);
}

WaylandOutput* ToplevelBackend::WantedOutput() {
  for (const auto& o : globals_.Outputs())
    if (o->registryName == wantedOutput_) return o.get();
  return nullptr;
}

// Takes one of two paths: libdecor owns the toplevel, or this class makes its own xdg_surface and
// xdg_toplevel. Both end in a first commit without a buffer and a wait for the configure that
// answers it.
bool ToplevelBackend::OpenToplevel(const std::string& title) {
  const HostPlacement& p = RequestedHostPlacement();
  surface_ = wl_compositor_create_surface(globals_.Compositor());
  wl_surface_add_listener(surface_, &SurfaceListener, this);
  // The two are made together or not at all: a fractional scale is of use only with a viewport to
  // map the pixels back to surface units. ScaleNow relies on this by testing viewport_.
  if (viewporter_ && fractions_) {
    viewport_ = wp_viewporter_get_viewport(viewporter_, surface_);
    fraction_ = wp_fractional_scale_manager_v1_get_fractional_scale(fractions_, surface_);
    wp_fractional_scale_v1_add_listener(fraction_, &FractionListener, this);
  }
  const std::string appId = std::string("org.quorbits.") + program_invocation_short_name;
  const bool window = fixedPixels_ || p.kind == HostPlacement::Kind::Window;
  // A window on a compositor that draws no decorations gets a frame of our own.
  if (window && !decorations_) {
    ClientDecorations::Events events;
    // Does the work of ToplevelConfigured and SurfaceConfigured in one call, without the
    // acknowledgement, as xdgSurface_ is null on this path. The size Apply settled on goes back
    // through takenW and takenH.
    events.configured = [this](int w, int h, bool full, int& takenW, int& takenH) {
      ToplevelConfigured(w, h, full);
      configured_ = true;
      Apply();
      takenW = unitWidth_;
      takenH = unitHeight_;
    };
    events.closeAsked = [this] { CloseAsked(); };
    events.commitAsked = [this] { wl_surface_commit(surface_); };
    clientDecorations_ = ClientDecorations::Open(globals_.Display(), surface_, std::move(events), title, appId);
  }
  // Open may have given null; the window then gets a plain toplevel, and with decorations_ null
  // too it stays undecorated.
  if (clientDecorations_) {
    clientDecorations_->SetResizable(!fixedPixels_);
    if (!fixedPixels_ && p.minWidth > 0 && p.minHeight > 0) clientDecorations_->SetMinSize(p.minWidth, p.minHeight);
  } else {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(wmBase_, surface_);
    xdg_surface_add_listener(xdgSurface_, &XdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &ToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, title.c_str());
    xdg_toplevel_set_app_id(toplevel_, appId.c_str());
    if (decorations_) {
      decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations_, toplevel_);
      zxdg_toplevel_decoration_v1_add_listener(decoration_, &DecorationListener, this);
      zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    if (!window) {
      WaylandOutput* o = WantedOutput();
      xdg_toplevel_set_fullscreen(toplevel_, o ? o->output : nullptr);
    } else if (!fixedPixels_ && p.minWidth > 0 && p.minHeight > 0) {
      xdg_toplevel_set_min_size(toplevel_, p.minWidth, p.minHeight);
    }
  }
  // Opened() is already true, so for a window of fixed pixels this also sends the size limits,
  // ahead of the first commit.
  Apply();
  if (saverHeldOff_) AllowScreenSaver(false);
  if (clientDecorations_)
    clientDecorations_->Map();  // libdecor's first commit
  else
    wl_surface_commit(surface_);
  // The first configure says the size; a buffer may be attached only after it.
  const auto deadline = FramePacer::Clock::now() + std::chrono::milliseconds(ConfigureWaitMs);
  while (!configured_) {
    // The time left is worked out anew each round, so unrelated events do not stretch the total
    // wait. Rounding up keeps the last fraction: 0.3 ms left becomes 1, not 0, which would give up
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FramePacer::Clock::now()).count();
    if (left <= 0) {
      startFailure_ = "the Wayland compositor did not configure the window";
      return false;
    }
    if (!WaitForCompositor(globals_.Display(), {}, static_cast<int>(left)).connected) {
      startFailure_ = CompositorFailure(globals_.Display());
      return false;
    }
  }
  return width_ > 0 && height_ > 0;
}

void ToplevelBackend::Ping(std::uint32_t serial) { xdg_wm_base_pong(wmBase_, serial); }

// Only stores the values; SurfaceConfigured ends the sequence and applies them together. A size of
// 0 means the compositor leaves it to the window, and negative values are clamped to that.
void ToplevelBackend::ToplevelConfigured(int width, int height, bool fullScreen) {
  configuredWidth_ = std::clamp(width, 0, 16384);
  configuredHeight_ = std::clamp(height, 0, 16384);
  fullScreen_ = fullScreen;
}

// The acknowledgement has to go out before the commit that answers this configure. Apply does not
// commit, so the next Frame comes after it.
void ToplevelBackend::SurfaceConfigured(std::uint32_t serial) {
  xdg_surface_ack_configure(xdgSurface_, serial);
  configured_ = true;
  Apply();
}

// A repeated enter adds no second entry, and a leave for an output not in the list is ignored.
void ToplevelBackend::Entered(wl_output* output, bool entered) {
  auto at = std::find(entered_.begin(), entered_.end(), output);
  if (entered && at == entered_.end()) entered_.push_back(output);
  if (!entered && at != entered_.end()) entered_.erase(at);
  Apply();
}

void ToplevelBackend::PreferredScale(std::uint32_t scale120) {
  preferred120_ = scale120;
  Apply();
}

// The result is in 120ths: a preferred 180 means 1.5 and is returned as it is. Without one, a
// window across outputs of scale 1 and 2 gets 240, so it is sharp on the denser one. The final max
// keeps a reported scale of 0 from giving a zero result.
std::uint32_t ToplevelBackend::ScaleNow() const {
  if (viewport_ && preferred120_ > 0) return preferred120_;
  int whole = 0;
  for (const auto& o : globals_.Outputs())
    if (std::find(entered_.begin(), entered_.end(), o->output) != entered_.end()) whole = std::max(whole, o->info.scale);
  if (whole == 0) {
    // Not on any output yet: the one asked for, else the first.
    const auto& outputs = globals_.Outputs();
    whole = outputs.empty() ? 1 : outputs.front()->info.scale;
    for (const auto& o : outputs)
      if (o->registryName == wantedOutput_) whole = o->info.scale;
  }
  return static_cast<std::uint32_t>(std::max(1, whole)) * 120;
}

// Called after each change that may affect size or scale: a configure, an output entered or left,
// a preferred scale, a change of outputs. It may run before the first configure, when the
// configured size is still 0. The old values are compared before they are overwritten, so the
// order of the steps below matters.
void ToplevelBackend::Apply() {
  const HostPlacement& p = RequestedHostPlacement();
  // An output that went is left, whether the compositor said so or not.
  std::erase_if(entered_, [this](wl_output* e) {
    return std::none_of(globals_.Outputs().begin(), globals_.Outputs().end(),
                        [e](const std::unique_ptr<WaylandOutput>& o) { return o->output == e; });
  });
  WindowSizeInput in;
  in.configuredWidth = configuredWidth_;
  in.configuredHeight = configuredHeight_;
  in.resizable = p.kind == HostPlacement::Kind::Window && !fullScreen_ && !fixedPixels_;
  // Sizes configured in full screen are not kept. A 1000x700 window made full screen at 1920x1080
  // and then configured with 0x0 on its return still has 1000x700 as its chosen size.
  if (in.resizable && configuredWidth_ > 0 && configuredHeight_ > 0) {
    windowWidth_ = configuredWidth_;  // kept for a return from full screen
    windowHeight_ = configuredHeight_;
  }
  // The size asked for, then the last the window had.
  in.chosenWidth = windowWidth_ > 0 ? windowWidth_ : p.width;
  in.chosenHeight = windowHeight_ > 0 ? windowHeight_ : p.height;
  const WaylandOutput* o = WantedOutput();
  if (!o && !globals_.Outputs().empty()) o = globals_.Outputs().front().get();
  if (o) {
    const int s = std::max(1, o->info.scale);
    // The output's size in surface units, or when that is unknown its pixels divided by the whole
    // scale: 3840 at scale 2 gives 1920.
    in.outputWidth = o->info.width > 0 ? o->info.width : o->info.pixelWidth / s;
    in.outputHeight = o->info.height > 0 ? o->info.height : o->info.pixelHeight / s;
  }
  if (fixedPixels_) {
    in.fixedWidth = fixedWidth_;
    in.fixedHeight = fixedHeight_;
  }
  in.scale120 = ScaleNow();
  in.fractional = viewport_ && preferred120_ > 0;
  const WindowSize size = SizeOfWindow(in);
  const std::uint32_t scale = size.scale120;
  const int unitW = size.unitWidth, unitH = size.unitHeight, pixelW = size.pixelWidth, pixelH = size.pixelHeight;
  if (scale != scale120_ || unitW != unitWidth_ || unitH != unitHeight_) scaleToSend_ = true;
  if (fixedPixels_ && Opened() && (unitW != unitWidth_ || unitH != unitHeight_)) {
    // A window of a fixed size: tiling compositors float it.
    SetSizeLimits(unitW, unitH, unitW, unitH);
  }
  scale120_ = scale;
  unitWidth_ = unitW;
  unitHeight_ = unitH;
  seat_.Follow(surface_, scale / 120.0);
  // A new scale can leave the pixels alone: 1280x720 units at 1.5 and 1920x1080 units at 1 are
  // both 1920x1080 pixels. The buffers then stay, and no resize is reported.
  if (pixelW <= 0 || pixelH <= 0 || (pixelW == width_ && pixelH == height_)) return;
  width_ = pixelW;
  height_ = pixelH;
  resizeToReport_ = true;
  frames_.Reset();
  forceRedraw_ = true;
}

// A frame callback fires once, so it is destroyed here, and the null keeps the destructor from
// destroying it again.
void ToplevelBackend::FrameShown() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
  pacer_.SetShown(true);
}

void ToplevelBackend::Lose() {
  if (lost_) return;
  lost_ = true;
  SayCompositorLost(globals_.Display());
}

void ToplevelBackend::PollEvents(std::vector<HostEvent>& out) {
  // What the compositor sent is read too, without waiting: a loop busy with messages
  // still sees a key's release.
  if (!lost_ && !(globals_.Dispatch() && WaitForCompositor(globals_.Display(), {}, 0).connected)) Lose();
  if (lost_) {
    // The loss is reported once; later calls add no events.
    if (!lossReported_) {
      lossReported_ = true;
      HostEvent e;
      e.kind = HostEvent::Kind::HostLost;
      out.push_back(e);
    }
    return;
  }
  if (globals_.OutputChanges() != outputChanges_) {
    outputChanges_ = globals_.OutputChanges();
    if (Opened()) Apply();  // the scale of the outputs the window is on may have changed
  }
  seat_.Take(out, FramePacer::Clock::now());
  if (closeAsked_) {
    closeAsked_ = false;
    HostEvent e;
    e.kind = HostEvent::Kind::Close;
    out.push_back(e);
  }
  // Several configures between two polls become one event with the latest size: 800x600 followed
  // by 900x650 reports only 900x650.
  if (resizeToReport_ && Opened()) {
    resizeToReport_ = false;
    HostEvent e;
    e.kind = HostEvent::Kind::Resized;
    e.x = width_;
    e.y = height_;
    out.push_back(e);
  }
}

// Returns false when the connection is lost or a wake descriptor ended the sleep, else true, even
// if the time merely ran out.
bool ToplevelBackend::Wait(int timeoutMs) {
  const int repeat = seat_.RepeatWaitMs(FramePacer::Clock::now());
  // A negative timeout has no limit, and a negative repeat means no key is due. With a repeat due
  // in 30 ms, a timeout of -1 becomes 30, while 10 stays 10.
  if (repeat >= 0 && (timeoutMs < 0 || repeat < timeoutMs)) timeoutMs = repeat;
  // Still sleeps after a loss, so that a caller's loop does not spin.
  if (lost_) {
    WaitForWake(wakeFds_, timeoutMs);
    return false;
  }
  const CompositorWaitResult r = WaitForCompositor(globals_.Display(), wakeFds_, timeoutMs);
  if (!r.connected) Lose();
  return r.connected && !r.woken;
}

void ToplevelBackend::WaitEvents(int timeoutMs) { Wait(timeoutMs); }

// Returns true only when a buffer was committed. On the other paths forceRedraw_ stays set unless
// a write has been done, so a forced redraw survives a wait or a missing buffer.
bool ToplevelBackend::Frame(Scene& scene) {
  if (lost_ || !Opened()) return false;
  // Nothing is drawn until the compositor says the last frame was shown: a window nobody
  // sees gets no callback, and this sleeps, until input, a signal or a second instance
  // wakes it.
  const bool turn = WaitForFrameTurn(pacer_, [this](int ms) {
    // Input, a close or a resize cuts the wait short, so the caller can poll and handle it before
    // drawing.
    return Wait(ms) && !(seat_.HasInput(FramePacer::Clock::now()) || closeAsked_ || resizeToReport_);
  });
  if (!turn) return false;
  const auto now = FramePacer::Clock::now();
  // After a resize the scene keeps its old size until the caller has handled the Resized event;
  // drawing it into buffers of the new size would not fit.
  if (!configured_ || scene.width != width_ || scene.height != height_) return false;
  ShmBuffer* b = frames_.Free(globals_.Shm(), width_, height_);
  // Changed is asked before forceRedraw_, so the tracker sees the scene on forced frames too. With
  // no free buffer it is not asked at all.
  if (!b || !(tracker_.Changed(scene) || forceRedraw_)) {
    // The compositor holds every buffer, or nothing is new: a frame's time passes.
    Wait(16);
    return false;
  }
  if (forceRedraw_) frames_.Invalidate();
  forceRedraw_ = false;
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  const std::vector<RECT>& rects = frames_.Write(scene, palette, *b);
  // Nothing is attached and no callback requested, so the pacer must not be told to wait for one;
  // the buffer stays free.
  if (rects.empty()) return false;
  // Sent ahead of Show, whose commit applies the scale and the new buffer together. Otherwise the
  // new buffer could appear for a frame at the old scale.
  if (scaleToSend_) {
    scaleToSend_ = false;
    SendSurfaceScale(surface_, viewport_, preferred120_ > 0, scale120_, unitWidth_, unitHeight_);
  }
  frameCallback_ = frames_.Show(globals_.Display(), surface_, *b, rects, &FrameListener, this);
  pacer_.SetShown(false);  // until the callback says this frame was shown
  // `now` was taken before the drawing, so the time spent writing pixels does not push back the
  // next frame.
  pacer_.Presented(now);
  presentLog_.Note(frames_.Counts());
  return true;
}

// The wish is recorded first, so it holds even when no surface exists yet. An inhibitor is made or
// destroyed only when the state differs, so repeated calls do nothing.
void ToplevelBackend::AllowScreenSaver(bool allow) {
  saverHeldOff_ = !allow;
  if (!surface_ || !inhibitors_ || lost_) return;  // asked again when the window opens
  if (saverHeldOff_ && !inhibitor_) inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(inhibitors_, surface_);
  if (!saverHeldOff_ && inhibitor_) {
    zwp_idle_inhibitor_v1_destroy(inhibitor_);
    inhibitor_ = nullptr;
  }
}

// Asks for the opposite of the last configured state; a second call before the compositor answers
// repeats the same request. A window of fixed pixels is not treated apart here: the requested
// placement's kind decides.
void ToplevelBackend::ToggleFullScreen() {
  if (!Opened() || lost_ || RequestedHostPlacement().kind != HostPlacement::Kind::Window) return;
  SetFullScreen(!fullScreen_, nullptr);
}
