// Dialog units: templates measure in quarters of the dialog font's average character
// width and eighths of its height, so a dialog keeps its proportions whatever the font.
// The font itself grows with the UI scale, which keeps dialogs readable on large screens.
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/UiScale.h"

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct BaseUnits {
  int X = 0, Y = 0;
  friend bool operator==(const BaseUnits&, const BaseUnits&) = default;
};

// The base units of a font from its metrics (average character width, cell height).
BaseUnits BaseUnitsOf(HFONT font);
// Dialog units to pixels, rounded to nearest as dialog layout classically is.
RECT DialogUnitsToPixels(RECT du, BaseUnits units);

// The font of a template's face and point size at the current UI scale (cached; do not
// delete it). 8 points are 11 pixels at scale 1. 0 when no font can be had.
HFONT DialogFont(const char* faceName, int pointSize);
// The base units of the default dialog font ("helv", 8 points):
// MAKELPARAM(horizontal, vertical).
LPARAM GetDialogBaseUnits();
// Converts a rectangle in dialog units to pixels with a dialog's own font.
bool MapDialogRect(HWND dialog, RECT* rect);
// The font a dialog was made with (its controls share it); 0 for a non-dialog window.
HFONT GetDialogFont(HWND dialog);
