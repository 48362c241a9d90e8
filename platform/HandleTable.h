// A table that hands out 16-bit handles for the objects it owns. Values are given out
// round-robin, so a freed handle is not reused until every other value has been: a stale
// handle is refused (Get returns null) rather than naming a newer object by accident.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

template <class H, class T>
class HandleTable {
 public:
  HandleTable() : slots_(65536) {}

  // Takes ownership; returns a fresh non-zero handle, or 0 when all 65535 are in use.
  H Add(std::unique_ptr<T> object) {
    for (std::uint32_t tries = 0; tries < 65535; ++tries) {
      next_ = static_cast<std::uint16_t>(next_ % 65535 + 1);  // 1..65535
      if (!slots_[next_]) {
        slots_[next_] = std::move(object);
        ++count_;
        return H(next_);
      }
    }
    return H();
  }

  // The object a handle names, or null for 0, a freed or a never-issued handle.
  T* Get(H h) const { return slots_[h.value].get(); }

  // Destroys the object; false when the handle names nothing.
  bool Remove(H h) {
    if (!h || !slots_[h.value]) return false;
    slots_[h.value].reset();
    --count_;
    return true;
  }

  std::size_t Count() const { return count_; }

  template <class F>
  void ForEach(F&& f) const {
    for (std::uint32_t i = 1; i < slots_.size(); ++i)
      if (slots_[i]) f(H(static_cast<std::uint16_t>(i)), *slots_[i]);
  }

 private:
  std::vector<std::unique_ptr<T>> slots_;
  std::uint16_t next_ = 0;
  std::size_t count_ = 0;
};
