// Pointer tokens for 32-bit message parameters: a ring of recent pointers, each token
// holding its slot and the generation it was made in, so an old token is refused.
#include <array>
#include <cstdint>

#include "platform/win/Messages.h"

namespace {

constexpr std::uint32_t SlotBits = 10;
constexpr std::uint32_t Slots = 1u << SlotBits;

struct Ring {
  std::array<const void*, Slots> pointers{};
  std::array<std::uint32_t, Slots> generation{};
  std::uint32_t next = 0;
};

Ring& TheRing() {
  static Ring ring;
  return ring;
}

}  // namespace

LPARAM PtrParam(const void* p) {
  if (!p) return 0;
  Ring& r = TheRing();
  std::uint32_t slot = r.next++ % Slots;
  // Generations 1..2^21-1 keep the token positive and non-zero.
  std::uint32_t gen = r.generation[slot] % ((1u << 21) - 1) + 1;
  r.generation[slot] = gen;
  r.pointers[slot] = p;
  return static_cast<LPARAM>((gen << SlotBits) | slot);
}

void* ParamPtr(LPARAM token) {
  auto t = static_cast<std::uint32_t>(token);
  if (t == 0 || (t >> 31)) return nullptr;
  Ring& r = TheRing();
  std::uint32_t slot = t & (Slots - 1);
  std::uint32_t gen = t >> SlotBits;
  if (gen == 0 || r.generation[slot] != gen) return nullptr;
  return const_cast<void*>(r.pointers[slot]);
}
