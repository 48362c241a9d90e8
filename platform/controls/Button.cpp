// The click behaviour shared by every button: the press is tracked with the mouse
// captured, the button shows pushed only while the pointer is inside, and the click (the
// auto check, then BN_CLICKED) happens only on a release inside. Space does the same
// from the keyboard.
#include "platform/controls/Button.h"

#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlStore.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/res/Resources.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

ControlStore<ButtonState>& Store() {
  static ControlStore<ButtonState> store;
  return store;
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, false); }

// Other push buttons change their default frame when the focus moves among them.
void RedrawPushButtons(HWND h) {
  HWND parent = GetParent(h);
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (FindButtonState(c) && KindOf(c) == ButtonKind::Push) Redraw(c);
}

DWORD Type(HWND h) { return GetWindowStyle(h) & BS_TYPEMASK; }

bool IsAuto(HWND h) {
  DWORD t = Type(h);
  return t == BS_AUTOCHECKBOX || t == BS_AUTORADIOBUTTON;
}

void SetCheck(HWND h, ButtonState& s, unsigned check) {
  if (s.check == check) return;
  s.check = check;
  Redraw(h);
}

// Clears the other auto radio buttons of the group this one belongs to: the run of
// siblings from the nearest WS_GROUP control at or before it to the next WS_GROUP one.
void ClearGroup(HWND h) {
  HWND first = h;
  while (!(GetWindowStyle(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c != first && (GetWindowStyle(c) & WS_GROUP)) break;
    if (c == h || KindOf(c) != ButtonKind::Radio || (GetWindowStyle(c) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
    if (ButtonState* o = FindButtonState(c)) SetCheck(c, *o, BST_UNCHECKED);
  }
}

void Click(HWND h, ButtonState& s) {
  ButtonKind kind = KindOf(h);
  if (IsAuto(h)) {
    if (kind == ButtonKind::Check) SetCheck(h, s, s.check ? BST_UNCHECKED : BST_CHECKED);
    if (kind == ButtonKind::Radio) {
      SetCheck(h, s, BST_CHECKED);
      ClearGroup(h);
    }
  }
  NotifyParent(h, BN_CLICKED);
}

void SetPushed(HWND h, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(h);
}

bool Inside(HWND h, LPARAM l) {
  RECT c;
  GetClientRect(h, &c);
  return c.Contains(GET_X_LPARAM(l), GET_Y_LPARAM(l));
}

}  // namespace

ButtonState* FindButtonState(HWND button) { return Store().Get(button); }

void ClickButton(HWND button) {
  if (ButtonState* s = Store().Get(button)) Click(button, *s);
}

ButtonKind KindOf(HWND h) {
  if (IsClass(h, "BorCheck")) return ButtonKind::Check;
  if (IsClass(h, "BorRadio")) return ButtonKind::Radio;
  switch (GetWindowStyle(h) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ButtonKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonKind::Radio;
    case BS_GROUPBOX: return ButtonKind::GroupBox;
    default: return ButtonKind::Push;
  }
}

bool ShowsDefaultFrame(HWND h) {
  if (KindOf(h) != ButtonKind::Push || (GetWindowStyle(h) & BS_BITMAP)) return false;
  HWND focus = GetFocus();
  if (focus == h) return true;
  if (focus && GetParent(focus) == GetParent(h) && FindButtonState(focus) && KindOf(focus) == ButtonKind::Push &&
      !(GetWindowStyle(focus) & BS_BITMAP))
    return false;
  HWND parent = GetParent(h);
  LRESULT def = SendMessage(parent, DM_GETDEFID, 0, 0);
  if (HIWORD(def) == DC_HASDEFID) return LOWORD(def) == GetDlgCtrlID(h);
  return Type(h) == BS_DEFPUSHBUTTON;
}

// A picture button takes the size of its bitmap at the UI scale, plus room for the
// pressed shift, about the centre its template gave: dialog units round differently in
// every font, and a picture must show whole.
void FitToPicture(HWND h) {
  if (KindOf(h) != ButtonKind::Push || !(GetWindowStyle(h) & BS_BITMAP)) return;
  const Picture* p = FindBitmap(GetDlgCtrlID(h) + 1000);
  if (!p) return;
  RECT r;
  GetWindowRect(h, &r);
  POINT topLeft{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top)};
  if (HWND parent = GetParent(h)) ScreenToClient(parent, &topLeft);
  int w = p->Width * UiScale() + 2 * Thickness(), hgt = p->Height * UiScale() + 2 * Thickness();
  int cx = topLeft.x + r.Width() / 2, cy = topLeft.y + r.Height() / 2;
  MoveWindow(h, cx - w / 2, cy - hgt / 2, w, hgt, false);
}

LRESULT ButtonProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    Store().Make(h);
    FitToPicture(h);
  }
  ButtonState* s = Store().Get(h);
  if (!s) return ControlDefProc(h, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: Store().Remove(h); break;
    case WM_PAINT: PaintButton(h); return 0;
    case WM_GETDLGCODE: {
      ButtonKind kind = KindOf(h);
      if (kind == ButtonKind::Radio) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (kind == ButtonKind::GroupBox) return DLGC_STATIC;
      if (kind == ButtonKind::Push)
        return DLGC_BUTTON | (Type(h) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (KindOf(h) == ButtonKind::GroupBox) return 0;
      SetFocus(h);
      SetCapture(h);
      s->tracking = true;
      SetPushed(h, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) SetPushed(h, *s, Inside(h, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s->tracking) return 0;
      s->tracking = false;
      ReleaseCapture();
      SetPushed(h, *s, false);
      if (Inside(h, lParam)) Click(h, *s);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !s->spaceDown) {
        s->spaceDown = true;
        SetPushed(h, *s, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(h, *s, false);
        Click(h, *s);
      }
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      RedrawPushButtons(h);
      Redraw(h);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      s->spaceDown = false;
      SetPushed(h, *s, s->tracking && s->pushed);
      RedrawPushButtons(h);
      Redraw(h);
      return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
      if (KindOf(h) != ButtonKind::Push) SetCheck(h, *s, wParam ? BST_CHECKED : BST_UNCHECKED);
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(h, *s, wParam != 0); return 0;
    case BM_SETSTYLE:
      SetWindowStyle(h, (GetWindowStyle(h) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK));
      if (lParam) Redraw(h);
      return 0;
    default: break;
  }
  return ControlDefProc(h, message, wParam, lParam);
}
