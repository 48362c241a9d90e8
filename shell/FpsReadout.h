// The --fps readout: frames per second over the last half second, drawn in the top-left
// corner after each frame in the program's own font at the UI scale, white on black (system colours, so
// the palette's cycling leaves it alone).
//
//   TFpsReadout fps;
//   fps.Frame(std::chrono::steady_clock::now());   // once per frame
//   fps.Draw(dc);
#pragma once

#include <chrono>
#include <string>

#include "platform/gdi/GdiTypes.h"

class TFpsReadout {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts a frame; every half second the text takes the rate measured since the last
  // change ("--.- fps" before the first).
  void Frame(Clock::time_point now);
  // Draws the text at the corner of dc, as large as the UI scale makes every text.
  void Draw(HDC dc) const;
  const std::string& Text() const { return text_; }

 private:
  Clock::time_point since_{};
  int frames_ = -1;  // -1: no frame seen yet
  std::string text_ = "--.- fps";
};
