/*
 * Holds the process's one host placement, copied in when set and handed out by reference.
 */
#include "platform/backend/HostPlacement.h"

namespace {
HostPlacement& Placement() {
  static HostPlacement placement;
  return placement;
}
}  // namespace

void SetHostPlacement(const HostPlacement& placement) { Placement() = placement; }

const HostPlacement& RequestedHostPlacement() { return Placement(); }
