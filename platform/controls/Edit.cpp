// Edit control: text, caret and selection, keys, mouse, clipboard, painting.
#include "platform/controls/Edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend/Clipboard.h"
#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlStore.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

constexpr int MaxLimit = 30000;

// Caret, anchor and scroll are character offsets from 0 to the text's length. The anchor is the
// fixed end of the selection and the caret the moving one, so either may be the larger; SelStart
// and SelEnd put them in order.
struct EditState {
  std::string text;
  // Bounds what ReplaceSelection may add. WM_SETTEXT doesn't look at it, so the text can be
  // longer.
  int limit = MaxLimit;
  int caret = 0, anchor = 0;  // the selection runs between them
  int scroll = 0;             // first character shown (ES_AUTOHSCROLL only)
  bool tracking = false, focused = false;
};

ControlStore<EditState>& Store() {
  static ControlStore<EditState> store;
  return store;
}

int Margin() { return 2 * UiScale(); }
bool AutoScrolls(HWND h) { return (GetWindowStyle(h) & ES_AUTOHSCROLL) != 0; }
int SelStart(const EditState& s) { return std::min(s.caret, s.anchor); }
int SelEnd(const EditState& s) { return std::max(s.caret, s.anchor); }
int Length(const EditState& s) { return static_cast<int>(s.text.size()); }

// Widths are measured on a memory DC with the control's font.
int Width(HWND h, const std::string& text, int from, int to) {
  if (to <= from) return 0;
  HDC dc = CreateCompatibleDC(HDC());
  HFONT old = SelectObject(dc, ControlFont(h));
  SIZE size;
  GetTextExtentPoint(dc, text.c_str() + from, to - from, &size);
  // The control's font goes out of the DC before the DC is deleted, as it is used again later.
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return size.cx;
}

RECT TextArea(HWND h) {
  RECT c;
  GetClientRect(h, &c);
  return RECT{c.left + Margin(), c.top, c.right - Margin(), c.bottom};
}

// Where the text starts: left, centred or right without scrolling.
int Origin(HWND h, const EditState& s) {
  RECT a = TextArea(h);
  // The origin moves left by the width of the hidden characters, so offsets measured from
  // character 0 stay right while scrolled.
  if (AutoScrolls(h)) return a.left - Width(h, s.text, 0, s.scroll);
  int w = Width(h, s.text, 0, Length(s));
  DWORD align = GetWindowStyle(h) & (ES_CENTER | ES_RIGHT);
  // The floor of 0 keeps the start of a text wider than the field in view.
  if (align == ES_CENTER) return a.left + std::max(0, (a.Width() - w) / 2);
  if (align == ES_RIGHT) return a.left + std::max(0, a.Width() - w);
  return a.left;
}

int CaretX(HWND h, const EditState& s) { return Origin(h, s) + Width(h, s.text, 0, s.caret); }

void KeepCaretVisible(HWND h, EditState& s) {
  if (!AutoScrolls(h)) {
    s.scroll = 0;
    return;
  }
  RECT a = TextArea(h);
  // A caret left of the view pulls the scroll back to itself. Otherwise the loop below moves on
  // one character at a time until the caret is inside, ending at the latest when the caret is the
  // first character shown.
  s.scroll = std::min(s.scroll, s.caret);
  while (s.scroll < s.caret && CaretX(h, s) > a.right - 1) ++s.scroll;
}

// Finds the gap between characters nearest to x. With 6-pixel characters and origin 2, x = 9 is 7,
// 1 and 5 away from gaps 0, 1 and 2, so the result is 1. Points beyond the text give its start or
// end, and a tie goes to the left gap.
int IndexAt(HWND h, const EditState& s, int x) {
  int origin = Origin(h, s), best = 0, bestDistance = 1 << 30;
  for (int i = 0; i <= Length(s); ++i) {
    int d = std::abs(origin + Width(h, s.text, 0, i) - x);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, false); }

void MoveCaret(HWND h, EditState& s, int to, bool extend) {
  // Clamping here lets callers pass caret - 1 or caret + 1 without checking the ends.
  s.caret = std::clamp(to, 0, Length(s));
  // Without extend the anchor follows the caret, which empties the selection.
  if (!extend) s.anchor = s.caret;
  KeepCaretVisible(h, s);
  Redraw(h);
}

// Replaces the selection with `in`, cut short to the limit and, without ES_AUTOHSCROLL,
// to what fits the field. Returns false when anything had to be left out.
bool ReplaceSelection(HWND h, EditState& s, std::string in, bool notify) {
  int start = SelStart(s), end = SelEnd(s);
  std::string rest = s.text.substr(0, static_cast<std::size_t>(start)) + s.text.substr(static_cast<std::size_t>(end));
  // Room is counted without the selected characters, as they are about to go: a full field with
  // limit 10 and 3 selected takes 3 more. A text already over the limit gives 0, not a negative
  // count.
  std::size_t room = static_cast<std::size_t>(std::max(0, s.limit - static_cast<int>(rest.size())));
  bool whole = in.size() <= room;
  if (!whole) in.resize(room);
  if (!AutoScrolls(h)) {
    int avail = TextArea(h).Width();
    // Only the new text is shortened, from its end, until the whole line fits. What was there
    // before stays, even if it is too wide by itself.
    while (!in.empty()) {
      std::string candidate = rest.substr(0, static_cast<std::size_t>(start)) + in +
                              rest.substr(static_cast<std::size_t>(start));
      if (Width(h, candidate, 0, static_cast<int>(candidate.size())) <= avail) break;
      in.pop_back();
      whole = false;
    }
  }
  bool changed = end > start || !in.empty();
  s.text = rest.substr(0, static_cast<std::size_t>(start)) + in + rest.substr(static_cast<std::size_t>(start));
  s.caret = s.anchor = start + static_cast<int>(in.size());
  KeepCaretVisible(h, s);
  Redraw(h);
  // The parent is told last, when text, caret and scroll agree again, so reading the field on
  // EN_CHANGE gives the new text.
  if (changed && notify) NotifyParent(h, EN_CHANGE);
  if (!whole && notify) NotifyParent(h, EN_MAXTEXT);
  return whole;
}

std::string Selected(const EditState& s) {
  return s.text.substr(static_cast<std::size_t>(SelStart(s)), static_cast<std::size_t>(SelEnd(s) - SelStart(s)));
}

void Copy(const EditState& s) {
  // An empty selection leaves the clipboard as it was.
  if (SelEnd(s) > SelStart(s)) SetClipboardText(Selected(s));
}

void Paste(HWND h, EditState& s) {
  std::string in = GetClipboardText();
  in = in.substr(0, in.find_first_of("\r\n"));  // one line only
  ReplaceSelection(h, s, in, true);
}

// True means the key is used up; on false EditProc hands it to the default handling.
bool Key(HWND h, EditState& s, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (vk) {
    // Without Shift, an arrow first collapses a selection to the end it points to: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    case VK_LEFT: MoveCaret(h, s, !shift && SelEnd(s) > SelStart(s) ? SelStart(s) : s.caret - 1, shift); return true;
    case VK_RIGHT: MoveCaret(h, s, !shift && SelEnd(s) > SelStart(s) ? SelEnd(s) : s.caret + 1, shift); return true;
    case VK_HOME: MoveCaret(h, s, 0, shift); return true;
    case VK_END: MoveCaret(h, s, Length(s), shift); return true;
    case VK_DELETE:
      if (shift) {  // Shift+Delete cuts
        Copy(s);
        if (SelEnd(s) > SelStart(s)) ReplaceSelection(h, s, "", true);
        return true;
      }
      if (SelEnd(s) == SelStart(s)) {
        if (s.caret >= Length(s)) return true;
        // Selecting the next character turns a plain Delete into removing a selection. Backspace
        // in Char does the same with the character before.
        s.anchor = s.caret + 1;
      }
      ReplaceSelection(h, s, "", true);
      return true;
    case VK_INSERT:
      if (ctrl)
        Copy(s);
      else if (shift)
        Paste(h, s);
      return true;
    default: break;
  }
  // Plain letters are not used here; they arrive again as WM_CHAR and go in through Char.
  if (!ctrl) return false;
  switch (vk) {
    case 'C': Copy(s); return true;
    case 'X':
      Copy(s);
      if (SelEnd(s) > SelStart(s)) ReplaceSelection(h, s, "", true);
      return true;
    case 'V': Paste(h, s); return true;
    case 'A':
      // The anchor is set by hand and then kept by the extending move, so everything from 0 to the
      // caret is selected.
      s.anchor = 0;
      MoveCaret(h, s, Length(s), true);
      return true;
    default: return false;
  }
}

void Char(HWND h, EditState& s, WPARAM ch) {
  if (ch == VK_BACK) {
    if (SelEnd(s) == SelStart(s)) {
      if (s.caret == 0) return;
      s.anchor = s.caret - 1;
    }
    ReplaceSelection(h, s, "", true);
    return;
  }
  if (ch < 0x20 || ch >= 0x7F) return;  // Enter, Tab, Escape, control keys; texts are ASCII
  // Ctrl with a letter is a shortcut, handled in Key, and must not type as well.
  if (GetKeyState(VK_CONTROL) < 0) return;
  ReplaceSelection(h, s, std::string(1, static_cast<char>(ch)), true);
}

void Paint(HWND h, const EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  bool enabled = DrawnEnabled(h);
  FillSolid(dc, c, enabled ? FieldColour : FaceColour);
  HFONT old = SelectObject(dc, ControlFont(h));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  RECT area = TextArea(h);
  // Keeps scrolled or overlong text out of the margins.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  int y = c.top + (c.Height() - tm.tmHeight) / 2, x = Origin(h, s);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTEINDEX(enabled ? TextColour : ShadowColour));
  TextOut(dc, x, y, s.text.c_str(), Length(s));
  // The selected part is drawn a second time over the plain text, and only while the field has the
  // focus; the selection itself is kept without it.
  if (s.focused && SelEnd(s) > SelStart(s)) {
    int x0 = x + Width(h, s.text, 0, SelStart(s)), x1 = x + Width(h, s.text, 0, SelEnd(s));
    FillSolid(dc, {x0, y, x1, y + tm.tmHeight}, SelectionColour);
    SetTextColor(dc, PALETTEINDEX(SelectedTextColour));
    TextOut(dc, x0, y, s.text.c_str() + SelStart(s), SelEnd(s) - SelStart(s));
  }
  if (s.focused && enabled) {
    // A caret behind text that fills the field is held on the last column, or the clipping would
    // hide it.
    int cx = std::min(CaretX(h, s), area.right - 1);
    FillSolid(dc, {cx, y, cx + UiScale(), y + tm.tmHeight}, TextColour);
  }
  if (old) SelectObject(dc, old);
  EndPaint(h, &ps);
}

}  // namespace

bool GetEditCaretX(HWND h, int* x) {
  EditState* s = Store().Get(h);
  if (!s || !x || !IsClass(h, EditClass)) return false;
  *x = CaretX(h, *s);
  return true;
}

LRESULT EditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // The state must exist before the lookup below. The default procedure is asked for the text
    // directly, since this one would answer from the new, still empty state.
    EditState& n = Store().Make(h);
    char initial[256] = {};  // the creation text, still held by the window record
    DefWindowProc(h, WM_GETTEXT, sizeof initial, PtrParam(initial));
    n.text = initial;
  }
  EditState* s = Store().Get(h);
  if (!s) return ControlDefProc(h, message, wParam, lParam);
  switch (message) {
    // The state is gone after this, so s must not be used on the way to the default handling.
    case WM_DESTROY: Store().Remove(h); break;
    case WM_PAINT: Paint(h, *s); return 0;
    // Keeps letters from acting as mnemonics and arrows from moving the focus, and makes
    // SetDialogFocus select the text.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const char* text = ParamPtrAs<const char>(lParam);
      // Text set by the program sends no EN_CHANGE.
      s->text = text ? text : "";
      s->caret = s->anchor = s->scroll = 0;
      Redraw(h);
      return 1;
    }
    case WM_GETTEXT: {
      char* out = ParamPtrAs<char>(lParam);
      if (!out || wParam == 0) return 0;
      // The size includes the closing zero: 5 bytes take 4 characters. A size of 0 has to return
      // earlier, as subtracting 1 from it would wrap.
      std::size_t n = std::min<std::size_t>(wParam - 1u, s->text.size());
      std::memcpy(out, s->text.data(), n);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return Length(*s);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(h);
      // With the capture, a drag goes on selecting outside the field.
      SetCapture(h);
      s->tracking = true;
      MoveCaret(h, *s, IndexAt(h, *s, GET_X_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) MoveCaret(h, *s, IndexAt(h, *s, GET_X_LPARAM(lParam)), true);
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
    case WM_CHAR: Char(h, *s, wParam); return 0;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      Redraw(h);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    // The smaller offset is in the low word, whichever way the selection was made.
    case EM_GETSEL: return MAKELPARAM(static_cast<std::uint16_t>(SelStart(*s)), static_cast<std::uint16_t>(SelEnd(*s)));
    case EM_SETSEL: {
      // A start of 0xFFFF drops the selection and leaves the caret; an end of 0xFFFF means the end
      // of the text. Other values are cut to the length, and the caret goes to the end given.
      int start = LOWORD(lParam), end = HIWORD(lParam);
      if (start == 0xFFFF) {
        s->anchor = s->caret;
      } else {
        s->anchor = std::min(start, Length(*s));
        s->caret = end == 0xFFFF ? Length(*s) : std::min(end, Length(*s));
      }
      KeepCaretVisible(h, *s);
      Redraw(h);
      return 1;
    }
    case EM_REPLACESEL: {
      const char* text = ParamPtrAs<const char>(lParam);
      // Changes by message notify nobody, neither EN_CHANGE nor EN_MAXTEXT.
      ReplaceSelection(h, *s, text ? text : "", false);
      return 0;
    }
    // Lowering the limit doesn't shorten the text already there; 0 restores the maximum.
    case EM_LIMITTEXT: s->limit = wParam == 0 ? MaxLimit : std::min<int>(wParam, MaxLimit); return 0;
    default: break;
  }
  return ControlDefProc(h, message, wParam, lParam);
}
