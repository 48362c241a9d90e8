/* Moves and clicks a pointer in a wlroots compositor through a virtual pointer, for the
 * end-to-end tests under sway headless (which has no input devices):
 *   wayland_pointer < COMMANDS     COMMANDS, one a line: "move DX DY" (pixels, relative),
 *                                  "click" (the left button pressed and released)
 * The pointer is made at once and kept until the end of the input, so that surfaces made
 * later find it there. Exit 1 when the compositor has no virtual pointers. */
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "virtual-pointer-unstable-v1-client-protocol.h"
#include "wayland_seat.h"

int main(void) {
  struct wl_seat* seat;
  void* found;
  struct wl_display* display = ConnectToSeat("wayland_pointer", &zwlr_virtual_pointer_manager_v1_interface, &seat, &found);
  struct zwlr_virtual_pointer_manager_v1* manager = found;
  struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  char line[64];
  while (fgets(line, sizeof line, stdin)) {
    int dx, dy;
    if (sscanf(line, "move %d %d", &dx, &dy) == 2) {
      zwlr_virtual_pointer_v1_motion(pointer, NowMs(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (strncmp(line, "click", 5) == 0) {
      zwlr_virtual_pointer_v1_button(pointer, NowMs(), 0x110 /* BTN_LEFT */, 1);
      zwlr_virtual_pointer_v1_frame(pointer);
      wl_display_roundtrip(display);
      usleep(50 * 1000);
      zwlr_virtual_pointer_v1_button(pointer, NowMs(), 0x110, 0);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else {
      fprintf(stderr, "wayland_pointer: not a command: %s", line);
      continue;
    }
    wl_display_roundtrip(display);
    printf("done\n");
    fflush(stdout);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
