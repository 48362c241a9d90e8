#include <cstdlib>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/wayland/LayerBackend.h"

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  const char* choice = std::getenv("QUORBS_BACKEND");
  if (choice && std::strcmp(choice, "headless") == 0) return std::make_unique<HeadlessBackend>();
  // SDL has no layer shell: a background is a surface of our own host.
  const HostPlacement::Kind kind = RequestedHostPlacement().kind;
  if (kind == HostPlacement::Kind::Background || kind == HostPlacement::Kind::Saver)
    return std::make_unique<LayerBackend>();
  return std::make_unique<SdlBackend>();
}

bool IsDisplaylessDriver(const char* driverName) {
  if (!driverName) return true;
  return std::strcmp(driverName, "offscreen") == 0 || std::strcmp(driverName, "dummy") == 0;
}
