// Combo box: the closed field, the popup list and the forwarding of CB_ messages.
#include "platform/controls/ComboBox.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlStore.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Painter.h"
#include "platform/controls/ScrollBar.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// Shows one entry of a list box in a closed field and drops that list as a popup for choosing.
// ComboBoxProc creates the list on WM_CREATE and puts ComboListProc over the list's own procedure.
// The entries and the selection live in the list box alone, so CB_ messages are passed on to it
// and Paint asks it for the text. DropDown shows the list and captures the mouse, while the combo
// keeps the focus and hands keys on; a choice or a cancel then ends in CloseUp, which keeps or
// restores the selection.
struct ComboState {
  HWND list;
  int listHeight = 0;  // the dropped list's height: the template's height less the field
  bool dropped = false, focused = false;
  int selBeforeDrop = -1;  // given back when the list closes without a choice
  WNDPROC listProc = nullptr;
};

ControlStore<ComboState>& Store() {
  static ControlStore<ComboState> store;
  return store;
}

// Each dropped list's combo box (the list's owner is the dialog, not the combo).
std::unordered_map<std::uint16_t, HWND>& ListOwners() {
  // Keyed by the list's handle value. WM_CREATE adds the entry and WM_DESTROY erases it.
  static std::unordered_map<std::uint16_t, HWND> owners;
  return owners;
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, false); }

LRESULT List(const ComboState& s, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessage(s.list, m, w, l); }

// The closed height: an item of 16 at scale 2 gives 16 + 12 = 28. The combo's state and its list
// must exist already, as nothing is checked here.
int FieldHeight(HWND h) {
  int item = static_cast<int>(SendMessage(Store().Get(h)->list, LB_GETITEMHEIGHT, 0, 0));
  return item + 6 * UiScale();
}

// Closes the list and settles the selection. A commit without a valid item counts as a cancel.
void CloseUp(HWND combo, ComboState& s, bool commit, int chosen) {
  if (!s.dropped) return;
  // Cleared before the notifications go out, so a call that comes back in from the parent returns
  // at the test above.
  s.dropped = false;
  if (GetCapture() == s.list) ReleaseCapture();
  ShowWindow(s.list, SW_HIDE);
  Redraw(combo);
  NotifyParent(combo, CBN_CLOSEUP);
  if (!commit || chosen < 0) chosen = s.selBeforeDrop;
  // Pointing at items has already moved the list's selection, so a cancel must put the old one
  // back. No selection goes as 0xFFFF, the 16-bit form of -1.
  List(s, LB_SETCURSEL, chosen < 0 ? 0xFFFF : static_cast<WPARAM>(chosen));
  // The parent hears only of a real change: with item 2 selected before, hovering over 5 and
  // cancelling sends nothing, while clicking 5 sends CBN_SELCHANGE after CBN_CLOSEUP.
  if (chosen != s.selBeforeDrop) NotifyParent(combo, CBN_SELCHANGE);
}

void DropDown(HWND combo, ComboState& s) {
  if (s.dropped) return;
  // Sent first, so that a parent which fills the list on this notification does so before the
  // selection and the count are read.
  NotifyParent(combo, CBN_DROPDOWN);
  s.selBeforeDrop = static_cast<int>(List(s, LB_GETCURSEL));
  RECT r;
  GetWindowRect(combo, &r);
  int count = static_cast<int>(List(s, LB_GETCOUNT)), item = static_cast<int>(List(s, LB_GETITEMHEIGHT));
  int border = 2 * GetSystemMetrics(SM_CXBORDER);
  // With items of 16, a border of 2 and a listHeight of 100, 3 items give 50, 10 items are cut to
  // 100 and an empty list still gets 18. The inner max keeps the upper bound from falling below
  // the lower one, which std::clamp requires.
  int height = std::clamp(count * item + border, item + border, std::max(item + border, s.listHeight));
  SetWindowPos(s.list, HWND_TOP, r.left, r.bottom, r.Width(), height, SWP_NOACTIVATE);
  ShowWindow(s.list, SW_SHOWNOACTIVATE);
  s.dropped = true;
  // With the capture, presses outside the list reach ComboListProc too, and that is how they close
  // it.
  SetCapture(s.list);
  Redraw(combo);
}

HWND ComboOf(HWND list) {
  auto it = ListOwners().find(list.value);
  return it == ListOwners().end() ? HWND() : it->second;
}

// The dropped list's own handling of the mouse and keys, over the list box's.
LRESULT ComboListProc(HWND list, UINT m, WPARAM w, LPARAM l) {
  HWND combo = ComboOf(list);
  ComboState* s = Store().Get(combo);
  if (!s || s->list != list) return DefWindowProc(list, m, w, l);
  RECT c;
  GetClientRect(list, &c);
  int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  // Gives the item under a client y, or -1 above the first one shown. With item 3 on top at y 0
  // and a height of 16, y 40 gives 3 + 40 / 16 = 5. The result can lie past the last item, so
  // callers compare it with the count.
  auto itemAt = [&](int py) {
    int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    RECT first;
    GetListBoxItemRect(list, top, &first);
    int ih = std::max(1, first.Height());
    return py < first.top ? -1 : top + (py - first.top) / ih;
  };
  switch (m) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN: {
      // The capture brings in mouse messages over the scroll bar as well, so the bar is hit-tested
      // by hand. Its screen rectangle is moved into the list's client coordinates to match x and
      // y.
      HWND bar = GetWindow(list, GW_CHILD);
      RECT barRect{};
      if (bar && IsWindowVisible(bar)) {
        GetWindowRect(bar, &barRect);
        POINT o{0, 0};
        ClientToScreen(list, &o);
        barRect = RECT{barRect.left - o.x, barRect.top - o.y, barRect.right - o.x, barRect.bottom - o.y};
      }
      bool onBar = barRect.Contains(x, y);
      bool inItems = c.Contains(x, y) && !onBar;
      int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
      if (m == WM_MOUSEMOVE) {
        // The selection follows the pointer without any notification; CloseUp decides later
        // whether it stays.
        if (inItems && itemAt(y) >= 0 && itemAt(y) < count)
          s->listProc(list, LB_SETCURSEL, static_cast<WPARAM>(itemAt(y)), 0);
        return 0;
      }
      if (m == WM_LBUTTONDOWN) {
        if (onBar) {  // the arrows step a line, the shaft a page
          ScrollBarParts parts;
          GetScrollBarParts(bar, &parts);
          int py = y - barRect.top;
          // The tests run from top to bottom, so each one can rely on the pointer being below the
          // parts already ruled out.
          WPARAM code = py < parts.firstArrow.bottom  ? SB_LINEUP
                        : py >= parts.secondArrow.top ? SB_LINEDOWN
                        : py < parts.thumb.top        ? SB_PAGEUP
                                                      : SB_PAGEDOWN;
          s->listProc(list, WM_VSCROLL, code, MAKELPARAM(0, bar.value));
        } else if (!c.Contains(x, y)) {
          CloseUp(combo, *s, false, -1);
        }
        return 0;
      }
      // The choice is made on release. The release of the click that opened the list falls on the
      // field, outside the items, so the list stays open.
      if (inItems && itemAt(y) >= 0 && itemAt(y) < count) CloseUp(combo, *s, true, itemAt(y));
      return 0;
    }
    case WM_KEYDOWN:
      if (w == VK_RETURN) {
        // With nothing selected this passes -1, which CloseUp treats as a cancel.
        CloseUp(combo, *s, true, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)));
        return 0;
      }
      if (w == VK_ESCAPE || w == VK_F1 + 3) {
        CloseUp(combo, *s, false, -1);
        return 0;
      }
      break;
    default: break;
  }
  // The other keys, such as the arrows, work as in a plain list box.
  return s->listProc(list, m, w, l);
}

void Paint(HWND h, const ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  bool enabled = DrawnEnabled(h);
  FillSolid(dc, c, FaceColour);
  RECT in = DrawFrame(dc, c, FrameStyle::Field);
  // In a very narrow combo the arrow button takes at most half of the inside.
  int button = std::min(in.Width() / 2, GetSystemMetrics(SM_CXVSCROLL));
  RECT field{in.left, in.top, in.right - button, in.bottom};
  RECT drop{in.right - button, in.top, in.right, in.bottom};
  FillSolid(dc, field, enabled ? FieldColour : FaceColour);
  int sel = static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0));
  if (sel >= 0) {
    // One extra byte holds the terminator. A negative length counts as 0, and the zero fill leaves
    // an empty string if nothing is copied.
    std::vector<char> text(static_cast<std::size_t>(
                               std::max<LRESULT>(0, SendMessage(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0))) +
                               1,
                           0);
    SendMessage(s.list, LB_GETTEXT, static_cast<WPARAM>(sel), PtrParam(text.data()));
    RECT t{field.left + UiScale(), field.top + UiScale(), field.right - UiScale(), field.bottom - UiScale()};
    if (s.focused) FillSolid(dc, t, SelectionColour);
    HFONT old = SelectObject(dc, ControlFont(h));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PALETTEINDEX(s.focused ? SelectedTextColour : enabled ? TextColour : ShadowColour));
    RECT tt{t.left + UiScale(), t.top, t.right, t.bottom};
    DrawText(dc, text.data(), -1, &tt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
  }
  FillSolid(dc, drop, FaceColour);
  RECT arrow = DrawFrame(dc, drop, s.dropped ? FrameStyle::Sunken : FrameStyle::Raised);
  DrawArrow(dc, arrow, ArrowDirection::Down, enabled);
  EndPaint(h, &ps);
}

}  // namespace

HWND GetComboList(HWND combo) {
  ComboState* s = IsClass(combo, ComboBoxClass) ? Store().Get(combo) : nullptr;
  return s ? s->list : HWND();
}

LRESULT ComboBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    ComboState& n = Store().Make(h);
    // The list is a popup of the combo's top-level window, so it can hang over the dialog.
    n.list = CreateWindow(ListBoxClass, "", WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, 10, 10, h, 0);
    // Answering WM_CREATE with -1 makes the creation of the combo fail.
    if (!n.list) return -1;
    // Entered before the procedure is replaced, because ComboListProc finds its combo through this
    // table.
    ListOwners()[n.list.value] = h;
    n.listProc = SetWindowProc(n.list, ComboListProc);
    RECT r;
    GetClientRect(h, &r);
    int field = FieldHeight(h);
    // The template's height covers field and list together: 120 with a field of 22 leaves 98 for
    // the list. The window itself then shrinks to the field.
    n.listHeight = std::max(0, r.Height() - field);
    SetWindowPos(h, HWND_TOP, 0, 0, r.Width(), field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ComboState* s = Store().Get(h);
  if (!s) return ControlDefProc(h, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // s points into the store, so its list is dealt with before Remove ends the state.
      ListOwners().erase(s->list.value);
      if (IsWindow(s->list)) DestroyWindow(s->list);
      Store().Remove(h);
      break;
    case WM_PAINT: Paint(h, *s); return 0;
    // While dropped, the combo claims all keys, so that Return and Escape reach the list and not
    // the dialog.
    case WM_GETDLGCODE: return s->dropped ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: SendMessage(s->list, WM_SETFONT, wParam, lParam); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(h);
      if (s->dropped)
        CloseUp(h, *s, false, -1);
      else
        DropDown(h, *s);
      return 0;
    case WM_KEYDOWN: {
      if (s->dropped && wParam != VK_F1 + 3) {  // keys work the dropped list
        SendMessage(s->list, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      bool alt = GetKeyState(VK_MENU) < 0;
      if (wParam == VK_F1 + 3 || (alt && (wParam == VK_DOWN || wParam == VK_UP))) {
        if (s->dropped)
          CloseUp(h, *s, false, -1);
        else
          DropDown(h, *s);
        return 0;
      }
      int count = static_cast<int>(List(*s, LB_GETCOUNT)), sel = static_cast<int>(List(*s, LB_GETCURSEL));
      // -2 marks a key that does not move the selection and goes to the default handling. With
      // nothing selected, Down gives -1 + 1 = 0, the first item.
      int next = wParam == VK_UP     ? sel - 1
                 : wParam == VK_DOWN ? sel + 1
                 : wParam == VK_HOME ? 0
                 : wParam == VK_END  ? count - 1
                                     : -2;
      if (next == -2) break;
      next = std::clamp(next, 0, count - 1);
      // Down on the last item is clamped back to it, so next equals sel and the parent is not told
      // of a change.
      if (count > 0 && next != sel) {
        List(*s, LB_SETCURSEL, static_cast<WPARAM>(next));
        Redraw(h);
        NotifyParent(h, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // wParam is the window that gets the focus; its going to the combo's own list does not count
      // as leaving.
      if (HWND(wParam) != s->list) CloseUp(h, *s, false, -1);
      Redraw(h);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case CB_ADDSTRING: {
      LRESULT r = List(*s, LB_ADDSTRING, wParam, lParam);
      Redraw(h);
      return r;
    }
    case CB_INSERTSTRING: {
      LRESULT r = List(*s, LB_INSERTSTRING, wParam, lParam);
      Redraw(h);
      return r;
    }
    // The field shows the selected entry's text, so a change to the entries needs a repaint of the
    // closed field too.
    case CB_DELETESTRING: {
      LRESULT r = List(*s, LB_DELETESTRING, wParam, lParam);
      Redraw(h);
      return r;
    }
    case CB_RESETCONTENT:
      List(*s, LB_RESETCONTENT);
      Redraw(h);
      return 0;
    case CB_GETCOUNT: return List(*s, LB_GETCOUNT);
    case CB_GETCURSEL: return List(*s, LB_GETCURSEL);
    // Sends no CBN_SELCHANGE, unlike a choice made with the keys or the mouse.
    case CB_SETCURSEL: {
      LRESULT r = List(*s, LB_SETCURSEL, wParam);
      Redraw(h);
      return r;
    }
    case CB_GETLBTEXT: return List(*s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return List(*s, LB_GETTEXTLEN, wParam);
    // Hiding the list this way is a cancel and restores the earlier selection. Asking for the
    // state it is already in does nothing.
    case CB_SHOWDROPDOWN:
      if (wParam)
        DropDown(h, *s);
      else
        CloseUp(h, *s, false, -1);
      return 1;
    case CB_GETDROPPEDSTATE: return s->dropped ? 1 : 0;
    default: break;
  }
  return ControlDefProc(h, message, wParam, lParam);
}
