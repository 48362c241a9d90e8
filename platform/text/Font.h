// Fonts: a face found by name through fontconfig, at a pixel height, normal or bold.
// Text is drawn with the font selected into the DC (Text.h); a DC starts with the stock
// system font (a 13-pixel sans).
//
//   HFONT font = CreateFont(-11, FW_NORMAL, "helv");
//   HFONT old = SelectObject(dc, font); ... SelectObject(dc, old); DeleteObject(font);
#pragma once

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

// A font for a face name ("helv", "MS Sans Serif", "Courier", ...; see FontMatch.h) and a
// height in pixels: negative for the em size, positive for the cell height (ascent plus
// descent), 0 for the default 13-pixel em. `weight` FW_BOLD (600 and above) is bold.
// 0, with a message on stderr, when no font can be found or opened.
HFONT CreateFont(int height, int weight, const char* faceName);
// Deletes a font; DCs that had it selected go back to the system font. False for a
// stale handle; stock fonts are not deleted (true).
bool DeleteObject(HFONT font);
// Selects a font into a DC; returns the one it replaces (the stock system font at
// first), or 0 (and no change) for a stale DC or font.
HFONT SelectObject(HDC dc, HFONT font);
// Copies the family name of the DC's font (at most count - 1 characters and a
// terminator); returns the characters copied, 0 for a stale DC or when no font exists.
int GetTextFace(HDC dc, int count, char* faceName);
