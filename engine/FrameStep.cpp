// One frame of the animation: the trail shift, then the head's new aspect, shape,
// rotation, colour and motion, in that order. Integer Fixed arithmetic, table lookups
// and the random sources only; floating point just in the Gaussian target draws.
#include <cmath>

#include "engine/Drawing.h"
#include "engine/EngineState.h"
#include "engine/FixedMath.h"
#include "engine/Random.h"
#include "engine/RingSet.h"

namespace {

bool On(std::uint16_t word) { return word != 0; }

// nearest(x), ties to even, kept within 16 bits so that a wild deviate stays defined.
int Nearest16(double x) {
  const double r = std::nearbyint(x);
  if (!(r > -32768.0)) return -32768;
  return r > 32767.0 ? 32767 : static_cast<int>(r);
}

// A target coordinate anywhere across the screen (uniform targets).
Fixed UniformTarget(TRandomSource& random, Fixed centre) { return FromInt(random.RandomInt(static_cast<std::uint16_t>(2 * IntPart(centre)))); }

// A Gaussian offset in whole pixels: the sign is drawn first, then the deviate.
Fixed GaussianOffset(TRandomSource& random, std::uint16_t quarter) {
  const int sign = random.RandomSign();
  const int deviate = Nearest16(random.GaussianRandom(0.0, quarter));
  return FromInt(sign * deviate);
}

// Every ring takes its predecessor's state of the last frame, from the tail to the
// head, is erased first when that predecessor moved, and is drawn at its new place.
void ShiftTrail(TRingSet& set) {
  const TEngineState& engine = set.Engine;
  const bool rubOut = On(engine.LiveSettings.RubOut);
  const bool syncAll = On(engine.LiveSettings.SyncAll);
  TRing& head = *set.Head;
  for (std::int32_t n = set.LastIndex; n >= 1; --n) {
    TRing& ring = set.Rings[n];
    TRing& before = set.Rings[n - 1];
    if (rubOut && before.Moved != 0) EraseRing(engine, ring);
    ring.CopyState(before);
    ring.Angle = WrapAdd(before.Angle, before.Spin);
    before.Moved = 0;
    ring.ComputeVertices();
    // After the vertices: this frame still shows the copied factors; the synchronised
    // ones travel on to the next ring in the next frame.
    if (syncAll) {
      ring.AspectX = head.AspectX;
      ring.AspectY = head.AspectY;
    }
    DrawRing(engine, ring);
  }
}

Fixed AspectFactor(std::uint16_t phase, Fixed amplitude) {
  return WrapSub(FixedOne, FixedMul(SineTable[phase & TableMask] / 2 + FixedOne / 2, amplitude));
}

void AnimateAspect(TRingSet& set) {
  if (!set.AspectAnimated) return;
  set.AspectPhaseX = static_cast<std::uint16_t>(set.AspectPhaseX + set.AspectStepX);
  set.AspectPhaseY = static_cast<std::uint16_t>(set.AspectPhaseY + set.AspectStepY);
  set.Head->AspectX = AspectFactor(set.AspectPhaseX, set.Engine.AmplitudeX);
  set.Head->AspectY = AspectFactor(set.AspectPhaseY, set.Engine.AmplitudeY);
  set.Head->Moved = 1;
}

// A periodic event: the counter must exceed the rate (signed), then starts again.
bool PeriodElapsed(std::uint16_t& counter, std::int16_t rate) {
  counter = static_cast<std::uint16_t>(counter + 1);
  if (static_cast<std::int16_t>(counter) <= rate) return false;
  counter = 0;
  return true;
}

// A random event with a chance of rate percent per frame (one draw every frame).
bool ChanceHit(TRandomSource& random, std::int16_t rate) { return rate > random.RandomInt(100); }

void ChangeShape(TRingSet& set) {
  const bool change = On(set.Engine.LiveSettings.ShapePeriodic) ? PeriodElapsed(set.ShapeCounter, set.ShapeRate)
                                                                : ChanceHit(set.Engine.Random, set.ShapeRate);
  if (!change) return;
  set.Head->Sides = PickSides(set.Engine);
  set.Head->Moved = 1;
}

void Rotate(TRingSet& set) {
  const TSettings& s = set.Engine.LiveSettings;
  TRandomSource& random = set.Engine.Random;
  TRing& head = *set.Head;
  if (On(s.NoRotation)) return;
  if (On(s.SinusoidalRotation)) {
    head.Angle = WrapAdd(head.Angle, set.Precession);
    set.SpinPhase = static_cast<std::uint16_t>((set.SpinPhase + set.SpinPhaseStep) & TableMask);
    head.Spin = FixedMul(SineTable[set.SpinPhase], set.SpinAmplitude);
    head.Moved = 1;
    return;
  }
  bool repick = false;
  if (On(s.RotationPeriodic))
    repick = PeriodElapsed(set.RotationCounter, set.RotationRate);
  else if (On(s.RotationRandom))
    repick = ChanceHit(random, set.RotationRate);
  if (!repick) return;
  head.Angle = FromInt(random.RandomInt(16384));
  const int factor = random.RandomInt(8) + 8;
  const int speed = s.MinSpeed.Position + random.RandomInt(static_cast<std::uint16_t>(set.SpeedRange));
  head.Spin = FromInt(factor * speed);  // the product's integer part is taken as 16 bits
  head.Moved = 1;
}

void AdvanceColour(TRingSet& set) {
  TRing& head = *set.Head;
  head.Colour = WrapAdd(head.Colour, set.ColourStep);
  if (head.Colour >= set.ColourCount)
    head.Colour = WrapSub(head.Colour, set.ColourCount);
  else if (head.Colour < 0)
    head.Colour = WrapAdd(head.Colour, set.ColourCount);
}

// One axis of the fluid motion: when the current move is over, a new one starts from
// where the head is, towards a new target, lasting a time proportional to the distance.
struct FluidAxis {
  std::uint16_t& Counter;
  std::uint16_t& Period;
  std::int32_t& ProgressStep;
  Fixed& Start;
  Fixed& Delta;
  Fixed Position, Centre;
  std::uint16_t Quarter;
};

void AdvanceFluidAxis(TEngineState& engine, FluidAxis a, Fixed damping) {
  a.Counter = static_cast<std::uint16_t>(a.Counter + 1);
  if (a.Counter <= a.Period) return;
  a.Start = a.Position;
  if (On(engine.LiveSettings.UniformTargets))
    a.Delta = WrapSub(UniformTarget(engine.Random, a.Centre), a.Position);
  else
    a.Delta = WrapAdd(WrapSub(a.Centre, a.Position), GaussianOffset(engine.Random, a.Quarter));
  const Fixed scaled = FixedMul(a.Delta, damping);
  a.Period = static_cast<std::uint16_t>(IntPart(scaled < 0 ? WrapSub(0, scaled) : scaled));
  if (a.Period > 0) {
    a.Counter = 0;
    a.ProgressStep = 16383 / a.Period;
  } else {
    a.Counter = 1;
    a.ProgressStep = 16383;
  }
}

Fixed FluidPosition(Fixed start, Fixed delta, std::uint16_t counter, std::int32_t step) {
  const std::uint32_t progress = static_cast<std::uint32_t>(counter) * static_cast<std::uint32_t>(step);
  return WrapAdd(start, FixedMul(delta, SigmoidTable[progress & TableMask]));
}

void Move(TRingSet& set) {
  TEngineState& engine = set.Engine;
  TRandomSource& random = engine.Random;
  const TSettings& s = engine.LiveSettings;
  TRing& head = *set.Head;
  if (On(s.NoMotion)) return;
  if (On(s.FollowMouse)) {
    head.CentreX = WrapAdd(head.CentreX, FixedMul(WrapSub(engine.MouseX, head.CentreX), set.Damping));
    head.CentreY = WrapAdd(head.CentreY, FixedMul(WrapSub(engine.MouseY, head.CentreY), set.Damping));
    head.Moved = 1;
  } else if (On(s.RandomFluidMotion)) {
    AdvanceFluidAxis(engine,
                     {set.CounterX, set.PeriodX, set.ProgressStepX, set.StartX, set.DeltaX, head.CentreX,
                      engine.ScreenCentreX, engine.CentreQuarterX},
                     set.Damping);
    AdvanceFluidAxis(engine,
                     {set.CounterY, set.PeriodY, set.ProgressStepY, set.StartY, set.DeltaY, head.CentreY,
                      engine.ScreenCentreY, engine.CentreQuarterY},
                     set.Damping);
    head.Moved = 1;
    head.CentreX = FluidPosition(set.StartX, set.DeltaX, set.CounterX, set.ProgressStepX);
    head.CentreY = FluidPosition(set.StartY, set.DeltaY, set.CounterY, set.ProgressStepY);
  } else if (On(s.RandomJumps)) {
    set.CounterX = static_cast<std::uint16_t>(set.CounterX + 1);
    if (set.CounterX <= set.PeriodX) return;
    set.CounterX = 0;
    if (On(s.UniformTargets)) {
      head.CentreX = UniformTarget(random, engine.ScreenCentreX);
      head.CentreY = UniformTarget(random, engine.ScreenCentreY);
    } else {
      head.CentreX = WrapSub(engine.ScreenCentreX, GaussianOffset(random, engine.CentreQuarterX));
      head.CentreY = WrapSub(engine.ScreenCentreY, GaussianOffset(random, engine.CentreQuarterY));
    }
    head.Moved = 1;
  } else if (On(s.ParametricMotion)) {
    set.ParPhaseX1 = static_cast<std::uint16_t>(set.ParPhaseX1 + set.ParStepX1);
    set.ParPhaseY1 = static_cast<std::uint16_t>(set.ParPhaseY1 + set.ParStepY1);
    set.ParPhaseX2 = static_cast<std::uint16_t>(set.ParPhaseX2 + set.ParStepX2);
    set.ParPhaseY2 = static_cast<std::uint16_t>(set.ParPhaseY2 + set.ParStepY2);
    set.PlaceHeadOnPath();
    head.Moved = 1;
  }
}

}  // namespace

void TRingSet::Step() {
  ShiftTrail(*this);
  AnimateAspect(*this);
  ChangeShape(*this);
  Rotate(*this);
  AdvanceColour(*this);
  Move(*this);
}

void TRingSet::Redraw(HDC dc) {
  const HDC saved = Engine.CurrentDC;
  Engine.CurrentDC = dc;
  for (std::int32_t n = LastIndex; n >= 1; --n) DrawRing(Engine, Rings[n]);
  Engine.CurrentDC = saved;
}
