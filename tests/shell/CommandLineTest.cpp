// The main program's command line: what each option sets, the saver's window from its
// three sources, and the words that must end in a usage error.
#include <gtest/gtest.h>

#include <functional>

#include "platform/OptionErrors.h"
#include "shell/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// The arguments are passed without the program's name. The second parameter is the text of the
// saver's environment variable, with nullptr for unset, so the tests do not depend on the
// environment they run in.
TEST(CommandLineTest, NoArgumentsKeepTheClassicFullScreenStart) {
  TCommandLine line = ParseCommandLine({}, nullptr);
  EXPECT_EQ(line.Action, TCommandLine::Run);
  EXPECT_EQ(line.Screen, TScreenChoice::FullScreen);
  // Monitor is an optional: no choice must stay distinct from 0, which is the first display.
  EXPECT_FALSE(line.Monitor);
  EXPECT_TRUE(line.Preset.empty());
  EXPECT_FALSE(line.Fps);
  EXPECT_EQ(line.LineWidth, 1);
}

TEST(CommandLineTest, HelpAndVersionAnswerOnlyALineWithNoOtherFault) {
  EXPECT_EQ(ParseCommandLine({"--help"}, nullptr).Action, TCommandLine::Help);
  EXPECT_EQ(ParseCommandLine({"-h"}, nullptr).Action, TCommandLine::Help);
  // With both asked for, the version is the answer here; --fps beside them is a sound option and
  // does no harm.
  EXPECT_EQ(ParseCommandLine({"--fps", "--version", "--help"}, nullptr).Action, TCommandLine::Version);
  // What they are asked beside does not matter, as long as each word is sound.
  EXPECT_EQ(ParseCommandLine({"--record", "a.gif", "--window", "--help"}, nullptr).Action, TCommandLine::Help);
  // The fault stands before the question in one line and after it in others, so the parser has to
  // read the whole line before it may answer with the help or the version.
  for (const Args& bad : {Args{"--version", "extra"}, Args{"extra", "--help"}, Args{"--fps", "--version", "--bogus"},
                          Args{"--help", "--line-width", "17"}}) {
    TCommandLine line = ParseCommandLine(bad, nullptr);
    EXPECT_EQ(line.Action, TCommandLine::Usage) << bad[0] << " " << bad[1];
    EXPECT_FALSE(line.Error.empty());
  }
  EXPECT_EQ(ParseCommandLine({"--version", "extra"}, nullptr).Error, "unexpected argument 'extra'");
  EXPECT_NE(UsageText().find("--window-id"), std::string::npos);
  // With a start position of 0, rfind can match only at the very beginning, so this tests for a
  // prefix.
  EXPECT_EQ(VersionText().rfind("quorbs44 ", 0), 0u);
}

TEST(CommandLineTest, AUsageErrorIsItsLineAndWhereTheHelpIs) {
  // The error text itself carries neither the program's name nor a line end; UsageErrorLines adds
  // both, and the hint about --help.
  EXPECT_EQ(UsageErrorLines("quorbs44", ParseCommandLine({"--bogus"}, nullptr).Error),
            "quorbs44: unknown option '--bogus'\nTry 'quorbs44 --help'.\n");
  // A word from the command line reaches the terminal with its control bytes escaped.
  EXPECT_EQ(UsageErrorLines("o_merge", "unexpected argument '\x1b[2J'"),
            "o_merge: unexpected argument '\\x1b[2J'\nTry 'o_merge --help'.\n");
}

// Two command lines that differ in their last word alone: one with the value at the limit, one
// with the value just past it.
struct BoundCase {
  Args atBound, pastBound;
  // The fields have different types, so each is read through a function that widens it to long
  // long, and one test body can serve them all.
  std::function<long long(const TCommandLine&)> value;  // what the word at the bound set
  long long want;
};

class CommandLineBoundTest : public ::testing::TestWithParam<BoundCase> {};

// Each bounded value is taken at its bound and refused one past it.
TEST_P(CommandLineBoundTest, TheBoundIsTakenAndOnePastItIsAUsageError) {
  const BoundCase& c = GetParam();
  TCommandLine at = ParseCommandLine(c.atBound, nullptr);
  // Stops here on a failed parse, since the value read next would say nothing about the bound.
  ASSERT_EQ(at.Action, TCommandLine::Run) << at.Error;
  EXPECT_EQ(c.value(at), c.want);
  TCommandLine past = ParseCommandLine(c.pastBound, nullptr);
  EXPECT_EQ(past.Action, TCommandLine::Usage);
  // The last word but one is the option, which the error must name. In {"--record", "a.gif",
  // "--seconds", "601"} that is "--seconds". A case added here must therefore give its value as a
  // separate last word, not joined with '='.
  EXPECT_NE(past.Error.find(c.pastBound[c.pastBound.size() - 2]), std::string::npos) << past.Error;
}

long long LineWidthOf(const TCommandLine& l) { return l.LineWidth; }
long long MaxFpsOf(const TCommandLine& l) { return l.MaxFps; }
// -1 stands for no monitor set, because 0 is a valid display number.
long long MonitorOf(const TCommandLine& l) { return l.Monitor.value_or(-1); }
long long SecondsOf(const TCommandLine& l) { return l.Record.Seconds; }
// 0 is a valid seed, so an unset one is shown as -1.
long long SeedOf(const TCommandLine& l) { return l.Seed ? static_cast<long long>(*l.Seed) : -1; }
long long RecordWidthOf(const TCommandLine& l) { return l.Record.Width; }
long long RecordHeightOf(const TCommandLine& l) { return l.Record.Height; }
long long WindowWidthOf(const TCommandLine& l) { return l.WindowWidth; }
long long WindowHeightOf(const TCommandLine& l) { return l.WindowHeight; }
long long PresetLengthOf(const TCommandLine& l) { return static_cast<long long>(l.Preset.size()); }
// The largest id taken is 0xffffffff, which fits in a long long without turning negative.
long long WindowIdOf(const TCommandLine& l) { return static_cast<long long>(l.WindowId); }

// The --seconds and --size cases start with these two words, as both options describe a recording.
const Args Rec{"--record", "a.gif"};
// The front is taken by value, so Rec itself stays as it is and can be used for each case.
Args With(Args front, const Args& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// Lower and upper bounds have separate rows, and a size row moves one side while the other stays
// within its limits: 3841x64 fails for its width alone, 64x2161 for its height alone. A value such
// as "-1" begins with a dash but must still be read as the option's value, so that the error names
// the option.
INSTANTIATE_TEST_SUITE_P(
    Bounds, CommandLineBoundTest,
    ::testing::Values(
        BoundCase{{"--line-width", "16"}, {"--line-width", "17"}, LineWidthOf, 16},
        BoundCase{{"--line-width", "1"}, {"--line-width", "0"}, LineWidthOf, 1},
        BoundCase{{"--max-fps", "1000"}, {"--max-fps", "1001"}, MaxFpsOf, 1000},
        BoundCase{{"--max-fps", "1"}, {"--max-fps", "0"}, MaxFpsOf, 1},
        BoundCase{{"--monitor", "63"}, {"--monitor", "64"}, MonitorOf, 63},
        BoundCase{{"--monitor", "0"}, {"--monitor", "-1"}, MonitorOf, 0},
        BoundCase{With(Rec, {"--seconds", "600"}), With(Rec, {"--seconds", "601"}), SecondsOf, 600},
        BoundCase{With(Rec, {"--seconds", "1"}), With(Rec, {"--seconds", "0"}), SecondsOf, 1},
        BoundCase{{"--seed", "999999999"}, {"--seed", "1000000000"}, SeedOf, 999999999},
        BoundCase{{"--seed", "0"}, {"--seed", "-1"}, SeedOf, 0},
        BoundCase{With(Rec, {"--size", "3840x64"}), With(Rec, {"--size", "3841x64"}), RecordWidthOf, 3840},
        BoundCase{With(Rec, {"--size", "64x2160"}), With(Rec, {"--size", "64x2161"}), RecordHeightOf, 2160},
        BoundCase{With(Rec, {"--size", "64x64"}), With(Rec, {"--size", "63x64"}), RecordWidthOf, 64},
        BoundCase{With(Rec, {"--size", "64x64"}), With(Rec, {"--size", "64x63"}), RecordHeightOf, 64},
        BoundCase{{"--window", "16384x480"}, {"--window", "16385x480"}, WindowWidthOf, 16384},
        BoundCase{{"--window", "640x16384"}, {"--window", "640x16385"}, WindowHeightOf, 16384},
        BoundCase{{"--window", "640x480"}, {"--window", "639x480"}, WindowWidthOf, 640},
        BoundCase{{"--window", "640x480"}, {"--window", "640x479"}, WindowHeightOf, 480},
        BoundCase{{"--preset", std::string(31, 'n')}, {"--preset", std::string(32, 'n')}, PresetLengthOf, 31},
        BoundCase{{"-window-id", "0xffffffff"}, {"-window-id", "0x100000000"}, WindowIdOf, 0xffffffffLL}));

// The arguments and the window size they must lead to, whichever way the size was written.
struct WindowCase {
  Args args;
  int width, height;
};

class CommandLineWindowTest : public ::testing::TestWithParam<WindowCase> {};

// The size is optional, so a bare --window must work, and a word that follows it is used up only
// when it is meant as a size.
TEST_P(CommandLineWindowTest, WindowTakesItsSizeJoinedOrAsTheNextWord) {
  TCommandLine line = ParseCommandLine(GetParam().args, nullptr);
  ASSERT_EQ(line.Action, TCommandLine::Run) << line.Error;
  EXPECT_EQ(line.Screen, TScreenChoice::Window);
  EXPECT_EQ(line.WindowWidth, GetParam().width);
  EXPECT_EQ(line.WindowHeight, GetParam().height);
}

// Without a size the window is 800x600. The X between the numbers may be a capital, the option may
// have one dash or two, and --fps after the size is still read as an option. In the last row the
// later --window overrides --fullscreen.
INSTANTIATE_TEST_SUITE_P(Sizes, CommandLineWindowTest,
                         ::testing::Values(WindowCase{{"--window"}, 800, 600},
                                           WindowCase{{"--window=640x480"}, 640, 480},
                                           WindowCase{{"--window", "1024X768"}, 1024, 768},
                                           WindowCase{{"-window", "700x500", "--fps"}, 700, 500},
                                           WindowCase{{"--fullscreen", "--window"}, 800, 600}));

TEST(CommandLineTest, OptionsSetTheirFields) {
  // The preset's name is one word of the command line although it has a space in it;
  // --line-width=3 shows the joined form next to the separate ones.
  TCommandLine line = ParseCommandLine({"--monitor", "1", "--preset", "Spiral galaxy", "--fps", "--line-width=3"},
                                       nullptr);
  ASSERT_EQ(line.Action, TCommandLine::Run) << line.Error;
  EXPECT_EQ(line.Monitor, 1);
  EXPECT_EQ(line.Preset, "Spiral galaxy");
  EXPECT_TRUE(line.Fps);
  EXPECT_EQ(line.LineWidth, 3);
  EXPECT_EQ(ParseCommandLine({"--all-monitors"}, nullptr).Screen, TScreenChoice::AllMonitors);
  // The later of two screen options wins, here the other way round from the window cases.
  EXPECT_EQ(ParseCommandLine({"--window", "--fullscreen"}, nullptr).Screen, TScreenChoice::FullScreen);
}

struct SaverCase {
  Args args;
  // The text of the environment variable, or nullptr when it is not set.
  const char* environment;
  std::uint64_t windowId;
  bool root;
  // Whether the parse must leave a warning; the run goes ahead either way.
  bool warned;
};

class CommandLineSaverTest : public ::testing::TestWithParam<SaverCase> {};

// Each case has to end in the Foreign screen without an error. What differs is which source gave
// the window id and whether the root window was asked for.
TEST_P(CommandLineSaverTest, TheSaversWindowComesFromTheOptionThenTheEnvironmentThenRoot) {
  const SaverCase& c = GetParam();
  TCommandLine line = ParseCommandLine(c.args, c.environment);
  ASSERT_EQ(line.Action, TCommandLine::Run) << line.Error;
  EXPECT_EQ(line.Screen, TScreenChoice::Foreign);
  EXPECT_EQ(line.WindowId, c.windowId);
  EXPECT_EQ(line.Root, c.root);
  EXPECT_EQ(!line.Warning.empty(), c.warned);
}

// Ids may be hexadecimal or decimal: 0x2a00007 and 44040199 are the same number, as are 0x400001
// and 4194305. The option beats the environment, so 0x99 is ignored in the second row. With -root,
// a good id from the environment is used while Root stays true; an unreadable one gives a warning
// and id 0. The last row shows -window-id overriding --window.
INSTANTIATE_TEST_SUITE_P(Sources, CommandLineSaverTest,
                         ::testing::Values(SaverCase{{"-window-id", "0x2a00007"}, nullptr, 0x2a00007, false, false},
                                           SaverCase{{"--window-id", "44040199"}, "0x99", 44040199, false, false},
                                           SaverCase{{"--window-id=0X10"}, nullptr, 16, false, false},
                                           SaverCase{{"-root"}, "0x400001", 0x400001, true, false},
                                           SaverCase{{}, "4194305", 4194305, false, false},
                                           SaverCase{{"-root"}, nullptr, 0, true, false},
                                           SaverCase{{"-root"}, "window", 0, true, true},
                                           SaverCase{{"--window", "-window-id", "7"}, nullptr, 7, false, false}));

// Without -root there is no saver window to fall back on, so the start is the ordinary full screen
// one. The bad value comes from outside the command line and is no usage error.
TEST(CommandLineTest, ABadSaverEnvironmentAloneIsIgnoredWithAWarning) {
  TCommandLine line = ParseCommandLine({}, "0xZZ");
  EXPECT_EQ(line.Action, TCommandLine::Run);
  EXPECT_EQ(line.Screen, TScreenChoice::FullScreen);
  EXPECT_NE(line.Warning.find("XSCREENSAVER_WINDOW"), std::string::npos);
}

// The parameter is the command line itself, as the expected outcome is the same for each.
class CommandLineUsageTest : public ::testing::TestWithParam<Args> {};

TEST_P(CommandLineUsageTest, BadWordsAreUsageErrorsThatNameTheirCause) {
  TCommandLine line = ParseCommandLine(GetParam(), nullptr);
  EXPECT_EQ(line.Action, TCommandLine::Usage);
  EXPECT_FALSE(line.Error.empty());
}

// Numbers must fill the whole word: " 12" and "12abc" are refused, though C's number functions
// would take the digits. A size needs both sides, so "640" and "x480" fail. "640x479" after
// --window is judged as a size and refused for its height. Window id 0 is refused, since 0 in
// WindowId means that none was given. "--others black" fails when it stands alone, but is taken
// beside --monitor or --each-monitor.
INSTANTIATE_TEST_SUITE_P(Words, CommandLineUsageTest,
                         ::testing::Values(Args{"--bogus"}, Args{"-x"}, Args{"--win"}, Args{"stray"},
                                           Args{"--fps", "stray"}, Args{"--window=640"}, Args{"--window=10x10"},
                                           Args{"--window=639x480"}, Args{"--window", "640x479"},
                                           Args{"--window", "99999x480"}, Args{"--window=x480"}, Args{"--monitor"},
                                           Args{"--monitor", "-1"}, Args{"--monitor", "DP 1"}, Args{"--monitor", "64"},
                                           Args{"--monitor", "2nd"}, Args{"--monitor", "../x"},
                                           Args{"--max-fps", "0"}, Args{"--max-fps", "1001"},
                                           Args{"--others", "white"}, Args{"--others", "black"},
                                           Args{"--preset="}, Args{"--preset", std::string(32, 'n')},
                                           Args{"--window-id", "0"}, Args{"--window-id", "-5"},
                                           Args{"--window-id", "0x1ffffffff"}, Args{"--window-id", " 12"},
                                           Args{"--window-id", "12abc"}, Args{"--line-width", "0"},
                                           Args{"--line-width", "17"}, Args{"--help=yes"}));

// A number goes to Monitor and an output's name to MonitorName, and one of them at most is set
// after a parse. Code that starts a display can look at whichever is filled.
TEST(CommandLineTest, AMonitorIsANumberOrAnOutputsNameAndTheLastOneCounts) {
  TCommandLine named = ParseCommandLine({"--monitor", "HEADLESS-2"}, nullptr);
  EXPECT_EQ(named.MonitorName, "HEADLESS-2");
  EXPECT_FALSE(named.Monitor);
  EXPECT_EQ(ParseCommandLine({"--monitor=eDP-1"}, nullptr).MonitorName, "eDP-1");
  // The second --monitor must also clear the name left by the first, or both fields would be set
  // and the choice would be unclear.
  TCommandLine renumbered = ParseCommandLine({"--monitor", "DP-1", "--monitor", "1"}, nullptr);
  EXPECT_EQ(renumbered.Monitor, 1);
  EXPECT_TRUE(renumbered.MonitorName.empty());
}

TEST(CommandLineTest, TheMonitorOptionsOfBackgroundsAndCopiesAreTaken) {
  TCommandLine line =
      ParseCommandLine({"--background", "--each-monitor", "--max-fps", "30", "--others", "black", "--blank"}, nullptr);
  ASSERT_EQ(line.Action, TCommandLine::Run) << line.Error;
  EXPECT_EQ(line.Screen, TScreenChoice::Background);
  // A single check for three independent switches; it fails if one of them was not set.
  EXPECT_TRUE(line.EachMonitor && line.OthersBlack && line.Blank);
  EXPECT_EQ(line.MaxFps, 30);
  // One chosen monitor is enough to make --others valid; --each-monitor is not needed as well.
  EXPECT_TRUE(ParseCommandLine({"--monitor", "1", "--others=black"}, nullptr).OthersBlack);
  EXPECT_TRUE(ParseCommandLine({"--x11", "--window"}, nullptr).X11);
  EXPECT_FALSE(ParseCommandLine({"--window"}, nullptr).X11);
  // A saver's window or the root window, as XScreenSaver starts a hack: one figure per
  // monitor of it.
  TCommandLine saver = ParseCommandLine({"-root", "--each-monitor"}, "0x400001");
  ASSERT_EQ(saver.Action, TCommandLine::Run) << saver.Error;
  EXPECT_EQ(saver.Screen, TScreenChoice::Foreign);
  EXPECT_TRUE(saver.EachMonitor);
  // The id can have come from the environment alone, which shows that --each-monitor does not stop
  // the lookup that -root starts.
  EXPECT_EQ(saver.WindowId, 0x400001u);
}

// The Wayland saver: its copies are started with --monitor; it draws into no window of
// XScreenSaver's, so $XSCREENSAVER_WINDOW is left alone, and -root, -window-id,
// --each-monitor, --others and --record are usage errors beside it.
TEST(CommandLineTest, TheWaylandSaverAndItsStop) {
  // The environment value is a valid id on purpose: WindowId must still be 0 below, which shows
  // that it was passed over and not merely unreadable.
  TCommandLine saver = ParseCommandLine({"--saver", "--monitor", "HEADLESS-2", "--seed", "7"}, "0x400001");
  ASSERT_EQ(saver.Action, TCommandLine::Run) << saver.Error;
  EXPECT_EQ(saver.Screen, TScreenChoice::Saver);
  EXPECT_EQ(saver.MonitorName, "HEADLESS-2");
  EXPECT_EQ(saver.WindowId, 0u);
  // Stopping is an action of its own, like the help and the version, and not a screen to run on.
  EXPECT_EQ(ParseCommandLine({"--saver-stop"}, nullptr).Action, TCommandLine::SaverStop);
  // Each line would be sound without its extra option or word, so the clash is the only reason for
  // the error.
  for (const Args& bad : {Args{"--saver", "-root"}, Args{"--saver", "--window-id", "0x2a"}, Args{"--saver", "--each-monitor"},
                          Args{"--saver", "--others", "black"}, Args{"--saver", "--record", "a.gif"},
                          Args{"--saver-stop", "stray"}}) {
    TCommandLine line = ParseCommandLine(bad, nullptr);
    EXPECT_EQ(line.Action, TCommandLine::Usage) << bad.back();
    EXPECT_FALSE(line.Error.empty());
  }
}

// These look for a part of the message, so its wording may change around the quoted word; the
// message cases further down compare the full text.
TEST(CommandLineTest, UsageErrorsQuoteTheOffendingWord) {
  EXPECT_NE(ParseCommandLine({"--frobnicate"}, nullptr).Error.find("--frobnicate"), std::string::npos);
  EXPECT_NE(ParseCommandLine({"--monitor"}, nullptr).Error.find("needs a value"), std::string::npos);
  EXPECT_NE(ParseCommandLine({"--monitor", "x/"}, nullptr).Error.find("'x/'"), std::string::npos);
}

// A command line and the complete error text it must give.
struct MessageCase {
  Args args;
  const char* error;
};

class CommandLineMessageTest : public ::testing::TestWithParam<MessageCase> {};

// The message names the option as typed, whatever getopt left in its own state.
TEST_P(CommandLineMessageTest, TheMessageNamesTheOptionAsTyped) {
  TCommandLine line = ParseCommandLine(GetParam().args, nullptr);
  EXPECT_EQ(line.Action, TCommandLine::Usage);
  // An exact comparison: a change in wording, quotes or the order of the suggested options fails
  // here.
  EXPECT_EQ(line.Error, GetParam().error);
}

// The option keeps the dashes and the length it was typed with: -root=1 is reported as '-root',
// and the short form --mon is not spelled out as --monitor. The value after '=' is dropped from
// the name, so --bogus=2 gives '--bogus'. --f fits both --fullscreen and --fps and is refused with
// the two listed, whereas --mon fits one option and goes on to have its value checked.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineMessageTest,
    ::testing::Values(MessageCase{{"--fps=3"}, "option '--fps' takes no value"},
                      MessageCase{{"-root=1"}, "option '-root' takes no value"},
                      MessageCase{{"--all-monitors=1"}, "option '--all-monitors' takes no value"},
                      MessageCase{{"--help=yes"}, "option '--help' takes no value"},
                      MessageCase{{"--bogus=2"}, "unknown option '--bogus'"},
                      MessageCase{{"-x"}, "unknown option '-x'"},
                      MessageCase{{"--f"}, "option '--f' is ambiguous (--fullscreen, --fps)"},
                      MessageCase{{"-monitor"}, "option '-monitor' needs a value"},
                      MessageCase{{"-monitor", "x/"},
                                  "-monitor: 'x/' is not a display number (0 is the first) or an output's name"},
                      MessageCase{{"--mon=9x"}, "--mon: '9x' is not a display number (0 is the first) or an output's name"},
                      MessageCase{{"-line-width", "0"}, "-line-width: '0' is not a width from 1 to 16"},
                      MessageCase{{"-window", "10x10"},
                                  "-window: '10x10' is not a size WIDTHxHEIGHT of at least 640x480 and at most "
                                  "16384 a side"}));

TEST(CommandLineTest, ParsingTwiceGivesTheSameAnswer) {
  // getopt keeps state between calls; a second parse must start afresh.
  Args args{"--fps", "--bogus"};
  EXPECT_EQ(ParseCommandLine(args, nullptr).Action, TCommandLine::Usage);
  // The sound line stands between two bad ones: a position or an error kept from the first parse
  // would spoil this one, and the last parse shows that a good one leaves nothing behind either.
  EXPECT_EQ(ParseCommandLine({"--fps"}, nullptr).Action, TCommandLine::Run);
  EXPECT_EQ(ParseCommandLine(args, nullptr).Action, TCommandLine::Usage);
}

}  // namespace
