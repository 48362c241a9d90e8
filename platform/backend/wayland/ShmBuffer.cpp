/*
 * Turns a memfd into a wl_buffer whose pixels this process writes and the compositor reads. Create
 * builds it in steps and returns null when the size or the memory is refused; the destructor then
 * frees only what had been made. The compositor's release event reaches Released through the
 * listener and ends the busy time that Attached began.
 */
#include "platform/backend/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void BufferRelease(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->Released(); }
const wl_buffer_listener BufferListener{BufferRelease};

}  // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int width, int height, bool alpha) {
  if (!shm || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<ShmBuffer> b(new ShmBuffer());
  b->width_ = width;
  b->height_ = height;
  // Four bytes a pixel: 1920x1080 takes 8294400 bytes. The limit below also keeps the stride,
  // width * 4, within an int.
  b->bytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (b->bytes_ > 0x7FFFFFFFu) {  // a pool's size is a signed 32-bit number
    std::fprintf(stderr, "%s: a %dx%d buffer is too big to share\n", program_invocation_short_name, width, height);
    return nullptr;
  }
  const int fd = memfd_create("quorbs-shm", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(b->bytes_)) != 0) {
    std::fprintf(stderr, "%s: no shared memory for a %dx%d buffer: %s\n", program_invocation_short_name, width, height,
                 std::strerror(errno));
    // Closed only after the message, since close may change errno.
    if (fd >= 0) close(fd);
    return nullptr;
  }
  void* map = mmap(nullptr, b->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    std::fprintf(stderr, "%s: could not map a %dx%d buffer: %s\n", program_invocation_short_name, width, height,
                 std::strerror(errno));
    close(fd);
    return nullptr;
  }
  b->pixels_ = static_cast<std::uint32_t*>(map);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(b->bytes_));
  b->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4,
                                         alpha ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  // The listener holds the bare pointer, which stays valid when the unique_ptr is moved to the
  // caller.
  wl_buffer_add_listener(b->buffer_, &BufferListener, b.get());
  return b;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_) wl_buffer_destroy(buffer_);
  if (pixels_) munmap(pixels_, bytes_);
}
