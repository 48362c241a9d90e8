/*
 * Checks the tick arithmetic that turns two global readings, StartTicks and NowTicks, into seconds
 * at 8.4e-7 s a tick. RestartTimer puts a reading from TimerEntry into both, SampleTimer into
 * NowTicks alone, and ElapsedSeconds works from the stored pair. The tests write the pair directly
 * or install FakeClock, so expected values are known beforehand; only the start-up test runs on a
 * real clock.
 */
#include "about/IntervalTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Keeps the timer's globals as the program had them, whatever a test does to them.
class IntervalTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEntry = TimerEntry;
    savedStart = StartTicks;
    savedNow = NowTicks;
  }
  // GoogleTest runs this after a fatal assertion too, so a test stopped halfway cannot leave
  // FakeClock or a null TimerEntry to the next one.
  void TearDown() override {
    TimerEntry = savedEntry;
    StartTicks = savedStart;
    NowTicks = savedNow;
  }
  TimerService savedEntry = nullptr;
  std::int64_t savedStart = 0, savedNow = 0;
};

// The fixture does not restore this count: a test that installs FakeClock sets it before the first
// reading.
std::int64_t fakeCount = 0;
std::int64_t FakeClock() { return fakeCount; }

// (WrapLimit + 1) ticks in seconds: what equal readings measure.
constexpr double WrappedSeconds = 9223372036854775801.0 * 8.4e-7;

struct ElapsedCase {
  const char* what;
  std::int64_t start, now;
  double seconds, tolerance;
};

// Forward is plain subtraction: 1290 - 100 = 1190 ticks, or 0.0009996 s. When now is not after
// start, WrapLimit - start + now + 1 ticks are taken. Those cases get a relative tolerance, since
// neighbouring doubles just below 2^63 lie 1024 apart.
TEST_F(IntervalTimerTest, ElapsedSecondsFromTheTwoReadings) {
  const ElapsedCase cases[] = {
      {"forward", 100, 1290, 0.0009996, 1e-15},
      {"since the origin (no restart yet)", 0, 1190476, 0.99999984, 1e-12},
      {"one tick", 41, 42, 8.4e-7, 1e-20},
      {"equal readings never give 0", 5, 5, WrappedSeconds, 1e-3 * WrappedSeconds},
      {"equal zero readings", 0, 0, WrappedSeconds, 1e-3 * WrappedSeconds},
      {"backwards is taken as a wrap", 1000, 10, (9223372036854775800.0 - 990 + 1) * 8.4e-7, 1e-3 * WrappedSeconds},
      {"signed: a start with the top bit set lies before 0", -1, 1, 2 * 8.4e-7, 1e-20},
  };
  for (const ElapsedCase& c : cases) {
    StartTicks = c.start;
    NowTicks = c.now;
    EXPECT_NEAR(ElapsedSeconds(), c.seconds, c.tolerance) << c.what;
    EXPECT_GT(ElapsedSeconds(), 0.0) << c.what;
  }
}

TEST_F(IntervalTimerTest, EqualReadingsGiveAboutSevenPointSevenTrillionSeconds) {
  StartTicks = NowTicks = 123456789;
  EXPECT_NEAR(ElapsedSeconds(), 7.7476e12, 0.0001e12);
}

// The clock would give 5000 and then 9000 while NowTicks holds 2000, so a hidden sample would show
// in the result or in NowTicks.
TEST_F(IntervalTimerTest, ElapsedSecondsReadsNoClock) {
  fakeCount = 5000;
  TimerEntry = &FakeClock;
  StartTicks = 1000;
  NowTicks = 2000;
  const double first = ElapsedSeconds();
  fakeCount = 9000;
  EXPECT_EQ(ElapsedSeconds(), first);
  EXPECT_EQ(NowTicks, 2000);
}

TEST_F(IntervalTimerTest, SampleAndRestartTakeReadingsFromTheTickSource) {
  TimerEntry = &FakeClock;
  StartTicks = 0;
  NowTicks = 0;
  fakeCount = 700;
  SampleTimer();
  EXPECT_EQ(NowTicks, 700);
  EXPECT_EQ(StartTicks, 0);  // a sample leaves the start alone
  fakeCount = 900;
  RestartTimer();
  EXPECT_EQ(NowTicks, 900);
  EXPECT_EQ(StartTicks, 900);
  fakeCount = 1090;
  SampleTimer();
  EXPECT_NEAR(ElapsedSeconds(), 190 * 8.4e-7, 1e-18);
}

TEST_F(IntervalTimerTest, WithoutATickSourceTheLastReadingIsKept) {
  TimerEntry = nullptr;
  StartTicks = 10;
  NowTicks = 250;
  SampleTimer();
  EXPECT_EQ(NowTicks, 250);
  RestartTimer();
  EXPECT_EQ(StartTicks, 250);
  EXPECT_EQ(NowTicks, 250);
  EXPECT_GT(ElapsedSeconds(), 0.0);  // a frame rate computed from it stays finite
}

TEST(IntervalTimerClock, TicksFromClockRoundsDownExactly) {
  struct Case {
    std::int64_t seconds, nanoseconds, ticks;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 839, 0},
      {0, 840, 1},
      {0, 999'999'999, 1'190'476},
      {1, 0, 1'190'476},    // 10^9 / 840 = 1190476.19
      {3, 0, 3'571'428},    // 3571428.57
      {21, 0, 25'000'000},  // 21 s is a whole number of ticks
      {1'000'000, 999'999'999, 1'190'477'380'952},
  };
  for (const Case& c : cases) {
    // The direct 64-bit form checks the table itself; the largest case is about 10^15 ns, well
    // within range.
    const std::int64_t reference = (c.seconds * 1'000'000'000 + c.nanoseconds) / 840;
    EXPECT_EQ(reference, c.ticks) << c.seconds << " s " << c.nanoseconds << " ns";
    EXPECT_EQ(TicksFromClock(c.seconds, c.nanoseconds), c.ticks) << c.seconds << " s " << c.nanoseconds << " ns";
  }
}

TEST_F(IntervalTimerTest, StartupInstallsAMonotonicClock) {
  TimerEntry = nullptr;
  TimerStartup();
  ASSERT_NE(TimerEntry, nullptr);
  RestartTimer();
  const std::int64_t first = NowTicks;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  SampleTimer();
  // 3 ms is 3571.4 ticks, so 3570 leaves room for both readings being rounded down.
  EXPECT_GE(NowTicks - first, 3 * 1190);  // at least the 3 ms slept, in ticks
  EXPECT_GE(ElapsedSeconds(), 0.003);
  EXPECT_LT(ElapsedSeconds(), 1e6);  // no wrap was taken
}

}  // namespace
