// Helpers that address a dialog's controls by id.
#include <algorithm>

#include "platform/controls/Button.h"
#include "platform/controls/ControlMessages.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

// A missing control gives 0, which looks the same as a control that answered 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
  if (HWND item = GetDlgItem(dialog, id)) SetWindowText(item, text ? text : "");
}

// With a missing control the buffer still becomes an empty string, so a caller can read it after a
// 0 return.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    buffer[0] = 0;
    return 0;
  }
  return GetWindowText(item, buffer, size);
}

void CheckDlgButton(HWND dialog, int id, unsigned check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

unsigned IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  // Controls without a button state count as unchecked and are never sent BM_GETCHECK.
  if (!item || !FindButtonState(item)) return 0;
  return static_cast<unsigned>(SendMessage(item, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // The two ids may come in either order: 12 and 10 cover 10 to 12.
  int lo = std::min(firstId, lastId), hi = std::max(firstId, lastId);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    // Other kinds of control inside the id range keep their state. A checkId outside the range
    // leaves the whole range unchecked.
    if (id < lo || id > hi || !FindButtonState(c) || KindOf(c) != ButtonKind::Radio) continue;
    SendMessage(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
