// --record FILE and the options that go with it: what they set, and the words that are
// usage errors (a bad size, rate or number of seconds; options of a shown window beside
// a recording; recording options without one).
#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// The first half pins the defaults that --record alone leaves in place; the second gives each
// recording option a value, mixing the "--name value" and "--name=value" spellings, which must
// both parse.
TEST(RecordCommandLineTest, RecordOptionsSetTheRequest) {
  TCommandLine plain = ParseCommandLine({"--record", "a.gif"}, nullptr);
  ASSERT_EQ(plain.Action, TCommandLine::Run) << plain.Error;
  EXPECT_EQ(plain.Record.File, "a.gif");
  EXPECT_EQ(plain.Record.Width, 640);
  EXPECT_EQ(plain.Record.Height, 480);
  EXPECT_EQ(plain.Record.Seconds, 10);
  EXPECT_EQ(plain.Record.Rate, 50);
  EXPECT_TRUE(plain.Record.Loop);
  EXPECT_FALSE(plain.Seed);
  // The 10 default seconds at 50 frames a second make 500 frames.
  EXPECT_EQ(RecordFrames(plain.Record), 500);

  // 3840x2160 and 600 seconds are the largest values taken: RecordUsageTest has 3841, 2161 and 601
  // refused.
  TCommandLine line = ParseCommandLine({"--record=b.gif", "--size", "3840x2160", "--seconds=600", "--rate", "33",
                                        "--seed", "0", "--no-loop", "--preset", "Preset 01", "--line-width", "2"},
                                       "0x123");  // a saver's window is not looked at
  ASSERT_EQ(line.Action, TCommandLine::Run) << line.Error;
  EXPECT_EQ(line.Record.File, "b.gif");
  EXPECT_EQ(line.Record.Width, 3840);
  EXPECT_EQ(line.Record.Height, 2160);
  EXPECT_EQ(line.Record.Seconds, 600);
  EXPECT_EQ(line.Record.Rate, 33);
  EXPECT_EQ(FrameDelayCs(33), 3);
  // The count follows the rounded delay, not the asked rate: at 3 hundredths a frame, 600 seconds
  // hold 60000 / 3 = 20000 frames, where 600 * 33 would give 19800.
  EXPECT_EQ(RecordFrames(line.Record), 20000);
  // Zero is a seed like any other and must not be taken for a missing one, which tests false as in
  // the plain case above.
  EXPECT_EQ(line.Seed, 0u);
  EXPECT_FALSE(line.Record.Loop);
  EXPECT_EQ(line.Preset, "Preset 01");
  EXPECT_EQ(line.LineWidth, 2);
  EXPECT_EQ(line.Screen, TScreenChoice::FullScreen);

  // 64x64 is the smallest size, a capital X separates as well as a small one, and of --no-loop and
  // --loop the later word wins.
  EXPECT_EQ(ParseCommandLine({"--record", "c.gif", "--size", "64X64", "--no-loop", "--loop"}, nullptr).Record.Loop,
            true);
  // Nine nines is the largest seed; 1000000000 is among the usage errors below.
  EXPECT_EQ(ParseCommandLine({"--seed", "999999999"}, nullptr).Seed, 999999999u);  // a shown run takes it too
}

// One command line that must be refused, with a piece of text its error must contain.
struct BadCase {
  Args args;
  std::string says;  // part of the error
};

class RecordUsageTest : public ::testing::TestWithParam<BadCase> {};

// The error is searched for a fragment instead of compared whole, so its wording may change as
// long as the cause is still named.
TEST_P(RecordUsageTest, BadWordsAreUsageErrorsThatNameTheirCause) {
  TCommandLine line = ParseCommandLine(GetParam().args, nullptr);
  EXPECT_EQ(line.Action, TCommandLine::Usage);
  EXPECT_NE(line.Error.find(GetParam().says), std::string::npos) << line.Error;
}

// Several rows sit just outside a limit, such as 63 for a width of at least 64. Rows with a quoted
// value also require the error to repeat the offending word; the shorter ones only require the
// option's name. A bare --record and an empty --record= are separate cases.
INSTANTIATE_TEST_SUITE_P(
    Words, RecordUsageTest,
    ::testing::Values(BadCase{{"--record"}, "needs a value"}, BadCase{{"--record="}, "--record"},
                      BadCase{{"--record", "a.gif", "--size", "63x64"}, "--size: '63x64'"},
                      BadCase{{"--record", "a.gif", "--size", "3841x2160"}, "--size"},
                      BadCase{{"--record", "a.gif", "--size", "3840x2161"}, "--size"},
                      BadCase{{"--record", "a.gif", "--size", "640"}, "--size"},
                      BadCase{{"--record", "a.gif", "--size", "-640x480"}, "--size"},
                      BadCase{{"--record", "a.gif", "--seconds", "0"}, "--seconds: '0'"},
                      BadCase{{"--record", "a.gif", "--seconds", "601"}, "--seconds"},
                      BadCase{{"--record", "a.gif", "--seconds", "1.5"}, "--seconds"},
                      BadCase{{"--record", "a.gif", "--rate", "60"}, "--rate: '60'"},
                      BadCase{{"--record", "a.gif", "--rate", "0"}, "--rate"},
                      BadCase{{"--record", "a.gif", "--rate", "fast"}, "--rate"}, BadCase{{"--seed", "-1"}, "--seed"},
                      BadCase{{"--seed", "1000000000"}, "--seed"}, BadCase{{"--size", "640x480"}, "go with --record"},
                      BadCase{{"--loop"}, "go with --record"},
                      BadCase{{"--record", "a.gif", "--window"}, "--record shows nothing"},
                      BadCase{{"--record", "a.gif", "--fps"}, "--record shows nothing"},
                      BadCase{{"--record", "a.gif", "--monitor", "1"}, "--record shows nothing"},
                      BadCase{{"--record", "a.gif", "-root"}, "--record shows nothing"},
                      BadCase{{"--record", "a.gif", "-window-id", "0x42"}, "--record shows nothing"},
                      BadCase{{"--record", "a.gif", "extra"}, "unexpected argument 'extra'"}));

// The listed rates are those of whole GIF delays in hundredths of a second: 2, 3, 4, 5 and 10 give
// 50, 33, 25, 20 and 10. This is also why 60 is refused above.
TEST(RecordCommandLineTest, TheHelpNamesTheRecordingAndItsRates) {
  const std::string help = UsageText();
  for (const char* word : {"--record FILE", "--size WxH", "--seconds N", "--rate FPS", "--seed N", "--no-loop",
                           "50, 33, 25, 20 or 10", "faster than 50"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
