// The dialog manager's keys: Tab order, arrow keys in groups, Enter, Escape, mnemonics.
#include "platform/controls/DialogManager.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// A snapshot in GW_HWNDNEXT order. Tab stops, groups and the label-to-control rule of mnemonics
// all depend on that order.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> list;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) list.push_back(c);
  return list;
}

bool Usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }
DWORD Style(HWND c) { return GetWindowStyle(c); }

int IndexOf(const std::vector<HWND>& list, HWND c) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == c) return static_cast<int>(i);
  return -1;
}

// The dialog's own child that holds `w` (a list box's scroll bar stands for its list).
HWND DirectChild(HWND dialog, HWND w) {
  while (w && GetParent(w) != dialog) w = GetParent(w);
  return w;
}

LRESULT CodeOf(HWND c) { return c ? SendMessage(c, WM_GETDLGCODE, 0, 0) : 0; }

void Command(HWND dialog, int id, HWND control) {
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value, BN_CLICKED));
}

void PressDefault(HWND dialog, HWND focus) {
  LRESULT code = CodeOf(focus);
  // A focused push button takes Enter for itself, ahead of the dialog's default button.
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    Command(dialog, GetDlgCtrlID(focus), focus);
    return;
  }
  LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  // The low word is an id only when the high word says DC_HASDEFID; otherwise IDOK stands in.
  int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  HWND button = GetDlgItem(dialog, id);
  // A disabled default button blocks the command, but a missing one does not: the dialog then
  // still gets the id.
  if (button && !IsWindowEnabled(button)) return;
  Command(dialog, id, button);
}

void Cancel(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  if (button && !IsWindowEnabled(button)) return;
  Command(dialog, IDCANCEL, button);
}

void Arrow(HWND dialog, HWND control, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, control, previous);
  // The group search returns the control itself when nothing else in the group is usable, so there
  // is nothing to move to.
  if (!next || next == control) return;
  SetDialogFocus(next);
  // An automatic radio button is also clicked, so the arrows check it as they reach it. Other
  // controls only get the focus.
  if ((CodeOf(next) & DLGC_RADIOBUTTON) && (Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) ClickButton(next);
}

// The control whose text carries "&c" (any case), and what pressing it means.
bool Mnemonic(HWND dialog, char ch) {
  std::vector<HWND> list = Children(dialog);
  for (std::size_t i = 0; i < list.size(); ++i) {
    HWND c = list[i];
    if (!Usable(c)) continue;
    LRESULT code = CodeOf(c);
    // With SS_NOPREFIX an ampersand in a label is plain text, not a mnemonic mark.
    if ((code & DLGC_STATIC) && (Style(c) & SS_NOPREFIX)) continue;
    std::string text = WindowTextOf(c);
    // A doubled ampersand is a literal one and is stepped over as a pair. In "Save && &Quit" the
    // search finds 5, goes on from 7 and stops at 8, so the letter is Q.
    std::size_t at = text.find('&');
    while (at != std::string::npos && at + 1 < text.size() && text[at + 1] == '&') at = text.find('&', at + 2);
    if (at == std::string::npos || at + 1 >= text.size()) continue;
    if (std::tolower(static_cast<unsigned char>(text[at + 1])) != std::tolower(static_cast<unsigned char>(ch)))
      continue;
    if (code & DLGC_STATIC) {  // a label names the control after it
      for (std::size_t k = i + 1; k < list.size(); ++k)
        if (Usable(list[k]) && !(CodeOf(list[k]) & DLGC_STATIC)) {
          SetDialogFocus(list[k]);
          return true;
        }
      // A label with no usable control after it still uses up the key.
      return true;
    }
    // The focus moves before the click, so the button already has it when its command goes out.
    SetDialogFocus(c);
    if (code & DLGC_BUTTON) ClickButton(c);
    return true;
  }
  return false;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous) {
  std::vector<HWND> list = Children(dialog);
  int n = static_cast<int>(list.size());
  if (n == 0) return HWND();
  // The index is -1 when there is no control to start from; the search then begins at the first
  // child, or at the last one going back.
  int start = IndexOf(list, DirectChild(dialog, control));
  for (int k = 1; k <= n; ++k) {
    // Adding n after the first remainder keeps the index from going negative: from 0 of 3 going
    // back, -1 becomes 2. As k runs up to n, the starting control is tried last and comes back if
    // it is the only tab stop.
    int i = start < 0 ? (previous ? n - k : k - 1) : ((start + (previous ? -k : k)) % n + n) % n;
    if (Usable(list[static_cast<std::size_t>(i)]) && (Style(list[static_cast<std::size_t>(i)]) & WS_TABSTOP))
      return list[static_cast<std::size_t>(i)];
  }
  return HWND();
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous) {
  std::vector<HWND> list = Children(dialog);
  int at = IndexOf(list, DirectChild(dialog, control));
  if (at < 0) return HWND();
  // Both ends start at the control and move outward. With WS_GROUP on children 0 and 3, starting
  // at 1 gives 0 to 2. The ends of the child list also end a group.
  int first = at, last = at;
  while (first > 0 && !(Style(list[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
  while (last + 1 < static_cast<int>(list.size()) && !(Style(list[static_cast<std::size_t>(last + 1)]) & WS_GROUP))
    ++last;
  int size = last - first + 1;
  for (int k = 1; k < size; ++k) {
    // The wrap works on offsets within the group: in a group of 3 to 5, one step on from 5 is
    // offset 3 % 3 = 0, which is child 3.
    int i = first + ((at - first + (previous ? -k : k)) % size + size) % size;
    if (Usable(list[static_cast<std::size_t>(i)])) return list[static_cast<std::size_t>(i)];
  }
  return list[static_cast<std::size_t>(at)];
}

void SetDialogFocus(HWND c) {
  if (!c) return;
  SetFocus(c);
  // The focus is read back first, because handling the change may have moved it elsewhere. The
  // range 0 to 0xFFFF means the whole text.
  if (GetFocus() == c && (CodeOf(c) & DLGC_HASSETSEL)) SendMessage(c, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

bool IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsDialog(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd))) return false;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return false;
  // A key sent to the dialog window itself counts as having no focused control.
  HWND focus = msg->hwnd == dialog ? HWND() : msg->hwnd;
  LRESULT code = focus ? SendMessage(focus, WM_GETDLGCODE, msg->wParam, 0) : 0;
  // Such a control gets even Tab, Enter and Escape, so this test comes before all key handling.
  if (code & DLGC_WANTALLKEYS) return false;
  if (msg->message == WM_CHAR) {
    if (msg->wParam == '\r' || msg->wParam == '\t' || msg->wParam == 27) return true;
    bool alt = GetKeyState(VK_MENU) < 0;
    // Alt makes a letter a mnemonic even in a control that takes characters, such as an edit
    // field; without Alt that control keeps it.
    if ((alt || !(code & DLGC_WANTCHARS)) && msg->wParam > ' ') return Mnemonic(dialog, static_cast<char>(msg->wParam));
    return false;
  }
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      SetDialogFocus(GetNextDlgTabItem(dialog, focus, shift));
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Edit fields and list boxes ask for the arrows, so theirs are dispatched as usual.
      if (code & DLGC_WANTARROWS) return false;
      if (focus) Arrow(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      return true;
    // A window nested inside a control stands for that control here, so the command carries the id
    // of the dialog's own child.
    case VK_RETURN: PressDefault(dialog, DirectChild(dialog, focus)); return true;
    case VK_ESCAPE: Cancel(dialog); return true;
    default: return false;
  }
}
