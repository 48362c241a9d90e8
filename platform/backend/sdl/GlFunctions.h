// The GL entry points the presenter uses, loaded through SDL once a context is current.
// BufferStorage (GL 4.4 or ARB_buffer_storage) is optional: null when the context lacks it.
#pragma once

#include <GL/glcorearb.h>
#include <SDL.h>

struct GlFunctions {
#define QUORBS_GL(type, name) type name = nullptr;
#include "platform/backend/sdl/GlFunctions.inc"
#undef QUORBS_GL
  PFNGLBUFFERSTORAGEPROC BufferStorage = nullptr;

  // False when a required entry point is missing.
  bool Load();
};
