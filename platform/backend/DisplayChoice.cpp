/*
 * Works out, by rectangle arithmetic alone, which displays a host window covers and where they lie
 * inside it. ChooseDisplays and PartOnDisplay turn desktop coordinates into ones relative to the
 * window by subtracting its corner. DisplaysUnder relies on PartOnDisplay's zero width to mean no
 * overlap. Failed choices and name lookups come back as error text with the index left at -1.
 */
#include "platform/backend/DisplayChoice.h"

#include <algorithm>
#include <cstddef>

DisplayChoice ChooseDisplays(const std::vector<DisplayRect>& displays, int wanted, int pointerX, int pointerY,
                             bool spanAll) {
  DisplayChoice c;
  if (displays.empty()) {
    c.error = "no display is known";
    return c;
  }
  if (spanAll) {
    int left = displays[0].x, top = displays[0].y;
    int right = left + displays[0].w, bottom = top + displays[0].h;
    for (const DisplayRect& d : displays) {
      // Displays at x = 0, 1920 wide, and at x = -1280, 1280 wide, give left = -1280 and right =
      // 1920: an area 3200 wide, with the first display's centre rectangle starting at x = 1280.
      left = std::min(left, d.x);
      top = std::min(top, d.y);
      right = std::max(right, d.x + d.w);
      bottom = std::max(bottom, d.y + d.h);
    }
    c.area = DisplayRect{left, top, right - left, bottom - top};
    c.centre = DisplayRect{displays[0].x - left, displays[0].y - top, displays[0].w, displays[0].h};
    c.index = 0;
    return c;
  }
  const int count = static_cast<int>(displays.size());
  if (wanted >= count) {
    c.error = "there is no display " + std::to_string(wanted) + "; the displays are 0 to " + std::to_string(count - 1);
    return c;
  }
  int index = wanted;
  // Any negative number asks for the pointer's display. Where displays overlap, the lowest index
  // wins.
  if (index < 0) {
    index = 0;
    for (int i = 0; i < count; ++i)
      if (displays[i].Contains(pointerX, pointerY)) {
        index = i;
        break;
      }
  }
  c.index = index;
  c.area = displays[index];
  c.centre = DisplayRect{0, 0, c.area.w, c.area.h};
  return c;
}

DisplayRect PartOnDisplay(const DisplayRect& window, const DisplayRect& display) {
  const int left = std::max(window.x, display.x), top = std::max(window.y, display.y);
  const int right = std::min(window.x + window.w, display.x + display.w);
  const int bottom = std::min(window.y + window.h, display.y + display.h);
  // Rectangles that merely share an edge count as apart, and the result is all zeros rather than a
  // negative size.
  if (right <= left || bottom <= top) return DisplayRect{};
  return DisplayRect{left - window.x, top - window.y, right - left, bottom - top};
}

std::vector<int> DisplaysUnder(const std::vector<DisplayRect>& displays, const DisplayRect& window) {
  std::vector<int> under;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    // Only earlier entries are searched, so the first of several identical rectangles is kept.
    const bool mirror = std::find(displays.begin(), displays.begin() + static_cast<std::ptrdiff_t>(i), displays[i]) !=
                        displays.begin() + static_cast<std::ptrdiff_t>(i);
    if (!mirror && PartOnDisplay(window, displays[i]).w > 0) under.push_back(static_cast<int>(i));
  }
  return under;
}

DisplayByName FindDisplayByName(const std::vector<std::string>& names, const std::string& name) {
  DisplayByName found;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      found.index = static_cast<int>(i);
      return found;
    }
  // Stays empty when the list is empty or holds only empty names, which selects the other wording
  // below.
  std::string known;
  for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
  found.error = "there is no display called '" + name + "'" +
                (known.empty() ? std::string("; no display has a name") : "; the displays are " + known);
  return found;
}
