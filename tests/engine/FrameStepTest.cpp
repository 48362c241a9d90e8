/*
 * Steps a real ring set frame by frame and checks how its state and pixels change: colour, aspect,
 * centre, angle and spin of the head, and the trail of rings behind it. A test edits
 * engine.LiveSettings, calls Build() to make a ring set from them, then alternates Step() with
 * reads of the set's fields. Mouse positions are written between steps. Settings a test leaves
 * alone keep the fixture's built-in values, and the fixture's fixed random seed makes the random
 * motions repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"

namespace {

// Both helpers only write LiveSettings, so they belong before Build(). When a test uses both,
// Still() must come first: it clears the motion flags that Motion() then sets.
class FrameStepTest : public EngineFixture {
 protected:
  // A still figure: no motion, no rotation, no aspect animation, no shape changes.
  void Still() {
    engine.LiveSettings.NoMotion = 1;
    engine.LiveSettings.FollowMouse = engine.LiveSettings.RandomFluidMotion = engine.LiveSettings.RandomJumps =
        engine.LiveSettings.ParametricMotion = 0;
    engine.LiveSettings.NoRotation = 1;
    engine.LiveSettings.SinusoidalRotation = engine.LiveSettings.RandomRotation = 0;
    engine.LiveSettings.AspectFrequencyX.Position = engine.LiveSettings.AspectFrequencyY.Position = 0;
    engine.LiveSettings.ShapePeriodic = 0;
    engine.LiveSettings.ShapeRandom = 1;
    engine.LiveSettings.ShapeFrequency.Position = 2;  // d = 98: a chance of 0 percent
  }
  // Clears all five motion flags before setting the chosen one, so exactly one mode is on as long
  // as field names one of the five. Rotation, aspect, shape and target flags stay as they were.
  void Motion(std::uint16_t TSettings::*field) {
    engine.LiveSettings.NoMotion = engine.LiveSettings.FollowMouse = engine.LiveSettings.RandomFluidMotion = engine.LiveSettings.RandomJumps =
        engine.LiveSettings.ParametricMotion = 0;
    engine.LiveSettings.*field = 1;
  }
};

TEST_F(FrameStepTest, TrailReplaysTheHeadFramesLater) {
  engine.LiveSettings.MaxRings.Position = 5;
  auto set = Build();
  std::vector<Fixed> headColours;
  for (int frame = 0; frame < 8; ++frame) {
    // Recorded before the step, so entry k is the head's colour after k steps. After 8 steps ring
    // 1 must hold entry 7 and ring 5 entry 3; with more steps than rings, each ring compared has
    // been filled from a recorded frame.
    headColours.push_back(set->Head->Colour);
    set->Step();
  }
  // After the 8th step ring n holds the head's colour from n frames before that step.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(set->Rings[n].Colour, headColours[8 - n]) << n;
}

TEST_F(FrameStepTest, StillFigureMovesOnlyOnShapeChanges) {
  Still();
  engine.LiveSettings.ShapePeriodic = 1;
  engine.LiveSettings.ShapeRandom = 0;
  // A periodic change comes every d + 1 frames, where d is High - Position. Here d = 96, so
  // changes fall on frames 97, 194 and 291, and the next one, 388, lies past the loop.
  engine.LiveSettings.ShapeFrequency.Position = engine.LiveSettings.ShapeFrequency.High - 96;  // every 97 frames
  auto set = Build();
  std::vector<int> movedFrames;
  for (int frame = 1; frame <= 300; ++frame) {
    set->Step();
    // Moved describes the frame just stepped, so it has to be read after each Step().
    if (set->Head->Moved) movedFrames.push_back(frame);
  }
  EXPECT_EQ(movedFrames, (std::vector<int>{97, 194, 291}));
}

TEST_F(FrameStepTest, RubOutOffNeverErases) {
  engine.LiveSettings.RubOut = 0;
  Motion(&TSettings::FollowMouse);
  auto set = Build();
  for (int frame = 0; frame < 60; ++frame) set->Step();  // every ring has a colour now
  const std::vector<std::uint8_t> before = surface.Pixels;
  for (int frame = 0; frame < 40; ++frame) {
    // Moves the figure 10 pixels a frame, from x = 100 to 490, so the rings leave their old places
    // while staying over the screen.
    engine.MouseX = FromInt(100 + 10 * frame);
    set->Step();
  }
  // Only pixels that were lit count: those still Blank or already 0 prove nothing about erasing. A
  // pixel drawn in index 99 would look Blank and is passed over too.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != Blank && before[i] != 0) {
      ASSERT_NE(surface.Pixels[i], 0) << i;  // never blacked out
    }

  // With rub-out the old places are erased again.
  engine.LiveSettings.RubOut = 1;
  // Refilled at the same size, so the surface keeps its dimensions under the DC that draws on it.
  // The new ring set then starts without the first half's trail.
  surface.Pixels.assign(surface.Pixels.size(), Blank);
  set = Build();
  for (int frame = 0; frame < 60; ++frame) set->Step();
  const std::vector<std::uint8_t> lit = surface.Pixels;
  for (int frame = 0; frame < 40; ++frame) {
    engine.MouseX = FromInt(100 + 10 * frame);
    set->Step();
  }
  // Uses the same filter as the first half, which demands that no lit pixel turns 0. Finding at
  // least one here shows that the mouse path does make rub-out visible.
  int blackened = 0;
  for (std::size_t i = 0; i < lit.size(); ++i) blackened += lit[i] != Blank && lit[i] != 0 && surface.Pixels[i] == 0;
  EXPECT_GT(blackened, 0);
}

TEST_F(FrameStepTest, ColourRunsAndWrapsBothWays) {
  for (std::int16_t step : {std::int16_t(20), std::int16_t(-20), std::int16_t(128), std::int16_t(-128)}) {
    engine.LiveSettings.ColourStepSize.Position = step;
    auto set = Build();
    Fixed last = set->Head->Colour;
    bool wrapped = false;
    for (int frame = 0; frame < 2000; ++frame) {
      set->Step();
      const Fixed c = set->Head->Colour;
      ASSERT_GE(c, 0) << step;
      ASSERT_LT(c, set->ColourCount) << step;
      // The setting moves the colour by 6000 fixed-point units per step unit: 20 gives 120000,
      // about 1.83 colours a frame, and -128 gives -768000. The product is computed as int, so the
      // 16-bit step doesn't overflow.
      const Fixed expected = last + step * 6000;
      // A colour off the straight run must be exactly one ColourCount away, on the side opposite
      // to the direction of the step.
      if (c != expected) {
        wrapped = true;
        EXPECT_EQ(c, step > 0 ? expected - set->ColourCount : expected + set->ColourCount);
      }
      last = c;
    }
    // Without a wrap in the 2000 frames the range checks above would have tested neither end.
    EXPECT_TRUE(wrapped) << step;
  }
}

// The colour count itself is past the end and wraps to 0; 0 itself is in range and stays.
TEST_F(FrameStepTest, ColourWrapsExactlyAtItsEnds) {
  engine.LiveSettings.ColourStepSize.Position = 20;
  auto set = Build();
  const Fixed count = set->ColourCount, step = set->ColourStep;
  struct Case {
    Fixed start;
    bool down;  // the step runs backwards
    Fixed expected;
  };
  for (const Case c : {Case{count - step, false, 0}, Case{count - step - 1, false, count - 1},
                       Case{count - step + 1, false, 1}, Case{step, true, 0}, Case{step - 1, true, count - 1},
                       Case{step + 1, true, 1}}) {
    // Each case sets both step and start, so none depends on the one before. Running down from
    // step - 1 gives -1, which must become count - 1, while running down from step gives 0, which
    // stays.
    set->ColourStep = c.down ? -step : step;
    set->Head->Colour = c.start;
    set->Step();
    EXPECT_EQ(set->Head->Colour, c.expected) << "from " << c.start << (c.down ? " down" : " up");
  }
}

TEST_F(FrameStepTest, SyncAllHandsTheHeadsAspectDownTheTrail) {
  engine.LiveSettings.SyncAll = 1;
  engine.LiveSettings.AspectFrequencyX.Position = 40;
  auto set = Build();
  for (int frame = 0; frame < 10; ++frame) set->Step();
  // Taken before the step because that is the value handed down: the trail is filled from the
  // head's old factor, and the head advances afterwards.
  const Fixed headBefore = set->Head->AspectX;
  const Fixed ring1Before = set->Rings[1].AspectX;
  set->Step();
  // Ring 1 took the head's factor by copy; every ring took it again by synchronisation.
  for (int n = 1; n <= set->LastIndex; ++n) EXPECT_EQ(set->Rings[n].AspectX, headBefore) << n;
  EXPECT_NE(set->Head->AspectX, headBefore);  // the head has moved on
  // Shows that the factor differs from one frame to the next; otherwise the rings would agree even
  // without synchronisation.
  EXPECT_NE(ring1Before, headBefore);
}

TEST_F(FrameStepTest, AspectSwingsBetweenOneAndOneLessTheAmplitude) {
  engine.LiveSettings.AspectFrequencyX.Position = 64;
  engine.LiveSettings.AspectFrequencyY.Position = -32;
  engine.LiveSettings.AspectAmplitudeY.Position = 64;  // half
  auto set = Build();
  // Each minimum starts at the top of the range and each maximum at the bottom, so the swing
  // itself has to push them to the ends. The tolerance of 70 units is about a thousandth of
  // FixedOne.
  Fixed minX = FixedOne, maxX = 0, minY = FixedOne, maxY = 0;
  for (int frame = 0; frame < 200; ++frame) {
    set->Step();
    minX = std::min(minX, set->Head->AspectX);
    maxX = std::max(maxX, set->Head->AspectX);
    minY = std::min(minY, set->Head->AspectY);
    maxY = std::max(maxY, set->Head->AspectY);
  }
  EXPECT_NEAR(minX, 0, 70);
  EXPECT_NEAR(maxX, FixedOne, 70);
  EXPECT_NEAR(minY, FixedOne / 2, 70);
  EXPECT_NEAR(maxY, FixedOne, 70);
}

TEST_F(FrameStepTest, FollowMouseWithoutDampingSitsOnTheMouse) {
  Motion(&TSettings::FollowMouse);
  engine.LiveSettings.MotionDamping.Position = 0;
  auto set = Build();
  for (int frame = 0; frame < 5; ++frame) {
    engine.MouseX = FromInt(30 * frame + 7);
    engine.MouseY = FromInt(400 - 50 * frame);
    set->Step();
    EXPECT_EQ(set->Head->CentreX, engine.MouseX);
    EXPECT_EQ(set->Head->CentreY, engine.MouseY);
  }
  // With the default damping the head covers the fraction 1 - d of the way.
  engine.LiveSettings.MotionDamping.Position = 5;
  set = Build();
  // The head of a new set starts at the screen centre, x = 319, so the mouse is exactly 100 pixels
  // away and one step must cover 100 times set->Damping.
  engine.MouseX = FromInt(319 + 100);
  set->Step();
  EXPECT_EQ(set->Head->CentreX, FromInt(319) + FixedMul(FromInt(100), set->Damping));
}

TEST_F(FrameStepTest, FluidMotionWithoutDampingLandsNearANewTargetEveryFrame) {
  for (std::uint16_t TSettings::*targets : {&TSettings::GaussianTargets, &TSettings::UniformTargets}) {
    Motion(&TSettings::RandomFluidMotion);
    engine.LiveSettings.GaussianTargets = engine.LiveSettings.UniformTargets = 0;
    engine.LiveSettings.*targets = 1;
    engine.LiveSettings.MotionDamping.Position = 0;
    auto set = Build();
    for (int frame = 0; frame < 20; ++frame) {
      set->Step();
      // A period of 0 means the move is complete on the frame that starts it: the counter already
      // stands at 1, past the period, and the progress goes to index 16383 of the sigmoid in one
      // step. The next frame therefore picks a new target.
      EXPECT_EQ(set->PeriodX, 0);
      EXPECT_EQ(set->CounterX, 1);
      EXPECT_EQ(set->ProgressStepX, 16383);
      EXPECT_EQ(set->Head->CentreX, set->StartX + FixedMul(set->DeltaX, SigmoidTable[16383]));
      EXPECT_EQ(set->Head->CentreY, set->StartY + FixedMul(set->DeltaY, SigmoidTable[16383]));
      EXPECT_TRUE(set->Head->Moved);
    }
  }
}

TEST_F(FrameStepTest, FluidMoveGlidesToItsTargetAndPicksTheNext) {
  Motion(&TSettings::RandomFluidMotion);
  engine.LiveSettings.UniformTargets = 1;
  engine.LiveSettings.GaussianTargets = 0;
  engine.LiveSettings.MotionDamping.Position = 64;  // about half: long moves
  auto set = Build();
  set->Step();
  const Fixed start = set->StartX, delta = set->DeltaX;
  const int period = set->PeriodX;
  // Has to be an assertion, since the progress step below is divided by period.
  ASSERT_GT(period, 1);
  // The period is the damped distance in whole pixels. A move of 100 pixels at a damping of 0.5
  // takes 50 frames with a progress step of 16383 / 50 = 327; 50 of those reach 16350, slightly
  // short of 16383, which is why the end is compared with a tolerance.
  EXPECT_EQ(period, IntPart(std::abs(FixedMul(delta, set->Damping))));
  EXPECT_EQ(set->ProgressStepX, 16383 / period);
  // The step before the loop started the move with its counter at 0, so frame and counter run
  // together. An unchanged StartX shows that no new target was picked on the way.
  for (int frame = 1; frame <= period; ++frame) {
    set->Step();
    EXPECT_EQ(set->StartX, start);
    EXPECT_EQ(set->CounterX, frame);
  }
  // The move ends within a quarter of a percent of its target ...
  EXPECT_NEAR(set->Head->CentreX - start, delta, std::abs(delta) / 200.0 + 2);
  set->Step();  // ... and the next frame starts a new one from there
  // The new move may be shorter than a pixel after damping; its period is then 0 and its counter
  // is already 1.
  EXPECT_EQ(set->CounterX, set->PeriodX > 0 ? 0 : 1);
}

TEST_F(FrameStepTest, JumpsEveryPeriodPlusOneFrames) {
  struct Case {
    int d;  // JumpFrequency High - Position
    int every;
  };
  for (const Case c : {Case{0, 1}, Case{98, 99}, Case{5, 6}}) {
    for (std::uint16_t TSettings::*targets : {&TSettings::GaussianTargets, &TSettings::UniformTargets}) {
      // Stops rotation, aspect and shape changes, so that Moved can come only from a jump.
      Still();
      Motion(&TSettings::RandomJumps);
      engine.LiveSettings.GaussianTargets = engine.LiveSettings.UniformTargets = 0;
      engine.LiveSettings.*targets = 1;
      engine.LiveSettings.JumpFrequency.Position = static_cast<std::int16_t>(engine.LiveSettings.JumpFrequency.High - c.d);
      auto set = Build();
      int jumps = 0;
      for (int frame = 1; frame <= 3 * c.every; ++frame) {
        set->Step();
        const bool jumped = set->Head->Moved != 0;
        EXPECT_EQ(jumped, frame % c.every == 0) << "d " << c.d << " frame " << frame;
        jumps += jumped;
      }
      EXPECT_EQ(jumps, 3);
    }
  }
}

// A jump every frame: each lands on a whole pixel of the screen, and together they
// reach into every edge's strip, not just around the centre.
TEST_F(FrameStepTest, UniformJumpsLandAllOverTheScreen) {
  Motion(&TSettings::RandomJumps);
  engine.LiveSettings.UniformTargets = 1;
  engine.LiveSettings.GaussianTargets = 0;
  engine.LiveSettings.JumpFrequency.Position = engine.LiveSettings.JumpFrequency.High;
  auto set = Build();
  // Each bound starts beyond the opposite end, so the first jump replaces all four.
  int lowX = 640, highX = -1, lowY = 480, highY = -1;
  for (int frame = 0; frame < 500; ++frame) {
    set->Step();
    const TRing& head = *set->Head;
    ASSERT_EQ(head.CentreX & 0xFFFF, 0);
    ASSERT_EQ(head.CentreY & 0xFFFF, 0);
    const int x = IntPart(head.CentreX), y = IntPart(head.CentreY);
    ASSERT_GE(x, 0);
    // Targets stay below twice the centre coordinate: 2 * 319 = 638 across and 2 * 239 = 478 down.
    ASSERT_LT(x, 638);
    ASSERT_GE(y, 0);
    ASSERT_LT(y, 478);
    lowX = std::min(lowX, x), highX = std::max(highX, x);
    lowY = std::min(lowY, y), highY = std::max(highY, y);
  }
  // The strips are about a tenth of the screen wide: 64 of 640 pixels and 48 of 480.
  EXPECT_LT(lowX, 64);
  EXPECT_GT(highX, 574);
  EXPECT_LT(lowY, 48);
  EXPECT_GT(highY, 430);
}

TEST_F(FrameStepTest, ParametricPathFollowsItsFormula) {
  Motion(&TSettings::ParametricMotion);
  engine.LiveSettings.ParametricFX.Position = 10;
  engine.LiveSettings.ParametricRX.Position = 3;
  engine.LiveSettings.ParametricSX.Position = 128;  // scale 1.0
  engine.LiveSettings.ParametricFY.Position = 7;
  engine.LiveSettings.ParametricRY.Position = 0;
  engine.LiveSettings.ParametricSY.Position = 64;
  auto set = Build();
  // The constructor already places the head on the path, before any step. At phase 0 the cosines
  // put x at twice the centre, and the sine leaves y at the centre.
  EXPECT_EQ(set->Head->CentreX, engine.ScreenCentreX + engine.ScreenCentreX);  // phase 0: cos 0 cos 0
  EXPECT_EQ(set->Head->CentreY, engine.ScreenCentreY);
  for (int frame = 1; frame <= 50; ++frame) {
    set->Step();
    // A full turn is 16384 table steps and a frequency of 10 advances 20 of them per frame.
    // ParametricRY is 0, so its cosine stays 1 and drops out of the y formula.
    const double x1 = 2 * M_PI * (20 * frame) / 16384, x2 = 2 * M_PI * (6 * frame) / 16384;
    const double y1 = 2 * M_PI * (14 * frame) / 16384;
    EXPECT_NEAR(set->Head->CentreX / 65536.0, 319 * (1 + std::cos(x2) * std::cos(x1)), 0.01);
    EXPECT_NEAR(set->Head->CentreY / 65536.0, 239 * (1 + 0.5 * std::sin(y1)), 0.01);
  }
}

TEST_F(FrameStepTest, SinusoidalSpinSwingsWithinItsAmplitude) {
  engine.LiveSettings.RotationPrecession.Position = 3;  // 24 steps per frame
  auto set = Build();
  Fixed angle = set->Head->Angle;
  for (int frame = 1; frame <= 300; ++frame) {
    set->Step();
    angle += FromInt(24);
    EXPECT_EQ(set->Head->Angle, angle);
    // The spin phase advances 120 per frame, five times the precession, and wraps at 16384: frame
    // 137 reaches 16440, which the mask turns into 56.
    EXPECT_EQ(set->SpinPhase, (frame * 120) & 0x3FFF);
    EXPECT_EQ(set->Head->Spin, FixedMul(SineTable[set->SpinPhase], set->SpinAmplitude));
  }
}

TEST_F(FrameStepTest, RandomRotationRepicksWithinTheSpeedRange) {
  engine.LiveSettings.NoRotation = engine.LiveSettings.SinusoidalRotation = 0;
  engine.LiveSettings.RandomRotation = 1;
  engine.LiveSettings.RotationPeriodic = 1;
  engine.LiveSettings.RotationRandom = 0;
  // d = 4 gives a new spin every 5 frames, with the old one kept exactly in between.
  engine.LiveSettings.RotationChangeFrequency.Position = engine.LiveSettings.RotationChangeFrequency.High - 4;
  engine.LiveSettings.MinSpeed.Position = 2;
  engine.LiveSettings.MaxSpeed.Position = 6;
  auto set = Build();
  int repicks = 0;
  for (int frame = 1; frame <= 50; ++frame) {
    const Fixed spinBefore = set->Head->Spin;
    set->Step();
    if (frame % 5 == 0) {
      ++repicks;
      const int spin = IntPart(set->Head->Spin);
      EXPECT_EQ(set->Head->Spin & 0xFFFF, 0);
      // The spin is a factor of 8 to 15 times a speed from MinSpeed up to one below MaxSpeed: at
      // least 8 * 2 = 16 and at most 15 * 5 = 75.
      EXPECT_GE(spin, 8 * 2);
      EXPECT_LE(spin, 15 * 5);
      EXPECT_TRUE(set->Head->Moved);
    } else {
      EXPECT_EQ(set->Head->Spin, spinBefore) << frame;
    }
  }
  EXPECT_EQ(repicks, 10);
}

TEST_F(FrameStepTest, GaussianTargetsMayLeaveTheScreenWithoutHarm) {
  // A jump every frame on the fixture's 640 x 480 screen, which is the whole surface: a
  // target is a deviate of a quarter of the half-size from the centre, so about one jump
  // in ten thousand lands beyond the edge, and the rings there are clipped, not wrapped.
  Motion(&TSettings::RandomJumps);
  engine.LiveSettings.JumpFrequency.Position = engine.LiveSettings.JumpFrequency.High;
  // With two rings, two further steps carry an outside position from the head to the last ring,
  // and the long search below stays cheap.
  engine.LiveSettings.MaxRings.Position = 2;
  auto set = Build();
  const auto outside = [](const TRing& head) {
    const int x = IntPart(head.CentreX), y = IntPart(head.CentreY);
    return x < 0 || x > 639 || y < 0 || y > 479;
  };
  int frame = 0;
  // Stops at the first target off the screen; the frame limit keeps the loop finite if none comes.
  while (frame < 400000 && !outside(*set->Head)) {
    set->Step();
    ++frame;
  }
  ASSERT_TRUE(outside(*set->Head)) << "no target left the screen in " << frame << " frames";
  const int x = IntPart(set->Head->CentreX), y = IntPart(set->Head->CentreY);
  // Past the edge, but by no more than a deviate can reach: no wrap-around.
  EXPECT_LT(std::abs(x - 319), 319 * 3) << x;
  // Three half-sizes are twelve deviations of a quarter half-size each: 717 pixels here, where one
  // deviation is about 60.
  EXPECT_LT(std::abs(y - 239), 239 * 3) << y;
  // The two frames that draw the trail out there write nothing outside the surface
  // (the sanitizer build checks the writes).
  set->Step();
  set->Step();
}

}  // namespace
