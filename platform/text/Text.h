// Text on a DC with its selected font (Font.h), in its text colour, without
// anti-aliasing: a pixel is either the text colour or untouched, or, with an OPAQUE
// background mode, the background colour over the text's cell. Texts are UTF-8.
//
//   SetTextColor(dc, RGB(0, 0, 0)); SetBkMode(dc, TRANSPARENT);
//   RECT r{4, 4, 120, 20}; DrawText(dc, "&Load settings", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

struct TEXTMETRIC {
  int tmHeight = 0;  // cell height: ascent + descent
  int tmAscent = 0, tmDescent = 0;
  int tmInternalLeading = 0;  // cell height above the em size
  int tmExternalLeading = 0;  // extra space the font asks for between lines
  int tmAveCharWidth = 0;     // average width of the letters A-Z, a-z, rounded
  int tmMaxCharWidth = 0;
  int tmWeight = 0;  // FW_NORMAL or FW_BOLD
};

// Draws `count` bytes of text (count < 0, or a terminator before `count`: up to the
// terminator) with the cell's top-left
// corner at (x, y). False for a stale DC, a null text, or when no font exists.
bool TextOut(HDC dc, int x, int y, const char* text, int count);

// Draws formatted text in a rectangle (DT_LEFT / DT_CENTER / DT_RIGHT, DT_TOP /
// DT_VCENTER / DT_BOTTOM with DT_SINGLELINE, DT_WORDBREAK, DT_NOPREFIX, DT_NOCLIP, see
// TextLayout.h), clipped to the rectangle unless DT_NOCLIP. DT_PATH_ELLIPSIS with
// DT_SINGLELINE shortens a path too wide for the rectangle from the left (ShortPath.h).
// With DT_CALCRECT nothing is drawn: the rectangle's right and bottom are set to fit the
// text. Returns the text's height, 0 on failure.
int DrawText(HDC dc, const char* text, int count, RECT* rect, unsigned format);

// The width and height of a one-line text (count < 0: up to the terminator); an empty
// text is 0 wide and one cell high. False for a stale DC or when no font exists.
bool GetTextExtentPoint(HDC dc, const char* text, int count, SIZE* size);

// The metrics of the DC's font; false for a stale DC or when no font exists.
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
