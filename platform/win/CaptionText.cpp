/*
 * Draws and measures captions in one shared bold font that follows the caption size in the current
 * metrics. Both functions select it into a short-lived DC and put the old font back before the DC
 * goes, because the shared font outlives the call.
 */
#include "platform/win/CaptionText.h"

#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/NonClient.h"

namespace {

// The caption font for the current metrics, made when first needed at that size; the
// system font when it cannot be had.
HFONT CaptionFont() {
  static HFONT font;
  static int em = 0;
  // A new size drops the old font. When CreateFont fails it is not tried again until the size
  // changes, since em is already updated.
  if (em != Metrics().CaptionFontEm) {
    if (font) DeleteObject(font);
    em = Metrics().CaptionFontEm;
    font = CreateFont(-em, FW_BOLD, "helv");
  }
  return font;
}

constexpr int CaptionMargin = 4;  // each side of the text

}  // namespace

void DrawCaptionText(Surface& surface, RECT bar, const std::string& text, std::uint8_t colour) {
  if (text.empty() || bar.right <= bar.left || bar.bottom <= bar.top) return;
  HDC dc = CreateSurfaceDC(&surface, 0, 0, bar);
  if (!dc) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTEINDEX(colour));
  HFONT font = CaptionFont();
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  RECT r{bar.left + CaptionMargin, bar.top, bar.right - CaptionMargin, bar.bottom};
  DrawText(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  DeleteSurfaceDC(dc);
}

int CaptionTextWidth(const std::string& text) {
  if (text.empty()) return 0;
  HDC dc = CreateCompatibleDC(HDC());
  HFONT font = CaptionFont();
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  RECT r{0, 0, 30000, 30000};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  // Text 50 pixels wide needs 50 + 2 * 4 = 58.
  return r.Width() + 2 * CaptionMargin;
}
