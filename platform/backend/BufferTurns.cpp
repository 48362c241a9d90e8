/*
 * Gathers the groups each waiting buffer missed, until its own turn clears them.
 */
#include "platform/backend/BufferTurns.h"

void BufferTurns::AfterUpdate(const ColourScreen& screen, bool wasTarget) {
  const std::vector<std::uint64_t>& fresh = screen.WrittenGroups();
  if (wasTarget) {
    written = true;
    lacking.assign(fresh.size(), 0);
    return;
  }
  if (!written) return;
  lacking.resize(fresh.size(), 0);
  // Misses add up: 0b01, then 0b10, leaves 0b11.
  for (std::size_t i = 0; i < fresh.size(); ++i) lacking[i] |= fresh[i];
}
