/*
 * Finds the desktop's dots per inch by opening a short connection to the X server, reading its
 * resource text and parsing that line by line. Every failure on the way comes out as 0.
 */
#include "platform/backend/sdl/DesktopScale.h"

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int ReadDesktopXftDpi() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return 0;
  Display* display = XOpenDisplay(name);
  if (!display) return 0;
  // The string belongs to the display connection, so it is parsed before the connection is closed.
  const char* resources = XResourceManagerString(display);
  const int dpi = resources ? XftDpiFromResources(resources) : 0;
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

int XftDpiFromResources(std::string_view resources) {
  int dpi = 0;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    // Copied into a string because strtod needs a terminating null, which a view into the text
    // lacks.
    const std::string value(Trimmed(line.substr(colon + 1)));
    char* stop = nullptr;
    // The whole value must be a number from 24 to 2400: "120.5" gives 121, "96dpi" gives 0. A bad
    // later entry also resets a good earlier one to 0.
    const double v = std::strtod(value.c_str(), &stop);
    // The last entry wins, as in the resource database.
    dpi = !value.empty() && *stop == '\0' && v >= 24 && v <= 2400 ? static_cast<int>(std::lround(v)) : 0;
  }
  return dpi;
}

int DesktopXftDpi() {
  // A result of 0 is kept as well, so a failed first read is not tried again.
  static const int dpi = ReadDesktopXftDpi();
  return dpi;
}
