// Painting the three kinds of button (and the group box) in the grey 3-D look.
#include <algorithm>
#include <string>

#include "platform/controls/Button.h"
#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// The glyph a grey push button shows beside its text, for the standard ids.
const MaskedPicture* GlyphFor(HWND h) {
  // Only the BorBtn class gets a glyph; a plain "button" with the same id shows its text alone.
  if (!IsClass(h, "BorBtn")) return nullptr;
  return FindButtonGlyph(GetDlgCtrlID(h));
}

// Draws a picture button. The bitmap's id is the control id plus 1000; without one, an empty
// button frame is drawn instead. The face is filled first, so the strip that the pressed shift
// uncovers does not keep old pixels.
void PaintBitmapButton(HWND h, HDC dc, RECT c, const ButtonState& s) {
  FillSolid(dc, c, FaceColour);
  const Picture* p = FindBitmap(GetDlgCtrlID(h) + 1000);
  if (!p) {
    DrawFrame(dc, c, FrameStyle::Button);
    return;
  }
  int scale = UiScale();
  int shift = s.pushed ? Thickness() : 0;
  int x = c.left + (c.Width() - p->Width * scale) / 2 + shift;
  int y = c.top + (c.Height() - p->Height * scale) / 2 + shift;
  // A bitmap made for this scale is drawn pixel for pixel; otherwise the base picture is enlarged.
  // The position comes from the base size in both cases.
  if (const Picture* drawn = FindBitmapAtScale(GetDlgCtrlID(h) + 1000, scale))
    DrawPicture(dc, *drawn, x, y, 1);
  else
    DrawPicture(dc, *p, x, y, scale);
}

void PaintPush(HWND h, HDC dc, RECT c, const ButtonState& s, bool enabled) {
  FillSolid(dc, c, FaceColour);
  // Pushed wins over the default frame, so a default button still shows that it is held down.
  FrameStyle style = s.pushed               ? FrameStyle::PushedButton
                     : ShowsDefaultFrame(h) ? FrameStyle::DefaultButton
                                            : FrameStyle::Button;
  RECT in = DrawFrame(dc, c, style);
  if (s.pushed) {  // the face moves down-right by a step while pressed
    int t = Thickness();
    in = RECT{in.left + t, in.top + t, in.right + t, in.bottom + t};
  }
  HFONT font = ControlFont(h);
  std::string text = WindowTextOf(h);
  const MaskedPicture* glyph = GlyphFor(h);
  int scale = UiScale();
  SIZE ext = LabelExtent(dc, font, text.c_str(), 0);
  // Space is kept between glyph and text only when there are both.
  int gap = glyph && !text.empty() ? 4 * scale : 0;
  int glyphW = glyph ? glyph->Image.Width * scale : 0, glyphH = glyph ? glyph->Image.Height * scale : 0;
  // Glyph beside the text when both fit side by side; above it when the button is tall
  // and narrow; the text alone when the glyph does not fit at all.
  bool sideBySide = glyph && glyphW + gap + ext.cx + 4 * scale <= in.Width() && glyphH <= in.Height();
  // Tried only after side by side has failed. If this fails too, the glyph is left out and the
  // text is centred in the whole face.
  bool stacked = glyph && !sideBySide && glyphW <= in.Width() && glyphH + ext.cy <= in.Height();
  RECT textRect = in;
  if (sideBySide) {
    // At scale 1, a face 60 wide with an 18-pixel glyph and 30 pixels of text needs 18 + 4 + 30 +
    // 4 = 56, so it fits; the 52 pixels of content then start 4 from the left.
    int total = glyphW + gap + ext.cx;
    int x = in.left + (in.Width() - total) / 2;
    DrawMaskedPicture(dc, *glyph, x, in.top + (in.Height() - glyphH) / 2, scale, enabled);
    textRect = RECT{x + glyphW + gap, in.top, x + glyphW + gap + ext.cx + 1, in.bottom};
  } else if (stacked) {
    int total = glyphH + ext.cy;
    int y = in.top + (in.Height() - total) / 2;
    DrawMaskedPicture(dc, *glyph, in.left + (in.Width() - glyphW) / 2, y, scale, enabled);
    textRect = RECT{in.left, y + glyphH, in.right, y + glyphH + ext.cy};
  }
  DrawLabel(dc, font, text.c_str(), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
  if (s.focused && !text.empty()) {
    // Repeats the centring that DrawLabel is asked for, so the focus rectangle surrounds the text
    // and not the face. Beside a glyph the text rectangle is one pixel wider than the text, and
    // the halving drops that pixel.
    int cx = textRect.left + (textRect.Width() - ext.cx) / 2, cy = textRect.top + (textRect.Height() - ext.cy) / 2;
    RECT f{std::max(in.left, cx - 2 * scale), std::max(in.top, cy - scale), std::min(in.right, cx + ext.cx + 2 * scale),
           std::min(in.bottom, cy + ext.cy + scale)};
    DrawFocusRect(dc, &f);
  }
}

void PaintCheckOrRadio(HWND h, HDC dc, RECT c, const ButtonState& s, bool enabled, bool radio) {
  FillSolid(dc, c, FaceColour);
  HFONT font = ControlFont(h);
  std::string text = WindowTextOf(h);
  int scale = UiScale();
  SIZE ext = LabelExtent(dc, font, text.c_str(), 0);
  // The box is 13 units at the UI scale, or less in a low control. In a 20-pixel height at scale 1
  // it starts (20 - 13) / 2 = 3 down and ends at 16.
  int box = std::min(c.Height(), 13 * scale);
  RECT b{c.left, c.top + (c.Height() - box) / 2, c.left + box, c.top + (c.Height() - box) / 2 + box};
  if (radio) {
    DrawRadio(dc, b, s.check != 0, s.pushed, enabled);
  } else {
    RECT in = DrawFrame(dc, b, FrameStyle::Box);
    // A check box shows the press, and also being disabled, by a grey inside in place of the field
    // colour.
    FillSolid(dc, in, s.pushed || !enabled ? FaceColour : FieldColour);
    if (s.check) DrawCheckMark(dc, in, enabled);
  }
  int x = b.right + 4 * scale;
  RECT textRect{x, c.top, c.right, c.bottom};
  DrawLabel(dc, font, text.c_str(), textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
  if (s.focused && !text.empty()) {
    // The text is left-aligned, so only its vertical place has to be worked out for the focus
    // rectangle.
    int cy = c.top + (c.Height() - ext.cy) / 2;
    RECT f{x - scale, std::max(c.top, cy), std::min(c.right, x + ext.cx + scale), std::min(c.bottom, cy + ext.cy)};
    DrawFocusRect(dc, &f);
  }
}

void PaintGroupBox(HWND h, HDC dc, RECT c, bool enabled) {
  FillSolid(dc, c, FaceColour);
  HFONT font = ControlFont(h);
  std::string text = WindowTextOf(h);
  SIZE ext = LabelExtent(dc, font, text.c_str(), 0);
  // The frame's top edge runs through the middle of the title: a title 16 high puts it 8 below the
  // top of the control.
  RECT frame{c.left, c.top + ext.cy / 2, c.right, c.bottom};
  DrawFrame(dc, frame, FrameStyle::Etched);
  if (text.empty()) return;
  int scale = UiScale();
  // This patch blanks the frame line behind the title, so it must come after DrawFrame and before
  // the text. It runs from 6 to 10 + ext.cx, which leaves 2 units on each side of a text that
  // starts at 8.
  RECT label{c.left + 6 * scale, c.top, c.left + 10 * scale + ext.cx, c.top + ext.cy};
  FillSolid(dc, label, FaceColour);
  label.left += 2 * scale;
  DrawLabel(dc, font, text.c_str(), label, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled);
}

}  // namespace

// BeginPaint and EndPaint run even when there is no state to draw from; without them the window
// would stay invalid and WM_PAINT would keep coming.
void PaintButton(HWND h) {
  ButtonState* s = FindButtonState(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  bool enabled = DrawnEnabled(h);
  if (s && dc) {
    // Picture buttons are also of the Push kind, so this test has to come before the plain one.
    if (KindOf(h) == ButtonKind::Push && (GetWindowStyle(h) & BS_BITMAP))
      PaintBitmapButton(h, dc, c, *s);
    else if (KindOf(h) == ButtonKind::Push)
      PaintPush(h, dc, c, *s, enabled);
    else if (KindOf(h) == ButtonKind::GroupBox)
      PaintGroupBox(h, dc, c, enabled);
    else
      PaintCheckOrRadio(h, dc, c, *s, enabled, KindOf(h) == ButtonKind::Radio);
  }
  EndPaint(h, &ps);
}
