// The wl_shm buffers a Wayland surface's frames take turns in, and the colours written
// straight into them (ColourScreen): the compositor keeps the buffer shown until the next
// arrives, so each buffer is brought up to date with what the others showed since it was
// last written, and a frame sends only its changed rectangles as damage.
//
//   if (ShmBuffer* b = frames.Free(shm, w, h)) {
//     const auto& rects = frames.Write(scene, palette, *b);
//     if (!rects.empty()) { attach b, damage rects, commit; b->Attached(); }
//   }
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/Presenter.h"
#include "platform/backend/wayland/ShmBuffer.h"

struct wl_shm;

class ShmFrames {
 public:
  // The next frame is written whole, into new buffers (a new size, a new surface).
  void Reset() {
    buffers_.clear();
    screen_.Invalidate();
  }
  // The next frame is written whole (the compositor lost what it showed).
  void Invalidate() { screen_.Invalidate(); }
  // A width x height buffer the compositor does not read, made when needed (three at
  // most); null while it holds them all, or when no shared memory can be had.
  ShmBuffer* Free(wl_shm* shm, int width, int height);
  // Brings `buffer` up to date with the scene and returns the rectangles whose pixels
  // changed since the compositor last showed a frame; none: nothing to show.
  const std::vector<RECT>& Write(Scene& scene, const HardwarePalette& palette, ShmBuffer& buffer);
  // What the last Write wrote and what it asks the compositor to copy.
  PresentCounts Counts() const { return counts_; }

 private:
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ColourScreen screen_;
  PresentCounts counts_;
};
