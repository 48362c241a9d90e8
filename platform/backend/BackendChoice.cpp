/*
 * Picks the host from the environment, the requested placement and a process-wide X11 flag, then
 * builds it. ChooseHostKind reads nothing but its arguments and the first rule that matches wins;
 * AskForX11Host affects only choices made after it.
 */
#include <cstdlib>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/wayland/LayerBackend.h"
#include "platform/backend/wayland/ToplevelBackend.h"

namespace {
// A function-local static, so the flag is initialised even when first used during another file's
// static initialisation.
bool& X11Asked() {
  static bool asked = false;
  return asked;
}
bool Is(const char* text, const char* word) { return text && std::strcmp(text, word) == 0; }
}  // namespace

HostKind ChooseHostKind(const char* backendVariable, const char* waylandDisplay, HostPlacement::Kind placement,
                        bool x11Asked) {
  // Tested before the placement, so headless wins even for a background or a foreign window.
  if (Is(backendVariable, "headless")) return HostKind::Headless;
  // SDL has no layer shell: a background is a surface of our own host.
  if (placement == HostPlacement::Kind::Background || placement == HostPlacement::Kind::Saver)
    return HostKind::WaylandLayer;
  // A saver's window is an X11 window, drawn into through X11.
  if (placement == HostPlacement::Kind::Foreign || x11Asked || Is(backendVariable, "sdl")) return HostKind::Sdl;
  // Named outright, Wayland is taken even with WAYLAND_DISPLAY unset; with no name, an empty
  // WAYLAND_DISPLAY counts as unset and SDL is chosen.
  if (Is(backendVariable, "wayland") || (waylandDisplay && *waylandDisplay)) return HostKind::WaylandWindow;
  return HostKind::Sdl;
}

void AskForX11Host() { X11Asked() = true; }
bool X11HostAsked() { return X11Asked(); }

HostKind HostKindFor(const HostPlacement& placement) {
  return ChooseHostKind(std::getenv("QUORBS_BACKEND"), std::getenv("WAYLAND_DISPLAY"), placement.kind, X11Asked());
}

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  switch (HostKindFor(RequestedHostPlacement())) {
    case HostKind::Headless: return std::make_unique<HeadlessBackend>();
    case HostKind::WaylandLayer: return std::make_unique<LayerBackend>();
    case HostKind::WaylandWindow: return std::make_unique<ToplevelBackend>();
    case HostKind::Sdl: break;
  }
  return std::make_unique<SdlBackend>();
}

bool IsDisplaylessDriver(const char* driverName) {
  // Null must return here, as strcmp cannot take it.
  if (!driverName) return true;
  return std::strcmp(driverName, "offscreen") == 0 || std::strcmp(driverName, "dummy") == 0;
}
