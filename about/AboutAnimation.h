// The about box's per-frame work that needs no window: the speed scroll bars and the
// rates they set, the random start phases, the frame count, the frame-rate readout and
// the frame itself. The about dialog owns one TAboutAnimation per opening and puts the
// frame and the readout text on screen.
//
// Use:   animation.Setup(LastColour);                   in SetupWindow
//        animation.ScrollBarMoved(id, position);         when a speed bar moves
//        if (animation.Tick()) SetWindowText(RateLabel, RateText.c_str());
//        ... then show animation.Frame() (FrameBytes bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "about/SphereRenderer.h"
#include "platform/Types.h"
#include "resources/AboutDialogIds.h"

// A speed scroll bar of the about box: its range, start position, and the rate it sets
// (position x Factor).
struct TSpeedBar {
  UINT Id;
  std::int16_t Low, High, Start;
  std::uint16_t Factor;
  std::uint16_t TAnimationState::*Rate;
};

constexpr int SpeedBarPage = 5;  // the step of a click in the shaft

constexpr TSpeedBar SpeedBars[4] = {
    {IdSpinBar, 0, 20, 1, 8, &TAnimationState::SpinRate},       // top left
    {IdBreathBar, 0, 50, 10, 1, &TAnimationState::BreathRate},  // top right
    {IdScrollBar, 0, 10, 1, 1, &TAnimationState::ScrollRate},   // bottom left
    {IdWobbleBar, 0, 10, 2, 4, &TAnimationState::WobbleRate},   // bottom right
};

// Readout globals; they keep their values from one opening of the about box to the next.
extern float FrameRate;       // frames per second measured at the last frame
extern float ShownRate;       // the rate last written to the readout (10.0 at each set-up)
extern std::string RateText;  // the readout text last formatted; empty until then

constexpr float ShownRateAtSetup = 10.0f;

// Sets the rate that scroll bar `id` governs from its position; false (and nothing
// changed) for an id that is not a speed bar.
bool SetRateFromScrollBar(TAnimationState& state, UINT id, int position);

// Whether the readout is rewritten on this frame: every fourth frame, and only when the
// rate has moved by more than 0.09 frames/s from the one shown.
bool ReadoutDue(std::uint16_t frameCount, float frameRate, float shownRate);

class TAboutAnimation {
 public:
  TAboutAnimation();
  ~TAboutAnimation();  // leaves FramePixels pointing at nothing if it pointed here
  TAboutAnimation(const TAboutAnimation&) = delete;
  TAboutAnimation& operator=(const TAboutAnimation&) = delete;

  // Start of an opening: clears the frame and makes it the renderer's, sets the depth
  // shading for palette colours 10 .. 9 + lastColour, random start phases, frame count
  // 0, the start rates of the speed bars and ShownRate 10.0.
  void Setup(std::uint16_t lastColour);

  // The response to speed bar `id` moving to `position`.
  void ScrollBarMoved(UINT id, int position) { SetRateFromScrollBar(State, id, position); }

  // One frame: counts it, measures the frame rate (interval timer), updates FrameRate,
  // and ShownRate and RateText when the readout is due, clears the frame and renders
  // the next one. Returns true when RateText has changed and should be shown.
  bool Tick();

  const std::uint8_t* Frame() const { return FrameBuffer.get(); }

  TAnimationState State;

 private:
  std::unique_ptr<std::uint8_t[]> FrameBuffer;  // FrameBytes bytes, zeroed
};
