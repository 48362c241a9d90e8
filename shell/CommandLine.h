// The main program's command line, GNU style with the XScreenSaver conventions beside it
// (single-dash long options such as -root and -window-id are taken too). Parsing is a
// pure function of the arguments and of $XSCREENSAVER_WINDOW: it prints nothing and
// touches no global state, so main() decides what to print and the tests and the fuzz
// target call it freely. --help and --version are answered only for a line with no
// other fault (a bad value, an unknown option, a stray word).
//
//   TCommandLine line = ParseCommandLine({"--window", "640x480", "--fps"}, getenv("XSCREENSAVER_WINDOW"));
//   if (line.Action == TCommandLine::Usage) { fputs(UsageErrorLines("quorbs44", line.Error)...); return 2; }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/RecordRequest.h"

enum class TScreenChoice {
  FullScreen,   // one display covered (the classic behaviour)
  Window,       // a normal resizable window
  AllMonitors,  // one full-screen window spanning every display
  Foreign,      // a window made by someone else (a screen saver's), drawn into
  Background,   // the desktop's background on Wayland (a layer-shell surface)
  Saver,        // the screen saver of a Wayland desktop: a figure over every output until the user is back
};

struct TCommandLine {
  // SaverStop: --saver-stop, ends a running --saver.
  enum TAction { Run, Help, Version, Usage, SaverStop };
  TAction Action = Run;
  std::string Error;  // for Usage: what was wrong, one line without the program's name

  TScreenChoice Screen = TScreenChoice::FullScreen;
  int WindowWidth = 800, WindowHeight = 600;  // --window [WxH]
  std::optional<int> Monitor;                 // --monitor N, counted from 0; none: the pointer's
  std::string MonitorName;                    // --monitor NAME (an output's name); empty: by number
  // Foreign: the X window id; 0 with Root set means the display's root window.
  std::uint64_t WindowId = 0;
  bool Root = false;
  std::string Preset;  // --preset NAME; empty: a random stored setting
  bool Fps = false;
  int LineWidth = 1;
  int MaxFps = 0;  // --max-fps N; 0: the display's rate
  bool EachMonitor = false;  // --each-monitor: one copy per monitor (shell/EachMonitor.h)
  bool OthersBlack = false;  // --others black: the monitors not drawn on are blanked
  bool Blank = false;        // --blank: nothing drawn, a black screen
  bool X11 = false;          // --x11: the X11 host even on a Wayland desktop
  // A note about an ignored $XSCREENSAVER_WINDOW (not a number), for standard error.
  std::string Warning;
  // --record FILE and its options (--size, --seconds, --rate, --loop / --no-loop).
  TRecordRequest Record;
  std::optional<std::uint32_t> Seed;  // --seed N: the random choices start from N, not the clock
};

// Limits of the values the options take. A window is at least as big as the settings
// dialog and the help viewer, which open inside it.
constexpr int MinWindowWidth = 640, MinWindowHeight = 480, MaxWindowSide = 16384;
constexpr int MaxLineWidth = 16;
constexpr int MaxFpsLimit = 1000;
constexpr int MaxSeed = 999999999;

// args excludes the program name. xscreensaverWindow is $XSCREENSAVER_WINDOW (or null).
TCommandLine ParseCommandLine(const std::vector<std::string>& args, const char* xscreensaverWindow);

// Reads an X window id, hex (0x...) or decimal; none for anything else or for 0.
std::optional<std::uint64_t> ParseWindowId(const std::string& text);

// The usage text for --help.
std::string UsageText();
// The --version text.
std::string VersionText();
