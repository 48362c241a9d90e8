/* Types keys into a wlroots compositor through a virtual keyboard, for the end-to-end
 * tests under sway headless (which has no input devices):
 *   wayland_keys < KEYS      KEYS: evdev key codes (1 Escape, 28 Enter, 60 F2, 87 F11)
 * The keyboard is made at once and kept until the end of the input, so that windows
 * made later have it from their start (a client that sees the seat's keyboard appear
 * only later may never get the focus); each code read is pressed and released. Exit 1
 * when the compositor has no virtual keyboards. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wayland_seat.h"

int main(void) {
  struct wl_seat* seat;
  void* found;
  struct wl_display* display = ConnectToSeat("wayland_keys", &zwp_virtual_keyboard_manager_v1_interface, &seat, &found);
  struct zwp_virtual_keyboard_manager_v1* manager = found;

  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  struct xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
  if (!text) return fprintf(stderr, "wayland_keys: no keymap\n"), 1;
  size_t size = strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) return fprintf(stderr, "wayland_keys: no keymap file\n"), 1;

  struct zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
  wl_display_roundtrip(display);
  unsigned key;
  while (scanf("%u", &key) == 1) {
    zwp_virtual_keyboard_v1_key(keyboard, NowMs(), key, WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_display_roundtrip(display);
    usleep(50 * 1000);
    zwp_virtual_keyboard_v1_key(keyboard, NowMs(), key, WL_KEYBOARD_KEY_STATE_RELEASED);
    wl_display_roundtrip(display);
    usleep(150 * 1000);
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
