// Double clicks from a pointer that reports only presses (Wayland): a press of the same
// button soon after the last one and near it is the second of a double click, as SDL
// counts them on X11; and the wheel's turn. Pure: the seat gives them what came, the
// tests made-up values.
//
//   e.clicks = counter.Press(button, timeMs, x, y);
#pragma once

#include <cstdint>
#include <cstdlib>

// The vertical wheel's turn in WheelNotch parts, positive away from the user: the notches
// the compositor said with it (axis_discrete), else its distance in surface units, about
// ten a notch. Wayland's axis is positive towards the user.
inline int WheelTurnFor(int notches, double distance) {
  const double turn = notches != 0 ? -notches * 120.0 : -distance * 12.0;
  return static_cast<int>(turn < -24000 ? -24000 : turn > 24000 ? 24000 : turn);
}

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
