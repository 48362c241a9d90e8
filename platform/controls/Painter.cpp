/*
 * Paints the controls' shapes out of solid palette-coloured rectangles, single pixels and DrawText
 * calls. Most line work ends in FillSolid. Frames are built from the outside in: a ring or bevel
 * paints its strips and returns the rectangle left inside, which the next ring takes as its
 * bounds, so the order of the calls decides the look. No state is kept between calls. The label
 * functions put back the font they select, while DrawLabel leaves the text colour and background
 * mode changed in the DC.
 */
#include "platform/controls/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/controls/DialogUnits.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/res/PixelArtScale.h"
#include "platform/res/Resources.h"

int Thickness() { return UiScale(); }

// An empty or inverted rectangle paints nothing, so callers may pass strips that have shrunk away
// in a small control. `colour` is a palette index, not an RGB value, and the brush lives only for
// this one call.
void FillSolid(HDC dc, RECT r, std::uint8_t colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(colour));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

namespace {

// One bevel ring of width t: `light` along the top and left, `dark` along the bottom
// and right. Returns the rectangle inside it.
RECT Bevel(HDC dc, RECT r, std::uint8_t light, std::uint8_t dark, int t) {
  // The light strips stop t short of the far corners and the dark ones run the full length, so the
  // top-right and bottom-left corners come out dark. With r = {0,0,10,10} and t = 1 the top strip
  // covers x 0 to 8, the right strip covers x = 9 from y 0 to 9, and {1,1,9,9} is returned.
  FillSolid(dc, {r.left, r.top, r.right - t, r.top + t}, light);
  FillSolid(dc, {r.left, r.top, r.left + t, r.bottom - t}, light);
  FillSolid(dc, {r.left, r.bottom - t, r.right, r.bottom}, dark);
  FillSolid(dc, {r.right - t, r.top, r.right, r.bottom}, dark);
  return RECT{r.left + t, r.top + t, r.right - t, r.bottom - t};
}

RECT Ring(HDC dc, RECT r, std::uint8_t colour, int t) { return Bevel(dc, r, colour, colour, t); }

// A black outline with its corner pixels left grey: the rounded look of a push button.
RECT ButtonOutline(HDC dc, RECT r, int t) {
  // Each strip stops t short of both ends, so the four t by t corners are never painted and keep
  // whatever the caller drew there.
  FillSolid(dc, {r.left + t, r.top, r.right - t, r.top + t}, TextColour);
  FillSolid(dc, {r.left + t, r.bottom - t, r.right - t, r.bottom}, TextColour);
  FillSolid(dc, {r.left, r.top + t, r.left + t, r.bottom - t}, TextColour);
  FillSolid(dc, {r.right - t, r.top + t, r.right, r.bottom - t}, TextColour);
  return RECT{r.left + t, r.top + t, r.right - t, r.bottom - t};
}

}  // namespace

// Only the border strips are painted; filling the returned rectangle is up to the caller. At t = 1
// a 40 x 20 Button loses 3 pixels on each side and leaves 34 x 14, while a DefaultButton loses 4
// and leaves 32 x 12.
RECT DrawFrame(HDC dc, RECT r, FrameStyle style) {
  int t = Thickness();
  switch (style) {
    case FrameStyle::Raised: return Bevel(dc, r, HighlightColour, ShadowColour, t);
    case FrameStyle::Sunken: return Bevel(dc, r, ShadowColour, HighlightColour, t);
    case FrameStyle::Etched:
      // A white ring one step down-right, the dark ring over it: a groove.
      Ring(dc, {r.left + t, r.top + t, r.right, r.bottom}, HighlightColour, t);
      // This must come second: where the two rings cross, the dark one has to cover the white one.
      Ring(dc, {r.left, r.top, r.right - t, r.bottom - t}, ShadowColour, t);
      return RECT{r.left + 2 * t, r.top + 2 * t, r.right - 2 * t, r.bottom - 2 * t};
    case FrameStyle::Button: {
      RECT in = ButtonOutline(dc, r, t);
      in = Bevel(dc, in, HighlightColour, ShadowColour, t);
      return Bevel(dc, in, HighlightColour, ShadowColour, t);
    }
    case FrameStyle::DefaultButton: {
      RECT in = ButtonOutline(dc, r, t);
      in = Ring(dc, in, TextColour, t);
      in = Bevel(dc, in, HighlightColour, ShadowColour, t);
      return Bevel(dc, in, HighlightColour, ShadowColour, t);
    }
    case FrameStyle::PushedButton: {
      RECT in = ButtonOutline(dc, r, t);
      FillSolid(dc, {in.left, in.top, in.right, in.top + t}, ShadowColour);
      FillSolid(dc, {in.left, in.top, in.left + t, in.bottom}, ShadowColour);
      // Measured from r this is 3t in at the left and top but only 2t at the right and bottom,
      // where Button gives 3t all round. Content centred in the result therefore shifts down-right
      // by half of t when the button goes down.
      return RECT{in.left + 2 * t, in.top + 2 * t, in.right - t, in.bottom - t};
    }
    case FrameStyle::Field: {
      RECT in = Bevel(dc, r, ShadowColour, HighlightColour, t);
      return Bevel(dc, in, TextColour, FaceColour, t);
    }
    case FrameStyle::Box: {
      RECT in = Bevel(dc, r, ShadowColour, HighlightColour, t);
      return Ring(dc, in, TextColour, t);
    }
    case FrameStyle::Outline: return Ring(dc, r, TextColour, t);
  }
  // Reached only by a value outside the enumeration: nothing is drawn and the full rectangle comes
  // back.
  return r;
}

void DrawDivider(HDC dc, RECT r) {
  int t = Thickness();
  if (r.Width() >= r.Height()) {
    // The dark and white lines are centred as a pair: with height 10 and t = 1 they lie at top + 4
    // and top + 5. When r is thinner than 2t the pair starts at its top edge instead of above it.
    int y = r.top + std::max(0, (r.Height() - 2 * t) / 2);
    FillSolid(dc, {r.left, y, r.right, y + t}, ShadowColour);
    FillSolid(dc, {r.left, y + t, r.right, y + 2 * t}, HighlightColour);
  } else {
    int x = r.left + std::max(0, (r.Width() - 2 * t) / 2);
    FillSolid(dc, {x, r.top, x + t, r.bottom}, ShadowColour);
    FillSolid(dc, {x + t, r.top, x + 2 * t, r.bottom}, HighlightColour);
  }
}

void DrawArrow(HDC dc, RECT r, ArrowDirection d, bool enabled) {
  bool vertical = d == ArrowDirection::Up || d == ArrowDirection::Down;
  int across = vertical ? r.Width() : r.Height();
  int along = vertical ? r.Height() : r.Width();
  // The size comes from the tighter of the two directions and is at least 1, so even a tiny
  // rectangle shows a dot. A 16 x 16 area gives min(16 / 3, 16 / 2) = 5: five rows, 1, 3, 5, 7 and
  // 9 pixels wide.
  int half = std::max(1, std::min(across / 3, along / 2));  // half the base of the triangle
  int depth = half;                                         // rows from tip to base
  int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
  std::uint8_t colour = enabled ? TextColour : ShadowColour;
  for (int i = 0; i < depth; ++i) {
    int reach = i;  // the tip row is one pixel (plus the centre), widening by one per row
    switch (d) {
      case ArrowDirection::Up: {
        int y = cy - depth / 2 + i;
        FillSolid(dc, {cx - reach, y, cx + reach + 1, y + 1}, colour);
        break;
      }
      case ArrowDirection::Down: {
        // Down and Right start at the far end and step backwards, because row 0 is always the tip.
        int y = cy + depth / 2 - i;
        FillSolid(dc, {cx - reach, y, cx + reach + 1, y + 1}, colour);
        break;
      }
      case ArrowDirection::Left: {
        int x = cx - depth / 2 + i;
        FillSolid(dc, {x, cy - reach, x + 1, cy + reach + 1}, colour);
        break;
      }
      case ArrowDirection::Right: {
        int x = cx + depth / 2 - i;
        FillSolid(dc, {x, cy - reach, x + 1, cy + reach + 1}, colour);
        break;
      }
    }
  }
}

void DrawCheckMark(HDC dc, RECT in, bool enabled) {
  // A tick: a short stroke down to the lower third, then a long one up to the right.
  std::uint8_t colour = enabled ? TextColour : ShadowColour;
  int w = in.Width(), h = in.Height();
  if (w < 4 || h < 4) return;
  // The stroke is at least 2 pixels thick. For a 12 x 12 box t = 3, and the tick runs from (2,6)
  // down to (4,9) and up to (10,2), relative to the box's corner.
  int t = std::max(2, w / 4);
  int x0 = in.left + w / 6, yMid = in.top + h / 2;
  int xLow = in.left + w * 2 / 5, yLow = in.bottom - 1 - h / 6;
  int x1 = in.right - 1 - w / 8, yTop = in.top + h / 6;
  // Each column is a vertical run of t pixels whose lowest pixel lies on the line. Both loops give
  // yLow at xLow, so the strokes join without a gap.
  for (int x = x0; x <= xLow; ++x) {
    int y = yMid + (yLow - yMid) * (x - x0) / std::max(1, xLow - x0);
    FillSolid(dc, {x, y - t + 1, x + 1, y + 1}, colour);
  }
  for (int x = xLow; x <= x1; ++x) {
    int y = yLow + (yTop - yLow) * (x - xLow) / std::max(1, x1 - xLow);
    FillSolid(dc, {x, y - t + 1, x + 1, y + 1}, colour);
  }
}

void DrawRadio(HDC dc, RECT r, bool checked, bool pressed, bool enabled) {
  // A sunken disc drawn from a 12 x 12 pattern, each pixel a square of the UI scale so it
  // stays round and crisp: the rim dark grey up-left and white down-right, sunk by a
  // black inner arc up-left, the inside white (grey while pressed or disabled), a black
  // dot when checked.
  static const char* const Pattern[12] = {
      "    rrrr    ", "  rriiiirr  ", " rii....iir ", " ri......ir ", "ri...oo...ir", "ri..oooo..ir",
      "ri..oooo..ir", "ri...oo...ir", " ri......ir ", " rii....iir ", "  rriiiirr  ", "    rrrr    ",
  };
  int scale = Thickness();
  int size = 12 * scale;
  // The disc has a fixed size of 12 * scale, so in a smaller r it is still centred but reaches
  // past the edges.
  int left = r.left + (r.Width() - size) / 2, top = r.top + (r.Height() - size) / 2;
  std::uint8_t inside = pressed || !enabled ? FaceColour : FieldColour;
  std::uint8_t dot = enabled ? TextColour : ShadowColour;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      char k = Pattern[y][x];
      if (k == ' ') continue;
      // The light falls across the diagonal: (4,0) has the sum 4 and gets the dark rim, (7,11) has
      // 18 and gets the white one. An 'i' on the lower right and an 'o' while unchecked both fall
      // through to the inside colour.
      bool upLeft = x + y < 11;
      std::uint8_t c = k == 'r'              ? (upLeft ? ShadowColour : HighlightColour)
                       : k == 'i' && upLeft  ? TextColour
                       : k == 'o' && checked ? dot
                                             : inside;
      FillSolid(dc, {left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale}, c);
    }
}

int DrawLabel(HDC dc, HFONT font, const char* text, RECT r, unsigned format, bool enabled) {
  if (!text || !*text) return 0;
  // Without a font the one already selected in the DC is used, and `old` stays empty so that
  // nothing is put back at the end.
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  SetBkMode(dc, TRANSPARENT);
  int height = 0;
  if (enabled) {
    SetTextColor(dc, PALETTEINDEX(TextColour));
    height = DrawText(dc, text, -1, &r, format);
  } else {
    // The etched look of a disabled label: white one step down-right, grey on top.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, PALETTEINDEX(HighlightColour));
    DrawText(dc, text, -1, &shifted, format);
    SetTextColor(dc, PALETTEINDEX(ShadowColour));
    height = DrawText(dc, text, -1, &r, format);
  }
  if (old) SelectObject(dc, old);
  return height;
}

// DT_CALCRECT makes DrawText write the size into r instead of drawing. The large rectangle starts
// at 0,0, so its width and height afterwards are the extent; null text is measured as an empty
// string.
SIZE LabelExtent(HDC dc, HFONT font, const char* text, unsigned format) {
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  RECT r{0, 0, 30000, 30000};
  DrawText(dc, text ? text : "", -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
  if (old) SelectObject(dc, old);
  return SIZE{r.Width(), r.Height()};
}

// Source pixel (2,1) at scale 3 with x = y = 10 fills {16,13,19,16}. Neighbouring squares share
// edges, so there are no gaps.
void DrawPicture(HDC dc, const Picture& p, int x, int y, int scale) {
  for (int py = 0; py < p.Height; ++py)
    for (int px = 0; px < p.Width; ++px) {
      if (scale == 1)
        SetPixel(dc, x + px, y + py, PALETTEINDEX(p.At(px, py)));
      else
        FillSolid(dc, {x + px * scale, y + py * scale, x + (px + 1) * scale, y + (py + 1) * scale}, p.At(px, py));
    }
}

void DrawMaskedPicture(HDC dc, const MaskedPicture& picture, int x, int y, int scale, bool enabled) {
  // Above scale 1 with smoothed diagonals rather than as blocks.
  const MaskedPicture scaled = scale > 1 ? ScaleMaskedPicture(picture, scale) : MaskedPicture{};
  // Refers to the caller's picture at scale 1, which avoids a copy, and otherwise to the local
  // enlarged one. That one already has its final size, so the loop below sets one screen pixel per
  // picture pixel.
  const MaskedPicture& p = scale > 1 ? scaled : picture;
  const Picture& img = p.Image;
  for (int py = 0; py < img.Height; ++py)
    for (int px = 0; px < img.Width; ++px) {
      if (p.IsTransparent(px, py)) continue;
      std::uint8_t c = img.At(px, py);
      // When disabled, face grey and white stay and every other colour becomes dark grey, which
      // keeps the shape's highlights readable.
      if (!enabled) c = c == FaceColour || c == HighlightColour ? c : ShadowColour;
      SetPixel(dc, x + px, y + py, PALETTEINDEX(c));
    }
}
