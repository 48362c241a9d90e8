// The Wayland output that --monitor names (HostPlacement: by name, or by number in the
// compositor's order).
#pragma once

#include "platform/backend/HostPlacement.h"
#include "platform/backend/wayland/WaylandGlobals.h"

struct OutputAsked {
  WaylandOutput* output = nullptr;  // null: none asked for, or the one asked for is not there
  bool asked = false;               // the placement names or numbers one
  std::string error;                // when asked and not there: which outputs there are
};

OutputAsked OutputByPlacement(const WaylandGlobals& globals, const HostPlacement& placement);
