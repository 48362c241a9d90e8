// Getting a surface's changed pixels into its GL texture. The changed part is cut into
// runs of tile rows whose dirty tiles span the same columns, one upload per run. Where the
// context has buffer storage the bytes go through a ring of persistently mapped
// pixel-unpack buffers: the CPU copies the changed spans once, and the driver moves them
// into the texture on its own time (on a GPU, a transfer the CPU does not wait for). A
// fence per slot keeps a slot from being rewritten while the GPU still reads it.
//
//   std::uint8_t* room = ring.BeginFrame(bytes);  // null: upload from client memory
//   ... copy the spans, TexSubImage2D from offsets into ring.Buffer() ...
//   ring.EndFrame();
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/Surface.h"

struct GlFunctions;

// How changed pixels reach the textures. Mapped: through the upload ring (below)
// where the context has buffer storage, else straight from the surfaces (Direct).
// Shared: nothing is uploaded; the shader reads each surface's own memory (SharedSurface,
// below), else Direct. Auto: mapped, but on a renderer that runs on the CPU (where the
// driver's "transfer" from the ring is one more copy on the calling thread) shared, else
// direct.
enum class GlUploadPath { Auto, Mapped, Direct, Shared };

// A rectangle of surface pixels uploaded as one.
struct UploadRun {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const UploadRun&) const = default;
};

// Appends the surface's dirty tiles as runs: per tile row the span from its first dirty
// tile to its last, neighbouring rows with the same span joined while the run stays within
// MaxRunBytes (a few copies of half a megabyte cost the driver less than one of a whole
// screen: measured on llvmpipe); clipped to the surface.
constexpr std::size_t MaxRunBytes = std::size_t{512} << 10;
void AppendDirtyRuns(const Surface& s, std::vector<UploadRun>& runs);

class GlUploadRing {
 public:
  static constexpr int Slots = 3;  // frames in flight before a slot is waited for

  ~GlUploadRing() { Stop(); }
  // Takes the context's entry points; false (and no ring) without buffer storage.
  bool Start(GlFunctions& gl);
  // Frees the buffer and the fences (the context must be current).
  void Stop();
  bool Running() const { return gl_ != nullptr; }

  // Room for this frame's `bytes` (written from the returned pointer; offsets from it are
  // what TexSubImage2D takes while Buffer() is bound to GL_PIXEL_UNPACK_BUFFER). Waits only
  // when the GPU is still reading this slot, Slots frames on. Null when the ring cannot
  // serve (stopped, or the buffer could not be made): upload from client memory then.
  std::uint8_t* BeginFrame(std::size_t bytes);
  // Marks the slot used by the commands issued since BeginFrame (nothing when it gave no room).
  void EndFrame();
  unsigned Buffer() const { return buffer_; }
  // Offset of BeginFrame's pointer in Buffer().
  std::size_t FrameOffset() const { return static_cast<std::size_t>(slot_) * slotSize_; }

 private:
  bool Grow(std::size_t bytes);
  void DropBuffer();

  GlFunctions* gl_ = nullptr;
  unsigned buffer_ = 0;
  std::uint8_t* mapped_ = nullptr;
  std::size_t slotSize_ = 0;
  int slot_ = 0;
  bool begun_ = false;        // BeginFrame gave room that EndFrame has not fenced yet
  void* fences_[Slots] = {};  // GLsync per slot: set by EndFrame, waited for by BeginFrame
};

// True when the context can read client memory in place (GL_AMD_pinned_memory) through a
// buffer texture as large as `pixels`.
bool CanShareMemory(GlFunctions& gl, std::size_t pixels);

// A surface's own pixels as a buffer texture of 8-bit indices (texel y * Width + x), made
// over the surface's memory with GL_AMD_pinned_memory: no copy at all. The GPU reads that
// memory when it draws, so the frame must be finished before the surface changes again
// (the presenter waits for it after the swap).
class SharedSurface {
 public:
  // Makes (or, when the surface's memory moved or changed size, remakes) the buffer and
  // its texture; false when the driver refuses the memory.
  bool Follow(GlFunctions& gl, const Surface& s);
  void Drop(GlFunctions& gl);
  unsigned Texture() const { return texture_; }

 private:
  unsigned buffer_ = 0, texture_ = 0;
  const std::uint8_t* at_ = nullptr;
  std::size_t bytes_ = 0;
};
