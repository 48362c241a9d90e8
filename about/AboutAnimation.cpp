/*
 * Prepares and steps the about box's sphere animation. Setup zeroes the frame, hands it to the
 * renderer and seeds State. Tick then times the gap since the previous tick, decides whether the
 * readout text changes, and has AdvanceAnimation draw into the cleared frame.
 */
#include "about/AboutAnimation.h"

#include <algorithm>
#include <cmath>

#include "about/FormatRate.h"
#include "about/IntervalTimer.h"
#include "engine/Random.h"

float FrameRate = 0.0f;
float ShownRate = 0.0f;
std::string RateText;

bool SetRateFromScrollBar(TAnimationState& state, UINT id, int position) {
  for (const TSpeedBar& bar : SpeedBars) {
    if (bar.Id != id) continue;
    state.*bar.Rate = static_cast<std::uint16_t>(position * bar.Factor);
    return true;
  }
  return false;
}

bool ReadoutDue(std::uint16_t frameCount, float frameRate, float shownRate) {
  return (frameCount & 3) == 0 && std::fabs(static_cast<double>(frameRate) - static_cast<double>(shownRate)) > 0.09;
}

TAboutAnimation::TAboutAnimation() : FrameBuffer(std::make_unique<std::uint8_t[]>(FrameBytes)) {}

TAboutAnimation::~TAboutAnimation() {
  // Compares first, so a frame that another owner has set stays in place.
  if (FramePixels == FrameBuffer.get()) FramePixels = nullptr;
}

void TAboutAnimation::Setup(std::uint16_t lastColour) {
  std::fill_n(FrameBuffer.get(), FrameBytes, std::uint8_t{0});
  SetupSphere(lastColour, FrameBuffer.get());
  State = TAnimationState{};
  // Follows the reset of State, which zeroes the rates; the spin bar, for one, starts at 1 x 8 =
  // 8.
  for (const TSpeedBar& bar : SpeedBars) SetRateFromScrollBar(State, bar.Id, bar.Start);
  State.WobblePhase = static_cast<std::uint16_t>(RandomInt(1024) * 16);
  // The + 1 makes the phase odd, and AdvanceAnimation's even steps of 20 x BreathRate keep it odd.
  State.BreathPhase = static_cast<std::uint16_t>(RandomInt(1024) * 16 + 1);
  ShownRate = ShownRateAtSetup;
}

bool TAboutAnimation::Tick() {
  State.FrameCount = static_cast<std::uint16_t>((State.FrameCount + 1) & 0x7FFF);
  SampleTimer();
  // Must come before RestartTimer, which overwrites StartTicks.
  FrameRate = static_cast<float>(1.0 / ElapsedSeconds());
  RestartTimer();
  bool readoutChanged = false;
  if (ReadoutDue(State.FrameCount, FrameRate, ShownRate)) {
    RateText = FormatRate(FrameRate);
    ShownRate = FrameRate;
    readoutChanged = true;
  }
  std::fill_n(FrameBuffer.get(), FrameBytes, std::uint8_t{0});
  FramePixels = FrameBuffer.get();
  AdvanceAnimation(State);
  return readoutChanged;
}
