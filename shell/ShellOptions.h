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
  bool Blank = false;      // a black screen, nothing drawn (--blank, --others black)
  // The monitor asked for by name or number (--monitor): the single-instance check
  // then counts per monitor, so --each-monitor's copies do not find each other.
  std::string Monitor;
};

extern TShellOptions ShellOptions;

// The window class of the screen-saver mode: it is not the program's own, so a saver
// neither finds a running program nor is found by one (no single-instance check).
inline constexpr const char* RingsSaverClassName = "Quorbits screen saver";
// The same for a recording (--record), which shows nothing to find or raise: a start
// while one runs must not take it for the program.
inline constexpr const char* RingsRecordingClassName = "Quorbits recording";

// The main window's class for this run: the saver's, the program's own, or the program's
// own with the monitor's name ("Quorbits from Far-Away on HEADLESS-2").
const char* RingsInstanceClass();
