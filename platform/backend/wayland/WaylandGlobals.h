// A connection to a Wayland compositor and the globals our own host uses: the compositor,
// shared memory, the layer shell and the outputs with their names, positions, sizes and
// scales (xdg-output for the names and the places, wl_output for modes and scales).
// Outputs come and go while it runs: the list follows the registry.
//
//   WaylandGlobals g;
//   if (!g.Connect()) ...;               // no compositor
//   for (const WaylandOutput& o : g.Outputs()) use(o.info);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_output;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wl_interface;

struct WaylandOutputInfo {
  std::string name;                       // "HEADLESS-2", "DP-1"; empty until told
  int x = 0, y = 0, width = 0, height = 0;  // logical place and size on the desktop
  int pixelWidth = 0, pixelHeight = 0;    // the current mode
  int scale = 1;
};

struct WaylandOutput {
  std::uint32_t registryName = 0;
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  WaylandOutputInfo info;
  ~WaylandOutput();
};

class WaylandGlobals {
 public:
  ~WaylandGlobals();
  // Connects to $WAYLAND_DISPLAY and reads the globals and every output's details.
  bool Connect();
  // Sends what is queued and reads and handles what the compositor sent, without waiting.
  // False once the connection is broken.
  bool Dispatch();
  // Waits for everything sent so far to be answered. False once the connection is broken.
  bool Roundtrip();

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
  // Counts the outputs added or removed (a change of the list, not of their details).
  unsigned OutputChanges() const { return outputChanges_; }
  // Binds a global this class does not keep itself (a shell, a seat), at the version
  // offered up to `wanted`; null when the compositor offers none. The caller owns it.
  void* BindOther(const wl_interface* interface, std::uint32_t wanted) const;
  // The version of that global on offer, 0 for none.
  std::uint32_t OtherVersion(const wl_interface* interface) const;

  // Registry callbacks (public for the C listener).
  void Added(std::uint32_t name, const char* interface, std::uint32_t version);
  void Removed(std::uint32_t name);

 private:
  void WatchOutput(WaylandOutput& o);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  unsigned outputChanges_ = 0;
  struct Other {
    std::uint32_t name, version;
    std::string interface;
  };
  std::vector<Other> others_;
};

// The compositor's outputs, read on a connection of their own (for naming the displays
// that SDL lists); empty where there is no Wayland compositor.
std::vector<WaylandOutputInfo> ListWaylandOutputs();
// The same, and whether there was a compositor and whether it offers the layer shell.
struct WaylandOutputList {
  bool connected = false, layerShell = false;
  std::vector<WaylandOutputInfo> outputs;
};
WaylandOutputList ReadWaylandOutputs();
