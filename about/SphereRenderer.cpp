#include "about/SphereRenderer.h"

#include <cassert>
#include <cstdlib>

FixedMatrix SphereMatrix{};
Fixed SphereOffsetX = 0;
Fixed SphereOffsetY = 0;
std::uint8_t* FramePixels = nullptr;
Fixed ColourScale = 0;

namespace {

using namespace SphereDetail;

bool TablesReady() { return CosineTable != nullptr && SineTable != nullptr && SigmoidTable != nullptr; }

// (SineTable[k x phase] . amplitude) x 10; the multiple of the phase wraps at 16 bits,
// harmlessly, since the table repeats every 16384 steps.
Fixed Wobble(unsigned k, std::uint16_t phase, Fixed amplitude) {
  const Fixed swing = FixedMul(SineTable[TableIndex(k * phase)], amplitude);
  return Wrap(Bits(swing) * 10u);
}

}  // namespace

void SetupSphere(std::uint16_t lastColour, std::uint8_t* frame) {
  FramePixels = frame;
  // lastColour / 256 in 16.16, which comes to lastColour x 256 raw.
  ColourScale = static_cast<Fixed>((static_cast<std::int64_t>(lastColour) << 32) / (std::int64_t{256} << 16));
}

std::array<std::int16_t, BandLatitudeCount> BandLatitudes(Fixed fill) {
  const Fixed squeeze = FixedMul(WrapSub(FixedOne, fill), BandSqueeze);
  const Fixed step = WrapSub(BandLimit, squeeze) / 8;
  const Fixed first = WrapSub(WrapAdd(step / 2, squeeze / 2), BandCentre);
  std::array<std::int16_t, BandLatitudeCount> latitudes{};
  for (int i = 0; i < BandLatitudeCount; ++i)
    latitudes[i] = IntPart(Wrap(Bits(first) + static_cast<std::uint32_t>(i) * Bits(step)));
  return latitudes;
}

void RenderSphere(Fixed radius, Fixed fill, std::uint16_t column) {
  assert(FramePixels != nullptr && "RenderSphere: SetupSphere has not given it a frame");
  assert(TablesReady() && "RenderSphere: the tables are not built");
  if (FramePixels == nullptr || !TablesReady()) return;
  std::uint8_t* frame = FramePixels;
  ForEachSpherePoint(radius, fill, column, [frame](const TSpherePoint& point) {
    // The frame index wraps at 16 bits; what would land past the frame's end is dropped.
    const std::uint32_t at = (static_cast<std::uint32_t>(point.Y) * FrameWidth + static_cast<std::uint32_t>(point.X)) &
                             0xFFFFu;
    if (at < FrameBytes) frame[at] = point.Colour;
  });
}

void AdvanceAnimation(TAnimationState& state) {
  assert(TablesReady() && "AdvanceAnimation: the tables are not built");
  if (!TablesReady()) return;
  const std::uint16_t phase = state.WobblePhase;
  SphereOffsetX = Wobble(6, phase, 50 * 65536);
  SphereOffsetY = Wobble(8, phase, 30 * 65536);
  const Fixed tilt = Wobble(7, phase, 120 * 65536);
  // SpinRate x 65536 x FrameCount: a whole number of turns when FrameCount wraps at 32768.
  const Fixed spin = Wrap(static_cast<std::uint32_t>(state.SpinRate) * 65536u * state.FrameCount);
  const Fixed roll = Wobble(9, phase, 100 * 65536);

  state.WobblePhase = static_cast<std::uint16_t>((phase + state.WobbleRate) & 0x3FFF);
  state.ScrollColumn = static_cast<std::uint16_t>((state.ScrollColumn + state.ScrollRate) & 0x1FF);
  state.BreathPhase = static_cast<std::uint16_t>((state.BreathPhase + 20u * state.BreathRate) & 0x7FFF);

  // A triangle wave over the sigmoid; an odd BreathPhase keeps the index in 1..16383.
  const Fixed breath = SigmoidTable[TableIndex(static_cast<unsigned>(std::abs(16384 - state.BreathPhase)))];
  state.BandFill = FixedMul(breath, breath);

  RotationMatrix(static_cast<AngleIndex>(IntPart(tilt)), static_cast<AngleIndex>(IntPart(spin)),
                 static_cast<AngleIndex>(IntPart(roll)), SphereMatrix);
  RenderSphere(SphereRadius, state.BandFill, state.ScrollColumn);
}
