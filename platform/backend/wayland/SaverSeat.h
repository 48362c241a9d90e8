// The saver's input: every seat's keyboard, pointer and touch, read for one thing only,
// whether the user is back (a key or a button pressed, a touch, the wheel turned, or the
// pointer moved more than a few pixels from where it came in: PointerRest). The motion
// that comes with the pointer's entry (the surface appearing under it) does not count. The pointer is shown
// no cursor over our surfaces. It keeps a registry of its own on the host's connection,
// so seats that come later are read too; their events come with the host's dispatch.
//
//   SaverSeat seat(display);
//   ... dispatch ...; if (seat.UserHere()) end();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_pointer;
struct wl_keyboard;
struct wl_touch;

// Where the pointer came to rest over a surface, and whether a motion takes it away: a
// motion in the entry's own frame (the compositor's, as the surface came under the pointer)
// only moves the resting place; one that later goes more than StillPixels from it, either
// way, is the user's. A seat without frames (before version 5) has its first motion taken
// as the entry's.
struct PointerRest {
  static constexpr double StillPixels = 8;  // in the surface's logical pixels
  double x = 0, y = 0;
  bool inEntry = false;
  bool framed = true;
  void Entered(double atX, double atY) {
    x = atX;
    y = atY;
    inEntry = true;
  }
  void Frame() { inEntry = false; }
  // True when this motion is the user's.
  bool Moved(double toX, double toY) {
    if (inEntry) {
      if (!framed) inEntry = false;
      x = toX;
      y = toY;
      return false;
    }
    return toX - x > StillPixels || x - toX > StillPixels || toY - y > StillPixels || y - toY > StillPixels;
  }
};

class SaverSeat {
 public:
  explicit SaverSeat(wl_display* display);
  ~SaverSeat();
  SaverSeat(const SaverSeat&) = delete;
  SaverSeat& operator=(const SaverSeat&) = delete;

  bool UserHere() const { return userHere_; }

  // Listener hooks (public for the C listeners).
  struct Seat {
    SaverSeat* owner = nullptr;
    std::uint32_t registryName = 0;
    wl_seat* seat = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_touch* touch = nullptr;
    PointerRest rest;
    ~Seat();
  };
  void Added(std::uint32_t name, const char* interface, std::uint32_t version);
  void Removed(std::uint32_t name);
  void Capabilities(Seat& s, std::uint32_t caps);
  void Entered(Seat& s, std::uint32_t serial, double x, double y);
  void Here() { userHere_ = true; }

 private:
  wl_registry* registry_ = nullptr;
  std::vector<std::unique_ptr<Seat>> seats_;
  bool userHere_ = false;
};
