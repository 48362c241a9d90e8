// The desktop's scale as the X server's resource database states it (Xft.dpi), which
// desktops set to 96 times their scale for every program, not only for those of one toolkit.
#pragma once

#include <string_view>

// The Xft.dpi value of a resource database text ("Xft.dpi:\t192" lines, as xrdb keeps
// them), rounded to whole dots per inch; 0 when it has none or none that makes sense.
int XftDpiFromResources(std::string_view resources);
// Xft.dpi of the X display in DISPLAY, read once per process; 0 without one.
int DesktopXftDpi();
