/*
 * Holds the one current set of frame measures and works out window geometry from it. Scaling
 * rewrites the set, and the metric queries and rectangle functions read it on each call, so a new
 * scale shows in the next answer. Client and caption rectangles are computed from the style bits
 * alone, in the coordinates of the rectangle passed in.
 */
#include "platform/win/NonClient.h"

#include <algorithm>

#include "platform/win/WindowState.h"

namespace {
NonClientMetrics current;
}

const NonClientMetrics& Metrics() { return current; }

void SetNonClientScale(int percent) {
  percent = std::clamp(percent, 100, 400);
  // Scaling starts from the default sizes, not the current ones, so repeated calls do not
  // compound.
  const NonClientMetrics base;
  // Rounds to the nearest pixel: a caption of 18 at 125 % is (2250 + 50) / 100 = 23.
  auto scale = [&](int v) { return std::max(1, (v * percent + 50) / 100); };
  current.BorderWidth = scale(base.BorderWidth);
  current.FrameWidth = scale(base.FrameWidth);
  current.CaptionHeight = scale(base.CaptionHeight);
  current.ScrollBarSize = scale(base.ScrollBarSize);
  current.CaptionFontEm = scale(base.CaptionFontEm);
}

int GetSystemMetrics(int index) {
  const NonClientMetrics& m = Metrics();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      EnsureStarted();
      Window* d = Find(Ws().desktop);
      if (!d) return 0;
      return index == SM_CXSCREEN ? d->rect.Width() : d->rect.Height();
    }
    case SM_CXDISPLAY:
    case SM_CYDISPLAY: EnsureStarted(); return index == SM_CXDISPLAY ? Ws().displayWidth : Ws().displayHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return m.ScrollBarSize;
    case SM_CYCAPTION: return m.CaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return m.BorderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return m.FrameWidth;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: return 0;
  }
}

FrameSizes FrameFor(DWORD style) {
  const NonClientMetrics& m = Metrics();
  int f = 0;
  // DS_MODALFRAME shares its bit with child styles (SS_NOPREFIX, ES_AUTOHSCROLL): it
  // means a frame only for a top-level window.
  bool modalFrame = (style & DS_MODALFRAME) && !(style & WS_CHILD);
  // WS_CAPTION is more than one bit and includes WS_BORDER, so it is compared whole; a plain
  // border would otherwise pass as a caption.
  if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || modalFrame)
    f = m.FrameWidth;
  else if (style & WS_BORDER)
    f = m.BorderWidth;
  FrameSizes s{f, f, f, f};
  if ((style & WS_CAPTION) == WS_CAPTION) s.top += m.CaptionHeight;
  return s;
}

RECT ClientRectFor(RECT r, DWORD style) {
  FrameSizes f = FrameFor(style);
  RECT c{r.left + f.left, r.top + f.top, r.right - f.right, r.bottom - f.bottom};
  // A window smaller than its frame gets an empty client area, not a negative one: with a caption
  // at 100 %, height 20 gives top 22 and bottom 16, raised to 22.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

RECT CaptionRectFor(RECT r, DWORD style) {
  if ((style & WS_CAPTION) != WS_CAPTION) return RECT{};
  int f = Metrics().FrameWidth;
  return RECT{r.left + f, r.top + f, r.right - f, r.top + f + Metrics().CaptionHeight};
}
