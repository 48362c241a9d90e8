// The GL benchmarks' presenter for one upload path (their `path` argument): 0 straight
// from the surfaces, 1 through the mapped upload buffers, 2 reading the surfaces' own
// memory; `copyChanged`: only the changed part copied to the window, else swapped whole.
// Null, with the benchmark skipped and the reason given, when the display, the context or
// that path cannot be had.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "platform/backend/sdl/OffscreenGl.h"

inline std::unique_ptr<OffscreenGl> OpenGlPath(benchmark::State& state, int width, int height, std::int64_t path,
                                              bool copyChanged = true) {
  const GlUploadPath paths[] = {GlUploadPath::Direct, GlUploadPath::Mapped, GlUploadPath::Shared};
  auto gl = OffscreenGl::Create(width, height, paths[path], copyChanged);
  const char* missing = !gl                              ? "no display or no OpenGL 3.3 core context"
                        : path == 1 && !gl->UploadsMapped() ? "no buffer storage: the mapped path is the direct one"
                        : path == 2 && !gl->SharesMemory()  ? "no GL_AMD_pinned_memory: the shared path is the direct one"
                        : copyChanged && !gl->CopiesChanged() ? "no GLX_MESA_copy_sub_buffer: frames are swapped whole"
                                                            : nullptr;
  if (missing) {
    state.SkipWithError(missing);
    return nullptr;
  }
  return gl;
}

// The calling thread's CPU time in milliseconds (the GL driver's own threads not counted).
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
