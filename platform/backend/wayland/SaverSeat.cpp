/*
 * Listens to the seats of a Wayland display and sets one flag, which nothing here clears, at the
 * first sign of a user. The registry listener makes a Seat for each wl_seat; that seat's
 * capabilities event then creates or releases its pointer, keyboard and touch, whose listeners get
 * the Seat as their data and reach the flag through its owner. Nothing is dispatched here, so no
 * seat is known until the host first dispatches after the constructor.
 */
#include "platform/backend/wayland/SaverSeat.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace {

using Seat = SaverSeat::Seat;

Seat& Of(void* data) { return *static_cast<Seat*>(data); }

void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
  Seat& s = Of(data);
  s.owner->Entered(s, serial, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
// Needs no reset: the next enter overwrites the resting place.
void PointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {}
void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  Seat& s = Of(data);
  // With the resting place at x = 100, a motion to 108 is still rest and one to 109 is the user.
  // The place does not follow such motions, so a slow drift adds up.
  if (s.rest.Moved(wl_fixed_to_double(x), wl_fixed_to_double(y))) s.owner->Here();
}
void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) Of(data).owner->Here();
}
void PointerAxis(void* data, wl_pointer*, uint32_t, uint32_t, wl_fixed_t value) {
  if (value != 0) Of(data).owner->Here();
}
// The events of one frame belong together: a motion in the entry's frame is the entry's.
void PointerFrame(void* data, wl_pointer*) { Of(data).rest.Frame(); }
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
// Handlers go by position, and libwayland aborts on an event whose handler is null. So the empty
// ones are needed, and binding a higher version needs its handlers added here first.
const wl_pointer_listener PointerListener{PointerEnter, PointerLeave,      PointerMotion,   PointerButton,
                                          PointerAxis,  PointerFrame,      PointerAxisSource, PointerAxisStop,
                                          PointerAxisDiscrete};

// The descriptor is ours once received; unclosed, every keymap event would leak one.
void KeyboardKeymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}  // keys held before do not count
void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
  // The key itself is not looked at, so a modifier alone counts; letting go of a key does not.
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) Of(data).owner->Here();
}
void KeyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener KeyboardListener{KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                            KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

void TouchDown(void* data, wl_touch*, uint32_t, uint32_t, wl_surface*, int32_t, wl_fixed_t, wl_fixed_t) {
  Of(data).owner->Here();
}
void TouchUp(void*, wl_touch*, uint32_t, uint32_t, int32_t) {}
void TouchMotion(void*, wl_touch*, uint32_t, int32_t, wl_fixed_t, wl_fixed_t) {}
void TouchFrame(void*, wl_touch*) {}
void TouchCancel(void*, wl_touch*) {}
const wl_touch_listener TouchListener{TouchDown, TouchUp, TouchMotion, TouchFrame, TouchCancel};

void SeatCapabilities(void* data, wl_seat*, uint32_t caps) {
  Seat& s = Of(data);
  s.owner->Capabilities(s, caps);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener{SeatCapabilities, SeatName};

void RegistryGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  static_cast<SaverSeat*>(data)->Added(name, interface, version);
}
void RegistryRemove(void* data, wl_registry*, uint32_t name) { static_cast<SaverSeat*>(data)->Removed(name); }
const wl_registry_listener RegistryListener{RegistryGlobal, RegistryRemove};

// Releases a device (or only forgets it, before the version that can release).
template <typename T>
void Release(T*& device, void (*release)(T*), void (*destroy)(T*), uint32_t releaseSince) {
  if (!device) return;
  // A request the bound version lacks is a protocol error, which would end the connection shared
  // with the host. On a seat bound at version 4 the pointer is released (since 3), while the
  // wl_seat is only destroyed (since 5).
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device)) >= releaseSince)
    release(device);
  else
    destroy(device);
  // Cleared through the reference, so that Capabilities can create the device anew and ~Seat does
  // not release it twice.
  device = nullptr;
}

}  // namespace

SaverSeat::Seat::~Seat() {
  Release(pointer, wl_pointer_release, wl_pointer_destroy, WL_POINTER_RELEASE_SINCE_VERSION);
  Release(keyboard, wl_keyboard_release, wl_keyboard_destroy, WL_KEYBOARD_RELEASE_SINCE_VERSION);
  Release(touch, wl_touch_release, wl_touch_destroy, WL_TOUCH_RELEASE_SINCE_VERSION);
  Release(seat, wl_seat_release, wl_seat_destroy, WL_SEAT_RELEASE_SINCE_VERSION);
}

SaverSeat::SaverSeat(wl_display* display) {
  registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(registry_, &RegistryListener, this);
}

// Must run while the display is still connected, since the proxies belong to it; LayerBackend
// declares seat_ after globals_, so it goes first.
SaverSeat::~SaverSeat() {
  seats_.clear();
  if (registry_) wl_registry_destroy(registry_);
}

void SaverSeat::Added(std::uint32_t name, const char* interface, std::uint32_t version) {
  if (std::strcmp(interface, wl_seat_interface.name) != 0) return;
  auto s = std::make_unique<Seat>();
  s->owner = this;
  s->registryName = name;
  // Version 5 at most: the listeners above know its events and no later ones.
  s->seat = static_cast<wl_seat*>(wl_registry_bind(registry_, name, &wl_seat_interface, std::min(version, 5u)));
  // The listeners keep this address. It stays good when seats_ grows, because the vector moves the
  // pointers and not the Seats.
  wl_seat_add_listener(s->seat, &SeatListener, s.get());
  seats_.push_back(std::move(s));
}

void SaverSeat::Removed(std::uint32_t name) {
  // Removals of other globals, such as outputs, come here too and match nothing. Erasing a seat
  // runs ~Seat, which lets go of its devices.
  std::erase_if(seats_, [name](const std::unique_ptr<Seat>& s) { return s->registryName == name; });
}

void SaverSeat::Capabilities(Seat& s, std::uint32_t caps) {
  // A device the seat gains is read from then on; one it loses is let go.
  const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER, keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD,
             touch = caps & WL_SEAT_CAPABILITY_TOUCH;
  // caps is the whole present set, not a change, so a repeated event must not create a second
  // device.
  if (pointer && !s.pointer) {
    s.pointer = wl_seat_get_pointer(s.seat);
    wl_pointer_add_listener(s.pointer, &PointerListener, &s);
  } else if (!pointer) {
    Release(s.pointer, wl_pointer_release, wl_pointer_destroy, WL_POINTER_RELEASE_SINCE_VERSION);
  }
  if (keyboard && !s.keyboard) {
    s.keyboard = wl_seat_get_keyboard(s.seat);
    wl_keyboard_add_listener(s.keyboard, &KeyboardListener, &s);
  } else if (!keyboard) {
    Release(s.keyboard, wl_keyboard_release, wl_keyboard_destroy, WL_KEYBOARD_RELEASE_SINCE_VERSION);
  }
  if (touch && !s.touch) {
    s.touch = wl_seat_get_touch(s.seat);
    wl_touch_add_listener(s.touch, &TouchListener, &s);
  } else if (!touch) {
    Release(s.touch, wl_touch_release, wl_touch_destroy, WL_TOUCH_RELEASE_SINCE_VERSION);
  }
}

void SaverSeat::Entered(Seat& s, std::uint32_t serial, double x, double y) {
  // The compositor wants the serial of this very enter, and the cursor has to be set again at each
  // one.
  wl_pointer_set_cursor(s.pointer, serial, nullptr, 0, 0);  // no cursor over the saver
  // The pointer has its seat's version. Below 5 no frame event would end the entry, and every
  // motion would pass as part of it; with framed false, Moved ends it at the first motion.
  s.rest.framed = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(s.pointer)) >= WL_POINTER_FRAME_SINCE_VERSION;
  s.rest.Entered(x, y);
}
