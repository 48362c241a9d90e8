// The ring set: the whole animated figure, a trail of N + 1 rings (ring 0, the head, is
// never drawn) and the motion, rotation, shape and colour state that drives it. Built
// on an engine state (EngineState.h: the record in force, the screen, the pens, the
// random sources...), which it keeps by reference and reads at every step; the state
// must outlive it. Its settings-derived values never change while it lives. The frame
// step (FrameStep.cpp) and the drawing (Drawing.cpp) live in their own files.
//
//   engine.SetScreenGeometry(640, 480);
//   engine.BuildSidesTable(engine.LiveSettings);
//   auto rings = std::make_unique<TRingSet>(engine);
//
// Stored records are not validated elsewhere, so the build takes every value that would
// divide by zero or leave the ranges the dialog keeps as its nearest valid value: fewer
// than 1 ring is 1 ring (more than 255 is 255), a zero divisor (a High of 0, or a High
// of -1 where High + 1 divides) counts as 1, and a MaxSpeed below MinSpeed gives a
// speed range of 0 (every random spin uses MinSpeed). All arithmetic that the record
// can push past 32 bits wraps instead of overflowing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/EngineState.h"
#include "engine/FixedMath.h"
#include "engine/Ring.h"

class TRingSet {
 public:
  // Builds the set from the state's LiveSettings, screen geometry, NumColours and
  // side-count table, drawing from its random sources; sets its AmplitudeX/Y and puts its
  // MouseX/Y on the screen centre. Needs BuildTables.
  explicit TRingSet(TEngineState& engine);
  TRingSet(const TRingSet&) = delete;
  TRingSet& operator=(const TRingSet&) = delete;

  // Puts the head on the parametric path at the current phases:
  //   x = cx + (cos X2 * cos X1) * (ParScaleX * cx), y = cy + (cos Y2 * sin Y1) * (ParScaleY * cy)
  void PlaceHeadOnPath();

  // One frame: the trail shift (erasing and drawing ring by ring on the state's
  // CurrentDC), then the head's aspect, shape, rotation, colour and motion. The caller has
  // selected and realized the palette into CurrentDC and puts its pen back afterwards.
  void Step();
  // Draws rings N..1 on dc (the head is never drawn), with dc as CurrentDC meanwhile.
  void Redraw(HDC dc);

  TEngineState& Engine;        // the inputs and outputs this set steps with
  TRing* Head = nullptr;       // Rings[0]
  std::int32_t LastIndex = 0;  // N: the set holds rings 0..N
  bool AspectAnimated = false;
  std::uint16_t AspectPhaseX = 0, AspectPhaseY = 0;  // wrap freely
  std::uint16_t AspectStepX = 0, AspectStepY = 0;
  std::uint16_t ShapeCounter = 0;
  std::int16_t ShapeRate = 0;  // period in frames, or chance in percent
  std::uint16_t RotationCounter = 0;
  std::int16_t RotationRate = 0;
  Fixed Precession = 0;  // head angle increase per frame (sinusoidal rotation)
  std::int32_t SpinPhaseStep = 0;
  std::uint16_t SpinPhase = 0;  // kept in 0..16383
  Fixed SpinAmplitude = 0;
  std::int16_t SpeedRange = 0;  // MaxSpeed - MinSpeed, never negative
  Fixed ColourStep = 0;         // colour advance per frame
  Fixed ColourCount = 0;        // NumColours as a Fixed
  Fixed Damping = 0;            // follow-mouse or fluid-motion factor
  std::uint16_t PeriodX = 0, CounterX = 0, PeriodY = 0, CounterY = 0;
  std::int32_t ProgressStepX = 0, ProgressStepY = 0;
  Fixed StartX = 0, StartY = 0, DeltaX = 0, DeltaY = 0;
  std::uint16_t ParPhaseX1 = 0, ParStepX1 = 0, ParPhaseX2 = 0, ParStepX2 = 0;
  Fixed ParScaleX = 0;
  std::uint16_t ParPhaseY1 = 0, ParStepY1 = 0, ParPhaseY2 = 0, ParStepY2 = 0;
  Fixed ParScaleY = 0;
  std::vector<TRing> Rings;  // N + 1 rings; Rings[0] is the head
};

// A random side count 1..10 drawn from the state's SidesCumulative/SidesTotal (with its
// random source), or 0 when every weight is zero.
std::uint16_t PickSides(TEngineState& engine);

// The re-pick rate of a frequency scroll bar with d = High - Position: d itself when
// periodic, else the chance in percent nearest((2 - Log10(d)) * 50), ties to even.
std::int16_t ChangeRate(int d, bool periodic);
