// The screen after many frames, for records that reach every branch of the step, as a
// hash: the engine's arithmetic and drawing must not change by a single pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"
#include "engine/RingSet.h"
#include "platform/gdi/Gdi.h"

namespace {

struct TCase {
  const char* Name;
  void (*Edit)(TSettings&);
  std::uint64_t Expected;
};

void Motion(TSettings& s, int which) {
  s.NoMotion = which == 0;
  s.FollowMouse = which == 1;
  s.RandomFluidMotion = which == 2;
  s.RandomJumps = which == 3;
  s.ParametricMotion = which == 4;
}

std::uint64_t Hash(const std::vector<std::uint8_t>& pixels, std::uint64_t h = 1469598103934665603ull) {
  for (std::uint8_t p : pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

// Where a record is drawn: the screen, the DC's origin and clip (surface coordinates),
// the line width, and how often a frame goes into the hash.
struct TScreen {
  int Width = 320, Height = 200;
  int OriginX = 0, OriginY = 0;
  RECT Clip{0, 0, 320, 200};
  int LineWidth = 1;
  int HashEvery = 50;
};

// One record on its own engine state and surface, stepped frame by frame.
struct TScreenRun {
  explicit TScreenRun(const TSettings& record, const TScreen& where = {}) : screen(where) {
    engine.LiveSettings = record;
    engine.SetScreenGeometry(where.Width, where.Height);
    engine.NumColours = 200;
    engine.Random.SeedRandom(77);
    engine.Random.SetRan1Seed(-5);
    surface.Resize(where.Width, where.Height, 0);
    engine.CurrentDC = CreateSurfaceDC(&surface, where.OriginX, where.OriginY, where.Clip);
    for (int i = 0; i < 256; ++i)
      engine.PenTable[i] =
          CreatePen(record.DottedLines ? PS_DOT : PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    engine.BuildSidesTable(engine.LiveSettings);
    set = std::make_unique<TRingSet>(engine);
  }
  ~TScreenRun() {
    set.reset();
    for (HPEN& pen : engine.PenTable) DeleteObject(pen);
    DeleteSurfaceDC(engine.CurrentDC);
  }
  // Frame f: the mouse moves (for "Follow mouse"), one step; every HashEvery-th frame
  // goes into the hash, and after the last one a full redraw.
  void Frame(int f) {
    engine.MouseX = FromInt((f * 7) % screen.Width);
    engine.MouseY = FromInt((f * 3) % screen.Height);
    SetLineWidth(screen.LineWidth);  // the process's width, as the program sets it
    set->Step();
    SetLineWidth(1);
    if (f % screen.HashEvery == screen.HashEvery - 1) hash = Hash(surface.Pixels, hash);
  }
  std::uint64_t Finish() {
    SetLineWidth(screen.LineWidth);
    set->Redraw(engine.CurrentDC);
    SetLineWidth(1);
    return Hash(surface.Pixels, hash);
  }

  TScreen screen;
  TEngineState engine;
  Surface surface;
  std::unique_ptr<TRingSet> set;
  std::uint64_t hash = 1469598103934665603ull;
};

constexpr int Frames = 400;

const TCase Cases[] = {
    {"BuiltIn", [](TSettings&) {}, 0x209f58b605b52984ull},
    {"FollowMouse", [](TSettings& s) { Motion(s, 1); }, 0x885be2e062ce0b40ull},
    {"FluidGaussian", [](TSettings& s) { Motion(s, 2); }, 0x2c1540f18e921c7full},
    {"FluidUniform", [](TSettings& s) { Motion(s, 2); s.GaussianTargets = 0; s.UniformTargets = 1; }, 0xb71de4db9130315dull},
    {"JumpsGaussian", [](TSettings& s) { Motion(s, 3); s.JumpFrequency.Position = 90; }, 0x521480b8bd77fedaull},
    {"JumpsUniformVertices",
     [](TSettings& s) {
       Motion(s, 3);
       s.UniformTargets = 1;
       s.JustVertices = 1;
       s.SolidLines = 0;
     },
     0x9919bb5619ee9dc9ull},
    {"ParametricAspect",
     [](TSettings& s) {
       Motion(s, 4);
       s.ParametricFX.Position = 5;
       s.ParametricRX.Position = 3;
       s.ParametricSX.Position = 100;
       s.ParametricFY.Position = 7;
       s.ParametricRY.Position = 2;
       s.ParametricSY.Position = 90;
       s.AspectFrequencyX.Position = 9;
       s.AspectFrequencyY.Position = -4;
     },
     0x359ffb574f407268ull},
    {"RandomRotationDotted",
     [](TSettings& s) {
       Motion(s, 2);
       s.SinusoidalRotation = 0;
       s.RandomRotation = 1;
       s.RotationPeriodic = 1;
       s.RotationRandom = 0;
       s.RotationChangeFrequency.Position = 80;
       s.ShapePeriodic = 1;
       s.ShapeRandom = 0;
       s.ShapeFrequency.Position = 90;
       s.SolidLines = 0;
       s.DottedLines = 1;
       s.RubOut = 0;
       s.SyncAll = 0;
       s.InOut = 0;
       s.MaxRings.Position = 120;
       s.Perspective.Position = -60;
       s.VanishingPoint.Position = 30;
       s.ColourStepSize.Position = -37;
     },
     0x2383f428e7c6bb56ull},
};

// The drawing's own corners, each hashed after every frame: a clip inside the surface
// with the DC's origin moved, rings far larger than the screen, dotted and wide lines,
// no rubbing out, and a figure that stands still between jumps and moves again.
struct TDrawingCase {
  const char* Name;
  void (*Edit)(TSettings&);
  TScreen Screen;
  std::uint64_t Expected;
};

void StillBetweenJumps(TSettings& s) {
  Motion(s, 3);
  s.JumpFrequency.Position = 30;  // a jump every 70 frames
  s.NoRotation = 1;
  s.SinusoidalRotation = 0;
  s.ShapePeriodic = 1;
  s.ShapeRandom = 0;
  s.ShapeFrequency.Position = 60;
}

const TDrawingCase DrawingCases[] = {
    {"ClippedInsetAndMoved",
     [](TSettings& s) { Motion(s, 2); s.UniformTargets = 1; s.GaussianTargets = 0; },
     {320, 200, 13, -9, RECT{17, 11, 301, 187}, 1, 1},
     0x1faad39d785eef02ull},
    {"HugeRingsClippedAtBothEnds",
     [](TSettings& s) {
       Motion(s, 4);
       s.ParametricFX.Position = 3;
       s.ParametricRX.Position = 90;
       s.ParametricSX.Position = 128;
       s.ParametricFY.Position = 5;
       s.ParametricRY.Position = 70;
       s.ParametricSY.Position = 128;
       s.Magnification.Position = 256;
       s.MaxRings.Position = 60;
     },
     {640, 360, 0, 0, RECT{0, 0, 640, 360}, 1, 1},
     0x06e086c4c4459405ull},
    {"DottedOpaqueWide",
     [](TSettings& s) { Motion(s, 2); s.SolidLines = 0; s.DottedLines = 1; },
     {320, 200, 0, 0, RECT{0, 0, 320, 200}, 3, 1},
     0x390dbe8ded245e23ull},
    {"SolidWidthTwoClipped",
     [](TSettings& s) { Motion(s, 1); },
     {320, 200, -4, 6, RECT{0, 0, 250, 170}, 2, 1},
     0x0c0f49ceb1425f42ull},
    {"NoRubOutMoving",
     [](TSettings& s) { Motion(s, 2); s.RubOut = 0; s.MaxRings.Position = 150; },
     {320, 200, 0, 0, RECT{0, 0, 320, 200}, 1, 1},
     0xad46666042b2438eull},
    {"StillBetweenJumps", StillBetweenJumps, {320, 200, 0, 0, RECT{0, 0, 320, 200}, 1, 1}, 0xe682d3e4ed6f14ffull},
    {"StillBetweenJumpsOneColour",
     [](TSettings& s) { StillBetweenJumps(s); s.ColourStepSize.Position = 0; s.SyncAll = 0; },
     {320, 200, 0, 0, RECT{0, 0, 320, 200}, 1, 1},
     0x9430dc5890351494ull},
};

TSettings RecordOf(const TCase& c) {
  TSettings s = BuiltInSettings();
  c.Edit(s);
  return s;
}

class PixelsGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
  void TearDown() override { FreeTables(); }
};

TEST_F(PixelsGoldenTest, TheScreenAfterManyFramesIsUnchanged) {
  for (const TCase& c : Cases) {
    TScreenRun run(RecordOf(c));
    for (int f = 0; f < Frames; ++f) run.Frame(f);
    EXPECT_EQ(run.Finish(), c.Expected) << c.Name;
  }
}

// Two ring sets with different records, each on its own engine state, stepped turn about
// in one process: each screen is the one it gives alone.
TEST_F(PixelsGoldenTest, TwoRingSetsSteppedInTurnEachGiveTheirOwnPixels) {
  const std::size_t count = std::size(Cases);
  for (std::size_t k = 0; k < count; ++k) {
    const TCase& a = Cases[k];
    const TCase& b = Cases[(k + 3) % count];
    TScreenRun first(RecordOf(a)), second(RecordOf(b));
    for (int f = 0; f < Frames; ++f) {
      first.Frame(f);
      second.Frame(f);
    }
    EXPECT_EQ(first.Finish(), a.Expected) << a.Name << " beside " << b.Name;
    EXPECT_EQ(second.Finish(), b.Expected) << b.Name << " beside " << a.Name;
  }
}

TEST_F(PixelsGoldenTest, TheDrawingsCornersAreUnchangedFrameByFrame) {
  for (const TDrawingCase& c : DrawingCases) {
    TSettings s = BuiltInSettings();
    c.Edit(s);
    TScreenRun run(s, c.Screen);
    for (int f = 0; f < Frames; ++f) run.Frame(f);
    const std::uint64_t got = run.Finish();
    EXPECT_EQ(got, c.Expected) << c.Name << " 0x" << std::hex << got;
  }
}

}  // namespace
