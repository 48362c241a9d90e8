// How this run of the main program was asked to behave, from its command line. main()
// fills it before the program starts; the tests leave the defaults (the classic start).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TShellOptions {
  std::string Preset;      // the stored setting to start with; empty: a random one
  bool SaverMode = false;  // drawing into a screen saver's window: no dialogs, no input
  bool Windowed = false;   // in a normal window: F11 toggles full screen
  bool ShowFps = false;    // the frame-rate readout in a corner
  bool Recording = false;  // --record: shown to nobody (no about picture, no instance check)
  // --seed: the random choices start from it instead of the clock.
  std::optional<std::uint32_t> Seed;
};

extern TShellOptions ShellOptions;

// The window class of the screen-saver mode: it is not the program's own, so a saver
// neither finds a running program nor is found by one (no single-instance check).
inline constexpr const char* RingsSaverClassName = "Quorbits screen saver";
