// What of the screen a frame changes, for a presenter that redraws and copies only that:
// the dirty runs (GlUpload.h) of every layer that shows, moved onto the screen and
// clipped to it; or all of it when a layer moved, came, went or changed size, or the
// drawable did. Asked before the presenter takes the surfaces' dirty tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/GlUpload.h"

// True when a layer above layer i covers all of it that lies on the drawable, so drawing
// it would only be painted over (the desktop under the full-screen main window).
bool CoveredAbove(const Scene& scene, std::size_t i, int dw, int dh);

class ScreenDamage {
 public:
  // At most this many rectangles a frame, else their bounding box: each copy costs the
  // driver a flush and a request (some 45 us of the calling thread on llvmpipe).
  static constexpr std::size_t MaxRects = 4;

  // Fills `rects` (screen pixels, none when nothing changed); false when the whole
  // drawable must be drawn. Remembers where the layers lie for the next frame.
  bool Take(const Scene& scene, int dw, int dh, std::vector<RECT>& rects);

 private:
  struct Place {
    std::uint16_t id;
    int x, y, w, h;
    bool operator==(const Place&) const = default;
  };
  std::vector<Place> places_, last_;
  int lastW_ = 0, lastH_ = 0;
  std::vector<UploadRun> runs_;
};
