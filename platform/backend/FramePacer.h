// When a host may present a frame: only while what it presents is seen (a Wayland frame
// callback has said the next frame will be shown; an X11 window is mapped and not fully
// covered), and not more often than a cap (--max-fps). Pure: the hosts tell it what the
// display said and when they presented; the tests do the same with made-up times.
//
//   pacer.SetMaxFps(30);
//   if (pacer.MayPresent(now)) { Present(); pacer.Presented(now); }
#pragma once

#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // 0: no cap of our own (the display's rate).
  void SetMaxFps(int fps) { period_ = fps > 0 ? std::chrono::microseconds(1000000 / fps) : Clock::duration::zero(); }
  // Whether what is presented now would be seen.
  void SetShown(bool shown) { shown_ = shown; }
  bool Shown() const { return shown_; }

  bool MayPresent(Clock::time_point now) const { return shown_ && now >= next_; }
  void Presented(Clock::time_point now) {
    // A late frame banks no time: the next one is due a whole period from now.
    next_ = (now - next_ > period_ ? now : next_) + period_;
  }
  // How long a host with nothing else to wait for sleeps before MayPresent can be true:
  // 0 when it is now, -1 while nothing is seen (until the display says otherwise).
  int WaitMs(Clock::time_point now) const {
    if (!shown_) return -1;
    if (now >= next_) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next_ - now).count());
  }

 private:
  Clock::duration period_{};
  Clock::time_point next_{};
  bool shown_ = true;
};
