#include "platform/backend/wayland/WaylandGlobals.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

// wl_output: the mode and the scale; the place and the name come from xdg-output.
void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t) {}
void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  // An output may announce several modes; without this check the last one listed would win over
  // the one in use.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* o = static_cast<WaylandOutput*>(data);
  o->info.pixelWidth = width;
  o->info.pixelHeight = height;
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, int32_t factor) { static_cast<WaylandOutput*>(data)->info.scale = std::max(1, factor); }
// These four handlers cover wl_output up to version 3, the highest that Added binds; version 4
// brings further events that would need handlers here.
const wl_output_listener OutputListener{OutputGeometry, OutputMode, OutputDone, OutputScale};

void XdgPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->info.x = x;
  o->info.y = y;
}
void XdgSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->info.width = width;
  o->info.height = height;
}
void XdgDone(void*, zxdg_output_v1*) {}
// The std::string takes a copy, since the event's text lasts only for the callback.
void XdgName(void* data, zxdg_output_v1*, const char* name) { static_cast<WaylandOutput*>(data)->info.name = name; }
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener XdgListener{XdgPosition, XdgSize, XdgDone, XdgName, XdgDescription};

void RegistryGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  static_cast<WaylandGlobals*>(data)->Added(name, interface, version);
}
void RegistryRemove(void* data, wl_registry*, uint32_t name) { static_cast<WaylandGlobals*>(data)->Removed(name); }
const wl_registry_listener RegistryListener{RegistryGlobal, RegistryRemove};

// Asking for more than the compositor offers is a protocol error, so the lower version wins:
// offered 4 and wanted 3 binds 3, offered 2 binds 2.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

WaylandOutput::~WaylandOutput() {
  if (xdgOutput) zxdg_output_v1_destroy(xdgOutput);
  if (output) {
    // The release request exists only from version 3 on; for an older output just the client's
    // proxy is destroyed.
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
      wl_output_release(output);
    else
      wl_output_destroy(output);
  }
}

WaylandGlobals::~WaylandGlobals() {
  // Members are destroyed after this body, when the display is already disconnected, so the
  // outputs must drop their proxies here first.
  outputs_.clear();
  if (xdgOutputs_) zxdg_output_manager_v1_destroy(xdgOutputs_);
  if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_disconnect(display_);
}

// True means that the connection works, not that each global was found: a pointer stays null if
// the compositor did not announce it.
bool WaylandGlobals::Connect() {
  display_ = wl_display_connect(nullptr);
  if (!display_) return false;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &RegistryListener, this);
  // The first round trip lists the globals; the second the outputs' details.
  return Roundtrip() && Roundtrip();
}

bool WaylandGlobals::Dispatch() {
  // EAGAIN means that the socket is full for now; the rest stays queued for a later flush, so the
  // connection still counts as good.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) return false;
  return wl_display_dispatch_pending(display_) >= 0 && wl_display_get_error(display_) == 0;
}

bool WaylandGlobals::Roundtrip() { return wl_display_roundtrip(display_) >= 0; }

void WaylandGlobals::Added(std::uint32_t name, const char* interface, std::uint32_t version) {
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    compositor_ = Bind<wl_compositor>(registry_, name, &wl_compositor_interface, version, 4);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm_ = Bind<wl_shm>(registry_, name, &wl_shm_interface, version, 1);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    layerShell_ = Bind<zwlr_layer_shell_v1>(registry_, name, &zwlr_layer_shell_v1_interface, version, 3);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    xdgOutputs_ = Bind<zxdg_output_manager_v1>(registry_, name, &zxdg_output_manager_v1_interface, version, 3);
    for (auto& o : outputs_) WatchOutput(*o);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto o = std::make_unique<WaylandOutput>();
    o->registryName = name;
    o->output = Bind<wl_output>(registry_, name, &wl_output_interface, version, 3);
    wl_output_add_listener(o->output, &OutputListener, o.get());
    WatchOutput(*o);
    outputs_.push_back(std::move(o));
    ++outputChanges_;
  } else {
    others_.push_back(Other{name, version, interface});
  }
}

std::uint32_t WaylandGlobals::OtherVersion(const wl_interface* interface) const {
  for (const Other& o : others_)
    if (o.interface == interface->name) return o.version;
  return 0;
}

void* WaylandGlobals::BindOther(const wl_interface* interface, std::uint32_t wanted) const {
  for (const Other& o : others_)
    if (o.interface == interface->name)
      return wl_registry_bind(registry_, o.name, interface, std::min(o.version, wanted));
  return nullptr;
}

void WaylandGlobals::WatchOutput(WaylandOutput& o) {
  if (!xdgOutputs_ || o.xdgOutput) return;
  o.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, o.output);
  zxdg_output_v1_add_listener(o.xdgOutput, &XdgListener, &o);
}

// Called for any global that goes; a name that is no output's leaves the list and the counter
// alone. Erasing destroys the WaylandOutput, so pointers to it must not be kept across a dispatch.
void WaylandGlobals::Removed(std::uint32_t name) {
  auto gone = std::remove_if(outputs_.begin(), outputs_.end(),
                             [name](const std::unique_ptr<WaylandOutput>& o) { return o->registryName == name; });
  if (gone == outputs_.end()) return;
  outputs_.erase(gone, outputs_.end());
  ++outputChanges_;
}

std::vector<WaylandOutputInfo> ListWaylandOutputs() { return ReadWaylandOutputs().outputs; }

WaylandOutputList ReadWaylandOutputs() {
  WaylandOutputList list;
  WaylandGlobals g;
  if (!g.Connect()) return list;
  list.connected = true;
  list.layerShell = g.LayerShell() != nullptr;
  for (const auto& o : g.Outputs()) list.outputs.push_back(o->info);
  return list;
}
