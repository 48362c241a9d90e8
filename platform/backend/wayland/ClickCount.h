// Double clicks from a pointer that reports only presses (Wayland): a press of the same
// button soon after the last one and near it is the second of a double click, as SDL
// counts them on X11. Pure: the seat gives it the times, the tests made-up ones.
//
//   e.clicks = counter.Press(button, timeMs, x, y);
#pragma once

#include <cstdint>
#include <cstdlib>

class ClickCounter {
 public:
  static constexpr std::uint32_t IntervalMs = 500;
  static constexpr int Radius = 8;  // pixels of the screen, either way

  // 1 for a single press, 2 for the second of a double click (a third press starts anew).
  int Press(int button, std::uint32_t timeMs, int x, int y) {
    const bool second = clicks_ == 1 && button == button_ && timeMs - timeMs_ <= IntervalMs &&
                        std::abs(x - x_) <= Radius && std::abs(y - y_) <= Radius;
    clicks_ = second ? 2 : 1;
    button_ = button;
    timeMs_ = timeMs;
    x_ = x;
    y_ = y;
    return clicks_;
  }

 private:
  int clicks_ = 0, button_ = 0, x_ = 0, y_ = 0;
  std::uint32_t timeMs_ = 0;
};
