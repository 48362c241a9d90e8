/*
 * Moves changed surface pixels to the GPU. AppendDirtyRuns turns dirty tiles into rectangles to
 * upload; GlUploadRing lends mapped memory for them, one slot per frame, with a fence that stops a
 * slot from being rewritten while the GPU still reads it; SharedSurface avoids uploads by wrapping
 * the surface's own memory in a buffer texture. Ring calls go Start, then BeginFrame and EndFrame
 * around each frame's uploads.
 */
#include "platform/backend/sdl/GlUpload.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/backend/sdl/GlFunctions.h"

// Each tile row gives one span from its first to its last dirty tile, clean tiles between
// included. With tiles 32 wide, dirty columns 1 and 3 give x = 32 and w = 4 * 32 - 32 = 96, less
// if the surface ends sooner.
void AppendDirtyRuns(const Surface& s, std::vector<UploadRun>& runs) {
  if (!s.IsDirty()) return;
  const int firstRow = std::max(s.DirtyTop, 0) / Surface::TileHeight;
  const int lastRow = std::min(s.DirtyBottom / Surface::TileHeight, s.TileRows() - 1);
  const int firstColumn = std::max(s.DirtyLeft, 0) / Surface::TileWidth;
  const int lastColumn = std::min(s.DirtyRight / Surface::TileWidth, s.TileColumns() - 1);
  UploadRun open;  // the run the rows above extend, h == 0 when none
  for (int row = firstRow; row <= lastRow; ++row) {
    int first = -1, last = -1;
    for (int c = firstColumn; c <= lastColumn; ++c)
      if (s.TileDirty(c, row)) {
        if (first < 0) first = c;
        last = c;
      }
    const int x = first * Surface::TileWidth, y = row * Surface::TileHeight;
    const int w = std::min((last + 1) * Surface::TileWidth, s.Width) - x;
    const int h = std::min(y + Surface::TileHeight, s.Height) - y;
    // Rows join only when they touch and have the same x and width, so the run stays a rectangle.
    // The byte limit stops growth only; a single row above it still becomes a run.
    if (first >= 0 && open.h > 0 && open.x == x && open.w == w && open.y + open.h == y &&
        static_cast<std::size_t>(w) * (open.h + h) <= MaxRunBytes) {
      open.h += h;
      continue;
    }
    if (open.h > 0) runs.push_back(open);
    // A row without dirty tiles leaves no open run, so the next dirty row starts a new one.
    open = first >= 0 ? UploadRun{x, y, w, h} : UploadRun{};
  }
  if (open.h > 0) runs.push_back(open);
}

namespace {

bool HasExtension(GlFunctions& gl, const char* name) {
  GLint count = 0;
  gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* e = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && std::string_view(e) == name) return true;
  }
  return false;
}

constexpr std::size_t Granule = std::size_t{1} << 20;  // slots grow in whole megabytes

}  // namespace

bool GlUploadRing::Start(GlFunctions& gl) {
  Stop();
  GLint major = 0, minor = 0;
  gl.GetIntegerv(GL_MAJOR_VERSION, &major);
  gl.GetIntegerv(GL_MINOR_VERSION, &minor);
  const bool core44 = major > 4 || (major == 4 && minor >= 4);
  if (!gl.BufferStorage || !(core44 || HasExtension(gl, "GL_ARB_buffer_storage"))) return false;
  gl_ = &gl;
  return true;
}

void GlUploadRing::DropBuffer() {
  for (void*& f : fences_) {
    if (f) gl_->DeleteSync(static_cast<GLsync>(f));
    f = nullptr;
  }
  if (buffer_) {
    // Deleting a mapped buffer unmaps it; the GPU keeps what pending uploads still read.
    gl_->DeleteBuffers(1, &buffer_);
  }
  buffer_ = 0;
  mapped_ = nullptr;
  slotSize_ = 0;
  slot_ = 0;
  begun_ = false;
}

void GlUploadRing::Stop() {
  if (!gl_) return;
  DropBuffer();
  gl_ = nullptr;
}

bool GlUploadRing::Grow(std::size_t bytes) {
  DropBuffer();
  // Rounded up to whole granules: 1,500,000 bytes become 2,097,152 for each slot.
  const std::size_t slot = (bytes + Granule - 1) / Granule * Granule;
  const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
  gl_->GenBuffers(1, &buffer_);
  gl_->BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer_);
  gl_->BufferStorage(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(slot * Slots), nullptr, flags);
  void* p = gl_->GetError() == GL_NO_ERROR
                ? gl_->MapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0, static_cast<GLsizeiptr>(slot * Slots), flags)
                : nullptr;
  gl_->BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  if (!p) {
    std::fprintf(stderr, "quorbs: no mapped upload buffer of %zu bytes; uploading from memory\n", slot * Slots);
    DropBuffer();
    return false;
  }
  mapped_ = static_cast<std::uint8_t*>(p);
  slotSize_ = slot;
  return true;
}

std::uint8_t* GlUploadRing::BeginFrame(std::size_t bytes) {
  if (!gl_ || bytes == 0) return nullptr;
  if (bytes > slotSize_ && !Grow(bytes)) {
    Stop();  // the same would fail again next frame
    return nullptr;
  }
  // The slot was last filled Slots frames ago; its fence tells whether the GPU has finished
  // reading it. After Grow there are no fences, so nothing is waited for.
  if (void* f = fences_[slot_]) {
    // The first try has a timeout of zero and only polls; the loop then waits in steps of 100 ms.
    GLenum r = gl_->ClientWaitSync(static_cast<GLsync>(f), GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    while (r == GL_TIMEOUT_EXPIRED)
      r = gl_->ClientWaitSync(static_cast<GLsync>(f), GL_SYNC_FLUSH_COMMANDS_BIT, 100'000'000);
    gl_->DeleteSync(static_cast<GLsync>(f));
    fences_[slot_] = nullptr;
    if (r == GL_WAIT_FAILED) {
      Stop();
      return nullptr;
    }
  }
  begun_ = true;
  return mapped_ + FrameOffset();
}

void GlUploadRing::EndFrame() {
  if (!gl_ || !begun_) return;
  begun_ = false;
  // Set after the frame's uploads were issued, so it signals only when they are done.
  fences_[slot_] = gl_->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  slot_ = (slot_ + 1) % Slots;
}

namespace {

constexpr GLenum ExternalVirtualMemoryBuffer = 0x9160;  // GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD

std::size_t MostBufferTexels(GlFunctions& gl) {
  GLint most = 0;
  gl.GetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &most);
  return most > 0 ? static_cast<std::size_t>(most) : 0;
}

}  // namespace

bool CanShareMemory(GlFunctions& gl, std::size_t pixels) {
  return HasExtension(gl, "GL_AMD_pinned_memory") && MostBufferTexels(gl) >= pixels;
}

// Address and byte count are enough to compare: going from 100 x 50 to 50 x 100 at the same
// address keeps the buffer, since the shader takes the row width from its Layer uniform.
bool SharedSurface::Follow(GlFunctions& gl, const Surface& s) {
  const std::size_t bytes = static_cast<std::size_t>(s.Width) * s.Height;
  if (buffer_ && at_ == s.Pixels.data() && bytes_ == bytes) return true;
  Drop(gl);
  // Texels are one byte each, so bytes compare directly with the texel limit.
  if (bytes > MostBufferTexels(gl)) return false;
  gl.GenBuffers(1, &buffer_);
  gl.BindBuffer(ExternalVirtualMemoryBuffer, buffer_);
  gl.BufferData(ExternalVirtualMemoryBuffer, static_cast<GLsizeiptr>(bytes), s.Pixels.data(), GL_STREAM_DRAW);
  gl.BindBuffer(ExternalVirtualMemoryBuffer, 0);
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_BUFFER, texture_);
  gl.TexBuffer(GL_TEXTURE_BUFFER, GL_R8UI, buffer_);
  if (gl.GetError() != GL_NO_ERROR) {
    Drop(gl);
    return false;
  }
  // Recorded only on success, so a refused surface is tried afresh on the next call.
  at_ = s.Pixels.data();
  bytes_ = bytes;
  return true;
}

// Also handles a pair that was only half made or never made, since zero names are skipped.
void SharedSurface::Drop(GlFunctions& gl) {
  if (texture_) gl.DeleteTextures(1, &texture_);
  if (buffer_) gl.DeleteBuffers(1, &buffer_);
  texture_ = buffer_ = 0;
  at_ = nullptr;
  bytes_ = 0;
}
