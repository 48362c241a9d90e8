// A wl_shm buffer of 32-bit pixels (XRGB8888) in memory shared with the compositor, and
// whether the compositor still reads it (from attach until its release event).
//
//   auto b = ShmBuffer::Create(shm, 1920, 1080);
//   if (b && !b->Busy()) { write b->Pixels(); wl_surface_attach(surface, b->Buffer(), 0, 0); b->Attached(); }
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/BufferTurns.h"

struct wl_shm;
struct wl_buffer;

class ShmBuffer {
 public:
  // Null when the shared memory cannot be had (the reason is on standard error).
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  std::uint32_t* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  wl_buffer* Buffer() const { return buffer_; }
  bool Busy() const { return busy_; }
  void Attached() { busy_ = true; }
  void Released() { busy_ = false; }

  // What it lacks before it is shown again (a new buffer is written whole).
  BufferTurns turns;

 private:
  ShmBuffer() = default;
  std::uint32_t* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  int width_ = 0, height_ = 0;
  wl_buffer* buffer_ = nullptr;
  bool busy_ = false;
};
