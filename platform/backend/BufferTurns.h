// What each of several buffers that take turns as a ColourScreen's target (a
// compositor's buffers, each held until the next one is shown) still lacks: a buffer
// never written is written whole; one written before lacks the groups of eight pixels
// written into the others since.
//
//   screen.Update(scene, palette, shown.turns.Target(shown.pixels, pitch));
//   for (Buffer& b : buffers) b.turns.AfterUpdate(screen, &b == &shown);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/ColourScreen.h"

struct BufferTurns {
  bool written = false;
  std::vector<std::uint64_t> lacking;  // bits as in ColourScreen::WrittenGroups()

  // The target for this buffer's pixels, with what it lacks once it has been written.
  ColourTarget Target(std::uint32_t* pixels, int pitch) const { return {pixels, pitch, written ? &lacking : nullptr}; }
  // After `screen` updated one of the buffers: that one (`wasTarget`) lacks nothing now;
  // every other one written before lacks what the update wrote, besides what it lacked.
  void AfterUpdate(const ColourScreen& screen, bool wasTarget);
};
