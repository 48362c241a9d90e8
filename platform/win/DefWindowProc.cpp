/*
 * Answers a message from the window's stored state, or passes it on as another message or a call
 * into the window layer. An unknown handle gets 0, as does a message without a case. Sending a
 * message or destroying the window can run other window procedures, so no case uses the window
 * pointer again after doing so.
 */
#include "platform/win/DefWindowProc.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/win/Cursor.h"
#include "platform/win/Erase.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowState.h"

LRESULT DefWindowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (!w) return 0;
  switch (message) {
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->info.hbrBackground : HBRUSH();
      // Returning 0 reports that the background was not erased.
      if (!brush) return 0;
      RECT c;
      GetClientRect(h, &c);
      return EraseWithBrush(HDC(wParam), c, brush) ? 1 : 0;
    }
    case WM_NCPAINT: DrawNonClient(w); return 0;
    case WM_SETTEXT: {
      const char* text = ParamPtrAs<const char>(lParam);
      w->text = text ? text : "";
      // The whole mask is compared because WS_CAPTION combines several bits, and a plain border
      // sets only some of them.
      if ((w->style & WS_CAPTION) == WS_CAPTION) w->frameDirty = true;
      if (Ws().hostWindow == h) Host().SetHostTitle(w->text);
      return 1;
    }
    case WM_GETTEXT: {
      char* buffer = ParamPtrAs<char>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator too: a buffer of 5 for "Settings" receives "Sett" and a zero,
      // and 4 is returned.
      std::size_t n = std::min<std::size_t>(wParam - 1u, w->text.size());
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SYSCOMMAND:
      // The low four bits are masked off before the command is compared. Closing goes through
      // WM_CLOSE rather than straight to destruction, so the window's own procedure can decide.
      if ((wParam & 0xFFF0) == SC_CLOSE) return SendMessage(h, WM_CLOSE, 0, 0);
      if ((wParam & 0xFFF0) == SC_SCREENSAVE) NoteScreenSaveAccepted();
      return 0;
    case WM_SETCURSOR: {
      if (static_cast<std::int16_t>(LOWORD(lParam)) != HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return 1;
      }
      HCURSOR c = w->cls ? w->cls->info.hCursor : HCURSOR();
      // With no class cursor, the one on show is left alone.
      if (!c) return 0;
      SetCursor(c);
      return 1;
    }
    case WM_NCHITTEST: {
      // Each coordinate is a signed 16-bit half, so 0xFFFB reads as -5, left of or above the
      // screen origin.
      int x = static_cast<std::int16_t>(LOWORD(lParam)), y = static_cast<std::int16_t>(HIWORD(lParam));
      RECT r = WindowRectOnScreen(w);
      if (!r.Contains(x, y)) return HTNOWHERE;
      if (ClientRectFor(r, w->style).Contains(x, y)) return HTCLIENT;
      if (CaptionRectFor(r, w->style).Contains(x, y)) return HTCAPTION;
      return HTBORDER;
    }
    case WM_MOUSEWHEEL:
      // A window that does not scroll lets the one it lies in scroll.
      if ((w->style & WS_CHILD) && Find(w->parent)) return SendMessage(w->parent, message, wParam, lParam);
      // Reached by a window that is not a child, or whose parent is gone; the wheel turn ends
      // here.
      return 0;
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE) {
        HWND f = GetFocus();
        // Focus already on this window or one of its descendants stays there, so activation does
        // not pull it away from a child control.
        if (!f || (f != h && !IsChild(h, f))) SetFocus(h);
      }
      return 0;
    default: return 0;
  }
}
