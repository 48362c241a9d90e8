/*
 * Keeps up to three buffers of one size in turn. For each frame Free finds or makes one that is
 * not busy, Write draws the scene's changes into it, and Show hands it to the compositor, which
 * makes it busy until its release.
 */
#include "platform/backend/wayland/ShmFrames.h"

#include <wayland-client.h>

#include "platform/backend/GroupRects.h"

ShmBuffer* ShmFrames::Free(wl_shm* shm, int width, int height) {
  // Reset drops them all, so the first one's size speaks for the rest.
  if (!buffers_.empty() && (buffers_.front()->Width() != width || buffers_.front()->Height() != height)) Reset();
  for (auto& b : buffers_)
    if (!b->Busy()) return b.get();
  if (buffers_.size() >= 3) return nullptr;  // the compositor holds them all: the frame waits
  auto b = ShmBuffer::Create(shm, width, height);
  if (!b) return nullptr;
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

const std::vector<RECT>& ShmFrames::Write(Scene& scene, const HardwarePalette& palette, ShmBuffer& b) {
  const std::vector<RECT>& rects = screen_.Update(scene, palette, b.turns.Target(b.Pixels(), b.Width()));
  // This buffer is up to date; the others now lack what this frame wrote.
  for (auto& other : buffers_) other->turns.AfterUpdate(screen_, other.get() == &b);
  counts_ = PresentCounts{screen_.WrittenPixels(), PixelsIn(rects)};
  return rects;
}

wl_callback* ShmFrames::Show(wl_display* display, wl_surface* surface, ShmBuffer& b, const std::vector<RECT>& rects,
                             const wl_callback_listener* listener, void* data) {
  wl_surface_attach(surface, b.Buffer(), 0, 0);
  b.Attached();
  // Damage is in buffer pixels, as x, y, width, height: {10, 20, 110, 70} becomes 10, 20, 100, 50.
  for (const RECT& r : rects) wl_surface_damage_buffer(surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
  // Asked for before the commit, so that the callback belongs to this frame.
  wl_callback* callback = wl_surface_frame(surface);
  wl_callback_add_listener(callback, listener, data);
  wl_surface_commit(surface);
  wl_display_flush(display);
  return callback;
}
