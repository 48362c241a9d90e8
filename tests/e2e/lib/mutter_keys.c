/* Types keys into mutter through its remote-desktop service on the session bus (mutter
 * has no virtual keyboard protocol): the keysyms given are pressed in order, then
 * released in reverse, as one chord.
 *   mutter_keys 0xffe9 0xffc1      Alt+F4
 * Exits 1 with one line when the service refuses. */
#include <gio/gio.h>
#include <stdio.h>
#include <stdlib.h>

static GVariant* Call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
                      GVariant* args) {
  GError* error = NULL;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                                                NULL, G_DBUS_CALL_FLAGS_NONE, 5000, NULL, &error);
  if (!reply) {
    fprintf(stderr, "mutter_keys: %s: %s\n", method, error->message);
    exit(1);
  }
  return reply;
}

int main(int argc, char** argv) {
  GError* error = NULL;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
  if (!bus) {
    fprintf(stderr, "mutter_keys: no session bus: %s\n", error->message);
    return 1;
  }
  const char* session_interface = "org.gnome.Mutter.RemoteDesktop.Session";
  GVariant* created = Call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession",
                           NULL);
  const char* session = NULL;
  g_variant_get(created, "(&o)", &session);
  g_variant_unref(Call(bus, session, session_interface, "Start", NULL));
  for (int i = 1; i < argc; ++i)
    g_variant_unref(Call(bus, session, session_interface, "NotifyKeyboardKeysym",
                         g_variant_new("(ub)", (guint32)strtoul(argv[i], NULL, 0), TRUE)));
  for (int i = argc - 1; i >= 1; --i)
    g_variant_unref(Call(bus, session, session_interface, "NotifyKeyboardKeysym",
                         g_variant_new("(ub)", (guint32)strtoul(argv[i], NULL, 0), FALSE)));
  g_variant_unref(Call(bus, session, session_interface, "Stop", NULL));
  g_variant_unref(created);
  g_object_unref(bus);
  return 0;
}
