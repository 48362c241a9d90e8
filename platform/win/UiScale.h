// The UI scale: the whole factor by which dialogs, fonts, bevels, the cursor and pictures
// grow, so that they keep their size on dense screens and every line stays crisp.
#pragma once

#include <string>

// What the choice is made from. Null texts are variables that are not set.
struct ScaleSources {
  const char* quorbsScale = nullptr;    // QUORBS_SCALE: ours, a whole number 1..4
  const char* gdkScale = nullptr;       // GDK_SCALE: the desktop's whole scale
  const char* qtScaleFactor = nullptr;  // QT_SCALE_FACTOR: the desktop's scale, may be fractional
  int xftDpi = 0;                       // X resource Xft.dpi; 0 when the desktop sets none
  int displayWidth = 0, displayHeight = 0;
};

struct ScaleChoice {
  int scale = 1;
  std::string problem;  // why a QUORBS_SCALE was not taken; empty when there is none
};

// The first of: QUORBS_SCALE; the desktop's scale (GDK_SCALE, QT_SCALE_FACTOR, Xft.dpi / 96,
// rounded to the nearest whole step); the display's size (UiScaleFor). A desktop scale is
// kept small enough for the settings dialog to fit the display. Results are 1..4.
ScaleChoice ChooseUiScale(const ScaleSources& sources);

// The scale for a display by its size alone: 1 up to 1920 pixels wide (or 1080 high), 2 at
// 3840 x 2160, and so on.
int UiScaleFor(int screenWidth, int screenHeight);

// The scale of the display the window system started on (a windowed host keeps it), from
// the environment and the host's desktop settings. Reports a bad QUORBS_SCALE once.
int UiScale();
// The same for a display of the size given, for the host's start, before the window
// system has recorded the display it measured.
int UiScaleOn(int displayWidth, int displayHeight);
