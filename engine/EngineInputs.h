// The program-wide values the ring engine reads: the settings in force, the drawing
// surface, the screen geometry, the mouse, the side-count weights and the pens. The main
// window and the palette layer set them; the engine reads them (and sets the mouse to
// the screen centre, and the aspect amplitudes, whenever it builds a ring set).
// Touched by the main thread only.
#pragma once

#include <cstdint>

#include "engine/FixedMath.h"
#include "platform/Types.h"
#include "record/Settings.h"

extern TSettings LiveSettings;        // the record in force; a copy of the window's settings
extern HDC CurrentDC;                 // the surface of the current step or paint
extern Fixed ScreenCentreX;           // ((width - 1) div 2) pixels
extern Fixed ScreenCentreY;           // ((height - 1) div 2) pixels
extern Fixed ScreenRadius;            // the smaller of the two centres
extern std::uint16_t CentreQuarterX;  // integer part of ScreenCentreX shifted right by 2
extern std::uint16_t CentreQuarterY;
extern Fixed MouseX;  // last mouse position, integer part in pixels
extern Fixed MouseY;
extern std::uint16_t SidesCumulative[10];  // element k: weights of 1..k+1 sides summed
extern std::uint16_t SidesTotal;           // the sum of all ten weights
extern std::uint16_t NumColours;           // colours of the palette file (at most 236)
extern HPEN PenTable[256];                 // one pen per palette index
extern Fixed AmplitudeX;                   // aspect amplitudes, written when a ring set is built
extern Fixed AmplitudeY;

// Every input back to its value at program start.
void ResetEngineInputs();

// Sets ScreenCentreX/Y, ScreenRadius and CentreQuarterX/Y for a screen of the given size.
//   SetScreenGeometry(640, 480);  // centres 319 and 239, radius 239, quarters 79 and 59
void SetScreenGeometry(int width, int height);

// Rebuilds SidesCumulative and SidesTotal from the record's ten side weights (the
// weight of k + 1 sides is -SideWeights[k].Position; sums wrap at 16 bits).
void BuildSidesTable(const TSettings& settings);
