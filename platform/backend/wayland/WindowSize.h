// A Wayland window's size in the compositor's units and in device pixels (the screen of
// our window layer), from what the compositor configured and the scale. Pure: the window
// host gives it what it was told, the tests made-up cases.
//
//   WindowSize s = SizeOfWindow(in);  // s.pixelWidth x s.pixelHeight buffers, shown at s.unitWidth x s.unitHeight
#pragma once

#include <cstdint>

struct WindowSizeInput {
  int configuredWidth = 0, configuredHeight = 0;  // the last configure; 0: ours to choose
  bool resizable = false;   // a --window not made full screen: it keeps the size asked or last had
  int chosenWidth = 0, chosenHeight = 0;  // that size, in units
  int outputWidth = 0, outputHeight = 0;  // full screen before a size came: the output's units
  int fixedWidth = 0, fixedHeight = 0;    // a window of given pixels (o_merge); 0: none
  std::uint32_t scale120 = 120;           // device pixels per unit, in 120ths
  bool fractional = false;                // the scale is shown through a viewport
};

struct WindowSize {
  int unitWidth = 0, unitHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
  std::uint32_t scale120 = 120;  // the scale used: a whole one that does not divide fixed pixels is 1
};

WindowSize SizeOfWindow(const WindowSizeInput& in);
