// The 256 pens the rings are drawn with: pen i draws palette index i, all in one style.
//
//   if (!CreatePens(engine.PenTable, PaletteHandle, PenStyleFor(settings))) { show PensErrorText; quit; }
//   ...
//   DeletePens(engine.PenTable);
#pragma once

#include "platform/Types.h"
#include "record/Settings.h"

inline constexpr const char* PensErrorText = "Error creating pens\rYou are advised to re-boot";
inline constexpr const char* PensErrorCaption = "GDI cockup";

constexpr int SolidPens = 0;
constexpr int DottedPens = 1;

// The pen style a record asks for: SolidPens for "Solid lines" or "Just vertices",
// DottedPens for "Dotted lines"; SolidPens too when none of the three is set, so the
// rings stay visible.
int PenStyleFor(const TSettings& settings);

// Realizes palette on the screen, then makes pens[0..255] (an engine state's PenTable) in
// the style (SolidPens or DottedPens). False when a pen cannot be made: the pens after it
// are not made and keep what they held. Pens already in the table are deleted first, so
// a call replaces them.
bool CreatePens(HPEN (&pens)[256], HPALETTE palette, int style);

// Deletes the 256 pens; the table holds 0 afterwards.
void DeletePens(HPEN (&pens)[256]);
