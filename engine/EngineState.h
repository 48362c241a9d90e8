// TEngineState: everything the ring engine reads and writes besides a ring set's own
// fields, in one object that its caller owns: the record in force, the drawing surface,
// the screen geometry, the mouse, the side-count weights, the colour count, the pens, the
// aspect amplitudes and the random sources. A ring set is built on one state and keeps a
// reference to it, so two ring sets with different states (records, screens, surfaces)
// step side by side in one process without touching each other.
//
//   TEngineState engine;                   // owned by the main window (or a test)
//   engine.LiveSettings = settings;
//   engine.SetScreenGeometry(640, 480);
//   engine.BuildSidesTable(engine.LiveSettings);
//   engine.NumColours = 236;               // from the palette; pens from CreatePens
//   auto rings = std::make_unique<TRingSet>(engine);
//   engine.CurrentDC = dc;  rings->Step();
//
// The caller sets the inputs; the engine writes back only the mouse (put on the screen
// centre when a ring set is built), the aspect amplitudes (when a ring set is built) and
// CurrentDC (for the time of a Redraw). Touched by one thread at a time.
#pragma once

#include <cstdint>

#include "engine/FixedMath.h"
#include "engine/Random.h"
#include "platform/Types.h"
#include "record/Settings.h"

struct TEngineState {
  TSettings LiveSettings = BuiltInSettings();  // the record in force; a copy of the window's settings
  HDC CurrentDC{};                             // the surface of the current step or paint
  Fixed ScreenCentreX = 0;                     // ((width - 1) div 2) pixels
  Fixed ScreenCentreY = 0;                     // ((height - 1) div 2) pixels
  Fixed ScreenRadius = 0;                      // the smaller of the two centres
  std::uint16_t CentreQuarterX = 0;            // integer part of ScreenCentreX shifted right by 2
  std::uint16_t CentreQuarterY = 0;
  Fixed MouseX = 0;  // last mouse position, integer part in pixels
  Fixed MouseY = 0;
  std::uint16_t SidesCumulative[10] = {};  // element k: weights of 1..k+1 sides summed
  std::uint16_t SidesTotal = 0;            // the sum of all ten weights
  std::uint16_t NumColours = 0;            // colours of the palette file (at most 236)
  HPEN PenTable[256] = {};                 // one pen per palette index; the owner deletes them
  Fixed AmplitudeX = 0;                    // aspect amplitudes, written when a ring set is built
  Fixed AmplitudeY = 0;
  TRandomSource Random;  // the engine's draws: side counts, colours, spins, targets

  // Sets ScreenCentreX/Y, ScreenRadius and CentreQuarterX/Y for a screen of the given size.
  //   SetScreenGeometry(640, 480);  // centres 319 and 239, radius 239, quarters 79 and 59
  void SetScreenGeometry(int width, int height);

  // Rebuilds SidesCumulative and SidesTotal from the record's ten side weights (the
  // weight of k + 1 sides is -SideWeights[k].Position; sums wrap at 16 bits).
  void BuildSidesTable(const TSettings& settings);
};
