/*
 * Tests the about box's animation: how scroll bars set rates, when the frame-rate readout is
 * rewritten, and what opening, ticking and closing do to the shared globals. The fixture replaces
 * the interval timer with a counter that moves only when a test moves it, so every measured rate
 * is exact and repeatable. Most tests call Setup, run frames of a chosen length, then look at the
 * state, the readout text or the frame's pixels.
 */
#include "about/AboutAnimation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "about/FormatRate.h"
#include "about/IntervalTimer.h"
#include "engine/Random.h"
#include "tests/about/SphereTestSupport.h"

namespace {

// Stands in for the hardware counter; SetUp gives it a fresh start value for each fixture test.
std::int64_t clockTicks = 0;
std::int64_t TestClock() { return clockTicks; }

// The renderer's fixture plus a test clock and the readout and timer globals put back.
class AboutAnimation : public SphereFixture {
 protected:
  // The base fixture is set up first and torn down last, so these globals are saved and restored
  // inside its lifetime.
  void SetUp() override {
    SphereFixture::SetUp();
    savedEntry = TimerEntry;
    savedStart = StartTicks;
    savedNow = NowTicks;
    savedFrameRate = FrameRate;
    savedShownRate = ShownRate;
    savedText = RateText;
    TimerEntry = &TestClock;
    clockTicks = 1'000'000;
    // Start, last reading and clock agree, so the first frame measures only the ticks its test
    // adds.
    StartTicks = NowTicks = clockTicks;
    // A marker the formatter would not produce: finding it later proves the readout was not
    // rewritten.
    RateText = "unchanged";
  }
  void TearDown() override {
    TimerEntry = savedEntry;
    StartTicks = savedStart;
    NowTicks = savedNow;
    FrameRate = savedFrameRate;
    ShownRate = savedShownRate;
    RateText = savedText;
    SphereFixture::TearDown();
  }
  // Runs one frame that took `ticks` of the interval timer.
  static bool FrameTaking(TAboutAnimation& animation, std::int64_t ticks) {
    // The clock moves before Tick reads it, so the whole step counts as this frame's duration. The
    // result tells whether the readout changed.
    clockTicks += ticks;
    return animation.Tick();
  }

 private:
  TimerService savedEntry = nullptr;
  std::int64_t savedStart = 0, savedNow = 0;
  float savedFrameRate = 0, savedShownRate = 0;
  std::string savedText;
};

// The timer runs at 1,190,476 ticks a second, and 1,190,476 / 23,810 gives the rate.
constexpr std::int64_t TicksAt50Fps = 23810;   // 49.999 frames/s
constexpr std::int64_t TicksAt10Fps = 119048;  // 9.99999 frames/s

TEST(AboutSpeedBars, ScrollBarsSetTheirRates) {
  using Field = std::uint16_t TAnimationState::*;
  struct Case {
    UINT id;
    int position;
    Field rate;
    std::uint16_t value;
  };
  // Spin is scaled by 8 and wobble by 4, while breath and scroll take the position as it is: spin
  // at 20 gives 160, wobble at 10 gives 40.
  const Case cases[] = {
      {IdSpinBar, 20, &TAnimationState::SpinRate, 160},    {IdSpinBar, 1, &TAnimationState::SpinRate, 8},
      {IdSpinBar, 0, &TAnimationState::SpinRate, 0},       {IdBreathBar, 50, &TAnimationState::BreathRate, 50},
      {IdBreathBar, 0, &TAnimationState::BreathRate, 0},   {IdScrollBar, 10, &TAnimationState::ScrollRate, 10},
      {IdWobbleBar, 10, &TAnimationState::WobbleRate, 40}, {IdWobbleBar, 2, &TAnimationState::WobbleRate, 8},
  };
  for (const Case& c : cases) {
    TAnimationState state;
    // No case yields 999, so a rate still holding it was not written.
    state.SpinRate = state.BreathRate = state.ScrollRate = state.WobbleRate = 999;
    EXPECT_TRUE(SetRateFromScrollBar(state, c.id, c.position));
    EXPECT_EQ(state.*c.rate, c.value) << "bar " << c.id << " at " << c.position;
    // The other three rates are left alone.
    int untouched = 0;
    for (Field f : {&TAnimationState::SpinRate, &TAnimationState::BreathRate, &TAnimationState::ScrollRate,
                    &TAnimationState::WobbleRate})
      if (f != c.rate && state.*f == 999) ++untouched;
    EXPECT_EQ(untouched, 3) << "bar " << c.id;
  }
}

// An id that belongs to no speed bar must return false and leave the state as it was, both the
// spin rate set here and the wobble rate's initial 0.
TEST(AboutSpeedBars, OtherControlsSetNothing) {
  TAnimationState state;
  state.SpinRate = 8;
  for (UINT id : {UINT{0}, UINT{1}, UINT{1000}, UINT{4499}, UINT{4504}}) {
    EXPECT_FALSE(SetRateFromScrollBar(state, id, 7)) << id;
    EXPECT_EQ(state.SpinRate, 8);
    EXPECT_EQ(state.WobbleRate, 0);
  }
}

TEST(AboutReadout, RewrittenEveryFourthFrameWhenTheRateMovedEnough) {
  struct Case {
    std::uint16_t frameCount;
    float rate, shown;
    bool due;
  };
  // Both conditions must hold: a frame count divisible by 4, with 0 included, and a rate about 0.1
  // or more away from the one shown, in either direction. So 10.05 against 10.0 is not due at
  // frame 8, but 10.1 and 9.9 are.
  const Case cases[] = {
      {4, 50.0f, 10.0f, true}, {5, 50.0f, 10.0f, false},    {6, 50.0f, 10.0f, false},  {7, 50.0f, 10.0f, false},
      {0, 50.0f, 10.0f, true}, {32764, 50.0f, 10.0f, true}, {8, 10.05f, 10.0f, false}, {8, 10.1f, 10.0f, true},
      {8, 9.9f, 10.0f, true},  {8, 9.95f, 10.0f, false},    {8, 10.0f, 10.0f, false},  {12, 0.0f, 10.0f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadoutDue(c.frameCount, c.rate, c.shown), c.due)
        << "frame " << c.frameCount << " rate " << c.rate << " shown " << c.shown;
}

TEST_F(AboutAnimation, SetupStartsAnOpening) {
  TAboutAnimation animation;
  // Stale values go in first, so the checks below prove that Setup resets them rather than finding
  // defaults.
  ShownRate = 77.0f;
  animation.State.FrameCount = 99;
  animation.State.ScrollColumn = 99;
  animation.Setup(99);
  EXPECT_EQ(FramePixels, animation.Frame());
  EXPECT_EQ(ColourScale, 99 * 256);
  // This baseline decides the first readout: a rate close to 10 does not count as a change.
  EXPECT_EQ(ShownRate, 10.0f);
  EXPECT_EQ(animation.State.FrameCount, 0);
  EXPECT_EQ(animation.State.ScrollColumn, 0);
  EXPECT_EQ(animation.State.SpinRate, 8);
  EXPECT_EQ(animation.State.BreathRate, 10);
  EXPECT_EQ(animation.State.ScrollRate, 1);
  EXPECT_EQ(animation.State.WobbleRate, 8);
  // A start position outside its bar's range could not be shown by the bar.
  for (const TSpeedBar& bar : SpeedBars) {
    EXPECT_GE(bar.Start, bar.Low) << bar.Id;
    EXPECT_LE(bar.Start, bar.High) << bar.Id;
  }
}

TEST_F(AboutAnimation, StartPhasesAreRandomMultiplesOfSixteen) {
  // A fixed seed makes the 200 openings the same on every run.
  SeedRandom(12345);
  std::set<std::uint16_t> wobbles, breaths;
  for (int opening = 0; opening < 200; ++opening) {
    TAboutAnimation animation;
    animation.Setup(235);
    const TAnimationState& s = animation.State;
    EXPECT_EQ(s.WobblePhase % 16, 0);
    EXPECT_LT(s.WobblePhase, 16384);
    EXPECT_EQ(s.BreathPhase % 16, 1);  // odd, so the breath never reads past the sigmoid
    EXPECT_LT(s.BreathPhase, 16384);
    wobbles.insert(s.WobblePhase);
    breaths.insert(s.BreathPhase);
  }
  // Steps of 16 below 16384 leave 1024 possible phases, so 200 even draws should give about 180
  // different ones. A bound of 100 leaves ample room and still catches a phase that hardly varies.
  EXPECT_GT(wobbles.size(), 100u);
  EXPECT_GT(breaths.size(), 100u);
}

TEST_F(AboutAnimation, TickCountsRendersAndMeasures) {
  // With no zero byte in the picture, an empty frame can only mean that nothing was rendered.
  AboutPicture.fill(1);
  TAboutAnimation animation;
  animation.Setup(235);
  animation.State.FrameCount = 32767;
  FrameTaking(animation, TicksAt50Fps);
  EXPECT_EQ(animation.State.FrameCount, 0);  // wraps at 32768
  EXPECT_NEAR(FrameRate, 49.999f, 0.001f);
  EXPECT_EQ(StartTicks, NowTicks);  // measured from here next time
  const std::uint8_t* f = animation.Frame();
  std::size_t lit = 0;
  for (std::size_t i = 0; i < FrameBytes; ++i) lit += f[i] != 0;
  EXPECT_GT(lit, 500u);
}

TEST_F(AboutAnimation, FirstReadoutAtFrameFourUnlessTheRateIsNearTen) {
  struct Case {
    std::int64_t ticksPerFrame;
    int firstChange;  // 0: never in the frames run
    const char* text;
  };
  // At 50 and 20 frames/s the rate is far from the baseline of 10, so the first frame divisible by
  // 4 rewrites the text. At 10 the difference stays below the threshold through all 40 frames.
  const Case cases[] = {{TicksAt50Fps, 4, " 50.0"}, {TicksAt10Fps, 0, "unchanged"}, {TicksAt10Fps / 2, 4, " 20.0"}};
  for (const Case& c : cases) {
    TAboutAnimation animation;
    animation.Setup(235);
    // The text is global and would otherwise carry over from the previous case.
    RateText = "unchanged";
    int firstChange = 0;
    for (int frame = 1; frame <= 40; ++frame)
      if (FrameTaking(animation, c.ticksPerFrame) && firstChange == 0) firstChange = frame;
    EXPECT_EQ(firstChange, c.firstChange) << c.ticksPerFrame;
    EXPECT_EQ(RateText, c.text) << c.ticksPerFrame;
  }
}

TEST_F(AboutAnimation, ASteadyRateStopsTheReadoutChanging) {
  TAboutAnimation animation;
  animation.Setup(235);
  std::vector<int> changes;
  for (int frame = 1; frame <= 100; ++frame)
    if (FrameTaking(animation, TicksAt50Fps)) changes.push_back(frame);
  // Frame 4 stores the rate as the shown one; from then on the difference is 0 and no later fourth
  // frame is due.
  EXPECT_EQ(changes, std::vector<int>{4});
  EXPECT_NEAR(ShownRate, 49.999f, 0.001f);
}

TEST_F(AboutAnimation, AChangingRateIsShownOnlyOnEveryFourthFrame) {
  TAboutAnimation animation;
  animation.Setup(235);
  int changes = 0;
  for (int frame = 1; frame <= 64; ++frame) {
    // Every frame a little slower than the one before: 56.7 down to 14.7 frames/s.
    if (FrameTaking(animation, 20000 + 1000 * frame)) {
      ++changes;
      EXPECT_EQ(frame % 4, 0) << frame;
      EXPECT_EQ(RateText, FormatRate(FrameRate)) << frame;
    }
  }
  // 64 frames hold 16 multiples of 4, and each must cause a change. Even the last step, from
  // 80,000 to 84,000 ticks, moves the rate by about 0.7.
  EXPECT_EQ(changes, 16);
}

TEST_F(AboutAnimation, TheFirstFrameIsMeasuredAgainstTheLastReading) {
  // Overrides the fixture's matching readings. Setup does not read the clock, so the first Tick
  // spans the full 60 seconds and gives 1/60 frame/s.
  StartTicks = NowTicks = 0;    // as at the first opening of the run
  clockTicks = 1'190'476 * 60;  // a minute after the counter's origin
  TAboutAnimation animation;
  animation.Setup(235);
  animation.Tick();
  EXPECT_NEAR(FrameRate, 1.0f / 60.0f, 1e-5f);
}

TEST_F(AboutAnimation, AllBarsAtZeroFreezeThePicture) {
  // Lights points at varying places down the picture, so that movement would show in the frame.
  for (int row = 0; row < 512; row += 3) Light(row, row % 8);
  TAboutAnimation animation;
  animation.Setup(235);
  for (const TSpeedBar& bar : SpeedBars) animation.ScrollBarMoved(bar.Id, 0);
  // One frame is rendered after the bars reach 0, to serve as the reference for the next 20.
  FrameTaking(animation, TicksAt50Fps);
  const std::vector<std::uint8_t> first(animation.Frame(), animation.Frame() + FrameBytes);
  const TAnimationState before = animation.State;
  for (int frame = 0; frame < 20; ++frame) FrameTaking(animation, TicksAt50Fps);
  EXPECT_EQ(std::vector<std::uint8_t>(animation.Frame(), animation.Frame() + FrameBytes), first);
  EXPECT_EQ(animation.State.WobblePhase, before.WobblePhase);
  EXPECT_EQ(animation.State.BreathPhase, before.BreathPhase);
  EXPECT_EQ(animation.State.ScrollColumn, before.ScrollColumn);
  // Only the frame counter goes on, since it drives the readout and not the motion.
  EXPECT_EQ(animation.State.FrameCount, before.FrameCount + 20);
}

TEST_F(AboutAnimation, ClosingLeavesTheRendererWithoutAFrame) {
  {
    TAboutAnimation animation;
    animation.Setup(235);
    EXPECT_EQ(FramePixels, animation.Frame());
  }
  EXPECT_EQ(FramePixels, nullptr);
}

}  // namespace
