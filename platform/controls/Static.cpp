/*
 * Paints and sizes two passive controls. StaticProc hands WM_PAINT to PaintStatic, which picks a
 * solid fill, an icon or a label from the style bits, and it refits an icon control on creation
 * and after a text change, because the text names the icon. ShadeProc draws just a divider or a
 * frame. Neither keeps state of its own: style and text are read from the window when needed, and
 * other messages go to ControlDefProc.
 */
#include "platform/controls/Static.h"

#include <string>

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

DWORD Type(HWND h) { return GetWindowStyle(h) & SS_TYPEMASK; }

void PaintStatic(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  DWORD style = GetWindowStyle(h);
  std::string text = WindowTextOf(h);
  switch (Type(h)) {
    case SS_BLACKRECT: FillSolid(dc, c, TextColour); break;
    case SS_ICON: {
      FillSolid(dc, c, FaceColour);
      // When no icon has this name, the control shows just the face colour.
      if (const MaskedPicture* icon = FindIcon(text)) DrawMaskedPicture(dc, *icon, c.left, c.top, UiScale(), true);
      break;
    }
    default: {
      FillSolid(dc, c, FaceColour);
      unsigned format = (style & SS_PATHELLIPSIS) ? DT_SINGLELINE | DT_PATH_ELLIPSIS : DT_WORDBREAK | DT_TOP;
      if (Type(h) == SS_CENTER)
        format |= DT_CENTER;
      else if (Type(h) == SS_RIGHT)
        format |= DT_RIGHT;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      DrawLabel(dc, ControlFont(h), text.c_str(), c, format, DrawnEnabled(h));
      break;
    }
  }
  EndPaint(h, &ps);
}

// An icon control takes the size of its icon, keeping its top-left corner.
void FitIcon(HWND h) {
  const MaskedPicture* icon = FindIcon(WindowTextOf(h));
  // An unknown icon name leaves the control at its present size.
  if (!icon) return;
  int scale = UiScale();
  // The flags make the zero position and HWND_TOP ignored, so only the size changes: a 32 x 32
  // icon at scale 2 gives 64 x 64, the scale PaintStatic draws with.
  SetWindowPos(h, HWND_TOP, 0, 0, icon->Image.Width * scale, icon->Image.Height * scale,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT StaticProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ControlDefProc(h, message, wParam, lParam);
      if (Type(h) == SS_ICON) FitIcon(h);
      return 0;
    case WM_PAINT: PaintStatic(h); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
      // The default handling must run first, since FitIcon reads the window's text back to find
      // the new icon.
      LRESULT r = ControlDefProc(h, message, wParam, lParam);
      if (Type(h) == SS_ICON) FitIcon(h);
      return r;
    }
    default: return ControlDefProc(h, message, wParam, lParam);
  }
}

LRESULT ShadeProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c;
      GetClientRect(h, &c);
      DWORD style = GetWindowStyle(h);
      switch (style & SHADE_TYPEMASK) {
        case SHADE_HDIP:
        case SHADE_VDIP: DrawDivider(dc, c); break;
        case SHADE_RAISED: DrawFrame(dc, c, FrameStyle::Raised); break;
        // SHADE_FRAME matters only here; the divider and raised types are matched before it is
        // tested.
        default: DrawFrame(dc, c, (style & SHADE_FRAME) ? FrameStyle::Etched : FrameStyle::Sunken); break;
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return ControlDefProc(h, message, wParam, lParam);
  }
}
