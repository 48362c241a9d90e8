// Building the ring set from the settings in force, and drawing side counts.
#include "engine/RingSet.h"

#include <cmath>
#include <limits>

#include "engine/EngineState.h"
#include "engine/Random.h"

namespace {

constexpr std::int32_t MaxRingCount = 255;

// (numerator / divisor) truncated towards zero and wrapped to 32 bits. A zero divisor
// counts as 1: the nearest valid value of a High that the dialog never lets be 0.
Fixed Quotient(std::int64_t numerator, std::int64_t divisor) {
  if (divisor == 0) divisor = 1;
  return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(numerator / divisor)));
}

// p * 65536 divided by q, as the engine forms fractions of scroll bars.
Fixed Fraction(std::int16_t p, int q) { return Quotient(std::int64_t{p} * 65536, q); }

// Double to single precision without the undefined out-of-range conversion.
float Narrow(double f) {
  if (f > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (f < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(f);
}

// Size fraction 0..1 of a ring at the given depth on the perspective curve.
double PerspectiveCurve(Fixed depth, std::int16_t p, Fixed perspUnit) {
  const Fixed e = FixedMul(FromInt(p), perspUnit);
  if (p >= 0) return Power(FixedToReal(depth), FixedToReal(WrapAdd(e, FixedOne)));
  const Fixed minusE = WrapSub(0, WrapSub(e, FixedOne));
  return 1.0 - Power(1.0 - FixedToReal(depth), FixedToReal(minusE));
}

// A random spin speed: (8..15) * (MinSpeed .. MinSpeed + range - 1) steps, the product
// taken as a 16-bit integer part. The three draws are made in this order.
void PickRotation(TRandomSource& random, TRing& head, std::int16_t minSpeed, std::int16_t speedRange) {
  head.Angle = FromInt(random.RandomInt(16384));
  const int factor = random.RandomInt(8) + 8;
  const int speed = minSpeed + random.RandomInt(static_cast<std::uint16_t>(speedRange));
  head.Spin = FromInt(factor * speed);
}

}  // namespace

std::uint16_t PickSides(TEngineState& engine) {
  const std::uint16_t r = static_cast<std::uint16_t>(engine.Random.RandomInt(engine.SidesTotal) + 1);
  for (std::uint16_t k = 0; k < 10; ++k)
    if (r <= engine.SidesCumulative[k]) return static_cast<std::uint16_t>(k + 1);
  return 0;
}

std::int16_t ChangeRate(int d, bool periodic) {
  if (periodic) return static_cast<std::int16_t>(d);
  // d <= 0 gives Log10 = -150 and so 7600; the largest d a record can hold gives about
  // -140: always within 16 bits.
  return static_cast<std::int16_t>(std::nearbyint((2.0 - Log10(d)) * 50.0));
}

TRingSet::TRingSet(TEngineState& engine) : Engine(engine) {
  const TSettings& s = engine.LiveSettings;

  // 1. Ring count, within 1..255.
  std::int32_t n = s.MaxRings.Position;
  if (n > MaxRingCount) n = MaxRingCount;
  if (n < 1) n = 1;
  LastIndex = n;

  // 2.-5. Depth and size scales.
  const Fixed vanishing = Fraction(s.VanishingPoint.Position, s.VanishingPoint.High + 1);
  const Fixed magUnit = Quotient(262144, s.Magnification.High);
  const Fixed baseSize = FixedMul(FixedMul(FromInt(s.Magnification.Position), magUnit), engine.ScreenRadius);
  const auto invN = static_cast<Fixed>(
      static_cast<std::uint32_t>((std::uint64_t{1} << 32) / (static_cast<std::uint64_t>(n) << 16)));
  const Fixed depthStep = FixedMul(invN, WrapSub(FixedOne, vanishing));
  const Fixed perspUnit = Quotient(327680, s.Perspective.High);

  // 6.-8. Aspect.
  engine.AmplitudeX = Fraction(s.AspectAmplitudeX.Position, s.AspectAmplitudeX.High);
  engine.AmplitudeY = Fraction(s.AspectAmplitudeY.Position, s.AspectAmplitudeY.High);
  AspectStepX = static_cast<std::uint16_t>(s.AspectFrequencyX.Position * 8);
  AspectStepY = static_cast<std::uint16_t>(s.AspectFrequencyY.Position * 8);
  AspectPhaseX = AspectPhaseY = 0;
  AspectAnimated = s.AspectFrequencyX.Position != 0 || s.AspectFrequencyY.Position != 0;
  Fixed ax = engine.AmplitudeX, ay = engine.AmplitudeY;

  // 9. The rings, from the head (i = 0) to the tail.
  Rings.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) {
    const Fixed along = FixedMul(FromInt(s.InOut ? i : n - i), depthStep);
    const Fixed depth = WrapAdd(vanishing, along);
    if (AspectAnimated) {
      ax = WrapSub(FixedOne, FixedMul(SineTable[AspectPhaseX & TableMask] / 2 + FixedOne / 2, engine.AmplitudeX));
      ay = WrapSub(FixedOne, FixedMul(SineTable[AspectPhaseY & TableMask] / 2 + FixedOne / 2, engine.AmplitudeY));
    }
    const float f = Narrow(PerspectiveCurve(depth, s.Perspective.Position, perspUnit));
    const Fixed size = FixedMul(RealToFixed(f), baseSize);
    const std::uint16_t sides = PickSides(engine);
    Rings.emplace_back(engine.ScreenCentreX, engine.ScreenCentreY, sides, FromInt(-10), size, 0, 0, ax, ay);
  }

  // 10. Only the head gets a real colour.
  Head = &Rings[0];
  Head->Colour = FromInt(engine.Random.RandomInt(engine.NumColours));

  // 11.-13. Rates and rotation.
  ShapeRate = ChangeRate(s.ShapeFrequency.High - s.ShapeFrequency.Position, s.ShapePeriodic != 0);
  ShapeCounter = 0;
  RotationCounter = 0;
  Precession = FromInt(s.RotationPrecession.Position * 8);
  SpinPhaseStep = s.RotationFrequency.Position * 4;
  SpinPhase = 0;
  SpinAmplitude = FromInt(s.RotationAmplitude.Position * 2);
  // MaxSpeed below MinSpeed: the nearest valid pair has them equal, a range of 0.
  const int speedRange = s.MaxSpeed.Position - s.MinSpeed.Position;
  SpeedRange = static_cast<std::int16_t>(speedRange < 0 ? 0 : speedRange > 32767 ? 32767 : speedRange);
  RotationRate = ChangeRate(s.RotationChangeFrequency.High - s.RotationChangeFrequency.Position,
                            s.RotationPeriodic != 0);

  // 14. A random starting rotation.
  if (s.RandomRotation) PickRotation(engine.Random, *Head, s.MinSpeed.Position, SpeedRange);

  // 15.-16. Colour and motion state.
  ColourStep = s.ColourStepSize.Position * 6000;
  ColourCount = FromInt(engine.NumColours);
  CounterX = CounterY = 0;
  DeltaX = DeltaY = 0;
  engine.MouseX = engine.ScreenCentreX;
  engine.MouseY = engine.ScreenCentreY;

  // 17. The first motion that is on.
  if (s.NoMotion) {
  } else if (s.FollowMouse) {
    Damping = WrapSub(FixedOne, Fraction(s.MotionDamping.Position, s.MotionDamping.High + 1));
  } else if (s.RandomFluidMotion) {
    Damping = Fraction(s.MotionDamping.Position, s.MotionDamping.High + 1);
    PeriodX = PeriodY = 0;
  } else if (s.RandomJumps) {
    PeriodX = static_cast<std::uint16_t>(s.JumpFrequency.High - s.JumpFrequency.Position);
  } else if (s.ParametricMotion) {
    ParPhaseX1 = ParPhaseX2 = ParPhaseY1 = ParPhaseY2 = 0;
    ParStepX1 = static_cast<std::uint16_t>(2 * s.ParametricFX.Position);
    ParStepX2 = static_cast<std::uint16_t>(2 * s.ParametricRX.Position);
    ParScaleX = Fraction(s.ParametricSX.Position, s.ParametricSX.High);
    ParStepY1 = static_cast<std::uint16_t>(2 * s.ParametricFY.Position);
    ParStepY2 = static_cast<std::uint16_t>(2 * s.ParametricRY.Position);
    ParScaleY = Fraction(s.ParametricSY.Position, s.ParametricSY.High);
    PlaceHeadOnPath();
  }
}

void TRingSet::PlaceHeadOnPath() {
  const TEngineState& engine = Engine;
  const Fixed x = FixedMul(FixedMul(CosineTable[ParPhaseX2 & TableMask], CosineTable[ParPhaseX1 & TableMask]),
                           FixedMul(ParScaleX, engine.ScreenCentreX));
  const Fixed y = FixedMul(FixedMul(CosineTable[ParPhaseY2 & TableMask], SineTable[ParPhaseY1 & TableMask]),
                           FixedMul(ParScaleY, engine.ScreenCentreY));
  Head->CentreX = WrapAdd(engine.ScreenCentreX, x);
  Head->CentreY = WrapAdd(engine.ScreenCentreY, y);
}
