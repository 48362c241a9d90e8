// How a Wayland surface is told the scale of its buffers, with the commit of a frame: a
// fractional one (a viewport, and a preferred scale told through wp_fractional_scale_v1)
// as buffers at scale 1 shown at the surface's size in units through the viewport; a
// whole one as wl_surface.set_buffer_scale, the viewport (if any) leaving the size to
// the buffer.
#pragma once

#include <cstdint>

struct wl_surface;
struct wp_viewport;

void SendSurfaceScale(wl_surface* surface, wp_viewport* viewport, bool fractional, std::uint32_t scale120,
                      int unitWidth, int unitHeight);
