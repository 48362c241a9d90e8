// The non-client area: frame and caption sizes (kept here and nowhere else), the screen
// metrics, and the drawing of frames and title bars in the grey 3-D look.
#pragma once

#include "platform/Styles.h"
#include "platform/Types.h"

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
// The display the window system started on. A windowed host shrinks the screen to its
// window; these stay, so whatever is scaled for the display keeps one scale.
constexpr int SM_CXDISPLAY = 0x1000;
constexpr int SM_CYDISPLAY = 0x1001;

// The metrics, in pixels (at 100 %).
struct NonClientMetrics {
  int BorderWidth = 1;     // WS_BORDER alone: a one-pixel black line
  int FrameWidth = 4;      // WS_CAPTION, WS_DLGFRAME, DS_MODALFRAME: black line + grey 3-D frame
  int CaptionHeight = 18;  // title bar below the frame's top edge
  int ScrollBarSize = 16;  // width of a vertical, height of a horizontal scroll bar
  int CaptionFontEm = 12;  // em size of the caption title, pixels
};
const NonClientMetrics& Metrics();
// Scales the metrics (100 = as above, 200 = twice as big; clamped to 100..400), for the
// UI scale chosen from the display. Set it before windows are made: sizes of existing
// windows stay, their frames are redrawn at the next paint.
void SetNonClientScale(int percent);

int GetSystemMetrics(int index);

// Frame thickness on each side, and the caption height, for a style.
struct FrameSizes {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameSizes FrameFor(DWORD style);
// The client rectangle inside a window rectangle for a style (same coordinates).
RECT ClientRectFor(RECT windowRect, DWORD style);
// The caption bar inside a window rectangle (empty without WS_CAPTION).
RECT CaptionRectFor(RECT windowRect, DWORD style);

// Palette indices of the grey look: system colours that never move.
constexpr std::uint8_t ColourBlack = 0;
constexpr std::uint8_t ColourCaption = 4;            // dark blue
constexpr std::uint8_t ColourFace = 7;               // light grey
constexpr std::uint8_t ColourInactiveCaption = 248;  // dark grey
constexpr std::uint8_t ColourShadow = 248;
constexpr std::uint8_t ColourWhite = 255;
