#include "platform/backend/wayland/WaylandSeat.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>

#include "platform/Keys.h"
#include "platform/backend/wayland/CursorPixels.h"
#include "platform/backend/wayland/WaylandGlobals.h"
#include "platform/backend/wayland/WaylandKeys.h"

namespace {

constexpr std::uint32_t EvdevLeft = 0x110, EvdevRight = 0x111, EvdevMiddle = 0x112;
constexpr std::uint32_t XkbKeyOffset = 8;  // xkb key codes are the evdev codes plus 8

WaylandSeat* SeatOf(void* data) { return static_cast<WaylandSeat*>(data); }

void SeatCapabilities(void* data, wl_seat*, uint32_t caps) { SeatOf(data)->Capabilities(caps); }
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener{SeatCapabilities, SeatName};

void KeyboardKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  SeatOf(data)->Keymap(format, fd, size);
}
void KeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
  SeatOf(data)->KeyboardEnter(surface);
}
void KeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) { SeatOf(data)->KeyboardLeave(); }
void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  SeatOf(data)->Key(key, state);
}
void KeyboardModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                       uint32_t group) {
  SeatOf(data)->Modifiers(depressed, latched, locked, group);
}
void KeyboardRepeat(void* data, wl_keyboard*, int32_t rate, int32_t delay) { SeatOf(data)->RepeatInfo(rate, delay); }
const wl_keyboard_listener KeyboardListener{KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                            KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  SeatOf(data)->PointerEnter(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void PointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) { SeatOf(data)->PointerLeave(); }
void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  SeatOf(data)->PointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t time, uint32_t button, uint32_t state) {
  SeatOf(data)->PointerButton(time, button, state);
}
void PointerAxis(void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) SeatOf(data)->Wheel(wl_fixed_to_double(value));
}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void* data, wl_pointer*, uint32_t axis, int32_t notches) {
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) SeatOf(data)->WheelNotches(notches);
}
const wl_pointer_listener PointerListener{PointerEnter, PointerLeave,      PointerMotion,   PointerButton,
                                          PointerAxis,  PointerFrame,      PointerAxisSource, PointerAxisStop,
                                          PointerAxisDiscrete};

}  // namespace

WaylandSeat::~WaylandSeat() {
  cursorBuffer_.reset();
  if (cursorSurface_) wl_surface_destroy(cursorSurface_);
  if (pointer_) wl_pointer_destroy(pointer_);
  if (keyboard_) wl_keyboard_destroy(keyboard_);
  if (seat_) wl_seat_destroy(seat_);
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

void WaylandSeat::Start(const WaylandGlobals& globals) {
  shm_ = globals.Shm();
  compositor_ = globals.Compositor();
  seat_ = static_cast<wl_seat*>(globals.BindOther(&wl_seat_interface, 5));
  if (!seat_) return;
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  wl_seat_add_listener(seat_, &SeatListener, this);
}

void WaylandSeat::Follow(wl_surface* surface, double pixelsPerUnit) {
  surface_ = surface;
  scale_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
}

void WaylandSeat::Capabilities(std::uint32_t caps) {
  // A seat gains its keyboard late where a virtual one is made on demand (sway headless).
  if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &KeyboardListener, this);
  } else if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD) && keyboard_) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    KeyboardLeave();
  }
  if ((caps & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &PointerListener, this);
  } else if (!(caps & WL_SEAT_CAPABILITY_POINTER) && pointer_) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    pointerIn_ = false;
  }
}

void WaylandSeat::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || !context_) {
    close(fd);
    return;
  }
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return;
  // The text ends with a nul the size counts; a map without one is read to its size.
  const char* text = static_cast<const char*>(map);
  const std::size_t length = strnlen(text, size);
  xkb_keymap* keymap =
      xkb_keymap_new_from_buffer(context_, text, length, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(map, size);
  if (!keymap) return;  // the last good keymap stays
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = xkb_state_new(keymap_);
}

void WaylandSeat::KeyboardEnter(wl_surface* surface) { keyboardFocus_ = surface == surface_; }

void WaylandSeat::KeyboardLeave() {
  keyboardFocus_ = false;
  repeating_ = false;
}

void WaylandSeat::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                            std::uint32_t group) {
  if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandSeat::RepeatInfo(std::int32_t rate, std::int32_t delay) {
  repeatRate_ = std::max(0, rate);  // 0: keys do not repeat
  repeatDelayMs_ = std::max(0, delay);
}

void WaylandSeat::Press(std::uint32_t key, bool repeat, std::vector<HostEvent>& out) {
  const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, key + XkbKeyOffset);
  HostEvent e;
  e.key = VirtualKeyForSym(sym);
  if (e.key == VK_F1 + 3 && !repeat &&
      xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0) {
    e.kind = HostEvent::Kind::Close;  // Alt+F4 closes the host window, whatever the compositor does with it
    out.push_back(e);
    return;
  }
  e.kind = HostEvent::Kind::KeyDown;
  e.repeat = repeat;
  if (e.key) out.push_back(e);
  if (std::uint8_t ch = TypedLatin1(xkb_state_key_get_utf32(state_, key + XkbKeyOffset))) {
    HostEvent c;
    c.kind = HostEvent::Kind::Char;
    c.ch = ch;
    out.push_back(c);
  }
}

void WaylandSeat::Key(std::uint32_t key, std::uint32_t state) {
  if (!state_ || !keyboardFocus_) return;
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
    Press(key, false, pending_);
    repeating_ = repeatRate_ > 0 && xkb_keymap_key_repeats(keymap_, key + XkbKeyOffset);
    repeatKey_ = key;
    nextRepeat_ = Clock::now() + std::chrono::milliseconds(repeatDelayMs_);
    return;
  }
  if (key == repeatKey_) repeating_ = false;
  HostEvent e;
  e.kind = HostEvent::Kind::KeyUp;
  e.key = VirtualKeyForSym(xkb_state_key_get_one_sym(state_, key + XkbKeyOffset));
  if (e.key) pending_.push_back(e);
}

void WaylandSeat::Take(std::vector<HostEvent>& out, Clock::time_point now) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
  if (!repeating_ || !state_) return;
  const auto period = std::chrono::microseconds(1000000 / std::max(1, repeatRate_));
  // A host that slept long repeats the key once, not for every period it missed.
  if (now >= nextRepeat_) {
    Press(repeatKey_, true, out);
    nextRepeat_ = std::max(nextRepeat_ + period, now);
  }
}

int WaylandSeat::RepeatWaitMs(Clock::time_point now) const {
  if (!repeating_) return -1;
  if (now >= nextRepeat_) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(nextRepeat_ - now).count());
}

void WaylandSeat::PointerEnter(std::uint32_t serial, wl_surface* surface, double x, double y) {
  pointerIn_ = surface == surface_;
  if (!pointerIn_) return;
  enterSerial_ = serial;
  ShowCursor();
  PointerMotion(x, y);
}

void WaylandSeat::PointerLeave() { pointerIn_ = false; }

void WaylandSeat::PointerMotion(double x, double y) {
  if (!pointerIn_) return;
  HostEvent e;
  e.kind = HostEvent::Kind::MouseMove;
  e.x = pointerX_ = static_cast<int>(x * scale_);
  e.y = pointerY_ = static_cast<int>(y * scale_);
  pending_.push_back(e);
}

void WaylandSeat::PointerButton(std::uint32_t timeMs, std::uint32_t button, std::uint32_t state) {
  if (!pointerIn_) return;
  HostEvent e;
  e.button = button == EvdevRight ? 2 : button == EvdevMiddle ? 3 : button == EvdevLeft ? 1 : 0;
  if (!e.button) return;  // side buttons mean nothing to our windows
  e.x = pointerX_;
  e.y = pointerY_;
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
    e.kind = HostEvent::Kind::MouseDown;
    e.clicks = clicks_.Press(e.button, timeMs, e.x, e.y);
  } else {
    e.kind = HostEvent::Kind::MouseUp;
  }
  pending_.push_back(e);
}

void WaylandSeat::WheelNotches(std::int32_t notches) { notches_ = notches; }

void WaylandSeat::Wheel(double value) {
  if (!pointerIn_) return;
  HostEvent e;
  e.kind = HostEvent::Kind::Wheel;
  e.wheel = WheelTurnFor(notches_, value);  // the notches said just before, where it has them
  notches_ = 0;
  e.x = pointerX_;
  e.y = pointerY_;
  if (e.wheel != 0) pending_.push_back(e);
}

void WaylandSeat::SetCursor(const CursorImage* image) {
  cursorSet_ = true;
  cursorHidden_ = image == nullptr;
  if (image) {
    if (!cursorSurface_ && compositor_) cursorSurface_ = wl_compositor_create_surface(compositor_);
    // A new buffer for each cursor, the last one dropped once it is no longer shown.
    std::unique_ptr<ShmBuffer> next = ShmBuffer::Create(shm_, CursorImage::Size, CursorImage::Size, true);
    if (!cursorSurface_ || !next) return;
    const auto pixels = CursorPixels(*image);
    std::memcpy(next->Pixels(), pixels.data(), sizeof pixels);
    wl_surface_attach(cursorSurface_, next->Buffer(), 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, CursorImage::Size, CursorImage::Size);
    wl_surface_commit(cursorSurface_);
    cursorBuffer_ = std::move(next);
    hotX_ = image->hotX;
    hotY_ = image->hotY;
  }
  if (pointerIn_) ShowCursor();
}

void WaylandSeat::ShowCursor() {
  if (!pointer_ || !cursorSet_) return;  // until the program names one, the compositor's
  if (cursorHidden_ || !cursorSurface_)
    wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
  else
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, hotX_, hotY_);
}
