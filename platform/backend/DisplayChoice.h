// Which part of the desktop a full-screen host covers, from the list of displays (their
// bounds in desktop coordinates, the first display first). Pure: the SDL host passes
// SDL's display list, the tests pass made-up ones.
//
//   DisplayChoice c = ChooseDisplays(bounds, -1, pointer, false);
//   if (!c.error.empty()) { ... }  else open a window at c.area, rings centred in c.centre
#pragma once

#include <string>
#include <vector>

struct DisplayRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const DisplayRect&) const = default;
};

struct DisplayChoice {
  DisplayRect area;    // what the host window covers, in desktop coordinates
  DisplayRect centre;  // the display the rings are centred on, relative to `area`
  int index = -1;      // the display chosen (0 for a spanning window)
  std::string error;   // a display asked for that is not there; nothing chosen
};

// wanted: a display index, or -1 for the one holding the pointer (the first when the
// pointer is on none). spanAll: one area covering every display, centred on the first.
DisplayChoice ChooseDisplays(const std::vector<DisplayRect>& displays, int wanted, int pointerX, int pointerY,
                             bool spanAll);

// The part of a window (in desktop coordinates) that lies on a display, relative to the
// window: where a copy of the program drawing on one monitor of a window that spans
// several (a screen saver's, the root window) draws. Empty (w and h 0) when none does.
DisplayRect PartOnDisplay(const DisplayRect& window, const DisplayRect& display);

// The displays a window has some part on, by index, in order; a display showing the same
// rectangle as an earlier one (a mirror) is left out, as two figures there would draw
// over each other.
std::vector<int> DisplaysUnder(const std::vector<DisplayRect>& displays, const DisplayRect& window);

// The index of the display called `name` (as the display system names its outputs:
// "HEADLESS-2", "DP-1"), compared exactly; an error listing the names when none is.
struct DisplayByName {
  int index = -1;
  std::string error;
};
DisplayByName FindDisplayByName(const std::vector<std::string>& names, const std::string& name);
