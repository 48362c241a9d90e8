// The saver's input: every seat's keyboard, pointer and touch, read for one thing only,
// whether the user is back (a key or a button pressed, a touch, the wheel turned, or the
// pointer moved more than a few pixels from where it came in). A motion in the frame of
// the pointer's entry into a surface (the surface appearing under it) does not count. The pointer is shown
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

class SaverSeat {
 public:
  explicit SaverSeat(wl_display* display);
  ~SaverSeat();
  SaverSeat(const SaverSeat&) = delete;
  SaverSeat& operator=(const SaverSeat&) = delete;

  bool UserHere() const { return userHere_; }

  // How far (in the surface's logical pixels, either way) the pointer may move unseen.
  static constexpr int StillPixels = 8;

  // Listener hooks (public for the C listeners).
  struct Seat {
    SaverSeat* owner = nullptr;
    std::uint32_t registryName = 0;
    wl_seat* seat = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_touch* touch = nullptr;
    double anchorX = 0, anchorY = 0;  // where the pointer was taken to rest
    bool entryMotion = false;         // in the entry's frame: a motion is the entry's own
    ~Seat();
  };
  void Added(std::uint32_t name, const char* interface, std::uint32_t version);
  void Removed(std::uint32_t name);
  void Capabilities(Seat& s, std::uint32_t caps);
  void Entered(Seat& s, std::uint32_t serial, double x, double y);
  void Moved(Seat& s, double x, double y);
  void Here() { userHere_ = true; }

 private:
  wl_registry* registry_ = nullptr;
  std::vector<std::unique_ptr<Seat>> seats_;
  bool userHere_ = false;
};
