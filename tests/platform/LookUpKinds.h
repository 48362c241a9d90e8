// The ways of looking colours up that this processor runs, for tests that check each: the
// kind chosen for a scope and the one before restored after it.
#pragma once

#include <vector>

#include "platform/backend/ColourLookup.h"

inline std::vector<LookUpKind> LookUpKindsHere() {
  std::vector<LookUpKind> kinds{LookUpKind::Plain};
  if (LookUpRuns(LookUpKind::Wide)) kinds.push_back(LookUpKind::Wide);
  return kinds;
}

inline const char* NameOf(LookUpKind kind) { return kind == LookUpKind::Wide ? "wide lookup" : "plain lookup"; }

class UsingLookUp {
 public:
  explicit UsingLookUp(LookUpKind kind) { UseLookUp(kind); }
  ~UsingLookUp() { UseLookUp(before_); }
  UsingLookUp(const UsingLookUp&) = delete;
  UsingLookUp& operator=(const UsingLookUp&) = delete;

 private:
  LookUpKind before_ = CurrentLookUp();
};
