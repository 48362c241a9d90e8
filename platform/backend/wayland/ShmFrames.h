// The wl_shm buffers a Wayland surface's frames take turns in, and the colours written
// straight into them (ColourScreen): the compositor keeps the buffer shown until the next
// arrives, so each buffer is brought up to date with what the others showed since it was
// last written, and a frame sends only its changed rectangles as damage.
//
//   if (ShmBuffer* b = frames.Free(shm, w, h)) {
//     const auto& rects = frames.Write(scene, palette, *b);
//     if (!rects.empty()) callback = frames.Show(display, surface, *b, rects, &listener, this);
//   }
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/Presenter.h"
#include "platform/backend/wayland/ShmBuffer.h"

struct wl_shm;
struct wl_display;
struct wl_surface;
struct wl_callback;
struct wl_callback_listener;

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
  // Shows the buffer just written on `surface`: attached, `rects` as its damage, with a
  // frame callback to `listener` (the caller's to destroy once it came), committed and
  // sent.
  wl_callback* Show(wl_display* display, wl_surface* surface, ShmBuffer& buffer, const std::vector<RECT>& rects,
                    const wl_callback_listener* listener, void* data);
  // What the last Write wrote and what it asks the compositor to copy.
  PresentCounts Counts() const { return counts_; }

 private:
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ColourScreen screen_;
  PresentCounts counts_;
};
