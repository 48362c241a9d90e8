// The scroll-bar control ("scrollbar", SBS_HORZ / SBS_VERT): two arrow buttons, the shaft
// and a thumb. It reports what the user does to its parent (WM_HSCROLL / WM_VSCROLL with
// SB_* codes, ControlMessages.h) and moves its thumb only when told (SetScrollPos), except
// that the thumb follows the pointer while it is dragged.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Where the parts of a bar lie, in its client coordinates. For a vertical bar "first"
// is the upper arrow, for a horizontal one the left arrow.
struct ScrollBarParts {
  RECT firstArrow, secondArrow, shaft, thumb;
  bool vertical = false;
};
// The parts as drawn now; false when `bar` is not a scroll-bar control.
bool GetScrollBarParts(HWND bar, ScrollBarParts* parts);

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
