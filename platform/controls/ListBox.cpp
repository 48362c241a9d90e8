// List-box control: items, selection by mouse and keys, the top index, its scroll bar,
// the wheel.
#include "platform/controls/ListBox.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlStore.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Wheel.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// Runs a list box from its window messages, with one record per window made at WM_CREATE and
// removed at WM_DESTROY. Mouse, arrow and page keys and typed letters all end in Choose, which
// scrolls the item into view, selects it and tells the parent; the LB_ messages change the record
// themselves and send no notice. The child scroll bar only reports what the user did to it: SetTop
// moves the list and UpdateBar writes the new range and position back. Code that changes the item
// count or the top index directly must therefore call UpdateBar and Redraw afterwards.
struct ListState {
  std::vector<std::string> items;
  int sel = -1, top = 0;
  bool tracking = false, focused = false;
  int wheelRest = 0;  // part of a wheel notch still to come (WheelNotches)
  HWND bar;           // the vertical scroll bar child, with WS_VSCROLL
};

ControlStore<ListState>& Store() {
  static ControlStore<ListState> store;
  return store;
}

constexpr std::uint16_t ScrollBarId = 0xFFF0;

// Measured afresh on each call with the control's current font, so no stored height can go stale
// after a font change. The result is at least 1 because callers divide by it.
int ItemHeight(HWND h) {
  HDC dc = CreateCompatibleDC(HDC());
  HFONT old = SelectObject(dc, ControlFont(h));
  TEXTMETRIC tm;
  int height = GetTextMetrics(dc, &tm) ? tm.tmHeight : 13;
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return std::max(1, height);
}

// The area the items use: the client area less the scroll bar.
RECT ItemArea(HWND h, const ListState& s) {
  RECT c;
  GetClientRect(h, &c);
  // The width depends on whether the bar is showing now, so showing or hiding it calls for a
  // redraw of the rows. The height does not depend on it, which keeps MaxTop the same either way.
  if (s.bar && (GetWindowStyle(s.bar) & WS_VISIBLE))
    c.right = std::max(c.left, c.right - GetSystemMetrics(SM_CXVSCROLL));
  return c;
}

// Counts whole rows: 100 pixels of 16-pixel items give 6, and the 4 pixels left over are not
// counted. A list lower than one item still counts as one row, so paging and scrolling keep a
// step.
int Visible(HWND h, const ListState& s) { return std::max(1, ItemArea(h, s).Height() / ItemHeight(h)); }
int Count(const ListState& s) { return static_cast<int>(s.items.size()); }
// The last top index: the one that shows the last full page.
int MaxTop(HWND h, const ListState& s) { return std::max(0, Count(s) - Visible(h, s)); }
bool Notifies(HWND h) { return (GetWindowStyle(h) & LBS_NOTIFY) != 0; }
// Asks for no background erase, as Paint fills the whole item area itself.
void Redraw(HWND h) { InvalidateRect(h, nullptr, false); }

// The bar shows only while there are more items than rows.
void UpdateBar(HWND h, ListState& s) {
  if (!s.bar) return;
  int maxTop = MaxTop(h, s);
  bool needed = maxTop > 0;
  if (needed != ((GetWindowStyle(s.bar) & WS_VISIBLE) != 0)) {
    ShowWindow(s.bar, needed ? SW_SHOWNA : SW_HIDE);
    Redraw(h);
  }
  // The range goes in before the position because SetScrollPos clamps to the range in force: with
  // an old range of 0 to 5, a top of 20 would be stored as 5. Both calls skip their redraw and the
  // bar is invalidated once at the end.
  SetScrollRange(s.bar, SB_CTL, 0, maxTop, false);
  SetScrollPos(s.bar, SB_CTL, s.top, false);
  InvalidateRect(s.bar, nullptr, false);
}

void PlaceBar(HWND h, ListState& s) {
  if (!s.bar) return;
  RECT c;
  GetClientRect(h, &c);
  // A list narrower than a standard bar gives the bar its whole width, so the bar does not start
  // left of the client area.
  int w = std::min(c.Width(), GetSystemMetrics(SM_CXVSCROLL));
  MoveWindow(s.bar, c.right - w, 0, w, c.Height(), true);
  UpdateBar(h, s);
}

// A list never scrolls past its last full page.
void SetTop(HWND h, ListState& s, int top) {
  top = std::clamp(top, 0, MaxTop(h, s));
  // An unchanged top skips the bar too, so a change in the item count has to call UpdateBar
  // itself.
  if (top == s.top) return;
  s.top = top;
  UpdateBar(h, s);
  Redraw(h);
}

// Scrolls as little as possible: with 5 rows and top 0, item 7 gives top 3 and appears in the last
// row, while an item above the top becomes the top.
void ShowItem(HWND h, ListState& s, int index) {
  if (index < 0) return;
  int visible = Visible(h, s);
  if (index < s.top)
    SetTop(h, s, index);
  else if (index >= s.top + visible)
    SetTop(h, s, index - visible + 1);
}

// Selects by the user's hand: scrolls it into view and tells the parent when it changed.
void Choose(HWND h, ListState& s, int index) {
  // With no items the upper bound below would be -1, less than the lower one, which std::clamp
  // does not allow.
  if (Count(s) == 0) return;
  index = std::clamp(index, 0, Count(s) - 1);
  // Comes before the test for a change, so choosing the selected item again still brings it back
  // into view, though without a notice.
  ShowItem(h, s, index);
  if (index == s.sel) return;
  s.sel = index;
  Redraw(h);
  // Sent last, when the selection already holds the new index, so a parent that answers with
  // LB_GETCURSEL reads the new one.
  if (Notifies(h)) NotifyParent(h, LBN_SELCHANGE);
}

int ItemAt(HWND h, const ListState& s, int y) {
  RECT area = ItemArea(h, s);
  // A point above the area needs its own case because integer division rounds towards zero: -5 /
  // 16 would give row 0. The result may lie outside the items on either side, so callers compare
  // it with the count.
  int row = y >= area.top ? (y - area.top) / ItemHeight(h) : -1;
  return s.top + row;
}

void Paint(HWND h, const ListState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT area = ItemArea(h, s);
  bool enabled = DrawnEnabled(h);
  FillSolid(dc, area, enabled ? FieldColour : FaceColour);
  HFONT font = ControlFont(h);
  HFONT old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  int ih = ItemHeight(h), pad = 2 * UiScale();
  // Goes on while a row's top edge is inside the area, so a partly visible last row is drawn as
  // well.
  for (int i = s.top, y = area.top; i < Count(s) && y < area.bottom; ++i, y += ih) {
    RECT row{area.left, y, area.right, y + ih};
    bool selected = i == s.sel;
    if (selected) FillSolid(dc, row, SelectionColour);
    SetTextColor(dc, PALETTEINDEX(selected ? SelectedTextColour : enabled ? TextColour : ShadowColour));
    RECT text{row.left + pad, row.top, row.right - pad, row.bottom};
    DrawText(dc, s.items[static_cast<std::size_t>(i)].c_str(), -1, &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The focus rectangle marks the selected row, or the top row when nothing is selected or the
    // selection has scrolled off above. With the selection below the view no row gets it.
    if (s.focused && i == std::max(s.sel, s.top)) DrawFocusRect(dc, &row);
  }
  if (s.focused && Count(s) == 0) {
    RECT row{area.left, area.top, area.right, area.top + ih};
    DrawFocusRect(dc, &row);
  }
  if (old) SelectObject(dc, old);
  EndPaint(h, &ps);
}

int Insert(HWND h, ListState& s, int index, const char* text) {
  if (!text) return LB_ERR;
  // Keeps every index within a signed 16-bit number, which is how ListBoxProc reads an index from
  // wParam.
  if (Count(s) >= 32767) return LB_ERRSPACE;
  if (index < 0 || index > Count(s)) index = Count(s);
  s.items.insert(s.items.begin() + index, text);
  // The selection stays with its item, not its number: inserting at 3 while item 3 is selected
  // makes the selection 4. With no selection (-1) the test fails, as the index is at least 0 here.
  if (s.sel >= index) ++s.sel;
  UpdateBar(h, s);
  Redraw(h);
  return index;
}

// A binary search that ignores case, so it needs items already in that order. Equal texts go after
// those present, which keeps them in the order they were added. The text must not be null.
int SortedPlace(const ListState& s, const char* text) {
  auto it = std::upper_bound(
      s.items.begin(), s.items.end(), std::string(text),
      [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return static_cast<int>(it - s.items.begin());
}

// The first item after `start` (wrapping) whose text begins with `prefix`, any case.
int Find(const ListState& s, int start, const char* prefix) {
  if (!prefix) return LB_ERR;
  std::size_t n = std::strlen(prefix);
  // Starts one past `start` and tries `start` itself last: with 5 items and start 3 the order is
  // 4, 0, 1, 2, 3. A start of -1 begins at item 0, and an empty list never reaches the division by
  // the count.
  for (int k = 1; k <= Count(s); ++k) {
    int i = (start + k) % Count(s);
    if (i < 0) i += Count(s);
    if (strncasecmp(s.items[static_cast<std::size_t>(i)].c_str(), prefix, n) == 0) return i;
  }
  return LB_ERR;
}

bool Key(HWND h, ListState& s, WPARAM vk) {
  // A page is one row less than fits, so one row of the old page stays in view. Without a
  // selection, keys count from the top item, and the first Up or Down selects that item instead of
  // stepping past it.
  int page = std::max(1, Visible(h, s) - 1), cur = s.sel < 0 ? s.top : s.sel;
  switch (vk) {
    case VK_UP: Choose(h, s, s.sel < 0 ? cur : cur - 1); return true;
    case VK_DOWN: Choose(h, s, s.sel < 0 ? cur : cur + 1); return true;
    case VK_PRIOR: Choose(h, s, cur - page); return true;
    case VK_NEXT: Choose(h, s, cur + page); return true;
    case VK_HOME: Choose(h, s, 0); return true;
    case VK_END: Choose(h, s, Count(s) - 1); return true;
    default: return false;
  }
}

// Moves the view and leaves the selection alone. SetTop clamps, so no step needs a check at either
// end; codes such as SB_ENDSCROLL do nothing.
void Scrolled(HWND h, ListState& s, WPARAM code, int pos) {
  int page = std::max(1, Visible(h, s) - 1);
  switch (code) {
    case SB_LINEUP: SetTop(h, s, s.top - 1); break;
    case SB_LINEDOWN: SetTop(h, s, s.top + 1); break;
    case SB_PAGEUP: SetTop(h, s, s.top - page); break;
    case SB_PAGEDOWN: SetTop(h, s, s.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(h, s, pos); break;
    case SB_TOP: SetTop(h, s, 0); break;
    case SB_BOTTOM: SetTop(h, s, MaxTop(h, s)); break;
    default: break;
  }
}

// Scrolls by at most one line outside the list for each call, and it is called from mouse
// messages, so a drag goes on scrolling as long as moves arrive.
void MouseAt(HWND h, ListState& s, int y) {
  RECT area = ItemArea(h, s);
  if (y < area.top) {  // dragged above: scroll up a line and take the top item
    SetTop(h, s, s.top - 1);
    Choose(h, s, s.top);
  } else if (y >= area.top + Visible(h, s) * ItemHeight(h)) {
    int last = s.top + Visible(h, s) - 1;
    if (y >= area.bottom && last + 1 < Count(s)) SetTop(h, s, s.top + 1);
    // The pointer is pulled up to the last pixel row before it is turned into an item. With 6 rows
    // of 16 pixels, top 0 and y at 120, the list first scrolls to top 1, then y 95 is row 5 and
    // item 6 is chosen. A short list yields its last item.
    Choose(h, s, std::min(ItemAt(h, s, std::min(y, area.bottom - 1)), Count(s) - 1));
  } else if (ItemAt(h, s, y) < Count(s)) {
    Choose(h, s, ItemAt(h, s, y));
  }
}

// Without LBS_NOINTEGRALHEIGHT the list shrinks to show whole items only.
void FitWholeItems(HWND h) {
  if ((GetWindowStyle(h) & LBS_NOINTEGRALHEIGHT) || (GetWindowStyle(h) & WS_POPUP)) return;
  RECT c, w;
  GetClientRect(h, &c);
  GetWindowRect(h, &w);
  // The strip under the last whole row: a client height of 100 with 16-pixel items leaves 4, and
  // the window loses those 4 pixels while its frame keeps its size. A list lower than one item is
  // left alone, as it would shrink to nothing.
  int ih = ItemHeight(h), extra = c.Height() % ih;
  if (extra == 0 || c.Height() < ih) return;
  SetWindowPos(h, HWND_TOP, 0, 0, w.Width(), w.Height() - extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool GetListBoxItemRect(HWND h, int index, RECT* rect) {
  ListState* s = Store().Get(h);
  if (!s || !rect || !IsClass(h, ListBoxClass)) return false;
  RECT area = ItemArea(h, *s);
  int ih = ItemHeight(h);
  *rect = RECT{area.left, area.top + (index - s->top) * ih, area.right, area.top + (index - s->top + 1) * ih};
  return true;
}

LRESULT ListBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    ListState& n = Store().Make(h);
    // The bar is created hidden at a token size; PlaceBar gives it its place, and UpdateBar shows
    // it once there are more items than rows.
    if (GetWindowStyle(h) & WS_VSCROLL)
      n.bar = CreateWindow(ScrollBarClass, "", WS_CHILD | SBS_VERT, 0, 0, 1, 1, h, ScrollBarId);
    PlaceBar(h, n);
  }
  ListState* s = Store().Get(h);
  if (!s) return ControlDefProc(h, message, wParam, lParam);
  const char* text = ParamPtrAs<const char>(lParam);
  // Read as a signed 16-bit number, so 0xFFFF arrives as -1. Text and index are decoded for every
  // message but mean something only to the cases that use them.
  int index = static_cast<std::int16_t>(wParam);
  switch (message) {
    case WM_DESTROY: Store().Remove(h); break;
    case WM_SIZE:
      // Done before PlaceBar, which copies the top index into the bar.
      s->top = std::min(s->top, MaxTop(h, *s));  // a taller list shows more of its end
      PlaceBar(h, *s);
      return 0;
    case WM_SETFONT:
      // Runs first, so that the height measured next comes from the font ControlFont returns after
      // the change.
      ControlDefProc(h, message, wParam, lParam);
      FitWholeItems(h);
      UpdateBar(h, *s);
      return 0;
    case WM_PAINT: Paint(h, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // The notice goes out only for a double click on an item. The second press is then handled
    // like a first one, so it selects and can start a drag.
    case WM_LBUTTONDBLCLK:
      if (Notifies(h) && ItemAt(h, *s, GET_Y_LPARAM(lParam)) < Count(*s)) NotifyParent(h, LBN_DBLCLK);
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      SetFocus(h);
      SetCapture(h);
      s->tracking = true;
      MouseAt(h, *s, GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) MouseAt(h, *s, GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN:
      if (Key(h, *s, wParam)) return 0;
      break;
    case WM_CHAR:
      if (wParam > ' ' && Count(*s) > 0) {
        char prefix[2] = {static_cast<char>(wParam), 0};
        // Searching from the selection makes repeated presses step through the items with that
        // letter: with Apple, Ant and Bat, typing "a" on Apple goes to Ant, then back to Apple.
        int found = Find(*s, s->sel < 0 ? -1 : s->sel, prefix);
        if (found >= 0) Choose(h, *s, found);
      }
      return 0;
    case WM_MOUSEWHEEL:  // scrolls, the selection stays
      SetTop(h, *s, s->top - WheelScrollLines * WheelNotches(s->wheelRest, wParam));
      return 0;
    case WM_VSCROLL:
      // The high word names the bar that sent the message, so messages from any other are ignored.
      // The position is sign-extended from the low word, matching how the bar packs it.
      if (HWND(HIWORD(lParam)) == s->bar) Scrolled(h, *s, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      if (Notifies(h)) NotifyParent(h, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      Redraw(h);
      if (Notifies(h)) NotifyParent(h, LBN_KILLFOCUS);
      return 0;
    case LB_ADDSTRING:
      // Null text skips the sorted search, which builds a string from it, and is refused by Insert
      // with LB_ERR.
      return Insert(h, *s, (GetWindowStyle(h) & LBS_SORT) && text ? SortedPlace(*s, text) : Count(*s), text);
    case LB_INSERTSTRING: return Insert(h, *s, wParam == 0xFFFF ? Count(*s) : index, text);
    case LB_DELETESTRING:
      if (index < 0 || index >= Count(*s)) return LB_ERR;
      s->items.erase(s->items.begin() + index);
      if (s->sel == index)
        s->sel = -1;
      else if (s->sel > index)
        --s->sel;
      // Set directly because SetTop would skip the bar when the top stays the same, and the bar's
      // range has changed anyway. With 5 rows, deleting one of 15 items at top 10 moves the top to
      // 9.
      s->top = std::clamp(s->top, 0, MaxTop(h, *s));  // a shorter list fills its page again
      UpdateBar(h, *s);
      Redraw(h);
      return Count(*s);
    case LB_RESETCONTENT:
      s->items.clear();
      s->sel = -1;
      s->top = 0;
      UpdateBar(h, *s);
      Redraw(h);
      return 0;
    case LB_SETCURSEL:
      // Both 0xFFFF and an index out of range clear the selection; only the return value tells
      // them apart.
      if (wParam == 0xFFFF || index < 0 || index >= Count(*s)) {
        s->sel = -1;
        Redraw(h);
        return wParam == 0xFFFF ? 0 : LB_ERR;
      }
      s->sel = index;
      ShowItem(h, *s, index);
      Redraw(h);
      return index;
    case LB_GETCURSEL: return s->sel;
    case LB_GETTEXT: {
      char* out = ParamPtrAs<char>(lParam);
      if (index < 0 || index >= Count(*s) || !out) return LB_ERR;
      const std::string& item = s->items[static_cast<std::size_t>(index)];
      // Copies the terminator too, so the caller's buffer needs one byte more than LB_GETTEXTLEN
      // reports.
      std::memcpy(out, item.c_str(), item.size() + 1);
      return static_cast<LRESULT>(item.size());
    }
    case LB_GETTEXTLEN:
      if (index < 0 || index >= Count(*s)) return LB_ERR;
      return static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].size());
    case LB_GETCOUNT: return Count(*s);
    case LB_FINDSTRING: return Find(*s, wParam == 0xFFFF ? -1 : index, text);
    case LB_SELECTSTRING: {
      int found = Find(*s, wParam == 0xFFFF ? -1 : index, text);
      // Uses the message so that the item found is also scrolled into view. When nothing matches,
      // the old selection stays.
      if (found >= 0) SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      return found;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
      if (index < 0 || (index >= Count(*s) && Count(*s) > 0)) return LB_ERR;
      SetTop(h, *s, index);
      return 0;
    case LB_GETITEMHEIGHT: return ItemHeight(h);
    default: break;
  }
  return ControlDefProc(h, message, wParam, lParam);
}
