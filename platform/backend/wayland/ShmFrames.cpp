#include "platform/backend/wayland/ShmFrames.h"

#include "platform/backend/GroupRects.h"

ShmBuffer* ShmFrames::Free(wl_shm* shm, int width, int height) {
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
  const ColourTarget target{b.Pixels(), b.Width(), b.written ? &b.lacking : nullptr};
  const std::vector<RECT>& rects = screen_.Update(scene, palette, target);
  // This buffer is up to date; the others now lack what this frame wrote.
  const std::vector<std::uint64_t>& written = screen_.WrittenGroups();
  for (auto& other : buffers_) {
    if (other.get() == &b || !other->written) continue;
    other->lacking.resize(written.size(), 0);
    for (std::size_t i = 0; i < written.size(); ++i) other->lacking[i] |= written[i];
  }
  b.written = true;
  b.lacking.assign(written.size(), 0);
  counts_ = PresentCounts{screen_.WrittenPixels(), PixelsIn(rects)};
  return rects;
}
