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

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;

static void Global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
    seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
  else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    manager = wl_registry_bind(r, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}
static void GlobalRemove(void* data, struct wl_registry* r, uint32_t name) {
  (void)data;
  (void)r;
  (void)name;
}
static const struct wl_registry_listener Listener = {Global, GlobalRemove};

static uint32_t NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) return fprintf(stderr, "wayland_keys: no compositor\n"), 1;
  wl_registry_add_listener(wl_display_get_registry(display), &Listener, NULL);
  wl_display_roundtrip(display);
  if (!seat || !manager) return fprintf(stderr, "wayland_keys: no seat or no virtual keyboards\n"), 1;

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
