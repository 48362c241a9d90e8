// Asks the X display's GL driver for its renderer in a short-lived child process, so that
// a program that then draws without GL (the driver runs on the CPU) keeps no GL context,
// no rasteriser threads and none of the driver's memory. The child opens its own
// connection and loads libGL itself; the parent never does.
#pragma once

#include <optional>
#include <string>

// The renderer string (GL_RENDERER); "" when the display offers no GL at all; nothing
// when the child could not say (it failed to start, crashed or took longer than a few
// seconds), in which case the caller asks in its own process.
std::optional<std::string> ProbeGlRendererInChild();
