// Putting a drawn frame on the window without the whole swap: where the driver offers
// GLX_MESA_copy_sub_buffer (asked for by name at run time), only the rectangles that
// changed are copied from the back buffer to the window, and the back buffer, never
// swapped, keeps the frame for the next one to draw over. Only for a window that is not
// synced to the refresh (the copy waits for nothing); else, or off X11, the plain swap.
//
//   if (sub.Start(window)) ... draw the changed rectangles only ...; sub.Copy(rects, h);
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Types.h"

class GlSubBuffer {
 public:
  // Looks the copy up for the window's display (its GL context current); false when it
  // has none.
  bool Start(SDL_Window* window);
  bool Running() const { return copy_ != nullptr; }
  // Copies the rectangles (screen pixels, y down) of a drawable `height` rows high.
  void Copy(const std::vector<RECT>& rects, int height) const;

 private:
  using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  CopyFunction copy_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};
