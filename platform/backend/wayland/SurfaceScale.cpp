/*
 * Sends the surface's scale as pending state, which takes effect with the next wl_surface_commit.
 */
#include "platform/backend/wayland/SurfaceScale.h"

#include <wayland-client.h>

#include "viewporter-client-protocol.h"

void SendSurfaceScale(wl_surface* surface, wp_viewport* viewport, bool fractional, std::uint32_t scale120,
                      int unitWidth, int unitHeight) {
  if (viewport && fractional) {
    wl_surface_set_buffer_scale(surface, 1);
    wp_viewport_set_destination(viewport, unitWidth, unitHeight);
    return;
  }
  // 240 gives 2; the -1, -1 below unsets a destination left from a fractional scale.
  wl_surface_set_buffer_scale(surface, static_cast<int32_t>(scale120 / 120));
  if (viewport) wp_viewport_set_destination(viewport, -1, -1);
}
