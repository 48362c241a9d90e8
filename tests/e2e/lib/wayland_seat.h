/* What the end-to-end tests' input clients (wayland_keys.c, wayland_pointer.c) share: the
 * connection, the seat and the one manager global each needs, and a millisecond clock
 * for the events' times.
 *   struct wl_seat* seat; void* manager;
 *   struct wl_display* d = ConnectToSeat("wayland_keys", &manager_interface, &seat, &manager);
 * Exits 1, saying so, without a compositor, a seat or that manager. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

struct SeatGlobals {
  const struct wl_interface* managerInterface;
  struct wl_seat* seat;
  void* manager;
};

static void SeatGlobal(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
  struct SeatGlobals* g = data;
  (void)version;
  if (strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
    g->seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
  else if (strcmp(interface, g->managerInterface->name) == 0)
    g->manager = wl_registry_bind(r, name, g->managerInterface, 1);
}
static void SeatGlobalRemove(void* data, struct wl_registry* r, uint32_t name) {
  (void)data;
  (void)r;
  (void)name;
}
static const struct wl_registry_listener SeatRegistryListener = {SeatGlobal, SeatGlobalRemove};

static struct wl_display* ConnectToSeat(const char* who, const struct wl_interface* managerInterface,
                                        struct wl_seat** seat, void** manager) {
  static struct SeatGlobals g;
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) fprintf(stderr, "%s: no compositor\n", who), exit(1);
  g.managerInterface = managerInterface;
  wl_registry_add_listener(wl_display_get_registry(display), &SeatRegistryListener, &g);
  wl_display_roundtrip(display);
  if (!g.seat || !g.manager) fprintf(stderr, "%s: no seat or no %s\n", who, managerInterface->name), exit(1);
  *seat = g.seat;
  *manager = g.manager;
  return display;
}

static uint32_t NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}
