// Per-control state kept beside the window records: each control kind keeps its own
// store, filled at WM_CREATE and emptied at WM_DESTROY, so a control's window user
// pointer stays free for the object layer above.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/Types.h"

template <class State>
class ControlStore {
 public:
  // A fresh state for a new window (replacing whatever an earlier window with the same
  // handle value left behind, e.g. after the window system was restarted).
  State& Make(HWND h) {
    auto& slot = states_[h.value];
    slot = std::make_unique<State>();
    return *slot;
  }
  State* Get(HWND h) const {
    auto it = states_.find(h.value);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void Remove(HWND h) { states_.erase(h.value); }

 private:
  std::unordered_map<std::uint16_t, std::unique_ptr<State>> states_;
};
