// A Wayland seat's keyboard and pointer as our host's input: keys through the keymap the
// compositor sends (libxkbcommon) become KeyDown / KeyUp with VK_ codes and Char events
// with what they type, repeated as the compositor's repeat rate says; the pointer's moves,
// presses and vertical wheel over our surface become mouse events in screen pixels
// (surface units times the surface's scale). The cursor shown over the surface is the program's, or none.
// Events wait in the seat until the host takes them (Take).
//
//   seat.Start(globals);  seat.Follow(surface, 2.0);
//   seat.Take(events, now);  int ms = seat.RepeatWaitMs(now);
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/wayland/ClickCount.h"
#include "platform/backend/wayland/ShmBuffer.h"

struct wl_seat;
struct wl_shm;
struct wl_compositor;
struct wl_keyboard;
struct wl_pointer;
struct wl_surface;
struct wl_array;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
class WaylandGlobals;

class WaylandSeat {
 public:
  using Clock = std::chrono::steady_clock;
  ~WaylandSeat();

  // Binds the compositor's seat; without one the host gets no input.
  void Start(const WaylandGlobals& globals);
  // The surface whose input is ours, and its screen pixels per surface unit.
  void Follow(wl_surface* surface, double pixelsPerUnit);
  // Moves the events that came out, with the key repeats due by `now`.
  void Take(std::vector<HostEvent>& out, Clock::time_point now);
  // True when events wait to be taken, or a key repeat is due.
  bool HasInput(Clock::time_point now) const { return !pending_.empty() || RepeatWaitMs(now) == 0; }
  // How long until the next key repeat is due; -1 for none.
  int RepeatWaitMs(Clock::time_point now) const;
  // The cursor shown over our surface; null hides it.
  void SetCursor(const CursorImage* image);
  // Whether the keyboard's focus is on our surface.
  bool Focused() const { return keyboardFocus_; }

  // Listener callbacks (public for the C listeners).
  void Capabilities(std::uint32_t caps);
  void Keymap(std::uint32_t format, int fd, std::uint32_t size);
  void KeyboardEnter(wl_surface* surface);
  void KeyboardLeave();
  void Key(std::uint32_t key, std::uint32_t state);
  void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  void RepeatInfo(std::int32_t rate, std::int32_t delay);
  void PointerEnter(std::uint32_t serial, wl_surface* surface, double x, double y);
  void PointerLeave();
  void PointerMotion(double x, double y);
  void PointerButton(std::uint32_t timeMs, std::uint32_t button, std::uint32_t state);
  void WheelNotches(std::int32_t notches);
  void Wheel(double value);

 private:
  // The key's events (press or repeat): KeyDown, then the character it types.
  void Press(std::uint32_t key, bool repeat, std::vector<HostEvent>& out);
  void ShowCursor();

  wl_shm* shm_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  wl_surface* surface_ = nullptr;  // ours
  double scale_ = 1;
  bool keyboardFocus_ = false, pointerIn_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  ClickCounter clicks_;
  std::int32_t notches_ = 0;  // the wheel's notches, said before its turn
  std::vector<HostEvent> pending_;
  // Key repeat: the key held, when it repeats next, and how often.
  std::uint32_t repeatKey_ = 0;
  bool repeating_ = false;
  Clock::time_point nextRepeat_{};
  int repeatRate_ = 25, repeatDelayMs_ = 600;
  // The cursor: none shown (hidden), or ours on a surface of its own.
  std::uint32_t enterSerial_ = 0;
  bool cursorHidden_ = false, cursorSet_ = false;
  int hotX_ = 0, hotY_ = 0;
  wl_surface* cursorSurface_ = nullptr;
  std::unique_ptr<ShmBuffer> cursorBuffer_;
};
