// The list-box control ("listbox"): a white field of one-line items, unsorted or sorted
// (LBS_SORT), single selection, a vertical scroll bar with WS_VSCROLL, LBN_* notices with
// LBS_NOTIFY. While the left button is down the list keeps the mouse, so dragging
// outside keeps selecting (and scrolls).
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// The height of one item in pixels, and the rectangle of item `index` in client
// coordinates (as shown now; it may lie outside the client area). False for a non-list.
bool GetListBoxItemRect(HWND list, int index, RECT* rect);

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
