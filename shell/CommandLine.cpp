/*
 * Turns the program's arguments into one TCommandLine: what to do, the choices for it, or an error
 * text. ParseCommandLine walks the words with getopt_long_only, checks values on the spot with the
 * small parsers above it, and judges which options go together only after the loop, since they may
 * come in any order. A fault found on the way returns at once through Fail. getopt keeps its
 * position in global variables of the C library, so two parses must not run at the same time.
 * Nothing here prints: the help, the version and the errors are handed back as text.
 */
#include "shell/CommandLine.h"

#include <getopt.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/OptionErrors.h"

#ifndef QUORBS_VERSION
#define QUORBS_VERSION "unknown"
#endif

namespace {

// The two short options use their letters as codes, so "-h" and "--help" reach the same case. The
// others start at 1000, beyond any character, and so cannot be mistaken for a letter or for the
// '?' and ':' that getopt returns on errors.
enum OptionCode {
  OptHelp = 'h',
  OptVersion = 'V',
  OptWindow = 1000,
  OptFullScreen,
  OptMonitor,
  OptAllMonitors,
  OptPreset,
  OptFps,
  OptRoot,
  OptWindowId,
  OptLineWidth,
  OptRecord,
  OptSize,
  OptSeconds,
  OptRate,
  OptSeed,
  OptLoop,
  OptNoLoop,
  OptBackground,
  OptMaxFps,
  OptEachMonitor,
  OptOthers,
  OptBlank,
  OptX11,
  OptSaver,
  OptSaverStop,
};

// With a null third member getopt returns the fourth, and the row of zeros ends the table. getopt
// accepts unambiguous beginnings of these names, so a new name can make a shorter form ambiguous:
// "--se" already fits both "seconds" and "seed". An exact name wins, which is why "--saver" works
// beside "--saver-stop".
const option Options[] = {
    {"help", no_argument, nullptr, OptHelp},
    {"version", no_argument, nullptr, OptVersion},
    {"window", optional_argument, nullptr, OptWindow},
    {"fullscreen", no_argument, nullptr, OptFullScreen},
    {"monitor", required_argument, nullptr, OptMonitor},
    {"all-monitors", no_argument, nullptr, OptAllMonitors},
    {"preset", required_argument, nullptr, OptPreset},
    {"fps", no_argument, nullptr, OptFps},
    {"root", no_argument, nullptr, OptRoot},
    {"window-id", required_argument, nullptr, OptWindowId},
    {"line-width", required_argument, nullptr, OptLineWidth},
    {"record", required_argument, nullptr, OptRecord},
    {"size", required_argument, nullptr, OptSize},
    {"seconds", required_argument, nullptr, OptSeconds},
    {"rate", required_argument, nullptr, OptRate},
    {"seed", required_argument, nullptr, OptSeed},
    {"loop", no_argument, nullptr, OptLoop},
    {"no-loop", no_argument, nullptr, OptNoLoop},
    {"background", no_argument, nullptr, OptBackground},
    {"max-fps", required_argument, nullptr, OptMaxFps},
    {"each-monitor", no_argument, nullptr, OptEachMonitor},
    {"others", required_argument, nullptr, OptOthers},
    {"blank", no_argument, nullptr, OptBlank},
    {"x11", no_argument, nullptr, OptX11},
    {"saver", no_argument, nullptr, OptSaver},
    {"saver-stop", no_argument, nullptr, OptSaverStop},
    {nullptr, 0, nullptr, 0},
};

// A whole decimal number in [low, high], nothing around it.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
  // Nine digits at most keep the sum below within a 32-bit int (999999999 fits), so the loop needs
  // no overflow check. The digits are counted before their value is known, so "0000000001" is
  // refused too.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  // Only digits pass, so a sign, a blank or a trailing letter refuses the whole text. Leading
  // zeros do not mean octal: "042" gives 42.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "WIDTHxHEIGHT" (an upper-case X too), in the window limits unless others are given.
bool ParseSize(const std::string& text, int& width, int& height, int minWidth = MinWindowWidth,
               int minHeight = MinWindowHeight, int maxWidth = MaxWindowSide, int maxHeight = MaxWindowSide) {
  std::size_t x = text.find_first_of("xX");
  // Without this test "640" would pass as 640x640: npos + 1 wraps to 0, and both substr calls
  // would give the whole text.
  if (x == std::string::npos) return false;
  auto w = ParseInt(text.substr(0, x), minWidth, maxWidth);
  auto h = ParseInt(text.substr(x + 1), minHeight, maxHeight);
  // width and height are set only when both halves are good, so a refused text leaves the caller's
  // values alone. "640x480x2" fails here, because the text after the first x is "480x2".
  if (!w || !h) return false;
  width = *w;
  height = *h;
  return true;
}

// Something that is meant as a size (digits, an x, digits), good or bad.
bool LooksLikeSize(const std::string& text) {
  std::size_t x = text.find_first_of("xX");
  // Only the first character and the presence of an x are looked at. "640xabc" therefore counts as
  // a size and gets the message about sizes, while "xterm" does not.
  return x != std::string::npos && x > 0 && text[0] >= '0' && text[0] <= '9';
}

// An output's name as display systems give them ("DP-1", "HEADLESS-2", "eDP-1"): a
// letter first, then letters, digits, '-', '_' or '.'; at most 63 characters.
bool IsOutputName(const std::string& text) {
  // The letter in front keeps names apart from display numbers. The cast matters because isalpha
  // is undefined for negative values, which a plain char can hold for bytes above 127.
  if (text.empty() || text.size() > 63 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Starts from a new TCommandLine, so nothing parsed before the fault travels along with the error.
TCommandLine Fail(std::string error) {
  TCommandLine line;
  line.Action = TCommandLine::Usage;
  line.Error = std::move(error);
  return line;
}

// Names the window limits, so it fits only sizes checked with ParseSize's default limits; --size
// has other limits and words its own message.
TCommandLine BadSize(const std::string& option, const std::string& text) {
  return Fail(option + ": '" + text + "' is not a size WIDTHxHEIGHT of at least " + std::to_string(MinWindowWidth) +
              "x" + std::to_string(MinWindowHeight) + " and at most " + std::to_string(MaxWindowSide) + " a side");
}

}  // namespace

// Used for -window-id and for $XSCREENSAVER_WINDOW, so both follow the same rules.
std::optional<std::uint64_t> ParseWindowId(const std::string& text) {
  // strtoull would skip leading blanks and accept a minus sign, turning "-1" into a huge number.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;  // no sign, no blank
  // strtoull sets errno on overflow but does not clear it on success, so a value left by an
  // earlier call would refuse a good id.
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  // X window ids have 32 bits, and 0 stands for no window. The test of *end refuses leftovers:
  // "0x12g" stops at the g, and a bare "0x" stops at the x after reading 0.
  if (errno != 0 || *end != '\0' || value == 0 || value > 0xFFFFFFFFull) return std::nullopt;
  return value;
}

// xscreensaverWindow may be null or empty; both count as not set. After the loop the checks run in
// a fixed order: leftover words, help and version, --saver-stop, --saver, recording, and last the
// window of a saver. Each stage that applies returns, so the environment is read only when none of
// the earlier ones did.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, const char* xscreensaverWindow) {
  // getopt wants writable C strings and a program name in front.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back("quorbs44");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings themselves, so storage must not grow or be reassigned
  // from here on. getopt may reorder the pointers, which leaves the caller's args untouched.
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  TCommandLine line;
  // True once an id came from the option or, later, from the environment. Until the environment is
  // read it means the option alone, and the checks for --saver and --record rely on that.
  bool windowIdGiven = false;
  // --size, --seconds, --rate, --loop or --no-loop: they need --record.
  bool recordOptionGiven = false;
  // --help or --version: answered once the whole line has been read and found sound.
  TCommandLine::TAction asked = TCommandLine::Run;
  bool saverStop = false;  // --saver-stop: answered after them, likewise
  opterr = 0;  // we word the errors ourselves
  optind = 0;  // 0, not 1: glibc starts over completely
  int code;
  // The leading ':' makes getopt return ':' for a missing value and '?' for other errors, so the
  // two can be worded apart. The long_only form also takes long names after a single dash, as
  // "-root" and "-window-id" need.
  while ((code = getopt_long_only(argc, argv.data(), ":hV", Options, nullptr)) != -1) {
    // Empty both for an option without a value and for one given as "--preset="; a case that must
    // tell them apart looks at optarg itself.
    const std::string value = optarg ? optarg : "";
    // The option as typed ("-monitor", "--line-w"), for the messages about its value: the
    // word before a value given as a word of its own.
    const std::string typed = TypedOptionWord(argv.data(), optarg && optarg == argv[optind - 1] ? optind - 1 : optind);
    switch (code) {
      case OptHelp:
        // The first of --help and --version wins: "--version --help" shows the version.
        if (asked == TCommandLine::Run) asked = TCommandLine::Help;
        break;
      case OptVersion:
        if (asked == TCommandLine::Run) asked = TCommandLine::Version;
        break;
      case OptWindow:
        // The options that set Screen replace one another, so the last one typed counts.
        line.Screen = TScreenChoice::Window;
        // getopt hands over an optional value only when it is attached, as in "--window=640x480".
        // An attached value must be a good size; a following word that does not look like one is
        // left for getopt to deal with.
        if (optarg) {
          if (!ParseSize(value, line.WindowWidth, line.WindowHeight)) return BadSize(typed, value);
        } else if (optind < argc && LooksLikeSize(argv[optind])) {
          // "--window 640x480": the size may follow as a word of its own.
          const std::string next = argv[optind++];
          if (!ParseSize(next, line.WindowWidth, line.WindowHeight)) return BadSize(typed, next);
        }
        break;
      case OptFullScreen: line.Screen = TScreenChoice::FullScreen; break;
      case OptAllMonitors: line.Screen = TScreenChoice::AllMonitors; break;
      case OptMonitor: {
        // Both are cleared so that a repeated option replaces the earlier one: "--monitor DP-1
        // --monitor 2" leaves the number 2 and no name.
        line.Monitor.reset();
        line.MonitorName.clear();
        // The number is tried first. "64" is out of its range and, with no letter in front, is no
        // output name either, so it ends in the error.
        if (auto n = ParseInt(value, 0, 63))
          line.Monitor = *n;
        else if (IsOutputName(value))
          line.MonitorName = value;
        else
          return Fail(typed + ": '" + value + "' is not a display number (0 is the first) or an output's name");
        break;
      }
      case OptPreset:
        // 31 is what the settings file's name field holds: 32 bytes with the closing zero. size()
        // counts bytes, so an accented letter in UTF-8 takes two of them.
        if (value.empty() || value.size() > 31) return Fail(typed + ": a setting's name has 1 to 31 characters");
        line.Preset = value;
        break;
      case OptFps: line.Fps = true; break;
      case OptX11:
        // Written out: "-x" stays the unknown one-letter option it always was.
        if (typed.substr(typed.find_first_not_of('-')) != "x11") return Fail("unknown option '" + typed + "'");
        line.X11 = true;
        break;
      case OptRoot: line.Root = true; break;
      case OptWindowId: {
        auto id = ParseWindowId(value);
        if (!id) return Fail(typed + ": '" + value + "' is not a window id (decimal or 0x hex)");
        line.WindowId = *id;
        windowIdGiven = true;
        break;
      }
      case OptLineWidth: {
        auto n = ParseInt(value, 1, MaxLineWidth);
        if (!n) return Fail(typed + ": '" + value + "' is not a width from 1 to " + std::to_string(MaxLineWidth));
        line.LineWidth = *n;
        break;
      }
      case OptEachMonitor: line.EachMonitor = true; break;
      case OptOthers:
        if (value != "black") return Fail(typed + ": '" + value + "' is not 'black' (the one way to show them)");
        line.OthersBlack = true;
        break;
      case OptBlank: line.Blank = true; break;
      case OptBackground: line.Screen = TScreenChoice::Background; break;
      case OptSaver: line.Screen = TScreenChoice::Saver; break;
      case OptSaverStop: saverStop = true; break;
      case OptMaxFps: {
        auto n = ParseInt(value, 1, MaxFpsLimit);
        if (!n) return Fail(typed + ": '" + value + "' is not a rate from 1 to " + std::to_string(MaxFpsLimit));
        line.MaxFps = *n;
        break;
      }
      case OptRecord:
        // An empty File means no recording in the checks after the loop, so "--record=" has to be
        // refused here or it would go unnoticed.
        if (value.empty()) return Fail(typed + ": the name of the GIF file to write is missing");
        line.Record.File = value;
        break;
      case OptSize:
        recordOptionGiven = true;
        if (!ParseSize(value, line.Record.Width, line.Record.Height, MinRecordSide, MinRecordSide, MaxRecordWidth,
                       MaxRecordHeight))
          return Fail(typed + ": '" + value + "' is not a size WIDTHxHEIGHT from " + std::to_string(MinRecordSide) +
                      "x" + std::to_string(MinRecordSide) + " to " + std::to_string(MaxRecordWidth) + "x" +
                      std::to_string(MaxRecordHeight));
        break;
      case OptSeconds: {
        recordOptionGiven = true;
        auto n = ParseInt(value, 1, MaxRecordSeconds);
        if (!n)
          return Fail(typed + ": '" + value + "' is not a whole number of seconds from 1 to " +
                      std::to_string(MaxRecordSeconds));
        line.Record.Seconds = *n;
        break;
      }
      case OptRate: {
        recordOptionGiven = true;
        auto n = ParseInt(value, 1, 100);
        bool known = false;
        // The range above only turns the text into a number; RecordRates decides. known stays
        // false when n is empty, so *n below is reached only with a value. The message spells the
        // rates out and has to change together with the list.
        for (int rate : RecordRates) known = known || (n && *n == rate);
        if (!known) return Fail(typed + ": '" + value + "' is not one of the rates 50, 33, 25, 20 and 10");
        line.Record.Rate = *n;
        break;
      }
      // Does not set recordOptionGiven: a seed goes with a shown animation as well as with a
      // recorded one.
      case OptSeed: {
        auto n = ParseInt(value, 0, MaxSeed);
        if (!n) return Fail(typed + ": '" + value + "' is not a number from 0 to " + std::to_string(MaxSeed));
        line.Seed = static_cast<std::uint32_t>(*n);
        break;
      }
      case OptLoop:
      case OptNoLoop:
        recordOptionGiven = true;
        line.Record.Loop = code == OptLoop;
        break;
      // Unknown or ambiguous options and missing values end up here.
      default: return Fail(OptionErrorText(code, Options, argv.data(), optind, optopt));
    }
  }
  // getopt moves plain words behind the options, so whatever is left starts at optind. This comes
  // before the answer to --help, so "--help extra" is an error.
  if (optind < argc) return Fail(std::string("unexpected argument '") + argv[optind] + "'");
  // Answered before the checks of combinations: "--help --size 640x480" shows the help, though
  // --size without --record is refused further down.
  if (asked != TCommandLine::Run) {
    line.Action = asked;
    return line;
  }
  // Wins over every screen choice, so "--saver --saver-stop" stops.
  if (saverStop) {
    line.Action = TCommandLine::SaverStop;
    return line;
  }

  // The Wayland saver covers every output itself and draws into no window of XScreenSaver's.
  if (line.Screen == TScreenChoice::Saver) {
    if (!line.Record.File.empty() || recordOptionGiven)
      return Fail("--record shows nothing: --saver does not go with it");
    // A $XSCREENSAVER_WINDOW in the environment does no harm here, because it has not been read
    // yet.
    if (windowIdGiven || line.Root || line.EachMonitor || line.OthersBlack)
      return Fail("--saver covers every output: -root, -window-id, --each-monitor and --others do not go with it");
    return line;
  }

  // A recording shows nothing and is nobody's screen saver: $XSCREENSAVER_WINDOW is not
  // looked at, and the options of a shown window have no place beside it.
  if (recordOptionGiven && line.Record.File.empty())
    return Fail("--size, --seconds, --rate, --loop and --no-loop go with --record FILE");
  if (!line.Record.File.empty()) {
    // Full screen is the default, so an explicit --fullscreen cannot be told from no choice and
    // passes. Background is refused by the same comparison.
    if (line.Screen != TScreenChoice::FullScreen || line.Monitor || !line.MonitorName.empty() || line.EachMonitor ||
        line.Fps || windowIdGiven || line.Root)
      return Fail(
          "--record shows nothing: --window, --monitor, --all-monitors, --fps, -root and -window-id do not go with it");
    return line;
  }

  // The saver's window: -window-id first, then $XSCREENSAVER_WINDOW (XScreenSaver sets
  // it for its hacks, with -root or without), then the root window for -root.
  if (!windowIdGiven && xscreensaverWindow && *xscreensaverWindow) {
    // A bad value here gives only a warning and the run goes on as if the variable were not set,
    // whereas a bad -window-id ends in an error.
    if (auto id = ParseWindowId(xscreensaverWindow)) {
      line.WindowId = *id;
      windowIdGiven = true;
    } else {
      line.Warning = std::string("XSCREENSAVER_WINDOW='") + xscreensaverWindow + "' is not a window id; ignored";
    }
  }
  // Overrides the screen options: "--window -root" still draws on the root window. With -root
  // alone no id is stored in line.WindowId.
  if (windowIdGiven || line.Root) line.Screen = TScreenChoice::Foreign;
  // Tests whether a display was given, not its number, so "--monitor 0" is enough. --each-monitor
  // also satisfies the check.
  if (line.OthersBlack && !line.EachMonitor && !line.Monitor && line.MonitorName.empty())
    return Fail("--others black needs --monitor: the monitor drawn on");
  return line;
}

// The limits and defaults are typed in by hand, not taken from the constants. A change to
// MaxLineWidth, MaxRecordSeconds, the size limits or RecordRates has to be repeated here.
std::string UsageText() {
  return "Usage: quorbs44 [OPTION]...\n"
         "A trail of coloured rings flying out of the screen, in palette-cycling colours.\n"
         "\n"
         "  --window [WxH]     a normal resizable window (default 800x600) instead of full screen\n"
         "  --fullscreen       cover one display (the default)\n"
         "  --monitor N|NAME   the display to cover, 0 is the first, or by its output's name\n"
         "                     (HEADLESS-2, DP-1; default: the pointer's)\n"
         "  --all-monitors     one window spanning every display, rings centred on the first\n"
         "  --preset NAME      start with the stored setting NAME instead of a random one\n"
         "  --fps              show the frame rate in a corner\n"
         "  --line-width N     draw the rings N pixels wide, 1 to 16 (default 1)\n"
         "  --background       be the desktop's background on a Wayland compositor with a\n"
         "                     layer shell (sway, Hyprland, river...); no dialogs, no input\n"
         "  --saver            be the screen saver of a Wayland desktop with a layer shell: a\n"
         "                     figure over every output (panels too), until a key, a click, a\n"
         "                     touch or a move of the pointer; a second --saver does nothing\n"
         "  --saver-stop       end the --saver that runs (exit 0 also when none runs)\n"
         "  --each-monitor     one figure per monitor, each with its own start (full screen,\n"
         "                     --background or -root)\n"
         "  --others black     with --monitor: the other monitors show black\n"
         "  --blank            show black, draw nothing\n"
         "  --x11              on a Wayland desktop, draw through X11 (Xwayland) all the same\n"
         "  --max-fps N        draw at most N frames a second (default: the display's rate)\n"
         "  --seed N           start the random choices from N instead of the clock, so that\n"
         "                     the same command shows (or records) the same animation\n"
         "  --record FILE      write the animation to the GIF file FILE instead of showing it\n"
         "                     (no display needed; - is standard output); --preset,\n"
         "                     --line-width, --seed and these go with it:\n"
         "    --size WxH       the screen it is laid out for, 64x64 to 3840x2160 (default 640x480)\n"
         "    --seconds N      how long, 1 to 600 seconds (default 10)\n"
         "    --rate FPS       frames a second: 50, 33, 25, 20 or 10 (default 50); browsers\n"
         "                     slow anything faster than 50 down\n"
         "    --no-loop        the file plays once, not forever (--loop, the default)\n"
         "  -root              draw on the root window (screen-saver mode)\n"
         "  -window-id ID, --window-id ID\n"
         "                     draw into the window ID, decimal or 0x hex (screen-saver mode;\n"
         "                     $XSCREENSAVER_WINDOW is taken too)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Keys: Escape quits, Enter or F2 opens the settings, F1 the help, F11 toggles full\n"
         "screen in a window; left click: settings, right click: pause.\n"
         "\n"
         "As the screen saver of sway, with swayidle (locking after ten minutes):\n"
         "  swayidle -w timeout 300 'quorbs44 --saver' resume 'quorbs44 --saver-stop' \\\n"
         "               timeout 600 'swaylock -f'\n"
         "Hyprland (hypridle.conf):  listener { timeout = 300\n"
         "                               on-timeout = quorbs44 --saver\n"
         "                               on-resume = quorbs44 --saver-stop }\n"
         "river: the same swayidle line in its init; KDE Plasma (its KWin has the layer\n"
         "shell): the same line in an autostart entry. GNOME has no layer shell.\n";
}

// QUORBS_VERSION is joined to its neighbours as a string literal, so a build that defines it must
// include the quotes in its value.
std::string VersionText() { return "quorbs44 (Quorbits for Linux) " QUORBS_VERSION "\n"; }
