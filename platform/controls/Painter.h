// The grey 3-D look: every bevel, frame, arrow, check mark and picture the controls draw
// comes from here, so the look is decided in one place. Line widths grow with the UI
// scale (Thickness()).
//
//   RECT inner = DrawFrame(dc, rect, FrameStyle::Button);
//   DrawLabel(dc, font, "&Load", inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

struct Picture;
struct MaskedPicture;

// Palette indices of the look (fixed system colours).
constexpr std::uint8_t FaceColour = 7;         // light grey
constexpr std::uint8_t ShadowColour = 248;     // dark grey
constexpr std::uint8_t HighlightColour = 255;  // white
constexpr std::uint8_t TextColour = 0;         // black
constexpr std::uint8_t FieldColour = 255;      // edit and list background
constexpr std::uint8_t SelectionColour = 4;    // dark blue behind selected text
constexpr std::uint8_t SelectedTextColour = 255;

enum class FrameStyle {
  Raised,         // white top-left, dark grey bottom-right
  Sunken,         // dark grey top-left, white bottom-right
  Etched,         // a sunken groove: a frame round a few controls
  Button,         // black outline, raised twice
  DefaultButton,  // heavier black outline, raised twice
  PushedButton,   // black outline, dark grey top-left: the pressed look
  Field,          // sunken twice, the inner edge black: edit fields and list boxes
  Box,            // a small sunken white box: check boxes
  Outline,        // a one-pixel black line
};

// The width of one line of a bevel at the current UI scale.
int Thickness();

void FillSolid(HDC dc, RECT r, std::uint8_t colour);
// Draws the frame along the inside of `r` and returns the rectangle inside it.
RECT DrawFrame(HDC dc, RECT r, FrameStyle style);
// A dividing line across `r` (horizontal when wider than high): a dark and a white line.
void DrawDivider(HDC dc, RECT r);

enum class ArrowDirection { Up, Down, Left, Right };
// A filled triangle centred in `r` (grey when disabled).
void DrawArrow(HDC dc, RECT r, ArrowDirection direction, bool enabled);
// The tick of a checked box, inside the box's inner rectangle.
void DrawCheckMark(HDC dc, RECT inner, bool enabled);
// A round radio button in `r` (a square), with its dot when checked.
void DrawRadio(HDC dc, RECT r, bool checked, bool pressed, bool enabled);

// Text with "&" mnemonics (unless DT_NOPREFIX), transparent, black; etched grey when
// disabled. Returns the height DrawText gave.
int DrawLabel(HDC dc, HFONT font, const char* text, RECT r, unsigned format, bool enabled);
// The size a label takes (one line, mnemonics removed unless DT_NOPREFIX).
SIZE LabelExtent(HDC dc, HFONT font, const char* text, unsigned format);

// Pictures at their top-left corner, each pixel a square of `scale` pixels; a masked
// picture leaves its transparent pixels alone and is enlarged with smoothed diagonals
// (platform/res/PixelArtScale.h), which keeps icons and glyphs crisp at every scale.
void DrawPicture(HDC dc, const Picture& picture, int x, int y, int scale);
void DrawMaskedPicture(HDC dc, const MaskedPicture& picture, int x, int y, int scale, bool enabled);
