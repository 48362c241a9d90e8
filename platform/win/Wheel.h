// What a window that scrolls makes of WM_MOUSEWHEEL: whole notches. A smooth wheel or a
// touchpad sends a notch in parts; what is left of one waits, per window, for the next
// message in the same direction.
//
//   case WM_MOUSEWHEEL:
//     SetTop(top - WheelScrollLines * WheelNotches(state.wheelRest, wParam));
#pragma once

#include "platform/Types.h"

// How far a list or a text scrolls for one notch.
constexpr int WheelScrollLines = 3;

// The whole notches of the turn in wParam with the part kept in `rest` (start it at 0):
// positive away from the user. `rest` keeps what is left; a turn the other way drops it.
int WheelNotches(int& rest, WPARAM wParam);
