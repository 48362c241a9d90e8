#include <cstdlib>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  const char* choice = std::getenv("QUORBS_BACKEND");
  if (choice && std::strcmp(choice, "headless") == 0) return std::make_unique<HeadlessBackend>();
  return std::make_unique<SdlBackend>();
}

bool IsDisplaylessDriver(const char* driverName) {
  if (!driverName) return true;
  return std::strcmp(driverName, "offscreen") == 0 || std::strcmp(driverName, "dummy") == 0;
}
